// The uniform grid's placements: equal cells, gaps, a short last row, clamped counts.
#include "app/custom_widgets/layout/staggered_grid.h"

#include <gtest/gtest.h>

namespace staggered_grid_test {

struct GridCase {
    const char* name;
    int count;
    std::vector<int> heights; // one child of each height
    int width;
    int usedCount;
    std::vector<QRect> placements;
    int height;
};

class UniformGrid : public ::testing::TestWithParam<GridCase> {};

TEST_P(UniformGrid, LaysOutEqualCells)
{
    const GridCase& c = GetParam();
    std::vector<QWidget*> children;
    for (int h : c.heights) {
        auto* child = new QWidget;
        child->setFixedHeight(h);
        children.push_back(child);
    }
    StaggeredGrid grid(c.count, children, 10, 8);
    EXPECT_EQ(grid.gridLayout()->columnCount(), c.usedCount);
    EXPECT_EQ(grid.gridLayout()->placements(c.width), c.placements);
    EXPECT_EQ(grid.gridLayout()->heightForWidth(c.width), c.height);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, UniformGrid,
    ::testing::Values(
        // 210 wide with one gap of 10: two slots of 100; the fifth child's row keeps that width.
        GridCase{"FiveInTwos",
                 2,
                 {30, 40, 20, 20, 50},
                 210,
                 2,
                 {{0, 0, 100, 30}, {110, 0, 100, 40}, {0, 48, 100, 20}, {110, 48, 100, 20}, {0, 76, 100, 50}},
                 126},
        GridCase{"ZeroCountIsOne", 0, {10, 10}, 300, 1, {{0, 0, 300, 10}, {0, 18, 300, 10}}, 28},
        GridCase{"NegativeCountIsOne", -3, {10}, 300, 1, {{0, 0, 300, 10}}, 10},
        GridCase{"ThirtyIsTwentyFour", 30, {10}, 470, 24, {{0, 0, 10, 10}}, 10},
        GridCase{"OneRowHasNoGap", 3, {10, 25, 5}, 320, 3, {{0, 0, 100, 10}, {110, 0, 100, 25}, {220, 0, 100, 5}}, 25},
        GridCase{"NoChildrenTakeNoSpace", 4, {}, 400, 4, {}, 0}),
    [](const ::testing::TestParamInfo<GridCase>& info) { return std::string(info.param.name); });

} // namespace staggered_grid_test
