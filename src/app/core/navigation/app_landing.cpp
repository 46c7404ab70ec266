/*
 * Chooses the home for the stored user and opens it. moveToDashboard first settles the cases that
 * need no business list, then takes the list from the sign-in reply or the back end and hands it
 * to proceed. proceed records the default profile before it opens a home or shows the inactive
 * block. The coroutines keep the view context in a QPointer, because the widget may be destroyed
 * while they are suspended.
 */
#include "app/core/navigation/app_landing.h"

#include "app/core/utils/app_utils.h"

#include "app/core/constants/app_enums.h"
#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/navigation/platform_team_mobile_login_guard.h"
#include "app/core/services/business_inactive_handler.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/utils/status_utils.h"
#include "app/core/session/session.h"
#include "app/core/session/business_context.h"
#include "app/core/storage/hive_service.h"
#include "data/remote/v1/business/business_api.h"
#include "framework/async.h"
#include "framework/log.h"
#include "framework/navigator.h"

#include <QtCore/QPointer>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

void trace(const QString& line)
{
    qCDebug(lcSession).noquote() << line;
}

// A view context is at hand: the given one while it lives, else the root navigator's top route.
bool contextMounted(const QPointer<QWidget>& given)
{
    // A widget destroyed in the meantime reads as null through the QPointer, just like one never
    // given, so both cases fall back to the root navigator.
    if (given)
        return true;
    const fw::Navigator* navigator = fw::Navigator::root();
    return navigator && navigator->top().has_value();
}

// The home opens as the only route; the landing does not wait for it to close.
void openCustomerHome(QWidget* context)
{
    fw::spawn(NavHandlingUtils::goToCustomerDashboard(true, context), QStringLiteral("goToCustomerDashboard"));
}

// Spawned like the customer home, so a caller that resumes knows the dashboard was asked for, not
// that it has finished opening or closed.
void openBusinessDashboard(QWidget* context)
{
    fw::spawn(NavHandlingUtils::gToBusinessDashboard(true, false, context), QStringLiteral("gToBusinessDashboard"));
}

// The business of a lookup by id, or nothing for a failure or a reply without a business.
std::optional<Business> lookedUp(const remote::ApiResult<Business>& result)
{
    // The order matters: the data is dereferenced only after it is known to be there. An id of
    // blanks only, such as "  ", trims to empty and counts as no business.
    if (result.isFailure() || !result.data() || result.data()->id.trimmed().isEmpty())
        return std::nullopt;
    return *result.data();
}

// A reply can succeed and still hold no usable business; it then has no error to quote, hence the
// fixed text.
QString failureText(const remote::ApiResult<Business>& result)
{
    return result.error() ? result.error()->userMessage() : QStringLiteral("no business in the reply");
}

} // namespace

