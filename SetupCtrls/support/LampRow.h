#pragma once

// TLampRow: one 8-bit input port as a row of eight lamps.

#include "vcl/GraphicControl.h"

#include <optional>

// The port's name on the left, a lamp per line from bit 7 down to bit 0
// with its bit number above it, and the value in hexadecimal on the right.
// A row of half a port has lamps for its own lines only, in the columns
// those bits have in a whole port, and one hexadecimal digit.
// A lit lamp is a line that reads high, a dark one a line that reads low;
// a port that could not be read shows grey lamps and "--", never the value
// of an earlier reading.
class TLampRow : public TGraphicControl {
    Q_OBJECT

public:
    explicit TLampRow(TComponent* AOwner);

    static constexpr int TitleWidth = 120;
    static constexpr int LampSize = 16;
    static constexpr int LampStep = 22;
    static constexpr int NumberHeight = 14;
    static constexpr int HexWidth = 36;
    static constexpr int RowWidth = TitleWidth + 8 * LampStep + HexWidth;
    static constexpr int RowHeight = NumberHeight + LampSize + 4;

    static constexpr TColor HighColor = 0x00'20'D0'20; // $00BBGGRR: green
    static constexpr TColor LowColor = 0x00'20'40'20;
    static constexpr TColor UnreadColor = 0x00'B0'B0'B0;

    String Title() const { return FTitle; }
    void SetTitle(const String& value);
    std::optional<Byte> Value() const { return FValue; }
    // The whole byte read; the mask picks the row's lines.
    void SetValue(std::optional<Byte> value);
    Byte Mask() const { return FMask; }
    void SetMask(Byte value);

    // The centre of the lamp of `bit` (0 to 7), in the row's coordinates.
    static TPoint LampCentre(int bit);

    void Paint() override;

    // "Chip 2 port B (JP5): 00, all lines low"; "Chip 1 port CHi (JP3): 7,
    // line 7 low, the others high".
    String AccessibleName() const override;
    TAccessibleRole AccessibleRole() const override { return arGraphic; }

private:
    String ValueText() const;

    String FTitle;
    std::optional<Byte> FValue;
    Byte FMask = 0xFF;
};
