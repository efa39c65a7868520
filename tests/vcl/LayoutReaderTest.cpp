// The layout reader: a good layout sets everything by name with csLoading
// up while it reads, resolves references at the end and binds events to
// the root's handlers; a broken one is an EReadError naming line and cause.

#include "vcl/LayoutReader.h"
#include "common/CaseNames.h"
#include "vcl/Forms.h"
#include "vcl/core/Strings.h"

#include <gtest/gtest.h>

#include <memory>

// Reads small text layouts into a form and checks the state they leave behind. One good layout is
// shared by several tests; a table of broken ones each has to raise EReadError. The component
// class below records what it sees while it is being read, such as whether loading was in progress
// when its setter ran and what its reference held when Loaded was called. The form class supplies
// the fields that the reader fills and the handlers that it binds by name. RegisterClass must have
// run for the component class before a layout that names it is read.
class TProbe : public TComponent {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(Vcl::TAnchors Anchors MEMBER FAnchors)
    Q_PROPERTY(Vcl::TAlign Align MEMBER FAlign)
    Q_PROPERTY(TStrings* Lines READ Lines)
    Q_PROPERTY(TProbe* Buddy MEMBER FBuddy)
    Q_PROPERTY(TNotifyEvent OnClick MEMBER OnClick)

public:
    Q_INVOKABLE explicit TProbe(TComponent* AOwner) : TComponent(AOwner) {}

    String Text() const { return FText; }
    // Keeps the loading state of the latest call alone, so a test can read the layout, look at the
    // flag, then call the setter itself and look again.
    void SetText(const String& value) {
        FText = value;
        LoadingWhenTextSet = IsLoading();
    }
    // The property has no WRITE accessor, so the reader has to fill this list in place through the
    // pointer. The list stays a member of the probe and must not be freed by the caller.
    TStrings* Lines() { return &FLines; }
    // The snapshots come before the inherited call, so they show the state on entry whatever the
    // base class then changes.
    void Loaded() override {
        ++LoadedCalls;
        LoadingInLoaded = IsLoading();
        BuddyInLoaded = FBuddy;
        TComponent::Loaded();
    }

    // Starts at a value that GoodLayout never assigns. Probe2's empty set must replace it; if the
    // reader skipped "[]", akRight would still be here and the test would fail.
    TAnchors FAnchors = akRight;
    TAlign FAlign = alNone;
    TProbe* FBuddy = nullptr;
    TNotifyEvent OnClick;
    // Starts false, so finding it true proves both that the setter ran and that it ran during the
    // read.
    bool LoadingWhenTextSet = false;
    int LoadedCalls = 0;
    bool LoadingInLoaded = false;
    // Stays null if Loaded runs before the reference is resolved, which is how a wrong order
    // shows.
    TProbe* BuddyInLoaded = nullptr;

private:
    String FText;
    TStringList FLines;
};

class TReaderForm : public TForm {
    Q_OBJECT
    Q_PROPERTY(TProbe* Probe1 MEMBER Probe1)
    Q_PROPERTY(TProbe* Probe2 MEMBER Probe2)

public:
    Q_INVOKABLE explicit TReaderForm(TComponent* AOwner) : TForm(AOwner) {}

    // Filled by the reader because the property names match the component names in the layout.
    // They are plain references: the form owns the probes as components.
    TProbe* Probe1 = nullptr;
    TProbe* Probe2 = nullptr;
    int Clicks = 0;
    TObject* LastSender = nullptr;
    int Creates = 0;

    // Being invokable puts the method into the meta-object, where it can be found by the name in
    // the layout. Its single TObject* parameter is the shape that a TNotifyEvent needs.
    Q_INVOKABLE void Probe1Click(TObject* Sender) {
        ++Clicks;
        LastSender = Sender;
    }
    Q_INVOKABLE void FormCreate(TObject*) { ++Creates; }
    // Can be found by name but takes an int, so a layout that binds it must fail on the signature
    // and not on the lookup.
    Q_INVOKABLE void WrongShape(int) {}
};

namespace {

using cases::PrintTo;

class LayoutReaderTest : public testing::Test {
protected:
    // Runs once for this suite and again for BrokenLayoutTest, which inherits it, so registering
    // the same class a second time has to be harmless.
    static void SetUpTestSuite() { RegisterClass<TProbe>(); }
    void SetUp() override { form = std::make_unique<TReaderForm>(nullptr); }
    std::unique_ptr<TReaderForm> form;
};

// Probe1 refers to Probe2 before the text has declared it, and its strings use control codes and
// continuation lines. Several tests rely on these details, so a change here has to be carried into
// their expected values.
const char GoodLayout[] = R"(object ReaderForm: TReaderForm
  Caption = 'Reader'
  Color = clWhite
  Font.Height = -13
  OnCreate = FormCreate
  object Probe1: TProbe
    Tag = -7
    Text = 'line one'#13#10'line two' +
      ' continued'
    Anchors = [akLeft, akTop]
    Align = alClient
    Buddy = Probe2
    OnClick = Probe1Click
    Lines.Strings = (
      'first'
      'sec' +
        'ond')
  end
  object Probe2: TProbe
    Text = 'it''s'
    Anchors = []
  end
end
)";

