// The collection-style gateway: route resolution over its route tables, the batch path end to
// end, and the legacy request path's offline rule.
#include "remote_fixture.h"

#include "data/remote/base_client/server_request.h"
#include "data/remote/source/mongo_rest_request_handler.h"

#include <boost/json.hpp>

using namespace remotetest;
using testsupport::await;
using testsupport::ScriptedReply;

namespace {

class GatewayTest : public RemoteFixture {};

RequestAttr attr(const QString& url, HttpMethod m, boost::json::value body = boost::json::object())
{
    RequestAttr a;
    a.url = url;
    a.requestType = m;
    a.body = std::move(body);
    return a;
}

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
    url.replace(QLatin1String("{R}"), UrlContants::BASE_URL());
    const auto r = MongoRestRequestHandler::resolve(attr(url, c.method));
    if (c.expectDoc) {
        ASSERT_EQ(r.kind, ResolvedRoute::Kind::DocPrefix) << c.url;
        EXPECT_STREQ(r.docRow->collection, c.expectDoc);
    } else if (c.expectSeq) {
        ASSERT_EQ(r.kind, ResolvedRoute::Kind::Row) << c.url;
        EXPECT_EQ(r.row->seq, c.expectSeq);
    } else {
        EXPECT_EQ(r.kind, ResolvedRoute::Kind::NotFound);
    }
    EXPECT_EQ(r.trailingId, QString::fromLatin1(c.trailingId));
}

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
    const std::tuple<QString, QString, QString> cases[] = {
        {R + "/collections/users/docs/u1?x=1", "collections/users/docs", "u1"},
        {R + "/collections/users/docs/", "collections/users/docs", ""},
        {R + "/collections/a/docs/b/c", "collections/a/docs/b/c", ""},
        {R + "/v1/customers/search/0300", "v1/customers/search", "0300"},
        {R + "/v1/customers/c1", "v1/customers", "c1"},
        {R + "/v1/customers/c1/orders", "v1/customers/c1/orders", ""},
        {"UPDATE_BUSINESS_DASHBOARD_ACCESS/b1", "UPDATE_BUSINESS_DASHBOARD_ACCESS", "b1"},
        {R, "", ""}};
    for (const auto& [url, base, id] : cases)
        EXPECT_EQ(UrlContants::splitRoute(url), (MongoRouteParts{base, id})) << url.toStdString();
    EXPECT_EQ(*UrlContants::mongoCollectionDocUrl(QStringLiteral("businesses/b1/products"), QStringLiteral("p 1")),
              R + "/collections/businesses%2Fb1%2Fproducts/docs/p%201");
    EXPECT_FALSE(UrlContants::mongoCollectionDocUrl(QStringLiteral("users"), QStringLiteral("..")).has_value());
}

TEST_F(GatewayTest, BatchGoesEndToEndWithNestedPathsInOneSegmentAndIncrementFieldsKept)
{
    backend.on("POST", "/api/batch", ScriptedReply::json(200, "{}"));
    auto body = boost::json::parse(R"({"operations":[
        {"type":"update","collection":"products","businessId":" b1 ","documentId":"p1","updateFields":{"orderIndex":3}},
        {"type":"update","collection":"promo_codes","businessId":"b1","documentId":"c1","incrementFields":{"used":1}},
        {"type":"set","collection":"users","businessId":"b1","documentId":"u1","data":{}}]})");
    MongoRestRequestHandler gateway;
    auto r = await(gateway.handle(attr(QStringLiteral("EXECUTE_BATCH_OPERATION"), HttpMethod::POST, body)));
    ASSERT_TRUE(r && r->success) << r->toString().toStdString();
    auto seen = backend.requestsTo("POST", "/api/batch");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(boost::json::parse(seen[0].body), boost::json::parse(R"({"operations":[
        {"type":"update","collectionPath":"businesses/b1/products","docId":"p1","data":{"orderIndex":3}},
        {"type":"update","collectionPath":"businesses/b1/promo_codes","docId":"c1","incrementFields":{"used":1}},
        {"type":"set","collectionPath":"users","docId":"u1"}]})"));
    EXPECT_EQ(seen[0].header("authorization"), "");
    EXPECT_EQ(seen[0].header("x-business-id"), "b1");

    // A document of a nested collection travels with the path as one encoded segment.
    backend.on("GET", "/api/collections/businesses%2Fb1%2Fproducts/docs/p%201",
               ScriptedReply::json(200, R"({"exists":true,"data":{"name":"Tea"}})"));
    RequestAttr get = attr(UrlContants::BASE_URL() + QStringLiteral("/collections/products/docs/x"), HttpMethod::GET);
    auto url = UrlContants::mongoCollectionDocUrl(QStringLiteral("businesses/b1/products"), QStringLiteral("p 1"));
    ASSERT_TRUE(url);
    auto direct = await(remote::sendPlain({"GET", *url, {}, std::nullopt}));
    ASSERT_TRUE(direct && direct->response);
    EXPECT_EQ(direct->response->status, 200);
}

