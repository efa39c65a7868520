// What the glowing rings cost. A highlight renders its three looks once, at
// its first paint; every later paint is a block copy. These timings compare
// that one-time render of all seven rings of the main form with a plain copy
// of the same pixels, and measure the steady-state paint of the whole board
// that lighting a group comes down to.
//
// The render and the copies run at two scales, the argument after the name:
// /1 at one device pixel per pixel over the photograph, /2 as on a screen of
// twice the resolution, where the looks hold four times the pixels, copied
// from the denser photograph and blended at those device pixels.

#include "template/MainForm.h"
#include "vcl/Application.h"
#include "vcl/graphics/Jpeg.h"
#include "vcl/graphics/Picture.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct Ring {
    TRect bounds;       // on the photograph
    float strengths[3]; // normal, bright, lit
    TColor color;
};

// The main form, its highlights and the decoded photograph, made once; the
// denser photograph at a scale of 2, as a board image paints it on such a
// screen: the same layout size over twice the device pixels.
struct Board {
    TBitmap* photo = nullptr;
    std::unique_ptr<TBitmap> densePhoto;
    std::vector<Ring> rings;

    TBitmap* PhotoAt(int scale) const { return scale == 1 ? photo : densePhoto.get(); }
};

Board& TheBoard() {
    static Board board = [] {
        Board b;
        Application->CreateForm(MainForm);
        auto* jpeg = dynamic_cast<TJPEGImage*>(MainForm->BoardImage1->Picture()->Graphic());
        if (!jpeg)
            std::abort();
        b.photo = &jpeg->Bitmap();
        TPicture* picture = MainForm->BoardImage1->Picture();
        auto* dense = dynamic_cast<TBitmap*>(
            picture->GraphicForDevice(2 * b.photo->Width(), 2 * b.photo->Height()));
        if (!dense || dense == b.photo || dense->Width() != 2 * b.photo->Width())
            std::abort();
        QImage pixels = dense->Image();
        pixels.setDevicePixelRatio(2.0);
        b.densePhoto = std::make_unique<TBitmap>();
        b.densePhoto->Adopt(std::move(pixels));
        if (b.densePhoto->Width() != b.photo->Width() || b.densePhoto->Scale() != 2.0)
            std::abort();
        for (int i = 0; i < MainForm->BoardImage1->ControlCount(); ++i) {
            auto* h = qobject_cast<TBoardHighlight*>(MainForm->BoardImage1->Controls(i));
            if (!h)
                continue;
            b.rings.push_back({h->BoundsRect(),
                               {h->NormalStrength(), h->BrightStrength(), h->LitStrength()},
                               h->RingColor()});
        }
        if (b.rings.size() != 7)
            std::abort();
        return b;
    }();
    return board;
}

// Three images per ring, sized once, as the highlights keep them: at the
// layout size, holding it times the scale in device pixels.
std::vector<std::unique_ptr<TBitmap>> MakeImages(const Board& board, int scale) {
    std::vector<std::unique_ptr<TBitmap>> images;
    for (const Ring& ring : board.rings) {
        for (int i = 0; i < 3; ++i) {
            images.push_back(std::make_unique<TBitmap>());
            images.back()->SetPixelFormat(pf32bit);
            images.back()->SetScale(scale);
            images.back()->SetSize(ring.bounds.Width(), ring.bounds.Height());
            if (images.back()->DeviceWidth() != scale * ring.bounds.Width())
                std::abort();
        }
    }
    return images;
}

int64_t PixelsOf(const Board& board, int scale) {
    int64_t pixels = 0;
    for (const Ring& ring : board.rings)
        pixels += 3LL * scale * ring.bounds.Width() * scale * ring.bounds.Height();
    return pixels;
}

// Whether the canvas copies each ring's rectangle of the photograph at the
// scale to the device pixels the memcpy floor copies: the render and the
// floor must time the same pixels.
bool CanvasCopiesTheFloorsPixels(const Board& board, int scale) {
    TBitmap* photo = board.PhotoAt(scale);
    for (const Ring& ring : board.rings) {
        TBitmap image;
        image.SetPixelFormat(pf32bit);
        image.SetScale(scale);
        image.SetSize(ring.bounds.Width(), ring.bounds.Height());
        image.Canvas()->CopyRect(Rect(0, 0, ring.bounds.Width(), ring.bounds.Height()),
                                 photo->Canvas(), ring.bounds);
        for (int row = 0; row < image.DeviceHeight(); ++row) {
            const auto* from =
                static_cast<const uint32_t*>(photo->ScanLine(scale * ring.bounds.Top + row));
            if (std::memcmp(image.ScanLine(row), from + scale * ring.bounds.Left,
                            size_t(image.DeviceWidth()) * 4) != 0)
                return false;
        }
    }
    return true;
}

