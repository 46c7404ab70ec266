// The platform administrator's approval of businesses, as one request naming the businesses:
// the server sets the approval (or, for inactive businesses, the active status) itself, so the
// client never writes whole business records to approve them.
#pragma once

#include "data/remote/v1/core/api_result.h"

#include <QtCore/QStringList>

#include <qcoro/qcorotask.h>

class BusinessApprovalApi {
public:
    // `activate`: make the businesses active instead of approving them. Blank and repeated ids
    // are dropped; none left is refused without a request.
    static QCoro::Task<remote::ApiResult<bool>> approveBusinesses(QStringList businessIds, bool activate);
};