TEST_F(GatewayTest, UnknownOperationsFailAndLocalWriteStubsAreNotReportedAsDone)
{
    MongoRestRequestHandler gateway;
    auto unknown = await(gateway.handle(attr(QStringLiteral("NO_SUCH_OPERATION"), HttpMethod::GET)));
    ASSERT_TRUE(unknown);
    EXPECT_FALSE(unknown->success);
    EXPECT_EQ(unknown->code, QStringLiteral("ROUTE_NOT_FOUND"));
    EXPECT_EQ(unknown->userMessage(), QStringLiteral("The requested route was not found."));

    auto write = await(gateway.handle(attr(QStringLiteral("ADD_TO_WAITLIST"), HttpMethod::POST)));
    ASSERT_TRUE(write);
    EXPECT_FALSE(write->success);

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
    list.queryParams = boost::json::parse(R"({"businessId":"b1","status":"","showLoading":true})").as_object();
    auto l = await(gateway.handle(list));
    ASSERT_TRUE(l && l->success);
    EXPECT_EQ(l->data, boost::json::parse(R"({"Users":[{"id":"u1"}]})").as_object());
    auto q = backend.requestsTo("POST", "/api/collections/users/query");
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(boost::json::parse(q[0].body),
              boost::json::parse(R"({"filters":[{"field":"businessId","op":"==","value":"b1"}]})"));

    auto u = await(gateway.handle(attr(QStringLiteral("CANCEL_RESERVATION/d9"), HttpMethod::PUT,
                                       boost::json::parse(R"({"id":"d7","updateFields":{"status":"02"}})"))));
    ASSERT_TRUE(u && u->success) << u->toString().toStdString();
    auto p = backend.requestsTo("PATCH", "/api/collections/reservations/docs/d7");
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(boost::json::parse(p[0].body), boost::json::parse(R"({"status":"02"})"));
}

TEST_F(GatewayTest, DeleteCompletesOn200204And404AndFailsOnOtherStatuses)
{
    const std::pair<int, bool> cases[] = {{200, true},  {204, true},  {404, true}, {201, false},
                                          {400, false}, {409, false}, {500, false}};
    MongoRestRequestHandler gateway;
    for (const auto& [status, done] : cases) {
        // A 204 reply carries no body.
        backend.on("DELETE", "/api/collections/restaurant_tables/docs/t%2F1",
                   ScriptedReply::json(status, status == 204 ? "" : "{}"));
        auto r = await(gateway.handle(
            attr(QStringLiteral("DELETE_TABLE/t%2F1"), HttpMethod::DELETE_, boost::json::parse(R"({"tableId":"t/1"})"))));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->success, done) << "status " << status;
    }
    EXPECT_EQ(backend.requestsTo("DELETE", "/api/collections/restaurant_tables/docs/t%2F1").size(), std::size(cases));
}

struct RecordingOfflineQueue final : OfflineMutationQueue {
    struct Item {
        QString entity;
        Operation op;
        boost::json::object payload;
    };
    std::vector<Item> items;
    bool storable = true;
    bool holding = false;
    bool enabled() const override { return true; }
    bool holdsWrites() const override { return holding; }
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
    fw::Registry::instance().put<OfflineMutationQueue>(queue);
    isConnectionAvailable().set(false);
    holdTokens(QStringLiteral("tok"), QStringLiteral("ref"), future());

