#include "app/custom_widgets/visuals/shimmer_card_grid.h"

#include "app/theme/app_colors.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace {
constexpr qreal kBorder = 1;
} // namespace

ShimmerCardGrid::ShimmerCardGrid(Setup setup, QWidget* parent) : ShimmerCanvas(setup.objectName, parent), m_setup(std::move(setup)) {}

std::vector<SkeletonCard> ShimmerCardGrid::cards(qreal width, qreal windowWidth) const
{
    const int columns = std::max(1, m_setup.columnsForWidth ? m_setup.columnsForWidth(int(width)) : 1);
    const qreal cardWidth = std::max<qreal>(0, (width - m_setup.gap * (columns - 1)) / columns);
    std::vector<SkeletonCard> out;
    out.reserve(size_t(std::max(0, m_setup.cards)));
    for (int i = 0; i < m_setup.cards; ++i) {
        SkeletonCard card;
        card.frame = QRectF((i % columns) * (cardWidth + m_setup.gap), (i / columns) * (m_setup.cardHeight + m_setup.gap), cardWidth,
                            m_setup.cardHeight);
        card.radius = m_setup.radius;
        if (m_setup.blocks)
            card.blocks = m_setup.blocks(card.frame, windowWidth);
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
