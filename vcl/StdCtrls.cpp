/*
 * Implements a form's standard controls in two ways. The label and the status bar paint themselves
 * on a canvas, while the others keep their state in their own fields and copy it to a toolkit
 * widget. That widget may not exist yet, so setters store the value first and touch the widget
 * only if it is there, and CreateWidget brings a new one up to date. The string lists report their
 * changes through OnChange, which refills the widget, and the combo box and the button pass the
 * user's actions back through the toolkit's signals.
 */
#include "StdCtrls.h"

#include "vcl/core/Guard.h"
#include "vcl/core/QtConversions.h"
#include "vcl/formats/RtfReader.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <cstdlib>

namespace {

// The scroll bars that ScrollBars names are always there; the others never.
void ApplyScrollBars(QAbstractScrollArea* area, TScrollStyle style) {
    const bool vertical = style == ssVertical || style == ssBoth;
    const bool horizontal = style == ssHorizontal || style == ssBoth;
    area->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    area->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

} // namespace

// ---------------------------------------------------------------- TLabel

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
    FParentColor = true;
    SetBounds(0, 0, 65, 17);
}

void TLabel::SetCaption(const String& value) {
    if (value == FCaption)
        return;
    FCaption = value;
    AdjustBounds();
    Invalidate();
}

void TLabel::SetAlignment(TAlignment value) {
    if (value == FAlignment)
        return;
    FAlignment = value;
    // Alignment and layout move the text within the box without changing its size, so a repaint is
    // enough.
    Invalidate();
}

void TLabel::SetLayout(TTextLayout value) {
    if (value == FLayout)
        return;
    FLayout = value;
    Invalidate();
}

void TLabel::SetWordWrap(bool value) {
    if (value == FWordWrap)
        return;
    FWordWrap = value;
    // Turning wrapping on leaves the box as it is; turning it off lets an auto-sized label take
    // the size of its text again.
    AdjustBounds();
    Invalidate();
}

void TLabel::SetAutoSize(bool value) {
    if (value == FAutoSize)
        return;
    FAutoSize = value;
    AdjustBounds();
}

void TLabel::SetTransparent(bool value) {
    if (value == FTransparent)
        return;
    FTransparent = value;
    Invalidate();
}

void TLabel::Loaded() {
    TGraphicControl::Loaded();
    // The setters leave the bounds alone while a layout loads, so the size is taken here, from the
    // final caption and font.
    AdjustBounds();
}

void TLabel::FontChanged() {
    AdjustBounds();
    Invalidate();
}

// An auto-sized label takes the size of its text, one line per line break.
void TLabel::AdjustBounds() {
    if (!FAutoSize || FWordWrap || IsLoading())
        return;
    TCanvas measure;
    measure.Font.Assign(FFont);
    int width = 0;
    // An empty caption still splits into one empty line, so the count below is at least 1.
    const QStringList lines = FCaption.split(QStringLiteral("\r\n"));
    for (const String& line : lines)
        width = std::max(width, measure.TextWidth(line));
    // The widest line gives the width; the top left corner stays where it is.
    SetBounds(FLeft, FTop, width, measure.TextHeight(FCaption) * int(lines.size()));
}

