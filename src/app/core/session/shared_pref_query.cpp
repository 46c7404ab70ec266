/*
 * Keeps the choice between working as the user or for a business consistent across three stored
 * entries, the session's user record and the back end. SharedPrefQuery fills one record, blanks
 * the other and then sets the kind; setDefaultState goes the other way, writing the kind and
 * letting getDefaultState make the records follow. DefaultProfileUtils picks a business on top of
 * that and carries the choice to the back end: save keeps it here before asking,
 * persistDefaultBusinessProfileOnceAgreed asks first. Both change the session's user record only
 * after the back end has accepted.
 */
#include "app/core/session/shared_pref_query.h"

#include "app/base/json/json_read.h"
#include "app/core/storage/app_shared_preferences_json.h"
#include "app/core/storage/hive_service.h"
#include "data/remote/v1/users/users_api.h"
#include "app/base/account_status.h"
#include "app/core/session/app_config_store.h"
#include "app/core/session/business_context.h"
#include "app/core/session/session.h"
#include "framework/log.h"

namespace {
// Turns a failed read status into an exception, so that a partly read Business never leaves here;
// readDefaultBusiness hands this to prefs_json::convert as its decoder.
Business readBusiness(const boost::json::object& map)
{
    jsonio::ReadStatus status;
    Business b = Business::fromMap(map, status, AppConfigStore::businessDefaults());
    if (!status.ok())
        throw std::runtime_error("unreadable business");
    return b;
}
} // namespace

// ---- SharedPrefQuery --------------------------------------------------------------------------

bool SharedPrefQuery::storeDefaultUser(const User& user)
{
    return prefs_json::putObject(kDefaultUser, user.toStoredMap());
}

bool SharedPrefQuery::storeDefaultBusiness(const Business& business)
{
    // A business that could not be stored is not announced: readers would still find the old one.
    if (!prefs_json::putObject(kDefaultBusiness, business.toMap()))
        return false;
    BusinessContext::instance().announceDefaultBusiness(business);
    return true;
}

std::optional<Business> SharedPrefQuery::readDefaultBusiness()
{
    // The till's grid asks for the default business while it paints each cell (its stock rule,
    // its time zone), and decoding the stored record cost more than the painting. The record
    // last decoded on this thread is kept, and decoded again only when its stored text or the
    // configuration's defaults it was read with have changed.
    struct Decoded {
        // Tells a new thread's blank entry from a decoded one: without it, empty stored text at
        // revision 0 would match the initial values and skip the first decode.
        bool read = false;
        QString text;
        quint64 defaultsRevision = 0;
        std::optional<Business> business;
    };
    thread_local Decoded last;
    QString text = AppSharedPreferences::getString(kDefaultBusiness);
    const quint64 revision = AppConfigStore::defaultsRevision();
    if (!last.read || last.defaultsRevision != revision || last.text != text) {
        // A result of nothing is kept as well, so unreadable text is not parsed again until it or
        // the defaults change. The decode must come before the move below, which gives the text
        // away.
        last.business = prefs_json::convert(text, readBusiness);
        last.text = std::move(text);
        last.defaultsRevision = revision;
        last.read = true;
    }
    return last.business;
}

// Reading also writes: whichever kind comes out, both records and the kind are stored again to
// match it. Any stored kind other than empty or "user" counts as business. With "business" stored,
// no readable default and stored businesses A and B, A becomes the default; with no stored
// businesses either, the state falls back to "user".
QString SharedPrefQuery::getDefaultState()
{
    const QString kind = AppSharedPreferences::getString(kDefault);
    if (!kind.isEmpty() && kind != kUser) {
        std::optional<Business> business = readDefaultBusiness();
        if (!business) {
            const auto stored = BusinessContext::storedBusinessesOfUser();
            if (!stored.empty())
                business = stored.front();
        }
        if (business) {
            storeDefaultBusiness(*business);
            storeDefaultUser(User::empty());
            AppSharedPreferences::putString(kDefault, kBusiness);
            return kBusiness;
        }
    }
    storeDefaultUser(Session::getLoggedInUser());
    storeDefaultBusiness(Business::empty(AppConfigStore::businessDefaults()));
    AppSharedPreferences::putString(kDefault, kUser);
    return kUser;
}

