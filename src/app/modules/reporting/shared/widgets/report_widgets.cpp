/*
 * Turns plain report data (figures, insight lines, charts, gauges and tables) into widgets for the
 * report pages. The free functions each build one block under the given parent and return it with
 * an object name set, so it can be found later; colours come from accentColor() and AppColors, and
 * most sizes go through customSizeScaler(). Tables pass through TableRows, which makes cells on
 * request, or through comparisonCards(), which lays the same kind of table out as cards. CardGrid
 * arranges cards it is handed, and recomputes columns and heights in relayout() whenever its
 * width, cards, ratio or spacing change.
 */
#include "app/modules/reporting/shared/widgets/report_widgets.h"

#include "app/core/constants/app_enums.h"
#include "app/custom_widgets/cards/flow_layout.h"
#include "app/custom_widgets/cards/report_components.h"
#include "app/custom_widgets/charts/qd_bar_line_chart_card.h"
#include "app/custom_widgets/charts/qd_chart_helpers.h"
#include "app/custom_widgets/charts/qd_donut_chart_card.h"
#include "app/custom_widgets/charts/qd_gauge_ring.h"
#include "app/custom_widgets/empty_states/no_record_body.h"
#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/modules/reporting/shared/controllers/report_content.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/material_icon.h"
#include "framework/rx.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace report_ui {

// Zero stands for "no accent given" and falls back to the primary colour. Other values are read
// with their alpha byte, so an opaque green is 0xFF22C55E; written as 0x22C55E it would have alpha
// 0 and be invisible.
QColor accentColor(QRgb accent)
{
    return accent == 0 ? AppColors::primary() : QColor::fromRgba(accent);
}

QLabel* label(const QString& text, qreal size, int weight, const QColor& colour, QWidget* parent)
{
    return reportText(text, size, weight, colour, parent);
}

namespace report_pill {

// A change as a pill: its tint and its letters take the same colour, so it reads in both looks.
class ChangePill final : public QLabel {
public:
    ChangePill(const QString& text, bool good, QWidget* parent)
        : QLabel(text, parent),
          m_tone(QColor::fromRgba(good ? 0xFF22C55E : 0xFFF44336))
    {
        // The text comes from report data, and QLabel would otherwise guess at rich text; plain
        // text shows characters such as < as they are.
        setTextFormat(Qt::PlainText);
        QFont f = font();
        f.setPixelSize(qRound(customSizeScaler(12)));
        f.setWeight(QFont::DemiBold);
        setFont(f);
        QPalette palette = this->palette();
        palette.setColor(QPalette::WindowText, m_tone);
        setPalette(palette);
        setAlignment(Qt::AlignCenter);
        setContentsMargins(qRound(customSizeScaler(8)), qRound(customSizeScaler(1)), qRound(customSizeScaler(8)),
                           qRound(customSizeScaler(1)));
        // The tone is private, so this property is what tells other code, by look-up on the
        // widget, which way the change went.
        setProperty("good", good);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        {
            // The inner block ends this painter before QLabel::paintEvent opens its own, since a
            // widget takes only one active painter at a time. The tint has to come first, or it
            // would lie over the letters.
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            QColor tint = m_tone;
            tint.setAlphaF(0.20);
            // Half the height rounds the ends fully: a pill 20 pixels high gets a radius of 10.
            const qreal radius = height() / 2.0;
            QPainterPath path;
            path.addRoundedRect(QRectF(rect()), radius, radius);
            p.fillPath(path, tint);
        }
        QLabel::paintEvent(event);
    }

private:
    QColor m_tone;
};

QLabel* changePill(const QString& text, bool good, QWidget* parent)
{
    return new ChangePill(text, good, parent);
}

// A bordered card on the card surface, drawn in the palette's colours of the moment.
class OutlinedCard final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const AppColors& colors = AppColors::instance();
        QPainterPath path;
        // A one-pixel pen is centred on its path, so the half-pixel inset keeps the border whole
        // and inside the widget. At a width of 100 the path runs from 0.5 to 99.5 and the line
        // covers the first and the last pixel column.
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        p.fillPath(path, colors.cardSurface);
        p.setPen(QPen(colors.borderSoft, 1));
        p.drawPath(path);
    }
};

} // namespace report_pill

