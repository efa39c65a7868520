#pragma once

// TTwoJumper: a drawn two-pin jumper header, open or bridged by a shunt.

#include "JumperControl.h"

// A click toggles the shunt; on a radio-enabled panel it selects this
// jumper.
class TTwoJumper : public TJumperControl {
    Q_OBJECT
    Q_PROPERTY(bool Closed READ Closed WRITE SetClosed)

public:
    Q_INVOKABLE explicit TTwoJumper(TComponent* AOwner);

    bool Closed() const { return FClosed; }
    void SetClosed(bool value);

    void Click() override;

    // "5V jumper, closed": a screen reader hears the state with the name.
    String AccessibleName() const override;
    bool AccessibleCheckable() const override { return true; }
    bool AccessibleChecked() const override { return FClosed; }

protected:
    void DrawPlain(TCanvas* canvas, int W, int H) override;

private:
    bool FClosed = false;
};
