// Feeds arbitrary bytes to the driver library's readers of the PCI tree's
// vendor, device and resource text. Besides not crashing, whatever they accept
// must be something the kernel could have written.

#include "kobrix/PciSysfs.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    if (const auto id = kobrix::ParseId(text)) {
        // At most "0x" + 4 digits + newline, and the digits mean the value.
        if (text.size() > 7)
            std::abort();
        char again[16];
        std::snprintf(again, sizeof again, "0x%x", *id);
        if (kobrix::ParseId(again) != id)
            std::abort();
    }

    if (const auto lines = kobrix::ParseResource(text)) {
        if (lines->empty() || lines->size() > kobrix::kMaxResourceLines)
            std::abort();
        std::string written;
        for (const auto& r : *lines) {
            if (r.End < r.Start)
                std::abort();
            char line[64];
            std::snprintf(line, sizeof line, "0x%016llx 0x%016llx 0x%016llx\n",
                          static_cast<unsigned long long>(r.Start),
                          static_cast<unsigned long long>(r.End),
                          static_cast<unsigned long long>(r.Flags));
            written += line;
        }
        if (kobrix::ParseResource(written) != lines)
            std::abort();
        if (const kobrix::CardBase base = kobrix::ChooseBase(*lines); base.Usable()) {
            bool found = false;
            for (std::size_t i = 0; i < lines->size() && i < 6; ++i)
                found =
                    found || ((*lines)[i].Start == base.Start && kobrix::IsAssigned((*lines)[i]));
            if (!found || base.Start > UINT32_MAX)
                std::abort();
        }
    }
    return 0;
}
