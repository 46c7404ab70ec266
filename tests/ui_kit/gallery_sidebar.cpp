// Gallery sections of the large-screen sidebar columns: the business column with an owner's menus
// (prepared from the menu content, the orders group selected, live unread counts), the console
// column with the console menus, and the loading placeholder, once open and once compact.
#include "app/base/json/json_read.h"
#include "app/core/navigation/navigation_items_content.h"
#include "app/core/navigation/sidebar_menu_controller.h"
#include "app/core/secure/secure_store.h"
#include "app/core/services/orders_unread_count.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/session/session_view.h"
#include "app/core/session/session.h"
#include "app/custom_widgets/sidebar/sidebar_menu_shimmer.h"
#include "app/shell/frame/web_shell_side_menu_column.h"
#include "app/theme/custom_font_style.h"
#include "app/models/business.h"
#include "app/models/user.h"
#include "framework/registry.h"
#include "support/fake_session_view.h"
#include "support/test_box.h"
#include "ui_kit/gallery/gallery.h"
#include "support/program_probes.h"

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QHBoxLayout>

namespace gallery_sidebar {

// What the sidebar sections need around them: the large-screen flag, a signed-in owner, an open
// box for the business sidebar, unread counts; all put back when the last section goes.
class SidebarGalleryWorld {
public:
    // Fixed counts for the badges. The getters return references to the members, so the registry's
    // shared pointer to this object must live as long as anyone reads them.
    struct Counts final : OrdersUnreadCount {
        fw::Rx<int> total{12};
        fw::Rx<int> reservations{3};
        const fw::Rx<int>& totalCount() const override { return total; }
        const fw::Rx<int>& reservationCount() const override { return reservations; }
    };

    // Saves the platform flag in the initialiser, before the body overwrites it. The order below
    // matters: the session is registered first, because the menus are then prepared from the
    // session's sources.
    SidebarGalleryWorld() : m_flag(AppPlateform::isWebOrDesktopPlateform)
    {
        AppPlateform::isWebOrDesktopPlateform = true;
        auto& registry = fw::Registry::instance();
        // Held under its concrete type here, so that the user can still be swapped after the
        // session is registered.
        auto session = std::make_shared<testsupport::FakeSessionView>();
        User owner;
        owner.name = QStringLiteral("Nadia Rahman");
        owner.role = QStringLiteral("SUPER_ADMIN");
        session->user = owner;
        Business business;
        business.name = QStringLiteral("Lahore Grill House");
        business.businessType = QStringLiteral("RESTAURANT");
        session->business = business;
        m_session = session;
        registry.remove<SessionView>({}, fw::Registry::RemoveMode::Force);
        registry.put<SessionView>(session);
        registry.remove<OrdersUnreadCount>({}, fw::Registry::RemoveMode::Force);
        registry.put<OrdersUnreadCount>(std::make_shared<Counts>());
        // Storage that is already initialised is left alone. Only when this object opens the box
        // itself does it set m_openedBox, which tells the destructor to reset the storage.
        if (!HiveService::isInitialized()) {
            m_openedBox = testsupport::openTestBox(m_secure, m_dir.path() + QStringLiteral("/appdata"));
            Session::userLoginInState().set(true);
        }
        jsonio::ReadStatus status;
        Business own = business;
        DashboardMenus menus = NavigationItemsContent::prepareBusinessDashboardMenus(MenuSources::fromSession(), own, status);
        primarySecondaryMenusWebController()->prepareMenus(menus, {});
        // Set after prepareMenus, so that a selection made during the preparation cannot replace
        // this one.
        primarySecondaryMenusWebController()->selectedChildItem.set(QStringLiteral("ID_BD_ORDERS"));

        // The console menus belong to another role, so the session shows an admin just while they
        // are prepared. The owner goes back in before any column is built.
        User admin = owner;
        admin.role = QStringLiteral("SYSTEM_ADMIN");
        session->user = admin;
        // Only the exact value "bottom" sends a menu to the lower list; any other value, an empty
        // one included, lands in the upper list. Entries keep the order in which the preparation
        // returns them.
        for (auto& [key, menu] : NavigationItemsContent::prepareSystemAdminDashboardMenus(MenuSources::fromSession(), status))
            (menu.showIn == QLatin1String("bottom") ? m_consoleBottom : m_consoleTop).push_back(menu);
        session->user = owner;
        // The lists are gathered in plain vectors first, so each observable is set once with its
        // full content.
        consoleTop.set(m_consoleTop);
        consoleBottom.set(m_consoleBottom);
        consoleSelected.set(QStringLiteral("ALL_ORDERS_LISTING"));
    }
    // Runs when the last column holding this object has gone. The registered objects are dropped
    // before the storage is reset and the flag restored.
    ~SidebarGalleryWorld()
    {
        auto& registry = fw::Registry::instance();
        registry.remove<SidebarMenus>({}, fw::Registry::RemoveMode::Force);
        registry.remove<PrimaryAndSecondaryMenuWidgetForWebController>({}, fw::Registry::RemoveMode::Force);
        registry.remove<OrdersUnreadCount>({}, fw::Registry::RemoveMode::Force);
        // Another session may have been registered in the meantime; it is removed only if it is
        // still the one put in here.
        if (registry.find<SessionView>() == m_session)
            registry.remove<SessionView>({}, fw::Registry::RemoveMode::Force);
        if (m_openedBox) {
            Session::resetForTests();
            HiveServiceProbe::reset();
        }
        AppPlateform::isWebOrDesktopPlateform = m_flag;
    }

