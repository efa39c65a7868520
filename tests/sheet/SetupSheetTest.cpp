// The setup sheet as the File menu writes it, read back with poppler's
// tools: its text for the default settings and after both groups changed,
// its drawings and photograph at print resolution, and files that cannot be
// written.

#include "../kobrix/FakePci.h"
#include "common/EdgeWidths.h"
#include "common/MainFormFixture.h"

#include "SetupCtrls/board/BoardHighlight.h"
#include "SetupCtrls/jumpers/JumperControl.h"
#include "SetupCtrls/support/PCIForm.h"
#include "card/CardList.h"
#include "sheet/SetupSheet.h"
#include "vcl/Printer.h"
#include "vcl/graphics/Jpeg.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cups/cups.h>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

// Sizes in failure messages as a reader writes them.
void PrintTo(const QSize& size, std::ostream* out) {
    *out << size.width() << " x " << size.height();
}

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

// The photograph's box on page 1, in points: the run of rows of the page,
// drawn at 72 dots per inch, that are mostly not paper. Text and tags
// leave most of a row white; the photograph spans the text's width.
QRectF PhotographBox(const QString& pdf) {
    QTemporaryDir dir;
    RunTool("pdftoppm",
            {"-r", "72", "-f", "1", "-l", "1", "-png", "-singlefile", pdf, dir.filePath("page")});
    const QImage page(dir.filePath("page.png"));
    if (page.isNull())
        return {};
    int top = -1, bottom = -1;
    for (int y = 0; y < page.height(); ++y) {
        int ink = 0;
        for (int x = 0; x < page.width(); ++x)
            ink += qGray(page.pixel(x, y)) < 235;
        const bool photoRow = ink > page.width() / 2;
        if (photoRow && top < 0)
            top = y;
        if (photoRow)
            bottom = y;
        else if (top >= 0 && y - top > 50)
            break;
        else if (top >= 0)
            top = bottom = -1; // a rule or a short band, not the photograph
    }
    if (top < 0)
        return {};
    int left = page.width(), right = -1;
    const int middle = (top + bottom) / 2;
    for (int x = 0; x < page.width(); ++x) {
        if (qGray(page.pixel(x, middle)) < 235) {
            left = std::min(left, x);
            right = x;
        }
    }
    return QRectF(left, top, right - left + 1, bottom - top + 1);
}

// Tavlens in slots 0000:01:00.0 on, at I/O bases 0300, 0320 and on;
// answers their slots.
std::vector<std::string> AddCards(fakepci::Tree& tree, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        char slot[32];
        std::snprintf(slot, sizeof slot, "0000:%02x:00.0", i + 1);
        tree.Add(slot, 0x1f0e, 0x0C40,
                 {fakepci::Bar{0x300u + 0x20u * i, 0x31fu + 0x20u * i, fakepci::kIo}});
        names.push_back(slot);
    }
    return names;
}

// The sheet's pages as pdftotext's layout reads them: each page's size and
// its lines of text, the words of a line joined by a space, with the box
// of every word.
struct Page {
    QSizeF size;
    QStringList lines;
    QList<Word> words;
};

QList<Page> SheetPages(const QString& pdf) {
    static const QRegularExpression tag(
        R"re(<page width="([\d.]+)" height="([\d.]+)">|<line [^>]*>|</line>|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    QList<Page> pages;
    QString line;
    for (const QRegularExpressionMatch& m :
         tag.globalMatch(RunTool("pdftotext", {"-bbox-layout", pdf, "-"}))) {
        const QString whole = m.captured(0);
        if (whole.startsWith("<page")) {
            pages.append({QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()), {}, {}});
        } else if (whole.startsWith("<line")) {
            line.clear();
        } else if (whole == "</line>") {
            if (!pages.isEmpty())
                pages.last().lines.append(line);
        } else if (!pages.isEmpty()) {
            const QString text = m.captured(7);
            line += (line.isEmpty() ? "" : " ") + text;
            pages.last().words.append(
                {text, QRectF(QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()),
                              QPointF(m.captured(5).toDouble(), m.captured(6).toDouble()))});
        }
    }
    return pages;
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

