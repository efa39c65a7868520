#include "kobrix.h"

#include "PciSysfs.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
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

} // extern "C"
