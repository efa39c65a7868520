// Draws both jumpers in every state and orientation, each at 1x, 3x and 6x,
// onto one sheet that a person can look over. The pictures come from the
// real paint path: each jumper sits on a radio panel that is painted into
// an image, and the image is enlarged pixel for pixel.

#include "SetupCtrls/jumpers/RadioPanel.h"
#include "SetupCtrls/jumpers/ThreeJumper.h"
#include "SetupCtrls/jumpers/TwoJumper.h"
#include "vcl/Application.h"

#include <QImage>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

struct Variant {
    const char* label;
    bool three;
    bool closed;
    TJumperState state;
};

const Variant Variants[] = {
    {"two-pin open", false, false, jsOpen},    {"two-pin closed", false, true, jsOpen},
    {"three-pin open", true, false, jsOpen},   {"three-pin left", true, false, jsLeft},
    {"three-pin right", true, false, jsRight},
};

struct Facing {
    TOrientationType orientation;
    const char* label;
};

const Facing Facings[] = {
    {otUp, "otUp"}, {otDown, "otDown"}, {otLeft, "otLeft"}, {otRight, "otRight"}};
const int Zooms[] = {1, 3, 6};

constexpr int Margin = 3; // panel colour around each jumper
constexpr int Gap = 12;   // between pictures
constexpr int LabelWidth = 110;
constexpr int TextRow = 16;

// One jumper on its own panel, painted.
QImage PaintVariant(const Variant& v, TOrientationType orientation) {
    auto panel = std::make_unique<TRadioPanel>(nullptr);
    panel->SetColor(clBtnFace);
    TJumperControl* jumper = nullptr;
    if (v.three) {
        auto* three = new TThreeJumper(panel.get());
        three->SetJumperState(v.state);
        jumper = three;
    } else {
        auto* two = new TTwoJumper(panel.get());
        two->SetClosed(v.closed);
        jumper = two;
    }
    jumper->SetParent(panel.get());
    // As a stored layout does it: the size already fits the orientation.
    int w = jumper->Width(), h = jumper->Height();
    if (!TJumperControl::IsHorizontal(orientation))
        std::swap(w, h);
    jumper->SetOrientation(orientation);
    jumper->SetBounds(Margin, Margin, w, h);
    panel->SetBounds(0, 0, w + 2 * Margin, h + 2 * Margin);
    QImage image(panel->Width(), panel->Height(), QImage::Format_RGB32);
    image.fill(0xFF00FF);
    panel->PaintTo(image);
    return image;
}

// The width a jumper picture and its margin take at a zoom.
int SideAt(TOrientationType orientation, int zoom) {
    return ((TJumperControl::IsHorizontal(orientation) ? 43 : 18) + 2 * Margin) * zoom;
}

int GroupWidth(TOrientationType orientation) {
    int width = 0;
    for (int z : Zooms)
        width += SideAt(orientation, z) + Gap;
    return width + Gap;
}

// The orientation names over their groups, with a thin rule between groups.
void DrawColumnHeads(TCanvas& canvas, int sheetHeight) {
    int x = LabelWidth;
    for (const Facing& f : Facings) {
        canvas.TextOut(x + Gap, 2, QString::fromLatin1(f.label));
        canvas.Pen.Color = clSilver;
        canvas.MoveTo(x, 0);
        canvas.LineTo(x, sheetHeight);
        x += GroupWidth(f.orientation);
    }
}

// One variant in every orientation, each at every zoom.
void DrawVariantRow(TCanvas& canvas, const Variant& v, int y) {
    canvas.TextOut(6, y + TextRow, QString::fromLatin1(v.label));
    int x = LabelWidth;
    for (const Facing& f : Facings) {
        QImage picture = PaintVariant(v, f.orientation);
        TCanvas source;
        source.Attach(&picture, Point(0, 0), Rect(0, 0, picture.width(), picture.height()));
        int px = x + Gap;
        for (int z : Zooms) {
            canvas.TextOut(px, y, QStringLiteral("%1x").arg(z));
            const int top = y + TextRow;
            canvas.CopyRect(Rect(px, top, px + picture.width() * z, top + picture.height() * z),
                            &source, Rect(0, 0, picture.width(), picture.height()));
            px += SideAt(f.orientation, z) + Gap;
        }
        x += GroupWidth(f.orientation);
    }
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    Application->Initialize();
    const QString path =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(JUMPER_SHEET_PATH);

    const int rowHeight = (43 + 2 * Margin) * Zooms[2] + TextRow + Gap;
    int sheetWidth = LabelWidth;
    for (const Facing& f : Facings)
        sheetWidth += GroupWidth(f.orientation);
    const int sheetHeight = TextRow + Gap + int(std::size(Variants)) * rowHeight;

    QImage sheet(sheetWidth, sheetHeight, QImage::Format_RGB32);
    TCanvas canvas;
    canvas.Attach(&sheet, Point(0, 0), Rect(0, 0, sheetWidth, sheetHeight));
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = clWhite;
    canvas.FillRect(Rect(0, 0, sheetWidth, sheetHeight));
    canvas.Brush.Style = bsClear;
    canvas.Font.SetColor(clBlack);
    DrawColumnHeads(canvas, sheetHeight);
    for (size_t row = 0; row < std::size(Variants); ++row)
        DrawVariantRow(canvas, Variants[row], TextRow + Gap + int(row) * rowHeight);

    canvas.Detach();
    if (!sheet.save(path, "PNG")) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        Application->Finalize();
        return 1;
    }
    std::printf("%s\n", qPrintable(path));
    Application->Finalize();
    return 0;
}
