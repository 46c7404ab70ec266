/*
 * Turns two signals about a deactivated business, a pushed status change and a refused back-end
 * call, into a countdown notice or a block screen. Either path may fetch the business, and a
 * fetched copy goes into the cached default and the cached list before anything is shown. The
 * pushed path shares one flag and one dialog handle between the coroutine that waits on a notice
 * and a later event that may close it. The refused-call path enters through a sink in the service
 * registry, which starts the handler's coroutine and answers its caller at once.
 */
#include "app/core/services/business_inactive_handler.h"

#include "app/core/session/app_config_store.h"
#include "app/base/account_status.h"
#include "app/base/json/json_read.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/services/status_notices.h"
#include "app/core/utils/find_or_register.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/utils/status_utils.h"
#include "app/core/session/session.h"
#include "app/core/session/business_context.h"
#include "data/remote/remote_env.h"
#include "data/remote/v1/business/business_api.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/log.h"
#include "framework/navigator.h"
#include "framework/registry.h"

#include <boost/json.hpp>

BusinessInactiveHandler& BusinessInactiveHandler::instance()
{
    return *findOrRegister<BusinessInactiveHandler>();
}

bool BusinessInactiveHandler::shouldBlockBusinessDashboardAccess(const Business& business, const std::optional<User>& user)
{
    // The signed-in user is read even when a user was passed, because the argument of value_or is
    // evaluated first.
    const User who = user.value_or(Session::getLoggedInUser());
    if (BusinessEditPolicy::isSystemAdmin(who.role))
        return false;
    return business.isOperationallyInactive();
}

QCoro::Task<bool> BusinessInactiveHandler::tryShowLoginInactiveBlock(Business business, std::optional<User> user)
{
    if (!shouldBlockBusinessDashboardAccess(business, user))
        co_return false;
    // The cache is written before the route stack is replaced, so whatever reads it from then on
    // finds the blocking copy.
    refreshCachedBusiness(business);
    navigateToLoginInactiveBlock(business);
    co_return true;
}

void BusinessInactiveHandler::navigateToLoginInactiveBlock(const Business& business)
{
    fw::Navigator* navigator = fw::Navigator::root();
    if (!navigator) {
        qCWarning(lcNavigation) << "BusinessInactiveHandler: no navigator for the inactive-business block";
        return;
    }
    navigator->offAllNamed(kBlockRoute, fw::ArgMap{{QStringLiteral("business"), business}});
}

void BusinessInactiveHandler::refreshCachedBusiness(const Business& business)
{
    // Both tests are needed: without them, news about some other business would overwrite the
    // user's stored default.
    if (SharedPrefQuery::getDefaultState() == SharedPrefQuery::kBusiness && BusinessContext::getDefaultBusiness().id == business.id)
        SharedPrefQuery::storeDefaultBusiness(business);
    // Edits a copy of the list and hands it back whole. A business that is not in the list is not
    // added, and only the first entry with the id is replaced.
    std::vector<Business> list = BusinessContext::storedBusinessesOfUser();
    for (Business& entry : list) {
        if (entry.id == business.id) {
            entry = business;
            break;
        }
    }
    BusinessContext::instance().setAllBusinessesAgainstUser(std::move(list));
}

// Works from the cached list without a server call, so a status counts as it was last stored.
std::vector<Business> BusinessInactiveHandler::otherActiveBusinesses(const QString& excludedId)
{
    std::vector<Business> out;
    for (const Business& b : BusinessContext::storedBusinessesOfUser())
        if (!b.id.isEmpty() && b.id != excludedId && BusinessStatusUtils::isActive(b.status))
            out.push_back(b);
    return out;
}

QCoro::Task<std::optional<Business>> BusinessInactiveHandler::fetchBusiness(QString id)
{
    auto fetching = BusinessApi::getById(id, false);
    auto result = co_await std::move(fetching);
    // A failed call and a successful one without data both give nullopt, so callers have one case
    // to handle.
    if (result.isFailure() || !result.data())
        co_return std::nullopt;
    co_return *result.data();
}

