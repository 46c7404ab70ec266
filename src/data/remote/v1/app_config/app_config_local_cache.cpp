#include "data/remote/v1/app_config/app_config_local_cache.h"

#include "data/remote/session_ports.h"
#include "data/remote/v1/app_config/app_config_api.h"
#include "framework/log.h"

#include <boost/json.hpp>

std::optional<AppConfig> AppConfigLocalCache::load()
{
    const auto store = session_ports::configCache();
    if (!store->isOpen())
        return std::nullopt;
    const QString text = store->getString(kKey);
    if (text.isEmpty())
        return std::nullopt;
    const QByteArray utf8 = text.toUtf8();
    boost::system::error_code ec;
    boost::json::value value = boost::json::parse(std::string_view(utf8.constData(), size_t(utf8.size())), ec);
    if (ec || !value.is_object())
        return std::nullopt;
    try {
        return AppConfigPayload::decode(value);
    } catch (...) {
        return std::nullopt;
    }
}

QCoro::Task<void> AppConfigLocalCache::save(AppConfig config)
{
    const auto store = session_ports::configCache();
    if (!store->isOpen()) {
        qCWarning(lcConfig) << "[AppConfig] local cache unavailable: the box is not open";
        co_return;
    }
    store->putString(kKey, QString::fromStdString(boost::json::serialize(config.toMap())));
    auto flush = store->flush();
    if (!co_await std::move(flush))
        qCWarning(lcConfig) << "[AppConfig] cached configuration did not reach the disk";
}

QString AppConfigLocalCache::revisionForSync()
{
    const std::optional<AppConfig> cached = load();
    if (cached && cached->configRevision > 0)
        return QString::number(cached->configRevision);
    // Not AppConfig().configRevision: building the whole built-in configuration (its text tables
    // among them) to read one number cost milliseconds on every start.
    return QString::number(AppConfig::kBuiltInRevision);
}
