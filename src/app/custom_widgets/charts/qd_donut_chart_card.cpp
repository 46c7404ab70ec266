/*
 * Draws a ring of sections with text in its middle and sets a scrolling legend beside or below it.
 * The card resolves the configured slices once and feeds the same list to the ring and to the
 * legend rows, so colours and percentages agree between them. The ring stores no layout: its
 * geometry, sections and centre lines are worked out from the widget's current size at each call,
 * so a repaint is enough after a resize or theme change. The legend's top margin depends on its
 * viewport's height and is therefore set from an event filter, not in the constructor.
 */
#include "app/custom_widgets/charts/qd_donut_chart_card.h"

#include "app/custom_widgets/charts/qd_chart_card_shell.h"
#include "app/custom_widgets/charts/qd_chart_theme.h"
#include "app/custom_widgets/layout/transparent_scroll_area.h"
#include "app/custom_widgets/text/cut_lines.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/theme_state.h"

#include <QtCore/QEvent>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include <algorithm>
#include <cmath>

namespace qd_donut_chart_detail {

const QString kDonutNoRecords = QStringLiteral("No records for this period");

QFont donutFont(double pixelSize, int weight)
{
    return TextStyle{.color = {}, .weight = weight, .size = pixelSize}.font();
}

} // namespace qd_donut_chart_detail

using namespace qd_donut_chart_detail;

// The slices are taken in the order given. The front one supplies both the accessible name and the
// centre text, so the caller has to put the largest part first.
QdDonutView::QdDonutView(std::vector<QdResolvedSlice> slices, QWidget* parent) : QWidget(parent), m_slices(std::move(slices))
{
    setObjectName(QStringLiteral("donutView"));
    setMinimumSize(64, 64);
    if (!m_slices.empty()) {
        const QdResolvedSlice& first = m_slices.front();
        // The label is filled in last, so a "%1" inside it is not taken for a place marker. A
        // front slice of 45 labelled Rent reads "45% Rent".
        setAccessibleName(QStringLiteral("%1% %2").arg(first.displayPercent).arg(first.slice.label));
    }
    // No colours are cached here: paintEvent reads the theme ones again, so a repaint is all a
    // theme change needs.
    m_theme = ThemeState::instance().isDark().subscribe([this](bool) { update(); });
}

QdDonutGeometry QdDonutView::geometry() const
{
    return qdDonutGeometry(double(width()), double(height()), qdChartPx(1));
}

std::vector<QdDonutSection> QdDonutView::sections() const
{
    return qdDonutSections(m_slices, geometry());
}

QString QdDonutView::centrePercent() const
{
    return m_slices.empty() ? QString() : QString::number(m_slices.front().displayPercent) + QLatin1Char('%');
}

QStringList QdDonutView::centreLabelLines() const
{
    if (m_slices.empty())
        return {};
    const double d = geometry().diameter;
    return kit::cutToLines(m_slices.front().slice.label, donutFont(std::clamp(0.075 * d, 9.0, 12.0), 500), 0.55 * d, 2);
}

