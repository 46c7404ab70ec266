// Login finalisation: valid API tokens (and, where needed, the session bootstrap) before a
// session starts, the stop for a disabled user, and the signed-in mark kept at the back end.
#pragma once

#include "app/models/business.h"
#include "app/models/business_day.h"
#include "app/models/user.h"
#include "data/remote/v1/core/api_result.h"

#include <QtCore/QMap>
#include <QtCore/QString>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

class QWidget;

struct LoginAuthFinalizeResult {
    bool ok = false;
    User user;
    std::vector<Business> businesses;
};

// Where the business-day snapshots of a sign-in's bootstrap go: the business day registers itself
// in the service registry (fw::Registry); until then the snapshots are dropped.
class BusinessDayBootstrap {
public:
    virtual ~BusinessDayBootstrap() = default;
    virtual void applyActiveBusinessDays(const QMap<QString, BusinessDayStatusSnapshot>& activeBusinessDays) = 0;
};

class LoginAuthFinalize {
public:
    static QCoro::Task<LoginAuthFinalizeResult> ensureV1Session(User user);
};

// Syncs the app configuration for the signed-in role and installs it in the session.
class LoginAppConfigLoader {
public:
    // True when the session has a configuration to work with: the synced one, or the built-in
    // one where the back end allows it (a platform administrator before any configuration
    // exists). A failed sync shows its message (a cancelled one stays silent) and gives false.
    static QCoro::Task<bool> applyToSession(QString role);
};

// The screens' side of a stopped sign-in, registered in the service registry by the screens;
// without it the sign-in is still stopped, silently.
class BlockedLoginScreens {
public:
    virtual ~BlockedLoginScreens() = default;
    // The navigator's current context, for a caller that has none at hand.
    virtual QWidget* currentContext() = 0;
    // The blocked-login prompt over the context.
    virtual QCoro::Task<void> showBlockedPrompt(QWidget* context, std::optional<remote::ApiError> error,
                                                std::optional<User> user) = 0;
};

class UserInactiveLoginHelper {
public:
    static bool isInactiveLoginError(const std::optional<remote::ApiError>& error);
    static bool isInactiveUser(const std::optional<User>& user);
    // True when the sign-in must stop (the prompt was shown when a context was at hand).
    static QCoro::Task<bool> handleIfInactive(QWidget* context, std::optional<remote::ApiError> error = std::nullopt,
                                              std::optional<User> user = std::nullopt);
};

class SessionPresence {
public:
    static QCoro::Task<void> markUserAsLoggedIn(QString userId, QString businessId);
    static QCoro::Task<void> markUserAsLoggedOut(QString userId);
    static QCoro::Task<bool> isUserLoggedIn(QString userId);
};
