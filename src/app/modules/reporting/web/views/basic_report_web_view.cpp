#include "app/base/date_pattern.h"
#include "app/modules/reporting/web/views/basic_report_web_view.h"

#include "app/custom_widgets/cards/report_components.h"
#include "app/custom_widgets/charts/qd_chart_helpers.h"
#include "app/custom_widgets/layout/report_frame.h"
#include "app/custom_widgets/pickers/business_date_range.h"
#include "app/custom_widgets/pickers/date_picker_dialogs.h"
#include "app/custom_widgets/pickers/date_range_pickers.h"
#include "app/custom_widgets/visuals/kit_spinner.h"
#include "app/custom_widgets/visuals/report_skeletons.h"
#include "app/modules/reporting/shared/controllers/basic_report_controller.h"
#include "app/core/export/report_setups.h"
#include "app/modules/reporting/shared/controllers/report_content.h"
#include "app/modules/reporting/shared/widgets/report_widgets.h"
#include "app/theme/app_colors.h"
#include "app/theme/app_theme.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/report_theme.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/route_context.h"
#include "framework/ui_text.h"

#include <QtCore/QLocale>

#include <algorithm>
#include <iterator>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QVBoxLayout>

using report_ui::label;
using State = BasicReportController::State;
using Format = BasicReportController::ExportFormat;

namespace {

enum Page { kLoading = 0, kReport = 1, kNoRecords = 2 };

// A chip of the period row or of the compare row: its name, its text on a wide and on a phone
// screen, and what it chooses.
template <typename Choice>
struct Chip {
    const char* name;
    const char* text;
    const char* phoneText;
    Choice kind;
};

// A chip's tap: the custom one opens its range picker, another picks its preset.
template <typename Choice>
std::function<void(int)> chipTap(Choice custom, std::function<void()> openCustom, std::function<void(Choice)> pick)
{
    return [custom, openCustom = std::move(openCustom), pick = std::move(pick)](int id) {
        const auto kind = static_cast<Choice>(id);
        if (kind == custom)
            openCustom();
        else
            pick(kind);
    };
}

// In the order of the report palette's chip colours.
constexpr Chip<DateRangeKind> kChips[] = {
    {"reportChipToday", "Today", "Today", DateRangeKind::daily},
    {"reportChipWeek", "This Week", "Week", DateRangeKind::weekly},
    {"reportChipMonth", "This Month", "Month", DateRangeKind::monthly},
    {"reportChipYear", "This Year", "Year", DateRangeKind::yearly},
    {"reportChipCustom", "Custom", "Custom", DateRangeKind::custom},
};

QRgb chipAccent(size_t position)
{
    const auto colours = ReportTheme::dateChipColors();
    return colours[position % colours.size()].rgba();
}

// The look of each period the report offers.
const Chip<DateRangeKind>* chipOf(DateRangeKind kind)
{
    for (const Chip<DateRangeKind>& chip : kChips)
        if (chip.kind == kind)
            return &chip;
    return nullptr;
}

size_t chipPosition(const Chip<DateRangeKind>* chip)
{
    return static_cast<size_t>(chip - kChips);
}

using ComparePeriod = BasicReportController::ComparePeriod;

// The compare row takes the chips' colours one place on, so the two rows never light alike.
constexpr Chip<ComparePeriod> kCompareChips[] = {
    {"reportCompareLastMonth", "Last month", "Last month", ComparePeriod::lastMonth},
    {"reportComparePreviousWeek", "Previous week", "Prev. week", ComparePeriod::previousWeek},
    {"reportCompareSameMonthLastYear", "Same month last year", "Same month LY", ComparePeriod::sameMonthLastYear},
    {"reportCompareCustom", "Custom (compare)", "Custom", ComparePeriod::custom},
};

// The cards each report shows, as its loading skeleton draws them; 0: no skeleton.
int reportSkeletonCards(ReportKind kind)
{
    switch (kind) {
    case ReportKind::sales: return 6;
    case ReportKind::orders: return 4;
    case ReportKind::products: return 2;
    case ReportKind::expenses: return 1;
    case ReportKind::inventory: return 2;
    case ReportKind::analytics: return 2;
    case ReportKind::dashboard: return 6;
    case ReportKind::comparative: break;
    }
    return 0;
}

// The most figure cards one row takes on a wide screen: the sales report has six figures to
// set side by side, the other basic reports four at most, which a wide window must not stretch
// into a row of six thin cards with gaps.
int reportKpiColumnsAtMost(ReportKind kind)
{
    switch (kind) {
    case ReportKind::orders:
    case ReportKind::products:
    case ReportKind::expenses:
    case ReportKind::inventory: return 4;
    case ReportKind::sales:
    case ReportKind::analytics:
    case ReportKind::dashboard:
    case ReportKind::comparative: break;
    }
    return 6;
}

// How much wider than high a figure cell is; 0 where the cells keep a fixed height. A phone's
// cells are all twice as wide as high.
qreal reportKpiRatio(ReportKind kind, bool phone)
{
    switch (kind) {
    case ReportKind::sales:
    case ReportKind::products:
    case ReportKind::inventory: return phone ? 2 : 2.2;
    case ReportKind::orders: return phone ? 2 : 2.4;
    case ReportKind::dashboard: return phone ? 1.45 : 1.5;
    case ReportKind::expenses:
    case ReportKind::analytics:
    case ReportKind::comparative: break;
    }
    return 0;
}

QString dayText(const QDateTime& moment, const QTimeZone& zone)
{
    return date_pattern::qt(moment.toTimeZone(zone).date(), QStringLiteral("MMM d, yyyy"));
}

} // namespace

