// The collection-style gateway: route resolution over its route tables, the batch path end to
// end, and the legacy request path's offline rule.
#include "remote_fixture.h"

#include "data/remote/base_client/server_request.h"
#include "data/remote/mongo/mongo_api_operations.h"
#include "data/remote/source/backup_remote_data_source.h"
#include "data/remote/source/batch_operation_remote_data_source.h"
#include "data/remote/source/mongo_rest_request_handler.h"

#include "support/virtual_clock.h"

#include <boost/json.hpp>

using namespace remotetest;
using testsupport::await;
using testsupport::ScriptedReply;

namespace {

// Adds nothing to the base fixture. The parameterised suites below derive from it, so they work
// with the same scripted back end, loader counters and session values as the plain tests.
class GatewayTest : public RemoteFixture {};

// Builds the request the tests hand to the gateway or to the request path. The address may be a
// bare operation name, a name followed by an id, or an absolute URL. A body that is not given is
// an empty object rather than null. Headers, query, path parameters and the loader flag keep their
// defaults, and a test that needs them sets them on the result.
RequestAttr attr(const QString& url, HttpMethod m, boost::json::value body = boost::json::object())
{
    RequestAttr a;
    a.url = url;
    a.requestType = m;
    a.body = std::move(body);
    return a;
}

// One address and method with the route they must lead to. The expectations are read in order: a
// named collection means the document prefix is expected, else a row number means that route row,
// else nothing may match. The trailing id is compared in all three cases.
struct RouteCase {
    const char* name;
    const char* url; // "{R}" stands for the REST root
    HttpMethod method;
    int expectSeq;         // route row, 0 when none
    const char* expectDoc; // document-prefix collection, or null
    const char* trailingId;
};

class RouteResolution : public GatewayTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(RouteResolution, PicksTheExpectedRow)
{
    const auto c = GetParam();
    QString url = QString::fromLatin1(c.url);
    // The root can be rebound while the program runs, so it is filled in when the case runs and
    // not when the table is built.
    url.replace(QLatin1String("{R}"), UrlContants::BASE_URL());
    const auto r = MongoRestRequestHandler::resolve(attr(url, c.method));
    // The kind is asserted before the row is read, since the document row and the route row belong
    // to different kinds. A document address is settled by its prefix, so it has no row number to
    // compare.
    if (c.expectDoc) {
        ASSERT_EQ(r.kind, ResolvedRoute::Kind::DocPrefix) << c.url;
        EXPECT_STREQ(r.docRow->collection, c.expectDoc);
    } else if (c.expectSeq) {
        ASSERT_EQ(r.kind, ResolvedRoute::Kind::Row) << c.url;
        EXPECT_EQ(r.row->seq, c.expectSeq);
    } else {
        EXPECT_EQ(r.kind, ResolvedRoute::Kind::NotFound);
    }
    // Checked for unmatched addresses too. The foreign URL is cut like an operation name, at its
    // first slash: "https:" is the base and "/elsewhere.example/collections/users" is left as the
    // id.
    EXPECT_EQ(r.trailingId, QString::fromLatin1(c.trailingId));
}

// For an absolute collection URL the method picks the row: users gives row 3 on GET, row 9 on POST
// and nothing on PUT. For an operation name the name alone decides, so ADD_USER sent as GET is
// still row 9. Query text is cut off a document URL but stays part of a name, which is why
// GET_ALL_USERS?page=1 matches nothing. The last argument names each test after its case, so the
// names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    , RouteResolution,
    ::testing::Values(
        RouteCase{"AbsoluteUsersGetLists", "{R}/collections/users", HttpMethod::GET, 3, nullptr, ""},
        RouteCase{"AbsoluteUsersPostAdds", "{R}/collections/users", HttpMethod::POST, 9, nullptr, ""},
        RouteCase{"AbsoluteUsersPutMatchesNothing", "{R}/collections/users", HttpMethod::PUT, 0, nullptr, ""},
        RouteCase{"NamedAddUser", "ADD_USER", HttpMethod::GET, 9, nullptr, ""},
        RouteCase{"NamedUpdateUserWithId", "UPDATE_USER/u1", HttpMethod::PUT, 10, nullptr, "u1"},
        RouteCase{"AbsoluteProductDocument", "{R}/collections/products/docs/p1", HttpMethod::GET, 0, "products", "p1"},
        RouteCase{"AbsoluteReservationDocument", "{R}/collections/reservations/docs/r1?x=1", HttpMethod::PUT, 0, "reservations",
                  "r1"},
        RouteCase{"DashboardAccessNamedOnly", "UPDATE_BUSINESS_FEATURES_PERMISSIONS/b1", HttpMethod::PUT, 18, nullptr, "b1"},
        RouteCase{"AbsoluteOrdersListSenderSide", "{R}/collections/pos_orders", HttpMethod::GET, 23, nullptr, ""},
        RouteCase{"NamedReceiverOrders", "GET_ORDERS_BY_RECEIVER", HttpMethod::GET, 25, nullptr, ""},
        RouteCase{"AbsoluteBatch", "{R}/batch", HttpMethod::POST, 75, nullptr, ""},
        RouteCase{"NamedLocalRead", "GET_WAITLIST", HttpMethod::GET, 108, nullptr, ""},
        RouteCase{"AbsoluteLegacyStub", "{R}/legacy-stub/GET_APP_CONFIG", HttpMethod::GET, 1, nullptr, ""},
        RouteCase{"AbsoluteTablesPostCreates", "{R}/collections/restaurant_tables", HttpMethod::POST, 114, nullptr, ""},
        RouteCase{"NamedDeleteTable", "DELETE_TABLE/t1", HttpMethod::DELETE_, 117, nullptr, "t1"},
        RouteCase{"NamedApproveProduct", "APPROVE_PRODUCT/p9", HttpMethod::PUT, 123, nullptr, "p9"},
        RouteCase{"NamedWithQueryTextMatchesNothing", "GET_ALL_USERS?page=1", HttpMethod::GET, 0, nullptr, ""},
        RouteCase{"UnknownOperation", "NO_SUCH_OPERATION", HttpMethod::GET, 0, nullptr, ""},
        RouteCase{"ForeignUrl", "https://elsewhere.example/collections/users", HttpMethod::GET, 0, nullptr,
                  "/elsewhere.example/collections/users"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LegacyUrls, SplitRouteFollowsTheUrlShapes)
{
    const QString R = UrlContants::BASE_URL();
    // Each row is a URL, the route base cut from it and the id that followed. An id is one
    // segment: "collections/a/docs/b/c" has two after docs, so all of it stays in the base and the
    // id is empty. The customers search is a base of its own, so "search" is never read as a
    // customer id, while "search/0300" gives the id 0300. An absolute URL loses its query text,
    // and the root alone gives two empty parts.
    const std::tuple<QString, QString, QString> cases[] = {
        {R + "/collections/users/docs/u1?x=1", "collections/users/docs", "u1"},
        {R + "/collections/users/docs/", "collections/users/docs", ""},
        {R + "/collections/users", "collections/users", ""},
        {R + "/v1/customers/search", "v1/customers/search", ""},
        {R + "/v1/customers/search?q=1", "v1/customers/search", ""},
        {R + "/v1/customers", "v1/customers", ""},
        {R + "/v1/customers/c1?x=1", "v1/customers", "c1"},
        {"GET_ALL_USERS", "GET_ALL_USERS", ""},
        {"UPDATE_USER/u1?x=1", "UPDATE_USER", "u1?x=1"}, // a name keeps its query text
        {R + "/collections/a/docs/b/c", "collections/a/docs/b/c", ""},
        {R + "/v1/customers/search/0300", "v1/customers/search", "0300"},
        {R + "/v1/customers/c1", "v1/customers", "c1"},
        {R + "/v1/customers/c1/orders", "v1/customers/c1/orders", ""},
        {"UPDATE_BUSINESS_DASHBOARD_ACCESS/b1", "UPDATE_BUSINESS_DASHBOARD_ACCESS", "b1"},
        {R, "", ""}};
    // The URL is printed on failure, as all rows share this one line.
    for (const auto& [url, base, id] : cases)
        EXPECT_EQ(UrlContants::splitRoute(url), (MongoRouteParts{base, id})) << url.toStdString();
    // Every id travels as one encoded segment; only those that would address another resource
    // (an empty segment, a dot-segment) give no address.
    const struct {
        QString path, id;
        std::optional<QString> url;
    } docs[] = {
        {"businesses/b1/products", "p 1", R + "/collections/businesses%2Fb1%2Fproducts/docs/p%201"},
        {"users", "a/b", R + "/collections/users/docs/a%2Fb"},
        {"users", "x\n", R + "/collections/users/docs/x%0A"},
        {"users", " ", R + "/collections/users/docs/%20"},
        {"users", "a.b", R + "/collections/users/docs/a.b"},
        {"users", ".", std::nullopt},
        {"users", "..", std::nullopt},
        {"users", "", std::nullopt},
        {"", "u1", std::nullopt},
    };
    // The whole optional is compared, so a row that expects no address fails if any address is
    // built, and the other way round. A blank of one space is a usable id and becomes %20; the
    // empty text is not.
    for (const auto& d : docs)
        EXPECT_EQ(UrlContants::mongoCollectionDocUrl(d.path, d.id), d.url) << d.path.toStdString() << " " << d.id.toStdString();
}

TEST_F(GatewayTest, BatchGoesEndToEndWithNestedPathsInOneSegmentAndIncrementFieldsKept)
{
    backend.on("POST", "/api/batch", ScriptedReply::json(200, "{}"));
    // The three operations differ in how they must be rewritten. The first has its business id
    // trimmed and its updateFields renamed to data. The second keeps incrementFields under its own
    // name, so the back end can add to the field instead of overwriting it. The third names users,
    // which is not kept under a business, and its empty data is dropped.
    auto body = boost::json::parse(R"({"operations":[
        {"type":"update","collection":"products","businessId":" b1 ","documentId":"p1","updateFields":{"orderIndex":3}},
        {"type":"update","collection":"promo_codes","businessId":"b1","documentId":"c1","incrementFields":{"used":1}},
        {"type":"set","collection":"users","businessId":"b1","documentId":"u1","data":{}}]})");
    MongoRestRequestHandler gateway;
    // The wait can end without an answer, so the result is tested before its fields are read.
    auto r = await(gateway.handle(attr(QStringLiteral("EXECUTE_BATCH_OPERATION"), HttpMethod::POST, body)));
    ASSERT_TRUE(r && r->success) << r->toString().toStdString();
    auto seen = backend.requestsTo("POST", "/api/batch");
    ASSERT_EQ(seen.size(), 1u);
    // Parsed JSON is compared, so the order of keys in an object does not matter, but the order of
    // the operations does.
    EXPECT_EQ(boost::json::parse(seen[0].body), boost::json::parse(R"({"operations":[
        {"type":"update","collectionPath":"businesses/b1/products","docId":"p1","data":{"orderIndex":3}},
        {"type":"update","collectionPath":"businesses/b1/promo_codes","docId":"c1","incrementFields":{"used":1}},
        {"type":"set","collectionPath":"users","docId":"u1"}]})"));
    // This test holds no tokens, so no authorization is sent and the header reads as empty. The
    // business header does not depend on a token and is sent all the same.
    EXPECT_EQ(seen[0].header("authorization"), "");
    EXPECT_EQ(seen[0].header("x-business-id"), "b1");

    // A document of a nested collection travels with the path as one encoded segment.
    backend.on("GET", "/api/collections/businesses%2Fb1%2Fproducts/docs/p%201",
               ScriptedReply::json(200, R"({"exists":true,"data":{"name":"Tea"}})"));
    RequestAttr get = attr(UrlContants::BASE_URL() + QStringLiteral("/collections/products/docs/x"), HttpMethod::GET);
    // The path holds slashes and the id a space, so this address exercises both: the slashes
    // become %2F and the space %20. The function gives no address for an unusable id, hence the
    // check before the value is used.
    auto url = UrlContants::mongoCollectionDocUrl(QStringLiteral("businesses/b1/products"), QStringLiteral("p 1"));
    ASSERT_TRUE(url);
    // Sends the address as it was built, outside the gateway. The back end's reply is scripted for
    // the path in its encoded form, so the status 200 shows that the escapes arrive unchanged.
    // Decoded on the way, %2F would split the collection path into further segments.
    auto direct = await(remote::sendPlain({"GET", *url, {}, std::nullopt}));
    ASSERT_TRUE(direct && direct->response);
    EXPECT_EQ(direct->response->status, 200);
}

TEST_F(GatewayTest, UnknownOperationsFailAndLocalWriteStubsAreNotReportedAsDone)
{
    MongoRestRequestHandler gateway;
    // The name is in no route table, so the gateway answers by itself with a failure the user can
    // be shown; it neither throws nor sends anything.
    auto unknown = await(gateway.handle(attr(QStringLiteral("NO_SUCH_OPERATION"), HttpMethod::GET)));
    ASSERT_TRUE(unknown);
    EXPECT_FALSE(unknown->success);
    EXPECT_EQ(unknown->code, QStringLiteral("ROUTE_NOT_FOUND"));
    EXPECT_EQ(unknown->userMessage(), QStringLiteral("The requested route was not found."));

    // This operation has only a local row with an empty reply. Answering it with success would
    // tell the caller that an entry was stored when nothing was.
    auto write = await(gateway.handle(attr(QStringLiteral("ADD_TO_WAITLIST"), HttpMethod::POST)));
    ASSERT_TRUE(write);
    EXPECT_FALSE(write->success);

    // A local read may succeed, because an empty list under the expected key is an answer the
    // caller can show. The last check confirms that none of the three requests reached the back
    // end.
    auto read = await(gateway.handle(attr(QStringLiteral("GET_AVAILABLE_TIME_SLOTS"), HttpMethod::GET)));
    ASSERT_TRUE(read && read->success);
    EXPECT_EQ(read->data, boost::json::parse(R"({"AvailableSlots":[]})").as_object());
    EXPECT_TRUE(backend.requests().empty());
}

