// One report screen (sales, orders, products, expenses, inventory, analytics): its period, its
// load and its exports. The reports follow one pattern and differ only by their kind.
//
// The screen's frame (period chips, the period line, export and refresh) stays while a load
// runs; only the body changes: a spinner while loading, the report, or the report's empty state
// when the period has no records. A failed load leaves the report empty: its toast says why and
// the body shows the empty state, with export off until a load succeeds.
#pragma once

#include "app/core/export/export_guard.h"
#include "app/core/services/reporting_repository.h"
#include "app/modules/base/base_controller.h"
#include "framework/request_guard.h"
#include "framework/rx.h"

#include <QtCore/QTimeZone>

#include <memory>
#include <optional>

namespace reporting {
struct ReportContent;
struct ReportContext;
} // namespace reporting

class BasicReportController : public BaseController {
public:
    enum class State { loading, report, noRecords };
    enum class ExportFormat { pdf, excel, csv };

    // `zone` is the business's: the period's days are its calendar days.
    BasicReportController(ReportKind kind, std::shared_ptr<ReportingRepository> repository, QTimeZone zone);
    ~BasicReportController() override;

    ReportKind kind() const { return m_kind; }
    const QTimeZone& zone() const { return m_zone; }
    QString title() const;

    fw::Rx<DateRangeFilter> dateRange;
    // The comparative report's compare period, set beside `dateRange`: the whole previous month
    // at first. The other reports send none.
    fw::Rx<DateRangeFilter> compareDateRange;
    enum class ComparePeriod { lastMonth, previousWeek, sameMonthLastYear, custom };
    fw::Rx<bool> isLoading{false};
    fw::Rx<State> state{State::loading};
    // What the body shows once a load ended (after a failure, the empty report's); null while loading.
    fw::Rx<std::shared_ptr<const reporting::ReportContent>> content;

    // The report as the back end sent it; null until a load succeeded.
    const std::shared_ptr<const boost::json::object>& reportData() const { return m_report; }
    const fw::Rx<bool>& isExporting() const { return m_exports.isExporting(); }
    // A loaded report with records: the only state in which an export is offered.
    bool hasData() const;

    QCoro::Task<void> load();
    void setDateRange(DateRangeFilter period);
    // "Today", "This Week", "This Month", "This Year" at the current moment.
    void selectPreset(DateRangeKind kind);
    // A picked range of whole days.
    void selectDays(const QDate& first, const QDate& last);

    void setCompareDateRange(DateRangeFilter period);
    // "Last month", "Previous week", "Same month last year" at the current moment.
    void selectComparePreset(ComparePeriod preset);
    void selectCompareDays(const QDate& first, const QDate& last);
    // The compare chip that names the compare period: a preset whose days are exactly those of
    // the period now, or custom for a picked range; none when the preset has moved on since.
    std::optional<ComparePeriod> selectedComparePeriod() const;

    QCoro::Task<void> exportReport(ExportFormat format);
    // Where exports go; empty: the user's Downloads folder.
    QString exportFolder;

protected:
    void onReady() override;

private:
    reporting::ReportContext readingContext() const;
    // A load that failed: the report is empty and the body shows its empty state.
    void showEmptyReport();

    ReportKind m_kind;
    std::shared_ptr<ReportingRepository> m_repository;
    QTimeZone m_zone;
    std::shared_ptr<const boost::json::object> m_report;
    fw::RequestGuard m_loads{this};
    report_export::ExportGuard m_exports;
};

// The business's zone as the session knows it (the machine's when it names none).
QTimeZone businessZone();
