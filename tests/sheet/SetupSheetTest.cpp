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
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>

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
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << program.toStdString() << " did not finish within a minute";
        return QString();
    }
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << program.toStdString() << " crashed";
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

// One word of the sheet and where it stands on its page, in points.
struct Word {
    QString text;
    QRectF box;
};

QList<Word> SheetWords(const QString& pdf) {
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    QList<Word> words;
    for (const QRegularExpressionMatch& m :
         word.globalMatch(RunTool("pdftotext", {"-bbox", pdf, "-"})))
        words.append(
            {m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                   QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    return words;
}

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

QString SystemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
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

    // Saves the sheet as the menu item does once a file is chosen; the
    // user is told where it went.
    QString SaveAndRead() {
        EXPECT_TRUE(form->SaveSetupSheet(Path()));
        EXPECT_EQ(boxes.size(), 1);
        if (!boxes.isEmpty()) {
            EXPECT_EQ(boxes[0].text, "The setup sheet was saved to \"" + Path() + "\".");
            EXPECT_EQ(boxes[0].caption, QStringLiteral("Save Setup Sheet"));
            EXPECT_EQ(boxes[0].flags, MB_OK | MB_ICONINFORMATION);
        }
        boxes.clear();
        return SheetText(Path());
    }

    // After a failed save: one error box that names the file and the
    // reason, and says what is left under the name.
    void ExpectFailureBox(const QString& path, const QString& reason, bool replacing) {
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].text, "The setup sheet could not be saved to \"" + path +
                                     "\": " + reason + ".\r\n\r\n" +
                                     (replacing ? "The file already there was left as it was."
                                                : "Nothing was written."));
        EXPECT_EQ(boxes[0].caption, QStringLiteral("Save Setup Sheet"));
        EXPECT_EQ(boxes[0].flags, MB_OK | MB_ICONERROR);
        boxes.clear();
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

// The photograph's rings carry the numbers of the sections below it, as
// a reader counts them: the sections are numbered from 1 in menu order,
// and each ring's tag stands under the middle of its ring with its group's
// number. The tags are read back from the file, with where they stand.
TEST_F(SetupSheet, EachRingOnThePhotographCarriesItsSectionsNumber) {
    ASSERT_TRUE(form->SaveSetupSheet(Path()));
    const std::vector<TSheetGroup> groups = TSetupSheet(form->BoardImage1).Groups();
    ASSERT_EQ(groups.size(), 2u);
    const QList<Word> words = SheetWords(Path());
    auto find = [&](const QString& text) {
        const auto it =
            std::find_if(words.begin(), words.end(), [&](const Word& w) { return w.text == text; });
        return it == words.end() ? std::optional<Word>() : std::optional<Word>(*it);
    };
    auto isNumber = [](const QString& text) {
        bool ok = false;
        text.toInt(&ok);
        return ok;
    };

    // Each section's number: the tag on the line of its title, before it.
    QList<int> sections;
    for (const TSheetGroup& group : groups) {
        const std::optional<Word> title = find(group.Title.section(' ', 0, 0));
        ASSERT_TRUE(title) << group.Title.toStdString();
        std::optional<Word> tag;
        for (const Word& w : words) {
            if (isNumber(w.text) && w.box.right() < title->box.left() &&
                std::abs(w.box.center().y() - title->box.center().y()) < 4)
                tag = w;
        }
        ASSERT_TRUE(tag) << "no number before " << group.Title.toStdString();
        sections.append(tag->text.toInt());
    }
    EXPECT_EQ(sections, QList<int>({1, 2}));

    // The tags on the photograph: the numbers between its heading and the
    // first section, taken from left to right.
    const std::optional<Word> heading = find("Where");
    const std::optional<Word> first = find(groups[0].Title.section(' ', 0, 0));
    ASSERT_TRUE(heading && first);
    QList<Word> tags;
    for (const Word& w : words) {
        if (isNumber(w.text) && w.box.top() > heading->box.bottom() &&
            w.box.bottom() < first->box.top() - 4)
            tags.append(w);
    }
    struct Ring {
        TRect bounds;
        int number;
    };
    QList<Ring> rings;
    for (int g = 0; g < int(groups.size()); ++g) {
        for (const TRect& r : groups[g].Rings)
            rings.append({r, sections[g]});
    }
    ASSERT_EQ(tags.size(), rings.size());
    auto byX = [](auto centre) {
        return [centre](const auto& a, const auto& b) { return centre(a) < centre(b); };
    };
    auto ringX = [](const Ring& r) { return r.bounds.Left + r.bounds.Width() / 2.0; };
    auto tagX = [](const Word& w) { return w.box.center().x(); };
    std::sort(rings.begin(), rings.end(), byX(ringX));
    std::sort(tags.begin(), tags.end(), byX(tagX));
    // The photograph is scaled evenly: the leftmost and rightmost tags give
    // the scale and offset that every tag must then keep, across and down.
    const double scale =
        (tagX(tags.last()) - tagX(tags.first())) / (ringX(rings.last()) - ringX(rings.first()));
    const double belowRing = tags[0].box.center().y() - scale * rings[0].bounds.Bottom;
    for (int i = 0; i < int(tags.size()); ++i) {
        SCOPED_TRACE("ring at x " + std::to_string(rings[i].bounds.Left));
        EXPECT_EQ(tags[i].text, QString::number(rings[i].number));
        EXPECT_NEAR(tagX(tags[i]), tagX(tags[0]) + scale * (ringX(rings[i]) - ringX(rings[0])),
                    1.5);
        EXPECT_NEAR(tags[i].box.center().y() - scale * rings[i].bounds.Bottom, belowRing, 1.5);
    }
}

// A 1 MiB file system of the test's own, so that a disk can be made full
// without filling the machine's. Mounting takes root; elsewhere the test
// that needs it is skipped and says why.
class SmallDisk {
public:
    explicit SmallDisk(QString folder) : Folder(std::move(folder)) {}
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    ~SmallDisk() {
        if (Mounted)
            ::umount2(QFile::encodeName(Folder).constData(), MNT_DETACH);
    }

    // Empty when mounted; otherwise why not.
    QString Mount() {
        if (!QDir().mkpath(Folder))
            return "cannot make " + Folder;
        if (::mount("tmpfs", QFile::encodeName(Folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                    "size=1m,mode=0755") != 0)
            return SystemError(errno);
        Mounted = true;
        return QString();
    }

    qint64 Free() const {
        struct statvfs s {};
        return ::statvfs(QFile::encodeName(Folder).constData(), &s) == 0
                   ? qint64(s.f_bavail) * qint64(s.f_frsize)
                   : -1;
    }

    // A file that takes all but about this many bytes of the disk.
    void FillLeaving(qint64 bytes) {
        const qint64 fill = Free() - bytes;
        ASSERT_GT(fill, 0) << "the disk is too small for the case";
        WriteFile(Filler(), QByteArray(fill, 'x'));
    }
    QString Filler() const { return Folder + "/filler"; }

    const QString Folder;

private:
    bool Mounted = false;
};

// A disk that fills up part-way through the sheet: an error box that says
// so, and under the name nothing (a new sheet) or the file that was there,
// byte for byte; no temporary file is left behind. Once there is room
// again, the same save gives a complete sheet.
TEST_F(SetupSheet, AFullDiskLeavesNoBrokenSheetAndKeepsTheOldOne) {
    const qint64 sheetSize = [&] {
        EXPECT_TRUE(form->SaveSetupSheet(Path("measure.pdf")));
        return QFileInfo(Path("measure.pdf")).size();
    }();
    boxes.clear();
    SmallDisk disk(Path("small"));
    const QString why = disk.Mount();
    if (!why.isEmpty())
        GTEST_SKIP() << "cannot mount a 1 MiB tmpfs here (" << why.toStdString()
                     << "; it takes root): the full-disk save is not checked";
    const QString path = disk.Folder + "/tavlen-setup.pdf";
    const QByteArray old = "the sheet of last year";
    const struct {
        const char* what;
        bool replacing;
    } cases[] = {{"a new sheet", false}, {"over the sheet already there", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path);
        QFile::remove(disk.Filler());
        if (c.replacing)
            WriteFile(path, old);
        // Half a sheet fits.
        disk.FillLeaving(sheetSize / 2);
        const QStringList before = Entries(disk.Folder);

        EXPECT_FALSE(form->SaveSetupSheet(path));
        ExpectFailureBox(path, SystemError(ENOSPC), c.replacing);
        EXPECT_EQ(Entries(disk.Folder), before);
        if (c.replacing)
            EXPECT_EQ(Contents(path), old);
        else
            EXPECT_FALSE(QFileInfo::exists(path));

        ASSERT_TRUE(QFile::remove(disk.Filler()));
        EXPECT_TRUE(form->SaveSetupSheet(path));
        boxes.clear();
        EXPECT_TRUE(SheetText(path).startsWith("Tavlen Series Settings"));
    }
}

// A file size limit for this process while it lives: a write past it
// fails with "File too large" (the signal that would end the process is
// ignored meanwhile), the way a writer fails at any chosen byte.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &FOld);
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = FOld;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldHandler);
    }

