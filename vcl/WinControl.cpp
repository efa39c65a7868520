#include "WinControl.h"

#include "Application.h"
#include "ControlWidget.h"
#include "Forms.h"
#include "GraphicControl.h"
#include "vcl/core/QtConversions.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QWidget>

#include <algorithm>

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
    BeginDestroy();
    // Owned components go first, while this part of the object still stands.
    DestroyComponents();
    if (FParent)
        FParent->RemoveControl(this);
    // Children owned elsewhere outlive this window: take their windows out
    // of it before it goes, so the toolkit does not free them with it.
    for (TControl* child : FControls) {
        child->FParent = nullptr;
        if (auto* win = qobject_cast<TWinControl*>(child); win && win->FWidget) {
            win->FWidget->hide();
            win->FWidget->setParent(nullptr);
        }
    }
    FControls.clear();
    delete FWidget.data();
}

void TWinControl::InsertControl(TControl* control) {
    FControls.append(control);
    control->FParent = this;
    if (auto* win = qobject_cast<TWinControl*>(control)) {
        FTabList.append(win);
        TabListChanged();
    }
    if (control->Align() != alNone)
        AlignControls();
    if (control->FParentFont)
        control->ParentFontChanged();
    if (control->FParentColor)
        control->ParentColorChanged();
    if (auto* win = qobject_cast<TWinControl*>(control))
        win->ReparentWidget();
    else
        control->Invalidate();
}

void TWinControl::RemoveControl(TControl* control) {
    if (!FControls.contains(control))
        return;
    if (!IsDestroying())
        InvalidateRect(control->BoundsRect());
    FControls.removeOne(control);
    control->FParent = nullptr;
    if (auto* win = qobject_cast<TWinControl*>(control); win && FTabList.removeOne(win)) {
        win->FTabOrder = -1;
        if (!IsDestroying())
            TabListChanged();
    }
    if (auto* win = qobject_cast<TWinControl*>(control);
        win && win->FWidget && !win->IsDestroying()) {
        win->FWidget->hide();
        win->FWidget->setParent(nullptr);
    }
    if (FMouseTarget == control)
        FMouseTarget = nullptr;
}

void TWinControl::MoveControl(TControl* control, bool toFront) {
    const int index = FControls.indexOf(control);
    if (index < 0)
        return;
    FControls.removeAt(index);
    if (toFront)
        FControls.append(control);
    else
        FControls.prepend(control);
    if (qobject_cast<TWinControl*>(control))
        StackWidgets();
    else
        control->Invalidate();
}

TControl* TWinControl::ControlAtPos(TPoint point, bool allowDisabled, bool windowed) const {
    for (int i = FControls.size() - 1; i >= 0; --i) {
        TControl* c = FControls[i];
        const bool isWindowed = qobject_cast<TWinControl*>(c) != nullptr;
        if (isWindowed && !windowed)
            continue;
        if (c->Visible() && (allowDisabled || c->Enabled()) && PtInRect(c->BoundsRect(), point))
            return c;
    }
    return nullptr;
}

// The tab order is the place in the parent's list of windowed children: a
// new child goes last, and setting the order moves it within the list, the
// others making room, as a stored layout expects.
void TWinControl::SetTabOrder(int value) {
    if (!FParent || !FParent->FTabList.contains(this)) {
        FTabOrder = value;
        return;
    }
    QList<TWinControl*>& list = FParent->FTabList;
    const int target = std::clamp(value, 0, int(list.size()) - 1);
    list.move(list.indexOf(this), target);
    FParent->TabListChanged();
}

void TWinControl::TabListChanged() {
    for (int i = 0; i < FTabList.size(); ++i)
        FTabList[i]->FTabOrder = i;
    if (TCustomForm* form = ParentForm())
        form->ApplyTabOrder();
}

void TWinControl::CollectTabChain(QList<QWidget*>& chain) const {
    for (TWinControl* child : FTabList) {
        if (!child->FWidget)
            continue;
        chain.append(child->FWidget);
        child->CollectTabChain(chain);
    }
}

