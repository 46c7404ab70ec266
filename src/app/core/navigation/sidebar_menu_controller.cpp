/*
 * Holds the state of the business sidebar and carries it over restarts: menu lists, selection,
 * open group, hover, scroll offset and day lock. The constructor reads the stored state at once
 * and schedules what needs built views; later builds pass through prepareMenus, which sorts the
 * menus into their lists and replaces the old ones. A selection is a pair, an index into the top
 * menus (-1 for a bottom entry) and an id, and the two have to change together. Changes go to the
 * observable values first and are written to storage afterwards as one set. Steps that wait for a
 * frame or timer and use the controller are tied to m_context, so they end with it.
 */
#include "app/core/navigation/sidebar_menu_controller.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/navigation/navigation_items_content.h"
#include "app/core/constants/routes.h"
#include "app/core/business/low_stock_day_gate.h"
#include "app/core/storage/hive_service.h"
#include "app/core/session/session.h"
#include "app/core/session/business_context.h"
#include "app/models/business.h"
#include "framework/async.h"
#include "framework/log.h"
#include "framework/navigator.h"
#include "framework/ports.h"
#include "framework/registry.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonParseError>

#include <boost/json/value.hpp>

#include <algorithm>
#include <stdexcept>

namespace sidebarmenu {

// One menu entry and the routes that light it, usually the large-screen and the mobile form of the
// same screen.
struct MenuRoutes {
    QString menuId;
    QStringList routes;
};

// Read from top to bottom with the first match winning, so a route listed in two rows would light
// the upper one. Detail pages share the row of their list: the vendor detail route keeps
// ID_BD_MANAGE_VENDORS lit. Building it on the first call also avoids relying on the route
// constants being initialised before this file's statics.
const std::vector<MenuRoutes>& menuRoutes()
{
    static const std::vector<MenuRoutes> table = {
        {QStringLiteral("ID_BD_PARENT_DASHBOARD"),
         {Routes::BUSINESS_DASHBOARD_WEB, Routes::DASHBOARD_ADMIN_MOB, Routes::BUSINESS_DASHBOARD}},
        {QStringLiteral("ID_BD_POS"),
         {Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING_WEB, Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING}},
        {QStringLiteral("ID_BD_ORDERS"), {Routes::ORDER_WORKFLOW_WEB, Routes::ONLINE_ORDER_REQUESTS_S1}},
        {QStringLiteral("ID_BDSM_ORDERS_HISTORY"), {Routes::BASIC_SALES_REPORT, Routes::ORDERS_HISTORY_MOB}},
        {QStringLiteral("ID_BD_MANAGE_PRODUCTS"), {Routes::PRODUCTS_LISTING_WEB, Routes::MANAGE_PRODUCT}},
        {QStringLiteral("ID_BD_INVENTORY"), {Routes::INVENTORY_AND_HISTORY_DESKTOP, Routes::MANAGE_INVENTORY}},
        {QStringLiteral("ID_BD_MANAGE_EXPENSE"), {Routes::MANAGE_EXPENSE_WEB, Routes::MANAGE_EXPENSE_MOB}},
        {QStringLiteral("ID_BD_MANAGE_DOCUMENTS"), {Routes::MANAGE_DOCUMENTS_WEB}},
        {QStringLiteral("ID_BD_PROMO_CODE"), {Routes::MANAGE_PROMO_CODE_DESKTOP, Routes::Manage_PROMO_CODE_S1}},
        {QStringLiteral("ID_BD_MANAGE_VENDORS"),
         {Routes::MANAGE_VENDORS_DESKTOP, Routes::MANAGE_VENDORS, Routes::VENDOR_DETAIL_WEB}},
        {QStringLiteral("ID_BD_SUPPLIER_DEMANDS"), {Routes::SUPPLIER_DEMANDS_WEB, Routes::SUPPLIER_DEMAND_CREATE_WEB}},
        {QStringLiteral("ID_BD_MANAGE_CUSTOMERS"), {Routes::MANAGE_CUSTOMERS_DESKTOP, Routes::MANAGE_CUSTOMERS}},
        {QStringLiteral("ID_BD_CREDIT_BOOK"), {Routes::CREDIT_BOOK_LISTING_DESKTOP}},
        {QStringLiteral("ID_BD_MANAGE_WASTE"), {Routes::MANAGE_WASTE_WEB, Routes::MANAGE_WASTE_MOB}},
        {QStringLiteral("ID_BD_MANAGE_ROLES"), {Routes::MANAGE_TEAM_DESKTOP, Routes::MANAGE_TEAM}},
        {QStringLiteral("ID_BD_MANAGE_ON_HOLD_ORDERS"), {Routes::MANAGE_ON_HOLD_ORDERS_WEB, Routes::MANAGE_ON_HOLD_ORDERS}},
        {QStringLiteral("ID_BD_CUSTOMER_LOYALTY_POINTS"),
         {Routes::CUSTOMER_LOYALTY_POINTS_WEB, Routes::CUSTOMER_LOYALTY_DETAIL_WEB}},
    };
    return table;
}

// Empty while there is no root navigator, which callers treat like a route that belongs to no
// menu.
QString currentRoute()
{
    const fw::Navigator* navigator = fw::Navigator::root();
    return navigator ? navigator->currentRoute() : QString();
}

// JSON object keys are text, so the indexes are written as decimal strings: the map 2 to 0 becomes
// {"2":0}, and an empty map becomes {}. decodeIndexMap turns the keys back into numbers.
QString encodeIndexMap(const std::map<int, int>& map)
{
    QJsonObject object;
    for (const auto& [key, value] : map)
        object.insert(QString::number(key), value);
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// What a stored index map gives: a new map, an emptied one (text that does not decode, or a
// value that is not an integer), or nothing to change (JSON that is not an object).
std::optional<std::map<int, int>> decodeIndexMap(const QString& text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    // Empty text ends here too, so a key that was never stored resets the map to an empty one.
    if (error.error != QJsonParseError::NoError || document.isNull())
        return std::map<int, int>{};
    // Valid JSON of another shape, such as [1], gives no map, and restore() then leaves the
    // current value alone.
    if (!document.isObject())
        return std::nullopt;
    std::map<int, int> map;
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool isNumber = false;
        const int key = it.key().toInt(&isNumber);
        // A key that is not an integer costs just its own pair: {"a":1,"2":3} gives the map 2 to
        // 3.
        if (!isNumber)
            continue;
        // The fallback 0.5 has a fraction, so a value that is no number also fails the
        // whole-number test. One bad value empties the whole map: with {"0":1,"2":1.5} the cast
        // gives 1, which differs from 1.5, and the pair for 0 is lost as well.
        const double value = it.value().toDouble(0.5);
        if (!it.value().isDouble() || value != double(qint64(value)))
            return std::map<int, int>{};
        map[key] = int(value);
    }
    return map;
}

// Writes each record as a JSON text of its own, in list order. Separate texts let decodeRecords
// drop one unreadable record and keep its neighbours.
template <typename Record>
QStringList encodeRecords(const std::vector<Record>& records)
{
    QStringList texts;
    for (const Record& record : records)
        texts << QString::fromUtf8(jsonio::toJsonText(record.toMap()));
    return texts;
}

// The stored records that decode; the others are dropped without a word.
template <typename Record>
std::vector<Record> decodeRecords(const QStringList& texts)
{
    std::vector<Record> records;
    for (const QString& text : texts) {
        const auto value = jsonio::parseText(text.toUtf8());
        // Text that does not parse and JSON that is not an object are skipped alike, before
        // fromMap is handed an object.
        if (!value || !value->is_object())
            continue;
        // A new status for each record, so a failed one does not condemn those after it. Dropping
        // a record shifts the later ones up by one place.
        jsonio::ReadStatus status;
        Record record = Record::fromMap(value->as_object(), status);
        if (status.ok())
            records.push_back(std::move(record));
    }
    return records;
}

// At most one scroll repair waits for the next frame, whichever sidebar asked for it.
bool& scrollRepairPending()
{
    // Handed out by reference, so callers both test the flag and assign to it through the call.
    static bool pending = false;
    return pending;
}

} // namespace sidebarmenu

