/*
 * Keeps a highlight's properties, decides which highlights form a group and draws the ring from
 * prepared bitmaps. Outside design mode the first paint runs Paint, Prepare and RenderImages: the
 * background is copied into three bitmaps, the normal ring is blended, and on a board image the
 * menu entry is added. Later paints let CurrentImage choose a bitmap from the lit and popup flags
 * and copy it to the screen. The group rule, same title and same type, also decides which
 * highlights may share a radio panel.
 */
#include "BoardHighlight.h"

#include "BoardImage.h"
#include "SetupCtrls/jumpers/RadioPanel.h"
#include "vcl/Application.h"

#include <algorithm>

namespace {

struct RingLook {
    TColor color;
    float normal;
    float lit;
    float bright;
};

// The default shares the settings look, so a value outside the enumeration still gets a ring:
// yellow at 0.5, 0.75 and 1.0. Options rings are fainter, at 0.25 and 0.5, up to the bright look,
// where the three types meet at 1.0.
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

// Plain ASCII: a letter such as ä fails here, so the stripping in TitleIdentOf drops it.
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

// An empty title or a valid identifier comes back unchanged. Otherwise characters are cut from the
// front until a letter or underscore leads, and then the rest is filtered: "2. Gain &Mode" becomes
// "Gain &Mode" and then "GainMode". A title such as "12" ends up empty.
String TitleIdentOf(const String& title) {
    if (title.isEmpty() || IsValidIdent(title))
        return title;
    String ident = title;
    while (!ident.isEmpty() && !IsIdentStart(ident[0]))
        ident.remove(0, 1);
    // The index stays put after a removal, because the next character has moved into its place.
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
    // The panel may have been assigned before the title, so the title is passed on here as well as
    // in SetRadioPanel.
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

// Titles are compared as stored, ampersands included, so "&Gain" and "Gain" are two groups
// although their plain titles match.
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
    // The old panel cannot be null here, since the first test already returned for two nulls. It
    // keeps its accessible title while a sibling still holds it.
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
        // At run time the refusal is silent; either way the highlight keeps the panel it had.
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
        // Writes the field directly: the setter would run the conflict check and ask the questions
        // again for the other ring, and the panel already carries the group's title.
        if (Application->MessageBox(question, Application->Title(), MB_YESNO) == IDYES)
            other->FRadioPanel = value;
    }
}

// Both flags set gives bright, exactly one gives lit, neither gives normal. While the board image
// paints its record the flags do not count and the ring shows lit.
TBitmap* TBoardHighlight::CurrentImage() const {
    if (ParentIsBoardImage() && static_cast<TBoardImage*>(Parent())->PaintingRecord())
        return LitImage();
    if (FPopupActive && FLit)
        return BrightImage();
    if (FPopupActive != FLit)
        return LitImage();
    return NormalImage();
}

// Expects the lit or the bright look; anything but the bright one is taken as lit. Clearing the
// flag makes sure the ring is mixed in once: BlendRing works in place, so a second pass would go
// over an already blended ring.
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
    // Design mode renders at each paint, so changed properties show, and it bypasses Prepare, so
    // no menu entry is made.
    if (IsDesigning()) {
        RenderImages();
    } else if (NeedsRender()) {
        // A highlight resized after its first paint, or now on a screen of
        // another resolution, renders its looks again, so the ring always
        // fits the control at the screen's pixels.
        Prepare();
        // Set after Prepare, which reads the flag to tell the first paint from a re-render; set
        // earlier, the menu entry would be skipped.
        FPrepared = true;
    }
    TBitmap* image = CurrentImage();
    BitBlt(Canvas()->Handle(), 0, 0, Width(), Height(), image->Canvas()->Handle(), 0, 0, SRCCOPY);
}

// The normal look stands for all three, since RenderImages gives them the same size and scale.
bool TBoardHighlight::NeedsRender() const {
    return !FPrepared || FNormalImage->Width() != Width() || FNormalImage->Height() != Height() ||
           (Canvas()->HandleAllocated() && FNormalImage->Scale() != Canvas()->Scale());
}

// Must name the same cases in which Paint gets to RenderImages, or the background would be copied
// without having been announced.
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

// Needs a canvas that still shows the bare background. Paint then puts a look with its ring over
// it, so the lit and bright looks could not fetch their background later.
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
    // The ring's colour and strengths are fixed together with the background, so a look blended
    // later matches the normal one even if the type has changed in between.
    FPendingColor = FRingColor;
    FPendingLitStrength = FLitStrength;
    FPendingBrightStrength = FBrightStrength;
    FLitPending = true;
    FBrightPending = true;
}
