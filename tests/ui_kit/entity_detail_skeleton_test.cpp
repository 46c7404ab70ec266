// The entity detail skeleton: where the figure cards give up sharing the width and keep their
// least width, when chart cards pair up, and that every block stays inside its card.
#include "app/custom_widgets/visuals/entity_detail_skeleton.h"
#include "app/theme/custom_font_style.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Smallest strip width at which the cards still fit at their least width. Nine cards need nine
// widths but only eight gaps of 12, and a single card needs no gap.
qreal reportSkeletonKpiStripNeeded(int count)
{
    return count * customSizeScaler(ShimmerReportEntityDetail::kMinKpiCardWidth) + (count - 1) * customSizeScaler(12);
}

// Checks that a card's blocks have width, stay within its frame and don't overlap one another.
void expectReportSkeletonBlocksInside(const SkeletonCard& card)
{
    // The frame is widened by a millionth on each side, since edges computed in floating point can
    // miss it by a rounding error.
    const QRectF box = card.frame.adjusted(-1e-6, -1e-6, 1e-6, 1e-6);
    for (const SkeletonBlock& b : card.blocks) {
        // In Qt a rectangle without width intersects nothing, so a collapsed block would pass the
        // overlap check below unnoticed.
        EXPECT_GT(b.rect.width(), 0);
        EXPECT_TRUE(box.contains(b.rect)) << b.rect.x() << "," << b.rect.y() << " " << b.rect.width() << "x"
                                          << b.rect.height() << " outside " << card.frame.width();
    }
    // Starting b after a compares each pair once and never a block with itself. Blocks that merely
    // touch along an edge don't count as intersecting.
    for (size_t a = 0; a < card.blocks.size(); ++a)
        for (size_t b = a + 1; b < card.blocks.size(); ++b)
            EXPECT_FALSE(card.blocks[a].rect.intersects(card.blocks[b].rect)) << a << " and " << b;
}

TEST(ReportEntityDetailSkeleton, FigureCardsShareTheWidthUntilTheyNoLongerFit)
{
    struct Case {
        int count;
        qreal width;
        bool overflow;
    };
    // The half pixel on either side of the limit pins where overflow starts. The last case has no
    // gaps at all: a lone card overflows as soon as the width is under its own least width.
    const Case cases[] = {
        {9, reportSkeletonKpiStripNeeded(9), false},       // exactly the least: they share it
        {9, reportSkeletonKpiStripNeeded(9) - 0.5, true},  // any less: least width each, past the edge
        {9, reportSkeletonKpiStripNeeded(9) + 400, false}, // wider: each grows
        {5, reportSkeletonKpiStripNeeded(9) - 0.5, false}, // the supplier's five fit where nine do not
        {1, 120, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.count << " cards at " << k.width);
        // No charts here, so only the figure cards vary; the chart test does the reverse.
        ShimmerReportEntityDetail skeleton(k.count, 0);
        const auto layout = skeleton.layout(k.width);
        // Ends the test on a wrong count, because front(), back() and the index below rely on it.
        ASSERT_EQ(int(layout.kpis.size()), k.count);
        EXPECT_EQ(layout.kpisOverflow, k.overflow);
        const qreal least = customSizeScaler(ShimmerReportEntityDetail::kMinKpiCardWidth);
        for (size_t i = 0; i < layout.kpis.size(); ++i) {
            const SkeletonCard& card = layout.kpis[i];
            if (k.overflow) {
                EXPECT_NEAR(card.frame.width(), least, 1e-6);
            } else {
                // The tolerance is for the first case, where sharing out exactly the least width
                // may come out a hair below it.
                EXPECT_GE(card.frame.width(), least - 1e-6);
            }
            EXPECT_DOUBLE_EQ(card.frame.width(), layout.kpis.front().frame.width());
            EXPECT_DOUBLE_EQ(card.frame.top(), layout.kpis.front().frame.top());
            if (i > 0) {
                EXPECT_NEAR(card.frame.left() - layout.kpis[i - 1].frame.right(), customSizeScaler(12), 1e-6);
            }
            expectReportSkeletonBlocksInside(card);
        }
        if (k.overflow) {
            // On overflow the strip runs past the page's edge; otherwise the last card must end
            // exactly on it, leaving no space unused.
            EXPECT_GT(layout.kpis.back().frame.right(), k.width);
        } else {
            EXPECT_NEAR(layout.kpis.back().frame.right(), k.width, 1e-6);
        }
    }
}

