/*
 * Keeps the state of a three-pin jumper, draws it and words it for a screen reader. Click steps
 * the state through SetJumperState, which refuses jsOpen while open is not allowed and asks for a
 * repaint; DrawPlain then places the shunt by the state.
 */
#include "ThreeJumper.h"

#include "vcl/Accessibility.h"
#include "vcl/core/Translate.h"

#include <algorithm>

// Orientation, colours and border start at the shared jumper defaults.
TThreeJumper::TThreeJumper(TComponent* AOwner) : TJumperControl(AOwner) {
    SetWidth(43);
    SetHeight(18);
}

void TThreeJumper::SetJumperState(TJumperState value) {
    if (value == FJumperState)
        return;
    if (value == jsOpen && !FAllowOpen)
        return;
    FJumperState = value;
    Invalidate();
}

void TThreeJumper::SetAllowOpen(bool value) {
    if (value == FAllowOpen)
        return;
    FAllowOpen = value;
    // A shunt that is open when open becomes forbidden moves to the left pair, so the state stays
    // an allowed one.
    if (!value && FJumperState == jsOpen)
        SetJumperState(jsLeft);
    Invalidate();
}

void TThreeJumper::Click() {
    switch (FJumperState) {
    case jsOpen:
        SetJumperState(jsLeft);
        break;
    case jsLeft:
        SetJumperState(jsRight);
        break;
    case jsRight:
        // With open allowed the clicks run open, left, right, open; without it they alternate
        // between left and right.
        SetJumperState(FAllowOpen ? jsOpen : jsLeft);
        break;
    }
    TJumperControl::Click();
}

String TThreeJumper::StateName(TJumperState state) const {
    const int i = int(state);
    return i >= 0 && i < 3 ? FStateNames[i] : String();
}

void TThreeJumper::SetStateName(TJumperState state, const String& name) {
    const int i = int(state);
    if (i < 0 || i >= 3)
        return;
    FStateNames[i] = name;
    AccessibleControlChanged(this);
}

String TThreeJumper::AccessibleName() const {
    return String(Tr("Jumpers", "%1 jumper: %2")).arg(JumperTitle(), StateName(FJumperState));
}

void TThreeJumper::DrawPlain(TCanvas* canvas, int W, int H) {
    // At the default 43 by 18, a is 9, x1 10, r 3, m 21, s 13 and h 6. The pins centre on 10, 21
    // and 33; the left shunt spans 0 to 27 and the right one 15 to 43, each clear of the third
    // pin.
    const int a = Round((W - 2) / 4.5);
    const int x1 = a + 1;
    const int r = std::min(a / 3, Round((H - 2) / 4.0));
    const int cy = H / 2;
    const int m = W / 2;
    const int s = m - x1 + 2;
    const int h = s / 2;

    canvas->Pen.Style = psSolid;
    canvas->Pen.Color = FBorderStyle == bsSingle ? clBlack : FBaseColor;
    canvas->Brush.Color = FBaseColor;
    canvas->RoundRect(1, 1, W - 1, H - 1, H / 2, H / 2);

    // The shunt keeps its black outline whatever the border style.
    canvas->Pen.Color = clBlack;
    canvas->Brush.Color = FJumperColor;
    if (FJumperState == jsLeft)
        canvas->Rectangle(0, 0, m + h, H);
    else if (FJumperState == jsRight)
        canvas->Rectangle(m - h, 0, W, H);

    // The pins come last so that they show on top of the shunt.
    canvas->Pen.Style = psClear;
    canvas->Brush.Color = FPinColor;
    canvas->Ellipse(x1 - r, cy - r, x1 + r, cy + r);
    canvas->Ellipse(m - r, cy - r, m + r, cy + r);
    canvas->Ellipse(W - x1 - r, cy - r, W - x1 + r, cy + r);
}
