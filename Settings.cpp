// The Tavlen settings utility: the program entry.
//
// Without arguments the program shows its windows. With them it answers on
// standard output and ends, without a display: the installed-card list and
// the "Why is my card not listed?" checklist, as the windows show them, for
// machines reached over SSH.

#include "card/CardReadings.h"
#include "card/Reports.h"
#include "card/TavlenCard.h"
#include "template/MainForm.h"
#include "vcl/Application.h"
#include "vcl/core/Strings.h"
#include "vcl/core/Translate.h"

#include <clocale>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <langinfo.h>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Asked for when printed, so that it is in the language chosen by then.
const char* Usage() {
    return Tr("Settings",
              "Usage: tavlen-settings [--cards | --check | --lines] [--json]\n"
              "       tavlen-settings --help | --version\n"
              "\n"
              "Without options, shows the settings of the Tavlen card on the desktop.\n"
              "\n"
              "  --cards    list the installed Tavlen cards, one a line, as the card\n"
              "             window does; status 0 when one is found, 1 when none is\n"
              "  --check    print the \"Why is my card not listed?\" checklist; status 0\n"
              "             when no check failed, 1 when one did\n"
              "  --lines    read the input lines of each listed card once (read-only; on\n"
              "             a real machine only root may) and say which pull setting\n"
              "             they agree with; status 0 when every listed card was read,\n"
              "             1 when none is listed or a read failed\n"
              "  --json     with --cards, --check or --lines: print the same as JSON\n"
              "  --help     print this help (whatever else is given)\n"
              "  --version  print the version (whatever else is given)\n"
              "\n"
              "None of --cards, --check and --lines needs a display. KOBRIX_PCI_SYSFS and\n"
              "KOBRIX_VENDOR_ID steer the driver library as they do for the windows.\n"
              "Status 2: the command line was not understood.\n");
}

enum class Report { Windows, Cards, Check, Lines, Help, Version };

struct Options {
    Report report = Report::Windows;
    bool json = false;
    std::string error;
};

// --help and --version answer whatever else is on the line, as command-line
// tools do: someone who asks how to use the program gets that, not an error
// about what they tried before asking.
std::optional<Report> Question(int argc, char** argv) {
    std::optional<Report> question;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h")
            return Report::Help;
        if (arg == "--version")
            question = Report::Version;
    }
    return question;
}

Options Parse(int argc, char** argv) {
    Options options;
    if (const std::optional<Report> question = Question(argc, argv)) {
        options.report = *question;
        return options;
    }
    auto choose = [&](Report report, const char* name) {
        if (options.report != Report::Windows && options.report != report)
            options.error = String(Tr("Settings", "%1 cannot go with another report option"))
                                .arg(name)
                                .toStdString();
        options.report = report;
    };
    for (int i = 1; i < argc && options.error.empty(); ++i) {
        const std::string arg = argv[i];
        if (arg == "--cards")
            choose(Report::Cards, "--cards");
        else if (arg == "--check")
            choose(Report::Check, "--check");
        else if (arg == "--lines")
            choose(Report::Lines, "--lines");
        else if (arg == "--json")
            options.json = true;
        else if (arg.rfind("-", 0) == 0)
            options.error = String(Tr("Settings", "unknown option '%1'"))
                                .arg(String::fromStdString(arg))
                                .toStdString();
        else
            options.error = String(Tr("Settings", "unexpected argument '%1'"))
                                .arg(String::fromStdString(arg))
                                .toStdString();
    }
    if (options.error.empty() && options.json && options.report != Report::Cards &&
        options.report != Report::Check && options.report != Report::Lines)
        options.error = Tr("Settings", "--json goes with --cards, --check or --lines");
    return options;
}

