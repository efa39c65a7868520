#pragma once

// A PCI tree in a temporary folder, shaped like the kernel's: <root>/devices/
// <slot>/ with vendor, device, resource and enable, plus the class, irq and
// config files that lspci also reads, so lspci can vouch for the shape, and
// the driver link of a device that a kernel driver has bound.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace fakepci {

namespace fs = std::filesystem;

struct Bar {
    uint64_t Start = 0;
    uint64_t End = 0;
    uint64_t Flags = 0;
};

constexpr uint64_t kIo = 0x40101;     // I/O, sized
constexpr uint64_t kMem32 = 0x40200;  // memory, 32-bit
constexpr uint64_t kMem64 = 0x140204; // memory, 64-bit

inline std::string Hex16(uint64_t v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "0x%016llx", static_cast<unsigned long long>(v));
    return buf;
}

// The resource text the kernel writes: 13 lines, unused ones all zero.
inline std::string ResourceText(const std::vector<Bar>& bars) {
    std::string text;
    for (std::size_t i = 0; i < 13; ++i) {
        const Bar b = i < bars.size() ? bars[i] : Bar{};
        text += Hex16(b.Start) + " " + Hex16(b.End) + " " + Hex16(b.Flags) + "\n";
    }
    return text;
}

inline std::string IdText(uint16_t id) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%04x\n", id);
    return buf;
}

inline void WriteFile(const fs::path& path, const std::string& data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
}

class Tree {
public:
    Tree() {
        char pattern[] = "/tmp/kobrix-pci-XXXXXX";
        const char* dir = mkdtemp(pattern);
        FRoot = fs::path(dir ? dir : "/nonexistent") / "bus" / "pci";
        fs::create_directories(FRoot / "devices");
        FTop = dir ? fs::path(dir) : fs::path();
    }
    ~Tree() {
        std::error_code ec;
        if (!FTop.empty())
            fs::remove_all(FTop, ec);
    }
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    // The sysfs root for both the library and lspci (-O sysfs.path=).
    const fs::path& Root() const { return FRoot; }
    fs::path Device(const std::string& slot) const { return FRoot / "devices" / slot; }

    // A well-formed device; the config space agrees with the resource file.
    void Add(const std::string& slot, uint16_t vendor, uint16_t device,
             const std::vector<Bar>& bars) {
        AddRaw(slot, IdText(vendor), IdText(device), ResourceText(bars));
        std::string config(64, '\0');
        auto put = [&](std::size_t at, uint64_t v, int bytes) {
            for (int i = 0; i < bytes; ++i)
                config[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
        };
        put(0, vendor, 2);
        put(2, device, 2);
        put(4, 0x0003, 2); // I/O and memory decoding on
        put(8, 0x01, 1);   // revision
        put(9, 0xff0000, 3);
        for (std::size_t i = 0; i < bars.size() && i < 6; ++i) {
            if (bars[i].Flags & 0x100)
                put(16 + 4 * i, bars[i].Start | 1, 4);
            else if (bars[i].Flags)
                put(16 + 4 * i, bars[i].Start | ((bars[i].Flags & 4) ? 4 : 0), 4);
        }
        WriteFile(Device(slot) / "config", config);
        WriteFile(Device(slot) / "enable", "1\n");
    }

    // The enable file as the kernel shows it: "0\n" for a disabled device.
    void SetEnable(const std::string& slot, const std::string& text) {
        WriteFile(Device(slot) / "enable", text);
    }

    // Binds a driver the way the kernel does: <root>/drivers/<name> and a
    // link to it from the device.
    void BindDriver(const std::string& slot, const std::string& name) {
        const fs::path driver = FRoot / "drivers" / name;
        fs::create_directories(driver);
        fs::create_symlink(fs::path("../../drivers") / name, Device(slot) / "driver");
    }

    // Whatever texts the test wants; a missing optional leaves the file out.
    void AddRaw(const std::string& slot, std::optional<std::string> vendor,
                std::optional<std::string> device, std::optional<std::string> resource) {
        const fs::path dir = Device(slot);
        fs::create_directories(dir);
        if (vendor)
            WriteFile(dir / "vendor", *vendor);
        if (device)
            WriteFile(dir / "device", *device);
        if (resource)
            WriteFile(dir / "resource", *resource);
        WriteFile(dir / "class", "0xff0000\n");
        WriteFile(dir / "irq", "0\n");
    }

private:
    fs::path FTop;
    fs::path FRoot;
};

// Points the library at a tree (and a vendor) for the life of the object.
class Env {
public:
    Env(const fs::path& root, const char* vendor = nullptr) {
        setenv("KOBRIX_PCI_SYSFS", root.c_str(), 1);
        if (vendor)
            setenv("KOBRIX_VENDOR_ID", vendor, 1);
        else
            unsetenv("KOBRIX_VENDOR_ID");
    }
    ~Env() {
        unsetenv("KOBRIX_PCI_SYSFS");
        unsetenv("KOBRIX_VENDOR_ID");
    }
    Env(const Env&) = delete;
    Env& operator=(const Env&) = delete;
};

} // namespace fakepci
