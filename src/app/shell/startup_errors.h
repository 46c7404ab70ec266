// The program's handler of errors nobody caught: what escapes fire-and-forget work (fw::spawn,
// the start-up itself) and what an event handler (paint, layout, input, a timer) or a page
// factory throws. The
// entry function installs it before anything else runs. Nothing is rethrown: the error is
// written to the debug console and the program goes on.
//
//   work:    "UNCAUGHT ZONE ERROR: <error>", a line break, then where it escaped ("in <tag>");
//   events and page builds:  a block between "==== TOOLKIT ERROR (BEGIN) ====" and "(END)" banners with the
//            event, the exception, its description and where it escaped, labels padded so the
//            values line up.
#pragma once

#include "framework/async.h"

#include <QtCore/QStringList>

namespace startup_errors {

// The lines written for one error (also used by tests).
QStringList linesFor(const fw::UnhandledError& error);

// Installs the handler as the process-wide unhandled-error handler; returns the previous one.
fw::UnhandledErrorHandler install();

} // namespace startup_errors
