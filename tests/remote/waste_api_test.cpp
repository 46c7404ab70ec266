// The waste area over real HTTP: list query and reply shapes, the report summary query, eligible
// orders, order preview, the two writes and their guards, and delete.
#include "area_test_support.h"

#include "app/models/waste_report.h"
#include "data/remote/v1/waste/waste_api.h"

using namespace areatest;
using namespace remote;
using testsupport::await;
using testsupport::ScriptedReply;

namespace {

// The map is compared as JSON text, so an expected string must list its keys in the same order as
// the map holds them.
QString wasteMapText(const jsonio::JsonMap& m)
{
    return QString::fromStdString(boost::json::serialize(m.get()));
}

// Nothing is added to the area fixture; the class gives these tests their own suite name.
class WasteApiTest : public AreaTest {};

TEST_F(WasteApiTest, OperationsSendWhatTheyShouldAndReadTheReply)
{
    // Joining the ids checks number and order in one text: "w1,w2" means two wastes, in the
    // reply's order.
    auto wasteIds = [](const PaginatedList<Waste>& p) {
        QStringList ids;
        for (const auto& w : p.items)
            ids << w.id;
        return ids.join(QLatin1Char(','));
    };
    // A case holds its name, the method and path to script, the reply's data, the call, then the
    // expected target, body and result text. The calls capture local names by reference, so the
    // cases must run inside this test.
    std::vector<OperationCase> cases = {
        {"list", "GET", "/api/v1/wastes", R"({"Wastes":[{"id":"w1"},5,{"id":"w2"}]})",
         [&] {
             // Page 0 and size 0 are sent as page=1 and limit=10. The filter's sortDir takes the
             // place of the default desc, while reasonCode, which has no place of its own, goes to
             // the end. The 5 among the wastes is skipped.
             WasteListQuery q;
             q.businessId = QStringLiteral("b1");
             q.page = 0;
             q.pageSize = 0;
             q.view = QStringLiteral("summary");
             q.filters = jsonMap(R"({"sortDir":"asc","reasonCode":"EXPIRED"})");
             return describeResult(await(WasteApi::list(q)), wasteIds);
         },
         "/api/v1/wastes?businessId=b1&page=1&limit=10&sortBy=createdDate&sortDir=asc&view=summary&reasonCode=EXPIRED", "",
         "w1,w2"},
        {"list_other_key_gives_none", "GET", "/api/v1/wastes", R"({"wastes":[{"id":"w1"}]})",
         [&] {
             // The key's case matters: "wastes" is not read as "Wastes", and the result is an
             // empty list, not a failure. With no view set, the query leaves it out.
             WasteListQuery q;
             q.businessId = QStringLiteral("b1");
             return describeResult(await(WasteApi::list(q)), wasteIds);
         },
         "/api/v1/wastes?businessId=b1&page=1&limit=10&sortBy=createdDate&sortDir=desc", "", ""},
        {"report_summary", "GET", "/api/v1/wastes/report-summary", R"({"totals":{"entries":2}})",
         [&] {
             // The blank second argument is left out of the query, the reason is trimmed to
             // SPOILED, and the extra map's entries follow at the end.
             return describeResult(await(WasteApi::reportSummary(QStringLiteral("b1"), QStringLiteral(" "),
                                                                 QStringLiteral(" SPOILED "), jsonMap(R"({"productPage":2})"))),
                                   wasteMapText);
         },
         "/api/v1/wastes/report-summary?businessId=b1&reasonCode=SPOILED&productPage=2", "", R"({"totals":{"entries":2}})"},
        {"eligible_orders", "GET", "/api/v1/wastes/eligible-orders", R"({"Orders":[{"id":"o1"},"x"]})",
         [&] {
             // The search text is trimmed to 42. The reply holds two entries, but "x" is not a
             // map, so one order is counted.
             return describeResult(await(WasteApi::listEligibleOrders(QStringLiteral("b1"), QStringLiteral(" 42 "))),
                                   [](const std::vector<jsonio::JsonMap>& o) { return QString::number(o.size()); });
         },
         "/api/v1/wastes/eligible-orders?businessId=b1&page=1&limit=100&search=42", "", "1"},
        {"preview", "GET", "/api/v1/wastes/from-order/o1/preview", R"([1])",
         [&] {
             // The order id is trimmed before it goes into the path. A reply that is a list and
             // not a map reads as an empty map, without a failure.
             return describeResult(await(WasteApi::orderWastePreview(QStringLiteral("b1"), QStringLiteral(" o1 "))),
                                   wasteMapText);
         },
         "/api/v1/wastes/from-order/o1/preview?businessId=b1", "", "{}"},
        {"from_order_without_lines", "POST", "/api/v1/wastes/from-order", R"({"created":1})",
         [&] {
             // The two texts are treated differently: the reason is trimmed to EXP, while the
             // blank mode is sent with both its spaces. An empty list of lines adds no key to the
             // body.
             return describeResult(
                 await(WasteApi::createFromOrder(QStringLiteral("b1"), QStringLiteral("o1"), QStringLiteral(" EXP "),
                                                 QStringLiteral("  "), jsonio::JsonList())),
                 wasteMapText);
         },
         "/api/v1/wastes/from-order", R"({"businessId":"b1","orderId":"o1","mode":"  ","reasonCode":"EXP"})", R"({"created":1})"},
        {"complete_list_data", "POST", "/api/v1/wastes/complete", R"([1,2])",
         [&] {
             // The bundle is sent with its keys as given. A list in place of the reply's map still
             // counts as success, with nothing created and the inventory not applied, hence "0/0".
             jsonio::JsonList bundles(boost::json::parse(R"([{"headerTitle":"Soup","sourceProductId":"p1"}])").as_array());
             return describeResult(await(WasteApi::completeManual(QStringLiteral("b1"), QStringLiteral("EXP"), bundles)),
                                   [](const WasteManualCompleteResult& r) {
                                       return QString::number(r.created.size()) + QLatin1Char('/')
                                           + QString::number(r.inventoryApplied);
                                   });
         },
         "/api/v1/wastes/complete",
         R"({"businessId":"b1","reasonCode":"EXP","bundles":[{"headerTitle":"Soup","sourceProductId":"p1"}]})", "0/0"},
        {"complete_created", "POST", "/api/v1/wastes/complete",
         R"({"created":[{"Waste":{"id":"w7"}},3],"inventoryApplied":"true"})",
         [&] {
             // The created waste is found inside its "Waste" wrapper, giving w7. The text "true"
             // is not taken for a true value, so the second part is 0.
             jsonio::JsonList bundles(boost::json::parse(R"([{}])").as_array());
             return describeResult(await(WasteApi::completeManual(QStringLiteral("b1"), QStringLiteral("EXP"), bundles)),
                                   [](const WasteManualCompleteResult& r) {
                                       return (r.created.empty() ? QString() : r.created[0].id) + QLatin1Char('/')
                                           + QString::number(r.inventoryApplied);
                                   });
         },
         "/api/v1/wastes/complete", R"({"businessId":"b1","reasonCode":"EXP","bundles":[{}]})", "w7/0"},
        {"delete", "DELETE", "/api/v1/wastes/w1", R"(null)",
         [&] {
             // The id is trimmed in the path, and a reply whose data is null still gives true,
             // printed as 1.
             return describeResult(await(WasteApi::remove(QStringLiteral(" w1 "))), [](bool b) { return QString::number(b); });
         },
         "/api/v1/wastes/w1", "", "1"},
    };
    runOperationCases(*this, backend, cases);

    // The cases' requests are cleared so that the empty check at the end speaks for the guarded
    // calls alone.
    backend.clearRequests();
    // The query is left without a business id, which both list calls must refuse, each with its
    // own message.
    WasteListQuery blank;
    auto listed = await(WasteApi::list(blank));
    // The awaited result is tested for being there before it is asked whether it failed.
    ASSERT_TRUE(listed && listed->isFailure());
    EXPECT_EQ(listed->error()->message(), "tenant id is empty");
    auto all = await(WasteApi::listAll(blank));
    ASSERT_TRUE(all && all->isFailure());
    EXPECT_EQ(all->error()->message(), "businessId is empty");
    // This returns the refusal's message, or "sent" when the call was not refused, so a guard that
    // lets a call through shows up as a text mismatch.
    auto complete = [](const char* business, const char* reason, bool withBundle) {
        jsonio::JsonList bundles(boost::json::parse(withBundle ? "[{}]" : "[]").as_array());
        auto r = await(WasteApi::completeManual(QString::fromLatin1(business), QString::fromLatin1(reason), bundles));
        return r && r->isFailure() ? r->error()->message() : QStringLiteral("sent");
    };
    // The three calls fix the order of the guards. The first breaks all of them and must report
    // the business id; the second has that but a reason of two spaces, which counts as empty; the
    // third lacks just the bundles.
    EXPECT_EQ(complete("", "", false), "businessId is empty");
    EXPECT_EQ(complete("b1", "  ", false), "reasonCode is empty");
    EXPECT_EQ(complete("b1", "EXP", false), "bundles empty");
    // A refusal must come before the network, so none of the calls above may have left a request.
    EXPECT_TRUE(backend.requests().empty());
}

} // namespace

