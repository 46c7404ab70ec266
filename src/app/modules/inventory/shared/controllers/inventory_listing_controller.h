// The inventory listing: the business's stocked products by stock tab (all, available, low, out of
// stock, alerts), searched and paged by the back end; the stock history of the chosen item; the
// way to the stock-in screen. The desktop screen and the phone's share it; the desktop alone asks
// for a first product when the business has none.
//
// Loads are ticketed: a newer load or a closed screen drops an older reply. A failed load is an
// error with Retry, never "no products".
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

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

class ControllerDialogs;

class InventoryListingController : public BaseController, public Refreshable {
public:
    static inline const QString kMenu = QStringLiteral("ID_BD_INVENTORY");
    static constexpr int kHistoryLimit = 10;
    enum class Layout { desktop, phone };

    // `initialStockFilter` comes from the route ("STOCK_ALERTS" from the alert sheet). `dialogs`
    // asks for a first product on the desktop; without them nothing is asked.
    InventoryListingController(Business business, QString initialStockFilter = {},
                               std::shared_ptr<ControllerDialogs> dialogs = {}, Layout layout = Layout::desktop);
    ~InventoryListingController() override;

    // The desktop opens loading; the phone only once its first load starts.
    fw::Rx<bool> isLoading;
    fw::Rx<QString> loadError;
    fw::RxList<InventoryInfoData> rows;
    fw::Rx<QString> selectedTab{QStringLiteral("ALL")};
    fw::Rx<int> page{0};
    fw::Rx<int> rowsPerPage{10};
    fw::Rx<int> totalRows{0};
    fw::Rx<int> totalPages{0};
    fw::FormField search;
    // The business's stocked items whatever the tab or search, from the last load that worked.
    fw::Rx<int> stockSkuTotal{0};

    fw::Rx<InventoryInfoData> selectedItem{InventoryInfoData::empty()};
    // The chosen item's stock-ins as loaded, narrowed by the history's search.
    fw::RxList<InventoryHistory> history;
    fw::FormField historySearch;
    // The history's range: the last 180 days to the end of today, set again with every row chosen.
    fw::Rx<QDateTime> historyFrom;
    fw::Rx<QDateTime> historyTo;
    fw::Rx<bool> isHistoryLoading{false};
    fw::Rx<QString> historyError;
    fw::Rx<int> historyTotal{0};

    // The filter sent: the route's until a tab is clicked, then the tab's.
    QString stockFilter() const;
    int effectiveRowsPerPage() const;

    QCoro::Task<void> loadListing();
    // From the first page: the listing and, on the desktop after a load that worked with no
    // search, the question for a first product when the business stocks nothing.
    QCoro::Task<void> refresh();
    void onTabClicked(const QString& tabId);
    void setPage(int pageIndex);
    void setRowsPerPage(int count);
    void filter(const QString& text);
    // A row chosen (a blank product id: none): the range back to its default, then its history.
    // The item's latest movements over the default range; an item without an id is ignored.
    QCoro::Task<void> selectItem(InventoryInfoData item);
    // The chosen item's history in the current range; the search starts again empty.
    QCoro::Task<void> loadHistory();
    void resetHistoryRange();
    // Narrows what was loaded by product name; nothing is fetched.
    void filterHistory(const QString& text);
    // A range from the filter: refused with the toast (false) when it ends before it starts;
    // otherwise kept and the chosen item's history loaded again.
    bool applyHistoryRange(const QDateTime& from, const QDateTime& to);
    // Whether a stock-in belongs to the row `productId`: the same id; for a product row also its
    // variants' ("<id>_…"); for a variant row ("<base>_<variant>") also its base product's.
    static bool historyMatchesProduct(const InventoryHistory& entry, const QString& productId);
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
    // One page; true when its answer was applied (current and not failed).
    QCoro::Task<bool> loadPage();
    QCoro::Task<void> askForFirstProduct();

    Business m_business;
    std::shared_ptr<ControllerDialogs> m_dialogs;
    Layout m_layout;
    QString m_routeFilter;
    fw::RequestGuard m_listing{this};
    fw::RequestGuard m_history{this};
    std::vector<InventoryHistory> m_allHistory;
    fw::Debouncer m_searchDelay{fw::Millis(350)};
};
