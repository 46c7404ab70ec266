/*
 * Draws bar and line charts with axes, tooltips and an entry animation, and sets them in a card
 * with a legend, a type toggle and an empty state. The card turns its configuration into a
 * description and builds a fresh view from it whenever the configuration, type or theme mode
 * changes. In the view, painting and hit testing share plotRect(), xToPixel() and yToPixel(), so
 * tooltips match what is drawn. A progress value scales the plotted values during entry, and mouse
 * moves just store a text and an anchor for the next paint.
 */
#include "app/custom_widgets/charts/qd_bar_line_chart_card.h"

#include "app/custom_widgets/charts/qd_chart_card_shell.h"
#include "app/custom_widgets/charts/qd_chart_theme.h"
#include "app/custom_widgets/text/cut_lines.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"
#include "framework/animation.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace qd_bar_line_chart_detail {

constexpr fw::Millis kChartEntry{450};
// Touch slop in pixels, fixed whatever the size scale: a rod's box grows by it on every side,
// and a line position is matched within the other.
constexpr double kRodSlop = 4;
constexpr double kLineSlop = 10;

// A box whose end away from the zero line is rounded (the top of a rising bar, the bottom of a
// falling one) and whose end on the zero line is square.
QPainterPath rodWithRoundedEnd(const QRectF& box, double radius, bool roundTop)
{
    // The radius is held to half the width and the full height so the corners never cross. Early
    // in the animation a bar 20 wide and 3 high with a radius of 6 is rounded by 3.
    const double r = std::min({radius, box.width() / 2, box.height()});
    QPainterPath path;
    if (roundTop) {
        path.moveTo(box.bottomLeft());
        path.lineTo(box.left(), box.top() + r);
        path.quadTo(box.topLeft(), QPointF(box.left() + r, box.top()));
        path.lineTo(box.right() - r, box.top());
        path.quadTo(box.topRight(), QPointF(box.right(), box.top() + r));
        path.lineTo(box.bottomRight());
    } else {
        path.moveTo(box.topLeft());
        path.lineTo(box.left(), box.bottom() - r);
        path.quadTo(box.bottomLeft(), QPointF(box.left() + r, box.bottom()));
        path.lineTo(box.right() - r, box.bottom());
        path.quadTo(box.bottomRight(), QPointF(box.right(), box.bottom() - r));
        path.lineTo(box.topRight());
    }
    path.closeSubpath();
    return path;
}

} // namespace qd_bar_line_chart_detail

using namespace qd_bar_line_chart_detail;

QdBarLineChartView::QdBarLineChartView(QdBarLineChartDescription description, std::vector<QdChartSeries> series,
                                       QdBarLineChartType type, bool stacked, int labelCount, QWidget* parent)
    : QWidget(parent),
      m_description(std::move(description)),
      m_series(std::move(series)),
      m_type(type),
      m_stacked(stacked),
      m_labelCount(labelCount),
      m_motion(0, [this](qreal) { update(); })
{
    setObjectName(type == QdBarLineChartType::line ? QStringLiteral("lineChartView") : QStringLiteral("barChartView"));
    // Without tracking, Qt sends move events just while a button is held, and hovering would show
    // no tooltip.
    setMouseTracking(true);
    setMinimumHeight(int(qdChartPx(80)));
    // The motion begins at 0 in every new view, so a rebuild by the card, such as a change of
    // type, plays the entry again.
    m_motion.animateTo(1, fw::animationDuration(kChartEntry), QEasingCurve::OutCubic);
    m_theme = ThemeState::instance().isDark().subscribe([this](bool) { update(); });
}

// Worked out from the current size at each call, so a resize needs no extra handling. The reserved
// lengths are design sizes and are scaled here.
QRectF QdBarLineChartView::plotRect() const
{
    return QRectF(rect()).adjusted(qdChartPx(m_description.leftReserved), qdChartPx(m_description.topReserved), -qdChartPx(12),
                                   -qdChartPx(m_description.bottomReserved));
}

// Pixels grow downwards, so the value's share of the range is taken off the bottom. With a range
// of 0 to 100 and a plot 200 high ending at 220, the value 25 lands at 170. Values are not
// clamped: one outside the range lands outside the plot.
double QdBarLineChartView::yToPixel(double value) const
{
    const QRectF plot = plotRect();
    const double span = m_description.maxY - m_description.minY;
    // Written as a negated test so that a NaN range also ends here, as does an empty one that
    // would divide by zero.
    if (!(span > 0))
        return plot.bottom();
    return plot.bottom() - (value - m_description.minY) / span * plot.height();
}

