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

// The vendor and device files hold "0x8086\n"; the longest honest one is 7
// bytes. The resource file has one 57-byte line per resource (17 at most on
// current kernels).
constexpr std::size_t kMaxIdFileBytes = 64;
constexpr std::size_t kMaxResourceFileBytes = 4096;
constexpr std::size_t kMaxResourceLines = 64;
// A full PCI domain has 65536 functions; a directory far beyond that is not a
// PCI tree, and walking it would only waste time.
constexpr std::size_t kMaxDeviceEntries = 1u << 18;

constexpr uint64_t kResourceIo = 0x100;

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

// The first of the six BARs that is an I/O range, else BAR0. Fails when the
// chosen BAR is not in use or starts above 32 bits.
std::optional<uint32_t> SelectBase(const std::vector<Resource>& resources);

struct CardInfo {
    uint32_t DeviceId = 0;
    uint32_t Base = 0;
};

// Whether <root>/devices can be listed, and if not, the likeliest reason.
enum class TreeState { Readable, Missing, Denied, Invalid };
TreeState ProbeTree(const std::string& root);

// The slot names under <root>/devices whose vendor file names `vendor`, in
// slot order. Empty if the folder cannot be read or holds more than
// kMaxDeviceEntries entries.
std::vector<std::string> ListCards(const std::string& root, uint16_t vendor);

// Device ID and base of one device folder, or nothing if a file is missing,
// unreadable, too long or malformed.
std::optional<CardInfo> ReadCard(const std::string& root, const std::string& slot);

// The device file of one device folder, parsed; nothing if unreadable.
std::optional<uint16_t> ReadDeviceId(const std::string& root, const std::string& slot);
// The resource file of one device folder, parsed; nothing if unreadable.
std::optional<std::vector<Resource>> ReadResources(const std::string& root,
                                                   const std::string& slot);
// The first of the six BARs that is an assigned I/O range (the kernel shows
// an unassigned one with a zero start), if its start fits 32 bits.
std::optional<uint32_t> SelectIoBase(const std::vector<Resource>& resources);

// The enable file holds the kernel's enable count in decimal: 0 means the
// device is disabled. Nothing if the file is missing or malformed.
std::optional<uint32_t> ParseDecimal(std::string_view text);
std::optional<uint32_t> ReadEnableCount(const std::string& root, const std::string& slot);

// The kernel driver bound to a device: the last part of its driver link.
enum class DriverState { Bound, Unbound, Unreadable };
struct DriverLink {
    DriverState State = DriverState::Unreadable;
    std::string Name;
};
DriverLink ReadDriver(const std::string& root, const std::string& slot);

// The file's whole content if it is a regular file of at most `cap` bytes.
std::optional<std::string> ReadBounded(int dirFd, const char* name, std::size_t cap);

} // namespace kobrix
