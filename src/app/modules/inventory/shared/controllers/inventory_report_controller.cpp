/*
 * Loads the stock report for one product or all of them over a period, keeps the product filter's
 * choices and exports the loaded report. A new product goes through changeScope() and a new period
 * through setDateRange(); both end in loadReport(). Each load takes a ticket before it suspends
 * and writes its answer only if that ticket is still current. The report is a plain JSON object
 * that announces nothing itself, so generation is bumped after each replacement.
 */
#include "app/modules/inventory/shared/controllers/inventory_report_controller.h"
#include "app/core/utils/business_date_time.h"

#include "app/core/export/report_export_labels.h"
#include "app/core/export/report_export_service.h"
#include "app/core/services/reporting_repository.h"
#include "app/core/session/session_view.h"
#include "app/core/utils/report_period.h"
#include "app/modules/base/report_export_run.h"
#include "app/modules/inventory/shared/controllers/inventory_report_rules.h"
#include "app/base/json/json_read.h"
#include "data/remote/v1/inventory/inventory_api.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "framework/log.h"
#include "framework/ui_text.h"

#include <QtCore/QTimeZone>

#include <boost/json.hpp>

#include <algorithm>

// A product id of only spaces trims to empty and so means all products.
InventoryReportController::InventoryReportController(Business business, QString productId, QString productName)
    : dateRange(monthOf(BusinessDateTime::today())),
      m_business(std::move(business)),
      m_productId(productId.trimmed()),
      m_productName(productName.trimmed())
{
    // Keeps a product scope from being nameless: the id stands in until a report brings the name.
    if (!m_productId.isEmpty() && m_productName.isEmpty())
        m_productName = m_productId;
}

void InventoryReportController::onReady()
{
    BaseController::onReady();
    fw::spawn(loadAllProducts(), QStringLiteral("inventory.report.products"));
    if (report.empty())
        fw::spawn(loadReport(), QStringLiteral("inventory.report.load"));
}

QString InventoryReportController::scopeLabel() const
{
    if (m_productId.isEmpty())
        return QStringLiteral("All Products");
    // The name in the loaded report wins over the one given with the scope. if_contains() gives
    // null for a missing key, so an absent or wrongly typed value falls through to m_productName.
    const auto* product = report.if_contains("product");
    const auto* named = product && product->is_object() ? product->as_object().if_contains("productName") : nullptr;
    if (named && named->is_string() && !named->as_string().empty())
        return QString::fromUtf8(named->as_string().data(), qsizetype(named->as_string().size()));
    return m_productName.isEmpty() ? QStringLiteral("Product") : m_productName;
}

namespace {

DateRangeFilter inventoryReportDays(const QDate& from, const QDate& to, DateRangeKind kind)
{
    return report_period::wholeDays(from, to, kind, BusinessDateTime::zone());
}

bool inventoryReportSameDays(const DateRangeFilter& a, const DateRangeFilter& b)
{
    // Times and the range's kind are left out, so a custom range over the same days as a preset
    // equals it.
    return a.start.date() == b.start.date() && a.end.date() == b.end.date();
}

QString inventoryReportNameOf(const InventoryInfoData& p)
{
    const QString name = p.productName.trimmed();
    return name.isEmpty() ? p.productId : name;
}

} // namespace

DateRangeFilter InventoryReportController::monthOf(const QDate& today)
{
    const QDate first(today.year(), today.month(), 1);
    // Going to the next month and back one day finds the last day for any month length. On 15
    // February the range is 1 to 15 February.
    return inventoryReportDays(first, std::min(first.addMonths(1).addDays(-1), today), DateRangeKind::monthly);
}

DateRangeFilter InventoryReportController::lastMonths(int months, const QDate& today)
{
    // QDate::addMonths would hold the 31st at the shorter month's end; the report's presets run
    // into the next month instead.
    const QDate monthStart = QDate(today.year(), today.month(), 1).addMonths(-months);
    // For 31 May 2025 and 3 months, monthStart is 1 February; adding 30 days gives 3 March, where
    // addMonths would give 28 February.
    return inventoryReportDays(monthStart.addDays(today.day() - 1), today, DateRangeKind::custom);
}

DateRangeFilter InventoryReportController::yearOf(const QDate& today)
{
    return inventoryReportDays(QDate(today.year(), 1, 1), std::min(QDate(today.year(), 12, 31), today), DateRangeKind::yearly);
}

DateRangeFilter InventoryReportController::customDays(const QDate& from, const QDate& to)
{
    return inventoryReportDays(std::min(from, to), std::max(from, to), DateRangeKind::custom);
}

