// The dashboards' two navigation hooks: which dashboard controllers a fresh start removes (in
// which order, their close hooks run, nothing else touched), and through which controller the
// sidebar's menus are built when several are registered.
#include "app/core/navigation/sidebar_menu_controller.h"
#include "app/modules/dashboard/business/business_dashboard_controller.h"
#include "app/modules/dashboard/mobile/admin_dashboard_copy_controller.h"
#include "app/modules/dashboard/mobile/role_dashboard_mob_shell.h"
#include "app/modules/dashboard/shared/controllers/business_dashboard_desktop_controller.h"
#include "app/modules/dashboard/shared/services/dashboard_menu_owners.h"
#include "dashboard/owner_dashboard_fixture.h"
#include "framework/registry.h"
#include "support/async.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Each dashboard controller without its start-up work (no loads, no menus), telling when it closes.
std::vector<std::string>* closedLog = nullptr;

// The quiet subclasses differ from their bases only in an emptied start-up hook and in the entry
// each adds to closedLog when it closes.
struct QuietDesktop final : BusinessDashboardDesktopController {
    void onReady() override {}
    void onClose() override
    {
        // Logged before the base close runs, so the log holds the order in which the closes begin.
        // The pointer is used without a null check, so closedLog must be set before one of these
        // controllers can close.
        closedLog->push_back("desktop");
        BusinessDashboardDesktopController::onClose();
    }
};
struct QuietPhoneScreen final : BusinessDashboardController {
    void onReady() override {}
    void onClose() override
    {
        closedLog->push_back("phone screen");
        BusinessDashboardController::onClose();
    }
};
struct QuietPhoneOwner final : AdminDashboardCopyController {
    void onReady() override {}
    void onClose() override
    {
        closedLog->push_back("phone owner");
        AdminDashboardCopyController::onClose();
    }
};
struct QuietFrame final : RoleDashboardMobShellController {
    // The frame is silenced at onInit, while the three other quiet controllers are silenced at
    // onReady.
    void onInit() override {}
    void onClose() override
    {
        closedLog->push_back("frame");
        RoleDashboardMobShellController::onClose();
    }
};

// A controller of another screen, which a fresh dashboard start leaves alone.
struct OtherScreen final : fw::Service {};

class DashboardMenuOwnersTest : public dashboard_fixture::OwnerDashboardFixture<BusinessDashboardDesktopController> {
protected:
    void SetUp() override
    {
        OwnerDashboardFixture::SetUp();
        closedLog = &closed;
    }
    void TearDown() override
    {
        // The registry is emptied while closedLog still points at `closed`: a controller that
        // closes as the registry lets go of it writes through that pointer. Setting the pointer to
        // null first would turn such a close into a null dereference.
        registry.clear();
        closedLog = nullptr;
        OwnerDashboardFixture::TearDown();
    }
    // Registers the controllers named by the letters of `which`: d(esktop), s(creen of the phone),
    // o(wner's phone dashboard), f(rame of the phone dashboards).
    void registerAll(const std::string& which)
    {
        // The key in the registry is the base type, the one the tests ask for with isRegistered,
        // while the object is the quiet subclass. The desktop and owner controllers are also kept
        // in members, because the menu tests read or call them directly; the fixture keeps no
        // pointer to the other two.
        if (which.find('d') != std::string::npos)
            desktop = registry.put<BusinessDashboardDesktopController>(std::make_shared<QuietDesktop>());
        if (which.find('s') != std::string::npos)
            registry.put<BusinessDashboardController>(std::make_shared<QuietPhoneScreen>());
        if (which.find('o') != std::string::npos)
            owner = registry.put<AdminDashboardCopyController>(std::make_shared<QuietPhoneOwner>());
        if (which.find('f') != std::string::npos)
            registry.put<RoleDashboardMobShellController>(std::make_shared<QuietFrame>());
    }

    // Members are destroyed in reverse order, so `closed` goes before `registry`. TearDown has
    // emptied the registry by then, and no controller is left in it to log into a dead vector.
    fw::Registry registry;
    std::vector<std::string> closed;
    std::shared_ptr<BusinessDashboardDesktopController> desktop;
    std::shared_ptr<AdminDashboardCopyController> owner;
};

