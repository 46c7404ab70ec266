// Which home the signed-in user lands on after sign-in, at start-up with a stored session,
// after onboarding and whenever a screen sends the user "home".
#pragma once

#include "app/core/constants/routes.h"
#include "app/models/business.h"
#include "app/models/user.h"

#include <QtCore/QString>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

class QWidget;

class AppLanding {
public:
    AppLanding() = delete;

    // Which home the signed-in user lands on after sign-in, at start-up with a stored session,
    // after onboarding and whenever a screen sends the user "home": the system administrator's
    // console, a business dashboard, the inactive-business block or the customer storefront, with
    // the session's default profile and cached business list fixed on the way. The operations
    // complete once the home has been opened (or the block shown); they do not wait for that
    // screen to close.
    static inline const QString kSystemAdminDashboard = Routes::SYSTEM_ADMIN_DASHBOARD;

    // Routes the signed-in user to the right home. businessesFromLogin: the businesses that came
    // with the sign-in reply, when any; fromLogin: called at the end of a sign-in.
    static QCoro::Task<void> moveToDashboard(QWidget* context = nullptr,
                                             std::optional<std::vector<Business>> businessesFromLogin = std::nullopt,
                                             bool fromLogin = false);
    // Picks the business to open among the list, or the customer home.
    static QCoro::Task<void> proceed(QWidget* context, std::vector<Business> businesses, User user);
    // _openBusinessDashboardOrInactiveBlock for the signed-in user.
    static QCoro::Task<bool> openBusinessDashboardOrInactiveBlock(QWidget* context, Business business);
    // True when the business is blocked for the user (the block screen is shown when a view
    // context is at hand); otherwise opens the business dashboard as the only route and gives
    // false. No user: the signed-in one.
    static QCoro::Task<bool> _openBusinessDashboardOrInactiveBlock(QWidget* context, Business business, std::optional<User> user);
    // Stores the businesses, newest first, as the user's businesses in the session cache.
    static void cacheBusinessesFromLogin(const std::vector<Business>& businesses);
    // A copy sorted by "createdDate", newest first (equal dates keep their order).
    static std::vector<Business> _sortBusinessesNewestFirst(std::vector<Business> businesses);
    // userLoginInState: true when the signed-in user has an id and a role.
    static void checkUserLoginStatus();
};
