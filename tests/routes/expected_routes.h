// What the route table must hold for each path, whether or not its screen exists yet: the table
// tests look up every entry the table has in here.
#pragma once

#include "app/shell/frame/system_admin_web_shell.h"

#include <QtCore/QString>

#include <vector>

namespace routes_test {

enum class ExpectedAccess {
    business,  // AuthMiddleware: sign-in and business profile required
    signedIn,  // AuthMiddleware: sign-in required
    open,      // AuthMiddleware: neither
    unguarded, // no guard at all
};

struct ExpectedRoute {
    QString path;
    ExpectedAccess access;
    const char* screenName;
    bool hasBinding;
    const char* title;
    WebShellKind shell = WebShellKind::none; // the shell the page frame shows the page in
};

const std::vector<ExpectedRoute>& expectedRoutes();
const ExpectedRoute* expectedRoute(const QString& path);

// A route only some users may open, whether or not its screen exists yet: the screen of a
// business sidebar menu (refused users land on the dashboard) or of the platform team (refused
// users get the not-found page).
struct GuardedRoute {
    QString path;
    const char* menuId;   // the menu whose right opens it; empty for a platform-team screen
    const char* opensFor; // the roles, space-separated, that open it with the built-in menus
};

const std::vector<GuardedRoute>& guardedRoutes();
const GuardedRoute* guardedRoute(const QString& path);

} // namespace routes_test
