// Controls paint straight into their window's buffer. What the window holds
// must be the picture the control paints into an image of its own, at the
// control's place, and a repaint of a part must change that part only.

#include "vcl/Application.h"
#include "vcl/Controls.h"
#include "vcl/CustomPanel.h"
#include "vcl/Forms.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

void RunLoopBriefly() {
    QEventLoop loop;
    QTimer::singleShot(60, &loop, &QEventLoop::quit);
    loop.exec();
}

// A windowless child whose every row and column differ, with a line and
// text across it, so a shifted or half-painted picture cannot match.
class Pattern : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    TColor color = clRed;
    void Paint() override {
        TCanvas* c = Canvas();
        c->Brush.Style = bsSolid;
        c->Brush.Color = color;
        c->FillRect(Rect(0, 0, Width(), Height()));
        c->Brush.Color = clBlue;
        for (int x = 0; x < Width(); x += 5)
            c->FillRect(Rect(x, 0, x + 1, Height() - x / 5));
        c->Pen.Color = clBlack;
        c->MoveTo(0, 0);
        c->LineTo(Width(), Height());
        c->Brush.Style = bsClear;
        c->TextOut(6, 8, String("Direct"));
    }
};

// What the window's buffer holds where the control lies, colour only.
QImage Shown(TWinControl* control) {
    QWidget* widget = control->Handle();
    QWidget* window = widget->window();
    const QPoint at = widget->mapTo(window, QPoint(0, 0));
    return QGuiApplication::primaryScreen()
        ->grabWindow(window->winId(), at.x(), at.y(), widget->width(), widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QImage Painted(TWinControl* control) {
    QImage image(control->ClientWidth(), control->ClientHeight(), QImage::Format_RGB32);
    image.fill(0u);
    control->PaintTo(image);
    return image;
}

uint32_t ColourAt(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFFu;
}

class DirectPaint : public testing::Test {
protected:
    void SetUp() override {
        form = new TForm(Application);
        form->SetBounds(40, 40, 260, 180);
        panel = new TCustomPanel(form);
        panel->SetParent(form);
        panel->SetBounds(30, 20, 170, 110);
        pattern = new Pattern(panel);
        pattern->SetParent(panel);
        pattern->SetBounds(12, 9, 130, 70);
        form->Show();
        RunLoopBriefly();
    }
    void TearDown() override { delete form; }

    TForm* form = nullptr;
    TCustomPanel* panel = nullptr;
    Pattern* pattern = nullptr;
};

TEST_F(DirectPaint, TheWindowHoldsWhatTheControlPaints) {
    const QImage shown = Shown(panel);
    const QImage painted = Painted(panel);
    ASSERT_EQ(shown.size(), painted.size());
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            ASSERT_EQ(ColourAt(shown, x, y), ColourAt(painted, x, y)) << "at " << x << "," << y;
}

TEST_F(DirectPaint, ARepaintOfAPartChangesThatPartOnly) {
    const QImage before = Painted(panel);
    pattern->color = clLime;
    const TRect part = Rect(25, 20, 90, 55); // cuts the pattern, its line and its text
    panel->InvalidateRect(part);
    RunLoopBriefly();
    const QImage after = Painted(panel);
    const QImage shown = Shown(panel);
    int changed = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const bool inPart = PtInRect(part, Point(x, y));
            const uint32_t expected = ColourAt(inPart ? after : before, x, y);
            ASSERT_EQ(ColourAt(shown, x, y), expected) << "at " << x << "," << y;
            changed += inPart && ColourAt(before, x, y) != ColourAt(after, x, y);
        }
    EXPECT_GT(changed, 0) << "the repaint should have changed something";
}

} // namespace

namespace {

// A panel that centres itself across its parent whenever it paints, as the
// board image does.
class SelfCentring : public TCustomPanel {
public:
    using TCustomPanel::TCustomPanel;
    void Paint() override {
        SetLeft((Parent()->ClientWidth() - Width()) / 2);
        TCustomPanel::Paint();
    }
};

} // namespace

// Before the window's first frame a control that places itself while
// painting is already in its place, so the frame shows it there.
TEST(PaintAheadOfFirstFrame, AControlThatPlacesItselfIsInPlaceBeforeTheFrame) {
    TForm form(Application);
    form.SetBounds(40, 40, 260, 180);
    auto* panel = new SelfCentring(&form);
    panel->SetParent(&form);
    panel->SetBounds(0, 10, 60, 40);
    ASSERT_NE(form.ClientWidth(), 60);
    form.PaintAheadOfFirstFrame();
    EXPECT_EQ(panel->Left(), (form.ClientWidth() - 60) / 2);
}
