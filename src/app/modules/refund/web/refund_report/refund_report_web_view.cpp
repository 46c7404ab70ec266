#include "app/modules/refund/web/refund_report/refund_report_web_view.h"
#include "app/core/utils/business_date_time.h"
#include "app/modules/refund/shared/widgets/refund_step_parts.h"

#include "app/base/json/json_read.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/report_period.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/cards/report_components.h"
#include "app/custom_widgets/charts/qd_chart_helpers.h"
#include "app/custom_widgets/charts/qd_donut_chart_card.h"
#include "app/custom_widgets/dialogs/kit_sheet.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/loading_notice.h"
#include "app/custom_widgets/layout/page_fill.h"
#include "app/custom_widgets/pickers/business_date_range.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/modules/refund/shared/refund_flow_logic.h"
#include "app/modules/refund/web/refund_report/refund_detail_popup.h"
#include "app/modules/refund/web/refund_report/refund_report_web_controller.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/material_icon.h"
#include "app/theme/theme_state.h"
#include "app/theme/theme_tokens.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/region.h"
#include "framework/route_context.h"

#include <QtCore/QTimeZone>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <cmath>

namespace {

namespace rrCard = kit::listing_card;
using grid::TableDesignUtil;
using RefundReportFormat = RefundReportWebController::ExportFormat;

// A figure of the period: rounded to whole units, halves away from zero, after the currency.
QString rrvWhole(Decimal amount)
{
    return AppUtils::getAmountWithCurrency(QString::number(qint64(amount.roundedTo(0).truncated())));
}

// A slice of the by-reason donut beside its amount: whole units without decimals, else two.
QString rrvSliceAmount(double value)
{
    const std::optional<Decimal> exact = Decimal::parse(QString::number(value, 'f', 2));
    const Decimal amount = exact ? *exact : Decimal();
    return AppUtils::getAmountWithCurrency(amount == amount.roundedTo(0) ? QString::number(qint64(amount.truncated()))
                                                                        : amount.toFixed(2));
}

// The five figures in a grid whose column count follows its width, one column for every 160
// units and never fewer than two nor more than five.
class RrvFigureGrid final : public QWidget {
public:
    explicit RrvFigureGrid(std::vector<QWidget*> cards, QWidget* parent) : QWidget(parent), m_cards(std::move(cards))
    {
        setObjectName(QStringLiteral("refundReportFigures"));
        m_grid = new QGridLayout(this);
        m_grid->setContentsMargins(0, 0, 0, 0);
        m_grid->setHorizontalSpacing(theme::space::l);
        m_grid->setVerticalSpacing(theme::space::l);
        for (QWidget* card : m_cards)
            card->setParent(this);
        place(5);
    }
    static int columnsFor(int width)
    {
        return std::clamp(int(std::floor(width / customSizeScaler(160))), 2, 5);
    }
    int columns() const { return m_columns; }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        place(columnsFor(width()));
    }

private:
    void place(int columns)
    {
        if (columns == m_columns)
            return;
        m_columns = columns;
        for (QWidget* card : m_cards)
            m_grid->removeWidget(card);
        for (int c = 0; c < m_grid->columnCount(); ++c)
            m_grid->setColumnStretch(c, 0);
        for (size_t i = 0; i < m_cards.size(); ++i)
            m_grid->addWidget(m_cards[i], int(i) / columns, int(i) % columns);
        for (int c = 0; c < columns; ++c)
            m_grid->setColumnStretch(c, 1);
    }

    std::vector<QWidget*> m_cards;
    QGridLayout* m_grid = nullptr;
    int m_columns = 0;
};

// One figure card in its accent: the accent's tint and border, its icon, the title on up to two
// lines and the value on one.
QWidget* rrvFigureCard(const QString& title, const QString& value, MaterialIcon icon, const QColor& accent, const QString& name,
                       QWidget* parent)
{
    QFrame* card = rrCard::tinted(accent, parent);
    card->setObjectName(name + QStringLiteral("Card"));
    auto* v = new QVBoxLayout(card);
    v->setContentsMargins(10, 10, 10, 10);
    v->setSpacing(10);
    v->addWidget(new kitcards::GlyphIcon(icon, 24, {accent, accent}, card), 0, Qt::AlignLeft);
    QLabel* caption = rrCard::muted(title, theme::TextRole::Label, card, 600);
    caption->setWordWrap(true);
    v->addWidget(caption);
    QLabel* figure = rrCard::text(value, theme::TextRole::Figure, card);
    figure->setObjectName(name);
    v->addWidget(figure);
    return card;
}

