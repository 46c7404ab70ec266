// What the sign-in flow needs from subsystems that register themselves in the service registry
// (fw::Registry): the users API's sign-in calls and the desktop update gate.
#pragma once

#include "app/base/json/json_fwd.h"
#include "data/remote/v1/users/users_api.h"
#include "data/remote/v1/core/api_result.h"

#include <QtCore/QString>

#include <qcoro/qcorotask.h>

// A sign-in reply: the user, the user's businesses and the open business days.
using LoginReply = UsersLoginResult;

// The users API's sign-in calls. Each stores the tokens a successful reply carries before it
// returns.
class LoginUsersApi {
public:
    virtual ~LoginUsersApi() = default;
    virtual QCoro::Task<remote::ApiResult<LoginReply>> loginWithPassword(QString loginId, QString password) = 0;
    virtual QCoro::Task<remote::ApiResult<LoginReply>> loginWithPin(QString loginId, QString pin) = 0;
    virtual QCoro::Task<remote::ApiResult<LoginReply>> sessionBootstrap(QString userId) = 0;
};

// The desktop update gate: false when a required update was not taken.
class DesktopUpdateGate {
public:
    virtual ~DesktopUpdateGate() = default;
    virtual QCoro::Task<bool> enforceUpToDate(jsonio::Object appConfig) = 0;
};
