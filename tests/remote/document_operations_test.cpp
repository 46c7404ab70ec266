// Document operations and the collection client over real HTTP: addresses with tricky ids, the
// delete status rule, the query body, the parallel read, and the batch and backup sources.
#include "remote_fixture.h"

#include "data/remote/base_client/server_request.h"
#include "data/remote/mongo/mongo_api_operations.h"
#include "data/remote/mongo/mongo_collection_client.h"
#include "data/remote/source/backup_remote_data_source.h"
#include "framework/clock.h"
#include "support/virtual_clock.h"

#include <boost/json.hpp>

#include <stdexcept>
#include <vector>

using namespace remotetest;
using testsupport::await;
using testsupport::ScriptedReply;

namespace {

// The tests below share what RemoteFixture provides: the scripted backend, the loader counters and
// the toast list. ops() hands out the same instance on each call, so a test must not rely on
// getting a fresh object.
class DocumentOperationsTest : public RemoteFixture {
protected:
    MongoApiOperations& ops() { return MongoApiOperations::instance(); }
};

// WithParamInterface is mixed in rather than TestWithParam because the fixture already descends
// from ::testing::Test, and TestWithParam would bring in a second Test base.
class DeleteStatusRule : public DocumentOperationsTest, public ::testing::WithParamInterface<int> {};

// A delete the back end answered is done, whatever its status: only a time-out or a transport
// failure fails it.
TEST_P(DeleteStatusRule, CompletesOnAnyAnsweredStatus)
{
    const int status = GetParam();
    // The body is the same for each status, so the status alone can change the outcome.
    backend.on("DELETE", "/api/collections/users/docs/u1", ScriptedReply::json(status, R"({"reason":"x"})"));
    auto r = await(ops().deleteDocumentByPath(QStringLiteral("users"), QStringLiteral("u1")));
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->isSuccess()) << r->toString().toStdString();
    // One arrival means an answered delete is not sent again, not even after the 500.
    EXPECT_EQ(backend.requestsTo("DELETE", "/api/collections/users/docs/u1").size(), 1u);
}

// The second lambda turns each status into the test's name, so 404 runs as Status404. GoogleTest
// needs these names to be unique and free of punctuation, so a status may be listed once.
INSTANTIATE_TEST_SUITE_P(, DeleteStatusRule, ::testing::Values(200, 204, 404, 201, 400, 403, 409, 500),
                         [](const auto& info) { return "Status" + std::to_string(info.param); });

