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
    void LoadFromResource(const String& name);
    String Resource() const { return FResource; }

    TNotifyEvent OnChange;

private:
    void Adopt(std::unique_ptr<TGraphic> graphic);
    void Changed();

    std::unique_ptr<TGraphic> FGraphic;
    String FResource;
};
