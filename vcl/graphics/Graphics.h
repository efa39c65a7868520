#pragma once

// Pens, brushes, fonts and the canvas. The canvas draws with the Windows GDI
// conventions the drawing code is written for: a shape given by
// (X1, Y1, X2, Y2) covers X1..X2-1 and Y1..Y2-1, a clear pen draws no
// outline, and nothing is anti-aliased. It draws into 32-bit pixel words
// ($AARRGGBB), either a window's off-screen buffer or a bitmap.
//
// Coordinates are layout pixels. An image with a device pixel ratio other
// than 1 (a window on a high-resolution screen) is drawn at its own pixels:
// layout coordinate v of the image lands on device pixel round(v * ratio),
// so shapes that share an edge in layout pixels share it on the screen too,
// and outlines are as many device pixels wide as the pen is layout pixels
// times the ratio. At a ratio of 1 every pixel is what it always was.

#include "vcl/core/Events.h"
#include "vcl/core/Types.h"

#include <QImage>
#include <functional>
#include <memory>

class TGraphic;
class QFont;

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };
enum TBrushStyle { bsSolid, bsClear };
enum TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit };
constexpr Cardinal SRCCOPY = 0x00CC0020;

struct TPen {
    TColor Color = clBlack;
    TPenStyle Style = psSolid;
    int Width = 1;
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
};

class TFont : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Charset READ Charset WRITE SetCharset)
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(Vcl::TFontStyles Style READ Style WRITE SetStyle)

public:
    TFont() = default;
    int Charset() const { return FCharset; }
    void SetCharset(int value) { FCharset = value; }
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    int Height() const { return FHeight; }
    void SetHeight(int value);
    // The size in points at the screen's resolution; the height in pixels
    // is what is kept.
    int Size() const;
    void SetSize(int points);
    String Name() const { return FName; }
    void SetName(const String& value);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles value);
    void Assign(const TFont& other);

    TNotifyEvent OnChange;

private:
    void Changed();

    int FCharset = 1;
    TColor FColor = clWindowText;
    int FHeight = -11;
    String FName = QStringLiteral("MS Sans Serif");
    TFontStyles FStyle;
};

// The toolkit font that stands in for a layout's font.
QFont ToQFont(const TFont& font);

class TCanvas {
public:
    TCanvas() = default;
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TPen Pen;
    TBrush Brush;
    TFont Font;

    HDC Handle() { return this; }
    bool HandleAllocated() const { return FTarget != nullptr; }

    void Rectangle(int x1, int y1, int x2, int y2);
    void RoundRect(int x1, int y1, int x2, int y2, int w, int h);
    void Ellipse(int x1, int y1, int x2, int y2);
    void FillRect(const TRect& rect);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void TextOut(int x, int y, const String& text);
    void TextRect(const TRect& rect, int x, int y, const String& text);
    // Text inside a rectangle, aligned and laid out as a label does it.
    void DrawText(const TRect& rect, const String& text, TAlignment alignment, TTextLayout layout,
                  bool wordWrap);
    int TextWidth(const String& text) const;
    int TextHeight(const String& text) const;
    // The height DrawText gives the text when it wraps it at `width`.
    int WrappedTextHeight(int width, const String& text) const;

    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);
    // The raw pixel word, fourth byte included; -1 outside the drawing area.
    int64_t PixelWord(int x, int y) const;

    void CopyRect(const TRect& dest, TCanvas* source, const TRect& sourceRect);
    void StretchDraw(const TRect& rect, TGraphic* graphic);
    void Draw(int x, int y, TGraphic* graphic);

    // Where the canvas draws: an image, the logical origin inside it, and the
    // clip rectangle in logical coordinates. The layer sets these; a
    // windowless control's canvas is its parent's buffer, offset and clipped.
    void Attach(QImage* target, TPoint origin, const TRect& clip);
    void Detach();
    // Device pixels per layout pixel of the image drawn on; 1 when none.
    double Scale() const;
    // Where a rectangle of this canvas lies in the image, in device pixels
    // (not clipped).
    TRect DeviceRect(const TRect& rect) const;
    TRect ClipRect() const { return FClip; }

