#include "app/custom_widgets/visuals/shimmer_card_grid.h"

#include "app/theme/app_colors.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace {
constexpr qreal kBorder = 1;
} // namespace

ShimmerCardGrid::ShimmerCardGrid(Spec spec, QWidget* parent) : ShimmerCanvas(spec.objectName, parent), m_spec(std::move(spec)) {}

std::vector<SkeletonCard> ShimmerCardGrid::cards(qreal width, qreal windowWidth) const
{
    const int columns = std::max(1, m_spec.columnsForWidth ? m_spec.columnsForWidth(int(width)) : 1);
    const qreal cardWidth = std::max<qreal>(0, (width - m_spec.gap * (columns - 1)) / columns);
    std::vector<SkeletonCard> out;
    out.reserve(size_t(std::max(0, m_spec.cards)));
    for (int i = 0; i < m_spec.cards; ++i) {
        SkeletonCard card;
        card.frame = QRectF((i % columns) * (cardWidth + m_spec.gap), (i / columns) * (m_spec.cardHeight + m_spec.gap), cardWidth,
                            m_spec.cardHeight);
        card.radius = m_spec.radius;
        if (m_spec.blocks)
            card.blocks = m_spec.blocks(card.frame, windowWidth);
        out.push_back(std::move(card));
    }
    return out;
}

qreal ShimmerCardGrid::windowWidth() const
{
    const QWidget* top = window();
    return top && top != this ? top->width() : width();
}

QSize ShimmerCardGrid::sizeHint() const
{
    return {600, leastHeightAt(600)};
}

int ShimmerCardGrid::leastHeightAt(int width) const
{
    const std::vector<SkeletonCard> laid = cards(width, windowWidth());
    return laid.empty() ? 0 : int(std::ceil(laid.back().frame.bottom()));
}

void ShimmerCardGrid::paintSkeleton(QPainter& painter, double phase, const QRectF& dirty)
{
    const AppColors& palette = AppColors::instance();
    for (const SkeletonCard& card : cards(width(), windowWidth()))
        if (card.frame.intersects(dirty))
            shimmer::framedCard(painter, card, Qt::transparent, palette.borderSoft, kBorder, phase);
}
