// The table's pager taken from a listing that pages on the back end: it shows the listing's page,
// page size and count of pages, a new size of page asks the back end for the first page again,
// and a page turned in the bar, under a table or under cards, asks for that page.
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "framework/listing.h"
#include "framework/region.h"
#include "support/async.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>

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

// Rows numbered by their place in the whole list, so the rows shown tell the page they came from.
QCoro::Task<fw::ListingPage<Row>> numbered(fw::ListingQuery query, fw::CancelToken)
{
    asked.push_back(query);
    fw::ListingPage<Row> page;
    const int first = query.page * query.pageSize;
    for (int n = first; n < std::min(first + query.pageSize, 23); ++n)
        page.rows.push_back(Row{n});
    page.total = 23;
    co_return page;
}

class ListingPagesOnScreen : public testsupport::ScreenTest {
protected:
    // The listings outlive the pages shown over them.
    fw::Listing<Row> underTable{nullptr, &numbered, {.pageSize = 10}};
    fw::Listing<Row> underCards{nullptr, &numbered, {.pageSize = 10}};
};

TEST_F(ListingPagesOnScreen, APageTurnedInTheBarLoadsThatPage)
{
    for (const bool asTable : {true, false}) {
        SCOPED_TRACE(asTable ? "under a table" : "under cards");
        asked.clear();
        fw::Listing<Row>& listing = asTable ? underTable : underCards;
        QWidget* page = showPage([&] {
            kit::ListingPageOptions o = kit::listingOptions(QStringLiteral("rows"), QStringLiteral("Rows"), {});
            kit::followListing(o, listing);
            o.pager = nullptr;
            if (asTable) {
                kit::ListingTable table;
                table.objectName = QStringLiteral("rowsTable");
                table.columns = {{QStringLiteral("n"), QStringLiteral("N"), 120}};
                table.rowCount = [&] { return int(listing.rows.value().size()); };
                table.rowAt = [&](int i) {
                    grid::DataGridRow row;
                    row.cells.push_back(grid::TableDesignUtil::normalDataGridCell(
                        QStringLiteral("n"), QString::number(listing.rows.value()[size_t(i)].n)));
                    return row;
                };
                table.loading = &listing.loading;
                table.watch = [&](fw::Region& rows) { rows.watch(listing.rows).watch(listing.total); };
                table.pages = kit::listingTablePages(listing);
                o.table = std::move(table);
            } else {
                o.cards = [&](QVBoxLayout* into, QWidget* holder) {
                    for (const Row& r : listing.rows.value())
                        into->addWidget(new QLabel(QString::number(r.n), holder));
                };
                o.pages = kit::listingTablePages(listing);
            }
            return kit::listingPage(std::move(o), nullptr);
        });
        ASSERT_NE(page, nullptr);
        testsupport::await(listing.reload());
        settle();
        ASSERT_EQ(asked.size(), 1u);
        click(QStringLiteral("paginationNext"));
        ASSERT_EQ(asked.size(), 2u) << "Next asked for nothing";
        EXPECT_EQ(asked.back().page, 1);
        EXPECT_EQ(listing.page.value(), 1);
        ASSERT_FALSE(listing.rows.value().empty());
        EXPECT_EQ(listing.rows.value().front().n, 10);
        click(QStringLiteral("paginationPage_3"));
        ASSERT_EQ(asked.size(), 3u);
        EXPECT_EQ(asked.back().page, 2);
        ASSERT_EQ(listing.rows.value().size(), 3u);
        EXPECT_EQ(listing.rows.value().front().n, 20);
        click(QStringLiteral("paginationPrevious"));
        ASSERT_EQ(asked.size(), 4u);
        EXPECT_EQ(asked.back().page, 1);
        EXPECT_EQ(listing.page.value(), 1);
    }
}

} // namespace listing_table_pages_test
