/*
 * Keeps a control's state and hands the effects of a change on to its parent. A setter that finds
 * its value unchanged returns early; otherwise it stores the value first and then calls a virtual
 * notice or asks for a repaint, which descendants override to react. Alignment, stacking order and
 * the repainting of vacated areas are the parent's work, and are skipped while there is no parent.
 * Showing state, screen position and the mouse enter and leave messages go up the parent chain one
 * level at a time.
 */
#include "Control.h"

#include "Application.h"
#include "Forms.h"
#include "WinControl.h"

#include <algorithm>

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {
    // A font change made on the control itself ends its link to the parent's font. FFontFromParent
    // marks the copy made in ParentFontChanged, which must keep that link.
    FFont.OnChange = TNotifyEvent(this, [this](TObject*) {
        if (!FFontFromParent)
            FParentFont = false;
        FontChanged();
    });
}

TControl::~TControl() {
    BeginDestroy();
    if (FParent)
        FParent->RemoveControl(this);
}

void TControl::SetParent(TWinControl* value) {
    if (value == FParent)
        return;
    // Tested before the old parent is left, so the throw leaves the control where it was.
    if (value == this)
        throw EComponentError(QStringLiteral("A control cannot have itself as its parent"));
    if (FParent)
        FParent->RemoveControl(this);
    if (value)
        value->InsertControl(this);
}

void TControl::SetBounds(int left, int top, int width, int height) {
    // Clamped before the comparison, so asking for width -5 on a control already 0 wide is no
    // change.
    width = std::max(0, width);
    height = std::max(0, height);
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight)
        return;
    const TRect old = BoundsRect();
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    BoundsChanged(old);
}

void TControl::SetAlign(TAlign value) {
    if (value == FAlign)
        return;
    FAlign = value;
    // Needed for alNone too: the siblings may have to take up the space this control gives back.
    if (FParent)
        FParent->AlignControls();
}

void TControl::BoundsChanged(const TRect& oldBounds) {
    // A control that moves can leave or reach a pointer that stays put.
    Application->MouseMayHaveChanged();
    if (FParent && FAlign != alNone)
        FParent->AlignControls();
    if (FParent && FVisible) {
        FParent->InvalidateRect(oldBounds);
        FParent->InvalidateRect(BoundsRect());
    }
}

void TControl::SetVisible(bool value) {
    if (value == FVisible)
        return;
    FVisible = value;
    VisibleChanged();
}

void TControl::VisibleChanged() {
    // Not conditional on FVisible, unlike in BoundsChanged: a control just hidden leaves an area
    // the parent must paint over.
    if (FParent)
        FParent->InvalidateRect(BoundsRect());
    if (FParent && FAlign != alNone)
        FParent->AlignControls();
}

bool TControl::Showing() const {
    return FVisible && FParent && FParent->Showing();
}

void TControl::SetEnabled(bool value) {
    if (value == FEnabled)
        return;
    FEnabled = value;
    Invalidate();
}

void TControl::SetColor(TColor value) {
    // Setting the very colour inherited from the parent still goes on, because it must clear
    // FParentColor.
    if (value == FColor && !FParentColor)
        return;
    FColor = value;
    FParentColor = false;
    Invalidate();
}

void TControl::SetParentColor(bool value) {
    if (value == FParentColor)
        return;
    FParentColor = value;
    if (value && FParent)
        ParentColorChanged();
}

void TControl::ParentColorChanged() {
    if (FParentColor && FParent) {
        FColor = FParent->Color();
        Invalidate();
    }
}

void TControl::SetParentFont(bool value) {
    if (value == FParentFont)
        return;
    FParentFont = value;
    if (value && FParent)
        ParentFontChanged();
}

void TControl::ParentFontChanged() {
    if (!FParentFont || !FParent)
        return;
    // Raised around Assign so that the OnChange handler does not take the copy for the control's
    // own change and clear FParentFont.
    FFontFromParent = true;
    FFont.Assign(*FParent->Font());
    FFontFromParent = false;
}

