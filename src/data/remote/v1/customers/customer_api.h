// The business's customer list, as the point of sale searches it.
#pragma once

#include "app/base/json/json_map.h"
#include "app/models/customer_info.h"
#include "data/remote/v1/core/api_result.h"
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
};
