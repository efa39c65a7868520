// The application object: the idle hook, the exception report, and the
// notices about the control under the mouse.

#include "vcl/Application.h"
#include "vcl/Forms.h"
#include "vcl/formats/Printers.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Runs the message loop until it has gone idle a few times.
void RunLoopBriefly() {
    QEventLoop loop;
    QTimer::singleShot(60, &loop, &QEventLoop::quit);
    loop.exec();
}

// Any windowless control will do.
using TLabelLike = TGraphicControl;

class Recorder : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    QStringList* log = nullptr;
    void CMMouseEnter(TMessage& m) override {
        log->append("enter " + Name());
        TGraphicControl::CMMouseEnter(m);
    }
    void CMMouseLeave(TMessage& m) override {
        log->append("leave " + Name());
        TGraphicControl::CMMouseLeave(m);
    }
};

class RecordingForm : public TForm {
public:
    using TForm::TForm;
    QStringList* log = nullptr;
    void CMMouseEnter(TMessage& m) override {
        auto* from = reinterpret_cast<TControl*>(m.LParam);
        log->append("form enter from " + (from ? from->Name() : QStringLiteral("-")));
    }
    void CMMouseLeave(TMessage& m) override {
        auto* from = reinterpret_cast<TControl*>(m.LParam);
        log->append("form leave from " + (from ? from->Name() : QStringLiteral("-")));
    }
};

class PaintCountingForm : public TForm {
public:
    using TForm::TForm;
    int paints = 0;

protected:
    void PaintWindow(TCanvas* canvas) override {
        ++paints;
        TForm::PaintWindow(canvas);
    }
};

} // namespace

// Windows built at the first idle moment must not hold up the first picture
// of the window being shown.
TEST(ApplicationIdle, AHeldIdleMomentComesOnlyAfterTheFormsFirstPaint) {
    auto* form = new PaintCountingForm(Application);
    form->SetBounds(10, 10, 200, 120);
    RunLoopBriefly();
    int paintsAtIdle = -1;
    Application->OnIdle = TIdleEvent(Application, [&](TObject* sender, bool&) {
        paintsAtIdle = form->paints;
        static_cast<TApplication*>(sender)->OnIdle = TIdleEvent();
    });
    Application->HoldIdleUntilPainted(form);
    form->Show();
    RunLoopBriefly();
    EXPECT_GE(paintsAtIdle, 1);
    delete form;
}

TEST(ApplicationIdle, AHandlerThatTakesItselfOffRunsExactlyOnceWithDoneSet) {
    int calls = 0;
    bool doneSeen = false;
    Application->OnIdle = TIdleEvent(Application, [&](TObject* sender, bool& done) {
        ++calls;
        doneSeen = done;
        static_cast<TApplication*>(sender)->OnIdle = TIdleEvent();
    });
    RunLoopBriefly();
    RunLoopBriefly();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(doneSeen);
    EXPECT_FALSE(Application->OnIdle);
}

TEST(ApplicationIdle, AnErrorInTheIdleHandlerIsReportedAndTheLoopGoesOn) {
    QStringList reports;
    Application->MessageBoxHook = [&](const String& text, const String&, int) {
        reports.append(text);
        return IDOK;
    };
    Application->OnIdle = TIdleEvent(Application, [](TObject* sender, bool&) {
        static_cast<TApplication*>(sender)->OnIdle = TIdleEvent();
        throw Exception(QStringLiteral("idle went wrong"));
    });
    bool later = false;
    QTimer::singleShot(20, [&] { later = true; });
    RunLoopBriefly();
    Application->MessageBoxHook = nullptr;
    EXPECT_EQ(reports, QStringList{"idle went wrong"});
    EXPECT_TRUE(later);
}

