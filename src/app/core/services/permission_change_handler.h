// PermissionChangeHandler: makes a change of a staff role's permissions take effect for a signed-in
// user of that business and role. On a "permission.updated" event it fetches the business again
// (new menu allocations and task permissions), reloads the dashboard's menus, warns the user once
// and signs them out after the event's delay, so the next sign-in starts with the new access.
//
// The pending sign-out belongs to the session that armed it: any sign-out cancels it, and it
// fires only while the same user is still signed in. A newer affecting event restarts the delay.
#pragma once

#include "app/base/json/json_fwd.h"
#include "framework/clock.h"

#include <QtCore/QString>

#include <chrono>
#include <memory>

#include <qcoro/qcorotask.h>

class PermissionChangeHandler : public std::enable_shared_from_this<PermissionChangeHandler> {
public:
    // Kept in the service registry (made on first use), so a test's own instance answers instead.
    static PermissionChangeHandler& instance();
    PermissionChangeHandler();
    ~PermissionChangeHandler();

    // Completes when the warning has been opened or skipped.
    QCoro::Task<void> handlePermissionUpdated(jsonio::Value payload);

    bool warningShown() const { return m_warningShown; }
    bool signOutPending() const { return m_timer.active(); }

    // The warning's message for a delay of `seconds` (minutes rounded up).
    static QString warningMessage(int seconds);
    // Whether the signed-in user's role is among the affected roles (a value that is not a list,
    // or an empty list, affects every role).
    static bool currentRoleIsAffected(const jsonio::Value* affectedRoles);

private:
    QCoro::Task<void> refreshBusinessPermissions(QString businessId);
    void scheduleForcedLogout(std::chrono::seconds delay);
    void showLogoutWarningDialog(int seconds);

    fw::Timer m_timer;
    bool m_warningShown = false;
    std::unique_ptr<QObject> m_context;
};
