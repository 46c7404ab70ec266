#include "app/core/services/user_inactive_handler.h"

#include "app/base/account_status.h"
#include "app/base/json/json_read.h"
#include "app/core/services/status_notices.h"
#include "app/core/utils/find_or_register.h"
#include "app/core/utils/app_settings.h"
#include "app/core/session/session.h"
#include "app/core/session/login_finalize.h"
#include "data/remote/v1/core/api_result.h"
#include "framework/navigator.h"
#include "framework/registry.h"

#include <boost/json.hpp>

UserInactiveHandler& UserInactiveHandler::instance()
{
    return *findOrRegister<UserInactiveHandler>();
}

QCoro::Task<void> UserInactiveHandler::handleStatusChanged(jsonio::Value payload)
{
    using status_services::payloadText;
    if (!payload.is_object())
        co_return;
    const jsonio::Object& map = payload.as_object();
    const QString userId = payloadText(map, "userId").trimmed();
    if (userId.isEmpty())
        co_return;
    const QString signedIn = Session::getLoggedInUser().id.trimmed();
    if (signedIn.isEmpty() || signedIn != userId)
        co_return;
    if (!UserStatusUtils::isInactive(payloadText(map, "status").trimmed()))
        co_return;
    StatusNotices* notices = status_services::notices();
    if (!fw::Navigator::root() || !notices || m_noticeShown)
        co_return;
    const auto keepAlive = shared_from_this();
    m_noticeShown = true;

    UserDeactivationNotice notice;
    notice.role = payloadText(map, "role");
    notice.userName = payloadText(map, "userName");
    notice.reason = payloadText(map, "inactiveReason");
    notice.supportEmail = payloadText(map, "supportEmail");
    notice.supportWhatsapp = payloadText(map, "supportWhatsapp");
    if (notice.supportEmail.trimmed().isEmpty())
        notice.supportEmail = AppSettings::supportEmail;
    if (notice.supportWhatsapp.trimmed().isEmpty())
        notice.supportWhatsapp = AppSettings::supportWhatsapp;
    notice.seconds = status_services::countdownSeconds(map);

    fw::DialogHandle handle = notices->showUserDeactivation(notice);
    const fw::TypedRouteResult<NoticeExit> closing = handle.outcome<NoticeExit>();
    const fw::RouteOutcome<NoticeExit> outcome = co_await closing;
    m_noticeShown = false;
    if (outcome.hasValue() && *outcome.value == NoticeExit::SignOut && fw::Navigator::root())
        co_await status_services::signOut(nullptr);
}

QCoro::Task<void> UserInactiveHandler::showLoginBlockedPrompt(std::optional<remote::ApiError> error, std::optional<User> user)
{
    using status_services::payloadText;
    LoginBlockedNotice notice;
    if (user) {
        notice.role = user->role.trimmed();
        notice.reason = user->inactiveReason.trimmed();
    }
    if (error && error->details()) {
        const jsonio::Object& details = *error->details();
        const jsonio::Value* args = jsonio::find(details, "args");
        const jsonio::Object* argsMap = args && args->is_object() ? &args->as_object() : nullptr;
        QString role = payloadText(details, "role");
        if (role.isEmpty() && argsMap)
            role = payloadText(*argsMap, "role");
        if (!role.isEmpty())
            notice.role = role;
        if (const QString reason = payloadText(details, "inactiveReason"); !reason.isEmpty())
            notice.reason = reason;
        const jsonio::Object& contacts = argsMap ? *argsMap : details;
        notice.supportEmail = payloadText(contacts, "supportEmail");
        notice.supportWhatsapp = payloadText(contacts, "supportWhatsapp");
    }
    StatusNotices* notices = status_services::notices();
    if (!fw::Navigator::root() || !notices)
        co_return;
    notices->showLoginBlocked(notice);
    co_return;
}

namespace user_inactive_detail {
// The sign-in's blocked-login prompt, shown by this handler.
class HandlerBlockedLoginScreens final : public BlockedLoginScreens {
public:
    QWidget* currentContext() override
    {
        fw::Navigator* navigator = fw::Navigator::root();
        const auto top = navigator ? navigator->top() : std::nullopt;
        return top ? navigator->widget(top->id) : nullptr;
    }
    QCoro::Task<void> showBlockedPrompt(QWidget*, std::optional<remote::ApiError> error, std::optional<User> user) override
    {
        co_await UserInactiveHandler::instance().showLoginBlockedPrompt(std::move(error), std::move(user));
    }
};
} // namespace user_inactive_detail

void registerBlockedLoginPrompt()
{
    fw::Registry::instance().provide<BlockedLoginScreens>(
        [] { return std::make_shared<user_inactive_detail::HandlerBlockedLoginScreens>(); }, {.permanent = true});
}
