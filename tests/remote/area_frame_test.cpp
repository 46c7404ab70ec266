// The shared frame of the area classes: page information readers, lenient list and record
// decoding, the common list query with the caller's filters (over real HTTP), and the walk over
// every page with its caps.
#include "remote_fixture.h"
#include "app/base/json/json_read.h"

#include "data/remote/v1/core/area_frame.h"
#include "data/remote/v1/core/resource.h"

#include <boost/json.hpp>

#include <array>

using namespace remotetest;
using namespace remote;
using testsupport::await;
using testsupport::RecordedRequest;
using testsupport::ScriptedReply;

namespace {

// A small record in the records' shape: "id" must be text when present.
struct FrameRow {
    QString id;
    static FrameRow empty() { return {}; }
    // A wrong type is reported through status, while a row with an empty id is still returned. The
    // caller must therefore look at status before it uses the row; the decoders under test turn
    // such a failure into a missing value.
    static FrameRow fromMap(const jsonio::Object& map, jsonio::ReadStatus& status)
    {
        FrameRow r;
        auto id = jsonio::readStrictText(jsonio::find(map, "id"));
        if (!id)
            status.fail("id", QStringLiteral("expected a text"));
        else
            r.id = *id;
        return r;
    }
};

// The one-record operations of a resource.
enum class Verb { Get, Remove, Create, Update };

// Keeps the rows' order, so comparing the result with a list of ids checks the sequence as well as
// the contents.
QStringList idsOf(const QList<FrameRow>& rows)
{
    QStringList out;
    for (const auto& r : rows)
        out << r.id;
    return out;
}

struct PagingCase {
    const char* name;
    const char* meta;
    area::Paging rule;
    // Filled by position: page, limit, total, total pages, has next, has previous. For example {3,
    // 20, 41, 3, false, true} is the last of three pages.
    ApiPagination expected;
};

class AreaFramePaging : public ::testing::TestWithParam<PagingCase> {};

TEST_P(AreaFramePaging, ReadsPageInformation)
{
    const auto& c = GetParam();
    EXPECT_EQ(area::readPaging(boost::json::parse(c.meta), c.rule), c.expected) << c.name;
}

// Expected whenever the meta holds no page information the chosen rule can read, such as an array,
// a null, or flat keys given to the nested reader.
const auto kEmpty = ApiPagination::emptyPaging();

// Missing page counts are total divided by limit, rounded up: 25 by 10 gives 3, and 41 by 20 (cut
// from 20.9) also gives 3. A zero limit gives 0 pages instead of a division. The text "2.0" is not
// a whole number and falls back to page 1, while the number 2.0 reads as 2. Only a boolean hasNext
// overrides the derived value. The case names become test names, so they must be unique and free
// of spaces and dashes.
INSTANTIATE_TEST_SUITE_P(
    Cases, AreaFramePaging,
    ::testing::Values(
        PagingCase{"nested_total_gives_pages",
                   R"({"pagination":{"page":2,"limit":10,"total":25}})",
                   area::Paging::Nested,
                   {2, 10, 25, 3, true, true}},
        PagingCase{"flat_text_page_and_fraction_limit",
                   R"({"page":"3","limit":20.9,"total":41})",
                   area::Paging::Flexible,
                   {3, 20, 41, 3, false, true}},
        PagingCase{"flat_meta_ignored_by_nested_reader", R"({"page":"3","limit":20.9,"total":41})", area::Paging::Nested, kEmpty},
        PagingCase{"zero_total_keeps_zero_pages",
                   R"({"pagination":{"page":1,"totalPages":0,"total":0}})",
                   area::Paging::Nested,
                   {1, 10, 0, 0, false, false}},
        PagingCase{"text_has_next_is_derived",
                   R"({"pagination":{"page":2,"totalPages":5,"hasNext":"true"}})",
                   area::Paging::Nested,
                   {2, 10, 0, 5, true, true}},
        PagingCase{"boolean_has_next_wins",
                   R"({"pagination":{"page":2,"totalPages":5,"hasNext":false,"hasPrev":false}})",
                   area::Paging::Flexible,
                   {2, 10, 0, 5, false, false}},
        PagingCase{"zero_limit_no_division",
                   R"({"pagination":{"limit":0,"total":30}})",
                   area::Paging::Nested,
                   {1, 0, 30, 0, false, false}},
        PagingCase{
            "text_page_2_0_falls_back", R"({"page":"2.0","total":5})", area::Paging::Flexible, {1, 10, 5, 1, false, false}},
        PagingCase{"number_page_2_0_reads_2", R"({"page":2.0,"total":50})", area::Paging::Flexible, {2, 10, 50, 5, true, true}},
        PagingCase{"array_meta", "[1,2]", area::Paging::Flexible, kEmpty},
        PagingCase{"null_meta", "null", area::Paging::Nested, kEmpty},
        PagingCase{"text_meta", R"("page")", area::Paging::Flexible, kEmpty},
        PagingCase{"flat_null_keys_only", R"({"page":null,"limit":5})", area::Paging::Flexible, kEmpty}),
    [](const auto& info) { return std::string(info.param.name); });

// A new record's body: the owner key is set trimmed (replacing a stale one), the server's own
// fields are gone, and the keys keep the order the areas have always sent.
TEST(AreaFrameBodies, NewRecordBodyScopesTheRecordAndDropsServerFields)
{
    // Each row: the record, the owner key, the owner id as the caller gives it, the body sent, its
    // keys in the record's order (a key the record lacks comes last).
    using Row = std::array<const char*, 4>;
    // The owner id "  b1 " arrives trimmed at the end of the body, and the stale "old" is replaced
    // where it stood. A blank owner id is not refused at this level: the key is written with an
    // empty text.
    const Row rows[] = {
        {R"({"id":"r1","name":"Tea","createdDate":"2026-01-01","note":"hot"})", "businessId", "  b1 ",
         R"({"name":"Tea","note":"hot","businessId":"b1"})"},
        {R"({"linkedWithId":"old","city":"Oslo"})", "linkedWithId", "c9", R"({"linkedWithId":"c9","city":"Oslo"})"},
        {R"({"id":"","amount":5})", "businessId", "   ", R"({"amount":5,"businessId":""})"},
    };
    for (const auto& [record, ownerKey, ownerId, sent] : rows) {
        const boost::json::object body =
            area::newRecordBody(boost::json::parse(record).as_object(), ownerKey, QString::fromUtf8(ownerId));
        // Compares serialized text because Boost.JSON objects are equal whatever their key order,
        // and here the order is part of what must hold.
        EXPECT_EQ(boost::json::serialize(body), sent) << record;
    }
}

TEST(AreaFrameDecoding, ListsAreLenientAboutShapeButNotAboutBrokenRecords)
{
    // The order of the keys is a priority: "rows" is tried before "items" wherever they stand in
    // the reply.
    const area::ListKeys keys{"rows", "items"};
    struct Case {
        const char* data;
        QStringList ids;
        bool fails;
    } cases[] = {
        {R"([{"id":"a"},7,"x",null,{"id":"b"}])", {"a", "b"}, false},
        {R"({"items":[{"id":"c"}],"rows":[{"id":"d"}]})", {"d"}, false}, // keys in the area's order
        {R"({"rows":{"id":"x"},"items":[{"id":"e"}]})", {"e"}, false},   // not an array: next key
        {R"({"other":[{"id":"z"}]})", {}, false},
        {R"("rows")", {}, false},
        {R"([{"id":5}])", {}, true}, // a record its reader refuses fails the parse step
    };
    for (const auto& c : cases) {
        // Entries that are no objects are skipped, but an object the reader refuses leaves the
        // whole value empty. A list with one broken record is thus a failure, not a shorter list.
        auto decoded = area::decodeList<FrameRow>(boost::json::parse(c.data), keys, &FrameRow::fromMap);
        EXPECT_EQ(!decoded.value, c.fails) << c.data;
        // EXPECT does not stop the test, so the value is only dereferenced when it is there.
        if (decoded.value) {
            EXPECT_EQ(idsOf(*decoded.value), c.ids) << c.data;
        }
    }
    // Read the key and then the array inside it again, only when asked to.
    const auto nested = boost::json::parse(R"({"rows":{"rows":[{"id":"n"}]}})");
    // With the last argument set, the object under "rows" is searched for "rows" again, which
    // reaches the inner array and its record "n".
    EXPECT_EQ(idsOf(*area::decodeList<FrameRow>(nested, keys, &FrameRow::fromMap, true).value), QStringList{"n"});
    // Without it, "rows" holds no array and "items" is absent, so the decode succeeds with an
    // empty list instead of failing.
    EXPECT_TRUE(area::decodeList<FrameRow>(nested, keys, &FrameRow::fromMap).value->isEmpty());

    // The fallback row carries the id "<empty>", so a test can tell that the fallback was used
    // from a record that was read.
    auto record = [](const char* data) {
        return area::decodeRecord<FrameRow>(boost::json::parse(data), "row", &FrameRow::fromMap, FrameRow{"<empty>"});
    };
    // An object under the named key wins over the object around it, so the id is "inner".
    EXPECT_EQ(record(R"({"row":{"id":"inner"},"id":"outer"})").value->id, "inner");
    // Here "row" holds a text, so the surrounding object is taken as the record itself.
    EXPECT_EQ(record(R"({"row":"x","id":"outer"})").value->id, "outer");
    // Data that is no object has no record to read and gives the fallback row, still as a
    // successful decode.
    EXPECT_EQ(record(R"([1])").value->id, "<empty>");
}

// The first key the server set decides the list, even when it holds no array; page information
// is read as the area asks.
TEST(AreaFrameDecoding, FirstSetPageTakesTheFirstKeyTheServerSet)
{
    // Differs from decodeList in when it moves on: only a missing or null key leads to the next
    // one. With an object under "rows" and an array under "items", decodeList returns the items,
    // while this decoder returns an empty page.
    const auto decode = area::firstSetPageDecoder<FrameRow>({"rows", "items"}, area::Paging::Nested, &FrameRow::fromMap);
    struct Case {
        const char* data;
        QStringList ids;
        bool fails;
    } cases[] = {
        {R"([{"id":"a"},3,{"id":"b"}])", {"a", "b"}, false},
        {R"({"rows":null,"items":[{"id":"c"}]})", {"c"}, false},  // null is not set: next key
        {R"({"rows":{"id":"x"},"items":[{"id":"d"}]})", {}, false}, // set but not a list: no records
        {R"({"items":[{"id":"e"}],"rows":[{"id":"f"}]})", {"f"}, false},
        {R"({"rows":[{"id":7}]})", {}, true},
    };
    // The same meta goes with each row, so page information must also come through when the list
    // itself turns out empty.
    const auto meta = boost::json::parse(R"({"pagination":{"page":2,"limit":5,"total":11,"totalPages":3}})");
    for (const auto& c : cases) {
        auto decoded = decode(boost::json::parse(c.data), meta);
        EXPECT_EQ(!decoded.value, c.fails) << c.data;
        if (decoded.value) {
            EXPECT_EQ(idsOf(decoded.value->items), c.ids) << c.data;
            // ASSERT, because the next two lines dereference the pagination.
            ASSERT_TRUE(decoded.value->pagination) << c.data;
            EXPECT_EQ(decoded.value->pagination->page, 2) << c.data;
            EXPECT_EQ(decoded.value->pagination->total, 11) << c.data;
        }
    }
}

// Adds to the shared fixture what a walk over HTTP needs: held tokens, a sample list operation
// that goes through the real invoker, and a builder for the replies it can decode.
class AreaFrameHttp : public RemoteFixture {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so whatever it resets cannot drop the tokens held
        // afterwards.
        RemoteFixture::SetUp();
        holdTokens(QStringLiteral("acc"), QStringLiteral("ref"), future(), future());
    }

