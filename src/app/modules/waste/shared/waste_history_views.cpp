#include "app/modules/waste/shared/waste_history_views.h"
#include "app/core/utils/business_date_time.h"

#include "app/core/constants/routes.h"
#include "app/core/utils/app_utils.h"
#include "app/custom_widgets/cards/report_components.h"
#include "app/custom_widgets/charts/qd_bar_line_chart_card.h"
#include "app/custom_widgets/charts/qd_chart_helpers.h"
#include "app/custom_widgets/charts/qd_chart_theme.h"
#include "app/custom_widgets/charts/qd_donut_chart_card.h"
#include "app/custom_widgets/controls/themed_looks.h"
#include "app/custom_widgets/dialogs/kit_sheet.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/loading_notice.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/custom_widgets/layout/responsive_flex.h"
#include "app/custom_widgets/pickers/date_range_pickers.h"
#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/custom_widgets/visuals/kit_spinner.h"
#include "app/modules/waste/shared/waste_history_controller.h"
#include "app/modules/waste/shared/waste_selection.h"
#include "app/modules/waste/shared/waste_widgets.h"
#include "app/modules/waste/web/views/waste_order_batch_popup.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/material_icon.h"
#include "app/core/constants/app_enums.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/theme/report_theme.h"
#include "app/theme/theme_state.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/navigator.h"
#include "framework/region.h"
#include "framework/route_context.h"
#include "framework/feedback.h"
#include "framework/ui_text.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <QtCore/QTextBoundaryFinder>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtCore/QTimeZone>

#include <algorithm>
#include <cmath>

namespace {

using grid::TableDesignUtil;

QString wasteHistoryMoney(int64_t amount)
{
    return AppUtils::getAmountWithCurrency(QString::number(amount));
}

QString wasteHistoryWhen(const Waste& w)
{
    return waste_history_texts::when(w.createdDate);
}

// The period's overview on the desktop under its heading: the value by reason as a donut beside
// the products wasted most by value.
QWidget* wasteHistoryOverview(WasteHistoryController* c, const WasteReportSummary& s, QWidget* parent)
{
    auto* overview = new QWidget(parent);
    overview->setObjectName(QStringLiteral("wasteHistoryOverview"));
    auto* v = new QVBoxLayout(overview);
    v->setContentsMargins(0, 0, 0, 0);
    auto* heading = new ReportSectionTitle(fw::text("Overview"), fw::text("Simple charts of waste for this tab and date range."),
                                           overview);
    heading->setObjectName(QStringLiteral("wasteHistoryOverviewTitle"));
    v->addWidget(heading);
    auto* row = new QWidget(overview);
    v->addWidget(row);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);

    // The value by reason, largest cost named by the reason, each slice with its money beside it.
    std::vector<std::pair<QString, double>> byReason;
    for (auto it = s.byReason.begin(); it != s.byReason.end(); ++it)
        if (it.value().value > 0)
            byReason.emplace_back(it.key(), double(it.value().value));
    QdDonutChartCard::Config reasons;
    reasons.title = fw::text("By reason (value)");
    reasons.subtitle = fw::text("Which reasons cost the most.");
    reasons.slices = qdChartSlicesFromMap(byReason, [c](const QString& key) { return c->reasonLabel(key); });
    // Beside the donut: under it the card's height would leave the legend, and its money, no room;
    // the donut's card is the widest of the row for the same reason.
    reasons.legendInColumn = false;
    reasons.accentColor = AppColors::primary();
    reasons.trailingForSlice = [](const QdChartSlice& slice, int) { return waste_charts::moneyText(slice.value); };
    auto* donut = new QdDonutChartCard(std::move(reasons), row);
    donut->setObjectName(QStringLiteral("wasteHistoryReasonChart"));
    // Never squeezed below what the cards draw: the page scrolls instead.
    donut->setMinimumHeight(donut->sizeHint().height());
    h->addWidget(donut, 4);

