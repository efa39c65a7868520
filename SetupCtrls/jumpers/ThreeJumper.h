#pragma once

// TThreeJumper: a drawn three-pin jumper header.

#include "JumperControl.h"
#include "vcl/core/Translate.h"

// The shunt bridges the left pair, the right pair or nothing; a click moves
// it on.
class TThreeJumper : public TJumperControl {
    Q_OBJECT
    Q_PROPERTY(SetupTypes::TJumperState JumperState READ JumperState WRITE SetJumperState)
    Q_PROPERTY(bool AllowOpen READ AllowOpen WRITE SetAllowOpen)

public:
    Q_INVOKABLE explicit TThreeJumper(TComponent* AOwner);

    TJumperState JumperState() const { return FJumperState; }
    void SetJumperState(TJumperState value);
    bool AllowOpen() const { return FAllowOpen; }
    void SetAllowOpen(bool value);

    void Click() override;

    // The words a screen reader says for each state. They start generic
    // ("Down", "Up", "Open"); a form that knows what the shunt positions mean
    // on its card names them.
    String StateName(TJumperState state) const;
    void SetStateName(TJumperState state, const String& name);
    // "Pull jumper: Up", the title followed by the state's word.
    String AccessibleName() const override;
    String AccessibleValue() const override { return StateName(FJumperState); }

protected:
    void DrawPlain(TCanvas* canvas, int W, int H) override;

private:
    TJumperState FJumperState = jsOpen;
    bool FAllowOpen = true;
    String FStateNames[3] = {Tr("Jumpers", "Open"), Tr("Jumpers", "Down"),
                             Tr("Jumpers", "Up")}; // by TJumperState
};