namespace {

// The smallest pixel height a caption is shrunk to, still readable.
constexpr int SmallestCaptionPixels = 8;

// A label of fixed size was laid out for the font its layout names, and the
// font that stands in for it here can be wider: "1.8V" in a box of 24 pixels
// beside "2.5V" in the next one ran together. A one-line caption that does
// not fit with a pixel clear at each side is drawn a pixel smaller at a time
// until it does, on the baseline the full size would have: the rows under
// which it sits stay level.
bool FitsByShrinking(TLabel* label) {
    // An auto-sized box already follows its text and a wrapped caption can take another line, so
    // neither is shrunk.
    return !label->AutoSize() && !label->WordWrap() && !label->Caption().contains('\n');
}

// The font height at which the caption fits its box; the canvas's font is
// left as it was.
int FittingHeight(TCanvas* canvas, const String& caption, const TRect& box) {
    // One pixel is kept clear at each side, so a box of 24 pixels gives the caption 22.
    const int room = box.Width() - 2;
    const int full = canvas->Font.Height();
    while (canvas->TextWidth(caption) > room) {
        const int h = canvas->Font.Height();
        const int pixels = h < 0 ? -h : h * 3 / 4;
        // From a height of -10 a caption that stays too wide goes to -9, then -8, and stops there.
        // It is then drawn at that size even though it does not fit.
        if (pixels <= SmallestCaptionPixels)
            break;
        canvas->Font.SetHeight(h < 0 ? h + 1 : h - 1);
    }
    const int fitted = canvas->Font.Height();
    // RowFontHeight measures one label after another on this canvas, and each has to start from
    // the full size.
    canvas->Font.SetHeight(full);
    return fitted;
}

// Labels side by side in one row (same parent, top, height and font) name
// things of one kind, such as the voltages under a row of jumpers: they
// take one size, the one at which the widest fits, so that no caption of
// the row reads smaller than its neighbours.
bool SameRow(TLabel* a, TLabel* b) {
    // Only the second label is tested for shrinking, as Paint has tested the first. The common
    // parent is also the caller's part: RowFontHeight looks only among the controls of one parent.
    return a->Top() == b->Top() && a->Height() == b->Height() && FitsByShrinking(b) &&
           a->Font()->Height() == b->Font()->Height() && a->Font()->Name() == b->Font()->Name() &&
           a->Font()->Style() == b->Font()->Style();
}

// Each label works out the row's size anew when it paints, and nothing is stored. The canvas must
// already hold the label's full font, which SameRow makes the right start for its neighbours too.
// If three captions fit at -11, -9 and -10, all three are drawn at -9.
int RowFontHeight(TLabel* label, TCanvas* canvas) {
    int fitted = FittingHeight(canvas, label->Caption(), label->ClientRect());
    TWinControl* parent = label->Parent();
    // A label without a parent has no row and keeps the size that fits its own caption.
    for (int i = 0; parent && i < parent->ControlCount(); ++i) {
        auto* other = dynamic_cast<TLabel*>(parent->Controls(i));
        // A hidden neighbour has no say, so a long caption that nobody sees does not shrink the
        // others.
        if (!other || other == label || !other->Visible() || !SameRow(label, other))
            continue;
        const int h = FittingHeight(canvas, other->Caption(), other->ClientRect());
        // Negative heights are pixels, positive ones points: both shrink
        // towards zero.
        if (std::abs(h) < std::abs(fitted))
            fitted = h;
    }
    return fitted;
}

// The distance from the top of the box to the baseline of a single line. In a box 17 high, a font
// of height 13 and ascent 10 leaves 4 free, so the baseline is at 10 for the top layout, 12 for
// the centre and 14 for the bottom.
int Baseline(TCanvas* canvas, const TRect& box, TTextLayout layout) {
    const QFontMetrics m(ToQFont(canvas->Font));
    const int free = box.Height() - m.height();
    return (layout == tlCenter ? free / 2 : layout == tlBottom ? free : 0) + m.ascent();
}

} // namespace

void TLabel::Paint() {
    TCanvas* c = Canvas();
    const TRect r = ClientRect();
    if (!FTransparent) {
        c->Brush.Style = bsSolid;
        c->Brush.Color = FColor;
        c->FillRect(r);
    }
    // Only the canvas's copy of the font is shrunk below. The label's own font keeps its full
    // height, which its neighbours compare in SameRow.
    c->Font.Assign(FFont);
    int down = 0;
    if (FitsByShrinking(this)) {
        // Taken before the height changes, as Baseline reads the canvas's current font.
        const int full = Baseline(c, r, FLayout);
        c->Font.SetHeight(RowFontHeight(this, c));
        // With a centred layout in a box 17 high, the full font's baseline may be at 12, while a
        // shrunk one of height 10 and ascent 8 has its own at 3 + 8 = 11. The text is then moved
        // down by 1.
        down = full - Baseline(c, r, FLayout);
    }
    c->DrawText(Rect(r.Left, r.Top + down, r.Right, r.Bottom + down), FCaption, FAlignment, FLayout,
                FWordWrap);
}

// ---------------------------------------------------------------- TComboBox

