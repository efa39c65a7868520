// The help window grows with the screen. The screen is the platform's, fixed
// for the life of a process, so each size is a run of this program on an
// offscreen screen of that size; the window is measured in that run.

#include "SupportFixture.h"

#include <cfenv>
#include <cmath>

namespace {

struct ScreenCase {
    int width;
    int height;
    // The scale factor, and the client width 305 becomes with it.
    double factor;
    int clientWidth;
};

// Besides the usual sizes: a screen smaller than 800 x 600, the offscreen
// platform's own, one where the height limits the factor, and a factor of
// 2.5, which puts both products on a half whose lower neighbour is even.
const ScreenCase Screens[] = {
    {640, 480, 1.0, 305},  {800, 600, 1.0, 305},   {800, 800, 1.0, 305},  {1024, 768, 1.28, 390},
    {1200, 675, 1.5, 458}, {1920, 1080, 2.4, 732}, {1600, 675, 1.5, 458}, {2000, 1125, 2.5, 762},
};

const ScreenCase* ThisScreen() {
    for (const ScreenCase& s : Screens)
        if (s.width == Screen->Width() && s.height == Screen->Height())
            return &s;
    return nullptr;
}

// Products of the factor go to the nearest integer, halves to the even one.
int RoundedToEven(double value) {
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
    return int(std::nearbyint(value));
}

} // namespace

class HelpWindowOnThisScreen : public SupportTest {};

TEST_F(HelpWindowOnThisScreen, IsScaledForTheScreen) {
    const ScreenCase* s = ThisScreen();
    if (!s)
        GTEST_SKIP() << "no case for a screen of " << Screen->Width() << " x " << Screen->Height();
    FirstIdle();
    THelpForm* help = setSup->HelpForm();
    TButton* start = help->StartButton;
    const int labelHeight = help->HelpLabel->Height();
    const int fittedHeight = labelHeight + 72 + 16 + 24 + 8;

    EXPECT_EQ(help->ClientWidth(), s->clientWidth);
    EXPECT_EQ(help->ClientHeight(), RoundedToEven(fittedHeight * s->factor));
    // The anchors carried the controls along: the text fills the width and
    // keeps its distance from the bottom, the button stays centred, 8 pixels
    // above the bottom edge.
    EXPECT_EQ(help->HelpRich->Left(), 0);
    EXPECT_EQ(help->HelpRich->Top(), 24);
    EXPECT_EQ(help->HelpRich->Width(), help->ClientWidth());
    EXPECT_EQ(help->ClientHeight() - help->HelpRich->BoundsRect().Bottom, fittedHeight - 96);
    EXPECT_EQ(help->ClientHeight() - start->BoundsRect().Bottom, 8);
    EXPECT_EQ(start->Width(), 172);
    EXPECT_EQ(start->Height(), 24);
    EXPECT_LE(std::abs(2 * start->Left() + start->Width() - help->ClientWidth()), 2);
    std::cout << "help window on " << s->width << " x " << s->height << ": " << help->ClientWidth()
              << " x " << help->ClientHeight() << std::endl;
}

// One run of this program per screen size: the case above on that screen.
TEST(HelpWindowScreens, EachScreenSizeGivesItsClientArea) {
    for (const ScreenCase& s : Screens) {
        SCOPED_TRACE(testing::Message() << s.width << " x " << s.height);
        const ChildRun run =
            RunOnScreens({QRect(0, 0, s.width, s.height)}, "HelpWindowOnThisScreen.*");
        const QString& out = run.out;
        EXPECT_EQ(run.status, 0) << out.toStdString();
        EXPECT_TRUE(out.contains(
            QString("help window on %1 x %2: %3 x ").arg(s.width).arg(s.height).arg(s.clientWidth)))
            << out.toStdString();
        EXPECT_TRUE(out.contains("[  PASSED  ] 1 test.")) << out.toStdString();
    }
}