TEST_F(LayoutReaderTest, GoodLayoutSetsPropertiesByName) {
    ReadComponentFromText(form.get(), GoodLayout);

    // The name comes from the object's header line; the layout has no Name property.
    EXPECT_EQ(form->Name(), QStringLiteral("ReaderForm"));
    EXPECT_EQ(form->Caption(), QStringLiteral("Reader"));
    EXPECT_EQ(form->Color(), clWhite);
    // A dotted name goes through the form's Font object and sets the property there.
    EXPECT_EQ(form->Font()->Height(), -13);

    // Published fields refer to the components of their names.
    ASSERT_NE(form->Probe1, nullptr);
    ASSERT_NE(form->Probe2, nullptr);
    EXPECT_EQ(form->Probe1, form->FindComponent(QStringLiteral("Probe1")));
    EXPECT_EQ(form->Probe1->Owner(), form.get());
    EXPECT_EQ(form->ComponentCount(), 2);

    TProbe* p = form->Probe1;
    EXPECT_EQ(p->Tag(), -7);
    // #13#10 becomes CR LF inside the string, while the + at the line's end joins the next literal
    // without adding anything: the space before "continued" is the literal's own.
    EXPECT_EQ(p->Text(), QStringLiteral("line one\r\nline two continued"));
    EXPECT_EQ(p->FAnchors, TAnchors(akLeft) | akTop);
    EXPECT_EQ(p->FAlign, alClient);
    // The + joins 'sec' and 'ond' into one entry, so the list has two entries and not three.
    EXPECT_EQ(p->Lines()->List(), QStringList({QStringLiteral("first"), QStringLiteral("second")}));
    EXPECT_EQ(form->Probe2->Text(), QStringLiteral("it's"));
    EXPECT_EQ(form->Probe2->FAnchors, TAnchors());
}

TEST_F(LayoutReaderTest, ReferencesResolveAfterTheWholeLayout) {
    ReadComponentFromText(form.get(), GoodLayout);
    // Probe2 comes after Probe1 in the text, yet Probe1 refers to it, and
    // the reference is in place before Loaded runs.
    EXPECT_EQ(form->Probe1->FBuddy, form->Probe2);
    // The check above would also pass if the reference were set after Loaded; this one pins the
    // order.
    EXPECT_EQ(form->Probe1->BuddyInLoaded, form->Probe2);
}

TEST_F(LayoutReaderTest, LoadingStateCoversTheReadOnly) {
    ReadComponentFromText(form.get(), GoodLayout);
    for (TProbe* p : {form->Probe1, form->Probe2}) {
        EXPECT_TRUE(p->LoadingWhenTextSet) << p->Name().toStdString();
        EXPECT_EQ(p->LoadedCalls, 1) << p->Name().toStdString();
        // Loading is still in progress when Loaded is entered and has ended by the time the read
        // returns, as the next check shows.
        EXPECT_TRUE(p->LoadingInLoaded) << p->Name().toStdString();
        EXPECT_FALSE(p->IsLoading()) << p->Name().toStdString();
    }
    EXPECT_FALSE(form->IsLoading());
    // Set from code afterwards, the same setter sees no loading.
    form->Probe1->SetText(QStringLiteral("later"));
    EXPECT_FALSE(form->Probe1->LoadingWhenTextSet);
}

TEST_F(LayoutReaderTest, EventsCallTheRootsHandlersAndOnCreateWaits) {
    ReadComponentFromText(form.get(), GoodLayout);
    ASSERT_TRUE(bool(form->Probe1->OnClick));
    // Probe2's layout names no handler, so its event must stay empty.
    EXPECT_FALSE(bool(form->Probe2->OnClick));

    // Fired by hand with the probe as the argument, to show that the sender reaches the root's
    // handler unchanged.
    form->Probe1->OnClick(form->Probe1);
    EXPECT_EQ(form->Clicks, 1);
    EXPECT_EQ(form->LastSender, form->Probe1);

    // The reader binds OnCreate but leaves firing it to whoever creates the form.
    EXPECT_EQ(form->Creates, 0);
    ASSERT_TRUE(bool(form->OnCreate()));
    form->DoCreate();
    EXPECT_EQ(form->Creates, 1);
}

struct BrokenLayout {
    const char* name;
    const char* text;
    // Counted from 1 in the text above; for a bad reference it is the line of the reference, even
    // though references are resolved after the whole layout.
    int line;
    const char* cause;
};

// Adds the parameter through WithParamInterface because the fixture already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class BrokenLayoutTest : public LayoutReaderTest,
                         public testing::WithParamInterface<BrokenLayout> {};

