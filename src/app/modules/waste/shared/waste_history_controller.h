// The waste history of one business over a period: the back end's summary (entries, quantity,
// value, by reason and by product) and the entries a page at a time, by tab (every product, one
// kind, raw items on their own or as part of products, waste taken from orders), and the export
// of what the screen shows as CSV, Excel or PDF.
#pragma once

#include "app/core/export/export_guard.h"
#include "app/models/business.h"
#include "app/models/waste.h"
#include "app/models/waste_report.h"
#include "app/modules/waste/shared/waste_batches.h"
#include "app/modules/base/base_controller.h"
#include "framework/listing.h"
#include "framework/request_guard.h"
#include "framework/rx.h"

#include <QtCore/QDate>
#include <QtCore/QString>

#include <vector>

struct WasteHistoryTab {
    QString key;
    QString label;
    QString sourceKind;  // sent as "sourceKind"; empty: none
    QString wasteSource; // sent as "wasteSource"; empty: none
};

// The tabs in their order, keyed "0" to "7".
const std::vector<WasteHistoryTab>& wasteHistoryTabs();

class WasteHistoryController : public BaseController {
public:
    enum class ExportFormat { csv, excel, pdf };
    // Entries an export takes at most; past it the export says it is cut.
    static constexpr int kExportCap = 10000;

    explicit WasteHistoryController(Business business, bool phone);
    ~WasteHistoryController() override;

    fw::Listing<Waste> entries;
    fw::Rx<WasteReportSummary> summary;
    fw::Rx<bool> summaryLoading{false};
    fw::Rx<QString> summaryError;
    fw::Rx<QDate> from;
    fw::Rx<QDate> to;
    const fw::Rx<bool>& isExporting() const { return m_exports.isExporting(); }
    // Where exports go; empty: the user's Downloads folder.
    QString exportFolder;
    QString lastExportPath;

    bool isPhone() const { return m_phone; }
    bool mayRecord() const;
    const WasteHistoryTab& activeTab() const;
    QString periodText() const;
    QString reasonLabel(const QString& code) const;

    QCoro::Task<void> reload();
    void setTab(const QString& key);
    void setPeriod(QDate start, QDate end);
    // The period chips: "7" and "30" days up to today, "180": from 180 days back to 30 ahead.
    fw::Rx<QString> periodKey{QStringLiteral("180")};
    void choosePeriod(const QString& key);
    QCoro::Task<void> exportHistory(ExportFormat format);
    // The whole save an order-waste entry belongs to, read from the back end; none (and a toast)
    // when it cannot be read.
    QCoro::Task<std::optional<waste::OrderBatchGroup>> orderBatchOf(Waste entry);
    bool isOrdersTab() const { return !activeTab().wasteSource.isEmpty(); }

protected:
    void onReady() override;

private:
    QCoro::Task<fw::ListingPage<Waste>> page(fw::ListingQuery query, fw::CancelToken token);
    QCoro::Task<void> loadSummary();
    QCoro::Task<void> start();
    jsonio::JsonMap filters() const;

    Business m_business;
    bool m_phone = false;
    fw::RequestGuard m_summaries{this};
    report_export::ExportGuard m_exports;
};
