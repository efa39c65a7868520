// --lines on the fake trees of the installed-card check: each listed card's
// six ports with their values, the verdicts under the pull settings that
// expect a level, the same as JSON, and the status.

#include "cli/ProgramRun.h"
#include "common/CaseNames.h"
#include "common/LineTrees.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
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

// The eight rows as --lines labels them, port C in halves.
const char* const RowLabels[] = {
    "chip 1 port A (JP1)", "chip 1 port B (JP2)", "chip 1 port CHi (JP3)", "chip 1 port CLo (JP3)",
    "chip 2 port A (JP4)", "chip 2 port B (JP5)", "chip 2 port CHi (JP6)", "chip 2 port CLo (JP6)"};
const char* const RowPorts[] = {"A", "B", "CHi", "CLo", "A", "B", "CHi", "CLo"};

class LinesCommand : public testing::TestWithParam<LinesCase> {};

TEST_P(LinesCommand, RowsVerdictsAndStatus) {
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
        const auto values = RowsOf(row.Cards[c]);
        // Where the card's decoding is off, the lines read agree with nothing.
        const bool decoding = !QString(row.Says[c].PullUp).startsWith("No verdict");
        for (int r = 0; r < 8; ++r) {
            const RowValue& v = values[r];
            const QString value =
                v.Value < 0 ? QString("not read")
                            : QString("%1").arg(v.Value, v.Lines / 4, 16, QChar('0')).toUpper();
            const QRegularExpression line(QRegularExpression::escape(RowLabels[r]) + " +" +
                                          QRegularExpression::escape(value));
            EXPECT_TRUE(block.contains(line)) << line.pattern().toStdString();
            if (v.Value >= 0)
                EXPECT_EQ(block.contains(QRegularExpression(
                              QRegularExpression::escape(RowLabels[r]) + ".*not judged\n")),
                          !decoding);
        }
        // A card of which nothing could be read has no time of reading.
        EXPECT_EQ(block.contains(", read 20"), row.Cards[c] != None) << "a time of reading";
        EXPECT_TRUE(block.contains(row.Says[c].PullUp)) << row.Says[c].PullUp;
        EXPECT_TRUE(block.contains(row.Says[c].PullDown)) << row.Says[c].PullDown;
        // A verdict is given per setting that expects a level, the reason
        // there is none only once.
        EXPECT_EQ(block.contains("  Pull Up: "), row.Judged);
        EXPECT_EQ(block.contains("  Pull Down: "), row.Judged);
        EXPECT_FALSE(block.contains("Floating:"));
    }

    const ProgramRun json = Lines({"--lines", "--json"}, root, row.NonRoot, row.InCardGroup);
    EXPECT_EQ(json.status, row.Status);
    QJsonParseError error;
    const QJsonObject doc = QJsonDocument::fromJson(json.out.toUtf8(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << json.out.toStdString();
    EXPECT_EQ(doc["allJudged"].toBool(), row.Status == 0);
    const QJsonArray cards = doc["cards"].toArray();
    ASSERT_EQ(cards.size(), int(row.Cards.size()));
    for (std::size_t c = 0; c < row.Cards.size(); ++c) {
        const QJsonObject card = cards[int(c)].toObject();
        EXPECT_EQ(card["judged"].toBool(), row.Judged);
        const QJsonArray ports = card["ports"].toArray();
        ASSERT_EQ(ports.size(), 8);
        const auto values = RowsOf(row.Cards[c]);
        const bool decoding = !QString(row.Says[c].PullUp).startsWith("No verdict");
        EXPECT_EQ(card["decoding"].toString(), decoding ? "on" : "off");
        for (int r = 0; r < 8; ++r) {
            const QJsonObject port = ports[r].toObject();
            const RowValue& v = values[r];
            EXPECT_EQ(port["port"].toString(), RowPorts[r]);
            EXPECT_EQ(port["mask"].toInt(), v.Mask);
            EXPECT_EQ(port.contains("value") ? port["value"].toInt() : -1, v.Value) << r;
            EXPECT_EQ(port.contains("error"), v.Value < 0) << r;
            QStringList agrees;
            for (const auto a : port["agrees"].toArray())
                agrees << a.toString();
            const int all = (1 << v.Lines) - 1;
            EXPECT_EQ(agrees, !decoding        ? QStringList{}
                              : v.Value == all ? QStringList{"Pull Up"}
                              : v.Value == 0   ? QStringList{"Pull Down"}
                                               : QStringList{})
                << r;
        }
        const QJsonObject verdicts = card["verdicts"].toObject();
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

// Each row's reading starts in one column in every language, however long
// the language's row names are.
TEST(LinesCommand, ReadingsStandInOneColumnInEveryLanguage) {
    Tree tree;
    Card(tree, Slot, 0x300, Bytes({0xFF, 0x0F, 0xA5, 0x00, 0xFF, 0x3C}));
    for (const char* lang : {"C.UTF-8", "de_DE.UTF-8", "nb_NO.UTF-8"}) {
        SCOPED_TRACE(lang);
        ProgramSetting setting;
        setting.tree = QString::fromStdString(tree.Root().string());
        setting.lang = lang;
        const QStringList lines = RunProgram({"--lines"}, setting).out.split('\n');
        // The row lines are the indented ones that show a reading in hex
        // and in bits.
        static const QRegularExpression reading(R"(^  \S.*? ([0-9A-F]{1,2})  +([01]{4,8}) )");
        QList<int> columns;
        for (const QString& line : lines) {
            const QRegularExpressionMatch m = reading.match(line);
            if (m.hasMatch())
                columns.append(m.capturedStart(1));
        }
        ASSERT_EQ(columns.size(), 8) << lines.join('\n').toStdString();
        for (int column : columns)
            EXPECT_EQ(column, columns.first()) << lines.join('\n').toStdString();
    }
}