private:
    friend bool BitBlt(HDC, int, int, int, int, HDC, int, int, Cardinal);

    using Inside = std::function<bool(double cx, double cy)>;
    void FillShape(const TRect& bounds, const Inside& inside);
    void PutWord(int x, int y, uint32_t word);
    void CopyWords(int x, int y, int width, int height, const TCanvas* source, int sx, int sy);
    uint32_t* WordAt(int x, int y) const;
    // The part of a rectangle that lies in both the clip rectangle and the
    // image, in logical coordinates; empty when nothing is attached.
    TRect Drawable(const TRect& rect) const;
    // Row y of the image, indexed by logical x. Only for rows of Drawable.
    uint32_t* RowAt(int y) const;
    // The same at a device pixel ratio other than 1, in device pixels of the
    // image.
    bool Scaled() const { return FTarget && FTarget->devicePixelRatio() != 1.0; }
    int ToDevicePixels(double v) const;
    TRect DeviceDrawable(const TRect& rect) const;
    void FillShapeScaled(const TRect& bounds, const Inside& inside);
    void FillDevice(const TRect& area, uint32_t word);
    // Copies device pixels from the source's device rectangle to this one's,
    // one to one when their sizes match, else the nearest pixel.
    void CopyDevice(const TRect& dest, const TCanvas* source, const TRect& sourceRect);

    QImage* FTarget = nullptr;
    TPoint FOrigin;
    TRect FClip;
    TPoint FPenPos;
};

// Copies a block of pixel words between canvases, fourth byte included.
bool BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy,
            Cardinal rop);

// Anything a picture can hold.
class TGraphic {
public:
    virtual ~TGraphic() = default;
    virtual String ClassName() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual bool Empty() const { return Width() == 0 || Height() == 0; }
    virtual void Draw(TCanvas* canvas, const TRect& rect) = 0;
    virtual TGraphic* Clone() const = 0;

    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    // Palettes belong to 8-bit displays; 32-bit graphics have none.
    virtual uintptr_t Palette() const { return 0; }
    bool PaletteModified() const { return FPaletteModified; }
    void SetPaletteModified(bool value) { FPaletteModified = value; }

    std::function<void()> OnChange;

protected:
    void Changed();

private:
    bool FTransparent = false;
    bool FPaletteModified = false;
};

// A device-independent bitmap. Every format is kept as 32-bit words; rows
// are reached through ScanLine, and the fourth byte is kept as written.
class TBitmap : public TGraphic {
public:
    TBitmap();
    TBitmap(const TBitmap& other);
    TBitmap& operator=(const TBitmap&) = delete;

    String ClassName() const override { return QStringLiteral("TBitmap"); }
    int Width() const override { return FWidth; }
    int Height() const override { return FHeight; }
    void SetWidth(int value) { SetSize(value, Height()); }
    void SetHeight(int value) { SetSize(Width(), value); }
    // The size in layout pixels; the image holds it times the scale.
    void SetSize(int width, int height);
    // Device pixels per layout pixel, for a bitmap painted on a
    // high-resolution screen; its canvas then draws as that screen's does.
    // A change of scale takes effect at the next SetSize that changes it.
    double Scale() const { return FScale; }
    void SetScale(double value) { FScale = value > 0 ? value : 1.0; }
    // The size of the image in device pixels, which ScanLine rows hold.
    int DeviceWidth() const { return FImage.width(); }
    int DeviceHeight() const { return FImage.height(); }
    // A copy scaled smoothly to a size in device pixels, at scale 1.
    std::unique_ptr<TBitmap> Resampled(int width, int height) const;
    TPixelFormat PixelFormat() const { return FPixelFormat; }
    void SetPixelFormat(TPixelFormat value) { FPixelFormat = value; }
    void* ScanLine(int row);
    TCanvas* Canvas() { return &FCanvas; }
    void Draw(TCanvas* canvas, const TRect& rect) override;
    TGraphic* Clone() const override { return new TBitmap(*this); }

    const QImage& Image() const { return FImage; }
    // Takes pixels decoded or drawn elsewhere, without a copy. An image with
    // a device pixel ratio keeps it as the bitmap's scale; its layout size is
    // its pixels over the ratio.
    void Adopt(QImage&& image);

private:
    void AttachCanvas();

    QImage FImage;
    TCanvas FCanvas;
    TPixelFormat FPixelFormat = pfDevice;
    int FWidth = 0;
    int FHeight = 0;
    double FScale = 1.0;
};
