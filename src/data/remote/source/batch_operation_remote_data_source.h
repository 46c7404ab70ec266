// The batch of writes, sent in the older request form through the legacy request path (so
// that offline on the desktop it is queued like any other write).
#pragma once

#include "data/remote/v1/core/api_result.h"

#include <boost/json/object.hpp>

#include <qcoro/qcorotask.h>

class BatchOperationRemoteDataSource {
public:
    QCoro::Task<remote::ApiResult<boost::json::object>> executeBatchOperation(boost::json::object batch, bool showLoading = true);
};
