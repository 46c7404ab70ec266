/*
 * Forwards the flow's sign-in calls to UsersApi and returns each reply unchanged, failures
 * included, so the flow depends only on the port it finds in the registry.
 */
#include "app/modules/login_flow/shared/controllers/users_api_login_port.h"

#include "framework/registry.h"

QCoro::Task<remote::ApiResult<LoginReply>> UsersApiLoginPort::loginWithPassword(QString loginId, QString password)
{
    // The qualified name matters: it picks the UsersApi function, where the bare name would call
    // this override again.
    auto call = UsersApi::loginWithPassword(std::move(loginId), std::move(password));
    co_return co_await std::move(call);
}

QCoro::Task<remote::ApiResult<LoginReply>> UsersApiLoginPort::loginWithPin(QString loginId, QString pin)
{
    auto call = UsersApi::loginWithPin(std::move(loginId), std::move(pin));
    co_return co_await std::move(call);
}

QCoro::Task<remote::ApiResult<LoginReply>> UsersApiLoginPort::sessionBootstrap(QString userId)
{
    auto call = UsersApi::sessionBootstrap(std::move(userId));
    co_return co_await std::move(call);
}

void wireLoginFlowServices()
{
    fw::Registry::instance().provide<LoginUsersApi>([] { return std::make_shared<UsersApiLoginPort>(); }, {.permanent = true});
}
