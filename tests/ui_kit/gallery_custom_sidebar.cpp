#include "app/core/navigation/sidebar_menu_controller.h"
#include "app/core/secure/secure_store.h"
#include "app/core/services/orders_unread_count.h"
#include "app/core/storage/hive_service.h"
#include "app/core/session/session.h"
#include "app/shell/frame/drawer_data.h"
#include "app/shell/frame/morvessa_custom_sidebar.h"
#include "app/shell/frame/primary_secondary_menu_widget.h"
#include "app/models/user.h"
#include "framework/registry.h"
#include "support/test_box.h"
#include "ui_kit/gallery/gallery.h"
#include "ui_kit/sidebar_test_support.h"
#include "support/program_probes.h"

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace gallery_custom_sidebar {

// The box the sidebar controller keeps its state in, a signed-in user for the drawer's header and
// unread counts for the badges, for as long as the section's widget lives.
struct SidebarGalleryServices {
    QTemporaryDir dir;
    InMemorySecureStore secure;
    SidebarGalleryServices()
    {
        testsupport::openTestBox(secure, dir.path() + QStringLiteral("/appdata"));
        User user;
        user.name = QStringLiteral("Amira Haddad");
        user.email = QStringLiteral("amira@harbourgrill.example");
        Session::storeLoggedInUser(user);
        auto unread = std::make_shared<sidebar_test::TestUnread>();
        unread->total.set(128);
        unread->reservations.set(3);
        fw::Registry::instance().remove<OrdersUnreadCount>({}, fw::Registry::RemoveMode::Force);
        fw::Registry::instance().put<OrdersUnreadCount>(unread);
        auto controller = primarySecondaryMenusWebController();
        auto tops = sidebar_test::topMenus();
        controller->expandedStates.set({false, true, false, false});
        controller->topMenus.set(tops);
        controller->bottomMenus.set(sidebar_test::bottomMenus());
        controller->selectedSectionIndex.set(1);
        controller->selectedChildItem.set(QStringLiteral("ID_BD_RESERVATIONS"));
        controller->hoveredParentIndex.set(-1); // the pointer is elsewhere
        controller->hoveredBottomIndex.set(-1);
        controller->menusResolving.set(false);
        controller->menusLoaded.set(true);
    }
    ~SidebarGalleryServices()
    {
        fw::Registry::instance().remove<OrdersUnreadCount>({}, fw::Registry::RemoveMode::Force);
        HiveServiceProbe::reset();
    }
};

} // namespace gallery_custom_sidebar

KIT_GALLERY_SECTION(custom_sidebar, "Custom sidebar, menu list and drawer")
{
    auto* box = new QWidget;
    kitgallery::keep<gallery_custom_sidebar::SidebarGalleryServices>(box);
    auto& compact = kitgallery::keep<fw::Rx<bool>>(box, false);
    auto& rail = kitgallery::keep<fw::Rx<bool>>(box, true);
    auto* row = new QHBoxLayout(box);
    row->setSpacing(16);
    auto* panel = new MorvessaCustomSidebar(compact, box);
    panel->setFixedSize(300, 560);
    row->addWidget(panel, 0, Qt::AlignTop);
    auto* railBar = new MorvessaCustomSidebar(rail, box);
    railBar->setFixedSize(80, 560);
    row->addWidget(railBar, 0, Qt::AlignTop);
    auto* list = new PrimaryAndSecondaryMenuWidgetForWeb(box);
    list->setFixedSize(300, 560);
    row->addWidget(list, 0, Qt::AlignTop);
    // The drawer over a phone-sized screen.
    auto* phone = new QWidget(box);
    phone->setFixedSize(400, 560);
    auto* phoneColumn = new QVBoxLayout(phone);
    phoneColumn->setContentsMargins(0, 0, 0, 0);
    phoneColumn->addWidget(
        new DrawerData(
            {DrawerItem{QStringLiteral("ID_BDSM_MY_ORDERS"), QString(), QStringLiteral("My orders"), QStringLiteral("top"), true},
             DrawerItem{QStringLiteral("ID_BDSM_QR_CODE"), QStringLiteral("assets/common/svgs/ic_sidebar_manage_business.svg"),
                        QStringLiteral("Tables and QR codes"), QStringLiteral("top"), true}},
            phone),
        0, Qt::AlignLeft);
    row->addWidget(phone, 0, Qt::AlignTop);
    row->addStretch(1);
    return box;
}