    // The ten costliest by line value: raw items on a raw tab, the products placed on the others.
    const bool raw = c->activeTab().sourceKind.startsWith(QLatin1String("raw_"));
    std::vector<std::pair<QString, int64_t>> top;
    if (raw)
        for (const WasteReportProductAgg& p : s.byProduct)
            top.emplace_back(p.productName.isEmpty() ? p.productId : p.productName, p.totalValue);
    else
        for (const WasteReportSourceProductAgg& p : s.bySourceProduct)
            top.emplace_back(p.sourceProductName.isEmpty() ? p.sourceProductId : p.sourceProductName, p.totalValue);
    std::stable_sort(top.begin(), top.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    if (top.size() > 10)
        top.resize(10);
    QdBarLineChartCard::Config bars;
    bars.title = raw ? fw::text("Top products by line value") : fw::text("Top sources by line value");
    bars.subtitle =
        raw ? fw::text("Raw materials with the highest waste cost.") : fw::text("Products with the highest waste cost.");
    bars.showTypeToggle = false;
    bars.emptyMessage = fw::text("No records for this period");
    QdChartSeries value;
    value.label = fw::text("Value");
    value.color = AppColors::primary();
    value.isCurrency = true;
    for (const auto& [name, amount] : top) {
        bars.labels.push_back(waste_charts::shortName(name));
        value.values.push_back(double(amount));
    }
    bars.series.push_back(std::move(value));
    auto* chart = new QdBarLineChartCard(std::move(bars), row);
    chart->setObjectName(QStringLiteral("wasteHistoryTopChart"));
    chart->setVisible(!top.empty());
    chart->setMinimumHeight(chart->sizeHint().height());
    h->addWidget(chart, 3);

    return overview;
}

// The value wasted day by day over the period, as a line; nothing when the summary has no days.
QWidget* wasteHistoryTrend(WasteHistoryController* c, QWidget* parent)
{
    const auto days = c->dailyTotalsForChart();
    if (days.empty())
        return nullptr;
    QdTrendChartCard::Config trend;
    trend.title = fw::text("Waste value trend");
    trend.subtitle = fw::text("Waste cost over time for the dates you picked.");
    trend.seriesLabel = fw::text("Value");
    trend.color = AppColors::primary();
    trend.isCurrency = true;
    for (const auto& [day, amount] : days) {
        trend.labels.push_back(day);
        trend.values.push_back(double(amount));
    }
    auto* card = new QdTrendChartCard(std::move(trend), parent);
    card->setMinimumHeight(card->sizeHint().height());
    card->setObjectName(QStringLiteral("wasteHistoryTrendChart"));
    return card;
}

// The custom chip: the days picked in the range dialog, on the business's calendar, from two
// years back to today; nothing changes when the dialog is dismissed.
QCoro::Task<void> wasteHistoryPickDays(WasteHistoryController* c)
{
    const fw::LifeToken life = c->lifeToken();
    const int offsetHours = c->offsetHours();
    const QTimeZone zone(offsetHours * 3600);
    const QDateTime now = fw::Clock::instance().now();
    const QDateTime first = QDate(now.toTimeZone(zone).date().year() - 2, 1, 1).startOfDay(zone);
    const QDateTime shownFrom = c->from.value().startOfDay(zone);
    const QDateTime shownTo = c->to.value().startOfDay(zone);
    auto picking = kit::pickAppDateRange(nullptr, offsetHours, first, now, shownTo, shownFrom);
    const std::optional<kit::DateRange> picked = co_await std::move(picking);
    if (!picked || !life.alive())
        co_return;
    c->chooseCustomPeriod(picked->start.toTimeZone(zone).date(), picked->end.toTimeZone(zone).date());
}

// The phone's period: "Apply filters" over the days of the period, which the tile's range dialog
// changes (up to three years ahead); "Confirm" loads them, "Cancel" and the close icon keep the
// period the list was loaded with. An end before the start is refused and the sheet stays open.
void wasteHistoryFilterSheet(WasteHistoryController* c)
{
    const int offsetHours = c->offsetHours();
    const QTimeZone zone(offsetHours * 3600);
    auto from = std::make_shared<fw::Rx<QDateTime>>(c->from.value().startOfDay(zone));
    auto to = std::make_shared<fw::Rx<QDateTime>>(c->to.value().startOfDay(zone));
    kit::SheetCore core;
    core.title = fw::text("Apply filters");
    core.names = QStringLiteral("wasteFilter");
    core.placement = kit::SheetPlacement::Bottom;
    core.body = [from, to, offsetHours, zone](const fw::RouteContext&, QWidget* parent) -> QWidget* {
        kit::DateRangeFilterTileSetup tile{.from = from,
                                           .to = to,
                                           .offsetHours = offsetHours,
                                           .bounds =
                                               [zone] {
                                                   return std::pair{QDate(2020, 1, 1).startOfDay(zone),
                                                                    fw::Clock::instance().now().addDays(1095)};
                                               },
                                           .objectName = QStringLiteral("wasteFilterPeriod"),
                                           .task = QStringLiteral("wasteHistory.filterPeriod")};
        return kit::dateRangeFilterTile(std::move(tile), parent);
    };
    core.primaryText = fw::text("Confirm");
    core.busyText = fw::text("Confirm");
    core.secondaryText = fw::text("Cancel");
    const fw::LifeToken life = c->lifeToken();
    core.primary = [c, life, from, to, zone]() -> QCoro::Task<std::optional<std::any>> {
        const QDate first = from->value().toTimeZone(zone).date();
        const QDate last = to->value().toTimeZone(zone).date();
        if (last < first) {
            fw::toastError(fw::text("End date must after start date"));
            co_return std::nullopt;
        }
        if (life.alive())
            c->chooseCustomPeriod(first, last);
        co_return std::optional<std::any>(std::any(true));
    };
    (void)kit::openSheetRoute(std::move(core));
}

// One figure of the desktop's summary: its icon and title over its amount, on a tint of its own
// accent, the accent's bar at its left.
class WasteKpiCard : public QWidget {
public:
    WasteKpiCard(MaterialIcon icon, const QString& title, const QString& value, const QColor& accent, QWidget* parent)
        : QWidget(parent),
          m_accent(accent)
    {
        // The grid gives each card its share of the width: no card's text holds the page wider.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        const int pad = qRound(customSizeScaler(12));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(pad, pad, pad, pad);
        column->setSpacing(qRound(customSizeScaler(4)));
        auto* head = new QHBoxLayout;
        head->setSpacing(qRound(customSizeScaler(6)));
        auto* mark = new QLabel(this);
        mark->setObjectName(QStringLiteral("wasteHistoryKpiIcon"));
        const int side = qRound(customSizeScaler(18));
        mark->setPixmap(materialicons::pixmap(icon, side, accent, devicePixelRatioF()));
        mark->setFixedSize(side, side);
        head->addWidget(mark);
        QLabel* caption = kit::listing_card::muted(title, theme::TextRole::Label, this);
        caption->setObjectName(QStringLiteral("wasteHistoryKpiTitle"));
        head->addWidget(caption, 1);
        column->addLayout(head);
        m_value = kit::listing_card::text(value, theme::TextRole::Figure, this);
        column->addWidget(m_value);
        column->addStretch(1);
        setAccessibleName(title + QStringLiteral(": ") + value);
    }
    QLabel* valueLabel() const { return m_value; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        paintAccentFigureCard(p, rect(), m_accent);
    }

private:
    QColor m_accent;
    QLabel* m_value = nullptr;
};

// The desktop's four figures in a grid: one column per 180 of width, two to four, each card 2.4
// times as wide as it is high, 12 apart.
class WasteKpiGrid : public QWidget {
public:
    explicit WasteKpiGrid(QWidget* parent) : QWidget(parent)
    {
        m_grid = new QGridLayout(this);
        m_grid->setContentsMargins(0, 0, 0, 0);
        m_grid->setSpacing(qRound(customSizeScaler(12)));
    }
    void addCard(QWidget* card)
    {
        m_cards.push_back(card);
        m_columns = 0;
        relayout();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        relayout();
    }

private:
    void relayout()
    {
        const int columns = std::clamp(width() / std::max(1, qRound(customSizeScaler(180))), 2, 4);
        const int gap = m_grid->horizontalSpacing();
        const int cellWidth = std::max(1, (width() - gap * (columns - 1)) / columns);
        const int cellHeight = qRound(cellWidth / 2.4);
        for (QWidget* card : m_cards)
            card->setFixedHeight(cellHeight);
        if (columns == m_columns)
            return;
        m_columns = columns;
        for (QWidget* card : m_cards)
            m_grid->removeWidget(card);
        for (int i = 0; i < m_grid->columnCount(); ++i)
            m_grid->setColumnStretch(i, 0);
        for (size_t i = 0; i < m_cards.size(); ++i)
            m_grid->addWidget(m_cards[i], int(i) / columns, int(i) % columns);
        for (int i = 0; i < columns; ++i)
            m_grid->setColumnStretch(i, 1);
    }
    QGridLayout* m_grid = nullptr;
    std::vector<QWidget*> m_cards;
    int m_columns = 0;
};

QWidget* wasteHistoryKpiGrid(WasteHistoryController* c, const WasteReportSummary& s, QWidget* parent)
{
    auto* grid = new WasteKpiGrid(parent);
    grid->setObjectName(QStringLiteral("wasteHistoryFigures"));
    struct Figure {
        MaterialIcon icon;
        QString title;
        QString value;
        const char* name;
    };
    const Figure figures[] = {
        {MaterialIcon::receiptLong, fw::text("Entries"), QString::number(s.entries), "wasteHistoryFigure0"},
        {MaterialIcon::inventory2, fw::text(c->skuFigureTitle()), QString::number(c->skuFigureCount()), "wasteHistoryFigureSkus"},
        {MaterialIcon::scale, fw::text("Total quantity"), QString::number(s.sumQty), "wasteHistoryFigure1"},
        {MaterialIcon::payments, fw::text("Total value"), wasteHistoryMoney(s.sumValue), "wasteHistoryFigure2"},
    };
    int position = 0;
    for (const Figure& f : figures) {
        auto* card = new WasteKpiCard(f.icon, f.title, f.value, ReportTheme::kpiAccentAt(position++), grid);
        card->setObjectName(QString::fromLatin1(f.name).replace(QLatin1String("Figure"), QLatin1String("Kpi")));
        card->valueLabel()->setObjectName(QString::fromLatin1(f.name));
        grid->addCard(card);
    }
    return grid;
}

// The desktop frame's period: the chips of the presets, then the days the report covers.
QWidget* wasteHistoryPeriodFrame(WasteHistoryController* c, QWidget* parent)
{
    auto* region = new fw::Region(
        [c](QVBoxLayout* into) {
            QWidget* holder = into->parentWidget();
            kit::ListingTabs periods;
            periods.prefix = QStringLiteral("wastePeriod_");
            periods.tabs = [] {
                return std::vector<kit::ListingTab>{{QStringLiteral("today"), fw::text("Today")},
                                                    {QStringLiteral("week"), fw::text("This Week")},
                                                    {QStringLiteral("month"), fw::text("This Month")},
                                                    {QStringLiteral("year"), fw::text("This Year")},
                                                    {QStringLiteral("custom"), fw::text("Custom")}};
            };
            periods.selected = [c] { return c->periodKey.value(); };
            periods.onTab = [c](const QString& key) {
                if (key == QLatin1String("custom"))
                    fw::spawn(wasteHistoryPickDays(c), QStringLiteral("wasteHistory.customPeriod"));
                else
                    c->choosePeriod(key);
            };
            // The chips take their colours when drawn: drawn again when the look turns light or dark.
            periods.watch = [c](fw::Region& tabs) { tabs.watch(c->periodKey).watch(ThemeState::instance().isDark()); };
            into->addWidget(kit::listingTabs(std::move(periods), holder));
            QLabel* period = kit::listing_card::muted(c->periodText(), theme::TextRole::Label, holder);
            period->setObjectName(QStringLiteral("wasteHistoryPeriod"));
            into->addWidget(period);
        },
        parent);
    region->setObjectName(QStringLiteral("wasteHistoryPeriodFrame"));
    region->watch(c->periodKey).watch(c->from).watch(c->to).watch(ThemeState::instance().isDark());
    return region;
}

// The phone's products overview leaves the raw items out, and says so under the kinds.
QWidget* wasteHistoryRawNotice(WasteHistoryController* c, QWidget* parent)
{
    auto* region = new fw::Region(
        [c](QVBoxLayout* into) {
            into->setContentsMargins(0, 0, 0, 0);
            if (c->activeTab().sourceKind != QLatin1String("all_product"))
                return;
            QWidget* holder = into->parentWidget();
            QFrame* notice = kit::listing_card::tinted(AppColors::primary(), holder);
            notice->setObjectName(QStringLiteral("wasteHistoryRawNotice"));
            auto* line = new QVBoxLayout(notice);
            line->addWidget(
                kit::listing_card::text(fw::text("Raw materials are not included in this list."), theme::TextRole::Label, notice));
            into->addWidget(notice);
        },
        parent);
    region->watch(c->entries.tab).watch(ThemeState::instance().isDark());
    return region;
}

// The figures of the period: entries, the distinct products or sources (desktop), quantity and value.
QWidget* wasteHistoryFigures(WasteHistoryController* c, QWidget* parent)
{
    auto* region = new fw::Region(
        [c](QVBoxLayout* into) {
            QWidget* holder = into->parentWidget();
            const WasteReportSummary& s = c->summary.value();
            // The desktop's figures and charts follow the search and reason as the rows do: with
            // nothing matching, the page says so in the rows' place and shows no figures of 0.
            if (!c->isPhone() && !c->hasData()) {
                if (!c->summaryError.value().isEmpty()) {
                    auto* failure = kit::listing_card::text(c->summaryError.value(), theme::TextRole::Body, holder);
                    failure->setObjectName(QStringLiteral("wasteHistorySummaryError"));
                    into->addWidget(failure);
                }
                return;
            }
            if (c->isPhone()) {
                // The phone's two cards: how many entries the period holds and what they cost.
                auto* row = new QHBoxLayout;
                row->setSpacing(theme::space::m);
                const struct {
                    char16_t icon;
                    QString caption;
                    QString value;
                    const char* name;
                } figures[] = {{char16_t(MaterialIcon::receiptLong), fw::text("Total no. of Waste"), QString::number(s.entries),
                                "wasteHistoryFigure0"},
                               {char16_t(MaterialIcon::payments), fw::text("Total Amount"), QString::number(s.sumValue),
                                "wasteHistoryFigure1"}};
                for (const auto& f : figures) {
                    QFrame* card = kit::listing_card::plain(holder);
                    card->setObjectName(QString::fromLatin1(f.name).replace(QLatin1String("Figure"), QLatin1String("Card")));
                    auto* column = new QVBoxLayout(card);
                    auto* head = new QHBoxLayout;
                    head->addWidget(kit::iconWell(f.icon, 32, 18, card));
                    auto* value = kit::listing_card::text(f.value, theme::TextRole::BodyStrong, card);
                    value->setObjectName(QString::fromLatin1(f.name));
                    head->addWidget(value, 1);
                    column->addLayout(head);
                    column->addWidget(kit::listing_card::muted(f.caption, theme::TextRole::Label, card));
                    row->addWidget(card, 1);
                }
                into->addLayout(row);
            } else {
                into->addWidget(wasteHistoryKpiGrid(c, s, holder));
            }
            if (!c->isPhone() && s.entries > 0) {
                into->addWidget(wasteHistoryOverview(c, s, holder));
                if (QWidget* trend = wasteHistoryTrend(c, holder))
                    into->addWidget(trend);
            }
            if (c->groupsCut.value()) {
                auto* cut = kit::listing_card::muted(
                    fw::text("Only the newest {count} entries of this period are grouped here; choose a shorter period for the rest.",
                             {{"count", QString::number(WasteHistoryController::kExportCap)}}),
                    theme::TextRole::Label, holder);
                cut->setObjectName(QStringLiteral("wasteHistoryGroupsCut"));
                cut->setWordWrap(true);
                into->addWidget(cut);
            }
            if (!c->summaryError.value().isEmpty()) {
                auto* failure = kit::listing_card::text(c->summaryError.value(), theme::TextRole::Body, holder);
                failure->setObjectName(QStringLiteral("wasteHistorySummaryError"));
                into->addWidget(failure);
            }
        },
        parent);
    // The headings and cards take the look's colours when they are made: a switch of the look
    // makes them again.
    region->watch(c->summary)
        .watch(c->summaryError)
        .watch(c->from)
        .watch(c->to)
        .watch(c->groupsCut)
        .watch(c->entries.rows)
        .watch(c->entries.tab)
        .watch(ThemeState::instance().isDark());
    return region;
}

// The detail's heading under the charts and, beside every tab but the orders', the choice between
// the tab's totals and its entry log; nothing while there is nothing to show.
QWidget* wasteHistoryDetailHead(WasteHistoryController* c, QWidget* parent)
{
    auto* region = new fw::Region(
        [c](QVBoxLayout* into) {
            if (!c->hasData())
                return;
            QWidget* holder = into->parentWidget();
            const auto [title, subtitle] = c->detailHeading();
            auto* heading = new ReportSectionTitle(fw::text(title), fw::text(subtitle), holder);
            heading->setObjectName(QStringLiteral("wasteHistoryDetailTitle"));
            into->addWidget(heading);
            if (c->isOrdersTab())
                return;
            kit::ListingTabs detail;
            detail.prefix = QStringLiteral("wasteHistoryDetailTab_");
            detail.tabs = [c] {
                return std::vector<kit::ListingTab>{{QStringLiteral("0"), fw::text(c->totalsTabLabel())},
                                                    {QStringLiteral("1"), fw::text("Entry logs")}};
            };
            detail.selected = [c] { return QString::number(c->detailSubTab.value()); };
            detail.onTab = [c](const QString& key) { c->setDetailSubTab(key.toInt()); };
            detail.watch = [](fw::Region& tabs) { tabs.watch(ThemeState::instance().isDark()); };
            QWidget* strip = kit::listingTabs(std::move(detail), holder);
            strip->setObjectName(QStringLiteral("wasteHistoryDetailTabs"));
            into->addWidget(strip);
        },
        parent);
    region->watch(c->summary).watch(c->entries.rows).watch(c->entries.tab).watch(c->detailSubTab).watch(
        ThemeState::instance().isDark());
    return region;
}

// The totals of the tab: each raw item (raw tabs) or each product placed (the others) with its
// quantity and value, as the summary counts them over the period and filters, a page at a time
// under its pager; a header and six rows tall, more scroll inside it.
QWidget* wasteHistoryTotals(WasteHistoryController* c, QWidget* parent)
{
    kit::ListingTable totals;
    totals.objectName = QStringLiteral("wasteHistoryTotalsTable");
    totals.columns = {{QStringLiteral("name"), c->isRawTab() ? fw::text("Product") : fw::text("Source product"), 360},
                      {QStringLiteral("qty"), fw::text("Qty"), 100},
                      {QStringLiteral("value"), fw::text("Line value"), 160, 0, true}};
    totals.fitWidth = true;
    totals.rowCount = [c] { return int(c->totalsPageRows().size()); };
    totals.rowAt = [c](int i) {
        const WasteHistoryController::TotalsRow r = c->totalsPageRows()[size_t(i)];
        grid::DataGridRow row;
        row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("name"), r.name));
        row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("qty"), QString::number(r.qty)));
        row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("value"), wasteHistoryMoney(r.value)));
        return row;
    };
    totals.loading = &c->summaryLoading;
    totals.watch = [c](fw::Region& rows) {
        rows.watch(c->summary).watch(c->entries.tab).watch(c->totalsPage).watch(c->totalsRowsPerPage);
    };
    totals.pages = kit::ListingTablePages{&c->totalsPage, &c->totalsRowsPerPage, [c] { return c->totalsPageCount(); },
                                          [c](int rows) { c->setTotalsRowsPerPage(rows); }};
    // In a holder of its own: the body's stack gives the entry log no room of the totals' height
    // while the log shows (a fixed height would hold the stack at it).
    auto* holder = new QWidget(parent);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    QWidget* table = kit::listingTable(std::move(totals), holder);
    // A header and six rows in the table's frame and insets; its pager under them.
    if (auto* area = table->findChild<grid::DataTableArea*>())
        area->setFixedHeight(qRound(customSizeScaler(50 + 1 + 6 * 50 + 2 * 10)) + 2);
    column->addWidget(table);
    return holder;
}

