#include "Jpeg.h"

#include <csetjmp>
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

namespace {

// libjpeg's own error handler ends the process. This one jumps back to the
// decoder with the message, so a bad file becomes an exception.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void ErrorExit(j_common_ptr info) {
    auto* err = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, err->message);
    std::longjmp(err->jump, 1);
}

// A file that ends early is only a warning to libjpeg, which then shows grey
// for the missing part. A truncated picture is an error here.
void EmitMessage(j_common_ptr info, int level) {
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        ErrorExit(info);
}

struct ScanLimit {
    jpeg_progress_mgr pub;
    int maxScans;
};

void ProgressMonitor(j_common_ptr info) {
    auto* limit = reinterpret_cast<ScanLimit*>(info->progress);
    auto* dinfo = reinterpret_cast<j_decompress_ptr>(info);
    if (dinfo->input_scan_number > limit->maxScans) {
        auto* err = reinterpret_cast<ErrorManager*>(info->err);
        std::snprintf(err->message, sizeof err->message,
                      "Too many scans in a progressive JPEG (more than %d)", limit->maxScans);
        std::longjmp(err->jump, 1);
    }
}

} // namespace

TJPEGImage::TJPEGImage(const TJPEGImage& other)
    : TGraphic(), FBitmap(other.FBitmap), FProgressive(other.FProgressive),
      FPending(other.FPending), FPendingWidth(other.FPendingWidth),
      FPendingHeight(other.FPendingHeight) {
    SetTransparent(other.Transparent());
}

// Nothing with a destructor may live in this function's frame between setjmp
// and the last libjpeg call: an error jumps straight back here. The image it
// decodes into lives in the caller's frame; the temporary that sizes it is
// gone before libjpeg runs again.
// With no image to decode into, only the header is read: the size and the
// limits are checked, the pixels are left.
static bool Decode(const QByteArray& bytes, QImage* out, int* width, int* height, bool* progressive,
                   char* message, size_t messageSize) {
    jpeg_decompress_struct info;
    ErrorManager err;
    ScanLimit limit;
    info.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = ErrorExit;
    err.pub.emit_message = EmitMessage;
    err.message[0] = 0;
    if (setjmp(err.jump)) {
        std::snprintf(message, messageSize, "%s", err.message);
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    limit.pub.progress_monitor = ProgressMonitor;
    limit.maxScans = TJPEGImage::MaxScans;
    info.progress = &limit.pub;
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (info.image_width > unsigned(TJPEGImage::MaxSide) ||
        info.image_height > unsigned(TJPEGImage::MaxSide) ||
        int64_t(info.image_width) * info.image_height > TJPEGImage::MaxPixels) {
        std::snprintf(err.message, sizeof err.message, "image too large (%ux%u)", info.image_width,
                      info.image_height);
        std::longjmp(err.jump, 1);
    }
    *width = int(info.image_width);
    *height = int(info.image_height);
    *progressive = jpeg_has_multiple_scans(&info);
    if (!out) {
        jpeg_destroy_decompress(&info);
        return true;
    }
    *out = QImage(int(info.image_width), int(info.image_height), QImage::Format_ARGB32);
    if (out->isNull()) {
        std::snprintf(err.message, sizeof err.message, "out of memory for %ux%u", info.image_width,
                      info.image_height);
        std::longjmp(err.jump, 1);
    }
    // Blue, green, red, fourth byte: exactly the layout of a 32-bit pixel word.
    info.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out->scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

namespace {

struct Header {
    int width = 0;
    int height = 0;
    bool progressive = false;
};

// The header, and the pixels too when IMAGE is given; raises EJPEGError.
Header DecodeOrRaise(const QByteArray& bytes, QImage* image) {
    if (bytes.isEmpty())
        throw EJPEGError(QStringLiteral("JPEG error: empty input"));
    char message[JMSG_LENGTH_MAX + 64] = {};
    Header header;
    if (!Decode(bytes, image, &header.width, &header.height, &header.progressive, message,
                sizeof message))
        throw EJPEGError(QStringLiteral("JPEG error: %1").arg(QString::fromLatin1(message)));
    return header;
}

} // namespace

void TJPEGImage::LoadFromBytes(const QByteArray& bytes) {
    QImage image;
    FProgressive = DecodeOrRaise(bytes, &image).progressive;
    FPending.clear();
    FBitmap.Adopt(std::move(image));
    Changed();
}

void TJPEGImage::LoadHeaderFromBytes(const QByteArray& bytes) {
    const Header header = DecodeOrRaise(bytes, nullptr);
    FProgressive = header.progressive;
    FPending = bytes;
    FPendingWidth = header.width;
    FPendingHeight = header.height;
    FBitmap.Adopt(QImage());
    Changed();
}

TBitmap& TJPEGImage::Bitmap() {
    // The header read well; the rest fails only in a damaged file, which
    // then stays unread and raises again at the next use.
    if (!FPending.isEmpty())
        LoadFromBytes(QByteArray(FPending));
    return FBitmap;
}