    // A list operation built from the frame, as an area builds it.
    static QCoro::Task<ApiResult<PaginatedList<FrameRow>>> listRows(QString businessId, int page, int limit,
                                                                    boost::json::object filters)
    {
        // The parameters are taken by value because this is a coroutine: its frame keeps its own
        // copies, which stay valid across suspensions after the caller's temporaries are gone.
        ApiOperation<PaginatedList<FrameRow>> op;
        op.name = QStringLiteral("frame.rows.list");
        op.path = QStringLiteral("rows");
        // Only records the guard in the operation; building goes on even for a blank id. The
        // failure appears when the operation is run, and then nothing is sent.
        area::require(op, businessId, area::Guards::businessIdRequired());
        area::ListQuery listRequest;
        listRequest.businessId = businessId;
        listRequest.page = page;
        listRequest.limit = limit;
        // Stands in for a limit of 0, so listRows with page 0 and limit 0 asks for
        // page=1&limit=20.
        listRequest.defaultLimit = 20;
        // Upper bound for what the caller may ask: 500 is sent as limit=100.
        listRequest.maxLimit = 100;
        // The outer spaces are trimmed by the list query, so search=soup is sent; filter texts, in
        // contrast, keep theirs.
        listRequest.search = QStringLiteral("  soup ");
        op.query = area::listQuery(listRequest);
        // Added before the merge, so a caller's "status" filter replaces this value in its place:
        // status=all then still stands ahead of the caller's new keys.
        addQueryItem(op.query, QStringLiteral("status"), QStringLiteral("active"));
        area::mergeFilters(op.query, filters);
        // The flexible rule accepts both the flat meta and the nested "pagination" object, and the
        // tests below reply with each of them.
        op.decode = area::pageDecoder<FrameRow>({"rows"}, area::Paging::Flexible, &FrameRow::fromMap);
        auto task = V1ApiInvoker::run(std::move(op));
        co_return co_await std::move(task);
    }

