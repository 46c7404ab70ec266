/*
 * Runs the order listing: it loads businesses and then orders, sorts the rows into tabs, and turns
 * clicks into filtering, opening, deleting and restoring. Loaded rows live in m_tabRows and the
 * orders behind them in m_orderById; filterList derives orderList from the selected tab, and
 * paging and ticks work on orderList. Order loads, backup reads and order openings each have their
 * own guard, and a result whose ticket is outdated is dropped. A delete or restore that was
 * carried out ends in fetchDataFromServer, which rebuilds the tabs.
 */
#include "app/modules/approval_process/orders/all_orders_listing/controllers/all_orders_listing_controller.h"

#include "app/core/constants/translation_keys.h"
#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/order_deletion_utility.h"
#include "app/core/utils/pos_order_workflow_adapter.h"
#include "app/models/business.h"
#include "app/models/deletion_result.h"
#include "app/models/platform_orders.h"
#include "app/models/user.h"
#include "app/modules/approval_process/models/client_pages.h"
#include "app/modules/approval_process/models/tab_counts.h"
#include "app/modules/approval_process/orders/order_deletion/controllers/order_deletion_dialogs.h"
#include "app/modules/base/controller_dialogs.h"
#include "data/remote/v1/business/business_api.h"
#include "data/remote/v1/deletions/order_deletion_api.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/log.h"

#include <algorithm>

DropDown AllOrdersListingController::allBusinessesChoice()
{
    return DropDown(kAllBusinesses, QStringLiteral("All"), QString());
}

// Three helpers may be null: without m_deletion the delete and restore steps end at once, without
// m_detailLoader an order opens as it was listed, and without m_dialogs the success message is
// skipped.
AllOrdersListingController::AllOrdersListingController(std::shared_ptr<ControllerDialogs> dialogs,
                                                       std::shared_ptr<OrderDeletionDialogs> deletion, BusinessPicker pickBusiness,
                                                       std::shared_ptr<OrderDetailLoader> detailLoader)
    : m_dialogs(std::move(dialogs)),
      m_deletion(std::move(deletion)),
      m_pickBusiness(std::move(pickBusiness)),
      m_detailLoader(std::move(detailLoader)),
      m_tabs{{all_orders::kAll, QStringLiteral("All")},
             {all_orders::kPending, QStringLiteral("Pending")},
             {all_orders::kProcessing, QStringLiteral("Processing")},
             {all_orders::kDelivered, QStringLiteral("Delivered")},
             {all_orders::kRejected, QStringLiteral("Rejected")},
             {all_orders::kRefunded, QStringLiteral("Refunded")},
             {all_orders::kRestore, QStringLiteral("Restore")}}
{
    for (const RoleManagementTabData& tab : m_tabs)
        m_tabRows[tab.key] = {};
}

void AllOrdersListingController::onReady()
{
    BaseController::onReady();
    fw::spawn(fetchDataFromServer(), QStringLiteral("allOrders.load"));
}

int AllOrdersListingController::getFilteredTabCount(const QString& key) const
{
    const QString chosen = selectedBusiness.value().id;
    return approval::tabRowCount(m_tabRows, key, chosen == kAllBusinesses,
                                 [&](const ViewOrderRow& row) { return row.businessId == chosen; });
}

QString AllOrdersListingController::tabLabel(const RoleManagementTabData& tab) const
{
    return approval::countedTabLabel(tab.label, getFilteredTabCount(tab.key));
}

Order AllOrdersListingController::orderOf(const PosOrder& pos) const
{
    // A till's sale is shown as the order board shows it, under the business it was sold at.
    Business business = m_businessesById.value(pos.businessId);
    // value() gives a default Business for an id that was not loaded; the sale's own businessId is
    // then put in, so the converter still gets the id.
    if (business.id.isEmpty())
        business.id = pos.businessId;
    return PosOrderWorkflowAdapter::toClientOrderPattern(pos, business, User{});
}

