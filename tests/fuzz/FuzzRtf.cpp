// Feeds arbitrary bytes to the RTF reader. A clean ERtfError is the expected
// outcome for most inputs; a crash, a hang, a leak or output larger than the
// input is a fault. Rendering is left out on purpose: it touches the font
// system, whose caches look like leaks at exit, and reads nothing itself.

#include "vcl/formats/RtfReader.h"

#include <QByteArray>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const TRichText text = ReadRtf(bytes);
        // Every character and every paragraph costs at least one input byte.
        qsizetype produced = 0;
        for (const TRichParagraph& p : text.Paragraphs)
            for (const TRichRun& run : p.Runs)
                produced += run.Text.size();
        if (produced > bytes.size() || text.Paragraphs.size() > bytes.size() + 1)
            std::abort();
    } catch (const ERtfError& e) {
        static const bool verbose = std::getenv("FUZZ_RTF_VERBOSE") != nullptr;
        if (verbose)
            std::fprintf(stderr, "%s\n", e.what());
    }
    return 0;
}
