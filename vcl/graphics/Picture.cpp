#include "Picture.h"

#include "Jpeg.h"

#include <QFile>
#include <QGuiApplication>

namespace {

bool IsJpeg(const QByteArray& bytes) {
    return bytes.size() >= 2 && uint8_t(bytes[0]) == 0xFF && uint8_t(bytes[1]) == 0xD8;
}

} // namespace

TPicture::~TPicture() = default;

void TPicture::SetGraphic(TGraphic* graphic) {
    Adopt(graphic ? std::unique_ptr<TGraphic>(graphic->Clone()) : nullptr);
}

void TPicture::Assign(const TPicture* source) {
    if (source == this)
        return;
    FResource = source ? source->FResource : String();
    SetGraphic(source ? source->Graphic() : nullptr);
    FDenseBytes = source ? source->FDenseBytes : QByteArray();
}

void TPicture::LoadFromBytes(const QByteArray& bytes) {
    if (!IsJpeg(bytes))
        throw EInvalidGraphic(QStringLiteral("Unknown picture file format (not a JPEG)"));
    auto jpeg = std::make_unique<TJPEGImage>();
    jpeg->LoadFromBytes(bytes);
    Adopt(std::move(jpeg));
}

void TPicture::LoadFromResource(const String& name) {
    // Only the program's own embedded resources: a layout never reaches the
    // file system.
    QFile file(QStringLiteral(":/") + name);
    if (name.isEmpty() || name.contains(QStringLiteral("..")) || !file.open(QIODevice::ReadOnly))
        throw EInvalidGraphic(QStringLiteral("Picture resource '%1' not found").arg(name));
    const int dot = name.lastIndexOf(u'.');
    const String dense =
        dot > name.lastIndexOf(u'/') ? name.left(dot) + "@2x" + name.mid(dot) : name + "@2x";
    QFile denseFile(QStringLiteral(":/") + dense);
    const QByteArray bytes = file.readAll();
    // On a dense screen the denser twin is what shows, so this picture's own
    // pixels wait until something asks for them (the setup sheet, a copy).
    // Decoded at start they cost the card photograph's first frame at scale
    // 2 about 3 ms and 0.65 MB that it never used.
    if (denseFile.exists() && IsJpeg(bytes) && qGuiApp && qGuiApp->devicePixelRatio() > 1.0) {
        auto jpeg = std::make_unique<TJPEGImage>();
        jpeg->LoadHeaderFromBytes(bytes);
        Adopt(std::move(jpeg));
    } else {
        LoadFromBytes(bytes);
    }
    FResource = name;
    if (denseFile.open(QIODevice::ReadOnly))
        FDenseBytes = denseFile.readAll();
}

TGraphic* TPicture::GraphicForDevice(int width, int height) {
    if (!FGraphic || (width == FGraphic->Width() && height == FGraphic->Height()) ||
        FDenseBytes.isEmpty())
        return FGraphic.get();
    if (!FDense) {
        // A denser picture that does not decode, or does not show the same
        // shape, is passed over: the picture itself is still right.
        TJPEGImage jpeg;
        try {
            jpeg.LoadFromBytes(FDenseBytes);
        } catch (const EInvalidGraphic&) {
            FDenseBytes.clear();
            return FGraphic.get();
        }
        if (int64_t(jpeg.Width()) * FGraphic->Height() !=
            int64_t(jpeg.Height()) * FGraphic->Width()) {
            FDenseBytes.clear();
            return FGraphic.get();
        }
        FDense = std::make_unique<TBitmap>(jpeg.Bitmap());
    }
    if (width == FDense->Width() && height == FDense->Height())
        return FDense.get();
    if (!FDenseScaled || FDenseScaled->Width() != width || FDenseScaled->Height() != height)
        FDenseScaled = FDense->Resampled(width, height);
    return FDenseScaled.get();
}

void TPicture::Adopt(std::unique_ptr<TGraphic> graphic) {
    FDense.reset();
    FDenseScaled.reset();
    FDenseBytes.clear();
    FGraphic = std::move(graphic);
    if (FGraphic)
        FGraphic->OnChange = [this] { Changed(); };
    Changed();
}

void TPicture::Changed() {
    if (OnChange)
        OnChange(this);
}
