#include "app/core/navigation/sidebar_menu_controller.h"

#include "app/base/json/json_read.h"
#include "app/core/navigation/navigation_items_content.h"
#include "app/core/navigation/routes.h"
#include "app/core/services/low_stock_alert_service.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/user_session.h"
#include "app/models/business.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/registry.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <algorithm>
#include <stdexcept>

namespace sidebarmenu {

struct MenuRoutes {
    QString menuId;
    QStringList routes;
};

const std::vector<MenuRoutes>& menuRoutes()
{
    static const std::vector<MenuRoutes> table = {
        {QStringLiteral("ID_BD_PARENT_DASHBOARD"), {"/dashboard", "/app/dashboard/admin", "/business/dashboard"}},
        {QStringLiteral("ID_BD_POS"), {"/pos/items", "/pos/select-items"}},
        {QStringLiteral("ID_BD_ORDERS"), {"/orders/workflow", "/orders/online/requests"}},
        {QStringLiteral("ID_BDSM_ORDERS_HISTORY"), {"/reports/salesHistory", "/app/orders/history"}},
        {QStringLiteral("ID_BD_MANAGE_PRODUCTS"), {"/products/listing", "/products/manage"}},
        {QStringLiteral("ID_BD_INVENTORY"), {"/inventory/history", "/inventory/manage"}},
        {QStringLiteral("ID_BD_MANAGE_EXPENSE"), {"/expense/manage", "/expenses/listing"}},
        {QStringLiteral("ID_BD_MANAGE_DOCUMENTS"), {"/documents/manage"}},
        {QStringLiteral("ID_BD_PROMO_CODE"), {"/promos/manage", "/app/promos/manage"}},
        {QStringLiteral("ID_BD_MANAGE_VENDORS"), {"/vendors/manage", "/app/vendors/manage", "/vendors/detail"}},
        {QStringLiteral("ID_BD_SUPPLIER_DEMANDS"), {"/supplier-demands", "/supplier-demands/create"}},
        {QStringLiteral("ID_BD_MANAGE_CUSTOMERS"), {"/customers/manage", "/app/customers/manage"}},
        {QStringLiteral("ID_BD_CREDIT_BOOK"), {"/credit-book/listing"}},
        {QStringLiteral("ID_BD_MANAGE_WASTE"), {"/waste/manage", "/app/waste/history"}},
        {QStringLiteral("ID_BD_MANAGE_ROLES"), {"/roles/manage", "/team/manage"}},
        {QStringLiteral("ID_BD_MANAGE_ON_HOLD_ORDERS"), {"/orders/on-hold/manage-web", "/orders/on-hold/manage"}},
        {QStringLiteral("ID_BD_CUSTOMER_LOYALTY_POINTS"), {"/loyalty/customers", "/loyalty/customers/detail"}},
    };
    return table;
}

QString currentRoute()
{
    const fw::Navigator* navigator = fw::Navigator::root();
    return navigator ? navigator->currentRoute() : QString();
}

QString encodeIndexMap(const std::map<int, int>& map)
{
    QJsonObject object;
    for (const auto& [key, value] : map)
        object.insert(QString::number(key), value);
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Entries whose key is not a number are skipped; a value that is not an integer voids the map.
std::optional<std::map<int, int>> decodeIndexMap(const QString& text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isObject())
        return std::nullopt;
    std::map<int, int> map;
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool isNumber = false;
        const int key = it.key().toInt(&isNumber);
        if (!isNumber)
            continue;
        const double value = it.value().toDouble(0.5);
        if (!it.value().isDouble() || value != double(qint64(value)))
            return std::map<int, int>{};
        map[key] = int(value);
    }
    return map;
}

} // namespace sidebarmenu

