// The customer record's own calls over real HTTP: the body a create and an update send (which
// keys, which left out), the path an id goes into, and the refusals made before anything is sent,
// in the order they are checked.
#include "area_test_support.h"

#include "data/remote/v1/customers/customer_api.h"

using namespace areatest;
using namespace remote;
using testsupport::await;
using testsupport::ScriptedReply;

namespace {

// Runs CustomerApi calls to their end against the fixture's scripted back end, then compares what
// that back end recorded, and what the call gave, with literal text. outcome and bulkOutcome
// flatten a result to one string, so a timeout, an error and a success are all checked by one
// comparison. Tables of plain request cases go through runOperationCases; the refusal, row-by-row
// and phone lookup tests script the replies and read the recorded requests themselves. The
// recorded requests are shared state that lasts through a test, so clearRequests has to run before
// a call whose requests, or lack of them, are checked.
class CustomerApiWritesTest : public AreaTest {};

// The texts carry outer spaces on purpose: the expected bodies hold "Ayesha" and "5 Mall Rd", so a
// call that stopped trimming would fail. Status, picture and both walk-in flags stay at their
// defaults, which lets the tests see what a create fills in and what an update leaves out.
CustomerInfo formCustomer()
{
    CustomerInfo c;
    c.name = QStringLiteral(" Ayesha ");
    c.phoneNo = QStringLiteral(" 03001234567 ");
    c.email = QStringLiteral("");
    c.address = QStringLiteral(" 5 Mall Rd ");
    return c;
}

// Looks at how the call ended, not at its data, so "ok" says nothing about the customer that came
// back. An absent optional means the call gave no result in time and has to be tested first, as
// the later lines dereference it.
template <typename T>
QString outcome(const std::optional<ApiResult<T>>& r)
{
    if (!r)
        return QStringLiteral("TIMEOUT");
    // The three texts go into one arg call, which fills the places in a single pass; chained calls
    // would treat a "%2" inside an error text as a place to fill. A blank id on a read gives
    // "ERR:BAD_REQUEST|id is empty|Customer id is required."
    if (r->isFailure())
        return QStringLiteral("ERR:%1|%2|%3").arg(r->error()->code(), r->error()->message(), r->error()->userMessage());
    return QStringLiteral("ok");
}

TEST_F(CustomerApiWritesTest, ACreateAndAnUpdateSendTheirOwnBodiesUnderTheEncodedId)
{
    CustomerInfo walkIn = formCustomer();
    // A missing phone passes the checks here because the walk-in flag is set on the next line; the
    // key is still sent, with no text in it.
    walkIn.phoneNo.clear();
    walkIn.walkInCounterCustomer = true;
    walkIn.defaultWalkInCounterCustomer = true;
    // Differs from the "active" a create sends when no status is given, so the expected "inactive"
    // shows that the form's own value was used and trimmed.
    walkIn.status = QStringLiteral(" inactive ");
    walkIn.imageUrl = QStringLiteral(" https://img/a.png ");
    // A default flag on a customer who is no walk-in customer: the create sends it for the back
    // end to judge, the update never claims it.
    CustomerInfo notWalkIn = formCustomer();
    notWalkIn.defaultWalkInCounterCustomer = true;
    // An entry holds its name, the method and path to answer, the reply's data, the call, then the
    // expected target, body and outcome. The id " c/1 x " is trimmed and then encoded to
    // "c%2F1%20x": a bare slash would split it into two path segments. An update takes the
    // business but its body does not name it, while a delete, which has no body, carries it in the
    // query.
    std::vector<OperationCase> cases = {
        {"create_blank_texts_kept_status_active", "POST", "/api/v1/customers", R"({"id":"n1"})",
         [&] { return outcome(await(CustomerApi::create(notWalkIn, QStringLiteral(" b1 ")))); }, "/api/v1/customers",
         R"({"name":"Ayesha","phoneNo":"03001234567","email":"","address":"5 Mall Rd","imageUrl":"","status":"active",)"
         R"("businessId":"b1","walkInCounterCustomer":false,"defaultWalkInCounterCustomer":true})",
         "ok"},
        {"create_walk_in_with_picture_and_status", "POST", "/api/v1/customers", R"({"id":"n2"})",
         [&] { return outcome(await(CustomerApi::create(walkIn, QStringLiteral("b1")))); }, "/api/v1/customers",
         R"({"name":"Ayesha","phoneNo":"","email":"","address":"5 Mall Rd","imageUrl":"https://img/a.png","status":"inactive",)"
         R"("businessId":"b1","walkInCounterCustomer":true,"defaultWalkInCounterCustomer":true})",
         "ok"},
        {"update_clears_texts_leaves_out_a_blank_picture_and_status_and_names_no_business", "PUT", "/api/v1/customers/c%2F1%20x", R"({"id":"c/1 x"})",
         [&] { return outcome(await(CustomerApi::update(QStringLiteral(" c/1 x "), notWalkIn, QStringLiteral("b1")))); },
         "/api/v1/customers/c%2F1%20x",
         R"({"name":"Ayesha","phoneNo":"03001234567","email":"","address":"5 Mall Rd",)"
         R"("walkInCounterCustomer":false,"defaultWalkInCounterCustomer":false})",
         "ok"},
        {"update_walk_in_with_picture_and_status", "PUT", "/api/v1/customers/c1", R"({"id":"c1"})",
         [&] { return outcome(await(CustomerApi::update(QStringLiteral("c1"), walkIn, QStringLiteral("b1")))); },
         "/api/v1/customers/c1",
         R"({"name":"Ayesha","phoneNo":"","email":"","address":"5 Mall Rd","imageUrl":"https://img/a.png","status":"inactive",)"
         R"("walkInCounterCustomer":true,"defaultWalkInCounterCustomer":true})",
         "ok"},
        {"read_by_encoded_id", "GET", "/api/v1/customers/a%20b", R"({"id":"a b"})",
         [&] { return outcome(await(CustomerApi::getById(QStringLiteral(" a b ")))); }, "/api/v1/customers/a%20b", "", "ok"},
        {"delete_by_encoded_id", "DELETE", "/api/v1/customers/a%2Fb", "{}",
         [&] { return outcome(await(CustomerApi::remove(QStringLiteral("a/b"), QStringLiteral(" b1 ")))); },
         "/api/v1/customers/a%2Fb?businessId=b1", "", "ok"},
    };
    // The lambdas hold walkIn and notWalkIn by reference, so the table must be run while both are
    // in scope, and a change to either before this line would change the sent bodies.
    runOperationCases(*this, backend, cases);
}

// The checks run in the order id, business, name, phone. A case that proves an order passes
// arguments that break two or more checks, so the error that comes back names the check that ran
// first.
TEST_F(CustomerApiWritesTest, ABadArgumentIsRefusedByItsFirstFailingCheckWithoutARequest)
{
    CustomerInfo nameless = formCustomer();
    // Spaces and no text are refused alike, as the checks look at the trimmed value.
    nameless.name = QStringLiteral("  ");
    CustomerInfo phoneless = formCustomer();
    phoneless.phoneNo = QStringLiteral(" ");
    const QString businessMissing = QStringLiteral("ERR:BUSINESS_ID_REQUIRED|businessId is empty|Please select a business first.");
    const QString nameMissing = QStringLiteral("ERR:VALIDATION_ERROR|name is required|Customer name is required.");
    const QString phoneMissing = QStringLiteral("ERR:VALIDATION_ERROR|phoneNo is required|Phone number is required.");
    // The call is stored as a function, not as its result, so that it runs inside the loop, after
    // the recorded requests have been cleared.
    struct Case {
        const char* name;
        std::function<QString()> call;
        QString expected;
    } cases[] = {
        {"read_blank_id", [] { return outcome(await(CustomerApi::getById(QStringLiteral("  ")))); },
         QStringLiteral("ERR:BAD_REQUEST|id is empty|Customer id is required.")},
        {"update_blank_id_before_the_business_and_name",
         [&] { return outcome(await(CustomerApi::update(QStringLiteral(" "), nameless, QString()))); },
         QStringLiteral("ERR:BAD_REQUEST|id is empty|Customer id is required for update.")},
        {"update_blank_business_before_the_name",
         [&] { return outcome(await(CustomerApi::update(QStringLiteral("c1"), nameless, QStringLiteral(" ")))); }, businessMissing},
        {"update_blank_name_before_the_phone",
         [&] {
             // nameless still has a good phone from formCustomer. Without clearing it the case
             // would pass whichever of the two checks came first.
             CustomerInfo neither = nameless;
             neither.phoneNo.clear();
             return outcome(await(CustomerApi::update(QStringLiteral("c1"), neither, QStringLiteral("b1"))));
         },
         nameMissing},
        {"update_blank_phone", [&] { return outcome(await(CustomerApi::update(QStringLiteral("c1"), phoneless, QStringLiteral("b1")))); },
         phoneMissing},
        {"create_blank_business_before_the_name",
         [&] { return outcome(await(CustomerApi::create(nameless, QStringLiteral("")))); }, businessMissing},
        {"create_blank_phone", [&] { return outcome(await(CustomerApi::create(phoneless, QStringLiteral("b1")))); }, phoneMissing},
        {"delete_blank_id_before_the_business", [] { return outcome(await(CustomerApi::remove(QStringLiteral(" "), QString()))); },
         QStringLiteral("ERR:BAD_REQUEST|id is empty|Customer id is required for delete.")},
        {"delete_blank_business", [] { return outcome(await(CustomerApi::remove(QStringLiteral("c1"), QString()))); },
         businessMissing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing per case pins a stray request on the case that sent it, not on the ones after
        // it.
        backend.clearRequests();
        EXPECT_EQ(c.call(), c.expected);
        EXPECT_TRUE(backend.requests().empty());
    }

    // A walk-in customer needs no phone: the same form without one is sent.
    CustomerInfo walkIn = phoneless;
    // The phone is still the single space that was refused in create_blank_phone; the flag is the
    // one difference between the two creates.
    walkIn.walkInCounterCustomer = true;
    // The refused calls above needed no reply, but this one does reach the back end. Its 201
    // counts as success just as a 200 does.
    backend.on("POST", "/api/v1/customers", ScriptedReply::json(201, envelope(R"({"id":"w1"})")));
    backend.clearRequests();
    EXPECT_EQ(outcome(await(CustomerApi::create(walkIn, QStringLiteral("b1")))), QStringLiteral("ok"));
    EXPECT_EQ(backend.requests().size(), 1u);
}

TEST_F(CustomerApiWritesTest, AListPageAsksForTheBusinessPageSizeSortThenItsSearchViewAndFilters)
{
    // Turns a page into its ids and its paging, such as "c1,c2|p1/0". The first case's reply has a
    // bare 7 between two customers, and the expected text shows it is skipped without failing the
    // page.
    auto ids = [](const PaginatedList<CustomerInfo>& page) {
        QStringList out;
        for (const auto& c : page.items)
            out << c.id;
        // Paging is optional on a page, so it is tested before the last line dereferences it.
        if (!page.pagination)
            return out.join(u',') + QStringLiteral("|no paging");
        return out.join(u',') + QStringLiteral("|p%1/%2").arg(page.pagination->page).arg(page.pagination->totalPages);
    };
    // Covers the ways a filter can end up in the query: true is sent as the word "true", the blank
    // text and the null are dropped, and sortDir, a key the call already sets, takes over that
    // key's value.
    jsonio::JsonMap filters;
    filters.get()["defaultWalkInCounterCustomer"] = true;
    filters.get()["blank"] = "  ";
    filters.get()["none"] = nullptr;
    // The call itself passes "desc". The target must show sortDir=asc once, in its usual place
    // after sortBy, and not a second sortDir at the end.
    filters.get()["sortDir"] = "asc";
    // The numbers after the business are the page size, then the page: 10 and 2 give
    // page=2&limit=10, and zeros give page=1&limit=10. The second case asks for page 2 yet reads
    // "p1/0", so the paging in the result is not copied from the request.
    std::vector<OperationCase> cases = {
        {"defaults_for_page_and_size_blank_search_left_out", "GET", "/api/v1/customers", R"([{"id":"c1"},7,{"id":"c2"}])",
         [&] {
             return describeResult(await(CustomerApi::list(QStringLiteral(" b1 "), 0, 0, QStringLiteral("createdDate"),
                                                           QStringLiteral("desc"), {}, QStringLiteral("  "), QStringLiteral("summary"))),
                                   ids);
         },
         "/api/v1/customers?businessId=b1&page=1&limit=10&sortBy=createdDate&sortDir=desc&view=summary", "", "c1,c2|p1/0"},
        {"filters_last_and_replacing_a_key", "GET", "/api/v1/customers", "[]",
         [&] {
             return describeResult(await(CustomerApi::list(QStringLiteral("b1"), 10, 2, QStringLiteral("name"), QStringLiteral("desc"),
                                                           filters, QStringLiteral(" Ali "))),
                                   ids);
         },
         "/api/v1/customers?businessId=b1&page=2&limit=10&sortBy=name&sortDir=asc&search=Ali&defaultWalkInCounterCustomer=true", "",
         "|p1/0"},
    };
    runOperationCases(*this, backend, cases);
    backend.clearRequests();
    // describeResult gives just the error's code, unlike outcome, which is why the expected text
    // is shorter here than in the refusal tests.
    EXPECT_EQ(describeResult(await(CustomerApi::list(QStringLiteral(" "), 10, 1, QString(), QString())), ids),
              QStringLiteral("ERR:BUSINESS_ID_REQUIRED"));
    EXPECT_TRUE(backend.requests().empty());
}

// A refused row reads as row:phone:code|message|user text. A timeout or a failure of the whole
// call is passed on to outcome, so it can't be mistaken for a result with no refused rows.
QString bulkOutcome(const std::optional<ApiResult<BulkUpsertResult>>& r)
{
    if (!r || r->isFailure())
        return outcome(r);
    QStringList failures;
    for (const BulkRowFailure& f : r->data()->failures)
        failures << QStringLiteral("%1:%2:%3|%4|%5").arg(f.row).arg(f.phone, f.error.code(), f.error.message(), f.error.userMessage());
    // Rows done side by side fail in the order their calls end; the list is read in row order.
    failures.sort();
    // The sort above compares text, so a row 10 would come before a row 2. The cases here keep to
    // rows below 10, where text order and row order agree.
    return QStringLiteral("created=%1 updated=%2 [%3]").arg(r->data()->created).arg(r->data()->updated).arg(failures.join(u','));
}

CustomerInfo importRow(const char* name, const char* phone)
{
    CustomerInfo c;
    c.name = QString::fromUtf8(name);
    c.phoneNo = QString::fromUtf8(phone);
    return c;
}

TEST_F(CustomerApiWritesTest, ABulkUpsertSendsItsRowsAsNewCustomersAndReadsEachRefusedRowByItsIndex)
{
    CustomerInfo sana = importRow(" Sana ", " +923005550010 ");
    sana.email = QStringLiteral("s@example.com");
    // Must reach the back end as the text "01"; a body builder that turned digits into a number
    // would lose the leading zero.
    sana.status = QStringLiteral("01");
    // The phone "12" is sent as it is. Its length is judged by the back end, whose reply then
    // refuses the row at index 1, counted from zero.
    const std::vector<CustomerInfo> rows = {sana, importRow("Umar", "12")};
    // The business is named once for the whole request and again in each row, since a row has the
    // same keys as the body of a create. The second row shows the defaults, among them status
    // "active".
    const char* sentRows =
        R"({"businessId":"b1","rows":[)"
        R"({"name":"Sana","phoneNo":"+923005550010","email":"s@example.com","address":"","imageUrl":"","status":"01","businessId":"b1",)"
        R"("walkInCounterCustomer":false,"defaultWalkInCounterCustomer":false},)"
        R"({"name":"Umar","phoneNo":"12","email":"","address":"","imageUrl":"","status":"active","businessId":"b1",)"
        R"("walkInCounterCustomer":false,"defaultWalkInCounterCustomer":false}]})";
    // Counts may come as text: "1" reads as 1 and "3" as 3, while null reads as 0. An index may
    // not: in the second case "9" is passed over and the failure takes its place in the list, 2,
    // because the bare 7 before it holds place 1. The failure with a numeric index of 4 keeps it.
    std::vector<OperationCase> cases = {
        {"counts_and_the_back_ends_reasons", "POST", "/api/v1/customers/bulk",
         R"({"created":2,"updated":"1","failures":[{"index":1,"phone":"12","code":"VALIDATION_ERROR","message":"phoneNo short",)"
         R"("friendlyMessage":"Phone number is too short."}]})",
         [&] { return bulkOutcome(await(CustomerApi::bulkUpsertByPhone(QStringLiteral(" b1 "), rows))); }, "/api/v1/customers/bulk",
         sentRows, "created=2 updated=1 [1:12:VALIDATION_ERROR|phoneNo short|Phone number is too short.]"},
        // A count in words is none; a failure without its index takes its place in the list, a
        // value that is no map still holding a place; the reason falls back to the log text, then
        // to a fixed one.
        {"odd_counts_and_failures_without_their_keys", "POST", "/api/v1/customers/bulk",
         R"({"created":"3","updated":null,"failures":[{"code":"X"},7,{"index":"9","message":"m"},{"index":4,"phone":"p"}]})",
         [&] { return bulkOutcome(await(CustomerApi::bulkUpsertByPhone(QStringLiteral("b1"), rows))); }, "/api/v1/customers/bulk",
         sentRows, "created=3 updated=0 [0::X||Bulk row failed,2::BULK_ROW_FAILED|m|m,4:p:BULK_ROW_FAILED||Bulk row failed]"},
    };
    runOperationCases(*this, backend, cases);

    // Nothing to send is an empty success; no business is refused; neither sends a request.
    backend.clearRequests();
    // The business is valid here, so the result comes from the empty row list alone.
    EXPECT_EQ(bulkOutcome(await(CustomerApi::bulkUpsertByPhone(QStringLiteral("b1"), {}))), QStringLiteral("created=0 updated=0 []"));
    EXPECT_EQ(bulkOutcome(await(CustomerApi::bulkUpsertByPhone(QStringLiteral(" "), rows))),
              QStringLiteral("ERR:BUSINESS_ID_REQUIRED|businessId is empty|Please select a business first."));
    EXPECT_TRUE(backend.requests().empty());
}

// A back end whose bulk call fails (no such route, or a reply that is no map) has the rows
// upserted one customer call at a time: a phone a customer has updates that customer, any other
// row is created, and a row the form's rules refuse is reported while the rest are sent.
TEST_F(CustomerApiWritesTest, AFailedBulkCallIsDoneRowByRowUpdatingKnownPhonesAndCreatingTheRest)
{
    // Row 0 has the phone of a known customer and is updated. Rows 1 and 2 share an unknown phone
    // and are both created, as the single lookup is made before the writes and the rows are not
    // merged. Row 3 lacks a name and row 4 a phone, so both are reported: two created, one
    // updated, two refused.
    const std::vector<CustomerInfo> rows = {importRow("Ayesha", " +923001112233 "), importRow("Bilal", "+923005550001"),
                                            importRow("Bilal B", "+923005550001"), importRow(" ", "+923005550002"),
                                            importRow("Dua", " ")};
    struct Case {
        const char* name;
        ScriptedReply bulk;
    } cases[] = {
        {"no_bulk_route", ScriptedReply::json(404, refusal("NOT_FOUND"))},
        {"reply_is_no_map", ScriptedReply::json(200, envelope("[1]"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearRequests();
        backend.on("POST", "/api/v1/customers/bulk", c.bulk);
        // Knows one of the phones asked for, in its trimmed form, so row 0 matches despite the
        // spaces around its number. The 7 is no customer and must be passed over.
        backend.on("POST", "/api/v1/customers/search",
                   ScriptedReply::json(200, envelope(R"([{"id":"cus-a","phoneNo":"+923001112233","name":"Ayesha K"},7])")));
        backend.on("PUT", "/api/v1/customers/cus-a", ScriptedReply::json(200, envelope(R"({"id":"cus-a"})")));
        backend.on("POST", "/api/v1/customers", ScriptedReply::json(200, envelope(R"({"id":"new"})")));
        // The refused rows keep their index in the list that was passed in, and the phone is
        // reported as typed: row 4 shows its single space between the colons.
        EXPECT_EQ(bulkOutcome(await(CustomerApi::bulkUpsertByPhone(QStringLiteral("b1"), rows))),
                  QStringLiteral("created=2 updated=1 [3:+923005550002:VALIDATION_ERROR|name is required|Customer name is required.,"
                                 "4: :VALIDATION_ERROR|phoneNo is required|Phone number is required.]"));
        // Builds one line per request from its method, target and the first two comma-separated
        // parts of its body. For a customer those are the name and the phone, enough to tell the
        // rows apart.
        QStringList sent;
        for (const auto& r : backend.requests()) {
            QString line = QString::fromStdString(r.method + " " + r.target);
            // The bulk request is listed without its body, which the bulk test above already
            // compares in full.
            if (r.method != "POST" || r.path != "/api/v1/customers/bulk")
                line += QLatin1Char(' ') + QString::fromStdString(canonicalJson(r.body)).section(u',', 0, 1);
            sent << line;
        }
        // Rows may be sent in any order, so the lines are sorted before they are compared. "Bilal
        // B" comes before "Bilal" because a space sorts before the closing quote.
        sent.sort();
        EXPECT_EQ(sent.join(u'\n').toStdString(),
                  "POST /api/v1/customers {\"name\":\"Bilal B\",\"phoneNo\":\"+923005550001\"\n"
                  "POST /api/v1/customers {\"name\":\"Bilal\",\"phoneNo\":\"+923005550001\"\n"
                  "POST /api/v1/customers/bulk\n"
                  "POST /api/v1/customers/search {\"businessId\":\"b1\",\"filter\":{\"phoneNo\":{\"$in\":[\"+923001112233\"\n"
                  "PUT /api/v1/customers/cus-a {\"name\":\"Ayesha\",\"phoneNo\":\"+923001112233\"");
        // The line built above cuts the search body off after its first number, so the whole body
        // is compared here. Five rows give four numbers: the blank one is dropped, the repeated
        // one is kept, and the nameless row's is still asked for. The limit equals that count.
        const auto search = backend.requestsTo("POST", "/api/v1/customers/search");
        // Stops the test here if the count is wrong, as search[0] would otherwise read past the
        // end.
        ASSERT_EQ(search.size(), 1u);
        EXPECT_EQ(canonicalJson(search[0].body),
                  canonicalJson(R"({"businessId":"b1","filter":{"phoneNo":{"$in":["+923001112233","+923005550001",)"
                                R"("+923005550001","+923005550002"]}},"limit":4})"));
    }

    // A failed lookup fails the whole upsert and writes nothing.
    backend.clearRequests();
    // The bulk call has to fail first, or the lookup would not be reached.
    backend.on("POST", "/api/v1/customers/bulk", ScriptedReply::json(404, refusal("NOT_FOUND")));
    backend.on("POST", "/api/v1/customers/search", ScriptedReply::json(500, refusal("SERVER_ERROR", "down")));
    // Without the lookup's answer there is no telling which rows belong to existing customers, and
    // creating them all could double those customers. Hence an error for the whole call and not
    // one per row.
    EXPECT_TRUE(bulkOutcome(await(CustomerApi::bulkUpsertByPhone(QStringLiteral("b1"), rows))).startsWith(QStringLiteral("ERR:")));
    EXPECT_TRUE(backend.requestsTo("POST", "/api/v1/customers").empty());
    EXPECT_TRUE(backend.requestsTo("PUT", "/api/v1/customers/cus-a").empty());
}

TEST_F(CustomerApiWritesTest, APhoneLookupAsksAHundredNumbersARequestAndListsEachCustomerOnce)
{
    // Each request answers the first number it asks for, and a customer without an id: the
    // first two requests answer the same customer "cus-a", listed once.
    backend.onRequest("POST", "/api/v1/customers/search", [](const testsupport::RecordedRequest& r) {
        const auto body = boost::json::parse(r.body).as_object();
        const std::string first(body.at("filter").at("phoneNo").at("$in").as_array().at(0).as_string());
        // Takes the hundreds digit of the first number. The requests start at 03000000000,
        // 03000000100 and 03000000200, so the digits 0 and 1 answer "cus-a" and 2 answers "cus-b".
        const std::string id = first.substr(first.size() - 3, 1) == "2" ? "cus-b" : "cus-a";
        return ScriptedReply::json(200, envelope(R"([{"id":")" + id + R"(","phoneNo":")" + first + R"("},{"id":"","name":"no id"}])"));
    });
    QStringList phones;
    // Pads the counter to seven digits, so 205 becomes " 03000000205 " with its outer spaces. The
    // 250 numbers are all different and make two full requests and one of 50.
    for (int i = 0; i < 250; ++i)
        phones << QStringLiteral(" 0300%1 ").arg(i, 7, 10, QLatin1Char('0'));
    // The blank has to be dropped before the list is cut into hundreds; if it took up a place, the
    // later requests would start at other numbers and the sizes below would be off.
    phones.insert(3, QStringLiteral("  "));
    const auto found = await(CustomerApi::findByPhones(QStringLiteral(" b1 "), phones));
    ASSERT_TRUE(found && !found->isFailure()) << outcome(found).toStdString();
    QStringList ids;
    // A customer without an id is shown by name. The second "cus-a" is dropped, but "no id" stays
    // three times: customers are matched by id, and those without one are not taken for the same
    // customer.
    for (const CustomerInfo& c : *found->data())
        ids << (c.id.isEmpty() ? c.name : c.id);
    EXPECT_EQ(ids.join(u','), QStringLiteral("cus-a,no id,no id,cus-b,no id"));
    // Holds limit/count of numbers/business for each request, in the order they were recorded. A
    // limit below the count could cut off matches, so the two are expected to be equal, down to
    // 50/50 for the last request.
    std::vector<std::string> limits;
    for (const auto& r : backend.requestsTo("POST", "/api/v1/customers/search")) {
        const auto body = boost::json::parse(r.body).as_object();
        limits.push_back(std::to_string(body.at("limit").as_int64()) + "/" + std::to_string(body.at("filter").at("phoneNo").at("$in").as_array().size())
                         + "/" + std::string(body.at("businessId").as_string()));
    }
    EXPECT_EQ(limits, (std::vector<std::string>{"100/100/b1", "100/100/b1", "50/50/b1"}));

    backend.clearRequests();
    // With no usable number left there is nothing to ask, so the call succeeds with an empty list
    // and sends no request.
    const auto blanks = await(CustomerApi::findByPhones(QStringLiteral("b1"), {QStringLiteral(" "), QString()}));
    ASSERT_TRUE(blanks && !blanks->isFailure());
    EXPECT_TRUE(blanks->data()->isEmpty());
    // The number is usable this time, so the refusal can come from the blank business alone.
    EXPECT_EQ(outcome(await(CustomerApi::findByPhones(QStringLiteral(" "), {QStringLiteral("1")}))),
              QStringLiteral("ERR:BUSINESS_ID_REQUIRED|businessId is empty|Please select a business first."));
    EXPECT_TRUE(backend.requests().empty());
}

} // namespace
