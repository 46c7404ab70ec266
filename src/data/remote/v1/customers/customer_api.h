// The business's customer list, as the point of sale searches it.
#pragma once

#include "app/base/json/json_map.h"
#include "app/models/customer_detail.h"
#include "app/models/customer_info.h"
#include "data/remote/v1/core/api_result.h"
#include "data/remote/v1/core/area_pages.h"
#include "data/remote/v1/core/cancel_token.h"

#include <QtCore/QDateTime>
#include <QtCore/QStringList>
#include <QtCore/QString>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

// One row of a bulk import the back end did not take, with the reason.
struct BulkRowFailure {
    int row = 0; // from 0, the row's place in the list handed over (the back end's "index")
    QString phone;
    remote::ApiError error;
};

struct BulkUpsertResult {
    int created = 0;
    int updated = 0;
    std::vector<BulkRowFailure> failures;
    bool isFullFailure() const { return created + updated == 0 && !failures.empty(); }
};

class CustomerApi {
public:
    // GET "customers": a page of the business's customers; extra filters whose value is null or
    // blank text are left out. An empty business id fails at once without a request.
    static QCoro::Task<remote::ApiResult<remote::PaginatedList<CustomerInfo>>>
    list(QString businessId, int limit, int page, QString sortBy, QString sortDir, jsonio::JsonMap extraFilters = {},
         QString search = {}, QString view = {}, remote::CancelToken cancel = {});
    // Every customer of the business, newest first, in pages of 100 up to `maxRecords`. With
    // `useOfflineCache` the desktop's offline copy answers while offline (if offline reads are
    // allowed), and an online answer that is not empty becomes the new copy.
    // POST "customers": a new customer of the business with its picture, its status ("active"
    // when blank) and its walk-in flags as they stand. Refused without a request when the
    // business id or the name is blank, or the phone of a customer who is not a walk-in customer.
    static QCoro::Task<remote::ApiResult<CustomerInfo>> create(CustomerInfo customer, QString businessId,
                                                               bool showLoading = true);
    // GET "customers/{id}": the full record; a blank id is refused without a request.
    static QCoro::Task<remote::ApiResult<CustomerInfo>> getById(QString id, bool showLoading = true);
    // PUT "customers/{id}": every text field as the form holds it, so a cleared field is cleared
    // on the server too, the picture and status only when set; the default walk-in flag only on a
    // walk-in customer. A blank id is refused first, then the business, name and phone checks.
    static QCoro::Task<remote::ApiResult<CustomerInfo>> update(QString id, CustomerInfo customer, QString businessId,
                                                               bool showLoading = true);
    // DELETE "customers/{id}?businessId="; a blank id, then a blank business, is refused
    // without a request.
    static QCoro::Task<remote::ApiResult<bool>> remove(QString id, QString businessId);

    // GET "customers/{id}/orders": a page of the customer's orders; "channel" only when it is
    // set and not "all", the period's ends only when given (UTC ISO-8601).
    static QCoro::Task<remote::ApiResult<remote::PaginatedList<CustomerOrderRecord>>>
    listOrders(QString businessId, QString customerId, int limit, int page, QString channel = {}, QString search = {},
               std::optional<QDateTime> startDate = {}, std::optional<QDateTime> endDate = {}, remote::CancelToken cancel = {});
    // GET "customers/{id}/settlements": a page of the settlements paid against the customer's credit.
    static QCoro::Task<remote::ApiResult<remote::PaginatedList<CustomerSettlementRecord>>>
    listSettlements(QString businessId, remote::CancelToken cancel, QString customerId, int limit, int page, QString search = {});
    // POST "customers/{id}/settlements": a payment of `settlementAmount` whole currency units
    // against the customer's credit, sent once under `idempotencyKey`. Answers the customer's
    // credit after it. An amount below 1 fails at once.
    static QCoro::Task<remote::ApiResult<CustomerCreditBookInfo>> addSettlement(QString businessId, QString customerId,
                                                                                QString notes, QString paymentMethod,
                                                                                int64_t settlementAmount, QString idempotencyKey);
    // GET "customers/{id}/detail": figures, charts and the credit book of the period.
    static QCoro::Task<remote::ApiResult<CustomerDetailResponse>> getDetail(QString businessId, QString customerId,
                                                                            std::optional<QDateTime> endDate = {},
                                                                            std::optional<QDateTime> startDate = {});
    // POST "customers/search", 100 numbers a request: the customers with any of `phones`
    // (trimmed, blank ones dropped), each customer once. Fails whole on the first failed request.
    static QCoro::Task<remote::ApiResult<QList<CustomerInfo>>> findByPhones(QString businessId, QStringList phones);
    // POST "customers/bulk": creates or updates the customers by phone in one call (no rows: an
    // empty success without a request); the rows the back end refuses come back with their reason.
    // When the bulk call fails the rows are upserted by the single-customer calls instead, four at
    // a time, a row whose phone a customer has becoming an update of that customer.
    static QCoro::Task<remote::ApiResult<BulkUpsertResult>> bulkUpsertByPhone(QString businessId,
                                                                              std::vector<CustomerInfo> customers);
    static QCoro::Task<remote::ApiResult<remote::area::AllPages<CustomerInfo>>>
    listAll(QString businessId, int maxRecords = 5000, QString search = {}, QString view = {}, bool useOfflineCache = false);
};
