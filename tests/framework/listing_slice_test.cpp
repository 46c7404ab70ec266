// A page cut from rows loaded whole: which rows, the total, and the page the pager is moved to
// when a shorter list leaves the asked page past the end.
#include "framework/listing_slice.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

struct SliceCase {
    const char* what;
    int rows;
    int page;
    int pageSize;
    int firstShown; // -1: no row
    int count;
    int shownPage; // where the pager stands afterwards
};

TEST(ListingSlice, CutsTheAskedPageAndMovesAPagePastTheEndToTheLast)
{
    const SliceCase cases[] = {
        {"a middle page", 25, 1, 10, 10, 10, 1},
        {"the last page, short", 25, 2, 10, 20, 5, 2},
        {"past the end goes to the last page", 25, 5, 10, 20, 5, 2},
        {"exactly full pages, past the end", 20, 2, 10, 10, 10, 1},
        {"nothing matches: the first page, empty", 0, 3, 10, -1, 0, 0},
        {"a page before the first", 7, -1, 10, 0, 7, 0},
        {"a page size under one counts as one", 3, 2, 0, 2, 1, 2},
    };
    for (const SliceCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> matching(size_t(c.rows));
        std::iota(matching.begin(), matching.end(), 0);
        fw::Rx<int> shown{c.page};
        fw::ListingQuery query;
        query.page = c.page;
        query.pageSize = c.pageSize;
        const fw::ListingPage<int> page = fw::pageOfLoaded(matching, query, shown);
        std::vector<int> expected(size_t(c.count));
        std::iota(expected.begin(), expected.end(), std::max(0, c.firstShown));
        EXPECT_EQ(page.rows, expected);
        EXPECT_EQ(page.total, c.rows);
        EXPECT_TRUE(page.error.isEmpty());
        EXPECT_EQ(shown.value(), c.shownPage);
    }
}

} // namespace
