#include "PciSysfs.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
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

// O_NONBLOCK: a FIFO planted in the tree must not block the open.
constexpr int kOpenFlags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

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

std::optional<uint32_t> SelectBase(const std::vector<Resource>& resources) {
    constexpr std::size_t kBars = 6;
    const std::size_t bars = std::min(resources.size(), kBars);
    if (bars == 0)
        return std::nullopt;
    const Resource* chosen = &resources[0];
    for (std::size_t i = 0; i < bars; ++i) {
        if (resources[i].Flags & kResourceIo) {
            chosen = &resources[i];
            break;
        }
    }
    // The kernel writes zero flags for a BAR the device does not implement.
    if (chosen->Flags == 0 || chosen->Start > UINT32_MAX)
        return std::nullopt;
    return static_cast<uint32_t>(chosen->Start);
}

std::optional<std::string> ReadBounded(int dirFd, const char* name, std::size_t cap) {
    Fd fd(openat(dirFd, name, kOpenFlags));
    if (fd.Get() < 0)
        return std::nullopt;
    struct stat st;
    if (fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    // One byte more than allowed tells an over-long file from one that fits.
    std::string data(cap + 1, '\0');
    std::size_t got = 0;
    while (got < data.size()) {
        const ssize_t n = read(fd.Get(), data.data() + got, data.size() - got);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return std::nullopt;
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    if (got > cap)
        return std::nullopt;
    data.resize(got);
    return data;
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

std::optional<uint16_t> ReadId(int deviceFd, const char* name) {
    const auto text = ReadBounded(deviceFd, name, kMaxIdFileBytes);
    return text ? ParseId(*text) : std::nullopt;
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
    if (devices.Get() < 0)
        return StateOfError(errno);
    std::vector<std::string> slots;
    return ScanSlots(devices.Get(), slots);
}

std::vector<std::string> ListCards(const std::string& root, uint16_t vendor) {
    Fd devices(OpenDevicesDir(root));
    if (devices.Get() < 0)
        return {};
    std::vector<std::string> slots;
    if (ScanSlots(devices.Get(), slots) != TreeState::Readable)
        return {};

    std::vector<std::string> cards;
    for (const std::string& slot : slots) {
        Fd device(openat(devices.Get(), slot.c_str(), kOpenFlags | O_DIRECTORY));
        if (device.Get() < 0)
            continue;
        if (ReadId(device.Get(), "vendor") == vendor)
            cards.push_back(slot);
    }
    return cards;
}

std::optional<uint16_t> ReadDeviceId(const std::string& root, const std::string& slot) {
    Fd device(OpenDevice(root, slot));
    return device.Get() < 0 ? std::nullopt : ReadId(device.Get(), "device");
}

std::optional<std::vector<Resource>> ReadResources(const std::string& root,
                                                   const std::string& slot) {
    Fd device(OpenDevice(root, slot));
    if (device.Get() < 0)
        return std::nullopt;
    const auto text = ReadBounded(device.Get(), "resource", kMaxResourceFileBytes);
    return text ? ParseResource(*text) : std::nullopt;
}

std::optional<CardInfo> ReadCard(const std::string& root, const std::string& slot) {
    const auto deviceId = ReadDeviceId(root, slot);
    if (!deviceId)
        return std::nullopt;
    const auto resources = ReadResources(root, slot);
    const auto base = resources ? SelectBase(*resources) : std::nullopt;
    if (!base)
        return std::nullopt;
    return CardInfo{*deviceId, *base};
}

std::optional<uint32_t> SelectIoBase(const std::vector<Resource>& resources) {
    constexpr std::size_t kBars = 6;
    for (std::size_t i = 0; i < std::min(resources.size(), kBars); ++i) {
        const Resource& r = resources[i];
        if ((r.Flags & kResourceIo) && r.Start != 0)
            return r.Start > UINT32_MAX ? std::nullopt : std::optional<uint32_t>(r.Start);
    }
    return std::nullopt;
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

std::optional<uint32_t> ReadEnableCount(const std::string& root, const std::string& slot) {
    Fd device(OpenDevice(root, slot));
    if (device.Get() < 0)
        return std::nullopt;
    const auto text = ReadBounded(device.Get(), "enable", kMaxIdFileBytes);
    return text ? ParseDecimal(*text) : std::nullopt;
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
    const std::string_view link(target, static_cast<std::size_t>(n));
    const std::string_view name = link.substr(link.rfind('/') + 1);
    if (name.empty() || name == "." || name == "..")
        return {};
    return {DriverState::Bound, std::string(name)};
}

} // namespace kobrix