// Businesses come first because the rows need their names and till sales need the whole Business.
// After each wait the ticket is checked before anything is written; an outdated load returns
// without touching isLoading, which is no longer its own. Failed businesses are tolerated, while
// failed orders end the load with the old tab rows in place.
QCoro::Task<void> AllOrdersListingController::fetchDataFromServer()
{
    const fw::RequestGuard::Ticket ticket = m_loadGuard.next();
    isLoading.set(true);
    auto listing = BusinessApi::listAll(ticket.token);
    const remote::ApiResult<QList<Business>> businesses = co_await std::move(listing);
    if (!ticket.isCurrent())
        co_return; // a newer load (or the closed screen) owns the state
    m_businessNamesById.clear();
    m_businessesById.clear();
    m_businessOptions = {DropDown(kAllBusinesses, QStringLiteral("All"), QStringLiteral("Show all orders"))};
    // Without the business list the filter offers "All" alone and the orders still load.
    const QList<Business> listed = businesses.isFailure() ? QList<Business>{} : businesses.data().value_or(QList<Business>{});
    // The first business with an id wins; later ones with the same id and those without an id are
    // skipped, so the picker offers each id once.
    for (const Business& business : listed) {
        if (business.id.isEmpty() || m_businessesById.contains(business.id))
            continue;
        m_businessNamesById.insert(business.id, business.name);
        m_businessesById.insert(business.id, business);
        m_businessOptions.emplace_back(business.id, business.name, business.addressInfo.address);
    }

    const QString chosen = selectedBusiness.value().id;
    auto loading = OrderDeletionApi::listOrders(chosen == kAllBusinesses ? QString() : chosen, kOrderLimit);
    const remote::ApiResult<PlatformOrders> reply = co_await std::move(loading);
    if (!ticket.isCurrent())
        co_return;
    if (reply.isFailure()) {
        isLoading.set(false);
        if (reply.error()->code() == QLatin1String("REQUEST_CANCELLED"))
            co_return;
        // The rows of the previous load stay, and the screen says why: an empty table after a
        // failed load would read as "no orders".
        const QString message = reply.error()->userMessage();
        qCDebug(lcBusiness).noquote() << "Error fetching orders: " + message;
        loadError.set(message.isEmpty() ? QStringLiteral("Error fetching orders") : message);
        fw::toastError(loadError.value());
        co_return;
    }
    loadError.set(QString());
    const PlatformOrders platform = reply.data().value_or(PlatformOrders{});
    std::vector<Order> orders = platform.online;
    for (const PosOrder& pos : platform.pos)
        orders.push_back(orderOf(pos));
    // Both channels in one list, newest first.
    std::stable_sort(orders.begin(), orders.end(), [](const Order& a, const Order& b) { return a.createdDate > b.createdDate; });

    // The deleted orders shown stay until the backup store's reply replaces them.
    std::vector<ViewOrderRow> deleted = std::move(m_tabRows[all_orders::kRestore]);
    m_tabRows.clear();
    for (const RoleManagementTabData& tab : m_tabs)
        m_tabRows[tab.key] = {};
    m_tabRows[all_orders::kRestore] = std::move(deleted);
    // Started only after the business maps are filled, since the deleted rows take their names
    // from m_businessNamesById.
    fw::spawn(fetchDeletedOrdersFromBackup(), QStringLiteral("allOrders.backups"));
    for (Order& order : orders) {
        ViewOrderRow row = ViewOrderRow::of(order, m_businessNamesById.value(order.senderInfo.id));
        // An order goes under All and, where its state has a tab, there too: a PACKAGING order is
        // stored under All and Processing, one with an unlisted state under All alone.
        m_tabRows[all_orders::kAll].push_back(row);
        const QString tab = all_orders::statusTabOf(row.currentState);
        if (!tab.isEmpty())
            m_tabRows[tab].push_back(row);
        const QString id = order.id;
        m_orderById.insert(id, std::move(order));
    }
    // Reselecting the current tab shows the new rows, and also empties the search and the ticks
    // and returns to page 0. On the restore tab it starts a second backup read, whose newer ticket
    // outdates the one started above.
    onOrderTabClicked(selectedTab.value());
    isLoading.set(false);
}