PrimaryAndSecondaryMenuWidgetForWebController::PrimaryAndSecondaryMenuWidgetForWebController()
    : m_context(std::make_unique<QObject>())
{
    // Has to come before restore(), whose scheduled steps jump and repair through the scroll
    // controller.
    ensureScrollControllerReady();
    restore();
    // The business-day gate, when it is there at start, locks day-bound entries while the day
    // is closed.
    if (const auto gate = fw::pending<LowStockDayGate>()) {
        // The state the gate has now is applied directly, and the subscription takes care of later
        // changes. Without a gate at this point, no lock is set from here.
        syncDayGate(gate->dayOpen()());
        // Kept in a member so that the subscription lasts as long as the controller its callback
        // points to.
        m_dayGate = gate->dayOpen().subscribe([this](const std::optional<bool>& open) { syncDayGate(open); });
    }
}

// Stores nothing: the state is written by onClose(). Destroying m_context drops the steps still
// waiting for a frame or a timer.
PrimaryAndSecondaryMenuWidgetForWebController::~PrimaryAndSecondaryMenuWidgetForWebController() = default;

// Used for each step that touches this object, because m_context dies with it; a bare callback
// capturing `this` could run after the controller is gone.
void PrimaryAndSecondaryMenuWidgetForWebController::afterFrame(std::function<void()> step)
{
    fw::afterFrame(m_context.get(), std::move(step));
}