// All the ring work of seven highlights: copy the photograph under each one
// into its three images, then blend the ring into each over the device
// pixels. The first paint does the copies and the normal blends; the other
// two looks wait for a hover.
void BM_RenderSevenHighlights(benchmark::State& state) {
    const int scale = int(state.range(0));
    Board& board = TheBoard();
    TBitmap* photo = board.PhotoAt(scale);
    auto images = MakeImages(board, scale);
    if (!CanvasCopiesTheFloorsPixels(board, scale))
        state.SkipWithError("the canvas copies other pixels than the floor");
    for (auto _ : state) {
        size_t n = 0;
        for (const Ring& ring : board.rings) {
            const int w = ring.bounds.Width(), h = ring.bounds.Height();
            for (int i = 0; i < 3; ++i, ++n) {
                TBitmap* image = images[n].get();
                image->Canvas()->CopyRect(Rect(0, 0, w, h), photo->Canvas(), ring.bounds);
                TBoardHighlight::BlendRing(image, image->DeviceWidth() - 1,
                                           image->DeviceHeight() - 1, ring.strengths[i], ring.color,
                                           i == 1);
            }
        }
        benchmark::DoNotOptimize(images.front()->ScanLine(0));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * PixelsOf(board, scale));
}
BENCHMARK(BM_RenderSevenHighlights)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The same rectangles copied with the canvas and nothing blended.
void BM_CopySevenHighlightsCanvas(benchmark::State& state) {
    const int scale = int(state.range(0));
    Board& board = TheBoard();
    TBitmap* photo = board.PhotoAt(scale);
    auto images = MakeImages(board, scale);
    for (auto _ : state) {
        size_t n = 0;
        for (const Ring& ring : board.rings) {
            const int w = ring.bounds.Width(), h = ring.bounds.Height();
            for (int i = 0; i < 3; ++i, ++n)
                images[n]->Canvas()->CopyRect(Rect(0, 0, w, h), photo->Canvas(), ring.bounds);
        }
        benchmark::DoNotOptimize(images.front()->ScanLine(0));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * PixelsOf(board, scale));
}
BENCHMARK(BM_CopySevenHighlightsCanvas)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The same rectangles copied row by row with memcpy: the floor. At scale 2
// the rectangles are twice as wide and high in the denser photograph.
void BM_CopySevenHighlightsMemcpy(benchmark::State& state) {
    const int scale = int(state.range(0));
    Board& board = TheBoard();
    TBitmap* photo = board.PhotoAt(scale);
    auto images = MakeImages(board, scale);
    for (auto _ : state) {
        size_t n = 0;
        for (const Ring& ring : board.rings) {
            const int w = scale * ring.bounds.Width(), h = scale * ring.bounds.Height();
            const int left = scale * ring.bounds.Left, top = scale * ring.bounds.Top;
            for (int i = 0; i < 3; ++i, ++n) {
                for (int row = 0; row < h; ++row) {
                    const auto* from = static_cast<const uint32_t*>(photo->ScanLine(top + row));
                    std::memcpy(images[n]->ScanLine(row), from + left, size_t(w) * 4);
                }
            }
        }
        benchmark::DoNotOptimize(images.front()->ScanLine(0));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * PixelsOf(board, scale));
}
BENCHMARK(BM_CopySevenHighlightsMemcpy)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// A whole paint of the board once its highlights are prepared: the
// photograph, then one block copy per highlight. Lighting or unlighting a
// group costs this.
void BM_PaintPreparedBoard(benchmark::State& state) {
    TheBoard();
    TBoardImage* boardImage = MainForm->BoardImage1;
    QImage target(boardImage->Width(), boardImage->Height(), QImage::Format_RGB32);
    boardImage->PaintTo(target);
    for (int i = 0; i < boardImage->ControlCount(); ++i) {
        if (auto* h = qobject_cast<TBoardHighlight*>(boardImage->Controls(i)); h && !h->Prepared())
            state.SkipWithError("a highlight was not prepared by the first paint");
    }
    for (auto _ : state) {
        boardImage->PaintTo(target);
        benchmark::DoNotOptimize(target.constBits());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(target.width()) * target.height());
}
BENCHMARK(BM_PaintPreparedBoard)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The figures that matter are ratios: a render against the copy of its
    // pixels, scale 2 against scale 1. On a shared machine the load drifts
    // within a run, so the repetitions of all the timings are interleaved
    // in a random order unless asked otherwise: each pair then sees the
    // same drift.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    if (std::none_of(args.begin(), args.end(), [](const char* a) {
            return std::strncmp(a, "--benchmark_enable_random_interleaving", 38) == 0;
        }))
        args.push_back(interleave);
    int count = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    Application->Initialize();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Application->Finalize();
    return 0;
}