PrimaryAndSecondaryMenuWidgetForWebController::PrimaryAndSecondaryMenuWidgetForWebController()
{
    restore();
    m_signedIn = UserSession::userLoginInState().subscribe([this](const bool& signedIn) {
        if (!signedIn)
            resetForSignOut();
    });
    // The business-day gate, when it is there at start, locks day-bound entries while the day
    // is closed.
    if (const auto gate = fw::Registry::instance().find<LowStockDayGate>()) {
        syncDayGate(gate->dayOpen()());
        m_dayGate = gate->dayOpen().subscribe([this](const std::optional<bool>& open) { syncDayGate(open); });
    }
}

void PrimaryAndSecondaryMenuWidgetForWebController::restore()
{
    selectedSectionIndex.set(int(HiveService::getInt(Keys::selectedSectionIndex).value_or(0)));
    selectedChildItem.set(HiveService::getString(Keys::selectedChildItem).value_or(QString()));
    sidebarOpen.set(HiveService::getBool(Keys::sidebarOpen).value_or(true));
    if (const auto map = sidebarmenu::decodeIndexMap(HiveService::getString(Keys::selectedChildMap).value_or(QString())))
        selectedChildMap.set(*map);
}

void PrimaryAndSecondaryMenuWidgetForWebController::prepareMenus(
    const std::vector<std::pair<QString, DashboardMenuItemParent>>& menus, std::vector<DrawerItem> navigationItems)
{
    auto ordered = menus;
    const auto isDashboard = [](const std::pair<QString, DashboardMenuItemParent>& entry) {
        return entry.first == QStringLiteral("dashboardData") || entry.second.id == kDashboardId;
    };
    std::stable_sort(ordered.begin(), ordered.end(), [&](const auto& a, const auto& b) {
        if (isDashboard(a) != isDashboard(b))
            return isDashboard(a);
        return a.second.showOrder < b.second.showOrder;
    });
    std::vector<DashboardMenuItemParent> top;
    std::vector<DashboardMenuItemParent> bottom;
    for (const auto& [key, menu] : ordered)
        (menu.showIn == QStringLiteral("bottom") ? bottom : top).push_back(menu);
    expandedStates.set(std::vector<bool>(top.size(), false));
    topMenus.set(std::move(top));
    bottomMenus.set(std::move(bottom));
    secondaryMenus.set(std::move(navigationItems));
    menusLoaded.set(true);
    menusResolving.set(false);
    bumpRevision();
    if (selectedSectionIndex() == -1 && selectedChildItem().isEmpty())
        autoSelectDashboard();
    syncMenuSelectionWithCurrentRoute();
}

bool PrimaryAndSecondaryMenuWidgetForWebController::isDashboardAvailable() const
{
    return std::any_of(topMenus().begin(), topMenus().end(), [](const auto& m) { return m.id == kDashboardId; });
}

void PrimaryAndSecondaryMenuWidgetForWebController::autoSelectDashboard()
{
    const auto& top = topMenus();
    for (int i = 0; i < int(top.size()); ++i) {
        if (top[size_t(i)].id == kDashboardId) {
            selectedSectionIndex.set(i);
            selectedChildItem.set(kDashboardId);
            return;
        }
    }
    selectFirstAvailableMenu();
}

void PrimaryAndSecondaryMenuWidgetForWebController::selectFirstAvailableMenu()
{
    const auto& top = topMenus();
    for (int i = 0; i < int(top.size()); ++i) {
        const auto& menu = top[size_t(i)];
        if (!menu.items.empty()) {
            selectedSectionIndex.set(i);
            selectedChildItem.set(menu.items.front().id);
            expandOnly(i);
            return;
        }
        if (menu.isActionable) {
            selectedSectionIndex.set(i);
            selectedChildItem.set(menu.id);
            return;
        }
    }
    selectedSectionIndex.set(-1);
    const auto& bottom = bottomMenus();
    selectedChildItem.set(!bottom.empty() && bottom.front().isActionable ? bottom.front().id : QString());
}

void PrimaryAndSecondaryMenuWidgetForWebController::expandOnly(int index)
{
    if (index < 0 || index >= int(expandedStates().size()))
        return;
    expandedStates.update([index](std::vector<bool>& states) {
        for (size_t i = 0; i < states.size(); ++i)
            states[i] = int(i) == index;
    });
}

