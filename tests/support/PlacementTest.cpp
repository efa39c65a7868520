// Where the windows without a place of their own open: beside the main
// window, on its monitor, and below the header caption so that it stays
// readable.

#include "SupportFixture.h"

#include "SetupCtrls/support/PCIForm.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

QRect Frame(TCustomForm* form) {
    return QRect(form->Left(), form->Top(), form->Width(), form->Height());
}

} // namespace

// The offscreen platform's screen is 800 x 600: the card list, shown at the
// first idle moment, leaves the header caption above it free.
TEST_F(SupportTest, TheCardListOpensBelowTheHeaderCaption) {
    FirstIdle();
    TLabel* header = setSup->HeaderLabel();
    TPCIForm* cards = setSup->PCIForm();
    ASSERT_TRUE(header && cards && cards->Showing());
    const TPoint headerBottom = header->ClientToScreen(Point(0, header->Height()));
    EXPECT_GE(cards->Top(), headerBottom.Y) << "the card list covers the header caption";
    // Still beside the main window's menu, near its client area's corner.
    const TPoint client = form->ClientToScreen(Point(0, 0));
    EXPECT_LE(cards->Left() - client.X, 8 + 24 * 8);
}

// On the second of two monitors the main window's other windows open there
// too. The monitors are the platform's, fixed for the life of a process, so
// this runs in a child process on two offscreen screens side by side.
class OnTheSecondMonitor : public SupportTest {};

TEST_F(OnTheSecondMonitor, DefaultPlacedWindowsOpenOnTheMainWindowsMonitor) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() != 2)
        GTEST_SKIP() << "runs on two screens only (see TwoMonitors below)";
    const QRect second = screens[1]->geometry();
    form->Handle()->setWindowState(Qt::WindowNoState);
    form->SetWindowState(wsNormal);
    form->SetBounds(second.left() + 100, second.top() + 60, 812, 612);
    Settle();
    ASSERT_TRUE(second.contains(form->Handle()->frameGeometry().center()));

    FirstIdle();
    TPCIForm* cards = setSup->PCIForm();
    ASSERT_TRUE(cards && cards->Showing());
    EXPECT_TRUE(second.contains(Frame(cards)))
        << "the card list opened off the main window's monitor";
    form->TechnicalSupport1Click(nullptr);
    TTechForm* tech = setSup->TechForm();
    ASSERT_TRUE(tech && tech->Showing());
    EXPECT_TRUE(second.contains(Frame(tech)))
        << "technical support opened off the main window's monitor";
    std::cout << "placed on the second monitor" << std::endl;
}

TEST(TwoMonitors, WindowsFollowTheMainWindowToTheSecondMonitor) {
    const ChildRun run =
        RunOnScreens({QRect(0, 0, 1280, 800), QRect(1280, 0, 1280, 800)}, "OnTheSecondMonitor.*");
    EXPECT_EQ(run.status, 0) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("placed on the second monitor")) << run.out.toStdString();
}
