/*
 * Draws one port as a row: a title, a numbered lamp for each line in the mask, and the value in
 * hexadecimal. The setters repaint the row and tell accessibility clients, but only on a real
 * change. Paint and AccessibleName both take their digits from ValueText, so the drawn and the
 * spoken value agree.
 */
#include "LampRow.h"

#include "vcl/Accessibility.h"
#include "vcl/core/Strings.h"
#include "vcl/core/Translate.h"

#include <bit>

TLampRow::TLampRow(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetBounds(0, 0, RowWidth, RowHeight);
}

void TLampRow::SetTitle(const String& value) {
    if (value == FTitle)
        return;
    FTitle = value;
    Invalidate();
    AccessibleControlChanged(this);
}

void TLampRow::SetValue(std::optional<Byte> value) {
    // No value and a value of 0 compare as different, so a first reading of 0 still repaints the
    // row.
    if (value == FValue)
        return;
    FValue = value;
    Invalidate();
    AccessibleControlChanged(this);
}

void TLampRow::SetMask(Byte value) {
    if (value == FMask)
        return;
    FMask = value;
    Invalidate();
    AccessibleControlChanged(this);
}

// The row's lines in hexadecimal: two digits for a whole port, one for a half.
String TLampRow::ValueText() const {
    if (!FValue)
        return std::popcount(unsigned(FMask)) > 4 ? "--" : "-";
    // Moves the lowest masked line down to bit 0: mask 0xF0 with value 0xA5 shifts by 4 and gives
    // "A". The added 0x100 caps the shift at 8 when the mask is 0.
    const int shift = std::countr_zero(unsigned(FMask | 0x100));
    return IntToHex((*FValue & FMask) >> shift, std::popcount(unsigned(FMask)) > 4 ? 2 : 1);
}

TPoint TLampRow::LampCentre(int bit) {
    // Bit 7 is leftmost, in column 0, and bit 0 is in column 7. The mask plays no part, so half a
    // port keeps its lamps in the same columns as a whole one.
    const int column = 7 - bit;
    return Point(TitleWidth + column * LampStep + LampSize / 2, NumberHeight + LampSize / 2);
}

void TLampRow::Paint() {
    TCanvas* canvas = Canvas();
    canvas->Font.Assign(*Font());
    canvas->Brush.Style = bsClear;
    canvas->DrawText(Rect(0, NumberHeight, TitleWidth - 4, NumberHeight + LampSize), FTitle,
                     taLeftJustify, tlCenter, false);
    for (int bit = 7; bit >= 0; --bit) {
        if (!(FMask & (1 << bit)))
            continue;
        const TPoint c = LampCentre(bit);
        const int left = c.X - LampSize / 2, top = c.Y - LampSize / 2;
        // Text is drawn with a clear brush and the lamp with a solid one, so the style has to be
        // set again on each turn.
        canvas->Brush.Style = bsClear;
        canvas->DrawText(Rect(left - 3, 0, left + LampSize + 3, NumberHeight), IntToStr(bit),
                         taCenter, tlCenter, false);
        canvas->Brush.Style = bsSolid;
        canvas->Brush.Color = !FValue ? UnreadColor : ((*FValue >> bit) & 1) ? HighColor : LowColor;
        canvas->Pen.Color = clBlack;
        canvas->Pen.Style = psSolid;
        canvas->Ellipse(left, top, left + LampSize, top + LampSize);
    }
    canvas->Brush.Style = bsClear;
    const int hexLeft = TitleWidth + 8 * LampStep;
    canvas->DrawText(Rect(hexLeft, NumberHeight, hexLeft + HexWidth, NumberHeight + LampSize),
                     ValueText(), taRightJustify, tlCenter, false);
}

String TLampRow::AccessibleName() const {
    if (!FValue)
        return String(Tr("LampRow", "%1: not read")).arg(FTitle);
    const Byte v = *FValue & FMask;
    String lines;
    // An empty mask also lands here and reads as all low. Past this test at least one line is low
    // and one high, so the list below is never empty.
    if (v == FMask || v == 0x00) {
        lines = v ? Tr("LampRow", "all lines high") : Tr("LampRow", "all lines low");
    } else {
        String low;
        int count = 0;
        for (int bit = 7; bit >= 0; --bit)
            if ((FMask >> bit) & 1 && !((v >> bit) & 1)) {
                low += (low.isEmpty() ? "" : ", ") + IntToStr(bit);
                ++count;
            }
        lines = String(count == 1 ? Tr("LampRow", "line %1 low, the others high")
                                  : Tr("LampRow", "lines %1 low, the others high"))
                    .arg(low);
    }
    return FTitle + ": " + ValueText() + ", " + lines;
}