void PrimaryAndSecondaryMenuWidgetForWebController::selectChildMenu(const DashboardMenuItem& child, int groupIndex)
{
    if (groupIndex < 0 || groupIndex >= int(topMenus().size()))
        return;
    const auto& items = topMenus()[size_t(groupIndex)].items;
    const auto found = std::find(items.begin(), items.end(), child);
    const int position = found == items.end() ? -1 : int(found - items.begin());
    selectedChildItem.set(child.id);
    selectedChildMap.update([&](std::map<int, int>& map) { map[groupIndex] = position; });
    selectedSectionIndex.set(groupIndex);
    expandOnly(groupIndex);
    bumpRevision();
}

std::optional<QString> PrimaryAndSecondaryMenuWidgetForWebController::menuIdForRoute(const QString& route)
{
    for (const auto& row : sidebarmenu::menuRoutes())
        if (row.routes.contains(route))
            return row.menuId;
    return std::nullopt;
}

void PrimaryAndSecondaryMenuWidgetForWebController::syncMenuSelectionWithCurrentRoute()
{
    if (!menusLoaded() || topMenus().empty())
        return;
    const auto id = menuIdForRoute(sidebarmenu::currentRoute());
    if (!id || id->isEmpty() || *id == selectedChildItem())
        return;
    const auto top = topMenus();
    for (int i = 0; i < int(top.size()); ++i) {
        if (top[size_t(i)].id == *id) {
            selectedSectionIndex.set(i);
            selectedChildItem.set(*id);
            bumpRevision();
            persistMenuSelectionOnly();
            return;
        }
        for (const auto& child : top[size_t(i)].items) {
            if (child.id == *id) {
                selectChildMenu(child, i);
                persistMenuSelectionOnly();
                return;
            }
        }
    }
    for (const auto& entry : bottomMenus()) {
        if (entry.id == *id) {
            selectedChildItem.set(*id);
            selectedSectionIndex.set(-1);
            selectedChildMap.set({});
            bumpRevision();
            persistMenuSelectionOnly();
            return;
        }
    }
}

void PrimaryAndSecondaryMenuWidgetForWebController::toggleExpansion(int index)
{
    if (index < 0 || index >= int(expandedStates().size()))
        return;
    const bool wasOpen = expandedStates()[size_t(index)];
    expandedStates.update([&](std::vector<bool>& states) {
        std::fill(states.begin(), states.end(), false);
        states[size_t(index)] = !wasOpen;
    });
    bumpRevision();
    persistMenuSelectionOnly();
}

void PrimaryAndSecondaryMenuWidgetForWebController::toggleSidebar()
{
    sidebarOpen.set(!sidebarOpen());
    HiveService::putBool(Keys::sidebarOpen, sidebarOpen());
}

void PrimaryAndSecondaryMenuWidgetForWebController::syncDayGate(std::optional<bool> dayOpen)
{
    const bool locked = dayOpen.has_value() && !*dayOpen;
    dayLocked.set(locked);
    if (locked)
        bumpRevision();
}

void PrimaryAndSecondaryMenuWidgetForWebController::persistMenuSelectionOnly()
{
    // All puts happen before control returns to the event loop, and the box commits queued
    // writes together, so the stored selection is never half old and half new.
    QStringList expanded;
    for (const bool open : expandedStates())
        expanded << (open ? QStringLiteral("true") : QStringLiteral("false"));
    HiveService::putStringList(Keys::expandedStates, expanded);
    HiveService::putInt(Keys::selectedSectionIndex, selectedSectionIndex());
    HiveService::putString(Keys::selectedChildItem, selectedChildItem());
    HiveService::putBool(Keys::sidebarOpen, sidebarOpen());
    HiveService::putString(Keys::selectedChildMap, sidebarmenu::encodeIndexMap(selectedChildMap()));
    if (!selectedChildItem().isEmpty()) {
        const auto& bottom = bottomMenus();
        const bool isBottom =
            std::any_of(bottom.begin(), bottom.end(), [&](const auto& m) { return m.id == selectedChildItem(); });
        HiveService::putString(Keys::selectedBottomMenu, isBottom ? selectedChildItem() : QString());
    }
}