// Runs beside the order load under its own guard, so a new backup read does not outdate the
// orders, and its reply replaces only the restore tab's rows.
QCoro::Task<void> AllOrdersListingController::fetchDeletedOrdersFromBackup()
{
    const fw::RequestGuard::Ticket ticket = m_backupGuard.next();
    auto listing = OrderDeletionApi::listBackups();
    const remote::ApiResult<QList<PlatformOrderBackup>> reply = co_await std::move(listing);
    if (!ticket.isCurrent())
        co_return;
    if (reply.isFailure()) {
        if (reply.error()->code() == QLatin1String("REQUEST_CANCELLED"))
            co_return;
        // The deleted orders shown before stay; on their own tab the failure is said.
        const QString message = reply.error()->userMessage();
        qCDebug(lcBusiness).noquote() << "Error fetching deleted orders: " + message;
        if (isRestoreTab()) {
            loadError.set(message.isEmpty() ? QStringLiteral("Error fetching deleted orders") : message);
            fw::toastError(loadError.value());
        }
        co_return;
    }
    std::vector<ViewOrderRow> rows;
    for (const PlatformOrderBackup& entry : reply.data().value_or(QList<PlatformOrderBackup>{})) {
        if (entry.orderId.isEmpty() || !entry.hasOrder())
            continue;
        Order order = entry.online ? *entry.online : orderOf(*entry.pos);
        // The backup's orderId overrides the order's own id, so the row, the key in m_orderById
        // and the id used for a restore are the same.
        order.id = entry.orderId;
        if (order.senderInfo.id.isEmpty())
            order.senderInfo.id = entry.businessId;
        rows.push_back(ViewOrderRow::of(order, m_businessNamesById.value(order.senderInfo.id)));
        m_orderById.insert(entry.orderId, std::move(order));
    }
    m_tabRows[all_orders::kRestore] = std::move(rows);
    if (isRestoreTab())
        applyBusinessFilter();
}

// An unknown key changes nothing. For a known one the tab, the empty search and page 0 are set
// before applyBusinessFilter(), which reads selectedTab and searchText to build the table.
void AllOrdersListingController::onOrderTabClicked(const QString& key)
{
    const bool known = std::any_of(m_tabs.begin(), m_tabs.end(), [&](const RoleManagementTabData& t) { return t.key == key; });
    if (!known)
        return;
    exitSelectionMode();
    selectedTab.set(key);
    if (key == all_orders::kRestore)
        fw::spawn(fetchDeletedOrdersFromBackup(), QStringLiteral("allOrders.backups"));
    searchText.set(QString());
    page.set(0);
    applyBusinessFilter();
}

// Starts from the tab's full rows in m_tabRows, not from orderList, so a shorter query brings back
// rows a longer one had removed. Business and query must both match; an empty query leaves no row
// out.
void AllOrdersListingController::filterList(const QString& query)
{
    searchText.set(query);
    const QString chosen = selectedBusiness.value().id;
    std::vector<ViewOrderRow> rows;
    const auto it = m_tabRows.find(selectedTab.value());
    if (it != m_tabRows.end())
        for (const ViewOrderRow& row : it->second) {
            if (chosen != kAllBusinesses && row.businessId != chosen)
                continue;
            if (!query.isEmpty() && !BaseController::matchesSearchQuery(query, row.searchText()))
                continue;
            rows.push_back(row);
        }
    // Stored before the page is limited, because totalPages() counts the rows in orderList: with
    // 12 rows left at 10 per page there are 2 pages, so page 3 becomes 1.
    orderList.set(std::move(rows));
    // A list that became shorter shows its last page, not one past its end.
    page.set(std::min(page.value(), totalPages() - 1));
}

QCoro::Task<void> AllOrdersListingController::openBusinessSelection()
{
    auto picking = approval::pickBusiness(lifeToken(), m_pickBusiness, m_businessOptions);
    const std::optional<DropDown> chosen = co_await std::move(picking);
    if (!chosen)
        co_return;
    selectedBusiness.set(*chosen);
    page.set(0);
    applyBusinessFilter();
}

// Turns a place on the shown page into one in orderList: page 2 at 10 rows per page and shownIndex
// 3 give 2 * 10 + 3 = 23, which with 23 rows is past the end and gives null. Page and rows per
// page are clamped as in rowsOfPage, so a click hits the row displayed. The pointer must not be
// kept past a change of orderList.
const ViewOrderRow* AllOrdersListingController::rowOfPage(int shownIndex) const
{
    if (shownIndex < 0)
        return nullptr;
    const size_t at = size_t(std::clamp(page.value(), 0, totalPages() - 1)) * size_t(approval::clampedRowsPerPage(rowsPerPage.value()))
                      + size_t(shownIndex);
    const std::vector<ViewOrderRow>& rows = orderList.value();
    return at < rows.size() ? &rows[at] : nullptr;
}