TEST(ReportEntityDetailSkeleton, ChartCardsPairAboveNineHundredAndAnOddOneTakesTheRow)
{
    struct Case {
        int count;
        qreal width;
        // The entries add up to the count, which keeps the index below within the list: {2, 1}
        // puts cards 0 and 1 side by side and card 2 alone beneath.
        std::vector<int> rows; // cards per row, top to bottom
    };
    // 900 and 901 are passed as they are, so the pairing limit applies to the unscaled width,
    // unlike the gaps and the chart height.
    const Case cases[] = {
        {2, 900, {1, 1}}, // exactly 900 stacks
        {2, 901, {2}},
        {3, 1200, {2, 1}},
        {4, 1200, {2, 2}},
        {1, 1600, {1}}, // one card is always the full width
        {4, 640, {1, 1, 1, 1}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.count << " charts at " << k.width);
        ShimmerReportEntityDetail skeleton(0, k.count);
        const auto layout = skeleton.layout(k.width);
        ASSERT_EQ(int(layout.charts.size()), k.count);
        size_t at = 0;
        // Negative means there is no row above yet, so the first row skips the gap check.
        qreal previousBottom = -1;
        for (const int inRow : k.rows) {
            const SkeletonCard& first = layout.charts[at];
            EXPECT_NEAR(first.frame.height(), customSizeScaler(ShimmerReportEntityDetail::kChartHeight), 1e-6);
            if (previousBottom >= 0) {
                EXPECT_NEAR(first.frame.top() - previousBottom, customSizeScaler(16), 1e-6);
            }
            EXPECT_DOUBLE_EQ(first.frame.left(), 0);
            // A card alone in its row takes the full width, whether the page is narrow or the
            // count is odd.
            if (inRow == 1) {
                EXPECT_DOUBLE_EQ(first.frame.width(), k.width);
            } else {
                const SkeletonCard& second = layout.charts[at + 1];
                EXPECT_DOUBLE_EQ(second.frame.top(), first.frame.top());
                EXPECT_DOUBLE_EQ(second.frame.width(), first.frame.width());
                EXPECT_NEAR(second.frame.left() - first.frame.right(), customSizeScaler(16), 1e-6);
                EXPECT_NEAR(second.frame.right(), k.width, 1e-6);
            }
            for (int i = 0; i < inRow; ++i)
                expectReportSkeletonBlocksInside(layout.charts[at + i]);
            previousBottom = first.frame.bottom();
            at += inRow;
        }
        // The total height ends at the last chart's lower edge, with no padding after it.
        EXPECT_NEAR(layout.height, layout.charts.back().frame.bottom(), 1e-6);
    }
}

TEST(ReportEntityDetailSkeleton, SectionsStackInOrderAndTheHeightFollowsTheWidth)
{
    // The charts stack at 360 and 900 and pair up at 1400, so the order of sections is checked in
    // both arrangements.
    for (const qreal width : {360.0, 900.0, 1400.0}) {
        SCOPED_TRACE(testing::Message() << "width " << width);
        ShimmerReportEntityDetail skeleton(9, 4);
        const auto layout = skeleton.layout(width);
        expectReportSkeletonBlocksInside(layout.header);
        EXPECT_DOUBLE_EQ(layout.header.frame.width(), width);
        ASSERT_EQ(layout.chips.size(), 4u);
        EXPECT_GT(layout.chips.front().rect.top(), layout.header.frame.bottom());
        // The chips are aligned to the right: the last one ends at the page's edge.
        EXPECT_NEAR(layout.chips.back().rect.right(), width, 1e-6);
        EXPECT_GT(layout.kpis.front().frame.top(), layout.chips.front().rect.bottom());
        EXPECT_GT(layout.charts.front().frame.top(), layout.kpis.front().frame.bottom());
        // Widget heights are whole pixels, so the layout's height is rounded up; rounding down
        // would cut off its last fraction.
        EXPECT_EQ(skeleton.heightForWidth(int(width)), int(std::ceil(layout.height)));
    }
    // Stacked charts make a narrow page taller than a wide one.
    ShimmerReportEntityDetail skeleton(9, 4);
    // Four charts take four rows at 800 but two at 1200, while the nine figure cards stay in one
    // row at both widths.
    EXPECT_GT(skeleton.heightForWidth(800), skeleton.heightForWidth(1200));
}

} // namespace
