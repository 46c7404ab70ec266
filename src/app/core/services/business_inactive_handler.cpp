#include "app/core/services/business_inactive_handler.h"

#include "app/core/utils/shared_pref_query.h"
#include "app/core/utils/status_utils.h"
#include "app/core/utils/user_session.h"
#include "framework/navigator.h"

#include <QtCore/QDebug>

bool BusinessInactiveHandler::shouldBlockBusinessDashboardAccess(const Business& business, const std::optional<User>& user)
{
    const User who = user.value_or(UserSession::getLoggedInUser());
    if (BusinessEditPolicy::isSystemAdmin(who.role))
        return false;
    return BusinessStatusUtils::isInactive(business.status);
}

QCoro::Task<bool> BusinessInactiveHandler::tryShowLoginInactiveBlock(Business business, std::optional<User> user)
{
    if (!shouldBlockBusinessDashboardAccess(business, user))
        co_return false;
    refreshCachedBusiness(business);
    navigateToLoginInactiveBlock(business);
    co_return true;
}

void BusinessInactiveHandler::navigateToLoginInactiveBlock(const Business& business)
{
    fw::Navigator* navigator = fw::Navigator::root();
    if (!navigator) {
        qWarning() << "BusinessInactiveHandler: no navigator for the inactive-business block";
        return;
    }
    navigator->offAllNamed(kBlockRoute, fw::ArgMap{{QStringLiteral("business"), business}});
}

void BusinessInactiveHandler::refreshCachedBusiness(const Business& business)
{
    if (SharedPrefQuery::getDefaultState() == SharedPrefQuery::kBusiness && UserSession::getDefaultBusiness().id == business.id)
        SharedPrefQuery::storeDefaultBusiness(business);
    std::vector<Business> list = UserSession::storedBusinessesOfUser();
    for (Business& entry : list) {
        if (entry.id == business.id) {
            entry = business;
            break;
        }
    }
    UserSession::getInstance().setAllBusinessesAgainstUser(std::move(list));
}
