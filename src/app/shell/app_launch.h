// The program's start from the entry function's side: the ordered core start, then the root
// window, then the work that waits for the first frame.
//
//   1. the start-up steps (app_startup.h); a step that fails stops the start there: its error
//      goes to the console as an uncaught error and the window stays empty;
//   2. the wiring above the shell, then the check that every required port has a provider;
//      "[MORVESSA_TRACE] 6 …", the root window started (routes, initial bindings, "/welcome") and
//      shown, "[MORVESSA_TRACE] 7 …";
//   3. the post-run initializer: the 12-second safety timeout, the deferred work after the first
//      frame.
// Lower layers cannot name the route table or the sign-in screens, so the entry function hands
// them in.
#pragma once

#include "app/shell/app_startup.h"
#include "app/shell/post_run_initializer.h"
#include "data/local/offline_db.h"
#include "framework/ports.h"

#include <functional>
#include <optional>
#include <vector>

class QWidget;
class RootWindow;
namespace fw {
class RouteTable;
}

struct LaunchHooks {
    std::function<void(fw::RouteTable&)> installRoutes; // fills the root navigator's route table
    std::function<void()> afterCoreStart;               // wiring of the layers above the shell
    // Checked once the wiring is done: a port without a provider (and not pending) stops the
    // start, named in its uncaught-error line.
    std::vector<fw::Port> requiredPorts;
    std::function<void(const QString&)> stopped; // told the cause when the start stopped at a step
    // Replace the program's own steps (tests); empty: coreStartupSteps and deferredSteps.
    std::optional<std::vector<StartupStep>> steps;
    std::optional<std::vector<AppPostRunInitializer::Step>> deferredSteps;
};

QCoro::Task<StartupResult> launchApplication(RootWindow* window, StartupOptions options, LaunchHooks hooks);

// The "Sales taken earlier" notice over `window` (named "startupSalesNotice"), once the till has
// looked at the sales the cashier was not told of when the program ended; the sales it names
// count as told once it is open. Part of the launch above.
void reportStartupSales(QWidget* window);

// The notice of a local database found damaged, emptied or removed: what was recovered, and
// each sale lost that the folder's note names, with when it was rung (the business's time) and
// its total. Shown at the start as "Local database recovered" (named "offlineDatabaseNotice").
QString offlineDatabaseNoticeText(const OfflineDb::Damage& damage);
