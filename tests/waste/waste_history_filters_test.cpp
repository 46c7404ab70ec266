// The waste history's reason filter, search and families of tabs against the fake back end: a
// reason or a search narrows both the summary and the entries from the first page, "All reasons"
// or an empty search lifts it, and a late summary for an earlier search never replaces that of the
// later one; a family opens on its first tab; labels carry the summary's counts; an empty history
// says whether a filter is to blame.
#include "app/modules/waste/shared/waste_history_controller.h"
#include "inventory/inventory_fixture.h"
#include "app/modules/waste/shared/waste_history_views.h"
#include "support/async.h"
#include "support/caught_toasts.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include "data/remote/v1/core/http_client.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>

namespace {

// The empty state as it reads: its title, message and tip, a line each.
QString emptyText(const WasteHistoryController& c)
{
    const WasteHistoryController::EmptyState e = c.emptyState();
    // The line breaks let a test match a whole title: "No data for this period\n" fits only when
    // the title ends there, not when it merely begins that way.
    return e.title + u'\n' + e.message + u'\n' + e.tip;
}

using testsupport::ScriptedReply;

const std::string kNoEntries = invtest::envelope(R"J({"Wastes":[]})J");

// The back end is scripted before a controller exists, because open() already reads both
// addresses. A test that needs other replies scripts them again before it calls open().
class WasteHistoryFilters : public invtest::InventoryFixture {
protected:
    void SetUp() override
    {
        InventoryFixture::SetUp();
        backend.on("GET", "/api/v1/wastes", ScriptedReply::json(200, kNoEntries));
        // The totals say 0 entries while the tab counts are not zero, so the labels and the empty
        // state can be tested from one reply. There is no count for the Time Deal tab, which the
        // label test relies on.
        backend.on("GET", "/api/v1/wastes/report-summary",
                   ScriptedReply::json(200,
                                       invtest::envelope(R"({"WasteReportSummary":{"totals":{"entries":0},)"
                                                         R"("tabCounts":{"all_product":9,"general":4,"raw_individual":2,)"
                                                         R"("raw_from_product":3,"order":1}}})")));
    }
    // Waits for the first load, so a test starts from a controller that has already asked once
    // with no filter. Requests seen after that come from what the test itself does.
    std::shared_ptr<WasteHistoryController> open()
    {
        auto c = std::make_shared<WasteHistoryController>(business, false);
        testsupport::await(c->reload());
        return c;
    }
    // The value of `name` in the last request to `path`; "-" when it named none.
    std::string lastParam(const std::string& path, const std::string& name) const
    {
        const auto asked = backend.requestsTo("GET", path);
        // "?" is kept apart from "-" so that a load that never ran cannot pass for one sent
        // without the parameter.
        if (asked.empty())
            return "?";
        const std::string& target = asked.back().target;
        const std::string key = name + "=";
        // The name must follow "?" or "&", so a longer parameter that merely ends in the same
        // letters is not taken for it.
        auto at = target.find("?" + key);
        if (at == std::string::npos)
            at = target.find("&" + key);
        if (at == std::string::npos)
            return "-";
        // Skips the separator as well as the key: for "&search=fries&x=1" the key is 7 characters,
        // the jump is 8, and the value read is "fries". The value stays percent-encoded, and one
        // at the end of the target runs to the end of the string.
        at += key.size() + 1;
        const auto end = target.find('&', at);
        return target.substr(at, end == std::string::npos ? std::string::npos : end - at);
    }
    std::string lastReason(const std::string& path) const { return lastParam(path, "reasonCode"); }
    // A filter change reads both the entries and the summary, so both flags have to drop before a
    // test looks at the requests. This works only if a setter raises its flags before it returns;
    // otherwise the wait could end at once. The ASSERT leaves just this helper, which is why
    // callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void settleLoads(WasteHistoryController& c)
    {
        ASSERT_TRUE(testsupport::waitUntil([&] { return !c.entries.loading.value() && !c.summaryLoading.value(); }));
    }
};

TEST_F(WasteHistoryFilters, AReasonNarrowsTheSummaryAndTheEntriesUntilAllReasonsIsChosen)
{
    auto c = open();
    EXPECT_EQ(lastReason("/api/v1/wastes"), "-");
    struct Step {
        const char* what;
        const char* code;
        const char* sent;
    };
    // The steps share one controller, so their order matters: the last one shows a reason being
    // lifted only because "005" is still set. It expects "-", so a parameter sent with an empty
    // value would fail too.
    const Step steps[] = {
        {"a reason is sent with both requests", "002", "002"},
        {"another replaces it", "005", "005"},
        {"all reasons sends none", "", "-"},
    };
    for (const Step& s : steps) {
        // Moves off the first page beforehand; otherwise the check for page 0 below would hold
        // even if the filter left the page alone.
        c->entries.page.set(1);
        c->setReasonFilter(QString::fromLatin1(s.code));
        ASSERT_NO_FATAL_FAILURE(settleLoads(*c));
        EXPECT_EQ(lastReason("/api/v1/wastes"), s.sent) << s.what;
        EXPECT_EQ(lastReason("/api/v1/wastes/report-summary"), s.sent) << s.what;
        EXPECT_EQ(c->entries.page.value(), 0) << s.what << ": a new reason starts from the first page";
    }
    // The choices start with "All reasons" and carry the reasons a history is filtered by.
    const auto choices = WasteHistoryController::reasonChoices();
    // Stops here when the list is too short, since front() on an empty vector is undefined.
    ASSERT_GE(choices.size(), 2u);
    EXPECT_TRUE(choices.front().first.isEmpty());
    EXPECT_EQ(choices.front().second, QStringLiteral("All reasons"));
    EXPECT_TRUE(std::any_of(choices.begin(), choices.end(),
                            [](const auto& choice) { return choice.first == QStringLiteral("FROM_REFUND"); }));
}

TEST_F(WasteHistoryFilters, AFamilyOpensOnItsFirstTabAndEveryLabelCarriesItsCount)
{
    auto c = open();
    struct Case {
        const char* family;
        const char* tab;
        const char* placeholder;
    };
    // Product comes last so that its tab "0" is reached by a switch from the orders, not left over
    // from opening.
    const Case cases[] = {
        {"raw", "5", "Search product / item"},
        {"orders", "7", "Search order # / customer / product"},
        {"product", "0", "Search source product"},
    };
    for (const Case& k : cases) {
        c->setFamily(QString::fromLatin1(k.family));
        ASSERT_NO_FATAL_FAILURE(settleLoads(*c));
        EXPECT_EQ(c->activeTab().key, QString::fromLatin1(k.tab)) << k.family;
        EXPECT_EQ(c->activeFamily(), QString::fromLatin1(k.family));
        EXPECT_EQ(c->searchPlaceholder(), QString::fromLatin1(k.placeholder)) << k.family;
    }
    // The two families count differently: the products show the summary's all_product figure, 9,
    // while the raw family adds its two tabs, raw_individual 2 and raw_from_product 3, to give 5.
    EXPECT_EQ(c->familyLabelWithCount(QStringLiteral("product"), QStringLiteral("Products")), QStringLiteral("Products (9)"));
    EXPECT_EQ(c->familyLabelWithCount(QStringLiteral("raw"), QStringLiteral("Raw material")), QStringLiteral("Raw material (5)"));
    EXPECT_EQ(c->familyLabelWithCount(QStringLiteral("orders"), QStringLiteral("From Orders")),
              QStringLiteral("From Orders (1)"));
    // The tabs are taken by position in wasteHistoryTabs(), so a change to that list's order has
    // to be followed here.
    EXPECT_EQ(c->tabLabelWithCount(wasteHistoryTabs()[1]), QStringLiteral("General (4)"));
    EXPECT_EQ(c->tabLabelWithCount(wasteHistoryTabs()[3]), QStringLiteral("Time Deal (0)")) << "a missing count is 0";
    EXPECT_EQ(c->tabLabelWithCount(wasteHistoryTabs()[7]), QStringLiteral("From Orders (1)"));
    // The order counts as well as the content: "5" comes first, and it is the tab that
    // setFamily("raw") opened above.
    EXPECT_EQ(WasteHistoryController::tabsOfFamily(QStringLiteral("raw")),
              (std::vector<QString>{QStringLiteral("5"), QStringLiteral("6")}));
}

TEST_F(WasteHistoryFilters, AnEmptyHistorySaysWhetherAFilterHidesItsEntries)
{
    auto c = open();
    struct Case {
        const char* what;
        const char* tab;
        const char* reason;
        const char* starts;
        const char* holds;
    };
    // With no entries in any case, only the reason decides the title, and the tab decides the
    // wording below it. The third case must set an empty reason, because "002" from the second is
    // still in force on the shared controller.
    const Case cases[] = {
        {"nothing in the period", "1", "", "No data for this period\n", "for the \u201cGeneral\u201d tab"},
        {"nothing for the reason", "1", "002", "No matching results\n", "on the \u201cGeneral\u201d tab"},
        {"no order waste", "7", "", "No data for this period\n", "There is no order waste"},
        {"no order waste for the reason", "7", "002", "No matching results\n", "for order waste"},
    };
    for (const Case& k : cases) {
        c->setTab(QString::fromLatin1(k.tab));
        c->setReasonFilter(QString::fromLatin1(k.reason));
        ASSERT_NO_FATAL_FAILURE(settleLoads(*c));
        const QString text = emptyText(*c);
        // The expected words are read as UTF-8 because the curly quotes around the tab's name do
        // not exist in Latin-1.
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(k.starts))) << k.what << ": " << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(k.holds))) << k.what << ": " << text.toStdString();
    }
}