TEST_F(GatewayTest, ListsFilterByQueryAndUpdatesPatchTheBodyIdsDocument)
{
    backend.on("POST", "/api/collections/users/query", ScriptedReply::json(200, R"({"records":[{"id":"u1"}]})"));
    backend.on("PATCH", "/api/collections/reservations/docs/d7", ScriptedReply::json(200, "{}"));
    MongoRestRequestHandler gateway;
    RequestAttr list = attr(QStringLiteral("GET_ALL_USERS"), HttpMethod::GET);
    // Of the three parameters only businessId becomes a filter: the empty status and the loader
    // switch are left out. One remaining filter is enough to turn the list into a POST to the
    // query address.
    list.queryParams = boost::json::parse(R"({"businessId":"b1","status":"","showLoading":true})").as_object();
    auto l = await(gateway.handle(list));
    ASSERT_TRUE(l && l->success);
    EXPECT_EQ(l->data, boost::json::parse(R"({"Users":[{"id":"u1"}]})").as_object());
    auto q = backend.requestsTo("POST", "/api/collections/users/query");
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(boost::json::parse(q[0].body),
              boost::json::parse(R"({"filters":[{"field":"businessId","op":"==","value":"b1"}]})"));

    // The URL names d9 and the body d7, and the body's id wins. Only the content of updateFields
    // is sent, so neither the id nor the wrapper ends up as a field of the document.
    auto u = await(gateway.handle(attr(QStringLiteral("CANCEL_RESERVATION/d9"), HttpMethod::PUT,
                                       boost::json::parse(R"({"id":"d7","updateFields":{"status":"02"}})"))));
    ASSERT_TRUE(u && u->success) << u->toString().toStdString();
    auto p = backend.requestsTo("PATCH", "/api/collections/reservations/docs/d7");
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(boost::json::parse(p[0].body), boost::json::parse(R"({"status":"02"})"));
}

TEST_F(GatewayTest, DeleteCompletesOn200204And404AndFailsOnOtherStatuses)
{
    // A 404 counts as done because the document is absent either way, which lets a repeated delete
    // succeed. Not each 2xx is accepted: 201 is a failure here.
    const std::pair<int, bool> cases[] = {{200, true},  {204, true},  {404, true}, {201, false},
                                          {400, false}, {409, false}, {500, false}};
    MongoRestRequestHandler gateway;
    for (const auto& [status, done] : cases) {
        // A 204 reply carries no body.
        backend.on("DELETE", "/api/collections/restaurant_tables/docs/t%2F1",
                   ScriptedReply::json(status, status == 204 ? "" : "{}"));
        // The id comes from the body's tableId, t/1, and is encoded once to t%2F1, so the slash
        // stays inside one path segment.
        auto r = await(gateway.handle(
            attr(QStringLiteral("DELETE_TABLE/t%2F1"), HttpMethod::DELETE_, boost::json::parse(R"({"tableId":"t/1"})"))));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->success, done) << "status " << status;
    }
    // Seven statuses and seven requests: a failed delete, the 500 included, is sent once and not
    // repeated by the gateway.
    EXPECT_EQ(backend.requestsTo("DELETE", "/api/collections/restaurant_tables/docs/t%2F1").size(), std::size(cases));
}

// Stands in the place of the queue for writes made offline: it keeps what it is given in memory,
// so a test can read the stored payloads and set how the queue answers.
struct RecordingOfflineQueue final : OfflineMutationQueue {
    struct Item {
        QString entity;
        Operation op;
        boost::json::object payload;
    };
    std::vector<Item> items;
    // When false, an item is not kept and the enqueue answers false, as a store that could not
    // save the write would.
    bool storable = true;
    // When true, the queue reports writes still waiting, which makes an online write join them
    // instead of going out first.
    bool holding = false;
    bool enabled() const override { return true; }
    bool holdsWrites() const override { return holding; }
    // The arguments are taken by value because a coroutine may run on after the caller's own
    // objects are gone; the payload is then moved into the item without another copy.
    QCoro::Task<bool> enqueueSyncItem(QString entity, Operation op, boost::json::object payload) override
    {
        if (storable)
            items.push_back({entity, op, std::move(payload)});
        co_return storable;
    }
};

TEST_F(GatewayTest, OfflineWritesAreQueuedWithUserAndBusinessAndReadsAreRefused)
{
    auto queue = std::make_shared<RecordingOfflineQueue>();
    // Registered under the interface type, which is the type the request path looks it up by. From
    // here on an offline write has a queue to go to.
    fw::Registry::instance().put<OfflineMutationQueue>(queue);
    isConnectionAvailable().set(false);
    holdTokens(QStringLiteral("tok"), QStringLiteral("ref"), future());

    RequestAttr write = attr(QStringLiteral("UPDATE_USER/u9"), HttpMethod::PUT, boost::json::parse(R"({"name":"A"})"));
    // Adds the headers in place, the way a caller prepares a request before handing it over.
    ApiUtils::addAccessAndRefreshToken(write.headers);
    // The refresh token goes only to the calls that refresh: never into a legacy request's headers.
    EXPECT_EQ(write.headers.at("Authorization"), "Bearer tok");
    EXPECT_FALSE(write.headers.contains("refreshToken"));
    write.headers["refreshToken"] = "ref"; // as a caller might still set it
    auto w = await(ServerRequest::request(write));
    // A queued write is reported as a success although nothing was sent. Only the code
    // OFFLINE_QUEUED tells it from a write the back end has taken, so callers that need to know
    // must look at the code.
    ASSERT_TRUE(w && w->success);
    EXPECT_EQ(w->code, QStringLiteral("OFFLINE_QUEUED"));
    ASSERT_EQ(queue->items.size(), 1u);
    const auto& payload = queue->items[0].payload;
    EXPECT_EQ(queue->items[0].op, OfflineMutationQueue::Operation::Update);
    // Both tokens were in the request's headers, yet neither may be in the stored copy: a queued
    // payload can outlive the session whose tokens it would carry.
    EXPECT_FALSE(payload.at("headers").as_object().contains("Authorization"));
    EXPECT_FALSE(payload.at("headers").as_object().contains("refreshToken"));
    // The user, the business and the session epoch are stored with the write, since by the time it
    // is sent another user or business may be active. The epoch must be the one the token service
    // holds at the moment of queuing.
    EXPECT_EQ(payload.at("userId"), "u1");
    EXPECT_EQ(payload.at("businessId"), "b1");
    EXPECT_EQ(payload.at("sessionEpoch").as_string(), V1AuthTokenService::instance().sessionEpoch().toStdString());

    // The method is POST, but the operation only reads. Queuing it would be useless, as nobody
    // would be waiting for the answer later, so it is refused like the GET below and the queue
    // stays at one item.
    auto backup = await(ServerRequest::request(attr(QStringLiteral("GET_BACKUP_DOCUMENTS"), HttpMethod::POST)));
    ASSERT_TRUE(backup);
    EXPECT_FALSE(backup->success);
    EXPECT_EQ(backup->code, QStringLiteral("NETWORK_ERROR"));
    auto read = await(ServerRequest::request(attr(QStringLiteral("GET_ALL_USERS"), HttpMethod::GET)));
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->success);
    EXPECT_EQ(queue->items.size(), 1u);
    EXPECT_TRUE(backend.requests().empty());
}

// The named routes follow the root when it changes: the batch address worked out before the
// change must not outlive it, or a write made offline would be sent to a server that is gone and,
// as an address off the root, be taken for the backup read and refused instead of queued.
TEST_F(GatewayTest, NamedRoutesFollowAChangedRootAndAWriteMadeOfflineThereIsQueued)
{
    auto queue = std::make_shared<RecordingOfflineQueue>();
    fw::Registry::instance().put<OfflineMutationQueue>(queue);
    holdTokens(QStringLiteral("tok"), QStringLiteral("ref"), future());
    const QString before = UrlContants::BASE_URL();
    // Both addresses are read under the old root first. If the constants kept a value from their
    // first use, the checks after the change would still see the old root.
    ASSERT_TRUE(UrlContants::EXECUTE_BATCH_OPERATION().startsWith(before + QLatin1Char('/')));
    ASSERT_TRUE(UrlContants::GET_BACKUP_DOCUMENTS().startsWith(before + QLatin1Char('/')));

    const QString moved = QStringLiteral("http://127.0.0.1:9/api");
    ASSERT_TRUE(UrlContants::rebindFromApiRoot(moved));
    EXPECT_EQ(UrlContants::EXECUTE_BATCH_OPERATION(), moved + QStringLiteral("/batch"));
    EXPECT_TRUE(UrlContants::GET_BACKUP_DOCUMENTS().startsWith(moved + QLatin1Char('/')))
        << UrlContants::GET_BACKUP_DOCUMENTS().toStdString();

    isConnectionAvailable().set(false);
    // The flag says whether a POST to this address is stored or refused. The backup read is
    // recognised with and without query text; any other address sent as POST counts as a write,
    // even one under the former root.
    struct Case {
        QString url;
        bool queued;
    };
    const Case cases[] = {
        {UrlContants::EXECUTE_BATCH_OPERATION(), true},
        {UrlContants::GET_BACKUP_DOCUMENTS(), false}, // a read sent as POST
        {UrlContants::GET_BACKUP_DOCUMENTS() + QStringLiteral("?businessId=b1"), false},
        {before + QStringLiteral("/batch"), true}, // another server's address is still a write
    };
    // Counts the writes that should be stored so far: 1 after the first row, still 1 after the two
    // backup reads and 2 after the last. Comparing inside the loop shows which row added an item
    // too many or too few.
    size_t expected = 0;
    for (const Case& c : cases) {
        auto answer = await(ServerRequest::request(attr(c.url, HttpMethod::POST, boost::json::parse(R"({"operations":[]})"))));
        ASSERT_TRUE(answer) << c.url.toStdString();
        expected += c.queued ? 1 : 0;
        EXPECT_EQ(answer->code, c.queued ? QStringLiteral("OFFLINE_QUEUED") : QStringLiteral("NETWORK_ERROR"))
            << c.url.toStdString();
        EXPECT_EQ(queue->items.size(), expected) << c.url.toStdString();
    }
    ASSERT_EQ(queue->items.size(), 2u);
    // The queue files the write under the address it was asked for, here the batch address under
    // the new root.
    EXPECT_EQ(queue->items[0].entity, moved + QStringLiteral("/batch"));
    EXPECT_TRUE(backend.requests().empty());
    // The root is shared by the whole process, so it has to be put back, or later tests would
    // address a server that is not there. The line after it checks that the named route follows
    // this change as well.
    ASSERT_TRUE(UrlContants::rebindFromApiRoot(before));
    EXPECT_EQ(UrlContants::EXECUTE_BATCH_OPERATION(), before + QStringLiteral("/batch"));
}

// Online, a write goes behind the writes still waiting; a write the queue cannot store is never
// answered as queued.
TEST_F(GatewayTest, WritesJoinAWaitingQueueAndAreQueuedOnlyOnceStored)
{
    auto queue = std::make_shared<RecordingOfflineQueue>();
    fw::Registry::instance().put<OfflineMutationQueue>(queue);
    holdTokens(QStringLiteral("tok"), QStringLiteral("ref"), future());
    // The connection is up at this point, so the waiting writes are the only reason to queue. Sent
    // directly, this update could reach the back end before an older one for the same record and
    // then be overwritten by it.
    queue->holding = true;
    RequestAttr write = attr(QStringLiteral("UPDATE_USER/u9"), HttpMethod::PUT, boost::json::parse(R"({"name":"A"})"));
    auto queued = await(ServerRequest::request(write));
    ASSERT_TRUE(queued);
    EXPECT_EQ(queued->code, QStringLiteral("OFFLINE_QUEUED"));
    EXPECT_EQ(queue->items.size(), 1u);
    EXPECT_TRUE(backend.requests().empty());

    // Now the write has to be queued, but the queue cannot store it. The caller must get a failure
    // with a code of its own, since success would hide that the change is lost. The item count
    // stays at the one stored before.
    isConnectionAvailable().set(false);
    queue->storable = false;
    auto refused = await(ServerRequest::request(write));
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->success);
    EXPECT_EQ(refused->code, QStringLiteral("OFFLINE_QUEUE_FAILED"));
    EXPECT_EQ(queue->items.size(), 1u);
}

