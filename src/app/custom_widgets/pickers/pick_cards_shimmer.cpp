/*
 * Computes the geometry of the placeholder cards from a width and a ratio, then paints them. The
 * layout function is static and keeps no state, and both the size hint and the painting go through
 * it, so the two agree. Painting lays the cards out again from the current width, so a resize
 * needs no bookkeeping.
 */
#include "app/custom_widgets/pickers/pick_cards_shimmer.h"

#include "app/custom_widgets/pickers/kit_card_grid.h"
#include "app/theme/app_colors.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace {

// As the grid's card delegate: a card sits 6 inside its cell, its picture 8 inside the card, and
// the texts take the card's last 74.
constexpr qreal kInset = 6;
constexpr qreal kPad = 8;
constexpr qreal kTexts = 74;
constexpr qreal kBorder = 1;

} // namespace

// A ratio of zero or less becomes 1, a square cell, because the ratio is a divisor.
PickCardsShimmer::PickCardsShimmer(double ratio, QWidget* parent)
    : ShimmerCanvas(QStringLiteral("pickCardsShimmer"), parent), m_ratio(ratio > 0 ? ratio : 1.0)
{
    // Ignored lets the layout give whatever height it has, without regard to the hint's full
    // height.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
}

std::vector<SkeletonCard> PickCardsShimmer::cards(qreal width, double ratio)
{
    // At least one column, since the count divides the width here and the index below.
    const int columns = std::max(1, kit::CardGridView::columnsFor(int(width)));
    const qreal cell = std::max<qreal>(0, width / columns);
    const qreal cellHeight = cell / (ratio > 0 ? ratio : 1.0);
    std::vector<SkeletonCard> out;
    out.reserve(kCards);
    for (int i = 0; i < kCards; ++i) {
        SkeletonCard card;
        // With three columns of 200 and ratio 1, card 4 has its cell at (200, 200) and its frame
        // at (206, 206), 188 wide and high.
        const QRectF box = QRectF((i % columns) * cell, (i / columns) * cellHeight, cell, cellHeight)
                               .adjusted(kInset, kInset, -kInset, -kInset);
        card.frame = box;
        card.radius = 10;
        const qreal inner = box.left() + kPad;
        const qreal innerWidth = std::max<qreal>(0, box.width() - 2 * kPad);
        const QRectF picture(inner, box.top() + kPad, innerWidth, std::max<qreal>(0, box.height() - kPad - kTexts));
        // The bars use 10 + 14 + 8 + 12 + 8 + 12 = 64 of the 74 reserved, so 10 stay free under
        // the last one.
        const qreal bars = picture.bottom() + 10;
        card.blocks = {{picture, 8},
                       {QRectF(inner, bars, innerWidth, 14), 4},
                       {QRectF(inner, bars + 14 + 8, innerWidth * 0.6, 12), 4},
                       {QRectF(inner, bars + 14 + 8 + 12 + 8, innerWidth * 0.4, 12), 4}};
        out.push_back(std::move(card));
    }
    return out;
}

QSize PickCardsShimmer::sizeHint() const
{
    const std::vector<SkeletonCard> laid = cards(600, m_ratio);
    return {600, laid.empty() ? 0 : int(std::ceil(laid.back().frame.bottom() + kInset))};
}

void PickCardsShimmer::paintSkeleton(QPainter& painter, double phase, const QRectF& dirty)
{
    const AppColors& palette = AppColors::instance();
    for (const SkeletonCard& card : cards(width(), m_ratio))
        if (card.frame.intersects(dirty))
            shimmer::framedCard(painter, card, palette.cardSurface, palette.borderSoft, kBorder, phase);
}
