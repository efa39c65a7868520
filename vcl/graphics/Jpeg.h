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
    int Width() const override { return FBitmap.Width(); }
    int Height() const override { return FBitmap.Height(); }
    void Draw(TCanvas* canvas, const TRect& rect) override { FBitmap.Draw(canvas, rect); }
    TGraphic* Clone() const override { return new TJPEGImage(*this); }

    bool ProgressiveEncoding() const { return FProgressive; }
    TBitmap& Bitmap() { return FBitmap; }

    // Raises EJPEGError with the decoder's message for anything that is not a
    // complete JPEG, a truncated file included. Nothing is changed then.
    void LoadFromBytes(const QByteArray& bytes);

    // Limits that keep a hostile file from taking the memory or the time.
    static constexpr int MaxSide = 16384;
    static constexpr int64_t MaxPixels = 64LL * 1024 * 1024;
    static constexpr int MaxScans = 1000;

private:
    TBitmap FBitmap;
    bool FProgressive = false;
};