// A tab stop is reached with the Tab key; without one a control keeps the
// focus policy its window was made with.
void TWinControl::SetTabStop(bool value) {
    FTabStop = value;
    if (FWidget && value)
        FWidget->setFocusPolicy(Qt::StrongFocus);
    else if (FWidget && dynamic_cast<TControlWidget*>(FWidget.data()))
        FWidget->setFocusPolicy(Qt::NoFocus);
}

QWidget* TWinControl::Handle() {
    if (!FWidget) {
        // Making the parent's window makes the windows of its children, this
        // one among them; only make one if that did not.
        QWidget* parentWidget = FParent ? FParent->ClientHandle() : nullptr;
        if (FWidget)
            return FWidget;
        FWidget = CreateWidget(parentWidget);
        Application->RegisterWidget(FWidget, this);
        UpdateWidgetGeometry();
        UpdateWidgetVisibility();
        for (TControl* child : FControls) {
            if (auto* win = qobject_cast<TWinControl*>(child))
                win->ReparentWidget();
        }
    }
    return FWidget;
}

QWidget* TWinControl::CreateWidget(QWidget* parentWidget) {
    return new TControlWidget(this, parentWidget);
}

void TWinControl::ReparentWidget() {
    if (!FParent)
        return;
    if (!FWidget) {
        Handle();
    } else {
        FWidget->setParent(FParent->ClientHandle());
        UpdateWidgetGeometry();
        UpdateWidgetVisibility();
    }
    FParent->StackWidgets();
}

void TWinControl::StackWidgets() {
    for (TControl* child : FControls) {
        if (auto* win = qobject_cast<TWinControl*>(child); win && win->FWidget)
            win->FWidget->raise();
    }
}

void TWinControl::UpdateWidgetGeometry() {
    if (!FWidget || !FParent)
        return;
    // A control that moves itself while it paints (the board image centres
    // itself) has its window moved once the paint is over: the toolkit's
    // painter must not see the window move under it.
    if (FInPaint) {
        if (!FGeometryPending) {
            FGeometryPending = true;
            QPointer<TWinControl> self = this;
            QMetaObject::invokeMethod(
                FWidget,
                [self] {
                    if (self) {
                        self->FGeometryPending = false;
                        self->UpdateWidgetGeometry();
                        // The toolkit moves what the window showed; that was
                        // only the background, so paint it all anew, at once:
                        // the user has seen only the background so far.
                        self->Invalidate();
                        self->Update();
                    }
                },
                Qt::QueuedConnection);
        }
        return;
    }
    FWidget->setGeometry(FLeft, FTop, FWidth, FHeight);
}

void TWinControl::UpdateWidgetVisibility() {
    if (FWidget && FParent)
        FWidget->setVisible(FVisible);
}

void TWinControl::BoundsChanged(const TRect& oldBounds) {
    UpdateWidgetGeometry();
    if (FParent && FAlign != alNone)
        FParent->AlignControls();
    if (oldBounds.Width() != FWidth || oldBounds.Height() != FHeight) {
        AnchorChildren(oldBounds.Width(), oldBounds.Height());
        AlignControls();
    }
}

void TWinControl::ClientResized(int oldWidth, int oldHeight) {
    AnchorChildren(oldWidth, oldHeight);
    AlignControls();
}

void TWinControl::AlignControls() {
    if (FAligning || IsLoading())
        return;
    FAligning = true;
    TRect rest = ClientRect();
    TControl* client = nullptr;
    for (TControl* c : QList<TControl*>(FControls)) {
        if (!c->Visible())
            continue;
        const int h = c->Height();
        switch (c->Align()) {
        case alTop:
            c->SetBounds(rest.Left, rest.Top, rest.Width(), h);
            rest.Top += h;
            break;
        case alBottom:
            c->SetBounds(rest.Left, rest.Bottom - h, rest.Width(), h);
            rest.Bottom -= h;
            break;
        case alClient:
            client = c;
            break;
        default:
            break;
        }
    }
    if (client)
        client->SetBounds(rest.Left, rest.Top, rest.Width(), rest.Height());
    FAligning = false;
}