// The delay counts from the next frame, not from the call, so the views get their frame before the
// timer starts. The step is moved into the timer and runs once.
void PrimaryAndSecondaryMenuWidgetForWebController::afterFrameAndDelay(fw::Millis delay, std::function<void()> step)
{
    afterFrame([this, delay, step = std::move(step)]() mutable {
        fw::Clock::instance().singleShot(delay, m_context.get(), std::move(step));
    });
}

// Every read is a synchronous read of the open box, so the restore runs to its end here; what
// must wait for the views (scroll offset, initial navigation, route sync) is scheduled.
void PrimaryAndSecondaryMenuWidgetForWebController::restore()
{
    // First, because the expansion flags below are sized by the number of top menus.
    restoreLists();
    expandedStates.set(std::vector<bool>(topMenus().size(), false));
    // With nothing stored the values are section 0, no child, offset 0 and an open sidebar.
    // Section -1 is a stored value with a meaning, a bottom entry or no selection, so it must not
    // double as the default.
    selectedSectionIndex.set(int(HiveService::getInt(Keys::selectedSectionIndex).value_or(0)));
    selectedChildItem.set(HiveService::getString(Keys::selectedChildItem).value_or(QString()));
    scrollPosition = HiveService::getDouble(Keys::scrollPosition).value_or(0.0);
    sidebarOpen.set(HiveService::getBool(Keys::sidebarOpen).value_or(true));
    const WebSidebarLayout layout =
        restoreWebSidebarLayout(AppPlateform::isWebOrDesktopPlateform, HiveService::getString(Keys::navStyle).value_or(QString()),
                                HiveService::getString(Keys::panelMode).value_or(QString()));
    navStyle.set(layout.style);
    panelMode.set(layout.mode);
    // A stored list of another length belongs to another menu set: every group stays collapsed.
    const QStringList expanded = HiveService::getStringList(Keys::expandedStates).value_or(QStringList());
    // With three groups, "true", "false", "false" opens the first; with four groups the same list
    // is ignored. Any text other than "true" reads as collapsed.
    if (size_t(expanded.size()) == expandedStates().size()) {
        std::vector<bool> states;
        for (const QString& entry : expanded)
            states.push_back(entry == QStringLiteral("true"));
        expandedStates.set(std::move(states));
    }
    hoveredParentIndex.set(int(HiveService::getInt(Keys::hoveredParentIndex).value_or(0)));
    hoveredBottomIndex.set(int(HiveService::getInt(Keys::hoveredBottomIndex).value_or(0)));
    // An absent result leaves the map as it is, whereas an empty map replaces it.
    if (const auto map = sidebarmenu::decodeIndexMap(HiveService::getString(Keys::hoveredChildMap).value_or(QString())))
        hoveredChildMap.set(*map);
    if (const auto map = sidebarmenu::decodeIndexMap(HiveService::getString(Keys::selectedChildMap).value_or(QString())))
        selectedChildMap.set(*map);
    // Set even when the stored lists were empty. From here on ensureSidebarMenusResolved builds
    // nothing unless beginSidebarMenusResolve has asked for fresh menus.
    menusLoaded.set(true);
    bumpRevision();

    // The repair is requested before the jump is timed, so that duplicate sidebar forms are
    // settled when the offset is applied. The offset is read when the timer fires, so scrolling
    // done in the meantime is respected.
    afterFrame([this] {
        scheduleMenuScrollRepairAfterFrame();
        fw::Clock::instance().singleShot(kScrollRestoreDelay, m_context.get(), [this] {
            if (scrollPosition > 0)
                safeJumpTo(scrollPosition);
        });
    });
    // The separately stored bottom id counts only when no selected item was stored, and only if
    // the bottom menu still has that entry.
    if (selectedChildItem().isEmpty()) {
        const QString bottomId = HiveService::getString(Keys::selectedBottomMenu).value_or(QString());
        const auto& bottom = bottomMenus();
        if (!bottomId.isEmpty() && std::any_of(bottom.begin(), bottom.end(), [&](const auto& m) { return m.id == bottomId; })) {
            selectedChildItem.set(bottomId);
            selectedSectionIndex.set(-1);
        }
    }
    // A missing section index has been read as 0, so this applies to a stored -1 without any item.
    if (selectedSectionIndex() == -1 && selectedChildItem().isEmpty())
        autoSelectDashboard();
    // Both steps wait for the views: the first may open a screen after a restart, the second
    // lights the entry of whatever screen is then shown.
    scheduleInitialMenuNavigationAfterRestoreIfNeeded();
    afterFrameAndDelay(kRouteSyncDelay, [this] { syncMenuSelectionWithCurrentRoute(); });
}

