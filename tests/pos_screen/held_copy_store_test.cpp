// The till's held copies at the back end: a deletion the back end refuses is kept for a retry;
// one it answers with "no such copy" is done, or the till would ask again at every opening.
#include "app/modules/pos/item_listings/controllers/pos_held_orders_store.h"
#include "remote/remote_fixture.h"
#include "support/async.h"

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

} // namespace
