#include "GraphicControl.h"

#include "Accessibility.h"

#include "WinControl.h"

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner) {}

void TGraphicControl::Invalidate() {
    if (FParent && FVisible)
        FParent->InvalidateRect(BoundsRect());
    // A windowless control repaints when what it shows changes, which is
    // also when a screen reader may need telling.
    AccessibleControlChanged(this);
}
