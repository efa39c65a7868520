// The calibration cycle of the support component, driven by a small form of
// the kind a board's settings program would write: two groups of a channel
// list, a Start/Stop button and a control that a pass hides. Ticks are sent
// to the component's timer window by hand, except where the real timer is
// the point.

#include "SetupCtrls/support/HelpForm.h"
#include "SetupCtrls/support/SetupSupporter.h"
#include "common/CaseNames.h"
#include "vcl/Application.h"
#include "vcl/StdCtrls.h"
#include "vcl/core/HiddenWindow.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

using cases::PrintTo;

constexpr UINT_PTR kTimerId = 1;

const String kFailureText = "Total A/D failure. The card may not be installed, or it may be "
                            "installed at a different base address.";
const String kFailureCaption = "Total A/D failure";
constexpr int kFailureFlags =
    MB_RETRYCANCEL | MB_DEFBUTTON2 | MB_ICONWARNING | MB_SETFOREGROUND | MB_TOPMOST;
const String kMissingText = "Error: calibration begun, but OnGetCalibString isn't assigned.";
const String kMissingCaption = "OnGetCalibString Not Assigned";
constexpr int kMissingFlags = MB_OK | MB_ICONWARNING | MB_SETFOREGROUND | MB_TOPMOST;

QStringList Blank(int lines) {
    return QStringList(lines, QStringLiteral("-"));
}

// A label that notes in a log when it is hidden or shown.
class TLoggingLabel : public TLabel {
public:
    TLoggingLabel(TComponent* owner, std::vector<String>* log, String name)
        : TLabel(owner), FLog(log), FName(std::move(name)) {}

protected:
    void VisibleChanged() override {
        TLabel::VisibleChanged();
        FLog->push_back((Visible() ? "show " : "hide ") + FName);
    }

private:
    std::vector<String>* FLog;
    String FName;
};

// A form that calibrates: its groups refer to its own fields, which empty
// themselves when their control is freed.
class TCalibForm : public TForm {
    Q_OBJECT

public:
    explicit TCalibForm(TComponent* AOwner) : TForm(AOwner) {
        SetSup = new TSetupSupporter(this);
        List1 = NewList(8, "List1");
        List2 = NewList(8, "List2");
        Button1 = NewButton();
        Button2 = NewButton();
        Hidden1 = NewHidden("Hidden1");
        Hidden2 = NewHidden("Hidden2");
        SetSup->AddCalibGroup(&List1, &Button1, &Hidden1, 1);
        SetSup->AddCalibGroup(&List2, &Button2, &Hidden2, 2);
    }

    // Each replaced line of the list is noted in the log as "write NAME".
    TListBox* NewList(int lines = 8, const String& name = String()) {
        auto* list = new TListBox(this);
        list->Items()->SetText(Blank(lines));
        list->SetParent(this);
        const TNotifyEvent sync = list->Items()->OnChange;
        list->Items()->OnChange = TNotifyEvent(this, [this, sync, name](TObject* sender) {
            Log.push_back("write " + name);
            sync(sender);
        });
        return list;
    }
    TButton* NewButton() {
        auto* button = new TButton(this);
        button->SetCaption("Stop");
        button->SetParent(this);
        return button;
    }
    TControl* NewHidden(const String& name = String()) {
        auto* label = new TLoggingLabel(this, &Log, name);
        label->SetCaption("Calibrating...");
        label->SetParent(this);
        return label;
    }

    TSetupSupporter* SetSup = nullptr;
    TComponentRef<TListBox> List1;
    TComponentRef<TListBox> List2;
    TComponentRef<TButton> Button1;
    TComponentRef<TButton> Button2;
    TComponentRef<TControl> Hidden1;
    TComponentRef<TControl> Hidden2;
    std::vector<String> Log;
};

struct Call {
    int channel;
    const bool* flag; // where the shared ItsAllBad lives
    bool flagOnEntry;
    bool hidden1Visible;
};

struct Box {
    String text;
    String caption;
    int flags;
    bool timerRunning;
    bool calibrating;
};