TComboBox::TComboBox(TComponent* AOwner) : TWinControl(AOwner), FItems(new TStringList) {
    // As a child of the control, the list is deleted with it.
    FItems->setParent(this);
    FItems->OnChange = TNotifyEvent(this, [this](TObject*) { SyncItems(); });
    FColor = clWindow;
    FTabStop = true;
    SetBounds(0, 0, 145, 21);
}

QWidget* TComboBox::CreateWidget(QWidget* parentWidget) {
    auto* combo = new QComboBox(parentWidget);
    combo->setFont(ToQFont(FFont));
    combo->setFocusPolicy(Qt::StrongFocus);
    // The toolkit sends this signal only for a choice by the user, so an index set by the program
    // does not come back as a selection.
    QObject::connect(combo, &QComboBox::activated, this,
                     [this](int index) { Guard(this, [&] { UserSelected(index); }); });
    // Set before SyncItems, which finds the widget through it and would otherwise leave the new
    // box empty.
    FWidget = combo;
    SyncItems();
    return combo;
}

void TComboBox::SyncItems() {
    auto* combo = qobject_cast<QComboBox*>(FWidget.data());
    // The selection is kept by position, not by text. When the list gets too short for it, nothing
    // is selected, even while there is no widget.
    if (FItemIndex >= FItems->Count())
        FItemIndex = -1;
    if (!combo)
        return;
    // Clearing and filling the box move its current index, and listeners should not take that for
    // a change.
    const QSignalBlocker block(combo);
    combo->clear();
    combo->addItems(FItems->List());
    // Needed after the fill even for -1, as the toolkit selects the first item added to an empty
    // box.
    combo->setCurrentIndex(FItemIndex);
}

void TComboBox::SetItemIndex(int value) {
    // An index out of range clears the selection instead of raising an error.
    if (value < -1 || value >= FItems->Count())
        value = -1;
    FItemIndex = value;
    if (auto* combo = qobject_cast<QComboBox*>(FWidget.data())) {
        const QSignalBlocker block(combo);
        combo->setCurrentIndex(value);
    }
}

void TComboBox::UserSelected(int index) {
    // Stored before OnChange runs, so the handler reads the new choice from the control. The
    // signal also comes when the user picks the same item again, so OnChange can run without a
    // change.
    FItemIndex = index < FItems->Count() ? index : -1;
    if (FOnChange)
        FOnChange(this);
}

String TComboBox::Text() const {
    // SyncItems and the setters keep the index below the count, so only -1 has to be told apart
    // here.
    return FItemIndex >= 0 ? FItems->Strings(FItemIndex) : String();
}

void TComboBox::FontChanged() {
    if (FWidget)
        FWidget->setFont(ToQFont(FFont));
}

void TComboBox::VisibleChanged() {
    // A list that is hidden while open closes with it.
    if (auto* combo = qobject_cast<QComboBox*>(FWidget.data()); combo && !FVisible)
        combo->hidePopup();
    TWinControl::VisibleChanged();
}

// ---------------------------------------------------------------- TButton

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner) {
    FTabStop = true;
    SetBounds(0, 0, 75, 25);
}

QWidget* TButton::CreateWidget(QWidget* parentWidget) {
    auto* button = new QPushButton(FCaption, parentWidget);
    button->setFont(ToQFont(FFont));
    button->setFocusPolicy(Qt::StrongFocus);
    // In a dialog the toolkit would otherwise let Enter press a button that nobody made the
    // default.
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, this,
                     [this] { Guard(this, [this] { Click(); }); });
    return button;
}

void TButton::SetCaption(const String& value) {
    if (value == FCaption)
        return;
    FCaption = value;
    if (auto* button = qobject_cast<QPushButton*>(FWidget.data()))
        button->setText(value);
}

void TButton::FontChanged() {
    if (FWidget)
        FWidget->setFont(ToQFont(FFont));
}

// ---------------------------------------------------------------- TMemo

TMemo::TMemo(TComponent* AOwner) : TWinControl(AOwner), FLines(new TStringList) {
    FLines->setParent(this);
    FLines->OnChange = TNotifyEvent(this, [this](TObject*) { SyncText(); });
    FColor = clWindow;
    FTabStop = true;
    SetBounds(0, 0, 185, 89);
}

