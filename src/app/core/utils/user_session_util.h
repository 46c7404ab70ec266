// Login finalisation: valid API tokens (and, where needed, the session bootstrap) before a
// session starts, the stop for a disabled user, and the signed-in mark kept at the back end.
#pragma once

#include "app/models/business.h"
#include "app/models/user.h"
#include "data/remote/v1/core/api_result.h"

#include <QtCore/QString>

#include <functional>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

class QWidget;

struct LoginAuthFinalizeResult {
    bool ok = false;
    User user;
    std::vector<Business> businesses;
};

class LoginAuthFinalize {
public:
    static QCoro::Task<LoginAuthFinalizeResult> ensureV1Session(User user);
    // Where the business-day snapshots of a bootstrap go; empty until the business day registers.
    static std::function<void(const boost::json::value& activeBusinessDays)>& businessDayBootstrap();
};

// Syncs the app configuration for the signed-in role and installs it in the session.
class LoginAppConfigLoader {
public:
    // True when the session has a configuration to work with: the synced one, or the built-in
    // one where the back end allows it (a platform administrator before any configuration
    // exists). A failed sync shows its message (a cancelled one stays silent) and gives false.
    static QCoro::Task<bool> applyToSession(QString role);
};

class UserInactiveLoginHelper {
public:
    using BlockedPrompt = std::function<QCoro::Task<void>(QWidget* context, std::optional<remote::ApiError> error,
                                                          std::optional<User> user)>;
    static bool isInactiveLoginError(const std::optional<remote::ApiError>& error);
    static bool isInactiveUser(const std::optional<User>& user);
    // True when the sign-in must stop (the prompt was shown when a context was at hand).
    static QCoro::Task<bool> handleIfInactive(QWidget* context, std::optional<remote::ApiError> error = std::nullopt,
                                              std::optional<User> user = std::nullopt);
    // The blocked-login prompt and the navigator's current context, installed by the screens.
    static BlockedPrompt& blockedPrompt();
    static std::function<QWidget*()>& currentContext();
};

class UserSessionUtil {
public:
    static QCoro::Task<void> markUserAsLoggedIn(QString userId, QString businessId);
    static QCoro::Task<void> markUserAsLoggedOut(QString userId);
    static QCoro::Task<bool> isUserLoggedIn(QString userId);
};