// What the rest of the program reads from the older request path: a success keeps its data and
// message, a failure its code and message, and the text shown for it stays the one the older
// response showed.
TEST_F(GatewayTest, TheAdapterKeepsWhatTheOlderResponseSaid)
{
    // The older response as it is fed to the adapter. The first row is a queued write, whose text
    // OFFLINE_QUEUED has to come through in the message; the last has neither code nor message and
    // still must give the user something to read.
    struct Row {
        const char* name;
        bool success;
        const char* data;
        const char* message;
        const char* code;
    } rows[] = {
        {"success keeps data and message", true, R"({"Users":[{"id":"u1"}]})", "OFFLINE_QUEUED", "OFFLINE_QUEUED"},
        {"failure with a known code", false, "{}", "No internet connection", "NETWORK_ERROR"},
        {"failure with an unknown code", false, "{}", "BATCH failed: 500", "500"},
        {"failure with neither code nor message", false, "{}", "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ServerResponse response;
        response.success = row.success;
        response.data = boost::json::parse(row.data).as_object();
        response.message = QString::fromLatin1(row.message);
        response.code = QString::fromLatin1(row.code);
        const auto result = ServerRequest::toApiResult(response);
        ASSERT_EQ(result.isSuccess(), row.success);
        // Successes and failures are checked apart because each result has only one side: a
        // success has data and message, a failure an error. The loop moves on after a success, so
        // error() is read for failures alone.
        if (row.success) {
            EXPECT_EQ(result.data().value_or(boost::json::object()), response.data);
            EXPECT_EQ(result.message().value_or(QString()), response.message);
            continue;
        }
        EXPECT_EQ(result.error()->code(), response.code);
        EXPECT_EQ(result.error()->message(), response.message);
        // Both objects work out the user's text from the same code and message, and the two must
        // agree. The check after it demands that the text is not blank, even for the row where
        // both inputs are empty.
        EXPECT_EQ(result.error()->userMessage(), response.userMessage());
        EXPECT_FALSE(result.error()->userMessage().trimmed().isEmpty());
    }

    // Through the request path itself: a read offline is refused, never queued.
    isConnectionAvailable().set(false);
    // call() is the variant that returns the adapted result, so this covers the offline rule and
    // the adapter in one pass.
    auto read = await(ServerRequest::call(attr(QStringLiteral("GET_ALL_USERS"), HttpMethod::GET)));
    ASSERT_TRUE(read && read->isFailure());
    EXPECT_EQ(read->error()->code(), QStringLiteral("NETWORK_ERROR"));
    EXPECT_TRUE(backend.requests().empty());
}

// Every named route, as the request it sends: one row per operation name with its action, its
// collection, its reply key, its id keys (the first one, given as a path parameter, wins over the
// id at the end of the URL) or the reply it gives without asking the back end.
enum class Act {
    // With no query parameters the collection is fetched whole by GET, and the records come back
    // under the row's reply key.
    List,
    // Reads one document by id; the answer is a list of one under the reply key.
    Get,
    // Checked just like Get here, because an id is given in both.
    GetOrList,
    // Asked for as POST, but sent as a PUT to the document's own address, so adding the same id
    // twice writes one document.
    Add,
    // Sends a single batch with one set operation per item and answers with an empty object.
    BulkAdd,
    // Changes the given fields by PATCH and leaves the rest of the document alone.
    Update,
    Delete,
    Batch,
    // Reads the one fixed document app_configs, so the request needs no id.
    ConfigRead,
    ConfigWrite,
    // Lists the sender side's orders. The collection can change to the copy one through the query,
    // which the order test further down covers.
    OrderListSender,
    // Lists the receivers' orders, which stay in their own collection in copy mode too.
    OrderListReceiver,
    // Sends what Update sends, but takes its collection from the order data mode in the query.
    OrderUpdate,
    // Answered without the back end. A reply with a key is given as it stands; an empty object
    // marks a write that must be refused.
    Local
};

// One operation name and all that its request and answer are built from, so the single test below
// can cover the whole table.
struct NamedRoute {
    // The route row's number. The two dashboard access names share number 18, so a number does not
    // identify one name.
    int seq;
    const char* name;
    Act act;
    const char* collection;
    // Empty where the answer carries no data of its own, as for updates, deletes and batches.
    const char* responseKey;
    const char* idKeys;     // comma-separated, in the order they are tried
    const char* fixedReply; // a local row's reply
};

// The collection a route reads need not be the one in its legacy address: GET_ORDERS_BY_RECEIVER
// reads receivers__orders here, while its constant points at pos_orders. Rows with id keys are the
// reads and deletes of a single document; updates have none, as their id comes from the body or
// the URL. A new operation needs a row here to be covered.
const NamedRoute kNamedRoutes[] = {
    {1, "GET_APP_CONFIG", Act::ConfigRead, "configurations", "AppConfig", "", R"()"},
    {2, "UPDATE_APP_CONFIG", Act::ConfigWrite, "configurations", "", "", R"()"},
    {3, "GET_ALL_USERS", Act::List, "users", "Users", "", R"()"},
    {4, "GET_USER_BY_ID", Act::GetOrList, "users", "Users", "userId,id", R"()"},
    {5, "GET_USERS_BY_BUSINESS_ID", Act::List, "users", "Users", "", R"()"},
    {6, "GET_USERS_BY_BUSINESS_AND_ROLE", Act::List, "users", "Users", "", R"()"},
    {7, "GET_USERS_BY_PHONE", Act::List, "users", "Users", "", R"()"},
    {8, "GET_USER_BY_LINKED_EMAIL_ID", Act::List, "users", "Users", "", R"()"},
    {9, "ADD_USER", Act::Add, "users", "Users", "", R"()"},
    {10, "UPDATE_USER", Act::Update, "users", "", "", R"()"},
    {11, "DELETE_USER", Act::Delete, "users", "", "userId,id", R"()"},
    {12, "DASHBOARD_GET_ALL_NEW_USERS", Act::List, "users", "Users", "", R"()"},
    {13, "GET_ALL_BUSINESSES", Act::List, "businesses", "Businesses", "", R"()"},
    {14, "GET_BUSINESSES_BY_LOCATION", Act::List, "businesses", "Businesses", "", R"()"},
    {15, "GET_BUSINESS_BY_ID", Act::GetOrList, "businesses", "Businesses", "businessId,id", R"()"},
    {16, "GET_BUSINESS_BY_PHONE", Act::List, "businesses", "Businesses", "", R"()"},
    {17, "ADD_BUSINESS", Act::Add, "businesses", "Businesses", "", R"()"},
    {18, "UPDATE_BUSINESS_DASHBOARD_ACCESS", Act::Update, "businesses", "", "", R"()"},
    {18, "UPDATE_BUSINESS_FEATURES_PERMISSIONS", Act::Update, "businesses", "", "", R"()"},
    {19, "UPDATE_BUSINESS", Act::Update, "businesses", "", "", R"()"},
    {20, "GET_ALL_PRODUCTS", Act::List, "products", "Products", "", R"()"},
    {21, "GET_PRODUCT_BY_ID", Act::Get, "products", "Products", "productId,id", R"()"},
    {22, "BULK_ADD_PRODUCTS", Act::BulkAdd, "products", "", "", R"()"},
    {23, "GET_ALL_ORDERS", Act::OrderListSender, "pos_orders", "Orders", "", R"()"},
    {24, "GET_ALL_ORDERS_IN_TMIME_RANGE", Act::OrderListSender, "pos_orders", "Orders", "", R"()"},
    {25, "GET_ORDERS_BY_RECEIVER", Act::OrderListReceiver, "receivers__orders", "Orders", "", R"()"},
    {26, "GET_ORDERS_BY_DELIVERY_PERSON", Act::OrderListSender, "pos_orders", "Orders", "", R"()"},
    {27, "GET_ORDERS_BY_PREPARING_PERSON", Act::OrderListSender, "pos_orders", "Orders", "", R"()"},
    {28, "GET_HOLD_ORDERS", Act::List, "order_hold_management", "HoldOrders", "", R"()"},
    {29, "CHANGE_ORDER_STATUS", Act::OrderUpdate, "pos_orders", "", "", R"()"},
    {30, "UPDATE_ORDER_SUMMARY", Act::Update, "orders_summary", "", "", R"()"},
    {31, "GET_ALL_CUSTOMERS", Act::List, "customers", "Customers", "", R"()"},
    {32, "GET_CUSTOMERS_BY_PHONES", Act::List, "customers", "Customers", "", R"()"},
    {33, "ADD_CUSTOMER", Act::Add, "customers", "Customers", "", R"()"},
    {34, "BULK_ADD_CUSTOMERS", Act::BulkAdd, "customers", "", "", R"()"},
    {35, "UPDATE_CUSTOMER", Act::Update, "customers", "", "", R"()"},
    {36, "DELETE_CUSTOMER", Act::Delete, "customers", "", "customerId,id", R"()"},
    {37, "GET_ALL_VENDORS", Act::List, "vendors", "Vendors", "", R"()"},
    {38, "ADD_VENDOR", Act::Add, "vendors", "Vendors", "", R"()"},
    {39, "UPDATE_VENDOR", Act::Update, "vendors", "", "", R"()"},
    {40, "DELETE_VENDOR", Act::Delete, "vendors", "", "vendorId,id", R"()"},
    {41, "GET_ALL_EXPENSES", Act::List, "expenses", "Expenses", "", R"()"},
    {42, "GET_ALL_EXPENSES_IN_DATE_RANGE", Act::List, "expenses", "Expenses", "", R"()"},
    {43, "ADD_NEW_EXPENSE", Act::Add, "expenses", "Expenses", "", R"()"},
    {44, "UPDATE_EXPENSE", Act::Update, "expenses", "", "", R"()"},
    {45, "GET_ALL_PROMO_CODES", Act::List, "promo_codes", "PromoCodes", "", R"()"},
    {46, "ADD_PROMO_CODE", Act::Add, "promo_codes", "PromoCodes", "", R"()"},
    {47, "UPDATE_PROMO_CODE", Act::Update, "promo_codes", "", "", R"()"},
    {48, "GET_PROMO_CODE_BY_CODE", Act::List, "promo_codes", "PromoCodes", "", R"()"},
    {49, "GET_PROMO_TOTAL", Act::List, "promo_code_usages", "PromoTotals", "", R"()"},
    {50, "GET_ALL_SHIPPING_ADDRESSES", Act::List, "shipping_addresses", "ShippingAddresses", "", R"()"},
    {51, "ADD_SHIPPING_ADDRESS", Act::Add, "shipping_addresses", "ShippingAddresses", "", R"()"},
    {52, "UPDATE_SHIPPING_ADDRESS", Act::Update, "shipping_addresses", "", "", R"()"},
    {53, "DELETE_SHIPPING_ADDRESS", Act::Delete, "shipping_addresses", "", "addressId,id", R"()"},
    {54, "GET_ALL_SHIFTS", Act::List, "shifts", "Shifts", "", R"()"},
    {55, "ADD_SHIFT", Act::Add, "shifts", "Shifts", "", R"()"},
    {56, "UPDATE_SHIFT", Act::Update, "shifts", "", "", R"()"},
    {57, "GET_ALL_ATTENDANCES", Act::List, "attendance", "Attendances", "", R"()"},
    {58, "ADD_ATTENDANCE", Act::Add, "attendance", "Attendances", "", R"()"},
    {59, "UPDATE_ATTENDANCE", Act::Update, "attendance", "", "", R"()"},
    {60, "GET_ALL_LEAVES", Act::List, "employee_leaves", "Leaves", "", R"()"},
    {61, "ADD_LEAVE", Act::Add, "employee_leaves", "Leaves", "", R"()"},
    {62, "UPDATE_LEAVE", Act::Update, "employee_leaves", "", "", R"()"},
    {63, "GET_ALL_PAYROLLS", Act::List, "payrolls", "Payrolls", "", R"()"},
    {64, "ADD_PAYROLL", Act::Add, "payrolls", "Payrolls", "", R"()"},
    {65, "UPDATE_PAYROLL", Act::Update, "payrolls", "", "", R"()"},
    {66, "GET_ALL_LEAVE_BALANCES", Act::List, "leave_balances", "LeaveBalances", "", R"()"},
    {67, "GET_LEAVE_BALANCE_BY_ID", Act::Get, "leave_balances", "LeaveBalances", "leaveBalanceId,id", R"()"},
    {68, "ADD_LEAVE_BALANCE", Act::Add, "leave_balances", "LeaveBalances", "", R"()"},
    {69, "UPDATE_LEAVE_BALANCE", Act::Update, "leave_balances", "", "", R"()"},
    {70, "DELETE_LEAVE_BALANCE", Act::Delete, "leave_balances", "", "leaveBalanceId,id", R"()"},
    {71, "GET_ATTENDANCE_WITH_LEAVES", Act::Local, "", "", "", R"({"Attendances":[],"Leaves":[]})"},
    {72, "GET_ALL_REVIEWS", Act::List, "reviews", "Reviews", "", R"()"},
    {73, "GET_ALL_COMPLAINTS", Act::List, "complaints", "Complaints", "", R"()"},
    {74, "ADD_COMPLAINT", Act::Add, "complaints", "Complaints", "", R"()"},
    {75, "EXECUTE_BATCH_OPERATION", Act::Batch, "", "", "", R"()"},
    {76, "GET_ALL_INVENTORY_HISTORY_IN_DATE_RANGE", Act::List, "inventory_history", "InventoryHistory", "", R"()"},
    {77, "GET_BACKUP_DOCUMENTS", Act::Local, "", "", "", R"({"BackupDocuments":[]})"},
    {78, "BACKUP_BUSINESS_COLLECTIONS", Act::Local, "", "", "", R"({})"},
    {79, "DELETE_DOCUMENTS_BY_FIELD", Act::Local, "", "", "", R"({})"},
    {80, "GET_FIREBASE_CUSTOM_TOKEN", Act::Local, "", "", "", R"({"customToken":""})"},
    {81, "REGISTER_DEVICE_TOKEN", Act::Local, "", "", "", R"({})"},
    {82, "LOGOUT_DEVICE", Act::Local, "", "", "", R"({})"},
    {83, "GET_DEVICE_TOKENS_FOR_USER", Act::Local, "", "", "", R"({"tokens":[]})"},
    {84, "GET_PRODUCTS_AND_DEALS", Act::Local, "", "", "", R"({"Products":[],"Deals":[],"Inventory":[]})"},
    {85, "GET_PRODUCTS_DEALS_AND_INVENTORY", Act::Local, "", "", "", R"({"Products":[],"Deals":[],"Inventory":[]})"},
    {86, "GET_PRODUCTS_WITH_INVENTORY_INFO", Act::Local, "", "", "", R"({"Products":[],"InventoryInfo":{}})"},
    {87, "GET_PRODUCTS_WITH_BUSINESSES", Act::Local, "", "", "", R"({"Products":[],"Businesses":[]})"},
    {88, "GET_USERS_AND_BUSINESSES", Act::Local, "", "", "", R"({"Users":[],"Businesses":[]})"},
    {89, "GET_INVENTORY_INFO", Act::Local, "", "", "", R"({"InventoryInfo":{}})"},
    {90, "GET_ORDERS_SUMMARY", Act::Local, "", "", "", R"({"OrdersSummary":[]})"},
    {91, "GET_ALL_RESERVATIONS", Act::List, "reservations", "Reservations", "", R"()"},
    {92, "CREATE_RESERVATION", Act::Add, "reservations", "Reservations", "", R"()"},
    {93, "GET_RESERVATION_BY_ID", Act::Get, "reservations", "Reservations", "reservationId,id", R"()"},
    {94, "UPDATE_RESERVATION", Act::Update, "reservations", "", "", R"()"},
    {95, "APPROVE_RESERVATION", Act::Update, "reservations", "", "", R"()"},
    {96, "REJECT_RESERVATION", Act::Update, "reservations", "", "", R"()"},
    {97, "CANCEL_RESERVATION", Act::Update, "reservations", "", "", R"()"},
    {98, "MARK_RESERVATION_SEATED", Act::Update, "reservations", "", "", R"()"},
    {99, "MARK_RESERVATION_FINISHED", Act::Update, "reservations", "", "", R"()"},
    {100, "MARK_RESERVATION_NO_SHOW", Act::Update, "reservations", "", "", R"()"},
    {101, "DELETE_RESERVATION", Act::Delete, "reservations", "", "reservationId,id", R"()"},
    {102, "GET_RESERVATION_SETTINGS", Act::Local, "", "", "", R"({"ReservationSettings":{}})"},
    {103, "CREATE_RESERVATION_SETTINGS", Act::Local, "", "", "", R"({})"},
    {104, "UPDATE_RESERVATION_SETTINGS", Act::Local, "", "", "", R"({})"},
    {105, "GET_AVAILABLE_TIME_SLOTS", Act::Local, "", "", "", R"({"AvailableSlots":[]})"},
    {106, "CHECK_TABLE_AVAILABILITY", Act::Local, "", "", "", R"({"AvailableSlots":[]})"},
    {107, "GET_RESERVATION_AVAILABILITY", Act::Local, "", "", "", R"({"AvailableSlots":[]})"},
    {108, "GET_WAITLIST", Act::Local, "", "", "", R"({"Waitlist":[]})"},
    {109, "ADD_TO_WAITLIST", Act::Local, "", "", "", R"({})"},
    {110, "REMOVE_FROM_WAITLIST", Act::Local, "", "", "", R"({})"},
    {111, "CONVERT_WAITLIST_TO_RESERVATION", Act::Local, "", "", "", R"({})"},
    {112, "GET_ALL_TABLES", Act::List, "restaurant_tables", "Tables", "", R"()"},
    {113, "GET_TABLE_BY_ID", Act::Get, "restaurant_tables", "Tables", "tableId,id", R"()"},
    {114, "CREATE_TABLE", Act::Add, "restaurant_tables", "Tables", "", R"()"},
    {115, "UPDATE_TABLE_STATUS", Act::Update, "restaurant_tables", "", "", R"()"},
    {116, "UPDATE_TABLE", Act::Update, "restaurant_tables", "", "", R"()"},
    {117, "DELETE_TABLE", Act::Delete, "restaurant_tables", "", "tableId,id", R"()"},
    {118, "APPROVE_BUSINESS", Act::Update, "businesses", "", "", R"()"},
    {119, "REJECT_BUSINESS", Act::Update, "businesses", "", "", R"()"},
    {120, "ACTIVATE_BUSINESS", Act::Update, "businesses", "", "", R"()"},
    {121, "DEACTIVATE_BUSINESS", Act::Update, "businesses", "", "", R"()"},
    {122, "TOGGLE_BUSINESS_STATUS", Act::Update, "businesses", "", "", R"()"},
    {123, "APPROVE_PRODUCT", Act::Update, "products", "", "", R"()"},
    {124, "REJECT_PRODUCT", Act::Update, "products", "", "", R"()"},
    {125, "UPDATE_PRODUCT_AVAILABILITY", Act::Update, "products", "", "", R"()"},
};

// Runs once per row of the table above, each time with a fresh fixture, so the request counts of
// one operation cannot leak into the next.
class NamedRoutes : public GatewayTest, public ::testing::WithParamInterface<NamedRoute> {};

TEST_P(NamedRoutes, SendWhatTheirActionSends)
{
    const NamedRoute& row = GetParam();
    const std::string c = row.collection;
    const std::string rk = row.responseKey;
    // Takes the part before the first comma: "userId,id" gives "userId", and a row without keys
    // gives an empty text.
    const QString firstIdKey = QString::fromLatin1(row.idKeys).section(QLatin1Char(','), 0, 0);
    // Two ids are in play. The URL always ends in x1, and where the row has an id key the same
    // request also names k1 as a path parameter. Expecting k1 in the path therefore proves that
    // the key beats the URL.
    const std::string doc = "/api/collections/" + c + "/docs/" + (firstIdKey.isEmpty() ? "x1" : "k1");
    RequestAttr req = attr(QString::fromLatin1(row.name), HttpMethod::GET);
    if (!firstIdKey.isEmpty())
        req.pathParams[firstIdKey.toStdString()] = "k1";
    // An empty method stands for no request at all. It is left so for local rows, and the checks
    // after the switch depend on it.
    std::string method;
    std::string path;
    std::string sentBody; // empty: no body expected
    std::string replyBody = "{}";
    std::string answer = "{}"; // the reply's data
    switch (row.act) {
    case Act::List:
    case Act::OrderListSender:
    case Act::OrderListReceiver:
        method = "GET", path = "/api/collections/" + c;
        replyBody = R"({"records":[{"n":1}]})";
        // Splicing in the reply key gives, for example, {"Users":[{"n":1}]} from the records
        // {"n":1}.
        answer = R"({")" + rk + R"(":[{"n":1}]})";
        break;
    case Act::Get:
    case Act::GetOrList:
        req.url += QStringLiteral("/x1");
        method = "GET", path = doc;
        replyBody = R"({"exists":true,"data":{"n":1}})";
        answer = R"({")" + rk + R"(":[{"n":1}]})";
        break;
    case Act::Add:
        req.requestType = HttpMethod::POST;
        req.body = boost::json::parse(R"({"id":"x1","n":1})");
        // An add writes to the address named by the body's id. The stored document gains a _docId
        // with the same value, and the answer repeats the stored document in a list with the id
        // beside it.
        method = "PUT", path = "/api/collections/" + c + "/docs/x1";
        sentBody = R"({"id":"x1","n":1,"_docId":"x1"})";
        answer = R"({")" + rk + R"(":[{"id":"x1","n":1,"_docId":"x1"}],"id":"x1"})";
        break;
    case Act::BulkAdd:
        req.requestType = HttpMethod::POST;
        req.body = boost::json::parse(R"({"items":[{"id":"x1","n":1}]})");
        method = "POST", path = "/api/batch";
        // Each item becomes one operation of the batch. Unlike the single add, the item's data is
        // sent as given, without a _docId.
        sentBody = R"({"operations":[{"type":"set","collectionPath":")" + c + R"(","docId":"x1","data":{"id":"x1","n":1}}]})";
        break;
    case Act::Update:
    case Act::OrderUpdate:
        req.url += QStringLiteral("/x1");
        req.requestType = HttpMethod::PUT;
        // Neither the body nor a parameter names an id, so the x1 at the end of the URL is used.
        // The body has no updateFields either and is sent whole as the change.
        req.body = boost::json::parse(R"({"n":1})");
        method = "PATCH", path = "/api/collections/" + c + "/docs/x1";
        sentBody = R"({"n":1})";
        break;
    case Act::Delete:
        req.url += QStringLiteral("/x1");
        req.requestType = HttpMethod::DELETE_;
        method = "DELETE", path = doc;
        break;
    case Act::Batch:
        req.requestType = HttpMethod::POST;
        // The operation names no business, so its collection path stays "users"; documentId is
        // renamed to docId on the way.
        req.body = boost::json::parse(R"({"operations":[{"type":"set","collection":"users","documentId":"x1","data":{"n":1}}]})");
        method = "POST", path = "/api/batch";
        sentBody = R"({"operations":[{"type":"set","collectionPath":"users","docId":"x1","data":{"n":1}}]})";
        break;
    case Act::ConfigRead:
        method = "GET", path = "/api/collections/configurations/docs/app_configs";
        replyBody = R"({"exists":true,"data":{"n":1}})";
        answer = R"({"AppConfig":{"n":1}})"; // never wrapped in a list
        break;
    case Act::ConfigWrite:
        req.requestType = HttpMethod::PUT;
        req.body = boost::json::parse(R"({"n":1})");
        // The configuration is replaced as a whole by PUT, not patched.
        method = "PUT", path = "/api/collections/configurations/docs/app_configs";
        sentBody = R"({"n":1})";
        break;
    // The method stays empty, so no reply is scripted and any request would be counted as a
    // failure below.
    case Act::Local: answer = row.fixedReply; break;
    }
    if (!method.empty())
        backend.on(method, path, ScriptedReply::json(200, replyBody));
    MongoRestRequestHandler gateway;
    auto r = await(gateway.handle(req));
    ASSERT_TRUE(r);
    // Only local rows with an empty reply come here. They end the test early, because the checks
    // after this block expect a success.
    if (row.act == Act::Local && answer == "{}") {
        // A write the gateway does not serve would be lost: it is refused, not reported as done.
        EXPECT_FALSE(r->success);
        EXPECT_EQ(r->code, QStringLiteral("NOT_SUPPORTED"));
        EXPECT_TRUE(backend.requests().empty());
        return;
    }
    ASSERT_TRUE(r->success) << r->toString().toStdString();
    EXPECT_EQ(r->data, boost::json::parse(answer).as_object());
    const auto seen = backend.requests();
    if (method.empty()) {
        EXPECT_TRUE(seen.empty());
        return;
    }
    // Exactly one request: an operation must not, for instance, read a document before it writes
    // it.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, method);
    EXPECT_EQ(seen[0].path, path);
    // For reads and deletes no body is compared, as an empty text here means that none is
    // expected.
    if (!sentBody.empty()) {
        EXPECT_EQ(boost::json::parse(seen[0].body), boost::json::parse(sentBody));
    }
}

// Test names look like 10_UPDATE_USER. The name part keeps them apart where two rows share a
// number.
INSTANTIATE_TEST_SUITE_P(, NamedRoutes, ::testing::ValuesIn(kNamedRoutes),
                         [](const auto& info) { return std::to_string(info.param.seq) + "_" + info.param.name; });

// The legacy operation URLs: each constant's address under the root, whatever its shape.
TEST(LegacyUrls, EveryConstantHasItsAddress)
{
    // Several operations have one address: ADD_USER and GET_ALL_USERS both point at
    // /collections/users, so only the method can tell them apart once a name has become a URL.
    // Operations on one document end in /docs, and the caller adds the slash and the id. Names
    // without a collection behind them get /legacy-stub/ and their own name, which keeps each of
    // those addresses distinct.
    const std::pair<const char*, const char*> constants[] = {
        {"ADD_ATTENDANCE", "/collections/attendance"},
        {"GET_ALL_ATTENDANCES", "/collections/attendance"},
        {"UPDATE_ATTENDANCE", "/collections/attendance/docs"},
        {"ADD_BUSINESS", "/collections/businesses"},
        {"GET_ALL_BUSINESSES", "/collections/businesses"},
        {"GET_BUSINESSES_BY_LOCATION", "/collections/businesses"},
        {"GET_BUSINESS_BY_PHONE", "/collections/businesses"},
        {"ACTIVATE_BUSINESS", "/collections/businesses/docs"},
        {"APPROVE_BUSINESS", "/collections/businesses/docs"},
        {"DEACTIVATE_BUSINESS", "/collections/businesses/docs"},
        {"GET_BUSINESS_BY_ID", "/collections/businesses/docs"},
        {"REJECT_BUSINESS", "/collections/businesses/docs"},
        {"TOGGLE_BUSINESS_STATUS", "/collections/businesses/docs"},
        {"UPDATE_BUSINESS", "/collections/businesses/docs"},
        {"ADD_COMPLAINT", "/collections/complaints"},
        {"GET_ALL_COMPLAINTS", "/collections/complaints"},
        {"ADD_CUSTOMER", "/collections/customers"},
        {"BULK_ADD_CUSTOMERS", "/collections/customers"},
        {"GET_ALL_CUSTOMERS", "/collections/customers"},
        {"GET_CUSTOMERS_BY_PHONES", "/collections/customers"},
        {"DELETE_CUSTOMER", "/collections/customers/docs"},
        {"UPDATE_CUSTOMER", "/collections/customers/docs"},
        {"ADD_LEAVE", "/collections/employee_leaves"},
        {"GET_ALL_LEAVES", "/collections/employee_leaves"},
        {"UPDATE_LEAVE", "/collections/employee_leaves/docs"},
        {"ADD_NEW_EXPENSE", "/collections/expenses"},
        {"GET_ALL_EXPENSES", "/collections/expenses"},
        {"GET_ALL_EXPENSES_IN_DATE_RANGE", "/collections/expenses"},
        {"UPDATE_EXPENSE", "/collections/expenses/docs"},
        {"GET_ALL_INVENTORY_HISTORY_IN_DATE_RANGE", "/collections/inventory_history"},
        {"ADD_LEAVE_BALANCE", "/collections/leave_balances"},
        {"GET_ALL_LEAVE_BALANCES", "/collections/leave_balances"},
        {"DELETE_LEAVE_BALANCE", "/collections/leave_balances/docs"},
        {"GET_LEAVE_BALANCE_BY_ID", "/collections/leave_balances/docs"},
        {"UPDATE_LEAVE_BALANCE", "/collections/leave_balances/docs"},
        {"GET_HOLD_ORDERS", "/collections/order_hold_management"},
        {"UPDATE_ORDER_SUMMARY", "/collections/orders_summary/docs"},
        {"ADD_PAYROLL", "/collections/payrolls"},
        {"GET_ALL_PAYROLLS", "/collections/payrolls"},
        {"UPDATE_PAYROLL", "/collections/payrolls/docs"},
        {"GET_ALL_ORDERS", "/collections/pos_orders"},
        {"GET_ALL_ORDERS_IN_TMIME_RANGE", "/collections/pos_orders"},
        {"GET_ORDERS_BY_DELIVERY_PERSON", "/collections/pos_orders"},
        {"GET_ORDERS_BY_PREPARING_PERSON", "/collections/pos_orders"},
        {"GET_ORDERS_BY_RECEIVER", "/collections/pos_orders"},
        {"CHANGE_ORDER_STATUS", "/collections/pos_orders/docs"},
        {"BULK_ADD_PRODUCTS", "/collections/products"},
        {"GET_ALL_PRODUCTS", "/collections/products"},
        {"APPROVE_PRODUCT", "/collections/products/docs"},
        {"GET_PRODUCT_BY_ID", "/collections/products/docs"},
        {"REJECT_PRODUCT", "/collections/products/docs"},
        {"UPDATE_PRODUCT_AVAILABILITY", "/collections/products/docs"},
        {"GET_PROMO_TOTAL", "/collections/promo_code_usages"},
        {"ADD_PROMO_CODE", "/collections/promo_codes"},
        {"GET_ALL_PROMO_CODES", "/collections/promo_codes"},
        {"GET_PROMO_CODE_BY_CODE", "/collections/promo_codes"},
        {"UPDATE_PROMO_CODE", "/collections/promo_codes/docs"},
        {"CREATE_RESERVATION", "/collections/reservations"},
        {"GET_ALL_RESERVATIONS", "/collections/reservations"},
        {"APPROVE_RESERVATION", "/collections/reservations/docs"},
        {"CANCEL_RESERVATION", "/collections/reservations/docs"},
        {"DELETE_RESERVATION", "/collections/reservations/docs"},
        {"GET_RESERVATION_BY_ID", "/collections/reservations/docs"},
        {"MARK_RESERVATION_FINISHED", "/collections/reservations/docs"},
        {"MARK_RESERVATION_NO_SHOW", "/collections/reservations/docs"},
        {"MARK_RESERVATION_SEATED", "/collections/reservations/docs"},
        {"REJECT_RESERVATION", "/collections/reservations/docs"},
        {"UPDATE_RESERVATION", "/collections/reservations/docs"},
        {"CREATE_TABLE", "/collections/restaurant_tables"},
        {"GET_ALL_TABLES", "/collections/restaurant_tables"},
        {"DELETE_TABLE", "/collections/restaurant_tables/docs"},
        {"GET_TABLE_BY_ID", "/collections/restaurant_tables/docs"},
        {"UPDATE_TABLE", "/collections/restaurant_tables/docs"},
        {"UPDATE_TABLE_STATUS", "/collections/restaurant_tables/docs"},
        {"GET_ALL_REVIEWS", "/collections/reviews"},
        {"ADD_SHIFT", "/collections/shifts"},
        {"GET_ALL_SHIFTS", "/collections/shifts"},
        {"UPDATE_SHIFT", "/collections/shifts/docs"},
        {"ADD_SHIPPING_ADDRESS", "/collections/shipping_addresses"},
        {"GET_ALL_SHIPPING_ADDRESSES", "/collections/shipping_addresses"},
        {"DELETE_SHIPPING_ADDRESS", "/collections/shipping_addresses/docs"},
        {"UPDATE_SHIPPING_ADDRESS", "/collections/shipping_addresses/docs"},
        {"ADD_USER", "/collections/users"},
        {"DASHBOARD_GET_ALL_NEW_USERS", "/collections/users"},
        {"GET_ALL_USERS", "/collections/users"},
        {"GET_USERS_BY_BUSINESS_AND_ROLE", "/collections/users"},
        {"GET_USERS_BY_BUSINESS_ID", "/collections/users"},
        {"GET_USERS_BY_PHONE", "/collections/users"},
        {"GET_USER_BY_LINKED_EMAIL_ID", "/collections/users"},
        {"DELETE_USER", "/collections/users/docs"},
        {"GET_USER_BY_ID", "/collections/users/docs"},
        {"UPDATE_USER", "/collections/users/docs"},
        {"ADD_VENDOR", "/collections/vendors"},
        {"GET_ALL_VENDORS", "/collections/vendors"},
        {"DELETE_VENDOR", "/collections/vendors/docs"},
        {"UPDATE_VENDOR", "/collections/vendors/docs"},
        {"ADD_TO_WAITLIST", "/legacy-stub/ADD_TO_WAITLIST"},
        {"BACKUP_BUSINESS_COLLECTIONS", "/legacy-stub/BACKUP_BUSINESS_COLLECTIONS"},
        {"CHECK_TABLE_AVAILABILITY", "/legacy-stub/CHECK_TABLE_AVAILABILITY"},
        {"CONVERT_WAITLIST_TO_RESERVATION", "/legacy-stub/CONVERT_WAITLIST_TO_RESERVATION"},
        {"CREATE_RESERVATION_SETTINGS", "/legacy-stub/CREATE_RESERVATION_SETTINGS"},
        {"DELETE_DOCUMENTS_BY_FIELD", "/legacy-stub/DELETE_DOCUMENTS_BY_FIELD"},
        {"GET_APP_CONFIG", "/legacy-stub/GET_APP_CONFIG"},
        {"GET_ATTENDANCE_WITH_LEAVES", "/legacy-stub/GET_ATTENDANCE_WITH_LEAVES"},
        {"GET_AVAILABLE_TIME_SLOTS", "/legacy-stub/GET_AVAILABLE_TIME_SLOTS"},
        {"GET_BACKUP_DOCUMENTS", "/legacy-stub/GET_BACKUP_DOCUMENTS"},
        {"GET_DEVICE_TOKENS_FOR_USER", "/legacy-stub/GET_DEVICE_TOKENS_FOR_USER"},
        {"GET_FIREBASE_CUSTOM_TOKEN", "/legacy-stub/GET_FIREBASE_CUSTOM_TOKEN"},
        {"GET_INVENTORY_INFO", "/legacy-stub/GET_INVENTORY_INFO"},
        {"GET_ORDERS_SUMMARY", "/legacy-stub/GET_ORDERS_SUMMARY"},
        {"GET_PRODUCTS_AND_DEALS", "/legacy-stub/GET_PRODUCTS_AND_DEALS"},
        {"GET_PRODUCTS_DEALS_AND_INVENTORY", "/legacy-stub/GET_PRODUCTS_DEALS_AND_INVENTORY"},
        {"GET_PRODUCTS_WITH_BUSINESSES", "/legacy-stub/GET_PRODUCTS_WITH_BUSINESSES"},
        {"GET_PRODUCTS_WITH_INVENTORY_INFO", "/legacy-stub/GET_PRODUCTS_WITH_INVENTORY_INFO"},
        {"GET_RESERVATION_AVAILABILITY", "/legacy-stub/GET_RESERVATION_AVAILABILITY"},
        {"GET_RESERVATION_SETTINGS", "/legacy-stub/GET_RESERVATION_SETTINGS"},
        {"GET_USERS_AND_BUSINESSES", "/legacy-stub/GET_USERS_AND_BUSINESSES"},
        {"GET_WAITLIST", "/legacy-stub/GET_WAITLIST"},
        {"LOGOUT_DEVICE", "/legacy-stub/LOGOUT_DEVICE"},
        {"REGISTER_DEVICE_TOKEN", "/legacy-stub/REGISTER_DEVICE_TOKEN"},
        {"REMOVE_FROM_WAITLIST", "/legacy-stub/REMOVE_FROM_WAITLIST"},
        {"UPDATE_APP_CONFIG", "/legacy-stub/UPDATE_APP_CONFIG"},
        {"UPDATE_RESERVATION_SETTINGS", "/legacy-stub/UPDATE_RESERVATION_SETTINGS"},
        {"EXECUTE_BATCH_OPERATION", "/batch"},
    };
    const QString R = UrlContants::BASE_URL();
    for (const auto& [name, path] : constants) {
        // Both halves are needed: the name must be known as a constant, and its address must be
        // the current root followed by the path in the table.
        EXPECT_TRUE(UrlContants::isLegacyName(QLatin1String(name))) << name;
        EXPECT_EQ(UrlContants::legacy(QLatin1String(name)), R + QLatin1String(path)) << name;
    }
    // Ties the table to its expected length, so a row dropped by accident fails the test instead
    // of silently going unchecked.
    EXPECT_EQ(std::size(constants), 124u);
    // The two dashboard-access names are route bases only, not constants.
    for (const char* name : {"UPDATE_BUSINESS_DASHBOARD_ACCESS", "UPDATE_BUSINESS_FEATURES_PERMISSIONS"}) {
        // These names still route an update of a business, as the named route table shows, but
        // they have no address to look up.
        EXPECT_FALSE(UrlContants::isLegacyName(QLatin1String(name)));
        EXPECT_TRUE(UrlContants::isBusinessDashboardAccessPatchBaseUrl(QLatin1String(name)));
    }
    EXPECT_FALSE(UrlContants::isBusinessDashboardAccessPatchBaseUrl(QStringLiteral("UPDATE_BUSINESS")));
    // The route base is the address without the root and its slash. Reading and adding customers
    // give the same base, so a base alone does not say which operation was meant.
    EXPECT_EQ(UrlContants::routeBase(UrlContants::legacy(QStringLiteral("GET_ALL_CUSTOMERS"))),
              QStringLiteral("collections/customers"));
    EXPECT_EQ(UrlContants::routeBase(UrlContants::legacy(QStringLiteral("ADD_CUSTOMER"))),
              QStringLiteral("collections/customers"));
    // A nested collection path is encoded as one segment in the query address, just as in a
    // document address, and the part after it stays a plain segment.
    EXPECT_EQ(UrlContants::mongoCollectionQueryUrl(QStringLiteral("businesses/b1/products")),
              R + QStringLiteral("/collections/businesses%2Fb1%2Fproducts/query"));
    EXPECT_EQ(UrlContants::mongoCollectionListUrl(QStringLiteral("a b")), R + QStringLiteral("/collections/a%20b"));
    // One URI component: only letters, digits and - _ . ! ~ * ' ( ) stay as they are.
    EXPECT_EQ(UrlContants::encodeComponent(QString::fromUtf8("aZ9-_.!~*'()/?&=+;:@#%$,\xC3\xA9 ")),
              QStringLiteral("aZ9-_.!~*'()%2F%3F%26%3D%2B%3B%3A%40%23%25%24%2C%C3%A9%20"));
}

// The absolute document URLs of the seventeen collections the gateway serves by method, before
// any route row: a read (the first id key wins over the URL's id), a write that changes the given
// fields, a delete, and a read without an id.
struct DocumentUrlRow {
    // The name whose legacy address is this collection's document address; it only serves to look
    // the address up, whatever operation the name stands for.
    const char* routeConstant;
    const char* collection;
    const char* responseKey;
    // The parameter that names the document ahead of the id in the URL.
    const char* firstIdKey;
    // True when a single document is answered as a list of one, false when it is answered as the
    // object itself. Callers read the two shapes differently, so the flag must match what they
    // expect.
    bool wrapGetList;
    // True when a read without an id lists the collection. Otherwise such a read is answered empty
    // without asking the back end.
    bool listOnEmptyId;
};

// Users and businesses are the two that fall back to a list, and orders_summary is the one
// answered as a plain object. The collection names are unique, which the test names rely on.
const DocumentUrlRow kDocumentUrlRows[] = {
    {"GET_USER_BY_ID", "users", "Users", "userId", true, true},
    {"GET_BUSINESS_BY_ID", "businesses", "Businesses", "businessId", true, true},
    {"GET_PRODUCT_BY_ID", "products", "Products", "productId", true, false},
    {"CHANGE_ORDER_STATUS", "pos_orders", "Orders", "orderId", true, false},
    {"UPDATE_ORDER_SUMMARY", "orders_summary", "OrdersSummary", "orderId", false, false},
    {"UPDATE_CUSTOMER", "customers", "Customers", "customerId", true, false},
    {"UPDATE_VENDOR", "vendors", "Vendors", "vendorId", true, false},
    {"UPDATE_SHIPPING_ADDRESS", "shipping_addresses", "ShippingAddresses", "addressId", true, false},
    {"UPDATE_SHIFT", "shifts", "Shifts", "shiftId", true, false},
    {"UPDATE_ATTENDANCE", "attendance", "Attendances", "attendanceId", true, false},
    {"UPDATE_LEAVE", "employee_leaves", "Leaves", "leaveId", true, false},
    {"UPDATE_PAYROLL", "payrolls", "Payrolls", "payrollId", true, false},
    {"GET_LEAVE_BALANCE_BY_ID", "leave_balances", "LeaveBalances", "leaveBalanceId", true, false},
    {"GET_RESERVATION_BY_ID", "reservations", "Reservations", "reservationId", true, false},
    {"GET_TABLE_BY_ID", "restaurant_tables", "Tables", "tableId", true, false},
    {"UPDATE_PROMO_CODE", "promo_codes", "PromoCodes", "promoCodeId", true, false},
    {"UPDATE_EXPENSE", "expenses", "Expenses", "expenseId", true, false},
};

// Gives each collection its own run, so a failure shows at once which collection is served
// wrongly.
class DocumentUrls : public GatewayTest, public ::testing::WithParamInterface<DocumentUrlRow> {};

TEST_P(DocumentUrls, AreServedByMethod)
{
    const DocumentUrlRow& row = GetParam();
    const std::string c = row.collection;
    const std::string rk = row.responseKey;
    // Looked up by name and then compared with the address built by hand. If a constant moved away
    // from its collection, the test would stop here and not go on to test another collection's
    // URL.
    const QString docs = UrlContants::legacy(QLatin1String(row.routeConstant));
    ASSERT_EQ(docs,
              UrlContants::BASE_URL() + QStringLiteral("/collections/") + QLatin1String(row.collection)
                  + QStringLiteral("/docs"));
    const std::string x1 = "/api/collections/" + c + "/docs/x1";
    const std::string k1 = "/api/collections/" + c + "/docs/k1";
    // Both documents give the same reply, so the data cannot tell which was read; the request
    // count for k1 does that further down.
    for (const std::string& path : {x1, k1})
        backend.on("GET", path, ScriptedReply::json(200, R"({"exists":true,"data":{"n":1}})"));
    backend.on("PATCH", x1, ScriptedReply::json(200, "{}"));
    backend.on("DELETE", x1, ScriptedReply::json(200, "{}"));
    backend.on("GET", "/api/collections/" + c, ScriptedReply::json(200, R"({"records":[{"n":2}]})"));
    // The expected answer is written once with the key "K", as a list or as a plain object
    // depending on the row.
    const boost::json::object one = boost::json::parse(row.wrapGetList ? R"({"K":[{"n":1}]})" : R"({"K":{"n":1}})").as_object();
    // Puts the value under "K" into a new object under the row's own reply key, so {"K":[{"n":1}]}
    // becomes {"Users":[{"n":1}]} for users.
    auto keyed = [&](const boost::json::object& o) {
        boost::json::object out;
        out[rk] = o.at("K");
        return out;
    };
    MongoRestRequestHandler gateway;

    // The query text behind the id must be cut off, or the document asked for would not be x1.
    auto read = await(gateway.handle(attr(docs + QStringLiteral("/x1?a=1"), HttpMethod::GET)));
    ASSERT_TRUE(read && read->success) << read->toString().toStdString();
    EXPECT_EQ(read->data, keyed(one));
    RequestAttr byKey = attr(docs + QStringLiteral("/x1"), HttpMethod::GET);
    // The URL still says x1, but the path parameter names k1 and must win.
    byKey.pathParams[row.firstIdKey] = "k1";
    auto keyRead = await(gateway.handle(byKey));
    ASSERT_TRUE(keyRead && keyRead->success);
    EXPECT_EQ(backend.requestsTo("GET", k1).size(), 1u);

    // PUT and POST mean the same on a document address: both change the given fields by PATCH, and
    // neither replaces the document. The answer to a write is an empty object.
    for (HttpMethod m : {HttpMethod::PUT, HttpMethod::POST}) {
        auto write = await(gateway.handle(attr(docs + QStringLiteral("/x1"), m, boost::json::parse(R"({"n":3})"))));
        ASSERT_TRUE(write && write->success) << write->toString().toStdString();
        EXPECT_EQ(write->data, boost::json::object());
    }
    const auto patches = backend.requestsTo("PATCH", x1);
    ASSERT_EQ(patches.size(), 2u);
    EXPECT_EQ(boost::json::parse(patches[0].body), boost::json::parse(R"({"n":3})"));
    // The request has neither parameters nor ids in its body, so the id at the end of the URL is
    // the one deleted.
    auto gone = await(gateway.handle(attr(docs + QStringLiteral("/x1"), HttpMethod::DELETE_)));
    ASSERT_TRUE(gone && gone->success);
    EXPECT_EQ(backend.requestsTo("DELETE", x1).size(), 1u);

    // The reads above are forgotten first, since the branches below count requests, and one of
    // them expects none at all.
    backend.clearRequests();
    auto noId = await(gateway.handle(attr(docs + QStringLiteral("/"), HttpMethod::GET)));
    ASSERT_TRUE(noId && noId->success);
    // With no id, users answers {"Users":[{"n":2}]} from a real listing. Products answers
    // {"Products":[]} and orders_summary {"OrdersSummary":{}} without a request, each in the shape
    // its callers read.
    if (row.listOnEmptyId) {
        EXPECT_EQ(noId->data, keyed(boost::json::parse(R"({"K":[{"n":2}]})").as_object()));
        EXPECT_EQ(backend.requestsTo("GET", "/api/collections/" + c).size(), 1u);
    } else {
        EXPECT_EQ(noId->data, keyed(boost::json::parse(row.wrapGetList ? R"({"K":[]})" : R"({"K":{}})").as_object()));
        EXPECT_TRUE(backend.requests().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(, DocumentUrls, ::testing::ValuesIn(kDocumentUrlRows),
                         [](const auto& info) { return std::string(info.param.collection); });

// The order lists read the collection their target names, with the sender or receiver id added
// to the query; every parameter, the copy switch included, is a filter. An order update goes to
// the sender side's collection; an absolute document URL of the orders is always "pos_orders".
TEST_F(GatewayTest, OrderListsAndUpdatesPickTheirCollectionFromTheQuery)
{
    // The lists on the sender side gain a businessId filter: from the query's own business id,
    // trimmed, or else from the sender id, so senderId s1 adds businessId s1. The receiver lists
    // gain _parentDocId with the receiver's id. The copy switch is read without regard to case and
    // moves sender lists and named status changes to pos_orders_copy.
    struct Case {
        const char* name;
        const char* url;
        HttpMethod method;
        const char* query;
        const char* sentPath;
        const char* filters; // null: no query body expected
    } cases[] = {
        {"sender in copy mode", "GET_ALL_ORDERS", HttpMethod::GET, R"({"senderId":"s1","orderDataMode":"copy"})",
         "/api/collections/pos_orders_copy/query",
         R"([{"field":"senderId","op":"==","value":"s1"},{"field":"orderDataMode","op":"==","value":"copy"},
             {"field":"businessId","op":"==","value":"s1"}])"},
        {"business id before sender id, trimmed", "GET_ORDERS_BY_DELIVERY_PERSON", HttpMethod::GET,
         R"({"senderInfoId":"s2","businessId":" b1 "})", "/api/collections/pos_orders/query",
         R"([{"field":"senderInfoId","op":"==","value":"s2"},{"field":"businessId","op":"==","value":"b1"}])"},
        {"receiver by its info id", "GET_ORDERS_BY_RECEIVER", HttpMethod::GET, R"({"receiverInfoId":"r1"})",
         "/api/collections/receivers__orders/query",
         R"([{"field":"receiverInfoId","op":"==","value":"r1"},{"field":"_parentDocId","op":"==","value":"r1"}])"},
        {"receiver in copy mode stays with the receivers", "GET_ORDERS_BY_RECEIVER", HttpMethod::GET,
         R"({"receiverId":"r2","orderDataMode":"copy"})", "/api/collections/receivers__orders/query",
         R"([{"field":"receiverId","op":"==","value":"r2"},{"field":"orderDataMode","op":"==","value":"copy"},
             {"field":"_parentDocId","op":"==","value":"r2"}])"},
        {"status change in copy mode, any case", "CHANGE_ORDER_STATUS/o1", HttpMethod::PUT, R"({"orderDataMode":"COPY"})",
         "/api/collections/pos_orders_copy/docs/o1", nullptr},
        {"status change", "CHANGE_ORDER_STATUS/o1", HttpMethod::PUT, "{}", "/api/collections/pos_orders/docs/o1", nullptr},
        {"absolute status change ignores the copy switch", "{R}/collections/pos_orders/docs/o1", HttpMethod::PUT,
         R"({"orderDataMode":"copy"})", "/api/collections/pos_orders/docs/o1", nullptr},
    };
    MongoRestRequestHandler gateway;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearRequests();
        // The filters column tells the two kinds of row apart: a list with filters is a POST to
        // the query address, an order update a PATCH to the document.
        const std::string method = c.filters ? "POST" : "PATCH";
        backend.on(method, c.sentPath, ScriptedReply::json(200, R"({"records":[]})"));
        QString url = QString::fromLatin1(c.url);
        url.replace(QLatin1String("{R}"), UrlContants::BASE_URL());
        // The list rows get this body too, and none of their expected filters mentions a status:
        // the filters come from the query parameters alone.
        RequestAttr req = attr(url, c.method, boost::json::parse(R"({"status":"02"})"));
        req.queryParams = boost::json::parse(c.query).as_object();
        auto r = await(gateway.handle(req));
        ASSERT_TRUE(r && r->success) << r->toString().toStdString();
        const auto seen = backend.requests();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].method, method);
        EXPECT_EQ(seen[0].path, c.sentPath);
        if (c.filters) {
            // The filters are compared as an array, so their order counts: the given parameters
            // first, in their own order, and the added id last.
            EXPECT_EQ(boost::json::parse(seen[0].body), boost::json::parse(std::string(R"({"filters":)") + c.filters + "}"));
            EXPECT_EQ(r->data, boost::json::parse(R"({"Orders":[]})").as_object());
        } else {
            EXPECT_EQ(boost::json::parse(seen[0].body), boost::json::parse(R"({"status":"02"})"));
        }
    }
}

