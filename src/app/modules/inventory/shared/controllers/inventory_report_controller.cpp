#include "app/modules/inventory/shared/controllers/inventory_report_controller.h"

#include "app/core/export/report_export_labels.h"
#include "app/core/export/report_export_service.h"
#include "app/core/session/session_view.h"
#include "app/modules/inventory/shared/controllers/inventory_report_rules.h"
#include "data/remote/v1/reporting/reporting_api.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "framework/log.h"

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

void InventoryReportController::onMainTabClicked(int index)
{
    if (index < 0 || index > 1 || index == mainTabIndex.value())
        return;
    mainTabIndex.set(index);
}

QString InventoryReportController::exportBaseName(const QDateTime& localNow) const
{
    QString name = QStringLiteral("all_products");
    if (!isAllProductsScope()) {
        const auto* product = report.if_contains("product");
        const auto* named = product && product->is_object() ? product->as_object().if_contains("productName") : nullptr;
        name = named && named->is_string() ? QString::fromUtf8(named->as_string().data(), qsizetype(named->as_string().size()))
                                           : m_productName;
    }
    return inventory_report::exportBaseName(name, localNow);
}

QCoro::Task<void> InventoryReportController::exportReport(ExportFormat format)
{
    if (report.empty()) {
        fw::toastError(ReportExportLabels::loadReportFirst());
        co_return;
    }
    // The worker owns copies: a load that lands during the export never changes this file.
    const auto copy = std::make_shared<const boost::json::object>(report);
    const DateRangeFilter period = m_period;
    const Business* defaultBusiness = session_view::defaultBusiness();
    const QString businessName =
        defaultBusiness && !defaultBusiness->name.isEmpty() ? defaultBusiness->name : QStringLiteral("Business");
    const QDateTime now = fw::Clock::instance().now().toLocalTime();

    report_export::ExportJob job;
    job.folder = exportFolder.isEmpty() ? export_saver::downloadsFolder() : exportFolder;
    job.baseName = exportBaseName(now);
    QString success;
    switch (format) {
    case ExportFormat::pdf: {
        job.extension = QStringLiteral("pdf");
        success = ReportExportLabels::pdfDownloaded();
        report_pdf::Built built = ReportExportService::exportProductInventoryReportToPdf(businessName, period, *copy, now);
        if (!built.document) {
            qCWarning(lcUi) << "inventory report pdf not built:" << built.failure;
            fw::toastError(ReportExportLabels::exportFailed());
            co_return;
        }
        job.write = [document = *built.document](report_export::Progress&) { return report_pdf::renderReportPdf(document); };
        break;
    }
    case ExportFormat::excel:
        job.extension = QStringLiteral("xlsx");
        success = ReportExportLabels::excelDownloaded();
        job.write = [businessName, period, copy](report_export::Progress&) {
            return ReportExportService::exportProductInventoryReportToExcel(businessName, period, *copy);
        };
        break;
    case ExportFormat::csv:
        job.extension = QStringLiteral("csv");
        success = ReportExportLabels::csvDownloaded();
        job.write = [businessName, period, copy](report_export::Progress&) {
            return ReportExportService::exportProductInventoryReportToCsv(businessName, period, *copy);
        };
        break;
    }
    auto run = report_export::runExport(m_exports, std::move(job), success);
    const report_export::ExportOutcome outcome = co_await fw::guarded(lifeToken(), std::move(run));
    if (outcome.kind == report_export::ExportOutcome::Kind::saved)
        fw::toastSuccess(outcome.message);
    else if (outcome.kind == report_export::ExportOutcome::Kind::failed)
        fw::toastError(outcome.message);
}
