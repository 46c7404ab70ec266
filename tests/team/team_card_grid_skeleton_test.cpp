// The desktop team grid's loading cards: a page of them in the grid's own columns, each with the
// avatar's circle at its left, the status dot before the name, two lines under it and the delete
// mark at its top right, all inside the card.
#include "app/custom_widgets/visuals/shimmer_card_grid.h"
#include "app/modules/team/web/widgets/team_card_grid_skeleton.h"
#include "app/theme/custom_font_style.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

TEST(TeamCardGridSkeleton, APageOfMemberCardsInTheGridsColumns)
{
    const struct {
        int width;
        size_t columns;
    } cases[] = {{1000, 4}, {600, 4}, {599, 3}, {400, 3}, {399, 2}, {300, 2}, {299, 1}};
    std::unique_ptr<ShimmerCardGrid> grid(team_grid::skeleton(10, nullptr));
    const qreal gap = customSizeScaler(10);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(size_t(team_grid::columnsForWidth(c.width)), c.columns);
        const std::vector<SkeletonCard> cards = grid->cards(c.width, 1280);
        ASSERT_EQ(cards.size(), 10u);
        std::set<qreal> lefts;
        for (const SkeletonCard& card : cards)
            lefts.insert(card.frame.left());
        EXPECT_EQ(lefts.size(), c.columns);
        EXPECT_LE(cards.back().frame.right(), c.width + 0.5);
        if (c.columns > 1) {
            EXPECT_NEAR(cards[1].frame.left() - cards[0].frame.right(), gap, 0.01) << "10 apart";
        }
        const SkeletonCard& first = cards.front();
        ASSERT_EQ(first.blocks.size(), 6u);
        for (const SkeletonBlock& b : first.blocks)
            EXPECT_TRUE(first.frame.contains(b.rect)) << b.rect.x() << "," << b.rect.y();
        const QRectF avatar = first.blocks[0].rect, dot = first.blocks[1].rect, name = first.blocks[2].rect;
        const QRectF mark = first.blocks[5].rect;
        EXPECT_DOUBLE_EQ(avatar.width(), avatar.height());
        EXPECT_DOUBLE_EQ(first.blocks[0].radius, avatar.width() / 2) << "a round avatar";
        EXPECT_DOUBLE_EQ(first.blocks[1].radius, dot.width() / 2) << "a round dot";
        EXPECT_LT(dot.right(), name.left()) << "the dot before the name";
        EXPECT_GT(first.blocks[3].rect.top(), name.bottom());
        EXPECT_GT(first.blocks[4].rect.top(), first.blocks[3].rect.bottom());
        EXPECT_LT(mark.top(), name.bottom()) << "the delete mark on the name's line";
        EXPECT_GT(mark.left(), name.right()) << "at the card's right end";
    }
}

} // namespace
