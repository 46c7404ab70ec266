// A sales history: the delivered and refunded orders of a period with their summary cards, a
// search by order number or reference, pages of ten, and the order a row opens. Loads with the
// whole business's orders the user may see, or one cashier's when the route names them.
#pragma once

#include "app/models/business.h"
#include "app/models/order.h"
#include "app/modules/base/base_controller.h"
#include "app/modules/sales_history/shared/sales_history_logic.h"
#include "framework/listing.h"

#include <functional>
#include <memory>

class SalesHistorySource;

struct SalesKpi {
    QString key;
    QString title;
    int64_t value = 0;
    bool operator==(const SalesKpi&) const = default;
};

class SalesHistoryController : public BaseController {
public:
    SalesHistoryController(std::shared_ptr<SalesHistorySource> source, Business business, QString salesPersonId = {});
    ~SalesHistoryController() override;

    // The page of the loaded orders that match the search; a period change or Refresh asks the
    // back end, a search or another page reads the loaded orders again.
    fw::Listing<Order> orders;
    fw::Rx<QString> period{QStringLiteral("TODAY")};
    fw::Rx<std::vector<SalesKpi>> kpis;
    fw::Rx<QString> windowText; // "dd-MM-yyyy – dd-MM-yyyy" of the period shown
    fw::Rx<bool> truncated{false};
    fw::Rx<std::optional<Order>> selected; // the order the desktop detail shows

    QCoro::Task<void> refresh();
    void selectPeriod(const QString& key);
    SalesHistoryTotals totals() const { return m_totals; }
    std::pair<QDateTime, QDateTime> window() const { return m_window; }
    // Opens the order read-only: the phone's detail screen, or the desktop's panel (`selected`).
    QCoro::Task<void> open(Order order, bool inPanel);

protected:
    void onReady() override;

private:
    QCoro::Task<fw::ListingPage<Order>> page(fw::ListingQuery query, fw::CancelToken token);
    void setKpis();

    std::shared_ptr<SalesHistorySource> m_source;
    Business m_business;
    QString m_salesPersonId;
    std::vector<Order> m_loaded;
    SalesHistoryTotals m_totals;
    std::pair<QDateTime, QDateTime> m_window;
    bool m_fetch = true;
};