QCoro::Task<void> BusinessInactiveHandler::handleStatusChanged(jsonio::Value payload)
{
    if (!payload.is_object())
        co_return;
    // shared_from_this needs a handler already owned by a shared_ptr, and throws std::bad_weak_ptr
    // otherwise.
    const auto keepAlive = shared_from_this(); // a test or a restart may drop the registry's copy
    // The reference points into the by-value payload, which lives in the coroutine's frame and so
    // stays valid across the awaits below.
    const jsonio::Object& map = payload.as_object();
    const QString businessId = status_services::payloadText(map, "businessId").trimmed();
    if (businessId.isEmpty())
        co_return;

    // Fetching and caching come before the checks on the current business and the role, so the
    // list entry of a business the user is not working in is updated too.
    auto fetching = fetchBusiness(businessId);
    const std::optional<Business> fetched = co_await std::move(fetching);
    if (fetched)
        refreshCachedBusiness(*fetched);

    // The event's own status wins; the fetched one is used only when the event has none or a null.
    QString status;
    if (const jsonio::Value* s = jsonio::find(map, "status"); s && !s->is_null())
        status = jsonio::textForm(*s).trimmed();
    else if (fetched)
        status = fetched->status.trimmed();

    // Read after the await, since the default business may have changed meanwhile or been
    // refreshed just above.
    const Business current = BusinessContext::getDefaultBusiness();
    if (current.id.trimmed().isEmpty() || current.id.trimmed() != businessId)
        co_return;
    if (BusinessEditPolicy::isSystemAdmin(Session::getLoggedInUser().role))
        co_return;

    if (BusinessStatusUtils::isActive(status)) {
        // The earlier call that opened the notice is still waiting for its outcome. Flag and
        // handle are reset here, and that call compares handle ids before it touches them.
        if (m_noticeShown) {
            m_noticeShown = false;
            // Closes the notice itself, whatever was opened above it since.
            m_notice.close();
            m_notice = {};
        }
        // Shown whether or not a notice was open.
        fw::toastSuccess(TranslationKeys::textBusinessActiveOperationalToast());
        co_return;
    }
    if (!BusinessStatusUtils::isInactive(status))
        co_return;

    // Prefers the fetched copy and falls back to the cached one when the fetch failed.
    const Business shown = fetched.value_or(current);
    const bool hasOthers = !otherActiveBusinesses(businessId).empty();
    StatusNotices* notices = status_services::notices();
    // A second inactive event is dropped while a notice is open. Nothing suspends between this
    // test and raising the flag, so overlapping events on one thread cannot both get through.
    if (!fw::Navigator::root() || !notices || m_noticeShown)
        co_return;
    m_noticeShown = true;

    BusinessDeactivationNotice notice;
    notice.business = shown;
    notice.hasOtherActiveBusinesses = hasOthers;
    notice.reason = status_services::payloadText(map, "inactiveReason");
    if (notice.reason.isEmpty())
        notice.reason = shown.inactiveReason;
    notice.seconds = status_services::countdownSeconds(map);
    fw::DialogHandle handle = notices->showBusinessDeactivation(notice);
    m_notice = handle;
    const fw::TypedRouteResult<NoticeExit> closing = handle.outcome<NoticeExit>();
    const fw::RouteOutcome<NoticeExit> outcome = co_await closing;
    // A later notice may have replaced this one's handle; the flag belongs to the open notice.
    if (m_notice.id() == handle.id()) {
        m_noticeShown = false;
        m_notice = {};
    }
    // Without an exit value neither sign-out nor switching follows.
    if (!outcome.hasValue())
        co_return;
    if (*outcome.value == NoticeExit::SignOut) {
        // Looked up again because the navigator may have gone while the notice was open.
        if (fw::Navigator::root())
            co_await status_services::signOut(nullptr);
    } else if (*outcome.value == NoticeExit::Switch && hasOthers) {
        if (const auto switcher = fw::Registry::instance().find<ProfileSwitcher>())
            switcher->openSwitchProfileFlow();
    }
}

// Takes the id from the reply's details, else from the cached default business. It holds no
// reference to the handler, unlike handleStatusChanged, because it reads no member and calls only
// static methods.
QCoro::Task<void> BusinessInactiveHandler::handleApiInactiveError(std::shared_ptr<const jsonio::Object> details)
{
    const Business current = BusinessContext::getDefaultBusiness();
    QString businessId = details ? status_services::payloadText(*details, "businessId").trimmed() : QString();
    if (businessId.isEmpty())
        businessId = current.id.trimmed();
    if (businessId.isEmpty())
        co_return;

    Business business;
    // A cached copy that is already inactive spares the fetch. If the cache still says active, the
    // refusal contradicts it and the server is asked.
    if (current.id.trimmed() == businessId && BusinessStatusUtils::isInactive(current.status)) {
        business = current;
    } else {
        auto fetching = fetchBusiness(businessId);
        const std::optional<Business> fetched = co_await std::move(fetching);
        if (fetched) {
            refreshCachedBusiness(*fetched);
            business = *fetched;
        } else {
            business = Business::empty(AppConfigStore::businessDefaults());
            business.id = businessId;
            business.status = QStringLiteral("02");
            business.inactiveReason = details ? status_services::payloadText(*details, "inactiveReason") : QString();
            if (business.inactiveReason.isEmpty())
                business.inactiveReason = current.inactiveReason;
        }
    }
    if (!fw::Navigator::root())
        co_return;
    // Decides once more by status and by the signed-in user's role, so a business fetched as
    // active, or a system administrator, gets no block screen.
    co_await tryShowLoginInactiveBlock(business);
}

namespace business_inactive_detail {
// Keeps no state of its own and looks the handler up on each call.
class BusinessInactiveApiSink final : public remote::BusinessInactiveSink {
public:
    // Gives false when there is no navigator to show anything on. True means that handling was
    // started, not that a block screen appeared.
    bool onBusinessInactive(const boost::json::object* details) override
    {
        if (!fw::Navigator::root())
            return false;
        std::shared_ptr<const jsonio::Object> copy;
        // The pointer is only borrowed from the caller, while the spawned coroutine may run on
        // after this call returns, so it gets its own copy.
        if (details)
            copy = std::make_shared<const jsonio::Object>(*details);
        fw::spawn(BusinessInactiveHandler::instance().handleApiInactiveError(std::move(copy)),
                  QStringLiteral("business-inactive"));
        return true;
    }
};
} // namespace business_inactive_detail

void registerBusinessInactiveSink()
{
    fw::Registry::instance().provide<remote::BusinessInactiveSink>(
        [] { return std::make_shared<business_inactive_detail::BusinessInactiveApiSink>(); }, {});
}
