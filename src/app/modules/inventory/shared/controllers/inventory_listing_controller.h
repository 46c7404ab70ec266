// The inventory listing: the business's stocked products by stock tab (all, available, low, out of
// stock, alerts), searched and paged by the back end; the stock history of the chosen item; the
// low-stock alert summary above them; the way to the stock-in screen.
//
// Loads are ticketed: a newer load or a closed screen drops an older reply. A failed load is an
// error with Retry, never "no products" and never "all products are above their thresholds".
#pragma once

#include "app/core/navigation/refreshable.h"
#include "app/models/business.h"
#include "app/models/inventory.h"
#include "app/modules/base/base_controller.h"
#include "framework/async.h"
#include "framework/form_field.h"
#include "framework/request_guard.h"
#include "framework/rx.h"
#include "framework/rx_collections.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

struct LowStockSummary {
    int64_t lowStockCount = 0;
    int64_t outOfStockCount = 0;
    std::vector<InventoryInfoData> preview;
    int64_t total() const { return lowStockCount + outOfStockCount; }
};

class InventoryListingController : public BaseController, public Refreshable {
public:
    static inline const QString kMenu = QStringLiteral("ID_BD_INVENTORY");

    // `initialStockFilter` comes from the route ("STOCK_ALERTS" from the alert sheet).
    InventoryListingController(Business business, QString initialStockFilter = {});
    ~InventoryListingController() override;

    fw::Rx<bool> isLoading{true};
    fw::Rx<QString> loadError;
    fw::RxList<InventoryInfoData> rows;
    fw::Rx<QString> selectedTab{QStringLiteral("ALL")};
    fw::Rx<int> page{0};
    fw::Rx<int> rowsPerPage{10};
    fw::Rx<int> totalRows{0};
    fw::Rx<int> totalPages{0};
    fw::FormField search;
    // Only after a load that worked and found no stocked product at all.
    fw::Rx<bool> hasNoProducts{false};

    fw::Rx<InventoryInfoData> selectedItem{InventoryInfoData::empty()};
    fw::RxList<InventoryHistory> history;
    fw::Rx<bool> isHistoryLoading{false};
    fw::Rx<QString> historyError;
    fw::Rx<int> historyTotal{0};

    fw::Rx<std::optional<LowStockSummary>> alerts;
    fw::Rx<QString> alertsError;

    // The filter sent: the route's until a tab is clicked, then the tab's.
    QString stockFilter() const;
    int effectiveRowsPerPage() const;

    QCoro::Task<void> loadListing();
    QCoro::Task<void> loadAlerts();
    QCoro::Task<void> refresh();
    void onTabClicked(const QString& tabId);
    void setPage(int pageIndex);
    void setRowsPerPage(int count);
    void filter(const QString& text);
    QCoro::Task<void> selectItem(InventoryInfoData item);
    // No item chosen: its history goes, and a history still loading is dropped.
    void clearSelection();
    // The stock-in screen, for those who may add stock; a saved stock-in reloads the listing.
    QCoro::Task<void> addNewInventory();
    // The stock-in route "Add" opens: the desktop screen, or the phone's table on the phone.
    QString stockInRoute;

    // The menu entry chosen again while the screen is shown reloads what it shows.
    QCoro::Task<void> refreshScreen() override { return refresh(); }

protected:
    void onReady() override;

private:
    Business m_business;
    QString m_routeFilter;
    fw::RequestGuard m_listing{this};
    fw::RequestGuard m_history{this};
    fw::RequestGuard m_alerts{this};
    fw::Debouncer m_searchDelay{fw::Millis(350)};
};
