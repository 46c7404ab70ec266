// The stock report of the business, or of one stock item, over a period (this month by default):
// current stock, the period's movements, its charts and the latest history. The period comes
// from presets (1, 3 or 6 months, 1 year) or a custom range; the item from the business's stock
// items. Loads are ticketed, so a newer period or item drops an older answer. Amounts the report
// carries in minor units are shown in currency units with two decimals.
#pragma once

#include "app/models/business.h"
#include "app/models/date_range_filter.h"
#include "app/models/inventory.h"
#include "app/core/export/report_files.h"
#include "app/core/services/reporting_repository.h"
#include "app/modules/base/base_controller.h"
#include "framework/request_guard.h"
#include "framework/rx.h"

#include <QtCore/QString>

#include <memory>

#include <boost/json/object.hpp>

#include <qcoro/qcorotask.h>

#include <vector>

class InventoryReportController : public BaseController {
public:
    InventoryReportController(Business business, QString productId = {}, QString productName = {});

    // The choice of the product filter that stands for every product.
    static inline const QString kAllProducts = QStringLiteral("__all__");

    fw::Rx<bool> isLoading{false};
    fw::Rx<QString> loadError;
    fw::Rx<int> generation{0}; // bumped each time the report is replaced
    boost::json::object report;
    // The table block of all products: 0 top products by stock-in, 1 the history.
    fw::Rx<int> mainTabIndex{0};
    // Where exports are written; the Downloads folder when empty.
    QString exportFolder;

    // The period; announced on every change.
    fw::Rx<DateRangeFilter> dateRange;
    // A period change or a full refresh is loading: the period chips wait for it.
    fw::Rx<bool> isRangeChanging{false};
    fw::Rx<bool> isRefreshing{false};
    // The stock items the filter offers, by name; and whether they are loading.
    fw::Rx<std::vector<InventoryInfoData>> reportProducts;
    fw::Rx<bool> isProductsLoading{false};
    // Bumped each time the product in scope changes.
    fw::Rx<int> scope{0};

    using ExportFormat = report_export::ReportFile;

    const QString& productId() const { return m_productId; }
    const QString& productName() const { return m_productName; }
    bool isAllProductsScope() const { return m_productId.isEmpty(); }
    QString scopeLabel() const;
    const DateRangeFilter& period() const { return dateRange.value(); }

    // The presets, from the local day `today`; every end is that day's 23:59:59.999 at the latest.
    // The 1st of the month to the month's last day, but not after today.
    static DateRangeFilter monthOf(const QDate& today);
    // The same day number `months` calendar months back (a day past that month's end runs into
    // the next month) to today.
    static DateRangeFilter lastMonths(int months, const QDate& today);
    // 1 January to 31 December, but not after today.
    static DateRangeFilter yearOf(const QDate& today);
    // From the first day at 00:00 to the last at 23:59:59.999, in either order.
    static DateRangeFilter customDays(const QDate& from, const QDate& to);
    // The chip of the period: 0 one month, 1 three months, 2 six months, 3 one year, 4 custom.
    // Ranges are matched by their first and last days.
    int durationTabIndex(const QDate& today) const;

    // The filter's products as of the last product list that arrived: the loaded ones and the
    // product then in scope, sorted by name. None before the first list; a failed list keeps them.
    const std::vector<InventoryInfoData>& dropdownProducts() const { return m_offered; }
    // A choice of the filter by product id: empty or kAllProducts is every product; an id the
    // filter does not offer changes nothing.
    void onProductChosen(const QString& id);
    void selectProduct(const QString& id, const QString& name);
    void showAllProducts();

    QCoro::Task<void> loadAllProducts();
    // With `clearReport` the shown report is emptied at once (a new scope); else it stays until
    // the new one lands.
    QCoro::Task<void> loadReport(bool clearReport = false);
    // A range with the same first and last days as the current one changes nothing.
    QCoro::Task<void> setDateRange(DateRangeFilter range);
    // The product list and the report again, side by side.
    QCoro::Task<void> refreshAll();

    bool hasReportData() const { return !report.empty(); }
    // The table block's tabs wait while the period changes or everything is read again.
    bool showRangeTabsShimmer() const { return isRefreshing.value() || isRangeChanging.value(); }
    // Its tables wait while a report loads that replaces nothing shown, or comes with a new
    // period or a full refresh.
    bool showMainTabContentShimmer() const
    {
        return isLoading.value() && (isRefreshing.value() || isRangeChanging.value() || !hasReportData());
    }
    // Whether the loaded report has anything to show: a series or table with rows, stock items
    // (all products), or stock or movements (one product).
    bool hasVisibleReportContent() const;

    // An index outside 0..1 changes nothing.
    void onMainTabClicked(int index);
    // The loaded report as a file in the Downloads folder, one export at a time; the outcome is
    // a toast.
    QCoro::Task<void> exportReport(ExportFormat format);
    const fw::Rx<bool>& isExporting() const { return m_exports.isExporting(); }
    // The file name without extension, from the scope's name and the business's wall clock
    // (`localNow` as BusinessDateTime::now() gives it).
    QString exportBaseName(const QDateTime& localNow) const;

protected:
    void onReady() override;

private:
    void changeScope(QString id, QString name);
    void syncProductOptions(std::vector<InventoryInfoData> products);

    Business m_business;
    std::shared_ptr<ReportingRepository> m_repository = std::make_shared<RestReportingRepository>();
    QString m_productId;
    QString m_productName;
    std::vector<InventoryInfoData> m_offered;
    fw::RequestGuard m_loads{this};
    fw::RequestGuard m_productLoads{this};
    report_export::ExportGuard m_exports;
};
