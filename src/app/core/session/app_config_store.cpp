#include "app/core/session/app_config_store.h"

#include "app/models/unit.h"
#include "framework/registry.h"

#include <atomic>

namespace {

// One counter for every store: a store made after another (a restart in the tests) never shares
// a revision with it.
std::atomic<quint64> g_nextRevision{1};

// Permanent in the registry: never owned by the route that happens to be building when the
// configuration is first read.
std::shared_ptr<AppConfigStore> registerFreshStore()
{
    auto& registry = fw::Registry::instance();
    registry.remove<AppConfigStore>({}, fw::Registry::RemoveMode::Force);
    fw::Registry::PutOptions options;
    options.permanent = true;
    auto store = std::make_shared<AppConfigStore>();
    registry.put<AppConfigStore>(store, options);
    return store;
}

// The configuration's unit list stands in its "showOrder" order, the order every listing of the
// units sorts it into.
AppConfig withUnitsInOrder(AppConfig config)
{
    Unit::sortByShowOrder(config.appUnits.get());
    return config;
}

} // namespace

AppConfigStore::AppConfigStore()
    : m_config(withUnitsInOrder(AppConfig())), m_businessDefaults(BusinessConfigDefaults::fromAppConfig(m_config.value())),
      m_revision(g_nextRevision++)
{
}

AppConfigStore& AppConfigStore::instance()
{
    if (auto store = fw::Registry::instance().find<AppConfigStore>())
        return *store;
    return *registerFreshStore();
}

const AppConfig& AppConfigStore::current()
{
    return instance().m_config.value();
}

const fw::Rx<AppConfig>& AppConfigStore::changes()
{
    return instance().m_config;
}

const BusinessConfigDefaults& AppConfigStore::businessDefaults()
{
    return instance().m_businessDefaults;
}

quint64 AppConfigStore::defaultsRevision()
{
    return instance().m_revision;
}

void AppConfigStore::publish(AppConfig config)
{
    // The defaults first, so a listener that reads businesses sees them match the configuration.
    m_businessDefaults = BusinessConfigDefaults::fromAppConfig(config);
    m_revision = g_nextRevision++;
    m_config.set(withUnitsInOrder(std::move(config)));
}

void AppConfigStore::resetForTests()
{
    registerFreshStore();
}
