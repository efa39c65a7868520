// What the glowing rings cost. A highlight renders its three looks once, at
// its first paint; every later paint is a block copy. These timings compare
// that one-time render of all seven rings of the main form with a plain copy
// of the same pixels, and measure the steady-state paint of the whole board
// that lighting a group comes down to.

#include "template/MainForm.h"
#include "vcl/Application.h"
#include "vcl/graphics/Jpeg.h"

#include <benchmark/benchmark.h>

#include <QImage>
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

// The main form, its highlights and the decoded photograph, made once.
struct Board {
    TBitmap* photo = nullptr;
    std::vector<Ring> rings;
};

Board& TheBoard() {
    static Board board = [] {
        Board b;
        Application->CreateForm(MainForm);
        auto* jpeg = dynamic_cast<TJPEGImage*>(MainForm->BoardImage1->Picture()->Graphic());
        if (!jpeg)
            std::abort();
        b.photo = &jpeg->Bitmap();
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

// Three images per ring, sized once, as the highlights keep them.
std::vector<std::unique_ptr<TBitmap>> MakeImages(const Board& board) {
    std::vector<std::unique_ptr<TBitmap>> images;
    for (const Ring& ring : board.rings) {
        for (int i = 0; i < 3; ++i) {
            images.push_back(std::make_unique<TBitmap>());
            images.back()->SetPixelFormat(pf32bit);
            images.back()->SetSize(ring.bounds.Width(), ring.bounds.Height());
        }
    }
    return images;
}

int64_t PixelsOf(const Board& board) {
    int64_t pixels = 0;
    for (const Ring& ring : board.rings)
        pixels += 3LL * ring.bounds.Width() * ring.bounds.Height();
    return pixels;
}

// All the ring work of seven highlights: copy the photograph under each one
// into its three images, then blend the ring into each. The first paint does
// the copies and the normal blends; the other two looks wait for a hover.
void BM_RenderSevenHighlights(benchmark::State& state) {
    Board& board = TheBoard();
    auto images = MakeImages(board);
    for (auto _ : state) {
        size_t n = 0;
        for (const Ring& ring : board.rings) {
            const int w = ring.bounds.Width(), h = ring.bounds.Height();
            for (int i = 0; i < 3; ++i, ++n) {
                TBitmap* image = images[n].get();
                image->Canvas()->CopyRect(Rect(0, 0, w, h), board.photo->Canvas(), ring.bounds);
                TBoardHighlight::BlendRing(image, w - 1, h - 1, ring.strengths[i], ring.color,
                                           i == 1);
            }
        }
        benchmark::DoNotOptimize(images.front()->ScanLine(0));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * PixelsOf(board));
}
BENCHMARK(BM_RenderSevenHighlights)->Unit(benchmark::kMicrosecond);

// The same rectangles copied with the canvas and nothing blended.
void BM_CopySevenHighlightsCanvas(benchmark::State& state) {
    Board& board = TheBoard();
    auto images = MakeImages(board);
    for (auto _ : state) {
        size_t n = 0;
        for (const Ring& ring : board.rings) {
            const int w = ring.bounds.Width(), h = ring.bounds.Height();
            for (int i = 0; i < 3; ++i, ++n)
                images[n]->Canvas()->CopyRect(Rect(0, 0, w, h), board.photo->Canvas(), ring.bounds);
        }
        benchmark::DoNotOptimize(images.front()->ScanLine(0));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * PixelsOf(board));
}
BENCHMARK(BM_CopySevenHighlightsCanvas)->Unit(benchmark::kMicrosecond);

// The same rectangles copied row by row with memcpy: the floor.
void BM_CopySevenHighlightsMemcpy(benchmark::State& state) {
    Board& board = TheBoard();
    auto images = MakeImages(board);
    for (auto _ : state) {
        size_t n = 0;
        for (const Ring& ring : board.rings) {
            const int w = ring.bounds.Width(), h = ring.bounds.Height();
            for (int i = 0; i < 3; ++i, ++n) {
                for (int row = 0; row < h; ++row) {
                    const auto* from =
                        static_cast<const uint32_t*>(board.photo->ScanLine(ring.bounds.Top + row));
                    std::memcpy(images[n]->ScanLine(row), from + ring.bounds.Left, size_t(w) * 4);
                }
            }
        }
        benchmark::DoNotOptimize(images.front()->ScanLine(0));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * PixelsOf(board));
}
BENCHMARK(BM_CopySevenHighlightsMemcpy)->Unit(benchmark::kMicrosecond);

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
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Application->Initialize();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Application->Finalize();
    return 0;
}
