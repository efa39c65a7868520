#include "kobrix.h"

#include "PciSysfs.h"

#include <atomic>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <unistd.h>

namespace {

std::string PciRoot() {
    const char* root = std::getenv("KOBRIX_PCI_SYSFS");
    return root && *root ? std::string(root) : std::string("/sys/bus/pci");
}

// A relative KOBRIX_PCI_SYSFS is read from the working folder; a reader
// of the diagnostics may be elsewhere, so the folder is told in full.
std::string AbsolutePath(const std::string& path) {
    if (path.starts_with('/'))
        return path;
    std::string cwd(PATH_MAX, '\0');
    if (!getcwd(cwd.data(), cwd.size()))
        return path;
    cwd.resize(std::strlen(cwd.c_str()));
    return cwd + (cwd.ends_with('/') ? "" : "/") + path;
}

// A setting as a warning line quotes it: in quotes, what a terminal cannot
// show as "?", and a long one cut to its start and its length, so that a
// stray value of any size stays one short line.
std::string QuotedSetting(std::string_view text) {
    constexpr std::size_t kShown = 40;
    std::string quoted = "\"";
    for (const char c : text.substr(0, kShown))
        quoted += (c >= 0x20 && c < 0x7f) ? c : '?';
    quoted += '"';
    if (text.size() > kShown)
        quoted += "... (" + std::to_string(text.size()) + " characters)";
    return quoted;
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
                         "libkobrix: KOBRIX_VENDOR_ID=%s is not a hexadecimal vendor ID "
                         "(1 to 4 hex digits, 0x optional); no cards are listed\n",
                         QuotedSetting(text).c_str());
        return std::nullopt;
    }
    return id;
}

// The listing that card indexes refer to: made by GetNumCards, or by the
// first call that needs one for this tree and vendor ID. Reading the tree
// once per listing keeps a listing of n cards at n queries, not n times the
// tree.
struct CardListing {
    std::string Root;
    uint16_t Vendor = 0;
    kobrix::Listing Devices;
};

std::mutex ListingLock;
std::optional<CardListing> LastListing;

// Lists the tree now and keeps the result; nothing without a vendor ID.
const CardListing* Relist(const std::string& root) {
    const auto vendor = VendorId();
    if (!vendor) {
        LastListing.reset();
        return nullptr;
    }
    LastListing = CardListing{root, *vendor, kobrix::ListDevices(root, *vendor)};
    return &*LastListing;
}

// The last listing if it is of this tree and vendor ID, else a new one.
const CardListing* Listing(const std::string& root) {
    const auto vendor = VendorId();
    if (vendor && LastListing && LastListing->Root == root && LastListing->Vendor == *vendor)
        return &*LastListing;
    return Relist(root);
}

// Where card `index` lives, or why that cannot be said. The slot must still
// hold a card of the maker: the tree may have changed since the listing.
int32_t LocateCard(int32_t index, std::string& root, std::string& slot) {
    if (index < 0)
        return KOBRIX_E_ARGUMENT;
    root = PciRoot();
    std::lock_guard lock(ListingLock);
    const CardListing* listing = Listing(root);
    if (!listing || static_cast<std::size_t>(index) >= listing->Devices.Slots.size())
        return KOBRIX_E_NO_CARD;
    slot = listing->Devices.Slots[static_cast<std::size_t>(index)];
    if (!kobrix::HasVendor(root, slot, listing->Vendor))
        return KOBRIX_E_NO_CARD;
    return KOBRIX_OK;
}

