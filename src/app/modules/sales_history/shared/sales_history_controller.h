// A sales history: the delivered and refunded orders of a period with their summary cards, a
// search by order number or reference, pages of ten, and the order a row opens. The whole
// business's history has the four periods of the reports; a cashier's or an order taker's own
// history has Today, This Week, This Month and a custom range, with the payment split and the
// orders per day.
#pragma once

#include "app/models/business.h"
#include "app/models/user.h"
#include "app/modules/sales_history/shared/order_report_controller.h"

#include <memory>

class SalesHistorySource;

struct SalesKpi {
    QString key;
    QString title;
    int64_t value = 0;
    bool operator==(const SalesKpi&) const = default;
};

// Whose history: the business's, one cashier's or one order taker's.
enum class SalesHistoryScope { business, cashier, orderTaker };

class SalesHistoryController : public OrderReportController {
public:
    // `person` and `personRole` only for a cashier's or an order taker's history; an empty role
    // falls back to the person's own.
    SalesHistoryController(std::shared_ptr<SalesHistorySource> source, Business business,
                           SalesHistoryScope scope = SalesHistoryScope::business, User person = {}, QString personRole = {});
    ~SalesHistoryController() override;

    fw::Rx<std::vector<SalesKpi>> kpis;
    fw::Rx<QString> windowText; // "dd-MM-yyyy – dd-MM-yyyy" of the period shown
    fw::Rx<std::vector<std::pair<QString, double>>> paymentBreakdown;
    fw::Rx<std::vector<std::pair<QString, int>>> ordersByDay;

    SalesHistoryScope scope() const { return m_scope; }
    // The person's name, or "Cashier" / "Order Taker" when they have none; empty for the business.
    QString reportPersonName() const;
    // "Name (ROLE) — Sales History" for a person's history, else "Sales History".
    QString screenTitle() const;
    SalesHistoryTotals totals() const { return m_totals; }

    // "CUSTOM" is only marked chosen here: its range comes from applyCustomDateRange.
    void handleTopLevelFilterSelection(const QString& key) override;
    // The custom period from the start of `from` to the end of `to`; the caller loads it.
    void applyCustomDateRange(QDate from, QDate to);

protected:
    QCoro::Task<Loaded> load() override;
    void show(const std::vector<Order>& loaded) override;
    void loadFailed(const QString& error) override;
    void resetDateFilters() override;

private:
    void setKpis();

    std::shared_ptr<SalesHistorySource> m_source;
    Business m_business;
    SalesHistoryScope m_scope;
    User m_person;
    QString m_personRole;
    SalesHistoryTotals m_totals;
};
