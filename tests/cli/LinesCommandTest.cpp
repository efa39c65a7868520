// --lines on the fake trees of the installed-card check: each listed card's
// six ports with their values, the verdicts under the pull settings that
// expect a level, the same as JSON, and the status.

#include "cli/ProgramRun.h"
#include "common/CaseNames.h"
#include "common/LineTrees.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using namespace linetrees;
using cases::PrintTo;

// As a user other than root when the row needs one.
ProgramRun Lines(const QStringList& args, const QString& tree, bool asUser,
                 bool inCardGroup = false) {
    ProgramSetting setting;
    setting.tree = tree;
    setting.asUser = asUser;
    if (inCardGroup)
        setting.groups = QString::number(CardGroupId);
    return RunProgram(args, setting);
}

const char* const PortLabels[] = {"chip 1 port A (JP1)", "chip 1 port B (JP2)",
                                  "chip 1 port C (JP3)", "chip 2 port A (JP4)",
                                  "chip 2 port B (JP5)", "chip 2 port C (JP6)"};

class LinesCommand : public testing::TestWithParam<LinesCase> {};

TEST_P(LinesCommand, PortsVerdictsAndStatus) {
    const LinesCase& row = GetParam();
    if (row.NonRoot && geteuid() != 0)
        GTEST_SKIP() << "the tree's maker may read its own files; run as root to test this row";
    Tree tree;
    row.Make(tree);
    // A user other than root must be able to walk the tree up to the file.
    std::filesystem::permissions(tree.Root().parent_path().parent_path(),
                                 std::filesystem::perms::others_read |
                                     std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add);
    const QString root = QString::fromStdString(tree.Root().string());

    const ProgramRun text = Lines({"--lines"}, root, row.NonRoot, row.InCardGroup);
    if (row.NonRoot && text.status == 77)
        GTEST_SKIP() << text.err.toStdString();
    EXPECT_EQ(text.status, row.Status) << text.err.toStdString();
    if (row.Once)
        EXPECT_EQ(text.out.count(row.Once), 1) << text.out.toStdString();
    // Every line is one line on a terminal: nothing from the tree acts on it.
    for (const QChar c : text.out)
        EXPECT_TRUE(c == u'\n' || c.category() != QChar::Other_Control)
            << "control character " << int(c.unicode()) << " in:\n"
            << text.out.toStdString();
    const QStringList blocks = text.out.split("Tavlen, Base Address: ", Qt::SkipEmptyParts);
    ASSERT_EQ(blocks.size(), int(row.Cards.size())) << text.out.toStdString();
    for (std::size_t c = 0; c < row.Cards.size(); ++c) {
        const QString& block = blocks[int(c)];
        SCOPED_TRACE("card " + std::to_string(c) + ":\n" + block.toStdString());
        for (int p = 0; p < 6; ++p) {
            const int value = row.Cards[c][p];
            const QString line =
                QString(PortLabels[p]) + "  " +
                (value < 0 ? QString("not read")
                           : QString("%1").arg(value, 2, 16, QChar('0')).toUpper());
            EXPECT_TRUE(block.contains(line)) << line.toStdString();
        }
        // A card of which nothing could be read for one reason gets that
        // reason once, no verdicts and no time of reading.
        const bool unread = row.Cards[c] == None;
        EXPECT_EQ(block.contains("Pull Up: "), !unread) << "the card's verdict under Pull Up";
        EXPECT_EQ(block.contains("The card could not be read: "), unread);
        EXPECT_EQ(block.contains(", read 20"), !unread) << "a time of reading";
        EXPECT_TRUE(block.contains(row.Says[c].PullUp)) << row.Says[c].PullUp;
        EXPECT_TRUE(block.contains(row.Says[c].PullDown)) << row.Says[c].PullDown;
        // Floating expects no level, so the command line gives no verdict for it.
        EXPECT_FALSE(block.contains("Floating:"));
    }

    const ProgramRun json = Lines({"--lines", "--json"}, root, row.NonRoot, row.InCardGroup);
    EXPECT_EQ(json.status, row.Status);
    QJsonParseError error;
    const QJsonObject doc = QJsonDocument::fromJson(json.out.toUtf8(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << json.out.toStdString();
    EXPECT_EQ(doc["allRead"].toBool(), row.Status == 0);
    const QJsonArray cards = doc["cards"].toArray();
    ASSERT_EQ(cards.size(), int(row.Cards.size()));
    for (std::size_t c = 0; c < row.Cards.size(); ++c) {
        const QJsonArray ports = cards[int(c)].toObject()["ports"].toArray();
        ASSERT_EQ(ports.size(), 6);
        for (int p = 0; p < 6; ++p) {
            const QJsonObject port = ports[p].toObject();
            const int value = row.Cards[c][p];
            EXPECT_EQ(port.contains("value") ? port["value"].toInt() : -1, value) << p;
            EXPECT_EQ(port.contains("error"), value < 0) << p;
            QStringList agrees;
            for (const auto a : port["agrees"].toArray())
                agrees << a.toString();
            EXPECT_EQ(agrees, value == 0xFF   ? QStringList{"Pull Up"}
                              : value == 0x00 ? QStringList{"Pull Down"}
                                              : QStringList{})
                << p;
        }
        const QJsonObject verdicts = cards[int(c)].toObject()["verdicts"].toObject();
        EXPECT_TRUE(verdicts["Pull Up"].toString().contains(row.Says[c].PullUp));
        EXPECT_TRUE(verdicts["Pull Down"].toString().contains(row.Says[c].PullDown));
    }
}

INSTANTIATE_TEST_SUITE_P(Trees, LinesCommand, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<LinesCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(LinesCommand, NoCardListedIsStatusOne) {
    Tree tree;
    tree.Add("0000:00:03.0", Vendor, 0x1234, {{0xe000, 0xe0ff, fakepci::kIo}});
    const QString root = QString::fromStdString(tree.Root().string());
    const ProgramRun text = Lines({"--lines"}, root, false);
    EXPECT_EQ(text.status, 1);
    EXPECT_TRUE(text.out.startsWith("No card is listed")) << text.out.toStdString();
    const ProgramRun json = Lines({"--json", "--lines"}, root, false);
    EXPECT_EQ(json.status, 1);
    EXPECT_EQ(QJsonDocument::fromJson(json.out.toUtf8()).object()["cards"].toArray().size(), 0);
}

TEST(LinesCommand, NotUnderstoodIsStatusTwo) {
    for (const QStringList& args :
         {QStringList{"--lines", "--cards"}, QStringList{"--check", "--lines"},
          QStringList{"--lines", "extra"}}) {
        const ProgramRun run = Lines(args, "/nonexistent", false);
        EXPECT_EQ(run.status, 2) << args.join(' ').toStdString();
        EXPECT_EQ(run.out, QString());
    }
}

} // namespace
