// BusinessInactiveHandler: how the program reacts when an administrator deactivates (or
// reactivates) a business while people work in it.
//   - A realtime "business.status.changed" event for the signed-in user's current business shows
//     a blocking notice with a countdown to sign-out (and a way to another active business), or,
//     when the business is active again, closes that notice and confirms with a toast.
//   - A back-end call refused because the business is inactive, and a sign-in to or opening of an
//     inactive business, lead to the inactive-business block screen ("/business-inactive-block",
//     argument {"business": Business}).
// A signed-in system administrator is never blocked or shown a notice.
#pragma once

#include "app/base/json/json_fwd.h"
#include "app/core/constants/routes.h"
#include "app/models/business.h"
#include "app/models/user.h"
#include "framework/route_context.h"

#include <QtCore/QString>

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

class BusinessInactiveHandler : public std::enable_shared_from_this<BusinessInactiveHandler> {
public:
    static inline const QString kBlockRoute = Routes::PATH_BUSINESS_INACTIVE_BLOCK;

    // The process-wide instance (kept in the service registry, made on first use).
    static BusinessInactiveHandler& instance();

    // A "business.status.changed" payload; anything but a map is ignored.
    QCoro::Task<void> handleStatusChanged(jsonio::Value payload);
    // A 403 "BUSINESS_INACTIVE" reply's details (null when none).
    QCoro::Task<void> handleApiInactiveError(std::shared_ptr<const jsonio::Object> details);
    // Whether the deactivation notice is on screen.
    bool noticeShown() const { return m_noticeShown; }

    // The user is the given one, else the signed-in user. Never for "SYSTEM_ADMIN"; otherwise
    // exactly when the business's status counts as inactive.
    static bool shouldBlockBusinessDashboardAccess(const Business& business, const std::optional<User>& user = std::nullopt);
    // When the business must be blocked: refreshes its cached copies, replaces the route stack
    // with the block screen and gives true. Otherwise gives false and does nothing.
    static QCoro::Task<bool> tryShowLoginInactiveBlock(Business business, std::optional<User> user = std::nullopt);
    // Replaces the whole route stack with the block screen for the business.
    static void navigateToLoginInactiveBlock(const Business& business);
    // The user's cached businesses with a non-empty id other than `excludedId` whose status
    // counts as active (an empty status counts).
    static std::vector<Business> otherActiveBusinesses(const QString& excludedId);

    // The default business (when it is this one and the profile is a business) and this
    // business's entry of the user's cached business list take the given copy.
    static void refreshCachedBusiness(const Business& business);

private:
    static QCoro::Task<std::optional<Business>> fetchBusiness(QString id);

    bool m_noticeShown = false;
    fw::DialogHandle m_notice;
};

// Registers the handler as the REST layer's receiver of business-inactive replies.
void registerBusinessInactiveSink();
