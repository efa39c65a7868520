#include "GraphicControl.h"

#include "WinControl.h"

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner) {}

void TGraphicControl::Invalidate() {
    if (FParent && FVisible)
        FParent->InvalidateRect(BoundsRect());
}
