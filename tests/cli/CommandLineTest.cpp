// The program's command line, run as a user runs it over SSH: no display,
// fake PCI trees, the card list and the checklist printed and their exit
// statuses; JSON read back; options it does not understand.

#include "card/Reports.h"
#include "cli/ProgramRun.h"
#include "kobrix/FakePci.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

using fakepci::Tree;

// `vendor` sets KOBRIX_VENDOR_ID; `folder` is the working folder.
ProgramRun Program(const QStringList& args, const QString& tree = QString(),
                   const QString& vendor = QString(), const QString& folder = QString()) {
    return RunProgram(args, {tree, vendor, folder});
}

constexpr uint16_t Vendor = 0xffff; // the library's default vendor ID
constexpr uint16_t Tavlen = 0x0c40;

// The trees an installer meets, and what the two reports say of each.
struct TreeCase {
    const char* name;
    std::function<void(Tree&)> make;
    const char* cards; // --cards, exactly
    int cardsStatus;
    int checkStatus;
    const char* checkSays; // a line --check prints
};

const TreeCase Trees[] = {
    {"one Tavlen beside another model",
     [](Tree& t) {
         t.Add("0000:00:03.0", Vendor, 0x1234, {{0xe000, 0xe0ff, fakepci::kIo}});
         t.Add("0000:00:05.0", Vendor, Tavlen, {{0x300, 0x31f, fakepci::kIo}});
     },
     "Tavlen, Base Address: 0300\n", 0, 0, "[passed]"},
    {"another model only",
     [](Tree& t) {
         t.Add("0000:00:03.0", Vendor, 0x1234, {{0xe000, 0xe0ff, fakepci::kIo}});
     },
     "No Card Found\n", 1, 1, "[FAILED]"},
    {"a Tavlen whose I/O range is not assigned",
     [](Tree& t) {
         t.Add("0000:00:05.0", Vendor, Tavlen, {{0, 0x1f, fakepci::kIo}});
     },
     "No Card Found\n", 1, 1, "[FAILED]"},
    {"no device at all", [](Tree&) {}, "No Card Found\n", 1, 1, "[FAILED]"},
};

class CommandLineTrees : public testing::TestWithParam<TreeCase> {};

