#pragma once

#include "Forms.h"
#include "vcl/core/Guard.h"

#include <QHash>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

class QApplication;
class QDialog;
class QWidget;

// The application object: the message loop, the idle hook, the standard
// exception report, and the tracking of the control under the mouse.
class TApplication : public TComponent {
    Q_OBJECT

public:
    TApplication();
    ~TApplication() override;

    // Starts the toolkit. The program's windows take no command line.
    void Initialize();
    // Starts it without a display, for work that shows no window.
    void InitializeWithoutDisplay();
    // Makes a form from its stored layout, fills the reference, runs
    // OnCreate, and makes the first form created the main form.
    template <typename T> void CreateForm(T*& reference) {
        T* form = new T(this);
        reference = form;
        try {
            LoadForm(form);
        } catch (...) {
            reference = nullptr;
            delete form;
            throw;
        }
    }
    // Shows the main form and runs the message loop until it closes, then
    // frees the forms.
    void Run();
    void Terminate();
    // Frees the forms and the toolkit; Run ends with it, tests call it last.
    void Finalize();
    void ProcessMessages();

    TCustomForm* MainForm() const { return FMainForm.data(); }
    // The program's name: the caption of its message boxes, the prefix of
    // what it says on standard error, the toolkit's application name (and
    // so the window class and a document's creator). The program's file
    // name until the program sets it, which it does before Initialize.
    String Title() const { return FTitle; }
    void SetTitle(const String& value);
    // What the user can do instead when there is no display to start on,
    // said after what is wrong; set before Initialize.
    void SetNoDisplayAdvice(const String& value);
    // The icon every window of the program shows, from an embedded resource.
    void SetIconResource(const String& name);

    TIdleEvent OnIdle;
    // One idle moment: mouse tracking, then OnIdle. Runs whenever the queue
    // has gone empty.
    void Idle();

    // The standard exception report: a message box, and the loop goes on.
    void HandleException(TObject* sender, const std::exception& error);
    // Runs a handler from the toolkit and reports what it throws (see
    // core/Guard.h, where the report is passed to HandleException).
    void Guard(TObject* sender, const std::function<void()>& handler) { ::Guard(sender, handler); }

    int MessageBox(const String& text, const String& caption, int flags);
    // For the layer's modal windows (message boxes, file dialogs): the
    // window they belong to, and above which of the program's windows they
    // must come.
    QWidget* ModalOwner() const;
    void StandOverAllWindows(QWidget* dialog);
    // Runs a modal window; when it closes, the window of the program the
    // user was in has the focus again.
    int ExecModal(QDialog& dialog);
    // Forms tell when their window becomes the active one.
    void FormActivated(TCustomForm* form) { FLastActiveForm = form; }
    // Tests answer message boxes through this instead of a window.
    std::function<int(const String& text, const String& caption, int flags)> MessageBoxHook;

    // Looks for the control under the cursor and sends CM_MOUSELEAVE to the
    // old one and CM_MOUSEENTER to the new one when it changed.
    void CheckMouseControl();
    void MouseMayHaveChanged() { FMouseDirty = true; }

    // Idle work waits until the form has painted once (Run does this for
    // the main form), as paints come before idle moments.
    void HoldIdleUntilPainted(TWinControl* form);
    // Called by the toolkit window after a control's client was painted.
    void WindowPainted(TWinControl* control);

    void RegisterWidget(QWidget* widget, TWinControl* control);
    TWinControl* FindControl(QWidget* widget) const;

private:
    void LoadForm(TCustomForm* form);
    // The control under the cursor, or the form whose frame it is on.
    TControl* ControlAtCursor(bool& onFrame) const;
    void FocusChanged(QWidget* old, QWidget* now);

    std::unique_ptr<QApplication> FQtApplication;
    QPointer<TCustomForm> FMainForm;
    String FTitle;
    bool FTerminated = false;
    bool FInIdle = false;
    bool FInExceptionReport = false;
    bool FMouseDirty = true;
    // The control under the mouse, as last seen at an idle moment.
    QPointer<TControl> FMouseControl;
    QPointer<TCustomForm> FLastActiveForm;
    QTimer FFramePoll;
    // Idle work waits for the main form's first paint, so windows built at
    // idle do not hold up the first picture; the timer ends the wait for a
    // window that is never painted (started minimised, say).
    bool FIdleHeld = false;
    QPointer<TWinControl> FIdleHeldFor;
    QTimer FIdleHold;
    QHash<QWidget*, QPointer<TWinControl>> FWidgets;
};

extern TApplication* const Application;

// Delivers a message to the control from the queue, later; nothing happens
// if the control is gone by then.
void PostMessage(TControl* control, Cardinal msg, WPARAM wParam, LPARAM lParam);
