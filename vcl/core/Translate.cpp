#include "Translate.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace {

// The catalogues in the order they were loaded; the program's own first.
// They are asked directly, so that texts are translated with no
// application object (the reports without a display have none).
std::vector<std::unique_ptr<QTranslator>>& Catalogues() {
    static std::vector<std::unique_ptr<QTranslator>> catalogues;
    return catalogues;
}

std::string& Language() {
    static std::string language;
    return language;
}

// Translated texts are kept for the rest of the program, so that the
// pointers Tr hands out stay valid. The map's nodes never move.
std::mutex CacheLock;
std::unordered_map<std::string, std::string>& Cache() {
    static std::unordered_map<std::string, std::string> cache;
    return cache;
}

bool Installed = false;

void InstallInApplication() {
    if (!QCoreApplication::instance() || Installed)
        return;
    for (const auto& catalogue : Catalogues())
        QCoreApplication::installTranslator(catalogue.get());
    Installed = true;
}

// "de_DE.UTF-8@euro" -> "de"; "C", "POSIX" and "" stay as they are.
std::string LanguagePart(const std::string& value) {
    const std::size_t end = value.find_first_of("_.@");
    std::string code = value.substr(0, end);
    for (char& c : code)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return code == "no" ? std::string("nb") : code;
}

bool Offered(const std::string& code, const std::vector<std::string>& offered) {
    for (const std::string& o : offered)
        if (o == code)
            return true;
    return false;
}

} // namespace

const char* Tr(const char* context, const char* english) {
    std::lock_guard<std::mutex> lock(CacheLock);
    if (Catalogues().empty())
        return english;
    std::string key = Language() + '\x04' + context + '\x04' + english;
    auto it = Cache().find(key);
    if (it == Cache().end()) {
        QString text;
        for (const auto& catalogue : Catalogues()) {
            text = catalogue->translate(context, english);
            if (!text.isEmpty())
                break;
        }
        it =
            Cache()
                .emplace(std::move(key), text.isEmpty() ? std::string(english) : text.toStdString())
                .first;
    }
    return it->second.c_str();
}

std::string ChooseLanguage(const char* language, const char* lcAll, const char* lcMessages,
                           const char* lang, const std::vector<std::string>& offered) {
    for (const char* value : {language, lcAll, lcMessages, lang}) {
        if (!value || !*value)
            continue;
        if (value != language)
            return Offered(LanguagePart(value), offered) ? LanguagePart(value) : std::string();
        // LANGUAGE lists languages by preference: the first offered one
        // wins, and English named before any of them keeps English.
        const std::string list = value;
        std::size_t start = 0;
        while (start <= list.size()) {
            std::size_t end = list.find(':', start);
            if (end == std::string::npos)
                end = list.size();
            const std::string code = LanguagePart(list.substr(start, end - start));
            if (code == "en" || code == "c" || code == "posix")
                return {};
            if (Offered(code, offered))
                return code;
            start = end + 1;
        }
        return {};
    }
    return {};
}

std::string LanguageFromEnvironment(const std::vector<std::string>& offered) {
    return ChooseLanguage(std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                          std::getenv("LC_MESSAGES"), std::getenv("LANG"), offered);
}

bool UseLanguage(const std::string& language, const std::string& catalogue,
                 const std::vector<std::string>& folders) {
    UseEnglish();
    if (language.empty())
        return false;
    auto own = std::make_unique<QTranslator>();
    bool found = false;
    const QString file = QString::fromStdString(catalogue + "_" + language + ".qm");
    for (const std::string& folder : folders) {
        std::error_code error;
        if (folder.empty() ||
            !std::filesystem::is_regular_file(folder + "/" + file.toStdString(), error))
            continue;
        if (own->load(file, QString::fromStdString(folder))) {
            found = true;
            break;
        }
    }
    if (!found)
        return false;
    std::lock_guard<std::mutex> lock(CacheLock);
    Catalogues().push_back(std::move(own));
    // The toolkit's own words: the buttons of message boxes, the file and
    // print dialogs. The system has no Bokmål catalogue of them; Nynorsk,
    // the other written Norwegian, reads far closer to a Bokmål reader
    // than English does, as the desktop's own fallback lists have it.
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const std::vector<std::string> qtLanguages = language == "nb"
                                                     ? std::vector<std::string>{"nb", "no", "nn"}
                                                     : std::vector<std::string>{language};
    for (const std::string& qtLanguage : qtLanguages) {
        auto qt = std::make_unique<QTranslator>();
        if (qt->load(QStringLiteral("qtbase_") + QString::fromStdString(qtLanguage), qtFolder)) {
            Catalogues().push_back(std::move(qt));
            break;
        }
    }
    Language() = language;
    InstallInApplication();
    return true;
}

std::string CurrentLanguage() {
    return Language();
}

void UseEnglish() {
    std::lock_guard<std::mutex> lock(CacheLock);
    if (Installed && QCoreApplication::instance())
        for (const auto& catalogue : Catalogues())
            QCoreApplication::removeTranslator(catalogue.get());
    Installed = false;
    Catalogues().clear();
    // The texts handed out so far stay where they are (they are keyed by
    // their language too); only new questions are answered in English.
    Language().clear();
}

void InstallTranslationsInToolkit() {
    InstallInApplication();
}
