// A listing's page read from a paged back-end reply: the rows, total and whether more follow taken
// from the list, and a dropped or failed load that fills no rows.
#include "app/modules/base/listing_reply.h"

#include "data/remote/v1/core/api_result.h"

#include <gtest/gtest.h>

namespace {

using List = remote::PaginatedList<QString>;
using Reply = remote::ApiResult<List>;

// Paging is optional because a reply may come without it; the list then holds only its rows.
List listOf(QList<QString> items, std::optional<remote::ApiPagination> paging)
{
    List list;
    list.items = std::move(items);
    list.pagination = paging;
    return list;
}

// Only the total and the next-page flag vary. Since totalPages stays 0, whether more follow cannot
// be worked out from a page count.
remote::ApiPagination paging(int total, bool hasNext)
{
    return remote::ApiPagination{.page = 1, .limit = 10, .total = total, .totalPages = 0, .hasNext = hasNext, .hasPrev = false};
}

TEST(ListingReplyPage, TakesTheRowsTheTotalAndWhetherMoreFollowFromTheList)
{
    struct Row {
        const char* what;
        std::optional<remote::ApiPagination> paging;
        int total;
        bool hasMore;
    };
    // The flag is taken as it stands: 7 rows would fit one page of 10, yet more are said to
    // follow. With no paging, the total falls back to the number of rows, here 2.
    for (const Row& row : {Row{"a page of more", paging(7, true), 7, true}, Row{"the last page", paging(2, false), 2, false},
                           Row{"no paging: the rows are all", std::nullopt, 2, false}}) {
        fw::ListingPage<QString> page;
        listing_reply::fill(page, listOf({QStringLiteral("a"), QStringLiteral("b")}, row.paging));
        EXPECT_EQ(page.rows, (std::vector<QString>{QStringLiteral("a"), QStringLiteral("b")})) << row.what;
        EXPECT_EQ(page.total, row.total) << row.what;
        EXPECT_EQ(page.hasMore, row.hasMore) << row.what;
        EXPECT_TRUE(page.error.isEmpty()) << row.what;
    }
}

TEST(ListingReplyPage, AReadPageCarriesTheListAndADroppedOrFailedOneNoRows)
{
    const fw::CancelToken live;
    const auto read = listing_reply::pageOf<QString>(Reply::success(listOf({QStringLiteral("x")}, paging(9, true))), live);
    EXPECT_EQ(read.rows, std::vector<QString>{QStringLiteral("x")});
    // Comes from the paging and not from the one row carried.
    EXPECT_EQ(read.total, 9);
    EXPECT_TRUE(read.hasMore);
    EXPECT_TRUE(read.error.isEmpty());

    const auto empty = listing_reply::pageOf<QString>(Reply::success(std::nullopt), live);
    EXPECT_TRUE(empty.rows.empty()) << "a reply without a list is an empty page";
    EXPECT_TRUE(empty.error.isEmpty());

    // Of the three texts given to the error, the last is the one the page must show.
    const auto failed = listing_reply::pageOf<QString>(
        Reply::failure(remote::ApiError::local(QStringLiteral("X"), QStringLiteral("for the log"), QStringLiteral("Try again"))),
        live);
    EXPECT_TRUE(failed.rows.empty());
    EXPECT_EQ(failed.error, QStringLiteral("Try again")) << "the failure shows, never as an empty list";

    fw::CancelToken dropped;
    // Cancelled before the reply is read, so even a successful reply with a row is dropped. The
    // page has neither rows nor error, just like the empty one above, so the page alone does not
    // tell the two apart.
    dropped.cancel();
    const auto late = listing_reply::pageOf<QString>(Reply::success(listOf({QStringLiteral("x")}, paging(1, false))), dropped);
    EXPECT_TRUE(late.rows.empty()) << "a dropped load fills nothing";
    EXPECT_TRUE(late.error.isEmpty());
}

} // namespace
