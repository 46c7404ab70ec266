// The batch of writes, sent in the older request form through the legacy request path (so
// that offline on the desktop it is queued like any other write).
#pragma once

#include "data/remote/base_client/request_attr.h"

#include <qcoro/qcorotask.h>

class BatchOperationRemoteDataSource {
public:
    QCoro::Task<ServerResponse> executeBatchOperation(boost::json::object batch, bool showLoading = true);
};
