/*
 * Runs a handler inside a try block and turns what it throws into a call of one report function
 * shared by the whole process.
 */
#include "Guard.h"

#include <cstdio>
#include <utility>

namespace {

TExceptionReport& Report() {
    static TExceptionReport report;
    return report;
}

} // namespace

void SetExceptionReport(TExceptionReport report) {
    Report() = std::move(report);
}

void ReportException(TObject* sender, const std::exception& error) {
    if (Report()) {
        Report()(sender, error);
        return;
    }
    std::fprintf(stderr, "%s\n", error.what());
}

void Guard(TObject* sender, const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        ReportException(sender, e);
    } catch (...) {
        // A thrown value of another type carries no text, so a fixed message is reported.
        ReportException(sender, Exception(QStringLiteral("Unknown error")));
    }
}
