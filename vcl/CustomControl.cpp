/*
 * Paints in two steps: the inherited window painting first, then Paint, empty until overridden.
 */
#include "CustomControl.h"

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner) {}

TCanvas* TCustomControl::Canvas() {
    return &FCanvas;
}

void TCustomControl::Paint() {}

void TCustomControl::PaintWindow(TCanvas* canvas) {
    TWinControl::PaintWindow(canvas);
    Paint();
}
