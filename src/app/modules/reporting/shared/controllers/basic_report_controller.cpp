/*
 * Loads one kind of report for a period, turns its JSON into content for the screen and exports
 * the same JSON as a PDF, workbook or comma-separated file. Changing a period stores it and starts
 * load(), which waits first for the repository and then for a worker that reads the report. After
 * each wait the load checks its ticket, and one that has been overtaken leaves without publishing.
 * A successful load keeps the raw JSON in m_report for exportReport and puts the readable form in
 * content, so both describe the same answer.
 */
#include "app/modules/reporting/shared/controllers/basic_report_controller.h"
#include "app/core/utils/business_date_time.h"

#include "app/core/constants/app_enums.h"
#include "app/core/export/report_export_labels.h"
#include "app/core/export/report_files.h"
#include "app/core/inventory/service_charge_config.h"
#include "app/core/utils/drop_down_data.h"
#include "app/models/drop_down.h"
#include "app/core/export/report_export_service.h"
#include "app/core/session/session_view.h"
#include "app/core/utils/report_period.h"
#include "app/core/utils/report_translations.h"
#include "app/models/business.h"
#include "app/modules/reporting/shared/controllers/report_content.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "framework/log.h"
#include "framework/ui_text.h"
#include "framework/work_pool.h"

#include <QtConcurrent/QtConcurrentRun>

#include <boost/json.hpp>

#include <qcoro/qcorofuture.h>

using reporting::ReportContent;
using reporting::ReportContext;

// The reporting routes pass this function's address to the controller binding, so it has to stay
// callable without arguments.
QTimeZone businessZone()
{
    return BusinessDateTime::defaultBusinessZone();
}

// Both ranges read the zone parameter, and the m_zone initializer moves from it. Members are
// initialized in the order the class declares them, not the order written here, so m_zone has to
// be declared after both ranges.
BasicReportController::BasicReportController(ReportKind kind, std::shared_ptr<ReportingRepository> repository, QTimeZone zone)
    : dateRange(report_period::forPreset(DateRangeKind::monthly, fw::Clock::instance().now(), zone)),
      compareDateRange(report_period::lastMonth(fw::Clock::instance().now(), zone)),
      m_kind(kind),
      m_repository(std::move(repository)),
      m_zone(std::move(zone))
{}

BasicReportController::~BasicReportController() = default;

QString BasicReportController::title() const
{
    return reporting::reportTexts(m_kind).title;
}

// The null check on content comes before its use because load() empties content while it runs.
// During a load, and after an empty report, this is false, and exportReport then refuses.
bool BasicReportController::hasData() const
{
    return state() == State::report && content() && content()->hasRecords;
}

// Starts the first load without waiting for it, so the screen passes through the loading state
// before any content exists.
void BasicReportController::onReady()
{
    BaseController::onReady();
    fw::spawn(load(), QStringLiteral("reporting.load"));
}

// Gathers the words, zone and service charge title the report reader needs into one value that can
// be handed to another thread.
ReportContext BasicReportController::readingContext() const
{
    ReportContext context;
    context.zone = m_zone;
    // The worker reading the report has no translation table: the words go in with it.
    context.inStoreLabel = ReportTranslations::translateOrderType(QStringLiteral("IN_STORE"));
    // The untranslated code is the key and the translated word the value, so the reader can look
    // words up by the code. A code outside these lists gets no entry here.
    for (const char* code : {"CASH", "CREDIT_CARD", "BANK_TRANSFER"})
        context.paymentLabels.insert(QString::fromLatin1(code), ReportTranslations::translatePaymentMethod(QString::fromLatin1(code)));
    for (const char* code : {"ONLINE", "OFFLINE", "TAKE_AWAY", "HOME_DELIVERY"})
        context.orderTypeLabels.insert(QString::fromLatin1(code), ReportTranslations::translateOrderType(QString::fromLatin1(code)));
    for (const auto& [code, config] : AppEnums::orderStatusConfigMap())
        context.statusLabels.insert(code, config.currentState);
    // When two categories share an id the first label stays; a plain insert would replace it with
    // the later one.
    for (const DropDown& category : DropDownData::getExpenseCategoriesDropDown())
        if (!context.expenseLabels.contains(category.id))
            context.expenseLabels.insert(category.id, category.label);
    // Without a business, or with a name that is blank after trimming, serviceChargeTitle keeps
    // the value ReportContext starts with.
    if (const Business* business = session_view::defaultBusiness()) {
        const QString name = ServiceChargeConfig::fromMap(business->serviceChargeConfig.get()).name.trimmed();
        if (!name.isEmpty())
            context.serviceChargeTitle = name;
    }
    return context;
}

