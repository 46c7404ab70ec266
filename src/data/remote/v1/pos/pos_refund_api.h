// What happens to a point-of-sale order after it was placed: refunds (full, partial, with
// replacements or added items) and their report, and split bills with the payment of one split.
#pragma once

#include "app/base/decimal.h"
#include "app/base/json/json_map.h"
#include "app/models/pos_order.h"
#include "app/models/pos_refund.h"
#include "data/remote/v1/core/api_result.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

struct PosRefundRequest {
    QString businessId;
    QString orderId;
    QString type; // "full", "partial", "partial_with_replacement", "with_add_items"
    std::vector<RefundLineItem> refundLines;
    std::vector<RefundReplacementItem> replacementLines;
    std::vector<RefundAddOnItem> addOnLines;
    jsonio::JsonMap customerPayment; // {"method": …} when the customer pays, else empty
    QString reason;
    QString notes;
    jsonio::JsonMap processedBy; // {"id", "name", "role"}
};

struct PosRefundFilter {
    QString businessId;
    QString type;
    QString disposition;
    QString reason;
    QString search; // the report summary only
    QDateTime startDate;
    QDateTime endDate;
};

struct PosRefundPayload {
    static jsonio::Object forRefund(const PosRefundRequest& request);
};

// Refund reads hand back the refund's text-keyed map, as the refund screens read it.
class PosRefundApi {
public:
    static QCoro::Task<remote::ApiResult<jsonio::JsonMap>> processRefund(PosRefundRequest request);
    static QCoro::Task<remote::ApiResult<jsonio::JsonMap>> getRefundByOrderId(QString orderId);
    // GET "pos/refunds": the first 500 refunds of the range.
    static QCoro::Task<remote::ApiResult<std::vector<jsonio::JsonMap>>> listRefunds(PosRefundFilter filter);
    static QCoro::Task<remote::ApiResult<jsonio::JsonMap>> reportSummary(PosRefundFilter filter);
};

struct PosSplitConfig {
    QString businessId;
    QString orderId;
    QString mode; // "equal", "by_amount", "by_item"
    int seatCount = 0;
    std::optional<std::vector<Decimal>> amounts;             // "by_amount"
    std::optional<std::vector<jsonio::JsonMap>> assignments; // "by_item"
};

class PosSplitBillApi {
public:
    // PUT "pos/orders/<id>/splits". No guards of its own: the split-bill sheets hold both ids.
    static QCoro::Task<remote::ApiResult<PosOrder>> configure(PosSplitConfig config);
    // POST "pos/orders/<id>/splits/<split>/pay". No guards of its own either.
    static QCoro::Task<remote::ApiResult<jsonio::JsonMap>> paySplit(Decimal amount, QString businessId, QString method,
                                                                    QString orderId, QString splitId);
};
