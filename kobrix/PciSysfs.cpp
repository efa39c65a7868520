#include "PciSysfs.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kobrix {

namespace {

// Consumes 1 to maxDigits hex digits from the front of `text`; more digits
// than that is no number at all. No sign, no prefix, no white space.
std::optional<uint64_t> TakeHex(std::string_view& text, std::size_t maxDigits) {
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    const auto digits = static_cast<std::size_t>(end - text.data());
    if (error != std::errc() || digits == 0 || digits > maxDigits)
        return std::nullopt;
    text.remove_prefix(digits);
    return value;
}

bool TakePrefix(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix))
        return false;
    text.remove_prefix(prefix.size());
    return true;
}

class Fd {
public:
    explicit Fd(int fd) : FFd(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (FFd >= 0)
            close(FFd);
    }
    int Get() const { return FFd; }
    int Release() {
        const int fd = FFd;
        FFd = -1;
        return fd;
    }

private:
    int FFd;
};

// O_NONBLOCK: a FIFO planted in the tree must not block the open of a
// folder (nothing else is opened without looking at it first).
constexpr int kOpenFlags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

// Opens `name` in the folder `dirFd` for reading, only if it is a regular
// file itself. The name is first looked up without following a link and
// without opening what it names (O_PATH does not call a device's open, and
// a FIFO's writer is not waited for); only a regular file is then opened,
// through /proc/self/fd, which reopens the very file that was looked at, so
// nothing can be put in its place between the look and the open. A link, a
// device, a FIFO, a socket or a folder is NotAFile; -1 with `error` set
// when nothing was opened.
int OpenRegularFile(int dirFd, const char* name, FileError& error) {
    Fd path(openat(dirFd, name, O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (path.Get() < 0) {
        error = FileErrorOf(errno);
        return -1;
    }
    struct stat st;
    if (fstat(path.Get(), &st) != 0) {
        error = FileErrorOf(errno);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        error = FileError::NotAFile;
        return -1;
    }
    char self[32];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", path.Get());
    const int fd = open(self, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        // Without /proc there is no way to open the file that was looked
        // at; that is no missing file of the tree.
        const FileError reopen = FileErrorOf(errno);
        error = reopen == FileError::Denied ? reopen : FileError::Unreadable;
        return -1;
    }
    error = FileError::None;
    return fd;
}

} // namespace

std::optional<uint16_t> ParseId(std::string_view text) {
    if (text.ends_with('\n'))
        text.remove_suffix(1);
    if (!TakePrefix(text, "0x"))
        TakePrefix(text, "0X");
    const auto value = TakeHex(text, 4);
    if (!value || !text.empty())
        return std::nullopt;
    return static_cast<uint16_t>(*value);
}

std::optional<std::vector<Resource>> ParseResource(std::string_view text) {
    std::vector<Resource> lines;
    while (!text.empty()) {
        if (lines.size() == kMaxResourceLines)
            return std::nullopt;
        uint64_t fields[3];
        for (int i = 0; i < 3; ++i) {
            const auto value = TakePrefix(text, "0x") ? TakeHex(text, 16) : std::nullopt;
            if (!value || !TakePrefix(text, i < 2 ? " " : "\n"))
                return std::nullopt;
            fields[i] = *value;
        }
        const Resource r{fields[0], fields[1], fields[2]};
        if (r.End < r.Start)
            return std::nullopt;
        lines.push_back(r);
    }
    if (lines.empty())
        return std::nullopt;
    return lines;
}

bool IsAssigned(const Resource& range) {
    // The kernel writes zero flags for a BAR the device does not implement.
    return range.Flags != 0 && (range.Flags & (kResourceUnset | kResourceDisabled)) == 0 &&
           range.Start != 0;
}

std::optional<std::size_t> BaseBarIndex(const std::vector<Resource>& resources) {
    constexpr std::size_t kBars = 6;
    const std::size_t bars = std::min(resources.size(), kBars);
    if (bars == 0)
        return std::nullopt;
    for (std::size_t i = 0; i < bars; ++i) {
        if (resources[i].Flags & kResourceIo)
            return i;
    }
    return 0;
}

CardBase ChooseBase(const std::vector<Resource>& resources) {
    const auto index = BaseBarIndex(resources);
    if (!index)
        return {};
    const Resource* chosen = &resources[*index];
    const bool io = (chosen->Flags & kResourceIo) != 0;
    if (chosen->Flags == 0)
        return {BaseState::None, false, 0};
    if (!IsAssigned(*chosen))
        return {BaseState::Unassigned, io, chosen->Start};
    if (chosen->Start > UINT32_MAX)
        return {BaseState::Above32Bits, io, chosen->Start};
    return {io ? BaseState::Io : BaseState::Memory, io, chosen->Start};
}

FileError FileErrorOf(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return FileError::Missing;
    case EACCES:
    case EPERM:
        return FileError::Denied;
    case ELOOP:
    case EISDIR:
        return FileError::NotAFile;
    default:
        return FileError::Unreadable;
    }
}