void QdDonutView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QdDonutGeometry g = geometry();
    const QPointF centre = QRectF(rect()).center();
    const double r = g.diameter / 2;

    // The disc behind the ring, with a faint shadow below it.
    p.setPen(Qt::NoPen);
    // Four discs, each at 1.5 % opacity and 4 pixels low, with radii from r + 6 down to r + 1.5.
    // Where they overlap the opacity adds up, so the shadow thins out towards its edge without a
    // blur.
    for (int ring = 4; ring >= 1; --ring) {
        p.setBrush(colourAtOpacity(AppColors::blackStatic(), 0.06 / 4));
        p.drawEllipse(centre + QPointF(0, 4), r + ring * 1.5, r + ring * 1.5);
    }
    // Painted after the shadow, so it covers the middle and leaves just the rim of the shadow
    // showing.
    p.setBrush(QdChartTheme::softSurface());
    p.drawEllipse(centre, r, r);

    const QRectF outer(centre.x() - g.outerRadius, centre.y() - g.outerRadius, 2 * g.outerRadius, 2 * g.outerRadius);
    const QRectF inner(centre.x() - g.holeRadius, centre.y() - g.holeRadius, 2 * g.holeRadius, 2 * g.holeRadius);
    for (const QdDonutSection& section : sections()) {
        // Qt counts angles counter-clockwise from three o'clock; sections run clockwise from the top.
        const double start = 90 - section.startDegrees;
        QPainterPath path;
        // A single part takes the whole circle. Arcs closed by a line would leave a seam at the
        // top, so two ellipses are used instead; the path's default odd-even fill leaves the inner
        // one empty.
        if (section.sweepDegrees >= 360) {
            path.addEllipse(outer);
            path.addEllipse(inner);
        } else {
            // Out along the outer edge clockwise, then back along the inner edge the other way;
            // arcTo and closeSubpath add the two straight sides. A section starting at 90 degrees
            // and 60 wide has start 0, runs to -60 outside and returns from -60 to 0 inside.
            path.arcMoveTo(outer, start);
            path.arcTo(outer, start, -section.sweepDegrees);
            path.arcTo(inner, start - section.sweepDegrees, section.sweepDegrees);
            path.closeSubpath();
        }
        p.fillPath(path, section.color);
    }

    // Everything below needs a front slice; without one the plain disc is all there is.
    if (m_slices.empty())
        return;
    const double d = g.diameter;
    const QFont percentFont = donutFont(std::clamp(0.14 * d, 14.0, 24.0), 800);
    const QFont labelFont = donutFont(std::clamp(0.075 * d, 9.0, 12.0), 500);
    const QStringList lines = centreLabelLines();
    const double percentHeight = QFontMetricsF(percentFont).height() * 1.1;
    const double labelLine = QFontMetricsF(labelFont).height() * 1.15;
    // The percentage, a gap of 2 and the label lines are centred as one block. With a percentage
    // 30 high and two lines of 16 the total is 64, so drawing starts 32 above the centre.
    const double total = percentHeight + 2 + lines.size() * labelLine;
    double y = centre.y() - total / 2;
    p.setFont(percentFont);
    p.setPen(QdChartTheme::textStrong());
    p.drawText(QRectF(centre.x() - d / 2, y, d, percentHeight), Qt::AlignCenter | Qt::TextSingleLine, centrePercent());
    y += percentHeight + 2;
    p.setFont(labelFont);
    p.setPen(QdChartTheme::textMuted());
    for (const QString& line : lines) {
        // The box is 0.55 of the diameter wide, as in centreLabelLines, so half of it lies on
        // either side of the centre.
        p.drawText(QRectF(centre.x() - 0.275 * d, y, 0.55 * d, labelLine), Qt::AlignCenter | Qt::TextSingleLine, line);
        y += labelLine;
    }
}