// What a list sends as filters: values unchanged (a number stays a number, null is a value),
// empty texts and the loader switch left out; with nothing left the collection is listed whole.
TEST_F(GatewayTest, ListFiltersKeepValuesAndAnEmptyQueryListsTheCollection)
{
    backend.on("POST", "/api/collections/order_hold_management/query", ScriptedReply::json(200, R"({"records":[{"n":1}]})"));
    // This reply has no "records" on purpose for the second half of the test, where it must be
    // read as an empty list and not as a fault.
    backend.on("GET", "/api/collections/order_hold_management", ScriptedReply::json(200, R"({})"));
    MongoRestRequestHandler gateway;
    RequestAttr filtered = attr(QStringLiteral("GET_HOLD_ORDERS"), HttpMethod::GET);
    // Five parameters, three of which survive. The 4 stays a number, because as the text "4" it
    // would not equal a stored number. Null asks for documents whose note is null, and true is
    // sent as a boolean. The loader switch is dropped even when false, since it is an instruction
    // to the client and no field of a document.
    filtered.queryParams =
        boost::json::parse(R"({"tableNo":4,"note":null,"status":"","showLoading":false,"open":true})").as_object();
    auto f = await(gateway.handle(filtered));
    ASSERT_TRUE(f && f->success);
    EXPECT_EQ(f->data, boost::json::parse(R"({"HoldOrders":[{"n":1}]})").as_object());
    const auto q = backend.requestsTo("POST", "/api/collections/order_hold_management/query");
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(boost::json::parse(q[0].body), boost::json::parse(R"({"filters":[{"field":"tableNo","op":"==","value":4},
        {"field":"note","op":"==","value":null},{"field":"open","op":"==","value":true}]})"));

    RequestAttr whole = attr(QStringLiteral("GET_HOLD_ORDERS"), HttpMethod::GET);
    // Both parameters are of the kind that is left out, so no filter remains and the request is a
    // plain GET of the collection.
    whole.queryParams = boost::json::parse(R"({"showLoading":true,"status":""})").as_object();
    auto w = await(gateway.handle(whole));
    ASSERT_TRUE(w && w->success);
    EXPECT_EQ(w->data, boost::json::parse(R"({"HoldOrders":[]})").as_object()); // no "records": an empty list
    EXPECT_EQ(backend.requestsTo("GET", "/api/collections/order_hold_management").size(), 1u);
}

