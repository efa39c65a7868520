#include "kobrix.h"

#include "PciSysfs.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string PciRoot() {
    const char* root = std::getenv("KOBRIX_PCI_SYSFS");
    return root && *root ? std::string(root) : std::string("/sys/bus/pci");
}

// A mistyped vendor ID must not quietly fall back to the default: that would
// look like "no card" for the wrong reason. It lists nothing and says why,
// once per process.
std::optional<uint16_t> VendorId() {
    const char* text = std::getenv("KOBRIX_VENDOR_ID");
    if (!text || !*text)
        return static_cast<uint16_t>(KOBRIX_DEFAULT_VENDOR_ID);
    const auto id = kobrix::ParseId(text);
    if (!id || std::string_view(text).ends_with('\n')) {
        static std::atomic<bool> warned{false};
        if (!warned.exchange(true))
            std::fprintf(stderr,
                         "libkobrix: KOBRIX_VENDOR_ID=\"%s\" is not a hexadecimal vendor ID "
                         "(1 to 4 hex digits, 0x optional); no cards are listed\n",
                         text);
        return std::nullopt;
    }
    return id;
}

std::vector<std::string> Cards(const std::string& root) {
    const auto vendor = VendorId();
    return vendor ? kobrix::ListCards(root, *vendor) : std::vector<std::string>{};
}

// Where card `index` lives, or why that cannot be said.
int32_t LocateCard(int32_t index, std::string& root, std::string& slot) {
    if (index < 0)
        return KOBRIX_E_ARGUMENT;
    root = PciRoot();
    const auto cards = Cards(root);
    if (static_cast<std::size_t>(index) >= cards.size())
        return KOBRIX_E_NO_CARD;
    slot = cards[static_cast<std::size_t>(index)];
    return KOBRIX_OK;
}

// The whole text and its NUL, or the empty string and KOBRIX_E_SPACE; the
// caller has checked buffer and size.
int32_t CopyOut(const std::string& text, char* buffer, uint32_t size) {
    if (text.size() >= size) {
        buffer[0] = '\0';
        return KOBRIX_E_SPACE;
    }
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
    return KOBRIX_OK;
}

// Runs `answer` with nothing escaping through the C boundary; the only
// exception possible is running out of memory.
template <typename Answer> int32_t Guarded(Answer answer) {
    try {
        return answer();
    } catch (...) {
        return KOBRIX_E_MEMORY;
    }
}

// A text answer about card `index`: `text(root, slot, out)` fills `out` or
// returns an error code.
template <typename Text> int32_t CardText(int32_t index, char* buffer, uint32_t size, Text text) {
    if (!buffer || size == 0)
        return KOBRIX_E_ARGUMENT;
    buffer[0] = '\0';
    return Guarded([&] {
        std::string root, slot, out;
        int32_t code = LocateCard(index, root, slot);
        if (code == KOBRIX_OK)
            code = text(root, slot, out);
        return code == KOBRIX_OK ? CopyOut(out, buffer, size) : code;
    });
}

// A number about card `index`: `value(root, slot)` gives an optional, or
// `missing` when it has none.
template <typename Out, typename Value>
int32_t CardValue(int32_t index, Out* out, Value value, int32_t missing = KOBRIX_E_UNREADABLE) {
    if (!out)
        return KOBRIX_E_ARGUMENT;
    return Guarded([&] {
        std::string root, slot;
        const int32_t code = LocateCard(index, root, slot);
        if (code != KOBRIX_OK)
            return code;
        const auto found = value(root, slot);
        if (!found)
            return missing;
        *out = static_cast<Out>(*found);
        return KOBRIX_OK;
    });
}

} // namespace

// Every call reads the tree afresh: the callers ask a handful of times, and
// a cached list would go stale the moment a card is hot-plugged or a test
// swaps the tree. Nothing may escape through the C boundary, hence the
// catch-alls (the only exception possible is running out of memory).