// A list that was never stored becomes an empty one, so the menus are replaced in either case.
void PrimaryAndSecondaryMenuWidgetForWebController::restoreLists()
{
    topMenus.set(
        sidebarmenu::decodeRecords<DashboardMenuItemParent>(HiveService::getStringList(Keys::topMenus).value_or(QStringList())));
    bottomMenus.set(sidebarmenu::decodeRecords<DashboardMenuItemParent>(
        HiveService::getStringList(Keys::bottomMenus).value_or(QStringList())));
    secondaryMenus.set(
        sidebarmenu::decodeRecords<DrawerItem>(HiveService::getStringList(Keys::secondaryMenus).value_or(QStringList())));
}

// Replaces the three lists in one go and puts the sidebar into its loaded state. The key of each
// pair serves to recognise the dashboard and is then dropped.
void PrimaryAndSecondaryMenuWidgetForWebController::prepareMenus(
    const std::vector<std::pair<QString, DashboardMenuItemParent>>& menus, std::vector<DrawerItem> navigationItems)
{
    ensureScrollControllerReady();
    // A copy to sort, since the caller's list is const.
    auto ordered = menus;
    const auto isDashboard = [](const std::pair<QString, DashboardMenuItemParent>& entry) {
        return entry.first == QStringLiteral("dashboardData") || entry.second.id == kDashboardId;
    };
    // The dashboard comes first whatever its showOrder, the rest follow by showOrder, and equal
    // numbers keep the order they arrived in. Orders with 1, POS with 2 and the dashboard with 9
    // end up as dashboard, orders, POS.
    std::stable_sort(ordered.begin(), ordered.end(), [&](const auto& a, const auto& b) {
        if (isDashboard(a) != isDashboard(b))
            return isDashboard(a);
        return a.second.showOrder < b.second.showOrder;
    });
    std::vector<DashboardMenuItemParent> top;
    std::vector<DashboardMenuItemParent> bottom;
    // Just the exact text "bottom" sends a menu down; an empty or unknown value puts it into the
    // top list.
    for (const auto& [key, menu] : ordered)
        (menu.showIn == QStringLiteral("bottom") ? bottom : top).push_back(menu);
    // Must precede the move of `top`, whose size is not to be relied on afterwards. Flags and
    // groups have to agree in number, as both are indexed by group; a rebuild therefore collapses
    // the groups.
    expandedStates.set(std::vector<bool>(top.size(), false));
    topMenus.set(std::move(top));
    bottomMenus.set(std::move(bottom));
    secondaryMenus.set(std::move(navigationItems));
    menusLoaded.set(true);
    // Ends a request made by beginSidebarMenusResolve, also when the new lists are empty.
    menusResolving.set(false);
    bumpRevision();
    afterFrame([this] { scheduleMenuScrollRepairAfterFrame(); });
    // Nothing selected, not even a section: the landing entry is. A first run's box reads its
    // section index as 0, so there the route sync below decides what is lit.
    if (selectedSectionIndex() == -1 && selectedChildItem().isEmpty())
        autoSelectDashboard();
    afterFrame([this] { syncMenuSelectionWithCurrentRoute(); });
}

