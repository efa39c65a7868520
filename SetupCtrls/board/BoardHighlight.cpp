#include "BoardHighlight.h"

#include "BoardImage.h"
#include "SetupCtrls/jumpers/RadioPanel.h"
#include "vcl/Application.h"

#include <cmath>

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
    FLit = false;
    FPrepared = false;
    FPopup = nullptr;
    FBoardMenu = nullptr;
    FCreatePopup = true;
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
        FRadioPanel = nullptr;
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
        return FBrightImage.get();
    if (FPopupActive != FLit)
        return FLitImage.get();
    return FNormalImage.get();
}

void TBoardHighlight::Paint() {
    if (IsDesigning()) {
        RenderImages();
    } else if (!FPrepared || FNormalImage->Width() != Width() ||
               FNormalImage->Height() != Height()) {
        // A highlight resized after its first paint renders its looks again
        // at the new size, so the ring always fits the control.
        Prepare();
        FPrepared = true;
    }
    TBitmap* image = CurrentImage();
    BitBlt(Canvas()->Handle(), 0, 0, Width(), Height(), image->Canvas()->Handle(), 0, 0, SRCCOPY);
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
    TBitmap* images[] = {FNormalImage.get(), FBrightImage.get(), FLitImage.get()};
    const float strengths[] = {FNormalStrength, FBrightStrength, FLitStrength};
    for (TBitmap* image : images)
        image->SetSize(Width(), Height());
    const TRect all = Rect(0, 0, Width(), Height());
    for (int i = 0; i < 3; ++i) {
        images[i]->Canvas()->CopyRect(all, Canvas(), all);
        BlendRing(images[i], Width() - 1, Height() - 1, strengths[i], FRingColor,
                  images[i] == FBrightImage.get());
    }
}

// Every named value below is a single-precision float rounded once when it
// is formed; the sums behind them are taken in extended precision first, and
// the channel mixes go straight from extended precision to an integer,
// halves to even.
void TBoardHighlight::BlendRing(TBitmap* image, int A, int B, float strength, TColor color,
                                bool bright) {
    // A highlight one pixel wide or high has no ring to draw: the scale
    // would divide by zero. It shows the photograph as it is.
    if (A <= 0 || B <= 0 || image->Width() <= A || image->Height() <= B)
        return;
    const uint32_t c = static_cast<uint32_t>(ColorToRGB(color));
    const long double ringRed = c & 0xFF, ringGreen = (c >> 8) & 0xFF, ringBlue = (c >> 16) & 0xFF;
    const float sx = static_cast<float>(2.0L / A);
    const float sy = static_cast<float>(2.0L / B);
    auto mix = [](uint32_t value, float m, long double ring, float l) {
        const long double v = static_cast<long double>(value) * m + ring * l;
        return static_cast<uint32_t>(std::rintl(v)) & 0xFF;
    };
    for (int row = 0; row <= B; ++row) {
        auto* line = static_cast<uint32_t*>(image->ScanLine(row));
        const float y = static_cast<float>(static_cast<long double>(row) * sy - 1.0L);
        for (int column = 0; column <= A; ++column) {
            const float x = static_cast<float>(static_cast<long double>(column) * sx - 1.0L);
            const float r2 = static_cast<float>(static_cast<long double>(x) * x +
                                                static_cast<long double>(y) * y);
            if (r2 >= 1.0f)
                continue;
            uint32_t p = line[column];
            float h;
            if (static_cast<double>(r2) < 0.5929) {
                h = 0.16f;
            } else {
                const float s = static_cast<float>(std::sqrt(static_cast<long double>(r2)));
                h = static_cast<float>(1.0L -
                                       std::fabs(static_cast<long double>(s) - 0.875L) * 8.0L);
                if (bright) {
                    h = static_cast<float>(static_cast<long double>(h) * 2.0L);
                    if (h > 1.0f) {
                        p = 0x00FFFFFF; // white, fourth byte 0
                        h = static_cast<float>(2.0L - h);
                    }
                }
            }
            const float l = static_cast<float>(static_cast<long double>(h) * strength);
            const float m = static_cast<float>(1.0L - l);
            const uint32_t red = mix((p >> 16) & 0xFF, m, ringRed, l);
            const uint32_t green = mix((p >> 8) & 0xFF, m, ringGreen, l);
            const uint32_t blue = mix(p & 0xFF, m, ringBlue, l);
            line[column] = (p & 0xFF000000u) | (red << 16) | (green << 8) | blue;
        }
    }
}
