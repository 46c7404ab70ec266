#include "app/core/session/business_context.h"

#include "app/base/json/json_read.h"
#include "app/core/session/app_config_store.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/storage/app_shared_preferences_json.h"
#include "data/remote/v1/users/users_api.h"
#include "framework/registry.h"

#include <stdexcept>

namespace {

// Permanent in the registry: never owned by the route that happens to be building when it is
// first used. Shared, so that a coroutine can keep it alive until it finishes.
std::shared_ptr<BusinessContext> registerContext(std::shared_ptr<BusinessContext> context)
{
    auto& registry = fw::Registry::instance();
    registry.remove<BusinessContext>({}, fw::Registry::RemoveMode::Force);
    fw::Registry::PutOptions options;
    options.permanent = true;
    registry.put<BusinessContext>(context, options);
    return context;
}

QString defaultBusinessIdNow()
{
    return BusinessContext::getDefaultBusiness().id;
}

} // namespace

BusinessContext::BusinessContext() : m_defaultBusinessStored(Business::empty(AppConfigStore::businessDefaults())) {}

BusinessContext& BusinessContext::instance()
{
    if (auto context = fw::Registry::instance().find<BusinessContext>())
        return *context;
    return *registerContext(std::shared_ptr<BusinessContext>(new BusinessContext()));
}

void BusinessContext::resetForTests()
{
    registerContext(std::shared_ptr<BusinessContext>(new BusinessContext()));
}

Business BusinessContext::getDefaultBusiness()
{
    return SharedPrefQuery::readDefaultBusiness().value_or(Business::empty(AppConfigStore::businessDefaults()));
}

void BusinessContext::announceDefaultBusiness(const Business& business)
{
    // The default profile stores the business it read back on most reads, and a read back is not
    // the same map (an unset creation time reads as now): only a switch to another business is
    // news.
    if (business.id.trimmed() == m_defaultBusinessStored.value().id.trimmed())
        return;
    m_defaultBusinessStored.set(business);
}

std::vector<Business> BusinessContext::storedBusinessesOfUser()
{
    return app_prefs::getListObject(kBusinessesOfUser, [](const boost::json::object& m) {
        return app_prefs::storedRecord<Business>(m, AppConfigStore::businessDefaults());
    });
}

void BusinessContext::storeBusinessList(const QString& key, const std::vector<Business>& businesses)
{
    app_prefs::putListObject(key, businesses, [](const Business& b) { return b.toMap(); });
}

// ---- the signed-in user's businesses ------------------------------------------------------------

void BusinessContext::setAllBusinessesAgainstUser(std::vector<Business> list)
{
    storeBusinessList(kBusinessesOfUser, list);
    businessesAgainstUser.set(std::move(list));
}

QCoro::Task<std::vector<Business>> BusinessContext::checkAndVerifyBusiness()
{
    const auto keepAlive = shared_from_this();
    const uint64_t generation = m_generation;
    auto result = co_await UsersApi::myBusinesses();
    if (result.isSuccess()) {
        std::vector<Business> list = result.data().value_or(std::vector<Business>{});
        if (generation != m_generation) {
            // Signed out meanwhile: the list still reaches the box, as it always has, but not the
            // list in memory of the session that began since.
            storeBusinessList(kBusinessesOfUser, list);
            SharedPrefQuery::getDefaultState();
            co_return list;
        }
        setAllBusinessesAgainstUser(std::move(list));
        SharedPrefQuery::getDefaultState();
    }
    co_return std::vector<Business>(businessesAgainstUser.value());
}

QCoro::Task<std::vector<Business>> BusinessContext::fetchBusinessFromServerAgainstSelectedUser(bool force)
{
    const auto keepAlive = shared_from_this();
    if (force) {
        businessesAgainstUser.clear();
    } else {
        if (!businessesAgainstUser.empty())
            co_return std::vector<Business>(businessesAgainstUser.value());
        std::vector<Business> stored = storedBusinessesOfUser();
        if (!stored.empty()) {
            businessesAgainstUser.set(stored);
            co_return stored;
        }
    }
    SharedPrefQuery::getDefaultState();
    const uint64_t generation = m_generation;
    std::vector<Business> fetched = co_await checkAndVerifyBusiness();
    if (generation == m_generation)
        businessesAgainstUser.set(fetched);
    co_return fetched;
}

Business BusinessContext::businessForWorkflowListing(const QString& businessId) const
{
    const QString id = businessId.trimmed();
    const Business def = getDefaultBusiness();
    if (id.isEmpty() || def.id.trimmed() == id)
        return def;
    for (const Business& b : businessesAgainstUser)
        if (b.id.trimmed() == id)
            return b;
    for (const Business& b : storedBusinessesOfUser())
        if (b.id.trimmed() == id)
            return b;
    boost::json::object map;
    map["id"] = jsonio::toJsonString(id);
    jsonio::ReadStatus status;
    return Business::fromMap(map, status, AppConfigStore::businessDefaults());
}

QString BusinessContext::resolveWorkflowBusinessId(const QString& businessId) const
{
    if (const QString id = businessId.trimmed(); !id.isEmpty())
        return id;
    if (const QString id = defaultBusinessIdNow().trimmed(); !id.isEmpty())
        return id;
    if (!businessesAgainstUser.empty())
        if (const QString id = businessesAgainstUser[0].id.trimmed(); !id.isEmpty())
            return id;
    const auto stored = storedBusinessesOfUser();
    if (!stored.empty())
        return stored.front().id.trimmed();
    return QString();
}

// ---- every business of the platform ----------------------------------------------------------------

void BusinessContext::setAllBusinesses(const std::vector<Business>& list)
{
    storeBusinessList(kAllCompanies, list);
    businessById.clear();
    businessesByCategoryId.clear();
    categoryIdsInListOrder.clear();
    businessesByOrgaCode.clear();
    for (const Business& b : list) {
        businessById.insert_or_assign(b.id, b);
        businessesByOrgaCode[b.orgaCode.trimmed()].push_back(b);
        for (const QString& categoryId : b.categoryIds) {
            auto& inCategory = businessesByCategoryId[categoryId];
            if (inCategory.empty())
                categoryIdsInListOrder.push_back(categoryId);
            inCategory.push_back(b);
        }
    }
}

std::vector<Business> BusinessContext::getAllBusinessByCategoryId(const QString& categoryId)
{
    if (businessesByCategoryId.empty())
        setAllBusinesses(app_prefs::getListObject(kAllCompanies, [](const boost::json::object& m) {
            return app_prefs::storedRecord<Business>(m, AppConfigStore::businessDefaults());
        }));
    if (categoryId == QLatin1String("all")) {
        // Each business once, in the order of first appearance; the last copy seen wins.
        std::vector<Business> out;
        std::map<QString, size_t> index;
        for (const QString& categoryId : categoryIdsInListOrder) {
            for (const Business& b : businessesByCategoryId[categoryId]) {
                auto it = index.find(b.id);
                if (it == index.end()) {
                    index.emplace(b.id, out.size());
                    out.push_back(b);
                } else {
                    out[it->second] = b;
                }
            }
        }
        return out;
    }
    auto it = businessesByCategoryId.find(categoryId);
    return it == businessesByCategoryId.end() ? std::vector<Business>{} : it->second;
}

void BusinessContext::forgetSignedOutState()
{
    ++m_generation;
    businessesAgainstUser.clear();
    businessById.clear();
    businessesByCategoryId.clear();
    categoryIdsInListOrder.clear();
    businessesByOrgaCode.clear();
}