// Covers live and deleted orders alike, since both loads insert into m_orderById. The pointer
// leads into that hash, so callers copy what they need before waiting, as a load may insert and
// move the entries.
const Order* AllOrdersListingController::getOrderById(const QString& orderId) const
{
    const auto it = m_orderById.constFind(orderId);
    return it == m_orderById.constEnd() ? nullptr : &*it;
}

QCoro::Task<void> AllOrdersListingController::handleViewDetailClick(QString orderId)
{
    const Order* found = getOrderById(orderId);
    if (!found) {
        fw::toastError(QStringLiteral("Order not found"));
        co_return;
    }
    // Taken only once the order is found, so a click on an unknown id does not cancel an order
    // still being opened.
    const fw::RequestGuard::Ticket ticket = m_detailGuard.next();
    Order order = *found;
    Order full = order;
    if (m_detailLoader) {
        auto completing = m_detailLoader->ensureFullAny(std::move(order), true);
        full = co_await fw::guarded(lifeToken(), std::move(completing));
    }
    if (!ticket.isCurrent())
        co_return; // another order was opened meanwhile
    // selectedOrder is a plain field, so it is filled before the observables are set; the serial
    // also changes when the same order is opened again and its title stays equal.
    selectedOrder = std::move(full);
    detailPanelTitle.set(QStringLiteral("Order # ") + AppUtils::formatDatabaseNumber(selectedOrder.serialNo));
    shownOrderSerial.set(shownOrderSerial.value() + 1);
}

void AllOrdersListingController::dropShownOrderIfGone()
{
    if (detailPanelTitle.value().isEmpty())
        return;
    // Only the All tab is searched, as it holds every live order of the last load, while a deleted
    // order may still stand under Restore.
    const std::vector<ViewOrderRow>& live = m_tabRows[all_orders::kAll];
    const QString shown = selectedOrder.id;
    if (std::any_of(live.begin(), live.end(), [&](const ViewOrderRow& row) { return row.orderId == shown; }))
        return;
    // The panel never goes on showing, or acting on, an order that was deleted.
    clearShownOrder();
}

void AllOrdersListingController::clearShownOrder()
{
    m_detailGuard.next(); // an order still being opened is not shown afterwards
    selectedOrder = Order::empty();
    detailPanelTitle.set(QString());
    shownOrderSerial.set(shownOrderSerial.value() + 1);
}

// Asks for the password first and stops there without one, ticks kept. The parameters are values,
// not references, because the coroutine still uses them after its first wait.
QCoro::Task<void> AllOrdersListingController::deleteOrders(QStringList orderIds, QString title, QString message, QString label)
{
    if (!m_deletion)
        co_return;
    auto asking = m_deletion->askPassword(std::move(title), std::move(message), QStringLiteral("orderDeletePassword"));
    const std::optional<QString> password = co_await fw::guarded(lifeToken(), std::move(asking));
    if (!password)
        co_return;
    // Each order with its own business at the same place; an unknown one gets an empty id, which
    // the progress dialog reports as a failure of that order alone.
    QStringList businessIds;
    // Built before orderIds is moved into the dialog; the two lists are matched by position, so no
    // id may be skipped.
    for (const QString& id : orderIds) {
        const Order* order = getOrderById(id);
        businessIds << (order ? order->senderInfo.id : QString());
    }
    auto deleting = m_deletion->deleteWithProgress(std::move(orderIds), std::move(businessIds), std::move(label), *password);
    co_await fw::guarded(lifeToken(), std::move(deleting));
    // Whatever the outcome, the list is read again: the dialog has told what happened.
    exitSelectionMode();
    co_await fw::guarded(lifeToken(), fetchDataFromServer());
    if (loadError.value().isEmpty())
        dropShownOrderIfGone();
}

QCoro::Task<void> AllOrdersListingController::handleDeleteClick(QString orderId)
{
    const Order* order = isRestoreTab() ? nullptr : getOrderById(orderId);
    if (!order)
        co_return;
    const QString label = QStringLiteral("Order # ") + AppUtils::formatDatabaseNumber(order->serialNo);
    QStringList ids{orderId};
    auto deleting = deleteOrders(std::move(ids), QStringLiteral("Delete Order"), QStringLiteral("Enter password to delete this order"), label);
    co_await std::move(deleting);
}