grid::DataGridRow wasteHistoryRow(const WasteHistoryController& c, const Waste& w)
{
    grid::DataGridRow row;
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("when"), wasteHistoryWhen(w)));
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("product"), w.productName));
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("qty"), QString::number(w.wasteQuantity)));
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(
        QStringLiteral("value"), wasteHistoryMoney(waste::checkedMultiply(w.wasteAmount, w.wasteQuantity).value_or(0))));
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("reason"), c.reasonLabel(w.reasonCode)));
    return row;
}

QString wasteHistoryDay(const QDateTime& t)
{
    return waste_history_texts::when(t);
}

// A row of the saves-by-product table: a save, or one line of an opened save.
struct WasteBatchRowRef {
    size_t group = 0;
    int line = -1; // -1: the save itself
};

std::vector<WasteBatchRowRef> wasteBatchRows(const WasteHistoryController& c)
{
    std::vector<WasteBatchRowRef> rows;
    const auto& groups = c.pageBatchGroups();
    for (size_t g = 0; g < groups.size(); ++g) {
        rows.push_back({g, -1});
        if (groups[g].hasNestedLines() && c.isBatchExpanded(groups[g]))
            for (size_t l = 0; l < groups[g].entries.size(); ++l)
                rows.push_back({g, int(l)});
    }
    return rows;
}

