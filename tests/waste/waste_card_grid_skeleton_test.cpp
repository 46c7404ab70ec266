// The waste grid's loading cards: fifteen of them, as many to a row as the product grid puts at
// each width, each a picture block 110 high over two bars 12 high, the second the shorter.
#include "app/modules/waste/web/widgets/waste_card_grid_skeleton.h"
#include "app/theme/custom_font_style.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(WasteCardGridSkeleton, FifteenCardsInTheGridsColumnsWithAPictureOverTwoBars)
{
    const struct {
        int width;
        size_t columns;
    } cases[] = {{900, 4}, {500, 4}, {499, 3}, {400, 3}, {399, 2}, {300, 2}, {299, 1}};
    const qreal picture = customSizeScaler(110), bar = customSizeScaler(12);
    for (const auto& c : cases) {
        const std::vector<SkeletonCard> cards = WasteCardGridSkeleton::cards(c.width);
        ASSERT_EQ(cards.size(), size_t(WasteCardGridSkeleton::kCards)) << c.width;
        std::set<qreal> lefts;
        for (const SkeletonCard& card : cards)
            lefts.insert(card.frame.left());
        EXPECT_EQ(lefts.size(), c.columns) << c.width;
        EXPECT_LE(cards.back().frame.right(), c.width + 0.5) << c.width;
        // Row by row: the second card starts the second row only in a single column.
        EXPECT_EQ(cards[1].frame.top() > cards[0].frame.top(), c.columns == 1) << c.width;
        const SkeletonCard& first = cards.front();
        ASSERT_EQ(first.blocks.size(), 3u) << c.width;
        EXPECT_DOUBLE_EQ(first.blocks[0].rect.height(), picture) << c.width;
        EXPECT_TRUE(first.frame.contains(first.blocks[0].rect)) << c.width;
        EXPECT_DOUBLE_EQ(first.blocks[1].rect.height(), bar) << c.width;
        EXPECT_DOUBLE_EQ(first.blocks[2].rect.height(), bar) << c.width;
        EXPECT_GT(first.blocks[1].rect.top(), first.blocks[0].rect.bottom()) << c.width;
        EXPECT_GT(first.blocks[2].rect.top(), first.blocks[1].rect.bottom()) << c.width;
        EXPECT_LT(first.blocks[2].rect.width(), first.blocks[1].rect.width()) << c.width;
        EXPECT_TRUE(first.frame.contains(first.blocks[2].rect)) << c.width;
    }
}

} // namespace
