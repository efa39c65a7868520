// Thousands of user events in random order against the main form, with the
// rules that must hold after every one of them.

#include "common/MainFormFixture.h"

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

// The suite runs a quick fixed walk; a longer or different one is asked for
// through the environment, e.g. TAVLEN_STRESS_STEPS=10000 TAVLEN_STRESS_SEED=7.
unsigned long EnvNumber(const char* name, unsigned long fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text)
        return fallback;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 10);
    if (*end != '\0') {
        ADD_FAILURE() << name << " is not a number: " << text;
        return fallback;
    }
    return value;
}

struct Group {
    QList<TBoardHighlight*> members;
    const char* entry;
};

// The walk's state: the two highlight groups and the random source. Each
// step is one user event; after each, the rules are checked.
class RandomWalk : public ShownMainForm {
protected:
    void SetUp() override {
        ShownMainForm::SetUp();
        groups = {{PullGroup(), "PullDownUp1"}, {{form->HighHighlight}, "HighLevel1"}};
    }

    int Pick(int n) { return int(random() % unsigned(n)); }

    static TPopupForm* PopupOf(const Group& g) {
        for (TBoardHighlight* h : g.members)
            if (h->Popup())
                return h->Popup();
        return nullptr;
    }

    QList<TPopupForm*> VisiblePopups() const {
        QList<TPopupForm*> shown;
        for (const Group& g : groups)
            if (TPopupForm* p = PopupOf(g); p && p->Visible())
                shown.append(p);
        return shown;
    }

    // Does one randomly chosen user event and says what it was (empty when
    // the chosen event had nothing to act on).
    QString RandomEvent() {
        const Group& g = groups[size_t(Pick(2))];
        TBoardHighlight* member = g.members[Pick(int(g.members.size()))];
        const QList<TPopupForm*> shown = VisiblePopups();
        switch (Pick(9)) {
        case 0:
        case 1:
            MoveMouseTo(CentreOf(member));
            return "enter " + member->Name();
        case 2:
            MoveMouseTo(Away());
            return "away";
        case 3:
            if (shown.isEmpty())
                return {};
            MoveMouseTo(CentreOf(shown[Pick(int(shown.size()))]));
            return "into popup";
        case 4:
            MoveMouseTo(CentreOf(member));
            member->Click();
            return "click " + member->Name();
        case 5:
            Entry(g.entry)->Click();
            return QString("menu ") + g.entry;
        case 6:
        case 7:
            return shown.isEmpty() ? QString() : PressPopupButton(shown);
        default:
            if (shown.isEmpty())
                return {};
            shown[Pick(int(shown.size()))]->Close();
            return "close box";
        }
    }

    QString PressPopupButton(const QList<TPopupForm*>& shown) {
        const char* names[] = {"PreviousButton", "NextButton", "DoneButton"};
        const char* name = names[Pick(3)];
        qobject_cast<TButton*>(shown[Pick(int(shown.size()))]->FindComponent(QLatin1String(name)))
            ->Click();
        return name;
    }

    // At most one popup per group; the group's menu entry is checked exactly
    // while its popup shows pinned; the group is lit exactly while it shows.
    void CheckRules(const std::string& after) const {
        for (const Group& group : groups) {
            int owners = 0;
            for (TBoardHighlight* h : group.members)
                owners += h->Popup() != nullptr;
            ASSERT_LE(owners, 1) << after;
            TPopupForm* popup = PopupOf(group);
            const bool shown = popup && popup->Visible();
            const bool pinned = popup && popup->FHighlight->Pinned();
            ASSERT_EQ(Entry(group.entry)->Checked(), shown && pinned)
                << after << " (" << group.entry << ")";
            for (TBoardHighlight* h : group.members)
                ASSERT_EQ(h->Lit(), shown) << after << " " << h->Name().toStdString();
        }
    }

    std::vector<Group> groups;
    std::mt19937 random;
};

} // namespace

TEST_F(RandomWalk, RandomUserEventsKeepPopupsMenusAndLightsConsistent) {
    const unsigned long seed = EnvNumber("TAVLEN_STRESS_SEED", 20261215);
    const unsigned long steps = EnvNumber("TAVLEN_STRESS_STEPS", 3000);
    // Every failure below names the seed, so the walk can be run again.
    SCOPED_TRACE("TAVLEN_STRESS_SEED=" + std::to_string(seed) +
                 " TAVLEN_STRESS_STEPS=" + std::to_string(steps));
    random.seed(static_cast<std::mt19937::result_type>(seed));
    for (unsigned long step = 0; step < steps; ++step) {
        const QString action = RandomEvent();
        Settle();
        CheckRules("step " + std::to_string(step) + ": " + action.toStdString());
        if (HasFatalFailure())
            return;
    }
}