// A row of the table: a refund opens its detail and, with more than one plain line, its lines
// beneath it; its order cell holds those controls before the number. A line row shows its label,
// detail and quantity only.
grid::DataGridRow rrvRow(const RefundTableRow& r)
{
    grid::DataGridRow row;
    if (r.refund) {
        grid::ActionsCell order;
        if (r.expandable)
            order.actions.push_back({r.expanded ? QStringLiteral("collapse") : QStringLiteral("expand"),
                                     r.expanded ? grid::ActionIcon::Collapse : grid::ActionIcon::Expand});
        order.actions.push_back({QStringLiteral("open"), grid::ActionIcon::OpenInNew, QStringLiteral("Refund detail")});
        order.text = r.order;
        row.cells.push_back(grid::GridCell{QStringLiteral("order"), std::move(order)});
    } else {
        row.cells.push_back(grid::TableDesignUtil::normalDataGridCellStart(QStringLiteral("order"), r.order));
    }
    const std::pair<const char*, const QString*> cells[] = {{"type", &r.type},     {"refund", &r.refund_}, {"addon", &r.addOn},
                                                            {"net", &r.net},       {"reason", &r.reason},  {"date", &r.date},
                                                            {"lines", &r.lines}};
    // Only the lines' summary may take a second line; every other cell keeps to one, and what is
    // cut of it shows whole on hover.
    for (const auto& [key, text] : cells) {
        const QLatin1String name(key);
        grid::GridCell cell = name == QLatin1String("lines")
            ? TableDesignUtil::normalDataGridCell(QString::fromLatin1(key), *text, {.alignLeft = true})
            : TableDesignUtil::normalDataGridCellStart(QString::fromLatin1(key), *text);
        // The net amount stands out as the order number does.
        if (auto* t = std::get_if<grid::TextCell>(&cell.content); t && name == QLatin1String("net") && r.refund)
            t->tone = grid::TextTone::Medium;
        row.cells.push_back(std::move(cell));
    }
    return row;
}

// The five figures of the period, side by side.
QWidget* rrvFigures(RefundReportWebController* c, QWidget* parent)
{
    auto* region = new fw::Region(
        [c, parent](QVBoxLayout* into) {
            // Without data the zero state speaks in the table's place: no figures of 0 above it.
            if (!c->hasData())
                return;
            const std::vector<std::tuple<QString, QString, MaterialIcon, QColor, QString>> figures{
                {QStringLiteral("Refunds"), QString::number(c->totalEntries()), MaterialIcon::receiptLong, AppColors::primary(),
                 QStringLiteral("refundReportFigureCount")},
                {QStringLiteral("Refunded to customer"), rrvWhole(c->sumOf("sumRefundAmount")), MaterialIcon::payments,
                 AppColors::refundReportBlue(), QStringLiteral("refundReportFigureRefunded")},
                {QStringLiteral("Add-on collected"), rrvWhole(c->sumOf("sumAddOnAmount")), MaterialIcon::localOffer,
                 AppColors::refundReportAmber(), QStringLiteral("refundReportFigureAddOn")},
                {QStringLiteral("Customer paid"), rrvWhole(c->sumOf("sumCustomerPayment")), MaterialIcon::accountBalanceWallet,
                 AppColors::refundReportGreen(), QStringLiteral("refundReportFigureCustomerPaid")},
                {QStringLiteral("Net refund"), rrvWhole(c->sumOf("sumNetRefund")), MaterialIcon::payment,
                 AppColors::refundReportRed(), QStringLiteral("refundReportFigureNet")}};
            std::vector<QWidget*> cards;
            for (const auto& [caption, value, icon, accent, name] : figures)
                cards.push_back(rrvFigureCard(caption, value, icon, accent, name, parent));
            into->addWidget(new RrvFigureGrid(std::move(cards), parent));
            // What the refunds cost by reason, and by day, under their heading.
            auto* overview = new ReportSectionTitle(QStringLiteral("Overview"),
                                                    QStringLiteral("Refund amounts by reason and trend for this range."), parent);
            overview->setObjectName(QStringLiteral("refundReportOverviewTitle"));
            into->addWidget(overview);
            std::vector<std::pair<QString, double>> reasons;
            for (const auto& [reason, amount] : c->reasonAmounts())
                reasons.emplace_back(reason, amount.toDouble());
            QdDonutFromMapOptions donut;
            donut.subtitle = QStringLiteral("Which reasons cost the most in refunds.");
            donut.trailingForSlice = [](const QdChartSlice& slice, int) { return rrvSliceAmount(slice.value); };
            // A reason is the text the refund was filed under ("Customer changed mind"): it reads
            // whole beside the donut, not cut to the legend row's usual width.
            donut.wholeLegendLabels = true;
            std::vector<QWidget*> charts{qdDonutChartFromMap(AppColors::primary(), reasons, QStringLiteral("By reason"), donut)};
            std::vector<QString> days;
            std::vector<double> values;
            for (const auto& [day, amount] : c->dailyTotals()) {
                days.push_back(day);
                values.push_back(amount.toDouble());
            }
            if (!days.empty()) {
                QdTrendChartCard::Config trend;
                trend.title = QStringLiteral("Refund value trend");
                trend.subtitle = QStringLiteral("Amount refunded to customers over time.");
                trend.labels = days;
                trend.values = values;
                trend.seriesLabel = QStringLiteral("Refunded");
                trend.color = AppColors::primary();
                trend.isCurrency = true;
                charts.push_back(new QdTrendChartCard(std::move(trend)));
            }
            auto* chartGrid = new QdChartGrid(std::move(charts), parent);
            chartGrid->setObjectName(QStringLiteral("refundReportCharts"));
            into->addWidget(chartGrid);
            // The refunds themselves follow: their table.
            auto* refunds = new ReportSectionTitle(QStringLiteral("Refunds"),
                                                   QStringLiteral("Order-level refund detail with type, money, and disposition."),
                                                   parent);
            refunds->setObjectName(QStringLiteral("refundReportRefundsTitle"));
            into->addWidget(refunds);
        },
        parent);
    // The headings take the look's colours when they are made: a switch of the look makes them again.
    region->watch(c->summary).watch(c->details).watch(c->searchText).watch(c->reasonFilter).watch(
        ThemeState::instance().isDark());
    return region;
}