double QdBarLineChartView::xToPixel(double position) const
{
    const QRectF plot = plotRect();
    // Bars sit in the middle of equal slots, one per label. With 3 labels in a plot 300 wide that
    // starts at 40, position 1 lands at 40 + 1.5 * 100 = 190. An empty label list counts as one
    // slot.
    if (m_type == QdBarLineChartType::bar)
        return plot.left() + (position + 0.5) * plot.width() / std::max(1, m_labelCount);
    // Lines keep a little room at both ends so the first and last dots are whole.
    const QRectF inner = plot.adjusted(qdChartPx(8), 0, -qdChartPx(8), 0);
    // With no span to divide by, every position falls in the middle.
    if (!(m_description.lineMaxX > 0))
        return inner.center().x();
    return inner.left() + position / m_description.lineMaxX * inner.width();
}

// Gives a rod's box at the present stage of the animation, for the hit test and for paintBars().
// Indexes out of range give an empty box. Both ends are scaled by the progress, so a rod grows
// away from the zero line, and `from` must not exceed `to` or the height turns negative.
QRectF QdBarLineChartView::rodRect(int group, int rod) const
{
    if (group < 0 || group >= int(m_description.groups.size()))
        return {};
    const QdBarGroup& g = m_description.groups[std::size_t(group)];
    if (rod < 0 || rod >= int(g.rods.size()))
        return {};
    const QdBarRod& r = g.rods[std::size_t(rod)];
    // The offset is added after the mapping, so it is already in pixels, as is the rod's width.
    const double centre = xToPixel(g.x) + r.offset;
    const double progress = m_motion.value();
    const double top = yToPixel(r.to * progress);
    const double bottom = yToPixel(r.from * progress);
    return QRectF(centre - r.width / 2, top, r.width, bottom - top);
}

// Returns the text for the item under the pointer, or an empty string. The anchor is written on a
// hit alone and may be null; after a miss it keeps its old value, which does no harm since an
// empty text is not drawn.
QString QdBarLineChartView::tooltipAt(const QPointF& pos, QPointF* anchor) const
{
    if (m_type == QdBarLineChartType::bar) {
        for (int g = 0; g < int(m_description.groups.size()); ++g) {
            const QdBarGroup& group = m_description.groups[std::size_t(g)];
            for (int r = 0; r < int(group.rods.size()); ++r) {
                const QRectF box = rodRect(g, r);
                // The slop also gives a rod of no height a band 8 pixels high to hit.
                if (!box.adjusted(-kRodSlop, -kRodSlop, kRodSlop, kRodSlop).contains(pos))
                    continue;
                if (anchor)
                    *anchor = QPointF(box.center().x(), box.top());
                const QdBarRod& rod = group.rods[std::size_t(r)];
                // A stacked rod stands for several series, so its text is asked for by position
                // alone; otherwise the rod names its own series.
                return m_stacked ? qdStackedTooltip(m_series, group.x) : qdBarRodTooltip(m_series, group.x, rod.series);
            }
        }
        return {};
    }
    // Lines: the whole x position nearest the pointer, matched along x only.
    const QRectF plot = plotRect();
    if (pos.y() < plot.top() - kLineSlop || pos.y() > plot.bottom() + kLineSlop)
        return {};
    for (int x = 0; x <= int(m_description.lineMaxX); ++x) {
        if (std::abs(xToPixel(x) - pos.x()) > kLineSlop)
            continue;
        // Stays empty until a line has a point at this position, and positions without one are
        // passed over. The first point found starts the comparison, so for -5 and -3 the result is
        // -3; starting from 0 would put the anchor on the zero line.
        std::optional<double> highest;
        for (const QdChartLine& line : m_description.lines) {
            for (const QPointF& point : line.points) {
                if (int(point.x()) == x)
                    highest = std::max(highest.value_or(point.y()), point.y());
            }
        }
        if (!highest)
            continue;
        // Scaled by the progress like the dots, so the anchor meets the dot where it is drawn
        // during the entry.
        if (anchor)
            *anchor = QPointF(xToPixel(x), yToPixel(*highest * m_motion.value()));
        return qdLineTooltip(m_series, x);
    }
    return {};
}