TEST_P(CommandLineTrees, CardsAndCheckSayWhatTheWindowsSay) {
    const TreeCase& c = GetParam();
    Tree tree;
    c.make(tree);
    const QString root = QString::fromStdString(tree.Root().string());

    const ProgramRun cards = Program({"--cards"}, root);
    EXPECT_EQ(cards.status, c.cardsStatus) << cards.err.toStdString();
    EXPECT_EQ(cards.out, QString(c.cards));
    EXPECT_EQ(cards.err, QString());

    const ProgramRun check = Program({"--check"}, root);
    EXPECT_EQ(check.status, c.checkStatus) << check.out.toStdString();
    EXPECT_TRUE(check.out.startsWith("Why is my card not listed?\n")) << check.out.toStdString();
    EXPECT_TRUE(check.out.contains(c.checkSays)) << check.out.toStdString();
    // A failed check says what to do; a list that passes has no FAILED line.
    EXPECT_EQ(check.out.contains("[FAILED]"), c.checkStatus == 1) << check.out.toStdString();
    EXPECT_EQ(check.out.contains("What to do:"), c.checkStatus == 1) << check.out.toStdString();
    // Not a terminal: words only, no symbols.
    EXPECT_FALSE(check.out.contains(QChar(0x2714)));

    // The same as JSON, read back by a JSON reader.
    const ProgramRun cardsJson = Program({"--cards", "--json"}, root);
    EXPECT_EQ(cardsJson.status, c.cardsStatus);
    QJsonParseError error;
    const QJsonObject list = QJsonDocument::fromJson(cardsJson.out.toUtf8(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << cardsJson.out.toStdString();
    EXPECT_EQ(list["model"].toString(), "Tavlen");
    EXPECT_EQ(list["found"].toBool(), c.cardsStatus == 0);
    QStringList listed;
    for (const auto v : list["cards"].toArray())
        listed << v.toString();
    EXPECT_EQ(listed.join("\n") + (listed.isEmpty() ? "No Card Found\n" : "\n"), QString(c.cards));

    const ProgramRun checkJson = Program({"--json", "--check"}, root);
    EXPECT_EQ(checkJson.status, c.checkStatus);
    const QJsonObject checklist = QJsonDocument::fromJson(checkJson.out.toUtf8(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << checkJson.out.toStdString();
    EXPECT_EQ(checklist["failed"].toBool(), c.checkStatus == 1);
    const QJsonArray checks = checklist["checks"].toArray();
    ASSERT_FALSE(checks.isEmpty());
    int failed = 0;
    for (const auto v : checks) {
        const QString mark = v.toObject()["mark"].toString();
        EXPECT_TRUE(QStringList({"passed", "failed", "not available", "note"}).contains(mark))
            << mark.toStdString();
        failed += mark == "failed";
        EXPECT_TRUE(check.out.contains(v.toObject()["statement"].toString()));
    }
    EXPECT_EQ(failed > 0, c.checkStatus == 1);
}

INSTANTIATE_TEST_SUITE_P(Trees, CommandLineTrees, testing::ValuesIn(Trees),
                         [](const testing::TestParamInfo<TreeCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

// A folder that is not there at all: the reports still come, and fail.
TEST(CommandLine, AMissingTreeIsReportedNotCrashedOn) {
    const ProgramRun cards = Program({"--cards"}, "/nonexistent/tavlen/pci");
    EXPECT_EQ(cards.status, 1);
    EXPECT_EQ(cards.out, QString("No Card Found\n"));
    const ProgramRun check = Program({"--check"}, "/nonexistent/tavlen/pci");
    EXPECT_EQ(check.status, 1);
    EXPECT_TRUE(check.out.contains("/nonexistent/tavlen/pci")) << check.out.toStdString();
}

// The reports for people speak the locale's language; the JSON for scripts
// stays English in every language.
TEST(CommandLine, ReportsSpeakTheLocalesLanguageAndJsonStaysEnglish) {
    struct Case {
        const char* lang;
        const char* checkHeading;
        const char* noCard;
        const char* helpLine;
    };
    const Case cases[] = {
        {"C.UTF-8", "Why is my card not listed?\n", "No Card Found\n", "Usage: tavlen-settings"},
        {"de_DE.UTF-8", "Warum wird meine Karte nicht aufgeführt?\n", "Keine Karte gefunden\n",
         "Aufruf: tavlen-settings"},
        {"nb_NO.UTF-8", "Hvorfor vises ikke kortet mitt?\n", "Fant ikke noe kort\n",
         "Bruk: tavlen-settings"},
    };
    const QString missing = "/nonexistent/tavlen/pci";
    const QString englishJson = Program({"--check", "--json"}, missing).out;
    ASSERT_TRUE(englishJson.contains("\"statement\": \"The PCI tree")) << englishJson.toStdString();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        ProgramSetting setting;
        setting.tree = missing;
        setting.lang = c.lang;
        EXPECT_TRUE(
            RunProgram({"--check"}, setting).out.startsWith(QString::fromUtf8(c.checkHeading)));
        EXPECT_EQ(RunProgram({"--cards"}, setting).out, QString::fromUtf8(c.noCard));
        EXPECT_TRUE(RunProgram({"--help"}, setting).out.startsWith(QString::fromUtf8(c.helpLine)));
        EXPECT_EQ(RunProgram({"--check", "--json"}, setting).out, englishJson);
        EXPECT_EQ(RunProgram({"--cards", "--json"}, setting).out,
                  Program({"--cards", "--json"}, missing).out);
    }
}

// --help and --version answer whatever else is on the line, --help first,
// as command-line tools do.
TEST(CommandLine, HelpAndVersionWithAnything) {
    const QString help = Program({"--help"}).out;
    for (const char* option : {"--cards", "--check", "--json", "--version"})
        EXPECT_TRUE(help.contains(option)) << option;
    const QString version = "tavlen-settings " TAVLEN_VERSION "\n";
    const struct {
        QStringList args;
        QString out;
    } cases[] = {
        {{"--help"}, help},
        {{"-h"}, help},
        {{"--help", "--cards"}, help},
        {{"--cards", "--help"}, help},
        {{"--check", "--json", "-h"}, help},
        {{"--help", "--bogus"}, help},
        {{"--version", "--help"}, help},
        {{"--version"}, version},
        {{"--cards", "--version"}, version},
        {{"--version", "--check", "--json"}, version},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const ProgramRun run = Program(c.args);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, QString());
    }
}

// What the checklist says on the command line of trees and settings that
// are wrong: the tree named in full and quoted, what is wrong with it in
// words of its own, advice that fits a command line, and a setting of any
// length quoted in a line of bounded length.
struct WordsCase {
    const char* name;
    // Makes the case in a folder of its own; gives KOBRIX_PCI_SYSFS as the
    // user sets it (relative to the folder or not).
    std::function<QString(const QString& folder, Tree& tree)> make;
    QString vendor;
    QStringList says; // lines --check prints, with %DIR% for the folder
    QStringList never;
    int longestErrLine = 200;
    int status = 1;
    QStringList args{"--check"};
    int longestOutLine = 1000;
};

// A slot whose folder name holds an escape sequence and a line break.
const char* const EscapingSlot = "0000:00:05.0\x1b[31m\n";

// A thousand Tavlen cards, each in a slot of its own.
QString ThousandCards(Tree& tree) {
    for (int i = 0; i < 1000; ++i) {
        char slot[32];
        std::snprintf(slot, sizeof slot, "0000:%02x:%02x.%x", i / 256, (i / 8) % 32, i % 8);
        tree.Add(slot, Vendor, Tavlen, {{0x300, 0x31f, fakepci::kIo}});
    }
    return QString::fromStdString(tree.Root().string());
}

std::string Bytes(const QString& text) {
    return text.toStdString();
}

TEST(CommandLine, CheckWords) {
    const QString longId = QString(100000, u'f');
    const WordsCase cases[] = {
        {"a relative empty folder",
         [](const QString& folder, Tree&) {
             QDir(folder).mkdir("empty");
             return QString("empty");
         },
         {},
         {"[FAILED] The PCI tree \"%DIR%/empty\" has no devices folder."},
         {"press Rescan", "The PCI tree empty"}},
        {"a folder that does not exist",
         [](const QString& folder, Tree&) { return folder + "/absent"; },
         {},
         {"[FAILED] The PCI tree \"%DIR%/absent\" does not exist."},
         {"has no devices folder"}},
        {"a plain file",
         [](const QString& folder, Tree&) {
             QFile file(folder + "/plain");
             file.open(QIODevice::WriteOnly);
             file.write("not a tree\n");
             return file.fileName();
         },
         {},
         {"[FAILED] The PCI tree \"%DIR%/plain\" is not a folder."},
         {"has no devices folder"}},
        {"a list left empty by a failed check",
         [](const QString&, Tree& tree) { return QString::fromStdString(tree.Root().string()); },
         {},
         {"    What to do: Fix the first failed check above, then run the check again."},
         {"press Rescan", "Rescan"}},
        {"another model only",
         [](const QString&, Tree& tree) {
             tree.Add("0000:00:03.0", Vendor, 0x1234, {{0xe000, 0xe0ff, fakepci::kIo}});
             return QString::fromStdString(tree.Root().string());
         },
         {},
         {"[FAILED] The installed-card list shows No Card Found: no Tavlen card is on the bus, "
          "only 1 card of another model.",
          "    What to do: Seat a Tavlen card firmly in a PCI slot, then run the check again. "
          "Cards of other models are not listed."},
         {"Fix the first failed check above", "Rescan"}},
        {"a vendor file that holds no vendor ID",
         [](const QString&, Tree& tree) {
             tree.AddRaw("0000:00:05.0", "0xzz0e\n", "0x0c40\n",
                         fakepci::ResourceText({{0x300, 0x31f, fakepci::kIo}}));
             return QString::fromStdString(tree.Root().string());
         },
         {},
         {"[FAILED] 1 device folder of the PCI tree has no vendor ID that can be read, so a card "
          "there is not counted: \"%TREE%/devices/0000:00:05.0/vendor\" is missing, is not a "
          "file, or does not hold a vendor ID."},
         {"could not be read", "Run the program as a user"}},
        // Names from the tree reach the terminal escaped: nothing in them
        // acts on it, and every check stays on its line.
        {"a slot name with an escape and a line break",
         [](const QString&, Tree& tree) {
             tree.Add(EscapingSlot, Vendor, Tavlen, {{0x300, 0x31f, fakepci::kIo}});
             return QString::fromStdString(tree.Root().string());
         },
         {},
         {"  [passed] Slot 0000:00:05.0\\x1b[31m\\n: device 0C40, model Tavlen."},
         {"\x1b"},
         200,
         0},
        {"--lines of a card in a slot with an escape in its name",
         [](const QString&, Tree& tree) {
             tree.Add(EscapingSlot, Vendor, Tavlen, {{0x300, 0x31f, fakepci::kIo}});
             fakepci::WriteFile(tree.Device(EscapingSlot) / "resource0", "\xff\xff\xff");
             return QString::fromStdString(tree.Root().string());
         },
         {},
         {"  chip 2 port A (JP4)   not read: %TREE%/devices/0000:00:05.0\\x1b[31m\\n/resource0 "
          "ends before offset 4"},
         {"\x1b"},
         200,
         1,
         {"--lines"}},
        // The list's line names the first few cards and says how many more.
        {"a thousand cards",
         [](const QString&, Tree& tree) { return ThousandCards(tree); },
         {},
         {"[passed] The installed-card list shows 1000 cards: Tavlen, Base Address: 0300; "
          "Tavlen, Base Address: 0300; Tavlen, Base Address: 0300; and 997 more."},
         {},
         200,
         0,
         {"--check"},
         200},
        {"a vendor ID of 100,000 characters",
         [](const QString&, Tree& tree) { return QString::fromStdString(tree.Root().string()); },
         longId,
         {"[FAILED] KOBRIX_VENDOR_ID is not a vendor ID, so no card is counted."},
         {}},
    };
    for (const WordsCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        Tree tree;
        const QString root = c.make(dir.path(), tree);
        const ProgramRun run = Program(c.args, root, c.vendor, dir.path());
        EXPECT_EQ(run.status, c.status);
        const QStringList lines = run.out.split('\n');
        for (QString line : c.says) {
            line.replace("%DIR%", dir.path());
            line.replace("%TREE%", QString::fromStdString(tree.Root().string()));
            EXPECT_TRUE(lines.contains(line)) << Bytes(line) << "\nin:\n" << Bytes(run.out);
        }
        for (const QString& words : c.never)
            EXPECT_FALSE(run.out.contains(words)) << Bytes(words) << "\nin:\n" << Bytes(run.out);
        for (const QString& line : run.err.split('\n'))
            EXPECT_LE(line.toUtf8().size(), c.longestErrLine) << Bytes(line.left(200));
        for (const QString& line : run.out.split('\n'))
            EXPECT_LE(line.toUtf8().size(), c.longestOutLine) << Bytes(line.left(200));
    }
}

// The warning about a vendor ID that is not one quotes its start and says
// how long it is, however long it is.
TEST(CommandLine, AnOverLongVendorIdIsQuotedBounded) {
    Tree tree;
    const ProgramRun run = Program({"--cards"}, QString::fromStdString(tree.Root().string()),
                                   "0x" + QString(99998, u'7'));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "libkobrix: KOBRIX_VENDOR_ID=\"0x" + QString(38, u'7') +
                           "\"... (100000 characters) is not a hexadecimal vendor ID (1 to 4 hex "
                           "digits, 0x optional); no cards are listed\n");
}

// What the program does not understand: one line on standard error, nothing
// on standard output, status 2, and no window tried.
TEST(CommandLine, WhatIsNotUnderstoodGetsOneLineAndStatusTwo) {
    const QStringList cases[] = {
        {"--bogus"}, {"-x"}, {"--json"}, {"--cards", "--check"}, {"cards"},
    };
    for (const QStringList& args : cases) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const ProgramRun run = Program(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, QString());
        const QStringList lines = run.err.split('\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 1) << run.err.toStdString();
        EXPECT_TRUE(lines.first().startsWith("tavlen-settings: ")) << run.err.toStdString();
        EXPECT_TRUE(lines.first().contains("--help")) << run.err.toStdString();
    }
}

// The checklist marks: words always, a symbol before the word when asked
// (a UTF-8 terminal).
TEST(Reports, MarksAreWordsAndOptionallySymbols) {
    const std::vector<TCheckLine> lines = {
        {cmPassed, 0, "The library loaded", ""},
        {cmFailed, 0, "No card", "Seat it"},
        {cmNotAvailable, 1, "Driver", ""},
        {cmNote, 0, "Another model", ""},
    };
    const QString words = CheckListText(lines, false);
    EXPECT_EQ(words, "Why is my card not listed?\n"
                     "[passed] The library loaded\n"
                     "[FAILED] No card\n"
                     "    What to do: Seat it\n"
                     "  [not available] Driver\n"
                     "[note] Another model\n");
    const QString symbols = CheckListText(lines, true);
    for (const char* expected :
         {"\u2714 [passed]", "\u2718 [FAILED]", "\u2013 [not available]", "\u2139 [note]"})
        EXPECT_TRUE(symbols.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_TRUE(AnyCheckFailed(lines));
    EXPECT_FALSE(AnyCheckFailed({lines[0], lines[2], lines[3]}));
}

// Every text survives the trip through JSON: quotes, backslashes, control
// characters, line breaks and letters beyond ASCII.
TEST(Reports, JsonStringsReadBackUnchanged) {
    const QString texts[] = {"",
                             "plain",
                             "a \"quoted\" word",
                             "back\\slash",
                             "tab\there",
                             "line\nbreak\r\n",
                             QString("bell") + QChar(7) + QChar(0x1f),
                             QString::fromUtf8("M\u00fcller \u2014 0300"),
                             QString(QChar(0x2028))};
    for (const QString& text : texts) {
        const QByteArray json = ("[" + JsonString(text) + "]").toUtf8();
        QJsonParseError error;
        const QJsonArray back = QJsonDocument::fromJson(json, &error).array();
        ASSERT_EQ(error.error, QJsonParseError::NoError) << json.toStdString();
        EXPECT_EQ(back.at(0).toString(), text) << json.toStdString();
    }
}

} // namespace
