#include "data/remote/v1/business/business_approval_api.h"

#include "app/base/json/json_read.h"
#include "data/remote/v1/core/area_frame.h"
#include "data/remote/v1/core/resource.h"
#include "data/remote/v1/core/v1_api_invoker.h"

#include <boost/json.hpp>

using namespace remote;

QCoro::Task<ApiResult<bool>> BusinessApprovalApi::approveBusinesses(QStringList businessIds, bool activate)
{
    boost::json::array ids;
    QStringList seen;
    for (const QString& raw : businessIds) {
        const QString id = raw.trimmed();
        if (id.isEmpty() || seen.contains(id))
            continue;
        seen.append(id);
        ids.push_back(jsonio::str(id));
    }
    ApiOperation<bool> op;
    op.name = QStringLiteral("businesses.approve");
    op.method = "POST";
    op.path = QStringLiteral("businesses/approve");
    area::requireThat(op, !ids.empty(),
                      area::Guards::local("VALIDATION_ERROR", "no business ids", "No valid businesses to approve"));
    boost::json::object body{{"businessIds", std::move(ids)}};
    if (activate)
        body["activate"] = true;
    op.body = V1ApiInvoker::encode(body);
    op.decode = &area::acknowledged;
    return V1ApiInvoker::run(std::move(op));
}
