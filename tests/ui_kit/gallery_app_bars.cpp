#include "app/core/secure/secure_store.h"
#include "app/core/session/session_view.h"
#include "app/core/storage/hive_service.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/shell/frame/custom_header.h"
#include "app/shell/frame/profile_menu_destinations.h"
#include "app/shell/frame/profile_popup_menu.h"
#include "app/shell/frame/top_bar_quick_options.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "framework/registry.h"
#include "support/fake_session_view.h"
#include "support/program_probes.h"
#include "support/test_box.h"
#include "ui_kit/gallery/gallery.h"

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QVBoxLayout>

namespace gallery_app_bars {

// A menu controller at rest: prepared is true and resolving is false, so there is no waiting state
// to draw. The selected id is that of the first item Services puts under sales, so the selection
// points at a menu that exists, and with empty handlers it stays there.
struct GalleryMenus final : TopBarMenuController {
    fw::Rx<bool> prepared{true};
    fw::Rx<bool> resolving{false};
    fw::Rx<std::vector<DashboardMenuItemParent>> menus;
    fw::Rx<QString> selected{QStringLiteral("ID_BD_POS")};
    const fw::Rx<bool>& menusPrepared() const override { return prepared; }
    const fw::Rx<bool>& resolvingMenus() const override { return resolving; }
    const fw::Rx<std::vector<DashboardMenuItemParent>>& topMenus() const override { return menus; }
    const fw::Rx<QString>& selectedMenuId() const override { return selected; }
    void handleParentMenuClick(const DashboardMenuItemParent&) override {}
    void handleMenuClick(const DashboardMenuItem&) override {}
    void toggleSidebar() override {}
};

// Twelve orders and no reservations, so a two-digit count and a zero are both at hand.
struct GalleryUnread final : OrdersUnreadCount {
    fw::Rx<int> count{12};
    fw::Rx<int> reservations{0};
    const fw::Rx<int>& totalCount() const override { return count; }
    const fw::Rx<int>& reservationCount() const override { return reservations; }
};

// With expandWidth off the button does not claim the full width, so two of them can stand side by
// side in a bar. The parent may be null.
QWidget* smallAction(const QString& label, QWidget* parent)
{
    return new CustomButtonNew(
        label, [] {}, {.buttonPadding = QMargins(12, 6, 12, 6), .expandWidth = false}, parent);
}

// A side menu for the headers to be handed, and a business and an unread count registered for the
// header's quick options while the section is built (the widgets keep what they read).
struct Services {
    // Held by shared pointer because the headers it is passed to outlive this object.
    std::shared_ptr<GalleryMenus> menus = std::make_shared<GalleryMenus>();

    // The member initialisers have run before this body, so dir and secure are ready for use
    // although they are declared further down, and what the body writes to the flags is not
    // overwritten.
    Services()
    {
        DashboardMenuItemParent dashboard;
        dashboard.id = QStringLiteral("ID_BD_PARENT_DASHBOARD");
        dashboard.isActionable = true;
        DashboardMenuItemParent sales;
        sales.id = QStringLiteral("ID_BD_SALES");
        for (const char* id : {"ID_BD_POS", "ID_BD_ORDERS", "ID_BD_MANAGE_TABLES", "ID_BD_INVENTORY"}) {
            DashboardMenuItem item;
            item.id = QString::fromLatin1(id);
            sales.items.push_back(item);
        }
        // The braces copy both parents, so the items must be in sales before this call. The
        // dashboard is actionable and has no items; sales has four.
        menus->menus.set({dashboard, sales});
        auto session = std::make_shared<testsupport::FakeSessionView>();
        session->business = Business{};
        session->business->id = QStringLiteral("b-1");
        auto& registry = fw::Registry::instance();
        registry.put<SessionView>(session);
        registry.put<OrdersUnreadCount>(std::make_shared<GalleryUnread>());
        // The header reads the signed-in state from the box: a box of its own when no section
        // or test before it left one open, so the section draws in any order.
        if (!HiveService::isInitialized())
            openedBox = testsupport::openTestBox(secure, dir.path() + QStringLiteral("/appdata"));
        // The program installs its account menu at start, so its headers always show the account
        // photo: installed here too when no test before left it, and taken away again after.
        if (!HeaderMenus::instance().profile) {
            // Asked before registerProfileMenu, since afterwards it could not be told whether the
            // destinations were there already. The destructor removes them only when this is
            // false.
            hadDestinations = registry.isRegistered<ProfileMenuDestinations>();
            registerProfileMenu();
            installedProfileMenu = true;
        }
    }
    // Runs as the headers builder returns, with the headers built and still alive. The session and
    // the unread count are removed in every case, the profile menu and the storage only when this
    // object set them up. The storage is reset in the body because dir and secure are destroyed
    // after it, and QTemporaryDir then deletes its folder.
    ~Services()
    {
        auto& registry = fw::Registry::instance();
        registry.remove<SessionView>({}, fw::Registry::RemoveMode::Force);
        registry.remove<OrdersUnreadCount>({}, fw::Registry::RemoveMode::Force);
        if (installedProfileMenu) {
            HeaderMenus::instance().profile = nullptr;
            if (!hadDestinations)
                registry.remove<ProfileMenuDestinations>({}, fw::Registry::RemoveMode::Force);
        }
        if (openedBox)
            HiveServiceProbe::reset();
    }
    QTemporaryDir dir;
    InMemorySecureStore secure;
    bool openedBox = false;
    bool installedProfileMenu = false;
    bool hadDestinations = false;
};

} // namespace gallery_app_bars

