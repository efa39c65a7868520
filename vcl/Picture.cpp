/*
 * Setting, copying and loading all end in Adopt, which takes the new graphic, hooks its change
 * event and passes the change on, so a load that throws earlier leaves the old graphic in place.
 */
#include "Picture.h"

#include "Jpeg.h"

#include <QFile>

TPicture::~TPicture() = default;

void TPicture::SetGraphic(TGraphic* graphic) {
    Adopt(graphic ? std::unique_ptr<TGraphic>(graphic->Clone()) : nullptr);
}

void TPicture::Assign(const TPicture* source) {
    if (source == this)
        return;
    // The name is set before the graphic, as SetGraphic raises OnChange and a handler may read
    // Resource.
    FResource = source ? source->FResource : String();
    SetGraphic(source ? source->Graphic() : nullptr);
}

void TPicture::LoadFromBytes(const QByteArray& bytes) {
    // The size is tested first, as indexing a shorter array would read past its end.
    const bool isJpeg = bytes.size() >= 2 && uint8_t(bytes[0]) == 0xFF && uint8_t(bytes[1]) == 0xD8;
    if (!isJpeg)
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
    LoadFromBytes(file.readAll());
    // Reached only when the bytes were accepted, so a failed load keeps the old name.
    FResource = name;
}

void TPicture::Adopt(std::unique_ptr<TGraphic> graphic) {
    FGraphic = std::move(graphic);
    if (FGraphic)
        FGraphic->OnChange = [this] { Changed(); };
    Changed();
}

void TPicture::Changed() {
    if (OnChange)
        OnChange(this);
}
