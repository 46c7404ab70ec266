/*
 * Describes the product grid's placeholder to ShimmerCardGrid: a column rule, fixed measures and a
 * callback that places the blocks of each card. The card height and the callback add up the same
 * bars and gaps, so a change to one needs the same change in the other.
 */
#include "app/modules/products_listing/web/widgets/product_card_grid_skeleton.h"

#include "app/custom_widgets/visuals/shimmer_card_grid.h"
#include "app/theme/custom_font_style.h"

#include <algorithm>

namespace product_grid {

// The widest limit is tested first, so 599 gives 4; a width below 300, zero included, still gives
// one column.
int columnsForWidth(int width)
{
    return width >= 600 ? 5 : width >= 500 ? 4 : width >= 400 ? 3 : width >= 300 ? 2 : 1;
}

ShimmerCardGrid* skeleton(QWidget* parent)
{
    const auto px = [](qreal design) { return customSizeScaler(design); };
    const qreal pad = px(8);
    ShimmerCardGrid::Setup setup;
    setup.objectName = QStringLiteral("productGridSkeleton");
    setup.cards = kSkeletonCards;
    setup.columnsForWidth = &columnsForWidth;
    setup.gap = px(10);
    setup.cardHeight = px(150) + pad + px(14) + px(2) + px(12) + px(4) + px(12) + pad;
    setup.radius = px(10);
    // The callback outlives this function, so it holds px and pad by value.
    setup.blocks = [px, pad](const QRectF& card, qreal windowWidth) {
        // The picture inside the card's 1-wide border, rounded with the card at its top.
        const QRectF picture(card.left() + 1, card.top() + 1, std::max<qreal>(0, card.width() - 2), px(150));
        const qreal room = std::max<qreal>(0, card.width() - 2 * pad);
        // With no scaling, a 1200-wide window asks for a bar of 600 at a share of 0.5, and a
        // 220-wide card cuts it to 204.
        const auto bar = [&](qreal share) { return std::min(windowWidth * share, room); };
        const qreal first = picture.bottom() + pad;
        const qreal second = first + px(14) + px(2);
        const qreal third = second + px(12) + px(4);
        return std::vector<SkeletonBlock>{{picture, px(10)},
                                          {QRectF(card.left() + pad, first, bar(0.5), px(14)), px(4)},
                                          {QRectF(card.left() + pad, second, bar(0.3), px(12)), px(4)},
                                          {QRectF(card.left() + pad, third, bar(0.2), px(12)), px(4)}};
    };
    return new ShimmerCardGrid(std::move(setup), parent);
}

} // namespace product_grid
