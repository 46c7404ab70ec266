/*
 * Loads and stores one part of a business's access settings, with helpers that turn JSON role
 * lists into string lists and back. A screen first calls loadStoredAccess and keeps the
 * StoredAccess it gets, then passes that object to saveAccessPart. The object carries the part as
 * last read, which a later save is checked against. Both coroutines show their own error toast, so
 * callers need only act on the result.
 */
#include "app/modules/team/shared/controllers/access_document_support.h"

#include "app/base/json/json_read.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/session/business_context.h"
#include "app/core/session/session_view.h"
#include "app/core/session/shared_pref_query.h"
#include "app/models/business.h"
#include "app/models/user.h"
#include "app/modules/team/shared/controllers/access_allocation_rules.h"
#include "data/remote/v1/business/business_api.h"
#include "data/remote/v1/core/error_translator.h"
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
    // A null list gives an empty result too. Elements that are not strings are kept in text form,
    // not dropped.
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

namespace {

jsonio::JsonMap partOf(const Business& business, AccessPart part)
{
    if (part == AccessPart::sideMenus)
        return business.dashboardSideMenus;
    // A business without dashboard access settings counts as an empty map, so saveAccessPart can
    // compare it like any other.
    return business.businessDashboardAccess ? jsonio::JsonMap(business.businessDashboardAccess->toMap()) : jsonio::JsonMap();
}

} // namespace

QCoro::Task<std::optional<StoredAccess>> loadStoredAccess(AccessPart part, QString noBusiness)
{
    const Business* current = session_view::defaultBusiness();
    if (!current || current->id.trimmed().isEmpty()) {
        fw::toastError(noBusiness);
        co_return std::nullopt;
    }
    // Checked before the request is made; a session with no user counts as an empty role, which
    // mayEditAccess refuses.
    if (!access_rules::mayEditAccess(session_view::signedInUser() ? session_view::signedInUser()->role : QString())) {
        fw::toastError(TranslationKeys::textOperationNotAllowed());
        co_return std::nullopt;
    }
    auto request = BusinessApi::getById(current->id, true);
    const auto result = co_await std::move(request);
    if (result.isFailure()) {
        fw::toastError(result.error()->userMessage());
        co_return std::nullopt;
    }
    const Business& business = *result.data();
    co_return StoredAccess{business, partOf(business, part)};
}

QCoro::Task<SaveReply> saveAccessPart(AccessPart part, jsonio::Object value, StoredAccess& access)
{
    // `access` is a reference still used after both awaits, so the caller must keep it alive until
    // the task ends.
    const QString id = access.business.id;
    auto reading = BusinessApi::getById(id, false);
    const auto fresh = co_await std::move(reading);
    if (fresh.isFailure()) {
        fw::toastError(fresh.error()->userMessage());
        co_return SaveReply::failed;
    }
    if (partOf(*fresh.data(), part).get() != access.asRead.get()) {
        qCInfo(lcBusiness) << "access save refused: the stored settings changed since they were read";
        fw::toastError(remote::ApiErrorResolver::lookup(QStringLiteral("err_UPDATE_CONFLICT")));
        co_return SaveReply::stale;
    }
    auto saving = part == AccessPart::dashboardAccess ? BusinessApi::updateBusinessDashboardAccess(id, std::move(value))
                                                      : BusinessApi::updateDashboardSideMenus(id, std::move(value));
    const auto saved = co_await std::move(saving);
    if (saved.isFailure()) {
        fw::toastError(saved.error()->userMessage());
        co_return SaveReply::failed;
    }
    // Both fields move on together. If asRead stayed at the earlier reading, the next save would
    // find the part this one stored and be refused as stale.
    access.business = *saved.data();
    access.asRead = partOf(access.business, part);
    co_return SaveReply::stored;
}

} // namespace team_access
