// Ownership, names and class names of components, and the application's
// standard exception report.

#include "vcl/Application.h"
#include "vcl/Controls.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"

#include <QAction>
#include <QKeySequence>

#include <QPointer>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

// Q_OBJECT gives the class a meta-object of its own, from which Qt knows its name; without it the
// meta-object would be that of TCustomPanel. As the macro stands in a .cpp file, the generated
// ComponentTest.moc has to be included at the end.
class TDerivedPanel : public TCustomPanel {
    Q_OBJECT

public:
    using TCustomPanel::TCustomPanel;
};

namespace {

TEST(Component, FreeingTheOwnerFreesWhatItOwns) {
    auto* owner = new TComponent(nullptr);
    // A QPointer becomes null when its object is destroyed, so the test can ask about freed
    // components without touching their memory.
    QPointer<TComponent> first = new TComponent(owner);
    QPointer<TComponent> second = new TComponent(first);
    QPointer<TControl> control = new TGraphicControl(owner);
    // Only direct components count: first and control. The second one belongs to first, and
    // deleting the owner must reach it through that chain.
    EXPECT_EQ(owner->ComponentCount(), 2);
    EXPECT_EQ(owner->Components(0), first.data());
    EXPECT_EQ(second->Owner(), first.data());

    delete owner;
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
    EXPECT_TRUE(control.isNull());
}

TEST(Component, FreeingAComponentTakesItOutOfItsOwner) {
    TComponent owner(nullptr);
    auto* a = new TComponent(&owner);
    auto* b = new TComponent(&owner);
    delete a;
    // Stops the test before Components(0) is asked of an owner that might be empty. After a is
    // gone, b moves from index 1 to index 0.
    ASSERT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(owner.Components(0), b);
}

TEST(Component, ControlParentedElsewhereLeavesItsParentWhenFreed) {
    // Owner and parent are separate: the owner decides who frees a control, the parent only shows
    // it. This parent outlives the owner, so controls left in its list after the delete would be
    // dangling pointers. A windowless and a windowed control are both tried.
    TCustomPanel parent(nullptr);
    auto* owner = new TComponent(nullptr);
    auto* graphic = new TGraphicControl(owner);
    auto* windowed = new TCustomPanel(owner);
    graphic->SetParent(&parent);
    windowed->SetParent(&parent);
    ASSERT_EQ(parent.ControlCount(), 2);

    delete owner;
    EXPECT_EQ(parent.ControlCount(), 0);
}

TEST(Component, ChildrenOwnedElsewhereOutliveTheirParent) {
    TComponent owner(nullptr);
    auto* parent = new TCustomPanel(nullptr);
    QPointer<TControl> graphic = new TGraphicControl(&owner);
    QPointer<TCustomPanel> windowed = new TCustomPanel(&owner);
    graphic->SetParent(parent);
    windowed->SetParent(parent);

    // Here the parent goes first. Both controls must survive with their parent reset to null, and
    // the owner frees them at the end of the test.
    delete parent;
    ASSERT_FALSE(graphic.isNull());
    ASSERT_FALSE(windowed.isNull());
    EXPECT_EQ(graphic->Parent(), nullptr);
    EXPECT_EQ(windowed->Parent(), nullptr);
}

TEST(Component, FindComponentIgnoresCase) {
    TComponent owner(nullptr);
    auto* button = new TComponent(&owner);
    button->SetName(QStringLiteral("Button1"));
    EXPECT_EQ(owner.FindComponent(QStringLiteral("bUTTON1")), button);
    EXPECT_EQ(owner.FindComponent(QStringLiteral("Button2")), nullptr);
    EXPECT_EQ(owner.FindComponent(QString()), nullptr);
}

TEST(Component, NamesAreUniqueWithinTheOwner) {
    TComponent owner(nullptr);
    auto* first = new TComponent(&owner);
    first->SetName(QStringLiteral("Label1"));
    auto* second = new TComponent(&owner);
    EXPECT_THROW(second->SetName(QStringLiteral("Label1")), EComponentError);
    EXPECT_THROW(second->SetName(QStringLiteral("LABEL1")), EComponentError);
    // The two refused names must leave no trace: the component still has the empty name it started
    // with.
    EXPECT_TRUE(second->Name().isEmpty());
    // Refused for its form, not as a duplicate, since a name may not begin with a digit.
    EXPECT_THROW(second->SetName(QStringLiteral("1Label")), EComponentError);
    // Renaming to its own name, and the same name under another owner, are fine.
    EXPECT_NO_THROW(first->SetName(QStringLiteral("Label1")));
    TComponent other(nullptr);
    EXPECT_NO_THROW((new TComponent(&other))->SetName(QStringLiteral("Label1")));
}

TEST(Component, ClassNameIsTheMostDerivedClass) {
    TCustomPanel panel(nullptr);
    TDerivedPanel derived(nullptr);
    EXPECT_EQ(panel.ClassName(), QStringLiteral("TCustomPanel"));
    EXPECT_EQ(derived.ClassName(), QStringLiteral("TDerivedPanel"));
    TForm form(nullptr);
    EXPECT_EQ(form.ClassName(), QStringLiteral("TForm"));
}

// Message boxes go to a recorder for the length of each test.
class ExceptionReportTest : public testing::Test {
protected:
    struct Box {
        String text;
        int flags;
    };
    void SetUp() override {
        // Answers at once with IDOK, so no dialog opens and waits for a user during the test run.
        Application->MessageBoxHook = [this](const String& text, const String&, int flags) {
            boxes.push_back({text, flags});
            return IDOK;
        };
    }
    // The hook captures this fixture, while the application object lives on after it. Left in
    // place, it would write into a destroyed vector at the next message box.
    void TearDown() override { Application->MessageBoxHook = nullptr; }
    std::vector<Box> boxes;
};

TEST_F(ExceptionReportTest, HandleExceptionShowsTheMessageAndReturns) {
    EXPECT_NO_THROW(
        Application->HandleException(nullptr, EReadError(QStringLiteral("Layout line 3: broken"))));
    EXPECT_NO_THROW(Application->HandleException(nullptr, std::runtime_error("plain failure")));
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Layout line 3: broken"));
    // The mask keeps the icon bits of the flags, so the choice of buttons does not matter here.
    EXPECT_EQ(boxes[0].flags & 0xF0, MB_ICONERROR);
    EXPECT_EQ(boxes[1].text, QStringLiteral("plain failure"));
}

TEST_F(ExceptionReportTest, GuardReportsWhatAnEventHandlerThrows) {
    TComponent sender(nullptr);
    int calls = 0;
    // Counts the call before throwing, which lets the test tell a handler that ran and failed from
    // one that was never called.
    const TNotifyEvent handler(&sender, [&](TObject*) {
        ++calls;
        throw EInvalidCast();
    });
    EXPECT_NO_THROW(Application->Guard(&sender, [&] { handler(&sender); }));
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(boxes.size(), 1u);
    // The exception was made without a text, so this is the message the class supplies by itself.
    EXPECT_EQ(boxes[0].text, QStringLiteral("Invalid class typecast"));

    // Even something that is no exception class is reported, not passed on.
    EXPECT_NO_THROW(Application->Guard(&sender, [] { throw 42; }));
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_FALSE(boxes[1].text.isEmpty());

    // A handler that does not throw reports nothing.
    Application->Guard(&sender, [] {});
    EXPECT_EQ(boxes.size(), 2u);
}

} // namespace