TEST_F(DocumentOperationsTest, TrickyIdsTravelAsOneEncodedSegmentAndUnsafeOnesAreRefused)
{
    struct Case {
        const char* id;
        const char* rawPath;
    };
    // The collection path and the id each fill one segment, so a slash inside either becomes %2F:
    // businesses/b1/products with id a/b ends in businesses%2Fb1%2Fproducts/docs/a%2Fb. Left bare,
    // ? would start the query and # the fragment. The two bytes C3 A9 are one character in UTF-8
    // and are escaped byte by byte. Two spaces are a valid id here and are not trimmed.
    const Case cases[] = {
        {"a/b", "/api/collections/businesses%2Fb1%2Fproducts/docs/a%2Fb"},
        {"a?b=1", "/api/collections/businesses%2Fb1%2Fproducts/docs/a%3Fb%3D1"},
        {"a b", "/api/collections/businesses%2Fb1%2Fproducts/docs/a%20b"},
        {"a#b", "/api/collections/businesses%2Fb1%2Fproducts/docs/a%23b"},
        {"\xC3\xA9", "/api/collections/businesses%2Fb1%2Fproducts/docs/%C3%A9"},
        {"  ", "/api/collections/businesses%2Fb1%2Fproducts/docs/%20%20"},
    };
    const QString path = MongoCollectionClient::businessProductsPath(QStringLiteral("b1"));
    EXPECT_EQ(path, QStringLiteral("businesses/b1/products"));
    for (const Case& c : cases) {
        // The reply is registered under the still encoded path, so an id that was escaped twice or
        // not at all would not be counted under this address at the end of the loop.
        backend.on("GET", c.rawPath, ScriptedReply::json(200, R"({"exists":true,"data":{"name":"Tea"}})"));
        auto r = await(MongoCollectionClient::instance().getDoc(path, QString::fromUtf8(c.id)));
        ASSERT_TRUE(r && r->isSuccess()) << c.id;
        ASSERT_TRUE(r->data()) << c.id;
        EXPECT_EQ(*r->data(), boost::json::parse(R"({"name":"Tea"})").as_object()) << c.id;
        EXPECT_EQ(backend.requestsTo("GET", c.rawPath).size(), 1u) << c.id;
    }
    // Drops the reads made above, so that the final check for an empty request list speaks for the
    // refused ids alone.
    backend.clearRequests();
    // Escaping cannot rescue these ids. A dot is an unreserved character in a URL, and the
    // segments . and .. are resolved away as path steps, so docs/.. would point at the
    // collection's own level. An empty id leaves no segment at all. Read, delete and write must
    // each refuse them.
    for (const char* unsafe : {"", ".", ".."}) {
        auto get = await(ops().getDocumentRaw(path, QString::fromLatin1(unsafe)));
        ASSERT_TRUE(get && get->isFailure()) << unsafe;
        EXPECT_EQ(get->error()->code(), QStringLiteral("VALIDATION_ERROR"));
        auto del = await(ops().deleteDocumentByPath(path, QString::fromLatin1(unsafe)));
        ASSERT_TRUE(del && del->isFailure()) << unsafe;
        auto set = await(ops().setDocumentData(path, boost::json::object(), QString::fromLatin1(unsafe)));
        ASSERT_TRUE(set && set->isFailure()) << unsafe;
    }
    // The refusals come from the client itself, before anything is sent.
    EXPECT_TRUE(backend.requests().empty());
}

TEST_F(DocumentOperationsTest, ReadsAndWritesFollowTheStatusRules)
{
    holdTokens(QStringLiteral("acc"), QStringLiteral("ref"), future());
    // A missing document can be told in two ways, a 200 with exists false or a 404. Both are a
    // success without data, so a caller must look at the data and not just at isSuccess().
    backend.on("GET", "/api/collections/users/docs/absent", ScriptedReply::json(200, R"({"exists":false})"));
    backend.on("GET", "/api/collections/users/docs/gone", ScriptedReply::json(404, R"({"error":"x"})"));
    for (const char* id : {"absent", "gone"}) {
        auto r = await(ops().getDocumentRaw(QStringLiteral("users"), QString::fromLatin1(id)));
        ASSERT_TRUE(r && r->isSuccess()) << id;
        EXPECT_FALSE(r->data().has_value()) << id;
    }

    // A 201 makes setDocumentData fail even though the back end answered, while the delete rule
    // above accepts the same status. The status is kept in the message.
    backend.on("PUT", "/api/collections/users/docs/u1", ScriptedReply::json(201, R"({"created":true})"));
    auto created =
        await(ops().setDocumentData(QStringLiteral("users"), boost::json::parse(R"({"n":1})").as_object(), QStringLiteral("u1")));
    ASSERT_TRUE(created && created->isFailure());
    EXPECT_EQ(created->error()->message(), QStringLiteral("setDocumentData failed: HTTP 201"));

    backend.on("PATCH", "/api/collections/users/docs/u1", ScriptedReply::json(200, "{}"));
    auto patched = await(
        ops().patchDocumentData(QStringLiteral("users"), boost::json::parse(R"({"n":2})").as_object(), QStringLiteral("u1")));
    ASSERT_TRUE(patched && patched->isSuccess());
    const auto put = backend.requestsTo("PUT", "/api/collections/users/docs/u1");
    const auto patch = backend.requestsTo("PATCH", "/api/collections/users/docs/u1");
    // The sizes are asserted before the indexing below, which would otherwise read past the end of
    // an empty list. They also show that the PUT reported as failed was not repeated.
    ASSERT_EQ(put.size(), 1u);
    ASSERT_EQ(patch.size(), 1u);
    // Both sides are parsed before they are compared, so key order and spacing in the sent text do
    // not matter.
    EXPECT_EQ(boost::json::parse(put[0].body), boost::json::parse(R"({"n":1})"));
    EXPECT_EQ(boost::json::parse(patch[0].body), boost::json::parse(R"({"n":2})"));
    // The bearer value is the access token handed to holdTokens at the top of the test.
    EXPECT_EQ(patch[0].header("authorization"), "Bearer acc");
    EXPECT_EQ(patch[0].header("content-type"), "application/json");
    // A call addressed by collection path and id carries no business header.
    EXPECT_FALSE(patch[0].hasHeader("x-business-id"));

    backend.on("PATCH", "/api/collections/users/docs/u2", ScriptedReply::json(500, "boom"));
    auto failed = await(ops().patchDocumentData(QStringLiteral("users"), boost::json::object(), QStringLiteral("u2")));
    ASSERT_TRUE(failed && failed->isFailure());
    EXPECT_EQ(failed->error()->message(), QStringLiteral("patchDocumentData failed: HTTP 500"));
}