QCoro::Task<void> AllOrdersListingController::handleDeleteSelectedClick()
{
    if (!isSelectionMode.value() || selectedOrderIds.value().isEmpty())
        co_return;
    // In the order the rows stand, so that the dialog counts them as the person sees them.
    QStringList ids;
    // Each row found takes its id out of this set: ticks A, B and C with rows C, A listed give C,
    // A and then B.
    QSet<QString> left = selectedOrderIds.value();
    for (const ViewOrderRow& row : orderList.value())
        if (left.remove(row.orderId))
            ids << row.orderId;
    // A search or another business can hide ticked rows, because filterList leaves the ticks
    // alone. Those ids are deleted too, sorted because a QSet has no fixed order.
    QStringList rest(left.begin(), left.end());
    rest.sort();
    ids << rest;
    const QString n = QString::number(ids.size());
    auto deleting = deleteOrders(ids, QStringLiteral("Delete Selected Orders"),
                                 QStringLiteral("Enter password to delete ") + n + QStringLiteral(" order(s)"), n + QStringLiteral(" order(s)"));
    co_await std::move(deleting);
}

// Shared by restoring and deleting for good. A step that does not go through ends without a
// reload; otherwise the panel is emptied if it shows the order deleted for good, the success is
// told and the list is read again.
QCoro::Task<void> AllOrdersListingController::confirmedStep(BackupStep step, QString orderId, bool restore)
{
    if (!m_deletion)
        co_return;
    // The ask callback holds its own share of the dialogs, and run its own copies of the id and
    // the flag, so neither reaches back into this controller.
    const std::shared_ptr<OrderDeletionDialogs> deletion = m_deletion;
    approval::PasswordAsk ask = [deletion](QString title, QString message, QString setting) {
        return deletion->askPassword(std::move(title), std::move(message), std::move(setting));
    };
    approval::BackupRun run = [orderId, restore](QString password) {
        const OrderDeletionUtility::Progress ignore = [](const QString&) {};
        return restore ? OrderDeletionUtility::restoreOrderData(orderId, std::move(password), ignore)
                       : OrderDeletionUtility::permanentlyDeleteOrder(orderId, std::move(password), ignore);
    };
    auto stepping = approval::runBackupStep(lifeToken(), step, std::move(ask), std::move(run));
    if (!co_await std::move(stepping))
        co_return;
    if (!restore && selectedOrder.id == orderId && !detailPanelTitle.value().isEmpty())
        clearShownOrder();
    if (m_dialogs) {
        auto telling = m_dialogs->success(QString(), step.told, TranslationKeys::textContinue());
        co_await fw::guarded(lifeToken(), std::move(telling));
    }
    co_await fw::guarded(lifeToken(), fetchDataFromServer());
}

QCoro::Task<void> AllOrdersListingController::handleRestoreClick(QString orderId)
{
    if (!isRestoreTab() || !getOrderById(orderId))
        co_return;
    auto stepping = confirmedStep(approval::restoreStep(QStringLiteral("order")), std::move(orderId), true);
    co_await std::move(stepping);
}

QCoro::Task<void> AllOrdersListingController::handlePermanentlyDeleteClick(QString orderId)
{
    if (!isRestoreTab() || !getOrderById(orderId))
        co_return;
    auto stepping = confirmedStep(approval::permanentDeleteStep(QStringLiteral("order")), std::move(orderId), false);
    co_await std::move(stepping);
}

void AllOrdersListingController::exitSelectionMode()
{
    m_ticks.exit();
}

void AllOrdersListingController::selectAllVisible()
{
    // Deleted orders are not deleted again: the restore tab has no selection, and neither has a
    // list that deletes nothing.
    if (isRestoreTab() || !mayDelete())
        return;
    // orderList holds every page, so with 35 matching rows at 10 per page all 35 are ticked, not
    // just the 10 on screen.
    std::vector<QString> ids;
    for (const ViewOrderRow& row : orderList.value())
        ids.push_back(row.orderId);
    m_ticks.tickAll(ids);
}

void AllOrdersListingController::handleTapOnRow(int shownIndex)
{
    if (!isSelectionMode.value())
        return;
    const ViewOrderRow* row = rowOfPage(shownIndex);
    if (row && getOrderById(row->orderId))
        m_ticks.toggle(row->orderId);
}

void AllOrdersListingController::handleLongPressOnRow(int shownIndex)
{
    const ViewOrderRow* row = rowOfPage(shownIndex);
    if (!row || isRestoreTab() || !mayDelete())
        return;
    // From outside selection mode the old ticks are emptied first; when the mode is already on,
    // this row is added to them.
    m_ticks.tickAll({row->orderId});
}