KIT_GALLERY_SECTION(app_bars, "App bars")
{
    auto* box = new QWidget;
    // A fixed width gives the long title further down the same limit on every run.
    box->setFixedWidth(720);
    auto* column = new QVBoxLayout(box);
    column->setSpacing(18);
    column->addWidget(new CustomAppBarCustom([] {}, QStringLiteral("Manage Products"), {}, box));
    // The actions are made without a parent, because the bar that takes them does not exist yet
    // while its arguments are evaluated.
    column->addWidget(new CustomAppBarCustom([] {}, QStringLiteral("Sales history"),
                                             {.description = QStringLiteral("Every paid order of the main branch, newest first"),
                                              .actions = {gallery_app_bars::smallAction(QStringLiteral("Export"), nullptr),
                                                          gallery_app_bars::smallAction(QStringLiteral("Add expense"), nullptr)}},
                                             box));
    // The opposite case: an empty back callback goes with a hidden back button, and the title is
    // too long to sit comfortably beside its action.
    column->addWidget(new CustomAppBarCustom(
        {}, QStringLiteral("A very long title for the staff attendance report of the whole month of December"),
        {.showBackButton = false,
         .addActionButtonsPadding = false,
         .actions = {gallery_app_bars::smallAction(QStringLiteral("Print"), nullptr)}},
        box));
    column->addWidget(new CustomAppBarForPopup([] {}, QStringLiteral("Chicken Karahi"), {}, box));
    column->addSpacing(8);
    column->addWidget(new CustomAppBarForPopup([] {}, QStringLiteral("Your cart"), {.flatStyle = true}, box));
    return box;
}

KIT_GALLERY_SECTION(headers, "Headers")
{
    // A local on purpose: it must be there before the first header is constructed, and its
    // destructor clears the registry again once the box is finished.
    gallery_app_bars::Services services;
    auto* box = new QWidget;
    box->setFixedWidth(1100);
    auto* column = new QVBoxLayout(box);
    column->setSpacing(18);
    column->addWidget(new CustomHeaderForLoggedInUser({.onFavouritesClick = [] {}, .topBarMenu = services.menus}, box));
    column->addWidget(new CustomHeaderForLoggedInUser(
        {.onFavouritesClick = [] {}, .favouritesFilterApplied = true, .topBarMenu = services.menus}, box));
    // The form for the web shell's top band. It is given its height here, as no shell surrounds it
    // in the gallery.
    auto* embedded = new CustomHeaderForLoggedInUser(
        {.embedInWebShellTopBand = true, .showWebSidebarMenuButton = true, .topBarMenu = services.menus}, box);
    embedded->setFixedHeight(64);
    column->addWidget(embedded);
    column->addWidget(new SelectedLocationWithAuthOptionsHeader({.onLogIn = [] {}}, box));
    return box;
}