// Stacks the card from top to bottom: icon, title, value, caption, badge. Icon, caption and badge
// are left out when the figure has none, without leaving a gap. The accent is resolved here and
// kept for paintEvent().
KpiCard::KpiCard(const reporting::ReportKpi& kpi, bool compact, QWidget* parent)
    : QWidget(parent),
      m_accent(accentColor(kpi.accent)),
      m_tint(kpi.tint)
{
    setObjectName(QStringLiteral("reportKpi"));
    const AppColors& colors = AppColors::instance();
    auto* column = new QVBoxLayout(this);
    const int pad = qRound(customSizeScaler(10));
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(qRound(customSizeScaler(4)));
    if (kpi.icon) {
        // The card's mark in its accent heads the card, over its title: a phone's a size smaller.
        const int glyph = qRound(customSizeScaler(compact ? 20 : 24));
        auto* mark = label(QString(QChar(kpi.icon)), compact ? 20 : 24, QFont::Normal, m_accent, this);
        // The icon is a character of the icon font, so this must follow label(), whose text font
        // it replaces; the accent colour set there stays.
        mark->setFont(materialicons::font(glyph));
        mark->setFixedHeight(glyph);
        mark->setObjectName(QStringLiteral("reportKpiIcon"));
        column->addWidget(mark, 0, Qt::AlignLeft);
    }
    auto* title = label(kpi.title, 12, QFont::Medium, colors.shade600, this);
    title->setObjectName(QStringLiteral("reportKpiTitle"));
    if (kpi.badgeBesideTitle && !kpi.badge.isEmpty()) {
        // The title on one line with the change's pill at its right.
        auto* head = new QHBoxLayout;
        head->setContentsMargins(0, 0, 0, 0);
        head->setSpacing(qRound(customSizeScaler(6)));
        // The stretch gives the title the spare width, which pushes the pill to the right edge.
        head->addWidget(title, 1);
        auto* badge = report_pill::changePill(kpi.badge, kpi.badgeGood, this);
        badge->setObjectName(QStringLiteral("reportKpiBadge"));
        head->addWidget(badge, 0, Qt::AlignRight | Qt::AlignVCenter);
        column->addLayout(head);
    } else {
        // A long title takes a second line rather than widening its card past a phone's width.
        title->setWordWrap(true);
        column->addWidget(title);
    }
    auto* value = label(kpi.value, compact ? 16 : 18, QFont::Bold, kpi.valueInAccent ? m_accent : colors.black, this);
    value->setObjectName(QStringLiteral("reportKpiValue"));
    column->addWidget(value);
    if (!kpi.caption.isEmpty()) {
        auto* caption = label(kpi.caption, 12, QFont::Medium, colors.shade600, this);
        caption->setObjectName(QStringLiteral("reportKpiCaption"));
        caption->setWordWrap(true);
        column->addWidget(caption);
    }
    // The counterpart of the branch above: the two conditions exclude each other, so a card has at
    // most one pill and the name reportKpiBadge stays unique within it.
    if (!kpi.badge.isEmpty() && !kpi.badgeBesideTitle) {
        auto* badge = report_pill::changePill(kpi.badge, kpi.badgeGood, this);
        badge->setObjectName(QStringLiteral("reportKpiBadge"));
        column->addWidget(badge, 0, Qt::AlignLeft);
    }
    // Takes up the spare height when a grid makes the card taller than its content, so the lines
    // stay together at the top.
    column->addStretch(1);
    // Reads the card out as one phrase. Title "Sales", value "120", caption "today" and badge
    // "+5%" give "Sales: 120 today (+5%)"; an empty caption or badge takes its space or brackets
    // with it.
    setAccessibleName(kpi.title + QStringLiteral(": ") + kpi.value
                      + (kpi.caption.isEmpty() ? QString() : QLatin1Char(' ') + kpi.caption)
                      + (kpi.badge.isEmpty() ? QString() : QStringLiteral(" (") + kpi.badge + QLatin1Char(')')));
}

void KpiCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintAccentFigureCard(p, rect(), m_accent, m_tint);
}