    // Wraps the ids in the success envelope, so {"a", "b"} becomes two records under data.rows. An
    // empty meta leaves the key out altogether, which is how a reply without page information is
    // made. Ids are pasted in unescaped, so they must not hold quotes or backslashes.
    static std::string page(std::initializer_list<const char*> ids, const std::string& meta)
    {
        std::string rows;
        for (const char* id : ids)
            rows += std::string(rows.empty() ? "" : ",") + R"({"id":")" + id + R"("})";
        return R"({"success":true,"data":{"rows":[)" + rows + "]}" + (meta.empty() ? "" : ",\"meta\":" + meta) + "}";
    }
};

TEST_F(AreaFrameHttp, ListQueryKeepsKeyOrderAndMergesFilters)
{
    // The route is given without a query, and the one reply serves each of the different query
    // strings below.
    backend.on("GET", "/api/v1/rows", ScriptedReply::json(200, page({"r1"}, R"({"page":1,"total":1})")));
    struct Case {
        int page, limit;
        const char* filters;
        std::string target;
    } cases[] = {
        {0, 0, "{}", "/api/v1/rows?businessId=b1&page=1&limit=20&sortBy=createdDate&sortDir=desc&search=soup&status=active"},
        {3, 500, "{}", "/api/v1/rows?businessId=b1&page=3&limit=100&sortBy=createdDate&sortDir=desc&search=soup&status=active"},
        // blank and null filters skipped; 0 and false sent; a filter replaces a fixed key in place;
        // texts go untrimmed and encoded.
        {2, 5, R"({"blank":"  ","none":null,"zero":0,"off":false,"status":"all","q":" a+b&c;d "})",
         "/api/v1/rows?businessId=b1&page=2&limit=5&sortBy=createdDate&sortDir=desc&search=soup&status=all&zero=0&off=false"
         "&q=%20a%2Bb%26c%3Bd%20"},
    };
    for (const auto& c : cases) {
        backend.clearRequests();
        // The business id is passed with outer spaces, while the expected targets hold a plain b1.
        auto result = await(listRows(QStringLiteral(" b1 "), c.page, c.limit, boost::json::parse(c.filters).as_object()));
        ASSERT_TRUE(result && result->isSuccess());
        EXPECT_EQ(idsOf(result->data()->items), QStringList{"r1"});
        const auto sent = backend.requests();
        ASSERT_EQ(sent.size(), 1u);
        // The whole target is compared, so key order and encoding both count. In " a+b&c;d " the
        // ampersand must become %26, or it would start a new key, and the plus %2B, or many
        // servers would read it as a space.
        EXPECT_EQ(sent[0].target, c.target);
    }
}

