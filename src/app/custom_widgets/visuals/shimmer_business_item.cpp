/*
 * Paints a column of bordered placeholder rows in one widget. rowRects() is the single source of
 * the geometry: sizeHint() takes the total height from its last row, the constructor fixes the
 * widget to that height, and paintSkeleton() draws inside the same boxes at the current width.
 */
#include "app/custom_widgets/visuals/shimmer_business_item.h"

#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/custom_widgets/visuals/shimmer.h"
#include "app/custom_widgets/visuals/business_row_delegate.h"

#include <QtGui/QPainter>

ShimmerBusinessItem::ShimmerBusinessItem(QWidget* parent) : ShimmerCanvas(QStringLiteral("shimmerBusinessItem"), parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The height can be fixed once because the width given to rowRects() has no effect on the
    // rows' heights.
    setFixedHeight(sizeHint().height());
}

std::vector<QRectF> ShimmerBusinessItem::rowRects(qreal width) const
{
    const qreal height = customSizeScaler(business_row::kAvatar + 2 * business_row::kPadding);
    const qreal gap = customSizeScaler(business_row::kRowGap);
    std::vector<QRectF> rows;
    // The gap is added between rows only, so eight rows take 8 heights and 7 gaps.
    for (int i = 0; i < kRows; ++i)
        rows.emplace_back(0, i * (height + gap), width, height);
    return rows;
}

QSize ShimmerBusinessItem::sizeHint() const
{
    const std::vector<QRectF> rows = rowRects(customSizeScaler(360));
    // Rounding up and adding 1 keeps the last row's bottom border from being cut off.
    return {qRound(customSizeScaler(360)), qCeil(rows.back().bottom()) + 1};
}

void ShimmerBusinessItem::paintSkeleton(QPainter& p, double phase, const QRectF&)
{
    const QColor border = dialog_parts::themed(0xFFE2E8F0, 0xFF334155);
    const qreal pad = customSizeScaler(business_row::kPadding);
    const qreal radius = customSizeScaler(business_row::kRadius);
    for (const QRectF& row : rowRects(width())) {
        // Half a pixel inwards puts the 1 wide pen wholly inside the row's box.
        const QRectF box = row.adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(border, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box, radius, radius);
        const qreal square = customSizeScaler(40);
        const QRectF avatar(row.left() + pad, row.top() + pad, square, square);
        shimmer::block(p, avatar, customSizeScaler(8), phase);
        const qreal left = avatar.right() + customSizeScaler(12);
        const qreal barsHeight = customSizeScaler(16 + 6 + 15);
        // The bars are centred as a group: 16 + 6 + 15 = 37, so at scale 1 the first starts 18.5
        // above the row's middle and the second 22 below that start.
        const qreal top = row.center().y() - barsHeight / 2;
        shimmer::block(p, QRectF(left, top, customSizeScaler(150), customSizeScaler(16)), customSizeScaler(4), phase);
        shimmer::block(p, QRectF(left, top + customSizeScaler(16 + 6), customSizeScaler(100), customSizeScaler(15)),
                       customSizeScaler(4), phase);
        const qreal end = customSizeScaler(20);
        shimmer::block(p, QRectF(row.right() - pad - end, row.center().y() - end / 2, end, end), customSizeScaler(4), phase);
    }
}
