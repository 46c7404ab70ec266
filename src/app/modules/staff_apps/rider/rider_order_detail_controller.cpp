#include "app/modules/staff_apps/rider/rider_order_detail_controller.h"

#include "app/core/services/rider_live_location_service.h"
#include "app/modules/staff_apps/shared/staff_order_rules.h"
#include "framework/async.h"
#include "framework/feedback.h"

namespace st = staff_orders::status;

bool RiderOrderDetailController::canAcceptOrder() const
{
    return order.currentState == st::assignedToRider;
}

bool RiderOrderDetailController::canMarkDelivered() const
{
    return order.currentState == st::homeDelivery;
}

bool RiderOrderDetailController::isDelivered() const
{
    return order.currentState == st::delivered;
}

std::vector<PackedItemLine> RiderOrderDetailController::packedItemLines() const
{
    std::vector<PackedItemLine> lines;
    for (const Product& p : order.cart.productsList)
        lines.push_back({staff_orders::itemDisplayName(p), staff_orders::itemQuantity(p)});
    for (const Deal& d : order.cart.dealsList)
        lines.push_back({staff_orders::itemDisplayName(d), staff_orders::itemQuantity(d)});
    return lines;
}

QCoro::Task<void> RiderOrderDetailController::acceptOrder()
{
    if (!canAcceptOrder()) {
        fw::toastError(QStringLiteral("Order cannot be accepted in current state"));
        co_return;
    }
    std::function<QCoro::Task<bool>()> ask;
    std::vector<PackedItemLine> lines = packedItemLines();
    if (lines.empty()) {
        ask = [this] {
            return questions().confirm(QStringLiteral("Accept Order"),
                                       QStringLiteral("Are you sure you want to accept this order?"), QStringLiteral("Accept"));
        };
    } else {
        ask = [this, lines] { return questions().verifyPackedItems(lines); };
    }
    auto step = runStep(st::homeDelivery, std::move(ask), true);
    co_await std::move(step);
}

QCoro::Task<void> RiderOrderDetailController::rejectOrder()
{
    if (!canRejectOrder()) {
        fw::toastError(QStringLiteral("Order cannot be rejected in current state"));
        co_return;
    }
    std::function<QCoro::Task<bool>()> ask = [this] {
        return questions().confirm(QStringLiteral("Reject Order"), QStringLiteral("Are you sure you want to reject this order?"),
                                   QStringLiteral("Reject"));
    };
    auto step = runStep(st::rejectedByRider, std::move(ask), true);
    co_await std::move(step);
}

QCoro::Task<void> RiderOrderDetailController::markAsDelivered()
{
    if (!canMarkDelivered()) {
        fw::toastError(QStringLiteral("Order cannot be marked as delivered in current state"));
        co_return;
    }
    std::function<QCoro::Task<bool>()> ask = [this] {
        return questions().confirm(QStringLiteral("Mark as Delivered"),
                                   QStringLiteral("Confirm that you have delivered this order to the customer."),
                                   QStringLiteral("Confirm"));
    };
    // Once delivered, the order's live position is no longer published.
    std::function<void()> stopTracking = [id = order.id] {
        fw::spawn(RiderLiveLocationService::instance().stopTracking(id), QStringLiteral("rider tracking stop"));
    };
    auto step = runStep(st::delivered, std::move(ask), true, std::move(stopTracking));
    co_await std::move(step);
}
