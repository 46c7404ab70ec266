// The business area over real HTTP: every operation's request and decoded reply, the writable
// fields of create and update bodies, the city listing, names, code checks, the guards, and the
// number sequences (one allocation per order number).
#include "app/base/json/json_read.h"
#include "staff_area_wire.h"

#include "app/core/utils/order_number_generator.h"
#include "data/remote/v1/business/business_api.h"

using namespace remotetest;
using namespace staffwire;
using testsupport::await;
using testsupport::RecordedRequest;
using testsupport::ScriptedReply;

namespace business_test {

// Scripts HTTP replies on the fixture's backend, runs BusinessApi calls against them, then
// compares the recorded requests and the decoded values. Fixed inputs are mostly rows of a table
// run through one loop or helper, while paging and number allocation use handlers that answer by
// request. A route has to be scripted before the call that uses it, and the recorded requests are
// read after the call has been awaited. The tests work through the fixture's backend and
// loaderShown, so request counts include earlier calls of the same test unless the records are
// cleared.
class BusinessApiTest : public RemoteFixture {
protected:
    void SetUp() override
    {
        // The base setup runs first because holdTokens works on the fixture it prepares.
        RemoteFixture::SetUp();
        holdTokens(QStringLiteral("acc"), QStringLiteral("ref"), future(), future());
    }
};

// Each row pairs one call with the exact request it must produce and a reply chosen to exercise
// the decoder, so many replies are deliberately odd: wrong types, stray entries, missing keys.
TEST_F(BusinessApiTest, OperationsSendTheirRequestsAndReadTheirReplies)
{
    // The record sits under a "business" key here, while the create and update replies further
    // down put its fields straight into data; both shapes have to decode. The slash in the id
    // shows that an id is escaped in the path: " b/1 " is trimmed and goes out as b%2F1.
    const std::string one = R"({"success":true,"data":{"business":{"id":"b/1","name":"Cafe"}}})";
    boost::json::object access{{"pos", boost::json::object{{"allowed", true}}}};
    // An entry that is no map is left out; an area that holds no list is sent as an empty one.
    boost::json::object menus{{"main", boost::json::array{boost::json::object{{"key", "orders"}}, 3}}, {"odd", 5}};
    // A row holds the call with its check, the method, target, body and reply, and last a number
    // that goes with loaderShown: allocate has 1 when called with true and 0 when called with
    // false.
    const std::vector<WireCase> cases = {
        {"getById", [] { return valueOf(BusinessApi::getById(QStringLiteral(" b/1 "), true))->name == QStringLiteral("Cafe"); },
         "GET", "/api/v1/businesses/b%2F1", "", one, 1},
        {"getReviewContextById",
         [] { return valueOf(BusinessApi::getReviewContextById(QStringLiteral("b1")))->id == QStringLiteral("b/1"); }, "GET",
         "/api/v1/businesses/b1/review-context", "", one, 0},
        {"list",
         [] {
             // Paging values below one are replaced, not sent: 0 and -2 go out as page=1 and
             // limit=10. The bare 5 in the reply is skipped, which leaves one item.
             auto page = valueOf(BusinessApi::list({}, 0, -2));
             return page->items.size() == 1 && page->pagination->hasNext;
         },
         "GET", "/api/v1/businesses?page=1&limit=10&sortBy=createdDate&sortDir=desc&view=summary", "",
         R"({"data":{"Businesses":[{"id":"b1"},5]},"meta":{"pagination":{"page":1,"limit":10,"hasNext":true}}})", 0},
        {"patch",
         [] {
             // A patch passes its values through untouched, so " N " keeps its spaces in the body
             // although ids are trimmed.
             return valueOf(BusinessApi::patch(QStringLiteral("b1"), boost::json::object{{"name", " N "}})).has_value();
         },
         "PATCH", "/api/v1/businesses/b1", R"({"name":" N "})", one, 1},
        {"activate", [] { return valueOf(BusinessApi::activate(QStringLiteral("b1"))).has_value(); }, "PATCH",
         "/api/v1/businesses/b1", R"({"status":"01","inactiveReason":""})", one, 1},
        {"approve", [] { return valueOf(BusinessApi::approve(QStringLiteral("b1"))).has_value(); }, "PATCH",
         "/api/v1/businesses/b1", R"({"approvalStatus":"approved"})", one, 1},
        {"dashboard access",
         [access] { return valueOf(BusinessApi::updateBusinessDashboardAccess(QStringLiteral(" b1 "), access)).has_value(); },
         "PATCH", "/api/v1/businesses/b1", R"({"businessDashboardAccess":{"pos":{"allowed":true}}})", one, 0},
        {"side menus",
         [menus] { return valueOf(BusinessApi::updateDashboardSideMenus(QStringLiteral("b1"), menus)).has_value(); }, "PATCH",
         "/api/v1/businesses/b1", R"({"dashboardSideMenus":{"main":[{"key":"orders"}],"odd":[]}})", one, 0},
        {"names",
         [] {
             // Ids are trimmed, blanks dropped and duplicates merged, so four inputs become
             // ids=b1,b2 with the comma escaped. In the reply the later entry for b1 wins and its
             // name is trimmed to "One"; b2 has no name and maps to an empty one; the blank id and
             // the 4 are ignored.
             auto names = valueOf(BusinessApi::namesByIds(
                 {QStringLiteral(" b1"), QStringLiteral("b1"), QStringLiteral(" "), QStringLiteral("b2")}));
             return *names
                 == QMap<QString, QString>{{QStringLiteral("b1"), QStringLiteral("One")}, {QStringLiteral("b2"), QString()}};
         },
         "GET", "/api/v1/businesses/names?ids=b1%2Cb2", "",
         R"({"data":[{"id":"b1","name":" Old "},{"id":" b1 ","name":" One "},{"id":"b2"},{"id":" ","name":"x"},4]})", 0},
        {"head offices",
         [] {
             // The blank second argument adds no key to the body, and the name is trimmed to
             // "Cafe". Page 1 and limit 25 are filled in by the call itself.
             return valueOf(BusinessApi::searchHeadOffices(QStringLiteral(" Cafe "), QStringLiteral(" "), QStringLiteral("+92")))
                        ->size()
                 == 2;
         },
         "POST", "/api/v1/businesses/search-head-offices", R"({"page":1,"limit":25,"ownerPhoneNo":"+92","name":"Cafe"})",
         R"({"data":{"businesses":[{"id":"b1"},{"id":"b2"}]}})", 0},
        {"codes",
         [] {
             // The location code is the first argument although the organization code comes first
             // in the query; swapping the arguments would still compile. Outer spaces are trimmed
             // and the inner one is sent as %20. The text "no" is not a false, so that code counts
             // as available.
             auto codes = valueOf(BusinessApi::checkCodes(QStringLiteral(" L 1 "), QStringLiteral("O1")));
             return !codes->orgaCodeAvailable && codes->locaCodeAvailable;
         },
         "GET", "/api/v1/businesses/check-codes?orgaCode=O1&locaCode=L%201", "",
         R"({"data":{"orgaCode":{"available":false},"locaCode":{"available":"no"}}})", 0},
        {"codes blank",
         [] {
             // Blank codes leave the query out altogether, and a reply that is no object reads as
             // both codes available.
             auto codes = valueOf(BusinessApi::checkCodes(QString(), QStringLiteral("  ")));
             return codes->orgaCodeAvailable && codes->locaCodeAvailable;
         },
         "GET", "/api/v1/businesses/check-codes", "", R"({"data":[1]})", 0},
        {"peek",
         [] {
             // A whole number sent as text is accepted: "17" reads as 17.
             auto seq = valueOf(BusinessApi::peekNextSequence(QStringLiteral(" b1 ")));
             return seq->next == 17 && seq->businessId == QStringLiteral("b1");
         },
         "GET", "/api/v1/businesses/b1/sequences/peek?type=order", "",
         R"({"data":{"businessId":"b1","type":"order","next":"17"}})", 0},
        {"peek not an object",
         [] {
             // Data that is no object does not fail the call: next falls back to 0 and type to
             // "order", so a caller must not take success alone as proof of a usable number.
             auto seq = valueOf(BusinessApi::peekNextSequence(QStringLiteral("b1")));
             return seq->next == 0 && seq->type == QStringLiteral("order");
         },
         "GET", "/api/v1/businesses/b1/sequences/peek?type=order", "", R"({"data":"soon"})", 0},
        {"allocate",
         [] {
             // A fractional number is cut, not rounded: 4.9 gives 4.
             return valueOf(BusinessApi::allocateNextSequence(QStringLiteral("b1"), true, QStringLiteral("expense")))->next == 4;
         },
         "POST", "/api/v1/businesses/b1/sequences/allocate", R"({"type":"expense"})", R"({"data":{"next":4.9}})", 1},
        {"allocate unreadable next",
         [] {
             // Fractional text is treated differently from a fractional number: "12.5" gives 0,
             // not 12.
             return valueOf(BusinessApi::allocateNextSequence(QStringLiteral("b1"), false, QStringLiteral("order")))->next == 0;
         },
         "POST", "/api/v1/businesses/b1/sequences/allocate", R"({"type":"order"})", R"({"data":{"next":"12.5"}})", 0},
    };
    expectWire(backend, cases, loaderShown);
}

// Sends the same record through create and both forms of update, then compares the three bodies
// with the writable list and with each other.
TEST_F(BusinessApiTest, CreateAndUpdateSendOnlyWritableFields)
{
    Business b = Business::empty(BusinessConfigDefaults::builtIn());
    b.id = QStringLiteral("b1");
    b.name = QStringLiteral("Cafe");
    b.orgaCode = QStringLiteral("ORG");
    b.locaCode = QStringLiteral("LOC");
    // A description of spaces only separates the two paths: create sends it as it stands, update
    // leaves the key out.
    b.description = QStringLiteral("  ");
    backend.on("POST", "/api/v1/businesses", ScriptedReply::json(200, R"({"data":{"id":"b1"}})"));
    backend.on("PUT", "/api/v1/businesses/b1", ScriptedReply::json(200, R"({"data":{"id":"b1"}})"));
    ASSERT_TRUE(valueOf(BusinessApi::create(b)));
    // With true as the last argument the update leaves out orgaCode and locaCode; with false, on
    // the next line, it sends them.
    ASSERT_TRUE(valueOf(BusinessApi::update(QStringLiteral("b1"), b, true)));
    ASSERT_TRUE(valueOf(BusinessApi::update(QStringLiteral("b1"), b, false)));
    const auto sent = backend.requests();
    ASSERT_EQ(sent.size(), 3u);
    const QStringList& writable = BusinessPayload::writableFields();
    // The count is pinned so that adding or removing a writable field has to be a deliberate
    // change here too.
    EXPECT_EQ(writable.size(), 49);
    EXPECT_FALSE(writable.contains(QStringLiteral("inactiveReason"))) << "only activate sends it, through patch";
    for (const auto& r : sent) {
        const boost::json::value body = boost::json::parse(r.body);
        // This check goes one way: a key outside the list fails, but a writable field missing from
        // a body does not. The checks below cover the absences and presences that matter.
        for (const auto& member : body.as_object())
            EXPECT_TRUE(writable.contains(jsonio::toQString(member.key()))) << member.key();
    }
    // Indexes follow the order of the calls above: create, update with true, update with false.
    // Each object is held by value, so it outlives the temporary it was parsed from.
    const auto created = boost::json::parse(sent[0].body).as_object();
    const auto kept = boost::json::parse(sent[1].body).as_object();
    const auto changed = boost::json::parse(sent[2].body).as_object();
    EXPECT_EQ(created.at("description"), "  ");
    EXPECT_FALSE(kept.contains("description")); // emptied in the form: left out, the server clears it
    EXPECT_FALSE(changed.contains("description"));
    EXPECT_FALSE(kept.contains("orgaCode"));
    EXPECT_FALSE(kept.contains("locaCode"));
    EXPECT_EQ(changed.at("orgaCode"), "ORG");
    EXPECT_EQ(changed.at("locaCode"), "LOC");
    // Looping over pointers applies the same checks to both update bodies without copying them.
    for (const auto* body : {&kept, &changed}) {
        // The access settings and side menus the record holds go with the rest of it.
        EXPECT_EQ(body->at("businessDashboardAccess"), created.at("businessDashboardAccess"));
        EXPECT_EQ(body->at("dashboardSideMenus"), created.at("dashboardSideMenus"));
        EXPECT_TRUE(body->at("serviceChargeConfig").is_object());
        EXPECT_TRUE(body->at("inventoryConfig").is_object());
        EXPECT_TRUE(body->at("posSettings").is_object());
    }
}

// Callers page by record offset while the server is asked for pages of 100, so the rows cover that
// conversion and what is used when the reply's meta is partial or absent.
TEST_F(BusinessApiTest, CityListingPagesByOffsetAndReadsItsMeta)
{
    struct Case {
        const char* label;
        int64_t offset;
        // Expected page is the offset divided by 100, rounded down, plus one: 0 gives 1, 100 gives
        // 2, and 150 also gives 2.
        const char* page;
        const char* reply;
        // The meta value wins when present (130). Otherwise it is the offset plus the businesses
        // read: 0 + 2 = 2, and 150 + 1 = 151.
        int64_t nextOffset;
        // Taken from meta's hasMore, else from hasNext in its pagination, else false.
        bool hasMore;
        // The count in meta is believed even when it differs from the list: 30 is reported for a
        // reply holding one business. Without it, the businesses read are counted.
        int64_t returned;
        // False marks a reply that must fail to decode; the three expected values before it are
        // then not looked at.
        bool parses;
    } cases[] = {
        {"offset 0, no meta", 0, "1", R"({"data":[{"id":"r1"},{"id":"r2"}]})", 2, false, 2, true},
        {"offset 100", 100, "2",
         R"({"data":{"Businesses":[{"id":"r1"}]},"meta":{"nextOffset":130,"hasMore":true,"returnedCount":30}})", 130, true, 30,
         true},
        {"offset 150, paging says next", 150, "2",
         R"({"data":{"businesses":[{"id":"r1"}]},"meta":{"pagination":{"page":2,"hasNext":true}}})", 151, true, 1, true},
        {"next offset not a number", 0, "1", R"({"data":[],"meta":{"nextOffset":"ten"}})", 0, false, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The records are cleared for each row, because the check below expects exactly one
        // request.
        backend.clearRequests();
        backend.on("GET", "/api/v1/businesses/by-city", ScriptedReply::json(200, c.reply));
        auto r = await(BusinessApi::listNearbyDetailed(QStringLiteral("  Lahore "), c.offset));
        ASSERT_TRUE(r.has_value());
        ASSERT_EQ(backend.requests().size(), 1u);
        // The whole target is compared as text, so the order of the parameters and the fixed
        // filters are part of the expectation. The city is trimmed first.
        EXPECT_EQ(
            backend.requests()[0].target,
            std::string("/api/v1/businesses/by-city?cityName=Lahore&businessType=RESTAURANT&status=active&sellOnlineOnly=true"
                        "&minOnlineProductCount=1&view=discovery&page=")
                + c.page + "&limit=100");
        // An unreadable nextOffset is a failed result, not a fall back to the computed offset.
        // Such a result has no listing to check, hence the continue.
        if (!c.parses) {
            ASSERT_TRUE(r->isFailure());
            EXPECT_EQ(r->error()->code(), QStringLiteral("PARSE_ERROR"));
            continue;
        }
        ASSERT_TRUE(r->isSuccess());
        EXPECT_EQ(r->data()->nextOffset, c.nextOffset);
        EXPECT_EQ(r->data()->hasMore, c.hasMore);
        EXPECT_EQ(r->data()->returnedCount, c.returned);
    }
}

// Checks that bad input comes back as an error result, and which guard answers first when several
// would apply.
TEST_F(BusinessApiTest, GuardsRefuseBeforeSending)
{
    Business noCode = Business::empty(BusinessConfigDefaults::builtIn());
    noCode.name = QStringLiteral("Cafe");
    Business noName = Business::empty(BusinessConfigDefaults::builtIn());
    noName.orgaCode = QStringLiteral("ORG");
    // Lacks both code and name, so the error it gets shows that the code is tested before the
    // name.
    Business neither = Business::empty(BusinessConfigDefaults::builtIn());
    // Each row gives the error code and its two texts. "Order" is refused although "order" is
    // valid, so sequence types are matched by exact case.
    const std::vector<GuardCase> cases = {
        {"getById", [] { return errorOf(BusinessApi::getById(QStringLiteral("  "), true)); }, "BAD_REQUEST", "id is empty",
         "Business id is required."},
        {"update", [=] { return errorOf(BusinessApi::update(QString(), noName, false)); }, "BAD_REQUEST", "id is empty",
         "Business id is required."},
        {"approve", [] { return errorOf(BusinessApi::approve(QStringLiteral(" "))); }, "BAD_REQUEST", "id is empty",
         "Business id is required."},
        {"dashboard access", [] { return errorOf(BusinessApi::updateBusinessDashboardAccess(QStringLiteral(" "), {{"pos", 1}})); },
         "BAD_REQUEST", "id is empty", "Business id is required."},
        {"side menus", [] { return errorOf(BusinessApi::updateDashboardSideMenus(QString(), {{"main", boost::json::array{}}})); },
         "BAD_REQUEST", "id is empty", "Business id is required."},
        {"empty patch", [] { return errorOf(BusinessApi::patch(QStringLiteral("b1"), {})); }, "VALIDATION_ERROR",
         "empty patch body", "No business fields to update."},
        {"create without code (tested first)", [=] { return errorOf(BusinessApi::create(neither)); }, "VALIDATION_ERROR",
         "orgaCode is required", "Organization code is required for this business."},
        {"create without name", [=] { return errorOf(BusinessApi::create(noName)); }, "VALIDATION_ERROR", "name is empty",
         "Business name is required."},
        {"city", [] { return errorOf(BusinessApi::listNearbyDetailed(QStringLiteral(" "), 0)); }, "VALIDATION_ERROR",
         "cityCode or cityName is required", "Please select a delivery city first."},
        {"peek", [] { return errorOf(BusinessApi::peekNextSequence(QString())); }, "BUSINESS_ID_REQUIRED", "businessId is empty",
         "Please select a business first."},
        {"allocate blank business (tested first)",
         [] { return errorOf(BusinessApi::allocateNextSequence(QStringLiteral(" "), true, QStringLiteral("invoice"))); },
         "BUSINESS_ID_REQUIRED", "businessId is empty", "Please select a business first."},
        {"allocate Order",
         [] { return errorOf(BusinessApi::allocateNextSequence(QStringLiteral("b1"), true, QStringLiteral("Order"))); },
         "VALIDATION_ERROR", "Invalid sequence type", "Invalid number type. Use order, expense, or quotation."},
    };
    expectGuards(backend, cases);
    // getById and allocate are called with true above, which goes with a loader count of 1 when a
    // request is sent; a refused call must leave it at 0.
    EXPECT_EQ(loaderShown, 0);
    // Only blank ids: an empty map without a request.
    auto names = await(BusinessApi::namesByIds({QStringLiteral(" "), QString()}));
    // Unlike a blank id elsewhere, a names lookup with nothing to ask for is a success with an
    // empty map.
    ASSERT_TRUE(names && names->isSuccess());
    EXPECT_TRUE(names->data()->isEmpty());
    EXPECT_TRUE(backend.requests().empty());
}

// The list key: "Businesses", or "businesses" only when "Businesses" is absent or null; a set
// "Businesses" that is not a list gives no businesses, whatever "businesses" holds.
TEST_F(BusinessApiTest, ListsReadTheFirstListKeySet)
{
    struct Row {
        const char* name;
        const char* data;
        QStringList ids;
    };
    const Row rows[] = {
        {"capital key", R"({"Businesses":[{"id":"b1"}],"businesses":[{"id":"x"}]})", {QStringLiteral("b1")}},
        {"capital key null", R"({"Businesses":null,"businesses":[{"id":"b2"}]})", {QStringLiteral("b2")}},
        {"capital key absent", R"({"businesses":[{"id":"b3"},7]})", {QStringLiteral("b3")}},
        {"capital key not a list", R"({"Businesses":{"id":"b4"},"businesses":[{"id":"x"}]})", {}},
        {"capital key an empty text", R"({"Businesses":"","businesses":[{"id":"x"}]})", {}},
        {"bare array", R"([{"id":"b5"},"x"])", {QStringLiteral("b5")}},
        {"neither key", R"({"items":[{"id":"x"}]})", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QStringList decoded;
        // Each row is read twice, directly from the data here and through HTTP inside an envelope
        // below, so the two readers cannot drift apart on the key rule.
        const auto read = BusinessPayload::decodeList(boost::json::parse(row.data));
        // Data without a usable list still has a value, an empty list; only a business that cannot
        // be read leaves the result empty.
        ASSERT_TRUE(read.has_value());
        for (const Business& b : *read)
            decoded.append(b.id);
        EXPECT_EQ(decoded, row.ids) << "decodeList";
        backend.on("GET", "/api/v1/businesses",
                   ScriptedReply::json(200, std::string(R"({"success":true,"data":)") + row.data + "}"));
        auto page = valueOf(BusinessApi::list({}, 10, 1));
        ASSERT_TRUE(page.has_value());
        QStringList listed;
        for (const Business& b : page->items)
            listed.append(b.id);
        EXPECT_EQ(listed, row.ids) << "list";
    }
    // One business that does not read fails the whole list, and says why.
    QString problem;
    // Entries that are no objects, such as the 7 and "x" above, are skipped, but an object with a
    // bad createdDate is not: b1 is lost along with b2.
    EXPECT_FALSE(BusinessPayload::decodeList(boost::json::parse(R"({"Businesses":[{"id":"b1"},{"id":"b2","createdDate":"x"}]})"),
                                             &problem));
    EXPECT_FALSE(problem.isEmpty());
}

TEST_F(BusinessApiTest, WalkFollowsPagesOfOneHundred)
{
    // The "&" in the match matters: without it, "page=1" would also match page 10 and above.
    backend.onRequest("GET", "/api/v1/businesses", [](const RecordedRequest& r) {
        if (r.target.find("page=1&") != std::string::npos)
            return ScriptedReply::json(200,
                                       R"({"data":[{"id":"b1"},{"id":"b2"}],"meta":{"pagination":{"page":1,"hasNext":true}}})");
        // This reply has no meta, which ends the walk. Page one held only two businesses and was
        // still followed, so hasNext decides and not how full a page is.
        return ScriptedReply::json(200, R"({"data":[{"id":"b3"}]})");
    });
    auto all = valueOf(BusinessApi::listAll({}));
    ASSERT_TRUE(all.has_value());
    EXPECT_EQ(all->size(), 3);
    const auto sent = backend.requests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].target, "/api/v1/businesses?page=2&limit=100&sortBy=createdDate&sortDir=desc&view=summary");
}

TEST_F(BusinessApiTest, WalkStopsAtFiveThousandBusinessesWhileMorePagesExist)
{
    // One full page that always claims a next one, so nothing but the walk's own limit can end it.
    std::string page = R"({"data":[)";
    for (int i = 0; i < 100; ++i)
        page += std::string(i ? "," : "") + R"({"id":"b)" + std::to_string(i) + R"("})";
    page += R"(],"meta":{"pagination":{"page":1,"hasNext":true}}})";
    backend.on("GET", "/api/v1/businesses", ScriptedReply::json(200, page));
    auto all = valueOf(BusinessApi::listAll({}));
    ASSERT_TRUE(all.has_value());
    // 50 pages of 100 make 5000. The same hundred ids come back on every page, so the total also
    // shows that repeated ids are not merged.
    EXPECT_EQ(all->size(), 5000);
    EXPECT_EQ(backend.requests().size(), 50u);
}

TEST_F(BusinessApiTest, EachOrderNumberIsOneAllocation)
{
    int served = 0;
    // The counter is raised before use, so the replies carry 101, then 102. A generator that
    // reused or reserved numbers would return other values or send a different count of requests.
    backend.onRequest("POST", "/api/v1/businesses/b1/sequences/allocate", [&served](const RecordedRequest&) {
        return ScriptedReply::json(
            200, R"({"data":{"businessId":"b1","type":"order","next":)" + std::to_string(++served + 100) + "}}");
    });
    OrderNumberGenerator generator;
    EXPECT_EQ(await(generator.generateOrderNumber(QStringLiteral("b1"))), std::optional<qint64>(101));
    EXPECT_EQ(await(generator.generateOrderNumber(QStringLiteral(" b1 "))), std::optional<qint64>(102));
    const auto sent = backend.requests();
    ASSERT_EQ(sent.size(), 2u);
    for (const auto& r : sent)
        EXPECT_EQ(r.body, R"({"type":"order"})");
    // Order numbers are fetched without showing the loader.
    EXPECT_EQ(loaderShown, 0);
    // No business: no number and nothing sent.
    EXPECT_EQ(await(generator.generateOrderNumber(QStringLiteral(" "))), std::optional<qint64>(-1));
    // Still the two requests from before: the blank business added none, and its -1 arrives as a
    // value, not as an empty optional, so callers must test for it.
    EXPECT_EQ(backend.requests().size(), 2u);
}

} // namespace business_test