int32_t CodeOf(kobrix::FileError error) {
    switch (error) {
    case kobrix::FileError::Missing:
        return KOBRIX_E_MISSING;
    case kobrix::FileError::Denied:
        return KOBRIX_E_DENIED;
    case kobrix::FileError::Malformed:
        return KOBRIX_E_MALFORMED;
    case kobrix::FileError::NotAFile:
        return KOBRIX_E_NOT_A_FILE;
    case kobrix::FileError::None:
    case kobrix::FileError::Unreadable:
        break;
    }
    return KOBRIX_E_UNREADABLE;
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

// A number about card `index`: `value(root, slot)` gives a FileValue.
template <typename Out, typename Value> int32_t CardValue(int32_t index, Out* out, Value value) {
    if (!out)
        return KOBRIX_E_ARGUMENT;
    return Guarded([&] {
        std::string root, slot;
        const int32_t code = LocateCard(index, root, slot);
        if (code != KOBRIX_OK)
            return code;
        const auto found = value(root, slot);
        if (!found.Value)
            return CodeOf(found.Error);
        *out = static_cast<Out>(*found.Value);
        return KOBRIX_OK;
    });
}

int32_t CodeOf(kobrix::PortError error) {
    switch (error) {
    case kobrix::PortError::None:
        return KOBRIX_OK;
    case kobrix::PortError::NoRange:
        return KOBRIX_E_NONE;
    case kobrix::PortError::NotIo:
        return KOBRIX_E_NOT_IO;
    case kobrix::PortError::Outside:
        return KOBRIX_E_OFFSET;
    case kobrix::PortError::Missing:
        return KOBRIX_E_MISSING;
    case kobrix::PortError::Denied:
        return KOBRIX_E_DENIED;
    case kobrix::PortError::Short:
        return KOBRIX_E_SHORT;
    case kobrix::PortError::NotAFile:
        return KOBRIX_E_NOT_A_FILE;
    case kobrix::PortError::Unreadable:
        break;
    }
    return KOBRIX_E_UNREADABLE;
}

// One read of `width` bytes at `offset` of card `index`'s base range.
int32_t CardInPort(int32_t index, uint32_t offset, uint32_t width, uint32_t* value) {
    if (!value || (width != 1 && width != 2 && width != 4))
        return KOBRIX_E_ARGUMENT;
    return Guarded([&] {
        std::string root, slot;
        const int32_t code = LocateCard(index, root, slot);
        if (code != KOBRIX_OK)
            return code;
        const kobrix::PortValue read = kobrix::ReadPort(root, slot, offset, width);
        if (!read.Value)
            return CodeOf(read.Error);
        *value = *read.Value;
        return KOBRIX_OK;
    });
}

// A relative read as the entry points answer it: non-zero with the value,
// or 0 with nothing written.
template <typename T> int32_t RelIn(int32_t index, uint32_t offset, T* value) {
    if (!value)
        return 0;
    uint32_t read = 0;
    if (CardInPort(index, offset, sizeof(T), &read) != KOBRIX_OK)
        return 0;
    *value = static_cast<T>(read);
    return 1;
}

// What `read` makes of the listing of the tree in use, under the listing's
// lock; KOBRIX_E_SETTING when the tree cannot be listed.
template <typename Read> int32_t FromListing(Read read) {
    return Guarded([&] {
        const std::string root = PciRoot();
        std::lock_guard lock(ListingLock);
        const CardListing* listing = Listing(root);
        return listing ? read(*listing) : KOBRIX_E_SETTING;
    });
}

uint32_t Clamped(std::size_t n) {
    return n > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(n);
}

} // namespace

// GetNumCards lists the tree afresh: a list kept longer would go stale the
// moment a card is hot-plugged or a test swaps the tree. The other calls
// take that listing's indexes but read each card's files afresh. Nothing
// may escape through the C boundary, hence the catch-alls (the only
// exception possible is running out of memory).