class Calibration : public testing::Test {
protected:
    void SetUp() override {
        Application->CreateForm(form);
        sup = form->SetSup;
        sup->SetOnBeginCalib(TNotifyEvent(sup, [this](TObject* sender) {
            EXPECT_EQ(sender, sup);
            beginHidden1Visible.push_back(form->Hidden1 && form->Hidden1->Visible());
            beginHidden2Visible.push_back(form->Hidden2 && form->Hidden2->Visible());
            calls.push_back({-1, nullptr, false, false});
        }));
        sup->SetOnGetCalibString(
            TCalibEvent(sup, [this](TObject* sender, Byte channel, bool& itsAllBad) {
                EXPECT_EQ(sender, sup);
                calls.push_back(
                    {channel, &itsAllBad, itsAllBad, form->Hidden1 && form->Hidden1->Visible()});
                return reply(channel, itsAllBad);
            }));
        sup->SetOnStartButtonClick(TNotifyEvent(sup, [this](TObject*) { ++startClicks; }));
        stopClick = TNotifyEvent(sup, [this](TObject*) { ++stopClicks; });
        form->Button1->SetOnClick(stopClick);
        form->Button2->SetOnClick(stopClick);
        Application->MessageBoxHook = [this](const String& text, const String& caption, int flags) {
            boxes.push_back({text, caption, flags, TimerRunning(sup->TimerWindow(), kTimerId),
                             sup->Calibrating()});
            if (whileBoxOpen)
                whileBoxOpen();
            if (answers.empty())
                return IDCANCEL;
            const int answer = answers.front();
            answers.erase(answers.begin());
            return answer;
        };
    }

    void TearDown() override {
        Application->MessageBoxHook = nullptr;
        delete form;
        Settle();
    }

    // What a handler of the form does when it frees the form, and this
    // component with it.
    void FreeForm() {
        delete form;
        form = nullptr;
        sup = nullptr;
    }

    static void Settle() {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    void Tick() { SendMessage(sup->TimerWindow(), WM_TIMER, kTimerId, 0); }
    bool TimerOn() const { return TimerRunning(sup->TimerWindow(), kTimerId); }

    // The channels asked for, in order; -1 marks OnBeginCalib.
    std::vector<int> Sequence() const {
        std::vector<int> seq;
        for (const Call& c : calls)
            seq.push_back(c.channel);
        return seq;
    }
    int Passes() const { return int(beginHidden1Visible.size()); }

    // Pumps the real event loop until `done` or a generous bound; the bound
    // only keeps a broken timer from hanging the suite.
    static bool WaitFor(const std::function<bool()>& done) {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < 5000) {
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
        return done();
    }

    TCalibForm* form = nullptr;
    TSetupSupporter* sup = nullptr;
    std::function<String(Byte, bool&)> reply = [](Byte channel, bool& itsAllBad) {
        itsAllBad = false;
        return "OK " + IntToStr(channel);
    };
    std::vector<Call> calls;
    std::vector<bool> beginHidden1Visible;
    std::vector<bool> beginHidden2Visible;
    std::vector<Box> boxes;
    std::vector<int> answers;
    std::function<void()> whileBoxOpen;
    int startClicks = 0;
    int stopClicks = 0;
    TNotifyEvent stopClick;
};

const std::vector<int> kOnePass = {-1, 0, 1, 2, 3, 4, 5, 6, 7};

TEST_F(Calibration, PassReadsEveryChannelWithOneSharedFlagAndFillsBothLists) {
    // Only channel 2 answers; a flag set afresh per channel would read True again at 3.
    reply = [](Byte channel, bool& itsAllBad) {
        if (channel == 2)
            itsAllBad = false;
        return channel == 2 ? String("2.500 V") : String("no answer");
    };
    sup->SetCalibrating(true);
    ASSERT_TRUE(TimerOn());
    Tick();

    EXPECT_EQ(Sequence(), kOnePass);
    for (std::size_t i = 1; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].flag, calls[1].flag) << "channel " << calls[i].channel;
        EXPECT_EQ(calls[i].flagOnEntry, calls[i].channel <= 2) << "channel " << calls[i].channel;
        EXPECT_FALSE(calls[i].hidden1Visible) << "channel " << calls[i].channel;
    }
    for (TListBox* list : {form->List1, form->List2}) {
        ASSERT_EQ(list->Items()->Count(), 8);
        EXPECT_EQ(list->Items()->Strings(3), "Channel 3\tno answer");
        EXPECT_EQ(list->Items()->Strings(2), "Channel 2\t2.500 V");
        for (int c = 0; c < 8; ++c)
            EXPECT_TRUE(list->Items()->Strings(c).startsWith("Channel " + IntToStr(c) + "\t"));
    }
    // OnBeginCalib came while both controls were still visible.
    EXPECT_EQ(beginHidden1Visible, std::vector<bool>{true});
    EXPECT_EQ(beginHidden2Visible, std::vector<bool>{true});
    EXPECT_FALSE(form->Hidden1->Visible());
    EXPECT_FALSE(form->Hidden2->Visible());
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(sup->Calibrating());
    EXPECT_TRUE(TimerOn());
}

