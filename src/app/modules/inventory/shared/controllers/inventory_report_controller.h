// The stock report of the business, or of one stock item, over a period (this month by default):
// current stock, the period's movements and the latest history. Loads are ticketed, so a newer
// period or item drops an older answer. Amounts the report carries in minor units are shown in
// currency units with two decimals.
#pragma once

#include "app/models/business.h"
#include "app/models/date_range_filter.h"
#include "app/core/export/export_guard.h"
#include "app/modules/base/base_controller.h"
#include "framework/request_guard.h"
#include "framework/rx.h"

#include <QtCore/QString>

#include <boost/json/object.hpp>

#include <qcoro/qcorotask.h>

class InventoryReportController : public BaseController {
public:
    InventoryReportController(Business business, QString productId = {}, QString productName = {});

    fw::Rx<bool> isLoading{false};
    fw::Rx<QString> loadError;
    fw::Rx<int> generation{0}; // bumped each time the report is replaced
    boost::json::object report;
    // The table block of all products: 0 top products by stock-in, 1 the history.
    fw::Rx<int> mainTabIndex{0};
    // Where exports are written; the Downloads folder when empty.
    QString exportFolder;

    enum class ExportFormat { csv, excel, pdf };

    const QString& productId() const { return m_productId; }
    bool isAllProductsScope() const { return m_productId.isEmpty(); }
    QString scopeLabel() const;
    const DateRangeFilter& period() const { return m_period; }
    // The 1st of the month of `today` at 00:00 to the month's last day, but not after today, at
    // 23:59:59.999 local.
    static DateRangeFilter monthOf(const QDate& today);

    void setPeriod(DateRangeFilter period);
    QCoro::Task<void> loadReport();

    // An index outside 0..1 changes nothing.
    void onMainTabClicked(int index);
    // The loaded report as a file in the Downloads folder, one export at a time; the outcome is
    // a toast.
    QCoro::Task<void> exportReport(ExportFormat format);
    const fw::Rx<bool>& isExporting() const { return m_exports.isExporting(); }
    // The file name without extension, from the scope's name and the local time.
    QString exportBaseName(const QDateTime& localNow) const;

protected:
    void onReady() override;

private:
    Business m_business;
    QString m_productId;
    QString m_productName;
    DateRangeFilter m_period;
    fw::RequestGuard m_loads{this};
    report_export::ExportGuard m_exports;
};
