#include "BoardHighlight.h"

#include "BoardImage.h"
#include "SetupCtrls/jumpers/RadioPanel.h"
#include "vcl/Application.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

struct RingLook {
    TColor color;
    float normal;
    float lit;
    float bright;
};

RingLook LookOf(THighlightType type) {
    switch (type) {
    case htOptions:
        return {clBlue, 0.25f, 0.5f, 1.0f};
    case htCalibration:
        return {clRed, 0.5f, 0.75f, 1.0f};
    case htSettings:
    default:
        return {clYellow, 0.5f, 0.75f, 1.0f};
    }
}

bool IsIdentStart(TChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}

bool IsIdentChar(TChar c) {
    return IsIdentStart(c) || (c >= u'0' && c <= u'9');
}

} // namespace

String PlainTitleOf(const String& title) {
    String plain = title;
    plain.remove(u'&');
    return plain;
}

String TitleIdentOf(const String& title) {
    if (title.isEmpty() || IsValidIdent(title))
        return title;
    String ident = title;
    while (!ident.isEmpty() && !IsIdentStart(ident[0]))
        ident.remove(0, 1);
    for (int i = 1; i < ident.size();) {
        if (IsIdentChar(ident[i]))
            ++i;
        else
            ident.remove(i, 1);
    }
    return ident;
}

TBoardHighlight::TBoardHighlight(TComponent* AOwner) : TGraphicControl(AOwner) {
    IncludeStyle(csReplicatable);
    SetWidth(65);
    SetHeight(65);
    FNormalImage = std::make_unique<TBitmap>();
    FNormalImage->SetPixelFormat(pf32bit);
    FBrightImage = std::make_unique<TBitmap>();
    FBrightImage->SetPixelFormat(pf32bit);
    FLitImage = std::make_unique<TBitmap>();
    FLitImage->SetPixelFormat(pf32bit);
    // The stored type starts at htOptions, so this always sets the look.
    SetHighlightType(htSettings);
}

TBoardHighlight::~TBoardHighlight() = default;

void TBoardHighlight::SetHighlightType(THighlightType value) {
    if (value == FHighlightType)
        return;
    FHighlightType = value;
    const RingLook look = LookOf(value);
    FRingColor = look.color;
    FNormalStrength = look.normal;
    FLitStrength = look.lit;
    FBrightStrength = look.bright;
    Invalidate();
}

void TBoardHighlight::SetTitle(const String& value) {
    if (value == FTitle)
        return;
    FTitle = value;
    FPlainTitle = PlainTitleOf(value);
    FTitleIdent = TitleIdentOf(value);
    if (FRadioPanel)
        FRadioPanel->SetAccessibleTitle(FPlainTitle);
}

// The explanation that the popup shows.
String TBoardHighlight::AccessibleDescription() const {
    return FRadioPanel ? AccessibleText(FRadioPanel->Lines()->Text()) : String();
}

bool TBoardHighlight::ParentIsBoardImage() const {
    return IsExactly<TBoardImage>(Parent());
}

bool TBoardHighlight::IsGroupMember(const TControl* control) const {
    if (!IsExactly<TBoardHighlight>(control))
        return false;
    const auto* other = static_cast<const TBoardHighlight*>(control);
    return other->FTitle == FTitle && other->FHighlightType == FHighlightType;
}

// The group walk visits nothing unless the parent is a board image itself:
// a highlight placed anywhere else acts alone.
TList<TBoardHighlight*> TBoardHighlight::GroupMembers() const {
    TList<TBoardHighlight*> members;
    if (!ParentIsBoardImage())
        return members;
    TWinControl* parent = Parent();
    for (int i = 0; i < parent->ControlCount(); ++i) {
        if (IsGroupMember(parent->Controls(i)))
            members.append(static_cast<TBoardHighlight*>(parent->Controls(i)));
    }
    return members;
}

TList<TBoardHighlight*> TBoardHighlight::SiblingHighlights() const {
    TList<TBoardHighlight*> siblings;
    if (TWinControl* parent = Parent()) {
        for (int i = 0; i < parent->ControlCount(); ++i) {
            TControl* c = parent->Controls(i);
            if (c != this && IsExactly<TBoardHighlight>(c))
                siblings.append(static_cast<TBoardHighlight*>(c));
        }
    }
    return siblings;
}