TEST_F(Calibration, AnsweringCardKeepsTheCycleRunningPassAfterPass) {
    sup->SetCalibrating(true);
    for (int pass = 0; pass < 3; ++pass) {
        // The form shows the controls again; every pass hides them anew.
        form->Hidden1->Show();
        form->Hidden2->Show();
        Tick();
        EXPECT_FALSE(form->Hidden1->Visible());
        EXPECT_FALSE(form->Hidden2->Visible());
    }
    std::vector<int> three;
    for (int pass = 0; pass < 3; ++pass)
        three.insert(three.end(), kOnePass.begin(), kOnePass.end());
    EXPECT_EQ(Sequence(), three);
    EXPECT_EQ(beginHidden1Visible, std::vector<bool>(3, true));
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(sup->Calibrating());
    EXPECT_TRUE(TimerOn());
    EXPECT_EQ(form->List2->Items()->Strings(7), "Channel 7\tOK 7");
}

struct FailureCase {
    const char* name;
    int answer;
    bool changeButtons;
    bool runningAfter;
    const char* captionAfter; // of both buttons
    bool startBound;          // OnClick now OnStartButtonClick
};

class TotalFailure : public Calibration, public testing::WithParamInterface<FailureCase> {};

TEST_P(TotalFailure, AsksOnceWithTheTimerStoppedThenActsOnTheAnswer) {
    const FailureCase& c = GetParam();
    reply = [](Byte, bool&) { return String("----"); };
    sup->SetChangeButtons(c.changeButtons);
    answers = {c.answer};
    sup->SetCalibrating(true);
    Tick();

    EXPECT_EQ(Sequence(), kOnePass);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, kFailureText);
    EXPECT_EQ(boxes[0].caption, kFailureCaption);
    EXPECT_EQ(boxes[0].flags, kFailureFlags);
    EXPECT_FALSE(boxes[0].timerRunning);
    EXPECT_FALSE(boxes[0].calibrating);
    EXPECT_EQ(form->List1->Items()->Strings(5), "Channel 5\t----");

    EXPECT_EQ(sup->Calibrating(), c.runningAfter);
    EXPECT_EQ(TimerOn(), c.runningAfter);
    for (TButton* button : {form->Button1, form->Button2}) {
        EXPECT_EQ(button->Caption(), c.captionAfter);
        EXPECT_EQ(button->OnClick() == sup->OnStartButtonClick(), c.startBound);
        EXPECT_EQ(button->OnClick() == stopClick, !c.startBound);
    }
    form->Button2->Click();
    EXPECT_EQ(startClicks, c.startBound ? 1 : 0);
    EXPECT_EQ(stopClicks, c.startBound ? 0 : 1);

    if (c.runningAfter) {
        // The next tick is a whole new pass, which fails and asks again.
        Tick();
        EXPECT_EQ(Passes(), 2);
        EXPECT_EQ(calls.size(), 2 * kOnePass.size());
        EXPECT_EQ(boxes.size(), 2u);
        EXPECT_FALSE(sup->Calibrating()); // the second answer was Cancel
        EXPECT_EQ(form->Button1->Caption(), "Start");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, TotalFailure,
    testing::Values(FailureCase{"Retry", IDRETRY, true, true, "Stop", false},
                    FailureCase{"Cancel", IDCANCEL, true, false, "Start", true},
                    FailureCase{"CancelLeavesButtons", IDCANCEL, false, false, "Stop", false},
                    // A box closed without an answer counts as Cancel.
                    FailureCase{"NoAnswer", 0, true, false, "Start", true}),
    RowName());

