// The back end's waste entries: pages and the whole list, the report summary, the orders that can
// still be wasted and the preview of one, waste from an order or from catalogue bundles, and
// deleting an entry.
#pragma once

#include "app/base/json/json_map.h"
#include "app/models/waste.h"
#include "data/remote/v1/core/api_result.h"
#include "data/remote/v1/core/area_pages.h"
#include "data/remote/v1/core/cancel_token.h"

#include <QtCore/QString>

#include <vector>

#include <qcoro/qcorotask.h>

struct WasteManualCompleteResult {
    std::vector<Waste> created;
    bool inventoryApplied = false;
};

struct WastePayload {
    // "Wastes" of an object, or a bare list; other elements skipped.
    static remote::Decoded<std::vector<Waste>> decodeList(const jsonio::Value& data);
    // "Waste" when it is an object, else the data; not an object: the blank entry.
    static remote::Decoded<Waste> decode(const jsonio::Value& data);
    static remote::Decoded<WasteManualCompleteResult> decodeComplete(const jsonio::Value& data);
};

struct WasteListQuery {
    QString businessId;
    int page = 1;
    int pageSize = 10;
    QString search;
    QString view;
    jsonio::JsonMap filters;
    remote::CancelToken cancel;
};

class WasteApi {
public:
    static QCoro::Task<remote::ApiResult<remote::PaginatedList<Waste>>> list(WasteListQuery query);
    // Defaults: 50 pages, 5000 entries.
    static QCoro::Task<remote::ApiResult<remote::area::AllPages<Waste>>> listAll(WasteListQuery query, int maxPages = 50,
                                                                                 int maxRecords = 5000);
    static QCoro::Task<remote::ApiResult<jsonio::JsonMap>> reportSummary(QString businessId, QString search, QString reasonCode,
                                                                         jsonio::JsonMap filters,
                                                                         remote::CancelToken cancel = {});
    static QCoro::Task<remote::ApiResult<std::vector<jsonio::JsonMap>>> listEligibleOrders(QString businessId, QString search,
                                                                                           remote::CancelToken cancel = {});
    static QCoro::Task<remote::ApiResult<jsonio::JsonMap>> orderWastePreview(QString businessId, QString orderId,
                                                                             remote::CancelToken cancel = {});
    static QCoro::Task<remote::ApiResult<jsonio::JsonMap>>
    createFromOrder(QString businessId, QString orderId, QString reasonCode, QString mode, jsonio::JsonList lines);
    // `idempotencyKey`, when given, goes with the request: a resend after a lost reply under the
    // same key is recorded once.
    static QCoro::Task<remote::ApiResult<WasteManualCompleteResult>>
    completeManual(QString businessId, QString reasonCode, jsonio::JsonList bundles);
    static QCoro::Task<remote::ApiResult<bool>> remove(QString id);
};