void TControl::FontChanged() {
    Invalidate();
}

void TControl::SetCaption(const String& value) {
    if (value == FCaption)
        return;
    FCaption = value;
    Invalidate();
}

void TControl::Invalidate() {}

void TControl::Update() {
    if (FParent)
        FParent->Update();
}

void TControl::Repaint() {
    Invalidate();
    Update();
}

void TControl::BringToFront() {
    if (FParent)
        FParent->MoveControl(this, true);
}

void TControl::SendToBack() {
    if (FParent)
        FParent->MoveControl(this, false);
}

LRESULT TControl::Perform(Cardinal msg, WPARAM wParam, LPARAM lParam) {
    TMessage message{msg, wParam, lParam, 0};
    WndProc(message);
    return message.Result;
}

void TControl::WndProc(TMessage& message) {
    switch (message.Msg) {
    case CM_MOUSEENTER:
        CMMouseEnter(message);
        break;
    case CM_MOUSELEAVE:
        CMMouseLeave(message);
        break;
    default:
        break;
    }
}

void TControl::CMMouseEnter(TMessage& message) {
    // The parent receives this control in lParam, whereas CheckMouseControl sends 0 to the control
    // under the mouse itself. Each further level passes itself, not the control where the message
    // began.
    if (FParent)
        FParent->Perform(message.Msg, 0, reinterpret_cast<LPARAM>(this));
}

void TControl::CMMouseLeave(TMessage& message) {
    if (FParent)
        FParent->Perform(message.Msg, 0, reinterpret_cast<LPARAM>(this));
}

void TControl::Click() {
    if (FOnClick)
        FOnClick(this);
}

String TControl::AccessibleName() const {
    return AccessibleText(FCaption);
}

// Text that nothing handles a click on offers no action to press.
bool TControl::AccessiblePressable() const {
    if (!FEnabled || !(FControlStyle & csClickEvents))
        return false;
    return AccessibleRole() != arStaticText || bool(FOnClick);
}

void TControl::AccessiblePress() {
    if (!AccessiblePressable())
        return;
    const int x = FWidth / 2, y = FHeight / 2;
    // One guard spans all three calls, so an exception in MouseDown is reported and skips MouseUp
    // and Click.
    Guard(this, [&] {
        MouseDown(x, y);
        MouseUp(x, y);
        Click();
    });
}

String AccessibleText(const String& caption) {
    String text;
    text.reserve(caption.size());
    for (int i = 0; i < caption.size(); ++i) {
        const TChar c = caption[i];
        // "&&" shows one ampersand; a single one marks the access key.
        if (c == u'&') {
            // "Save && E&xit" becomes "Save & Exit": the pair adds its second ampersand and steps
            // past it, the single one adds nothing.
            if (i + 1 < caption.size() && caption[i + 1] == u'&')
                text += caption[++i];
            continue;
        }
        text += c;
    }
    return text.simplified();
}

void TControl::MouseDown(int, int) {}

void TControl::MouseUp(int, int) {}

TPoint TControl::ClientToScreen(TPoint point) const {
    if (!FParent)
        return point;
    return FParent->ClientToScreen(Point(point.X + FLeft, point.Y + FTop));
}

TPoint TControl::ScreenToClient(TPoint point) const {
    // Subtracting the origin is a valid inverse only while ClientToScreen purely shifts points;
    // overrides must keep to that.
    const TPoint origin = ClientToScreen(Point(0, 0));
    return Point(point.X - origin.X, point.Y - origin.Y);
}

TCustomForm* TControl::ParentForm() const {
    const TControl* c = this;
    while (c) {
        if (auto* form = qobject_cast<TCustomForm*>(const_cast<TControl*>(c)))
            return form;
        c = c->FParent;
    }
    return nullptr;
}
