// The kitchen's order detail: one order given to the signed-in cook, started ("PREPARING"),
// rejected ("REJECTED_BY_PREPARING") or completed ("PREPARING_COMPLETED"), each after a
// confirmation, through the workflow base's status change. A change the back end accepted
// closes the screen with {"statusChanged": true}.
#pragma once

#include "app/modules/staff_apps/shared/staff_order_detail_base.h"

class PreparingOrderDetailController final : public StaffOrderDetailBase {
public:
    using StaffOrderDetailBase::StaffOrderDetailBase;

    bool canAcceptOrder() const;
    bool canRejectOrder() const { return canAcceptOrder(); }
    bool canCompletePreparation() const;

    QCoro::Task<void> acceptOrder();
    QCoro::Task<void> rejectOrder();
    QCoro::Task<void> completePreparation();
};