// The environment's locale variables set for a while, and restored after.
class LocaleEnv {
public:
    LocaleEnv(std::initializer_list<std::pair<const char*, const char*>> values) {
        for (const char* name : {"LC_ALL", "LC_PAPER", "LANG", "LOCPATH"}) {
            const char* old = std::getenv(name);
            saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            unsetenv(name);
        }
        for (const auto& [name, value] : values)
            setenv(name, value, 1);
    }
    ~LocaleEnv() {
        for (const auto& [name, value] : saved) {
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
        }
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
};

// A folder of locales for LOCPATH holding en_US.UTF-8, whose paper is
// Letter, made once with the C library's localedef from the locale
// sources (Debian's locales package): the machine need not have it.
QString LetterLocales() {
    static QTemporaryDir dir;
    static const bool made = [] {
        QProcess localedef;
        localedef.start("localedef", {"-i", "en_US", "-f", "UTF-8", dir.filePath("en_US.UTF-8")});
        return localedef.waitForFinished(60000) && localedef.exitStatus() == QProcess::NormalExit &&
               QFileInfo(dir.filePath("en_US.UTF-8/LC_PAPER")).isFile();
    }();
    EXPECT_TRUE(made) << "localedef could not make en_US.UTF-8; scripts/deps.sh installs locales";
    return dir.path();
}

// The paper the C library's locale names: Letter only where the locale in
// force for paper says so, with LC_ALL over LC_PAPER over LANG; a locale
// that is not there counts as none.
TEST(LocalePaper, LetterWhereTheLocaleSaysLetter) {
    const QByteArray locales = LetterLocales().toLocal8Bit();
    const char* us = "en_US.UTF-8";
    const struct {
        const char* what;
        std::initializer_list<std::pair<const char*, const char*>> env;
        const char* paper;
    } cases[] = {
        {"nothing set", {}, "A4"},
        {"LC_PAPER says Letter", {{"LC_PAPER", us}}, "Letter"},
        {"LANG says Letter", {{"LANG", us}}, "Letter"},
        {"LC_PAPER over LANG", {{"LANG", us}, {"LC_PAPER", "C"}}, "A4"},
        {"LC_ALL over LC_PAPER", {{"LC_PAPER", us}, {"LC_ALL", "C"}}, "A4"},
        {"LC_ALL says Letter", {{"LC_ALL", us}}, "Letter"},
        {"a locale that is not there", {{"LC_PAPER", "xx_XX.UTF-8"}}, "A4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LocaleEnv env(c.env);
        setenv("LOCPATH", locales.constData(), 1);
        const TPaper paper = LocalePaper();
        EXPECT_EQ(paper.Name, QString(c.paper));
        const QSize size = paper.Name == "A4" ? QSize(595, 842) : QSize(612, 792);
        EXPECT_EQ(QSize(paper.Width, paper.Height), size);
        EXPECT_EQ(paper.Printable, Rect(0, 0, size.width(), size.height()));
    }
}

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
            EXPECT_EQ(boxes[0].text,
                      "The setup sheet was saved to \"" + Path() + "\", on A4 paper.");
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

// The pictures of a sheet, in file order: what `pdfimages -list` says of
// each, and its pixels as poppler decodes them.
struct StoredImage {
    QSize size;
    QString encoding; // "image" when kept without loss, "jpeg"
    int ppi = 0;      // pixels per inch across, where the page places it
    QImage pixels;
};

QList<StoredImage> StoredImages(const QString& pdf, const QString& folder) {
    QList<StoredImage> images;
    bool table = false;
    for (const QString& line : RunTool("pdfimages", {"-list", pdf}).split('\n')) {
        // page num type width height color comp bpc enc interp object ID
        // x-ppi y-ppi size ratio
        const QStringList f = line.simplified().split(' ');
        if (table && f.size() >= 16)
            images.append({QSize(f[3].toInt(), f[4].toInt()), f[8], f[12].toInt(), QImage()});
        table = table || line.startsWith("---");
    }
    RunTool("pdfimages", {"-png", pdf, folder + "/image"});
    for (int i = 0; i < images.size(); ++i)
        images[i].pixels = QImage(QString("%1/image-%2.png").arg(folder).arg(i, 3, 10, QChar('0')))
                               .convertToFormat(QImage::Format_RGB32);
    return images;
}

QImage Opaque(const TBitmap& bitmap) {
    QImage image = bitmap.Image().convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(1.0);
    return image;
}

// A drawing as the sheet made it before: drawn at layout pixels, each then
// blown up to a square of `factor` pixels.
QImage BlownUp(const TBitmap& drawing, int factor) {
    return Opaque(drawing).scaled(drawing.Image().size() * factor, Qt::IgnoreAspectRatio,
                                  Qt::FastTransformation);
}

// The separate blobs of one colour (a drawing's pins), each as its bounds
// and the pixels on its outline: those with a neighbour of another colour.
struct Blob {
    QRect bounds;
    std::vector<QPoint> outline;
};

std::vector<Blob> Blobs(const QImage& image, QRgb colour) {
    const int w = image.width(), h = image.height();
    auto is = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && (image.pixel(x, y) & 0xFFFFFF) == colour;
    };
    std::vector<char> seen(size_t(w) * h);
    std::vector<Blob> blobs;
    for (int y0 = 0; y0 < h; ++y0) {
        for (int x0 = 0; x0 < w; ++x0) {
            if (!is(x0, y0) || seen[size_t(y0) * w + x0])
                continue;
            Blob blob;
            std::vector<QPoint> todo{{x0, y0}};
            seen[size_t(y0) * w + x0] = 1;
            while (!todo.empty()) {
                const QPoint p = todo.back();
                todo.pop_back();
                blob.bounds |= QRect(p, QSize(1, 1));
                bool edge = false;
                for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint q = p + d;
                    if (!is(q.x(), q.y())) {
                        edge = true;
                    } else if (!seen[size_t(q.y()) * w + q.x()]) {
                        seen[size_t(q.y()) * w + q.x()] = 1;
                        todo.push_back(q);
                    }
                }
                if (edge)
                    blob.outline.push_back(p);
            }
            blobs.push_back(blob);
        }
    }
    return blobs;
}

// How far, in pixels, a round blob's outline strays from the circle that
// fits its bounds: the most that an outline pixel's centre lies off it. A
// circle drawn at the pixels at hand keeps within a pixel or so; one drawn
// at coarse pixels and blown up has square steps whose corners stand off
// it by half a coarse pixel and more.
double Straying(const Blob& blob) {
    const double rx = blob.bounds.width() / 2.0, ry = blob.bounds.height() / 2.0;
    const double cx = blob.bounds.x() + rx, cy = blob.bounds.y() + ry;
    double worst = 0;
    for (const QPoint& p : blob.outline) {
        const double r = std::hypot((p.x() + 0.5 - cx) / rx, (p.y() + 0.5 - cy) / ry);
        worst = std::max(worst, std::abs(r - 1) * std::min(rx, ry));
    }
    return worst;
}