// m_resolved is computed from m_config, not from the moved-from parameter, which relies on
// m_config being declared before it in the class.
QdDonutChartCard::QdDonutChartCard(Config config, QWidget* parent)
    : QWidget(parent),
      m_config(std::move(config)),
      m_resolved(qdResolveSlices(m_config.slices, m_config.accentColor))
{
    setObjectName(QStringLiteral("donutChartCard"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    QdChartCardShell::Options options;
    options.title = m_config.title;
    options.subtitle = m_config.subtitle;
    options.height = m_config.height.value_or(300);
    options.accentColor = m_config.accentColor;
    options.icon = MaterialIcon::donutLarge;
    options.compact = true;

    // On the empty path m_donut, m_legend and m_legendRows stay null, so code that uses them has
    // to check first.
    if (m_resolved.empty()) {
        m_shell = new QdChartCardShell(std::move(options), nullptr, nullptr, new QdChartEmptyState(kDonutNoRecords), this);
    } else {
        auto* body = new QWidget;
        auto* box = new QBoxLayout(m_config.legendInColumn ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, body);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(0);
        m_donut = new QdDonutView(m_resolved);
        // The donut gets 3 parts of 5 in a column and 2 of 5 in a row, the legend the rest. A row
        // 300 wide is shared as 120 and 180 unless a minimum size gets in the way.
        box->addWidget(m_donut, m_config.legendInColumn ? 3 : 2);

        m_legend = transparentScrollArea(QStringLiteral("donutLegend"));
        m_legend->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_legendRows = new QWidget;
        m_legendRows->setAutoFillBackground(false);
        auto* rows = new QVBoxLayout(m_legendRows);
        rows->setSpacing(0);
        for (const QdResolvedSlice& slice : m_resolved) {
            const QString trailing = m_config.trailingForSlice ? m_config.trailingForSlice(slice.slice, slice.displayPercent)
                                                               : QString::number(slice.displayPercent) + QLatin1Char('%');
            auto* row = new QdChartPillLegendRow(slice.slice.label, slice.color, trailing);
            row->setLabelUncapped(m_config.wholeLegendLabels);
            // The same 34 is passed to qdLegendTopOffset in placeLegendRows; change both together
            // or the offset is worked out for rows of another height.
            row->setFixedHeight(int(std::lround(qdChartPx(34))));
            rows->addWidget(row, 0, Qt::AlignLeft);
        }
        // Takes up the spare height below the rows, so they stay together at the top.
        rows->addStretch();
        m_legend->setWidget(m_legendRows);
        // The viewport is watched, not the scroll area, because its height is the room the rows
        // can be seen in. The filter calls placeLegendRows, which needs m_legendRows and its
        // layout to be in place.
        m_legend->viewport()->installEventFilter(this);
        box->addWidget(m_legend, m_config.legendInColumn ? 2 : 3);
        m_shell = new QdChartCardShell(std::move(options), body, nullptr, nullptr, this);
    }
    layout->addWidget(m_shell);
    // Read once, so the shell has to have its final height by the end of its own constructor.
    setFixedHeight(m_shell->height());
}

bool QdDonutChartCard::eventFilter(QObject* watched, QEvent* event)
{
    if (m_legend && watched == m_legend->viewport() && event->type() == QEvent::Resize)
        placeLegendRows();
    // The event is passed on after the margins are set, so the viewport still handles its own
    // resize.
    return QWidget::eventFilter(watched, event);
}

// Pushes the rows down by the computed offset, added to the usual top margin of 4. The result does
// not depend on the width, so a resize in width alone sets the same margins again.
void QdDonutChartCard::placeLegendRows()
{
    const double available = m_legend->viewport()->height();
    const int top = int(std::lround(qdLegendTopOffset(int(m_resolved.size()), available, qdChartPx(34))));
    m_legendRows->layout()->setContentsMargins(int(std::lround(qdChartPx(6))), int(std::lround(qdChartPx(4))) + top,
                                               int(std::lround(qdChartPx(4))), int(std::lround(qdChartPx(2))));
}

QdDonutChartCard* qdDonutChartFromMap(const QColor& accent, const std::vector<std::pair<QString, double>>& entries,
                                      const QString& title, QdDonutFromMapOptions options, QWidget* parent)
{
    // The absent height makes the card fall back to 300. Designated initialisers have to follow
    // the order of the fields in Config.
    return new QdDonutChartCard({.title = title,
                                 .subtitle = options.subtitle,
                                 .slices = qdChartSlicesFromMap(entries, options.labelForKey),
                                 .height = std::nullopt,
                                 .accentColor = accent,
                                 .legendInColumn = options.legendInColumn,
                                 .trailingForSlice = std::move(options.trailingForSlice),
                                 .wholeLegendLabels = options.wholeLegendLabels},
                                parent);
}
