#pragma once

// Reading the kernel's PCI tree: the text of the vendor, device and resource
// files, and the walk over <root>/devices. Nothing here trusts the tree: every
// file is read up to a small cap, every text is parsed strictly, and anything
// unexpected makes that one device (or the whole walk) fail instead of
// producing a guessed value.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kobrix {

// The small files read whole: vendor and device hold "0x8086\n" (7 bytes),
// enable a decimal count; none honest comes near the cap. The resource file
// has one 57-byte line per resource (17 at most on current kernels).
constexpr std::size_t kMaxSmallFileBytes = 64;
constexpr std::size_t kMaxResourceFileBytes = 4096;
constexpr std::size_t kMaxResourceLines = 64;
// A full PCI domain has 65536 functions; a directory far beyond that is not a
// PCI tree, and walking it would only waste time.
constexpr std::size_t kMaxDeviceEntries = 1u << 18;

constexpr uint64_t kResourceIo = 0x100;
// The kernel marks a range it could not place with one of these, and shows
// it starting at zero.
constexpr uint64_t kResourceDisabled = 0x10000000;
constexpr uint64_t kResourceUnset = 0x20000000;

// "8086", "0x8086" or "0X8086", with at most one trailing newline: 1 to 4 hex
// digits, nothing else.
std::optional<uint16_t> ParseId(std::string_view text);

struct Resource {
    uint64_t Start = 0;
    uint64_t End = 0;
    uint64_t Flags = 0;
    bool operator==(const Resource&) const = default;
};

// Lines of "0x<start> 0x<end> 0x<flags>\n", 1 to 16 hex digits each, every
// line ended by a newline, at least one line and no more than
// kMaxResourceLines. A used line must not end before it starts.
std::optional<std::vector<Resource>> ParseResource(std::string_view text);

// The card's base, by the one rule that the card query and the diagnostics
// share: it comes from the first of the six BARs that is an I/O range, else
// from BAR0, and it is the start of that range only when the range is
// assigned (in use, not marked unset or disabled, not starting at zero) and
// fits 32 bits. An unassigned first I/O range is not passed over for a later
// one: the card answers at none of its ports until its resources are placed.
enum class BaseState { Io, Memory, None, Unassigned, Above32Bits };
struct CardBase {
    BaseState State = BaseState::None;
    bool IsIo = false;  // the chosen range is an I/O range
    uint64_t Start = 0; // its start as the file gives it
    bool Usable() const { return State == BaseState::Io || State == BaseState::Memory; }
    bool operator==(const CardBase&) const = default;
};
bool IsAssigned(const Resource& range);
CardBase ChooseBase(const std::vector<Resource>& resources);
// Which line of the resource file ChooseBase takes the base from, and so
// which resourceN file of the device folder maps that range; nothing when
// it has no range to choose.
std::optional<std::size_t> BaseBarIndex(const std::vector<Resource>& resources);

// Why a file of a device folder gave no value. NotAFile: a folder, a
// FIFO, a device, a socket or a symbolic link stands where a file should.
// Every file of a device folder is opened only after it is seen to be a
// regular file itself: a link is never followed, and nothing else is ever
// opened (opening a device can act on it).
enum class FileError { None, Missing, Denied, Malformed, Unreadable, NotAFile };
FileError FileErrorOf(int error);

struct CardInfo {
    uint32_t DeviceId = 0;
    uint32_t Base = 0;
};

// Whether <root>/devices can be listed, and if not, the likeliest reason.
// Missing: the root is a folder without a devices folder.
enum class TreeState { Readable, Missing, Denied, Invalid, NoFolder, NotAFolder };
TreeState ProbeTree(const std::string& root);

// One pass over <root>/devices: the slots whose vendor file names `vendor`,
// in slot order, and the device folders whose vendor could not be told,
// in two kinds that call for different remedies: those that could not be
// read (permission denied, an I/O error), and those that could but hold no
// vendor ID (the vendor file missing, not a file, or not an ID; an entry
// that is not a folder), with the first of those. Empty if the folder
// cannot be read or holds more than kMaxDeviceEntries entries.
struct Listing {
    TreeState State = TreeState::Invalid;
    std::vector<std::string> Slots;
    std::size_t Unreadable = 0;
    std::size_t Malformed = 0;
    std::string FirstMalformed;
};
Listing ListDevices(const std::string& root, uint16_t vendor);

// Whether the slot's vendor file still names `vendor`: an index from an
// earlier listing must not describe a device that has taken its place.
bool HasVendor(const std::string& root, const std::string& slot, uint16_t vendor);

// Device ID and base of one device folder, or nothing if a file is missing,
// unreadable, too long or malformed, or the base is not usable.
std::optional<CardInfo> ReadCard(const std::string& root, const std::string& slot);

// A value read from a device folder, or why there is none.
template <typename T> struct FileValue {
    std::optional<T> Value;
    FileError Error = FileError::None;
};
// The device file of one device folder, parsed.
FileValue<uint16_t> ReadDeviceId(const std::string& root, const std::string& slot);
// The resource file of one device folder, parsed.
FileValue<std::vector<Resource>> ReadResources(const std::string& root, const std::string& slot);

// The enable file holds the kernel's enable count in decimal: 0 means the
// device is disabled. Nothing if the file is missing or malformed.
std::optional<uint32_t> ParseDecimal(std::string_view text);
FileValue<uint32_t> ReadEnableCount(const std::string& root, const std::string& slot);

// The kernel driver bound to a device: the last part of its driver link,
// which must lead to a folder (a link to itself or to nothing names no
// driver: it cannot be read).
enum class DriverState { Bound, Unbound, Unreadable };
struct DriverLink {
    DriverState State = DriverState::Unreadable;
    std::string Name;
};
DriverLink ReadDriver(const std::string& root, const std::string& slot);

// The file's whole content if it is a regular file of at most `cap` bytes.
std::optional<std::string> ReadBounded(int dirFd, const char* name, std::size_t cap);
// The same, saying why it failed (a file over the cap is Malformed).
FileValue<std::string> ReadBoundedFile(int dirFd, const char* name, std::size_t cap);

// A read of the card's own base range through the device folder's resourceN
// file, the one of the range the base rule chooses. For an I/O range the
// kernel turns a read of 1, 2 or 4 bytes at an offset of that file into one
// port read at base + offset; in a fake tree the file is plain and its bytes
// stand for the ports. The file is only ever opened for reading: a read
// must never disturb a card that equipment relies on.
enum class PortError {
    None,
    NoRange,    // no base range, or one that is not assigned
    NotIo,      // the range is memory, which the kernel does not read this way
    Outside,    // offset + width reaches past the end of the range
    Missing,    // the device folder or its resourceN file is not there
    Denied,     // permission to read the file is denied (it is root's)
    Short,      // the file ends before offset + width
    NotAFile,   // a link, a device, a FIFO or a folder stands where the file should
    Unreadable, // a failed read, a malformed resource file
};
struct PortValue {
    std::optional<uint32_t> Value;
    PortError Error = PortError::None;
};
// `width` is 1, 2 or 4; the bytes read are little-endian, as the ports are.
PortValue ReadPort(const std::string& root, const std::string& slot, uint64_t offset,
                   unsigned width);
// "resource0": the file ReadPort reads for this device, or nothing when the
// device has no range to read (for the messages that name it).
std::optional<std::string> PortFileName(const std::string& root, const std::string& slot);

} // namespace kobrix