double WorstStraying(const QImage& image, QRgb colour) {
    double worst = 0;
    for (const Blob& blob : Blobs(image, colour))
        worst = std::max(worst, Straying(blob));
    return worst;
}

// The widths of the shaded runs where a row passes from the background to
// ink or back, as along the strokes of smoothed letters: drawn at the
// pixels at hand, an edge is shaded over a pixel or two; drawn at coarse
// pixels and blown up, over a whole coarse pixel or more. Hard edges (the
// jumpers' outlines) have no shaded run and are not counted.
std::vector<int> ShadedEdges(const QImage& image, QRgb background) {
    return EdgeWidths(
        image, image.rect(),
        [background](QRgb p) {
            p &= 0xFFFFFF;
            return p == background ? TPixelKind::Background
                   : qGray(p) < 70 ? TPixelKind::Ink
                                   : TPixelKind::InBetween;
        },
        TEdgeCount{.HardEdges = false});
}

QRgb MostCommon(const QImage& image) {
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y) & 0xFFFFFF];
    return std::max_element(counts.begin(), counts.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

// Each jumper drawing is in the file as the canvas drew it for print: at
// a whole number of pixels a layout pixel, at least 300 per inch where the
// page places it, kept without loss; its pins are round to a pixel or two
// and its letters' edges are shaded over a pixel or two, where the same
// drawing made at layout pixels and blown up, as the sheet once did, has
// pins of square steps and edges a whole step wide.
TEST_F(SetupSheet, TheJumperDrawingsAreDrawnAtPrintResolution) {
    form->High25Jumper->Click();
    ASSERT_TRUE(form->SaveSetupSheet(Path()));
    const std::vector<TSheetGroup> groups = TSetupSheet(form->BoardImage1).Groups();
    ASSERT_EQ(groups.size(), 2u);
    const QList<StoredImage> images = StoredImages(Path(), dir.path());
    // The photograph comes first, then the groups' drawings.
    ASSERT_EQ(images.size(), 3);
    const struct {
        TRadioPanel* panel;
        TJumperControl* jumper;
    } panels[] = {{form->PullPanel, form->PullJumper}, {form->HighPanel, form->High25Jumper}};
    for (int g = 0; g < 2; ++g) {
        SCOPED_TRACE(groups[g].Title.toStdString());
        const StoredImage& stored = images[g + 1];
        const TBitmap& drawing = *groups[g].Jumpers;
        const int factor = stored.size.width() / drawing.Width();
        EXPECT_GE(factor, 4);
        EXPECT_EQ(stored.size, QSize(drawing.Width(), drawing.Height()) * factor);
        EXPECT_GE(stored.ppi, 300);
        EXPECT_EQ(stored.encoding, QStringLiteral("image"));
        ASSERT_EQ(stored.pixels.size(), stored.size);
        EXPECT_EQ(stored.pixels, Opaque(drawing));

        const std::unique_ptr<TBitmap> coarse = JumperDrawing(panels[g].panel, 1.0);
        ASSERT_TRUE(coarse);
        const QImage blownUp = BlownUp(*coarse, factor);
        ASSERT_EQ(blownUp.size(), stored.size);

        const QRgb pin = ColorToPixel(panels[g].jumper->PinColor()) & 0xFFFFFF;
        ASSERT_FALSE(Blobs(stored.pixels, pin).empty()) << "no pins found";
        const double straying = WorstStraying(stored.pixels, pin);
        const double blownUpStraying = WorstStraying(blownUp, pin);
        std::printf("%s: %d px a layout pixel, %d ppi; pins stray %.2f px from round "
                    "(blown up: %.2f px)\n",
                    groups[g].Title.toStdString().c_str(), factor, stored.ppi, straying,
                    blownUpStraying);
        EXPECT_LE(straying, 2.0);
        EXPECT_GT(blownUpStraying, 2.0) << "the measure does not tell the two apart";

        const QRgb background = MostCommon(stored.pixels);
        const std::vector<int> edges = ShadedEdges(stored.pixels, background);
        const std::vector<int> blownUpEdges = ShadedEdges(blownUp, background);
        std::printf("%s: letter edges shaded over %d px (median of %zu; blown up: %d px)\n",
                    groups[g].Title.toStdString().c_str(), Median(edges), edges.size(),
                    Median(blownUpEdges));
        ASSERT_FALSE(edges.empty()) << "no letters found";
        EXPECT_LE(Median(edges), 2);
        EXPECT_GE(Median(blownUpEdges), factor) << "the measure does not tell the two apart";
    }
}

// The board answers for its settings in its Settings menu's order, each
// group once with all its rings, its panel and the row its list shows;
// the sheet asks nothing else.
TEST_F(SetupSheet, TheBoardNamesEachSettingOnceInMenuOrder) {
    form->High33Jumper->Click();
    form->PullPanelEnter(form);
    form->HighPanelEnter(form);
    const std::vector<TBoardSetting> settings = form->BoardImage1->Settings();
    ASSERT_EQ(settings.size(), 2u);
    const struct {
        const char* title;
        TRadioPanel* panel;
        TComboBox* list;
        int rings;
    } expected[] = {{"Pull Down/Up", form->PullPanel, form->PullCombo, 6},
                    {"High Level", form->HighPanel, form->HighCombo, 1}};
    for (int g = 0; g < 2; ++g) {
        SCOPED_TRACE(expected[g].title);
        EXPECT_EQ(settings[g].Title, expected[g].title);
        EXPECT_EQ(settings[g].Panel, expected[g].panel);
        EXPECT_EQ(settings[g].Choice, expected[g].list->Text());
        EXPECT_EQ(settings[g].Rings.size(), expected[g].rings);
    }
    EXPECT_EQ(settings[1].Choice, "High 3.3V");
}

// The panel is painted whole before its jumpers are cut out: a layout that
// makes a panel very large gets its drawing at a lower scale, not a picture
// of gigabytes, while the other panel keeps print resolution.
TEST_F(SetupSheet, AVeryLargePanelIsDrawnAtALowerScale) {
    TRadioPanel* panel = form->PullPanel;
    panel->SetBounds(panel->Left(), panel->Top(), 3000, 2000);
    const double area = double(panel->ClientWidth()) * panel->ClientHeight();
    ASSERT_GE(area, 2000.0 * 1500.0) << "the panel did not grow";
    const std::vector<TSheetGroup> groups = TSetupSheet(form->BoardImage1).Groups();
    ASSERT_EQ(groups.size(), 2u);
    ASSERT_TRUE(groups[0].Jumpers && groups[1].Jumpers);
    const double scale = groups[0].Jumpers->Scale();
    EXPECT_GE(scale, 1.0);
    EXPECT_LE(area * scale * scale, 16.0 * 1024 * 1024) << "drawn at scale " << scale;
    EXPECT_EQ(groups[1].Jumpers->Scale(), 9.0);
}

// The ink of the last letter of a label's caption in a drawing of its
// panel: the columns from the right of the ink to the first empty column,
// and the rows from its top to its foot, in device pixels. The voltages
// all end in a "V", which is flat on top, so the same letter is measured
// in each.
struct Ink {
    int top = -1;
    int bottom = -1;
    int height() const { return bottom - top + 1; }
};

Ink LastLetterInk(const QImage& image, const TRect& box, double scale) {
    const QRect area =
        QRect(int(std::floor(box.Left * scale)), int(std::floor(box.Top * scale)),
              int(std::ceil(box.Width() * scale)), int(std::ceil(box.Height() * scale)))
            .intersected(image.rect());
    auto inked = [&](int x, int y) { return qGray(image.pixel(x, y)) < 96; };
    auto columnInked = [&](int x) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (inked(x, y))
                return true;
        return false;
    };
    int right = area.right();
    while (right >= area.left() && !columnInked(right))
        --right;
    int left = right;
    while (left > area.left() && columnInked(left - 1))
        --left;
    Ink ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = left; x <= right && right >= 0; ++x) {
            if (inked(x, y)) {
                ink.top = ink.top < 0 ? y : ink.top;
                ink.bottom = y;
                break;
            }
        }
    }
    return ink;
}