extern "C" {

int32_t GetNumCards(void) {
    try {
        const std::string root = PciRoot();
        std::lock_guard lock(ListingLock);
        const CardListing* listing = Relist(root);
        const std::size_t n = listing ? listing->Devices.Slots.size() : 0;
        return n > INT32_MAX ? INT32_MAX : static_cast<int32_t>(n);
    } catch (...) {
        return 0;
    }
}

int32_t QueryCardInfo(int32_t index, uint32_t* deviceId, uint32_t* base, void*, void*) {
    if (index < 0 || !deviceId || !base)
        return 0;
    try {
        std::string root, slot;
        if (LocateCard(index, root, slot) != KOBRIX_OK)
            return 0;
        const auto info = kobrix::ReadCard(root, slot);
        if (!info)
            return 0;
        *deviceId = info->DeviceId;
        *base = info->Base;
        return 1;
    } catch (...) {
        return 0;
    }
}

int32_t RelInPortB(int32_t index, uint32_t offset, uint8_t* value) {
    return RelIn(index, offset, value);
}

int32_t RelInPort(int32_t index, uint32_t offset, uint16_t* value) {
    return RelIn(index, offset, value);
}

int32_t RelInPortL(int32_t index, uint32_t offset, uint32_t* value) {
    return RelIn(index, offset, value);
}

int32_t RelInPortDWord(int32_t index, uint32_t offset, uint32_t* value) {
    return RelIn(index, offset, value);
}

// The 27 that do nothing, defined from the one list of entry points.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define KOBRIX_DEFINE_KOBRIX_WORKS(name, params)
#define KOBRIX_DEFINE_KOBRIX_READS(name, params)
#define KOBRIX_DEFINE_KOBRIX_STUB(name, params)                                                    \
    int32_t name params {                                                                          \
        return 0;                                                                                  \
    }
#define KOBRIX_DEFINE(name, params, role) KOBRIX_DEFINE_##role(name, params)
KOBRIX_ENTRY_POINTS(KOBRIX_DEFINE)
#pragma GCC diagnostic pop

int32_t KobrixPciFolder(char* buffer, uint32_t size) {
    if (!buffer || size == 0)
        return KOBRIX_E_ARGUMENT;
    buffer[0] = '\0';
    return Guarded([&] { return CopyOut(AbsolutePath(PciRoot()), buffer, size); });
}

int32_t KobrixPciTreeState(void) {
    try {
        switch (kobrix::ProbeTree(PciRoot())) {
        case kobrix::TreeState::Readable:
            return KOBRIX_TREE_READABLE;
        case kobrix::TreeState::Missing:
            return KOBRIX_TREE_MISSING;
        case kobrix::TreeState::NoFolder:
            return KOBRIX_TREE_NO_FOLDER;
        case kobrix::TreeState::NotAFolder:
            return KOBRIX_TREE_NOT_A_FOLDER;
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

int32_t KobrixUnreadableDevices(uint32_t* count) {
    if (!count)
        return KOBRIX_E_ARGUMENT;
    return FromListing([&](const CardListing& listing) {
        *count = Clamped(listing.Devices.Unreadable);
        return KOBRIX_OK;
    });
}

int32_t KobrixMalformedDevices(uint32_t* count, char* firstSlot, uint32_t size) {
    if (!count || !firstSlot || size == 0)
        return KOBRIX_E_ARGUMENT;
    firstSlot[0] = '\0';
    return FromListing([&](const CardListing& listing) {
        const int32_t copied = CopyOut(listing.Devices.FirstMalformed, firstSlot, size);
        if (copied != KOBRIX_OK)
            return copied;
        *count = Clamped(listing.Devices.Malformed);
        return KOBRIX_OK;
    });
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

int32_t KobrixCardBase(int32_t index, uint32_t* base, int32_t* range) {
    if (!base || !range)
        return KOBRIX_E_ARGUMENT;
    return Guarded([&] {
        std::string root, slot;
        const int32_t code = LocateCard(index, root, slot);
        if (code != KOBRIX_OK)
            return code;
        const auto resources = kobrix::ReadResources(root, slot);
        if (!resources.Value)
            return CodeOf(resources.Error);
        const kobrix::CardBase chosen = kobrix::ChooseBase(*resources.Value);
        if (chosen.State == kobrix::BaseState::None)
            return KOBRIX_E_NONE;
        *range = chosen.IsIo ? KOBRIX_RANGE_IO : KOBRIX_RANGE_MEMORY;
        if (chosen.State == kobrix::BaseState::Unassigned)
            return KOBRIX_E_UNASSIGNED;
        if (chosen.State == kobrix::BaseState::Above32Bits)
            return KOBRIX_E_RANGE;
        *base = static_cast<uint32_t>(chosen.Start);
        return KOBRIX_OK;
    });
}

int32_t KobrixCardEnabled(int32_t index, int32_t* enabled) {
    return CardValue(index, enabled, [](const std::string& root, const std::string& slot) {
        const auto count = kobrix::ReadEnableCount(root, slot);
        return kobrix::FileValue<int32_t>{
            count.Value ? std::optional<int32_t>(*count.Value > 0 ? 1 : 0) : std::nullopt,
            count.Error};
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

int32_t KobrixCardPortFile(int32_t index, char* buffer, uint32_t size) {
    return CardText(index, buffer, size,
                    [](const std::string& root, const std::string& slot, std::string& out) {
                        const auto resources = kobrix::ReadResources(root, slot);
                        if (!resources.Value)
                            return CodeOf(resources.Error);
                        const auto name = kobrix::PortFileName(root, slot);
                        if (!name)
                            return kobrix::ChooseBase(*resources.Value).Usable() ? KOBRIX_E_NOT_IO
                                                                                 : KOBRIX_E_NONE;
                        out = root + "/devices/" + slot + "/" + *name;
                        return KOBRIX_OK;
                    });
}

int32_t KobrixCardInPort(int32_t index, uint32_t offset, uint32_t width, uint32_t* value) {
    return CardInPort(index, offset, width, value);
}

} // extern "C"
