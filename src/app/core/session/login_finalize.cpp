#include "app/core/session/login_finalize.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "app/core/session/v1_auth_session_expired_handler.h"
#include "app/core/session/v1_auth_token_service.h"
#include "app/core/session/session_backend.h"
#include "app/base/account_status.h"
#include "app/core/session/app_config_sync.h"
#include "app/core/session/session.h"
#include "app/models/business.h"
#include "data/remote/remote_env.h"
#include "data/remote/v1/app_config/app_config_remote_loader.h"
#include "data/remote/v1/users/users_api.h"
#include "framework/feedback.h"

#include "framework/ports.h"
#include "framework/registry.h"

#include <QtCore/QDebug>

// ---- LoginAuthFinalize ------------------------------------------------------------------------

QCoro::Task<LoginAuthFinalizeResult> LoginAuthFinalize::ensureV1Session(User user)
{
    LoginAuthFinalizeResult failed{false, user, {}};
    if (user.id.trimmed().isEmpty())
        co_return failed;
    auto succeed = [](User u, std::vector<Business> businesses) {
        Session::userLoginInState().set(true);
        return LoginAuthFinalizeResult{true, std::move(u), std::move(businesses)};
    };
    if (!remote::switches().apiAuthEnabled)
        co_return succeed(user, {});

    auto& tokens = V1AuthTokenService::instance();
    const bool refreshHeld = !tokens.refreshToken().isEmpty();
    if (refreshHeld && tokens.isAccessTokenExpired()) {
        const bool refreshed = co_await tokens.refreshTokens(true);
        if (!refreshed)
            co_return failed;
    } else if (!refreshHeld || tokens.isRefreshTokenExpired()) {
        co_await V1AuthSessionExpiredHandler::handle(QStringLiteral("refresh_expired_at_login"),
                                                     QStringLiteral("AUTH_REFRESH_EXPIRED"));
        co_return failed;
    }

    if (!tokens.accessToken().isEmpty() && !tokens.isAccessTokenExpired())
        co_return succeed(user, {});
    if (!tokens.refreshToken().isEmpty() && !tokens.isRefreshTokenExpired()) {
        auto result = co_await UsersApi::sessionBootstrap(user.id.trimmed());
        if (result.isSuccess() && result.data()) {
            auto& data = *result.data();
            if (const auto businessDay = fw::pending<BusinessDayBootstrap>())
                businessDay->applyActiveBusinessDays(data.activeBusinessDays);
            co_return succeed(data.user, data.businesses);
        }
        if (result.isFailure() && V1AuthSessionExpiredHandler::isTerminalAuthCode(result.error()->code()))
            co_await V1AuthSessionExpiredHandler::handle(QStringLiteral("bootstrap_failed"), result.error()->code());
        co_return failed;
    }
    co_return failed;
}

// ---- UserInactiveLoginHelper --------------------------------------------------------------------

bool UserInactiveLoginHelper::isInactiveLoginError(const std::optional<remote::ApiError>& error)
{
    return error && error->code() == QLatin1String("APP_USER_DISABLED");
}

bool UserInactiveLoginHelper::isInactiveUser(const std::optional<User>& user)
{
    return user && UserStatusUtils::isInactive(user->status);
}

QCoro::Task<bool> UserInactiveLoginHelper::handleIfInactive(QWidget* context, std::optional<remote::ApiError> error,
                                                            std::optional<User> user)
{
    if (!isInactiveLoginError(error) && !isInactiveUser(user))
        co_return false;
    // Held while the prompt runs, so a replacement meanwhile cannot destroy it under its coroutine.
    const auto screens = fw::Registry::instance().find<BlockedLoginScreens>();
    if (!screens)
        co_return true;
    QWidget* target = context ? context : screens->currentContext();
    if (target)
        co_await screens->showBlockedPrompt(target, std::move(error), std::move(user));
    co_return true;
}

// ---- SessionPresence ------------------------------------------------------------------------------

QCoro::Task<void> SessionPresence::markUserAsLoggedIn(QString userId, QString businessId)
{
    if (userId.isEmpty())
        co_return;
    boost::json::object fields;
    fields["isLoggedIn"] = true;
    fields["lastLoginAt"] = jsonio::timestampValue(QDateTime::currentDateTimeUtc());
    fields["businessId"] = jsonio::toJsonString(businessId);
    auto result = co_await session_backend::patchUserSession(userId, std::move(fields));
    (void)result; // best effort
}

QCoro::Task<void> SessionPresence::markUserAsLoggedOut(QString userId)
{
    if (userId.isEmpty())
        co_return;
    boost::json::object fields;
    fields["isLoggedIn"] = false;
    fields["lastLogoutAt"] = jsonio::timestampValue(QDateTime::currentDateTimeUtc());
    auto result = co_await session_backend::patchUserSession(userId, std::move(fields));
    (void)result; // best effort
}

QCoro::Task<bool> SessionPresence::isUserLoggedIn(QString userId)
{
    if (userId.isEmpty())
        co_return false;
    auto result = co_await session_backend::getUserSession(userId);
    if (result.isFailure() || !result.data() || !*result.data())
        co_return false;
    const auto* v = (*result.data())->if_contains("isLoggedIn");
    co_return v && v->is_bool() && v->as_bool();
}

QCoro::Task<bool> LoginAppConfigLoader::applyToSession(QString role)
{
    AppConfigLoginSyncOutcome outcome = co_await AppConfigRemoteLoader::syncOnLogin(std::move(role));
    if (outcome.useDefaultConfig) {
        AppConfigSync::useBuiltInDefaults();
        co_return true;
    }
    if (outcome.config) {
        AppConfig config = std::move(*outcome.config);
        co_await AppConfigSession::apply(std::move(config));
        co_return true;
    }
    if (outcome.error && outcome.error->code() != QLatin1String("REQUEST_CANCELLED"))
        fw::toastError(outcome.error->userMessage());
    co_return false;
}