// The voltages under the logic-level jumpers name things of one kind and
// take one size: the widest ("1.8V") must fit its box, and the others
// are not left larger. Their "V"s stand as tall and on the same baseline,
// measured in the drawing at the screen's scales and the sheet's.
TEST_F(SetupSheet, TheVoltageLabelsAreOfOneSize) {
    TLabel* labels[] = {form->Label1, form->Label3, form->Label4, form->Label5};
    ASSERT_EQ(labels[3]->Caption(), "5V");
    for (const double scale : {1.0, 1.5, 2.0, 9.0}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        TBitmap drawing;
        drawing.SetScale(scale);
        form->HighPanel->PaintTo(&drawing);
        const QImage image = drawing.Image();
        const Ink five = LastLetterInk(image, labels[3]->BoundsRect(), scale);
        ASSERT_GT(five.height(), 4) << "no ink under 5V";
        for (TLabel* label : labels) {
            SCOPED_TRACE(label->Caption().toStdString());
            const Ink ink = LastLetterInk(image, label->BoundsRect(), scale);
            EXPECT_EQ(ink.top, five.top);
            EXPECT_EQ(ink.bottom, five.bottom);
        }
    }
}

// The photograph is the one drawn for high-resolution screens (1200 x 540),
// with each ring blended at its pixels, as a screen of scale 2 shows the
// board, and is stored as a JPEG close to those pixels.
TEST_F(SetupSheet, ThePhotographIsTheDenseOneWithItsRingsAtItsPixels) {
    ASSERT_TRUE(form->SaveSetupSheet(Path()));
    QFile file(":/template/CardPhoto@2x.jpg");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    TJPEGImage jpeg;
    jpeg.LoadFromBytes(file.readAll());
    QImage expected = Opaque(jpeg.Bitmap());
    ASSERT_EQ(expected.size(), QSize(1200, 540));
    constexpr int Scale = 2;
    for (TBoardHighlight* ring :
         {form->PullHighlight0, form->PullHighlight1, form->PullHighlight2, form->PullHighlight3,
          form->PullHighlight4, form->PullHighlight5, form->HighHighlight}) {
        const TRect b = ring->BoundsRect();
        const QRect device(b.Left * Scale, b.Top * Scale, b.Width() * Scale, b.Height() * Scale);
        const QImage piece = expected.copy(device).convertToFormat(QImage::Format_ARGB32);
        TBitmap look;
        look.SetSize(piece.width(), piece.height());
        for (int row = 0; row < piece.height(); ++row)
            std::memcpy(look.ScanLine(row), piece.constScanLine(row), size_t(piece.width()) * 4);
        TBoardHighlight::BlendRing(&look, piece.width() - 1, piece.height() - 1,
                                   ring->LitStrength(), ring->RingColor(), false);
        QPainter(&expected).drawImage(device.topLeft(), Opaque(look));
    }

    const std::unique_ptr<TBitmap> photo = TSetupSheet(form->BoardImage1).Photograph();
    EXPECT_EQ(QSize(photo->Width(), photo->Height()), QSize(600, 270));
    EXPECT_EQ(Opaque(*photo), expected) << "not the 2x photograph with rings blended at 2x";

    const QList<StoredImage> images = StoredImages(Path(), dir.path());
    ASSERT_FALSE(images.isEmpty());
    const StoredImage& stored = images[0];
    EXPECT_EQ(stored.size, QSize(1200, 540));
    EXPECT_EQ(stored.encoding, QStringLiteral("jpeg"));
    ASSERT_EQ(stored.pixels.size(), expected.size());
    qint64 difference = 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb a = stored.pixels.pixel(x, y), b = expected.pixel(x, y);
            difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                          std::abs(qBlue(a) - qBlue(b));
        }
    }
    const double mean = double(difference) / (3.0 * expected.width() * expected.height());
    std::printf("photograph stored as JPEG: %.2f levels off on average\n", mean);
    EXPECT_LT(mean, 3.0);
}