TEST_F(Calibration, MissingChannelHandlerSaysSoOnceAndStops) {
    sup->SetOnGetCalibString(TCalibEvent());
    sup->SetCalibrating(true);
    Tick();

    EXPECT_EQ(Passes(), 1); // the form was told a pass began
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, kMissingText);
    EXPECT_EQ(boxes[0].caption, kMissingCaption);
    EXPECT_EQ(boxes[0].flags, kMissingFlags);
    EXPECT_FALSE(boxes[0].timerRunning);
    EXPECT_FALSE(sup->Calibrating());
    EXPECT_FALSE(TimerOn());
    // Nothing of the pass proper happened; the buttons are Start buttons.
    EXPECT_TRUE(form->Hidden1->Visible());
    EXPECT_EQ(form->List1->Items()->List(), Blank(8));
    EXPECT_EQ(form->Button1->Caption(), "Start");
    EXPECT_EQ(form->Button2->OnClick(), sup->OnStartButtonClick());
}

TEST_F(Calibration, HelpWindowTakesTheFirstTickAndPassesFollow) {
    ASSERT_EQ(Application->MainForm(), form);
    sup->BuildSupportWindows();
    ASSERT_TRUE(sup->ShowHelpPending());
    ASSERT_NE(sup->HelpForm(), nullptr);
    sup->SetCalibrating(true);

    Tick();
    EXPECT_TRUE(sup->HelpForm()->Visible());
    EXPECT_FALSE(sup->ShowHelpPending());
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(TimerOn());

    Tick();
    EXPECT_EQ(Sequence(), kOnePass);
}

struct FaultCase {
    const char* name;
    // Sets up the fault in the first pass; answers the channel the pass
    // got to before it ended.
    std::function<int(Calibration*, TCalibForm*)> arm;
};

class MidPassFault : public Calibration, public testing::WithParamInterface<FaultCase> {
public:
    void SetReply(std::function<String(Byte, bool&)> r) { reply = std::move(r); }
};

TEST_P(MidPassFault, IsReportedAndTheNextTickRunsAWholePass) {
    const int lastChannel = GetParam().arm(this, form);
    sup->SetCalibrating(true);
    Tick();

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, Application->Title());
    EXPECT_EQ(boxes[0].flags, MB_OK | MB_ICONERROR);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().channel, lastChannel);
    EXPECT_EQ(form->List1->Items()->Strings(lastChannel + 1), "-");
    EXPECT_TRUE(sup->Calibrating());
    EXPECT_TRUE(TimerOn());

    // The form mends what it broke; the cycle needs nothing else.
    if (form->List2->Items()->Count() < 8)
        form->List2->Items()->SetText(Blank(8));
    calls.clear();
    Tick();
    EXPECT_EQ(Sequence(), kOnePass);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(form->List1->Items()->Strings(7), "Channel 7\tOK 7");
}

INSTANTIATE_TEST_SUITE_P(Faults, MidPassFault,
                         testing::Values(FaultCase{"HandlerThrows",
                                                   [](Calibration* t, TCalibForm*) {
                                                       auto thrown = std::make_shared<bool>(false);
                                                       static_cast<MidPassFault*>(t)->SetReply(
                                                           [thrown](Byte channel,
                                                                    bool& itsAllBad) -> String {
                                                               if (channel == 4 && !*thrown) {
                                                                   *thrown = true;
                                                                   throw EComponentError(
                                                                       "meter not ready");
                                                               }
                                                               itsAllBad = false;
                                                               return "OK " + IntToStr(channel);
                                                           });
                                                       return 4;
                                                   }},
                                         // The second group's list is short: replacing its line 5
                                         // fails after the first group's line 5 was written.
                                         FaultCase{"ListLineMissing",
                                                   [](Calibration*, TCalibForm* f) {
                                                       f->List2->Items()->SetText(Blank(5));
                                                       return 5;
                                                   }}),
                         RowName());