// The first match wins where presets coincide. In January the month and the year both run from 1
// January to today, so the answer is 0; on 1 April three months and the year coincide, and the
// answer is 1.
int InventoryReportController::durationTabIndex(const QDate& today) const
{
    const DateRangeFilter presets[] = {monthOf(today), lastMonths(3, today), lastMonths(6, today), yearOf(today)};
    for (int i = 0; i < 4; ++i)
        if (inventoryReportSameDays(dateRange.value(), presets[i]))
            return i;
    return 4;
}

void InventoryReportController::syncProductOptions(std::vector<InventoryInfoData> products)
{
    // The loaded list may lack the product in scope; an entry made from its id and name keeps it
    // among the filter's choices. With all products in scope nothing is added.
    if (!m_productId.isEmpty() && std::none_of(products.begin(), products.end(), [&](const InventoryInfoData& p) {
            return p.productId == m_productId;
        })) {
        InventoryInfoData selected;
        selected.productId = m_productId;
        selected.productName = m_productName;
        products.push_back(std::move(selected));
    }
    // Sorting after the insertion puts the added entry in its place by name. The comparison is
    // case-sensitive, so "Zebra" comes before "apple".
    std::stable_sort(products.begin(), products.end(), [](const InventoryInfoData& a, const InventoryInfoData& b) {
        return inventoryReportNameOf(a) < inventoryReportNameOf(b);
    });
    m_offered = std::move(products);
}

void InventoryReportController::onProductChosen(const QString& id)
{
    if (id.isEmpty() || id == kAllProducts) {
        showAllProducts();
        return;
    }
    for (const InventoryInfoData& p : dropdownProducts())
        if (p.productId == id) {
            selectProduct(p.productId, inventoryReportNameOf(p));
            return;
        }
}

void InventoryReportController::selectProduct(const QString& id, const QString& name)
{
    const QString trimmed = id.trimmed();
    if (trimmed.isEmpty())
        return showAllProducts();
    changeScope(trimmed, name.trimmed().isEmpty() ? trimmed : name.trimmed());
}

void InventoryReportController::showAllProducts()
{
    changeScope(QString(), QString());
}

void InventoryReportController::changeScope(QString id, QString name)
{
    // Id and name change before scope is bumped, so whoever reacts to the bump reads the new
    // product. Choosing the same product again still bumps it and loads again.
    m_productId = std::move(id);
    m_productName = std::move(name);
    mainTabIndex.set(0);
    scope.set(scope.value() + 1);
    // Clears the shown report, or the previous product's figures would stand under the new scope
    // until the answer lands.
    fw::spawn(loadReport(true), QStringLiteral("inventory.report.scope"));
}

QCoro::Task<void> InventoryReportController::loadAllProducts()
{
    // Taken even when the business id is blank, so an older load still under way cannot refill the
    // list emptied below.
    auto ticket = m_productLoads.next();
    isProductsLoading.set(true);
    if (m_business.id.trimmed().isEmpty()) {
        reportProducts.set({});
        isProductsLoading.set(false);
        co_return;
    }
    auto request = InventoryReadsApi::inventoryProductPicker(m_business.id, ticket.token);
    auto reply = co_await std::move(request);
    // A superseded load leaves isProductsLoading alone, because the newer load now owns that flag.
    if (!ticket.isCurrent())
        co_return;
    isProductsLoading.set(false);
    if (reply.isFailure() || !reply.data()) {
        // The filter keeps offering the product in scope; a failed list is not worth a toast.
        qCWarning(lcUi) << "inventory report products not loaded:" << (reply.error() ? reply.error()->message() : QString());
        reportProducts.set({});
        co_return;
    }
    std::vector<InventoryInfoData> products = *reply.data();
    std::stable_sort(products.begin(), products.end(), [](const InventoryInfoData& a, const InventoryInfoData& b) {
        return inventoryReportNameOf(a) < inventoryReportNameOf(b);
    });
    // Gets its own copy, which may gain the product in scope; reportProducts holds only what was
    // loaded.
    syncProductOptions(products); // before the list is announced: the filter redraws from its options
    reportProducts.set(std::move(products));
}

QCoro::Task<void> InventoryReportController::loadReport(bool clearReport)
{
    auto ticket = m_loads.next();
    isLoading.set(true);
    // An already empty report is not cleared again, which spares a needless generation bump.
    if (clearReport && !report.empty()) {
        report = boost::json::object();
        generation.set(generation.value() + 1);
    }
    // Period and scope are read here, before the wait; a change made later belongs to the load it
    // starts itself.
    auto request = m_repository->getProductInventoryReport(dateRange.value(), m_productId, m_productName, ticket.token);
    const ReportResponse reply = co_await std::move(request);
    if (!ticket.isCurrent())
        co_return;
    isLoading.set(false);
    if (!reply.success) {
        // A cancelled request is no failure to the user: no toast, and the earlier error and
        // report stay.
        if (reply.cancelled())
            co_return;
        // The shown report is kept on failure; only the error text changes, with a general text
        // when the reply carries none.
        loadError.set(reply.message.isEmpty() ? fw::text("Error While requesting") : reply.message);
        fw::toastError(loadError.value());
        co_return;
    }
    loadError.set(QString());
    // A report the back end sent empty replaces the shown one; a reply without any leaves it.
    if (!reply.report)
        co_return;
    // Replaced before the bump, so a view redrawing on generation reads the new report.
    report = *reply.report;
    generation.set(generation.value() + 1);
}