std::optional<std::string> ReadBounded(int dirFd, const char* name, std::size_t cap) {
    return ReadBoundedFile(dirFd, name, cap).Value;
}

FileValue<std::string> ReadBoundedFile(int dirFd, const char* name, std::size_t cap) {
    FileError error = FileError::None;
    Fd fd(OpenRegularFile(dirFd, name, error));
    if (fd.Get() < 0)
        return {std::nullopt, error};
    // The file may have been swapped for another kind since it was looked
    // at; the open descriptor is what counts.
    struct stat st;
    if (fstat(fd.Get(), &st) != 0)
        return {std::nullopt, FileErrorOf(errno)};
    if (!S_ISREG(st.st_mode))
        return {std::nullopt, FileError::NotAFile};
    // One byte more than allowed tells an over-long file from one that fits.
    std::string data(cap + 1, '\0');
    std::size_t got = 0;
    while (got < data.size()) {
        const ssize_t n = read(fd.Get(), data.data() + got, data.size() - got);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return {std::nullopt, FileErrorOf(errno)};
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    if (got > cap)
        return {std::nullopt, FileError::Malformed};
    data.resize(got);
    return {std::move(data), FileError::None};
}

namespace {

int OpenDevicesDir(const std::string& root) {
    const std::string path = root + "/devices";
    return open(path.c_str(), kOpenFlags | O_DIRECTORY);
}

int OpenDevice(const std::string& root, const std::string& slot) {
    Fd devices(OpenDevicesDir(root));
    if (devices.Get() < 0)
        return -1;
    return openat(devices.Get(), slot.c_str(), kOpenFlags | O_DIRECTORY);
}

// A file of the device folder, parsed by `parse`.
template <typename T, typename Parse>
FileValue<T> ReadParsed(int deviceFd, const char* name, std::size_t cap, Parse parse) {
    const FileValue<std::string> text = ReadBoundedFile(deviceFd, name, cap);
    if (!text.Value)
        return {std::nullopt, text.Error};
    auto value = parse(*text.Value);
    if (!value)
        return {std::nullopt, FileError::Malformed};
    return {std::move(*value), FileError::None};
}

FileValue<uint16_t> ReadId(int deviceFd, const char* name) {
    return ReadParsed<uint16_t>(deviceFd, name, kMaxSmallFileBytes, ParseId);
}

// A file of the device folder `slot`, parsed.
template <typename T, typename Read>
FileValue<T> ReadFromDevice(const std::string& root, const std::string& slot, Read read) {
    Fd device(OpenDevice(root, slot));
    if (device.Get() < 0)
        return {std::nullopt, FileErrorOf(errno)};
    return read(device.Get());
}

TreeState StateOfError(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return TreeState::Missing;
    case EACCES:
    case EPERM:
        return TreeState::Denied;
    default:
        return TreeState::Invalid;
    }
}

// The entries of an open devices folder, sorted.
TreeState ScanSlots(int devicesFd, std::vector<std::string>& slots) {
    // closedir closes the descriptor, so the scan gets its own copy.
    Fd scanFd(dup(devicesFd));
    if (scanFd.Get() < 0)
        return TreeState::Invalid;
    DIR* dir = fdopendir(scanFd.Get());
    if (!dir)
        return StateOfError(errno);
    scanFd.Release();
    errno = 0;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        if (slots.size() == kMaxDeviceEntries) {
            closedir(dir);
            return TreeState::Invalid;
        }
        slots.emplace_back(entry->d_name);
    }
    const int error = errno;
    closedir(dir);
    if (error != 0)
        return StateOfError(error);
    std::sort(slots.begin(), slots.end());
    return TreeState::Readable;
}

} // namespace