namespace {

// One insight line beside a light bulb, used by insightCards() at full width and by insightChips()
// at the width of its text.
class InsightCard : public QWidget {
public:
    // `wraps`: the text wraps within the width given; else the card is as wide as its text.
    InsightCard(const QString& text, QWidget* parent, bool wraps = true) : QWidget(parent)
    {
        setObjectName(QStringLiteral("reportInsight"));
        auto* row = new QHBoxLayout(this);
        const int pad = qRound(customSizeScaler(10));
        row->setContentsMargins(pad, pad, pad, pad);
        row->setSpacing(qRound(customSizeScaler(8)));
        row->addWidget(label(QStringLiteral("\U0001F4A1"), 14, QFont::Normal, AppColors::primary(), this), 0, Qt::AlignTop);
        auto* line = label(text, 13, QFont::Normal, AppColors::instance().black, this);
        line->setObjectName(QStringLiteral("reportInsightText"));
        // Without wrapping, the label asks for the width of its whole text, and that is the width
        // a flow layout needs to set several chips side by side.
        line->setWordWrap(wraps);
        row->addWidget(line, 1);
        setAccessibleName(text);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = AppColors::primary();
        fill.setAlphaF(0.08);
        QColor edge = AppColors::primary();
        edge.setAlphaF(0.40);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        // The card surface goes down first because the primary tint has an alpha of only 0.08;
        // alone it would let whatever lies behind the card show through.
        p.fillPath(path, AppColors::instance().cardSurface);
        p.fillPath(path, fill);
        p.setPen(QPen(edge, 1));
        p.drawPath(path);
    }
};

} // namespace

