#include "app/modules/hr/shared/hr_messages.h"

namespace hr_messages {

QString notAllowed()
{
    return QStringLiteral("Operation not allowed");
}

QString failureText(const std::optional<remote::ApiError>& error)
{
    const QString message = error ? error->userMessage().trimmed() : QString();
    return message.isEmpty() ? QStringLiteral("Error While requesting") : message;
}

} // namespace hr_messages
