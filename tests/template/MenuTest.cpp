// The highlight menus: the entries the first paint makes, their check
// marks, and Previous and Next.

#include "common/MainFormFixture.h"

#include <QImage>

namespace {

// Reads one level of the menu, in menu order and with the ampersands kept, so comparing the result
// with a list checks the number, order and exact text of the items at once; submenus are not
// entered.
QStringList Captions(TMenuItem* item) {
    QStringList captions;
    for (int i = 0; i < item->Count(); ++i)
        captions.append(item->Items(i)->Caption());
    return captions;
}

// The cast gives null when the component found under that name is not a TButton.
TButton* ButtonOf(TPopupForm* popup, const char* name) {
    return qobject_cast<TButton*>(popup->FindComponent(QLatin1String(name)));
}

} // namespace

TEST_F(ShownMainForm, TheFirstPaintPutsTheSettingsMenuBeforeHelp) {
    TMenuItem* bar = form->MainMenu1->Items();
    EXPECT_EQ(Captions(bar), QStringList({"&File", "&Settings", "&Help"}));
    TMenuItem* settings = Entry("Settings1");
    ASSERT_TRUE(settings);
    EXPECT_EQ(bar->Items(1), settings);
    EXPECT_EQ(Captions(settings), QStringList({"&Pull Down/Up", "&High Level"}));
    EXPECT_EQ(settings->Items(0), Entry("PullDownUp1"));
    EXPECT_EQ(settings->Items(1), Entry("HighLevel1"));
    // A handler's Data is the object it is bound to, so this shows which highlight the entry acts
    // through; the pull entry has one such highlight although several share its popup.
    EXPECT_EQ(Entry("PullDownUp1")->OnClick().Data(), form->PullHighlight0);
    EXPECT_EQ(Entry("HighLevel1")->OnClick().Data(), form->HighHighlight);
    EXPECT_EQ(Entry("Settings1")->Owner(), form);
    // Painting again adds nothing.
    form->BoardImage1->Repaint();
    Settle();
    EXPECT_EQ(Captions(settings).size(), 2);
}

TEST_F(ShownMainForm, AnUncheckedEntryOpensAndPinsItsPopupAndACheckedOneClosesIt) {
    TMenuItem* entry = Entry("HighLevel1");
    entry->Click();
    TPopupForm* popup = form->HighHighlight->Popup();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->Visible());
    EXPECT_TRUE(entry->Checked());
    // Leaving with the mouse is what tells a pinned popup from one shown by hovering: a pinned one
    // has to stay.
    MoveMouseTo(Away());
    EXPECT_TRUE(popup->Visible());
    entry->Click();
    EXPECT_FALSE(popup->Visible());
    EXPECT_FALSE(entry->Checked());
    EXPECT_FALSE(form->HighHighlight->Lit());
}

TEST_F(ShownMainForm, TheCheckedEntryClosesAPopupThatAnotherMemberMade) {
    // The entry is bound to PullHighlight0; the popup belongs to PullHighlight3.
    MoveMouseTo(CentreOf(form->PullHighlight3));
    form->PullHighlight3->Click();
    // Without this the test would prove nothing, since the popup could belong to the very
    // highlight the entry is bound to.
    ASSERT_EQ(PullOwner(), form->PullHighlight3);
    Entry("PullDownUp1")->Click();
    EXPECT_FALSE(PullPopup()->Visible());
    EXPECT_FALSE(Entry("PullDownUp1")->Checked());
}

TEST_F(ShownMainForm, AnUncheckedEntryPinsAPopupThatIsAlreadyShowing) {
    MoveMouseTo(CentreOf(form->PullHighlight2));
    TPopupForm* popup = PullPopup();
    // Taken before the click, so that the later comparison shows that pinning neither moves nor
    // resizes the popup.
    const TRect before = popup->BoundsRect();
    Entry("PullDownUp1")->Click();
    // The pin lands on the member whose popup is showing, not on PullHighlight0, to which the
    // entry is bound.
    EXPECT_TRUE(form->PullHighlight2->Pinned());
    EXPECT_EQ(popup->BoundsRect(), before);
    MoveMouseTo(Away());
    EXPECT_TRUE(popup->Visible());
}