int64_t wasteHistoryLineValue(const Waste& w)
{
    return waste::checkedMultiply(w.wasteAmount, w.wasteQuantity).value_or(0);
}

grid::DataGridRow wasteBatchRow(const WasteHistoryController& c, WasteBatchRowRef ref)
{
    const waste::BatchGroup& g = c.pageBatchGroups()[ref.group];
    grid::DataGridRow row;
    const auto cell = [&row](const char* key, const QString& text) {
        row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QString::fromLatin1(key), text));
    };
    if (ref.line >= 0) {
        const Waste& w = g.entries[size_t(ref.line)];
        cell("when", QString());
        cell("source", QStringLiteral("  • ") + w.productName);
        cell("kind", QString());
        cell("qty", QString::number(w.wasteQuantity));
        cell("value", wasteHistoryMoney(wasteHistoryLineValue(w)));
        cell("reason", QString());
        return row;
    }
    const bool nested = g.hasNestedLines();
    const bool open = nested && c.isBatchExpanded(g);
    int64_t qty = 0;
    for (const Waste& w : g.entries)
        qty = waste::checkedAdd(qty, w.wasteQuantity).value_or(qty);
    cell("when", wasteHistoryDay(g.date));
    cell("source", nested ? (open ? QStringLiteral("▾ ") : QStringLiteral("▸ ")) + g.name : g.name);
    cell("kind", waste::kindLabel(g.sourceKind));
    cell("qty", open ? QStringLiteral("—")
                     : nested ? fw::text("{count} lines", {{"count", QString::number(g.entries.size())}})
                              : QString::number(qty));
    cell("value", wasteHistoryMoney(g.totalValue().value_or(0)));
    cell("reason", c.reasonLabel(g.reasonCode));
    return row;
}

grid::DataGridRow wasteOrderBatchRow(const WasteHistoryController& c, const waste::OrderBatchGroup& g)
{
    grid::DataGridRow row;
    const auto cell = [&row](const char* key, const QString& text) {
        row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QString::fromLatin1(key), text));
    };
    const QString customer = g.customerName.trimmed();
    cell("order", QStringLiteral("↗ ") + g.orderLabel());
    cell("customer", customer.isEmpty() ? QStringLiteral("—") : customer);
    cell("when", wasteHistoryDay(g.date));
    cell("mode", waste::sourceLabel(g.wasteSource));
    cell("reason", c.reasonLabel(g.reasonCode));
    cell("qty", g.lines.size() < 2 ? QString::number(g.totalQty())
                                   : fw::text("{count} lines", {{"count", QString::number(g.lines.size())}}));
    cell("value", wasteHistoryMoney(g.totalValue()));
    return row;
}

