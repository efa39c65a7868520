#include "Application.h"

#include "Forms.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QWidget>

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

// A word no wider than this many characters wraps as it is.
constexpr int LongestUnbrokenRun = 32;

// A box's text wraps only between words, and a path is one long word: a
// box that names a long file would run off the screen and cut the name
// at its right edge. An invisible break opportunity after each slash,
// and within any run still too long, lets it wrap where a reader expects.
QString WithBreaks(const QString& text) {
    constexpr QChar ZeroWidthSpace(0x200B);
    QString out;
    out.reserve(text.size() + text.size() / 8);
    int run = 0;
    for (const QChar c : text) {
        out += c;
        run = c.isSpace() ? 0 : run + 1;
        if (c == u'/' || run >= LongestUnbrokenRun) {
            out += ZeroWidthSpace;
            run = 0;
        }
    }
    return out;
}

} // namespace

int TApplication::MessageBox(const String& text, const String& caption, int flags) {
    if (MessageBoxHook)
        return MessageBoxHook(text, caption, flags);
    QMessageBox box(ModalOwner());
    box.setWindowTitle(caption);
    box.setTextFormat(Qt::PlainText);
    box.setText(WithBreaks(text));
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
