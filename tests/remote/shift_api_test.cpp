// The shift area over real HTTP: the page query, the walk over pages, guards.
#include "remote_fixture.h"

#include "data/remote/v1/shifts/shift_api.h"

#include <boost/json.hpp>

using namespace remotetest;
using testsupport::await;
using testsupport::RecordedRequest;
using testsupport::ScriptedReply;

namespace {

// Only tokens are set up here, as the shift calls take the business id as an argument. Tests
// script the backend's pages, then read the recorded queries to see what was asked.
class ShiftApiTest : public RemoteFixture {
protected:
    void SetUp() override
    {
        RemoteFixture::SetUp();
        holdTokens(QStringLiteral("acc"), QStringLiteral("ref"), future(), future());
    }
};

// The value of one query parameter of a recorded request ("" when absent).
std::string queryValue(const RecordedRequest& r, const std::string& name)
{
    const auto q = r.target.find('?');
    if (q == std::string::npos)
        return {};
    const std::string query = r.target.substr(q + 1);
    size_t pos = 0;
    while (pos <= query.size()) {
        // For the last pair find() gives npos, which min() turns into the end of the query. With
        // "page=1&limit=100" (16 characters) the pairs end at 6 and 16; pos then becomes 17 and
        // the loop stops.
        const size_t end = std::min(query.find('&', pos), query.size());
        const std::string pair = query.substr(pos, end - pos);
        const size_t eq = pair.find('=');
        // With no '=' in the pair, eq is npos and substr takes all of it, so a bare name matches
        // and gives "". Values are returned as sent, without percent-decoding, and the first match
        // wins.
        if (pair.substr(0, eq) == name)
            return eq == std::string::npos ? std::string() : pair.substr(eq + 1);
        pos = end + 1;
    }
    return {};
}

std::string shiftJson(const std::string& id)
{
    return R"({"id":")" + id + R"(","name":"Shift )" + id
        + R"(","startTime":"09:00","endTime":"17:00","shiftHours":8,"gracePeriod":10,"createdDate":"2024-01-01T00:00:00Z"})";
}

TEST_F(ShiftApiTest, WalkFollowsNextPagesAndSendsThePageQuery)
{
    // Page 1: the list under "Shifts" (a non-object element skipped) with a paging member that
    // has a next page; page 2: a bare list whose meta says it is the last.
    backend.onRequest("GET", "/api/v1/shifts", [](const RecordedRequest& r) {
        // This reply has no hasNext member, so the walk has to work out from page 1 of 2 that
        // another page follows. Page 2 puts its paging straight under "meta", a second shape the
        // walk must read.
        if (queryValue(r, "page") == "1")
            return ScriptedReply::json(200,
                                       R"({"data":{"Shifts":[)" + shiftJson("s1") + "," + shiftJson("s2")
                                           + R"(,7]},"meta":{"pagination":{"page":1,"limit":100,"total":3,"totalPages":2}}})");
        return ScriptedReply::json(200, R"({"data":[)" + shiftJson("s3") + R"(],"meta":{"page":2,"totalPages":2}})");
    });

    // The blanks around the id must be trimmed before sending; the queries below carry plain "b1".
    auto r = await(ShiftApi::listAll(QStringLiteral(" b1 ")));
    ASSERT_TRUE(r && r->isSuccess()) << (r ? r->toString().toStdString() : "");
    QStringList got;
    for (const Shift& s : *r->data())
        got << s.id;
    EXPECT_EQ(got, (QStringList{QStringLiteral("s1"), QStringLiteral("s2"), QStringLiteral("s3")}));

    const auto seen = backend.requestsTo("GET", "/api/v1/shifts");
    ASSERT_EQ(seen.size(), 2u);
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(queryValue(seen[i], "businessId"), "b1");
        EXPECT_EQ(queryValue(seen[i], "page"), std::to_string(i + 1));
        EXPECT_EQ(queryValue(seen[i], "limit"), "100");
        EXPECT_EQ(queryValue(seen[i], "sortBy"), "createdDate");
        EXPECT_EQ(queryValue(seen[i], "sortDir"), "desc");
        // Searched for in the raw target because queryValue() gives "" both for an absent
        // parameter and for an empty one. An unset filter must not appear at all.
        EXPECT_EQ(seen[i].target.find("search="), std::string::npos);
        EXPECT_EQ(seen[i].target.find("view="), std::string::npos);
    }
    EXPECT_EQ(loaderShown, 0);
}

// A walk yields all pages or an error. The shift from page 1 is not handed over as a partial list,
// which a caller could mistake for the full one.
TEST_F(ShiftApiTest, FailedPageFailsTheWalk)
{
    // Here hasNext alone, without a totalPages, is enough to make the walk ask for page 2.
    backend.onSequence(
        "GET", "/api/v1/shifts",
        {ScriptedReply::json(
             200, R"({"data":{"Shifts":[)" + shiftJson("s1") + R"(]},"meta":{"pagination":{"page":1,"hasNext":true}}})"),
         ScriptedReply::json(500, R"({"error":{"code":"INTERNAL","message":"down"}})")});
    auto failed = await(ShiftApi::listAll(QStringLiteral("b1")));
    ASSERT_TRUE(failed);
    ASSERT_TRUE(failed->isFailure());
    EXPECT_EQ(failed->error()->code(), QStringLiteral("INTERNAL"));
    // One request per page: the failed page isn't asked for again.
    EXPECT_EQ(backend.requestsTo("GET", "/api/v1/shifts").size(), 2u);
}

TEST_F(ShiftApiTest, BlankBusinessIdFailsBeforeAnyRequest)
{
    isConnectionAvailable().set(false); // a guard answers the same offline
    auto all = await(ShiftApi::listAll(QStringLiteral("  ")));
    ASSERT_TRUE(all && all->isFailure());
    EXPECT_EQ(all->error()->code(), QStringLiteral("BUSINESS_ID_REQUIRED"));
    EXPECT_EQ(all->error()->message(), QStringLiteral("businessId is empty"));
    EXPECT_EQ(all->error()->userMessage(), QStringLiteral("Please select a business first."));
    // Status 0 means no HTTP answer was involved, as the guard refused the call itself.
    EXPECT_EQ(all->error()->statusCode(), 0);
    auto page = await(ShiftApi::list(10, 1, QString()));
    ASSERT_TRUE(page && page->isFailure());
    EXPECT_EQ(page->error()->code(), QStringLiteral("BUSINESS_ID_REQUIRED"));
    // Walk and single page share the code, but their internal messages differ, so a log shows
    // which guard refused.
    EXPECT_EQ(page->error()->message(), QStringLiteral("tenant id is empty"));
    EXPECT_TRUE(backend.requests().empty());
}

// Text where the list belongs is not treated as an error: the call succeeds with no shifts and the
// default paging.
TEST_F(ShiftApiTest, PageOfAnUnexpectedShapeIsEmptyWithDefaultPaging)
{
    backend.on("GET", "/api/v1/shifts", ScriptedReply::json(200, R"({"data":"nothing"})"));
    // Zeros are not sent on: the query falls back to page 1 and a limit of 10.
    auto r = await(ShiftApi::list(0, 0, QStringLiteral("b1")));
    ASSERT_TRUE(r && r->isSuccess());
    EXPECT_TRUE(r->data()->isEmpty());
    EXPECT_EQ(r->data()->pagination, remote::ApiPagination::emptyPaging());
    const auto seen = backend.requestsTo("GET", "/api/v1/shifts");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(queryValue(seen[0], "page"), "1");
    EXPECT_EQ(queryValue(seen[0], "limit"), "10");
}

} // namespace
