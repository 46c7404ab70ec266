// The platform administrator's list of the orders of every business, or of one chosen business:
// seven tabs (every order, five status groups and the deleted orders the backup store keeps),
// searched by number, customer and business and paged here. An order opens in the order detail
// panel beside the table; orders are deleted with their backup one by one or as a selection, a
// deleted one restored or its backup removed for good. Each of those steps is confirmed with its
// own password, which the server checks.
#pragma once

#include "app/models/business.h"
#include "app/models/drop_down.h"
#include "app/models/order.h"
#include "app/modules/approval_process/business/business_listing_for_approval/controllers/business_listing_for_approval_controller.h"
#include "app/modules/approval_process/models/backup_step.h"
#include "app/modules/approval_process/models/business_pick.h"
#include "app/modules/approval_process/models/client_pages.h"
#include "app/modules/approval_process/models/ticks.h"
#include "app/modules/approval_process/orders/all_orders_listing/models/view_order_row.h"
#include "app/modules/base/base_controller.h"
#include "framework/request_guard.h"
#include "framework/rx.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class ControllerDialogs;
class OrderDeletionDialogs;
class OrderDetailLoader;
struct Business;
struct DeletionResult;
struct PosOrder;

class AllOrdersListingController : public BaseController {
public:
    static inline const QString kAllBusinesses = QStringLiteral("ALL");
    // How many orders of each channel one load asks for.
    static constexpr int kOrderLimit = 2000;

    using BusinessPicker = approval::BusinessPick;

    AllOrdersListingController(std::shared_ptr<ControllerDialogs> dialogs, std::shared_ptr<OrderDeletionDialogs> deletion,
                               BusinessPicker pickBusiness, std::shared_ptr<OrderDetailLoader> detailLoader);

    // The rows shown: the selected tab's rows after the business filter and the search (every page).
    fw::Rx<std::vector<ViewOrderRow>> orderList;
    fw::Rx<QString> selectedTab{all_orders::kAll};
    fw::Rx<QString> searchText;
    fw::Rx<bool> isLoading{false};
    // The last load's failure, said on the screen; empty once a load succeeded.
    fw::Rx<QString> loadError;
    fw::Rx<bool> isSelectionMode{false};
    fw::Rx<QSet<QString>> selectedOrderIds;
    fw::Rx<DropDown> selectedBusiness{allBusinessesChoice()};
    fw::Rx<int> page{0};
    fw::Rx<int> rowsPerPage{10};
    // "Order # 000042" once an order was opened; the panel shows `selectedOrder` from then on.
    fw::Rx<QString> detailPanelTitle;
    // Counts each order opened, so that the panel shows it once, not at every redraw.
    fw::Rx<int> shownOrderSerial{0};
    Order selectedOrder = Order::empty();

    const std::vector<RoleManagementTabData>& orderFilterTabs() const { return m_tabs; }
    const std::vector<DropDown>& businessOptions() const { return m_businessOptions; }
    // The rows under `key` for the chosen business; the search never changes a count.
    int getFilteredTabCount(const QString& key) const;
    // "Pending (3)", or the bare label of a tab without rows.
    QString tabLabel(const RoleManagementTabData& tab) const;
    bool isRestoreTab() const { return selectedTab.value() == all_orders::kRestore; }
    // Whether orders are deleted and restored here (the administrator's alone); else the list
    // only reads them.
    bool mayDelete() const { return m_deletion != nullptr; }

    QCoro::Task<void> fetchDataFromServer();
    QCoro::Task<void> fetchDeletedOrdersFromBackup();
    void onOrderTabClicked(const QString& key);
    void filterList(const QString& query);
    QCoro::Task<void> openBusinessSelection();

    // The rows of the page shown, and how many pages there are.
    std::vector<ViewOrderRow> shownRows() const { return m_pages.shown(); }
    int totalPages() const { return m_pages.count(); }
    void setRowsPerPage(int rows) { m_pages.setRowsPerPage(rows); }

    const Order* getOrderById(const QString& orderId) const;
    QCoro::Task<void> handleViewDetailClick(QString orderId);
    // Empties the detail panel (the narrow page's Back, an order deleted for good).
    void clearShownOrder();
    QCoro::Task<void> handleDeleteClick(QString orderId);
    QCoro::Task<void> handleDeleteSelectedClick();
    QCoro::Task<void> handleRestoreClick(QString orderId);
    QCoro::Task<void> handlePermanentlyDeleteClick(QString orderId);

    void exitSelectionMode();
    void selectAllVisible();
    bool isSelected(const QString& orderId) const { return selectedOrderIds.value().contains(orderId); }
    // A row of the page shown (from 0): a tap ticks or unticks it in selection mode; a long press
    // turns selection mode on with that row's order ticked.
    void handleTapOnRow(int shownIndex);
    void handleLongPressOnRow(int shownIndex);

    static DropDown allBusinessesChoice();

protected:
    void onReady() override;

private:
    using BackupStep = approval::BackupStep;
    QCoro::Task<void> confirmedStep(BackupStep step, QString orderId, bool restore);
    QCoro::Task<void> deleteOrders(QStringList orderIds, QString title, QString message, QString label);
    Order orderOf(const PosOrder& pos) const;
    void applyBusinessFilter() { filterList(searchText.value()); }
    // Empties the panel when the order it shows is no longer listed anywhere (deleted for good).
    void dropShownOrderIfGone();
    const ViewOrderRow* rowOfPage(int shownIndex) const;

    std::shared_ptr<ControllerDialogs> m_dialogs;
    std::shared_ptr<OrderDeletionDialogs> m_deletion;
    BusinessPicker m_pickBusiness;
    std::shared_ptr<OrderDetailLoader> m_detailLoader;
    std::vector<RoleManagementTabData> m_tabs;
    QHash<QString, QString> m_businessNamesById;
    QHash<QString, Business> m_businessesById;
    std::vector<DropDown> m_businessOptions;
    std::map<QString, std::vector<ViewOrderRow>> m_tabRows;
    QHash<QString, Order> m_orderById;
    fw::RequestGuard m_loadGuard{this};
    fw::RequestGuard m_backupGuard{this};
    fw::RequestGuard m_detailGuard{this};
    approval::Ticks m_ticks{isSelectionMode, selectedOrderIds};
    approval::ClientPages<ViewOrderRow> m_pages{orderList, page, rowsPerPage};
};