TreeState ProbeTree(const std::string& root) {
    Fd devices(OpenDevicesDir(root));
    if (devices.Get() < 0) {
        const TreeState state = StateOfError(errno);
        if (state != TreeState::Missing)
            return state;
        // Which part is missing decides what the user is told to fix.
        struct stat st;
        if (stat(root.c_str(), &st) != 0)
            return errno == ENOENT ? TreeState::NoFolder : StateOfError(errno);
        return S_ISDIR(st.st_mode) ? TreeState::Missing : TreeState::NotAFolder;
    }
    std::vector<std::string> slots;
    return ScanSlots(devices.Get(), slots);
}

Listing ListDevices(const std::string& root, uint16_t vendor) {
    Listing listing;
    Fd devices(OpenDevicesDir(root));
    if (devices.Get() < 0) {
        listing.State = StateOfError(errno);
        return listing;
    }
    std::vector<std::string> slots;
    listing.State = ScanSlots(devices.Get(), slots);
    if (listing.State != TreeState::Readable)
        return listing;

    for (const std::string& slot : slots) {
        Fd device(openat(devices.Get(), slot.c_str(), kOpenFlags | O_DIRECTORY));
        const FileValue<uint16_t> id = device.Get() < 0
                                           ? FileValue<uint16_t>{std::nullopt, FileErrorOf(errno)}
                                           : ReadId(device.Get(), "vendor");
        if (id.Value) {
            if (*id.Value == vendor)
                listing.Slots.push_back(slot);
        } else if (id.Error == FileError::Denied || id.Error == FileError::Unreadable) {
            ++listing.Unreadable;
        } else if (listing.Malformed++ == 0) {
            listing.FirstMalformed = slot;
        }
    }
    return listing;
}

bool HasVendor(const std::string& root, const std::string& slot, uint16_t vendor) {
    const auto id =
        ReadFromDevice<uint16_t>(root, slot, [](int fd) { return ReadId(fd, "vendor"); });
    return id.Value == vendor;
}

FileValue<uint16_t> ReadDeviceId(const std::string& root, const std::string& slot) {
    return ReadFromDevice<uint16_t>(root, slot, [](int fd) { return ReadId(fd, "device"); });
}

FileValue<std::vector<Resource>> ReadResources(const std::string& root, const std::string& slot) {
    return ReadFromDevice<std::vector<Resource>>(root, slot, [](int fd) {
        return ReadParsed<std::vector<Resource>>(fd, "resource", kMaxResourceFileBytes,
                                                 ParseResource);
    });
}

std::optional<CardInfo> ReadCard(const std::string& root, const std::string& slot) {
    const auto deviceId = ReadDeviceId(root, slot).Value;
    if (!deviceId)
        return std::nullopt;
    const auto resources = ReadResources(root, slot).Value;
    const CardBase base = resources ? ChooseBase(*resources) : CardBase{};
    if (!base.Usable())
        return std::nullopt;
    return CardInfo{*deviceId, static_cast<uint32_t>(base.Start)};
}

std::optional<uint32_t> ParseDecimal(std::string_view text) {
    if (text.ends_with('\n'))
        text.remove_suffix(1);
    if (text.empty() || text.size() > 10)
        return std::nullopt;
    uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    if (value > UINT32_MAX)
        return std::nullopt;
    return static_cast<uint32_t>(value);
}

FileValue<uint32_t> ReadEnableCount(const std::string& root, const std::string& slot) {
    return ReadFromDevice<uint32_t>(root, slot, [](int fd) {
        return ReadParsed<uint32_t>(fd, "enable", kMaxSmallFileBytes, ParseDecimal);
    });
}

DriverLink ReadDriver(const std::string& root, const std::string& slot) {
    Fd device(OpenDevice(root, slot));
    if (device.Get() < 0)
        return {};
    char target[PATH_MAX];
    const ssize_t n = readlinkat(device.Get(), "driver", target, sizeof target);
    if (n < 0)
        return {errno == ENOENT ? DriverState::Unbound : DriverState::Unreadable, {}};
    // A target that fills the buffer may have been cut short.
    if (static_cast<std::size_t>(n) >= sizeof target)
        return {};
    // The link must lead to a driver's folder: one that loops or leads
    // nowhere names no driver, whatever its last part says.
    struct stat st;
    if (fstatat(device.Get(), "driver", &st, 0) != 0 || !S_ISDIR(st.st_mode))
        return {};
    const std::string_view link(target, static_cast<std::size_t>(n));
    const std::string_view name = link.substr(link.rfind('/') + 1);
    if (name.empty() || name == "." || name == "..")
        return {};
    return {DriverState::Bound, std::string(name)};
}