TEST_F(ShownMainForm, PreviousAndNextStepToTheOtherGroupAndBack) {
    // With two entries both buttons lead to the same place: Next goes from 0 to 1, and Previous
    // goes back from 0 and wraps round to 1. One body therefore serves for both.
    for (const char* button : {"NextButton", "PreviousButton"}) {
        Entry("PullDownUp1")->Click();
        TPopupForm* pull = PullPopup();
        ButtonOf(pull, button)->Click();
        EXPECT_FALSE(pull->Visible()) << button;
        TPopupForm* high = form->HighHighlight->Popup();
        ASSERT_TRUE(high);
        EXPECT_TRUE(high->Visible()) << button;
        EXPECT_TRUE(form->HighHighlight->Pinned());
        EXPECT_TRUE(Entry("HighLevel1")->Checked());
        EXPECT_FALSE(Entry("PullDownUp1")->Checked());
        // Both ways round wrap to the first entry again.
        ButtonOf(high, button)->Click();
        EXPECT_FALSE(high->Visible());
        EXPECT_TRUE(PullPopup()->Visible());
        EXPECT_TRUE(Entry("PullDownUp1")->Checked());
        // The second round starts with a click on the same entry, which opens the popup only if
        // the entry is unchecked; left open, the popup would be closed by that click.
        PullPopup()->Close();
    }
}

// A board of our own with a menu of our own, painted once without a window.
class MenuBoard : public testing::Test {
protected:
    void SetUp() override {
        form = new TForm(Application);
        menu = new TMainMenu(form);
        menu->SetName(QStringLiteral("Menu"));
        board = new TBoardImage(form);
        board->SetParent(form);
        board->SetCenterOnForm(false);
        board->SetBounds(0, 0, 300, 200);
        board->SetMenu(menu);
    }

    // The form owns the menu, the board and the components the tests add, so deleting it frees
    // them too.
    void TearDown() override { delete form; }

    // Appends at the end, so the order of the calls is the order in the bar. The item gets no
    // click handler and no name.
    TMenuItem* AddTopLevel(const String& caption) {
        auto* item = new TMenuItem(form);
        item->SetCaption(caption);
        menu->Items()->Add(item);
        return item;
    }

    TBoardHighlight* AddHighlight(const String& title, THighlightType type) {
        auto* h = new TBoardHighlight(form);
        h->SetParent(board);
        // The parent is set first, so the count already includes the new highlight: a count of 1
        // puts it at 30, a count of 2 at 50. At 16 pixels wide, neighbours stay 4 pixels apart and
        // never overlap.
        h->SetBounds(10 + 20 * board->ControlCount(), 10, 16, 16);
        h->SetTitle(title);
        h->SetHighlightType(type);
        return h;
    }

    // Painting is what makes the menus and entries, so a test adds its items and highlights before
    // calling this and looks at the menu afterwards.
    void Paint() {
        QImage image(board->Width(), board->Height(), QImage::Format_RGB32);
        board->PaintTo(image);
    }

    TForm* form = nullptr;
    TMainMenu* menu = nullptr;
    TBoardImage* board = nullptr;
};

TEST_F(MenuBoard, TypeMenusStandInTheirOrderBeforeHelpWhateverTheOrderOfPainting) {
    AddTopLevel(QStringLiteral("&File"));
    AddTopLevel(QStringLiteral("&Help"));
    // Added in the reverse of the order expected below, so a menu that merely followed the
    // highlights would fail.
    AddHighlight(QStringLiteral("&Opt"), htOptions);
    AddHighlight(QStringLiteral("&Cal"), htCalibration);
    AddHighlight(QStringLiteral("&Set"), htSettings);
    Paint();
    EXPECT_EQ(Captions(menu->Items()),
              QStringList({"&File", "&Settings", "&Calibration", "&Options", "&Help"}));
    EXPECT_TRUE(form->FindComponent(QStringLiteral("Options1")));
    EXPECT_TRUE(form->FindComponent(QStringLiteral("Calibration1")));
}

TEST_F(MenuBoard, WithoutHelpTheMenusGoAtTheEnd) {
    AddTopLevel(QStringLiteral("&File"));
    AddHighlight(QStringLiteral("&Set"), htSettings);
    Paint();
    EXPECT_EQ(Captions(menu->Items()), QStringList({"&File", "&Settings"}));
}