QCoro::Task<void> AppLanding::moveToDashboard(QWidget* context, std::optional<std::vector<Business>> businessesFromLogin,
                                              bool fromLogin)
{
    // The raw pointer must not be used after an await; ctx turns null if the widget goes away, and
    // ctx.data() is read afresh at each call.
    const QPointer<QWidget> ctx(context);
    const User user = Session::getLoggedInUser();
    trace(QStringLiteral("[MORVESSA_TRACE] AppUtils.moveToDashboard() entered userId=") + user.id + QStringLiteral(" role=")
          + user.role);
    if (businessesFromLogin)
        cacheBusinessesFromLogin(*businessesFromLogin);
    // Has to stay ahead of the getDefaultState calls below, which would otherwise decide on the
    // profile as it stood before the saved one was applied.
    if (fromLogin)
        DefaultProfileUtils::applySavedDefaultProfile(user, businessesFromLogin);

    // Both fields must be empty for the session to count as blank; one of them alone lets the
    // landing go on.
    if (user.id.isEmpty() && user.role.isEmpty()) {
        trace(QStringLiteral("[MORVESSA_TRACE] moveToDashboard() empty session -> customer dashboard"));
        openCustomerHome(ctx);
        co_return;
    }

    // Platform roles are settled before the customer and business rules, and this branch returns
    // on every path, so none of them reaches the business list.
    if (AppRoles::isPlatformTeamRole(user.role)) {
        const QString role = user.role;
        // True means the guard has dealt with this user, so no home may be opened on top of it.
        if (co_await PlatformTeamMobileLoginGuard::handleIfBlocked(ctx.data(), role))
            co_return;
        if (SharedPrefQuery::getDefaultState() == SharedPrefQuery::kUser) {
            SharedPrefQuery::setUserAsDefault();
            trace(QStringLiteral("[MORVESSA_TRACE] moveToDashboard() system admin web route"));
            if (fw::Navigator* navigator = fw::Navigator::root())
                navigator->offAllNamed(kSystemAdminDashboard);
        } else {
            trace(QStringLiteral("[MORVESSA_TRACE] moveToDashboard() system admin business dashboard"));
            openBusinessDashboard(ctx);
        }
        co_return;
    }

    const QString state = SharedPrefQuery::getDefaultState();
    // Outside a sign-in the stored user profile alone decides. Right after one it does not: a
    // SUPER_ADMIN whose state is kUser goes to the storefront at start-up, but with fromLogin set
    // goes on to the business list.
    if (!fromLogin && state == SharedPrefQuery::kUser) {
        SharedPrefQuery::setUserAsDefault();
        trace(QStringLiteral("[MORVESSA_TRACE] moveToDashboard() default USER -> customer dashboard"));
        openCustomerHome(ctx);
        co_return;
    }
    // The test above has already taken every other kUser case, so this one matters only when
    // fromLogin is true.
    if (user.role == QLatin1String("CUSTOMER") && state == SharedPrefQuery::kUser) {
        SharedPrefQuery::setUserAsDefault();
        trace(QStringLiteral("[MORVESSA_TRACE] moveToDashboard() customer role -> customer dashboard"));
        openCustomerHome(ctx);
        co_return;
    }

    std::vector<Business> list;
    if (user.role == QLatin1String("SUPER_ADMIN")) {
        if (!businessesFromLogin) {
            trace(QStringLiteral("[MORVESSA_TRACE] moveToDashboard() super admin fetching businesses"));
            // The fetch stores what the back end sends; a failed fetch leaves the stored list.
            list = co_await BusinessContext::instance().fetchBusinessFromServerAgainstSelectedUser(true);
        } else {
            // An empty list is let through here, because proceed handles it and makes the user the
            // default profile.
            list = _sortBusinessesNewestFirst(*businessesFromLogin);
        }
        trace(QStringLiteral("[MORVESSA_TRACE] moveToDashboard() super admin businesses count=") + QString::number(list.size()));
    } else {
        if (user.role.isEmpty())
            co_return;
        const QString homeId = user.homeBusinessId();
        trace(QStringLiteral("[MORVESSA_TRACE] moveToDashboard() home business id=") + homeId);
        if (homeId.isEmpty())
            co_return;
        if (!businessesFromLogin) {
            const auto result = co_await BusinessApi::getById(homeId, false);
            const std::optional<Business> business = lookedUp(result);
            // Unlike the fallbacks in proceed, this one opens the storefront and leaves the stored
            // default profile as it was.
            if (!business) {
                qCDebug(lcSession).noquote() << QStringLiteral("moveToDashboard(getBusinessById) failed: ") + failureText(result);
                openCustomerHome(ctx);
                co_return;
            }
            // The one business found serves both as the list for proceed and as the user's cached
            // list.
            list = {*business};
            BusinessContext::instance().setAllBusinessesAgainstUser(list);
        } else {
            list = _sortBusinessesNewestFirst(*businessesFromLogin);
            if (list.empty()) {
                openCustomerHome(ctx);
                co_return;
            }
        }
    }
    co_await proceed(ctx.data(), std::move(list), user);
}

