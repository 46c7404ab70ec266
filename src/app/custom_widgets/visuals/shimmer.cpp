/*
 * Paints skeleton shapes with a moving gradient, and wraps them as a block widget, a row widget
 * and an item delegate. All of them take their position from phase(), so separate widgets stay in
 * step although each shape is swept across its own area. shimmerBand() turns that phase into a
 * brush, which fill(), block() and outline() apply; listRow() builds a row from them. The widgets
 * get their repaints from ShimmerCanvas, while the delegate has to register its view's viewport
 * with the ticker itself.
 */
#include "app/custom_widgets/visuals/shimmer.h"

#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/visuals/kit_ticker.h"
#include "app/theme/app_colors.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QAbstractItemView>

#include <algorithm>

namespace shimmer {

Colors colors()
{
    const AppColors& palette = AppColors::instance();
    return {palette.shimmerBase, palette.shimmerHighlight};
}

double phase()
{
    return kitticker::phase(kSweep, kStillPhase);
}

namespace {

// The band: soft edges in the base colour, the highlight in its middle. It is about half as wide
// as the area it crosses (within bounds), and travels from fully left of it to fully right.
QBrush shimmerBand(const QRectF& sweep, double phase)
{
    const Colors c = colors();
    const qreal band = std::clamp(sweep.width() * 0.5, qreal(48), qreal(360));
    const qreal centre = sweep.left() - band / 2 + phase * (sweep.width() + band);
    QLinearGradient gradient(QPointF(centre - band / 2, 0), QPointF(centre + band / 2, 0));
    gradient.setColorAt(0.0, c.base);
    gradient.setColorAt(0.5, c.highlight);
    gradient.setColorAt(1.0, c.base);
    // Padding carries the base colour on past both ends of the band, so this one brush also paints
    // the plain part of the shape.
    gradient.setSpread(QGradient::PadSpread);
    return QBrush(gradient);
}

} // namespace

void fill(QPainter& painter, const QPainterPath& shape, const QRectF& sweep, double phase)
{
    painter.fillPath(shape, shimmerBand(sweep, phase));
}

// An empty rectangle draws nothing, so callers may pass widths that have shrunk to zero.
void block(QPainter& painter, const QRectF& rect, qreal radius, double phase)
{
    if (rect.isEmpty())
        return;
    if (radius <= 0) {
        painter.fillRect(rect, shimmerBand(rect, phase));
        return;
    }
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    fill(painter, path, rect, phase);
}

void outline(QPainter& painter, const QPainterPath& shape, qreal width, const QRectF& sweep, double phase)
{
    // The pen and brush are changed here, so the caller's own are saved and put back.
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(shimmerBand(sweep, phase), width));
    painter.drawPath(shape);
    painter.restore();
}

int listRowHeight()
{
    return qRound(customSizeScaler(64));
}

// In a row 320 x 64 at scale 1 the square spans 12 to 52 and the lines start at 64. Without the
// dot they have 244 to share, giving widths of about 171 and 98; with it they must end at 276,
// giving 212 and about 85.
void listRow(QPainter& painter, const QRectF& rect, double phase, bool trailingDot)
{
    const qreal pad = customSizeScaler(12);
    const qreal side = customSizeScaler(40);
    const QRectF inner = rect.adjusted(pad, 0, -pad, 0);
    const QRectF square(inner.left(), inner.center().y() - side / 2, side, side);
    block(painter, square, customSizeScaler(10), phase);
    const qreal left = square.right() + customSizeScaler(12);
    qreal right = inner.right();
    if (trailingDot) {
        const qreal dot = customSizeScaler(20);
        const QRectF mark(inner.right() - dot, inner.center().y() - dot / 2, dot, dot);
        QPainterPath round;
        round.addEllipse(mark);
        fill(painter, round, mark, phase);
        right = mark.left() - customSizeScaler(12);
    }
    // In a row too narrow for the square and dot this is 0 rather than negative, and block() then
    // skips both lines.
    const qreal free = std::max<qreal>(0, right - left);
    const qreal lineGap = customSizeScaler(6);
    const qreal first = customSizeScaler(16);
    const qreal second = customSizeScaler(14);
    // The two lines and their gap are centred as one group: 16 + 6 + 14 = 36, so they start 18
    // above the middle at scale 1.
    const qreal top = inner.center().y() - (first + lineGap + second) / 2;
    block(painter, QRectF(left, top, trailingDot ? free : free * 0.7, first), customSizeScaler(4), phase);
    block(painter, QRectF(left, top + first + lineGap, free * 0.4, second), customSizeScaler(4), phase);
}

} // namespace shimmer

// The members keep the unscaled design lengths, and sizeHint() and paintSkeleton() scale them on
// use; passing scaled values would scale them twice.
ShimmerBox::ShimmerBox(qreal width, qreal height, qreal radius, QWidget* parent)
    : ShimmerCanvas(QStringLiteral("shimmerBox"), parent),
      m_width(width),
      m_height(height),
      m_radius(radius)
{
    const int h = qRound(customSizeScaler(height));
    if (width > 0)
        setFixedSize(qRound(customSizeScaler(width)), h);
    else {
        setFixedHeight(h);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
}

QSize ShimmerBox::sizeHint() const
{
    // A stretching box has no width of its own, so it hints 40 design units.
    return {qRound(customSizeScaler(m_width > 0 ? m_width : 40)), qRound(customSizeScaler(m_height))};
}

void ShimmerBox::paintSkeleton(QPainter& painter, double phase, const QRectF&)
{
    shimmer::block(painter, QRectF(rect()), customSizeScaler(m_radius), phase);
}

ShimmerListRow::ShimmerListRow(QWidget* parent, bool trailingDot)
    : ShimmerCanvas(QStringLiteral("shimmerListRow"), parent),
      m_trailingDot(trailingDot)
{
    setFixedHeight(shimmer::listRowHeight());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize ShimmerListRow::sizeHint() const
{
    return {qRound(customSizeScaler(320)), shimmer::listRowHeight()};
}

void ShimmerListRow::paintSkeleton(QPainter& painter, double phase, const QRectF&)
{
    shimmer::listRow(painter, QRectF(rect()), phase, m_trailingDot);
}

// A delegate is not a widget and cannot be animated itself; the viewport is registered because
// that is where the view paints its items. The view also becomes the delegate's parent and so
// deletes it.
ShimmerRowDelegate::ShimmerRowDelegate(QAbstractItemView* view) : QStyledItemDelegate(view)
{
    if (view)
        kitticker::animate(view->viewport());
}

void ShimmerRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // The view uses this painter for its other items too, so the render hint must not leak out.
    // The index is ignored: the model only decides how many rows appear.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    shimmer::listRow(*painter, QRectF(option.rect), shimmer::phase());
    painter->restore();
}

QSize ShimmerRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return {qRound(customSizeScaler(320)), shimmer::listRowHeight()};
}