void TWinControl::AnchorChildren(int oldWidth, int oldHeight) {
    if (IsLoading() || oldWidth <= 0 || oldHeight <= 0)
        return;
    const int dw = ClientWidth() - oldWidth;
    const int dh = ClientHeight() - oldHeight;
    if (dw == 0 && dh == 0)
        return;
    // Per axis: anchored to both sides a control stretches with the parent,
    // to the far side alone it moves with that side, to the near side alone
    // it stays. Anchored to neither side it keeps its place relative to the
    // parent's centre, so it moves by half the change (rounded toward zero,
    // the same amount for a growth as for the shrink that undoes it), which
    // keeps a button centred under a window that is resized.
    for (TControl* c : QList<TControl*>(FControls)) {
        if (c->IsLoading())
            continue;
        const TAnchors a = c->Anchors();
        int l = c->Left(), t = c->Top(), w = c->Width(), h = c->Height();
        if ((a & akLeft) && (a & akRight))
            w += dw;
        else if (a & akRight)
            l += dw;
        else if (!(a & akLeft))
            l += dw / 2;
        if ((a & akTop) && (a & akBottom))
            h += dh;
        else if (a & akBottom)
            t += dh;
        else if (!(a & akTop))
            t += dh / 2;
        c->SetBounds(l, t, w, h);
    }
}

void TWinControl::VisibleChanged() {
    UpdateWidgetVisibility();
    if (FParent && FAlign != alNone)
        FParent->AlignControls();
}

void TWinControl::FontChanged() {
    Invalidate();
    for (TControl* c : FControls)
        c->ParentFontChanged();
}

void TWinControl::ParentFontChanged() {
    TControl::ParentFontChanged();
}

void TWinControl::ParentColorChanged() {
    TControl::ParentColorChanged();
    for (TControl* c : FControls)
        c->ParentColorChanged();
}

bool TWinControl::CanFocus() const {
    return FWidget && FVisible && FEnabled && FWidget->isVisible() && FWidget->isEnabled();
}

void TWinControl::SetFocus() {
    if (QWidget* w = Handle())
        w->setFocus(Qt::OtherFocusReason);
}

TWinControl* TWinControl::FirstTabStop() const {
    for (TWinControl* child : FTabList) {
        if (child->TabStop() && child->CanFocus())
            return child;
        if (TWinControl* inner = child->FirstTabStop())
            return inner;
    }
    return nullptr;
}

bool TWinControl::Focused() const {
    return FWidget && FWidget->hasFocus();
}

bool TWinControl::ContainsFocus() const {
    if (!FWidget)
        return false;
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        if (w == FWidget)
            return true;
    }
    return false;
}

void TWinControl::DoEnter() {
    if (FOnEnter)
        FOnEnter(this);
}

void TWinControl::DoExit() {
    if (FOnExit)
        FOnExit(this);
}

void TWinControl::Invalidate() {
    if (!FWidget)
        return;
    ClientHandle()->update();
    // The toolkit paints only what can be seen. A control that places itself
    // while it paints (the board image centres itself) still needs that
    // paint when it lies wholly outside its parent's view, or it would never
    // come into view at all.
    if (OutsideParentView() && !FOutOfViewPaintPending) {
        FOutOfViewPaintPending = true;
        QPointer<TWinControl> self = this;
        QMetaObject::invokeMethod(
            FWidget,
            [self] {
                if (!self)
                    return;
                self->FOutOfViewPaintPending = false;
                if (self->OutsideParentView())
                    self->PaintBuffer();
            },
            Qt::QueuedConnection);
    }
}

bool TWinControl::OutsideParentView() const {
    QWidget* parent = FWidget ? FWidget->parentWidget() : nullptr;
    return parent && parent->isVisible() && FWidget->isVisibleTo(parent) &&
           !parent->rect().intersects(FWidget->geometry());
}

void TWinControl::InvalidateRect(const TRect& rect) {
    if (FWidget && !IsDestroying())
        ClientHandle()->update(ToQRect(rect));
}

void TWinControl::Update() {
    if (FWidget && ClientHandle()->isVisible())
        ClientHandle()->repaint();
}