QCoro::Task<void> BasicReportController::load()
{
    // Taking a new ticket makes the earlier load outdated. If a week is chosen while a month is
    // still loading, the month's answer finds its ticket no longer current and returns, leaving
    // isLoading and state to the week's load.
    auto ticket = m_loads.next();
    isLoading.set(true);
    // The state moves to loading before content is emptied, so code that reacts to the empty
    // content no longer finds the report state beside it.
    state.set(State::loading);
    content.set(nullptr);
    m_report.reset();

    // compareDateRange holds a period for every kind, but it is sent for the comparative report
    // alone; the others pass an empty optional.
    std::optional<DateRangeFilter> compare;
    if (m_kind == ReportKind::comparative)
        compare = compareDateRange();
    auto request = m_repository->report(m_kind, dateRange(), ticket.token, std::move(compare));
    ReportResponse response = co_await std::move(request);
    // This comes before any member is touched after the wait, so an overtaken load changes nothing
    // and shows no message.
    if (!ticket.isCurrent())
        co_return;
    if (!response.success) {
        // The report stays empty: the screen shows its empty state under the toast.
        showEmptyReport();
        // A cancelled request is no error to tell the user about. Any other failure shows the
        // response's own message, or the general text when that is empty.
        if (!response.cancelled())
            fw::toastError(response.message.isEmpty() ? fw::text("Error While requesting") : response.message);
        co_return;
    }

    // Reading every record of a large period takes long enough to stall the window, so it runs
    // on a worker over the shared report; the context is read here, on the UI thread.
    const std::shared_ptr<const boost::json::object> report = response.report;
    // The worker's lambda takes the kind, the shared report and the context by value and does not
    // capture the controller, so it reads no member from another thread. The context capture is
    // evaluated while the lambda is created, before the worker starts.
    const ReportKind kind = m_kind;
    QFuture<ReportContent> reading = QtConcurrent::run(&fw::workPool(), fw::asWorker([kind, report, context = readingContext()] {
        return reporting::buildReportContent(kind, *report, context);
    }));
    // Stays empty if the worker throws, which lets the failure be handled below, after the ticket
    // has been checked again.
    std::optional<ReportContent> built;
    try {
        built = co_await reading;
    } catch (...) {
        // Reading never fails on the report's shape; this is the worker itself failing.
        qCWarning(lcUi) << "reading the report failed:" << fw::describeError(std::current_exception());
    }
    // The period may have changed while the worker was reading. Checking before the failure branch
    // means an overtaken load whose worker threw is logged but raises no toast.
    if (!ticket.isCurrent())
        co_return;
    if (!built) {
        showEmptyReport();
        fw::toastError(reporting::reportTexts(m_kind).loadFailed);
        co_return;
    }
    // Read now because the next lines move the content out of built, and the state that depends on
    // it is set last.
    const bool records = built->hasRecords;
    // The report and its content are in place before the state changes, so whoever reacts to
    // State::report finds both.
    m_report = report;
    content.set(std::make_shared<const ReportContent>(std::move(*built)));
    isLoading.set(false);
    state.set(records ? State::report : State::noRecords);
}

// Runs the ordinary reader over an empty JSON object, so the view gets non-null content of the
// right kind instead of a special case. This happens on the calling thread, as there are no
// records to read. The state ends as noRecords, which also keeps exports refused.
void BasicReportController::showEmptyReport()
{
    m_report.reset();
    content.set(std::make_shared<const ReportContent>(reporting::buildReportContent(m_kind, boost::json::object(), readingContext())));
    isLoading.set(false);
    state.set(State::noRecords);
}

// The range is stored first because load() reads it from dateRange. Setting the same period again
// still loads anew.
void BasicReportController::setDateRange(DateRangeFilter period)
{
    dateRange.set(std::move(period));
    fw::spawn(load(), QStringLiteral("reporting.load"));
}

// The preset is turned into fixed days at the moment of the choice; a later load reuses those days
// and does not work them out again.
void BasicReportController::selectPreset(DateRangeKind kind)
{
    setDateRange(report_period::forPreset(kind, fw::Clock::instance().now(), m_zone));
}

void BasicReportController::selectDays(const QDate& first, const QDate& last)
{
    setDateRange(report_period::customDays(first, last, m_zone));
}

void BasicReportController::setCompareDateRange(DateRangeFilter period)
{
    compareDateRange.set(std::move(period));
    fw::spawn(load(), QStringLiteral("reporting.load"));
}

