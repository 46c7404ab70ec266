// BusinessInactiveHandler: the rule that decides whether a business's dashboard must be blocked
// because the business is inactive, and the move to the inactive-business block screen when a
// user signs in to or opens such a business. The block screen itself is the route
// "/business-inactive-block", which takes {"business": Business} as its argument map.
#pragma once

#include "app/models/business.h"
#include "app/models/user.h"

#include <QtCore/QString>

#include <optional>

#include <qcoro/qcorotask.h>

class BusinessInactiveHandler {
public:
    static inline const QString kBlockRoute = QStringLiteral("/business-inactive-block");

    // The user is the given one, else the signed-in user. Never for "SYSTEM_ADMIN"; otherwise
    // exactly when the business's status counts as inactive.
    static bool shouldBlockBusinessDashboardAccess(const Business& business, const std::optional<User>& user = std::nullopt);
    // When the business must be blocked: refreshes its cached copies, replaces the route stack
    // with the block screen and gives true. Otherwise gives false and does nothing.
    static QCoro::Task<bool> tryShowLoginInactiveBlock(Business business, std::optional<User> user = std::nullopt);
    // Replaces the whole route stack with the block screen for the business.
    static void navigateToLoginInactiveBlock(const Business& business);

private:
    // The default business (when it is this one and the profile is a business) and this
    // business's entry of the user's cached business list take the given copy.
    static void refreshCachedBusiness(const Business& business);
};
