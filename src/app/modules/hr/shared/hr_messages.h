// What the HR screens tell the person when the back end refuses or a right is missing.
#pragma once

#include "data/remote/v1/core/api_result.h"

#include <QtCore/QString>

#include <optional>

namespace hr_messages {

// "Operation not allowed": an action of a menu the signed-in role does not hold.
QString notAllowed();
// The error's own message, or "Error While requesting" when it has none.
QString failureText(const std::optional<remote::ApiError>& error);

} // namespace hr_messages
