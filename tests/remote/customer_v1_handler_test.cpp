// The customer requests of the collection-style path over real HTTP: which routes and methods the
// handler takes (and which it leaves to the gateway), what it sends for each, the reply shapes it
// hands back, the all-pages list, the phone search and the bulk create with rows that fail.
#include "area_test_support.h"

#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/v1/customers/customer_v1_handler.h"

#include <QtCore/QUrlQuery>

#include <boost/json.hpp>

using namespace areatest;
using testsupport::await;
using testsupport::RecordedRequest;
using testsupport::ScriptedReply;

namespace {

// Gives the tests one way to drive the handler: a request goes in, and what comes back is either
// the handler's reply or an empty optional meaning it left the request to the gateway.
class CustomerV1HandlerTest : public AreaTest {
protected:
    // Two layers of optional are folded into one here. The outer one is empty when the wait ended
    // without a result, the inner one when the handler declined the route. Both return nullopt,
    // but the first also records a failure, so a case expecting "none" cannot pass because the
    // handler hung.
    std::optional<ServerResponse> run(RequestAttr request)
    {
        // A new handler for each call keeps instance state from leaking between the cases of a
        // table. It is declared before the wait so that it outlives the work started on it.
        CustomerV1Handler handler;
        auto answer = await(handler.handle(request));
        EXPECT_TRUE(answer.has_value()) << "the handler did not finish";
        return answer ? *answer : std::nullopt;
    }
};

// Flattens a reply into one line, so that a case can state success, code, message and data
// together, as in ok|200|Deleted|{"id":"abc"}. The data keeps the order in which its keys were
// inserted, so the expected text has to list them in that same order.
std::string describe(const std::optional<ServerResponse>& r)
{
    if (!r)
        return "none";
    return (r->success ? "ok|" : "failed|") + r->code.toStdString() + "|" + r->message.toStdString() + "|"
        + boost::json::serialize(r->data);
}

// Joins the recorded requests in order of arrival, for example "GET /a ; GET /b". No requests
// gives an empty string, which is how a case states that nothing may be sent. A body goes through
// canonicalJson, so the expected bodies must be written in the form that function produces.
std::string sent(const std::vector<RecordedRequest>& requests)
{
    std::string out;
    for (const auto& r : requests)
        out += (out.empty() ? "" : " ; ") + r.method + " " + r.target + (r.body.empty() ? "" : " " + canonicalJson(r.body));
    return out;
}

// The defaults stand for a request with a JSON null body and no parameters. The query and path
// texts must be JSON objects and all three must parse, otherwise the helper throws while the case
// table is being built.
RequestAttr request(QString url, HttpMethod method, const char* body = "null", const char* query = "{}",
                    const char* path = "{}")
{
    RequestAttr r;
    r.url = std::move(url);
    r.requestType = method;
    r.body = boost::json::parse(body);
    r.queryParams = boost::json::parse(query).as_object();
    r.pathParams = boost::json::parse(path).as_object();
    return r;
}

// The create body expected from a caller who gives just a name and a phone: the other text fields
// go out as empty strings and the status as active. An update differs, since its empty fields are
// left out.
const char* kCreateA = R"({"name":"A","phoneNo":"0300","email":"","address":"","imageUrl":"","status":"active","businessId":""})";

// Checks three outcomes that are easy to confuse. A declined request answers "none" and sends
// nothing; a refused one also sends nothing but does answer, with BAD_REQUEST; a served one sends
// exactly one request. Where an update carries an id in both places, the body's xyz wins over the
// address's abc.
TEST_F(CustomerV1HandlerTest, EachRouteAndMethodSendsItsRequestOrIsLeftToTheGateway)
{
    const QString full = UrlContants::BASE_URL() + QStringLiteral("/v1/customers");
    backend.on("GET", "/api/v1/customers/abc", ScriptedReply::json(200, envelope(R"({"id":"abc","name":"A"})")));
    // Success with null data: the caller still has to get a Customers array, empty in this case,
    // and not a null.
    backend.on("GET", "/api/v1/customers/c9", ScriptedReply::json(200, envelope("null")));
    backend.on("PUT", "/api/v1/customers/abc", ScriptedReply::json(200, envelope(R"({"id":"abc"})")));
    backend.on("PUT", "/api/v1/customers/xyz", ScriptedReply::json(200, envelope(R"({"id":"xyz"})")));
    // The id "a b/c" must arrive as a%20b%2Fc. With its slash unencoded it would split into two
    // path segments and miss this route.
    backend.on("PUT", "/api/v1/customers/a%20b%2Fc", ScriptedReply::json(200, envelope(R"({"id":"a b/c"})")));
    // The data is empty on purpose: the expected answer still holds {"id":"abc"}, so the id has to
    // come from the request, while the message "Deleted" comes from this reply.
    backend.on("DELETE", "/api/v1/customers/abc", ScriptedReply::json(200, R"({"success":true,"message":"Deleted","data":{}})"));
    backend.on("DELETE", "/api/v1/customers/d1", ScriptedReply::json(200, envelope("{}")));
    backend.on("POST", "/api/v1/customers", ScriptedReply::json(201, envelope(R"({"id":"new1","name":"A"})")));
    backend.on("GET", "/api/v1/customers/gone", ScriptedReply::json(404, refusal("CUSTOMER_NOT_FOUND", "No such customer")));
    // An empty sent means that no request may go out. An answer ending in a bar is just the start
    // of the expected line, and any other answer is the whole of it.
    struct Case {
        const char* name;
        RequestAttr request;
        std::string sent;
        std::string answer;
    } cases[] = {
        {"vendors_are_not_customers", request(UrlContants::BASE_URL() + "/v1/vendors", HttpMethod::GET), "", "none"},
        // A short address is split at its first "/": "v1" is no route of the handler's.
        {"a_short_versioned_address_is_not_a_customer_route", request("v1/customers/abc", HttpMethod::GET), "", "none"},
        {"post_to_one_customer_is_not_served", request(full + "/abc", HttpMethod::POST, R"({"name":"A"})"), "", "none"},
        {"multipart_to_the_list_is_not_served", request(full, HttpMethod::MULTILPART), "", "none"},
        {"a_full_address_of_a_short_name_is_not_a_customer_route",
         request(UrlContants::BASE_URL() + "/UPDATE_CUSTOMER/abc", HttpMethod::PUT, R"({"name":"A"})"), "", "none"},
        {"read_by_full_address", request(full + "/abc", HttpMethod::GET), "GET /api/v1/customers/abc",
         R"(ok|200|success|{"Customers":[{"id":"abc","name":"A"}]})"},
        {"read_without_data_is_an_empty_list", request("GET_CUSTOMER_BY_ID", HttpMethod::GET, "null", R"({"customerId":"c9"})"),
         "GET /api/v1/customers/c9", R"(ok|200|success|{"Customers":[]})"},
        {"read_failure_comes_as_it_came", request(full + "/gone", HttpMethod::GET), "GET /api/v1/customers/gone",
         "failed|CUSTOMER_NOT_FOUND|"},
        {"update_by_full_address_drops_empty_fields",
         request(full + "/abc", HttpMethod::PUT, R"({"name":"B","email":"","id":"abc","isWalkIn":true})"),
         R"(PUT /api/v1/customers/abc {"name":"B","status":"active"})", R"(ok|200|success|{"Customers":[{"id":"abc"}]})"},
        {"update_takes_the_bodys_id_over_the_address", request("UPDATE_CUSTOMER/abc", HttpMethod::POST, R"({"id":"xyz","name":"B"})"),
         R"(PUT /api/v1/customers/xyz {"name":"B","status":"active"})", R"(ok|200|success|{"Customers":[{"id":"xyz"}]})"},
        {"update_falls_back_to_the_address", request("UPDATE_CUSTOMER/abc", HttpMethod::POST, R"({"name":"B"})"),
         R"(PUT /api/v1/customers/abc {"name":"B","status":"active"})", R"(ok|200|success|{"Customers":[{"id":"abc"}]})"},
        {"update_id_goes_into_the_path_encoded",
         request("UPDATE_CUSTOMER", HttpMethod::PUT, R"({"name":"B"})", R"({"id":"a b/c"})"),
         R"(PUT /api/v1/customers/a%20b%2Fc {"name":"B","status":"active"})",
         R"(ok|200|success|{"Customers":[{"id":"a b/c"}]})"},
        {"update_without_any_id_is_refused", request("UPDATE_CUSTOMER", HttpMethod::PUT, R"({"name":"B"})"), "",
         "failed|BAD_REQUEST|Customer id is required for update.|{}"},
        {"read_without_any_id_is_refused", request("GET_CUSTOMER_BY_ID", HttpMethod::GET), "",
         R"(failed|BAD_REQUEST|Customer id is required.|{"Customers":[]})"},
        {"delete_without_any_id_is_refused", request("DELETE_CUSTOMER", HttpMethod::DELETE_), "",
         "failed|BAD_REQUEST|Customer id is required for delete.|{}"},
        {"delete_by_full_address", request(full + "/abc", HttpMethod::DELETE_), "DELETE /api/v1/customers/abc",
         R"(ok|200|Deleted|{"id":"abc"})"},
        {"delete_by_path_parameter", request("DELETE_CUSTOMER", HttpMethod::GET, "null", R"({"id":null})", R"({"id":"d1"})"),
         "DELETE /api/v1/customers/d1", R"(ok|200|success|{"id":"d1"})"},
        {"create_keeps_only_the_customers_fields",
         request("ADD_CUSTOMER", HttpMethod::POST, R"({"name":"A","phoneNo":"0300","walkInCounterCustomer":true,"id":"x"})"),
         std::string("POST /api/v1/customers ") + kCreateA, R"(ok|201|success|{"Customers":[{"id":"new1","name":"A"}]})"},
        {"post_to_the_list_without_rows_creates_one",
         request(full, HttpMethod::POST, R"({"name":"A","phoneNo":"0300","customers":[]})"),
         std::string("POST /api/v1/customers ") + kCreateA, R"(ok|201|success|{"Customers":[{"id":"new1","name":"A"}]})"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops what the previous case sent, so that the comparison sees this case alone. The
        // scripted replies registered above stay in force.
        backend.clearRequests();
        const auto answer = run(c.request);
        EXPECT_EQ(sent(backend.requests()), c.sent);
        // Cutting to the expected length is harmless when the actual text is shorter, because
        // substr clamps the count; the comparison then fails normally.
        const std::string got = describe(answer);
        // A failure as it came carries the back end's envelope, compared by its start only.
        EXPECT_EQ(got.substr(0, c.answer.size()), c.answer);
        // Complete answers end in a brace or are "none", so a trailing bar marks the case that
        // passes the failure through. Its data is checked piece by piece. The answer must not be
        // empty, as back() needs a character.
        if (c.answer.back() == '|') {
            // Stops the test before the optional is dereferenced below.
            ASSERT_TRUE(answer);
            EXPECT_EQ(boost::json::serialize(answer->data.at("error").at("code")), R"("CUSTOMER_NOT_FOUND")");
            EXPECT_TRUE(answer->data.at("envelope").is_object());
            // The reply's code holds the back end's text CUSTOMER_NOT_FOUND, so the numeric status
            // has to survive in a field of its own.
            EXPECT_EQ(answer->httpStatus, 404);
        } else {
            // The whole line is compared here, because the prefix check above would let extra
            // trailing text pass.
            EXPECT_EQ(got, c.answer);
        }
    }
}

// The page number asked for in a list request's query.
int pageOf(const RecordedRequest& r)
{
    // Without a "?" indexOf gives -1, so the whole target is parsed as a query, no page is found
    // and the result is 0. A query that has no page also gives 0, as happens in the case that
    // sends just limit=5 and a sort.
    const QString target = QString::fromStdString(r.target);
    return QUrlQuery(target.mid(target.indexOf(u'?') + 1)).queryItemValue(QStringLiteral("page")).toInt();
}

// A limit without a page is also expected to give a single request. With neither, reading goes on
// from page 1 until the reported total of 3 is reached or a page fails.
TEST_F(CustomerV1HandlerTest, AListQueryWithAPageReadsOnePageAndOneWithoutReadsThemAll)
{
    // Three pages of two customers; "fail" makes page 2 fail and "fail1" page 1.
    QString failing;
    // The variable is captured by reference, so each case can change the replies without
    // registering the route again. It must therefore stay alive for as long as this reply function
    // can be called.
    backend.onRequest("GET", "/api/v1/customers", [&failing](const RecordedRequest& r) {
        const int page = pageOf(r);
        if ((failing == "fail" && page == 2) || (failing == "fail1" && page == 1))
            return ScriptedReply::json(500, refusal("SERVER_ERROR", "boom"));
        const std::string pageText = std::to_string(page);
        // Each page carries its number in the message, the ids and the pagination. Page 2 gives
        // c2a and c2b, so a page that is skipped, repeated or out of order shows up in the merged
        // list.
        return ScriptedReply::json(
            200, R"({"success":true,"message":"page )" + pageText + R"(","data":[{"id":"c)" + pageText + R"(a"},{"id":"c)" + pageText
                     + R"(b"}],"meta":{"pagination":{"page":)" + pageText + R"(,"totalPages":3}}})");
    });
    // An empty answer compares a start of length zero, which always matches, so the case keeping
    // the caller's sort checks the request alone.
    struct Case {
        const char* name;
        const char* failing;
        const char* query;
        // The text is compared literally, so parameter order counts: the caller's own keys first,
        // then the default sort, then the page and limit added for reading all pages. showLoading
        // must not appear.
        std::string sent;
        // A merged list takes its message and pagination from the last page read successfully. If
        // page 2 of 3 fails, the answer is still a success with the rows of page 1, and its
        // pagination, page 1 of 3, is what shows that the list is incomplete.
        std::string answer;
    } cases[] = {
        {"one_page_sorted_newest_first_without_show_loading", "", R"({"page":2,"showLoading":true})",
         "GET /api/v1/customers?page=2&sortBy=createdDate&sortDir=desc",
         R"(ok|200|page 2|{"Customers":[{"id":"c2a"},{"id":"c2b"}],"pagination":{"page":2,"totalPages":3}})"},
        {"callers_sort_kept", "", R"({"limit":5,"sortBy":"name","sortDir":"asc"})",
         "GET /api/v1/customers?limit=5&sortBy=name&sortDir=asc", ""},
        {"all_pages_a_hundred_at_a_time", "", R"({"businessId":"b1","showLoading":false})",
         "GET /api/v1/customers?businessId=b1&sortBy=createdDate&sortDir=desc&page=1&limit=100 ; "
         "GET /api/v1/customers?businessId=b1&sortBy=createdDate&sortDir=desc&page=2&limit=100 ; "
         "GET /api/v1/customers?businessId=b1&sortBy=createdDate&sortDir=desc&page=3&limit=100",
         R"(ok|200|page 3|{"Customers":[{"id":"c1a"},{"id":"c1b"},{"id":"c2a"},{"id":"c2b"},{"id":"c3a"},{"id":"c3b"}],)"
         R"("pagination":{"page":3,"totalPages":3}})"},
        {"a_later_page_failing_keeps_what_was_read", "fail", R"({"businessId":"b1"})",
         "GET /api/v1/customers?businessId=b1&sortBy=createdDate&sortDir=desc&page=1&limit=100 ; "
         "GET /api/v1/customers?businessId=b1&sortBy=createdDate&sortDir=desc&page=2&limit=100",
         R"(ok|200|page 1|{"Customers":[{"id":"c1a"},{"id":"c1b"}],"pagination":{"page":1,"totalPages":3}})"},
        {"the_first_page_failing_is_the_answer", "fail1", R"({"businessId":"b1"})",
         "GET /api/v1/customers?businessId=b1&sortBy=createdDate&sortDir=desc&page=1&limit=100", "failed|SERVER_ERROR|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearRequests();
        // Set before the run, because the reply function reads it when a request arrives.
        failing = QString::fromLatin1(c.failing);
        const auto answer = run(request(QStringLiteral("GET_ALL_CUSTOMERS"), HttpMethod::GET, "null", c.query));
        EXPECT_EQ(sent(backend.requests()), c.sent);
        const std::string got = describe(answer);
        EXPECT_EQ(got.substr(0, std::string(c.answer).size()), c.answer);
    }

    // A page without a page count ends the reading after it; a page that is no list reads as none.
    backend.on("GET", "/api/v1/customers",
               ScriptedReply::json(200, envelope(R"({"not":"a list"})", R"({"pagination":{"totalPages":"many"}})")));
    // Without this the count of one request below would include those of the last case.
    backend.clearRequests();
    // No query means reading all pages. totalPages is the text "many", not a number, so reading
    // stops after one request, yet the pagination is handed back unchanged.
    EXPECT_EQ(describe(run(request(UrlContants::BASE_URL() + QStringLiteral("/v1/customers"), HttpMethod::GET))),
              R"(ok|200|success|{"Customers":[],"pagination":{"totalPages":"many"}})");
    EXPECT_EQ(backend.requests().size(), 1u);
}