// The custom chip: the days picked in the range dialog on the business's calendar, from 2020 to
// today, opened on the period shown; nothing changes when the dialog is dismissed.
QCoro::Task<void> rrvPickDays(RefundReportWebController* c)
{
    const fw::LifeToken life = c->lifeToken();
    const QTimeZone zone = BusinessDateTime::zone();
    const QDateTime now = fw::Clock::instance().now();
    const DateRangeFilter shown = c->dateRange.value();
    auto picking = kit::pickBusinessDateRange(nullptr, zone, QDate(2020, 1, 1).startOfDay(zone), now, shown.end, shown.start);
    const std::optional<kit::DateRange> picked = co_await std::move(picking);
    if (!picked || !life.alive())
        co_return;
    c->setCustomDays(picked->start.toTimeZone(zone).date(), picked->end.toTimeZone(zone).date());
}

QWidget* rrvPeriods(RefundReportWebController* c, QWidget* parent)
{
    kit::ListingTabs periods;
    periods.prefix = QStringLiteral("refundReportPeriod_");
    periods.tabs = [] {
        return std::vector<kit::ListingTab>{{QString::number(int(DateRangeKind::daily)), QStringLiteral("Today")},
                                            {QString::number(int(DateRangeKind::weekly)), QStringLiteral("This Week")},
                                            {QString::number(int(DateRangeKind::monthly)), QStringLiteral("This Month")},
                                            {QString::number(int(DateRangeKind::yearly)), QStringLiteral("This Year")},
                                            {QString::number(int(DateRangeKind::custom)), QStringLiteral("Custom")}};
    };
    periods.selected = [c] { return QString::number(int(c->dateRange.value().kind)); };
    periods.onTab = [c](const QString& id) {
        const auto kind = static_cast<DateRangeKind>(id.toInt());
        if (kind == DateRangeKind::custom)
            fw::spawn(rrvPickDays(c), QStringLiteral("refund.report.customPeriod"));
        else
            c->setPeriod(kind);
    };
    periods.watch = [c](fw::Region& tabs) { tabs.watch(c->dateRange); };
    return kit::listingTabs(std::move(periods), parent);
}

} // namespace

