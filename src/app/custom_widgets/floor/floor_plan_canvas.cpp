/*
 * Shows a set of boxes on a plain widget and turns mouse input into moves and taps. setNodes
 * stores the boxes, paintEvent draws them, and the three mouse handlers share one press: the press
 * picks a box, the move shifts it in m_nodes and reports through onMoved, the release reports
 * onTap when nothing moved. The press is remembered by id, not by pointer or index, because
 * setNodes can replace the vector while the button is down. Node places and sizes are used
 * unscaled, while fonts, margins and square corners go through customSizeScaler.
 */
#include "app/custom_widgets/floor/floor_plan_canvas.h"

#include "app/theme/custom_font_style.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>
#include <cmath>
#include <utility>

namespace kit {
namespace floor_plan {

// A node at x 900 with width 120 needs 900 + 120 + 40 = 1060 across. With no nodes at all the
// result stays 800 × 600.
QSizeF extent(const std::vector<FloorNode>& nodes)
{
    double width = 800, height = 600;
    for (const FloorNode& n : nodes) {
        width = std::max(width, n.x + n.width + 40);
        height = std::max(height, n.y + n.height + 40);
    }
    return {width, height};
}

// Each axis is clamped alone: (1990, 50) moved by (30, -80) gives (2000, 0). The limit is on the
// top left corner, so a box may reach past 2000 by its own size.
QPointF dragTo(QPointF origin, QPointF delta)
{
    return {std::clamp(origin.x() + delta.x(), 0.0, kMaxPosition), std::clamp(origin.y() + delta.y(), 0.0, kMaxPosition)};
}

} // namespace floor_plan

namespace {

// A press that moves less than this is a tap, not a drag.
constexpr double kTapSlop = 4;

} // namespace

FloorPlanCanvas::FloorPlanCanvas(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("floorPlanCanvas"));
    // With tracking off, Qt sends move events only while a button is held.
    setMouseTracking(false);
}

void FloorPlanCanvas::setNodes(std::vector<FloorNode> nodes, bool mergeMode)
{
    // The old extent has to be read before the next line replaces m_nodes.
    const bool resized = floor_plan::extent(nodes) != floor_plan::extent(m_nodes);
    m_nodes = std::move(nodes);
    m_mergeMode = mergeMode;
    if (resized) {
        const QSizeF size = floor_plan::extent(m_nodes);
        setFixedSize(int(size.width()), int(size.height()));
        updateGeometry();
    }
    update();
}

// An unknown id gives a null rectangle, which contains no point. mouseReleaseEvent relies on this
// when the pressed node was taken away before the release.
QRectF FloorPlanCanvas::nodeRect(const QString& id) const
{
    for (const FloorNode& n : m_nodes)
        if (n.id == id)
            return {n.x, n.y, n.width, n.height};
    return {};
}

QSize FloorPlanCanvas::sizeHint() const
{
    const QSizeF size = floor_plan::extent(m_nodes);
    return {int(size.width()), int(size.height())};
}

// The pointer leads into m_nodes and holds only until the vector is next replaced, so
// mousePressEvent copies the id out of it.
const FloorNode* FloorPlanCanvas::nodeAt(QPointF point) const
{
    // Later nodes are drawn on top, so they take the press.
    for (auto it = m_nodes.rbegin(); it != m_nodes.rend(); ++it)
        if (QRectF(it->x, it->y, it->width, it->height).contains(point))
            return &*it;
    return nullptr;
}

