#pragma once

#include "Control.h"
#include <functional>

// A control with a window. It keeps its child controls in order; windowless
// children are painted in that order over its own painting.
class TWinControl : public TControl {
    Q_OBJECT
    Q_PROPERTY(int TabOrder READ TabOrder WRITE SetTabOrder)
    Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)
    Q_PROPERTY(TNotifyEvent OnEnter READ OnEnter WRITE SetOnEnter)
    Q_PROPERTY(TNotifyEvent OnExit READ OnExit WRITE SetOnExit)

public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;

    int ControlCount() const { return FControls.size(); }
    TControl* Controls(int index) const { return FControls.at(index); }
    int IndexOfControl(const TControl* control) const {
        return FControls.indexOf(const_cast<TControl*>(control));
    }
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    // Moves a child to the end (front) or the start (back) of the list.
    void MoveControl(TControl* control, bool toFront);
    // The last visible windowless child (or, with windowed, any child) at a
    // point in client coordinates.
    TControl* ControlAtPos(TPoint point, bool allowDisabled, bool windowed = false) const;

    int TabOrder() const { return FTabOrder; }
    void SetTabOrder(int value);
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool value);
    const TNotifyEvent& OnEnter() const { return FOnEnter; }
    void SetOnEnter(const TNotifyEvent& value) { FOnEnter = value; }
    const TNotifyEvent& OnExit() const { return FOnExit; }
    void SetOnExit(const TNotifyEvent& value) { FOnExit = value; }

    // The toolkit window, made on first need.
    QWidget* Handle();
    bool HandleAllocated() const { return !FWidget.isNull(); }
    void HandleNeeded() { Handle(); }
    // The window that child controls live in (below a form's menu bar).
    virtual QWidget* ClientHandle() { return Handle(); }

    TAccessibleRole AccessibleRole() const override { return arPanel; }

    virtual bool CanFocus() const;
    virtual void SetFocus();
    // The first control inside, in tab order and depth first, that Tab
    // would reach and that can take the focus now; none when there is none.
    TWinControl* FirstTabStop() const;
    bool Focused() const;
    // Whether the control or one of its children has the keyboard focus.
    bool ContainsFocus() const;

    void Invalidate() override;
    void InvalidateRect(const TRect& rect);
    void Update() override;
    // Paints the control and its windowless children into an image of the
    // control's client size, exactly as the window shows them.
    void PaintTo(QImage& image);
    // Paints the part `area` of the client into `image`, whose pixel
    // `origin` is the client's top-left corner.
    void PaintTo(QImage& image, TPoint origin, const TRect& area);
    // The same into a bitmap, which takes the control's client size at the
    // bitmap's scale: a bitmap of scale 4 gets four device pixels a layout
    // pixel each way, and everything is drawn at them, as on a screen of
    // that resolution.
    void PaintTo(TBitmap* bitmap);

    // Called by the layer when the focus enters or leaves the control.
    virtual void DoEnter();
    virtual void DoExit();
    // Called by the toolkit window.
    void HandlePaint(class QPainter& painter, const class QRect& rect);
    // Paints the region straight into the window's own buffer, `image`, with
    // the client's top-left corner at `origin`; no buffer of the control's
    // own is kept then. False when this paint needs the buffer after all.
    bool PaintDirect(QImage& image, TPoint origin, const class QRegion& region);
    // Paints the control into its off-screen buffer. While the toolkit is
    // painting, a control that moves itself is moved once the paint is over.
    void PaintBuffer(bool toolkitPainting = true);
    // Before a window's first frame, every windowed control in it that has
    // never painted paints once, clipped to nothing. One that places itself
    // while painting (the board image centres itself) is then in place when
    // the frame is drawn, instead of showing the background first and being
    // painted again a moment later.
    void PaintAheadOfFirstFrame();
    void HandleMousePress(int x, int y);
    void HandleMouseRelease(int x, int y);
    virtual void ClientResized(int oldWidth, int oldHeight);

protected:
    virtual QWidget* CreateWidget(QWidget* parentWidget);
    // Paints the control's own area on the canvas; by default the background.
    virtual void PaintWindow(TCanvas* canvas);
    void BoundsChanged(const TRect& oldBounds) override;
    void VisibleChanged() override;
    void FontChanged() override;

public:
    void ParentFontChanged() override;
    void ParentColorChanged() override;

protected:
    // Whether the window lies wholly outside its shown parent, where the
    // toolkit never paints it.
    bool OutsideParentView() const;
    // Runs a paint, reporting what it throws.
    void PaintGuarded(bool toolkitPainting, const std::function<void()>& paint);
    // Applies the control's own geometry and visibility to its window.
    virtual void UpdateWidgetGeometry();
    virtual void UpdateWidgetVisibility();
    void ReparentWidget();
    void StackWidgets();
    // Applies anchors to the children after the client area changed size.
    void AnchorChildren(int oldWidth, int oldHeight);
    // Lays out the aligned children: top and bottom ones span the client
    // width in child-list order, a client-aligned one fills what is left.
    void AlignControls();
    // Numbers the windowed children by their place in the tab list and has
    // the form chain its focus order anew.
    void TabListChanged();
    // The windows of the windowed descendants in tab order, depth first.
    void CollectTabChain(QList<QWidget*>& chain) const;

    QList<TControl*> FControls;
    QList<TWinControl*> FTabList;
    bool FAligning = false;
    QPointer<QWidget> FWidget;
    TCanvas FCanvas;
    std::unique_ptr<QImage> FBuffer;
    bool FOutOfViewPaintPending = false;
    bool FInPaint = false;
    bool FPaintedOnce = false;
    bool FGeometryPending = false;
    int FTabOrder = -1;
    bool FTabStop = false;
    TNotifyEvent FOnEnter;
    TNotifyEvent FOnExit;
    QPointer<TControl> FMouseTarget;

    friend class TControl;
};
