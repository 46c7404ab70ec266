// The back end's "shifts" area, as far as the session cache uses it: one page of a business's
// shifts and the walk over every page. Create and update join this class with the shift screens.
#pragma once

#include "app/models/attendance.h"
#include "data/remote/v1/core/api_result.h"

#include <QtCore/QString>

#include <boost/json/fwd.hpp>

#include <vector>

#include <qcoro/qcorotask.h>

// Reading a page of shifts: the records of the reply data (a bare list, or the list under
// "Shifts") and the paging of the envelope's meta, the default paging when it has none.
struct ShiftPayload {
    // Elements that are not objects are skipped; a shift that does not read fails the page: the
    // list comes back empty and `problem` (when given) says why.
    static std::vector<Shift> decodeList(const boost::json::value& data, QString* problem = nullptr);
};

class ShiftApi {
public:
    // The walk's fixed limits.
    static constexpr int kPageSize = 100;
    static constexpr int kMaxPages = 200;
    static constexpr int kMaxRecords = 20000;

    // GET "shifts" ("shifts.list"): "businessId", "page" (1 when not above 0), "limit" (10 when
    // not above 0), "sortBy" "createdDate", "sortDir" "desc". A blank business id fails at once
    // with "BUSINESS_ID_REQUIRED" ("tenant id is empty").
    static QCoro::Task<remote::ApiResult<remote::PaginatedList<Shift>>> list(int limit, int page, QString businessId);
    // Every shift of the business, page by page (100 a page, at most 200 pages and 20000 shifts).
    // A blank business id fails at once with "BUSINESS_ID_REQUIRED" ("businessId is empty"); the
    // first failed page fails the walk and drops what was gathered.
    static QCoro::Task<remote::ApiResult<std::vector<Shift>>> listAll(QString businessId);
};
