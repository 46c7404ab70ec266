// The table's pager taken from a listing that pages on the back end: it shows the listing's page,
// page size and count of pages, and a new size of page asks the back end for the first page again.
#include "app/custom_widgets/layout/listing_page.h"
#include "framework/listing.h"

#include <gtest/gtest.h>

namespace listing_table_pages_test {

struct Row {
    int n = 0;
};

// The back end's answer: 23 rows in all, the page asked for recorded.
std::vector<fw::ListingQuery> asked;
QCoro::Task<fw::ListingPage<Row>> load(fw::ListingQuery query, fw::CancelToken)
{
    asked.push_back(query);
    fw::ListingPage<Row> page;
    page.rows.resize(size_t(query.pageSize));
    page.total = 23;
    co_return page;
}

TEST(ListingTablePages, FollowsTheListingAndAsksAgainForANewPageSize)
{
    asked.clear();
    fw::Listing<Row> listing{nullptr, &load, {.pageSize = 10}};
    listing.total.set(23);
    listing.page.set(2);
    const kit::ListingTablePages pages = kit::listingTablePages(listing);
    EXPECT_EQ(pages.page, &listing.page);
    EXPECT_EQ(pages.rowsPerPage, &listing.pageSize);
    EXPECT_EQ(pages.totalPages(), 3);

    pages.onRowsPerPage(5);
    EXPECT_EQ(listing.pageSize.value(), 5);
    EXPECT_EQ(listing.page.value(), 0);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.front().page, 0);
    EXPECT_EQ(asked.front().pageSize, 5);
    EXPECT_EQ(pages.totalPages(), 5);

    pages.onRowsPerPage(5); // the same size: nothing asked
    EXPECT_EQ(asked.size(), 1u);
}

} // namespace listing_table_pages_test
