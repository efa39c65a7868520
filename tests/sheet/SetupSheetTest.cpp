// The setup sheet as the File menu writes it, read back with poppler's
// tools: its text for the default settings and after both groups changed,
// its drawings pixel for pixel, and files that cannot be written.

#include "../kobrix/FakePci.h"
#include "common/MainFormFixture.h"

#include "SetupCtrls/board/SetupSheet.h"
#include "SetupCtrls/support/PCIForm.h"
#include "vcl/Printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <optional>

namespace {

// Runs one of poppler's tools. A tool that is not installed fails the
// test: the sheet is unchecked without it.
QString RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted()) {
        ADD_FAILURE() << program.toStdString()
                      << " did not start; scripts/deps.sh installs poppler-utils";
        return QString();
    }
    process.waitForFinished(60000);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The sheet's text with every run of blanks and line breaks made one space,
// so that a wrapped memo reads as the one line it is, and ligatures ("ﬂ")
// as their letters.
QString SheetText(const QString& pdf) {
    return RunTool("pdftotext", {"-layout", pdf, "-"})
        .normalized(QString::NormalizationForm_KC)
        .simplified();
}

// Where each of the texts is found, in order; -1 for one that is missing
// or comes before the one in front of it.
void ExpectInOrder(const QString& text, const QStringList& parts) {
    qsizetype from = 0;
    for (const QString& part : parts) {
        const qsizetype at = text.indexOf(part, from);
        EXPECT_GE(at, 0) << "missing or out of order: " << part.toStdString()
                         << "\nin: " << text.toStdString();
        if (at >= 0)
            from = at + part.size();
    }
}

const QString PullMemo = "Each digital port(A, B, CHi, CLo) can be pulled up or down, or left "
                         "floating, when in input mode or tristated.";
const QString HighMemo = "These jumpers set the voltage level used for a logic high.";

class SetupSheet : public ShownMainForm {
protected:
    void SetUp() override {
        ShownMainForm::SetUp();
        Application->MessageBoxHook = [this](const String& text, const String& caption, int flags) {
            boxes.append({text, caption, flags});
            return IDOK;
        };
    }
    void TearDown() override {
        Application->MessageBoxHook = nullptr;
        ShownMainForm::TearDown();
    }

    QString Path(const char* name = "sheet.pdf") const { return dir.filePath(name); }

    // Saves the sheet as the menu item does once a file is chosen.
    QString SaveAndRead() {
        EXPECT_TRUE(form->SaveSetupSheet(Path()));
        EXPECT_TRUE(boxes.isEmpty()) << boxes.value(0).text.toStdString();
        return SheetText(Path());
    }

    struct Box {
        QString text;
        QString caption;
        int flags;
    };
    QTemporaryDir dir;
    QList<Box> boxes;
    fakepci::Tree tree;
    // An empty bus unless a test puts a card on it.
    std::optional<fakepci::Env> env{std::in_place, tree.Root(), "1f0e"};
};

TEST_F(SetupSheet, TheDefaultSettingsInMenuOrder) {
    const QString before = DateTimeToStr(Now());
    const QString text = SaveAndRead();
    const QString after = DateTimeToStr(Now());
    EXPECT_TRUE(text.contains("Saved " + before) || text.contains("Saved " + after))
        << text.toStdString();
    ExpectInOrder(text,
                  {"Tavlen Series Settings", "Installed cards", "No Card Found", "Pull Down/Up",
                   "Setting: Pull Up", PullMemo, "High Level", "Setting: High 5V", HighMemo});
    EXPECT_FALSE(text.contains('&'));
}

TEST_F(SetupSheet, BothGroupsAsTheUserChangedThem) {
    form->PullCombo->UserSelected(1);
    form->High33Jumper->Click();
    const QString text = SaveAndRead();
    ExpectInOrder(text, {"Pull Down/Up", "Setting: Pull Down", "High Level", "Setting: High 3.3V"});
    EXPECT_FALSE(text.contains("Setting: Pull Up"));
    EXPECT_FALSE(text.contains("Setting: High 5V"));
}

// The drawings are taken when the sheet is made, not kept from before.
TEST_F(SetupSheet, TheJumperDrawingsFollowTheJumpers) {
    TSetupSheet sheet(form->BoardImage1);
    auto drawings = [&] {
        QList<QImage> images;
        for (const TSheetGroup& group : sheet.Groups())
            images.append(group.Jumpers ? group.Jumpers->Image() : QImage());
        return images;
    };
    const QList<QImage> stored = drawings();
    ASSERT_EQ(stored.size(), 2);
    form->PullCombo->UserSelected(2);
    form->High18Jumper->Click();
    const QList<QImage> changed = drawings();
    EXPECT_NE(changed[0], stored[0]);
    EXPECT_NE(changed[1], stored[1]);
    form->PullCombo->UserSelected(0);
    form->HighCombo->UserSelected(0);
    EXPECT_EQ(drawings(), stored);
}

