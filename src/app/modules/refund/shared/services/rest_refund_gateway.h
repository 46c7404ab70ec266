// The refund screens' back end: the point-of-sale orders and refunds areas.
#pragma once

#include "app/modules/refund/shared/controllers/refund_flow_base_controller.h"

// Adds no fields to the interface, so no call depends on an earlier one. The methods are
// coroutines that take their arguments by value, which keeps these alive across the suspension.
class RestRefundGateway final : public RefundGateway {
public:
    QCoro::Task<std::optional<jsonio::Object>> posOrder(QString orderId, bool showLoading) override;
    QCoro::Task<std::optional<jsonio::Object>> onlineOrder(QString businessId, QString orderId, bool showLoading) override;
    QCoro::Task<remote::ApiResult<jsonio::JsonMap>> processRefund(PosRefundRequest request) override;
    QCoro::Task<std::optional<std::vector<Order>>> deskOrders(QString businessId, QString search) override;
    QCoro::Task<std::optional<RefundModel>> refundOf(QString orderId) override;
};
