#pragma once

// The real program run from the command line without any display: DISPLAY
// names one that does not exist, so a program that tried to reach it would
// fail, and no driver-library variable of the caller's shell leaks in.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct ProgramRun {
    int status = -1; // -1: it did not end normally within 30 s
    QString out;
    QString err;
};

struct ProgramSetting {
    QString tree;        // KOBRIX_PCI_SYSFS, when given
    QString vendor;      // KOBRIX_VENDOR_ID, when given
    QString folder;      // the working folder, when given
    bool asUser = false; // as a user other than root (RUN_AS_USER)
    QString groups;      // that user's supplementary groups, numbers joined by commas
    QString lang;        // LANG, when given; English otherwise, whatever the caller's locale
};

inline ProgramRun RunProgram(const QStringList& args, const ProgramSetting& setting = {}) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", ":191");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    env.remove("KOBRIX_VENDOR_ID");
    if (!setting.tree.isEmpty())
        env.insert("KOBRIX_PCI_SYSFS", setting.tree);
    if (!setting.vendor.isEmpty())
        env.insert("KOBRIX_VENDOR_ID", setting.vendor);
    // The program speaks the locale's language: the tests' expectations are
    // English unless a test asks for another.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        env.remove(name);
    env.insert("LANG", setting.lang.isEmpty() ? QStringLiteral("C.UTF-8") : setting.lang);
    env.remove("TAVLEN_AS_USER_GROUPS");
    if (!setting.groups.isEmpty())
        env.insert("TAVLEN_AS_USER_GROUPS", setting.groups);
    p.setProcessEnvironment(env);
    if (!setting.folder.isEmpty())
        p.setWorkingDirectory(setting.folder);
    if (setting.asUser)
        p.start(RUN_AS_USER, QStringList{TAVLEN_SETTINGS_PATH} + args);
    else
        p.start(TAVLEN_SETTINGS_PATH, args);
    ProgramRun run;
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit)
        return run;
    run.status = p.exitCode();
    run.out = QString::fromUtf8(p.readAllStandardOutput());
    run.err = QString::fromUtf8(p.readAllStandardError());
    return run;
}
