#pragma once

// Every handler that the toolkit calls (a click, a timer, a paint, a
// posted message) runs guarded: an exception it lets through goes to the
// program's exception report, and the message loop goes on. The report
// itself (a message box) belongs to the application, which installs it;
// until then an exception is written to standard error.

#include "Types.h"

#include <exception>
#include <functional>

using TExceptionReport = std::function<void(TObject* sender, const std::exception& error)>;

void SetExceptionReport(TExceptionReport report);
// Hands an exception to the report.
void ReportException(TObject* sender, const std::exception& error);
// Runs a handler and reports what it throws.
void Guard(TObject* sender, const std::function<void()>& handler);