// A panel serves one group: it is refused when a sibling of another group
// already holds it. Without a parent there is no sibling to conflict with.
void TBoardHighlight::SetRadioPanel(TRadioPanel* value) {
    if (value == FRadioPanel)
        return;
    if (!value) {
        TRadioPanel* old = FRadioPanel.data();
        FRadioPanel = nullptr;
        const auto holders = SiblingHighlights();
        if (std::none_of(holders.begin(), holders.end(),
                         [old](TBoardHighlight* h) { return h->FRadioPanel == old; }))
            old->SetAccessibleTitle(String());
        return;
    }
    for (TBoardHighlight* holder : SiblingHighlights()) {
        if (holder->FRadioPanel != value || IsGroupMember(holder))
            continue;
        if (IsDesigning())
            Application->MessageBox(value->Name() + " has already been assigned to " +
                                        holder->Name() + ".",
                                    Application->Title(), MB_OK);
        return;
    }
    FRadioPanel = value;
    value->SetAccessibleTitle(FPlainTitle);
    if (!IsDesigning())
        return;
    for (TBoardHighlight* other : SiblingHighlights()) {
        if (!IsGroupMember(other) || other->FRadioPanel == value)
            continue;
        const String question = Name() +
                                "'s RadioPanel property changed. Synchronize linked component " +
                                other->Name() + "?";
        if (Application->MessageBox(question, Application->Title(), MB_YESNO) == IDYES)
            other->FRadioPanel = value;
    }
}

TBitmap* TBoardHighlight::CurrentImage() const {
    if (FPopupActive && FLit)
        return BrightImage();
    if (FPopupActive != FLit)
        return LitImage();
    return NormalImage();
}

TBitmap* TBoardHighlight::BlendRingIfPending(TBitmap* image) const {
    const bool bright = image == FBrightImage.get();
    bool& pending = bright ? FBrightPending : FLitPending;
    if (pending) {
        pending = false;
        BlendRing(image, image->DeviceWidth() - 1, image->DeviceHeight() - 1,
                  bright ? FPendingBrightStrength : FPendingLitStrength, FPendingColor, bright);
    }
    return image;
}

void TBoardHighlight::Paint() {
    if (IsDesigning()) {
        RenderImages();
    } else if (NeedsRender()) {
        // A highlight resized after its first paint, or now on a screen of
        // another resolution, renders its looks again, so the ring always
        // fits the control at the screen's pixels.
        Prepare();
        FPrepared = true;
    }
    TBitmap* image = CurrentImage();
    BitBlt(Canvas()->Handle(), 0, 0, Width(), Height(), image->Canvas()->Handle(), 0, 0, SRCCOPY);
}

bool TBoardHighlight::NeedsRender() const {
    return !FPrepared || FNormalImage->Width() != Width() || FNormalImage->Height() != Height() ||
           (Canvas()->HandleAllocated() && FNormalImage->Scale() != Canvas()->Scale());
}

bool TBoardHighlight::PaintReadsBackground() const {
    return IsDesigning() || NeedsRender();
}

void TBoardHighlight::Prepare() {
    RenderImages();
    if (FPrepared)
        return; // a re-render after resizing; the menu entry exists
    if (ParentIsBoardImage()) {
        FBoardMenu = static_cast<TBoardImage*>(Parent())->Menu();
        AddMenuEntry();
    } else {
        FBoardMenu = nullptr;
    }
}

void TBoardHighlight::RenderImages() {
    // The looks hold the screen's own pixels, so the ring is blended at them:
    // the same blend over the device size.
    TBitmap* images[] = {FNormalImage.get(), FBrightImage.get(), FLitImage.get()};
    for (TBitmap* image : images) {
        image->SetScale(Canvas()->Scale());
        image->SetSize(Width(), Height());
    }
    const TRect all = Rect(0, 0, Width(), Height());
    // Every look takes the background now; only the one shown first gets
    // its ring now.
    for (TBitmap* image : images)
        image->Canvas()->CopyRect(all, Canvas(), all);
    BlendRing(FNormalImage.get(), FNormalImage->DeviceWidth() - 1, FNormalImage->DeviceHeight() - 1,
              FNormalStrength, FRingColor, false);
    FPendingColor = FRingColor;
    FPendingLitStrength = FLitStrength;
    FPendingBrightStrength = FBrightStrength;
    FLitPending = true;
    FBrightPending = true;
}