TEST_P(BrokenLayoutTest, RaisesReadErrorNamingLineAndCause) {
    const BrokenLayout& c = GetParam();
    try {
        ReadComponentFromText(form.get(), c.text);
        FAIL() << "no exception";
    } catch (const EReadError& e) {
        const String prefix = QStringLiteral("Layout line %1: ").arg(c.line);
        EXPECT_TRUE(e.Message().startsWith(prefix)) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.cause))) << e.Message().toStdString();
    }
}

// MissingEnd has one "end", which closes Probe1, so the root's is missed at the last line, 4.
// DuplicateName differs in case only, so names must be compared without regard to case.
// NumberOutOfRange has digits alone but does not fit 32 bits, and gets the same message as a
// malformed number.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenLayoutTest,
    testing::Values(BrokenLayout{"UnknownClass",
                                 "object ReaderForm: TReaderForm\n"
                                 "  object Ghost: TNoSuchClass\n"
                                 "  end\n"
                                 "end\n",
                                 2, "class TNoSuchClass not found"},
                    BrokenLayout{"UnknownProperty",
                                 "object ReaderForm: TReaderForm\n"
                                 "  object Probe1: TProbe\n"
                                 "    Colour = 1\n"
                                 "  end\n"
                                 "end\n",
                                 3, "property Colour does not exist in TProbe"},
                    BrokenLayout{"UnknownEnumerationValue",
                                 "object ReaderForm: TReaderForm\n"
                                 "  object Probe1: TProbe\n"
                                 "    Text = 'fine'\n"
                                 "    Align = alSideways\n"
                                 "  end\n"
                                 "end\n",
                                 4, "invalid value alSideways for Align"},
                    BrokenLayout{"UnknownSetMember",
                                 "object ReaderForm: TReaderForm\n"
                                 "  object Probe1: TProbe\n"
                                 "    Anchors = [akLeft, akMiddle]\n"
                                 "  end\n"
                                 "end\n",
                                 3, "invalid value akMiddle for Anchors"},
                    BrokenLayout{"UnknownHandler",
                                 "object ReaderForm: TReaderForm\n"
                                 "  object Probe1: TProbe\n"
                                 "    OnClick = Probe9Click\n"
                                 "  end\n"
                                 "end\n",
                                 3, "handler Probe9Click not found in TReaderForm"},
                    BrokenLayout{"HandlerOfTheWrongShape",
                                 "object ReaderForm: TReaderForm\n"
                                 "  object Probe1: TProbe\n"
                                 "    OnClick = WrongShape\n"
                                 "  end\n"
                                 "end\n",
                                 3, "handler WrongShape does not fit OnClick"},
                    BrokenLayout{"MissingEnd",
                                 "object ReaderForm: TReaderForm\n"
                                 "  object Probe1: TProbe\n"
                                 "    Text = 'a'\n"
                                 "  end",
                                 4, "'end' expected for ReaderForm"},
                    BrokenLayout{"BadNumber",
                                 "object ReaderForm: TReaderForm\n"
                                 "  object Probe1: TProbe\n"
                                 "    Tag = 12x\n"
                                 "  end\n"
                                 "end\n",
                                 3, "invalid number '12x'"},
                    BrokenLayout{"NumberOutOfRange",
                                 "object ReaderForm: TReaderForm\n"
                                 "  Tag = 99999999999\n"
                                 "end\n",
                                 2, "invalid number '99999999999'"},
                    BrokenLayout{"UnterminatedString",
                                 "object ReaderForm: TReaderForm\n"
                                 "  object Probe1: TProbe\n"
                                 "    Text = 'abc\n"
                                 "  end\n"
                                 "end\n",
                                 3, "unterminated string"},
                    BrokenLayout{"WrongRootClass",
                                 "object ReaderForm: TForm\n"
                                 "end\n",
                                 1, "the layout is of class TForm, not TReaderForm"},
                    BrokenLayout{"ReferenceToMissingComponent",
                                 "object ReaderForm: TReaderForm\n"
                                 "  object Probe1: TProbe\n"
                                 "    Buddy = Ghost\n"
                                 "  end\n"
                                 "end\n",
                                 3, "component Ghost not found"},
                    BrokenLayout{"ReferenceOfTheWrongClass",
                                 "object ReaderForm: TReaderForm\n"
                                 "  object Probe1: TProbe\n"
                                 "    Buddy = ReaderForm\n"
                                 "  end\n"
                                 "end\n",
                                 3, "ReaderForm is not a TProbe"},
                    BrokenLayout{"DuplicateName",
                                 "object ReaderForm: TReaderForm\n"
                                 "  object Probe1: TProbe\n"
                                 "  end\n"
                                 "  object probe1: TProbe\n"
                                 "  end\n"
                                 "end\n",
                                 4, "already exists"}),
    RowName());

} // namespace

#include "LayoutReaderTest.moc"