TEST_F(Calibration, ControlsAreReadThroughTheFormsFieldsAtEachUse) {
    sup->SetCalibrating(true);
    Tick();
    TListBox* oldList = form->List2;
    TButton* oldButton = form->Button2;
    TControl* oldHidden = form->Hidden2;
    oldList->Items()->SetText(Blank(8));
    oldHidden->Show();

    form->List2 = form->NewList();
    form->Button2 = form->NewButton();
    form->Hidden2 = form->NewHidden();
    reply = [](Byte, bool&) { return String("dead"); };
    answers = {IDCANCEL};
    Tick();

    EXPECT_EQ(form->List2->Items()->Strings(6), "Channel 6\tdead");
    EXPECT_EQ(oldList->Items()->List(), Blank(8));
    EXPECT_FALSE(form->Hidden2->Visible());
    EXPECT_TRUE(oldHidden->Visible());
    EXPECT_EQ(form->Button2->Caption(), "Start");
    EXPECT_EQ(oldButton->Caption(), "Stop");
    EXPECT_EQ(oldButton->OnClick(), stopClick);
}

// With no channels nothing was read, so nothing can have failed: the pass
// asks nothing, shows no box and the cycle goes on.
TEST_F(Calibration, NoChannelsMeansNoCallsAndNoBox) {
    sup->SetChannels(0);
    reply = [](Byte, bool&) { return String("never"); };
    sup->SetCalibrating(true);
    Tick();
    Tick();
    EXPECT_EQ(Sequence(), (std::vector<int>{-1, -1}));
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(sup->Calibrating());
    EXPECT_EQ(form->List1->Items()->List(), Blank(8));
}

TEST_F(Calibration, ChannelNumbersAreWrittenInFull) {
    for (TListBox* list : {form->List1, form->List2})
        list->Items()->SetText(Blank(12));
    sup->WriteChannelLine(11, "x");
    sup->WriteChannelLine(0, "");
    EXPECT_EQ(form->List1->Items()->Strings(11), "Channel 11\tx");
    EXPECT_EQ(form->List2->Items()->Strings(11), "Channel 11\tx");
    EXPECT_EQ(form->List2->Items()->Strings(0), "Channel 0\t");
    EXPECT_EQ(form->List2->Items()->Strings(10), "-");
}

TEST_F(Calibration, SettingOnBeginCalibNeitherStartsNorStopsTheCycle) {
    // The fixture assigned one while stopped.
    EXPECT_FALSE(sup->Calibrating());
    EXPECT_FALSE(TimerOn());
    sup->SetCalibrating(true);
    sup->SetOnBeginCalib(TNotifyEvent());
    EXPECT_TRUE(sup->Calibrating());
    EXPECT_TRUE(TimerOn());
    sup->SetCalibrating(false);
    EXPECT_FALSE(TimerOn());
}

TEST_F(Calibration, AtMost256Groups) {
    sup->ClearCalibGroups();
    for (int i = 0; i < 256; ++i)
        sup->AddCalibGroup(&form->List1, &form->Button1, &form->Hidden1, i);
    EXPECT_THROW(sup->AddCalibGroup(&form->List1, &form->Button1, &form->Hidden1), EComponentError);
    EXPECT_EQ(sup->CalibGroupCount(), 256);
}

// The real 100 ms timer: passes come by themselves while the card answers.
TEST_F(Calibration, RealTimerRepeatsPasses) {
    sup->SetCalibrating(true);
    EXPECT_TRUE(WaitFor([this] { return Passes() >= 3; }));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(calls.size() % kOnePass.size(), 0u);
    sup->SetCalibrating(false);
    // Stopped means no timer: nothing is left to bring another pass.
    EXPECT_FALSE(TimerOn());
    const int passes = Passes();
    Settle();
    EXPECT_EQ(Passes(), passes);
}

