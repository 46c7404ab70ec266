// The role-scoped order read the kitchen-line and rider reports use: every page of the period
// for the person asked about, however the back end pages, and a failed page said as such.
#include "app/core/utils/role_scoped_order_list_fetch.h"
#include "workflow_fixture.h"

namespace workflowtest {

namespace {

// One row of the table: what the back end holds and how it replies, then what the fetch must make
// of it.
struct FetchCase {
    const char* name;
    int orders;      // the person's orders the back end holds for the period
    bool meta;       // replies carry paging metadata
    int failingPage; // 0: none fails
    // Counts the failed request too: with 250 orders and page 2 failing it is 2, as page 3 is then
    // not asked for.
    int expectRequests;
    // Orders read before a failure still count, so the same row expects 100, the whole of page 1.
    int expectRead;
    bool expectFailure;
};

class RoleScopedFetch : public WorkflowTest, public testing::WithParamInterface<FetchCase> {
protected:
    // Serves `total` online orders newest first in pages of at most 100; page `failing` answers 503.
    testsupport::FakeBackend::Handler pages(int total, bool meta, int failing) const
    {
        // Captured by value, since the handler runs after this call has returned and its
        // parameters are gone.
        return [total, meta, failing](const testsupport::RecordedRequest& request) {
            const int page = pageOf(request);
            if (page == failing)
                return testsupport::ScriptedReply::json(
                    503, R"({"success":false,"error":{"code":"UNAVAILABLE","message":"Service unavailable"}})");
            // Both ends are held to the total: of 250 orders page 3 covers 200 to 250, and page 2
            // of 100 covers 100 to 100, an empty list in a 200 reply.
            const int first = std::min((page - 1) * 100, total);
            const int last = std::min(first + 100, total);
            std::string list = "[";
            for (int i = first; i < last; ++i)
                list += (i > first ? "," : "") + std::string(R"({"id":"on-)") + std::to_string(total - i) + R"(","serialNo":)"
                    + std::to_string(total - i) + R"(,"currentState":"PACKAGING"})";
            list += "]";
            // Rounds up: 250 orders give 3 pages, 100 give 1 and 0 give 0, so hasNext is false on
            // page 1 of an empty period.
            const int count = (total + 99) / 100;
            const std::string paging = R"({"pagination":{"page":)" + std::to_string(page) + R"(,"limit":100,"total":)"
                + std::to_string(total) + R"(,"totalPages":)" + std::to_string(count) + R"(,"hasNext":)"
                + (page < count ? "true" : "false") + "}}";
            return testsupport::ScriptedReply::json(
                200, areatest::envelope(R"({"Orders":)" + list + "}", meta ? paging : std::string()));
        };
    }
};

} // namespace

TEST_P(RoleScopedFetch, ReadsEveryPageOfThePersonsOrders)
{
    const FetchCase& c = GetParam();
    backend.onRequest("GET", "/api/v1/workflow/orders", pages(c.orders, c.meta, c.failingPage));
    const QDate day(2026, 6, 1);
    auto fetched = testsupport::await(RoleScopedOrderListFetch::fetchSummaryOrders(businessId, day, day, QStringLiteral("actual"),
                                                                                   QString(), QStringLiteral("usr-packer-1")),
                                      std::chrono::seconds(60));
    // Stops the test here on a timeout, because the result is dereferenced below.
    ASSERT_TRUE(fetched);
    const auto requests = backend.requestsTo("GET", "/api/v1/workflow/orders");
    // The exact count catches a page asked for twice or needlessly as well as one left out.
    EXPECT_EQ(int(requests.size()), c.expectRequests);
    EXPECT_EQ(int(fetched->orders.size()), c.expectRead);
    EXPECT_EQ(fetched->failure.has_value(), c.expectFailure);
    // The filter must be on every request, or a later page could bring in other people's orders.
    for (const auto& r : requests) {
        EXPECT_NE(r.target.find("packagingPersonId=usr-packer-1"), std::string::npos) << r.target;
        EXPECT_EQ(r.target.find("preparingPersonId"), std::string::npos) << r.target;
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, RoleScopedFetch,
                         testing::Values(FetchCase{"none", 0, true, 0, 1, 0, false},
                                         FetchCase{"three pages with paging", 250, true, 0, 3, 250, false},
                                         FetchCase{"a full page without paging asks once more", 100, false, 0, 2, 100, false},
                                         FetchCase{"a failed second page is said", 250, true, 2, 2, 100, true}),
                         [](const testing::TestParamInfo<FetchCase>& info) {
                             // GoogleTest takes only letters, digits and underscores here, so
                             // "three pages with paging" becomes "three_pages_with_paging"; names
                             // must still differ after the change.
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

} // namespace workflowtest