// Changes the selection without opening a screen. When the top menus have no dashboard, the choice
// passes to selectFirstAvailableMenu.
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

// Walks the top groups in order and stops at the first that offers something: its first child if
// it has children, else the group itself if it is actionable. With an inert empty group followed
// by one holding A and B, the result is section 1, item A and that group open.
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
    // No top menu can be selected: the section becomes -1 and the first bottom entry is taken if
    // it is actionable. Otherwise the item stays empty, meaning nothing is selected.
    selectedSectionIndex.set(-1);
    const auto& bottom = bottomMenus();
    selectedChildItem.set(!bottom.empty() && bottom.front().isActionable ? bottom.front().id : QString());
}

// Opens one group and closes the others: index 1 of three gives false, true, false. An index
// outside the list changes nothing, so a caller may pass the -1 of a bottom entry.
void PrimaryAndSecondaryMenuWidgetForWebController::expandOnly(int index)
{
    if (index < 0 || index >= int(expandedStates().size()))
        return;
    std::vector<bool> states = expandedStates();
    for (size_t i = 0; i < states.size(); ++i)
        states[i] = int(i) == index;
    expandedStates.set(std::move(states)); // an unchanged list notifies nobody
}

// Lights a child and opens its group. For the second item of group 2 it sets the item's id,
// section 2, position 1 in selectedChildMap and leaves just group 2 open. An index without a group
// changes nothing.
void PrimaryAndSecondaryMenuWidgetForWebController::selectChildMenu(const DashboardMenuItem& child, int groupIndex)
{
    if (groupIndex < 0 || groupIndex >= int(topMenus().size()))
        return;
    const auto& items = topMenus()[size_t(groupIndex)].items;
    // Compares whole items, while callers match by id. When no item equals `child` the position is
    // recorded as -1, and the selection by id still takes effect.
    const auto found = std::find(items.begin(), items.end(), child);
    const int position = found == items.end() ? -1 : int(found - items.begin());
    selectedChildItem.set(child.id);
    auto map = selectedChildMap();
    map[groupIndex] = position;
    selectedChildMap.set(std::move(map));
    selectedSectionIndex.set(groupIndex);
    expandOnly(groupIndex);
    // Done here, so callers need not bump the revision again; after selectParentMenu and
    // selectBottomMenu that is left to the caller.
    bumpRevision();
}

// Lights a top entry itself, with its own id in the place of a child's. Open groups stay as they
// are, and an id missing from the top menus changes nothing.
void PrimaryAndSecondaryMenuWidgetForWebController::selectParentMenu(const DashboardMenuItemParent& parent)
{
    const auto& top = topMenus();
    for (int i = 0; i < int(top.size()); ++i) {
        if (top[size_t(i)].id == parent.id) {
            selectedSectionIndex.set(i);
            selectedChildItem.set(parent.id);
            return;
        }
    }
}

// A bottom entry belongs to no group, hence section -1 and an emptied map of selected children.
void PrimaryAndSecondaryMenuWidgetForWebController::selectBottomMenu(const DashboardMenuItemParent& entry)
{
    selectedChildItem.set(entry.id);
    selectedSectionIndex.set(-1);
    selectedChildMap.set({});
}

// Compares the whole route text, case included, so a route carrying anything extra finds no menu.
std::optional<QString> PrimaryAndSecondaryMenuWidgetForWebController::menuIdForRoute(const QString& route)
{
    for (const auto& row : sidebarmenu::menuRoutes())
        if (row.routes.contains(route))
            return row.menuId;
    return std::nullopt;
}

// Brings the lit entry in line with the shown screen, for navigation that did not start from a
// sidebar click. It opens nothing.
void PrimaryAndSecondaryMenuWidgetForWebController::syncMenuSelectionWithCurrentRoute()
{
    if (!menusLoaded() || topMenus().empty())
        return;
    // A route outside the table keeps the selection where it is, so the entry that opened a
    // page of its own stays lit over it.
    const std::optional<QString> id = menuIdForRoute(sidebarmenu::currentRoute());
    // Already lit is the usual outcome after a click; returning here spares a storage write and a
    // rebuild for each repeated sync.
    if (!id || id->isEmpty() || *id == selectedChildItem())
        return;
    // A copy, since selecting notifies listeners, and the references used in the loop must survive
    // a list replaced by one of them.
    const auto top = topMenus();
    for (int i = 0; i < int(top.size()); ++i) {
        // A group's own id is tested before its children, and the top list before the bottom one.
        // If the menu is in neither, for instance because this user's menus lack it, the selection
        // stays.
        if (top[size_t(i)].id == *id) {
            selectParentMenu(top[size_t(i)]);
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
            selectBottomMenu(entry);
            bumpRevision();
            persistMenuSelectionOnly();
            return;
        }
    }
}