TEST_F(AreaFrameHttp, ListAllStopsAtCapsSaysSoAndFailsOnAFailedPage)
{
    struct Case {
        const char* name;
        // The second number caps the pages and the third the records: {100, 3, 5000} stops after
        // three requests even though each page is empty and announces another, while {100, 50,
        // 150} stops at 150 records.
        area::ListAllLimits limits;
        // Receives the page number read back from the request, so a case can answer differently
        // from page to page.
        std::function<ScriptedReply(int page)> reply;
        int expectedRequests;
        int expectedRows; // -1: the walk fails
        // True only when a cap ended the walk while the server still had more to give.
        bool truncated;
    } cases[] = {
        {"record_cap_mid_page",
         {100, 50, 150},
         [](int) {
             // Four records a page give 148 after 37 pages; the 38th brings 152, which is cut to
             // the cap of 150. That explains the 38 requests and a cut in the middle of a page.
             return ScriptedReply::json(200, page({"a", "b", "c", "d"}, R"({"pagination":{"hasNext":true}})"));
         },
         38,
         150,
         true},
        {"second_page_fails",
         {100, 50, 5000},
         [](int p) {
             // The record of the first page is not handed back: one failed page fails the whole
             // walk with that page's error.
             return p == 1 ? ScriptedReply::json(200, page({"a"}, R"({"pagination":{"hasNext":true}})"))
                           : ScriptedReply::json(500, R"({"success":false,"error":{"code":"BOOM","message":"x"}})");
         },
         2,
         -1,
         false},
        {"page_cap_with_more",
         {100, 3, 5000},
         [](int) { return ScriptedReply::json(200, page({}, R"({"pagination":{"hasNext":true}})")); },
         3,
         0,
         true},
        {"no_page_information_ends",
         {100, 50, 5000},
         [](int) {
             // Without page information nothing says that another page exists, so the walk ends
             // after one request and counts as complete.
             return ScriptedReply::json(200, page({"a", "b"}, ""));
         },
         1,
         2,
         false},
        {"record_cap_exactly_at_the_end",
         {100, 50, 2},
         [](int) {
             // The cap of 2 is reached by the very last records. As hasNext is false, nothing was
             // left out and the list is not marked truncated.
             return ScriptedReply::json(200, page({"a", "b"}, R"({"pagination":{"hasNext":false}})"));
         },
         1,
         2,
         false},
    };
    for (const auto& c : cases) {
        backend.clearRequests();
        // The handler holds a reference to this row, so it must not be called after the iteration;
        // the await below finishes the walk inside it, and the next row installs a new handler.
        backend.onRequest("GET", "/api/v1/rows", [&c](const RecordedRequest& r) {
            // In the targets listRows sends, the first "page=" is the page number. For
            // "page=2&limit=100" the 5 skips the key and atoi stops at the ampersand, giving 2.
            const auto at = r.target.find("page=");
            return c.reply(std::atoi(r.target.c_str() + at + 5));
        });
        // The walk supplies the page number and size. listRows asks for no loader itself, so any
        // loader seen here belongs to the walk.
        auto fetch = [](int pageNo, int size) { return listRows(QStringLiteral("b1"), pageNo, size, {}); };
        // The empty first argument means there is no guard failure to report, so the walk starts;
        // the last one asks for the loader.
        auto walk = area::listAll<FrameRow>(std::nullopt, c.limits, fetch, true);
        auto result = await(std::move(walk));
        ASSERT_TRUE(result) << c.name;
        EXPECT_EQ(int(backend.requests().size()), c.expectedRequests) << c.name;
        if (c.expectedRows < 0) {
            ASSERT_TRUE(result->isFailure()) << c.name;
            EXPECT_EQ(result->error()->code(), "BOOM");
            // A failed walk has no list, so the checks on its data are skipped.
            continue;
        }
        ASSERT_TRUE(result->isSuccess()) << c.name;
        EXPECT_EQ(result->data()->length(), c.expectedRows) << c.name;
        EXPECT_EQ(result->data()->truncated, c.truncated) << c.name;
    }
    // The loader showed once around each walk.
    EXPECT_EQ(loaderShown, 5);
    // The counters run on over all five rows. The walks send 38 + 2 + 3 + 1 + 1 = 45 requests but
    // show the loader five times, and the failed walk hides it as well.
    EXPECT_EQ(loaderHidden, 5);
}

