// The language the program speaks: chosen from the environment as desktop
// programs choose it, loaded from the build's catalogues, and reaching the
// stored layout's texts and the menus made at run time.

#include "Language.h"

#include "common/MainFormFixture.h"
#include "vcl/Menus.h"

#include <QSet>

#include <string>
#include <vector>

namespace {

struct Choice {
    const char* name;
    const char* language;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* chosen;
};

const std::vector<std::string> Offered = {"de", "nb"};

const Choice Choices[] = {
    {"nothing set", nullptr, nullptr, nullptr, nullptr, ""},
    {"LANG German", nullptr, nullptr, nullptr, "de_DE.UTF-8", "de"},
    {"LANG Bokmal", nullptr, nullptr, nullptr, "nb_NO.UTF-8", "nb"},
    {"LANG the old Norwegian code", nullptr, nullptr, nullptr, "no_NO", "nb"},
    {"LANG with a modifier", nullptr, nullptr, nullptr, "de_DE@euro", "de"},
    {"LANG bare code", nullptr, nullptr, nullptr, "de", "de"},
    {"LANG C", nullptr, nullptr, nullptr, "C.UTF-8", ""},
    {"LANG POSIX", nullptr, nullptr, nullptr, "POSIX", ""},
    {"LANG not offered", nullptr, nullptr, nullptr, "fr_FR.UTF-8", ""},
    {"LANG Nynorsk is not Bokmal", nullptr, nullptr, nullptr, "nn_NO.UTF-8", ""},
    {"LC_MESSAGES before LANG", nullptr, nullptr, "nb_NO.UTF-8", "de_DE.UTF-8", "nb"},
    {"LC_ALL before LC_MESSAGES", nullptr, "de_DE.UTF-8", "nb_NO.UTF-8", "C.UTF-8", "de"},
    {"LC_ALL C wins over LANG", nullptr, "C", nullptr, "de_DE.UTF-8", ""},
    {"an empty LC_ALL is not set", nullptr, "", nullptr, "nb_NO.UTF-8", "nb"},
    {"LANGUAGE before all", "nb", "de_DE.UTF-8", nullptr, nullptr, "nb"},
    {"LANGUAGE list, first offered", "fr:nb:de", nullptr, nullptr, "C.UTF-8", "nb"},
    {"LANGUAGE list, English first", "en_GB:de", nullptr, nullptr, "de_DE.UTF-8", ""},
    {"LANGUAGE list, none offered", "fr:it", nullptr, nullptr, "de_DE.UTF-8", ""},
    {"an empty LANGUAGE is not set", "", nullptr, nullptr, "de_DE.UTF-8", "de"},
};

TEST(LanguageChoice, FollowsTheEnvironmentInItsOrder) {
    for (const Choice& c : Choices) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChooseLanguage(c.language, c.lcAll, c.lcMessages, c.lang, Offered), c.chosen);
    }
}

TEST(Catalogues, TranslateWhileLoadedAndEnglishOtherwise) {
    EXPECT_STREQ(Tr("CardList", "No Card Found"), "No Card Found");
    {
        Speaking german("de");
        EXPECT_EQ(CurrentLanguage(), "de");
        EXPECT_STREQ(Tr("CardList", "No Card Found"), "Keine Karte gefunden");
        // A text the catalogue does not have stays English.
        EXPECT_STREQ(Tr("CardList", "No such text"), "No such text");
    }
    EXPECT_EQ(CurrentLanguage(), "");
    EXPECT_STREQ(Tr("CardList", "No Card Found"), "No Card Found");
    {
        Speaking bokmal("nb");
        EXPECT_STREQ(Tr("CardList", "No Card Found"), "Fant ikke noe kort");
    }
    // A language without a catalogue, or catalogues found nowhere, leave
    // English.
    EXPECT_FALSE(UseLanguage("fr", "tavlen-settings", {TAVLEN_CATALOGUES}));
    EXPECT_FALSE(UseLanguage("de", "tavlen-settings", {"/nonexistent", ""}));
    EXPECT_STREQ(Tr("CardList", "No Card Found"), "No Card Found");
    // Found in a later folder when the first has none.
    EXPECT_TRUE(UseLanguage("de", "tavlen-settings", {"/nonexistent", TAVLEN_CATALOGUES}));
    EXPECT_STREQ(Tr("CardList", "No Card Found"), "Keine Karte gefunden");
    UseEnglish();
}

// The letters marked with '&' in a menu's entries, lower-cased; an entry
// without one gives '\0'.
std::vector<QChar> Mnemonics(TMenuItem* menu) {
    std::vector<QChar> letters;
    for (int i = 0; i < menu->Count(); ++i) {
        const QString caption = menu->Items(i)->Caption();
        const int at = caption.indexOf(u'&');
        letters.push_back(at >= 0 && at + 1 < caption.size() ? caption[at + 1].toLower() : QChar());
    }
    return letters;
}

class TranslatedMenus : public MainFormTest, public testing::WithParamInterface<const char*> {};

// Every menu, the bar included, once the first paint has added the Settings
// menu and the support component its File entry: each entry has its own
// letter in each translation.
TEST_P(TranslatedMenus, EveryEntryHasAMnemonicOfItsOwn) {
    // The form is made again under the language: the fixture's was read in
    // English.
    delete form;
    Speaking speaking(GetParam());
    Application->CreateForm(MainForm);
    form = MainForm;
    ShowForm();
    form->SetSup->BuildSupportWindows();
    Settle();
    TMenuItem* bar = form->MainMenu1->Items();
    std::vector<TMenuItem*> menus = {bar};
    for (int i = 0; i < bar->Count(); ++i)
        menus.push_back(bar->Items(i));
    ASSERT_EQ(bar->Count(), 3);
    EXPECT_EQ(bar->Items(0)->Caption(), QString::fromUtf8(Tr("TMainForm", "&File")));
    EXPECT_NE(bar->Items(0)->Caption(), QStringLiteral("&File")) << "the layout is translated";
    EXPECT_NE(bar->Items(1)->Caption(), QStringLiteral("&Settings"))
        << "the Settings menu is translated";
    EXPECT_EQ(bar->Items(0)->Count(), 5) << "the card list's entry is in the File menu";
    for (TMenuItem* menu : menus) {
        SCOPED_TRACE(menu->Caption().toStdString());
        QSet<QChar> seen;
        const std::vector<QChar> letters = Mnemonics(menu);
        for (int i = 0; i < int(letters.size()); ++i) {
            SCOPED_TRACE(menu->Items(i)->Caption().toStdString());
            EXPECT_FALSE(letters[i].isNull()) << "no mnemonic";
            EXPECT_FALSE(seen.contains(letters[i])) << "a mnemonic taken by another entry";
            seen.insert(letters[i]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, TranslatedMenus, testing::Values("de", "nb"), LanguageName);

} // namespace