private:
    rlimit FOld{};
    void (*FOldHandler)(int) = nullptr;
};

// A write that fails at the first byte, half way, or in the last hundred
// bytes, when the sheet is all but written: the sheet already there stays
// as it was, readable, and the box says why.
TEST_F(SetupSheet, AWriteThatFailsLateKeepsTheSheetAlreadyThere) {
    const QString path = Path();
    ASSERT_TRUE(form->SaveSetupSheet(path));
    boxes.clear();
    const QByteArray old = Contents(path);
    const qint64 size = old.size();
    ASSERT_GT(size, 1000);
    const struct {
        const char* what;
        qint64 limit;
    } cases[] = {
        {"at the first byte", 0},
        {"half way", size / 2},
        {"in the last hundred bytes", size - 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList before = Entries(dir.path());
        bool saved = true;
        {
            const FileSizeLimit limit(rlim_t(c.limit));
            saved = form->SaveSetupSheet(path);
        }
        EXPECT_FALSE(saved);
        ExpectFailureBox(path, SystemError(EFBIG), true);
        EXPECT_EQ(Entries(dir.path()), before);
        EXPECT_TRUE(Contents(path) == old) << "the sheet already there was changed";
    }
    EXPECT_TRUE(SheetText(path).startsWith("Tavlen Series Settings"));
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

// The last write of a document coming up one byte short is a failure
// too, though no later write is there to meet the error: the file that
// was there stays, and the reason is the system's.
TEST(PdfDocument, AShortLastWriteFailsTheDocument) {
    QTemporaryDir dir;
    const QString path = dir.filePath("sheet.pdf");
    auto write = [&] {
        TPdfDocument pdf;
        if (!pdf.BeginDoc(path))
            return pdf.LastError();
        pdf.TextRect(Rect(40, 40, 400, 80), "a sheet of fixed length");
        return pdf.EndDoc() ? QString() : pdf.LastError();
    };
    ASSERT_EQ(write(), QString());
    const QByteArray old = Contents(path);
    QString error;
    {
        const FileSizeLimit limit(rlim_t(old.size() - 1));
        error = write();
    }
    EXPECT_EQ(error, SystemError(EFBIG));
    EXPECT_TRUE(Contents(path) == old);
    EXPECT_EQ(Entries(dir.path()), QStringList({"sheet.pdf"}));
}

} // namespace