namespace {

TEST(WasteReportReading, SummaryAndStockMismatchTexts)
{
    const auto summary =
        WasteReportSummary::fromMap(boost::json::parse(R"({"totals":{"sumValue":"1250","sumQty":"12.5","entries":3},
        "byReason":{"EXP":{"value":10,"qty":2},"bad":5},"bySourceProduct":[{"sourceProductId":"s1"},{},{},7],
        "graphs":{"waste":{"points":[]}},"tabCounts":{"all":"4"}})")
                                        .as_object());
    EXPECT_EQ(summary.sumValue, 1250);
    // A whole number written as text is read, as "1250" above shows, but "12.5" is not and gives
    // 0.
    EXPECT_EQ(summary.sumQty, 0);
    EXPECT_EQ(summary.entries, 3);
    // The entry "bad" holds a number and not a map, so it is dropped and EXP alone remains.
    EXPECT_EQ(summary.byReason.size(), 1);
    EXPECT_EQ(summary.byReason.value(QStringLiteral("EXP")).qty, 2);
    // The three maps count, even the two empty ones, and the 7 does not.
    EXPECT_EQ(summary.bySourceProductTotal, 3);
    // The graph is a map holding a "points" key, so it is not empty although its list of points
    // is.
    EXPECT_FALSE(summary.wasteGraph.empty());
    EXPECT_EQ(summary.tabCounts.value(QStringLiteral("all")), 4);