    RequestAttr write = attr(QStringLiteral("UPDATE_USER/u9"), HttpMethod::PUT, boost::json::parse(R"({"name":"A"})"));
    ApiUtils::addAccessAndRefreshToken(write.headers);
    write.headers["refreshToken"] = "ref";
    auto w = await(ServerRequest::request(write));
    ASSERT_TRUE(w && w->success);
    EXPECT_EQ(w->code, QStringLiteral("OFFLINE_QUEUED"));
    ASSERT_EQ(queue->items.size(), 1u);
    const auto& payload = queue->items[0].payload;
    EXPECT_EQ(queue->items[0].op, OfflineMutationQueue::Operation::Update);
    EXPECT_FALSE(payload.at("headers").as_object().contains("Authorization"));
    EXPECT_FALSE(payload.at("headers").as_object().contains("refreshToken"));
    EXPECT_EQ(payload.at("userId"), "u1");
    EXPECT_EQ(payload.at("businessId"), "b1");
    EXPECT_EQ(payload.at("sessionEpoch").as_string(), V1AuthTokenService::instance().sessionEpoch().toStdString());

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
    ASSERT_TRUE(UrlContants::EXECUTE_BATCH_OPERATION().startsWith(before + QLatin1Char('/')));
    ASSERT_TRUE(UrlContants::GET_BACKUP_DOCUMENTS().startsWith(before + QLatin1Char('/')));

    const QString moved = QStringLiteral("http://127.0.0.1:9/api");
    ASSERT_TRUE(UrlContants::rebindFromApiRoot(moved));
    EXPECT_EQ(UrlContants::EXECUTE_BATCH_OPERATION(), moved + QStringLiteral("/batch"));
    EXPECT_TRUE(UrlContants::GET_BACKUP_DOCUMENTS().startsWith(moved + QLatin1Char('/'))) << UrlContants::GET_BACKUP_DOCUMENTS().toStdString();

    isConnectionAvailable().set(false);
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
    size_t expected = 0;
    for (const Case& c : cases) {
        auto answer = await(ServerRequest::request(attr(c.url, HttpMethod::POST, boost::json::parse(R"({"operations":[]})"))));
        ASSERT_TRUE(answer) << c.url.toStdString();
        expected += c.queued ? 1 : 0;
        EXPECT_EQ(answer->code, c.queued ? QStringLiteral("OFFLINE_QUEUED") : QStringLiteral("NETWORK_ERROR")) << c.url.toStdString();
        EXPECT_EQ(queue->items.size(), expected) << c.url.toStdString();
    }
    ASSERT_EQ(queue->items.size(), 2u);
    EXPECT_EQ(queue->items[0].entity, moved + QStringLiteral("/batch"));
    EXPECT_TRUE(backend.requests().empty());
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
    queue->holding = true;
    RequestAttr write = attr(QStringLiteral("UPDATE_USER/u9"), HttpMethod::PUT, boost::json::parse(R"({"name":"A"})"));
    auto queued = await(ServerRequest::request(write));
    ASSERT_TRUE(queued);
    EXPECT_EQ(queued->code, QStringLiteral("OFFLINE_QUEUED"));
    EXPECT_EQ(queue->items.size(), 1u);
    EXPECT_TRUE(backend.requests().empty());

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
        if (row.success) {
            EXPECT_EQ(result.data().value_or(boost::json::object()), response.data);
            EXPECT_EQ(result.message().value_or(QString()), response.message);
            continue;
        }
        EXPECT_EQ(result.error()->code(), response.code);
        EXPECT_EQ(result.error()->message(), response.message);
        EXPECT_EQ(result.error()->userMessage(), response.userMessage());
        EXPECT_FALSE(result.error()->userMessage().trimmed().isEmpty());
    }

    // Through the request path itself: a read offline is refused, never queued.
    isConnectionAvailable().set(false);
    auto read = await(ServerRequest::call(attr(QStringLiteral("GET_ALL_USERS"), HttpMethod::GET)));
    ASSERT_TRUE(read && read->isFailure());
    EXPECT_EQ(read->error()->code(), QStringLiteral("NETWORK_ERROR"));
    EXPECT_TRUE(backend.requests().empty());
}

} // namespace
