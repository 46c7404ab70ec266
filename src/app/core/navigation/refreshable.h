// Refreshable: what a screen's controller implements so that the navigation helpers can reload
// the screen in place when its destination is chosen again while it is shown (a sidebar menu
// clicked twice, a notification about the open board). The controller is found through this
// interface among the services its route registered, never by its type name, so it must be a
// fw::Service (every fw::Controller is) put into the route's scope by the route's binding.
#pragma once

#include <qcoro/qcorotask.h>

class Refreshable {
public:
    virtual ~Refreshable() = default;
    // Reloads what the screen shows from the back end or the local store. A failed reload
    // reports through the screen's own error handling. The controller guards its own lifetime
    // across awaits (the route may close while the reload runs).
    virtual QCoro::Task<void> refreshScreen() = 0;
    // Whether whoever asked for the refresh waits for it to end; most screens are only started
    // again, the business dashboard (which also resolves the sidebar's menus) is waited for.
    virtual bool refreshIsAwaited() const { return false; }
};