TEST_F(DashboardMenuOwnersTest, AFreshStartRemovesEveryDashboardControllerInItsOrderAndNothingElse)
{
    // registerAll looks for the letters in the fixed order d, s, o, f, so the order inside the
    // string does not matter: "of" registers the owner's dashboard and then the frame, and the
    // expected log is "phone owner", "frame".
    const struct {
        std::string registered;
        std::vector<std::string> closedInOrder;
    } cases[] = {
        {"", {}},
        {"f", {"frame"}},
        {"of", {"phone owner", "frame"}},
        {"dsof", {"desktop", "phone screen", "phone owner", "frame"}},
        {"ds", {"desktop", "phone screen"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.registered);
        // Starts each case with an empty log, so that closes from the clean-up of the case before
        // are not counted.
        closed.clear();
        registerAll(c.registered);
        auto other = registry.put(std::make_shared<OtherScreen>());
        DashboardMenuOwners(registry).deleteStaleDashboardControllers();
        EXPECT_EQ(closed, c.closedInOrder);
        EXPECT_FALSE(registry.isRegistered<BusinessDashboardDesktopController>());
        EXPECT_FALSE(registry.isRegistered<BusinessDashboardController>());
        EXPECT_FALSE(registry.isRegistered<AdminDashboardCopyController>());
        EXPECT_FALSE(registry.isRegistered<RoleDashboardMobShellController>());
        // Compares the pointers, so the very same instance must still be registered, not a new one
        // of the same type.
        EXPECT_EQ(registry.find<OtherScreen>(), other);
        // registerAll assigns `desktop` and `owner` only when their letter is present, so pointers
        // left from one case would still be there in the next.
        registry.clear();
        desktop.reset();
        owner.reset();
    }
}

TEST_F(DashboardMenuOwnersTest, TheSidebarIsBuiltThroughTheFirstDashboardThatOwnsItsMenus)
{
    // A marker put into each controller's sideMenusAvailable. A value that differs from it
    // afterwards shows that this controller was asked to build the menus.
    const QString untouched = QStringLiteral("untouched");
    // With "dof" the desktop controller's value must change and the owner's must keep the marker.
    // With "f" or nothing registered neither is asked, yet the sidebar must still end with its
    // menus loaded.
    const struct {
        std::string registered;
        bool desktopAsked;
        bool ownerAsked;
    } cases[] = {
        {"dof", true, false},
        {"of", false, true},
        {"do", true, false},
        {"f", false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.registered);
        registerAll(c.registered);
        if (desktop)
            desktop->sideMenusAvailable.set(untouched);
        if (owner)
            owner->sideMenusAvailable.set(untouched);
        const auto sidebar = primarySecondaryMenusWebController();
        // Both flags start opposite to the values expected below, so the checks cannot pass on
        // what an earlier case left.
        sidebar->menusLoaded.set(false);
        sidebar->menusResolving.set(true);
        ASSERT_TRUE(testsupport::await(DashboardMenuOwners(registry).loadSideMenus()));
        // Whichever built them, the sidebar has its menus and left its placeholder.
        EXPECT_TRUE(sidebar->menusLoaded());
        EXPECT_FALSE(sidebar->menusResolving());
        if (desktop) {
            EXPECT_EQ(desktop->sideMenusAvailable() != untouched, c.desktopAsked);
        }
        if (owner) {
            EXPECT_EQ(owner->sideMenusAvailable() != untouched, c.ownerAsked);
        }
        registry.clear();
        desktop.reset();
        owner.reset();
    }
}

TEST_F(DashboardMenuOwnersTest, TheDesktopDashboardMarksTheSidebarResolvingOnlyWhenAskedTo)
{
    registerAll("d");
    const auto sidebar = primarySecondaryMenusWebController();
    // Seen while the menus are being built: the mark is set before prepareMenus clears it.
    bool markedDuringBuild = false;
    // The watcher only ever turns the mark on, so a brief true during the build is still seen
    // after the flag has gone back to false. The loop has to clear the mark itself.
    auto watch = sidebar->menusResolving.subscribe([&](bool resolving) { markedDuringBuild = markedDuringBuild || resolving; });
    for (const bool shimmer : {false, true}) {
        SCOPED_TRACE(shimmer);
        markedDuringBuild = false;
        sidebar->menusResolving.set(false);
        markedDuringBuild = false;
        // The result is checked straight after the call without an await, so the build has to be
        // finished when loadSideMenus returns.
        desktop->loadSideMenus(shimmer);
        EXPECT_EQ(markedDuringBuild, shimmer);
        EXPECT_FALSE(sidebar->menusResolving());
        EXPECT_TRUE(sidebar->menusLoaded());
    }
}

} // namespace