TEST_F(AreaFrameHttp, BlankBusinessIdFailsBeforeAnythingIsSent)
{
    auto single = await(listRows(QStringLiteral("   "), 1, 10, {}));
    ASSERT_TRUE(single && single->isFailure());
    EXPECT_EQ(single->error()->code(), "BUSINESS_ID_REQUIRED");
    // message() is the technical text and userMessage() the one meant for display; the two are
    // checked apart because they differ.
    EXPECT_EQ(single->error()->message(), "businessId is empty");
    EXPECT_EQ(single->error()->userMessage(), "Please select a business first.");
    // No HTTP reply was received, so the status stays 0.
    EXPECT_EQ(single->error()->statusCode(), 0);

    auto fetch = [](int pageNo, int size) { return listRows(QString(), pageNo, size, {}); };
    // Handing the walk an error as its first argument makes it fail with that error, although the
    // loader is asked for and a fetch function is given.
    auto walk = area::listAll<FrameRow>(area::Guards::businessIdRequired(), {}, fetch, true);
    auto all = await(std::move(walk));
    ASSERT_TRUE(all && all->isFailure());
    EXPECT_EQ(all->error()->code(), "BUSINESS_ID_REQUIRED");
    EXPECT_TRUE(backend.requests().empty());
    // The fetch would refuse its blank id with the same code, so the code alone does not tell who
    // failed. A loader that never appeared shows that the walk stopped before it began.
    EXPECT_EQ(loaderShown, 0);
}

// One page of a resource sent whole: the common query, then the area's fixed keys, then the
// caller's filters; the call's guard, loader and cancel token.
TEST_F(AreaFrameHttp, ResourcePageSendsQueryFixedKeysAndFiltersInOrder)
{
    backend.on("GET", "/api/v1/rows", ScriptedReply::json(200, page({"r1"}, R"({"page":1,"total":1})")));
    // The decoder given here is for single records; page() gets its list decoder with each call.
    const area::Resource<FrameRow> rows{"frame.rows", "rows", IdPath{u"rows/{}"},
                                        area::recordDecoder<FrameRow>("row", &FrameRow::fromMap)};
    // Works on its own copy of the query. An unscoped query leaves out businessId and also lifts
    // the blank check: a business id of " " is then simply not sent.
    auto unscoped = [](area::ListQuery q) {
        q.businessScoped = false;
        return q;
    };
    remote::CancelToken cancelled;
    // Cancelled before the call starts, so the row that uses it expects REQUEST_CANCELLED instead
    // of a page.
    cancelled.cancel(QStringLiteral("superseded"));
    struct Case {
        const char* name;
        // pageQuery falls back to page 1 and limit 10 when given zeros, and trims the business id,
        // the search and the view.
        area::ListQuery query;
        // Fixed items go into the query before the filters. With kind=a fixed and a filter kind=b,
        // the result is all=true&kind=b&x=1: the new value in the old place.
        area::PageCall call;
        std::string target; // empty: nothing is sent
        QString errorCode;  // empty: the page arrives
        QString errorMessage;
        int loaderShows;
    } cases[] = {
        {"scoped_page_trims_and_merges_filters",
         area::pageQuery(QStringLiteral(" b1 "), 2, 5, QStringLiteral(" soup "), QStringLiteral(" summary ")),
         {.filters = boost::json::parse(R"({"status":"open","blank":" "})").as_object()},
         "/api/v1/rows?businessId=b1&page=2&limit=5&sortBy=createdDate&sortDir=desc&search=soup&view=summary&status=open",
         {},
         {},
         0},
        {"unscoped_page_fixed_keys_before_filters_a_filter_replaces_in_place",
         unscoped(area::pageQuery({}, 0, 0)),
         {.filters = boost::json::parse(R"({"kind":"b","x":1})").as_object(),
          .showLoading = true,
          .fixedItems = {{QStringLiteral("all"), QStringLiteral("true")}, {QStringLiteral("kind"), QStringLiteral("a")}}},
         "/api/v1/rows?page=1&limit=10&sortBy=createdDate&sortDir=desc&all=true&kind=b&x=1",
         {},
         {},
         1},
        {"blank_business_fails_with_the_calls_guard",
         area::pageQuery(QStringLiteral("  "), 1, 10),
         {.showLoading = true, .blankBusiness = area::Guards::tenantIdEmpty()},
         {},
         QStringLiteral("BUSINESS_ID_REQUIRED"),
         QStringLiteral("tenant id is empty"),
         0},
        {"blank_business_of_an_unscoped_list_is_sent",
         unscoped(area::pageQuery(QStringLiteral(" "), 3, 7)),
         {},
         "/api/v1/rows?page=3&limit=7&sortBy=createdDate&sortDir=desc",
         {},
         {},
         0},
        {"the_calls_cancel_token_reaches_the_request",
         area::pageQuery(QStringLiteral("b1"), 1, 10),
         {.cancel = cancelled},
         {},
         QStringLiteral("REQUEST_CANCELLED"),
         {},
         0},
    };
    for (const auto& c : cases) {
        backend.clearRequests();
        // Reset for each row, since loaderShows is the count for one call and not a running total.
        loaderShown = 0;
        auto result =
            await(rows.page(c.query, area::pageDecoder<FrameRow>({"rows"}, area::Paging::Flexible, &FrameRow::fromMap), c.call));
        ASSERT_TRUE(result) << c.name;
        // Checked before the error branch, so the blank-business row, which asks for the loader,
        // must also end with a count of 0.
        EXPECT_EQ(loaderShown, c.loaderShows) << c.name;
        if (!c.errorCode.isEmpty()) {
            ASSERT_TRUE(result->isFailure()) << c.name;
            EXPECT_EQ(result->error()->code(), c.errorCode) << c.name;
            if (!c.errorMessage.isEmpty()) {
                EXPECT_EQ(result->error()->message(), c.errorMessage) << c.name;
                EXPECT_TRUE(backend.requests().empty()) << c.name;
            }
            continue;
        }
        ASSERT_TRUE(result->isSuccess()) << c.name;
        EXPECT_EQ(idsOf(result->data()->items), QStringList{"r1"}) << c.name;
        const auto sent = backend.requests();
        ASSERT_EQ(sent.size(), 1u) << c.name;
        EXPECT_EQ(sent[0].target, c.target) << c.name;
    }
}