// A summary whose figures name the search it answered: entries = the search's length.
std::string summaryFor(const std::string& search)
{
    // "burger" gives 6 entries and a quantity of 60, "bur" gives 3 and 30, and no search gives 0,
    // so the figures on screen tell which request they came from.
    return invtest::envelope(R"({"WasteReportSummary":{"totals":{"entries":)" + std::to_string(search.size())
                             + R"(,"sumQty":)" + std::to_string(search.size() * 10) + "}}}");
}

std::string searchOf(const std::string& target)
{
    // The 7 added below is the length of "search=". A target without a search gives an empty
    // string, which summaryFor turns into zero entries.
    const auto at = target.find("search=");
    if (at == std::string::npos)
        return {};
    const auto end = target.find('&', at);
    return target.substr(at + 7, end == std::string::npos ? std::string::npos : end - at - 7);
}

TEST_F(WasteHistoryFilters, ASearchNarrowsTheSummaryAndTheEntriesFromTheFirstPage)
{
    auto c = open();
    struct Step {
        const char* what;
        const char* typed;
        const char* sent;
    };
    // The typed text is trimmed and then percent-encoded, so the blank inside "burger king" is
    // sent as "%20" while those around "fries" vanish. As with the reasons, the last step needs
    // the search before it in order to lift something.
    const Step steps[] = {
        {"a search is sent with both requests", "burger", "burger"},
        {"a longer one replaces it", "burger king", "burger%20king"},
        {"blanks around it are not sent", "  fries ", "fries"},
        {"an empty search sends none", "", "-"},
    };
    for (const Step& s : steps) {
        // Counted before the change so that exactly one new summary is required: neither a missing
        // read nor a double one passes.
        const size_t summariesBefore = backend.requestsTo("GET", "/api/v1/wastes/report-summary").size();
        c->entries.page.set(1);
        c->setSearch(QString::fromLatin1(s.typed));
        ASSERT_NO_FATAL_FAILURE(settleLoads(*c));
        EXPECT_EQ(backend.requestsTo("GET", "/api/v1/wastes/report-summary").size(), summariesBefore + 1)
            << s.what << ": the summary is read again";
        EXPECT_EQ(lastParam("/api/v1/wastes/report-summary", "search"), s.sent) << s.what;
        EXPECT_EQ(lastParam("/api/v1/wastes", "search"), s.sent) << s.what;
        EXPECT_EQ(c->entries.page.value(), 0) << s.what << ": a new search starts from the first page";
    }
    // The same text again asks nothing.
    const size_t summaries = backend.requestsTo("GET", "/api/v1/wastes/report-summary").size();
    // The last step left the search empty, and in Qt a null QString equals an empty one, so this
    // is no change and the count must stay as it is.
    c->setSearch(QString());
    ASSERT_NO_FATAL_FAILURE(settleLoads(*c));
    EXPECT_EQ(backend.requestsTo("GET", "/api/v1/wastes/report-summary").size(), summaries);
}