// The save an order-waste row belongs to, opened over the history.
QCoro::Task<void> wasteHistoryOpenBatch(std::shared_ptr<WasteHistoryController> controller, Waste entry)
{
    auto reading = controller->orderBatchOf(std::move(entry));
    const std::optional<waste::OrderBatchGroup> group = co_await fw::guarded(controller->lifeToken(), std::move(reading));
    if (!group)
        co_return;
    WasteHistoryController* c = controller.get();
    waste_popup::showOrderBatchDetail(*group, [c](const QString& code) { return c->reasonLabel(code); });
}

// The desktop's table for the active tab: raw entries one by one, catalogue saves by product
// (a save with lines of its own opens and closes on a tap), or saves by order (a tap opens the
// save's detail).
kit::ListingTable wasteHistoryTable(const std::shared_ptr<WasteHistoryController>& controller)
{
    WasteHistoryController* c = controller.get();
    kit::ListingTable table;
    table.fitWidth = true;
    table.loading = &c->entries.loading;
    table.watch = [c](fw::Region& rows) { rows.watch(c->entries.rows).watch(c->expandedBatchKeys); };
    // Every table reads its moment whole, as it is read at a glance; longer texts give way.
    switch (c->rowsKind()) {
    case WasteHistoryRows::entries:
        table.objectName = QStringLiteral("wasteHistoryTable");
        table.columns = {{QStringLiteral("when"), fw::text("When"), 160, 0, true},
                         {QStringLiteral("product"), fw::text("Product"), 300},
                         {QStringLiteral("qty"), fw::text("Qty"), 80},
                         {QStringLiteral("value"), fw::text("Line total"), 120},
                         {QStringLiteral("reason"), fw::text("Reason"), 220}};
        table.rowCount = [c] { return int(c->entries.rows.size()); };
        table.rowAt = [c](int i) { return wasteHistoryRow(*c, c->entries.rows.value()[size_t(i)]); };
        break;
    case WasteHistoryRows::batches:
        table.objectName = QStringLiteral("wasteHistoryBatchTable");
        table.columns = {
            {QStringLiteral("when"), fw::text("When"), 200, 0, true}, {QStringLiteral("source"), fw::text("Source product"), 220},
            {QStringLiteral("kind"), fw::text("Kind"), 110},          {QStringLiteral("qty"), fw::text("Qty"), 80},
            {QStringLiteral("value"), fw::text("Line total"), 120},   {QStringLiteral("reason"), fw::text("Reason"), 170}};
        table.rowCount = [c] { return int(wasteBatchRows(*c).size()); };
        table.rowAt = [c](int i) { return wasteBatchRow(*c, wasteBatchRows(*c)[size_t(i)]); };
        table.onRowTap = [c](int i) {
            const auto rows = wasteBatchRows(*c);
            if (size_t(i) < rows.size() && rows[size_t(i)].line < 0)
                c->toggleBatchExpanded(c->pageBatchGroups()[rows[size_t(i)].group]);
        };
        break;
    case WasteHistoryRows::orders:
        table.objectName = QStringLiteral("wasteHistoryOrdersTable");
        table.columns = {{QStringLiteral("order"), fw::text("Order #"), 120},
                         {QStringLiteral("customer"), fw::text("Customer Name"), 160},
                         {QStringLiteral("when"), fw::text("Date"), 170, 0, true},
                         {QStringLiteral("mode"), fw::text("Full/Partial"), 100},
                         {QStringLiteral("reason"), fw::text("Reason"), 180},
                         {QStringLiteral("qty"), fw::text("Qty"), 80},
                         {QStringLiteral("value"), fw::text("Value"), 120}};
        table.rowCount = [c] { return int(c->pageOrderGroups().size()); };
        table.rowAt = [c](int i) { return wasteOrderBatchRow(*c, c->pageOrderGroups()[size_t(i)]); };
        // The whole save, read again by its batch: a search may have matched only some of its lines.
        table.onRowTap = [controller](int i) {
            const auto& groups = controller->pageOrderGroups();
            if (size_t(i) < groups.size() && !groups[size_t(i)].lines.empty())
                fw::spawn(wasteHistoryOpenBatch(controller, groups[size_t(i)].lines.front()), QStringLiteral("wasteHistory.batch"));
        };
        break;
    }
    return table;
}

// One save of the phone's list: its product and value, a chevron when it has lines of its own
// (a tap on the card opens or closes them), its date and reason, and, opened, each line.
QWidget* wasteHistoryBatchCard(WasteHistoryController* c, const waste::BatchGroup& g, QWidget* holder)
{
    const bool nested = g.hasNestedLines();
    const bool open = nested && c->isBatchExpanded(g);
    QWidget* card = nullptr;
    if (nested) {
        QPushButton* button = kit::listing_card::tappable(QStringLiteral("wasteBatch_") + g.expandKey(), holder);
        QObject::connect(button, &QPushButton::clicked, button, [c, g] { c->toggleBatchExpanded(g); });
        card = button;
    } else {
        card = kit::listing_card::plain(holder);
        card->setObjectName(QStringLiteral("wasteBatch_") + g.expandKey());
    }
    auto* col = new QVBoxLayout(card);
    auto* head = new QHBoxLayout;
    const QString title = nested ? (open ? QStringLiteral("▾ ") : QStringLiteral("▸ ")) + g.name : g.name;
    auto* name = kit::listing_card::text(title, theme::TextRole::BodyStrong, card);
    name->setWordWrap(true);
    head->addWidget(name, 1);
    head->addWidget(kit::listing_card::text(wasteHistoryMoney(g.totalValue().value_or(0)), theme::TextRole::BodyStrong, card));
    col->addLayout(head);
    col->addWidget(kit::listing_card::muted(waste_history_texts::day(g.date), theme::TextRole::Caption, card));
    col->addWidget(kit::listing_card::muted(g.entries.empty() ? QStringLiteral("—") : c->reasonLabel(g.entries.front().reasonCode),
                                            theme::TextRole::Label, card));
    if (open)
        for (const Waste& w : g.entries) {
            auto* line = new QHBoxLayout;
            auto* what = kit::listing_card::text(
                QStringLiteral("• ") + w.productName + QStringLiteral(" × ") + QString::number(w.wasteQuantity),
                theme::TextRole::Body, card);
            what->setObjectName(QStringLiteral("wasteBatchLine_") + w.id);
            line->addWidget(what, 1);
            line->addWidget(kit::listing_card::text(wasteHistoryMoney(wasteHistoryLineValue(w)), theme::TextRole::Body, card));
            col->addLayout(line);
        }
    if (nested)
        kit::listing_card::passClicks(card);
    return card;
}

} // namespace

