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

} // namespace routes_test
