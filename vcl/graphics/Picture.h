#pragma once

#include "Graphics.h"

#include <QByteArray>
#include <memory>

// Holds one graphic and tells its owner when it changes.
class TPicture : public QObject {
    Q_OBJECT
    // A layout names the picture as an embedded resource.
    Q_PROPERTY(QString Resource READ Resource WRITE LoadFromResource)

public:
    TPicture() = default;
    ~TPicture() override;

    TGraphic* Graphic() const { return FGraphic.get(); }
    // Takes ownership of a copy of the graphic, or clears the picture.
    void SetGraphic(TGraphic* graphic);
    int Width() const { return FGraphic ? FGraphic->Width() : 0; }
    int Height() const { return FGraphic ? FGraphic->Height() : 0; }
    void Assign(const TPicture* source);

    // Reads a JPEG or any image the toolkit reads; raises EInvalidGraphic
    // with the reason when the bytes are not a picture.
    void LoadFromBytes(const QByteArray& bytes);
    // A resource named NAME@2x.EXT beside it is the same picture at twice the
    // pixels, for high-resolution screens; it is read only when one asks.
    void LoadFromResource(const String& name);
    String Resource() const { return FResource; }

    // The picture to copy one to one into a rectangle of this many device
    // pixels: the graphic itself when that is its size or when there is no
    // denser picture, else the denser one, scaled smoothly to the size
    // unless it already has it. Scaled copies are kept for the next paint.
    TGraphic* GraphicForDevice(int width, int height);
    bool HasDense() const { return !FDenseBytes.isEmpty(); }

    TNotifyEvent OnChange;

private:
    void Adopt(std::unique_ptr<TGraphic> graphic);
    void Changed();

    std::unique_ptr<TGraphic> FGraphic;
    String FResource;
    QByteArray FDenseBytes;
    std::unique_ptr<TBitmap> FDense;
    std::unique_ptr<TBitmap> FDenseScaled;
};
