#include "app/core/session/dashboard_business_session_sync.h"

#include "app/base/account_status.h"
#include "app/core/session/app_config_store.h"
#include "app/core/session/business_context.h"
#include "app/core/session/session.h"
#include "app/core/session/shared_pref_query.h"
#include "app/models/user.h"
#include "data/remote/v1/business/business_api.h"

#include <vector>

Business DashboardBusinessSessionSync::resolveFromSession()
{
    const Business stored = BusinessContext::getDefaultBusiness();
    if (!stored.id.trimmed().isEmpty() && BusinessStatusUtils::isActive(stored.status))
        return stored;
    const std::vector<Business> list = BusinessContext::instance().businessesAgainstUser.value();
    if (!list.empty())
        if (auto picked = DefaultProfileUtils::pickDefaultBusiness(list))
            return *picked;
    return Business::empty(AppConfigStore::businessDefaults());
}

void DashboardBusinessSessionSync::persistDefaultBusiness(const Business& business)
{
    SharedPrefQuery::storeDefaultUser(User::empty());
    SharedPrefQuery::storeDefaultBusiness(business);
    SharedPrefQuery::setDefaultState(SharedPrefQuery::kBusiness);
}

QCoro::Task<std::optional<Business>> DashboardBusinessSessionSync::ensureDefaultBusiness()
{
    if (const Business fromSession = resolveFromSession(); !fromSession.id.trimmed().isEmpty()) {
        persistDefaultBusiness(fromSession);
        co_return fromSession;
    }

    const User user = Session::getLoggedInUser();
    const QString role = user.role.trimmed();
    const bool administrator = role == QLatin1String("SUPER_ADMIN") || role == QLatin1String("ADMIN");
    const QString kind = SharedPrefQuery::getDefaultState();
    const bool ownBusiness = !administrator || (!kind.isEmpty() && kind != SharedPrefQuery::kUser);

    if (ownBusiness) {
        const QString home = user.homeBusinessId().trimmed();
        if (home.isEmpty())
            co_return std::nullopt;
        QString id = DefaultProfileUtils::resolveDefaultBusinessId(user).trimmed();
        if (id.isEmpty())
            id = home;
        auto reply = co_await BusinessApi::getById(id, false);
        if (!reply.isSuccess() || !reply.data() || reply.data()->id.trimmed().isEmpty())
            co_return std::nullopt;
        const Business business = *reply.data();
        if (BusinessStatusUtils::isInactive(business.status))
            co_return std::nullopt;
        BusinessContext::instance().setAllBusinessesAgainstUser({business});
        persistDefaultBusiness(business);
        co_return business;
    }

    std::vector<Business> list = co_await BusinessContext::instance().fetchBusinessFromServerAgainstSelectedUser(false);
    if (list.empty())
        co_return std::nullopt;
    const std::optional<Business> picked = DefaultProfileUtils::pickDefaultBusiness(list, user);
    if (!picked)
        co_return std::nullopt;
    BusinessContext::instance().setAllBusinessesAgainstUser(std::move(list));
    persistDefaultBusiness(*picked);
    co_return picked;
}

void DashboardBusinessSessionSync::applyReactiveFlags(const Business& business, fw::Rx<bool>& isTemporarilyClosed,
                                                      fw::Rx<bool>* useCopiedOrdersMode, fw::Rx<QString>* businessName,
                                                      fw::Rx<QString>* businessAddress)
{
    isTemporarilyClosed.set(business.isTemporarilyClosed);
    if (useCopiedOrdersMode)
        useCopiedOrdersMode->set(business.useCopiedOrdersMode);
    if (businessName)
        businessName->set(business.name);
    if (businessAddress)
        businessAddress->set(business.addressInfo.address);
}
