// UserInactiveHandler: how the program reacts when the signed-in user's own account is
// deactivated. A realtime "user.status.changed" event for that user shows a blocking notice with
// a countdown to sign-out; a sign-in refused for an inactive account shows the login-blocked
// prompt with the support contacts the reply names.
#pragma once

#include "app/base/json/json_fwd.h"
#include "app/models/user.h"
#include "framework/route_context.h"

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

namespace remote {
class ApiError;
}

class UserInactiveHandler : public std::enable_shared_from_this<UserInactiveHandler> {
public:
    // Kept in the service registry (made on first use), so a test's own instance answers instead.
    static UserInactiveHandler& instance();

    // A "user.status.changed" payload; anything but a map is ignored.
    QCoro::Task<void> handleStatusChanged(jsonio::Value payload);
    // The sign-in error (its details are read) and the user the sign-in returned, either may be
    // absent. Completes once the prompt has been opened.
    QCoro::Task<void> showLoginBlockedPrompt(std::optional<remote::ApiError> error, std::optional<User> user);
    bool noticeShown() const { return m_noticeShown; }

private:
    bool m_noticeShown = false;
};

// Registers the handler's prompt as the sign-in's blocked-login prompt.
void registerBlockedLoginPrompt();
