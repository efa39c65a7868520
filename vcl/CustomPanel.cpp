/*
 * Draws a panel from the outside in and stores the settings that shape it. Paint keeps one
 * rectangle that each frame shrinks: outer bevel, border, inner bevel, then the background in what
 * is left and the caption on top. The bevel and border setters ask for a repaint only when the
 * value changes.
 */
#include "CustomPanel.h"

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner) {
    IncludeStyle(csAcceptsControls | csOpaque | csReplicatable);
    SetBounds(0, 0, 185, 41);
}

void TCustomPanel::SetBevelOuter(TBevelCut value) {
    if (value == FBevelOuter)
        return;
    FBevelOuter = value;
    Invalidate();
}

void TCustomPanel::SetBevelInner(TBevelCut value) {
    if (value == FBevelInner)
        return;
    FBevelInner = value;
    Invalidate();
}

void TCustomPanel::SetBevelWidth(int value) {
    if (value == FBevelWidth)
        return;
    FBevelWidth = value;
    Invalidate();
}

void TCustomPanel::SetBorderWidth(int value) {
    if (value == FBorderWidth)
        return;
    FBorderWidth = value;
    Invalidate();
}

void TCustomPanel::SetAutoSize(bool value) {
    if (value == FAutoSize)
        return;
    FAutoSize = value;
    if (value)
        AdjustSize();
}

bool TCustomPanel::CanAutoSize(int&, int&) {
    return true;
}

// Resizing to the content needs a place to be in; before that the stored
// size stands.
void TCustomPanel::AdjustSize() {
    if (IsLoading() || !FParent)
        return;
    // These start as the current size and an override of CanAutoSize may change them; left alone,
    // they set the same bounds again.
    int w = FWidth, h = FHeight;
    if (CanAutoSize(w, h))
        SetBounds(FLeft, FTop, w, h);
}

// Each pass draws a ring one pixel wide and moves the rectangle in by one, so width 2 turns 185 by
// 41 into 181 by 37. The bottom and right edges come last and own the corners they share with the
// top and left.
static void Frame3D(TCanvas* canvas, TRect& rect, TColor topLeft, TColor bottomRight, int width) {
    for (int i = 0; i < width && !rect.IsEmpty(); ++i) {
        canvas->Brush.Style = bsSolid;
        canvas->Brush.Color = topLeft;
        canvas->FillRect(Rect(rect.Left, rect.Top, rect.Right, rect.Top + 1));
        canvas->FillRect(Rect(rect.Left, rect.Top, rect.Left + 1, rect.Bottom));
        canvas->Brush.Color = bottomRight;
        canvas->FillRect(Rect(rect.Left, rect.Bottom - 1, rect.Right, rect.Bottom));
        canvas->FillRect(Rect(rect.Right - 1, rect.Top, rect.Right, rect.Bottom));
        rect = Rect(rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1);
    }
}

void TCustomPanel::Paint() {
    constexpr TColor highlight = clWhite;
    constexpr TColor shadow = clGray;
    TRect r = ClientRect();
    TCanvas* c = Canvas();
    if (FBevelOuter != bvNone)
        Frame3D(c, r, FBevelOuter == bvLowered ? shadow : highlight,
                FBevelOuter == bvLowered ? highlight : shadow, FBevelWidth);
    Frame3D(c, r, FColor, FColor, FBorderWidth);
    if (FBevelInner != bvNone)
        Frame3D(c, r, FBevelInner == bvLowered ? shadow : highlight,
                FBevelInner == bvLowered ? highlight : shadow, FBevelWidth);
    c->Brush.Style = bsSolid;
    c->Brush.Color = FColor;
    c->FillRect(r);
    if (!FCaption.isEmpty()) {
        c->Font.Assign(FFont);
        c->Brush.Style = bsClear;
        // Centred on the whole panel, not on r: a caption 65 wide in a panel of 185 starts at 60.
        const int tw = c->TextWidth(FCaption), th = c->TextHeight(FCaption);
        c->TextRect(r, (FWidth - tw) / 2, (FHeight - th) / 2, FCaption);
    }
}
