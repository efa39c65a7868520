/*
 * Keeps a panel's bevel, border and size settings; the bevel and border setters repaint, and the
 * virtual size methods let a descendant decide its own size.
 */
#pragma once

#include "CustomControl.h"

// A panel: background, bevels and a centred caption.
class TCustomPanel : public TCustomControl {
    Q_OBJECT

public:
    explicit TCustomPanel(TComponent* AOwner);
    void Paint() override;

    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut value);
    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut value);
    int BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int value);
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int value);
    bool FullRepaint() const { return FFullRepaint; }
    void SetFullRepaint(bool value) { FFullRepaint = value; }
    bool AutoSize() const { return FAutoSize; }
    virtual void SetAutoSize(bool value);

protected:
    // Answers whether the panel may take the size proposed in the arguments.
    virtual bool CanAutoSize(int& newWidth, int& newHeight);
    // Does not test FAutoSize, so the caller decides when it applies.
    void AdjustSize();

    TBevelCut FBevelOuter = bvRaised;
    TBevelCut FBevelInner = bvNone;
    // Applies to both bevels: at 1, with both drawn, each side gives up 2 pixels besides the
    // border.
    int FBevelWidth = 1;
    int FBorderWidth = 0;
    bool FFullRepaint = true;
    bool FAutoSize = false;
};