QWidget* TMemo::CreateWidget(QWidget* parentWidget) {
    auto* edit = new QPlainTextEdit(parentWidget);
    edit->setFont(ToQFont(FFont));
    edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Both calls below look the widget up here; without it they would return at once, and the memo
    // would open empty and with default options.
    FWidget = edit;
    SyncOptions();
    SyncText();
    return edit;
}

void TMemo::SetReadOnly(bool value) {
    FReadOnly = value;
    SyncOptions();
}

void TMemo::SetScrollBars(TScrollStyle value) {
    FScrollBars = value;
    SyncOptions();
}

void TMemo::SyncOptions() {
    auto* edit = qobject_cast<QPlainTextEdit*>(FWidget.data());
    if (!edit)
        return;
    // Both options are applied together, so one method serves either setter and a new widget.
    edit->setReadOnly(FReadOnly);
    ApplyScrollBars(edit, FScrollBars);
}

void TMemo::SyncText() {
    // The whole text is replaced at each change of the lines, which also resets the cursor and the
    // undo history.
    if (auto* edit = qobject_cast<QPlainTextEdit*>(FWidget.data()))
        edit->setPlainText(FLines->List().join(u'\n'));
}

void TMemo::FontChanged() {
    if (FWidget)
        FWidget->setFont(ToQFont(FFont));
}

// ---------------------------------------------------------------- TListBox

TListBox::TListBox(TComponent* AOwner) : TWinControl(AOwner), FItems(new TStringList) {
    FItems->setParent(this);
    FItems->OnChange = TNotifyEvent(this, [this](TObject*) { SyncItems(); });
    FColor = clWindow;
    FTabStop = true;
    SetBounds(0, 0, 121, 97);
}

QWidget* TListBox::CreateWidget(QWidget* parentWidget) {
    auto* list = new QListWidget(parentWidget);
    list->setFont(ToQFont(FFont));
    list->setFocusPolicy(Qt::StrongFocus);
    FWidget = list;
    SyncItems();
    return list;
}

void TListBox::SyncItems() {
    if (auto* list = qobject_cast<QListWidget*>(FWidget.data())) {
        // The list is emptied and filled again, so the selected row is not kept across a change of
        // the items.
        list->clear();
        list->addItems(FItems->List());
    }
}

// ---------------------------------------------------------------- TRichEdit

void TRichEditLines::LoadFromStream(const TStringStream& stream) {
    // The stream holds RTF, not plain lines: the edit parses it and then sets these lines to the
    // plain text it found.
    FEdit->LoadRichText(stream.Bytes());
}

TRichEdit::TRichEdit(TComponent* AOwner)
    : TWinControl(AOwner), FLines(new TRichEditLines(this)), FDocument(new QTextDocument(this)) {
    FLines->setParent(this);
    FColor = clWindow;
    FTabStop = true;
    SetBounds(0, 0, 185, 89);
}

QWidget* TRichEdit::CreateWidget(QWidget* parentWidget) {
    auto* edit = new QTextEdit(parentWidget);
    // The document belongs to the control and not to the widget, so text loaded before the widget
    // exists is shown once it does.
    edit->setDocument(FDocument);
    edit->moveCursor(QTextCursor::Start);
    edit->setFocusPolicy(Qt::StrongFocus);
    QPalette palette = edit->palette();
    // Base is the colour behind the text. It is set here too, as a colour chosen before the widget
    // existed has not reached it.
    palette.setColor(QPalette::Base, ToQColor(FColor));
    edit->setPalette(palette);
    FWidget = edit;
    SyncOptions();
    return edit;
}

void TRichEdit::SetReadOnly(bool value) {
    FReadOnly = value;
    SyncOptions();
}

void TRichEdit::SetScrollBars(TScrollStyle value) {
    FScrollBars = value;
    SyncOptions();
}

void TRichEdit::SetColor(TColor value) {
    // The base class goes first, as the palette below is filled from FColor.
    TWinControl::SetColor(value);
    if (FWidget) {
        QPalette palette = FWidget->palette();
        palette.setColor(QPalette::Base, ToQColor(FColor));
        FWidget->setPalette(palette);
    }
}

void TRichEdit::SyncOptions() {
    auto* edit = qobject_cast<QTextEdit*>(FWidget.data());
    if (!edit)
        return;
    edit->setReadOnly(FReadOnly);
    ApplyScrollBars(edit, FScrollBars);
}

