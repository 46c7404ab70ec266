// What the HR screens tell the person when the back end refuses or a right is missing.
#pragma once

#include "data/remote/v1/core/api_result.h"
#include "framework/feedback.h"

#include <QtCore/QString>

#include <optional>
#include <vector>

namespace hr_messages {

// "Operation not allowed": an action of a menu the signed-in role does not hold.
QString notAllowed();
// The error's own message, or "Error While requesting" when it has none.
QString failureText(const std::optional<remote::ApiError>& error);

// True when the reply failed or came without its data, the failure then told in a toast; what
// the screen shows is the caller's to keep.
template <typename Reply>
bool toldFailure(const Reply& reply)
{
    if (!reply.isFailure() && reply.data())
        return false;
    fw::toastError(failureText(reply.error()));
    return true;
}

// A list's reply taken in: its records copied into `into` and an empty text back; a failed
// reply, or one without data, leaves `into` as it was, toasts its message and returns it.
template <typename Reply, typename Row>
QString takeList(const Reply& reply, std::vector<Row>& into)
{
    if (reply.isFailure() || !reply.data()) {
        QString message = failureText(reply.error());
        fw::toastError(message);
        return message;
    }
    into.assign(reply.data()->begin(), reply.data()->end());
    return {};
}

} // namespace hr_messages