// Stacks the insights one below the other. An empty title drops the heading; an empty list still
// returns the box, with the heading alone or nothing in it.
QWidget* insightCards(const QString& title, const QStringList& insights, QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("reportInsights"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(qRound(customSizeScaler(10)));
    if (!title.isEmpty())
        column->addWidget(new ReportSectionTitle(title, {}, box));
    for (const QString& line : insights)
        column->addWidget(new InsightCard(line, box));
    return box;
}

// Same content as insightCards(), but the cards flow in rows and break to the next when the width
// runs out. Both boxes are named reportInsights, so a look-up by that name finds either form.
QWidget* insightChips(const QString& title, const QStringList& insights, QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("reportInsights"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    const int gap = qRound(customSizeScaler(10));
    column->setSpacing(gap);
    if (!title.isEmpty())
        column->addWidget(new ReportSectionTitle(title, {}, box));
    auto* chips = new QWidget(box);
    chips->setObjectName(QStringLiteral("reportInsightChips"));
    auto* flow = new kitcards::FlowLayout(gap, gap, chips);
    flow->setContentsMargins(0, 0, 0, 0);
    // The chips are children of the inner widget that carries the flow layout, not of the outer
    // box, whose column holds just the heading and that widget.
    for (const QString& line : insights)
        flow->addWidget(new InsightCard(line, chips, false));
    column->addWidget(chips);
    return box;
}

QWidget* trendChart(const reporting::ReportChart& chart, QWidget* parent)
{
    QdTrendChartCard::Config config;
    config.title = chart.title;
    for (const QString& l : chart.labels)
        config.labels.push_back(l);
    config.values = chart.values;
    config.seriesLabel = chart.series;
    config.color = accentColor(chart.accent);
    config.showTypeToggle = chart.lineSwitch;
    // A design height of zero or less leaves the chart card's own default height in place; a
    // positive one is scaled like the other sizes.
    if (chart.designHeight > 0)
        config.height = customSizeScaler(chart.designHeight);
    config.isCurrency = chart.currency;
    auto* card = new QdTrendChartCard(std::move(config), parent);
    card->setObjectName(QStringLiteral("reportTrendChart"));
    return card;
}

QWidget* gauge(const reporting::ReportGauge& g, QWidget* parent)
{
    auto* ring = new QdGaugeRing({.fraction = g.fraction, .centre = g.centre, .under = g.under, .accent = accentColor(g.accent)},
                                 parent);
    ring->setObjectName(QStringLiteral("reportGauge"));
    return ring;
}

namespace {

// The rows of one report table, built only when painted.
class TableRows final : public grid::DataGridSource {
public:
    // Takes the table by value and moves it in, so the rows stay valid after the report data they
    // came from is gone.
    TableRows(reporting::ReportTable table, QObject* parent) : grid::DataGridSource(parent), m_table(std::move(table)) {}

    int rowCount() const override { return static_cast<int>(m_table.rows.size()); }

    // Builds the cells of one row. The index must lie between 0 and rowCount() - 1, as it is not
    // checked here. Cells are named c0, c1 and so on, the same names reportTable() gives its
    // columns, and both must change together for cells to find their column.
    grid::DataGridRow rowAt(int index) const override
    {
        grid::DataGridRow row;
        const QStringList& texts = m_table.rows[static_cast<size_t>(index)];
        // Stops at the shorter of the two lists: a row of three texts in a table of five columns
        // gives c0 to c2, and texts beyond the last column are dropped.
        for (int c = 0; c < texts.size() && c < m_table.columns.size(); ++c) {
            const QString name = QStringLiteral("c%1").arg(c);
            // A negative changeColumn matches no column, which is how a table goes without one. A
            // row past the end of changeGood has no known direction and falls through to the cases
            // below. This test precedes the status test, so it wins if both name the same column.
            if (c == m_table.changeColumn && index < static_cast<int>(m_table.changeGood.size())) {
                const QColor tone = QColor::fromRgba(m_table.changeGood[static_cast<size_t>(index)] ? 0xFF22C55E : 0xFFF44336);
                QColor tint = tone;
                tint.setAlphaF(0.20);
                row.cells.push_back(grid::TableDesignUtil::statusPillDataGridCell(name, texts[c], tint, tone, false));
                continue;
            }
            if (c == m_table.statusColumn && index < m_table.statusCodes.size()) {
                // The look is chosen by the row's status code, not by the text shown, so the
                // wording can differ from the code without changing the colours.
                StatusConfig config = AppEnums::getStatusConfigByCurrentState(m_table.statusCodes[index]);
                // A cancelled row borrows the look of REJECTED_BY_ADMIN, while the table's own
                // text replaces that state's wording.
                if (m_table.statusCodes[index] == QLatin1String("CANCELLED"))
                    config = AppEnums::getStatusConfigByCurrentState(QStringLiteral("REJECTED_BY_ADMIN")).copyWith(texts[c]);
                row.cells.push_back(grid::TableDesignUtil::statusPillDataGridCellFromConfig(name, config.copyWith(texts[c])));
                continue;
            }
            grid::TextCellOptions options;
            // Only a column flagged as numeric loses the left alignment. The flag list may be
            // shorter than the columns; those without an entry count as text.
            options.alignLeft = !(c < static_cast<int>(m_table.numeric.size()) && m_table.numeric[static_cast<size_t>(c)]);
            options.showInSingleLine = true;
            row.cells.push_back(grid::TableDesignUtil::normalDataGridCell(name, texts[c], options));
        }
        return row;
    }

    grid::DataGridRowAdapter buildRow(const grid::DataGridRow& row) const override
    {
        grid::DataGridRowAdapter adapter;
        // rowAt() has already made finished cells, so they pass through unchanged.
        adapter.cells = row.cells;
        return adapter;
    }

private:
    reporting::ReportTable m_table;
};

} // namespace

// Builds the whole table block: optional heading, the grid at its full height, optional note. The
// box owns the row source and the grid through Qt's parent chain, so deleting it frees them.
QWidget* reportTable(const reporting::ReportTable& table, QWidget* parent)
{
    const AppColors& colors = AppColors::instance();
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("reportTable"));
    box->setAccessibleName(table.title);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (table.headed)
        column->addWidget(new ReportSectionTitle(table.title, {}, box));

    auto* source = new TableRows(table, box);
    // The rows are there from the start, so the flag stays false. It sits on the heap because the
    // table area is given a reference to it and outlives this function.
    auto* loading = new fw::Rx<bool>(false);
    grid::DataTableAreaOptions options;
    for (int c = 0; c < table.columns.size(); ++c) {
        const QString name = QStringLiteral("c%1").arg(c);
        // The first column and the status column get more room. Four columns with statusColumn 2
        // come out as 200, 120, 200 and 120 before scaling.
        const bool wide = c == 0 || (table.statusColumn == c);
        options.widths.push_back({name, customSizeScaler(wide ? 200 : 120)});
        options.columns.push_back({name, table.columns[c], std::numeric_limits<qreal>::quiet_NaN(), grid::HeaderLook::Centred});
    }
    options.headerHeight = 48;
    options.rowHeight = 44;
    options.useReportTheme = true;
    auto* area = new grid::DataTableArea(source, *loading, options, box);
    area->setObjectName(QStringLiteral("reportTableArea"));
    // The flag lives as long as the table that reads it.
    QObject::connect(area, &QObject::destroyed, [loading] { delete loading; });
    const int rows = static_cast<int>(table.rows.size());
    // Gives every row its place, so the table grows with its data: five rows at a scale of 1 need
    // 48 + 5 * 44 + 24 = 292. The 48 and 44 repeat headerHeight and rowHeight above, so a change
    // to one must be made to the other.
    area->setFixedHeight(qRound(customSizeScaler(48) + rows * customSizeScaler(44) + 24));
    column->addWidget(area);
    if (!table.note.isEmpty()) {
        auto* note = label(table.note, 12, QFont::Normal, colors.shade600, box);
        note->setObjectName(QStringLiteral("reportTableNote"));
        note->setWordWrap(true);
        column->addWidget(note);
    }
    return box;
}

// Shows each row of a comparison as a card: cell 0 is the label, cells 1 and 2 are the two figures
// under their column titles, and the change, if the table has one, is a pill beside the label.
QWidget* comparisonCards(const reporting::ReportTable& table, QWidget* parent)
{
    const AppColors& colors = AppColors::instance();
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("reportComparisonCards"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(qRound(customSizeScaler(10)));
    column->addWidget(new ReportSectionTitle(table.title, {}, box));
    for (size_t r = 0; r < table.rows.size(); ++r) {
        const QStringList& cells = table.rows[r];
        // Cells and column titles 1 and 2 are read below without further checks, so a shorter row
        // is skipped. A table with fewer than three columns yields the heading alone.
        if (cells.size() < 3 || table.columns.size() < 3)
            continue;
        auto* card = new report_pill::OutlinedCard(box);
        card->setObjectName(QStringLiteral("reportComparisonCard"));
        auto* lines = new QVBoxLayout(card);
        const int pad = qRound(customSizeScaler(12));
        lines->setContentsMargins(pad, pad, pad, pad);
        auto* top = new QHBoxLayout;
        auto* name = label(cells[0], 14, QFont::DemiBold, colors.black, card);
        name->setObjectName(QStringLiteral("reportComparisonLabel"));
        top->addWidget(name);
        top->addStretch(1);
        if (table.changeColumn >= 0 && table.changeColumn < cells.size()) {
            // The flag list can be shorter than the rows; a row without an entry gets the pill in
            // the red tone.
            const bool good = r < table.changeGood.size() && table.changeGood[r];
            auto* pill = report_pill::changePill(cells[table.changeColumn], good, card);
            pill->setObjectName(QStringLiteral("reportComparisonChange"));
            top->addWidget(pill);
        }
        lines->addLayout(top);
        auto* figures = new QHBoxLayout;
        // Starts at 1 because cell 0 is already the card's label. With columns "Metric", "This
        // week" and "Last week", the last two stand side by side in equal widths.
        for (int c = 1; c <= 2; ++c) {
            auto* figure = new QVBoxLayout;
            figure->addWidget(label(table.columns[c], 12, QFont::Medium, colors.shade600, card));
            auto* value = label(cells[c], 15, QFont::Bold, colors.black, card);
            value->setObjectName(QStringLiteral("reportComparisonFigure"));
            figure->addWidget(value);
            figures->addLayout(figure, 1);
        }
        lines->addLayout(figures);
        card->setAccessibleName(cells.join(QStringLiteral(" | ")));
        column->addWidget(card);
    }
    return box;
}

// A donut goes one way and any other kind is drawn by the bar and line card. The phone flag
// matters only to the donut's legend.
QWidget* reportChart(const reporting::ReportChart& chart, QWidget* parent, bool phone)
{
    const QColor accent = accentColor(chart.accent);
    if (chart.kind == reporting::ReportChart::Kind::donut) {
        std::vector<std::pair<QString, double>> entries;
        // Pairs labels with values up to the shorter list, so four labels and three values give
        // three entries and no read past the end.
        for (int i = 0; i < chart.labels.size() && i < static_cast<int>(chart.values.size()); ++i)
            entries.emplace_back(chart.labels[i], chart.values[static_cast<size_t>(i)]);
        QdDonutFromMapOptions options;
        options.legendInColumn = phone && chart.phoneLegendInColumn;
        QWidget* card = qdDonutChartFromMap(accent, entries, chart.title, std::move(options), parent);
        card->setObjectName(QStringLiteral("reportDonut"));
        return card;
    }
    QdBarLineChartCard::Config config;
    config.title = chart.title;
    for (const QString& l : chart.labels)
        config.labels.push_back(l);
    QdChartSeries series;
    if (!chart.series.isEmpty())
        series.label = chart.series;
    else
        series.label = chart.title.startsWith(QLatin1String("Top")) ? QStringLiteral("Revenue") : QStringLiteral("Count");
    series.values = chart.values;
    series.color = accent;
    series.isCurrency = chart.currency;
    config.series.push_back(std::move(series));
    config.accentColor = accent;
    config.emptyMessage = QStringLiteral("No records for this period");
    config.maxXLabels = 8;
    auto* card = new QdBarLineChartCard(std::move(config), parent);
    card->setObjectName(QStringLiteral("reportBarChart"));
    return card;
}

// minColumns must be at least 1 and not above maxColumns: relayout() clamps between the two and
// then divides by the result. Cell width and height are taken as pixels, without scaling here.
CardGrid::CardGrid(int cellWidth, int minColumns, int maxColumns, int cellHeight, QWidget* parent)
    : QWidget(parent),
      m_cellWidth(cellWidth),
      m_min(minColumns),
      m_max(maxColumns),
      m_cellHeight(cellHeight)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(qRound(customSizeScaler(12)));
}

// The grid becomes the card's parent and so its owner. The fixed height set here holds until a
// cell ratio replaces it in relayout().
void CardGrid::addCard(QWidget* card)
{
    card->setParent(this);
    card->setFixedHeight(m_cellHeight);
    m_cards.push_back(card);
    // A new card often leaves the column count as it was, and relayout() would then return early
    // and leave the card out of the layout. No real count is 0, so this forces a new placement.
    m_columns = 0;
    relayout();
}

// The ratio is width over height. Zero or less switches the computation off, but cards keep the
// height they last had; it does not bring back the one given to the constructor.
void CardGrid::setCellRatio(qreal ratio)
{
    m_ratio = ratio;
    m_columns = 0;
    relayout();
}

void CardGrid::setSpacing(int spacing)
{
    // Taken in pixels as given, while the constructor scales its default. Cell heights depend on
    // the gap too, hence the new layout.
    layout()->setSpacing(spacing);
    m_columns = 0;
    relayout();
}

void CardGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // relayout() looks only at the width, so the resize that its own height changes cause gives
    // the same figures again and settles.
    relayout();
}