namespace waste_history_texts {

QString when(const QDateTime& at)
{
    return BusinessDateTime::formatQt(at, QStringLiteral("yyyy-MM-dd hh:mm AP"));
}

QString day(const QDateTime& at)
{
    return BusinessDateTime::formatQt(at, QStringLiteral("dd MMM yyyy"));
}

} // namespace waste_history_texts

namespace waste_charts {

QString shortName(const QString& name, int keep)
{
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, name);
    int count = 0;
    while (characters.toNextBoundary() >= 0)
        if (++count == keep) {
            const qsizetype end = characters.position();
            return end < name.size() ? name.left(end) + QChar(0x2026) : name;
        }
    return name;
}

QString moneyText(double value)
{
    const double whole = std::round(value);
    return AppUtils::getAmountWithCurrency(std::abs(value - whole) < 1e-9 ? QString::number(int64_t(whole))
                                                                          : QString::number(value, 'f', 2));
}

} // namespace waste_charts

// The desktop's three families of waste side by side, each with its count and what it holds; the
// chosen one marked. Under them the family's own line, the "All Product" notice and the caption of
// the kinds below.
static QWidget* wasteHistoryFamilies(WasteHistoryController* c, QWidget* parent)
{
    auto* region = new fw::Region(
        [c](QVBoxLayout* into) {
            QWidget* holder = into->parentWidget();
            struct Family {
                const char* key;
                const char* label;
                const char* subtitle;
                MaterialIcon icon;
            };
            static const Family families[] = {
                {"product", "Products", "General · Deal · Time Deal · Composite", MaterialIcon::inventory2},
                {"raw", "Raw material", "Individual sale · Part of products", MaterialIcon::science},
                {"orders", "From Orders", "Disposal from delivered orders", MaterialIcon::receiptLong},
            };
            std::vector<QWidget*> panels;
            for (const Family& f : families) {
                const QString key = QString::fromLatin1(f.key);
                const bool chosen = c->activeFamily() == key;
                auto* panel = new QPushButton(holder);
                panel->setObjectName(QStringLiteral("wasteHistoryFamily_") + key);
                panel->setCheckable(true);
                panel->setChecked(chosen);
                panel->setText(c->familyLabelWithCount(key, fw::text(f.label)) + u'\n' + fw::text(f.subtitle));
                panel->setMinimumHeight(56);
                panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
                kitlooks::filterChip(panel, chosen);
                // No family is narrower than its text: the products' list of kinds is the longest
                // and would otherwise be cut beside the side menu.
                panel->setMinimumWidth(panel->sizeHint().width());
                // The chosen family's icon takes the primary colour, the others the muted one.
                const int side = qRound(customSizeScaler(22));
                panel->setIcon(QIcon(materialicons::pixmap(f.icon, side,
                                                           chosen ? AppColors::primary() : AppColors::instance().shade600,
                                                           panel->devicePixelRatioF())));
                panel->setIconSize(QSize(side, side));
                QObject::connect(panel, &QPushButton::clicked, panel, [c, key] {
                    c->setDetailSubTab(0);
                    c->setFamily(key);
                });
                panels.push_back(panel);
            }
            // The three share a row where it holds them, and stack on a narrower page.
            into->addWidget(new ResponsiveFlex(std::move(panels),
                                               {.crossAxisAlignment = FlexCrossAxisAlignment::stretch, .breakpoint = 720, .spacing = 8},
                                               holder));
            QLabel* helper = kit::listing_card::muted(c->familyHelperText(), theme::TextRole::Label, holder);
            helper->setObjectName(QStringLiteral("wasteHistoryFamilyHelp"));
            helper->setWordWrap(true);
            into->addWidget(helper);
            if (c->activeTab().key == QLatin1String("0")) {
                QLabel* notice = kit::listing_card::text(
                    QStringLiteral("ℹ ") + fw::text("Products panel only. Switch to “Raw material” for ingredient / RM waste."),
                    theme::TextRole::Body, holder);
                notice->setObjectName(QStringLiteral("wasteHistoryAllProductNotice"));
                notice->setWordWrap(true);
                into->addWidget(notice);
            }
            const QString family = c->activeFamily();
            if (family != QLatin1String("orders")) {
                QLabel* caption =
                    kit::listing_card::muted(family == QLatin1String("raw") ? fw::text("Raw type") : fw::text("Product type"),
                                             theme::TextRole::Caption, holder);
                caption->setObjectName(QStringLiteral("wasteHistoryKindCaption"));
                into->addWidget(caption);
            }
        },
        parent);
    region->watch(c->summary).watch(c->entries.tab).watch(ThemeState::instance().isDark());
    return region;
}

// The desktop's kinds, those of the family chosen above with their counts, under their caption;
// orders have one, and no strip.
static QWidget* wasteHistoryKinds(WasteHistoryController* c, QWidget* parent)
{
    kit::ListingTabs kinds;
    kinds.prefix = QStringLiteral("wasteHistoryTab_");
    kinds.tabs = [c] {
        std::vector<kit::ListingTab> tabs;
        const std::vector<QString> keys = WasteHistoryController::tabsOfFamily(c->activeFamily());
        if (keys.size() > 1)
            for (const WasteHistoryTab& t : wasteHistoryTabs())
                if (std::find(keys.begin(), keys.end(), t.key) != keys.end())
                    tabs.push_back({t.key, c->tabLabelWithCount(t)});
        return tabs;
    };
    kinds.selected = [c] { return c->entries.tab.value(); };
    kinds.onTab = [c](const QString& key) {
        c->setDetailSubTab(0);
        c->setTab(key);
    };
    kinds.watch = [c](fw::Region& tabs) { tabs.watch(ThemeState::instance().isDark()).watch(c->summary).watch(c->entries.tab); };
    QWidget* strip = kit::listingTabs(std::move(kinds), parent);
    strip->setObjectName(QStringLiteral("wasteHistoryTabStrip"));
    // A family of one kind (orders) has no strip at all, not an empty band in its place.
    const auto showFor = [strip, c] { strip->setVisible(WasteHistoryController::tabsOfFamily(c->activeFamily()).size() > 1); };
    showFor();
    auto* following = new fw::Region({}, strip);
    following->hide();
    following->setOnChange(showFor);
    following->watch(c->entries.tab);
    return strip;
}

WasteHistoryView::WasteHistoryView(std::shared_ptr<WasteHistoryController> controller, QWidget* parent)
    : QWidget(parent),
      m_controller(std::move(controller))
{
    WasteHistoryController* c = m_controller.get();
    const bool phone = c->isPhone();
    setObjectName(phone ? QStringLiteral("WasteHistoryMobView") : QStringLiteral("WasteHistoryWebView"));
    auto* root = new QVBoxLayout(this);
    // The phone's page keeps the same margins at both sides as its other pages.
    if (phone)
        root->setContentsMargins(theme::space::xl, theme::space::m, theme::space::xl, theme::space::m);
    else
        root->setContentsMargins(theme::space::xxl, theme::space::xl, theme::space::xxl, theme::space::xl);
    // The desktop's table has the columns of what the tab lists (entries, saves by product or
    // saves by order), so a tab of another kind builds the page again with its own.
    auto* content = new fw::Region([this](QVBoxLayout* into) { into->addWidget(listing(into->parentWidget())); }, this);
    content->body()->setContentsMargins(0, 0, 0, 0);
    if (!phone) {
        auto shownKind = std::make_shared<WasteHistoryRows>(c->rowsKind());
        m_bindings += c->entries.tab.subscribe([content, c, shownKind](const QString&) {
            if (c->rowsKind() == *shownKind)
                return;
            *shownKind = c->rowsKind();
            content->rebuildSoon();
        });
    }
    root->addWidget(content);
}

