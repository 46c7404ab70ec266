// The refund report of a period: the back end's summary (totals, counts by type and disposition,
// value by reason) and its list of refunds, narrowed on the screen by reason and search, a page
// at a time; and the export of what the screen shows as CSV, Excel or PDF.
//
// Loads are numbered: a tab or period changed while a load runs drops the older load's replies,
// so the figures and the table always belong to the tab and period shown.
#pragma once

#include "app/base/json/json_fwd.h"
#include "app/core/export/report_files.h"
#include "app/models/date_range_filter.h"
#include "app/models/pos_order.h"
#include "app/models/refund_model.h"
#include "app/modules/base/base_controller.h"
#include "data/remote/v1/core/api_result.h"
#include "data/remote/v1/pos/pos_refund_api.h"
#include "framework/request_guard.h"
#include "framework/rx.h"

#include <QtCore/QDate>
#include <QtCore/QString>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

// What the report reads at the back end.
class RefundReportSource {
public:
    virtual ~RefundReportSource() = default;
    virtual QCoro::Task<remote::ApiResult<jsonio::JsonMap>> summary(PosRefundFilter filter) = 0;
    virtual QCoro::Task<remote::ApiResult<std::vector<jsonio::JsonMap>>> list(PosRefundFilter filter) = 0;
    // The refunded order as it was placed, for a refund's detail.
    virtual QCoro::Task<remote::ApiResult<PosOrder>> order(QString orderId) = 0;
};

class RestRefundReportSource final : public RefundReportSource {
public:
    QCoro::Task<remote::ApiResult<jsonio::JsonMap>> summary(PosRefundFilter filter) override;
    QCoro::Task<remote::ApiResult<std::vector<jsonio::JsonMap>>> list(PosRefundFilter filter) override;
    QCoro::Task<remote::ApiResult<PosOrder>> order(QString orderId) override;
};

// One row of the refund table: a refund (`refund` its place on the page) or, beneath an opened
// refund, one of its lines (no `refund`), which fills only the order, reason and date columns.
struct RefundTableRow {
    std::optional<size_t> refund;
    bool expandable = false;
    bool expanded = false;
    QString order, type, refund_, addOn, net, reason, date, lines;
};

struct RefundReportTab {
    QString label;
    QString type;
    QString disposition;
};

class RefundReportWebController : public BaseController {
public:
    using ExportFormat = report_export::ReportFile;

    RefundReportWebController(std::shared_ptr<RefundReportSource> source, QString businessId, QString businessName);
    ~RefundReportWebController() override;

    static const std::vector<RefundReportTab>& tabs();

    fw::Rx<DateRangeFilter> dateRange;
    fw::Rx<bool> isLoading{true};
    fw::Rx<bool> isRefreshing{false};
    fw::Rx<std::optional<jsonio::Object>> summary;
    fw::Rx<std::vector<RefundModel>> details;
    fw::Rx<int> tabIndex{0};
    fw::Rx<QString> searchText;
    fw::Rx<QString> reasonFilter;
    // The table's page, zero-based; the pager moves it through setDetailPage, and a reload that
    // leaves fewer pages brings it back to the last one.
    fw::Rx<int> detailPage{0};
    fw::Rx<int> rowsPerPage{15};
    // The refunds opened in the table to show their lines, by refundKey.
    fw::Rx<std::set<QString>> expandedRefundKeys;
    const fw::Rx<bool>& isExporting() const { return m_exports.isExporting(); }
    // Where exports go; empty: the user's Downloads folder.
    QString exportFolder;
    QString lastExportPath;

    QCoro::Task<void> fetchData();
    void setTabIndex(int index);
    void setReasonFilter(const QString& reason);
    void setSearch(const QString& text);
    void setPeriod(DateRangeKind kind);
    void setDateRange(DateRangeFilter range);
    // Days picked in the range dialog, whole days of the business's clock as a day's money counts
    // them; a range that ends before it starts changes nothing.
    void setCustomDays(QDate first, QDate last);
    // The zero state's message: the filters' own words while a search or reason is set.
    QString emptyMessage() const;
    void setRowsPerPage(int rows);
    // A page of the table: one outside 0 to the last page leaves the page as it is.
    void setDetailPage(int page);

    const RefundReportTab& activeTab() const;
    QString tabLabelWithCount(int index) const;
    bool hasActiveListFilter() const;
    bool hasData() const;
    int64_t totalEntries() const;
    Decimal sumOf(std::string_view key) const; // of the summary's totals
    int detailPageCount() const;
    std::vector<RefundModel> detailPageRows() const;
    // The rows of the page: each refund, and beneath each opened one its lines.
    std::vector<RefundTableRow> tableRows() const;
    static QString refundKey(const RefundModel& refund);
    bool isRefundExpanded(const RefundModel& refund) const;
    // Opens or closes a refund's lines; one that has no more than one plain line stays as it is.
    void toggleRefundExpanded(const RefundModel& refund);
    std::shared_ptr<RefundReportSource> source() const { return m_source; }
    std::vector<std::pair<QString, Decimal>> reasonAmounts() const;
    // The trend's points in the back end's order: the refund graph's points, a label seen again
    // taking the later amount in its first place; without any, the amounts by day.
    std::vector<std::pair<QString, Decimal>> dailyTotals() const;
    std::vector<QString> refundReasonOptions() const;
    // The lines of one refund as one text: "Burger x2 (inventory); … | replace … | addon …".
    static QString linesSummary(const RefundModel& refund);
    static QString typeLabel(const QString& type);

    jsonio::Object buildExportPayload() const;
    QCoro::Task<void> exportReport(ExportFormat format);

protected:
    void onReady() override;

private:
    bool matchesListFilters(const RefundModel& refund) const;
    void clampDetailPage();

    std::shared_ptr<RefundReportSource> m_source;
    QString m_businessId;
    QString m_businessName;
    std::vector<RefundModel> m_loaded; // the list as the back end gave it
    fw::RequestGuard m_loads{this};
    report_export::ExportGuard m_exports;
};