void FloorPlanCanvas::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal frameRadius = customSizeScaler(12);
    p.setPen(QPen(table_look::canvasBorder(), 1));
    p.setBrush(table_look::canvasFill());
    // Half a pixel in on every side, the 1-wide pen covers whole pixels and is not cut at the
    // widget's edge.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), frameRadius, frameRadius);
    // A probe for the look in force: resolveColor's first argument is the one for the dark look.
    const bool dark = resolveColor(Qt::white, Qt::black) == QColor(Qt::white);
    QFont titleFont = font();
    titleFont.setPixelSize(int(customSizeScaler(14)));
    titleFont.setWeight(QFont::DemiBold);
    QFont smallFont = font();
    smallFont.setPixelSize(int(customSizeScaler(11)));
    // The table being dragged is drawn last, over the tables it passes.
    std::vector<const FloorNode*> order;
    for (const FloorNode& n : m_nodes)
        if (n.id != m_pressedId)
            order.push_back(&n);
    for (const FloorNode& n : m_nodes)
        if (n.id == m_pressedId)
            order.push_back(&n);
    for (const FloorNode* drawn : order) {
        const FloorNode& n = *drawn;
        const table_look::NodeStyle style = table_look::node(n.kind, m_mergeMode && n.selected);
        const QRectF box(n.x, n.y, n.width, n.height);
        // A round node 120 wide gets radius 60, which makes a 120 × 120 box a full circle.
        const qreal radius = n.round ? n.width / 2 : customSizeScaler(10);
        // The shadow: 2 below, soft.
        QColor shadow = Qt::black;
        shadow.setAlphaF(dark ? 0.20 : 0.06);
        p.setPen(Qt::NoPen);
        p.setBrush(shadow);
        p.drawRoundedRect(box.translated(0, 2), radius, radius);
        const bool chosen = m_mergeMode && n.selected;
        // The tints are see-through in the dark look: the floor goes under them first, so a
        // table over another hides it.
        p.setPen(Qt::NoPen);
        p.setBrush(table_look::canvasFill());
        p.drawRoundedRect(box, radius, radius);
        p.setPen(QPen(style.border, chosen ? 2.5 : 1.5));
        p.setBrush(style.fill);
        p.drawRoundedRect(box, radius, radius);
        const qreal margin = customSizeScaler(6);
        QRectF inner = box.adjusted(margin, margin, -margin, -margin);
        // Title and seats always take a line, even when the seats text is empty; badge and
        // occupancy add one only when set.
        QStringList lines{n.title.trimmed().isEmpty() ? QStringLiteral("—") : n.title.trimmed(), n.seats};
        if (!n.badge.isEmpty())
            lines << n.badge;
        if (!n.occupancy.isEmpty())
            lines << n.occupancy;
        // The lines stand together in the middle of the box.
        const QFontMetricsF big(titleFont), small(smallFont);
        // With a badge and no occupancy there are three lines: one big height plus two small ones,
        // each with a gap of 2 (scaled) before it.
        qreal total = big.height() + (lines.size() - 1) * (small.height() + customSizeScaler(2));
        // Text taller than the box starts at the inner top and runs on downwards, so the title
        // keeps its place.
        qreal y = inner.top() + std::max<qreal>(0, (inner.height() - total) / 2);
        for (int i = 0; i < lines.size(); ++i) {
            p.setFont(i == 0 ? titleFont : smallFont);
            p.setPen(i == 0 ? style.title : style.subtitle);
            const qreal h = i == 0 ? big.height() : small.height();
            const QString shown = (i == 0 ? big : small).elidedText(lines[i], Qt::ElideRight, inner.width());
            p.drawText(QRectF(inner.left(), y, inner.width(), h), Qt::AlignHCenter | Qt::AlignVCenter, shown);
            y += h + customSizeScaler(2);
        }
    }
}

void FloorPlanCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // A press on bare floor is accepted too and leaves m_pressedId empty, which the move and
    // release handlers read as no press.
    const FloorNode* hit = nodeAt(event->position());
    m_pressedId = hit ? hit->id : QString();
    m_lastPointer = event->position();
    m_moved = false;
    m_dragOrigin.reset();
    event->accept();
}

void FloorPlanCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pressedId.isEmpty())
        return;
    // Until the drag starts, m_lastPointer stays at the press point, so slow movement adds up: 3
    // across and 2 down is 3.6, still a tap, while 3 and 3 is 4.2 and starts the drag. After that
    // each delta is the step since the last event.
    const QPointF delta = event->position() - m_lastPointer;
    if (!m_moved && std::hypot(delta.x(), delta.y()) < kTapSlop)
        return;
    const auto it = std::find_if(m_nodes.begin(), m_nodes.end(), [this](const FloorNode& n) { return n.id == m_pressedId; });
    // No table moves in merge mode, and an occupied one never: its press stays a tap.
    if (it == m_nodes.end() || m_mergeMode || !it->draggable)
        return;
    m_moved = true;
    if (!m_dragOrigin)
        m_dragOrigin = QPointF(it->x, it->y);
    // The step is added to the place kept in m_dragOrigin, not to the node's own, so nodes given
    // mid-drag with an older place do not throw the table back.
    const QPointF to = floor_plan::dragTo(*m_dragOrigin, delta);
    m_dragOrigin = to;
    m_lastPointer = event->position();
    it->x = to.x();
    it->y = to.y();
    setNodes(m_nodes, m_mergeMode);
    // setNodes has replaced the vector, so `it` must not be used from here on; the place comes
    // from `to`.
    if (onMoved)
        onMoved(m_pressedId, to.x(), to.y());
}

void FloorPlanCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    // The press is cleared before onTap runs, so a handler that gives new nodes does so with no
    // press under way.
    const QString id = std::exchange(m_pressedId, QString());
    m_dragOrigin.reset();
    if (id.isEmpty() || event->button() != Qt::LeftButton)
        return;
    const bool moved = std::exchange(m_moved, false);
    // A tap is a press released on the table it began on.
    if (!moved && nodeRect(id).contains(event->position()) && onTap)
        onTap(id);
}

} // namespace kit