// The limit follows the number of phones up to a hundred: two usable phones give 2, a hundred and
// fifty give 100. The phones themselves are not cut, so all 150 stay in the filter.
TEST_F(CustomerV1HandlerTest, APhoneSearchSendsEveryPhoneInOneRequestWithALimitOfAHundred)
{
    backend.on("POST", "/api/v1/customers/search", ScriptedReply::json(200, envelope(R"([{"id":"c1","phoneNo":"0300"}])")));
    boost::json::array many;
    // Gives 031000 to 031149, all different, so the list would not shrink even if repeated phones
    // were merged.
    for (int i = 0; i < 150; ++i)
        many.push_back(boost::json::string("03" + std::to_string(1000 + i)));
    const std::string manyText = boost::json::serialize(many);
    const std::string manyBody = R"({"businessId":"b1","phones":)" + manyText + "}";
    // The mixed list shows how entries are read: the empty string and the null are dropped, the
    // number 3001 becomes text, and " 0300" keeps its space. Phones given as a plain string count
    // as none, which is a success with an empty list and no request, whereas a missing business is
    // a failure.
    struct Case {
        const char* name;
        std::string body;
        const char* query;
        std::string sent;
        std::string answer;
    } cases[] = {
        {"hundred_fifty_phones_in_one_request", manyBody, "{}",
         canonicalJson(R"({"businessId":"b1","filter":{"phoneNo":{"$in":)" + manyText + R"(}},"limit":100})"),
         R"(ok|200|success|{"Customers":[{"id":"c1","phoneNo":"0300"}]})"},
        {"business_from_the_query_blank_phones_dropped_untrimmed", R"({"phones":["", " 0300", 3001, null]})",
         R"({"businessId":"q1"})", canonicalJson(R"({"businessId":"q1","filter":{"phoneNo":{"$in":[" 0300","3001"]}},"limit":2})"),
         R"(ok|200|success|{"Customers":[{"id":"c1","phoneNo":"0300"}]})"},
        {"no_business_is_refused", R"({"phones":["0300"]})", "{}", "",
         R"(failed|BUSINESS_ID_REQUIRED|Please select a business first.|{"Customers":[]})"},
        {"no_phones_finds_nobody", R"({"businessId":"b1","phones":"0300"})", "{}", "",
         R"(ok|200|success|{"Customers":[]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearRequests();
        RequestAttr r = request(QStringLiteral("GET_CUSTOMERS_BY_PHONES"), HttpMethod::POST, c.body.c_str(), c.query);
        EXPECT_EQ(describe(run(r)), c.answer);
        const auto requests = backend.requests();
        // Has to stop the test on a mismatch, because front() on an empty list is undefined.
        ASSERT_EQ(requests.size(), c.sent.empty() ? 0u : 1u);
        if (!c.sent.empty()) {
            EXPECT_EQ(requests.front().target, "/api/v1/customers/search");
            // Both sides have been through canonicalJson, so differences in how the two texts were
            // put together do not matter.
            EXPECT_EQ(canonicalJson(requests.front().body), c.sent);
        }
    }
}

// A failing row must not stop the rows after it: with 0301 refused, 0302 is still sent and
// created. The same path is reached by the route name and by a POST to the list address whose body
// has rows.
TEST_F(CustomerV1HandlerTest, ABulkCreateSendsEachRowInTurnAndCountsTheRowsThatFailed)
{
    // A stored phone is refused as a duplicate, "0399" as a bad row, every other one created.
    backend.onRequest("POST", "/api/v1/customers", [](const RecordedRequest& r) {
        const auto body = boost::json::parse(r.body).as_object();
        const std::string phone(body.at("phoneNo").as_string());
        if (phone == "0301")
            return ScriptedReply::json(409, refusal("CUSTOMER_PHONE_DUPLICATE", "Phone already stored"));
        if (phone == "0399")
            return ScriptedReply::json(422, refusal("VALIDATION_ERROR", "Bad row"));
        // The id is built from the phone, 0300 giving id-0300, which ties each created customer to
        // the row it came from.
        return ScriptedReply::json(201, envelope(R"({"id":"id-)" + phone + R"(","phoneNo":")" + phone + R"("})"));
    });
    struct Case {
        const char* name;
        QString url;
        HttpMethod method;
        const char* body;
        // Kept in row order, since the comparison also checks that rows are sent in the order
        // given.
        std::vector<std::string> phonesSent;
        // False as soon as one row fails, even though other rows were stored. The created
        // customers are still listed in the answer.
        bool success;
        const char* code;
        const char* message;
        const char* created;
        // "[]" means that the failures list must be present and empty. An empty string means that
        // the failures and counts are not looked at, as in the case without rows.
        const char* failedPhones;
        // A duplicate is also counted as failed, so created plus failed equals the rows sent: {1,
        // 1, 2} belongs to three rows, one stored and two refused.
        int counts[3]; // created, duplicates, failed
    } cases[] = {
        {"one_duplicate_of_three", QStringLiteral("BULK_ADD_CUSTOMERS"), HttpMethod::POST,
         R"({"customers":[{"name":"A","phoneNo":"0300","walkInCounterCustomer":true},{"name":"B","phoneNo":"0301"},{"name":"C","phoneNo":"0302"}]})",
         {"0300", "0301", "0302"}, false, "PARTIAL_FAILURE", "Imported 2; 1 failed (including 1 duplicates).",
         R"([{"id":"id-0300","phoneNo":"0300"},{"id":"id-0302","phoneNo":"0302"}])", R"(["0301"])", {2, 1, 1}},
        {"a_duplicate_and_a_bad_row_through_the_list_address", UrlContants::BASE_URL() + "/v1/customers", HttpMethod::POST,
         R"({"customers":[{"phoneNo":"0301"},{"phoneNo":"0399"},{"phoneNo":"0303"}]})", {"0301", "0399", "0303"}, false,
         "PARTIAL_FAILURE", "Imported 1; 2 failed (including 1 duplicates).", R"([{"id":"id-0303","phoneNo":"0303"}])",
         R"(["0301","0399"])", {1, 1, 2}},
        {"all_created", QStringLiteral("BULK_ADD_CUSTOMERS"), HttpMethod::GET,
         R"({"customers":[{"phoneNo":"0304"},{"phoneNo":"0305"}]})", {"0304", "0305"}, true, "200",
         "Imported 2 customer(s) successfully.", R"([{"id":"id-0304","phoneNo":"0304"},{"id":"id-0305","phoneNo":"0305"}])", "[]",
         {2, 0, 0}},
        {"no_rows", QStringLiteral("BULK_ADD_CUSTOMERS"), HttpMethod::POST, R"({"customers":"none"})", {}, true, "200", "success",
         "[]", "", {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearRequests();
        const auto answer = run(request(c.url, c.method, c.body));
        ASSERT_TRUE(answer);
        std::vector<std::string> phones;
        for (const auto& r : backend.requests()) {
            // One case calls with GET, yet the rows must still go out as POST, so the caller's
            // method does not reach the back end.
            EXPECT_EQ(r.method + " " + r.target, "POST /api/v1/customers");
            const auto row = boost::json::parse(r.body).as_object();
            // Matters for the first case, whose first row carries this field; it must be removed
            // before sending, as in a single create.
            EXPECT_FALSE(row.contains("walkInCounterCustomer"));
            // No row in the table gives a status, so this value has to be filled in by the
            // handler.
            EXPECT_EQ(row.at("status"), "active");
            phones.emplace_back(row.at("phoneNo").as_string());
        }
        EXPECT_EQ(phones, c.phonesSent);
        EXPECT_EQ(answer->success, c.success);
        EXPECT_EQ(answer->code, QString::fromLatin1(c.code));
        EXPECT_EQ(answer->message, QString::fromLatin1(c.message));
        EXPECT_EQ(boost::json::serialize(answer->data.at("Customers")), c.created);
        // Skips the remaining checks for the case without rows, whose created list has already
        // been compared.
        if (!*c.failedPhones)
            continue;
        boost::json::array failedPhones;
        for (const auto& f : answer->data.at("failures").as_array()) {
            failedPhones.push_back(f.at("phoneNo"));
            // The wording is left open; a failure just has to say something.
            EXPECT_FALSE(f.at("message").as_string().empty());
        }
        EXPECT_EQ(boost::json::serialize(failedPhones), c.failedPhones);
        if (!c.success) {
            // Failures keep row order, and in both partial cases the first refused row is 0301, so
            // the first code must be the duplicate one.
            EXPECT_EQ(answer->data.at("failures").as_array().front().at("code"), "CUSTOMER_PHONE_DUPLICATE");
        }
        EXPECT_EQ(answer->data.at("createdCount"), c.counts[0]);
        EXPECT_EQ(answer->data.at("duplicateCount"), c.counts[1]);
        EXPECT_EQ(answer->data.at("failedCount"), c.counts[2]);
    }
}

// Showing the loader depends on the route and the flag, not on whether anything is sent: the
// delete without an id is refused before sending, yet still shows and hides the loader once.
TEST_F(CustomerV1HandlerTest, TheLoaderShowsOnlyForACustomerRouteThatAsksForIt)
{
    backend.on("GET", "/api/v1/customers/abc", ScriptedReply::json(200, envelope(R"({"id":"abc"})")));
    struct Case {
        const char* name;
        QString url;
        bool dialog;
        int shown;
    } cases[] = {
        {"customer_route_with_dialog", QStringLiteral("GET_CUSTOMER_BY_ID/abc"), true, 1},
        {"customer_route_without_dialog", QStringLiteral("GET_CUSTOMER_BY_ID/abc"), false, 0},
        {"other_route_with_dialog", QStringLiteral("GET_ALL_VENDORS"), true, 0},
        {"refused_before_sending_with_dialog", QStringLiteral("DELETE_CUSTOMER"), true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The counters add up across runs, so they go back to zero before each case.
        loaderShown = loaderHidden = 0;
        RequestAttr r = request(c.url, HttpMethod::GET);
        // Set afterwards because the request helper has no parameter for it.
        r.isDialogRequired = c.dialog;
        run(r);
        EXPECT_EQ(loaderShown, c.shown);
        // Compared with the same number as the shows: a show without its hide would leave the
        // loader on screen, also when the request is refused early.
        EXPECT_EQ(loaderHidden, c.shown);
    }
}

} // namespace
