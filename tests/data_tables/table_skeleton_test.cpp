// The loading skeleton's layout on the column-width map, and its sweep held still with the
// animations off.
#include "app/custom_widgets/tables/table_skeleton.h"
#include "app/theme/custom_font_style.h"
#include "framework/animation.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QScrollBar>
#include <gtest/gtest.h>

namespace table_skeleton_test {

struct KindCase {
    const char* key;
    grid::SkeletonCellKind kind;
};

class SkeletonKinds : public ::testing::TestWithParam<KindCase> {};

// The whole key has to match, whatever its case: "STATUS" is a status column, but "statusText"
// only begins like one and gets a plain line.
TEST_P(SkeletonKinds, ComeFromTheColumnKeyInAnyCase)
{
    EXPECT_EQ(grid::skeletonCellKind(QString::fromLatin1(GetParam().key)), GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SkeletonKinds,
    ::testing::Values(KindCase{"Status", grid::SkeletonCellKind::Status}, KindCase{"STATUS", grid::SkeletonCellKind::Status},
                      KindCase{"IMAGES", grid::SkeletonCellKind::Image}, KindCase{"image", grid::SkeletonCellKind::Image},
                      KindCase{"statusText", grid::SkeletonCellKind::Line}, KindCase{"name", grid::SkeletonCellKind::Line}));

// One column map with the layout expected from it. The block count covers header bars and cell
// pieces together; pills are counted apart.
struct LayoutCase {
    const char* name;
    grid::ColumnWidthMap widths;
    int rows;
    qreal width;
    size_t blocks; // shimmering pieces
    size_t pills;
    qreal firstHeaderBar; // width of the first header bar (-1: none)
    qreal firstLineBar;   // width of the first row's first bar (-1: none)
};

class SkeletonLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(SkeletonLayout, PlacesPiecesOnTheColumns)
{
    // The widths and positions expected below are plain design numbers. With a scale other than 1
    // they would all be off, so the test stops here with one clear message.
    ASSERT_EQ(customSizeScaler(12), 12) << "design sizes unscaled here";
    const LayoutCase& c = GetParam();
    const grid::TableSkeletonLayout layout = grid::tableSkeletonLayout(c.widths, c.rows, 50, 52, c.width);
    EXPECT_EQ(layout.size, QSizeF(c.width, 50 + c.rows * 52));
    EXPECT_EQ(layout.blocks.size(), c.blocks);
    EXPECT_EQ(layout.pills.size(), c.pills);
    // One line under the header band and one under every row cell.
    EXPECT_EQ(layout.borders.size(), 1 + c.widths.size() * size_t(c.rows));
    // -1 marks a map without columns, where there is no block to index. A bar of width 0 still
    // counts as a block and is checked.
    if (c.firstHeaderBar >= 0) {
        ASSERT_FALSE(layout.blocks.empty());
        EXPECT_DOUBLE_EQ(layout.blocks[0].rect.width(), c.firstHeaderBar);
        // Blocks are ordered with one header bar per column first, then the row cells. The index
        // equal to the column count is therefore the first piece of the first row.
        EXPECT_DOUBLE_EQ(layout.blocks[c.widths.size()].rect.width(), c.firstLineBar);
        EXPECT_DOUBLE_EQ(layout.blocks[0].rect.left(), 12) << "inset by the cell padding";
    }
    // With no pills this loop checks nothing; the pill count compared above is what catches
    // missing ones.
    for (const SkeletonBlock& pill : layout.pills)
        EXPECT_EQ(pill.rect.size(), QSizeF(90, 24)) << "12 + dot 10 + 8 + bar 48 + 12 wide, 6 + 12 + 6 high";
}

// Header bars take half of the column's width less 12 on each side, and line bars 40 percent of
// it: 224 leaves 200, so 100 and 80. A 20 wide column would leave -4 and is held at 0. A status
// cell adds two blocks, its dot and its bar, so four rows of name and Status give 2 + 4 * 3 = 14
// blocks. An image cell adds one block, 35 wide here.
INSTANTIATE_TEST_SUITE_P(
    Rows, SkeletonLayout,
    ::testing::Values(
        LayoutCase{"EmptyMapHasOnlyTheBand", {}, 3, 640, 0, 0, -1, -1},
        LayoutCase{"NarrowColumnClampsToZero", {{QStringLiteral("qty"), 20}}, 2, 640, 3, 0, 0, 0},
        LayoutCase{"LineBarsAreFortyPercent", {{QStringLiteral("name"), 224}, {QStringLiteral("x"), 100}}, 2, 640, 6, 0, 100, 80},
        LayoutCase{"StatusCellsArePills",
                   {{QStringLiteral("name"), 124}, {QStringLiteral("Status"), 200}},
                   4,
                   640,
                   2 + 4 * 3,
                   4,
                   50,
                   40},
        LayoutCase{"ImageCellsAreSquares", {{QStringLiteral("IMAGES"), 124}}, 2, 640, 3, 0, 50, 35}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

class SkeletonOnScreen : public testsupport::ScreenTest {
protected:
    // The animation switch is global to the program. Resetting it in the destructor keeps a case
    // that turned it on from affecting later tests, even when an assertion ended that case early.
    ~SkeletonOnScreen() override { fw::setAnimationsEnabled(false); }
    grid::TableSkeleton* placeSkeleton(bool fillWidth)
    {
        // Filled in by the lambda below while the page is being built. The layout gives the
        // skeleton to the page, so callers get a pointer they must not delete.
        grid::TableSkeleton* skeleton = nullptr;
        showPage([&] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            skeleton = new grid::TableSkeleton;
            skeleton->setFixedSize(600, 400);
            // The columns add up to 800 and the content is 50 + 12 * 52 = 674 high, so both exceed
            // the fixed 600 by 400. `fillWidth` then decides whether the width overflows or is
            // fitted.
            skeleton->setSkeleton({{QStringLiteral("name"), 300}, {QStringLiteral("status"), 500}}, 12, 50, 52, fillWidth);
            column->addWidget(skeleton);
            column->addStretch();
            return page;
        });
        settle();
        return skeleton;
    }
};

struct SweepCase {
    const char* name;
    bool animations;
    bool moves;
};

// ScreenTest already supplies the test base, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class SkeletonSweep : public SkeletonOnScreen, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(SkeletonSweep, MovesOnlyWithAnimationsOn)
{
    // Set before the skeleton is created, so that it is built and shown under the setting being
    // tested.
    fw::setAnimationsEnabled(GetParam().animations);
    grid::TableSkeleton* skeleton = placeSkeleton(true);
    // Two pictures of the same widget are compared pixel by pixel, so any movement between them
    // shows as a difference.
    const QImage before = skeleton->widget()->grab().toImage();
    settle(std::chrono::milliseconds(300)); // a quarter of the 1200 ms sweep
    const QImage after = skeleton->widget()->grab().toImage();
    EXPECT_EQ(before != after, GetParam().moves);
}

INSTANTIATE_TEST_SUITE_P(Rows, SkeletonSweep,
                         ::testing::Values(SweepCase{"AnimationsOffHoldStill", false, false},
                                           SweepCase{"AnimationsOnSweep", true, true}),
                         [](const ::testing::TestParamInfo<SweepCase>& info) { return std::string(info.param.name); });

TEST_F(SkeletonOnScreen, OverflowingColumnsScrollSidewaysAndFittingOnesFillTheFrame)
{
    grid::TableSkeleton* overflowing = placeSkeleton(false);
    // Without filling, the content keeps the sum of the column widths, 300 + 500.
    EXPECT_EQ(overflowing->widget()->width(), 800);
    EXPECT_GT(overflowing->horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(overflowing->verticalScrollBar()->maximum(), 0) << "12 rows are taller than the frame";
    grid::TableSkeleton* fitting = placeSkeleton(true);
    // Compared with the viewport and not with 600, since the frame's border and the vertical
    // scroll bar can take some of that width.
    EXPECT_EQ(fitting->currentLayout().size.width(), fitting->viewport()->width());
}

TEST_F(SkeletonOnScreen, StandaloneSkeletonAlwaysShowsTenRows)
{
    grid::TableFrame* frame = grid::tableLoadingSkeleton({{QStringLiteral("name"), 100}}, 400);
    // The frame is created without a parent here, so this pointer deletes it at the end of the
    // test. `skeleton` below is only borrowed from it.
    std::unique_ptr<QWidget> owner(frame);
    // The cast is unchecked: it relies on the frame's content being a TableSkeleton.
    auto* skeleton = static_cast<grid::TableSkeleton*>(frame->content());
    // The call passes no row count; the height of 570 is the header's 50 plus ten rows of 52.
    EXPECT_EQ(skeleton->currentLayout().size.height(), 50 + 10 * 52);
}

} // namespace table_skeleton_test