void PrimaryAndSecondaryMenuWidgetForWebController::resetForSignOut()
{
    topMenus.set({});
    bottomMenus.set({});
    secondaryMenus.set({});
    expandedStates.set({});
    selectedSectionIndex.set(-1);
    selectedChildItem.set({});
    selectedChildMap.set({});
    menusLoaded.set(false);
    menusResolving.set(false);
    dayLocked.set(false);
    bumpRevision();
    if (HiveService::isInitialized()) {
        for (const QString& key : {Keys::expandedStates, Keys::selectedSectionIndex, Keys::selectedChildItem,
                                   Keys::selectedChildMap, Keys::selectedBottomMenu})
            HiveService::remove(key);
    }
}

bool PrimaryAndSecondaryMenuWidgetForWebController::beginSidebarMenusResolve()
{
    menusResolving.set(true);
    return true;
}

QCoro::Task<void> PrimaryAndSecondaryMenuWidgetForWebController::ensureSidebarMenusResolved()
{
    // Menus in place and nobody asked for fresh ones.
    if (!menusResolving() && menusLoaded())
        co_return;
    auto build = m_resolve.run([this] { return resolveOnce(); });
    co_await std::move(build);
}

// A failed build never reaches the user: it is logged and the sidebar gets empty menus, so its
// loading placeholder does not stay forever.
QCoro::Task<void> PrimaryAndSecondaryMenuWidgetForWebController::resolveOnce()
{
    QString failure;
    try {
        if (const auto loader = fw::Registry::instance().find<DashboardSidebarMenuLoader>())
            co_await loader->loadSideMenus();
        else
            prepareMenusDirect();
    } catch (...) {
        failure = fw::describeError(std::current_exception());
    }
    if (!failure.isEmpty()) {
        qWarning("[MORVESSA_TRACE] ensureDashboardSidebarMenus failed: %s", qPrintable(failure));
        releaseSidebarMenusFallback();
    }
    qInfo("[MORVESSA_TRACE] ensureDashboardSidebarMenus done menusLoaded=%s resolving=%s", menusLoaded() ? "true" : "false",
          menusResolving() ? "true" : "false");
}

void PrimaryAndSecondaryMenuWidgetForWebController::prepareMenusDirect()
{
    Business business = UserSession::getDefaultBusiness();
    jsonio::ReadStatus status;
    DashboardMenus menus;
    if (!business.id.isEmpty())
        menus = NavigationItemsContent::getInstance().prepareBusinessDashboardMenus(business, status);
    jsonio::ReadStatus itemsStatus;
    std::vector<DrawerItem> items = NavigationItemsContent::getInstance().prepareNavigationItems(itemsStatus);
    if (!status.ok() || !itemsStatus.ok())
        throw std::runtime_error((status.ok() ? itemsStatus : status).message().toStdString());
    prepareMenus(menus, std::move(items));
}

void PrimaryAndSecondaryMenuWidgetForWebController::releaseSidebarMenusFallback()
{
    prepareMenus({}, {});
}

std::shared_ptr<PrimaryAndSecondaryMenuWidgetForWebController> primarySecondaryMenusWebController()
{
    auto& registry = fw::Registry::instance();
    if (auto existing = registry.find<PrimaryAndSecondaryMenuWidgetForWebController>())
        return existing;
    fw::Registry::PutOptions options;
    options.permanent = true;
    auto controller = registry.put<PrimaryAndSecondaryMenuWidgetForWebController>(
        std::make_shared<PrimaryAndSecondaryMenuWidgetForWebController>(), options);
    registry.put<SidebarMenus>(controller, options);
    return controller;
}
