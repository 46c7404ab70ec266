// What the sidebar view tests share: a business menu set, unread counts the tests drive, and a
// screen fixture with the encrypted box open and the one sidebar controller holding the menus.
#pragma once

#include "app/core/navigation/sidebar_menu_controller.h"
#include "app/core/secure/secure_store.h"
#include "app/core/services/orders_unread_count.h"
#include "app/core/storage/hive_service.h"
#include "app/core/session/session.h"
#include "app/models/user.h"
#include "framework/registry.h"
#include "support/registered.h"
#include "support/screen_fixture.h"
#include "support/test_box.h"
#include "support/program_probes.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtGui/QEnterEvent>

namespace sidebar_test {

inline DashboardMenuItem child(const char* id, const char* title)
{
    DashboardMenuItem item;
    item.id = QString::fromUtf8(id);
    item.title = QString::fromUtf8(title);
    return item;
}

inline DashboardMenuItemParent menu(const char* id, const char* title, bool actionable = true,
                                    std::vector<DashboardMenuItem> children = {}, const char* showIn = "top",
                                    const char* icon = "")
{
    DashboardMenuItemParent m;
    m.icon = QString::fromUtf8(icon);
    m.id = QString::fromUtf8(id);
    m.title = QString::fromUtf8(title);
    m.isActionable = actionable;
    m.items = std::move(children);
    m.showIn = QString::fromUtf8(showIn);
    return m;
}

// Dashboard (a plain entry), the orders group with its two badged children, reports (shown but
// not actionable), the stock group; at the bottom settings and a non-actionable entry.
inline std::vector<DashboardMenuItemParent> topMenus()
{
    return {menu("ID_BD_PARENT_DASHBOARD", "Dashboard", true, {}, "top", "assets/common/svgs/ic_sidebar_insights.svg"),
            menu("ID_BD_PARENT_ORDERS_AND_FULFILMENT", "Orders and fulfilment", true,
                 {child("ID_BD_ORDERS", "Orders"), child("ID_BD_RESERVATIONS", "Reservations"),
                  child("ID_BDSM_ORDERS_HISTORY", "Sales history")},
                 "top", "assets/common/svgs/ic_sidebar_my_orders.svg"),
            menu("ID_BD_PARENT_REPORTS", "Reports", false), // no icon: the outlined circle
            menu("ID_BD_PARENT_STOCK", "Stock", true, {child("ID_BD_INVENTORY", "Inventory"), child("ID_BD_WASTE", "Waste")},
                 "top", "assets/common/svgs/ic_sidebar_catalog.svg")};
}

inline std::vector<DashboardMenuItemParent> bottomMenus()
{
    return {menu("ID_BD_MANAGE_ROLES", "Roles and access", true, {}, "bottom", "assets/common/svgs/ic_sidebar_settings.svg"),
            menu("ID_BD_BOTTOM_HIDDEN", "Not actionable", false, {}, "bottom")};
}

struct TestUnread final : OrdersUnreadCount {
    const fw::Rx<int>& totalCount() const override { return total; }
    const fw::Rx<int>& reservationCount() const override { return reservations; }
    fw::Rx<int> total{0};
    fw::Rx<int> reservations{0};
};

// The first child of `root` of type T (and that object name, when given); visible ones first.
// The kit's widgets carry no Q_OBJECT, so qobject_cast (and findChild<T>) cannot tell them apart.
template <typename T>
T* childOf(QWidget* root, const QString& name = {})
{
    if (!root)
        return nullptr;
    T* hidden = nullptr;
    for (QWidget* widget : root->findChildren<QWidget*>(name)) {
        if (T* typed = dynamic_cast<T*>(widget)) {
            if (widget->isVisible())
                return typed;
            if (!hidden)
                hidden = typed;
        }
    }
    return hidden;
}

// Sends the pointer into or out of a widget, as a move of the mouse would.
inline void hover(QWidget* widget, bool inside)
{
    if (inside) {
        QEnterEvent event(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QCoreApplication::sendEvent(widget, &event);
    } else {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(widget, &event);
    }
}

class SidebarScreenTest : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(testsupport::openTestBox(secure, dir.path() + QStringLiteral("/appdata")));
        Session::userLoginInState().set(true);
        // A role that passes every menu check, so that clicks reach their actions.
        User admin;
        admin.name = QStringLiteral("Amira Haddad");
        admin.role = QStringLiteral("SYSTEM_ADMIN");
        Session::storeLoggedInUser(admin);
        controller = primarySecondaryMenusWebController();
        install(topMenus(), bottomMenus());
    }
    void TearDown() override
    {
        // Signing out resets the controller, which views may answer by letting go of it: it is
        // still held here while that runs.
        Session::resetForTests();
        auto& registry = fw::Registry::instance();
        registry.remove<SidebarMenus>({}, fw::Registry::RemoveMode::Force);
        registry.remove<PrimaryAndSecondaryMenuWidgetForWebController>({}, fw::Registry::RemoveMode::Force);
        controller.reset();
        HiveServiceProbe::reset();
    }

    void install(std::vector<DashboardMenuItemParent> tops, std::vector<DashboardMenuItemParent> bottoms)
    {
        controller->expandedStates.set(std::vector<bool>(tops.size(), false));
        controller->topMenus.set(std::move(tops));
        controller->bottomMenus.set(std::move(bottoms));
        controller->menusResolving.set(false);
        controller->menusLoaded.set(true);
    }

    // Many plain entries, so that a list is taller than the window and scrolls.
    static std::vector<DashboardMenuItemParent> manyMenus(int count)
    {
        std::vector<DashboardMenuItemParent> menus;
        for (int i = 0; i < count; ++i) {
            DashboardMenuItemParent m = menu("", "");
            m.id = QStringLiteral("ID_BD_ENTRY_%1").arg(i);
            m.title = QStringLiteral("Entry %1").arg(i);
            menus.push_back(m);
        }
        return menus;
    }

    QTemporaryDir dir;
    InMemorySecureStore secure;
    std::shared_ptr<PrimaryAndSecondaryMenuWidgetForWebController> controller;
};

} // namespace sidebar_test
