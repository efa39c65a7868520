#pragma once

// The main form as the program makes it, before its first idle moment, with
// the application's error reports caught and no PCI cards on the machine.

#include "common/CaseNames.h"
#include "common/MainFormFixture.h"

#include "SetupCtrls/support/HelpForm.h"
#include "SetupCtrls/support/SetupSupporter.h"
#include "SetupCtrls/support/TechForm.h"
#include "vcl/core/HiddenWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>
#include <cstdlib>
#include <functional>

class SupportTest : public ShownMainForm {
protected:
    void SetUp() override {
        // The card list the first idle makes reads this tree, not the
        // machine's; an empty one has no cards.
        static QTemporaryDir emptyPciTree;
        ASSERT_TRUE(emptyPciTree.isValid());
        setenv("KOBRIX_PCI_SYSFS", QDir(emptyPciTree.path()).path().toLocal8Bit().constData(), 1);
        SetTimersUnavailable(false);
        Application->MessageBoxHook = [this](const String& text, const String&, int) {
            reports.append(text);
            return IDOK;
        };
        ShownMainForm::SetUp();
        setSup = form->SetSup;
    }

    void TearDown() override {
        SetTimersUnavailable(false);
        MainFormTest::TearDown();
        Application->OnIdle = TIdleEvent();
        Application->MessageBoxHook = nullptr;
    }

    // Lets the message loop run, with its idle moments and timers.
    static void RunLoop(int ms) {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }

    // Runs the message loop until the condition holds or the time is up.
    // (Qt Test's own wait never lets the loop go idle.)
    static bool WaitFor(const std::function<bool()>& condition, int ms) {
        if (condition())
            return true;
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (condition())
                loop.quit();
        });
        poll.start(5);
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
        return condition();
    }

    // The first idle moment, the one the loop would have next. Called
    // directly, so that no timer can tick between the build and the checks
    // that follow it on a busy machine.
    void FirstIdle() {
        ASSERT_TRUE(Application->OnIdle) << "the form's creation hooks the idle event";
        Application->Idle();
        ASSERT_FALSE(Application->OnIdle);
    }

    // The first idle moment and the first tick: the help window on screen.
    void HelpShownOnItsOwn() {
        FirstIdle();
        ASSERT_TRUE(setSup->HelpForm());
        ASSERT_TRUE(WaitFor([this] { return setSup->HelpForm()->Visible(); }, 2000))
            << "the first tick did not show the help window";
    }

    QStringList reports;
    TSetupSupporter* setSup = nullptr;
};

// The screens are the platform's, fixed for the life of a process: a case
// about a screen runs as a child run of this test program, on offscreen
// screens of these rectangles (in device pixels), with only the tests the
// filter names, at the scale factor given (QT_SCALE_FACTOR), if any.
struct ChildRun {
    int status = -1;
    QString out;
};

inline ChildRun RunOnScreens(const QList<QRect>& screens, const QString& filter,
                             const QString& scaleFactor = QString()) {
    ChildRun result;
    QTemporaryDir dir;
    if (!dir.isValid())
        return result;
    const QString config = dir.filePath("screens.json");
    QStringList entries;
    for (qsizetype i = 0; i < screens.size(); ++i) {
        const QRect& r = screens[i];
        entries << QString(R"({"name": "S%1", "x": %2, "y": %3, "width": %4, "height": %5,)"
                           R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1})")
                       .arg(i)
                       .arg(r.x())
                       .arg(r.y())
                       .arg(r.width())
                       .arg(r.height());
    }
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return result;
    file.write(("{\"screens\": [" + entries.join(", ") + "]}").toUtf8());
    file.close();

    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config);
    if (!scaleFactor.isEmpty())
        env.insert("QT_SCALE_FACTOR", scaleFactor);
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + filter});
    if (!run.waitForFinished(60000) || run.exitStatus() != QProcess::NormalExit)
        return result;
    result.status = run.exitCode();
    result.out = QString::fromLocal8Bit(run.readAll());
    return result;
}
