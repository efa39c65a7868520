// Where the windows without a place of their own open: beside the main
// window, on its monitor, and below the header caption so that it stays
// readable.

#include "SupportFixture.h"

#include "SetupCtrls/support/PCIForm.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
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
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString config = dir.filePath("screens.json");
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const char* screen = R"({"name": "%1", "x": %2, "y": 0, "width": 1280, "height": 800,)"
                         R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1})";
    file.write(("{\"screens\": [" + QString(screen).arg("A").arg(0) + ", " +
                QString(screen).arg("B").arg(1280) + "]}")
                   .toUtf8());
    file.close();

    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config);
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=OnTheSecondMonitor.*"});
    ASSERT_TRUE(run.waitForFinished(60000));
    const QString out = QString::fromLocal8Bit(run.readAll());
    EXPECT_EQ(run.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains("placed on the second monitor")) << out.toStdString();
}
