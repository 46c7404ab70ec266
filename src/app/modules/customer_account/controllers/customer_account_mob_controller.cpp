#include "app/modules/customer_account/controllers/customer_account_mob_controller.h"

#include "app/core/constants/routes.h"
#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/services/status_notices.h"
#include "app/core/session/session.h"
#include "app/core/utils/app_settings.h"
#include "app/custom_widgets/toasts/snack_bar_helper.h"
#include "app/custom_widgets/dialogs/pop_dialog.h"
#include "framework/async.h"
#include "framework/life_token.h"
#include "framework/navigator.h"

void CustomerAccountMobController::onReady()
{
    BaseController::onReady();
    refreshFromSession();
}

void CustomerAccountMobController::onClose()
{
    m_backPress.cancel();
    BaseController::onClose();
}

QString CustomerAccountMobController::shownName() const
{
    // Until a name is held here the session's own is shown, read afresh.
    return userName.value().isEmpty() ? Session::getLoggedInUser().name : userName.value();
}

void CustomerAccountMobController::refreshFromSession()
{
    const User user = Session::getLoggedInUser();
    userName.set(user.name);
    userImageUrl.set(user.imageUrl);
}

QCoro::Task<void> CustomerAccountMobController::openProfile()
{
    auto* navigator = fw::Navigator::root();
    if (!navigator)
        co_return;
    const std::any result = co_await fw::guarded(lifeToken(), navigator->toNamed(Routes::CUSTOMER_VIEW_PROFILE_MOB));
    if (const bool* saved = std::any_cast<bool>(&result); saved && *saved)
        refreshFromSession();
}

QCoro::Task<void> CustomerAccountMobController::onBack()
{
    if (!fromBottomNav) {
        co_await fw::guarded(lifeToken(), handleBackClicked());
        co_return;
    }
    if (auto* navigator = fw::Navigator::root())
        (void)navigator->offNamed(Routes::MORVESSA_SFR_RESTAURANTS_LISTING_MOB);
}

bool CustomerAccountMobController::handleDoubleBackPress()
{
    return !fromBottomNav || m_backPress.press();
}

QCoro::Task<void> CustomerAccountMobController::openOrders()
{
    co_await fw::guarded(lifeToken(), NavHandlingUtils::goToMyOrders());
}

QCoro::Task<void> CustomerAccountMobController::openFavourites()
{
    if (auto* navigator = fw::Navigator::root())
        co_await fw::guarded(lifeToken(), navigator->toNamed(Routes::MORVESSA_SFR_FAVOURITES_MOB));
}

namespace customer_account_routes {

QCoro::Task<void> openAndWait(fw::LifeToken life, QString path)
{
    if (auto* navigator = fw::Navigator::root())
        co_await fw::guarded(life, navigator->toNamed(path, fw::ArgMap{}));
}

} // namespace customer_account_routes

void CustomerAccountMobController::showLogoutDialog()
{
    PopDialog::logoutDialog(
        QStringLiteral("Are you sure you want to Logout?"),
        [] { fw::spawn(status_services::signOut(), QStringLiteral("customerAccount.logout")); }, QStringLiteral("Yes, Logout"),
        QStringLiteral("Logging out?"));
}

// The customer's screens carry their own release line, not the installed package's number, which
// this program does not set on the application object (so it read as "Version " and was hidden).
QString CustomerAccountMobController::versionText()
{
    return QStringLiteral("Version 0.0.1");
}

QString CustomerAccountMobController::settingsVersionText()
{
    return QStringLiteral("Version: 0.0.1");
}