// Closes the other groups as well, so at most one is open: from true, false, false, toggling 1
// gives false, true, false, and toggling 1 again closes them all.
void PrimaryAndSecondaryMenuWidgetForWebController::toggleExpansion(int index)
{
    if (index < 0 || index >= int(expandedStates().size()))
        return;
    // Taken before the list changes its height, which can move the offset.
    saveScrollPosition();
    const bool wasOpen = expandedStates()[size_t(index)];
    std::vector<bool> states(expandedStates().size(), false);
    states[size_t(index)] = !wasOpen;
    expandedStates.set(std::move(states));
    bumpRevision();
    afterFrame([this] {
        persistMenuSelectionOnly();
        if (!AppPlateform::isWebOrDesktopPlateform)
            restoreScrollPosition();
    });
}

// Written at once instead of after a frame. Panel mode and style go along because restore()
// rebuilds the layout from those two texts together.
void PrimaryAndSecondaryMenuWidgetForWebController::toggleSidebar()
{
    sidebarOpen.set(!sidebarOpen());
    HiveService::putBool(Keys::sidebarOpen, sidebarOpen());
    HiveService::putString(Keys::panelMode, webSidebarPanelModeStoreText(panelMode()));
    HiveService::putString(Keys::navStyle, webSidebarNavStyleStoreText(navStyle()));
}

// Hover follows the pointer after the frame, so pointer movement never changes state while the
// rows are being built, and an unchanged value touches nothing.
void PrimaryAndSecondaryMenuWidgetForWebController::setHoveredParentIndex(int index)
{
    if (index == hoveredParentIndex())
        return;
    afterFrame([this, index] { hoveredParentIndex.set(index); });
}

void PrimaryAndSecondaryMenuWidgetForWebController::setSidebarChildRowHover(int parentIndex, int childIndex)
{
    const auto& map = hoveredChildMap();
    if (const auto it = map.find(parentIndex); it != map.end() && it->second == childIndex)
        return;
    afterFrame([this, parentIndex, childIndex] {
        // Read again inside the step, so two rows of different groups hovered before the same
        // frame both end up in the map.
        auto next = hoveredChildMap();
        next[parentIndex] = childIndex;
        hoveredChildMap.set(std::move(next));
    });
}

void PrimaryAndSecondaryMenuWidgetForWebController::syncDayGate(std::optional<bool> dayOpen)
{
    // Three states become two: just a known closed day locks. An unknown state leaves the entries
    // usable.
    const bool locked = dayOpen.has_value() && !*dayOpen;
    dayLocked.set(locked);
    if (locked)
        bumpRevision();
}

// ---- scroll offset

void PrimaryAndSecondaryMenuWidgetForWebController::ensureScrollControllerReady()
{
    // Does nothing when one exists, so the constructor and prepareMenus can both call it; after
    // onClose() has released the old one, prepareMenus creates a new one. The callback may hold
    // `this` because the controller owns the scroll object.
    if (!m_scroll)
        m_scroll = std::make_unique<SidebarMenuScrollController>([this] { onMenuScrollForPersist(); });
}

// Follows the list in memory alone. Writing on each scroll movement is avoided; the save methods
// store the value later.
void PrimaryAndSecondaryMenuWidgetForWebController::onMenuScrollForPersist()
{
    if (const auto offset = getSafeScrollPosition())
        scrollPosition = *offset;
}

// Empty without a scroll controller or when that has no single offset to give. Callers then keep
// the last known scrollPosition instead of overwriting it with 0.
std::optional<double> PrimaryAndSecondaryMenuWidgetForWebController::getSafeScrollPosition() const
{
    return m_scroll ? m_scroll->singleOffset() : std::nullopt;
}

void PrimaryAndSecondaryMenuWidgetForWebController::saveScrollPosition()
{
    const auto offset = getSafeScrollPosition();
    if (!offset)
        return;
    scrollPosition = *offset;
    // The value in memory is updated even while the box is not open; only the write is skipped.
    if (HiveService::isInitialized())
        HiveService::putDouble(Keys::scrollPosition, scrollPosition);
}