void QdBarLineChartView::mouseMoveEvent(QMouseEvent* event)
{
    const QString text = tooltipAt(event->position(), &m_anchor);
    // Moving about within one item gives the same text, so it causes no repaint.
    if (text != m_tooltip) {
        m_tooltip = text;
        update();
    }
}

void QdBarLineChartView::leaveEvent(QEvent*)
{
    // No more moves arrive once the mouse has left, so the tooltip has to be cleared here.
    if (!m_tooltip.isEmpty()) {
        m_tooltip.clear();
        update();
    }
}

void QdBarLineChartView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintAxes(p);
    if (m_type == QdBarLineChartType::bar)
        paintBars(p);
    else
        paintLines(p);
    // Drawn last so that it lies over the bars, lines and labels.
    paintTooltip(p);
}

void QdBarLineChartView::paintAxes(QPainter& p) const
{
    const QRectF plot = plotRect();
    const QColor border = AppColors::instance().borderStrong;
    p.setPen(QPen(colourAtOpacity(border, 0.65), 1));
    for (const QdAxisLabel& label : m_description.yLabels) {
        // A 1-pixel line centred on a half pixel fills one row cleanly: 99.7 rounds to 100 and is
        // drawn at 100.5, covering 100 to 101. On a whole number it would blur over two rows.
        const double y = std::round(yToPixel(label.position)) + 0.5;
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }
    p.setPen(QPen(colourAtOpacity(border, 0.6), 0.5));
    p.drawLine(plot.topLeft(), plot.bottomLeft());
    p.drawLine(QPointF(plot.left(), yToPixel(m_description.minY)), QPointF(plot.right(), yToPixel(m_description.minY)));

    p.setPen(QdChartTheme::textMuted());
    const QFont yFont = qdChartFont(11, 400);
    p.setFont(yFont);
    const double lineHeight = QFontMetricsF(yFont).height();
    for (const QdAxisLabel& label : m_description.yLabels) {
        const QRectF box(0, yToPixel(label.position) - lineHeight / 2, plot.left() - qdChartPx(6), lineHeight);
        p.drawText(box, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, label.text);
    }

    // x labels: a box 40 high, 4 below the axis, as wide as the room between shown labels.
    const QFont xFont = qdChartFont(10, 500);
    p.setFont(xFont);
    const double xLine = QFontMetricsF(xFont).height() * 1.2;
    const double boxWidth = xLabelBoxWidth();
    // Holds one entry per x label in the same order, so the loop can index both lists with i.
    const std::vector<QStringList> labelLines = xLabelLines();
    for (size_t i = 0; i < m_description.xLabels.size(); ++i) {
        const QdAxisLabel& label = m_description.xLabels[i];
        const QStringList& lines = labelLines[i];
        double y = plot.bottom() + qdChartPx(4);
        for (const QString& line : lines) {
            p.drawText(QRectF(qdAxisLabelBoxLeft(xToPixel(label.position), boxWidth, width()), y, boxWidth, xLine),
                       Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, line);
            y += xLine;
        }
    }
}

// The gap between the first two shown labels stands for all of them. At a scale of 1, labels 60
// apart get a box of 56, while labels 20 apart still get the minimum of 24. A single label starts
// from the plot's width, and nothing goes above 120.
double QdBarLineChartView::xLabelBoxWidth() const
{
    const double room = m_description.xLabels.size() > 1
        ? std::abs(xToPixel(m_description.xLabels[1].position) - xToPixel(m_description.xLabels[0].position))
        : plotRect().width();
    return std::clamp(room - qdChartPx(4), qdChartPx(24), qdChartPx(120));
}

std::vector<QStringList> QdBarLineChartView::xLabelLines() const
{
    // This must be the font paintAxes() draws the x labels with, or the text would be cut for a
    // different width than it takes on screen.
    const QFont xFont = qdChartFont(10, 500);
    const double boxWidth = xLabelBoxWidth();
    std::vector<QStringList> lines;
    lines.reserve(m_description.xLabels.size());
    for (const QdAxisLabel& label : m_description.xLabels)
        lines.push_back(kit::cutToLines(label.text, xFont, boxWidth, 2));
    return lines;
}