extern "C" {

int32_t GetNumCards(void) {
    try {
        const std::size_t n = Cards(PciRoot()).size();
        return n > INT32_MAX ? INT32_MAX : static_cast<int32_t>(n);
    } catch (...) {
        return 0;
    }
}

int32_t QueryCardInfo(int32_t index, uint32_t* deviceId, uint32_t* base, void*, void*) {
    if (index < 0 || !deviceId || !base)
        return 0;
    try {
        const std::string root = PciRoot();
        const auto cards = Cards(root);
        if (static_cast<std::size_t>(index) >= cards.size())
            return 0;
        const auto info = kobrix::ReadCard(root, cards[static_cast<std::size_t>(index)]);
        if (!info)
            return 0;
        *deviceId = info->DeviceId;
        *base = info->Base;
        return 1;
    } catch (...) {
        return 0;
    }
}

int32_t QueryBARBase(int32_t, int32_t, uint32_t*) {
    return 0;
}
int32_t WaitForIRQ(int32_t, uint32_t) {
    return 0;
}
int32_t COSWaitForIRQ(int32_t, uint32_t) {
    return 0;
}
int32_t WDGHandleIRQ(int32_t) {
    return 0;
}
int32_t AbortRequest(int32_t) {
    return 0;
}
int32_t CloseCard(int32_t) {
    return 0;
}

int32_t WDGInit(int32_t) {
    return 0;
}
int32_t WDGSetTimeout(int32_t, uint32_t) {
    return 0;
}
int32_t WDGSetResetDuration(int32_t, uint32_t) {
    return 0;
}
int32_t WDGPet(int32_t) {
    return 0;
}
int32_t WDGReadTemp(int32_t, int32_t*) {
    return 0;
}
int32_t WDGReadStatus(int32_t, uint32_t*) {
    return 0;
}
int32_t WDGStart(int32_t) {
    return 0;
}
int32_t WDGStop(int32_t) {
    return 0;
}
int32_t EmergencyReboot(int32_t) {
    return 0;
}

int32_t InPortB(uint32_t, uint8_t*) {
    return 0;
}
int32_t OutPortB(uint32_t, uint8_t) {
    return 0;
}
int32_t InPort(uint32_t, uint16_t*) {
    return 0;
}
int32_t OutPort(uint32_t, uint16_t) {
    return 0;
}
int32_t InPortL(uint32_t, uint32_t*) {
    return 0;
}
int32_t OutPortL(uint32_t, uint32_t) {
    return 0;
}
int32_t InPortDWord(uint32_t, uint32_t*) {
    return 0;
}
int32_t OutPortDWord(uint32_t, uint32_t) {
    return 0;
}

int32_t RelInPortB(int32_t, uint32_t, uint8_t*) {
    return 0;
}
int32_t RelOutPortB(int32_t, uint32_t, uint8_t) {
    return 0;
}
int32_t RelInPort(int32_t, uint32_t, uint16_t*) {
    return 0;
}
int32_t RelOutPort(int32_t, uint32_t, uint16_t) {
    return 0;
}
int32_t RelInPortL(int32_t, uint32_t, uint32_t*) {
    return 0;
}
int32_t RelOutPortL(int32_t, uint32_t, uint32_t) {
    return 0;
}
int32_t RelInPortDWord(int32_t, uint32_t, uint32_t*) {
    return 0;
}
int32_t RelOutPortDWord(int32_t, uint32_t, uint32_t) {
    return 0;
}

int32_t KobrixPciFolder(char* buffer, uint32_t size) {
    if (!buffer || size == 0)
        return KOBRIX_E_ARGUMENT;
    buffer[0] = '\0';
    return Guarded([&] { return CopyOut(PciRoot(), buffer, size); });
}

int32_t KobrixPciTreeState(void) {
    try {
        switch (kobrix::ProbeTree(PciRoot())) {
        case kobrix::TreeState::Readable:
            return KOBRIX_TREE_READABLE;
        case kobrix::TreeState::Missing:
            return KOBRIX_TREE_MISSING;
        case kobrix::TreeState::Denied:
            return KOBRIX_TREE_DENIED;
        case kobrix::TreeState::Invalid:
            break;
        }
    } catch (...) {
    }
    return KOBRIX_TREE_INVALID;
}

int32_t KobrixVendorId(uint32_t* vendorId) {
    if (!vendorId)
        return KOBRIX_E_ARGUMENT;
    const auto id = VendorId();
    if (!id)
        return KOBRIX_E_SETTING;
    *vendorId = *id;
    return KOBRIX_OK;
}

int32_t KobrixCardSlot(int32_t index, char* buffer, uint32_t size) {
    return CardText(index, buffer, size,
                    [](const std::string&, const std::string& slot, std::string& out) {
                        out = slot;
                        return KOBRIX_OK;
                    });
}

int32_t KobrixCardDeviceId(int32_t index, uint32_t* deviceId) {
    return CardValue(index, deviceId, kobrix::ReadDeviceId);
}

int32_t KobrixCardIoRange(int32_t index, uint32_t* base) {
    // An unreadable resource file is told apart from a card without a range.
    int32_t code = KOBRIX_E_NONE;
    const int32_t result = CardValue(
        index, base,
        [&](const std::string& root, const std::string& slot) {
            const auto resources = kobrix::ReadResources(root, slot);
            if (!resources)
                code = KOBRIX_E_UNREADABLE;
            return resources ? kobrix::SelectIoBase(*resources) : std::nullopt;
        },
        KOBRIX_E_NONE);
    return result == KOBRIX_E_NONE ? code : result;
}

int32_t KobrixCardEnabled(int32_t index, int32_t* enabled) {
    return CardValue(index, enabled, [](const std::string& root, const std::string& slot) {
        const auto count = kobrix::ReadEnableCount(root, slot);
        return count ? std::optional<int32_t>(*count > 0 ? 1 : 0) : std::nullopt;
    });
}

int32_t KobrixCardDriver(int32_t index, char* buffer, uint32_t size) {
    return CardText(index, buffer, size,
                    [](const std::string& root, const std::string& slot, std::string& out) {
                        const kobrix::DriverLink link = kobrix::ReadDriver(root, slot);
                        out = link.Name;
                        switch (link.State) {
                        case kobrix::DriverState::Bound:
                            return KOBRIX_OK;
                        case kobrix::DriverState::Unbound:
                            return KOBRIX_E_NONE;
                        case kobrix::DriverState::Unreadable:
                            break;
                        }
                        return KOBRIX_E_UNREADABLE;
                    });
}

} // extern "C"