// The sheet draws the board at twice its pixels, which makes the rings
// blend their looks at those pixels; the window goes on showing the board
// at its own, rings at rest or lit under the pointer alike.
TEST_F(SetupSheet, SavingTheSheetLeavesTheWindowAsItWas) {
    auto shown = [&] {
        TBoardImage* board = form->BoardImage1;
        QImage image(board->Width(), board->Height(), QImage::Format_RGB32);
        image.fill(0u);
        board->PaintTo(image);
        return image;
    };
    const struct {
        const char* what;
        TControl* under; // what the pointer is over
    } cases[] = {{"rings at rest", nullptr}, {"a ring lit", form->PullHighlight2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MoveMouseTo(c.under ? CentreOf(c.under) : Away());
        EXPECT_EQ(form->PullHighlight2->Lit(), c.under != nullptr);
        const QImage before = shown();
        ASSERT_TRUE(form->SaveSetupSheet(Path()));
        boxes.clear();
        EXPECT_TRUE(shown() == before) << "the window's board changed";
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

    // The tags: the numbers between the photograph's heading and the first
    // section, taken from left to right. They stand in one row above the
    // photograph, where they cover nothing printed on the card.
    const std::optional<Word> heading = find("Where");
    const std::optional<Word> first = find(groups[0].Title.section(' ', 0, 0));
    ASSERT_TRUE(heading && first);
    QList<Word> tags;
    for (const Word& w : words) {
        if (isNumber(w.text) && w.box.top() > heading->box.bottom() &&
            w.box.bottom() < first->box.top() - 4)
            tags.append(w);
    }
    const QRectF photo = PhotographBox(Path());
    ASSERT_FALSE(photo.isEmpty()) << "no photograph found on the page";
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
    // the scale and offset that every tag must then keep.
    const double scale =
        (tagX(tags.last()) - tagX(tags.first())) / (ringX(rings.last()) - ringX(rings.first()));
    EXPECT_NEAR(scale, photo.width() / form->BoardImage1->Width(), 0.01);
    for (int i = 0; i < int(tags.size()); ++i) {
        SCOPED_TRACE("ring at x " + std::to_string(rings[i].bounds.Left));
        EXPECT_EQ(tags[i].text, QString::number(rings[i].number));
        EXPECT_NEAR(tagX(tags[i]), tagX(tags[0]) + scale * (ringX(rings[i]) - ringX(rings[0])),
                    1.5);
        EXPECT_NEAR(tags[i].box.center().y(), tags[0].box.center().y(), 0.5);
        EXPECT_LE(tags[i].box.bottom(), photo.top()) << "the tag covers the photograph";
    }
}

// The sheet holds every card the card list shows, one line a card, and
// the list's line for the cards it did not ask about, on the paper of the
// locale; it stays one page up to 18 cards (six rows of three) on A4 and
// on Letter alike, though Letter is 50 points shorter: there the
// photograph is drawn smaller, never across the whole width. Beyond, every
// page says whose sheet it is and which page of how many it is. Nothing is
// drawn outside the sheet's margin, the photograph included.
TEST_F(SetupSheet, EveryListedCardOnTidyPages) {
    const QByteArray locales = LetterLocales().toLocal8Bit();
    const struct {
        int cards;
        const char* paper;
        int pages;
    } cases[] = {{1, "A4", 1},      {3, "A4", 1},      {16, "A4", 1},     {18, "A4", 1},
                 {19, "A4", 2},     {70, "A4", 2},     {1, "Letter", 1},  {3, "Letter", 1},
                 {16, "Letter", 1}, {18, "Letter", 1}, {19, "Letter", 2}, {70, "Letter", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.cards) + " cards on " + c.paper);
        // The paper comes from the locale.
        const bool letter = QString(c.paper) == "Letter";
        LocaleEnv localeEnv({{"LC_PAPER", letter ? "en_US.UTF-8" : "C"}});
        setenv("LOCPATH", locales.constData(), 1);
        const QSizeF paperSize = letter ? QSizeF(612, 792) : QSizeF(595, 842);
        fakepci::Tree cards;
        AddCards(cards, c.cards);
        const fakepci::Env cardsEnv(cards.Root(), "1f0e");
        form->SetSup->Rescan(nullptr);
        // The list as the card window shows it, each card on one line.
        QStringList listed;
        for (const String& line : form->SetSup->CardListLines())
            listed.append(CardOnOneLine(line));
        ASSERT_EQ(listed.filter("Tavlen, Base Address: ").size(),
                  std::min(c.cards, int(MaxListedCards)));

        ASSERT_TRUE(form->SaveSetupSheet(Path()));
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes[0].text.endsWith(QString(", on %1 paper.").arg(c.paper)))
            << boxes[0].text.toStdString();
        boxes.clear();
        const QList<Page> pages = SheetPages(Path());
        ASSERT_EQ(pages.size(), c.pages);
        QStringList lines;
        for (int p = 0; p < pages.size(); ++p) {
            SCOPED_TRACE("page " + std::to_string(p + 1));
            EXPECT_EQ(pages[p].size, paperSize);
            // Every word within the sheet's margin of 40 points (less the
            // hundredths of a point that the file's numbers are rounded to).
            const QRectF inside =
                QRectF(QPointF(0, 0), pages[p].size).adjusted(39.95, 39.95, -39.95, -39.95);
            for (const Word& w : pages[p].words)
                EXPECT_TRUE(inside.contains(w.box)) << w.text.toStdString() << " lies outside";
            // The page number, and on a continuation page the running title.
            const QString number = QString("Page %1 of %2").arg(p + 1).arg(pages.size());
            EXPECT_EQ(pages[p].lines.contains(number), c.pages > 1) << number.toStdString();
            if (p > 0) {
                EXPECT_TRUE(pages[p].lines.first().startsWith("Tavlen Series Settings, saved") &&
                            pages[p].lines.first().endsWith("(continued)"))
                    << pages[p].lines.first().toStdString();
            }
            lines += pages[p].lines;
        }
        for (const QString& card : listed)
            EXPECT_EQ(lines.count(card), 1) << card.toStdString();
        // The settings are all there, after the list.
        EXPECT_EQ(lines.filter("Setting: ").size(), 2);
        EXPECT_FALSE(pages.last().lines.isEmpty());
        // On one page the photograph is there too: across the width
        // between the margins on A4, smaller on Letter, and within them
        // (to the point the page is drawn at here).
        if (c.pages == 1) {
            const QRectF photo = PhotographBox(Path());
            ASSERT_FALSE(photo.isEmpty()) << "no photograph found on the page";
            EXPECT_TRUE(QRectF(QPointF(0, 0), paperSize).adjusted(39, 39, -39, -39).contains(photo))
                << photo.left() << "," << photo.top() << " " << photo.width() << "x"
                << photo.height();
            if (letter)
                EXPECT_LT(photo.width(), paperSize.width() - 80 - 2);
            else
                EXPECT_NEAR(photo.width(), paperSize.width() - 80, 2);
        }
    }
}

