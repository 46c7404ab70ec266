/*
 * Returns the number an order already has, or asks the business API for the next one and turns
 * each failure into a toast and an empty result.
 */
#include "app/core/utils/pos_hold_order_number_util.h"

#include "app/models/order.h"
#include "data/remote/remote_env.h"
#include "data/remote/v1/business/business_api.h"
#include "framework/feedback.h"

QCoro::Task<std::optional<int64_t>> PosHoldOrderNumberUtil::ensureAllocated(Order order)
{
    // Numbers start at 1, so 0 and -1 both lead to an allocation.
    if (order.serialNo >= 1)
        co_return order.serialNo;
    QString businessId = order.senderInfo.id.trimmed();
    if (businessId.isEmpty())
        businessId = remote::currentDefaultBusinessId();
    if (businessId.isEmpty()) {
        fw::toastError(QStringLiteral("Could not generate order number: business not selected."));
        co_return std::nullopt;
    }
    auto allocation = BusinessApi::allocateNextSequence(businessId, true, QStringLiteral("order"));
    const auto result = co_await std::move(allocation);
    // A successful reply must also carry a positive number; one with 0 ends in the generic message
    // below.
    if (result.isSuccess() && result.data() && result.data()->next > 0)
        co_return result.data()->next;
    QString message;
    if (result.isFailure())
        message = result.error()->userMessage().trimmed();
    fw::toastError(message.isEmpty() ? QStringLiteral("Could not generate order number. Please try again.") : message);
    co_return std::nullopt;
}
