// Thousands of user events in random order against the main form, with the
// rules that must hold after every one of them.

#include "common/MainFormFixture.h"

#include <cstdlib>
#include <random>
#include <string>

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

} // namespace

TEST_F(ShownMainForm, RandomUserEventsKeepPopupsMenusAndLightsConsistent) {
    const Group groups[] = {{PullGroup(), "PullDownUp1"}, {{form->HighHighlight}, "HighLevel1"}};
    const unsigned long seed = EnvNumber("TAVLEN_STRESS_SEED", 20261215);
    const unsigned long steps = EnvNumber("TAVLEN_STRESS_STEPS", 3000);
    // Every failure below names the seed, so the walk can be run again.
    SCOPED_TRACE("TAVLEN_STRESS_SEED=" + std::to_string(seed) +
                 " TAVLEN_STRESS_STEPS=" + std::to_string(steps));
    std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    auto popupOf = [](const Group& g) -> TPopupForm* {
        for (TBoardHighlight* h : g.members)
            if (h->Popup())
                return h->Popup();
        return nullptr;
    };
    auto visiblePopups = [&] {
        QList<TPopupForm*> shown;
        for (const Group& g : groups)
            if (TPopupForm* p = popupOf(g); p && p->Visible())
                shown.append(p);
        return shown;
    };

    for (unsigned long step = 0; step < steps; ++step) {
        const Group& g = groups[pick(2)];
        TBoardHighlight* member = g.members[pick(int(g.members.size()))];
        QString action;
        switch (pick(9)) {
        case 0:
        case 1:
            action = "enter " + member->Name();
            MoveMouseTo(CentreOf(member));
            break;
        case 2:
            action = "away";
            MoveMouseTo(Away());
            break;
        case 3:
            if (auto shown = visiblePopups(); !shown.isEmpty()) {
                action = "into popup";
                MoveMouseTo(CentreOf(shown[pick(int(shown.size()))]));
            }
            break;
        case 4:
            action = "click " + member->Name();
            MoveMouseTo(CentreOf(member));
            member->Click();
            break;
        case 5:
            action = QString("menu ") + g.entry;
            Entry(g.entry)->Click();
            break;
        case 6:
        case 7:
            if (auto shown = visiblePopups(); !shown.isEmpty()) {
                const char* names[] = {"PreviousButton", "NextButton", "DoneButton"};
                const char* name = names[pick(3)];
                action = name;
                qobject_cast<TButton*>(
                    shown[pick(int(shown.size()))]->FindComponent(QLatin1String(name)))
                    ->Click();
            }
            break;
        case 8:
            if (auto shown = visiblePopups(); !shown.isEmpty()) {
                action = "close box";
                shown[pick(int(shown.size()))]->Close();
            }
            break;
        }
        Settle();

        for (const Group& group : groups) {
            int owners = 0;
            for (TBoardHighlight* h : group.members)
                owners += h->Popup() != nullptr;
            ASSERT_LE(owners, 1) << "step " << step << ": " << action.toStdString();
            TPopupForm* popup = popupOf(group);
            const bool shown = popup && popup->Visible();
            const bool pinned = popup && popup->FHighlight->Pinned();
            ASSERT_EQ(Entry(group.entry)->Checked(), shown && pinned)
                << "step " << step << ": " << action.toStdString() << " (" << group.entry << ")";
            for (TBoardHighlight* h : group.members)
                ASSERT_EQ(h->Lit(), shown) << "step " << step << ": " << action.toStdString() << " "
                                           << h->Name().toStdString();
        }
    }
}