TEST_F(WasteHistoryFilters, ALateSummaryForAnEarlierSearchNeverReplacesTheLaterOne)
{
    auto c = open();
    // The summary for "bur" is held at the back end until the test lets it go.
    struct Hold {
        // Guards the three flags, which the test and the back end's handler use from different
        // threads. The handler holds its own shared_ptr to this struct, so the struct outlives the
        // test body if the handler is still waiting when the test ends early.
        std::mutex m;
        std::condition_variable cv;
        bool arrived = false;
        bool released = false;
        bool answered = false;
    };
    auto hold = std::make_shared<Hold>();
    backend.onRequest("GET", "/api/v1/wastes/report-summary", [hold](const testsupport::RecordedRequest& r) {
        const std::string search = searchOf(r.target);
        if (search == "bur") {
            std::unique_lock lock(hold->m);
            // Set under the lock and announced before the wait. The wait then gives the lock up,
            // so the test can read the flag while the handler sleeps.
            hold->arrived = true;
            hold->cv.notify_all();
            // The time limit keeps the handler from waiting forever when a check fails before
            // release() is called. The predicate covers spurious wakeups and a release that came
            // before the wait.
            hold->cv.wait_for(lock, std::chrono::seconds(30), [&] { return hold->released; });
        }
        auto reply = ScriptedReply::json(200, summaryFor(search));
        if (search == "bur") {
            // The first lock ended with its block, so taking the mutex again cannot deadlock. The
            // flag says only that the reply is built, not that it has been delivered, which is why
            // the test goes on to wait until no request is in flight.
            const std::lock_guard lock(hold->m);
            hold->answered = true;
        }
        return reply;
    });
    // The flag changes under the mutex; without that, the notification could fall between the
    // handler's check and its sleep and be lost.
    const auto release = [hold] {
        const std::lock_guard lock(hold->m);
        hold->released = true;
        hold->cv.notify_all();
    };
    c->setSearch(QStringLiteral("bur"));
    // The later search may start only once the first request has reached the back end. Otherwise
    // "bur" might never be sent, and there would be no late reply to test.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        const std::lock_guard lock(hold->m);
        return hold->arrived;
    }));
    c->setSearch(QStringLiteral("burger"));
    // Settles the order of the replies: the later search's 6 entries are in place before the
    // earlier reply is let go. Were the late one accepted, the figures would turn to 3 and 30.
    ASSERT_TRUE(testsupport::waitUntil([&] { return c->summary.value().entries == 6; }));
    release();
    ASSERT_TRUE(testsupport::waitUntil([&] {
        const std::lock_guard lock(hold->m);
        return hold->answered;
    }));
    // Every request the program sent has ended, the held one included: what it brought was
    // dropped, and the figures are still the later search's.
    ASSERT_TRUE(testsupport::waitUntil([] { return remote::requestsInFlight() == 0; }));
    ASSERT_NO_FATAL_FAILURE(settleLoads(*c));
    EXPECT_EQ(c->summary.value().entries, 6);
    EXPECT_EQ(c->summary.value().sumQty, 60);
    EXPECT_FALSE(c->summaryLoading.value());
    EXPECT_EQ(lastParam("/api/v1/wastes", "search"), "burger");
}