namespace basic_report {

// Takes the moment as a parameter so that selectedComparePeriod can test several presets against
// the same one.
DateRangeFilter comparePreset(BasicReportController::ComparePeriod preset, const QDateTime& now, const QTimeZone& zone)
{
    using P = BasicReportController::ComparePeriod;
    switch (preset) {
    case P::previousWeek: return report_period::previousWeek(now, zone);
    case P::sameMonthLastYear: return report_period::sameMonthLastYear(now, zone);
    case P::lastMonth:
    // A custom period has no rule to compute days from, so it shares last month's result below.
    case P::custom: break;
    }
    return report_period::lastMonth(now, zone);
}

} // namespace basic_report

void BasicReportController::selectComparePreset(ComparePeriod preset)
{
    setCompareDateRange(basic_report::comparePreset(preset, fw::Clock::instance().now(), m_zone));
}

void BasicReportController::selectCompareDays(const QDate& first, const QDate& last)
{
    setCompareDateRange(report_period::customDays(first, last, m_zone));
}

// Finds the preset by computing each one again and comparing start and end with the held range. A
// range marked custom is answered first, so hand-picked days that happen to equal a preset still
// count as custom. If the clock has moved on since the choice, for instance into another month,
// the held days may match no preset and the result is empty.
std::optional<BasicReportController::ComparePeriod> BasicReportController::selectedComparePeriod() const
{
    const DateRangeFilter& held = compareDateRange();
    if (held.kind == DateRangeKind::custom)
        return ComparePeriod::custom;
    const QDateTime now = fw::Clock::instance().now();
    for (const ComparePeriod preset : {ComparePeriod::lastMonth, ComparePeriod::previousWeek, ComparePeriod::sameMonthLastYear}) {
        const DateRangeFilter days = basic_report::comparePreset(preset, now, m_zone);
        if (days.start == held.start && days.end == held.end)
            return preset;
    }
    return std::nullopt;
}

namespace {

// The comparative writers take the compare period as well; the other reports' writers ignore it.
using Sheet = std::function<report_export::ExportBytes(const QString&, const DateRangeFilter&, const DateRangeFilter&,
                                                       const jsonio::Object&)>;
using Pdf = std::function<report_pdf::Built(const QString&, const DateRangeFilter&, const DateRangeFilter&,
                                            const jsonio::Object&, const QDateTime&)>;

// A writer of one period as the table of writers holds it.
template <typename Write>
Sheet onePeriod(Write write)
{
    // The compare period is left unnamed and so dropped. The writer is captured by value because
    // the returned function outlives this call.
    return [write](const QString& name, const DateRangeFilter& period, const DateRangeFilter&, const jsonio::Object& report) {
        return write(name, period, report);
    };
}

template <typename Write>
Pdf onePeriodPdf(Write write)
{
    // As for the sheets, but a PDF writer also receives the time of the export.
    return [write](const QString& name, const DateRangeFilter& period, const DateRangeFilter&, const jsonio::Object& report,
                   const QDateTime& at) { return write(name, period, report, at); };
}

// The three writers of one report kind behind common signatures, so exportReport can choose by
// format without knowing the kind.
struct Writers {
    Sheet csv;
    Sheet excel;
    Pdf pdf;
};

// Pairs a kind with its writers and evens out their differing argument orders. The one-period
// reports with the usual order go through the helper; the dashboard and comparative reports need
// lambdas of their own.
Writers writersOf(ReportKind kind)
{
    namespace R = ReportExportService;
    const auto of = [](auto csv, auto excel, auto pdf) -> Writers {
        return {onePeriod(csv), onePeriod(excel), onePeriodPdf(pdf)};
    };
    switch (kind) {
    case ReportKind::sales: return of(R::exportSalesReportToCsv, R::exportSalesReportToExcel, R::exportSalesReportToPdf);
    case ReportKind::orders: return of(R::exportOrderReportToCsv, R::exportOrderReportToExcel, R::exportOrderReportToPdf);
    case ReportKind::products:
        return of(R::exportProductReportToCsv, R::exportProductReportToExcel, R::exportProductReportToPdf);
    case ReportKind::expenses:
        return of(R::exportExpenseReportToCsv, R::exportExpenseReportToExcel, R::exportExpenseReportToPdf);
    case ReportKind::analytics:
        return of(R::exportAnalyticsReportToCsv, R::exportAnalyticsReportToExcel, R::exportAnalyticsReportToPdf);
    case ReportKind::dashboard:
        // The dashboard's writers take the report before the period.
        return {[](const QString& name, const DateRangeFilter& period, const DateRangeFilter&, const jsonio::Object& report) {
                    return R::exportDashboardReportToCsv(name, report, period);
                },
                [](const QString& name, const DateRangeFilter& period, const DateRangeFilter&, const jsonio::Object& report) {
                    return R::exportDashboardReportToExcel(name, report, period);
                },
                [](const QString& name, const DateRangeFilter& period, const DateRangeFilter&, const jsonio::Object& report,
                   const QDateTime& at) { return R::exportDashboardReportToPdf(name, report, period, at); }};
    // Here the compare period is really used: both periods follow the report in the writers'
    // arguments.
    case ReportKind::comparative:
        return {[](const QString& name, const DateRangeFilter& period, const DateRangeFilter& compare, const jsonio::Object& report) {
                    return R::exportComparativeReportToCsv(name, report, period, compare);
                },
                [](const QString& name, const DateRangeFilter& period, const DateRangeFilter& compare, const jsonio::Object& report) {
                    return R::exportComparativeReportToExcel(name, report, period, compare);
                },
                [](const QString& name, const DateRangeFilter& period, const DateRangeFilter& compare, const jsonio::Object& report,
                   const QDateTime& at) { return R::exportComparativeReportToPdf(name, report, period, compare, at); }};
    // Inventory leaves the switch for the return below. That return also answers for any value
    // without a case, so a kind added to ReportKind needs a case here or it is exported by the
    // inventory writers.
    case ReportKind::inventory: break;
    }
    return of(R::exportInventoryReportToCsv, R::exportInventoryReportToExcel, R::exportInventoryReportToPdf);
}

// A missing business and an empty name both give the word "Business", so the writers never receive
// an empty name.
QString exportBusinessName()
{
    const Business* business = session_view::defaultBusiness();
    const QString name = business ? business->name : QString();
    return name.isEmpty() ? QStringLiteral("Business") : name;
}

} // namespace

