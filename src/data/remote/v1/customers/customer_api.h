// The business's customer list, as the point of sale searches it.
#pragma once

#include "app/base/json/json_map.h"
#include "app/models/customer_info.h"
#include "data/remote/v1/core/api_result.h"
#include "data/remote/v1/core/area_pages.h"
#include "data/remote/v1/core/cancel_token.h"

#include <QtCore/QString>

#include <qcoro/qcorotask.h>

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
    // POST "customers": a new customer of the business (name and phone required; the walk-in
    // flags are the counter's own and are not sent). Refused without a request when the business
    // id, the name or the phone is blank.
    static QCoro::Task<remote::ApiResult<CustomerInfo>> create(CustomerInfo customer, QString businessId);
    static QCoro::Task<remote::ApiResult<remote::area::AllPages<CustomerInfo>>>
    listAll(QString businessId, int maxRecords = 5000, QString search = {}, QString view = {}, bool useOfflineCache = false);
};