void Print(const String& text) {
    const std::string bytes = ToUtf8(text);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

// Symbols beside the words only where the terminal shows UTF-8.
bool TerminalShowsUtf8() {
    if (!isatty(STDOUT_FILENO))
        return false;
    std::setlocale(LC_CTYPE, "");
    const char* codeset = nl_langinfo(CODESET);
    return codeset && std::strcmp(codeset, "UTF-8") == 0;
}

// Each listed card's ports, read once; status 0 only when every listed
// card was read in full and judged (a card whose decoding is off or not
// known gets no verdict).
int PrintLines(const TCardListing& cards, bool json) {
    const std::vector<TPortRow> rows = TavlenPortRows();
    TCardReadings kept;
    std::vector<TCardReading> readings;
    for (int i = 0; i < int(cards.Entries.size()); ++i)
        readings.push_back(kept.Read(cards, i, rows));
    const std::vector<TLineSetting> settings = TavlenPullSettings();
    Print(json ? LinesJson(rows, readings, settings, TavlenCardName)
               : LinesReport(rows, readings, settings));
    return AllJudged(readings) ? 0 : 1;
}

// The reports are the card core's alone: no toolkit is started, no window
// made and no stored layout read, so they cost what the driver library's
// questions cost. They say what the windows say, from the same functions.
int PrintReport(const Options& options) {
    const TCardDescriber describe = [](int32_t index) {
        return DescribeTavlenCard(index, TavlenDeviceId);
    };
    const TCardListing cards = MakeCardListing(describe);
    int status = 0;
    if (options.report == Report::Cards) {
        Print(options.json ? CardListJson(cards, TavlenCardName) : CardListReport(cards));
        status = cards.Found() ? 0 : 1;
    } else if (options.report == Report::Lines) {
        status = PrintLines(cards, options.json);
    } else {
        TCheckFacts facts = CheckFactsFor(TavlenCardName, TavlenDeviceId, cards, describe);
        facts.Reader = crCommandLine;
        const std::vector<TCheckLine> lines = CardCheckList(facts);
        Print(options.json ? CheckJson(lines, TavlenCardName)
                           : CheckListText(lines, TerminalShowsUtf8()));
        status = AnyCheckFailed(lines) ? 1 : 0;
    }
    std::fflush(stdout);
    return status;
}

int RunWindows() {
    Application->Initialize();
    Application->SetIconResource(String("template/AppIcon.png"));
    try {
        Application->CreateForm(MainForm);
    } catch (const Exception& e) {
        // The stored layout is part of the program; if it cannot be read,
        // say why instead of showing a broken window.
        Application->MessageBox(e.Message(), Application->Title(), MB_OK | MB_ICONERROR);
        Application->Finalize();
        return 1;
    }
    Application->Run();
    return 0;
}

// The catalogues lie in the program's data folder, next to its bin/ in the
// build tree as once installed.
std::vector<std::string> CatalogueFolders() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    return {(program.parent_path() / ".." / "share" / "tavlen-settings" / "translations").string()};
}

} // namespace

int main(int argc, char** argv) {
    // The program speaks the language the desktop asks for, where it has a
    // translation; JSON is for scripts, which read it in English.
    UseLanguage(LanguageFromEnvironment({"de", "nb"}), "tavlen-settings", CatalogueFolders());
    // The component layer names no program: it says these when it must.
    Application->SetTitle(String("tavlen-settings"));
    Application->SetNoDisplayAdvice(String(
        Tr("Settings",
           "start Tavlen Settings from a desktop's application menu, or over SSH connect with "
           "ssh -X to bring the display along; without a display, tavlen-settings --cards, "
           "--check and --lines print the card list, the checklist and the card's input lines")));
    const Options options = Parse(argc, argv);
    if (options.json)
        UseEnglish();
    if (!options.error.empty()) {
        std::fprintf(stderr, "tavlen-settings: %s\n",
                     String(Tr("Settings", "%1; see tavlen-settings --help"))
                         .arg(String::fromStdString(options.error))
                         .toStdString()
                         .c_str());
        return 2;
    }
    switch (options.report) {
    case Report::Windows:
        return RunWindows();
    case Report::Help:
        std::fputs(Usage(), stdout);
        return 0;
    case Report::Version:
        std::printf("tavlen-settings %s\n", TAVLEN_VERSION);
        return 0;
    case Report::Cards:
    case Report::Check:
    case Report::Lines:
        break;
    }
    return PrintReport(options);
}