// The offset is read when the timer fires, not at the call. An offset of 0 needs no jump, as it is
// the top of the list.
void PrimaryAndSecondaryMenuWidgetForWebController::restoreScrollPosition()
{
    afterFrameAndDelay(kScrollRestoreDelay, [this] {
        if (scrollPosition > 0)
            safeJumpTo(scrollPosition);
    });
}

// Remembered first, so the offset is kept for the next save even when there is no scroll
// controller to move.
void PrimaryAndSecondaryMenuWidgetForWebController::safeJumpTo(double offset)
{
    scrollPosition = offset;
    if (m_scroll)
        m_scroll->jumpTo(offset);
}

void PrimaryAndSecondaryMenuWidgetForWebController::scheduleMenuScrollRepairAfterFrame()
{
    if (sidebarmenu::scrollRepairPending())
        return;
    // Set before both steps are queued, so further requests in the same frame return above.
    sidebarmenu::scrollRepairPending() = true;
    // Cleared even when this controller is gone by then, so a later one can repair again.
    fw::afterFrame(nullptr, [] { sidebarmenu::scrollRepairPending() = false; });
    afterFrame([this] { resetMenuScrollIfMultipleClients(); });
}

// Two sidebar forms built at once both follow the list offset; the newest form is the one shown,
// so it alone stays attached and takes the offset the first one had.
void PrimaryAndSecondaryMenuWidgetForWebController::resetMenuScrollIfMultipleClients()
{
    // With fewer than two attached forms there is nothing to settle, and the offset is left
    // untouched.
    if (!m_scroll || m_scroll->clientCount() < 2)
        return;
    // Has to be read before keepNewestOnly detaches the first form. If that stood at 240, the
    // newest form is moved to 240 in the next frame; without an offset of its own, the last
    // remembered one is used.
    const double kept = m_scroll->firstOffset().value_or(scrollPosition);
    m_scroll->keepNewestOnly();
    scrollPosition = kept;
    afterFrame([this, kept] { safeJumpTo(kept); });
}

// ---- storage

// Every put happens before control returns to the event loop, and the box commits what was
// queued in one turn as one transaction: the stored state is never half old and half new.
void PrimaryAndSecondaryMenuWidgetForWebController::writeSelectionKeys()
{
    QStringList expanded;
    // Stored as the texts "true" and "false", the form restore() compares with.
    for (const bool open : expandedStates())
        expanded << (open ? QStringLiteral("true") : QStringLiteral("false"));
    HiveService::putString(Keys::panelMode, webSidebarPanelModeStoreText(panelMode()));
    HiveService::putString(Keys::navStyle, webSidebarNavStyleStoreText(navStyle()));
    HiveService::putStringList(Keys::expandedStates, expanded);
    HiveService::putInt(Keys::selectedSectionIndex, selectedSectionIndex());
    HiveService::putString(Keys::selectedChildItem, selectedChildItem());
    HiveService::putDouble(Keys::scrollPosition, scrollPosition);
    HiveService::putBool(Keys::sidebarOpen, sidebarOpen());
    HiveService::putString(Keys::hoveredChildMap, sidebarmenu::encodeIndexMap(hoveredChildMap()));
    HiveService::putInt(Keys::hoveredParentIndex, hoveredParentIndex());
    HiveService::putInt(Keys::hoveredBottomIndex, hoveredBottomIndex());
    HiveService::putString(Keys::selectedChildMap, sidebarmenu::encodeIndexMap(selectedChildMap()));
    // A top selection clears the stored bottom id, a bottom one stores it. An empty selection
    // leaves the old id in place, and that is the case in which restore() falls back on it.
    if (!selectedChildItem().isEmpty()) {
        const auto& bottom = bottomMenus();
        const bool isBottom =
            std::any_of(bottom.begin(), bottom.end(), [&](const auto& m) { return m.id == selectedChildItem(); });
        HiveService::putString(Keys::selectedBottomMenu, isBottom ? selectedChildItem() : QString());
    }
}

// Leaves the menu lists out, as a click does not change them; saveMenuStateToStorage writes those
// too. Without a readable offset the last known one is stored.
void PrimaryAndSecondaryMenuWidgetForWebController::persistMenuSelectionOnly()
{
    if (const auto offset = getSafeScrollPosition())
        scrollPosition = *offset;
    writeSelectionKeys();
}

