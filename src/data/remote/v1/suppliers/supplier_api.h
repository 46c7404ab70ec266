// The back end's suppliers ("vendors": list, read, write, delete, detail, purchases by day and
// payments) and supplier demands (list, read, create, change state, restock suggestions).
#pragma once

#include "app/base/json/json_map.h"
#include "app/models/supplier_demand.h"
#include "app/models/supplier_demand_suggestion.h"
#include "app/models/vendor_info.h"
#include "data/remote/v1/core/api_result.h"
#include "data/remote/v1/core/area_pages.h"
#include "data/remote/v1/core/cancel_token.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

struct VendorPayload {
    // Every text trimmed and present; an empty status becomes "active".
    static jsonio::Object forCreate(const VendorInfo& vendor, const QString& businessId);
    // "businessId", then every text trimmed: an emptied optional field (e-mail, address, notes,
    // image) is sent empty so the edit is saved; an empty status is left out.
    static jsonio::Object forUpdate(const VendorInfo& vendor, const QString& businessId);
};

class VendorApi {
public:
    using Period = std::optional<QDateTime>;

    static QCoro::Task<remote::ApiResult<remote::PaginatedList<VendorInfo>>>
    list(QString businessId, int page, int limit, QString search, QString view = {}, remote::CancelToken cancel = {});
    static QCoro::Task<remote::ApiResult<remote::area::AllPages<VendorInfo>>> listAll(QString businessId, bool showLoading,
                                                                                      remote::CancelToken cancel = {});
    static QCoro::Task<remote::ApiResult<VendorInfo>> getById(QString id);
    static QCoro::Task<remote::ApiResult<VendorInfo>> create(VendorInfo vendor, QString businessId);
    static QCoro::Task<remote::ApiResult<VendorInfo>> update(QString id, VendorInfo vendor, QString businessId);
    static QCoro::Task<remote::ApiResult<bool>> remove(QString id);
    static QCoro::Task<remote::ApiResult<VendorDetailResponse>> getDetail(QString businessId, QString vendorId, Period start,
                                                                          Period end);
    static QCoro::Task<remote::ApiResult<remote::PaginatedList<VendorPurchaseEvent>>>
    listPurchaseEvents(QString businessId, QString vendorId, int page, int limit, Period start, Period end,
                       remote::CancelToken cancel = {});
    static QCoro::Task<remote::ApiResult<VendorPurchaseEventDetail>>
    getPurchaseEventDetail(QString businessId, QString vendorId, QString dateKey, Period start, Period end);
    static QCoro::Task<remote::ApiResult<remote::PaginatedList<VendorPaymentRecord>>>
    listPayments(QString businessId, QString vendorId, int page, int limit, QString search, remote::CancelToken cancel = {});
    static QCoro::Task<remote::ApiResult<VendorPaymentRecord>> createPayment(QString businessId, QString vendorId,
                                                                             int64_t amountMinor, QString paymentMethod,
                                                                             QString referenceNumber, QString notes);
};

struct SupplierDemandCreate {
    QString businessId;
    QString vendorId;
    VendorInfo vendor;
    QString status; // "draft" when empty
    QString source; // "manual" when empty
    QString notes;
    std::vector<SupplierDemandLine> lines;
    std::optional<jsonio::JsonMap> analysisSummary;
};

struct SupplierDemandPayload {
    static jsonio::Object forCreate(const SupplierDemandCreate& demand);
    // {"status"} when the trimmed status is not empty, else an empty map.
    static jsonio::Object forUpdate(const QString& status);
};

class SupplierDemandApi {
public:
    static QCoro::Task<remote::ApiResult<remote::PaginatedList<SupplierDemand>>>
    list(QString businessId, int page, int limit, QString search, QString status, remote::CancelToken cancel = {});
    static QCoro::Task<remote::ApiResult<SupplierDemand>> getById(QString id, bool showLoading = false);
    static QCoro::Task<remote::ApiResult<SupplierDemand>> create(jsonio::JsonMap body);
    static QCoro::Task<remote::ApiResult<SupplierDemand>> update(QString id, jsonio::JsonMap body);
    // The restock analysis for one supplier; a reply whose suggestion holds an average purchase
    // that is no number fails.
    static QCoro::Task<remote::ApiResult<SupplierDemandSuggestionsResponse>> getSuggestions(QString businessId, QString vendorId,
                                                                                            remote::CancelToken cancel = {});
};
