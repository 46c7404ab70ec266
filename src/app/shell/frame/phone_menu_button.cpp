#include "app/shell/frame/phone_menu_button.h"

#include "app/core/navigation/sidebar_menu_controller.h"
#include "app/custom_widgets/controls/themed_looks.h"
#include "app/theme/material_icon.h"
#include "app/theme/app_colors.h"
#include "app/core/constants/routes.h"
#include "framework/async.h"
#include "framework/navigator.h"

#include <QtWidgets/QMenu>

namespace {

// A menu's title as a menu shows it: "&" is a mnemonic there, so it is doubled to show as itself.
QString shownTitle(const QString& title)
{
    QString shown = title;
    return shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

PhoneMenuButton::PhoneMenuButton(QWidget* parent) : QToolButton(parent)
{
    setObjectName(QStringLiteral("phoneMenuButton"));
    setToolTip(QStringLiteral("Menu"));
    setAccessibleName(QStringLiteral("Menu"));
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setPopupMode(QToolButton::InstantPopup);
    setIconSize(QSize(24, 24));
    setIcon(QIcon(materialicons::pixmap(MaterialIcon::menu, 24, AppColors::primary(), devicePixelRatioF())));
    setStyleSheet(QStringLiteral("QToolButton { padding: 6px; } QToolButton::menu-indicator { image: none; }"));
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("phoneMenu"));
    kitlooks::touchMenu(m_menu);
    setMenu(m_menu);
    const auto menus = primarySecondaryMenusWebController();
    auto refillNow = [this](const auto&) { refill(); };
    m_watch += menus->topMenus.subscribe(refillNow);
    m_watch += menus->bottomMenus.subscribe(refillNow);
    m_watch += menus->menusLoaded.subscribe(refillNow);
    // Filled again each time it opens, so it shows the menus as they stand then. The shell may
    // outlive a sign-out, which drops the menus: they are built again for whoever signed in since.
    connect(m_menu, &QMenu::aboutToShow, this, [this] {
        const auto current = primarySecondaryMenusWebController();
        if (!current->menusLoaded.value() && !current->menusResolving.value()) {
            current->beginSidebarMenusResolve();
            fw::spawn(current->ensureSidebarMenusResolved(), QStringLiteral("phone menu"));
        }
        refill();
    });
    refill();
    // The menus of the signed-in user and business: built afresh for a new shell (after a sign-in
    // or a change of business), as the large-screen dashboard does when it opens.
    menus->beginSidebarMenusResolve();
    fw::spawn(menus->ensureSidebarMenusResolved(), QStringLiteral("phone menu"));
}

PhoneMenuButton::~PhoneMenuButton() = default;

namespace {

bool settingsScreenBuilt()
{
    fw::Navigator* navigator = fw::Navigator::root();
    return navigator && navigator->routes().match(Routes::SETTING_SCREEN_OPTIONS);
}

} // namespace

void PhoneMenuButton::refill()
{
    m_menu->clear();
    const auto menus = primarySecondaryMenusWebController();
    std::weak_ptr<PrimaryAndSecondaryMenuWidgetForWebController> weak = menus;
    auto addGroup = [this, weak](const std::vector<DashboardMenuItemParent>& groups) {
        for (const DashboardMenuItemParent& group : groups) {
            // An entry whose screen this build does not have would only open "Page not found".
            if (group.id == PrimaryAndSecondaryMenuWidgetForWebController::kSettingsId && !settingsScreenBuilt())
                continue;
            if (group.items.empty()) {
                QAction* action = m_menu->addAction(shownTitle(group.title));
                action->setObjectName(group.id);
                connect(action, &QAction::triggered, this, [weak, group] {
                    if (auto c = weak.lock())
                        c->handleParentMenuClick(group);
                });
                continue;
            }
            QMenu* sub = m_menu->addMenu(shownTitle(group.title));
            sub->setObjectName(group.id);
            kitlooks::touchMenu(sub);
            for (const DashboardMenuItem& item : group.items) {
                QAction* action = sub->addAction(shownTitle(item.title));
                action->setObjectName(item.id);
                connect(action, &QAction::triggered, this, [weak, item] {
                    if (auto c = weak.lock())
                        c->handleMenuClick(item);
                });
            }
        }
    };
    addGroup(menus->topMenus.value());
    if (!menus->bottomMenus.value().empty())
        m_menu->addSeparator();
    addGroup(menus->bottomMenus.value());
    // Until the menus have loaded the list stays empty; only a role given none is told so.
    if (m_menu->isEmpty() && menus->menusLoaded.value()) {
        // A role given no menu is told whom to ask, not shown an empty list.
        QAction* none = m_menu->addAction(QStringLiteral("No menu options assigned"));
        none->setObjectName(QStringLiteral("phoneMenuNoOptions"));
        none->setEnabled(false);
        m_menu->addAction(QStringLiteral("Ask your manager to assign mobile menu access for your role in Activity Allocation."))
            ->setEnabled(false);
    }
}
