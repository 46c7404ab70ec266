#include "app/modules/staff_apps/kitchen/preparing_order_detail_controller.h"

#include "app/modules/staff_apps/shared/staff_order_rules.h"
#include "framework/feedback.h"

namespace st = staff_orders::status;

bool PreparingOrderDetailController::canAcceptOrder() const
{
    return order.currentState == st::assignedToPreparing;
}

bool PreparingOrderDetailController::canCompletePreparation() const
{
    return order.currentState == st::preparing;
}

QCoro::Task<void> PreparingOrderDetailController::confirmedStep(QString target, QString title, QString message,
                                                                QString confirmText)
{
    std::function<QCoro::Task<bool>()> ask = [this, title, message, confirmText] {
        return questions().confirm(title, message, confirmText);
    };
    auto step = runStep(std::move(target), std::move(ask), false);
    co_await std::move(step);
}

QCoro::Task<void> PreparingOrderDetailController::acceptOrder()
{
    if (!canAcceptOrder()) {
        fw::toastError(QStringLiteral("Order cannot be accepted in current state"));
        co_return;
    }
    auto step =
        confirmedStep(st::preparing, QStringLiteral("Start Preparing"),
                      QStringLiteral("Are you sure you want to accept and start preparing this order?"), QStringLiteral("Start"));
    co_await std::move(step);
}

QCoro::Task<void> PreparingOrderDetailController::rejectOrder()
{
    if (!canRejectOrder()) {
        fw::toastError(QStringLiteral("Order cannot be rejected in current state"));
        co_return;
    }
    auto step = confirmedStep(st::rejectedByPreparing, QStringLiteral("Reject Order"),
                              QStringLiteral("Are you sure you want to reject this order?"), QStringLiteral("Reject"));
    co_await std::move(step);
}

QCoro::Task<void> PreparingOrderDetailController::completePreparation()
{
    if (!canCompletePreparation()) {
        fw::toastError(QStringLiteral("Order cannot be completed in current state"));
        co_return;
    }
    auto step = confirmedStep(st::preparingCompleted, QStringLiteral("Complete Preparation"),
                              QStringLiteral("Mark this order as preparation completed?"), QStringLiteral("Complete"));
    co_await std::move(step);
}