QCoro::Task<void> AppLanding::proceed(QWidget* context, std::vector<Business> businesses, User user)
{
    const QPointer<QWidget> ctx(context);
    trace(QStringLiteral("[MORVESSA_TRACE] AppUtils.proceed() list=") + QString::number(businesses.size())
          + QStringLiteral(" role=") + user.role);
    if (businesses.empty()) {
        SharedPrefQuery::setUserAsDefault();
        trace(QStringLiteral("[MORVESSA_TRACE] AppUtils.proceed() list empty -> customer dashboard"));
        openCustomerHome(ctx);
        co_return;
    }

    // The fallbacks run from best to worst: a business that can be picked, then an inactive one to
    // block on, then the saved id, and last the storefront. Moving the inactive check up would
    // block users who still have a business to open.
    if (std::optional<Business> picked = DefaultProfileUtils::pickDefaultBusiness(businesses, user)) {
        SharedPrefQuery::setBusinessAsDefault(*picked);
        trace(QStringLiteral("[MORVESSA_TRACE] AppUtils.proceed() using default business ") + picked->id);
        const Business business = *picked;
        co_await _openBusinessDashboardOrInactiveBlock(ctx.data(), business, user);
        co_return;
    }

    if (std::optional<Business> inactive = DefaultProfileUtils::firstInactiveBusiness(businesses)) {
        trace(QStringLiteral("[MORVESSA_TRACE] AppUtils.proceed() all businesses inactive — blocking ") + inactive->id);
        SharedPrefQuery::setBusinessAsDefault(*inactive);
        // Without a view context the block is not shown, yet the landing still ends here with the
        // inactive business as the default; it does not go on to the storefront.
        if (contextMounted(ctx)) {
            const Business business = *inactive;
            co_await BusinessInactiveHandler::tryShowLoginInactiveBlock(business, user);
        }
        co_return;
    }

    // The list gave neither a pick nor an inactive business, so the saved id is looked up at the
    // back end. A failed lookup falls through to the storefront below.
    const QString savedId = DefaultProfileUtils::resolveDefaultBusinessId(user);
    if (!savedId.isEmpty()) {
        const auto result = co_await BusinessApi::getById(savedId, false);
        if (const std::optional<Business> business = lookedUp(result)) {
            SharedPrefQuery::setBusinessAsDefault(*business);
            if (BusinessStatusUtils::isInactive(business->status)) {
                if (contextMounted(ctx))
                    co_await BusinessInactiveHandler::tryShowLoginInactiveBlock(*business, user);
            } else {
                trace(QStringLiteral("[MORVESSA_TRACE] AppUtils.proceed() pref business resolved via getById ") + savedId);
                // The result is not needed: true or false, the call has already settled the
                // landing.
                co_await _openBusinessDashboardOrInactiveBlock(ctx.data(), *business, user);
            }
            co_return;
        }
    }

    SharedPrefQuery::setUserAsDefault();
    trace(QStringLiteral("[MORVESSA_TRACE] AppUtils.proceed() no active business -> customer dashboard"));
    openCustomerHome(ctx);
}

QCoro::Task<bool> AppLanding::openBusinessDashboardOrInactiveBlock(QWidget* context, Business business)
{
    // A session with nobody stored gives the blank record, so this optional is always filled, if
    // only with an empty user.
    const std::optional<User> signedIn = Session::getLoggedInUser();
    co_return co_await _openBusinessDashboardOrInactiveBlock(context, std::move(business), signedIn);
}

QCoro::Task<bool> AppLanding::_openBusinessDashboardOrInactiveBlock(QWidget* context, Business business, std::optional<User> user)
{
    const QPointer<QWidget> ctx(context);
    if (BusinessInactiveHandler::shouldBlockBusinessDashboardAccess(business, user)) {
        if (contextMounted(ctx))
            co_await BusinessInactiveHandler::tryShowLoginInactiveBlock(business, user);
        // True reports that access is blocked, even when no view context was at hand and nothing
        // was shown.
        co_return true;
    }
    openBusinessDashboard(ctx);
    co_return false;
}

void AppLanding::cacheBusinessesFromLogin(const std::vector<Business>& businesses)
{
    BusinessContext::instance().setAllBusinessesAgainstUser(_sortBusinessesNewestFirst(businesses));
}

// The list is taken by value, so the caller's own order is untouched. With dates 3, 5, 5 the
// result is 5, 5, 3, the two fives in the order they came.
std::vector<Business> AppLanding::_sortBusinessesNewestFirst(std::vector<Business> businesses)
{
    std::stable_sort(businesses.begin(), businesses.end(),
                     [](const Business& a, const Business& b) { return a.createdDate > b.createdDate; });
    return businesses;
}

void AppLanding::checkUserLoginStatus()
{
    // A missing user reads as the blank record, so "nobody stored" gives false here; so does a
    // box that is not open yet. Any other failure goes to the caller.
    User user;
    try {
        user = Session::getLoggedInUser();
    } catch (const std::logic_error& e) {
        // Only the message tells the unopened box from other logic errors, so the text thrown must
        // stay identical to this constant or the start-up case is rethrown.
        if (std::strcmp(e.what(), HiveService::kNotInitialized) != 0)
            throw;
        Session::userLoginInState().set(false);
        return;
    }
    // Both parts are required: a stored id without a role still counts as not logged in.
    Session::userLoginInState().set(!user.id.isEmpty() && !user.role.isEmpty());
}