TEST_F(WasteHistoryFilters, ASearchThatMatchesNothingSaysSoInPlaceOfTheReport)
{
    // Has to come before open(), whose reload already reads the summary.
    backend.on("GET", "/api/v1/wastes/report-summary", ScriptedReply::json(200, summaryFor("")));
    auto c = open();
    struct Case {
        const char* what;
        const char* search;
        const char* reason;
        const char* starts;
    };
    // Either filter alone is enough for "No matching results". The last case clears both on the
    // same controller and must fall back to the wording for the period.
    const Case cases[] = {
        {"a search", "nothing like it", "", "No matching results\n"},
        {"a search and a reason", "nothing like it", "002", "No matching results\n"},
        {"neither", "", "", "No data for this period\n"},
    };
    for (const Case& k : cases) {
        c->setSearch(QString::fromLatin1(k.search));
        c->setReasonFilter(QString::fromLatin1(k.reason));
        ASSERT_NO_FATAL_FAILURE(settleLoads(*c));
        EXPECT_FALSE(c->hasData()) << k.what;
        EXPECT_TRUE(emptyText(*c).startsWith(QString::fromUtf8(k.starts))) << k.what << ": " << emptyText(*c).toStdString();
    }
}

} // namespace

// The detail under the charts follows the tab: a raw tab totals the raw items the summary counts,
// a product tab the products placed, each under its own heading and line, and its figure counts
// "Products" or "Sources"; the entry log has its own heading on either; the orders tab lists its
// saves only, with no totals.
TEST_F(WasteHistoryFilters, TheDetailTotalsWhatTheTabCountsUnderItsOwnHeading)
{
    // The reply holds two raw rows but one source, so a tab that reads the wrong list shows a
    // wrong count as well as wrong rows. Oil has a blank name on purpose.
    backend.on("GET", "/api/v1/wastes/report-summary",
               ScriptedReply::json(
                   200, invtest::envelope(
                            R"({"WasteReportSummary":{"totals":{"entries":3,"uniqueSkus":2,"sumQty":5,"sumValue":900},)"
                            R"("byProduct":[{"productId":"flour","productName":"Flour","totalQty":4,"totalValue":400},)"
                            R"({"productId":"oil","productName":"","totalQty":1,"totalValue":100}],)"
                            R"("bySourceProduct":[{"sourceProductId":"burger","sourceProductName":"Beef Burger","totalQty":2,)"
                            R"("totalValue":800,"entryCount":2,"batchCount":1}]}})")));
    auto c = open();
    using Rows = std::vector<std::tuple<QString, int64_t, int64_t>>;
    struct Case {
        const char* tab;
        int detail;
        const char* figure;
        int64_t counted; // what the figure shows
        const char* title;
        const char* line;
        Rows totals;
    };
    // A product with a blank name is listed by its id, hence "oil" in lower case beside "Flour".
    const Rows raw{{QStringLiteral("Flour"), 4, 400}, {QStringLiteral("oil"), 1, 100}};
    const Rows sources{{QStringLiteral("Beef Burger"), 2, 800}};
    // The totals depend on the tab alone: they are the same whether detail 0, the totals, or
    // detail 1, the entry log, is open. The orders tab has no totals on either, yet its figure
    // still counts the one source.
    const Case cases[] = {
        {"5", 0, "Products", 2, "Totals by product", "How much of each raw material was wasted.", raw},
        {"6", 1, "Products", 2, "Entry logs", "Each waste entry for this tab and filters.", raw},
        {"0", 0, "Sources", 1, "Totals by source", "How much of each product was wasted.", sources},
        {"2", 1, "Sources", 1, "Entry logs", "Each waste entry for this tab and filters.", sources},
        {"7", 0, "Sources", 1, "Orders", "Each Save from Waste from Order, newest first.", {}},
        {"7", 1, "Sources", 1, "Orders", "Each Save from Waste from Order, newest first.", {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string("tab ") + k.tab + " detail " + std::to_string(k.detail));
        c->setTab(QString::fromLatin1(k.tab));
        c->setDetailSubTab(k.detail);
        ASSERT_NO_FATAL_FAILURE(settleLoads(*c));
        EXPECT_EQ(c->detailSubTab.value(), k.detail);
        EXPECT_EQ(c->skuFigureTitle(), QString::fromLatin1(k.figure));
        EXPECT_EQ(c->detailHeading(), std::make_pair(QString::fromLatin1(k.title), QString::fromLatin1(k.line)));
        Rows shown;
        // The rows are compared in sequence, so their order is tested along with their figures.
        for (const WasteHistoryController::TotalsRow& r : c->totalsRows())
            shown.emplace_back(r.name, r.qty, r.value);
        EXPECT_EQ(shown, k.totals);
        EXPECT_EQ(c->skuFigureCount(), k.counted);
    }
    // Only the two detail tabs exist: any other choice keeps the one shown.
    c->setDetailSubTab(2);
    // The cases above ended on detail 1, so an index of -1 that was pulled into range would show 0
    // here. It must be ignored instead.
    c->setDetailSubTab(-1);
    EXPECT_EQ(c->detailSubTab.value(), 1);
}

// The totals a page at a time: twelve sources in pages of the chosen size, a page past the rows
// brought back to the last, and a new summary (a reason chosen) starting again from the first.
TEST_F(WasteHistoryFilters, TheTotalsPageWithinTheirRowsAndStartAgainWithNewTotals)
{
    // The values fall from 1200 for the first source to 100 for the twelfth, so the order sent is
    // also the order by value. Sorting by name would put "Source 10" before "Source 2" and fail
    // the checks on page ends.
    std::string sources;
    for (int i = 1; i <= 12; ++i)
        sources += (i > 1 ? "," : "") + std::string(R"({"sourceProductId":"s)") + std::to_string(i)
            + R"(","sourceProductName":"Source )" + std::to_string(i) + R"(","totalQty":1,"totalValue":)"
            + std::to_string(1300 - i * 100) + "}";
    backend.on("GET", "/api/v1/wastes/report-summary",
               ScriptedReply::json(200, invtest::envelope(R"({"WasteReportSummary":{"totals":{"entries":12},"bySourceProduct":[)"
                                                          + sources + "]}}")));
    auto c = open();
    ASSERT_EQ(c->totalsRows().size(), 12u);
    struct Step {
        int rowsPerPage;
        int page;
        int shownPage;
        int pages;
        std::vector<QString> names; // first and last of the page
    };
    // Twelve rows make 2 pages of ten, 3 of five and 1 of twenty. The steps build on each other:
    // the third changes the size while page 1 is shown, which tests the reset, and the fourth
    // keeps the size and asks for page 7, which comes back as 2.
    const Step steps[] = {
        {10, 0, 0, 2, {QStringLiteral("Source 1"), QStringLiteral("Source 10")}},
        {10, 1, 1, 2, {QStringLiteral("Source 11"), QStringLiteral("Source 12")}},
        {5, 2, 2, 3, {QStringLiteral("Source 11"), QStringLiteral("Source 12")}},
        {5, 7, 2, 3, {QStringLiteral("Source 11"), QStringLiteral("Source 12")}},
        {20, 0, 0, 1, {QStringLiteral("Source 1"), QStringLiteral("Source 12")}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.rowsPerPage) + " per page, page " + std::to_string(s.page));
        // Both values are read before the setter runs, since it may change them.
        const bool newSize = s.rowsPerPage != c->totalsRowsPerPage.value();
        const int before = c->totalsPage.value();
        c->setTotalsRowsPerPage(s.rowsPerPage);
        EXPECT_EQ(c->totalsPage.value(), newSize ? 0 : before) << "a new size starts from the first page, the same keeps it";
        c->totalsPage.set(s.page);
        EXPECT_EQ(c->totalsPage.value(), s.shownPage);
        EXPECT_EQ(c->totalsPageCount(), s.pages);
        const auto rows = c->totalsPageRows();
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ((std::vector<QString>{rows.front().name, rows.back().name}), s.names);
    }
    c->setTotalsRowsPerPage(5);
    // The reason brings back the same twelve rows, so page 2 is still a valid page afterwards. The
    // return to 0 therefore comes from the new summary and not from a page out of range.
    c->totalsPage.set(2);
    c->setReasonFilter(QStringLiteral("002"));
    ASSERT_NO_FATAL_FAILURE(settleLoads(*c));
    EXPECT_EQ(c->totalsPage.value(), 0) << "new totals open on their first page";
}