void CardGrid::relayout()
{
    // A width of 700 with cells of 200 fits 3 columns, and a maximum of 2 cuts that to 2. A width
    // of 0, before the first layout, gives the minimum. The gaps are not counted here, so real
    // cells can be a little narrower than the cell width.
    const int fit = std::clamp(width() / std::max(1, m_cellWidth), m_min, m_max);
    // Must come before the early return below: the width can change, and the heights with it,
    // while the column count stays the same.
    if (m_ratio > 0 && width() > 0) {
        auto* grid = static_cast<QGridLayout*>(layout());
        // Columns left empty take their share of the width but no spacing.
        const int filled = std::min<int>(fit, static_cast<int>(m_cards.size()));
        // At a width of 700, 3 columns and a gap of 12, three cards get (700 - 24) / 3, about 225,
        // and a ratio of 2 makes them 113 high. Two cards leave a column empty, so just one gap
        // comes off.
        const qreal cell = (width() - std::max(0, filled - 1) * grid->horizontalSpacing()) / qreal(fit);
        const int height = std::max(1, qRound(cell / m_ratio));
        for (QWidget* card : m_cards)
            card->setFixedHeight(height);
    }
    if (fit == m_columns)
        return;
    m_columns = fit;
    auto* grid = static_cast<QGridLayout*>(layout());
    // Only takes the cards out of the layout; they remain children of this widget and are placed
    // again below.
    for (QWidget* card : m_cards)
        grid->removeWidget(card);
    // QGridLayout keeps columns it once had. Going from 4 to 2, the stretch left on columns 2 and
    // 3 would still hold half the width empty.
    for (int c = 0; c < grid->columnCount(); ++c)
        grid->setColumnStretch(c, 0);
    // Fills row by row in the order added: with 3 columns, the card at index 4 goes to row 1,
    // column 1.
    for (size_t i = 0; i < m_cards.size(); ++i)
        grid->addWidget(m_cards[i], static_cast<int>(i) / fit, static_cast<int>(i) % fit);
    // Columns without a card get the same stretch, so a single card in a three-column grid keeps
    // to about a third of the width.
    for (int c = 0; c < fit; ++c)
        grid->setColumnStretch(c, 1);
}

} // namespace report_ui