// Fills the segments as plain rectangles under a rounded clip, so a rod of several segments is
// rounded at its outer end and not at each joint.
void QdBarLineChartView::paintBars(QPainter& p) const
{
    const double progress = m_motion.value();
    for (int g = 0; g < int(m_description.groups.size()); ++g) {
        const QdBarGroup& group = m_description.groups[std::size_t(g)];
        for (int r = 0; r < int(group.rods.size()); ++r) {
            const QdBarRod& rod = group.rods[std::size_t(r)];
            const QRectF box = rodRect(g, r);
            const double left = box.left();
            // Each part of the rod has its own rounded far end: the rising part at its top, the
            // falling part (a loss) at its bottom.
            for (const bool rising : {true, false}) {
                // The rod is split at zero: one from -20 to 50 gives a rising part of 0 to 50 and
                // a falling part of -20 to 0. A part with no length is skipped, so a rod from 0 to
                // 50 is drawn once.
                const double from = rising ? 0 : rod.from;
                const double to = rising ? rod.to : 0;
                if (!(to > from))
                    continue;
                const QRectF part(left, yToPixel(to * progress), rod.width, yToPixel(from * progress) - yToPixel(to * progress));
                // Saving and restoring keeps this part's clip from cutting off the next one.
                p.save();
                p.setClipPath(rodWithRoundedEnd(part, qdChartPx(6), rising));
                for (const QdRodSegment& segment : rod.segments) {
                    // A segment may run downwards, so its ends are put in order first: 0 to -20
                    // becomes -20 to 0. The clip then hides whatever belongs to the other part of
                    // the rod.
                    const double a = std::min(segment.from, segment.to) * progress;
                    const double b = std::max(segment.from, segment.to) * progress;
                    if (b <= a)
                        continue;
                    p.fillRect(QRectF(left, yToPixel(b), rod.width, yToPixel(a) - yToPixel(b)), segment.fill);
                }
                p.restore();
            }
        }
    }
}