QCoro::Task<void> BasicReportController::exportReport(ExportFormat format)
{
    // The second test protects the dereferences of the report further down; the first also turns
    // away a loaded report without records.
    if (!hasData() || !m_report) {
        fw::toastError(ReportExportLabels::loadReportFirst());
        co_return;
    }
    // The worker gets the shared report and the period as they are now; a load that starts
    // during the export replaces the controller's report, never this one.
    const std::shared_ptr<const boost::json::object> report = m_report;
    const DateRangeFilter period = dateRange();
    const DateRangeFilter compare = compareDateRange();
    const QString businessName = exportBusinessName();
    // One reading of the clock serves both the file name and the PDF, so their times agree. It is
    // shown in the business's zone: 23:30 UTC on the 4th becomes 01:30 on the 5th in a zone two
    // hours ahead.
    const QDateTime now = fw::Clock::instance().now().toTimeZone(m_zone);
    const Writers writers = writersOf(m_kind);

    report_export::ExportJob job;
    job.folder = exportFolder.isEmpty() ? export_saver::downloadsFolder() : exportFolder;
    job.baseName = export_saver::timedBaseName(reporting::reportTexts(m_kind).exportPrefix + QLatin1Char('_'), now);
    QString success;
    // The workbook and the comma-separated file are written alike, each by its own writer.
    const auto sheetJob = [&](const char* extension, QString told, const Sheet& writer) {
        job.extension = QString::fromLatin1(extension);
        success = std::move(told);
        // The enclosing lambda works by reference and is called within this function, but this one
        // is kept in the job, so it holds its own copies of the writer, name and periods and a
        // share of the report.
        job.write = [sheet = writer, businessName, period, compare, report](report_export::Progress&) {
            return sheet(businessName, period, compare, *report);
        };
    };
    switch (format) {
    // The braces are needed: without them the later cases would jump past the initialization of
    // built, which C++ rejects.
    case ExportFormat::pdf: {
        job.extension = QStringLiteral("pdf");
        success = ReportExportLabels::pdfDownloaded();
        // Unlike the sheets, whose writing is left wholly to the job, the PDF document is built
        // here. A document that cannot be built is therefore logged and reported before any export
        // job starts.
        report_pdf::Built built = writers.pdf(businessName, period, compare, *report, now);
        if (!built.document) {
            qCWarning(lcUi) << "report pdf not built:" << built.failure;
            fw::toastError(ReportExportLabels::exportFailed());
            co_return;
        }
        // The document is copied into the job because built ends with this case; what remains for
        // the job is rendering it to bytes.
        job.write = [document = *built.document](report_export::Progress&) { return report_pdf::renderReportPdf(document); };
        break;
    }
    case ExportFormat::excel: sheetJob("xlsx", ReportExportLabels::excelDownloaded(), writers.excel); break;
    case ExportFormat::csv: sheetJob("csv", ReportExportLabels::csvDownloaded(), writers.csv); break;
    }
    (void)co_await report_export::exportAndAnnounce(m_exports, std::move(job), success, lifeToken());
}