// Lists and selection are written in the same turn, since the stored indexes and expansion flags
// only make sense with the lists they were made for.
void PrimaryAndSecondaryMenuWidgetForWebController::saveMenuStateToStorage()
{
    if (const auto offset = getSafeScrollPosition())
        scrollPosition = *offset;
    HiveService::putStringList(Keys::topMenus, sidebarmenu::encodeRecords(topMenus()));
    HiveService::putStringList(Keys::bottomMenus, sidebarmenu::encodeRecords(bottomMenus()));
    HiveService::putStringList(Keys::secondaryMenus, sidebarmenu::encodeRecords(secondaryMenus()));
    writeSelectionKeys();
}

// Saving comes first because it reads the offset from m_scroll. After the release, the scroll
// methods find no controller and fall back on the remembered offset.
void PrimaryAndSecondaryMenuWidgetForWebController::onClose()
{
    if (HiveService::isInitialized())
        saveMenuStateToStorage();
    if (m_scroll) {
        m_scroll->dispose();
        m_scroll.reset();
    }
}

// Asks for fresh menus: with this flag set, ensureSidebarMenusResolved goes past its early return
// even though menus are loaded. prepareMenus clears it.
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
    // Carries the error text out of the catch block, so the fallback runs after the exception has
    // been dealt with. Empty means the build succeeded.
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
        qCWarning(lcNavigation, "[MORVESSA_TRACE] ensureDashboardSidebarMenus failed: %s", qPrintable(failure));
        // The empty menus count as loaded, so the build is not repeated until
        // beginSidebarMenusResolve asks for it.
        releaseSidebarMenusFallback();
    }
    qCInfo(lcNavigation, "[MORVESSA_TRACE] ensureDashboardSidebarMenus done menusLoaded=%s resolving=%s",
           menusLoaded() ? "true" : "false", menusResolving() ? "true" : "false");
}

void PrimaryAndSecondaryMenuWidgetForWebController::prepareMenusDirect()
{
    prepareMenusFor(BusinessContext::getDefaultBusiness());
}

void PrimaryAndSecondaryMenuWidgetForWebController::prepareMenusFor(const Business& business)
{
    jsonio::ReadStatus status;
    DashboardMenus menus;
    // Without a business there are no dashboard menus, but the navigation items below are still
    // prepared.
    if (!business.id.isEmpty()) {
        Business shown = business; // the menu content may fill in the business's defaults
        menus = NavigationItemsContent::getInstance().prepareBusinessDashboardMenus(shown, status);
    }
    // A status of its own for the items, so a failure in the menus is not mixed up with one here;
    // when both fail, the menus' message is reported.
    jsonio::ReadStatus itemsStatus;
    std::vector<DrawerItem> items = NavigationItemsContent::getInstance().prepareNavigationItems(itemsStatus);
    // Thrown before prepareMenus is reached, so a failed build leaves the present menus in place.
    // resolveOnce catches it; another caller has to expect it.
    if (!status.ok() || !itemsStatus.ok())
        throw std::runtime_error((status.ok() ? itemsStatus : status).message().toStdString());
    prepareMenus(menus, std::move(items));
}

// Going through prepareMenus with nothing also sets menusLoaded and clears menusResolving, which
// is what ends the loading state.
void PrimaryAndSecondaryMenuWidgetForWebController::releaseSidebarMenusFallback()
{
    prepareMenus({}, {});
}

// Creates the controller on the first call and hands out the same one afterwards. It is registered
// only once its constructor has finished, so the constructor must not call this function: it would
// find none and build another.
std::shared_ptr<PrimaryAndSecondaryMenuWidgetForWebController> primarySecondaryMenusWebController()
{
    auto& registry = fw::Registry::instance();
    if (auto existing = registry.find<PrimaryAndSecondaryMenuWidgetForWebController>())
        return existing;
    fw::Registry::PutOptions options;
    options.permanent = true;
    auto controller = registry.put<PrimaryAndSecondaryMenuWidgetForWebController>(
        std::make_shared<PrimaryAndSecondaryMenuWidgetForWebController>(), options);
    // The same object under a second type, so code that looks up SidebarMenus shares this state
    // instead of getting a copy.
    registry.put<SidebarMenus>(controller, options);
    return controller;
}