// The two operation builders: a body write sends the method, path, encoded body, decoder and
// loader it was given; an operation for one business leads its query with the business id (the
// area's keys follow) and fails a blank id with the guard it was given. Nothing is sent when a
// guard fails or the path could not be built.
TEST_F(AreaFrameHttp, OperationBuildersSendWhatTheyDescribe)
{
    backend.on("POST", "/api/v1/rows", ScriptedReply::json(201, R"({"success":true,"data":{"row":{"id":"r9"}}})"));
    // This record comes bare, while the POST and summary replies wrap theirs in "row"; the one
    // decoder below has to read both forms.
    backend.on("PATCH", "/api/v1/rows/r%2F1", ScriptedReply::json(200, R"({"success":true,"data":{"id":"r1"}})"));
    backend.on("GET", "/api/v1/rows/summary", ScriptedReply::json(200, R"({"success":true,"data":{"row":{"id":"s1"}}})"));
    backend.on("DELETE", "/api/v1/rows/r1", ScriptedReply::json(200, R"({"success":true,"data":{"id":"r1"}})"));
    const auto decode = area::recordDecoder<FrameRow>("row", &FrameRow::fromMap);
    // Returns a closure that builds the operation only when its row runs. The inner lambda must
    // capture by copy, because the parameters of the outer one are gone by then.
    auto write = [decode](QByteArray method, std::optional<QString> path, const char* body, bool showLoading) {
        return [=] {
            return area::bodyOperation<FrameRow>(QStringLiteral("frame.rows.write"), method, path, boost::json::parse(body),
                                                 decode, showLoading);
        };
    };
    // An operation for one business with one key of the area's own after it.
    auto forBusiness = [decode](QByteArray method, std::optional<QString> path, QString businessId,
                                std::optional<ApiError> blank) {
        return [=] {
            // Without an error of its own the operation uses the default guard, whose message is
            // "businessId is empty"; the area's guard used below says "business id empty". The
            // messages tell the two apart, as the code is the same.
            auto op = blank ? area::businessOperation<FrameRow>(QStringLiteral("frame.rows.read"), path, businessId, *blank)
                            : area::businessOperation<FrameRow>(QStringLiteral("frame.rows.read"), path, businessId);
            op.method = method;
            // Appended after businessOperation has put the business id into the query, which gives
            // businessId=b%201&employeeId=e1.
            addQueryItem(op.query, QStringLiteral("employeeId"), QStringLiteral("e1"));
            op.decode = decode;
            return op;
        };
    };
    struct Case {
        const char* name;
        std::function<ApiOperation<FrameRow>()> build;
        std::string sent; // "METHOD target"; empty: nothing is sent
        // Must not be null: the check below reads its first character to decide whether a body is
        // expected.
        const char* body; // the body that arrived; empty: none
        QString id;       // the record read back
        int loaderShows;
        QString errorCode; // when nothing is sent
        QString errorMessage;
    } cases[] = {
        {"write_post_with_loader",
         write("POST", QStringLiteral("rows"), R"({"name":"Soup","price":1250})", true),
         "POST /api/v1/rows",
         R"({"name":"Soup","price":1250})",
         "r9",
         1,
         {},
         {}},
        {"write_patch_on_an_id_path_without_loader",
         write("PATCH", IdPath{u"rows/{}"}(QStringLiteral("r/1")), R"({"status":"off"})", false),
         "PATCH /api/v1/rows/r%2F1",
         R"({"status":"off"})",
         "r1",
         0,
         {},
         {}},
        {"write_without_a_path",
         write("PATCH", IdPath{u"rows/{}"}(QStringLiteral("..")), R"({})", true),
         {},
         "",
         {},
         0,
         ApiError::invalidPathId().code(),
         {}},
        {"business_read_area_keys_after_the_business",
         forBusiness("GET", QStringLiteral("rows/summary"), QStringLiteral("b 1"), std::nullopt),
         "GET /api/v1/rows/summary?businessId=b%201&employeeId=e1",
         "",
         "s1",
         0,
         {},
         {}},
        {"business_operation_with_another_method",
         forBusiness("DELETE", IdPath{u"rows/{}"}(QStringLiteral("r1")), QStringLiteral("b1"), std::nullopt),
         "DELETE /api/v1/rows/r1?businessId=b1&employeeId=e1",
         "",
         "r1",
         0,
         {},
         {}},
        {"blank_business_default_guard",
         forBusiness("GET", QStringLiteral("rows/summary"), QStringLiteral("  "), std::nullopt),
         {},
         "",
         {},
         0,
         QStringLiteral("BUSINESS_ID_REQUIRED"),
         QStringLiteral("businessId is empty")},
        {"blank_business_the_areas_guard",
         forBusiness("GET", QStringLiteral("rows/summary"), QString(), area::Guards::businessIdEmpty()),
         {},
         "",
         {},
         0,
         QStringLiteral("BUSINESS_ID_REQUIRED"),
         QStringLiteral("business id empty")},
    };
    for (const auto& c : cases) {
        backend.clearRequests();
        loaderShown = 0;
        // The operation is built fresh and handed straight to the invoker, which applies its
        // guards, sends it and decodes the reply.
        auto result = await(V1ApiInvoker::run(c.build()));
        ASSERT_TRUE(result) << c.name;
        // The write without a path asks for the loader and still expects 0: an id of ".." yields
        // no path, and the call fails before the loader is shown.
        EXPECT_EQ(loaderShown, c.loaderShows) << c.name;
        const auto sent = backend.requests();
        if (c.sent.empty()) {
            ASSERT_TRUE(result->isFailure()) << c.name;
            EXPECT_EQ(result->error()->code(), c.errorCode) << c.name;
            // A row with no expected message checks the code alone.
            if (!c.errorMessage.isEmpty()) {
                EXPECT_EQ(result->error()->message(), c.errorMessage) << c.name;
            }
            EXPECT_TRUE(sent.empty()) << c.name;
            continue;
        }
        ASSERT_TRUE(result->isSuccess()) << c.name;
        EXPECT_EQ(result->data()->id, c.id) << c.name;
        ASSERT_EQ(sent.size(), 1u) << c.name;
        EXPECT_EQ(sent[0].method + " " + sent[0].target, c.sent) << c.name;
        if (*c.body) {
            // Compared as parsed values, so spacing and key order in the sent body do not matter.
            EXPECT_EQ(boost::json::parse(sent[0].body), boost::json::parse(c.body)) << c.name;
        } else {
            EXPECT_TRUE(sent[0].body.empty()) << c.name;
        }
    }
}