QCoro::Task<void> InventoryReportController::setDateRange(DateRangeFilter range)
{
    // Compares days only, so a range that differs just in kind is dropped and the current kind
    // stays.
    if (inventoryReportSameDays(range, dateRange.value()))
        co_return;
    // Raised before the range is announced, so a view redrawing on dateRange already finds the
    // period chips waiting.
    isRangeChanging.set(true);
    dateRange.set(std::move(range));
    auto load = loadReport(false);
    co_await fw::guarded(lifeToken(), std::move(load));
    // The screen may have closed during the wait.
    if (!isClosed())
        isRangeChanging.set(false);
}

QCoro::Task<void> InventoryReportController::refreshAll()
{
    // Stays up until both loads are over, whichever ends first. The shown report is not cleared
    // meanwhile.
    isRefreshing.set(true);
    // Both start now and run side by side.
    auto products = loadAllProducts();
    auto load = loadReport(false);
    co_await fw::guarded(lifeToken(), std::move(products));
    co_await fw::guarded(lifeToken(), std::move(load));
    isRefreshing.set(false);
}

bool InventoryReportController::hasVisibleReportContent() const
{
    if (report.empty())
        return false;
    // One non-empty list is enough; a key that is missing or holds something other than an array
    // is passed over.
    for (const char* key : {"stockTrend", "movementByDay", "costTrend", "history", "topProductsByStockIn", "stockAlerts"}) {
        const auto* list = report.if_contains(key);
        if (list && list->is_array() && !list->as_array().empty())
            return true;
    }
    // Gives 0 for a missing block or key, so an incomplete report counts as having nothing to
    // show.
    const auto number = [this](const char* block, const char* key) {
        const auto* map = report.if_contains(block);
        return map && map->is_object() ? jsonio::coerceToInt(map->as_object().if_contains(key), 0) : int64_t(0);
    };
    if (isAllProductsScope())
        return number("overview", "totalSkus") > 0;
    // A product with no stock left but 3 records in the period still has something to show.
    return number("product", "currentQty") > 0 || number("summary", "totalRecords") > 0;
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
        // As in scopeLabel(), the loaded report's name goes before the one stored with the scope.
        const auto* product = report.if_contains("product");
        const auto* named = product && product->is_object() ? product->as_object().if_contains("productName") : nullptr;
        name = named && named->is_string() ? QString::fromUtf8(named->as_string().data(), qsizetype(named->as_string().size()))
                                           : m_productName;
    }
    return inventory_report::exportBaseName(name, localNow);
}

QCoro::Task<void> InventoryReportController::exportReport(ExportFormat format)
{
    // Exports only what is already loaded; it never starts a load itself.
    if (report.empty()) {
        fw::toastError(ReportExportLabels::loadReportFirst());
        co_return;
    }
    // The worker owns copies: a load that lands during the export never changes this file.
    const auto copy = std::make_shared<const boost::json::object>(report);
    const DateRangeFilter period = dateRange.value();
    // The name printed comes from the session's default business, with a plain word when there is
    // none or its name is empty.
    const Business* defaultBusiness = session_view::defaultBusiness();
    const QString businessName =
        defaultBusiness && !defaultBusiness->name.isEmpty() ? defaultBusiness->name : QStringLiteral("Business");
    // Read once, so the PDF and the file name carry the same moment.
    const QDateTime now = BusinessDateTime::now();

    report_export::ReportWriters writers;
    writers.pdf = [&] { return ReportExportService::exportProductInventoryReportToPdf(businessName, period, *copy, now); };
    writers.excel = [businessName, period, copy] {
        return ReportExportService::exportProductInventoryReportToExcel(businessName, period, *copy);
    };
    writers.csv = [businessName, period, copy] {
        return ReportExportService::exportProductInventoryReportToCsv(businessName, period, *copy);
    };
    // The file name is built from the live report before the first wait, so it matches the copy
    // being written.
    auto file = report_export::reportJob(format, exportFolder, exportBaseName(now), std::move(writers), lcUi, "inventory report");
    co_await report_export_run::run(m_exports, std::move(file), lifeToken());
}