namespace {

// Every named value below is a single-precision float rounded once when it
// is formed; the sums behind them are taken in extended precision first, and
// the channel mixes go straight from extended precision to an integer,
// halves to even.

// value * m + ring * l, rounded to a whole number halves to even and cut to
// a byte. Adding 1.5 * 2^63 leaves no bits below the unit, so the sum rounds
// in the current mode, as rintl does, without the call.
uint32_t MixChannel(uint32_t value, float m, long double ring, float l) {
    const long double v = static_cast<long double>(value) * m + ring * l;
    constexpr long double Round = 0x1.8p63L;
    const long double whole = v + Round;
    if constexpr (std::numeric_limits<long double>::digits == 64 &&
                  std::endian::native == std::endian::little) {
        // The x87 format keeps its 64 significand bits first; the low ones
        // are now the whole number, read without a slow conversion.
        uint64_t significand;
        std::memcpy(&significand, &whole, sizeof significand);
        return static_cast<uint32_t>(significand) & 0xFF;
    } else {
        return static_cast<uint32_t>(static_cast<int64_t>(whole - Round)) & 0xFF;
    }
}

// One ring colour mixed into pixel words; the fourth byte is kept.
class RingMix {
public:
    RingMix(TColor color, float strength) {
        const uint32_t c = static_cast<uint32_t>(ColorToRGB(color));
        // Indexed by the channel's place in a pixel word: blue, green, red.
        FRing[0] = static_cast<long double>((c >> 16) & 0xFF);
        FRing[1] = static_cast<long double>((c >> 8) & 0xFF);
        FRing[2] = static_cast<long double>(c & 0xFF);
        // Inside the inner disc every pixel gets the same share of the ring,
        // so each channel there is a table of its 256 values.
        FInnerL = static_cast<float>(static_cast<long double>(0.16f) * strength);
        const float m = static_cast<float>(1.0L - FInnerL);
        for (int k = 0; k < 3; ++k)
            for (uint32_t v = 0; v < 256; ++v)
                FInner[k][v] = static_cast<uint8_t>(MixChannel(v, m, FRing[k], FInnerL));
    }

    uint32_t Inner(uint32_t p) const {
        return (p & 0xFF000000u) | (uint32_t(FInner[2][(p >> 16) & 0xFF]) << 16) |
               (uint32_t(FInner[1][(p >> 8) & 0xFF]) << 8) | FInner[0][p & 0xFF];
    }

    uint32_t Mix(uint32_t p, float l) const {
        const float m = static_cast<float>(1.0L - l);
        return (p & 0xFF000000u) | (MixChannel((p >> 16) & 0xFF, m, FRing[2], l) << 16) |
               (MixChannel((p >> 8) & 0xFF, m, FRing[1], l) << 8) |
               MixChannel(p & 0xFF, m, FRing[0], l);
    }

private:
    long double FRing[3];
    float FInnerL;
    uint8_t FInner[3][256];
};

// The ring's share at a squared radius in the band outside the inner disc;
// the bright look turns the crest white (its fourth byte 0) and falls off
// from there.
float BandShare(float r2, bool bright, uint32_t& p) {
    // A float's square root rounded once to float equals the one taken in a
    // wider type and then rounded, so this needs no extended precision.
    const float s = std::sqrt(r2);
    float h = static_cast<float>(1.0L - std::fabs(static_cast<long double>(s) - 0.875L) * 8.0L);
    if (bright) {
        h = static_cast<float>(static_cast<long double>(h) * 2.0L);
        if (h > 1.0f) {
            p = 0x00FFFFFF;
            h = static_cast<float>(2.0L - h);
        }
    }
    return h;
}

// x * x for each column, x running from -1 across the highlight.
std::vector<long double> SquaredSteps(int count, float step) {
    std::vector<long double> squares(size_t(count) + 1);
    for (int i = 0; i <= count; ++i) {
        const float x = static_cast<float>(static_cast<long double>(i) * step - 1.0L);
        squares[size_t(i)] = static_cast<long double>(x) * x;
    }
    return squares;
}

} // namespace

void TBoardHighlight::BlendRing(TBitmap* image, int A, int B, float strength, TColor color,
                                bool bright) {
    // A highlight one pixel wide or high has no ring to draw: the scale
    // would divide by zero. It shows the photograph as it is.
    if (A <= 0 || B <= 0 || image->DeviceWidth() <= A || image->DeviceHeight() <= B)
        return;
    const RingMix ring(color, strength);
    const std::vector<long double> xx = SquaredSteps(A, static_cast<float>(2.0L / A));
    const std::vector<long double> yy = SquaredSteps(B, static_cast<float>(2.0L / B));
    for (int row = 0; row <= B; ++row) {
        auto* line = static_cast<uint32_t*>(image->ScanLine(row));
        for (int column = 0; column <= A; ++column) {
            const float r2 = static_cast<float>(xx[size_t(column)] + yy[size_t(row)]);
            if (r2 >= 1.0f)
                continue;
            uint32_t p = line[column];
            if (static_cast<double>(r2) < 0.5929) {
                line[column] = ring.Inner(p);
                continue;
            }
            const float h = BandShare(r2, bright, p);
            line[column] = ring.Mix(p, static_cast<float>(static_cast<long double>(h) * strength));
        }
    }
}