TEST_F(DocumentOperationsTest, QueryBodyRepliesAndOfflineRule)
{
    // One registration serves both the plain and the paged query below; the reply is not used up
    // by the first.
    backend.on("POST", "/api/collections/backups/query", ScriptedReply::json(200, R"({"records":[{"_docId":"r1","n":1}]})"));
    boost::json::array clauses;
    clauses.push_back(MongoCollectionClient::eq(QStringLiteral("businessId"), "b1"));
    boost::json::array names{"users", "products"};
    // whereIn takes the values but no field name. The expected body shows that it fills in the
    // field collection and the operator in.
    clauses.push_back(MongoCollectionClient::whereIn(names));
    auto plain = await(MongoCollectionClient::instance().query(QStringLiteral("backups"), clauses));
    ASSERT_TRUE(plain && plain->isSuccess());
    ASSERT_EQ(plain->data()->size(), 1);
    EXPECT_EQ(plain->data()->at(0).at("_docId"), "r1");
    // The start id is the _docId of the record returned by the first query, which is how a caller
    // asks for the next page.
    auto paged = await(MongoCollectionClient::instance().query(QStringLiteral("backups"), {}, 50, QStringLiteral("r1")));
    ASSERT_TRUE(paged && paged->isSuccess());
    const auto sent = backend.requestsTo("POST", "/api/collections/backups/query");
    ASSERT_EQ(sent.size(), 2u);
    // With no limit and no start id given, those keys are left out of the body instead of being
    // sent as null or zero. The descending order is sent although the caller did not ask for it.
    EXPECT_EQ(boost::json::parse(sent[0].body), boost::json::parse(R"({"filters":[
        {"field":"businessId","op":"==","value":"b1"},{"field":"collection","op":"in","value":["users","products"]}],
        "orderDirection":"desc"})"));
    EXPECT_EQ(boost::json::parse(sent[1].body),
              boost::json::parse(R"({"filters":[],"orderDirection":"desc","limit":50,"startAfterDocId":"r1"})"));

    struct Bad {
        int status;
        const char* body;
        const char* code;
    };
    // A reply with status 200 still fails unless records is an array of objects. A text, an array
    // holding a number, a missing key and a body that is not JSON each give PARSE_ERROR, so a
    // malformed answer cannot pass for an empty result.
    const Bad bad[] = {{500, "down", "INTERNAL_SERVER_ERROR"},
                       {200, R"({"records":"x"})", "PARSE_ERROR"},
                       {200, R"({"records":[1]})", "PARSE_ERROR"},
                       {200, R"({})", "PARSE_ERROR"},
                       {200, "not json", "PARSE_ERROR"}};
    for (const Bad& b : bad) {
        backend.on("POST", "/api/collections/x/query", ScriptedReply::json(b.status, b.body));
        auto failed = await(ops().queryRecords(QStringLiteral("x"), {}));
        ASSERT_TRUE(failed && failed->isFailure()) << b.body;
        EXPECT_EQ(failed->error()->code(), QString::fromLatin1(b.code)) << b.body;
    }
    // The same 500 as in the table, run again for its message, which for a query does not name the
    // operation as the document writes do.
    backend.on("POST", "/api/collections/x/query", ScriptedReply::json(500, "down"));
    auto apiError = await(ops().queryRecords(QStringLiteral("x"), {}));
    ASSERT_TRUE(apiError && apiError->isFailure());
    EXPECT_EQ(apiError->error()->message(), QStringLiteral("API error: HTTP 500"));
    // Every answered query takes the loader down (two served, five refused, one failed); none
    // shows it.
    EXPECT_EQ(loaderShown, 0);
    EXPECT_EQ(loaderHidden, 8);

    backend.clearRequests();
    // The connection is cut off after the request list is cleared, so the empty list checked below
    // shows that the offline query never left the client.
    isConnectionAvailable().set(false);
    auto offline = await(ops().queryRecords(QStringLiteral("x"), {}));
    ASSERT_TRUE(offline && offline->isFailure());
    EXPECT_EQ(offline->error()->message(), QStringLiteral("No internet connection"));
    // The toast list is not reset during this test, so a count of one also shows that the six
    // failed queries before it raised no toast.
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].kind, fw::ToastKind::Error);
    EXPECT_EQ(toasts[0].message, QStringLiteral("No internet connection"));
    EXPECT_TRUE(backend.requests().empty());
    EXPECT_EQ(loaderHidden, 8) << "a query not sent leaves the loader alone";
}