    // Returns the living world or builds a new one. The static pointer is weak, so it does not
    // keep the world alive by itself: the columns do that, and once they are gone the next call
    // starts afresh.
    static std::shared_ptr<SidebarGalleryWorld> shared()
    {
        static std::weak_ptr<SidebarGalleryWorld> current;
        auto world = current.lock();
        if (!world) {
            world = std::make_shared<SidebarGalleryWorld>();
            current = world;
        }
        return world;
    }

    // The console columns receive the addresses of these values, which is why each column must
    // hold the world.
    fw::Rx<std::vector<DashboardMenuItemParent>> consoleTop;
    fw::Rx<std::vector<DashboardMenuItemParent>> consoleBottom;
    fw::Rx<QString> consoleSelected;
    fw::Rx<bool> consoleOpen{true};
    fw::Rx<bool> loaded{true};
    fw::Rx<bool> notLoaded{false};

private:
    bool m_flag;
    bool m_openedBox = false;
    // Members are destroyed after the destructor's body, so the storage is reset before this
    // directory is deleted.
    QTemporaryDir m_dir;
    InMemorySecureStore m_secure;
    std::shared_ptr<SessionView> m_session;
    std::vector<DashboardMenuItemParent> m_consoleTop;
    std::vector<DashboardMenuItemParent> m_consoleBottom;
};

// Builds the three columns side by side. Taking the world first is required, since the business
// column is given no inputs and relies on the menus already prepared in the shared controller.
QWidget* sidebarGalleryRow(bool open)
{
    auto* box = new QWidget;
    box->setFixedHeight(640);
    auto world = SidebarGalleryWorld::shared();
    world->consoleOpen.set(open);
    primarySecondaryMenusWebController()->sidebarOpen.set(open);
    // One scaled width, from 300 when open or 94 when compact, serves all three columns and is
    // rounded because widget widths are whole pixels.
    const int width = qRound(customSizeScaler(open ? 300 : 94));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    // Every column holds the world, so it is put back only after the last column has gone.
    auto add = [&](QWidget* column) {
        kitgallery::keep<std::shared_ptr<SidebarGalleryWorld>>(column, world);
        column->setFixedWidth(width);
        row->addWidget(column);
    };
    add(new WebCustomerCoreSidebarColumn);
    WebShellSideMenuInputs in;
    in.topMenus = &world->consoleTop;
    in.bottomMenus = &world->consoleBottom;
    in.selectedMenuId = &world->consoleSelected;
    in.sidebarOpen = &world->consoleOpen;
    in.menusLoaded = &world->loaded;
    in.userSubtitle = QStringLiteral("Platform Admin");
    add(new WebShellSideMenuColumn(std::move(in)));
    // No menu lists are handed over: menusLoaded is false here, so the column draws its
    // placeholder instead.
    WebShellSideMenuInputs loading;
    loading.sidebarOpen = &world->consoleOpen;
    loading.menusLoaded = &world->notLoaded;
    add(new WebShellSideMenuColumn(std::move(loading)));
    row->addStretch(1);
    return box;
}

} // namespace gallery_sidebar

KIT_GALLERY_SECTION(sidebar_open, "Sidebar columns, open: business, console, loading")
{
    return gallery_sidebar::sidebarGalleryRow(true);
}

KIT_GALLERY_SECTION(sidebar_compact, "Sidebar columns, compact: business, console, loading")
{
    return gallery_sidebar::sidebarGalleryRow(false);
}