// Each drawing is in the file as the panel painted it, every pixel made a
// sharp square of a whole number of pixels: no smoothing, no lossy
// compression.
TEST_F(SetupSheet, TheJumperDrawingsAreStoredAsSharpWholePixels) {
    form->High25Jumper->Click();
    ASSERT_TRUE(form->SaveSetupSheet(Path()));
    const std::vector<TSheetGroup> groups = TSetupSheet(form->BoardImage1).Groups();
    ASSERT_EQ(groups.size(), 2u);
    RunTool("pdfimages", {"-png", Path(), dir.filePath("image")});
    // The photograph comes first, then the groups' drawings.
    for (int g = 0; g < 2; ++g) {
        SCOPED_TRACE(groups[g].Title.toStdString());
        const QImage drawn = groups[g].Jumpers->Image().convertToFormat(QImage::Format_RGB32);
        const QImage stored =
            QImage(dir.filePath(QString("image-%1.png").arg(g + 1, 3, 10, QChar('0'))))
                .convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(stored.isNull());
        const int factor = stored.width() / drawn.width();
        EXPECT_GE(factor, 4);
        EXPECT_EQ(stored.size(), drawn.size() * factor);
        EXPECT_EQ(stored, drawn.scaled(drawn.size() * factor, Qt::IgnoreAspectRatio,
                                       Qt::FastTransformation));
    }
}

TEST_F(SetupSheet, TheCardsAsTheInstalledCardWindowListsThem) {
    tree.Add("0000:03:00.0", 0x1f0e, 0x0C40, {fakepci::Bar{0x300, 0x31f, fakepci::kIo}});
    tree.Add("0000:02:00.0", 0x1f0e, 0x0C41, {fakepci::Bar{0x400, 0x41f, fakepci::kIo}});
    form->SetSup->BuildSupportWindows();
    const QStringList window =
        form->SetSup->PCIForm()->PCIMemo->Lines()->Text().split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(window, QStringList({"Tavlen", "Base Address: 0300"}));
    const QString text = SaveAndRead();
    ExpectInOrder(text, QStringList{"Installed cards"} + window + QStringList{"Pull Down/Up"});
    EXPECT_FALSE(text.contains("No Card Found"));
}

// A file that cannot be written is named in an error box with the reason,
// and nothing is left where it was to go.
TEST_F(SetupSheet, AFileThatCannotBeWrittenIsReportedAndLeavesNothing) {
    QFile plain(Path("plain.txt"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const struct {
        const char* what;
        QString path;
    } cases[] = {
        {"a folder that does not exist", Path("missing/sheet.pdf")},
        {"a name that is a folder", dir.path()},
        {"a plain file taken for a folder", Path("plain.txt/sheet.pdf")},
        {"a file system that takes no new files", "/proc/tavlen-setup.pdf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden);
        EXPECT_FALSE(form->SaveSetupSheet(c.path));
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes[0].text.contains('"' + c.path + "\": ")) << boxes[0].text.toStdString();
        EXPECT_FALSE(boxes[0].text.section("\": ", 1).startsWith('.')) << "no reason given";
        EXPECT_EQ(boxes[0].caption, QStringLiteral("Save Setup Sheet"));
        EXPECT_TRUE(boxes[0].flags & MB_ICONERROR);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden), before);
        EXPECT_FALSE(QFileInfo(c.path).isFile());
    }
}

// The document is put in place only when it is complete: one dropped half
// way leaves the file that was there as it was.
TEST(PdfDocument, AnAbandonedDocumentLeavesTheOldFileAsItWas) {
    QTemporaryDir dir;
    const QString path = dir.filePath("old.pdf");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the sheet of last year");
    old.close();
    {
        TPdfDocument pdf;
        ASSERT_TRUE(pdf.BeginDoc(path));
        pdf.TextRect(Rect(40, 40, 400, 80), "half a sheet");
        pdf.NewPage();
    }
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("the sheet of last year"));
    old.close();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"old.pdf"}));

    TPdfDocument pdf;
    ASSERT_TRUE(pdf.BeginDoc(path));
    pdf.TextRect(Rect(40, 40, 400, 80), "the new sheet");
    ASSERT_TRUE(pdf.EndDoc()) << pdf.LastError().toStdString();
    EXPECT_EQ(SheetText(path), QStringLiteral("the new sheet"));
    EXPECT_FALSE(pdf.EndDoc());
}

} // namespace
