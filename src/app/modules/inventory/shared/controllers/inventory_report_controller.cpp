#include "app/modules/inventory/shared/controllers/inventory_report_controller.h"

#include "data/remote/v1/reporting/reporting_api.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/feedback.h"

#include <boost/json.hpp>

InventoryReportController::InventoryReportController(Business business, QString productId, QString productName)
    : m_business(std::move(business)),
      m_productId(productId.trimmed()),
      m_productName(productName.trimmed()),
      m_period(monthOf(fw::Clock::instance().now().toLocalTime().date()))
{
    if (!m_productId.isEmpty() && m_productName.isEmpty())
        m_productName = m_productId;
}

void InventoryReportController::onReady()
{
    BaseController::onReady();
    fw::spawn(loadReport(), QStringLiteral("inventory.report.load"));
}

QString InventoryReportController::scopeLabel() const
{
    return m_productId.isEmpty() ? QStringLiteral("All Products") : m_productName;
}

DateRangeFilter InventoryReportController::monthOf(const QDate& today)
{
    const QDate first(today.year(), today.month(), 1);
    const QDate last = std::min(first.addMonths(1).addDays(-1), today);
    return {QDateTime(first, QTime(0, 0)), QDateTime(last, QTime(23, 59, 59, 999)), DateRangeKind::monthly};
}

void InventoryReportController::setPeriod(DateRangeFilter period)
{
    m_period = std::move(period);
    fw::spawn(loadReport(), QStringLiteral("inventory.report.period"));
}

QCoro::Task<void> InventoryReportController::loadReport()
{
    auto ticket = m_loads.next();
    isLoading.set(true);
    auto request = ReportingApi::productInventoryReport(m_business.id, ticket.token, m_productId, m_productName, m_period);
    auto reply = co_await std::move(request);
    if (!ticket.isCurrent())
        co_return;
    isLoading.set(false);
    if (reply.isFailure()) {
        const auto& e = *reply.error();
        loadError.set(e.userMessage().isEmpty() ? e.message() : e.userMessage());
        fw::toastError(loadError.value());
        co_return;
    }
    loadError.set(QString());
    report = reply.data() ? *reply.data() : boost::json::object();
    generation.set(generation.value() + 1);
}
