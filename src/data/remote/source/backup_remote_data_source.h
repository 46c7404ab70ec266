// The read of backup documents, sent in the older request form through the legacy request path.
// It is a read sent as POST: offline it is refused, never queued as a write.
#pragma once

#include "data/remote/v1/core/api_result.h"

#include <boost/json/object.hpp>

#include <qcoro/qcorotask.h>

class BackupRemoteDataSource {
public:
    QCoro::Task<remote::ApiResult<boost::json::object>> getBackupDocuments(boost::json::object request);
};
