/*
 * Reads the full business list for a caller's load and sorts the reply into three outcomes:
 * superseded, failed, or a list to go on with.
 */
#include "app/modules/approval_process/models/listed_businesses.h"

#include "data/remote/v1/business/business_api.h"
#include "framework/feedback.h"
#include "framework/log.h"

namespace approval {

QCoro::Task<std::optional<QList<Business>>> listedBusinesses(fw::RequestGuard::Ticket ticket, fw::Rx<bool>& isLoading)
{
    isLoading.set(true);
    auto listing = BusinessApi::listAll(ticket.token);
    const remote::ApiResult<QList<Business>> reply = co_await std::move(listing);
    // isLoading is left alone here, since a newer load may have set it for itself.
    if (!ticket.isCurrent())
        co_return std::nullopt;
    if (reply.isFailure()) {
        isLoading.set(false);
        if (reply.error()->code() == QLatin1String("REQUEST_CANCELLED"))
            co_return std::nullopt;
        // Said on the screen: an empty table after a failed load would read as "nothing to approve".
        const QString message = reply.error()->userMessage();
        qCDebug(lcBusiness).noquote() << "Error fetching businesses: " + message;
        fw::toastError(message.isEmpty() ? QStringLiteral("Error fetching businesses") : message);
        co_return std::nullopt;
    }
    // A successful reply without data becomes an empty list, which the caller can tell from the
    // nullopt of a failure.
    co_return reply.data().value_or(QList<Business>{});
}

} // namespace approval
