// What every order report of this feature shares (the sales histories, the rider report and the
// packaging and preparing reports): the period and its window, one load of the period's orders
// at a time (a newer period or Refresh takes the place of a load still under way), the search by
// number or reference over what was loaded, pages of ten, and the order a row opens read-only.
// A report says where its orders come from and what it counts of them.
#pragma once

#include "app/core/navigation/refreshable.h"
#include "app/models/order.h"
#include "app/modules/base/base_controller.h"
#include "app/modules/sales_history/shared/sales_history_logic.h"
#include "framework/listing.h"

#include <QtCore/QDateTime>
#include <QtCore/QTimeZone>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class OrderReportController : public BaseController, public Refreshable {
public:
    ~OrderReportController() override;

    fw::Listing<Order> orders;
    fw::Rx<QString> period;
    fw::Rx<bool> truncated{false};         // the period had more orders than one load brings
    fw::Rx<std::optional<Order>> selected; // the order the desktop detail shows

    const std::vector<SalesPeriod>& periodList() const { return m_periods; }
    // The window of the period shown (business time), both ends included.
    std::pair<QDateTime, QDateTime> window() const { return m_window; }

    // Loads the period again with its window as it stands.
    QCoro::Task<void> fetchAllOrders();
    // Chooses the period by key (an unknown key: the first), works out its window and loads it.
    virtual void handleTopLevelFilterSelection(const QString& key);
    // Completes the order, then shows it in the desktop's panel or opens its detail screen, with
    // no status change, assignment or download offered.
    QCoro::Task<void> onClick(Order order, bool inPanel);

    // The menu entry chosen again while the screen is shown reloads what it shows.
    QCoro::Task<void> refreshScreen() override { return fetchAllOrders(); }

protected:
    struct Loaded {
        std::vector<Order> orders;
        bool truncated = false;
        QString error; // empty when the orders were read
    };

    OrderReportController(QString tag, std::vector<SalesPeriod> periods);
    void onReady() override;

    // The period's orders from the back end; runs only for a business profile.
    virtual QCoro::Task<Loaded> load() = 0;
    // What the report counts of the orders a load brought.
    virtual void show(const std::vector<Order>& loaded) = 0;
    // Reading failed: the report keeps what it showed or clears it, as it says.
    virtual void loadFailed(const QString& error) = 0;
    // The window of the period in `period`.
    virtual void resetDateFilters();

    // A new load shows every order it brought, whatever the search box still holds, until the
    // search text changes again (the staff workload reports); else the search narrows each load.
    bool m_loadShowsAll = false;
    // The desktop panel shows the listed order at once and takes the completed one when it comes
    // (the sales histories); else it waits for the completed order behind the loader.
    bool m_panelShowsListedFirst = false;

    static QTimeZone businessZone();
    void forgetLoaded() { m_loaded.clear(); }
    void setWindow(std::pair<QDateTime, QDateTime> window) { m_window = std::move(window); }
    const SalesPeriod& periodEntry(const QString& key) const;

private:
    QCoro::Task<fw::ListingPage<Order>> page(fw::ListingQuery query, fw::CancelToken token);

    std::vector<SalesPeriod> m_periods;
    QString m_tag;
    std::vector<Order> m_loaded;
    std::pair<QDateTime, QDateTime> m_window;
    bool m_fetch = true;
    uint64_t m_opening = 0; // counts the orders opened; only the latest one's completion is shown
};