// After Retry the timer brings the next pass; Cancel the second time ends it.
TEST_F(Calibration, RealTimerRetryBringsTheNextPass) {
    reply = [](Byte, bool&) { return String("----"); };
    answers = {IDRETRY, IDCANCEL};
    sup->SetCalibrating(true);
    EXPECT_TRUE(WaitFor([this] { return boxes.size() >= 2; }));
    EXPECT_EQ(Passes(), 2);
    for (const Box& box : boxes)
        EXPECT_FALSE(box.timerRunning);
    EXPECT_FALSE(sup->Calibrating());
    EXPECT_EQ(form->Button1->Caption(), "Start");
}

// A pass hides the groups' controls in group order before it reads a
// channel, and writes each channel's line into the lists in group order as
// soon as it has read that channel.
TEST_F(Calibration, GroupsAreHiddenAndWrittenInGroupOrder) {
    reply = [this](Byte channel, bool& itsAllBad) {
        form->Log.push_back("read " + IntToStr(channel));
        itsAllBad = false;
        return String("OK");
    };
    sup->SetCalibrating(true);
    form->Log.clear();
    Tick();
    std::vector<String> expected = {"hide Hidden1", "hide Hidden2"};
    for (int c = 0; c < 8; ++c)
        expected.insert(expected.end(), {"read " + IntToStr(c), "write List1", "write List2"});
    EXPECT_EQ(form->Log, expected);
}

struct StopCase {
    const char* name;
    std::function<void(TSetupSupporter*)> stop;
};

class StoppedByAHandler : public Calibration, public testing::WithParamInterface<StopCase> {};

// A channel handler that stops the cycle ends the pass there: its own text
// is still written, as every answer is at once, but no channel after it is
// read, and no failure box asks about a pass the form broke off.
TEST_P(StoppedByAHandler, EndsThePassAtThatChannel) {
    reply = [this](Byte channel, bool&) {
        if (channel == 3)
            GetParam().stop(sup);
        return channel == 3 ? String("last") : String("----");
    };
    sup->SetCalibrating(true);
    Tick();
    EXPECT_EQ(Sequence(), (std::vector<int>{-1, 0, 1, 2, 3}));
    EXPECT_EQ(form->List1->Items()->Strings(2), "Channel 2\t----");
    EXPECT_EQ(form->List1->Items()->Strings(3), "Channel 3\tlast");
    EXPECT_EQ(form->List1->Items()->Strings(4), "-");
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(sup->Calibrating());
    EXPECT_FALSE(TimerOn());
}

INSTANTIATE_TEST_SUITE_P(
    Stops, StoppedByAHandler,
    testing::Values(StopCase{"CalibratingFalse",
                             [](TSetupSupporter* s) { s->SetCalibrating(false); }},
                    StopCase{"StopCalibration", [](TSetupSupporter* s) { s->StopCalibration(); }}),
    RowName());

