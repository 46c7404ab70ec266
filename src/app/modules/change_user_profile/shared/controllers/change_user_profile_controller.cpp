/*
 * Fetches the businesses a user may switch to, keeps the search and the selection over them, and
 * carries a switch from the tap through the save to the dashboard. A fetch ends in proceed, which
 * fills the selection, both lists and the shared BusinessContext copy. Both layouts meet in
 * switchProfileFromItem, tapItem without the success dialog and handleDefaultSelection with it,
 * and a completed switch moves on through routeAfterBusinessSwitch. The fetch and the save are
 * awaited through fw::guarded with a life token, because the screen can close meanwhile.
 */
#include "app/modules/change_user_profile/shared/controllers/change_user_profile_controller.h"

#include "app/base/account_status.h"
#include "app/base/named_like.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/navigation/route_screen_refresh.h"
#include "app/core/utils/app_utils.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/session/session.h"
#include "app/core/session/business_context.h"
#include "app/modules/base/business_lists.h"
#include "app/modules/base/controller_dialogs.h"
#include "data/remote/v1/business/business_api.h"
#include "data/remote/v1/core/error_translator.h"
#include "data/remote/v1/users/users_api.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/navigator.h"

#include <algorithm>

namespace change_profile {

// The step after a switch run from the success dialog's "Continue", which may come after the
// screen closed: it holds nothing of the controller.
QCoro::Task<void> continueAfterSuccessDialog(QCoro::Task<bool> dialog)
{
    // The new default is already saved when this dialog opens, so a false result only skips the
    // move to the dashboard and undoes nothing.
    const bool pressed = co_await std::move(dialog);
    if (!pressed)
        co_return;
    // This step is static, so it works with the controller gone. It gets no beforeMoving, since
    // the loader belonged to the switch that has already ended.
    auto moving = ChangeUserProfileController::routeAfterBusinessSwitch();
    co_await std::move(moving);
}

} // namespace change_profile

ChangeUserProfileController::ChangeUserProfileController(std::shared_ptr<ControllerDialogs> dialogs)
    : m_dialogs(std::move(dialogs))
{}

void ChangeUserProfileController::onReady()
{
    BaseController::onReady();
    fw::spawn(fetchDataFromServer(), QStringLiteral("changeProfile.fetch"));
}

QCoro::Task<void> ChangeUserProfileController::fetchDataFromServer()
{
    // Tested and set with no suspension in between, so two calls can't both get past it.
    if (m_fetchRunning)
        co_return;
    m_fetchRunning = true;
    isLoading.set(true);
    // Taken before the wait: afterwards the members may be gone, and the token is what the handler
    // below asks before touching them.
    const fw::LifeToken life = lifeToken();
    try {
        Session::storeLoggedInUser(Session::getLoggedInUser());
        auto ticket = m_guard.next();
        auto fetching = business_lists::listedFor(AppUtils::isSystemAdminRole(), ticket.token);
        remote::ApiResult<std::vector<Business>> result = co_await fw::guarded(life, std::move(fetching));
        isLoading.set(false);
        if (result.isFailure()) {
            if (result.error()->code() != QLatin1String("REQUEST_CANCELLED"))
                fw::toastError(result.error()->userMessage());
        } else {
            // A success without data counts as an empty list, which then replaces the earlier one.
            std::vector<Business> list = result.data().value_or(std::vector<Business>{});
            // Businesses with equal dates keep the order they arrived in: dates 3, 5, 5 become the
            // first 5, the second 5, then 3.
            std::stable_sort(list.begin(), list.end(),
                             [](const Business& a, const Business& b) { return a.createdDate > b.createdDate; });
            proceed(std::move(list));
        }
        m_fetchRunning = false;
    } catch (const fw::OwnerGone&) {
        // The controller is gone here, so neither flag may be written; the exception only ends the
        // coroutine.
        throw;
    } catch (const std::exception& e) {
        if (life.alive()) {
            isLoading.set(false);
            m_fetchRunning = false;
        }
        fw::toastError(remote::ApiErrorResolver::fromException(&e));
    }
}

void ChangeUserProfileController::proceed(std::vector<Business> list)
{
    // When the default is the user's own profile, the id need not match a business; then no row
    // shows as selected and handleDefaultSelection returns without switching.
    if (SharedPrefQuery::getDefaultState() == SharedPrefQuery::kUser)
        selectedProfileId.set(Session::getLoggedInUser().id);
    else
        selectedProfileId.set(BusinessContext::getDefaultBusiness().id);
    profiles.set(list);
    // Kept for every user, the system administrator's whole platform list too (the businesses the
    // administrator may work in); the sign-out clears it.
    BusinessContext::instance().setAllBusinessesAgainstUser(std::move(list));
    // Read back from profiles because list has been moved from by now.
    shownProfiles.set(profiles.value());
}

void ChangeUserProfileController::filterList(const QString& text)
{
    // Filters the full list, not the one shown, so shortening "alp" to "al" brings back rows the
    // longer text had hidden.
    shownProfiles.set(named_like::kept(profiles.value(), text));
}

void ChangeUserProfileController::updateRecord(const Business& entry)
{
    searchController.text.set(QString());
    selectedProfileId.set(entry.id);
}

