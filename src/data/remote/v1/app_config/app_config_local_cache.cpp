#include "data/remote/v1/app_config/app_config_local_cache.h"

#include "app/core/storage/app_shared_preferences_json.h"
#include "app/core/storage/hive_service.h"
#include "data/remote/v1/app_config/app_config_api.h"

#include <QtCore/QDebug>

std::optional<AppConfig> AppConfigLocalCache::load()
{
    if (!HiveService::isInitialized())
        return std::nullopt;
    return app_prefs::getObject(kKey, [](const boost::json::object& map) {
        return AppConfigPayload::decode(boost::json::value(map));
    });
}

QCoro::Task<void> AppConfigLocalCache::save(AppConfig config)
{
    if (!HiveService::isInitialized()) {
        qWarning() << "[AppConfig] local cache unavailable: the box is not open";
        co_return;
    }
    app_prefs::putObject(kKey, config, [](const AppConfig& c) { return c.toMap(); });
    auto flush = HiveService::flush();
    if (!co_await std::move(flush))
        qWarning() << "[AppConfig] cached configuration did not reach the disk";
}

QString AppConfigLocalCache::revisionForSync()
{
    const std::optional<AppConfig> cached = load();
    if (cached && cached->configRevision > 0)
        return QString::number(cached->configRevision);
    return QString::number(AppConfig().configRevision);
}