void QdBarLineChartView::paintLines(QPainter& p) const
{
    const double progress = m_motion.value();
    // The area rests on the zero line, or on the nearest edge of the range when zero is outside
    // it: for 20 to 80 the base is at 20.
    const double base = yToPixel(std::clamp(0.0, m_description.minY, m_description.maxY));
    for (const QdChartLine& line : m_description.lines) {
        // An empty line has no first or last point to close the area with.
        if (line.points.empty())
            continue;
        QPainterPath path;
        for (std::size_t i = 0; i < line.points.size(); ++i) {
            // The progress scales y alone, so points rise or fall in place and do not slide
            // sideways.
            const QPointF at(xToPixel(line.points[i].x()), yToPixel(line.points[i].y() * progress));
            if (i == 0)
                path.moveTo(at);
            else
                path.lineTo(at);
        }
        // The area extends a copy, so the stroke below follows the data and not the sides and base
        // of the filled shape.
        QPainterPath area = path;
        area.lineTo(xToPixel(line.points.back().x()), base);
        area.lineTo(xToPixel(line.points.front().x()), base);
        area.closeSubpath();
        p.fillPath(area, QBrush(line.area));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(line.color, qdChartPx(2.5), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
        // The dots come after the line, and their outline in the card's colour sets them off from
        // it.
        p.setPen(QPen(QdChartTheme::cardSurface(), qdChartPx(1.5)));
        p.setBrush(line.color);
        for (const QPointF& point : line.points)
            p.drawEllipse(QPointF(xToPixel(point.x()), yToPixel(point.y() * progress)), qdChartPx(3), qdChartPx(3));
    }
}

void QdBarLineChartView::paintTooltip(QPainter& p) const
{
    if (m_tooltip.isEmpty())
        return;
    const QFont font = qdChartFont(12, 500);
    const QFontMetricsF metrics(font);
    const QStringList lines = m_tooltip.split(QLatin1Char('\n'));
    const double padX = qdChartPx(12);
    const double padY = qdChartPx(8);
    const double lineHeight = metrics.height() * 1.35;
    double textWidth = 0;
    for (const QString& line : lines)
        textWidth = std::max(textWidth, metrics.horizontalAdvance(line));
    // Lines too long for the capped width are elided when drawn.
    const double width = std::min(textWidth + 2 * padX, qdChartPx(280));
    const double height = lines.size() * lineHeight + 2 * padY;
    // Above the item when there is room, else below it; always inside the chart.
    double top = m_anchor.y() - qdChartPx(10) - height;
    if (top < 0)
        top = m_anchor.y() + qdChartPx(10);
    // The inner max() keeps the upper bound from falling below 0, which std::clamp does not allow.
    // A box 100 high in a chart 80 high gets a bound of 0 and starts at the top. this-> is needed
    // because the local width and height hide the widget's own.
    top = std::clamp(top, 0.0, std::max(0.0, this->height() - height));
    const double left = std::clamp(m_anchor.x() - width / 2, 0.0, std::max(0.0, this->width() - width));
    const QRectF box(left, top, width, height);
    p.setPen(Qt::NoPen);
    p.setBrush(QdChartTheme::tooltipBackground());
    p.drawRoundedRect(box, qdChartPx(8), qdChartPx(8));
    p.setFont(font);
    p.setPen(Qt::white);
    double y = top + padY;
    for (const QString& line : lines) {
        p.drawText(QRectF(left + padX, y, width - 2 * padX, lineHeight), Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine,
                   metrics.elidedText(line, Qt::ElideRight, width - 2 * padX));
        y += lineHeight;
    }
}

QdBarLineChartCard::QdBarLineChartCard(Config config, QWidget* parent)
    : QWidget(parent),
      m_config(std::move(config)),
      m_chartType(m_config.initialType)
{
    setObjectName(QStringLiteral("barLineChartCard"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    rebuild();
    // The toggle tiles take their colours when built; a mode change builds them again.
    m_theme = ThemeState::instance().isDark().subscribe([this](bool) { rebuild(); });
}

// Keeps m_chartType as it is, so a type chosen with the toggle outlasts new data; initialType
// counts at construction alone.
void QdBarLineChartCard::setConfig(Config config)
{
    m_config = std::move(config);
    rebuild();
}

QColor QdBarLineChartCard::accent() const
{
    return m_config.accentColor.value_or(QdChartTheme::defaultAccent());
}

QdBarLineChartDescription QdBarLineChartCard::describe() const
{
    // The scale is the pixel length of one design unit. It is passed in because the view uses the
    // rods' widths and offsets without scaling them again.
    return qdDescribeBarLineChart({.labels = m_config.labels,
                                   .series = m_config.series,
                                   .accent = accent(),
                                   .stacked = m_config.stacked,
                                   .maxXLabels = m_config.maxXLabels,
                                   .scale = qdChartPx(1)});
}

// Replaces the whole shell instead of updating it, so colours taken at construction are renewed as
// well. The shell receives either a view or an empty state, with the other pointer null.
void QdBarLineChartCard::rebuild()
{
    QdBarLineChartDescription description = describe();

    QWidget* legend = nullptr;
    // Without series there is no legend at all; the stretches at both ends centre the entries.
    if (!m_config.series.empty()) {
        legend = new QWidget;
        auto* row = new QHBoxLayout(legend);
        row->setContentsMargins(int(qdChartPx(12)), 0, int(qdChartPx(12)), int(qdChartPx(10)));
        row->setSpacing(int(std::lround(qdChartPx(15))));
        row->addStretch();
        for (const QdChartSeries& s : m_config.series)
            row->addWidget(new QdChartDotLegend(s.color, s.label));
        row->addStretch();
    }

    QdChartCardShell::Options options;
    options.title = m_config.title;
    options.subtitle = m_config.subtitle;
    options.height = m_config.height.value_or(300);
    options.accentColor = accent();
    options.showTypeToggle = m_config.showTypeToggle;
    options.chartType = m_chartType;
    if (m_config.showTypeToggle) {
        options.onTypeChanged = [this](QdBarLineChartType type) {
            // The type is stored first because rebuild() reads it for both the toggle and the new
            // view.
            m_chartType = type;
            rebuild();
        };
    }

    QdBarLineChartView* view = nullptr;
    QdChartEmptyState* empty = nullptr;
    // The flag is read before the description is moved into the view, after which it must not be
    // used.
    if (description.hasData)
        view = new QdBarLineChartView(std::move(description), m_config.series, m_chartType, m_config.stacked,
                                      int(m_config.labels.size()));
    else
        empty = new QdChartEmptyState(m_config.emptyMessage);

    // The old frame may be the one whose tile is being clicked: it goes after the event.
    if (m_shell) {
        // Deletion waits for the event loop, so the old frame is hidden now; otherwise it would
        // stay visible and share the layout with the new one.
        m_shell->hide();
        m_shell->deleteLater();
    }
    m_shell = new QdChartCardShell(std::move(options), view, legend, empty, this);
    // Null while the empty state is shown, so any use of m_view has to allow for that.
    m_view = view;
    layout()->addWidget(m_shell);
    // The height is read straight after construction, so the shell must have settled it in its
    // constructor.
    setFixedHeight(m_shell->height());
}