namespace {

// Points a windowless child's canvas at the parent's buffer for the length
// of its Paint, and takes it away again whatever happens.
class CanvasLease {
public:
    CanvasLease(TCanvas* canvas, QImage* image, TPoint origin, const TRect& clip)
        : FCanvas(canvas) {
        FCanvas->Attach(image, origin, clip);
    }
    ~CanvasLease() { FCanvas->Detach(); }
    CanvasLease(const CanvasLease&) = delete;
    CanvasLease& operator=(const CanvasLease&) = delete;

private:
    TCanvas* FCanvas;
};

} // namespace

void TWinControl::PaintTo(QImage& image) {
    // The area is in layout pixels; a high-resolution image holds more.
    const QSize size = image.deviceIndependentSize().toSize();
    PaintTo(image, Point(0, 0), Rect(0, 0, size.width(), size.height()));
}

namespace {

bool Contains(const TRect& outer, const TRect& inner) {
    return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
           inner.Bottom <= outer.Bottom;
}

TRect RectOf(const QRect& r) {
    return Rect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
}

} // namespace

void TWinControl::PaintTo(QImage& image, TPoint origin, const TRect& area) {
    {
        CanvasLease lease(&FCanvas, &image, origin, area);
        PaintWindow(&FCanvas);
    }
    // Later children are drawn over earlier ones. A paint of the whole
    // client reaches every child, also one lying outside it; a paint of a
    // part only the children it touches.
    const bool whole = Contains(area, ClientRect());
    for (TControl* child : QList<TControl*>(FControls)) {
        auto* graphic = qobject_cast<TGraphicControl*>(child);
        if (!graphic || !graphic->Visible() || graphic->Width() <= 0 || graphic->Height() <= 0)
            continue;
        const TRect bounds = graphic->BoundsRect();
        TRect clip = IntersectRect(bounds, area);
        if (whole)
            clip = bounds;
        else if (clip.IsEmpty())
            continue;
        CanvasLease lease(graphic->Canvas(), &image,
                          Point(origin.X + bounds.Left, origin.Y + bounds.Top),
                          Rect(clip.Left - bounds.Left, clip.Top - bounds.Top,
                               clip.Right - bounds.Left, clip.Bottom - bounds.Top));
        graphic->Paint();
    }
}

void TWinControl::PaintTo(TBitmap* bitmap) {
    const double scale = bitmap->Scale();
    QImage image(qRound(std::max(0, ClientWidth()) * scale),
                 qRound(std::max(0, ClientHeight()) * scale), QImage::Format_RGB32);
    image.fill(0u);
    image.setDevicePixelRatio(scale);
    PaintTo(image);
    bitmap->Adopt(std::move(image));
}

void TWinControl::PaintWindow(TCanvas* canvas) {
    if (FControlStyle & csOpaque)
        return;
    canvas->Brush.Color = FColor;
    canvas->Brush.Style = bsSolid;
    canvas->FillRect(canvas->ClipRect());
}

void TWinControl::PaintAheadOfFirstFrame() {
    for (TControl* child : QList<TControl*>(FControls)) {
        auto* windowed = qobject_cast<TWinControl*>(child);
        if (!windowed || !windowed->Visible() || !windowed->FWidget)
            continue;
        if (!windowed->FPaintedOnce) {
            // Only what a paint does besides drawing counts here (the board
            // image places itself); the frame's own paint draws the pixels
            // straight after. Clipped to nothing it needs no buffer of the
            // control's size: that buffer and a second paint of the
            // photograph were most of start-up's extra cost and memory.
            QImage nothing(1, 1, QImage::Format_RGB32);
            nothing.setDevicePixelRatio(windowed->ClientHandle()->devicePixelRatioF());
            windowed->PaintGuarded(false,
                                   [&] { windowed->PaintTo(nothing, Point(0, 0), TRect{}); });
        }
        windowed->PaintAheadOfFirstFrame();
    }
}