TEST_F(DocumentOperationsTest, CallbackQueryRunsExactlyOneCallbackOnce)
{
    struct Case {
        int status;
        const char* body;
        const char* errorCode; // nullptr: the success callback with `records` records
        int records;
    };
    // A success with no records still runs the success callback, with a count of 0. Failures go to
    // the error callback, whether the status or the body is at fault.
    const Case cases[] = {{200, R"({"records":[{"_docId":"a"},{"_docId":"b"}]})", nullptr, 2},
                          {200, R"({"records":[]})", nullptr, 0},
                          {500, "down", "INTERNAL_SERVER_ERROR", 0},
                          {200, R"({"records":"x"})", "PARSE_ERROR", 0},
                          {200, "not json", "PARSE_ERROR", 0}};
    for (const Case& c : cases) {
        backend.on("POST", "/api/collections/x/query", ScriptedReply::json(c.status, c.body));
        // Both lists are new for each case and are captured by reference. The call is awaited
        // within the same pass, so the callbacks run while the lists still exist.
        std::vector<QString> errors;
        std::vector<int> successes;
        // The awaited task finishes in the failing cases too, so its completion says nothing about
        // the outcome; that reaches the caller through the callbacks.
        ASSERT_TRUE(await(ops().getAllRecordsWithQuery(
            QStringLiteral("x"), {}, 5, [&](const remote::ApiError& e) { errors.push_back(e.code()); },
            [&](const QList<MongoApiOperations::Record>& records) { successes.push_back(int(records.size())); })))
            << c.body;
        if (c.errorCode) {
            // Comparing the whole list checks the code and the number of calls together: a second
            // PARSE_ERROR would make the lists differ.
            EXPECT_EQ(errors, std::vector<QString>{QString::fromLatin1(c.errorCode)}) << c.body;
            EXPECT_TRUE(successes.empty()) << c.body;
        } else {
            EXPECT_TRUE(errors.empty()) << c.body;
            EXPECT_EQ(successes, std::vector<int>{c.records}) << c.body;
        }
    }
    // The limit and the start id reach the query.
    backend.clearRequests();
    backend.on("POST", "/api/collections/x/query", ScriptedReply::json(200, R"({"records":[]})"));
    // Both callbacks are left empty here, and the query must still complete without trying to call
    // them.
    ASSERT_TRUE(await(ops().getAllRecordsWithQuery(QStringLiteral("x"), {}, 5, {}, {}, QStringLiteral("r9"))));
    const auto sent = backend.requestsTo("POST", "/api/collections/x/query");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(boost::json::parse(sent[0].body),
              boost::json::parse(R"({"filters":[],"orderDirection":"desc","limit":5,"startAfterDocId":"r9"})"));
}

