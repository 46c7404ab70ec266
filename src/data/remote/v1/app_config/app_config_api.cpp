#include "data/remote/v1/app_config/app_config_api.h"

#include "app/base/json/json_read.h"
#include "data/remote/v1/app_config/app_config_paths.h"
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

Decoded<AppConfig> decodeConfig(const boost::json::value& data, const boost::json::value&)
{
    return AppConfigPayload::read(data);
}

ApiOperation<AppConfig> configOperation(const QString& name, const QByteArray& method, std::optional<QString> path)
{
    ApiOperation<AppConfig> op;
    op.name = name;
    op.method = method;
    op.path = std::move(path);
    op.decode = &decodeConfig;
    return op;
}

QCoro::Task<ApiResult<AppConfig>> runConfig(ApiOperation<AppConfig> op)
{
    return V1ApiInvoker::run<AppConfig>(std::move(op));
}

} // namespace

Decoded<AppConfigSyncResult> AppConfigSyncResult::read(const boost::json::value& data)
{
    AppConfigSyncResult r;
    if (!data.is_object())
        return Decoded<AppConfigSyncResult>::ok(r);
    const auto& o = data.as_object();
    r.upToDate = exactlyTrue(o, "upToDate");
    r.configRevision = AppConfig::parseConfigRevision(o.if_contains("configRevision"));
    r.forceLogout = exactlyTrue(o, "forceLogout");
    if (const auto* c = o.if_contains("config"); c && c->is_object()) {
        Decoded<AppConfig> config = AppConfigPayload::read(*c);
        if (!config.value)
            return Decoded<AppConfigSyncResult>::fail(config.problem);
        r.config = std::move(config.value);
    }
    return Decoded<AppConfigSyncResult>::ok(std::move(r));
}

AppConfigSyncResult AppConfigSyncResult::fromMap(const boost::json::value& data)
{
    Decoded<AppConfigSyncResult> r = read(data);
    if (!r.value)
        throw std::runtime_error(r.problem.toStdString());
    return std::move(*r.value);
}

QString AppConfigSyncResult::toString() const
{
    return QStringLiteral("AppConfigSyncResult(upToDate: %1, configRevision: %2, forceLogout: %3, config: %4)")
        .arg(upToDate ? QStringLiteral("true") : QStringLiteral("false"))
        .arg(configRevision)
        .arg(forceLogout ? QStringLiteral("true") : QStringLiteral("false"))
        .arg(config ? QStringLiteral("present") : QStringLiteral("none"));
}

Decoded<AppConfig> AppConfigPayload::read(const boost::json::value& value)
{
    if (!value.is_object())
        return Decoded<AppConfig>::ok(AppConfig());
    jsonio::ReadStatus status;
    AppConfig config = AppConfig::fromMap(value.as_object(), status);
    if (!status.ok())
        return Decoded<AppConfig>::fail(status.message());
    return Decoded<AppConfig>::ok(std::move(config));
}

AppConfig AppConfigPayload::decode(const boost::json::value& value)
{
    Decoded<AppConfig> config = read(value);
    if (!config.value)
        throw std::runtime_error(config.problem.toStdString());
    return std::move(*config.value);
}

Decoded<QList<AppConfig>> AppConfigPayload::readList(const boost::json::value& value)
{
    QList<AppConfig> out;
    if (!value.is_array())
        return Decoded<QList<AppConfig>>::ok(out);
    for (const auto& element : value.as_array()) {
        if (!element.is_object())
            continue;
        Decoded<AppConfig> config = read(element);
        if (!config.value)
            return Decoded<QList<AppConfig>>::fail(config.problem);
        out.append(std::move(*config.value));
    }
    return Decoded<QList<AppConfig>>::ok(std::move(out));
}

boost::json::object AppConfigPayload::forWrite(const AppConfig& config)
{
    boost::json::object map = config.toMap();
    map.stable_erase("configRevision");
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
    ApiOperation<AppConfig> op = configOperation(QStringLiteral("app-configs.fetch"), "GET", QStringLiteral("app-configs"));
    op.extra.anonymous = true;
    addQueryItem(op.query, QStringLiteral("page"), QStringLiteral("1"));
    addQueryItem(op.query, QStringLiteral("limit"), QStringLiteral("1"));
    op.decode = [](const boost::json::value& data, const boost::json::value&) {
        Decoded<QList<AppConfig>> list = AppConfigPayload::readList(data);
        if (!list.value)
            return Decoded<AppConfig>::fail(list.problem);
        return Decoded<AppConfig>::ok(list.value->isEmpty() ? AppConfig() : list.value->first());
    };
    return runConfig(std::move(op));
}

QCoro::Task<ApiResult<AppConfigSyncResult>> AppConfigApi::sync(QString revision)
{
    ApiOperation<AppConfigSyncResult> op;
    op.name = QStringLiteral("app-configs.sync");
    op.path = QStringLiteral("app-configs/sync");
    op.extra.anonymous = true;
    addQueryItem(op.query, QStringLiteral("configRevision"), revision);
    op.decode = [](const boost::json::value& data, const boost::json::value&) { return AppConfigSyncResult::read(data); };
    return V1ApiInvoker::run<AppConfigSyncResult>(std::move(op));
}

QCoro::Task<ApiResult<AppConfig>> AppConfigApi::create(boost::json::object body)
{
    ApiOperation<AppConfig> op = configOperation(QStringLiteral("app-configs.create"), "POST", QStringLiteral("app-configs"));
    op.body = V1ApiInvoker::encode(body);
    return runConfig(std::move(op));
}

QCoro::Task<ApiResult<AppConfig>> AppConfigApi::update(QString id, boost::json::object fields, bool showLoading)
{
    const boost::json::object changes = AppConfigPayload::forUpdate(fields);
    ApiOperation<AppConfig> op =
        configOperation(QStringLiteral("app-configs.update"), "PUT", app_config_paths::appConfigById(id));
    op.showLoading = showLoading;
    op.body = V1ApiInvoker::encode(changes);
    if (id.trimmed().isEmpty())
        op.guard = ApiError::local(QStringLiteral("VALIDATION_ERROR"), QStringLiteral("id is empty"),
                                   QStringLiteral("Configuration id is missing."));
    else if (changes.empty())
        op.guard = ApiError::local(QStringLiteral("VALIDATION_ERROR"), QStringLiteral("no fields to update"),
                                   QStringLiteral("Nothing to save."));
    return runConfig(std::move(op));
}

QCoro::Task<ApiResult<AppConfig>> AppConfigApi::seedDefaultsFromServer()
{
    ApiOperation<AppConfig> op =
        configOperation(QStringLiteral("app-configs.seed-defaults"), "POST", QStringLiteral("app-configs/seed-defaults"));
    op.showLoading = true;
    return runConfig(std::move(op));
}
