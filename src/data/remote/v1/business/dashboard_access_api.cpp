#include "data/remote/v1/business/dashboard_access_api.h"

#include "app/base/json/json_read.h"
#include "data/remote/v1/core/api_endpoints.h"
#include "data/remote/v1/core/area_frame.h"
#include "data/remote/v1/core/v1_api_invoker.h"

#include <boost/json.hpp>

using namespace remote;

namespace {

inline constexpr IdPath dashboardAccessById{u"businesses/{}/dashboard-access"};

Decoded<DashboardAccessDocument> decodeDocument(const boost::json::value& data, const boost::json::value&)
{
    const auto* map = data.if_object();
    if (!map)
        return Decoded<DashboardAccessDocument>::fail(QStringLiteral("the access document is not a map"));
    DashboardAccessDocument doc;
    if (const auto* access = jsonio::find(*map, "businessDashboardAccess"); access && access->is_object())
        doc.businessDashboardAccess = access->as_object();
    if (const auto* side = jsonio::find(*map, "dashboardSideMenus"); side && side->is_object())
        doc.dashboardSideMenus = side->as_object();
    const auto* version = jsonio::find(*map, "version");
    if (!version || !version->is_int64())
        return Decoded<DashboardAccessDocument>::fail(QStringLiteral("the access document has no version"));
    doc.version = version->as_int64();
    return Decoded<DashboardAccessDocument>::ok(std::move(doc));
}

ApiOperation<DashboardAccessDocument> onDocument(const char* action, QByteArray method, const QString& businessId)
{
    const QString id = businessId.trimmed();
    ApiOperation<DashboardAccessDocument> op;
    op.name = QStringLiteral("businesses.dashboardAccess.") + QLatin1String(action);
    op.method = std::move(method);
    op.path = dashboardAccessById(id);
    op.decode = &decodeDocument;
    area::require(op, id, area::Guards::businessIdRequired());
    return op;
}

} // namespace

QCoro::Task<ApiResult<DashboardAccessDocument>> DashboardAccessApi::load(QString businessId)
{
    auto op = onDocument("load", "GET", businessId);
    op.showLoading = true;
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<DashboardAccessDocument>> DashboardAccessApi::save(QString businessId, boost::json::object fields,
                                                                         qint64 baseVersion)
{
    auto op = onDocument("save", "PATCH", businessId);
    op.showLoading = true;
    fields["version"] = baseVersion;
    op.body = V1ApiInvoker::encode(fields);
    return V1ApiInvoker::run(std::move(op));
}
