// The grid of square cells: how many columns a width holds, and cells that are square, evenly
// spaced and never wider than the grid.
#include "app/custom_widgets/layout/square_grid.h"

#include <gtest/gtest.h>

namespace {

// Pins the widths at which the column count changes, then places five cells at one width for each
// count from one to four. Each cell is compared with its neighbour to the left or above, so the
// checks hold without spelling out any cell size.
TEST(SquareGrid, TheWidthDecidesTheColumnsFromOneToFour)
{
    const std::pair<int, int> rows[] = {{0, 1}, {299, 1}, {300, 2}, {399, 2}, {400, 3}, {599, 3}, {600, 4}, {2000, 4}};
    for (const auto& [width, columns] : rows) {
        EXPECT_EQ(kit::SquareGrid::columnsFor(width), columns) << "width " << width;
    }
}

TEST(SquareGrid, CellsAreSquareEvenlySpacedAndInsideTheGrid)
{
    std::vector<QWidget*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(new QWidget);
    // Five cells give a second row even at four columns.
    kit::SquareGrid grid(cells, 12);
    for (const int width : {250, 350, 500, 812}) {
        SCOPED_TRACE(testing::Message() << "at " << width);
        const int columns = kit::SquareGrid::columnsFor(width);
        const std::vector<QRect> at = grid.placements(width);
        ASSERT_EQ(at.size(), cells.size());
        for (size_t i = 0; i < at.size(); ++i) {
            EXPECT_EQ(at[i].width(), at[i].height()) << "cell " << i;
            // QRect's right() and bottom() name the last pixel inside, hence the 1 in these sums.
            EXPECT_LE(at[i].right(), width - 1) << "cell " << i;
            // At width 500 with three columns, cell 4 is measured against cell 3, and cell 3
            // against cell 0.
            if (i % columns != 0) {
                EXPECT_EQ(at[i].left() - at[i - 1].right() - 1, 12) << "gap before cell " << i;
                EXPECT_EQ(at[i].top(), at[i - 1].top());
            } else if (i > 0) {
                EXPECT_EQ(at[i].top() - at[i - columns].bottom() - 1, 12) << "row gap before cell " << i;
            }
        }
        EXPECT_EQ(grid.heightForWidth(width), at.back().bottom() + 1);
    }
}

} // namespace
