#pragma once

#include "Graphics.h"

#include <QByteArray>

class EJPEGError : public EInvalidGraphic {
    using EInvalidGraphic::EInvalidGraphic;
};

// A JPEG picture, decoded once, straight into the 32-bit bitmap it keeps.
class TJPEGImage : public TGraphic {
public:
    TJPEGImage() = default;
    TJPEGImage(const TJPEGImage& other);
    TJPEGImage& operator=(const TJPEGImage&) = delete;

    String ClassName() const override { return QStringLiteral("TJPEGImage"); }
    int Width() const override { return FPending.isEmpty() ? FBitmap.Width() : FPendingWidth; }
    int Height() const override { return FPending.isEmpty() ? FBitmap.Height() : FPendingHeight; }
    void Draw(TCanvas* canvas, const TRect& rect) override { Bitmap().Draw(canvas, rect); }
    TGraphic* Clone() const override { return new TJPEGImage(*this); }

    bool ProgressiveEncoding() const { return FProgressive; }
    // The pixels, decoded now if only the header was read.
    TBitmap& Bitmap();
    bool PixelsDecoded() const { return FPending.isEmpty(); }

    // Raises EJPEGError with the decoder's message for anything that is not a
    // complete JPEG, a truncated file included. Nothing is changed then.
    void LoadFromBytes(const QByteArray& bytes);
    // Reads the header only (size, limits) and keeps the bytes: the pixels
    // are decoded when Bitmap or Draw first needs them, for a picture that
    // may never be shown. A header that does not read raises EJPEGError at
    // once; a fault further in the data raises it at that first use.
    void LoadHeaderFromBytes(const QByteArray& bytes);

    // Limits that keep a hostile file from taking the memory or the time.
    static constexpr int MaxSide = 16384;
    static constexpr int64_t MaxPixels = 64LL * 1024 * 1024;
    static constexpr int MaxScans = 1000;

private:
    TBitmap FBitmap;
    bool FProgressive = false;
    // The bytes of a picture whose header alone has been read.
    QByteArray FPending;
    int FPendingWidth = 0;
    int FPendingHeight = 0;
};
