// Reading the board's orders from the back end: every page of the period, however the back end
// pages; only the newest of overlapping loads lands; a failure keeps what the board had or read.
#include "workflow_fixture.h"

#include "data/remote/v1/core/http_client.h"

#include <atomic>
#include <future>

namespace workflowtest {

namespace {

enum class Meta { Absent, Present };

struct PagingCase {
    const char* name;
    int orders;         // orders the back end holds for the period
    Meta meta;          // whether replies carry paging metadata
    int expectRequests; // pages asked for
    int expectListed;
};

class ListingPaging : public WorkflowTest, public testing::WithParamInterface<PagingCase> {
protected:
    // Serves `total` orders newest first in pages of at most 100, whatever limit was asked for.
    testsupport::FakeBackend::Handler pagedOrders(int total, Meta meta) const
    {
        std::vector<std::string> rows;
        for (int n = total; n >= 1; --n)
            rows.push_back(posRow(n));
        return [rows, meta](const testsupport::RecordedRequest& request) {
            const int page = pageOf(request);
            const int limit = 100;
            const int first = std::min<int>((page - 1) * limit, int(rows.size()));
            const int last = std::min<int>(first + limit, int(rows.size()));
            std::string list = "[";
            for (int i = first; i < last; ++i)
                list += (i > first ? "," : "") + rows[size_t(i)];
            list += "]";
            const int pages = rows.empty() ? 0 : (int(rows.size()) + limit - 1) / limit;
            const std::string paging = R"({"pagination":{"page":)" + std::to_string(page) + R"(,"limit":100,"total":)"
                + std::to_string(rows.size()) + R"(,"totalPages":)" + std::to_string(pages) + R"(,"hasNext":)"
                + (page < pages ? "true" : "false") + "}}";
            return testsupport::ScriptedReply::json(200,
                                                    areatest::envelope(list, meta == Meta::Present ? paging : std::string()));
        };
    }
};

} // namespace

TEST_P(ListingPaging, ReadsEveryOrderOfThePeriod)
{
    const PagingCase& c = GetParam();
    backend.onRequest("GET", "/api/v1/pos/orders", pagedOrders(c.orders, c.meta));
    // Fifty pages through the loopback server take seconds on a loaded two-core machine: the limit
    // only guards against a hang.
    ASSERT_TRUE(testsupport::await(board->loadWorkflowListingCatalogFromServer(true), std::chrono::seconds(120)));
    EXPECT_EQ(int(backend.requestsTo("GET", "/api/v1/pos/orders").size()), c.expectRequests);
    EXPECT_EQ(int(board->loadedOrders.size()), c.expectListed);
    EXPECT_EQ(int(board->workflowOrders.size()), c.expectListed);
    EXPECT_FALSE(board->isLoading.value());
    EXPECT_TRUE(toasts.empty()); // the loader never speaks
    if (!board->loadedOrders.empty()) {
        EXPECT_EQ(board->loadedOrders.front()->serialNo, c.orders); // newest first
        EXPECT_EQ(board->loadedOrders.back()->serialNo, c.orders - c.expectListed + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pages, ListingPaging,
    testing::Values(PagingCase{"TwoHundredFiftyWithoutMetaTakeThreeRequests", 250, Meta::Absent, 3, 250},
                    PagingCase{"NinetyNineWithoutMetaIsOnePage", 99, Meta::Absent, 1, 99},
                    PagingCase{"ExactlyOneFullPageWithoutMetaAsksForOneMore", 100, Meta::Absent, 2, 100},
                    PagingCase{"TwoHundredFiftyWithMetaFollowHasNext", 250, Meta::Present, 3, 250},
                    PagingCase{"ExactlyOneFullPageWithMetaStops", 100, Meta::Present, 1, 100},
                    PagingCase{"NoOrdersIsOneRequest", 0, Meta::Present, 1, 0},
                    PagingCase{"MoreThanFiftyPagesListTheFiftyRead", 5050, Meta::Present, 50, 5000}),
    [](const testing::TestParamInfo<PagingCase>& info) { return std::string(info.param.name); });

TEST_F(WorkflowTest, AnOlderSlowerLoadNeverOverwritesANewerOne)
{
    // The first request is held until the newer load has been answered and applied, so the older
    // reply arrives last for certain.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> served{0};
    const std::string older = areatest::envelope("[" + posRow(1) + "]");
    const std::string newer = areatest::envelope("[" + posRow(7) + "," + posRow(8) + "]");
    backend.onRequest("GET", "/api/v1/pos/orders", [&, released](const testsupport::RecordedRequest&) {
        if (served.fetch_add(1) == 0) {
            released.wait();
            return testsupport::ScriptedReply::json(200, older);
        }
        return testsupport::ScriptedReply::json(200, newer);
    });
    auto first = board->loadWorkflowListingCatalogFromServer(false);
    ASSERT_TRUE(testsupport::waitUntil([&] { return served.load() == 1; }));
    ASSERT_TRUE(testsupport::await(board->loadWorkflowListingCatalogFromServer(false)));
    release.set_value();
    ASSERT_TRUE(testsupport::await(std::move(first)));

    ASSERT_EQ(board->loadedOrders.size(), 2u);
    EXPECT_EQ(board->loadedOrders[0]->serialNo, 8);
    EXPECT_EQ(board->workflowFilteredViewItems.size(), 2u);
    EXPECT_FALSE(board->isLoading.value());
}

// A later page that fails leaves the board as it was, whatever the pages before it held, and
// says nothing.
struct LaterFailureCase {
    const char* name;
    int failingPage;
    int expectRequests;
};

class ListingLaterFailure : public WorkflowTest, public testing::WithParamInterface<LaterFailureCase> {};

TEST_P(ListingLaterFailure, KeepsThePreviousListingSilently)
{
    const LaterFailureCase& c = GetParam();
    backend.on("GET", "/api/v1/pos/orders", testsupport::ScriptedReply::json(200, areatest::envelope("[" + posRow(3) + "]")));
    ASSERT_TRUE(testsupport::await(board->loadWorkflowListingCatalogFromServer(true)));
    ASSERT_EQ(board->loadedOrders.size(), 1u);
    backend.clearRequests();

    std::string full = "[";
    for (int n = 100; n >= 1; --n)
        full += (n < 100 ? "," : "") + posRow(n + 100);
    full += "]";
    const int failing = c.failingPage;
    backend.onRequest("GET", "/api/v1/pos/orders", [full, failing](const testsupport::RecordedRequest& request) {
        if (pageOf(request) < failing)
            return testsupport::ScriptedReply::json(200, areatest::envelope(full));
        return testsupport::ScriptedReply::json(500, areatest::refusal("SERVER_ERROR"));
    });
    ASSERT_TRUE(testsupport::await(board->loadWorkflowListingCatalogFromServer(true)));
    ASSERT_EQ(board->loadedOrders.size(), 1u);
    EXPECT_EQ(board->loadedOrders[0]->serialNo, 3);
    EXPECT_EQ(board->workflowFilteredViewItems.size(), 1u);
    EXPECT_TRUE(toasts.empty());
    EXPECT_EQ(int(backend.requestsTo("GET", "/api/v1/pos/orders").size()), c.expectRequests); // no retry of a later page
    EXPECT_EQ(clock->pendingTimers(), 0u);
    EXPECT_FALSE(board->isLoading.value());
}

INSTANTIATE_TEST_SUITE_P(Pages, ListingLaterFailure,
                         testing::Values(LaterFailureCase{"SecondPage", 2, 2}, LaterFailureCase{"ThirdPage", 3, 3}),
                         [](const testing::TestParamInfo<LaterFailureCase>& info) { return std::string(info.param.name); });

TEST_F(WorkflowTest, AFailedFirstPageKeepsTheListingAndRetriesOnceAfterItsPause)
{
    backend.on("GET", "/api/v1/pos/orders", testsupport::ScriptedReply::json(200, areatest::envelope("[" + posRow(3) + "]")));
    ASSERT_TRUE(testsupport::await(board->loadWorkflowListingCatalogFromServer(true)));
    ASSERT_EQ(board->loadedOrders.size(), 1u);

    backend.clearRequests();
    backend.on("GET", "/api/v1/pos/orders", testsupport::ScriptedReply::json(503, areatest::refusal("UNAVAILABLE")));
    bool finished = false;
    auto load = [&]() -> QCoro::Task<void> {
        co_await board->loadWorkflowListingCatalogFromServer(true);
        finished = true;
    };
    auto running = load();
    // The failed page has been read once the pause before the retry is running (a request on the
    // wire keeps a timer of its own for its time limits).
    ASSERT_TRUE(testsupport::waitUntil([&] { return remote::requestsInFlight() == 0 && clock->pendingTimers() == 1; }));
    EXPECT_EQ(backend.requests().size(), 1u);
    clock->advance(OrderWorkflowListingMixin::kRetryDelay - fw::Millis(1));
    EXPECT_EQ(clock->pendingTimers(), 1u); // not before its pause
    clock->advance(fw::Millis(1));
    ASSERT_TRUE(testsupport::waitUntil([&] { return finished; }));
    EXPECT_EQ(backend.requests().size(), 2u); // exactly one retry
    ASSERT_EQ(board->loadedOrders.size(), 1u);
    EXPECT_EQ(board->loadedOrders[0]->serialNo, 3);
    EXPECT_TRUE(errorToasts().isEmpty());
    EXPECT_FALSE(board->isLoading.value());
}

TEST_F(WorkflowTest, TheRoleAndPeriodTravelWithTheRequest)
{
    signIn(QStringLiteral("CASHIER"), QStringLiteral("cash/1"));
    backend.on("GET", "/api/v1/pos/orders", testsupport::ScriptedReply::json(200, areatest::envelope("[]")));
    ASSERT_TRUE(testsupport::await(board->loadWorkflowListingCatalogFromServer(false)));
    const auto sent = backend.requestsTo("GET", "/api/v1/pos/orders");
    ASSERT_EQ(sent.size(), 1u);
    const QUrlQuery query(QUrl(QString::fromStdString("http://x" + sent[0].target)).query());
    EXPECT_EQ(query.queryItemValue(QStringLiteral("businessId")), businessId);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("limit")), QStringLiteral("100"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("channel")), QStringLiteral("pos"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("cashierId"), QUrl::FullyDecoded), QStringLiteral("cash/1"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("salesPersonId"), QUrl::FullyDecoded), QStringLiteral("cash/1"));
    const OrderWorkflowDateRange range = board->workflowCurrentDateRange();
    EXPECT_EQ(QDateTime::fromString(query.queryItemValue(QStringLiteral("createdFrom"), QUrl::FullyDecoded), Qt::ISODateWithMs),
              range.start);
}

// A first online page that fails keeps the board as it was; only one that did not come back is
// asked for once more after its pause. One that came back with an order that cannot be read would
// come back the same, and is not.
struct FirstOnlinePageCase {
    const char* name;
    int status;
    const char* orders; // the page's "Orders" when it comes back
    int expectRequests;
};

class FirstOnlinePageFailure : public WorkflowTest, public testing::WithParamInterface<FirstOnlinePageCase> {};

TEST_P(FirstOnlinePageFailure, KeepsTheListingAndRetriesOnlyWhatDidNotComeBack)
{
    const FirstOnlinePageCase& c = GetParam();
    board->selectedOrderType.set(QStringLiteral("ONLINE"));
    backend.on("GET", "/api/v1/workflow/orders",
               testsupport::ScriptedReply::json(
                   200, areatest::envelope(R"({"Orders":[{"id":"on-3","serialNo":3,"currentState":"PACKAGING"}]})")));
    ASSERT_TRUE(testsupport::await(board->loadWorkflowListingCatalogFromServer(true)));
    ASSERT_EQ(board->loadedOrders.size(), 1u);
    backend.clearRequests();

    backend.on("GET", "/api/v1/workflow/orders",
               c.status == 200 ? testsupport::ScriptedReply::json(200, areatest::envelope(std::string(R"({"Orders":)") + c.orders + "}"))
                               : testsupport::ScriptedReply::json(c.status, areatest::refusal("UNAVAILABLE")));
    bool finished = false;
    auto load = [&]() -> QCoro::Task<void> {
        co_await board->loadWorkflowListingCatalogFromServer(true);
        finished = true;
    };
    auto running = load();
    ASSERT_TRUE(testsupport::waitUntil([&] { return finished || (remote::requestsInFlight() == 0 && clock->pendingTimers() == 1); }));
    clock->advance(OrderWorkflowListingMixin::kRetryDelay);
    ASSERT_TRUE(testsupport::waitUntil([&] { return finished; }));
    EXPECT_EQ(int(backend.requestsTo("GET", "/api/v1/workflow/orders").size()), c.expectRequests);
    ASSERT_EQ(board->loadedOrders.size(), 1u);
    EXPECT_EQ(board->loadedOrders[0]->id, QStringLiteral("on-3"));
    EXPECT_TRUE(toasts.empty());
    EXPECT_EQ(clock->pendingTimers(), 0u);
    EXPECT_FALSE(board->isLoading.value());
}

INSTANTIATE_TEST_SUITE_P(
    Online, FirstOnlinePageFailure,
    testing::Values(FirstOnlinePageCase{"ThatDidNotComeBackIsAskedOnceMore", 503, "", 2},
                    FirstOnlinePageCase{"WithAnUnreadableOrderIsNotAskedAgain", 200,
                                        R"([{"id":"on-9","serialNo":9,"statusLogs":[5]},{"id":"on-8","serialNo":8}])", 1}),
    [](const testing::TestParamInfo<FirstOnlinePageCase>& info) { return std::string(info.param.name); });

} // namespace workflowtest