void SharedPrefQuery::setDefaultState(const QString& kind)
{
    // The kind is only a request: "business" with no business to be found is turned back into
    // "user" by the repair that follows.
    AppSharedPreferences::putString(kDefault, kind);
    getDefaultState();
}

void SharedPrefQuery::setBusinessAsDefault(const Business& business)
{
    storeDefaultBusiness(business);
    storeDefaultUser(User::empty());
    AppSharedPreferences::putString(kDefault, kBusiness);
}

void SharedPrefQuery::setUserAsDefault()
{
    storeDefaultUser(Session::getLoggedInUser());
    storeDefaultBusiness(Business::empty(AppConfigStore::businessDefaults()));
    AppSharedPreferences::putString(kDefault, kUser);
}

// ---- DefaultProfileUtils ----------------------------------------------------------------------

QString DefaultProfileUtils::resolveDefaultBusinessId(const std::optional<User>& user)
{
    if (const QString id = BusinessContext::getDefaultBusiness().id.trimmed(); !id.isEmpty())
        return id;
    const User u = user.value_or(Session::getLoggedInUser());
    // The saved id counts only under the business kind: type "user" with a leftover id "7" gives
    // an empty result.
    if (u.defaultProfileType.trimmed() == SharedPrefQuery::kBusiness)
        return u.defaultBusinessId.trimmed();
    return QString();
}

// Tries the current default, then the id saved on the user, then the first in list order, all
// among the active businesses. For A inactive, B and C active, with A current and C saved under
// the business kind, the result is C; were the saved kind "user", it would be B.
std::optional<Business> DefaultProfileUtils::pickDefaultBusiness(const std::vector<Business>& businesses,
                                                                 const std::optional<User>& user)
{
    std::vector<const Business*> active;
    for (const Business& b : businesses)
        if (b.isOperationallyActive())
            active.push_back(&b);
    if (active.empty())
        return std::nullopt;
    auto byId = [&](const QString& id) -> std::optional<Business> {
        for (const Business* b : active)
            if (b->id == id)
                return *b;
        return std::nullopt;
    };
    const QString current = BusinessContext::getDefaultBusiness().id.trimmed();
    // A choice that is no longer among the active businesses falls through to the next rule.
    if (!current.isEmpty())
        if (auto b = byId(current))
            return b;
    const User u = user.value_or(Session::getLoggedInUser());
    const QString saved = u.defaultBusinessId.trimmed();
    if (!saved.isEmpty() && u.defaultProfileType.trimmed() == SharedPrefQuery::kBusiness)
        if (auto b = byId(saved))
            return b;
    return *active.front();
}

std::optional<Business> DefaultProfileUtils::firstInactiveBusiness(const std::vector<Business>& businesses)
{
    for (const Business& b : businesses)
        if (BusinessStatusUtils::isInactive(b.status))
            return b;
    return std::nullopt;
}

void DefaultProfileUtils::applySavedDefaultProfile(const User& user, const std::optional<std::vector<Business>>& businesses)
{
    const QString type = user.defaultProfileType.trimmed();
    const QString id = user.defaultBusinessId.trimmed();
    // An empty type with an id is not the user case: it goes on below and is treated as a business
    // choice.
    if (type == SharedPrefQuery::kUser || (type.isEmpty() && id.isEmpty())) {
        SharedPrefQuery::setUserAsDefault();
        return;
    }
    // A non-user type without an id names no business, so the present default stays untouched.
    if (id.isEmpty())
        return;
    const Business* found = nullptr;
    if (businesses)
        for (const Business& b : *businesses)
            if (b.id == id) {
                found = &b;
                break;
            }
    if (!found) {
        // The id is not in the list, or no list was given: a record with only the id filled in
        // keeps the choice. With saved id "7" and businesses "3" and "9", the default becomes a
        // blank business whose id is "7".
        Business onlyId = Business::empty(AppConfigStore::businessDefaults());
        onlyId.id = id;
        SharedPrefQuery::setBusinessAsDefault(onlyId);
    } else if (BusinessStatusUtils::isInactive(found->status)) {
        SharedPrefQuery::setUserAsDefault();
    } else {
        SharedPrefQuery::setBusinessAsDefault(*found);
    }
}

