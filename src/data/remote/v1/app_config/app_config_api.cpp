#include "data/remote/v1/app_config/app_config_api.h"

#include "app/base/json/json_read.h"
#include "data/remote/v1/core/api_endpoints.h"
#include "data/remote/v1/core/v1_api_invoker.h"

#include <boost/json.hpp>

#include <stdexcept>

using namespace remote;

namespace {

bool exactlyTrue(const boost::json::object& o, const char* key)
{
    const auto* v = o.if_contains(key);
    return v && v->is_bool() && v->as_bool();
}

AppConfig decodeData(const boost::json::value& data, const boost::json::value&)
{
    return AppConfigPayload::decode(data);
}

// Parser, name and task are built as named locals before each co_await: g++ 12 may destroy
// temporaries of a co_await expression twice.
QCoro::Task<ApiResult<AppConfig>> sendForConfig(HttpRequest req, QString operation, bool showLoading)
{
    V1ApiInvoker::Parser<AppConfig> parse = &decodeData;
    auto task = V1ApiInvoker::invoke<AppConfig>(std::move(req), std::move(parse), std::move(operation), showLoading);
    co_return co_await std::move(task);
}

} // namespace

AppConfigSyncResult AppConfigSyncResult::fromMap(const boost::json::value& data)
{
    AppConfigSyncResult r;
    if (!data.is_object())
        return r;
    const auto& o = data.as_object();
    r.upToDate = exactlyTrue(o, "upToDate");
    r.configRevision = AppConfig::parseConfigRevision(o.if_contains("configRevision"));
    r.forceLogout = exactlyTrue(o, "forceLogout");
    if (const auto* c = o.if_contains("config"); c && c->is_object())
        r.config = AppConfigPayload::decode(*c);
    return r;
}

QString AppConfigSyncResult::toString() const
{
    return QStringLiteral("AppConfigSyncResult(upToDate: %1, configRevision: %2, forceLogout: %3, config: %4)")
        .arg(upToDate ? QStringLiteral("true") : QStringLiteral("false"))
        .arg(configRevision)
        .arg(forceLogout ? QStringLiteral("true") : QStringLiteral("false"))
        .arg(config ? QStringLiteral("present") : QStringLiteral("none"));
}

AppConfig AppConfigPayload::decode(const boost::json::value& value)
{
    if (!value.is_object())
        return AppConfig();
    jsonio::ReadStatus status;
    AppConfig config = AppConfig::fromMap(value.as_object(), status);
    if (!status.ok())
        throw std::runtime_error(status.message().toStdString());
    return config;
}

QList<AppConfig> AppConfigPayload::decodeList(const boost::json::value& value)
{
    QList<AppConfig> out;
    if (!value.is_array())
        return out;
    for (const auto& element : value.as_array())
        if (element.is_object())
            out.append(decode(element));
    return out;
}

boost::json::object AppConfigPayload::forWrite(const AppConfig& config)
{
    boost::json::object map = config.toMap();
    map.erase("configRevision");
    return map;
}

boost::json::object AppConfigPayload::forUpdate(const boost::json::object& fields)
{
    boost::json::object out;
    for (const auto& kv : fields)
        if (!kv.value().is_null())
            out[kv.key()] = kv.value();
    return out;
}

AppConfigApi& AppConfigApi::instance()
{
    static AppConfigApi api;
    return api;
}

QCoro::Task<ApiResult<AppConfig>> AppConfigApi::fetch()
{
    HttpRequest req;
    req.path = QStringLiteral("app-configs");
    req.extra.anonymous = true;
    req.addQuery(QStringLiteral("page"), QStringLiteral("1"));
    req.addQuery(QStringLiteral("limit"), QStringLiteral("1"));
    V1ApiInvoker::Parser<AppConfig> parse = [](const boost::json::value& data, const boost::json::value&) {
        const QList<AppConfig> list = AppConfigPayload::decodeList(data);
        return list.isEmpty() ? AppConfig() : list.first();
    };
    auto task = V1ApiInvoker::invoke<AppConfig>(std::move(req), std::move(parse), QStringLiteral("app-configs.fetch"));
    co_return co_await std::move(task);
}

QCoro::Task<ApiResult<AppConfigSyncResult>> AppConfigApi::sync(QString revision)
{
    HttpRequest req;
    req.path = QStringLiteral("app-configs/sync");
    req.extra.anonymous = true;
    req.addQuery(QStringLiteral("configRevision"), revision);
    V1ApiInvoker::Parser<AppConfigSyncResult> parse = [](const boost::json::value& data, const boost::json::value&) {
        return AppConfigSyncResult::fromMap(data);
    };
    auto task = V1ApiInvoker::invoke<AppConfigSyncResult>(std::move(req), std::move(parse),
                                                          QStringLiteral("app-configs.sync"));
    co_return co_await std::move(task);
}

QCoro::Task<ApiResult<AppConfig>> AppConfigApi::create(boost::json::object body)
{
    HttpRequest req;
    req.method = "POST";
    req.path = QStringLiteral("app-configs");
    req.body = V1ApiInvoker::encode(body);
    auto task = sendForConfig(std::move(req), QStringLiteral("app-configs.create"), false);
    co_return co_await std::move(task);
}

QCoro::Task<ApiResult<AppConfig>> AppConfigApi::update(QString id, boost::json::object fields, bool showLoading)
{
    if (id.trimmed().isEmpty())
        co_return ApiResult<AppConfig>::failure(ApiError::local(
            QStringLiteral("VALIDATION_ERROR"), QStringLiteral("id is empty"), QStringLiteral("Configuration id is missing.")));
    const boost::json::object changes = AppConfigPayload::forUpdate(fields);
    if (changes.empty())
        co_return ApiResult<AppConfig>::failure(ApiError::local(
            QStringLiteral("VALIDATION_ERROR"), QStringLiteral("no fields to update"), QStringLiteral("Nothing to save.")));
    const std::optional<QString> path = ApiEndpoints::appConfigById(id);
    if (!path)
        co_return ApiResult<AppConfig>::failure(ApiError::invalidPathId());
    HttpRequest req;
    req.method = "PUT";
    req.path = *path;
    req.body = V1ApiInvoker::encode(changes);
    auto task = sendForConfig(std::move(req), QStringLiteral("app-configs.update"), showLoading);
    co_return co_await std::move(task);
}

QCoro::Task<ApiResult<AppConfig>> AppConfigApi::seedDefaultsFromServer()
{
    HttpRequest req;
    req.method = "POST";
    req.path = QStringLiteral("app-configs/seed-defaults");
    auto task = sendForConfig(std::move(req), QStringLiteral("app-configs.seed-defaults"), true);
    co_return co_await std::move(task);
}
