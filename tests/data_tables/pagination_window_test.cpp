// The page buttons the pagination bar shows for each page count and current page, and the page
// size the drop-down falls back to.
#include "app/custom_widgets/tables/pagination_window.h"

#include <gtest/gtest.h>

namespace pagination_window_test {

// `page` is a zero-based index while `expected` holds the numbers a person reads, so page 5 stands
// for the button "6". `name` becomes the end of the test's name and must be unique among the rows.
struct WindowRow {
    const char* name;
    int page;
    int pages;
    const char* expected;
};

class PageWindow : public ::testing::TestWithParam<WindowRow> {};

TEST_P(PageWindow, ShowsTheWindowAroundTheCurrentPage)
{
    const WindowRow& row = GetParam();
    // The left side is a std::string, so the comparison is by content and not by pointer. The
    // expected text holds a non-ASCII ellipsis, which matches as UTF-8 bytes.
    EXPECT_EQ(grid::pageWindowText(row.page, row.pages).toStdString(), row.expected);
}

// The rows describe a window of six pages plus the first and last page. For index 5 of 10 the
// window is indexes 2 to 7, shown as 3 to 8, with a gap on each side. For index 4 it is 2 to 7,
// which touches page 1, so no ellipsis stands there.
INSTANTIATE_TEST_SUITE_P(Rows, PageWindow,
                         ::testing::Values(WindowRow{"TenPagesFirst", 0, 10, "1 2 3 4 5 6 … 10"},
                                           WindowRow{"TenPagesIndex4StartOneHidesNothing", 4, 10, "1 2 3 4 5 6 7 … 10"},
                                           WindowRow{"TenPagesIndex5GapsBothSides", 5, 10, "1 … 3 4 5 6 7 8 … 10"},
                                           WindowRow{"TenPagesLast", 9, 10, "1 … 5 6 7 8 9 10"},
                                           WindowRow{"SevenPagesFirstInFull", 0, 7, "1 2 3 4 5 6 7"},
                                           WindowRow{"SevenPagesMiddleInFull", 3, 7, "1 2 3 4 5 6 7"},
                                           WindowRow{"SevenPagesLastInFull", 6, 7, "1 2 3 4 5 6 7"},
                                           WindowRow{"EightPagesFirst", 0, 8, "1 2 3 4 5 6 … 8"},
                                           WindowRow{"SixPagesNoEllipsis", 3, 6, "1 2 3 4 5 6"},
                                           WindowRow{"FivePagesNoEllipsis", 0, 5, "1 2 3 4 5"},
                                           WindowRow{"FourPagesAll", 2, 4, "1 2 3 4"}, WindowRow{"OnePage", 0, 1, "1"},
                                           WindowRow{"NoPagesEmptyState", 0, 0, "No data to paginate"},
                                           WindowRow{"NegativeCountEmptyState", 0, -3, "No data to paginate"},
                                           WindowRow{"CurrentBeyondLastShowsTheLastWindow", 12, 10, "1 … 5 6 7 8 9 10"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PageWindow, PagesAreZeroBasedIndexesWithAMarkerForGaps)
{
    // The same case as index 5 of 10 above, before it becomes text: 0 is the button "1" and 9 is
    // "10". Both gaps carry the same marker value.
    const std::vector<int> expected{0, grid::kPageEllipsis, 2, 3, 4, 5, 6, 7, grid::kPageEllipsis, 9};
    EXPECT_EQ(grid::pageWindow(5, 10), expected);
}

struct SizeRow {
    int given;
    int shown;
};

class RowsPerPage : public ::testing::TestWithParam<SizeRow> {};

TEST_P(RowsPerPage, OfferedSizesStayOthersFallBackToTen)
{
    // A size that is not offered becomes 10 and not the nearest offered one: 25 gives 10, as do 0,
    // -5 and 100.
    EXPECT_EQ(grid::effectiveRowsPerPage(GetParam().given), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Rows, RowsPerPage,
                         ::testing::Values(SizeRow{5, 5}, SizeRow{10, 10}, SizeRow{20, 20}, SizeRow{50, 50}, SizeRow{25, 10},
                                           SizeRow{0, 10}, SizeRow{-5, 10}, SizeRow{100, 10}),
                         [](const auto& info) {
                             // A test name may not contain a minus sign, so -5 is spelled "Minus5"
                             // and 25 "Size25".
                             const int given = info.param.given;
                             return (given < 0 ? "Minus" : "Size") + std::to_string(given < 0 ? -given : given);
                         });

} // namespace pagination_window_test