// The sheet keeps within what the printer reaches where that is less than
// its own margin, on every page; paper smaller than A4 or Letter, or turned
// sideways, is refused with the reason, and nothing is written.
TEST_F(SetupSheet, KeepsWithinWhatThePrinterReachesAndRefusesSmallPaper) {
    fakepci::Tree cards;
    AddCards(cards, 70);
    const fakepci::Env cardsEnv(cards.Root(), "1f0e");
    form->SetSup->Rescan(nullptr);
    TSetupSheet sheet(form->BoardImage1);
    sheet.Title = "Tavlen Series Settings";
    sheet.Cards = form->SheetCards();
    TPaper letter = LetterPaper();
    letter.Printable = Rect(72, 90, 612 - 54, 792 - 100);
    ASSERT_TRUE(sheet.SaveToFile(Path(), letter)) << sheet.Error().toStdString();
    const QList<Page> pages = SheetPages(Path());
    ASSERT_GE(pages.size(), 2);
    const QRectF reach(QPointF(71.95, 89.95), QPointF(612 - 53.95, 792 - 99.95));
    for (int p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        EXPECT_EQ(pages[p].size, QSizeF(612, 792));
        for (const Word& w : pages[p].words)
            EXPECT_TRUE(reach.contains(w.box)) << w.text.toStdString() << " lies outside";
        EXPECT_TRUE(pages[p].lines.contains(QString("Page %1 of %2").arg(p + 1).arg(pages.size())));
    }

    const struct {
        TPaper paper;
        const char* reason;
    } small[] = {
        {{"A5", 420, 595, Rect(0, 0, 420, 595)}, "A5 (148 x 210 mm)"},
        {{"A4", 842, 595, Rect(0, 0, 842, 595)}, "A4 (297 x 210 mm)"},
        {{"", 612, 700, Rect(0, 0, 612, 700)}, "the paper chosen (216 x 247 mm)"},
    };
    for (const auto& c : small) {
        SCOPED_TRACE(c.reason);
        const QString path = Path("small.pdf");
        EXPECT_FALSE(sheet.SaveToFile(path, c.paper));
        EXPECT_EQ(sheet.Error(), "the sheet needs paper at least as large as A4 or Letter, "
                                 "upright, and " +
                                     QString(c.reason) + " is smaller");
        EXPECT_FALSE(QFileInfo::exists(path));
    }
}