// The running switch matters only on the large-screen layout, where a tap starts one itself. On
// the mobile layout a tap may still move the selection, while the switch goes on with its own copy
// of the entry.
bool ChangeUserProfileController::canTapItem(const Business& entry, bool largeScreen) const
{
    if (BusinessStatusUtils::isInactive(entry.status))
        return false;
    // A switch claimed in this frame counts as running: the tap must not move the selection away
    // from the business being switched to.
    return !(largeScreen && (isSwitching.value() || m_switchClaimed));
}

QCoro::Task<void> ChangeUserProfileController::tapItem(Business entry, bool largeScreen)
{
    if (!canTapItem(entry, largeScreen))
        co_return;
    updateRecord(entry);
    if (!largeScreen)
        co_return;
    auto switching = switchProfileFromItem(std::move(entry), false);
    co_await std::move(switching);
}

QCoro::Task<void> ChangeUserProfileController::handleDefaultSelection()
{
    const QString selected = selectedProfileId.value();
    const auto& all = profiles.value();
    const auto found = std::find_if(all.begin(), all.end(), [&](const Business& b) { return b.id == selected; });
    if (found == all.end())
        co_return;
    // A tap can't select an inactive business, but proceed selects the stored default whatever its
    // status, so the check is needed here too.
    if (BusinessStatusUtils::isInactive(found->status)) {
        fw::toastError(TranslationKeys::textBusinessInactiveCannotSelect());
        co_return;
    }
    // Copied out before the wait, because a refresh during the switch may replace profiles and
    // leave the iterator dangling.
    Business entry = *found;
    auto switching = switchProfileFromItem(std::move(entry), true);
    co_await std::move(switching);
}

QCoro::Task<void> ChangeUserProfileController::switchProfileFromItem(Business entry, bool showSuccessPopup)
{
    // A switch is claimed before the frame wait, so a second tap within the same frame is
    // ignored like one while the switch runs (and leaves the selection alone).
    if (isSwitching.value() || m_switchClaimed)
        co_return;
    // A blank id returns before the claim, so there is no flag to release.
    const QString id = entry.id.trimmed();
    if (id.isEmpty())
        co_return;
    const fw::LifeToken life = lifeToken();
    m_switchClaimed = true;
    selectedProfileId.set(id);
    shownProfiles.refresh();
    // Lets a frame pass with the new selection before the work starts. Until isSwitching rises
    // after it, m_switchClaimed alone keeps other switches out.
    co_await fw::guarded(life, fw::nextFrame());
    isSwitching.set(true);
    fw::LoaderScope loader(false);
    // Ends the switch on success, refusal and error alike. The loader is local to this coroutine
    // and can be hidden in any case; the flags are members and are written only while the
    // controller lives.
    const auto finish = [this, life, &loader] {
        loader.hide();
        if (!life.alive())
            return;
        isSwitching.set(false);
        m_switchClaimed = false;
    };
    try {
        if (BusinessStatusUtils::isInactive(entry.status)) {
            fw::toastError(TranslationKeys::textBusinessInactiveCannotSelect());
        } else if (showSuccessPopup) {
            auto persisting = DefaultProfileUtils::persistDefaultBusinessProfile(entry);
            co_await fw::guarded(life, std::move(persisting));
            const std::shared_ptr<ControllerDialogs> dialogs = m_dialogs;
            // Spawned, not awaited, so the switch finishes and its flags clear while the dialog is
            // still open.
            fw::spawn(change_profile::continueAfterSuccessDialog(dialogs->success(TranslationKeys::textSuccess(),
                                                                                  TranslationKeys::textProfileChnagedSuccess(),
                                                                                  TranslationKeys::textContinue())),
                      QStringLiteral("changeProfile.afterSuccess"));
        } else {
            loader.show();
            auto persisting = DefaultProfileUtils::persistDefaultBusinessProfile(entry);
            co_await fw::guarded(life, std::move(persisting));
            // The loader goes just before the move. This wait isn't guarded, so the controller may
            // be gone afterwards, which finish checks.
            auto moving = routeAfterBusinessSwitch([&loader] { loader.hide(); });
            co_await std::move(moving);
        }
    } catch (const fw::OwnerGone&) {
        throw;
    } catch (...) {
        // Without this the flags would stay set and each later switch would be ignored.
        finish();
        throw;
    }
    finish();
}

QCoro::Task<void> ChangeUserProfileController::routeAfterBusinessSwitch(std::function<void()> beforeMoving)
{
    fw::Navigator* navigator = fw::Navigator::root();
    // Without a navigator the route is empty and matches neither dashboard, so the code goes
    // straight to opening one.
    const QString current = navigator ? navigator->currentRoute() : QString();
    if (current == kBusinessDashboard || current == kAdminDashboardMobile) {
        auto reloading = RouteScreenRefresh::refreshIfCurrent(current);
        const bool reloaded = co_await std::move(reloading);
        // A refresh that reports false falls through to opening the dashboard. Only one of the two
        // paths calls beforeMoving, so it runs at most once.
        if (reloaded) {
            if (beforeMoving)
                beforeMoving();
            co_return;
        }
    }
    if (beforeMoving)
        beforeMoving();
    fw::spawn(NavHandlingUtils::gToBusinessDashboard(true), QStringLiteral("changeProfile.toDashboard"));
}
