// The expense list against the fake back end: what a load asks for (the page and its total, by
// tab, search and period), what a reply leaves on the list when it fails or its total is not a
// map, the pause before a typed search loads, and opening a card on the phone, which empties the
// search box without loading again.
#include "app/modules/expense/mobile/controllers/expense_mob_controllers.h"
#include "inventory/inventory_fixture.h"
#include "support/async.h"
#include "support/caught_toasts.h"
#include "support/virtual_clock.h"

#include <gtest/gtest.h>

namespace expense_list_loads_test {
namespace {

using testsupport::ScriptedReply;

// This path is also the beginning of the summary path. The tests count the requests to the two
// separately, one page and one total for a load.
const char* const kListPath = "/api/v1/expenses";
const char* const kSummaryPath = "/api/v1/expenses/report-summary";

// One row on a page whose meta says 21 in total. The two numbers differ on purpose of the checks:
// a list that took its total from the rows it holds would read 1.
std::string onePage()
{
    return R"({"success":true,"data":{"Expenses":[{"id":"e1","name":"Gas","amount":4500,"status":"pending",)"
           R"("categoryCode":"003","postedDate":"2026-01-10T10:00:00.000Z"}]},)"
           R"("meta":{"pagination":{"page":1,"limit":10,"total":21,"hasNext":true}}})";
}

class ExpenseListLoads : public invtest::InventoryFixture {
protected:
    // The base set-up runs first, then both paths get a good reply. A test that needs another
    // answer sets it again for the same path.
    void SetUp() override
    {
        InventoryFixture::SetUp();
        backend.on("GET", kListPath, ScriptedReply::json(200, onePage()));
        backend.on("GET", kSummaryPath,
                   ScriptedReply::json(200, invtest::envelope(R"({"ExpenseReportSummary":{"entries":21,"totalAmount":98000}})")));
    }

