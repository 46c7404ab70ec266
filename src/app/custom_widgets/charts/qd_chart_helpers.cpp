/*
 * Places chart cards in rows of one or two and wraps a single series in a line chart card. One
 * routine computes the grid's geometry for both measuring and placing, so the height reported for
 * a width is the height the cards take at that width. A resize places the cards first and then
 * sets the grid's minimum height from the result. The trend card builds its chart once, in the
 * constructor, and takes its fixed height from it.
 */
#include "app/custom_widgets/charts/qd_chart_helpers.h"

#include "app/custom_widgets/charts/qd_bar_line_chart_card.h"
#include "app/custom_widgets/charts/qd_chart_description.h"

#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <typeinfo>

namespace qd_chart_helpers_detail {

// Fixed gap between cards, whatever the size scale.
constexpr int kChartGridGap = 16;

} // namespace qd_chart_helpers_detail

using namespace qd_chart_helpers_detail;

QdChartGrid::QdChartGrid(std::vector<QWidget*> children, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("chartGrid"));
    for (QWidget* child : children) {
        if (!child)
            continue;
        // The exact dynamic type is compared, so widgets of a derived class are kept. A plain
        // QWidget is deleted here together with its children, so the caller must not use it
        // afterwards.
        if (typeid(*child) == typeid(QWidget)) {
            delete child;
            continue;
        }
        child->setParent(this);
        m_cards.push_back(child);
    }
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    if (m_cards.empty())
        setFixedHeight(0);
}

int QdChartGrid::layOut(int width, bool apply) const
{
    int y = 0;
    const auto rows = qdChartGridRows(int(m_cards.size()), width);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (r > 0)
            y += kChartGridGap;
        const auto& row = rows[r];
        // A row of two splits what the gap leaves: at width 1016 each card gets 500 and the second
        // starts at x 516. A card alone in its row takes the full width.
        const int cardWidth = row.size() == 2 ? (width - kChartGridGap) / 2 : width;
        int rowHeight = 0;
        for (std::size_t c = 0; c < row.size(); ++c) {
            QWidget* card = m_cards[std::size_t(row[c])];
            // A card that asks for a least height keeps it, as a layout would give it.
            const int h = std::max(card->minimumHeight(),
                                   card->hasHeightForWidth() ? card->heightForWidth(cardWidth) : card->sizeHint().height());
            if (apply)
                card->setGeometry(int(c) * (cardWidth + kChartGridGap), y, cardWidth, h);
            rowHeight = std::max(rowHeight, h);
        }
        // Cards in a row keep their own heights; the next row starts below the taller one.
        y += rowHeight;
    }
    return y;
}

int QdChartGrid::heightForWidth(int width) const
{
    return layOut(width, false);
}

QSize QdChartGrid::sizeHint() const
{
    return {width(), layOut(width(), false)};
}

void QdChartGrid::resizeEvent(QResizeEvent*)
{
    const int h = layOut(width(), true);
    // Setting the minimum can resize the grid again. At an unchanged width the second pass finds
    // the same height already set, which ends the cycle. An empty grid keeps its fixed height of
    // 0.
    if (!m_cards.empty() && minimumHeight() != h)
        setMinimumHeight(h);
}

QdTrendChartCard::QdTrendChartCard(Config config, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("trendChartCard"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (config.values.empty()) {
        setFixedHeight(0);
        return;
    }
    std::vector<QString> labels = config.labels;
    // Calling an empty std::function throws, hence the test; without a formatter the labels pass
    // unchanged.
    if (config.labelFormatter)
        std::transform(labels.begin(), labels.end(), labels.begin(), config.labelFormatter);
    m_chart =
        new QdBarLineChartCard({.title = config.title,
                                .subtitle = config.subtitle,
                                .labels = std::move(labels),
                                .series = {QdChartSeries{config.seriesLabel, config.values, config.color, config.isCurrency}},
                                .height = config.height.value_or(300),
                                .accentColor = config.color,
                                .initialType = QdBarLineChartType::line,
                                .showTypeToggle = config.showTypeToggle,
                                .stacked = false,
                                .emptyMessage = QStringLiteral("No records for this period"),
                                .maxXLabels = std::nullopt},
                               this);
    layout->addWidget(m_chart);
    // Read once, so a later change of the chart's height would not reach this card.
    setFixedHeight(m_chart->height());
}