// An add stores its document under the body's id, else its "_docId", else the clock's
// milliseconds (each add of one millisecond a number of its own); a null "id" stays in the
// document as it was given.
TEST_F(GatewayTest, AddsStoreUnderTheBodysIdOrTheClocksMilliseconds)
{
    // Holds the time still for the test, so the ids made from the clock are known in advance.
    fw::ScopedVirtualClock clock;
    const QDateTime at(QDate(2031, 5, 6), QTime(7, 8, 9, 250), Qt::UTC);
    clock->setNow(at);
    const std::string ms = std::to_string(at.toMSecsSinceEpoch());
    // The second add without an id happens in the same frozen millisecond and must take the next
    // number, or it would overwrite the first document.
    const std::string next = std::to_string(at.toMSecsSinceEpoch() + 1);
    // The order of the rows matters: the first add takes the clock's number and the second the one
    // after it. The other two show that the address and the document may differ: a null id is kept
    // while "d1" gives the address, and the number 7 stays a number in the document while the
    // address and _docId use the text "7".
    struct Case {
        const char* name;
        const char* body;
        std::string docId;
        std::string stored;
    } cases[] = {
        {"no id", R"({"n":1})", ms, R"({"n":1,"_docId":")" + ms + R"(","id":")" + ms + R"("})"},
        {"no id in the same millisecond", R"({"n":2})", next, R"({"n":2,"_docId":")" + next + R"(","id":")" + next + R"("})"},
        {"a null id", R"({"id":null,"_docId":"d1"})", "d1", R"({"id":null,"_docId":"d1"})"},
        {"a numeric id", R"({"id":7})", "7", R"({"id":7,"_docId":"7"})"},
    };
    MongoRestRequestHandler gateway;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearRequests();
        backend.on("PUT", "/api/collections/shifts/docs/" + c.docId, ScriptedReply::json(200, "{}"));
        auto r = await(gateway.handle(attr(QStringLiteral("ADD_SHIFT"), HttpMethod::POST, boost::json::parse(c.body))));
        ASSERT_TRUE(r && r->success) << r->toString().toStdString();
        const auto seen = backend.requests();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].path, "/api/collections/shifts/docs/" + c.docId);
        EXPECT_EQ(boost::json::parse(seen[0].body), boost::json::parse(c.stored));
        // The answer holds the document as it was stored, generated id included, and repeats the
        // id beside the list, so the caller can learn the id of a record it added without one.
        EXPECT_EQ(r->data, boost::json::parse(R"({"Shifts":[)" + c.stored + R"(],"id":")" + c.docId + R"("})").as_object());
    }
}

