/*
 * Connects the profile menu to the program's navigation and to the header. Each destination hands
 * its navigation helper's task to fw::spawn and finishes without waiting for the opened screen.
 * registerProfileMenu provides these destinations in the registry, where the menu looks them up
 * when a row is tapped, and gives the header a function that builds the menu.
 */
#include "app/shell/frame/profile_menu_destinations.h"

#include "app/core/navigation/nav_handling_utils.h"
#include "app/shell/frame/custom_header.h"
#include "app/shell/frame/profile_popup_menu.h"
#include "framework/async.h"
#include "framework/registry.h"

namespace {

class NavigatorProfileMenuDestinations final : public ProfileMenuDestinations {
public:
    QCoro::Task<void> goToMyOrders(QWidget* viewportContext) override
    {
        start(NavHandlingUtils::goToMyOrders(false, viewportContext), "goToMyOrders");
        co_return;
    }
    QCoro::Task<void> goToOrdersHistory() override
    {
        start(NavHandlingUtils::goToOrdersHistory(), "goToOrdersHistory");
        co_return;
    }
    QCoro::Task<void> goToCreditBookListing() override
    {
        start(NavHandlingUtils::goToCreditBookListing(), "goToCreditBookListing");
        co_return;
    }
    QCoro::Task<void> goToManageTables() override
    {
        start(NavHandlingUtils::goToManageTables(), "goToManageTables");
        co_return;
    }
    QCoro::Task<void> goToSettingsScreen() override
    {
        start(NavHandlingUtils::goToSettingsScreen(), "goToSettingsScreen");
        co_return;
    }
    QCoro::Task<void> goToChangeProfile() override
    {
        start(NavHandlingUtils::goToChangeProfile(), "goToChangeProfile");
        co_return;
    }
    QCoro::Task<void> goToManageBusiness() override
    {
        start(NavHandlingUtils::goToManageBusiness(), "goToManageBusiness");
        co_return;
    }

private:
    // The opened route's result is of no use to the menu, which is closed by now; waiting for it
    // would hold the tap's task until that screen closes.
    static void start(QCoro::Task<std::any> navigation, const char* tag)
    {
        // The task is moved into spawn, which runs it apart from the caller; the tag names it
        // there.
        fw::spawn(std::move(navigation), QString::fromLatin1(tag));
    }
};

} // namespace

std::shared_ptr<ProfileMenuDestinations> navigatorProfileMenuDestinations()
{
    return std::make_shared<NavigatorProfileMenuDestinations>();
}

void registerProfileMenu()
{
    // Passes the factory function itself, not an object made by it.
    fw::Registry::instance().provide<ProfileMenuDestinations>(navigatorProfileMenuDestinations, {.permanent = true});
    // The ports are looked up each time the header asks for a menu, so panels or a sign-in
    // provided after this registration are still found. A port that is not found leaves its
    // pointer empty, and the menu tests each one before using it.
    HeaderMenus::instance().profile = [](bool compactTrigger) {
        ProfileMenuPorts ports;
        ports.sidePanels = fw::Registry::instance().find<ProfileMenuSidePanels>();
        ports.customerSignIn = fw::Registry::instance().find<CustomerSignInPopup>();
        return new ProfilePopupMenu(compactTrigger, std::move(ports));
    };
}
