#include "app/modules/team/shared/controllers/access_document_support.h"

#include "app/base/json/json_read.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/session/app_config_store.h"
#include "app/core/session/business_context.h"
#include "app/core/session/session_view.h"
#include "app/core/session/shared_pref_query.h"
#include "app/models/business.h"
#include "app/models/user.h"
#include "app/modules/team/shared/controllers/access_allocation_rules.h"
#include "data/remote/v1/business/dashboard_access_api.h"
#include "framework/feedback.h"
#include "framework/log.h"

#include <boost/json.hpp>

#include <algorithm>

namespace team_access {

QString textAt(const jsonio::Object& map, std::string_view key)
{
    const jsonio::Value* v = jsonio::find(map, key);
    return v && v->is_string() ? jsonio::toQString(v->get_string()) : QString();
}

QStringList rolesOf(const jsonio::Value* list)
{
    QStringList roles;
    if (list && list->is_array())
        for (const jsonio::Value& r : list->get_array())
            roles << jsonio::textForm(r);
    return roles;
}

jsonio::Array toJson(const QStringList& roles)
{
    jsonio::Array list;
    for (const QString& r : roles)
        list.push_back(jsonio::toJsonString(r));
    return list;
}

Business withStoredDocument(Business business, const DashboardAccessDocument& doc)
{
    jsonio::Object document;
    document["businessDashboardAccess"] = doc.businessDashboardAccess.get();
    jsonio::ReadStatus status;
    auto merged =
        BusinessDashboardAccessConfig::mergeFromDocument(document, AppConfigStore::businessDefaults().accessTemplate, status);
    if (merged)
        business.businessDashboardAccess = merged;
    else
        qCWarning(lcBusiness) << "the stored access document could not be read; the template applies";
    business.dashboardSideMenus = doc.dashboardSideMenus;
    return business;
}

QCoro::Task<std::optional<StoredAccess>> loadStoredAccess(QString noBusiness)
{
    const Business* current = session_view::defaultBusiness();
    if (!current || current->id.trimmed().isEmpty()) {
        fw::toastError(noBusiness);
        co_return std::nullopt;
    }
    if (!access_rules::mayEditAccess(session_view::signedInUser() ? session_view::signedInUser()->role : QString())) {
        fw::toastError(TranslationKeys::textOperationNotAllowed());
        co_return std::nullopt;
    }
    const Business base = *current;
    auto request = DashboardAccessApi::load(base.id);
    const auto result = co_await std::move(request);
    if (result.isFailure()) {
        fw::toastError(result.error()->userMessage());
        co_return std::nullopt;
    }
    const DashboardAccessDocument& doc = *result.data();
    co_return StoredAccess{withStoredDocument(base, doc), doc.version};
}

SaveReply takeSaveReply(const remote::ApiResult<DashboardAccessDocument>& reply, const QString& staleText,
                        StoredAccess& access)
{
    if (reply.isFailure()) {
        const bool stale = reply.error()->code() == DashboardAccessApi::kVersionConflict;
        fw::toastError(stale ? staleText : reply.error()->userMessage());
        return stale ? SaveReply::stale : SaveReply::failed;
    }
    access.version = reply.data()->version;
    access.business = withStoredDocument(access.business, *reply.data());
    return SaveReply::stored;
}

} // namespace team_access
