/*
 * Gates the cook's three actions on the order's current state and hands each to the base's
 * confirmedStep with the state to move to and the dialog's wording. An order in
 * assignedToPreparing can go to preparing or rejectedByPreparing; one in preparing can only go to
 * preparingCompleted. Once started, an order can therefore no longer be rejected here.
 */
#include "app/modules/staff_apps/kitchen/preparing_order_detail_controller.h"

#include "app/modules/staff_apps/shared/staff_order_rules.h"

namespace st = staff_orders::status;

bool PreparingOrderDetailController::canAcceptOrder() const
{
    return order.currentState == st::assignedToPreparing;
}

bool PreparingOrderDetailController::canCompletePreparation() const
{
    return order.currentState == st::preparing;
}

QCoro::Task<void> PreparingOrderDetailController::acceptOrder()
{
    // The state is tested now, when the method is called: confirmedStep receives a finished bool,
    // which does not follow later changes to the order.
    return confirmedStep(canAcceptOrder(), QStringLiteral("Order cannot be accepted in current state"), st::preparing,
                         QStringLiteral("Start Preparing"),
                         QStringLiteral("Are you sure you want to accept and start preparing this order?"),
                         QStringLiteral("Start"), false);
}

QCoro::Task<void> PreparingOrderDetailController::rejectOrder()
{
    return confirmedStep(canRejectOrder(), QStringLiteral("Order cannot be rejected in current state"), st::rejectedByPreparing,
                         QStringLiteral("Reject Order"), QStringLiteral("Are you sure you want to reject this order?"),
                         QStringLiteral("Reject"), false);
}

QCoro::Task<void> PreparingOrderDetailController::completePreparation()
{
    return confirmedStep(canCompletePreparation(), QStringLiteral("Order cannot be completed in current state"),
                         st::preparingCompleted, QStringLiteral("Complete Preparation"),
                         QStringLiteral("Mark this order as preparation completed?"), QStringLiteral("Complete"), false);
}