    // Waits for the list's loading flag to drop and tells whether it did. The tests assert on it
    // before they read rows or totals, so a load still running is not mistaken for its result.
    bool settled(ManageExpenseBaseController& c)
    {
        return testsupport::waitUntil([&] { return !c.expenses.loading.value(); });
    }
};

TEST_F(ExpenseListLoads, ThePageAndItsTotalAskForTheTabTheSearchAndThePeriod)
{
    const struct {
        const char* name;
        const char* tab;
        const char* search;
        const char* status;    // nullptr: no "status" key
        const char* sentSearch; // nullptr: no "search" key
    } cases[] = {
        {"All filters no status", "00", "", nullptr, nullptr},
        {"Pending", "01", "", "pending", nullptr},
        {"Paid, a search trimmed", "02", "  gas ", "paid", "gas"},
        {"a search of spaces is no search", "01", "   ", "pending", nullptr},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // A new controller for each row, so no tab or search is carried over from the row before.
        ManageExpenseMobController c(nullptr);
        // Clearing comes after the controller is built and before the filters are set. What
        // building it may send is not counted, while a load started by setting the tab or the
        // search would be, and would break the count of one below.
        backend.clearRequests();
        c.expenses.tab.set(QString::fromLatin1(row.tab));
        c.expenses.search.set(QString::fromLatin1(row.search));
        testsupport::await(c.reloadList());
        ASSERT_TRUE(settled(c));

        const auto pages = backend.requestsTo("GET", kListPath);
        const auto totals = backend.requestsTo("GET", kSummaryPath);
        // The counts are asserted, not just expected, because the first element of both lists is
        // read next.
        ASSERT_EQ(pages.size(), 1u);
        ASSERT_EQ(totals.size(), 1u);
        const std::string page = pages[0].target;
        const std::string total = totals[0].target;
        for (const char* key : {"businessId=b1", "page=1", "limit=10", "sortBy=postedDate", "sortDir=desc", "view=summary",
                                "startDate=", "endDate="})
            EXPECT_NE(page.find(key), std::string::npos) << key << " in " << page;
        for (const char* key : {"businessId=b1", "startDate=", "endDate="})
            EXPECT_NE(total.find(key), std::string::npos) << key << " in " << total;
        // The total is of the whole period: no paging, order or view.
        for (const char* key : {"page=", "limit=", "sortBy=", "sortDir=", "view="})
            EXPECT_EQ(total.find(key), std::string::npos) << key << " in " << total;
        // The page and the total must carry the same status, search and period; otherwise the sum
        // shown would belong to other expenses than the rows.
        for (const std::string& target : {page, total}) {
            // Bounds in UTC with milliseconds.
            EXPECT_NE(target.find(".999Z"), std::string::npos) << target;
            if (row.status)
                EXPECT_NE(target.find(std::string("status=") + row.status), std::string::npos) << target;
            else
                EXPECT_EQ(target.find("status="), std::string::npos) << target;
            // The ampersand after the word shows that the value ends there: "  gas " must give
            // search=gas& with no encoded blank behind it. A search of blanks must leave the key
            // out.
            if (row.sentSearch)
                EXPECT_NE(target.find(std::string("search=") + row.sentSearch + "&"), std::string::npos) << target;
            else
                EXPECT_EQ(target.find("search="), std::string::npos) << target;
        }
        // The row count comes from the page, the 21 from its pagination meta, and the amount and
        // entry count from the summary reply.
        EXPECT_EQ(c.expenses.rows.value().size(), 1u);
        EXPECT_EQ(c.expenses.total.value(), 21);
        EXPECT_EQ(c.summaryTotalAmount.value(), 98000);
        EXPECT_EQ(c.summaryEntryCount.value(), 21);
    }
}

TEST_F(ExpenseListLoads, AFailedReplyEmptiesTheListAndATotalThatIsNoMapReadsZero)
{
    // In the "unwrapped" row the summary says 3 entries while the list total stays 21, since that
    // total comes from the page's meta. The amount of 700 shows that a summary without its wrapper
    // is still read.
    const struct {
        const char* name;
        bool blankBusiness;
        int listStatus;
        std::string summaryBody;
        size_t rows;
        int total;
        qint64 amount;
        const char* toast; // nullptr: none
    } cases[] = {
        {"a total that is not a map: zero, the page still shown", false, 200, invtest::envelope(R"({"ExpenseReportSummary":[1,2]})"),
         1, 21, 0, nullptr},
        {"the total unwrapped", false, 200, invtest::envelope(R"({"entries":3,"totalAmount":700})"), 1, 21, 700, nullptr},
        {"the page is refused", false, 400, R"({"success":false,"message":"Invalid date range"})", 0, 0, 0, "Invalid date range"},
        {"no business", true, 200, invtest::envelope(R"({"entries":3,"totalAmount":700})"), 0, 0, 0,
         "Please select a business first."},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        backend.on("GET", kSummaryPath, ScriptedReply::json(200, row.summaryBody));
        backend.on("GET", kListPath,
                   ScriptedReply::json(row.listStatus, row.listStatus == 200 ? onePage() : R"({"success":false,"message":"Invalid date range"})"));
        // A copy is blanked, so the fixture's own business keeps its id and can be put back after
        // the loop. The session gets the copy before the controller is built.
        Business shown = business;
        if (row.blankBusiness)
            shown.id.clear();
        session->business = shown;
        ManageExpenseMobController c(nullptr);
        // Figures from an earlier load, which a failure must not leave standing.
        c.summaryTotalAmount.set(555);
        // Values that no reply here contains: if 555 or 5 is still there after the load, the old
        // figures were not reset.
        c.summaryEntryCount.set(5);
        // Starts catching before the load, so a message raised during it is not missed.
        testsupport::CaughtToasts toasts;
        testsupport::await(c.reloadList());
        ASSERT_TRUE(settled(c));
        EXPECT_EQ(c.expenses.rows.value().size(), row.rows);
        EXPECT_EQ(c.expenses.total.value(), row.total);
        EXPECT_EQ(c.summaryTotalAmount.value(), row.amount);
        // The entry count is compared only in the rows that fail. In the "no business" row the
        // back end would answer both paths well, so zero rows and a zero amount mean that no reply
        // was used.
        if (row.toast) {
            EXPECT_EQ(c.summaryEntryCount.value(), 0);
            ASSERT_EQ(toasts.caught.size(), 1) << toasts.said();
            EXPECT_EQ(toasts.caught[0], QString::fromLatin1(row.toast));
        } else {
            EXPECT_TRUE(toasts.caught.isEmpty()) << toasts.said();
        }
    }
    session->business = business;
}

TEST_F(ExpenseListLoads, TypingLoadsOnceAfterAPauseAndOpeningACardEmptiesTheSearchWithoutALoad)
{
    // The clock is replaced before the controller exists, so the pause after typing runs on
    // virtual time and moves only when the test advances it.
    fw::ScopedVirtualClock clock;
    backend.on("GET", "/api/v1/expenses/e1",
               ScriptedReply::json(200, invtest::envelope(R"({"expense":{"id":"e1","name":"Gas","amount":4500,"status":"pending"}})")));
    ManageExpenseMobController c(nullptr);
    // A first load fills the list, because the card opened further down is taken from its rows.
    testsupport::await(c.reloadList());
    ASSERT_TRUE(settled(c));
    backend.clearRequests();

    // Each letter starts the pause again. If it did not, the load for "g" would fall due at 450
    // ms, which is 150 ms after "ga" was typed and so still inside this loop.
    for (const char* typed : {"g", "ga", "gas"}) {
        c.onSearchQueryChanged(QString::fromLatin1(typed));
        clock->advance(fw::Millis(300));
    }
    clock->advance(fw::Millis(149)); // 449 ms after the last letter
    EXPECT_TRUE(backend.requestsTo("GET", kListPath).empty()) << "no load while typing goes on";
    // The search value is not touched while the pause runs; it takes the typed word only when the
    // pause ends.
    EXPECT_TRUE(c.expenses.search.value().isEmpty());
    // This is the 450th millisecond after the last letter, when the waiting search loads.
    clock->advance(fw::Millis(1));
    ASSERT_TRUE(settled(c));
    auto pages = backend.requestsTo("GET", kListPath);
    ASSERT_EQ(pages.size(), 1u) << "one load for the word";
    EXPECT_NE(pages[0].target.find("search=gas&"), std::string::npos) << pages[0].target;
    EXPECT_EQ(c.expenses.search.value(), QStringLiteral("gas"));

    // A search still waiting is dropped too: typing, then opening a card, loads nothing.
    c.onSearchQueryChanged(QStringLiteral("gass"));
    // Cleared after the typing and before the card is opened, so the checks below see only what
    // opening it sends.
    backend.clearRequests();
    Expense card = c.expenses.rows.value().front();
    testsupport::await(c.updateExpense(card));
    // Well past the pause of 450 ms: if the search for "gass" were still waiting, it would load
    // now and show in the checks below.
    clock->advance(fw::Millis(1000));
    EXPECT_TRUE(c.expenses.search.value().isEmpty());
    EXPECT_TRUE(backend.requestsTo("GET", kListPath).empty()) << "emptying the box loads nothing";
    EXPECT_TRUE(backend.requestsTo("GET", kSummaryPath).empty());
    EXPECT_EQ(backend.requestsTo("GET", "/api/v1/expenses/e1").size(), 1u) << "the full record is read before the form opens";
    EXPECT_EQ(c.expenses.rows.value().size(), 1u) << "the list stays as it was";
}

} // namespace
} // namespace expense_list_loads_test
