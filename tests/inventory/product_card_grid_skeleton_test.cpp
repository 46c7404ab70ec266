// The desktop product grid's loading cards: fifteen in the grid's columns, each a picture block
// 150 high across the card over three bars 14, 12 and 12 high, sized by the window and never
// wider than the card.
#include "app/custom_widgets/visuals/shimmer_card_grid.h"
#include "app/modules/products_listing/web/widgets/product_card_grid_skeleton.h"
#include "app/theme/custom_font_style.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

namespace {

// One parentless grid, owned by the test, answers all eighteen pairs of card area and window
// width, so its cards must follow the arguments of each call and not an earlier layout.
TEST(ProductCardGridSkeleton, FifteenCardsInTheGridsColumnsWithBarsSizedByTheWindow)
{
    // Widths sit on both sides of each column change: 600 still gives five columns and 599 four,
    // down to 300 with two and 299 with one.
    const struct {
        int width;
        size_t columns;
    } cases[] = {{900, 5}, {600, 5}, {599, 4}, {500, 4}, {499, 3}, {400, 3}, {399, 2}, {300, 2}, {299, 1}};
    std::unique_ptr<ShimmerCardGrid> grid(product_grid::skeleton(nullptr));
    const auto px = [](qreal design) { return customSizeScaler(design); };
    for (const auto& c : cases) {
        for (const qreal window : {300.0, 1280.0}) {
            SCOPED_TRACE(testing::Message() << c.width << " in a window " << window << " wide");
            EXPECT_EQ(size_t(product_grid::columnsForWidth(c.width)), c.columns);
            const std::vector<SkeletonCard> cards = grid->cards(c.width, window);
            ASSERT_EQ(cards.size(), size_t(product_grid::kSkeletonCards));
            // Distinct left edges count the columns. The set compares exactly, so cards in one
            // column must share the very same left value.
            std::set<qreal> lefts;
            for (const SkeletonCard& card : cards)
                lefts.insert(card.frame.left());
            EXPECT_EQ(lefts.size(), c.columns);
            EXPECT_LE(cards.back().frame.right(), c.width + 0.5);
            const SkeletonCard& first = cards.front();
            EXPECT_DOUBLE_EQ(first.radius, px(10));
            // Stops here on a wrong count, because blocks 0 to 3 are indexed below.
            ASSERT_EQ(first.blocks.size(), 4u);
            const QRectF picture = first.blocks[0].rect;
            EXPECT_DOUBLE_EQ(picture.height(), px(150));
            // The 2 is not scaled, unlike the padding taken off for the bars.
            EXPECT_NEAR(picture.width(), first.frame.width() - 2, 0.01) << "across the card, inside its border";
            const qreal room = first.frame.width() - 2 * px(8);
            const qreal heights[] = {px(14), px(12), px(12)};
            const qreal shares[] = {0.5, 0.3, 0.2};
            for (int i = 0; i < 3; ++i) {
                const QRectF bar = first.blocks[size_t(i) + 1].rect;
                EXPECT_DOUBLE_EQ(bar.height(), heights[i]) << i;
                // A 1280 window asks for bars of 640, 384 and 256. Five columns in 900 leave under
                // 180 per card, so all three are cut to the room.
                EXPECT_DOUBLE_EQ(bar.width(), std::min(window * shares[i], room)) << i;
                EXPECT_TRUE(first.frame.contains(bar)) << i;
            }
            EXPECT_NEAR(first.blocks[2].rect.top() - first.blocks[1].rect.bottom(), px(2), 0.01);
            EXPECT_NEAR(first.blocks[3].rect.top() - first.blocks[2].rect.bottom(), px(4), 0.01);
        }
    }
}

} // namespace
