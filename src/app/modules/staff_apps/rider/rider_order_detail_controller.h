// The rider's order detail: an order given to the signed-in rider taken out for delivery
// ("HOME_DELIVERY") once every packed line is ticked (or confirmed when it has none), rejected
// ("REJECTED_BY_DELIVERY_PERSON"), or marked delivered ("DELIVERED") through the payment step of
// a delivery. A change the back end accepted closes the screen with {"statusChanged": true,
// "order": the order as changed}.
#pragma once

#include "app/modules/staff_apps/shared/staff_order_detail_base.h"

#include <vector>

class RiderOrderDetailController final : public StaffOrderDetailBase {
public:
    using StaffOrderDetailBase::StaffOrderDetailBase;

    bool canAcceptOrder() const;
    bool canRejectOrder() const { return canAcceptOrder(); }
    bool canMarkDelivered() const;
    bool isDelivered() const;
    // The packed-items check's lines: the cart's products, then its deals.
    std::vector<PackedItemLine> packedItemLines() const;

    QCoro::Task<void> acceptOrder();
    QCoro::Task<void> rejectOrder();
    QCoro::Task<void> markAsDelivered();
};
