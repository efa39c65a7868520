// Feeds arbitrary bytes to the JPEG decoder, directly, header first, and
// through a picture. A bad file must come out as an exception.

#include "vcl/graphics/Jpeg.h"
#include "vcl/graphics/Picture.h"

#include <QByteArray>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        TJPEGImage jpeg;
        jpeg.LoadFromBytes(bytes);
        // A decoded image must have the size it claims, in every row.
        if (jpeg.Width() > 0 && jpeg.Height() > 0) {
            volatile uint32_t sink =
                static_cast<uint32_t*>(jpeg.Bitmap().ScanLine(jpeg.Height() - 1))[jpeg.Width() - 1];
            (void)sink;
        }
    } catch (const Exception&) {
    }
    try {
        // The header alone first, the pixels at first use: what it claimed
        // must hold for the pixels decoded later.
        TJPEGImage jpeg;
        jpeg.LoadHeaderFromBytes(bytes);
        const int width = jpeg.Width(), height = jpeg.Height();
        TBitmap& bitmap = jpeg.Bitmap();
        if (bitmap.Width() != width || bitmap.Height() != height)
            __builtin_trap();
    } catch (const Exception&) {
    }
    try {
        TPicture picture;
        picture.LoadFromBytes(bytes);
    } catch (const Exception&) {
    }
    return 0;
}
