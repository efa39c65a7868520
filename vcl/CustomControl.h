#pragma once

#include "WinControl.h"

// A windowed control that paints itself through Paint and its Canvas.
class TCustomControl : public TWinControl {
    Q_OBJECT

public:
    explicit TCustomControl(TComponent* AOwner);
    TCanvas* Canvas();
    virtual void Paint();

protected:
    void PaintWindow(TCanvas* canvas) override;
};
