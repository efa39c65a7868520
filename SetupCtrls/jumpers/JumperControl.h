#pragma once

// TJumperControl: the base of the drawn two-pin and three-pin jumpers.

#include "SetupCtrls/SetupTypes.h"
#include "vcl/Controls.h"

#include <memory>

// What the jumpers share: colours, orientation, and the paint pipeline. The
// picture is drawn unturned on the plain image, turned into the turned image
// by the orientation, and copied to the control; nothing is drawn straight
// onto the screen.
class TJumperControl : public TGraphicControl {
    Q_OBJECT
    Q_PROPERTY(int BaseColor READ BaseColor WRITE SetBaseColor)
    Q_PROPERTY(int PinColor READ PinColor WRITE SetPinColor)
    Q_PROPERTY(int JumperColor READ JumperColor WRITE SetJumperColor)
    Q_PROPERTY(SetupTypes::TOrientationType Orientation READ Orientation WRITE SetOrientation)
    Q_PROPERTY(Vcl::TBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(Vcl::TAnchors Anchors READ Anchors WRITE SetAnchors)

public:
    explicit TJumperControl(TComponent* AOwner);
    ~TJumperControl() override;

    TColor BaseColor() const { return FBaseColor; }
    void SetBaseColor(TColor value);
    TColor PinColor() const { return FPinColor; }
    void SetPinColor(TColor value);
    TColor JumperColor() const { return FJumperColor; }
    void SetJumperColor(TColor value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);
    TOrientationType Orientation() const { return FOrientation; }
    void SetOrientation(TOrientationType value);

    bool SwapPending() const { return FSwapPending; }
    bool Painted() const { return FPainted; }
    TBitmap* PlainImage() const { return FPlainImage.get(); }
    TBitmap* TurnedImage() const { return FTurnedImage.get(); }

    void Paint() override;

    TAccessibleRole AccessibleRole() const override { return arButton; }
    // What a screen reader calls the jumper before its state: the first
    // line of the label whose middle lies over the jumper within its panel,
    // else the component's name.
    String JumperTitle() const;

    // Whether an orientation puts the pins side by side.
    static bool IsHorizontal(TOrientationType value) { return value == otUp || value == otDown; }

protected:
    // Draws the body and the pins on the plain image, W by H, over the
    // background that the pipeline has already drawn.
    virtual void DrawPlain(TCanvas* canvas, int W, int H) = 0;
    TColor BackgroundColor() const;
    void TurnImage();
    void TurnDeviceImage();

    TOrientationType FOrientation = otUp;
    std::unique_ptr<TBitmap> FTurnedImage;
    std::unique_ptr<TBitmap> FPlainImage;
    bool FSwapPending = false;
    bool FPainted = false;
    TColor FBaseColor = clGray;
    TColor FJumperColor = clMaroon;
    TColor FPinColor = clYellow;
    TBorderStyle FBorderStyle = bsSingle;
};