// The reason the desktop history is narrowed to: "All reasons" (no code) or one waste reason,
// showing the filter however it was set, a long reason cut to the control's share of the row.
static QWidget* wasteHistoryReasonPicker(WasteHistoryController* c, QWidget* parent)
{
    auto* reasons = new QComboBox(parent);
    reasons->setObjectName(QStringLiteral("wasteHistoryReason"));
    for (const auto& [code, label] : WasteHistoryController::reasonChoices())
        reasons->addItem(label, code);
    reasons->setPlaceholderText(fw::text("All reasons"));
    reasons->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    reasons->setMinimumContentsLength(6);
    const auto show = [c, reasons] {
        const QString code = c->reasonFilter.value().trimmed();
        // A code the list does not hold shows as none chosen rather than as "All reasons".
        const int at = code.isEmpty() ? 0 : reasons->findData(code);
        if (reasons->currentIndex() != at)
            reasons->setCurrentIndex(at);
    };
    show();
    auto* following = new fw::Region({}, reasons);
    following->hide();
    following->setOnChange(show);
    following->watch(c->reasonFilter);
    QObject::connect(reasons, &QComboBox::activated, reasons,
                     [c, reasons](int index) { c->setReasonFilter(reasons->itemData(index).toString()); });
    return reasons;
}

// The desktop's export menu is offered while there is something to export and no export runs;
// a running export turns its button into a turning ring.
static void followWasteHistoryExportMenu(WasteHistoryController* c, QWidget* page)
{
    auto* menu = page->findChild<QToolButton*>(QStringLiteral("wasteHistoryMenu"));
    if (!menu)
        return;
    menu->setAccessibleName(fw::text("Export"));
    auto* inside = new QHBoxLayout(menu);
    inside->setContentsMargins(0, 0, 0, 0);
    auto* spinner = new KitSpinner(customSizeScaler(16), customSizeScaler(2), AppColors::primary(), menu);
    spinner->setObjectName(QStringLiteral("wasteHistoryExportSpinner"));
    inside->addWidget(spinner, 0, Qt::AlignCenter);
    const QString glyph = menu->text();
    const auto show = [c, menu, spinner, glyph] {
        const bool exporting = c->isExporting().value();
        menu->setEnabled(c->hasData() && !exporting);
        menu->setText(exporting ? QString() : glyph);
        spinner->setVisible(exporting);
    };
    show();
    auto* following = new fw::Region({}, menu);
    following->hide();
    following->setOnChange(show);
    following->watch(c->summary).watch(c->entries.rows).watch(c->isExporting());
}

// Refresh turns while the report loads, and takes no second tap until it is done.
static void followWasteHistoryRefresh(WasteHistoryController* c, QWidget* page)
{
    auto* refresh = page->findChild<QToolButton*>(QStringLiteral("wasteHistoryRefresh"));
    if (!refresh)
        return;
    auto* inside = new QHBoxLayout(refresh);
    inside->setContentsMargins(0, 0, 0, 0);
    auto* spinner = new KitSpinner(customSizeScaler(16), customSizeScaler(2), AppColors::primary(), refresh);
    spinner->setObjectName(QStringLiteral("wasteHistoryRefreshSpinner"));
    inside->addWidget(spinner, 0, Qt::AlignCenter);
    const QString text = refresh->text();
    const auto show = [c, refresh, spinner, text] {
        const bool busy = c->summaryLoading.value() || c->entries.loading.value();
        refresh->setEnabled(!busy);
        refresh->setText(busy ? QString() : text);
        spinner->setVisible(busy);
    };
    // The spinner stands in the text: the button keeps the width the text gives it.
    refresh->setMinimumWidth(refresh->sizeHint().width());
    show();
    auto* following = new fw::Region({}, refresh);
    following->hide();
    following->setOnChange(show);
    following->watch(c->summaryLoading).watch(c->entries.loading);
}

constexpr int kToolbarHeight = 52;

// The desktop's filter toolbar stands only while there is something to narrow or a filter to
// clear; the reason control is as high as the field it stands beside.
static void followWasteHistoryToolbar(WasteHistoryController* c, QWidget* page)
{
    auto* toolbar = page->findChild<QWidget*>(QStringLiteral("wasteHistorySearchRow"));
    if (!toolbar)
        return;
    if (auto* field = toolbar->findChild<QWidget*>(QStringLiteral("wasteHistorySearch")))
        field->setMinimumHeight(kToolbarHeight);
    const auto show = [c, toolbar] { toolbar->setVisible(c->hasData() || c->hasListFilter()); };
    show();
    auto* following = new fw::Region({}, toolbar);
    following->hide();
    following->setOnChange(show);
    following->watch(c->summary).watch(c->entries.rows).watch(c->entries.total).watch(c->entries.search).watch(c->reasonFilter);
}

