// The read of backup documents, sent in the older request form through the legacy request path.
// It is a read sent as POST: offline it is refused, never queued as a write.
#pragma once

#include "data/remote/base_client/request_attr.h"

#include <qcoro/qcorotask.h>

class BackupRemoteDataSource {
public:
    QCoro::Task<ServerResponse> getBackupDocuments(boost::json::object request);
};