TEST(MouseTracking, EnterAndLeaveFollowTheControlUnderTheCursorAndReachTheParent) {
    QStringList log;
    auto* form = new RecordingForm(Application);
    form->log = &log;
    form->SetBounds(100, 100, 300, 200);
    auto* a = new Recorder(form);
    a->SetName(QStringLiteral("A"));
    a->log = &log;
    a->SetParent(form);
    a->SetBounds(10, 10, 50, 50);
    auto* b = new Recorder(form);
    b->SetName(QStringLiteral("B"));
    b->log = &log;
    b->SetParent(form);
    b->SetBounds(100, 10, 50, 50);
    form->Show();
    RunLoopBriefly();

    auto moveTo = [&](TControl* c) {
        const TPoint p = c->ClientToScreen(Point(5, 5));
        QCursor::setPos(p.X, p.Y);
        Application->CheckMouseControl();
    };
    moveTo(a);
    moveTo(b);
    moveTo(b); // no change, no notice
    const QStringList expected{"enter A",           "form enter from A", "leave A",
                               "form leave from A", "enter B",           "form enter from B"};
    // The form itself may have been entered before the first move.
    log.removeAll(QStringLiteral("form enter from -"));
    log.removeAll(QStringLiteral("form leave from -"));
    EXPECT_EQ(log, expected);
    delete form;
}

TEST(FormScaling, AtTheLayoutsOwnResolutionNothingChanges) {
    TForm form(nullptr);
    form.SetPixelsPerInch(96);
    auto* child = new TLabelLike(&form);
    child->SetParent(&form);
    child->SetBounds(10, 20, 30, 40);
    form.ScaleToScreen(96);
    EXPECT_EQ(child->BoundsRect(), Rect(10, 20, 40, 60));
    EXPECT_EQ(form.Font()->Height(), -11);
}

TEST(FormScaling, AtTwiceTheResolutionTheFontDoublesAndBoundsFollowTheTextHeight) {
    TForm form(nullptr);
    form.SetPixelsPerInch(96);
    form.SetTextHeight(13);
    auto* child = new TLabelLike(&form);
    child->SetParent(&form);
    child->SetBounds(13, 26, 130, 65);
    form.ScaleToScreen(192);
    EXPECT_EQ(form.Font()->Height(), -22);
    const int textHeight = form.TextHeight();
    ASSERT_GT(textHeight, 13);
    EXPECT_EQ(child->Left(), (13 * textHeight + 6) / 13);
    EXPECT_EQ(child->Width(), (130 * textHeight + 6) / 13);
    EXPECT_EQ(child->Height(), (65 * textHeight + 6) / 13);
    EXPECT_EQ(form.PixelsPerInch(), 192);
}

TEST(FormWindow, StylesSetBeforeTheWindowExistsReachTheWindow) {
    // A tool window is an ordinary window to the window manager, with a
    // close button and no minimise or maximise.
    struct Row {
        TFormBorderStyle border;
        TFormStyle style;
        bool closeOnly;
        bool onTop;
    };
    const Row rows[] = {
        {TFormBorderStyle::bsSizeable, fsNormal, false, false},
        {TFormBorderStyle::bsSizeToolWin, fsStayOnTop, true, true},
        {TFormBorderStyle::bsToolWindow, fsNormal, true, false},
        {TFormBorderStyle::bsSizeable, fsStayOnTop, false, true},
    };
    for (const Row& row : rows) {
        TForm form(nullptr);
        form.SetBorderStyle(row.border);
        form.SetFormStyle(row.style);
        const Qt::WindowFlags flags = form.Handle()->windowFlags();
        EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Window) << int(row.border);
        const bool closeOnly =
            (flags & Qt::CustomizeWindowHint) && (flags & Qt::WindowCloseButtonHint) &&
            !(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(closeOnly, row.closeOnly) << int(row.border);
        EXPECT_EQ(bool(flags & Qt::WindowStaysOnTopHint), row.onTop) << int(row.style);
    }
}