void buildScreen(RefundReportWebView& view)
{
    // Two routes open this page (the refunds desk and the reports hub); it keeps one name.
    view.setObjectName(QStringLiteral("RefundReportWebView"));
    RefundReportWebController* c = view.controller();

    kit::ListingPageOptions o;
    o.names = QStringLiteral("refundReport");
    o.title = QStringLiteral("Refund Report");
    o.onBack = [c] { fw::spawn(c->handleBackClicked(), QStringLiteral("refund.report.back")); };
    o.actions = {{QStringLiteral("Refresh"), QStringLiteral("refundReportRefresh"),
                  [c] { fw::spawn(c->fetchData(), QStringLiteral("refund.report.refresh")); }}};
    const std::pair<const char*, RefundReportFormat> exports[] = {{"Export PDF", RefundReportFormat::pdf},
                                                                  {"Export Excel", RefundReportFormat::excel},
                                                                  {"Export CSV", RefundReportFormat::csv}};
    for (const auto& [text, format] : exports) {
        const RefundReportFormat f = format;
        o.menu.push_back({QString(), QString::fromLatin1(text), QString::fromLatin1(text).remove(u' '),
                          [c, f] { fw::spawn(c->exportReport(f), QStringLiteral("refund.report.export")); }});
    }
    o.header = [c](QWidget* parent) -> QWidget* {
        auto* box = new QWidget(parent);
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(rrvPeriods(c, box));
        auto* period = new fw::Region(
            [c, box](QVBoxLayout* into) {
                const DateRangeFilter& range = c->dateRange.value();
                QLabel* line =
                    rrCard::muted(report_period::daysText(range, QStringLiteral("dd MMM yyyy"), BusinessDateTime::zone()),
                                  theme::TextRole::Label, box);
                line->setObjectName(QStringLiteral("refundReportPeriodLine"));
                into->addWidget(line);
            },
            box);
        period->watch(c->dateRange);
        column->addWidget(period);
        return box;
    };
    // The type tabs and the filters first, then what they select: the figures, the charts and
    // the refunds' heading over the table.
    o.tabsAboveSearch = true;
    o.aboveBody = [c](QWidget* parent) { return rrvFigures(c, parent); };
    o.tabs = [c] {
        std::vector<kit::ListingTab> tabs;
        for (size_t i = 0; i < RefundReportWebController::tabs().size(); ++i)
            tabs.push_back({QString::number(i), c->tabLabelWithCount(int(i))});
        return tabs;
    };
    o.selectedTab = [c] { return QString::number(c->tabIndex.value()); };
    o.onTab = [c](const QString& id) { c->setTabIndex(id.toInt()); };
    o.watchTabs = [c](fw::Region& tabs) { tabs.watch(c->tabIndex).watch(c->summary); };
    o.searchPlaceholder = QStringLiteral("Search order #");
    o.searchText = &c->searchText;
    o.onSearch = [c](const QString& text) { c->setSearch(text); };
    o.besideSearch = [c](QWidget* parent) -> QWidget* {
        auto* reasons = new QComboBox(parent);
        reasons->setObjectName(QStringLiteral("refundReportReason"));
        reasons->addItem(QStringLiteral("All reasons"), QString());
        for (const QString& r : c->refundReasonOptions())
            reasons->addItem(r, r);
        // Its share of the row, not its longest reason, sets its width; a long reason is cut.
        reasons->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        reasons->setMinimumContentsLength(6);
        QObject::connect(reasons, &QComboBox::activated, reasons,
                         [c, reasons](int index) { c->setReasonFilter(reasons->itemData(index).toString()); });
        return reasons;
    };
    o.besideSearchSplit = kit::ListingPageOptions::SearchRowSplit{};
    o.isLoading = [c] { return c->isLoading.value() && !c->hasData(); };
    // The first wait, before any figure: the spinner over what is loading, in the page's place.
    o.pageSkeleton = [](QWidget* parent) {
        return kit::loadingNotice(QStringLiteral("Loading refund report…"), QStringLiteral("refundReportLoading"), parent);
    };
    o.isEmpty = [c] { return !c->hasData(); };
    o.emptyView = [c](QWidget* parent) -> QWidget* {
        auto* zero = new fw::Region(
            [c](QVBoxLayout* into) {
                auto* state = new ReportZeroState(QStringLiteral("No data for this period"), c->emptyMessage(),
                                                  {QStringLiteral("Tip: Use Refresh after changing the period.")}, QString(),
                                                  into->parentWidget());
                into->addWidget(state);
            },
            parent);
        zero->watch(c->searchText).watch(c->reasonFilter).watch(c->tabIndex).watch(ThemeState::instance().isDark());
        return zero;
    };
    o.watchBody = [c](fw::Region& body) { body.watch(c->isLoading).watch(c->details).watch(c->summary); };

    kit::ListingTable table;
    table.objectName = QStringLiteral("refundReportTable");
    // The table fits the page beside the open side menu with all eight cells of every row in
    // sight, an opened refund's rows included: the order number, the type and the amounts are
    // read whole on one line, the date with its time under the day, the reason and an opened
    // refund's line labels on up to two lines; the lines' summary gives way first, on its two
    // lines, and what is cut of it shows whole on hover.
    table.columns = {{QStringLiteral("order"), QStringLiteral("Order #"), 110},
                     {QStringLiteral("type"), QStringLiteral("Type"), 100, 0, true},
                     {QStringLiteral("refund"), QStringLiteral("Refund"), 110, 0, true},
                     {QStringLiteral("addon"), QStringLiteral("Add-on"), 110, 0, true},
                     {QStringLiteral("net"), QStringLiteral("Net"), 110, 0, true},
                     {QStringLiteral("reason"), QStringLiteral("Reason"), 160},
                     {QStringLiteral("date"), QStringLiteral("Date"), 180, 0, true},
                     {QStringLiteral("lines"), QStringLiteral("Lines"), 280}};
    table.fitWidth = true;
    table.rowCount = [c] { return int(c->tableRows().size()); };
    table.rowAt = [c](int i) { return rrvRow(c->tableRows()[size_t(i)]); };
    table.loading = &c->isRefreshing;
    // The refund of a row of the table, none for a line row.
    const auto refundAt = [c](int row) -> std::optional<RefundModel> {
        const auto rows = c->tableRows();
        if (row < 0 || size_t(row) >= rows.size() || !rows[size_t(row)].refund)
            return std::nullopt;
        return c->detailPageRows()[*rows[size_t(row)].refund];
    };
    // A tap on a refund row opens its detail; on the order cell of a refund that opens into its
    // lines only the cell's own controls act, so a tap beside them does nothing.
    table.onCellTap = [c, refundAt](int row, const QString& column) {
        const auto rows = c->tableRows();
        if (column == QLatin1String("order") && row >= 0 && size_t(row) < rows.size() && rows[size_t(row)].refund
            && rows[size_t(row)].expandable)
            return;
        if (const auto refund = refundAt(row))
            refund_detail::open(*refund, c->source());
    };
    table.onRowAction = [c, refundAt](int row, const QString& id) {
        const auto refund = refundAt(row);
        if (!refund)
            return;
        if (id == QLatin1String("open"))
            refund_detail::open(*refund, c->source());
        else
            c->toggleRefundExpanded(*refund);
    };
    table.watch = [c](fw::Region& rows) {
        rows.watch(c->details).watch(c->detailPage).watch(c->rowsPerPage).watch(c->expandedRefundKeys);
    };
    kit::ListingTablePages pages;
    pages.page = &c->detailPage;
    pages.rowsPerPage = &c->rowsPerPage;
    pages.totalPages = [c] { return c->detailPageCount(); };
    pages.onRowsPerPage = [c](int rows) { c->setRowsPerPage(rows); };
    pages.onPage = [c](int page) { c->setDetailPage(page); };
    table.pages = std::move(pages);
    o.table = std::move(table);
    // The page scrolls as a whole: the figures and charts above, and the table below them with
    // room for its rows however low the window is.
    auto* scroll = new QScrollArea(&view);
    scroll->setObjectName(QStringLiteral("refundReportScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QWidget* listing = kit::listingPage(std::move(o), scroll);
    listing->setMinimumHeight(1100);
    // Export only what is shown, and one export at a time: the menu stays off while the report
    // shows nothing (a search matching no refund included) and while an export runs.
    if (auto* menu = listing->findChild<QToolButton*>(QStringLiteral("refundReportMenu"))) {
        auto* exportable = new fw::Region(
            [c, menu](QVBoxLayout*) { menu->setEnabled(c->hasData() && !c->isExporting().value()); }, listing);
        exportable->setObjectName(QStringLiteral("refundReportExportable"));
        exportable->hide();
        exportable->watch(c->summary).watch(c->details).watch(c->searchText).watch(c->reasonFilter).watch(c->isExporting());
    }
    scroll->setWidget(listing);
    kit::fillPage(&view, scroll, kit::deskPageInset());
}