namespace {

// Builds one entry with no source product. The amount is for one unit, so 3 at 40 make a line of
// 120, and the name is the id in capitals, so a test can tell which of the two was written.
Waste exportLine(const char* product, int64_t qty, int64_t amount, const char* reason, const char* kind)
{
    Waste w = Waste::empty();
    w.createdDate = QDateTime(QDate(2026, 3, 4), QTime(15, 5), Qt::UTC);
    w.productId = QString::fromLatin1(product);
    w.productName = QString::fromLatin1(product).toUpper();
    w.categoryId = QStringLiteral("cat");
    w.unitCode = QStringLiteral("PCS");
    w.wasteQuantity = qty;
    w.wasteAmount = amount;
    w.reasonCode = QString::fromLatin1(reason);
    w.sourceKind = QString::fromLatin1(kind);
    return w;
}

// A boost::json::object iterates in the order its keys were inserted, so comparing this list tests
// the order of the fields in the file too.
std::vector<std::string> keysOf(const boost::json::object& o)
{
    std::vector<std::string> keys;
    for (const auto& kv : o)
        keys.emplace_back(kv.key());
    return keys;
}

} // namespace

TEST_F(WasteHistoryFilters, TheExportPayloadNamesItsFiltersAndKeepsEveryEntrysFieldsInOrder)
{
    auto c = open();
    // The filters the file was written under, with the words for none of each.
    EXPECT_EQ(c->exportFilterSummary(), QStringLiteral("Tab: All Product \u00B7 Reason: All reasons \u00B7 Search: (none)"));
    // A code with no words of its own appears in the summary as the code itself.
    c->setReasonFilter(QStringLiteral("ZZ9"));
    c->setSearch(QStringLiteral("  bun "));
    ASSERT_NO_FATAL_FAILURE(settleLoads(*c));
    EXPECT_EQ(c->exportFilterSummary(), QStringLiteral("Tab: All Product \u00B7 Reason: ZZ9 \u00B7 Search: bun"));

    // Reasons keep the order they first appear in, not the alphabet's; a blank reason is "No reason".
    Waste sourced = exportLine("bun", 3, 40, "ZZ9", "");
    sourced.sourceProductId = QStringLiteral("burger");
    sourced.sourceProductName = QStringLiteral("Beef Burger");
    // "ZZ9" comes before "AA1" so that an alphabetical order would show. The last two kinds differ
    // only in their capital letter, for the label lookup below.
    const std::vector<Waste> rows = {sourced, exportLine("oil", 2, 250, "", "raw"), exportLine("bun", 1, 40, "ZZ9", "deal"),
                                     exportLine("salt", 5, 1, "AA1", "Deal")};
    const boost::json::object p = c->exportPayload(rows);
    EXPECT_EQ(keysOf(p), (std::vector<std::string>{"filterSummary", "entries", "uniqueSkus", "sumQty", "sumValue",
                                                   "sumValueFormatted", "reasonTotals", "products", "details"}));
    // Quantities add up as 3 + 2 + 1 + 5 = 11 and values as 120 + 500 + 40 + 5 = 665. Bun appears
    // twice and counts once, which leaves 3 products; its burger source does not make a fourth.
    EXPECT_EQ(p.at("entries").as_int64(), 4);
    EXPECT_EQ(p.at("uniqueSkus").as_int64(), 3);
    EXPECT_EQ(p.at("sumQty").as_int64(), 11);
    EXPECT_EQ(p.at("sumValue").as_int64(), 665);
    EXPECT_EQ(p.at("sumValueFormatted").as_string(), "Rs. 665");
    const auto& reasons = p.at("reasonTotals").as_object();
    EXPECT_EQ(keysOf(reasons), (std::vector<std::string>{"ZZ9", "No reason", "AA1"}));
    // to_number accepts an integer or a floating-point value, whereas as_double would throw if the
    // total were stored as an integer. The 160 is 120 + 40 from the two bun entries.
    EXPECT_DOUBLE_EQ(reasons.at("ZZ9").to_number<double>(), 160.0);
    EXPECT_DOUBLE_EQ(reasons.at("No reason").to_number<double>(), 500.0);

    const auto& products = p.at("products").as_array();
    ASSERT_EQ(products.size(), 3u);
    EXPECT_EQ(keysOf(products[0].as_object()),
              (std::vector<std::string>{"productName", "qty", "lineValue", "lineValueFormatted"}));
    // Found by name because the test lays down no order for the products. Both bun entries fall
    // under it, 3 + 1 = 4 pieces, although one of them has a burger as its source.
    const auto& bun = *std::find_if(products.begin(), products.end(),
                                    [](const auto& v) { return v.at("productName").as_string() == "BUN"; });
    EXPECT_EQ(bun.at("qty").as_int64(), 4);
    EXPECT_EQ(bun.at("lineValueFormatted").as_string(), "Rs. 160");

    // There is one detail for each entry, in the order given and not merged by product, so the
    // indexes below are those of rows.
    const auto& details = p.at("details").as_array();
    ASSERT_EQ(details.size(), 4u);
    EXPECT_EQ(keysOf(details[0].as_object()),
              (std::vector<std::string>{"when", "productId", "productName", "sourceProductId", "sourceProductName", "sourceKind",
                                        "sourceKindLabel", "categoryId", "unit", "qty", "unitAmount", "lineTotal",
                                        "lineTotalFormatted", "reasonLabel"}));
    const auto& first = details[0].as_object();
    EXPECT_EQ(first.at("when").as_string(), waste_history_texts::when(rows[0].createdDate).toStdString())
        << "the file's time reads as the screen's, in the business's hours";
    EXPECT_EQ(first.at("sourceProductId").as_string(), "burger");
    EXPECT_EQ(first.at("sourceProductName").as_string(), "Beef Burger");
    EXPECT_EQ(first.at("lineTotal").as_int64(), 120);
    EXPECT_EQ(first.at("lineTotalFormatted").as_string(), "Rs. 120");
    // An entry with no source keeps its blanks rather than borrowing the product's name.
    EXPECT_EQ(details[1].at("sourceProductName").as_string(), "");
    EXPECT_EQ(details[1].at("reasonLabel").as_string(), "No reason");
    // The kind's label is looked up exactly: a blank or an unknown spelling is General.
    const struct {
        size_t row;
        const char* kind;
        const char* label;
    } kinds[] = {{0, "", "General"}, {1, "raw", "Raw material"}, {2, "deal", "Deal/Bundle"}, {3, "Deal", "General"}};
    for (const auto& k : kinds) {
        // The kind itself is written out as stored, even where its label falls back to General, so
        // "Deal" keeps its capital.
        EXPECT_EQ(details[k.row].at("sourceKind").as_string(), k.kind) << k.row;
        EXPECT_EQ(details[k.row].at("sourceKindLabel").as_string(), k.label) << k.row;
    }
}