// Each operation's failure, as the gateway words it: the back end's status, or the missing id
// (then nothing is sent). Every failure carries the gateway's one failure code.
TEST_F(GatewayTest, FailuresNameTheOperationAndTheStatus)
{
    // The accepted statuses are narrow: an add or a configuration write answered with 201 fails,
    // and so does an update answered with 204. The wording separates a plain listing (GET) from a
    // filtered one (QUERY), and a missing id has a text of its own without a status.
    struct Case {
        const char* url;
        HttpMethod method;
        const char* body;
        const char* query;
        const char* sentMethod; // null: nothing is sent
        const char* sentPath;
        int status;
        const char* message;
    } cases[] = {
        {"GET_TABLE_BY_ID/t1", HttpMethod::GET, "{}", "{}", "GET", "/api/collections/restaurant_tables/docs/t1", 500,
         "GET restaurant_tables/t1 failed: 500"},
        {"GET_ALL_TABLES", HttpMethod::GET, "{}", "{}", "GET", "/api/collections/restaurant_tables", 500,
         "GET restaurant_tables failed: 500"},
        {"GET_ALL_TABLES", HttpMethod::GET, "{}", R"({"businessId":"b1"})", "POST", "/api/collections/restaurant_tables/query",
         400, "QUERY restaurant_tables failed: 400"},
        {"CREATE_TABLE", HttpMethod::POST, R"({"id":"t1"})", "{}", "PUT", "/api/collections/restaurant_tables/docs/t1", 201,
         "ADD restaurant_tables failed: 201"},
        {"UPDATE_TABLE/t1", HttpMethod::PUT, R"({"n":1})", "{}", "PATCH", "/api/collections/restaurant_tables/docs/t1", 204,
         "UPDATE restaurant_tables/t1 failed: 204"},
        {"UPDATE_TABLE", HttpMethod::PUT, R"({"n":1})", "{}", nullptr, "", 0, "UPDATE restaurant_tables: no document ID"},
        {"DELETE_TABLE/t1", HttpMethod::DELETE_, "{}", "{}", "DELETE", "/api/collections/restaurant_tables/docs/t1", 409,
         "DELETE restaurant_tables/t1 failed: 409"},
        {"DELETE_TABLE", HttpMethod::DELETE_, "{}", "{}", nullptr, "", 0, "DELETE restaurant_tables: no document ID"},
        {"UPDATE_APP_CONFIG", HttpMethod::PUT, R"({"n":1})", "{}", "PUT", "/api/collections/configurations/docs/app_configs", 201,
         "PUT configurations/app_configs failed: 201"},
        {"BULK_ADD_PRODUCTS", HttpMethod::POST, R"({"products":[{"id":"p1"}]})", "{}", "POST", "/api/batch", 400,
         "BULK ADD products failed: 400"},
        // No items still goes as a batch (of none) and is answered by its status.
        {"BULK_ADD_PRODUCTS", HttpMethod::POST, R"({"products":[]})", "{}", "POST", "/api/batch", 400,
         "BULK ADD products failed: 400"},
        {"EXECUTE_BATCH_OPERATION", HttpMethod::POST, R"({"operations":[]})", "{}", "POST", "/api/batch", 400,
         "BATCH failed: 400"},
    };
    MongoRestRequestHandler gateway;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        backend.clearRequests();
        // A reply is scripted only where a request is expected; a 204 is given no body, as HTTP
        // demands.
        if (c.sentMethod)
            backend.on(c.sentMethod, c.sentPath, ScriptedReply::json(c.status, c.status == 204 ? "" : "{}"));
        RequestAttr req = attr(QString::fromLatin1(c.url), c.method, boost::json::parse(c.body));
        req.queryParams = boost::json::parse(c.query).as_object();
        auto r = await(gateway.handle(req));
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->success);
        EXPECT_EQ(r->message.toStdString(), c.message);
        // The code does not repeat the back end's status: a 409 on a delete is named in the
        // message, while the code is still 500. Whoever needs the real status finds it only in the
        // text.
        EXPECT_EQ(r->code.toStdString(), "500");
        const auto seen = backend.requests();
        ASSERT_EQ(seen.size(), c.sentMethod ? 1u : 0u);
        if (c.sentMethod) {
            EXPECT_EQ(seen[0].method, c.sentMethod);
            EXPECT_EQ(seen[0].path, c.sentPath);
        }
    }
}