// A menu item's short-cut value becomes the key its entry shows and answers
// to from every window; a key the layer does not name gives none.
TEST(MenuItem, ShortCutsBecomeApplicationWideKeys) {
    // Each value is a virtual key code combined with modifier flags. The function keys run on from
    // 0x70, so 0x7B is eleven further, F12. The text lists the modifiers in Qt's order, whatever
    // order they were combined in.
    const std::pair<int, const char*> cases[] = {
        {scCtrl | 'S', "Ctrl+S"},
        {scCtrl | 'Q', "Ctrl+Q"},
        {0x70, "F1"},
        {0x7B | scShift, "Shift+F12"},
        {scAlt | scCtrl | '7', "Ctrl+Alt+7"},
        {0x2E, "Del"},
        {0, ""},
        {scCtrl | 0x01, ""}, // a mouse button's code: no key
    };
    for (const auto& [value, shown] : cases) {
        SCOPED_TRACE(value);
        TMenuItem item(nullptr);
        item.SetShortCut(value);
        // The value is kept as given even where it yields no key, as in the last row, whose entry
        // shows an empty short-cut.
        EXPECT_EQ(item.ShortCut(), value);
        EXPECT_EQ(item.Action()->shortcut().toString(QKeySequence::PortableText),
                  QString::fromLatin1(shown));
        EXPECT_EQ(item.Action()->shortcutContext(), Qt::ApplicationShortcut);
    }
}

#include "ComponentTest.moc"
