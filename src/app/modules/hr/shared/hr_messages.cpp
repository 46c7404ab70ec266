/*
 * Holds the fixed texts and the toast for a missing right, and picks the text that the header's
 * reply helpers show for a failed request.
 */
#include "app/modules/hr/shared/hr_messages.h"

namespace hr_messages {

QString notAllowed()
{
    return QStringLiteral("Operation not allowed");
}

bool refusedUnless(bool may)
{
    if (may)
        return false;
    fw::toastError(notAllowed());
    return true;
}

QString failureText(const std::optional<remote::ApiError>& error)
{
    // A message of spaces alone is trimmed to nothing and gets the fallback too.
    const QString message = error ? error->userMessage().trimmed() : QString();
    return message.isEmpty() ? QStringLiteral("Error While requesting") : message;
}

} // namespace hr_messages