// On a high-resolution screen the buffer holds the screen's own pixels, and
// the canvas draws at them.
void TWinControl::PaintBuffer(bool toolkitPainting) {
    const qreal ratio = ClientHandle()->devicePixelRatioF();
    const QSize logical = ClientHandle()->size();
    const QSize size(qRound(logical.width() * ratio), qRound(logical.height() * ratio));
    if (!FBuffer || FBuffer->size() != size || FBuffer->devicePixelRatio() != ratio) {
        FBuffer = std::make_unique<QImage>(size, QImage::Format_RGB32);
        FBuffer->setDevicePixelRatio(ratio);
        // Only an opaque control may leave pixels unpainted; the others
        // fill their whole client first.
        if (FControlStyle & csOpaque)
            FBuffer->fill(0u);
    }
    PaintGuarded(toolkitPainting, [this] { PaintTo(*FBuffer); });
}

// A failing Paint is reported and the loop goes on; either way the control
// counts as painted and is no longer inside a paint.
void TWinControl::PaintGuarded(bool toolkitPainting, const std::function<void()>& paint) {
    FPaintedOnce = true;
    FInPaint = toolkitPainting;
    try {
        paint();
    } catch (const std::exception& e) {
        FInPaint = false;
        ReportException(this, e);
    }
    FInPaint = false;
}

bool TWinControl::PaintDirect(QImage& image, TPoint origin, const QRegion& region) {
    if (FGeometryPending)
        return false;
    // A child that reads back its background must get it whole, in one rectangle.
    for (TControl* child : std::as_const(FControls)) {
        auto* graphic = qobject_cast<TGraphicControl*>(child);
        if (!graphic || !graphic->Visible() || !graphic->PaintReadsBackground())
            continue;
        const TRect bounds = graphic->BoundsRect();
        bool touched = false, whole = false;
        for (const QRect& r : region) {
            const TRect part = RectOf(r);
            touched = touched || !IntersectRect(part, bounds).IsEmpty();
            whole = whole || Contains(part, bounds);
        }
        if (touched && !whole)
            return false;
    }
    PaintGuarded(true, [&] {
        for (const QRect& r : region)
            PaintTo(image, origin, RectOf(r));
    });
    // Moved while painting: where it was, the parent's background shows
    // until the control is painted at its new place.
    if (FGeometryPending && FParent) {
        const uint32_t background = ColorToPixel(FParent->Color());
        // The region is in layout pixels; the image may hold more.
        const int k = qRound(image.devicePixelRatio());
        for (const QRect& r : region)
            for (int y = (origin.Y + r.top()) * k; y < (origin.Y + r.bottom() + 1) * k; ++y)
                std::fill_n(reinterpret_cast<uint32_t*>(image.scanLine(y)) +
                                (origin.X + r.left()) * k,
                            r.width() * k, background);
    }
    // The window's buffer now holds the picture; a buffer of its own would
    // only cost memory.
    FBuffer.reset();
    return true;
}

void TWinControl::HandlePaint(QPainter& painter, const QRect&) {
    PaintBuffer();
    // A control that moved itself while painting shows up at its new place
    // in a moment; where it was, the parent's background shows meanwhile
    // rather than a picture in the wrong place.
    if (FGeometryPending && FParent)
        painter.fillRect(ClientHandle()->rect(), ToQColor(FParent->Color()));
    else
        painter.drawImage(0, 0, *FBuffer);
}

void TWinControl::HandleMousePress(int x, int y) {
    TControl* target = ControlAtPos(Point(x, y), false);
    if (!target)
        target = this;
    FMouseTarget = target;
    const int ox = target == this ? 0 : target->Left();
    const int oy = target == this ? 0 : target->Top();
    target->MouseDown(x - ox, y - oy);
}

void TWinControl::HandleMouseRelease(int x, int y) {
    TControl* target = FMouseTarget;
    FMouseTarget = nullptr;
    if (!target)
        return;
    const int ox = target == this ? 0 : target->Left();
    const int oy = target == this ? 0 : target->Top();
    target->MouseUp(x - ox, y - oy);
    // A click is a press and a release on the same control.
    const TRect bounds = target == this ? ClientRect() : target->BoundsRect();
    if ((target->ControlStyle() & csClickEvents) && PtInRect(bounds, Point(x, y)))
        target->Click();
}
