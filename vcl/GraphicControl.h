#pragma once

#include "Control.h"

// A control without a window of its own. Its parent paints it: during Paint
// its Canvas is the parent's off-screen buffer, offset to the control and
// clipped to it, so it holds what the parent has just drawn underneath.
class TGraphicControl : public TControl {
    Q_OBJECT

public:
    explicit TGraphicControl(TComponent* AOwner);
    TCanvas* Canvas() { return &FCanvas; }
    const TCanvas* Canvas() const { return &FCanvas; }
    virtual void Paint() {}
    // Whether the next Paint reads back what lies under the control, and so
    // needs all of it painted first in the same pass.
    virtual bool PaintReadsBackground() const { return false; }
    void Invalidate() override;

private:
    TCanvas FCanvas;
};
