#pragma once

// Starting the toolkit, and the program's lines on standard error from
// before the toolkit runs until after it is gone: the name they carry and
// the advice for a machine without a display are kept here, where no
// application object needs to be asked.

#include <QApplication>
#include <QByteArray>
#include <QString>

#include <memory>

namespace ToolkitStart {

extern QByteArray ProgramName;
extern QString NoDisplayAdvice;
// True from the toolkit's start until the forms are freed (see
// ToolkitStart.cpp).
extern bool ToolkitRunning;

// The file name the program was started from, as a title until the
// program gives its own.
QString ProgramFileName();
void SayOnStandardError(const QString& text);
// Makes the toolkit, or ends the process with status 1 and one line on
// standard error when there is no display to show windows on.
void StartToolkit(std::unique_ptr<QApplication>& application);

} // namespace ToolkitStart

// Hands the catalogues of the language chosen before the toolkit started to
// the toolkit, so that its own dialogs and buttons speak the language too
// (defined beside Tr).
void InstallTranslationsInToolkit();