TEST_F(WasteHistoryFilters, AnExportOfAnEmptyHistoryIsRefusedWithoutAFile)
{
    auto c = open();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    c->exportFolder = folder.path();
    // Has to exist before the export starts in order to catch the message it shows.
    testsupport::CaughtToasts toasts;
    testsupport::await(c->exportHistory(WasteHistoryController::ExportFormat::csv));
    EXPECT_EQ(toasts.caught, QStringList{QStringLiteral("No data to export.")});
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    EXPECT_TRUE(c->lastExportPath.isEmpty());
}

// However short the back end makes its pages, an export walks up to 200 of them for the period.
TEST_F(WasteHistoryFilters, AnExportWalksTwoHundredShortPages)
{
    // The reply holds the same single entry and says "hasNext" whichever page is asked for, so the
    // back end never ends the walk and only the export's own limit does. It is written out in full
    // because the pagination sits in "meta", beside "data".
    backend.onRequest("GET", "/api/v1/wastes", [](const testsupport::RecordedRequest&) {
        return ScriptedReply::json(
            200, R"J({"success":true,"data":{"Wastes":[{"id":"w","createdDate":"2026-01-31T10:00:00Z","productId":"p1",)J"
                 R"J("productName":"Tea","wasteQuantity":1,"wasteAmount":10,"reasonCode":"002"}]},)J"
                 R"J("meta":{"pagination":{"page":1,"limit":1,"hasNext":true}}})J");
    });
    auto c = open();
    settleLoads(*c);
    // Drops the requests made while opening, after they have settled, so that the count below
    // holds the export's pages alone.
    backend.clearRequests();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    c->exportFolder = folder.path();
    testsupport::await(c->exportHistory(WasteHistoryController::ExportFormat::csv));
    // Reaching the limit is not a failure: the file is still written from the pages read.
    EXPECT_EQ(backend.requestsTo("GET", "/api/v1/wastes").size(), 200u);
    EXPECT_FALSE(c->lastExportPath.isEmpty());
}