// Printing to a file, as the print dialog offers when there is no printer:
// the sheet on the paper chosen, only the pages asked for; a range with
// none of the sheet's pages is said to be so, in a box naming the file.
TEST_F(SetupSheet, PrintedToAFileOnlyThePagesAskedFor) {
    fakepci::Tree cards;
    AddCards(cards, 70);
    const fakepci::Env cardsEnv(cards.Root(), "1f0e");
    form->SetSup->Rescan(nullptr);
    TPrinter* printer = Printer();
    printer->SetOutputFileName(Path("printed.pdf"));
    printer->SetPaper(LetterPaper());
    printer->Handle()->setPrintRange(QPrinter::AllPages);
    ASSERT_TRUE(form->PrintSetupSheet());
    EXPECT_TRUE(boxes.isEmpty());
    const QList<Page> all = SheetPages(Path("printed.pdf"));
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].size, QSizeF(612, 792));

    printer->Handle()->setPrintRange(QPrinter::PageRange);
    printer->Handle()->setFromTo(2, 2);
    ASSERT_TRUE(form->PrintSetupSheet());
    const QList<Page> second = SheetPages(Path("printed.pdf"));
    ASSERT_EQ(second.size(), 1);
    EXPECT_EQ(second[0].lines, all[1].lines);

    const QByteArray before = Contents(Path("printed.pdf"));
    printer->Handle()->setFromTo(3, 4);
    EXPECT_FALSE(form->PrintSetupSheet());
    EXPECT_EQ(Contents(Path("printed.pdf")), before);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, "The setup sheet could not be printed to the file \"" +
                                 Path("printed.pdf") +
                                 "\": none of the pages asked for is in the document.\r\n\r\n"
                                 "Nothing of it was left to print.");
    EXPECT_EQ(boxes[0].caption, QStringLiteral("Print Setup Sheet"));
    EXPECT_EQ(boxes[0].flags, MB_OK | MB_ICONERROR);
    printer->Handle()->setPrintRange(QPrinter::AllPages);
}

// A printing system of the test's own (tests/print/private_cupsd.sh), with
// queues that write PDF files; the test is skipped where it cannot start.
class PrivateCups {
public:
    PrivateCups() {
        // Run by root, the printing system runs its filters as another
        // user, who must reach the folder.
        QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFile::ReadOther |
                                              QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
        started = Script({"start", Folder(), QString::number(getpid())}, &reason);
        if (!started)
            return;
        setenv("CUPS_SERVER", (Folder() + "/cups.sock").toLocal8Bit().constData(), 1);
        // The printing system's library reads the variable again.
        cupsSetServer(nullptr);
    }
    ~PrivateCups() {
        Script({"stop", Folder()});
        unsetenv("CUPS_SERVER");
        cupsSetServer(nullptr);
    }
    QString Folder() const { return dir.filePath("cups"); }
    bool Script(const QStringList& arguments, QString* error = nullptr) const {
        QProcess script;
        script.start(TAVLEN_SOURCE_DIR "/tests/print/private_cupsd.sh", arguments);
        const bool done = script.waitForFinished(60000) && script.exitCode() == 0;
        if (error)
            *error = QString::fromLocal8Bit(script.readAllStandardError());
        return done;
    }
    bool Run(const QString& program, const QStringList& arguments) const {
        QProcess tool;
        tool.start(program, arguments);
        return tool.waitForFinished(30000) && tool.exitCode() == 0;
    }
    QString Jobs() const {
        QProcess lpstat;
        lpstat.start("lpstat", {"-W", "not-completed", "-o"});
        lpstat.waitForFinished(30000);
        return QString::fromLocal8Bit(lpstat.readAllStandardOutput());
    }

    QTemporaryDir dir;
    bool started = false;
    QString reason;
};

// A job the printing system refuses, or a printer gone since it was chosen,
// is named in a box with the printer and the printing system's reason;
// nothing of it waits in a queue and nothing is printed.
TEST_F(SetupSheet, APrinterThatRefusesOrIsGoneIsNamedWithTheReason) {
    PrivateCups cups;
    if (!cups.started)
        GTEST_SKIP() << "no private printing system here: " << cups.reason.toStdString();
    ASSERT_TRUE(cups.Script({"queue", cups.Folder(), "refusing"}));
    ASSERT_TRUE(cups.Script({"queue", cups.Folder(), "leaving"}));
    ASSERT_TRUE(cups.Run("cupsreject", {"refusing"}));
    TPrinter* printer = Printer();
    printer->SetPaper(A4Paper());
    const struct {
        const char* queue;
        const char* reason;
    } cases[] = {
        {"refusing", "Destination \"refusing\" is not accepting jobs"},
        {"leaving", "the printing system has no printer of that name now"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.queue);
        printer->SetPrinterName(c.queue);
        ASSERT_EQ(printer->PrinterName(), QString(c.queue));
        if (QString(c.queue) == "leaving")
            ASSERT_TRUE(cups.Run("lpadmin", {"-x", "leaving"}));
        boxes.clear();
        EXPECT_FALSE(form->PrintSetupSheet());
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].text.toStdString(),
                  ("The setup sheet could not be printed on \"" + QString(c.queue) +
                   "\": " + c.reason + ".\r\n\r\nNothing of it was left to print.")
                      .toStdString());
        EXPECT_EQ(boxes[0].caption, QStringLiteral("Print Setup Sheet"));
        EXPECT_EQ(boxes[0].flags, MB_OK | MB_ICONERROR);
        EXPECT_EQ(cups.Jobs(), QString());
        EXPECT_FALSE(QFileInfo::exists(cups.Folder() + "/out/" + c.queue + ".pdf"));
    }
    // A queue that takes jobs prints the sheet, on the paper asked for.
    ASSERT_TRUE(cups.Script({"queue", cups.Folder(), "taking"}));
    printer->SetPrinterName("taking");
    printer->Handle()->setPageSize(QPageSize(QPageSize::Letter));
    boxes.clear();
    ASSERT_TRUE(form->PrintSetupSheet()) << (boxes.isEmpty() ? "" : boxes[0].text.toStdString());
    EXPECT_GT(printer->JobId(), 0);
    const QString printed = cups.Folder() + "/out/taking.pdf";
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return cups.Jobs().isEmpty() && QFileInfo(printed).size() > 0; }, 30000))
        << "the job did not come through; see " << cups.Folder().toStdString() << "/log";
    const QList<Page> pages = SheetPages(printed);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0].size, QSizeF(612, 792));
    EXPECT_TRUE(pages[0].lines.contains("Setting: Pull Up"));
    printer->SetPrinterName(QString());
}