namespace {

PortError PortErrorOf(FileError error) {
    switch (error) {
    case FileError::Missing:
        return PortError::Missing;
    case FileError::Denied:
        return PortError::Denied;
    case FileError::NotAFile:
        return PortError::NotAFile;
    case FileError::None:
    case FileError::Malformed:
    case FileError::Unreadable:
        break;
    }
    return PortError::Unreadable;
}

// The chosen range's line and its index, or why there is no range to read.
struct ChosenRange {
    Resource Range;
    std::size_t Index = 0;
    PortError Error = PortError::None;
};
ChosenRange ChooseRange(const std::vector<Resource>& resources) {
    const CardBase base = ChooseBase(resources);
    if (base.State == BaseState::None || base.State == BaseState::Unassigned)
        return {{}, 0, PortError::NoRange};
    const std::size_t index = *BaseBarIndex(resources);
    if (!base.IsIo)
        return {{}, index, PortError::NotIo};
    return {resources[index], index, PortError::None};
}

std::string ResourceFileName(std::size_t index) {
    return "resource" + std::to_string(index);
}

// Exactly `width` bytes at `offset`, in one read: the kernel turns one read
// into one port access of that width and refuses any other size.
PortValue ReadAt(int deviceFd, const std::string& name, uint64_t offset, unsigned width) {
    FileError error = FileError::None;
    Fd fd(OpenRegularFile(deviceFd, name.c_str(), error));
    if (fd.Get() < 0)
        return {std::nullopt, PortErrorOf(error)};
    struct stat st;
    if (fstat(fd.Get(), &st) != 0)
        return {std::nullopt, PortError::Unreadable};
    if (!S_ISREG(st.st_mode))
        return {std::nullopt, PortError::NotAFile};
    unsigned char bytes[4] = {};
    ssize_t n;
    do
        n = pread(fd.Get(), bytes, width, static_cast<off_t>(offset));
    while (n < 0 && errno == EINTR);
    if (n < 0)
        return {std::nullopt, PortErrorOf(FileErrorOf(errno))};
    if (static_cast<unsigned>(n) < width)
        return {std::nullopt, PortError::Short};
    uint32_t value = 0;
    for (unsigned i = 0; i < width; ++i)
        value |= static_cast<uint32_t>(bytes[i]) << (8 * i);
    return {value, PortError::None};
}

} // namespace

PortValue ReadPort(const std::string& root, const std::string& slot, uint64_t offset,
                   unsigned width) {
    if (width != 1 && width != 2 && width != 4)
        return {std::nullopt, PortError::Outside};
    Fd device(OpenDevice(root, slot));
    if (device.Get() < 0)
        return {std::nullopt, PortErrorOf(FileErrorOf(errno))};
    const auto resources = ReadParsed<std::vector<Resource>>(device.Get(), "resource",
                                                             kMaxResourceFileBytes, ParseResource);
    if (!resources.Value)
        return {std::nullopt, PortErrorOf(resources.Error)};
    const ChosenRange chosen = ChooseRange(*resources.Value);
    if (chosen.Error != PortError::None)
        return {std::nullopt, chosen.Error};
    // The last offset in the range; End >= Start, and counting the length
    // instead would overflow for a range that spans all 64 bits.
    const uint64_t last = chosen.Range.End - chosen.Range.Start;
    if (offset > last || width - 1 > last - offset)
        return {std::nullopt, PortError::Outside};
    return ReadAt(device.Get(), ResourceFileName(chosen.Index), offset, width);
}

std::optional<std::string> PortFileName(const std::string& root, const std::string& slot) {
    const auto resources = ReadResources(root, slot).Value;
    if (!resources)
        return std::nullopt;
    const ChosenRange chosen = ChooseRange(*resources);
    if (chosen.Error != PortError::None)
        return std::nullopt;
    return ResourceFileName(chosen.Index);
}

} // namespace kobrix