TEST_F(DocumentOperationsTest, CallbackThatThrowsIsContained)
{
    struct Case {
        const char* body;
        int status;
    };
    // The first case reaches the success callback and the second the error callback, so a throw is
    // tried on both paths.
    const Case cases[] = {{R"({"records":[]})", 200}, {"down", 500}};
    for (const Case& c : cases) {
        backend.on("POST", "/api/collections/x/query", ScriptedReply::json(c.status, c.body));
        int calls = 0;
        // The generic parameter pack lets one lambda stand in for both callbacks, whose argument
        // types differ.
        auto throwing = [&calls](auto&&...) {
            ++calls;
            throw std::runtime_error("screen closed");
        };
        ASSERT_TRUE(await(ops().getAllRecordsWithQuery(
            QStringLiteral("x"), {}, 5, [&](const remote::ApiError& e) { throwing(e); },
            [&](const QList<MongoApiOperations::Record>& r) { throwing(r); })))
            << c.body;
        // If a throw from the success callback were passed on to the error callback, the count
        // would be 2.
        EXPECT_EQ(calls, 1) << c.body;
    }
}

TEST_F(DocumentOperationsTest, ParallelReadsKeepOrderAndFailOnTheFirstError)
{
    // An empty list of documents is a success with an empty result and needs no request.
    auto none = await(ops().getDocumentsParallelRaw({}));
    ASSERT_TRUE(none && none->isSuccess());
    EXPECT_TRUE(none->data()->isEmpty());
    EXPECT_TRUE(backend.requests().empty());

    backend.on("GET", "/api/collections/a/docs/1", ScriptedReply::json(200, R"({"exists":true,"data":{"v":1}})"));
    backend.on("GET", "/api/collections/b/docs/2", ScriptedReply::json(200, R"({"exists":false})"));
    backend.on("GET", "/api/collections/c/docs/3", ScriptedReply::json(200, R"({"exists":true,"data":{"v":3}})"));
    auto three = await(ops().getDocumentsParallelRaw({{QStringLiteral("a"), QStringLiteral("1")},
                                                      {QStringLiteral("b"), QStringLiteral("2")},
                                                      {QStringLiteral("c"), QStringLiteral("3")}}));
    ASSERT_TRUE(three && three->isSuccess());
    const auto& docs = *three->data();
    // Results line up with the requests by position. The missing document b/2 keeps its place as
    // an empty entry, so docs[2] is still the answer for c/3.
    ASSERT_EQ(docs.size(), 3);
    EXPECT_EQ(docs[0], boost::json::parse(R"({"v":1})").as_object());
    EXPECT_FALSE(docs[1].has_value());
    EXPECT_EQ(docs[2], boost::json::parse(R"({"v":3})").as_object());

    // The first address is good and has a reply registered, yet the unsafe second id fails the
    // whole read; no partial list is returned.
    auto withBad = await(
        ops().getDocumentsParallelRaw({{QStringLiteral("a"), QStringLiteral("1")}, {QStringLiteral("b"), QStringLiteral("..")}}));
    ASSERT_TRUE(withBad && withBad->isFailure());
    EXPECT_EQ(withBad->error()->code(), QStringLiteral("VALIDATION_ERROR"));
}

