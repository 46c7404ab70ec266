#include "data/remote/v1/business/dashboard_access_api.h"

#include "app/base/json/json_read.h"
#include "data/remote/v1/core/api_endpoints.h"
#include "data/remote/v1/core/area_frame.h"
#include "data/remote/v1/core/v1_api_invoker.h"

#include <boost/json.hpp>

#include <algorithm>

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
                                                                         qint64 baseVersion, bool showLoading)
{
    auto op = onDocument("save", "PATCH", businessId);
    op.showLoading = showLoading;
    fields["version"] = baseVersion;
    op.body = V1ApiInvoker::encode(fields);
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<DashboardAccessDocument>>
DashboardAccessApi::updateBusinessDashboardAccess(QString businessId, boost::json::object access, qint64 baseVersion)
{
    boost::json::object fields;
    fields["businessDashboardAccess"] = std::move(access);
    return save(std::move(businessId), std::move(fields), baseVersion, false);
}

QCoro::Task<ApiResult<DashboardAccessDocument>>
DashboardAccessApi::updateDashboardSideMenus(QString businessId, boost::json::object menus, qint64 baseVersion)
{
    // Each area's list carries its entry maps; an item of a list that is no entry is left out. An
    // area that holds no list is sent as it is, never emptied.
    for (auto& area : menus)
        if (auto* entries = area.value().if_array())
            entries->erase(std::remove_if(entries->begin(), entries->end(),
                                          [](const boost::json::value& entry) { return !entry.is_object(); }),
                           entries->end());
    boost::json::object fields;
    fields["dashboardSideMenus"] = std::move(menus);
    return save(std::move(businessId), std::move(fields), baseVersion, false);
}