TEST_F(GatewayTest, ABulkAddWithoutItemsSendsAnEmptyBatch)
{
    backend.on("POST", "/api/batch", ScriptedReply::json(200, "{}"));
    MongoRestRequestHandler gateway;
    // The items may come under "products" or under "items". Both empty lists and a body with
    // neither key give the same batch of no operations, and a 200 for it is a success.
    for (const char* body : {R"({"products":[]})", R"({"items":[]})", "{}"}) {
        SCOPED_TRACE(body);
        backend.clearRequests();
        auto r = await(gateway.handle(attr(QStringLiteral("BULK_ADD_PRODUCTS"), HttpMethod::POST, boost::json::parse(body))));
        ASSERT_TRUE(r);
        EXPECT_TRUE(r->success);
        const auto sent = backend.requestsTo("POST", "/api/batch");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(boost::json::parse(sent[0].body), boost::json::parse(R"({"operations":[]})"));
    }
}

// A fault of the exchange is answered, never thrown: the gateway's words with the fault's, and
// the loader a request raised is lowered again.
TEST_F(GatewayTest, FaultsOfTheExchangeAreAnsweredAndTheLoaderIsLoweredAgain)
{
    // The status is 200 but the text is no JSON, so the fault appears only when the body is
    // parsed.
    backend.on("GET", "/api/collections/configurations/docs/app_configs", ScriptedReply::json(200, "not json"));
    backend.on("POST", "/api/batch", ScriptedReply::json(200, "{}"));
    MongoRestRequestHandler gateway;
    // Operations of the wrong type, an object or a list holding a number, are faults, whereas
    // leaving the key out means an empty batch and succeeds. Only the start of the message is
    // fixed, because the rest is the fault's own text.
    struct Case {
        const char* url;
        HttpMethod method;
        const char* body;
        bool success;
        const char* messageStart;
    } cases[] = {
        {"GET_APP_CONFIG", HttpMethod::GET, "{}", false, "MongoRestRequestHandler error: "},
        {"EXECUTE_BATCH_OPERATION", HttpMethod::POST, R"({"operations":{}})", false, "MongoRestRequestHandler error: "},
        {"EXECUTE_BATCH_OPERATION", HttpMethod::POST, R"({"operations":[1]})", false, "MongoRestRequestHandler error: "},
        {"EXECUTE_BATCH_OPERATION", HttpMethod::POST, R"({})", true, "success"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // The counters run on through the whole test, so each round compares with the values it
        // started from.
        const int shown = loaderShown;
        const int hidden = loaderHidden;
        RequestAttr req = attr(QString::fromLatin1(c.url), c.method, boost::json::parse(c.body));
        // Asks for the loader, which is off by default in these requests.
        req.isDialogRequired = true;
        auto r = await(gateway.handle(req));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->success, c.success);
        EXPECT_TRUE(r->message.startsWith(QString::fromLatin1(c.messageStart))) << r->message.toStdString();
        EXPECT_EQ(r->code.toStdString(), c.success ? "200" : "500");
        // One raise and one lowering per request, after a fault as after a success. A missed
        // lowering would leave the loader on the screen with nothing left to remove it.
        EXPECT_EQ(loaderShown, shown + 1);
        EXPECT_EQ(loaderHidden, hidden + 1);
    }
    // Only the batch without operations reached the back end, with an empty list.
    const auto sent = backend.requestsTo("POST", "/api/batch");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(boost::json::parse(sent[0].body), boost::json::parse(R"({"operations":[]})"));
    // Without the flag no loader is raised.
    const int shown = loaderShown;
    // A local read, and without the flag, so the counter must stay where it was.
    auto quiet = await(gateway.handle(attr(QStringLiteral("GET_WAITLIST"), HttpMethod::GET)));
    ASSERT_TRUE(quiet && quiet->success);
    EXPECT_EQ(loaderShown, shown);
}

// The collection path of a batch operation: a business-scoped collection named with its business
// goes under that business; any other collection, or a path that already holds "/", is kept.
TEST(BatchOperations, NormaliseTheirCollectionPathAndData)
{
    // The rows pin the defaults and the order of choice. A missing type becomes "set", a missing
    // document id an empty text, and documentId is preferred to docId, so n1 wins over n2. A
    // collectionPath without a slash is treated like a collection name and goes under its
    // business. A blank business id leaves even a scoped collection at the top level. Empty data
    // is dropped.
    struct Case {
        const char* op;
        const char* normalised;
    } cases[] = {
        {R"({"type":"update","collection":"products","businessId":" b1 ","documentId":"p1","updateFields":{"orderIndex":3}})",
         R"({"type":"update","collectionPath":"businesses/b1/products","docId":"p1","data":{"orderIndex":3}})"},
        {R"({"collection":"users","businessId":"b1","documentId":"u1","data":{}})",
         R"({"type":"set","collectionPath":"users","docId":"u1"})"},
        {R"({"collectionPath":"receivers/r1/orders","businessId":"b1","docId":"o1","data":{"a":1}})",
         R"({"type":"set","collectionPath":"receivers/r1/orders","docId":"o1","data":{"a":1}})"},
        {R"({"collectionPath":"my_order_notifications","businessId":"b2"})",
         R"({"type":"set","collectionPath":"businesses/b2/my_order_notifications","docId":""})"},
        {R"({"type":"delete","collection":" promo_code_usages ","businessId":"","documentId":"c1"})",
         R"({"type":"delete","collectionPath":"promo_code_usages","docId":"c1"})"},
        {R"({"collection":"orderNotifications","businessId":"b3","documentId":"n1","docId":"n2"})",
         R"({"type":"set","collectionPath":"businesses/b3/orderNotifications","docId":"n1"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        EXPECT_EQ(boost::json::value(MongoBatchUtils::normalizeOperation(boost::json::parse(c.op).as_object())),
                  boost::json::parse(c.normalised));
    }
    // Names are matched whole and with their case: "orders" is kept under the business, while
    // pos_orders in the list below is not.
    const char* scoped[] = {"products",
                            "vendors",
                            "orders",
                            "reservations",
                            "business_reservation_notifications",
                            "expenses",
                            "promo_codes",
                            "promo_usage_tracking",
                            "promo_code_usages",
                            "orderNotifications",
                            "appOrderNotifications",
                            "my_order_notifications"};
    for (const char* name : scoped) {
        boost::json::object op{{"collection", name}, {"businessId", "b"}};
        EXPECT_EQ(MongoBatchUtils::resolveCollectionPath(op), QStringLiteral("businesses/b/") + QLatin1String(name));
    }
    // A business id is given here as well and must be ignored, as these collections live at the
    // top level. Putting them under a business would write to documents the lists never read.
    for (const char* name : {"users", "businesses", "customers", "pos_orders", "restaurant_tables"}) {
        boost::json::object op{{"collection", name}, {"businessId", "b"}};
        EXPECT_EQ(MongoBatchUtils::resolveCollectionPath(op), QLatin1String(name));
    }
}

// A parked-request queue that records how each request was parked and answers at once.
struct RecordingParkedQueue final : ParkedRequestQueue {
    std::vector<std::string> parked; // "read <url>" or "write <url>"
    QCoro::Task<Result> queueRequest(std::function<QCoro::Task<Result>()>) override
    {
        // A read arrives as a callback that would repeat it. The callback is not run and tells no
        // address, so just the word is noted; the fixed answer lets the test see that the caller
        // got the queue's result.
        parked.push_back("read");
        co_return Result::success(boost::json::object{{"replayed", true}}, QStringLiteral("ok"));
    }
    // A write arrives as the request itself, not as a callback, so its address can be noted.
    QCoro::Task<Result> queueWrite(RequestAttr attr) override
    {
        parked.push_back("write " + attr.url.toStdString());
        co_return Result::success(boost::json::object{{"replayed", true}}, QStringLiteral("ok"));
    }
};

// Offline, the desktop's queue takes the writes (POST, PUT, DELETE) with their operation and the
// method's bare name; everything else, and every request while the desktop's queue is off, waits
// in the no-internet queue: a read (the backup read sent as POST too) as a read, a write as a kept
// write.
TEST_F(GatewayTest, OfflineRequestsAreQueuedOrParkedByMethodAndSetting)
{
    auto queue = std::make_shared<RecordingOfflineQueue>();
    auto parked = std::make_shared<RecordingParkedQueue>();
    // With this queue registered an offline read can wait for the connection. In the earlier
    // tests, which register none, the same read is refused with NETWORK_ERROR.
    fw::Registry::instance().put<ParkedRequestQueue>(parked);
    // Puts a switch in front of the recording queue, whose own enabled() always says yes. Storing
    // is passed on, so the items can still be read from the inner queue.
    struct Toggle final : OfflineMutationQueue {
        std::shared_ptr<RecordingOfflineQueue> inner;
        bool on = true;
        bool enabled() const override { return on; }
        QCoro::Task<bool> enqueueSyncItem(QString entity, Operation op, boost::json::object payload) override
        {
            return inner->enqueueSyncItem(std::move(entity), op, std::move(payload));
        }
    };
    auto toggle = std::make_shared<Toggle>();
    toggle->inner = queue;
    fw::Registry::instance().put<OfflineMutationQueue>(toggle);
    isConnectionAvailable().set(false);
    using Op = OfflineMutationQueue::Operation;
    // The operation and the request type are compared only for rows whose outcome is "queued"; in
    // the other rows they are fillers. An upload is parked like a read although it sends data,
    // since the desktop's queue takes only POST, PUT and DELETE.
    struct Case {
        const char* url;
        HttpMethod method;
        bool desktopQueueOn;
        const char* outcome; // "queued", or how the no-internet queue took it
        Op op;
        const char* requestType;
    } cases[] = {
        {"ADD_USER", HttpMethod::POST, true, "queued", Op::Create, "POST"},
        {"UPDATE_USER/u1", HttpMethod::PUT, true, "queued", Op::Update, "PUT"},
        {"DELETE_USER/u1", HttpMethod::DELETE_, true, "queued", Op::Delete, "DELETE"},
        {"GET_ALL_USERS", HttpMethod::GET, true, "read", Op::Update, ""},
        {"ADD_USER", HttpMethod::MULTILPART, true, "read", Op::Update, ""},
        {"GET_BACKUP_DOCUMENTS", HttpMethod::POST, true, "read", Op::Update, ""},
        {"UPDATE_USER/u1", HttpMethod::PUT, false, "write UPDATE_USER/u1", Op::Update, ""},
        {"GET_ALL_USERS", HttpMethod::GET, false, "read", Op::Update, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.url) + " " + httpMethodName(c.method).toStdString());
        // The switch is set and both records are emptied for each row, so the counts below speak
        // of this request alone.
        toggle->on = c.desktopQueueOn;
        queue->items.clear();
        parked->parked.clear();
        RequestAttr req = attr(QString::fromLatin1(c.url), c.method, boost::json::parse(R"({"n":1})"));
        // A parameter of each kind is added to show that the stored payload is complete: without
        // them a replay would send a different request from the one made.
        req.queryParams["q"] = "1";
        req.pathParams["p"] = "2";
        auto r = await(ServerRequest::request(req));
        ASSERT_TRUE(r && r->success);
        // Wrapped in a std::string because comparing two char pointers would compare addresses and
        // not the text.
        if (std::string(c.outcome) == "queued") {
            EXPECT_EQ(r->code, QStringLiteral("OFFLINE_QUEUED"));
            EXPECT_EQ(r->message, QStringLiteral("Request queued offline"));
            // The answer to a queued write carries these two marks in its data as well, for
            // callers that look at the data rather than at the code.
            EXPECT_EQ(r->data, boost::json::parse(R"({"queued":true,"offline":true})").as_object());
            ASSERT_EQ(queue->items.size(), 1u);
            EXPECT_TRUE(parked->parked.empty());
            const auto& item = queue->items[0];
            // The item is filed under the operation exactly as asked for, id included, for example
            // "UPDATE_USER/u1".
            EXPECT_EQ(item.entity, QString::fromLatin1(c.url));
            EXPECT_EQ(item.op, c.op);
            EXPECT_EQ(item.payload.at("url"), c.url);
            EXPECT_EQ(item.payload.at("requestType"), c.requestType);
            EXPECT_EQ(item.payload.at("queryParams"), boost::json::parse(R"({"q":"1"})"));
            EXPECT_EQ(item.payload.at("pathParams"), boost::json::parse(R"({"p":"2"})"));
            EXPECT_EQ(item.payload.at("body"), boost::json::parse(R"({"n":1})"));
        } else {
            EXPECT_TRUE(queue->items.empty());
            ASSERT_EQ(parked->parked.size(), 1u);
            EXPECT_EQ(parked->parked[0], c.outcome);
            // What the no-internet queue returns is handed to the caller unchanged, so a parked
            // request ends like a normal one as soon as the queue has an answer.
            EXPECT_EQ(r->data, boost::json::parse(R"({"replayed":true})").as_object());
        }
    }
    EXPECT_TRUE(backend.requests().empty());
}

