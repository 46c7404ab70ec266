/*
 * Gives skeleton widgets their shared painting helpers and base behaviour. ShimmerCanvas registers
 * with the ticker, repaints on a theme change and hands each paint to the subclass's
 * paintSkeleton() with a prepared painter and one phase for the whole pass.
 */
#include "app/custom_widgets/visuals/shimmer_canvas.h"

#include "app/custom_widgets/visuals/kit_ticker.h"
#include "app/custom_widgets/visuals/shimmer.h"
#include "app/theme/theme_state.h"

#include <QtGui/QPaintEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace shimmer {

QPainterPath rounded(const QRectF& rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

void blocks(QPainter& painter, const std::vector<SkeletonBlock>& blocks, double phase)
{
    for (const SkeletonBlock& b : blocks)
        block(painter, b.rect, b.radius, phase);
}

void frame(QPainter& painter, const QRectF& box, qreal radius, const QColor& fill, const QColor& line, qreal border)
{
    // Pulled in by half the border so that the stroke's outer edge lies on the box.
    const QPainterPath path = rounded(box.adjusted(border / 2, border / 2, -border / 2, -border / 2), radius);
    painter.fillPath(path, fill);
    painter.strokePath(path, QPen(line, border));
}

void framedCard(QPainter& painter, const SkeletonCard& card, const QColor& fill, const QColor& line, qreal border,
                double phase)
{
    // The frame goes first, since its fill would cover the blocks.
    frame(painter, card.frame, card.radius, fill, line, border);
    blocks(painter, card.blocks, phase);
}

} // namespace shimmer

ShimmerCanvas::ShimmerCanvas(const QString& objectName, QWidget* parent) : QWidget(parent)
{
    setObjectName(objectName);
    kitticker::animate(this);
    m_theme = ThemeState::instance().isDark().subscribe([this](bool) { update(); });
}

int ShimmerCanvas::leastHeightAt(int) const
{
    // A negative value means no minimum; 0 or more is applied at each resize.
    return -1;
}

void ShimmerCanvas::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintSkeleton(painter, shimmer::phase(), QRectF(event->rect()));
}

void ShimmerCanvas::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Raising the minimum can cause another resize, but the answer depends on the width alone, so
    // at an unchanged width it settles.
    if (const int least = leastHeightAt(width()); least >= 0)
        setMinimumHeight(least);
}
