/*
 * Loads the orders assigned to one person at one business for a report built on
 * OrderReportController. load() passes on the source's orders, truncation mark and error as they
 * come, and loadFailed() empties the report.
 */
#include "app/modules/sales_history/shared/assigned_orders_report_controller.h"

#include "framework/log.h"

AssignedOrdersReportController::AssignedOrdersReportController(QString tag, AssignedAs as,
                                                               std::shared_ptr<WorkloadReportSource> source, Business business,
                                                               User person)
    : OrderReportController(std::move(tag), SalesHistoryLogic::periods()),
      m_as(as),
      m_source(std::move(source)),
      m_business(std::move(business)),
      m_person(std::move(person))
{
    m_loadShowsAll = true;
    resetDateFilters();
}

AssignedOrdersReportController::~AssignedOrdersReportController() = default;

QCoro::Task<OrderReportController::Loaded> AssignedOrdersReportController::load()
{
    Loaded out;
    const QString personId = m_person.id.trimmed();
    if (personId.isEmpty())
        co_return out; // nobody's report: nothing to ask for
    // Only the dates are sent: a window from 5 March 18:00 to 6 March 02:00 asks for 5 to 6 March,
    // without the hours.
    const std::pair<QDateTime, QDateTime> range = window();
    auto loading = m_source->assigned(m_business.id.trimmed(), range.first.date(), range.second.date(), m_as, personId);
    WorkloadReportSource::Load load = co_await std::move(loading);
    out.orders = std::move(load.orders);
    out.truncated = load.truncated;
    out.error = std::move(load.error);
    co_return out;
}

void AssignedOrdersReportController::loadFailed(const QString& error)
{
    qCWarning(lcBusiness) << "Error fetching staff report orders" << error;
    // Drops what an earlier load left before showing an empty list, so old orders don't pass for
    // the failed period's.
    forgetLoaded();
    show({});
}
