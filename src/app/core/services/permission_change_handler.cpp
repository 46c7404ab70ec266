/*
 * Turns a permission event into a fixed sequence: check that it concerns the current business and
 * role, fetch the business again, start a dashboard reload, arm the sign-out timer and show a
 * warning. One coroutine runs the steps and awaits only the fetch; the reload and the sign-out are
 * spawned on their own. A later event that passes the checks arms the timer anew, while
 * m_warningShown keeps a second dialog from opening over the first. The object must be owned by a
 * shared_ptr, because the coroutine takes a reference to itself from it.
 */
#include "app/core/services/permission_change_handler.h"

#include "app/base/json/json_read.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/services/business_inactive_handler.h"
#include "app/core/services/status_notices.h"
#include "app/core/utils/find_or_register.h"
#include "app/core/session/session.h"
#include "app/core/session/business_context.h"
#include "data/remote/v1/business/business_api.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/ports.h"
#include "framework/registry.h"

#include <QtCore/QDebug>
#include <QtCore/QObject>

#include <boost/json.hpp>

#include <algorithm>

PermissionChangeHandler& PermissionChangeHandler::instance()
{
    return *findOrRegister<PermissionChangeHandler>();
}

PermissionChangeHandler::PermissionChangeHandler() : m_context(std::make_unique<QObject>()) {}

PermissionChangeHandler::~PermissionChangeHandler()
{
    m_timer.cancel();
}

bool PermissionChangeHandler::currentRoleIsAffected(const jsonio::Value* affectedRoles)
{
    if (!affectedRoles || !affectedRoles->is_array() || affectedRoles->as_array().empty())
        return true;
    // Both sides are trimmed and upper-cased before comparing, so " manager" in the event matches
    // a role of "MANAGER".
    const QString role = Session::getLoggedInUser().role.trimmed().toUpper();
    for (const jsonio::Value& entry : affectedRoles->as_array())
        if (status_services::payloadText(&entry).trimmed().toUpper() == role)
            return true;
    return false;
}

QString PermissionChangeHandler::warningMessage(int seconds)
{
    // Adding 59 rounds up: 300 seconds gives 359 / 60 = 5 minutes, 61 gives 2 and 1 gives 1. Zero
    // or less reads as "0 minutes".
    const int minutes = seconds <= 0 ? 0 : (seconds + 59) / 60;
    return QStringLiteral("Your role permissions were changed by an administrator. Updated permissions are already in "
                          "effect. You will be logged out in about %1 minute%2 so you can sign in with the new access.")
        .arg(minutes)
        .arg(minutes == 1 ? QString() : QStringLiteral("s"));
}

QCoro::Task<void> PermissionChangeHandler::handlePermissionUpdated(jsonio::Value payload)
{
    if (!payload.is_object())
        co_return;
    const jsonio::Object& map = payload.as_object();
    const QString businessId = status_services::payloadText(map, "businessId").trimmed();
    const QString current = BusinessContext::getDefaultBusiness().id.trimmed();
    // Empty ids are refused before the comparison, since two empty ids would be equal and an event
    // without a business would then pass.
    if (businessId.isEmpty() || current.isEmpty() || businessId != current)
        co_return;
    if (!currentRoleIsAffected(jsonio::find(map, "affectedRoles")))
        co_return;
    // A delay already past (negative) signs out at once, as a delay of 0 does.
    const int delay = std::max(0, status_services::logoutAfterSeconds(map, 300));

    // Keeps the handler alive across the await; the timer and the warning flag are used after it.
    const auto keepAlive = shared_from_this();
    auto refreshing = refreshBusinessPermissions(businessId);
    // Awaited so that the dashboard reload starts after the cached business has been refreshed. A
    // failed fetch also returns normally, so the sign-out is armed either way.
    co_await std::move(refreshing);

    // The program provides it; a part of the program run without its shell (a test) has none.
    if (const auto dashboard = fw::Registry::instance().find<DashboardAccessRefresh>())
        fw::spawn(dashboard->refreshAfterAccessChange(), QStringLiteral("permission.refresh-dashboard"));
    // The delay counts from this point, after the fetch, and not from the arrival of the event.
    scheduleForcedLogout(std::chrono::seconds(delay));
    showLogoutWarningDialog(delay);
}

QCoro::Task<void> PermissionChangeHandler::refreshBusinessPermissions(QString businessId)
{
    auto fetching = BusinessApi::getById(businessId, false);
    auto result = co_await std::move(fetching);
    // An answer without an id is treated like a failed one, so the cached business stays as it
    // was.
    if (result.isFailure() || !result.data() || result.data()->id.isEmpty())
        co_return;
    BusinessInactiveHandler::refreshCachedBusiness(*result.data());
}

void PermissionChangeHandler::scheduleForcedLogout(std::chrono::seconds delay)
{
    // Only a newer event replaces it: a sign-out meanwhile leaves it pending, and it fires in
    // whatever state the program is then in.
    m_timer.cancel();
    m_timer = fw::Clock::instance().singleShot(delay, m_context.get(), [] {
        if (!fw::Navigator::root())
            return;
        fw::spawn(status_services::signOut(nullptr), QStringLiteral("permission.sign-out"));
    });
}

void PermissionChangeHandler::showLogoutWarningDialog(int seconds)
{
    if (m_warningShown)
        return;
    StatusNotices* notices = status_services::notices();
    if (!fw::Navigator::root() || !notices)
        return;
    // Set before the dialog is opened and cleared again if it does not open, so a later event can
    // still warn.
    m_warningShown = true;
    fw::DialogHandle handle =
        notices->showInfo(QStringLiteral("Permissions updated"), warningMessage(seconds), TranslationKeys::textContinue());
    if (!handle.isOpen()) {
        m_warningShown = false;
        return;
    }
    // A weak reference, so an open dialog does not prolong the handler's life. It and the handle
    // are passed as parameters, not captured: the lambda object is a temporary that is gone once
    // the coroutine suspends, while parameters are kept in the coroutine's own frame.
    std::weak_ptr<PermissionChangeHandler> weak = weak_from_this();
    fw::spawn(
        [](fw::DialogHandle h, std::weak_ptr<PermissionChangeHandler> w) -> QCoro::Task<void> {
            co_await h.result();
            if (auto self = w.lock())
                self->m_warningShown = false;
        }(handle, weak),
        QStringLiteral("permission.warning"));
}