QCoro::Task<void> DefaultProfileUtils::persistDefaultUserProfile()
{
    co_await save(SharedPrefQuery::kUser, std::nullopt);
}

QCoro::Task<void> DefaultProfileUtils::persistDefaultBusinessProfile(Business business)
{
    if (BusinessStatusUtils::isInactive(business.status))
        co_return;
    co_await save(SharedPrefQuery::kBusiness, std::move(business));
}

QCoro::Task<std::optional<QString>> DefaultProfileUtils::persistDefaultBusinessProfileOnceAgreed(Business business)
{
    User user = Session::getLoggedInUser();
    if (user.id.isEmpty())
        co_return QStringLiteral("Please sign in again.");
    const QString businessId = business.id.trimmed();
    boost::json::object fields;
    fields["defaultProfileType"] = jsonio::toJsonString(SharedPrefQuery::kBusiness);
    fields["defaultBusinessId"] = jsonio::toJsonString(businessId);
    auto asking = UsersApi::update(std::move(fields), user.id, false);
    const auto result = co_await std::move(asking);
    if (result.isFailure()) {
        // A refusal is signalled by the returned optional holding a text, so an empty message is
        // replaced by one that can be shown.
        const QString message = result.error()->userMessage();
        co_return message.isEmpty() ? QStringLiteral("Error While requesting") : message;
    }
    co_await keepLocally(SharedPrefQuery::kBusiness, std::move(business), user);
    user.defaultProfileType = SharedPrefQuery::kBusiness;
    user.defaultBusinessId = businessId;
    Session::storeLoggedInUser(user);
    co_return std::nullopt;
}

// The user is a reference held across suspensions, so the caller must keep it alive until the task
// ends; both callers await the task with a local of their own. A business kind without a business
// takes the user branch.
QCoro::Task<void> DefaultProfileUtils::keepLocally(QString kind, std::optional<Business> business, const User& user)
{
    if (kind == SharedPrefQuery::kBusiness && business.has_value()) {
        SharedPrefQuery::storeDefaultBusiness(*business);
        co_await HiveService::flush();
        SharedPrefQuery::storeDefaultUser(User::empty());
        co_await HiveService::flush();
        // Comes last because it rereads the stored business: run before the record was written, it
        // would restore the previous default or fall back to "user".
        SharedPrefQuery::setDefaultState(SharedPrefQuery::kBusiness);
    } else {
        SharedPrefQuery::storeDefaultUser(user);
        co_await HiveService::flush();
        SharedPrefQuery::storeDefaultBusiness(Business::empty(AppConfigStore::businessDefaults()));
        co_await HiveService::flush();
        SharedPrefQuery::setDefaultState(SharedPrefQuery::kUser);
    }
    // The choice holds in memory and a failed commit is retried; the server still learns of it.
    if (!co_await HiveService::flush())
        qCWarning(lcStorage) << "DefaultProfileUtils: the default profile is not on disk yet; saving is retried";
}

QCoro::Task<void> DefaultProfileUtils::save(QString kind, std::optional<Business> business)
{
    User user = Session::getLoggedInUser();
    if (user.id.isEmpty())
        co_return;
    const QString businessId = kind == SharedPrefQuery::kBusiness && business ? business->id.trimmed() : QString();
    // Kept here before the request, so a failed request leaves the new choice in force locally
    // while the session's user record still has the old one. The id is read above because the
    // business is moved away here.
    co_await keepLocally(kind, std::move(business), user);
    boost::json::object fields;
    fields["defaultProfileType"] = jsonio::toJsonString(kind);
    fields["defaultBusinessId"] = jsonio::toJsonString(businessId);
    auto result = co_await UsersApi::update(std::move(fields), user.id, false);
    if (result.isSuccess()) {
        user.defaultProfileType = kind;
        user.defaultBusinessId = businessId;
        Session::storeLoggedInUser(user);
    }
}