TEST_F(MenuBoard, NamesTakeTheFirstFreeNumber) {
    auto* taken = new TComponent(form);
    // A plain component, not a menu item, holds the name: the number has to be free among
    // everything the form owns, so the menu becomes Settings2.
    taken->SetName(QStringLiteral("Settings1"));
    AddHighlight(QStringLiteral("&Abc"), htSettings);
    // Differs from the title before it only by the ampersand. The captions differ, so both get an
    // entry, but the stem is the same Abc, which gives Abc1 and Abc2.
    AddHighlight(QStringLiteral("Abc"), htSettings);
    AddHighlight(QStringLiteral("12/34"), htSettings);
    Paint();
    EXPECT_EQ(menu->Items()->Items(0)->Name(), QStringLiteral("Settings2"));
    TMenuItem* settings = menu->Items()->Items(0);
    ASSERT_EQ(settings->Count(), 3);
    EXPECT_EQ(settings->Items(0)->Name(), QStringLiteral("Abc1"));
    EXPECT_EQ(settings->Items(1)->Name(), QStringLiteral("Abc2"));
    // A title with no letter gives no stem; the entry is still made.
    EXPECT_EQ(settings->Items(2)->Name(), QStringLiteral("MenuEntry1"));
    EXPECT_EQ(settings->Items(2)->Caption(), QStringLiteral("12/34"));
}

TEST_F(MenuBoard, AnEmptyTitleMakesTheMenuButNoEntryAndASecondMemberNoSecondEntry) {
    AddHighlight(QString(), htCalibration);
    AddHighlight(QStringLiteral("&Twice"), htSettings);
    AddHighlight(QStringLiteral("&Twice"), htSettings);
    Paint();
    EXPECT_EQ(Captions(menu->Items()), QStringList({"&Settings", "&Calibration"}));
    // Item 1 is the calibration menu, which exists although its one highlight has no title to make
    // an entry from.
    EXPECT_EQ(menu->Items()->Items(1)->Count(), 0);
    EXPECT_EQ(Captions(menu->Items()->Items(0)), QStringList({"&Twice"}));
}

TEST_F(MenuBoard, NextPassesOverEntriesWithoutAHandlerAndWrapsAround) {
    // Painting finds this menu by its caption and adds to it instead of making a second one, so
    // the new entries follow the plain one.
    TMenuItem* settings = AddTopLevel(QStringLiteral("&Settings"));
    auto* plain = new TMenuItem(form);
    plain->SetCaption(QStringLiteral("&Plain"));
    settings->Add(plain);
    TBoardHighlight* a = AddHighlight(QStringLiteral("&A"), htSettings);
    TBoardHighlight* b = AddHighlight(QStringLiteral("&B"), htSettings);
    Paint();
    EXPECT_EQ(Captions(settings), QStringList({"&Plain", "&A", "&B"}));
    a->MenuItemClick(nullptr);
    ASSERT_TRUE(a->Popup());
    a->NextButtonClick(nullptr);
    EXPECT_FALSE(a->Popup()->Visible());
    ASSERT_TRUE(b->Popup());
    EXPECT_TRUE(b->Popup()->Visible());
    // From the last entry, Next wraps past the plain entry to the first with a handler.
    b->NextButtonClick(nullptr);
    EXPECT_TRUE(a->Popup()->Visible());
    EXPECT_FALSE(b->Popup()->Visible());
    // Going back from the first highlight's entry meets the plain one, passes over it and wraps to
    // the last.
    a->PreviousButtonClick(nullptr);
    EXPECT_TRUE(b->Popup()->Visible());
}

TEST_F(MenuBoard, InAMenuOfOneEntryNextReopensTheSamePopupPinned) {
    TBoardHighlight* a = AddHighlight(QStringLiteral("&Only"), htSettings);
    Paint();
    a->MenuItemClick(nullptr);
    a->NextButtonClick(nullptr);
    EXPECT_TRUE(a->Popup()->Visible());
    EXPECT_TRUE(a->Pinned());
    // The step leaves the only entry and arrives at it again, so the check mark has to be back as
    // well as the popup.
    EXPECT_TRUE(menu->Items()->Items(0)->Items(0)->Checked());
}

TEST_F(MenuBoard, WithoutABoardMenuNothingIsMadeAndTheCheckCallsDoNothing) {
    // Taken away before the paint; the menu itself still exists, so its count can show that
    // nothing was added to it.
    board->SetMenu(nullptr);
    TBoardHighlight* a = AddHighlight(QStringLiteral("&A"), htSettings);
    Paint();
    EXPECT_EQ(menu->Items()->Count(), 0);
    a->MenuItemClick(nullptr);
    EXPECT_TRUE(a->Popup()->Visible());
    // With no menu there is no entry to step to, and the popup stays open instead of closing.
    a->NextButtonClick(nullptr);
    EXPECT_TRUE(a->Popup()->Visible());
    a->DoneButtonClick(nullptr);
    EXPECT_FALSE(a->Popup()->Visible());
}
