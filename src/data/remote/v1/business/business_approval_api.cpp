#include "data/remote/v1/business/business_approval_api.h"

#include "data/remote/v1/core/approval_request.h"

using namespace remote;

QCoro::Task<ApiResult<bool>> BusinessApprovalApi::approveBusinesses(QStringList businessIds, bool activate)
{
    return V1ApiInvoker::run(remote::approval::namedApproval(QStringLiteral("businesses.approve"), QStringLiteral("businesses/approve"),
                                                     "businessIds", businessIds, activate, "No valid businesses to approve"));
}