TEST_F(DocumentOperationsTest, ParallelReadGivesUpAfterItsLimitOnTheVirtualClock)
{
    // The virtual clock is put in place before the read starts, so that the read's time limit is
    // measured on it and the test need not wait in real time.
    fw::ScopedVirtualClock clock;
    auto slow = ScriptedReply::json(200, R"({"exists":true,"data":{}})");
    // The reply is held back for 3000 ms, longer than the 1000 ms the last await allows, so the
    // time-out and not the answer ends the read.
    slow.delay = std::chrono::milliseconds(3000);
    backend.on("GET", "/api/collections/a/docs/1", slow);
    auto task = ops().getDocumentsParallelRaw({{QStringLiteral("a"), QStringLiteral("1")}});
    // The request arrives before the task is awaited, so the read starts when it is called.
    // Waiting for the arrival makes sure that it is in flight before the time is moved.
    ASSERT_TRUE(testsupport::waitUntil([&] { return backend.requestsTo("GET", "/api/collections/a/docs/1").size() == 1; }));
    clock->advance(std::chrono::milliseconds(44000));
    QCoreApplication::processEvents();
    // The two steps add up to 45500 ms, by which point the limit must have passed. Events are
    // processed in between so that work queued by the first step can run.
    clock->advance(std::chrono::milliseconds(1500));
    auto r = await(std::move(task), std::chrono::milliseconds(1000));
    ASSERT_TRUE(r && r->isFailure());
    EXPECT_EQ(r->error()->code(), QStringLiteral("REQUEST_TIMEOUT"));
}

TEST_F(DocumentOperationsTest, BatchGoesThroughTheGatewayAndBackupReadIsNeverQueued)
{
    holdTokens(QStringLiteral("acc"), QStringLiteral("ref"), future());
    // The same batch is sent twice and gets the replies in this order, 200 and then 500.
    backend.onSequence("POST", "/api/batch", {ScriptedReply::json(200, "{}"), ScriptedReply::json(500, "{}")});
    boost::json::array operations;
    operations.push_back(boost::json::parse(R"({"type":"delete","collection":"products","businessId":"b1","documentId":"p/1"})"));
    auto ok = await(MongoCollectionClient::instance().executeBatch(operations));
    ASSERT_TRUE(ok && ok->isSuccess()) << ok->toString().toStdString();
    auto failed = await(MongoCollectionClient::instance().executeBatch(operations));
    ASSERT_TRUE(failed && failed->isFailure());
    EXPECT_EQ(failed->error()->message(), QStringLiteral("BATCH failed: 500"));
    const auto sent = backend.requestsTo("POST", "/api/batch");
    // Two calls gave two requests, so the batch answered with 500 was not sent again.
    ASSERT_EQ(sent.size(), 2u);
    // The client rewrites each operation: collection products with businessId b1 becomes the
    // collectionPath businesses/b1/products, and documentId becomes docId. The slash in p/1 stays
    // as it is because the id travels in the body and not in an address.
    EXPECT_EQ(
        boost::json::parse(sent[0].body),
        boost::json::parse(R"({"operations":[{"type":"delete","collectionPath":"businesses/b1/products","docId":"p/1"}]})"));
    EXPECT_EQ(loaderShown, 0); // the collection client sends its batches without the loader

    // The connection goes down after the batches are done, since they need it. The backup read
    // must then fail at once with NETWORK_ERROR rather than wait for the connection to return.
    isConnectionAvailable().set(false);
    BackupRemoteDataSource backups;
    auto offline = await(backups.getBackupDocuments(boost::json::parse(R"({"businessId":"b1"})").as_object()));
    ASSERT_TRUE(offline && offline->isFailure());
    EXPECT_EQ(offline->error()->code(), QStringLiteral("NETWORK_ERROR"));
}

} // namespace
