/*
 * Shows a picture on a panel and serves as the board on which highlights lie. A changed picture or
 * display property goes through HandlePictureChange, which brings the aspect ratio, size and
 * opacity up to date and asks for a repaint; Paint then draws into the rectangle from DestRect.
 * FDrawing tells the change handler that a paint is under way, and FPaintingRecord marks a paint
 * into a bitmap, for which the rings show lit. The tour and the list of settings work through the
 * highlights.
 */
#include "BoardImage.h"

#include "BoardHighlight.h"
#include "SetupCtrls/jumpers/RadioPanel.h"
#include "vcl/Application.h"
#include "vcl/Forms.h"

#include <algorithm>
#include <utility>

TBoardImage::TBoardImage(TComponent* AOwner) : TCustomPanel(AOwner) {
    FPicture = std::make_unique<TPicture>();
    FPicture->OnChange = TNotifyEvent(this, [this](TObject*) { HandlePictureChange(); });
    SetHeight(105);
    SetWidth(105);
    SetAutoSize(true);
}

TBoardImage::~TBoardImage() {
    // The picture goes before the panel part does.
    FPicture->OnChange = TNotifyEvent();
    // With the handler detached first, releasing the picture cannot call HandlePictureChange on a
    // control that is being destroyed.
    FPicture.reset();
}

void TBoardImage::SetScale(bool value) {
    if (value == FScale)
        return;
    FScale = value;
    HandlePictureChange();
}

void TBoardImage::SetCenter(bool value) {
    if (value == FCenter)
        return;
    FCenter = value;
    HandlePictureChange();
}

void TBoardImage::SetStretch(bool value) {
    if (value == FStretch)
        return;
    FStretch = value;
    HandlePictureChange();
}

void TBoardImage::SetTransparent(bool value) {
    if (value == FTransparent)
        return;
    FTransparent = value;
    HandlePictureChange();
}

uintptr_t TBoardImage::GetPalette() const {
    return FPicture->Graphic() ? FPicture->Graphic()->Palette() : 0;
}

// The alignment owns the other dimension: a 640 by 480 picture aligned left sets the width to 640
// and leaves the height alone. In design mode an empty picture changes nothing, so the control
// does not shrink to zero.
bool TBoardImage::CanAutoSize(int& newWidth, int& newHeight) {
    if (IsDesigning() && (FPicture->Width() <= 0 || FPicture->Height() <= 0))
        return true;
    if (FAlign == alNone || FAlign == alLeft || FAlign == alRight)
        newWidth = FPicture->Width();
    if (FAlign == alNone || FAlign == alTop || FAlign == alBottom)
        newHeight = FPicture->Height();
    return true;
}

// Stretching wins over centring. A picture 65 wide in a control 105 wide starts at 20; one 145
// wide starts at -20, so both sides are cut equally.
TRect TBoardImage::DestRect() const {
    if (FStretch)
        return ClientRect();
    const int pw = FPicture->Width(), ph = FPicture->Height();
    if (FCenter) {
        const int left = Div(Width() - pw, 2), top = Div(Height() - ph, 2);
        return Rect(left, top, left + pw, top + ph);
    }
    return Rect(0, 0, pw, ph);
}

void TBoardImage::Paint() {
    // Recorded before the centring below moves the control; afterwards the position it was given
    // would be lost.
    if (!FHomeRecorded) {
        FHomeLeft = Left();
        FHomeTop = Top();
        FHomeRecorded = true;
    }
    // The parent's outer size counts, frame and menu bar included.
    if (FCenterOnForm && !IsDesigning() && Parent()) {
        SetLeft(Div(Parent()->Width() - Width(), 2));
        SetTop(Div(Parent()->Height() - Height(), 2));
    }
    if (IsDesigning()) {
        // The height follows the width: with a 640 by 480 picture the aspect is 0.75, so a width
        // of 200 gives a height of 150.
        if (FScale)
            SetHeight(Round(Width() * FAspect));
        Canvas()->Pen.Style = psDash;
        Canvas()->Pen.Color = clBlack;
        Canvas()->Brush.Style = bsClear;
        Canvas()->Rectangle(0, 0, Width(), Height());
        Canvas()->Pen.Style = psSolid;
        Canvas()->Brush.Style = bsSolid;
    }
    // The old value is put back, not plain false, so a nested paint does not end the outer one's
    // mark. It is put back on an exception too: a flag left set would keep later picture changes
    // from invalidating the control.
    const bool saved = FDrawing;
    FDrawing = true;
    try {
        Canvas()->StretchDraw(DestRect(), PictureForScreen());
    } catch (...) {
        FDrawing = saved;
        throw;
    }
    FDrawing = saved;
}

void TBoardImage::PaintRecordTo(TBitmap* bitmap) {
    const bool saved = std::exchange(FPaintingRecord, true);
    try {
        PaintTo(bitmap);
    } catch (...) {
        FPaintingRecord = saved;
        throw;
    }
    FPaintingRecord = saved;
}

