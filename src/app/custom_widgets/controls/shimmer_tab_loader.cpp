/*
 * Paints a row of placeholder pills as one path, so a single shimmer sweep crosses them all, and
 * wraps that row in a sideways scrolling strip. pillRect is the one source of positions: the row's
 * size and its painting both come from it.
 */
#include "app/custom_widgets/controls/shimmer_tab_loader.h"

#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/controls/sideways_scroll.h"
#include "app/custom_widgets/visuals/shimmer.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>
#include <cmath>

ShimmerTabRow::ShimmerTabRow(int count, QWidget* parent)
    : ShimmerCanvas(QStringLiteral("shimmerTabRow"), parent),
      m_count(std::max(0, count))
{
    // Needs m_count set first, since the width depends on it.
    setFixedSize(sizeHint());
}

QRectF ShimmerTabRow::pillRect(int index)
{
    const qreal width = customSizeScaler(100);
    const qreal step = width + customSizeScaler(2);
    return {index * step, 0, width, customSizeScaler(30)};
}

QSize ShimmerTabRow::sizeHint() const
{
    // Unscaled, ten pills end at 9 * 102 + 100 = 1018, and the gap and padding make the row 1030
    // wide. With no pills just the padding of 10 is left.
    const qreal right = m_count > 0 ? pillRect(m_count - 1).right() + customSizeScaler(2) : 0;
    return {int(std::ceil(right + customSizeScaler(10))), int(std::ceil(customSizeScaler(30)))};
}

void ShimmerTabRow::paintSkeleton(QPainter& painter, double phase, const QRectF&)
{
    QPainterPath pills;
    for (int i = 0; i < m_count; ++i) {
        const QRectF pill = pillRect(i);
        // Capped at half the height, here 15 of 30, which gives round ends.
        const qreal radius = std::min(customSizeScaler(30), pill.height() / 2);
        pills.addRoundedRect(pill, radius, radius);
    }
    shimmer::fill(painter, pills, QRectF(rect()), phase);
}

QWidget* buildShimmerTabLoader(int listItem, QWidget* parent)
{
    auto* strip = new SidewaysScrollArea(parent);
    strip->setObjectName(QStringLiteral("shimmerTabLoader"));
    // Made without a parent: setRow hands it to the scroll area, which then owns it.
    auto* row = new ShimmerTabRow(listItem);
    strip->setRow(row);
    strip->setFixedHeight(row->height());
    strip->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return strip;
}