// Asked to start while it runs, the cycle leaves its timer alone: asking
// again and again, faster than the timer's period, must not keep putting
// the next pass off.
TEST_F(Calibration, StartingWhileRunningLeavesTheTimerAlone) {
    sup->SetCalibrating(true);
    QElapsedTimer clock;
    clock.start();
    while (Passes() == 0 && clock.elapsed() < 5000) {
        sup->SetCalibrating(true);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    EXPECT_GE(Passes(), 1) << "the timer was started afresh at every request";
}

// OnStopButtonClick is the form's to call: no pass, failure, answer or stop
// of the cycle calls it, and no button is bound to it.
TEST_F(Calibration, TheCycleNeverCallsOnStopButtonClick) {
    int stopEvents = 0;
    sup->SetOnStopButtonClick(TNotifyEvent(sup, [&](TObject*) { ++stopEvents; }));
    reply = [](Byte, bool&) { return String("----"); };
    answers = {IDRETRY, IDCANCEL};
    sup->SetCalibrating(true);
    Tick();
    Tick();
    sup->SetCalibrating(true);
    sup->StopCalibration();
    sup->SetOnGetCalibString(TCalibEvent());
    sup->SetCalibrating(true);
    Tick();
    EXPECT_EQ(boxes.size(), 3u);
    EXPECT_EQ(stopEvents, 0);
    for (TButton* button : {form->Button1, form->Button2})
        EXPECT_EQ(button->OnClick(), sup->OnStartButtonClick());
}

struct FreedCase {
    const char* name;
    // Frees something in a handler or while the failure box is open.
    std::function<void(Calibration*)> arm;
    // The channel calls the pass made, after OnBeginCalib (-1).
    std::vector<int> sequence;
    bool formGone;
};

class FreedUnderTheCycle : public Calibration, public testing::WithParamInterface<FreedCase> {
public:
    TCalibForm* Form() { return form; }
    void Reply(std::function<String(Byte, bool&)> r) { reply = std::move(r); }
    void WhileBoxOpen(std::function<void()> f) { whileBoxOpen = std::move(f); }
    void BeginCalib(std::function<void()> f) {
        sup->SetOnBeginCalib(TNotifyEvent(sup, [this, f](TObject*) {
            calls.push_back({-1, nullptr, false, false});
            f();
        }));
    }
    using Calibration::FreeForm;
};

// Controls, or the whole form with this component, freed while the cycle
// runs: what is gone is skipped and never touched (the sanitizer build
// checks the "never"), what is left is served as usual.
TEST_P(FreedUnderTheCycle, IsSkippedAndNeverTouched) {
    const FreedCase& c = GetParam();
    c.arm(this);
    sup->SetCalibrating(true);
    Tick();
    EXPECT_EQ(Sequence(), c.sequence);
    if (c.formGone) {
        EXPECT_EQ(form, nullptr);
        return;
    }
    EXPECT_EQ(form->List1->Items()->Strings(7).section('\t', 0, 0), "Channel 7");
    EXPECT_FALSE(form->Hidden1->Visible());
}

const std::vector<int> kThroughChannel3 = {-1, 0, 1, 2, 3};

INSTANTIATE_TEST_SUITE_P(
    Frees, FreedUnderTheCycle,
    testing::Values(FreedCase{"ListByTheChannelHandler",
                              [](Calibration* t) {
                                  auto* f = static_cast<FreedUnderTheCycle*>(t);
                                  f->Reply([f](Byte channel, bool& itsAllBad) {
                                      if (channel == 3)
                                          delete f->Form()->List2;
                                      itsAllBad = false;
                                      return String("OK");
                                  });
                              },
                              kOnePass, false},
                    FreedCase{"HiddenControlByOnBeginCalib",
                              [](Calibration* t) {
                                  auto* f = static_cast<FreedUnderTheCycle*>(t);
                                  f->BeginCalib([f] { delete f->Form()->Hidden2; });
                              },
                              kOnePass, false},
                    FreedCase{"ButtonWhileTheBoxIsOpen",
                              [](Calibration* t) {
                                  auto* f = static_cast<FreedUnderTheCycle*>(t);
                                  f->Reply([](Byte, bool&) { return String("----"); });
                                  f->WhileBoxOpen([f] { delete f->Form()->Button2; });
                              },
                              kOnePass, false},
                    FreedCase{"FormByTheChannelHandler",
                              [](Calibration* t) {
                                  auto* f = static_cast<FreedUnderTheCycle*>(t);
                                  f->Reply([f](Byte channel, bool&) {
                                      if (channel == 3)
                                          f->FreeForm();
                                      return String("----");
                                  });
                              },
                              kThroughChannel3, true},
                    FreedCase{"FormByOnBeginCalib",
                              [](Calibration* t) {
                                  auto* f = static_cast<FreedUnderTheCycle*>(t);
                                  f->BeginCalib([f] { f->FreeForm(); });
                              },
                              std::vector<int>{-1}, true},
                    FreedCase{"FormWhileTheBoxIsOpen",
                              [](Calibration* t) {
                                  auto* f = static_cast<FreedUnderTheCycle*>(t);
                                  f->Reply([](Byte, bool&) { return String("----"); });
                                  f->WhileBoxOpen([f] { f->FreeForm(); });
                              },
                              kOnePass, true}),
    RowName());

} // namespace

#include "CalibrationTest.moc"
