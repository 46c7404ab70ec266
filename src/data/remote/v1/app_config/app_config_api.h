// The app configuration document on the back end: fetch, sync by revision, create, update and
// seed; the reply decoders and request-body shapers of that document.
#pragma once

#include "app/models/config/app_config.h"
#include "data/remote/v1/core/api_result.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

#include <qcoro/qcorotask.h>

// The "data" of a sync reply.
struct AppConfigSyncResult {
    bool upToDate = false;
    int64_t configRevision = 1;
    bool forceLogout = false;
    std::optional<AppConfig> config;

    // A value that is not an object reads as an empty object; a "config" object of the wrong
    // shape is a failed read.
    static remote::Decoded<AppConfigSyncResult> read(const boost::json::value& data);
    // read(), throwing std::runtime_error on a failed read.
    static AppConfigSyncResult fromMap(const boost::json::value& data);
    QString toString() const;
};

struct AppConfigPayload {
    // AppConfig::fromMap of an object, else the built-in configuration; a failed read when the
    // document holds a value of the wrong kind.
    static remote::Decoded<AppConfig> read(const boost::json::value& value);
    // read(), throwing std::runtime_error on a failed read (the stored-copy reader catches it).
    static AppConfig decode(const boost::json::value& value);
    // The configurations of the objects of a list (other elements skipped); empty otherwise.
    static remote::Decoded<QList<AppConfig>> readList(const boost::json::value& value);
    // toMap without "configRevision" (the back end owns the revision).
    static boost::json::object forWrite(const AppConfig& config);
    // The fields whose value is not null, in their order.
    static boost::json::object forUpdate(const boost::json::object& fields);
};

class AppConfigApi {
public:
    // One shared door holding no state of its own: the configuration sync and its seeding step both use it
    // before any screen exists to hand it in.
    static AppConfigApi& instance();

    QCoro::Task<remote::ApiResult<AppConfig>> fetch();
    QCoro::Task<remote::ApiResult<AppConfigSyncResult>> sync(QString revision);
    // `body` is sent unchanged; callers pass AppConfigPayload::forWrite.
    QCoro::Task<remote::ApiResult<AppConfig>> create(boost::json::object body);
    QCoro::Task<remote::ApiResult<AppConfig>> update(QString id, boost::json::object fields, bool showLoading = true);
    QCoro::Task<remote::ApiResult<AppConfig>> seedDefaultsFromServer();
};
