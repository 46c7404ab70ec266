// The credit book area: pages of credit summaries, one summary, the part-paid sales it is made
// of, and a settlement recorded against it. Amounts are whole currency units.
#pragma once

#include "app/base/json/json_map.h"
#include "app/models/stored_object.h"
#include "data/remote/v1/core/api_result.h"
#include "data/remote/v1/core/cancel_token.h"

#include <QtCore/QString>
#include <QtCore/QUrlQuery>

#include <vector>

#include <qcoro/qcorotask.h>

class CreditBookApi {
public:
    using MapResult = QCoro::Task<remote::ApiResult<jsonio::JsonMap>>;

    // The snapshot of one page: "ReceivingOrders", "PaymentOrders" (raw summary maps) and "meta".
    // Both ids blank fails at once with "CREDIT_BOOK_CONTEXT_REQUIRED" and sends nothing.
    static MapResult list(QString balanceState, QString businessId, remote::CancelToken cancel, int pageSize, int page,
                          QString receiverId, QString search);
    static MapResult getById(QString summaryId);
    // {"updated": summary, "settlement": the settlement}; a blank id or an amount below 1 fails
    // at once with "VALIDATION_ERROR". The same key sent again (a reply lost on its way) records
    // the settlement once.
    static MapResult addSettlement(std::vector<StoredObject> attachments, QString businessId, QString paymentMethod,
                                   int64_t settlementAmount, QString summaryId, QString idempotencyKey = {});

    // The query of a list request, as sent: page from 1, limit clamped to 1..100 (below 1: 20).
    static QUrlQuery listQuery(const QString& balanceState, const QString& businessId, int pageSize, int page,
                               const QString& receiverId, const QString& search);
    static jsonio::JsonMap decodeSnapshot(const boost::json::value& data, const boost::json::value& meta);
    static jsonio::JsonMap decodeSettlementResult(const boost::json::value& data);
};