BasicReportWebView::BasicReportWebView(std::shared_ptr<BasicReportController> controller, fw::Navigator* navigator, bool phone,
                                       QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("basicReportPage"), parent),
      m_navigator(navigator),
      m_phone(phone)
{
    const AppColors& colors = AppColors::instance();
    setAutoFillBackground(true);
    QPalette page = palette();
    page.setColor(QPalette::Window, colors.pageBackground);
    setPalette(page);

    auto* root = new QVBoxLayout(this);
    const int pad = qRound(customSizeScaler(20));
    root->setContentsMargins(pad, pad, pad, 0);
    root->setSpacing(qRound(customSizeScaler(10)));
    root->addWidget(buildFrame());

    auto* bodyHolder = new QWidget(this);
    m_body = new QStackedLayout(bodyHolder);

    auto* loading = new QWidget(bodyHolder);
    loading->setObjectName(QStringLiteral("reportLoading"));
    auto* loadingColumn = new QVBoxLayout(loading);
    // On the desktop every report but the inventory's loads behind a spinner with its words, as
    // the comparison does; the phone and the desktop's inventory report show the report's shape.
    const ReportKind kind = m_controller->kind();
    const bool spinner = !m_phone && kind != ReportKind::inventory;
    const int skeletonCards = spinner ? 0 : reportSkeletonCards(kind);
    if (skeletonCards > 0) {
        // The report's shape while it loads: its cards, charts and table as grey blocks.
        loadingColumn->setContentsMargins(0, 0, 0, 0);
        loadingColumn->addWidget(new ReportBodySkeleton(skeletonCards, m_phone, loading));
        loadingColumn->addStretch(1);
    } else {
        // The comparison has too few parts for a skeleton to tell more than a spinner does.
        const QString words = kind == ReportKind::analytics     ? QStringLiteral("Loading analytics...")
                              : kind == ReportKind::dashboard   ? QStringLiteral("Loading dashboard...")
                              : kind == ReportKind::comparative ? QStringLiteral("Loading comparison...")
                                                                : QStringLiteral("Loading report...");
        loadingColumn->addStretch(1);
        loadingColumn->addWidget(new KitSpinner(customSizeScaler(36), 2, AppColors::primary(), loading), 0, Qt::AlignHCenter);
        auto* wait = label(words, 14, QFont::Normal, colors.shade600, loading);
        wait->setObjectName(QStringLiteral("reportLoadingText"));
        loadingColumn->addWidget(wait, 0, Qt::AlignHCenter);
        loadingColumn->addStretch(2);
    }
    m_body->addWidget(loading);

    auto* scroll = new QScrollArea(bodyHolder);
    scroll->setObjectName(QStringLiteral("reportScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_reportPage = new QWidget(scroll);
    m_reportPage->setAutoFillBackground(false);
    m_reportColumn = new QVBoxLayout(m_reportPage);
    m_reportColumn->setContentsMargins(0, 0, 0, pad);
    scroll->setWidget(m_reportPage);
    scroll->viewport()->setAutoFillBackground(false);
    m_body->addWidget(scroll);

    m_noRecordsHolder = new QWidget(bodyHolder);
    new QVBoxLayout(m_noRecordsHolder);
    m_body->addWidget(m_noRecordsHolder);

    root->addWidget(bodyHolder, 1);

    m_watch += m_controller->dateRange.subscribe([this](const DateRangeFilter&) { applyPeriod(); });
    m_watch += m_controller->compareDateRange.subscribe([this](const DateRangeFilter&) { applyPeriod(); });
    m_watch += m_controller->state.subscribe([this](State) { applyState(); });
    m_watch += m_controller->content.subscribe([this](const auto&) { rebuildReport(); });
    m_watch += m_controller->isExporting().subscribe([this](bool) { applyExporting(); });
    m_watch += m_controller->isLoading.subscribe([this](bool) { applyExporting(); });
    // The page and the report take the look's colours when they are made: a switch of the look
    // while the report is open paints the page again and builds the report again.
    m_watch += appLookApplied().connect([this] {
        QPalette again = palette();
        again.setColor(QPalette::Window, AppColors::instance().pageBackground);
        setPalette(again);
        rebuildReport();
    });
    applyPeriod();
    rebuildReport();
    applyState();
    applyExporting();
}

BasicReportWebView::~BasicReportWebView() = default;

QWidget* BasicReportWebView::page(const fw::RouteContext& ctx)
{
    return new BasicReportWebView(ctx.find<BasicReportController>(), ctx.navigator());
}

QWidget* BasicReportWebView::phonePage(const fw::RouteContext& ctx)
{
    return new BasicReportWebView(ctx.find<BasicReportController>(), ctx.navigator(), true);
}

QWidget* BasicReportWebView::buildFrame()
{
    kit::ReportFrameOptions o;
    o.names = QStringLiteral("report");
    o.title = m_controller->title();
    o.phone = m_phone;
    o.onBack = [this] { fw::spawn(m_controller->handleBackClicked(), QStringLiteral("reporting.back")); };
    // The phone's menu, under its download icon, names the formats alone. Each entry leads with
    // its mark: a PDF document in red, a table in green, a document in the text's colour.
    struct Entry {
        const char* text;
        const char* phoneText;
        Format format;
        char16_t icon;
        QRgb colour;
    };
    const Entry entries[] = {{"Export PDF", "PDF", Format::pdf, 0xe415, 0xFFF44336},
                             {"Export Excel", "Excel", Format::excel, 0xe265, 0xFF22C55E},
                             {"Export CSV", "CSV", Format::csv, 0xe873, 0}};
    for (const Entry& entry : entries)
        o.exports.push_back({fw::text(m_phone ? entry.phoneText : entry.text),
                             [this, f = entry.format] { fw::spawn(m_controller->exportReport(f), QStringLiteral("reporting.export")); },
                             entry.icon, entry.colour});
    o.onRefresh = [this] { fw::spawn(m_controller->load(), QStringLiteral("reporting.refresh")); };
    // The chips the report offers, in its order.
    const report_export::ReportSetup* setup = reporting::reportSetup(m_controller->kind());
    const bool compared = m_controller->kind() == ReportKind::comparative;
    for (const DateRangeKind offered : setup ? setup->periods : std::vector<DateRangeKind>{}) {
        const Chip<DateRangeKind>* chip = chipOf(offered);
        if (!chip)
            continue;
        // Beside a compare row, the desktop says which period a custom range sets.
        const char* text = m_phone ? chip->phoneText : (compared && offered == DateRangeKind::custom ? "Custom (current)" : chip->text);
        o.chips.push_back({static_cast<int>(offered), fw::text(text), QString::fromLatin1(chip->name),
                           chipAccent(chipPosition(chip)), offered == DateRangeKind::custom});
    }
    o.onChip = chipTap<DateRangeKind>(
        DateRangeKind::custom, [this] { openCustomRange(false); }, [this](DateRangeKind kind) { m_controller->selectPreset(kind); });
    if (compared) {
        o.chipsHeading = fw::text("Current period");
        o.compareHeading = fw::text("Compare period");
        for (size_t i = 0; i < std::size(kCompareChips); ++i) {
            const Chip<ComparePeriod>& chip = kCompareChips[i];
            o.compareChips.push_back({static_cast<int>(chip.kind), fw::text(m_phone ? chip.phoneText : chip.text),
                                      QString::fromLatin1(chip.name), chipAccent(i + 1)});
        }
        o.onCompareChip = chipTap<ComparePeriod>(
            ComparePeriod::custom, [this] { openCustomRange(true); },
            [this](ComparePeriod period) { m_controller->selectComparePreset(period); });
    }
    m_frame = new kit::ReportFrame(std::move(o), this);
    return m_frame;
}

void BasicReportWebView::applyPeriod()
{
    const auto daysOf = [this](const DateRangeFilter& period) {
        return dayText(period.start, m_controller->zone()) + (m_phone ? QStringLiteral(" \u2014 ") : QStringLiteral(" \u2013 "))
               + dayText(period.end, m_controller->zone());
    };
    const DateRangeFilter& period = m_controller->dateRange();
    m_frame->setSelectedChip(static_cast<int>(period.kind));
    m_frame->setPeriodLine(daysOf(period));
    if (m_controller->kind() != ReportKind::comparative)
        return;
    const std::optional<ComparePeriod> chosen = m_controller->selectedComparePeriod();
    m_frame->setSelectedCompareChip(chosen ? static_cast<int>(*chosen) : -1);
    m_frame->setComparePeriodLine(daysOf(m_controller->compareDateRange()));
}

void BasicReportWebView::applyState()
{
    switch (m_controller->state()) {
    case State::loading: m_body->setCurrentIndex(kLoading); break;
    case State::report: m_body->setCurrentIndex(kReport); break;
    case State::noRecords: m_body->setCurrentIndex(kNoRecords); break;
    }
    applyExporting();
}

void BasicReportWebView::applyExporting()
{
    m_frame->setExportState(m_controller->hasData(), m_controller->isExporting()());
    m_frame->setRefreshEnabled(!m_controller->isLoading());
}

void BasicReportWebView::rebuildReport()
{
    delete m_reportContent;
    m_reportContent = nullptr;
    QLayout* holder = m_noRecordsHolder->layout();
    while (QLayoutItem* item = holder->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const auto content = m_controller->content();
    if (!content)
        return;
    if (!content->hasRecords) {
        holder->addWidget(new ReportZeroState(QStringLiteral("No Record Found"), QStringLiteral("No records for this period."),
                                              content->glance, content->glanceTitle, m_noRecordsHolder));
        return;
    }
    const AppColors& colors = AppColors::instance();
    m_reportContent = new QWidget(m_reportPage);
    m_reportContent->setObjectName(QStringLiteral("reportContent"));
    auto* column = new QVBoxLayout(m_reportContent);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(qRound(customSizeScaler(16)));
    if (content->truncated) {
        auto* note = label(QStringLiteral("This period holds more records than one report carries; the figures below cover the "
                                          "records received."),
                           13, QFont::Medium, colors.black, m_reportContent);
        note->setObjectName(QStringLiteral("reportTruncated"));
        note->setWordWrap(true);
        column->addWidget(note);
    }
    if (!content->headline.isEmpty())
        column->addWidget(report_ui::insightCards({}, {content->headline}, m_reportContent));
    if (!content->kpiHeading.isEmpty())
        column->addWidget(new ReportSectionTitle(content->kpiHeading, {}, m_reportContent));
    if (m_controller->kind() == ReportKind::analytics) {
        // The health card 180 wide with the projection beside it after 16 on a large screen; on
        // a phone each across the width, 12 apart.
        auto* hero = new QWidget(m_reportContent);
        hero->setObjectName(QStringLiteral("reportKpis"));
        QBoxLayout* row = m_phone ? static_cast<QBoxLayout*>(new QVBoxLayout(hero)) : new QHBoxLayout(hero);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(qRound(customSizeScaler(m_phone ? 12 : 16)));
        for (const reporting::ReportKpi& kpi : content->kpis) {
            auto* card = new report_ui::KpiCard(kpi, m_phone);
            card->setMinimumHeight(qRound(customSizeScaler(84)));
            if (!m_phone && row->count() == 0) // the health card comes first
                card->setFixedWidth(qRound(customSizeScaler(180)));
            row->addWidget(card);
        }
        if (!m_phone)
            row->addStretch(1);
        column->addWidget(hero);
    } else {
        // Cards with a change under the figure need the room for its pill, and fewer to a row.
        const bool badged = std::any_of(content->kpis.begin(), content->kpis.end(),
                                        [](const reporting::ReportKpi& kpi) { return !kpi.badge.isEmpty(); });
        // The dashboard's tiles keep their change beside the title: 180 a column, two to six of
        // them, each 1.5 times as wide as high (1.45 on a phone, two a row).
        const bool dashboard = m_controller->kind() == ReportKind::dashboard;
        const bool grows = badged && !dashboard;
        const int widest = m_phone ? 2 : std::min(grows ? 4 : 6, reportKpiColumnsAtMost(m_controller->kind()));
        auto* cards = new report_ui::CardGrid(qRound(customSizeScaler(grows ? 200 : 180)), 2, widest,
                                              qRound(customSizeScaler(grows ? 112 : 84)), m_reportContent);
        cards->setObjectName(QStringLiteral("reportKpis"));
        if (const qreal ratio = grows ? 0 : reportKpiRatio(m_controller->kind(), m_phone); ratio > 0) {
            cards->setCellRatio(ratio);
            if (m_phone)
                cards->setSpacing(qRound(customSizeScaler(10)));
        }
        for (reporting::ReportKpi kpi : content->kpis) {
            if (m_phone && !kpi.phoneTitle.isEmpty())
                kpi.title = kpi.phoneTitle;
            cards->addCard(new report_ui::KpiCard(kpi, m_phone));
        }
        column->addWidget(cards);
    }
    if (const QString& said = m_phone ? content->phoneNote : content->note; !said.isEmpty()) {
        auto* note = label(said, 12, QFont::Normal, colors.shade600, m_reportContent);
        note->setObjectName(QStringLiteral("reportNote"));
        note->setWordWrap(true);
        column->addWidget(note);
    }
    if (content->trend && content->trendFirst)
        column->addWidget(report_ui::trendChart(*content->trend, m_reportContent));
    if (!content->chartsHeading.isEmpty() && !m_phone)
        column->addWidget(new ReportSectionTitle(content->chartsHeading, {}, m_reportContent));
    if (!content->charts.empty() || (content->gauge && !m_phone)) {
        // In pairs only where the page is wide enough for two (the kit's grid decides by the width
        // it is given, again at each resize); one under the other on a narrow window and a phone.
        std::vector<QWidget*> cards;
        for (reporting::ReportChart chart : content->charts) {
            if (m_phone && !chart.phoneLabels.isEmpty())
                chart.labels = chart.phoneLabels;
            QWidget* card = report_ui::reportChart(chart, m_reportContent, m_phone);
            card->setMinimumHeight(qRound(customSizeScaler(320)));
            cards.push_back(card);
        }
        if (content->gauge && !m_phone)
            cards.push_back(report_ui::gauge(*content->gauge, m_reportContent));
        auto* charts = new QdChartGrid(std::move(cards), m_reportContent);
        charts->setObjectName(QStringLiteral("reportCharts"));
        column->addWidget(charts);
    }
    if (content->gauge && m_phone) {
        if (!content->gauge->heading.isEmpty())
            column->addWidget(new ReportSectionTitle(content->gauge->heading, {}, m_reportContent));
        column->addWidget(report_ui::gauge(*content->gauge, m_reportContent));
    }
    if (!content->insights.isEmpty())
        column->addWidget(content->insightChips && !m_phone
                              ? report_ui::insightChips(QStringLiteral("Smart Insights"), content->insights, m_reportContent)
                              : report_ui::insightCards(QStringLiteral("Smart Insights"), content->insights, m_reportContent));
    if (content->trend && !content->trendFirst)
        column->addWidget(report_ui::trendChart(*content->trend, m_reportContent));
    // On the phone a table of changes reads as one card per row rather than columns to scroll.
    for (reporting::ReportTable table : content->tables) {
        if (m_phone && !table.phoneColumns.isEmpty())
            table.columns = table.phoneColumns;
        column->addWidget(m_phone && table.changeColumn >= 0 ? report_ui::comparisonCards(table, m_reportContent)
                                                             : report_ui::reportTable(table, m_reportContent));
    }
    column->addStretch(1);
    m_reportColumn->addWidget(m_reportContent);
}

void BasicReportWebView::openCustomRange(bool compare)
{
    const QTimeZone zone = m_controller->zone();
    const QDateTime now = fw::Clock::instance().now();
    const DateRangeFilter& current = compare ? m_controller->compareDateRange() : m_controller->dateRange();
    const QDate today = now.toTimeZone(zone).date();
    // The compare row starts from the period it holds; the current row from its custom range, or this month.
    const bool held = compare || current.kind == DateRangeKind::custom;
    const QDateTime shownStart = held ? current.start : QDate(today.year(), today.month(), 1).startOfDay(zone);
    const QDateTime shownEnd = held ? current.end : now;
    const QDateTime first = QDate(2020, 1, 1).startOfDay(zone);
    // A comparison may be set up ahead, as far as a year on both layouts.
    const QDateTime last = now.addDays(m_phone || m_controller->kind() == ReportKind::comparative ? 365 : 31);
    std::weak_ptr<BasicReportController> weak = m_controller;
    fw::spawn(
        [navigator = m_navigator, first, last, shownEnd, shownStart, weak, zone, compare, phone = m_phone]() -> QCoro::Task<void> {
            // The desktop's dialog keeps its own help text, "Select from and to date".
            auto picking = kit::pickBusinessDateRange(navigator, zone, first, last, shownEnd, shownStart,
                                                      phone ? QStringLiteral("Select date range") : QString());
            const std::optional<kit::DateRange> picked = co_await std::move(picking);
            auto controller = weak.lock();
            if (!picked || !controller)
                co_return;
            const QDate firstDay = picked->start.toTimeZone(zone).date();
            const QDate lastDay = picked->end.toTimeZone(zone).date();
            if (compare)
                controller->selectCompareDays(firstDay, lastDay);
            else
                controller->selectDays(firstDay, lastDay);
        },
        QStringLiteral("reporting.customRange"));
}
