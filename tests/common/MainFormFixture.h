#pragma once

// The main form as the program makes it, for every test program that needs
// it: built from its stored layout and, for the tests of what a user does,
// shown on the offscreen screen with a mouse that tests move by hand.

#include "SetupCtrls/board/PopupForm.h"
#include "template/MainForm.h"
#include "vcl/Application.h"

#include <QCoreApplication>
#include <QCursor>
#include <gtest/gtest.h>

class MainFormTest : public testing::Test {
protected:
    void SetUp() override {
        Application->CreateForm(MainForm);
        ASSERT_NE(MainForm, nullptr);
        form = MainForm;
        // Each test's form is the main form: freeing the last one let go of it.
        EXPECT_EQ(Application->MainForm(), MainForm);
    }

    void TearDown() override {
        delete form;
        MainForm = nullptr;
        Settle();
    }

    void ShowForm() {
        form->Show();
        Settle();
        // The first paint renders the highlights and builds the menu.
        form->BoardImage1->Repaint();
        Settle();
    }

public:
    // Where a popup was put, as the window system reports it once the
    // frame is on (the layer takes that up at the next idle moment).
    static TPoint Placed(TCustomForm* popup) {
        popup->WindowGeometryChanged();
        return Point(popup->Left(), popup->Top());
    }

    static void Settle() {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

protected:
    // Puts the pointer at a screen point and lets the application notice,
    // as it does at an idle moment.
    static void MoveMouseTo(TPoint screen) {
        QCursor::setPos(screen.X, screen.Y);
        Application->CheckMouseControl();
        Settle();
    }

    static TPoint CentreOf(TControl* control) {
        return control->ClientToScreen(Point(control->Width() / 2, control->Height() / 2));
    }

    static TPoint CentreOf(TCustomForm* popup) {
        return Point(popup->Left() + popup->Width() / 2, popup->Top() + popup->Height() / 2);
    }

    // A screen point over the main window that is on no highlight.
    TPoint Away() const { return form->BoardImage1->ClientToScreen(Point(300, 250)); }

    QList<TBoardHighlight*> PullGroup() const {
        return {form->PullHighlight0, form->PullHighlight1, form->PullHighlight2,
                form->PullHighlight3, form->PullHighlight4, form->PullHighlight5};
    }

    TPopupForm* PullPopup() const { return PullOwner() ? PullOwner()->Popup() : nullptr; }

    // The member that made the group's popup, if any.
    TBoardHighlight* PullOwner() const {
        for (TBoardHighlight* h : PullGroup())
            if (h->Popup())
                return h;
        return nullptr;
    }

    TMenuItem* Entry(const char* name) const {
        return qobject_cast<TMenuItem*>(form->FindComponent(QLatin1String(name)));
    }

    TMainForm* form = nullptr;
};

// The same form on the screen, painted once.
class ShownMainForm : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        if (!HasFatalFailure())
            ShowForm();
    }
};
