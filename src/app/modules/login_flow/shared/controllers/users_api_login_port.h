// The sign-in flow's users port over the users area, and the start-up step that registers it.
#pragma once

#include "app/modules/login_flow/shared/controllers/login_flow_ports.h"

class UsersApiLoginPort final : public LoginUsersApi {
public:
    QCoro::Task<remote::ApiResult<LoginReply>> loginWithPassword(QString loginId, QString password) override;
    QCoro::Task<remote::ApiResult<LoginReply>> loginWithPin(QString loginId, QString pin) override;
    QCoro::Task<remote::ApiResult<LoginReply>> sessionBootstrap(QString userId) override;
};

// Registers UsersApiLoginPort as the program's LoginUsersApi for the program's lifetime; a port
// already registered (a test's) is kept.
void wireLoginFlowServices();