namespace {

// The box as it stands on the screen, measured and then answered.
struct BoxMeasures {
    bool seen = false;
    QRect screen;
    QRect box;
    int labelWidth = 0;
    int widestWord = 0; // the text's narrowest width
    QString shown;      // the text the box shows
    QString copied;     // the box's own text, which its Copy takes
    QString heard;      // what a screen reader reads of the text
    int textHeight = 0; // the text's height, and what it needs at its width
    int neededHeight = 0;
};

BoxMeasures MeasureBox(const QString& text) {
    BoxMeasures m;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        QLabel* label = nullptr;
        for (QLabel* l : box->findChildren<QLabel*>())
            if (l->isVisible() && !l->text().isEmpty())
                label = l;
        m.seen = label != nullptr;
        m.screen = box->screen()->availableGeometry();
        m.box = box->frameGeometry();
        m.copied = box->text();
        if (label) {
            m.labelWidth = label->width();
            m.widestWord = label->minimumSizeHint().width();
            m.shown = label->text();
            QAccessibleInterface* a11y = QAccessible::queryAccessibleInterface(label);
            m.heard = a11y ? a11y->text(QAccessible::Name) : QString();
            m.textHeight = label->height();
            m.neededHeight = label->heightForWidth(label->width());
        }
        box->accept();
    });
    poll.start(20);
    Application->MessageBox(text, "Save Setup Sheet", MB_OK | MB_ICONERROR);
    return m;
}

} // namespace

// A long file name in a box wraps inside it: the box stays on the screen
// and no word of it is wider than the text's room, which would cut it at
// the box's right edge. The text itself is the caller's, unchanged.
TEST(MessageBox, ALongPathWrapsInsideTheBox) {
    const QString path =
        "/home/installer/" + QString(120, u'd') + "/" + QString(246, u'n') + ".pdf";
    const QString text = "The setup sheet could not be saved to \"" + path +
                         "\": File name too long.\r\n\r\nNothing was written.";
    const BoxMeasures m = MeasureBox(text);
    ASSERT_TRUE(m.seen) << "no message box came up";
    EXPECT_TRUE(m.screen.contains(m.box)) << "box " << m.box.width() << " wide";
    EXPECT_LE(m.widestWord, m.labelWidth);
    // Wrapped only where it is drawn: the text shown, copied and read out
    // is the caller's to the character, and it has all the room it needs.
    EXPECT_EQ(m.shown, text);
    EXPECT_EQ(m.copied, text);
    EXPECT_EQ(m.heard, text);
    EXPECT_GE(m.textHeight, m.neededHeight);
}

// Slashes that are not in a path keep their text too.
TEST(MessageBox, ShortTextsKeepEveryCharacter) {
    for (const QString text : {QStringLiteral("The A/D converter does not answer."),
                               QStringLiteral("Saved to /tmp/sheet.pdf.\r\n\r\nDone.")}) {
        const BoxMeasures m = MeasureBox(text);
        ASSERT_TRUE(m.seen) << "no message box came up";
        EXPECT_EQ(m.shown, text);
        EXPECT_EQ(m.heard, text);
        EXPECT_EQ(m.copied, text);
        EXPECT_GE(m.textHeight, m.neededHeight);
    }
}

// The layer names no program of its own: until the program gives its name,
// it goes by the file it was started from; once given, the toolkit and the
// documents the program writes know it by that name.
TEST(ApplicationTitle, TheProgramFileUntilTheProgramNamesItself) {
    const String before = Application->Title();
    EXPECT_EQ(before, QStringLiteral("vcl_tests"));
    Application->SetTitle(QStringLiteral("Example Program"));
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Example Program"));

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("made.pdf"));
    TPdfDocument pdf;
    ASSERT_TRUE(pdf.BeginDoc(file)) << pdf.LastError().toStdString();
    ASSERT_TRUE(pdf.EndDoc()) << pdf.LastError().toStdString();
    Application->SetTitle(before);

    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {file});
    ASSERT_TRUE(info.waitForFinished(60000))
        << "pdfinfo did not run; scripts/deps.sh installs poppler-utils";
    const QString said = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(said.contains(QRegularExpression(QStringLiteral("^Creator: +Example Program$"),
                                                 QRegularExpression::MultilineOption)))
        << said.toStdString();
}
