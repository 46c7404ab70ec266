#include "data/remote/v1/app_config/app_config_remote_loader.h"

#include "app/models/business.h"
#include "data/remote/v1/app_config/app_config_api.h"
#include "data/remote/v1/app_config/app_config_local_cache.h"
#include "data/remote/v1/core/error_translator.h"
#include "framework/async.h"
#include "framework/log.h"

#include <utility>

using namespace remote;

namespace {

const QString kNotInitialized = QStringLiteral("APP_CONFIG_NOT_INITIALIZED");

bool isSystemAdmin(const QString& role)
{
    return role.trimmed() == QLatin1String("SYSTEM_ADMIN");
}

// What both syncs share: the call, the not-initialised rule and the fall-back to fetch.
struct SyncStep {
    enum class Kind { Failure, SystemAdminDefaults, Mismatch, UpToDate } kind = Kind::Failure;
    std::optional<ApiError> error;
    AppConfigSyncResult result;
};

// The splash's sync request sent ahead of the splash, until the splash takes its reply.
std::optional<fw::SharedTask<ApiResult<AppConfigSyncResult>>>& earlySplashSync()
{
    static std::optional<fw::SharedTask<ApiResult<AppConfigSyncResult>>> early;
    return early;
}

QCoro::Task<ApiResult<AppConfigSyncResult>> sendSync(bool takeEarly)
{
    if (takeEarly && earlySplashSync()) {
        const fw::SharedTask<ApiResult<AppConfigSyncResult>> early = *std::exchange(earlySplashSync(), std::nullopt);
        co_return co_await early.get();
    }
    co_return co_await AppConfigApi::instance().sync(AppConfigLocalCache::revisionForSync());
}

QCoro::Task<SyncStep> runSync(QString role, bool takeEarly = false)
{
    auto task = sendSync(takeEarly);
    const ApiResult<AppConfigSyncResult> reply = co_await std::move(task);
    SyncStep step;
    if (reply.isFailure()) {
        if (reply.error()->code() == kNotInitialized) {
            if (isSystemAdmin(role)) {
                step.kind = SyncStep::Kind::SystemAdminDefaults;
                co_return step;
            }
            step.error = AppConfigRemoteLoader::notInitializedError();
        } else {
            step.error = *reply.error();
        }
        co_return step;
    }
    if (reply.data())
        step.result = *reply.data();
    step.kind = step.result.upToDate ? SyncStep::Kind::UpToDate : SyncStep::Kind::Mismatch;
    co_return step;
}

// The cached configuration, else the one fetched; none when that fails too.
QCoro::Task<std::optional<AppConfig>> cachedOrFetched()
{
    std::optional<AppConfig> cached = AppConfigLocalCache::load();
    if (cached)
        co_return cached;
    auto task = AppConfigApi::instance().fetch();
    const ApiResult<AppConfig> fetched = co_await std::move(task);
    if (fetched.isSuccess() && fetched.data())
        co_return *fetched.data();
    co_return std::nullopt;
}

struct Sink {
    AppConfigSession::SessionSink sink;
};
Sink& sessionSink()
{
    static Sink s;
    return s;
}

} // namespace

ApiError AppConfigRemoteLoader::notInitializedError()
{
    return ApiError(kNotInitialized, QStringLiteral("Application configuration is not initialized"),
                    ApiErrorResolver::resolve(kNotInitialized,
                                              QStringLiteral("Application configuration is not in the "
                                                             "database. Please contact your system "
                                                             "administrator.")),
                    0);
}

void AppConfigRemoteLoader::startSplashSyncEarly()
{
    if (!earlySplashSync())
        earlySplashSync().emplace(AppConfigApi::instance().sync(AppConfigLocalCache::revisionForSync()));
}

void AppConfigRemoteLoader::dropSplashSyncSentEarly()
{
    earlySplashSync().reset();
}

QCoro::Task<AppConfigSplashSyncOutcome> AppConfigRemoteLoader::syncOnSplash(QString role)
{
    auto stepTask = runSync(role, true);
    SyncStep step = co_await std::move(stepTask);
    switch (step.kind) {
    case SyncStep::Kind::SystemAdminDefaults: co_return AppConfigSplashSyncOutcome::systemAdminDefaults();
    case SyncStep::Kind::Failure: co_return AppConfigSplashSyncOutcome::failure(*step.error);
    case SyncStep::Kind::Mismatch:
        qCDebug(lcConfig).noquote()
            << QStringLiteral("[AppConfig] Splash mismatch (server revision %1)").arg(step.result.configRevision);
        if (step.result.forceLogout) {
            qCDebug(lcConfig).noquote() << QStringLiteral("[AppConfig] Splash mismatch — force logout");
            co_return AppConfigSplashSyncOutcome::forceSignOut();
        }
        if (step.result.config)
            co_return AppConfigSplashSyncOutcome::proceed(std::move(*step.result.config));
        break;
    case SyncStep::Kind::UpToDate: {
        qCDebug(lcConfig).noquote()
            << QStringLiteral("[AppConfig] Splash up-to-date (revision %1)").arg(step.result.configRevision);
        auto lookup = cachedOrFetched();
        std::optional<AppConfig> config = co_await std::move(lookup);
        if (config)
            co_return AppConfigSplashSyncOutcome::proceed(std::move(*config));
        break;
    }
    }
    co_return AppConfigSplashSyncOutcome::failure(notInitializedError());
}

QCoro::Task<AppConfigLoginSyncOutcome> AppConfigRemoteLoader::syncOnLogin(QString role)
{
    auto stepTask = runSync(role);
    SyncStep step = co_await std::move(stepTask);
    switch (step.kind) {
    case SyncStep::Kind::SystemAdminDefaults: co_return AppConfigLoginSyncOutcome::systemAdminDefaults();
    case SyncStep::Kind::Failure: co_return AppConfigLoginSyncOutcome::failure(*step.error);
    case SyncStep::Kind::Mismatch:
        qCDebug(lcConfig).noquote()
            << QStringLiteral("[AppConfig] Login mismatch — saving (revision %1)").arg(step.result.configRevision);
        if (step.result.config)
            co_return AppConfigLoginSyncOutcome::proceed(std::move(*step.result.config));
        break;
    case SyncStep::Kind::UpToDate: {
        qCDebug(lcConfig).noquote()
            << QStringLiteral("[AppConfig] Login up-to-date (revision %1)").arg(step.result.configRevision);
        auto lookup = cachedOrFetched();
        std::optional<AppConfig> config = co_await std::move(lookup);
        if (config)
            co_return AppConfigLoginSyncOutcome::proceed(std::move(*config));
        break;
    }
    }
    co_return AppConfigLoginSyncOutcome::failure(notInitializedError());
}

fw::Rx<bool>& AppConfigSession::appConfigOnServer()
{
    static fw::Rx<bool> flag(false);
    return flag;
}

void AppConfigSession::setSessionSink(SessionSink sink)
{
    sessionSink().sink = std::move(sink);
}

QCoro::Task<void> AppConfigSession::apply(AppConfig config)
{
    if (sessionSink().sink)
        sessionSink().sink(config);
    const bool fromServer = config.configRevision > 0;
    auto save = AppConfigLocalCache::save(std::move(config));
    co_await std::move(save);
    if (fromServer)
        appConfigOnServer().set(true);
}
