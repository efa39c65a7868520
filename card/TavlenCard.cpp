#include "TavlenCard.h"

#include "LLKOBRIX/LLKOBRIX.h"
#include "vcl/core/Strings.h"
#include "vcl/core/Translate.h"

namespace {

// The card's I/O range holds two 8255-compatible chips of four bytes each:
// ports A, B and C at offsets 0 to 2 and the write-only control register at
// 3 (never read), the second chip at 4 to 7. After power-on every port is
// an input. Each half of port C can be an input on its own (CHi is bits 7
// to 4, CLo bits 3 to 0), so each half is a row of its own. No document of
// the card says which jumper pulls which port: the photograph's printing
// puts JP1 to JP3 by the first chip's A, B and C and JP4 to JP6 by the
// second chip's, and that is what is assumed here.
struct TCardPort {
    int Chip;
    const char* Port;
    uint32_t Offset;
    const char* Jumper;
    Byte Mask;
};
constexpr TCardPort CardPorts[] = {
    {1, "A", 0, "JP1", 0xFF}, {1, "B", 1, "JP2", 0xFF}, {1, "C", 2, "JP3", 0xF0},
    {1, "C", 2, "JP3", 0x0F}, {2, "A", 4, "JP4", 0xFF}, {2, "B", 5, "JP5", 0xFF},
    {2, "C", 6, "JP6", 0xF0}, {2, "C", 6, "JP6", 0x0F},
};

// Pulled up a line rests high, pulled down low, and left floating anywhere.
// The names are the pull popup's list items, so they are translated as the
// layout's texts are, in the main form's context.
struct TPull {
    const char* Name;
    TLineLevel Level;
};
constexpr TPull Pulls[] = {{"Pull Up", llHigh}, {"Pull Down", llLow}, {"Floating", llUndefined}};

} // namespace

// The card query is the program's import of the driver library, bound when
// the program is loaded.
String DescribeTavlenCard(int32_t index, uint32_t deviceId) {
    uint32_t device = 0, base = 0;
    if (::QueryCardInfo(index, &device, &base, nullptr, nullptr) == 0)
        return String();
    if (device != deviceId)
        return String();
    return String(TavlenCardName) + "\r\n" +
           String(Tr("TavlenCard", "Base Address: %1")).arg(IntToHex(base, 4));
}

std::vector<TPortRow> TavlenPortRows() {
    std::vector<TPortRow> rows;
    for (const TCardPort& port : CardPorts)
        rows.push_back({port.Chip, port.Port, port.Offset, port.Jumper, port.Mask});
    return rows;
}

std::vector<TLineSetting> TavlenPullSettings() {
    std::vector<TLineSetting> settings;
    for (const TPull& pull : Pulls)
        settings.push_back({Tr("TMainForm", pull.Name), pull.Level});
    return settings;
}