QWidget* WasteHistoryView::listing(QWidget* parent)
{
    WasteHistoryController* c = m_controller.get();
    const bool phone = c->isPhone();
    kit::ListingPageOptions o = kit::listingOptions(QStringLiteral("wasteHistory"),
                                                    phone ? fw::text("Waste Management") : fw::text("Waste Report"), [c] {
                                                        fw::spawn(c->handleBackClicked(), QStringLiteral("wasteHistory.back"));
                                                    });
    if (phone) {
        // The phone's bar: the period in the filter pop-up, and the way to record waste.
        o.actions.push_back({fw::text("Filter"), QStringLiteral("wasteHistoryFilter"), [c] { wasteHistoryFilterSheet(c); }});
        o.actions.push_back({fw::text("+ Add Waste"), QStringLiteral("wasteAddButton"),
                             [c] { fw::spawn(c->addNewWaste(), QStringLiteral("wasteHistory.add")); }, true});
    } else {
        using F = WasteHistoryController::ExportFormat;
        // One export menu for the three formats, at the bar's end.
        const std::pair<const char*, F> exports[] = {{"Export PDF", F::pdf}, {"Export Excel", F::excel}, {"Export CSV", F::csv}};
        for (const auto& [text, format] : exports) {
            const F f = format;
            const QString name = QStringLiteral("wasteExport") + QString::fromLatin1(text).mid(7);
            o.menu.push_back({QString(), fw::text(text), name,
                              [c, f] { fw::spawn(c->exportHistory(f), QStringLiteral("wasteHistory.export")); }});
        }
        o.actions.push_back({fw::text("Refresh"), QStringLiteral("wasteHistoryRefresh"),
                             [c] { fw::spawn(c->reload(), QStringLiteral("wasteHistory.refresh")); }});
    }
    if (phone)
        o.aboveBody = [c](QWidget* page) -> QWidget* { return wasteHistoryFigures(c, page); };
    else {
        // The report's frame: its period chips and days under the bar, over what scrolls.
        o.frameHeader = [c](QWidget* page) -> QWidget* { return wasteHistoryPeriodFrame(c, page); };
        o.header = [c](QWidget* page) -> QWidget* {
        auto* box = new QWidget(page);
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(wasteHistoryFamilies(c, box));
        column->addWidget(wasteHistoryKinds(c, box));
        return box;
    };
    }
    if (!phone) {
        // The toolbar under the kinds: the search and, beside it, the reason the history is
        // narrowed to; the choice stays while tabs and periods change.
        o.besideSearch = [c](QWidget* parent) -> QWidget* { return wasteHistoryReasonPicker(c, parent); };
        o.besideSearchSplit = kit::ListingPageOptions::SearchRowSplit{};
        o.searchText = &c->entries.search;
        o.aboveBody = [c](QWidget* page) -> QWidget* {
            auto* box = new QWidget(page);
            auto* column = new QVBoxLayout(box);
            column->setContentsMargins(0, 0, 0, 0);
            column->addWidget(wasteHistoryFigures(c, box));
            column->addWidget(wasteHistoryDetailHead(c, box));
            return box;
        };
    }
    // The desktop reads as one page from its figures and charts down to the rows and their pager:
    // the charts keep their height and the table that of its page's rows.
    o.scrollAsOne = !phone;
    if (phone) {
        // The kinds first, the products' notice under them, then the search and the figures.
        o.header = [c](QWidget* page) -> QWidget* {
            auto* box = new QWidget(page);
            auto* column = new QVBoxLayout(box);
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(theme::space::m);
            kit::ListingTabs kinds;
            kinds.prefix = QStringLiteral("wasteHistoryTab_");
            kinds.tabs = [] {
                std::vector<kit::ListingTab> tabs;
                for (const WasteHistoryTab& t : wasteHistoryTabs())
                    tabs.push_back({t.key, fw::text(t.label)});
                return tabs;
            };
            kinds.selected = [c] { return c->entries.tab.value(); };
            kinds.onTab = [c](const QString& key) { c->setTab(key); };
            kinds.watch = [c](fw::Region& tabs) { tabs.watch(c->entries.tab).watch(ThemeState::instance().isDark()); };
            QWidget* strip = kit::listingTabs(std::move(kinds), box);
            strip->setObjectName(QStringLiteral("wasteHistoryTabStrip"));
            column->addWidget(strip);
            column->addWidget(wasteHistoryRawNotice(c, box));
            return box;
        };
    } else {
        o.searchPlaceholder = c->searchPlaceholder();
    }
    o.onSearch = [c](const QString& text) { c->setSearch(text); };
    o.emptyText = fw::text("No Record Found\nWe couldn't find any activity at this moment");
    if (!phone) {
        // The first wait, before any figure: the spinner over what is loading, in the page's place.
        o.pageSkeleton = [](QWidget* parent) {
            return kit::loadingNotice(fw::text("Loading waste report…"), QStringLiteral("wasteHistoryLoading"), parent);
        };
        // Only while nothing is counted yet: a reload keeps the figures and turns the spinners.
        o.pageSkeletonWhile = [c] {
            return (c->summaryLoading.value() || c->entries.loading.value()) && c->summary.value().entries == 0;
        };
        // The report's own empty panel, in the words of the tab and the filters of the moment.
        o.emptyView = [c](QWidget* parent) -> QWidget* {
            auto* zero = new fw::Region(
                [c](QVBoxLayout* into) {
                    const WasteHistoryController::EmptyState e = c->emptyState();
                    into->addWidget(new ReportZeroState(e.title, e.message, {e.tip}, QString(), into->parentWidget()));
                },
                parent);
            zero->watch(c->entries.search).watch(c->reasonFilter).watch(c->entries.tab).watch(ThemeState::instance().isDark());
            return zero;
        };
    }
    if (phone) {
        o.cards = [c](QVBoxLayout* into, QWidget* holder) {
            if (c->rowsKind() != WasteHistoryRows::entries) {
                for (const waste::BatchGroup& g : c->pageBatchGroups())
                    into->addWidget(wasteHistoryBatchCard(c, g, holder));
                return;
            }
            for (const Waste& w : c->entries.rows.value()) {
                // The entry's product, then what was wasted and when, and why.
                [[maybe_unused]] const auto [card, col, head] =
                    waste_widgets::namedCard(QStringLiteral("wasteEntry_") + w.id, w.productName, holder);
                auto* figures = new QHBoxLayout;
                const QString unit = AppEnums::getUnitLabel(w.unitCode);
                figures->addLayout(kit::listing_card::captionOver(
                                       fw::text("Stock:"),
                                       unit.isEmpty() ? QString::number(w.wasteQuantity)
                                                      : QString::number(w.wasteQuantity) + QLatin1Char(' ') + unit,
                                       card),
                                   1);
                figures->addLayout(
                    kit::listing_card::captionOver(fw::text("Date"), waste_history_texts::day(w.createdDate), card), 1);
                col->addLayout(figures);
                col->addLayout(kit::listing_card::captionOver(fw::text("Reason"), c->reasonLabel(w.reasonCode), card));
                into->addWidget(card);
            }
        };
    } else {
        o.table = wasteHistoryTable(m_controller);
        // The first detail tab shows the totals in the entry log's place (the orders tab has none).
        if (c->rowsKind() != WasteHistoryRows::orders) {
            o.rowView = [c](QWidget* parent) { return wasteHistoryTotals(c, parent); };
            o.showRowView = [c] { return c->detailSubTab.value() == 0; };
        }
    }
    if (phone) {
        // The pager of the rows per page under the cards, "Previous" and "Next" in words.
        o.pager = nullptr;
        o.onPage = nullptr;
        o.pages = kit::listingTablePages(c->entries);
        o.compactPages = true;
        o.compactPagesWords = true;
    }
    kit::followListing(o, c->entries);
    if (!phone && o.rowView) {
        // The entry log's pages are not the totals': its pager stands only under the log.
        auto pager = std::move(o.pager);
        o.pager = [pager, c] {
            kit::ListingPager p = pager();
            p.shown = p.shown && c->detailSubTab.value() == 1;
            return p;
        };
    }
    auto own = std::move(o.watchBody);
    o.watchBody = [own, c, phone](fw::Region& body) {
        own(body);
        body.watch(c->isExporting()).watch(c->detailSubTab).watch(c->summaryLoading).watch(c->summary);
        // The phone's cards open in place; the desktop's table redraws its own rows.
        if (phone)
            body.watch(c->expandedBatchKeys);
    };
    QWidget* page = kit::listingPage(std::move(o), parent);
    if (!phone) {
        followWasteHistoryToolbar(c, page);
        followWasteHistoryExportMenu(c, page);
        followWasteHistoryRefresh(c, page);
    }
    return page;
}

WasteHistoryView::~WasteHistoryView() = default;
