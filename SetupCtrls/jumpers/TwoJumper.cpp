/*
 * Keeps a two-pin jumper open or closed, draws it and names it with its state. Click toggles the
 * jumper and, on a radio-enabled panel, lets SelectJumper settle the whole group, which comes back
 * through SetClosed.
 */
#include "TwoJumper.h"

#include "RadioPanel.h"
#include "vcl/core/Translate.h"

#include <algorithm>

// Orientation, colours and border start at the shared jumper defaults.
TTwoJumper::TTwoJumper(TComponent* AOwner) : TJumperControl(AOwner) {
    SetWidth(34);
    SetHeight(18);
}

void TTwoJumper::SetClosed(bool value) {
    if (value == FClosed)
        return;
    FClosed = value;
    Invalidate();
}

void TTwoJumper::Click() {
    FClosed = !FClosed;
    Invalidate();
    if (IsExactly<TRadioPanel>(Parent())) {
        auto* panel = static_cast<TRadioPanel*>(Parent());
        // SelectJumper overrides the toggle above: it closes this jumper even if the click had
        // just opened it, so a click cannot leave the group with none closed.
        if (panel->RadioEnabled)
            panel->SelectJumper(this);
    }
    TJumperControl::Click();
}

String TTwoJumper::AccessibleName() const {
    return String(FClosed ? Tr("Jumpers", "%1 jumper, closed") : Tr("Jumpers", "%1 jumper, open"))
        .arg(JumperTitle());
}

void TTwoJumper::DrawPlain(TCanvas* canvas, int W, int H) {
    canvas->Pen.Style = psSolid;
    if (FClosed) {
        // The shunt covers the whole picture.
        canvas->Pen.Color = FBorderStyle == bsSingle ? clBlack : FJumperColor;
        canvas->Brush.Color = FJumperColor;
        canvas->Rectangle(0, 0, W, H);
    } else {
        canvas->Pen.Color = FBorderStyle == bsSingle ? clBlack : FBaseColor;
        canvas->Brush.Color = FBaseColor;
        canvas->RoundRect(1, 1, W - 1, H - 1, H / 2, H / 2);
    }
    // At the default 34 by 18, a is 10, x1 11 and r 3, so the pins centre on 11 and 23, the same
    // distance from either end.
    const int a = Round(W / 3.5);
    const int x1 = a + 1;
    const int r = std::min(a / 3, Round(H / 4.0));
    const int cy = H / 2;
    canvas->Pen.Style = psClear;
    canvas->Brush.Color = FPinColor;
    canvas->Ellipse(x1 - r, cy - r, x1 + r, cy + r);
    canvas->Ellipse(W - x1 - r, cy - r, W - x1 + r, cy + r);
}