    struct Case {
        const char* name;
        // This is the error's details as JSON. A "mismatches" that is not a list gives no lines,
        // and an entry that is not a map, like the 3, is skipped.
        const char* details;
        // The body has one bullet for each mismatched item below a fixed heading. With no lines
        // the heading stands alone, without the blank line that leads to the bullets.
        QString body;
        // The statements go one level deeper, with one for each shortage, or one for the item
        // itself when it lists none.
        QStringList statements;
    } cases[] = {
        {"no_lines",
         R"({"mismatches":"x"})",
         QStringLiteral(
             "Cannot save waste — some items do not have enough stock.\nNothing was saved. Fix the list and try again."),
         {}},
        {"no_shortages_titled_by_source",
         R"({"mismatches":[{"headerTitle":" ","sourceProductId":"p9","requested":4,"available":1},3]})",
         QStringLiteral(
             "Cannot save waste — some items do not have enough stock.\nNothing was saved. Fix the list and try again.\n\n"
             "• p9: not enough stock (have 1, need 4)"),
         {QStringLiteral("• \"p9\" needs 4, but only 1 can be wasted right now.")}},
        {"one_distinct_name",
         R"({"mismatches":[{"headerTitle":"Soup %1","shortages":[{"productName":"Salt","available":0,"requested":2},
             {"productName":"Salt","available":1,"requested":3}]}]})",
         QStringLiteral(
             "Cannot save waste — some items do not have enough stock.\nNothing was saved. Fix the list and try again.\n\n"
             "• Salt: not enough stock for \"Soup %1\""),
         {QStringLiteral("• \"Salt\" is short for \"Soup %1\" (have 0, need 2)."),
          QStringLiteral("• \"Salt\" is short for \"Soup %1\" (have 1, need 3).")}},
        {"two_names",
         R"({"mismatches":[{"shortages":[{"productName":"Salt"},{"productId":"oil"}]}]})",
         QStringLiteral(
             "Cannot save waste — some items do not have enough stock.\nNothing was saved. Fix the list and try again.\n\n"
             "• Item: not enough stock (Salt, oil)"),
         {QStringLiteral("• \"Salt\" is short for \"Item\" (have 0, need 0)."),
          QStringLiteral("• \"oil\" is short for \"Item\" (have 0, need 0).")}},
    };
    for (const auto& c : cases) {
        // The parsed object is kept in a variable of its own because its address is passed on; a
        // reference into the temporary would be left dangling.
        const auto details = boost::json::parse(c.details).as_object();
        const auto lines = WasteStockMismatchLine::listFromApiDetails(&details);
        // Repeated names are merged: two shortages of Salt give one name, and the sentence then
        // names it first. Two different names, Salt and oil, are put in brackets after the item.
        // The "%1" in a title must come out as written, not be filled in as a placeholder.
        EXPECT_EQ(WasteStockMismatchLine::buildSummaryBody(lines), c.body) << c.name;
        // Here repeats are kept, so Salt appears twice with its own figures, 0 of 2 and 1 of 3.
        // Missing parts fall back: a blank title to the source id p9, no title or id to "Item", a
        // missing product name to its id "oil", and missing amounts to 0.
        EXPECT_EQ(WasteStockMismatchLine::buildDetailStatements(lines), c.statements) << c.name;
    }
}

} // namespace