String TRichEdit::PlainText() const {
    // Read from the document and not from the lines, so what the user typed is included.
    return FDocument->toPlainText();
}

void TRichEdit::LoadRichText(const QByteArray& rtf) {
    TRichText text;
    try {
        // Read into a local before anything is touched, so text that cannot be read leaves the
        // document and the lines as they were. Callers get a single kind of error for it, with the
        // reader's message.
        text = ReadRtf(rtf);
    } catch (const Exception& e) {
        throw EReadError(e.Message());
    }
    FDocument->clear();
    RenderRichText(text, *FDocument);
    // A reader starts at the top of the text.
    if (auto* edit = qobject_cast<QTextEdit*>(FWidget.data()))
        edit->moveCursor(QTextCursor::Start);
    // The lines get a plain copy, one for each paragraph with its runs joined and their formatting
    // dropped.
    QStringList lines;
    for (const TRichParagraph& paragraph : text.Paragraphs) {
        String line;
        for (const TRichRun& run : paragraph.Runs)
            line += run.Text;
        lines.append(line);
    }
    FLines->SetText(lines);
}

// ---------------------------------------------------------------- TStatusBar

TStatusBar::TStatusBar(TComponent* AOwner) : TCustomControl(AOwner) {
    FAlign = alBottom;
    SetBounds(0, 0, 200, 19);
}

TStatusBar::~TStatusBar() = default;

TStatusPanel* TStatusBar::AddPanel() {
    FPanels.push_back(std::make_unique<TStatusPanel>());
    Invalidate();
    // The bar owns the panel. Each panel is allocated on its own, so the pointer returned stays
    // valid when more are added and the vector grows.
    return FPanels.back().get();
}

void TStatusBar::Paint() {
    TCanvas* c = Canvas();
    c->Brush.Style = bsSolid;
    c->Brush.Color = clBtnFace;
    c->FillRect(ClientRect());
    c->Font.Assign(FFont);
    int x = 0;
    for (size_t i = 0; i < FPanels.size(); ++i) {
        const TStatusPanel& p = *FPanels[i];
        // The last panel takes the rest of the bar.
        const int right = i + 1 == FPanels.size() ? Width() : x + p.Width;
        // With panels of 50 and 80 in a bar 200 wide, the first covers 0 to 50 and the second 50
        // to 200, its own width unused. Two pixels stay free above them.
        const TRect r = Rect(x, 2, right, Height());
        if (p.Bevel != pbNone) {
            // The light is taken to come from the upper left: a lowered panel is dark along its
            // top and left edges and light along the others, a raised one the reverse. Each edge
            // is a filled strip one pixel wide.
            c->Brush.Color = p.Bevel == pbLowered ? clGray : clWhite;
            c->FillRect(Rect(r.Left, r.Top, r.Right, r.Top + 1));
            c->FillRect(Rect(r.Left, r.Top, r.Left + 1, r.Bottom));
            c->Brush.Color = p.Bevel == pbLowered ? clWhite : clGray;
            c->FillRect(Rect(r.Left, r.Bottom - 1, r.Right, r.Bottom));
            c->FillRect(Rect(r.Right - 1, r.Top, r.Right, r.Bottom));
            c->Brush.Color = clBtnFace;
        }
        // The text is drawn with a clear brush to leave the background as painted, and the brush
        // is solid again before the next panel's edges are filled.
        c->Brush.Style = bsClear;
        c->DrawText(Rect(r.Left + 2, r.Top, r.Right - 2, r.Bottom), p.Text, taLeftJustify, tlCenter,
                    false);
        c->Brush.Style = bsSolid;
        x = right;
    }
    // A size grip in the corner, as a resizable window's status bar has.
    c->Pen.Style = psSolid;
    // Drawn after the panels, so the grip lies over the last one. Its three diagonals start 4, 8
    // and 12 pixels from the right along the bottom row and climb as far up the right edge.
    for (int i = 0; i < 3; ++i) {
        const int d = 4 + i * 4;
        c->Pen.Color = clGray;
        c->MoveTo(Width() - d, Height() - 1);
        c->LineTo(Width(), Height() - 1 - d);
    }
}
