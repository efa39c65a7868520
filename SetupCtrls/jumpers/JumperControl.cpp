/*
 * Draws a jumper picture off screen, turns it to suit the orientation and copies it to the
 * control. The setters store a value and invalidate; Paint does the rest: it wipes the plain
 * image, has the subclass draw on it through DrawPlain, calls TurnImage and blits the turned
 * image. TurnImage hands scales other than 1 to TurnDeviceImage, which uses the same mapping.
 * JumperTitle stands apart from the drawing and searches the parent's controls for a label.
 */
#include "JumperControl.h"

#include "RadioPanel.h"
#include "vcl/StdCtrls.h"

#include <cstdlib>

TJumperControl::TJumperControl(TComponent* AOwner) : TGraphicControl(AOwner) {
    IncludeStyle(csReplicatable);
    FTurnedImage = std::make_unique<TBitmap>();
    FPlainImage = std::make_unique<TBitmap>();
}

TJumperControl::~TJumperControl() = default;

void TJumperControl::SetBaseColor(TColor value) {
    if (value == FBaseColor)
        return;
    FBaseColor = value;
    Invalidate();
}

void TJumperControl::SetPinColor(TColor value) {
    if (value == FPinColor)
        return;
    FPinColor = value;
    Invalidate();
}

void TJumperControl::SetJumperColor(TColor value) {
    if (value == FJumperColor)
        return;
    FJumperColor = value;
    Invalidate();
}

void TJumperControl::SetBorderStyle(TBorderStyle value) {
    if (value == FBorderStyle)
        return;
    FBorderStyle = value;
    Invalidate();
}

// A change of axis swaps width and height at the next paint. Two changes of
// axis before that paint cancel out, so the control keeps the size that
// fits the orientation it ends on.
void TJumperControl::SetOrientation(TOrientationType value) {
    if (value == FOrientation)
        return;
    // Only a move between the two axes flips the flag: otUp to otLeft does, otUp to otDown does
    // not, as a half turn needs the same width and height.
    if (IsHorizontal(value) != IsHorizontal(FOrientation))
        FSwapPending = !FSwapPending;
    FOrientation = value;
    Invalidate();
}

TColor TJumperControl::BackgroundColor() const {
    if (IsExactly<TRadioPanel>(Parent()))
        return Parent()->Color();
    return clBtnFace;
}

void TJumperControl::Paint() {
    const bool horizontal = IsHorizontal(FOrientation);
    // W and H are the size of the unturned picture, so DrawPlain can lay the pins out side by side
    // in every orientation: a vertical control 18 wide and 34 high gets a picture 34 by 18.
    const int W = horizontal ? Width() : Height();
    const int H = horizontal ? Height() : Width();
    // Drawn at the screen's own pixels, so that a high-resolution screen
    // shows sharp edges rather than layout pixels blown up.
    FPlainImage->SetScale(Canvas()->Scale());
    FTurnedImage->SetScale(Canvas()->Scale());
    FPlainImage->SetSize(W, H);
    TCanvas* canvas = FPlainImage->Canvas();
    const TColor background = BackgroundColor();
    // Pen and brush share the background colour, so the rectangle wipes the reused image right to
    // its edge with no outline showing.
    canvas->Pen.Style = psSolid;
    canvas->Pen.Color = background;
    canvas->Brush.Style = bsSolid;
    canvas->Brush.Color = background;
    canvas->Rectangle(0, 0, W, H);
    DrawPlain(canvas, W, H);
    TurnImage();
    if (FSwapPending) {
        FSwapPending = false;
        // Before the first paint the flag is dropped without a swap: a size set along with the
        // orientation is taken to fit it already.
        if (FPainted) {
            const int oldWidth = Width(), oldHeight = Height();
            SetWidth(oldHeight);
            SetHeight(oldWidth);
        }
    }
    BitBlt(Canvas()->Handle(), 0, 0, Width(), Height(), FTurnedImage->Canvas()->Handle(), 0, 0,
           SRCCOPY);
    FPainted = true;
}

