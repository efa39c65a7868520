#include "Application.h"

#include "Forms.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetricsF>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QTextLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>

// The application's reports and boxes: the report of an error that a
// handler let through, message boxes, and the modal windows' place among
// the program's windows.

void TApplication::HandleException(TObject*, const std::exception& error) {
    // One report at a time: a box that causes the same error again (a paint,
    // say) must not stack boxes without end.
    if (FInExceptionReport)
        return;
    FInExceptionReport = true;
    const auto* e = dynamic_cast<const Exception*>(&error);
    const String message = e ? e->Message() : String::fromLocal8Bit(error.what());
    MessageBox(message, FTitle, MB_OK | MB_ICONERROR);
    FInExceptionReport = false;
}

namespace {

// The text of a message box. A box's own label wraps only between words,
// and a path is one long word: a box that names a long file would run off
// the screen and cut the name at its right edge. This one wraps between
// words where it can and anywhere inside a word too long for a line, and
// only where it draws: its text stays exactly the caller's, so what is
// copied out of the box and what a screen reader reads is the file's path.
class TMessageText : public QLabel {
public:
    TMessageText(const QString& text, QWidget* parent) : QLabel(text, parent) {
        setObjectName(QStringLiteral("MessageText"));
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return Laid(width, nullptr); }
    // The box takes its width from its text's least width: the longest
    // line as it stands, up to half the screen (500 pixels at most), as a
    // box's own label does; longer lines wrap.
    QSize minimumSizeHint() const override {
        const QFontMetrics metrics(font());
        int widest = 0;
        for (const QString& paragraph : Paragraphs())
            widest = std::max(widest, metrics.horizontalAdvance(paragraph));
        const int screen = this->screen() ? this->screen()->availableGeometry().width() : 1000;
        const int width = std::min({widest + 1, screen / 2, 500});
        return {width, Laid(width, nullptr)};
    }
    QSize sizeHint() const override { return minimumSizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        Laid(width(), &painter);
    }

private:
    // The text's paragraphs: it breaks lines at CR LF, LF or CR.
    QStringList Paragraphs() const {
        QString text = this->text();
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(u'\r', u'\n');
        return text.split(u'\n');
    }

    // Lays the text out at `width`, draws it when given a painter, and
    // gives its height.
    int Laid(int width, QPainter* painter) const {
        const QFontMetricsF metrics(font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        qreal y = 0;
        for (const QString& paragraph : Paragraphs()) {
            QTextLayout layout(paragraph, font());
            layout.setTextOption(option);
            layout.beginLayout();
            int lines = 0;
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(std::max(width, 1));
                line.setPosition(QPointF(0, y));
                y += line.height();
                ++lines;
            }
            layout.endLayout();
            // An empty line between paragraphs keeps its height.
            if (lines == 0)
                y += metrics.height();
            if (painter)
                layout.draw(painter, QPointF(0, 0));
        }
        return int(std::ceil(y));
    }
};

// The box shows its text through a TMessageText in its own label's place;
// the label keeps the text for the box's Copy and its accessible text.
void WrapAnywhere(QMessageBox& box) {
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label || !box.layout())
        return;
    auto* text = new TMessageText(box.text(), &box);
    // The layout's item for the label is the caller's to free.
    QLayoutItem* replaced = box.layout()->replaceWidget(label, text);
    if (!replaced) {
        delete text;
        return;
    }
    delete replaced;
    label->hide();
}

} // namespace

int TApplication::MessageBox(const String& text, const String& caption, int flags) {
    if (MessageBoxHook)
        return MessageBoxHook(text, caption, flags);
    QMessageBox box(ModalOwner());
    box.setWindowTitle(caption);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    switch (flags & 0xF0) {
    case MB_ICONERROR:
        box.setIcon(QMessageBox::Critical);
        break;
    case MB_ICONWARNING:
        box.setIcon(QMessageBox::Warning);
        break;
    case MB_ICONQUESTION:
        box.setIcon(QMessageBox::Question);
        break;
    case MB_ICONINFORMATION:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        break;
    }
    struct Choice {
        QMessageBox::StandardButton button;
        int answer;
    };
    QList<Choice> choices;
    switch (flags & 0xF) {
    case MB_OKCANCEL:
        choices = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    case MB_RETRYCANCEL:
        choices = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    case MB_YESNO:
        choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
        break;
    default:
        choices = {{QMessageBox::Ok, IDOK}};
        break;
    }
    for (const Choice& c : choices)
        box.addButton(c.button);
    const int defaultIndex = (flags & MB_DEFBUTTON2) && choices.size() > 1 ? 1 : 0;
    box.setDefaultButton(choices[defaultIndex].button);
    box.setEscapeButton(choices.last().button);
    if (flags & MB_TOPMOST)
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // After every setting that lays the box out again.
    WrapAnywhere(box);
    StandOverAllWindows(&box);
    const int result = ExecModal(box);
    for (const Choice& c : choices) {
        if (c.button == result)
            return c.answer;
    }
    return IDCANCEL;
}

namespace {

bool AnyStayOnTopShowing() {
    for (int i = 0; i < Screen->FormCount(); ++i) {
        const TCustomForm* form = Screen->Forms(i);
        if (form->FormStyle() == fsStayOnTop && form->Showing())
            return true;
    }
    return false;
}

} // namespace

// A modal window belongs to the window of the program the user is in (the
// main form's, if none is active), opens over it, and gives the focus back
// to it. While a window that stays on top is shown, it belongs to the whole
// program instead: window managers stack a window that belongs to one other
// window among that one's other windows, where a stay-on-top window can
// cover it, but keep a window of the whole program above all of its windows.
QWidget* TApplication::ModalOwner() const {
    if (AnyStayOnTopShowing())
        return nullptr;
    if (QWidget* active = QApplication::activeWindow(); active && FindControl(active))
        return active;
    return FMainForm && FMainForm->HandleAllocated() ? FMainForm->Handle() : nullptr;
}

// A modal window must not open under a window of the program that stays on
// top: the user could neither see it nor move that window away while it is
// up. While one such window is shown, the modal one stays on top as well.
void TApplication::StandOverAllWindows(QWidget* dialog) {
    if (AnyStayOnTopShowing())
        dialog->setWindowFlag(Qt::WindowStaysOnTopHint);
}

// Qt gives the focus back to the parent of a modal window that has one; a
// modal window of the whole program (see ModalOwner) leaves the choice to
// the window manager, which may pick any other window. The form the user
// was in is remembered before, since the window that had the focus may not
// have it again yet when one modal window follows another.
int TApplication::ExecModal(QDialog& dialog) {
    const QPointer<TCustomForm> was = FLastActiveForm;
    const int result = dialog.exec();
    if (was && was->Showing())
        was->Handle()->activateWindow();
    return result;
}