// A card checked in this run has its reading under it, naming the card,
// and the two are never parted: with three checked cards (one column) and
// with six (two columns) each reading stands in its card's column, right
// under its line, on its page.
TEST_F(SetupSheet, EachCardsReadingStaysUnderItsCard) {
    for (const int count : {3, 6}) {
        SCOPED_TRACE(std::to_string(count) + " cards");
        fakepci::Tree cards;
        for (const std::string& slot : AddCards(cards, count))
            fakepci::WriteFile(cards.Device(slot) / "resource0", std::string(32, char(0xFF)));
        const fakepci::Env cardsEnv(cards.Root(), "1f0e");
        form->SetSup->Rescan(nullptr);
        ASSERT_EQ(form->SetSup->Cards().Entries.size(), std::size_t(count));
        for (int i = 0; i < count; ++i)
            form->ReadListedCard(i);
        ASSERT_TRUE(form->SaveSetupSheet(Path()));
        boxes.clear();

        const QList<Page> pages = SheetPages(Path());
        // Where a line starts that holds `word`: its page, and the box of
        // the line's first word.
        struct Start {
            int page = -1;
            QRectF box;
        };
        auto lineStart = [&](const QString& word) {
            for (int p = 0; p < pages.size(); ++p)
                for (const Word& w : pages[p].words) {
                    if (w.text != word)
                        continue;
                    // Word by word to the left, as long as only a space
                    // parts them: a column's gap parts more.
                    Start start{p, w.box};
                    for (bool moved = true; moved;) {
                        moved = false;
                        for (const Word& other : pages[p].words)
                            if (std::abs(other.box.top() - start.box.top()) < 1 &&
                                other.box.right() <= start.box.left() + 0.5 &&
                                start.box.left() - other.box.right() < 6) {
                                start.box = other.box;
                                moved = true;
                            }
                    }
                    return start;
                }
            return Start();
        };
        for (int i = 0; i < count; ++i) {
            SCOPED_TRACE("card " + std::to_string(i + 1));
            const Start card =
                lineStart(QString("%1").arg(0x300 + 0x20 * i, 4, 16, QChar('0')).toUpper());
            const Start note = lineStart(QString("0000:%1:00.0,").arg(i + 1, 2, 16, QChar('0')));
            ASSERT_GE(card.page, 0);
            ASSERT_GE(note.page, 0) << "no reading names the card";
            EXPECT_EQ(note.page, card.page);
            EXPECT_NEAR(note.box.left(), card.box.left(), 1.0)
                << "the reading is in another column";
            EXPECT_GT(note.box.top(), card.box.top());
            EXPECT_LT(note.box.top() - card.box.bottom(), 4.0)
                << "the reading is not under its card";
        }
    }
}

// The photograph on the sheet shows every ring in one look, whatever is
// open on the screen and wherever the pointer is: a sheet saved with a
// popup open is the same as one saved with nothing open. Each ring is
// lit, so that it shows on paper.
TEST_F(SetupSheet, ThePhotographsRingsDoNotDependOnTheScreen) {
    TSetupSheet sheet(form->BoardImage1);
    MoveMouseTo(Away());
    const QImage restful = sheet.Photograph()->Image();
    TBoardHighlight* pull = form->PullHighlight2;
    pull->ShowPopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pull->PopupActive(); }, 5000))
        << "the popup did not become active";
    EXPECT_TRUE(sheet.Photograph()->Image() == restful) << "a popup open changed the sheet";
    MoveMouseTo(CentreOf(form->HighHighlight));
    ASSERT_TRUE(form->HighHighlight->Lit());
    EXPECT_TRUE(sheet.Photograph()->Image() == restful) << "the pointer changed the sheet";
    // Lit: the JP7 ring differs from the board under it as much as the
    // lit look does on the screen, not only as the dim look at rest does.
    TBoardHighlight* high = form->HighHighlight;
    const TRect r = high->BoundsRect();
    auto changed = [&](const TBitmap& look) {
        const QImage shown = look.Image();
        int n = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                n += shown.pixel(x, y) != restful.pixel(r.Left * 2 + x, r.Top * 2 + y);
        return n;
    };
    EXPECT_EQ(changed(*high->LitImage()), 0) << "the ring on the sheet is not the lit look";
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

// Every name the file system takes for the sheet saves, up to its limit
// of 255 bytes, with nothing left beside it; one byte more is the system's
// own "too long", and nothing is written.
TEST(PdfDocument, AnyNameTheFileSystemTakesSaves) {
    QTemporaryDir dir;
    const struct {
        int length; // bytes, ".pdf" included
        bool takes;
    } cases[] = {{235, true}, {240, true}, {250, true}, {255, true}, {256, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const QString path = dir.filePath(QString(c.length - 4, u'n') + ".pdf");
        TPdfDocument pdf;
        bool saved = pdf.BeginDoc(path);
        if (saved) {
            pdf.TextRect(Rect(40, 40, 400, 80), "a sheet under a long name");
            saved = pdf.EndDoc();
        }
        EXPECT_EQ(saved, c.takes) << pdf.LastError().toStdString();
        if (c.takes) {
            EXPECT_EQ(SheetText(path), QStringLiteral("a sheet under a long name"));
            EXPECT_EQ(Entries(dir.path()), QStringList{QFileInfo(path).fileName()});
            QFile::remove(path);
        } else {
            EXPECT_EQ(pdf.LastError(), SystemError(ENAMETOOLONG));
            EXPECT_EQ(Entries(dir.path()), QStringList());
        }
    }
}

} // namespace