// Online, the request path's gateway hands customer requests to the versioned customers resource
// before any route row.
TEST_F(GatewayTest, TheRequestPathServesCustomersThroughTheCustomersResource)
{
    backend.on("DELETE", "/api/v1/customers/d1", ScriptedReply::json(200, R"({"success":true,"message":"Deleted","data":{}})"));
    // Goes through the full request path and not through a bare gateway. In the named route table
    // above, where the gateway is made directly, the same operation deletes from
    // /api/collections/customers/docs instead.
    auto r = await(ServerRequest::request(attr(QStringLiteral("DELETE_CUSTOMER/d1"), HttpMethod::DELETE_)));
    ASSERT_TRUE(r && r->success) << r->toString().toStdString();
    const auto seen = backend.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "DELETE");
    EXPECT_EQ(seen[0].path, "/api/v1/customers/d1");
}

// Every write the gateway sends carries the key it was made under, so a repetition is the same
// write; every request, a read or delete without a body too, carries the JSON type, the
// session's token and its business.
TEST_F(GatewayTest, WritesCarryTheirKeyAndEveryRequestTheSessionsCredentials)
{
    holdTokens(QStringLiteral("tok"), QStringLiteral("ref"), future());
    // The padding must not reach the header, which is expected as plain b7.
    businessId = QStringLiteral(" b7 ");
    struct Case {
        const char* url;
        HttpMethod method;
        const char* body;
        const char* sentMethod;
        const char* sentPath;
        // Whether the request must pass on its key. The read is the one row without it, because
        // repeating a read changes nothing.
        bool keyed;
    } cases[] = {
        {"ADD_VENDOR", HttpMethod::POST, R"({"id":"v1"})", "PUT", "/api/collections/vendors/docs/v1", true},
        {"UPDATE_VENDOR/v1", HttpMethod::PUT, R"({"n":1})", "PATCH", "/api/collections/vendors/docs/v1", true},
        {"CHANGE_ORDER_STATUS/o1", HttpMethod::PUT, R"({"status":"02"})", "PATCH", "/api/collections/pos_orders/docs/o1", true},
        {"DELETE_VENDOR/v1", HttpMethod::DELETE_, "{}", "DELETE", "/api/collections/vendors/docs/v1", true},
        {"UPDATE_APP_CONFIG", HttpMethod::PUT, R"({"n":1})", "PUT", "/api/collections/configurations/docs/app_configs", true},
        {"BULK_ADD_PRODUCTS", HttpMethod::POST, R"({"items":[{"id":"p1"}]})", "POST", "/api/batch", true},
        {"EXECUTE_BATCH_OPERATION", HttpMethod::POST, R"({"operations":[]})", "POST", "/api/batch", true},
        {"GET_ALL_VENDORS", HttpMethod::GET, "{}", "GET", "/api/collections/vendors", false},
    };
    MongoRestRequestHandler gateway;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        backend.clearRequests();
        backend.on(c.sentMethod, c.sentPath, ScriptedReply::json(200, "{}"));
        RequestAttr req = attr(QString::fromLatin1(c.url), c.method, boost::json::parse(c.body));
        // The key is set on each request, the read included, so the empty header expected for the
        // read shows that the gateway leaves it out itself.
        req.headers["Idempotency-Key"] = "k-1";
        auto r = await(gateway.handle(req));
        ASSERT_TRUE(r && r->success) << r->toString().toStdString();
        const auto seen = backend.requests();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].header("idempotency-key"), c.keyed ? "k-1" : "");
        EXPECT_EQ(seen[0].header("authorization"), "Bearer tok");
        EXPECT_EQ(seen[0].header("x-business-id"), "b7");
        EXPECT_EQ(seen[0].header("content-type"), "application/json") << "with or without a body";
    }
}

// What counts as the connection failing when an error escapes the gateway: its text, in any
// letter case, speaks of a socket, a connection, the network, a failed host lookup or no internet.
TEST(LegacyRequestPath, NetworkErrorsAreKnownByTheirText)
{
    // The phrases are looked for as a whole: "Failed host lookup" counts, but "host lookup failed"
    // has the words in another order and does not. An empty text is no network error, so a fault
    // without words is not mistaken for being offline.
    const std::pair<const char*, bool> cases[] = {
        {"Connection refused", true},     {"SocketException: reset", true},
        {"NETWORK unreachable", true},    {"Failed host lookup: 'api'", true},
        {"No Internet connection", true}, {"type 'Null' is not a subtype", false},
        {"Bad state: no element", false}, {"", false},
        {"host lookup failed", false},
    };
    for (const auto& [text, network] : cases)
        EXPECT_EQ(ServerRequest::isNetworkErrorText(QString::fromLatin1(text)), network) << text;
}

// The batch data source raises the loader unless told not to; the backup read never does.
TEST_F(GatewayTest, TheBatchSourceShowsTheLoaderByDefaultAndTheBackupReadNever)
{
    backend.on("POST", "/api/batch", ScriptedReply::json(200, "{}"));
    BatchOperationRemoteDataSource batches;
    // The second argument is left out, so the default is what raises the loader here. The call
    // after it passes false, and the counter must still be 1 at the end.
    auto shown = await(batches.executeBatchOperation(boost::json::parse(R"({"operations":[]})").as_object()));
    ASSERT_TRUE(shown && shown->isSuccess());
    EXPECT_EQ(loaderShown, 1);
    EXPECT_EQ(loaderHidden, 1);
    auto quiet = await(batches.executeBatchOperation(boost::json::parse(R"({"operations":[]})").as_object(), false));
    ASSERT_TRUE(quiet && quiet->isSuccess());
    BackupRemoteDataSource backups;
    // The backup read is answered locally with an empty list, so the final count of batch requests
    // stays at the two sent above.
    auto read = await(backups.getBackupDocuments(boost::json::parse(R"({"businessId":"b1"})").as_object()));
    ASSERT_TRUE(read && read->isSuccess());
    EXPECT_EQ(read->data().value_or(boost::json::object()), boost::json::parse(R"({"BackupDocuments":[]})").as_object());
    EXPECT_EQ(loaderShown, 1);
    EXPECT_EQ(backend.requestsTo("POST", "/api/batch").size(), 2u);
}

// A reply is read in the charset its type names; without one it is UTF-8.
TEST_F(GatewayTest, RepliesAreReadInTheCharsetTheyName)
{
    // The bodies are raw bytes: the accented letter is the single byte E9 in Latin-1 and the pair
    // C3 A9 in UTF-8. Read in the wrong charset, the name would be damaged or the JSON refused.
    // The charset may be quoted and may use the short name latin1, and a type other than JSON
    // without a charset is still UTF-8.
    struct Case {
        const char* contentType;
        std::string body;
    } cases[] = {
        {"application/json; charset=ISO-8859-1", "{\"exists\":true,\"data\":{\"name\":\"Caf\xE9\"}}"},
        {"application/json; charset=\"latin1\"", "{\"exists\":true,\"data\":{\"name\":\"Caf\xE9\"}}"},
        {"application/json", "{\"exists\":true,\"data\":{\"name\":\"Caf\xC3\xA9\"}}"},
        {"text/plain", "{\"exists\":true,\"data\":{\"name\":\"Caf\xC3\xA9\"}}"},
        {"application/json; charset=utf-8", "{\"exists\":true,\"data\":{\"name\":\"Caf\xC3\xA9\"}}"},
    };
    MongoRestRequestHandler gateway;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contentType);
        ScriptedReply reply = ScriptedReply::json(200, c.body);
        reply.contentType = c.contentType;
        // The bytes go out as they are, so the charset is the only thing the client has to undo.
        reply.compress = false;
        backend.on("GET", "/api/collections/products/docs/p1", reply);
        auto r = await(gateway.handle(attr(QStringLiteral("GET_PRODUCT_BY_ID/p1"), HttpMethod::GET)));
        ASSERT_TRUE(r && r->success) << r->toString().toStdString();
        // All five rows must end in the same name, whichever bytes carried it.
        EXPECT_EQ(r->data, boost::json::parse("{\"Products\":[{\"name\":\"Caf\xC3\xA9\"}]}").as_object());
    }
}

// Where a read or delete finds its id: the id keys in order, each in the query and then the path
// parameters, then in the body, and only then the URL's own id; a key holding null names none.
TEST(GatewayIds, AreFoundByKeyBeforeTheUrl)
{
    // Empty and null are treated differently: an empty query value ends the search through the
    // parameters and the URL's t1 is used, while a null one lets the path's value through. The
    // parameters are tried for all keys before the body is looked at, so "id" in the query beats
    // "tableId" in the body although tableId is the first key. A number in the body is turned into
    // text.
    struct Case {
        const char* name;
        const char* query;
        const char* path;
        const char* body;
        const char* id;
    } cases[] = {
        {"nothing named: the URL", "{}", "{}", "{}", "t1"},
        {"query first", R"({"tableId":"q"})", R"({"tableId":"p"})", R"({"tableId":"b"})", "q"},
        {"path when the query lacks it", "{}", R"({"tableId":"p"})", R"({"tableId":"b"})", "p"},
        {"an empty query value names none and hides the path's", R"({"tableId":""})", R"({"tableId":"p"})", "{}", "t1"},
        {"a null query value is passed over", R"({"tableId":null})", R"({"tableId":"p"})", "{}", "p"},
        {"the first key before the second", R"({"id":"second"})", "{}", R"({"tableId":"first"})", "second"},
        {"body when no parameter names it", "{}", "{}", R"({"id":7})", "7"},
        {"a null body value is passed over", "{}", "{}", R"({"tableId":null})", "t1"},
    };
    for (const Case& c : cases) {
        RequestAttr req = attr(QStringLiteral("DELETE_TABLE/t1"), HttpMethod::DELETE_, boost::json::parse(c.body));
        req.queryParams = boost::json::parse(c.query).as_object();
        req.pathParams = boost::json::parse(c.path).as_object();
        EXPECT_EQ(MongoRestRequestHandler::extractIdWithFallback(req, {"tableId", "id"}, QStringLiteral("t1")).toStdString(),
                  c.id)
            << c.name;
    }
}

// The whole reply is waited for at most 30 seconds by the gateway and 45 by the document
// operations, however steadily it trickles in.
TEST_F(GatewayTest, RepliesAreWaitedForAtMostTheirLimitOnTheVirtualClock)
{
    // The limit also picks the way the document is read: 30 goes through the gateway, 45 through
    // the document operations.
    struct Case {
        const char* name;
        int limitSeconds;
    } cases[] = {{"gateway", 30}, {"documents", 45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new clock for each case, made before the request starts, so the time limit runs on
        // this clock and not on the real one.
        fw::ScopedVirtualClock clock;
        // The long filler keeps the reply arriving while the clock is moved. Compression is off
        // because a run of one letter would shrink to a few bytes and be over too soon.
        ScriptedReply trickle =
            ScriptedReply::json(200, std::string(R"({"exists":true,"data":{"n":")") + std::string(400, 'x') + "\"}}");
        trickle.trickleEvery = std::chrono::milliseconds(20);
        trickle.compress = false;
        const std::string path = std::string("/api/collections/products/docs/") + c.name;
        backend.on("GET", path, trickle);
        const QString id = QString::fromLatin1(c.name);
        MongoRestRequestHandler gateway;
        // The request has to be under way while the test moves the clock, so the task is kept here
        // and awaited later. Only one of the two is filled, and the check after the loop uses that
        // to choose how to read the result.
        std::optional<QCoro::Task<ServerResponse>> viaGateway;
        std::optional<QCoro::Task<remote::ApiResult<MongoApiOperations::Record>>> viaDocuments;
        if (c.limitSeconds == 30)
            viaGateway.emplace(gateway.handle(attr(QStringLiteral("GET_PRODUCT_BY_ID/") + id, HttpMethod::GET)));
        else
            viaDocuments.emplace(MongoApiOperations::instance().getDocumentRaw(QStringLiteral("products"), id));
        // Waits until the back end has seen the request. Moved earlier, the clock could pass the
        // limit before the wait for the reply has begun.
        ASSERT_TRUE(testsupport::waitUntil([&] { return backend.requestsTo("GET", path).size() == 1; }));
        // Steps of 5 seconds with bytes arriving in between: only the limit on the whole reply ends it.
        for (int waited = 0; waited < c.limitSeconds + 5; waited += 5) {
            // The condition is never true, so this just lets 60 ms of real time go by in which
            // further bytes can arrive between two jumps of the clock.
            testsupport::waitUntil([] { return false; }, std::chrono::milliseconds(60));
            // The loop goes one step past the limit: seven steps make 35 seconds for the gateway
            // and ten make 50 for the documents.
            clock->advance(std::chrono::seconds(5));
        }
        if (viaGateway) {
            // The virtual limit is already over here, so a short real wait is enough; an exchange
            // that is still open would give no result and fail the assertion.
            auto r = await(std::move(*viaGateway), std::chrono::milliseconds(1500));
            ASSERT_TRUE(r);
            EXPECT_FALSE(r->success);
        } else {
            auto r = await(std::move(*viaDocuments), std::chrono::milliseconds(1500));
            ASSERT_TRUE(r && r->isFailure());
            // The document operations name the timeout with a code of its own; for the gateway the
            // test asks only that the answer is a failure.
            EXPECT_EQ(r->error()->code(), QStringLiteral("REQUEST_TIMEOUT"));
        }
    }
}

} // namespace
