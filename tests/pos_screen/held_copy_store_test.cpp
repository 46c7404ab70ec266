// The till's held copies at the back end: a deletion the back end refuses is kept for a retry;
// one it answers with "no such copy" is done, or the till would ask again at every opening. The
// till finds a held record's hold id by the same rules as the held-orders screen.
#include "app/modules/pos/item_listings/controllers/pos_held_orders_store.h"
#include "remote/remote_fixture.h"
#include "support/async.h"

#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>

#include <gtest/gtest.h>

namespace {

class HeldCopyStore : public remotetest::RemoteFixture {};

TEST_F(HeldCopyStore, OnlyACopyTheBackEndStillHoldsStaysToBeDeleted)
{
    struct Case {
        const char* name;
        int status;
        const char* body;
        bool failed;
    };
    const Case cases[] = {
        {"deleted now", 200, R"({"success":true,"data":null})", false},
        {"already gone", 404, R"({"success":false,"error":{"code":"NOT_FOUND","message":"Hold not found"}})", false},
        {"refused", 500, R"({"success":false,"error":{"code":"INTERNAL_SERVER_ERROR","message":"boom"}})", true},
        {"not allowed", 403, R"({"success":false,"error":{"code":"FORBIDDEN","message":"no"}})", true},
    };
    holdTokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"));
    RestPosHeldOrdersStore store;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearRequests();
        backend.on("DELETE", "/api/v1/workflow/order-holds/h1", testsupport::ScriptedReply::json(c.status, c.body));
        const auto failure = testsupport::await(store.remove(QStringLiteral("h1")));
        ASSERT_TRUE(failure.has_value()) << "the deletion did not end";
        EXPECT_EQ(failure->has_value(), c.failed);
        EXPECT_EQ(backend.requests().size(), 1u);
    }
}

TEST_F(HeldCopyStore, ListedAndLoadedRecordsFindTheirHoldIdAsTheHeldOrdersScreenDoes)
{
    holdTokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"));
    RestPosHeldOrdersStore store;
    backend.on("GET", "/api/v1/workflow/orders",
               testsupport::ScriptedReply::json(200, R"({"success":true,"data":{"HoldOrders":[
                   {"holdId":"h-1","serialNo":7},
                   {"id":" padded ","serialNo":8},
                   {"_docId":42,"serialNo":9},
                   "not a map",
                   {"holdId":"h-bad","serialNo":"seven"}
               ]}})"));
    const auto listing = testsupport::await(store.list(QStringLiteral("biz-1")));
    ASSERT_TRUE(listing.has_value()) << "the listing did not end";
    ASSERT_TRUE(listing->error.isEmpty()) << listing->error.toStdString();
    ASSERT_EQ(listing->orders.size(), 3u);
    EXPECT_EQ(listing->orders[0].holdId, "h-1");
    EXPECT_EQ(listing->orders[1].holdId, "padded");
    EXPECT_EQ(listing->orders[2].holdId, "42");
    // The held orders are the business's workflow orders of the hold kind, as summaries.
    const auto asked = backend.requestsTo("GET", "/api/v1/workflow/orders");
    ASSERT_EQ(asked.size(), 1u);
    const QUrlQuery query(QUrl(QString::fromStdString(asked.front().target)).query());
    EXPECT_EQ(query.queryItemValue(QStringLiteral("senderId")), QStringLiteral("biz-1"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("view")), QStringLiteral("summary"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("scope")), QStringLiteral("hold"));
    EXPECT_TRUE(query.hasQueryItem(QStringLiteral("orderDataMode")));

    // A list that is no list is a load that failed, told by the held orders' own text.
    backend.on("GET", "/api/v1/workflow/orders",
               testsupport::ScriptedReply::json(200, R"({"success":true,"data":{"HoldOrders":"h-1"}})"));
    const auto unreadable = testsupport::await(store.list(QStringLiteral("biz-1")));
    ASSERT_TRUE(unreadable.has_value());
    EXPECT_EQ(unreadable->error, QStringLiteral("Could not load held orders. Please try again."));
    EXPECT_TRUE(unreadable->orders.empty());

    // A full record comes under "HoldOrder": its own keys name the hold first, the reply's after.
    struct Case {
        const char* name;
        const char* body;
        const char* holdId;
    };
    const Case cases[] = {
        {"inner id", R"({"success":true,"data":{"HoldOrder":{"id":"inner-1","serialNo":3},"holdId":"outer-1"}})", "inner-1"},
        {"outer only", R"({"success":true,"data":{"HoldOrder":{"serialNo":3},"holdId":"outer-2"}})", "outer-2"},
        {"bare record", R"({"success":true,"data":{"_docId":"doc-3","serialNo":3}})", "doc-3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.on("GET", "/api/v1/workflow/order-holds/h9", testsupport::ScriptedReply::json(200, c.body));
        const auto loaded = testsupport::await(store.load(QStringLiteral("h9"), QStringLiteral("biz-1")));
        ASSERT_TRUE(loaded.has_value()) << "the load did not end";
        ASSERT_TRUE(loaded->has_value()) << "the record did not read";
        EXPECT_EQ((*loaded)->holdId, c.holdId);
    }
}

} // namespace