void TJumperControl::TurnImage() {
    if (FPlainImage->Scale() != 1.0) {
        TurnDeviceImage();
        return;
    }
    const int W = FPlainImage->Width(), H = FPlainImage->Height();
    TCanvas* plain = FPlainImage->Canvas();
    TCanvas* turned = FTurnedImage->Canvas();
    switch (FOrientation) {
    case otUp:
        FTurnedImage->SetSize(W, H);
        BitBlt(turned->Handle(), 0, 0, W, H, plain->Handle(), 0, 0, SRCCOPY);
        break;
    case otDown:
        FTurnedImage->SetSize(W, H);
        // Half turn: with W 34 and H 18, pixel (0, 0) lands on (33, 17).
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                turned->SetPixel(W - 1 - x, H - 1 - y, plain->Pixel(x, y));
        break;
    case otLeft:
        FTurnedImage->SetSize(H, W);
        // Quarter turn anticlockwise, the right end of the plain picture going to the top: with W
        // 34, (33, 0) lands on (0, 0) and (0, 0) on (0, 33).
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                turned->SetPixel(y, W - 1 - x, plain->Pixel(x, y));
        break;
    case otRight:
        FTurnedImage->SetSize(H, W);
        // Quarter turn clockwise, the left end going to the top: with H 18, (0, 0) lands on (17,
        // 0).
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                turned->SetPixel(H - 1 - y, x, plain->Pixel(x, y));
        break;
    }
}

// The same turn of the device pixels, for a picture drawn at a screen's
// own resolution: the turned picture is the plain one's pixels in another
// order.
void TJumperControl::TurnDeviceImage() {
    const int W = FPlainImage->Width(), H = FPlainImage->Height();
    const bool across = FOrientation == otLeft || FOrientation == otRight;
    FTurnedImage->SetSize(across ? H : W, across ? W : H);
    const int dw = FPlainImage->DeviceWidth(), dh = FPlainImage->DeviceHeight();
    const int tw = FTurnedImage->DeviceWidth(), th = FTurnedImage->DeviceHeight();
    if (tw != (across ? dh : dw) || th != (across ? dw : dh))
        return; // sizes that round apart cannot be turned pixel for pixel
    for (int y = 0; y < dh; ++y) {
        const auto* from = static_cast<const uint32_t*>(FPlainImage->ScanLine(y));
        for (int x = 0; x < dw; ++x) {
            int tx = x, ty = y;
            switch (FOrientation) {
            case otUp:
                break;
            case otDown:
                tx = dw - 1 - x;
                ty = dh - 1 - y;
                break;
            case otLeft:
                tx = y;
                ty = dw - 1 - x;
                break;
            case otRight:
                tx = dh - 1 - y;
                ty = x;
                break;
            }
            // The target row is looked up for each pixel because in a quarter turn ty changes with
            // x.
            static_cast<uint32_t*>(FTurnedImage->ScanLine(ty))[tx] = from[x];
        }
    }
}

// Of several labels over the jumper, the one nearest to it vertically.
String TJumperControl::JumperTitle() const {
    const TLabel* best = nullptr;
    int bestDistance = 0;
    if (TWinControl* parent = Parent()) {
        const int middleY = Top() + Height() / 2;
        for (int i = 0; i < parent->ControlCount(); ++i) {
            const auto* label = dynamic_cast<const TLabel*>(parent->Controls(i));
            if (!label || !label->Visible())
                continue;
            const int labelX = label->Left() + label->Width() / 2;
            // The label's middle must fall in a half-open span: a jumper with Left 100 and Width
            // 34 accepts 100 to 133.
            if (labelX < Left() || labelX >= Left() + Width())
                continue;
            const int distance = std::abs(label->Top() + label->Height() / 2 - middleY);
            // The comparison is strict, so of two labels equally near, the earlier in the parent's
            // control list wins.
            if (!best || distance < bestDistance) {
                best = label;
                bestDistance = distance;
            }
        }
    }
    if (best) {
        String caption = best->Caption();
        const int lineEnd = caption.indexOf(u'\n');
        if (lineEnd >= 0)
            caption.truncate(lineEnd);
        // When the nearest label yields no text, the component's name stands in; the next nearest
        // label is not tried.
        const String title = AccessibleText(caption);
        if (!title.isEmpty())
            return title;
    }
    return Name();
}