// One record read, deleted, created for a business or updated, sent at once: the verb's method
// and path, the loader when asked; a blank id or business fails with its guard and an id that
// cannot be placed in the path is refused, both before anything is sent.
TEST_F(AreaFrameHttp, ResourceOneRecordOperationsGuardTheirIdsAndShowTheLoader)
{
    backend.on("GET", "/api/v1/rows/r%201", ScriptedReply::json(200, R"({"success":true,"data":{"row":{"id":"r 1"}}})"));
    // An empty data object is enough for a delete: the result is a plain true and no record is
    // read from it.
    backend.on("DELETE", "/api/v1/rows/r2", ScriptedReply::json(200, R"({"success":true,"data":{}})"));
    backend.on("POST", "/api/v1/rows", ScriptedReply::json(201, R"({"success":true,"data":{"row":{"id":"r3"}}})"));
    // An update goes out as PUT; a PATCH would find no scripted route here.
    backend.on("PUT", "/api/v1/rows/r4", ScriptedReply::json(200, R"({"success":true,"data":{"row":{"id":"r4"}}})"));
    const area::Resource<FrameRow> rows{"frame.rows", "rows", IdPath{u"rows/{}"},
                                        area::recordDecoder<FrameRow>("row", &FrameRow::fromMap)};
    // The text given here is not what message() returns: the rows for blank ids expect BAD_REQUEST
    // with the message "id is empty".
    const ApiError blankId = area::Guards::badRequestId(QStringLiteral("Row id is required."));
    // The body already names its business, and create and update must deliver exactly this object.
    const boost::json::object body{{"businessId", "b1"}, {"name", "Soup"}};
    struct Case {
        const char* name;
        Verb verb;
        QString id;
        QString businessId;
        bool showLoading;
        std::string sent;  // "METHOD target"; empty: nothing is sent
        // Stays empty in the failure rows too, because readBack is compared before the error
        // branch.
        QString readBack;  // the record id read back; empty: a delete's acknowledgement
        QString errorCode; // when nothing is sent
        QString errorMessage;
    } cases[] = {
        {"get_with_loader", Verb::Get, QStringLiteral("r 1"), {}, true, "GET /api/v1/rows/r%201", QStringLiteral("r 1"), {}, {}},
        {"remove_without_loader", Verb::Remove, QStringLiteral("r2"), {}, false, "DELETE /api/v1/rows/r2", {}, {}, {}},
        {"create_for_a_business",
         Verb::Create,
         {},
         QStringLiteral("b1"),
         true,
         "POST /api/v1/rows",
         QStringLiteral("r3"),
         {},
         {}},
        {"update_for_a_business",
         Verb::Update,
         QStringLiteral("r4"),
         QStringLiteral("b1"),
         false,
         "PUT /api/v1/rows/r4",
         QStringLiteral("r4"),
         {},
         {}},
        {"blank_id_get",
         Verb::Get,
         QStringLiteral("  "),
         {},
         true,
         {},
         {},
         QStringLiteral("BAD_REQUEST"),
         QStringLiteral("id is empty")},
        {"blank_id_remove",
         Verb::Remove,
         QString(),
         {},
         true,
         {},
         {},
         QStringLiteral("BAD_REQUEST"),
         QStringLiteral("id is empty")},
        {"unplaceable_id", Verb::Remove, QStringLiteral(".."), {}, true, {}, {}, ApiError::invalidPathId().code(), {}},
        {"create_without_a_business",
         Verb::Create,
         {},
         QStringLiteral(" "),
         true,
         {},
         {},
         QStringLiteral("BUSINESS_ID_REQUIRED"),
         QStringLiteral("businessId is empty")},
        {"update_without_a_business",
         Verb::Update,
         QStringLiteral("r4"),
         QString(),
         true,
         {},
         {},
         QStringLiteral("VALIDATION_ERROR"),
         QStringLiteral("id or businessId is empty")},
        {"update_without_an_id",
         Verb::Update,
         QStringLiteral(" "),
         QStringLiteral("b1"),
         true,
         {},
         {},
         QStringLiteral("VALIDATION_ERROR"),
         QStringLiteral("id or businessId is empty")},
    };
    for (const auto& c : cases) {
        backend.clearRequests();
        loaderShown = 0;
        // removeOne yields a bool and the other calls a record, so their results have different
        // types. Both branches reduce theirs to these two variables, and the checks after them are
        // written once.
        std::optional<ApiError> error;
        QString readBack;
        if (c.verb == Verb::Remove) {
            auto result = await(rows.removeOne(c.id, blankId, c.showLoading));
            ASSERT_TRUE(result) << c.name;
            if (result->isFailure()) {
                // Copied out, because the result it belongs to ends with this branch.
                error = *result->error();
            } else {
                EXPECT_EQ(result->data(), std::optional<bool>(true)) << c.name;
            }
        } else {
            // These three calls share one task type, so a single conditional can choose between
            // them. Only the read takes the caller's guard; create and update bring their own,
            // BUSINESS_ID_REQUIRED for a missing business and VALIDATION_ERROR when either value
            // of an update is blank.
            auto task = c.verb == Verb::Get ? rows.getOne(c.id, blankId, c.showLoading)
                : c.verb == Verb::Create    ? rows.createFor(c.businessId, body, c.showLoading)
                                            : rows.updateFor(c.id, c.businessId, body, c.showLoading);
            auto result = await(std::move(task));
            ASSERT_TRUE(result) << c.name;
            if (result->isFailure()) {
                error = *result->error();
            } else {
                readBack = result->data()->id;
            }
        }
        EXPECT_EQ(readBack, c.readBack) << c.name;
        const auto sent = backend.requests();
        if (!c.errorCode.isEmpty()) {
            ASSERT_TRUE(error) << c.name;
            EXPECT_EQ(error->code(), c.errorCode) << c.name;
            if (!c.errorMessage.isEmpty()) {
                EXPECT_EQ(error->message(), c.errorMessage) << c.name;
            }
            EXPECT_TRUE(sent.empty()) << c.name;
            // Each failing row asks for the loader, so a count of 0 shows that the id and business
            // checks come before it.
            EXPECT_EQ(loaderShown, 0) << c.name;
            continue;
        }
        EXPECT_FALSE(error) << c.name;
        ASSERT_EQ(sent.size(), 1u) << c.name;
        EXPECT_EQ(sent[0].method + " " + sent[0].target, c.sent) << c.name;
        // Reads and deletes are left out, as this table states no body for them.
        if (c.verb == Verb::Create || c.verb == Verb::Update) {
            EXPECT_EQ(boost::json::parse(sent[0].body), boost::json::value(body)) << c.name;
        }
        EXPECT_EQ(loaderShown, c.showLoading ? 1 : 0) << c.name;
    }
}

} // namespace