// On a high-resolution screen the photograph is the one drawn for it, at
// the device size of the rectangle it fills; its layout size stays the same.
TGraphic* TBoardImage::PictureForScreen() {
    if (Canvas()->Scale() == 1.0)
        return FPicture->Graphic();
    const TRect device = Canvas()->DeviceRect(DestRect());
    return FPicture->GraphicForDevice(device.Width(), device.Height());
}

void TBoardImage::HandlePictureChange() {
    const int pw = FPicture->Width(), ph = FPicture->Height();
    // An empty picture keeps the last aspect and avoids a division by zero.
    if (pw > 0 && ph > 0)
        FAspect = double(ph) / double(pw);
    // Comes before the opacity test, which compares the picture with the control's new size.
    if (AutoSize() && pw > 0 && ph > 0)
        SetBounds(Left(), Top(), pw, ph);
    if (TGraphic* graphic = FPicture->Graphic()) {
        const String kind = graphic->ClassName();
        if (kind != String("TMetafile") && kind != String("TIcon"))
            graphic->SetTransparent(FTransparent);
        // Opaque means that the picture covers the whole control. A 640 by 480 picture in a 640 by
        // 500 control leaves a strip free unless stretched, so what lies behind must still be
        // drawn.
        const bool opaque =
            !graphic->Transparent() &&
            (FStretch || (graphic->Width() >= Width() && graphic->Height() >= Height()));
        if (opaque)
            IncludeStyle(csOpaque);
        else
            ExcludeStyle(csOpaque);
        if (DoPaletteChange() && FDrawing)
            Update();
    } else {
        ExcludeStyle(csOpaque);
    }
    // A change reported during a paint must not ask for another paint, or painting could keep
    // triggering itself.
    if (!FDrawing)
        Invalidate();
}

// Returns true once the form has been told of a new palette. If the form is missing, inactive or
// without a handle, the modified mark stays set, so a later change tries again.
bool TBoardImage::DoPaletteChange() {
    TGraphic* graphic = FPicture->Graphic();
    if (!Visible() || IsLoading() || !graphic || !graphic->PaletteModified())
        return false;
    if (graphic->Palette() == 0) {
        graphic->SetPaletteModified(false);
        return false;
    }
    TCustomForm* form = ParentForm();
    if (form && form->Active() && form->HandleAllocated()) {
        // During a paint the palette is needed at once, so the message is handled before the call
        // returns; otherwise it can wait in the queue.
        if (FDrawing)
            form->Perform(WM_QUERYNEWPALETTE, 0, 0);
        else
            PostMessage(form, WM_QUERYNEWPALETTE, 0, 0);
        graphic->SetPaletteModified(false);
        return true;
    }
    return false;
}

void TBoardImage::WndProc(TMessage& message) {
    if (message.Msg == WM_STARTTOUR)
        WMStartTour(message);
    else
        TCustomPanel::WndProc(message);
}

// The tour acts as a user would: point at the first highlight, click it,
// move away. The message goes on unchanged, so its WParam of 0 reaches the
// whole group.
void TBoardImage::WMStartTour(TMessage& message) {
    if (!FFirst)
        return;
    FFirst->CMMouseEnter(message);
    FFirst->Click();
    FFirst->CMMouseLeave(message);
}

// A group is listed once, by its first ring with an entry in the menu (a
// ring gets its entry at its first paint), and in the menu's order.
std::vector<TBoardSetting> TBoardImage::Settings() const {
    struct TListed {
        int Place;
        TBoardHighlight* Ring;
    };
    std::vector<TListed> listed;
    for (int i = 0; i < ControlCount(); ++i) {
        if (!IsExactly<TBoardHighlight>(Controls(i)))
            continue;
        auto* ring = static_cast<TBoardHighlight*>(Controls(i));
        // Rings of other types get -1, as do rings without an entry, so one test drops both.
        // Members of a group share an entry and thus a place: rings at places 2, 0 and 2 leave the
        // first and second, sorted below to 0 and 2.
        const int place = ring->HighlightType() == htSettings ? ring->MenuPlace() : -1;
        if (place >= 0 && std::none_of(listed.begin(), listed.end(),
                                       [&](const TListed& l) { return l.Place == place; }))
            listed.push_back({place, ring});
    }
    std::stable_sort(listed.begin(), listed.end(),
                     [](const TListed& a, const TListed& b) { return a.Place < b.Place; });
    std::vector<TBoardSetting> settings;
    for (const TListed& l : listed) {
        TBoardSetting setting;
        setting.Title = l.Ring->PlainTitle();
        for (TBoardHighlight* member : l.Ring->GroupMembers())
            setting.Rings.append(member->BoundsRect());
        setting.Panel = l.Ring->RadioPanel();
        // A group without a panel is still listed, with its choice left at the default.
        if (setting.Panel)
            setting.Choice = setting.Panel->Choice();
        settings.push_back(setting);
    }
    return settings;
}
