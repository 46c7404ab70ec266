// Moving the current order to another status: which call carries it (the workflow status call,
// or the point-of-sale patch for a mirrored sale), who may make it, what it sends and what the
// order and the boards see afterwards.
#include "workflow_fixture.h"

#include "app/base/order_work_status_utils.h"
#include "app/models/order_holders.h"

#include <QtCore/QCoreApplication>

#include <set>
#include <string>

namespace workflowtest {

namespace {

// The call a case expects. Refused means that no request leaves at all, not that the back end
// answers with an error.
enum class Route { Workflow, Pos, Refused };

// One row of the routing table: the signed-in user, the order and the requested status go in, the
// expected call and parts of its body come out. Rows are filled by position, so the order of the
// fields, several of them neighbouring bools, must match the initialisers below.
struct StatusCase {
    const char* name;
    const char* role;
    const char* target;
    // Gives the order a sourceOrderId, which is what sends the change through the point-of-sale
    // patch.
    bool posMirror;
    // Whether the screen grants kChangeStatus; without it a role may still move an order it holds
    // to some statuses.
    bool granted;
    const char* orderBusiness;
    bool assignedToMe;
    // Whether a packer is passed to changeStatus(); expectAssigneeSent says whether that person
    // may show up in the request, and the two differ for a plain status such as PREPARING.
    bool withAssignee;
    Route expectRoute;
    // Compared on the workflow route only; the point-of-sale and refused rows carry false here
    // without it being checked.
    bool expectInventory;
    bool expectAssigneeSent;
};

// The ids are ord/1 and pos/9: their slash must reach the path as %2F, or it would split the id
// into two segments and match neither target.
const char* kWorkflowTarget = "/api/v1/workflow/orders/ord%2F1/status";
const char* kPosTarget = "/api/v1/pos/orders/pos%2F9";

} // namespace

class StatusChange : public WorkflowTest, public testing::WithParamInterface<StatusCase> {
protected:
    // Both routes are scripted whatever the row expects, so a change sent the wrong way is
    // answered normally and shows up in the request counts.
    void SetUp() override
    {
        WorkflowTest::SetUp();
        backend.on("PUT", kWorkflowTarget, testsupport::ScriptedReply::json(200, areatest::envelope(R"({"ok":true})")));
        backend.on("PATCH", kPosTarget,
                   testsupport::ScriptedReply::json(200,
                                                    areatest::envelope(R"({"id":"pos/9","orderNo":41,"status":"confirmed",)"
                                                                       R"("workflowState":")"
                                                                       + std::string(GetParam().target) + R"("})")));
    }

    // Builds the order before the change. Every row starts at ASSIGNED_TO_PREPARING with the
    // OFFLINE order type, which is why the test looks in offlineOrderMap afterwards and a refused
    // row must still show that state.
    Order currentOrder(const StatusCase& c) const
    {
        Order order = Order::empty();
        order.id = QStringLiteral("ord/1");
        order.serialNo = 41;
        order.currentState = QStringLiteral("ASSIGNED_TO_PREPARING");
        order.orderType = QStringLiteral("OFFLINE");
        order.senderInfo.id = QString::fromUtf8(c.orderBusiness);
        order.receiverInfo.id = QStringLiteral("r1");
        // A reason picked earlier: the point-of-sale mirror carries it, the workflow route does not.
        order.rejectionReasonCode = QStringLiteral("OUT_OF_STOCK");
        if (c.posMirror)
            order.sourceOrderId = QStringLiteral("pos/9");
        // The same holder is set as delivery person and as preparing person, so one flag serves
        // the rider and the kitchen rows.
        const QString holder = c.assignedToMe ? QStringLiteral("u1") : QStringLiteral("someone-else");
        order.deliveryPersonInfo.id = holder;
        order.preparingPersonInfo.id = holder;
        return order;
    }

    // Lets the board refresh events that the change posted be delivered.
    static void deliverPosted()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
};

// Makes the change once, then checks in turn the calls sent, the session's lists, the board and
// the request body. Refused rows return early, after checking that nothing moved.
TEST_P(StatusChange, RoutesChecksAndAppliesTheChange)
{
    const StatusCase& c = GetParam();
    signIn(QString::fromUtf8(c.role));
    if (c.granted)
        screen->granted.insert(OrderWorkflowBaseController::kChangeStatus);
    board->order = currentOrder(c);
    User assignee;
    if (c.withAssignee) {
        assignee.id = QStringLiteral("pk1");
        assignee.name = QStringLiteral("Pat");
        assignee.role = QStringLiteral("ORDER_PACKAGING");
    }

    ASSERT_TRUE(testsupport::await(board->changeStatus(TabStatus{{}, QString::fromUtf8(c.target)}, assignee)));
    // The refresh count below only means something once posted events have arrived: taken earlier,
    // it could miss the first announcement or a second one.
    deliverPosted();

    const auto workflowCalls = backend.requestsTo("PUT", kWorkflowTarget);
    const auto posCalls = backend.requestsTo("PATCH", kPosTarget);
    EXPECT_EQ(workflowCalls.size(), c.expectRoute == Route::Workflow ? 1u : 0u);
    EXPECT_EQ(posCalls.size(), c.expectRoute == Route::Pos ? 1u : 0u);
    // The total catches a call to any other address, which the two counts above would not see.
    EXPECT_EQ(backend.requests().size(), c.expectRoute == Route::Refused ? 0u : 1u);
    const OnlineOfflineOrdersAfterPlacedUtil& placed = Session::placedOrders();
    EXPECT_TRUE(placed.onlineOrderMaps.empty());
    if (c.expectRoute == Route::Refused) {
        EXPECT_TRUE(placed.offlineOrderMap.empty());
        EXPECT_EQ(errorToasts(), QStringList{QStringLiteral("Operation not allowed")});
        EXPECT_EQ(board->order.currentState, QStringLiteral("ASSIGNED_TO_PREPARING"));
        EXPECT_EQ(workflowRefreshes, 0);
        EXPECT_TRUE(screen->closedWith.empty());
        return;
    }
    EXPECT_TRUE(errorToasts().isEmpty());
    // The session's lists hold the order under its new status alone.
    ASSERT_EQ(placed.offlineOrderMap.size(), 1u);
    ASSERT_EQ(placed.offlineOrderMap.count(QString::fromUtf8(c.target)), 1u);
    ASSERT_EQ(placed.offlineOrderMap.at(QString::fromUtf8(c.target)).size(), 1u);
    EXPECT_EQ(placed.offlineOrderMap.at(QString::fromUtf8(c.target)).front()->serialNo, 41);
    EXPECT_EQ(OrderWorkStatusUtils::normalize(board->order.currentState), QString::fromUtf8(c.target));
    EXPECT_EQ(workflowRefreshes, 1); // one announcement per change
    EXPECT_EQ(board->timelineRevision.value(), 1);
    ASSERT_FALSE(board->order.statusLogs.empty());
    EXPECT_EQ(board->order.statusLogs.back().orderStatus, QString::fromUtf8(c.target));
    ASSERT_EQ(screen->closedWith.size(), 1u);
    const std::string body = c.expectRoute == Route::Workflow ? workflowCalls[0].body : posCalls[0].body;
    const auto sent = boost::json::parse(body).as_object();
    if (c.expectRoute == Route::Workflow) {
        EXPECT_EQ(sent.at("updateInventory").as_bool(), c.expectInventory);
        EXPECT_EQ(sent.at("businessId").as_string(), c.orderBusiness);
        EXPECT_EQ(sent.at("newStatus").as_string(), c.target);
        // PlainStatusSendsNoAssignee passes a packer with PREPARING and expects the key to be
        // absent; AssignmentSendsAndSetsOnlyThePacker passes the same packer with
        // ASSIGNED_TO_PACKAGING and expects it.
        EXPECT_EQ(sent.contains("assignedUserId"), c.expectAssigneeSent);
        // The workflow route's body holds only the keys the back end reads for a status change.
        static const std::set<std::string> known = {
            "businessId",       "newStatus",        "updateInventory",     "receiverId",        "assignedUserId",
            "assignedUserName", "assignedUserRole", "assignedUserPhoneNo", "assignedUserEmail", "actorUserId",
            "actorUserName",    "actorUserRole",    "actorUserPhoneNo",    "actorUserEmail",    "statusLogs"};
        // The order carries OUT_OF_STOCK as rejectionReasonCode, so copying the whole order into
        // the body, or adding that field, fails here. A new key in the body needs an entry in the
        // set.
        for (const auto& field : sent)
            EXPECT_TRUE(known.count(std::string(field.key())) == 1) << field.key();
    } else {
        EXPECT_EQ(sent.at("workflowState").as_string(), c.target);
        EXPECT_EQ(sent.contains("packagingPersonInfo"), c.expectAssigneeSent);
    }
    if (c.expectRoute == Route::Workflow) {
        // An assignee that was not sent must not be set on the local order either; the id then
        // stays empty.
        EXPECT_EQ(board->order.packagingPersonInfo.id, c.expectAssigneeSent ? QStringLiteral("pk1") : QString());
    }
}

// Several rows differ from a neighbour in one condition. A DELIVERY_PERSON without the grant moves
// an order held by u1 to HOME_DELIVERY, giving one PUT; with someone-else as holder the same
// change gives no request, and neither does ACCEPTED on the rider's own order. A new row needs a
// unique name of letters and digits, as the lambda at the end turns it into the test name.
INSTANTIATE_TEST_SUITE_P(Routing, StatusChange,
                         testing::Values(StatusCase{"ManagerAcceptsThroughWorkflow", "SUPER_ADMIN", "ACCEPTED", false, true, "b1",
                                                    false, false, Route::Workflow, false, false},
                                         StatusCase{"RejectionByAdminRestocks", "SUPER_ADMIN", "REJECTED_BY_ADMIN", false, true,
                                                    "b1", false, false, Route::Workflow, true, false},
                                         StatusCase{"RefundRestocks", "SUPER_ADMIN", "REFUNDED", false, true, "b1", false, false,
                                                    Route::Workflow, true, false},
                                         StatusCase{"NoPermissionIsRefused", "CASHIER", "ACCEPTED", false, false, "b1", false,
                                                    false, Route::Refused, false, false},
                                         StatusCase{"RiderMovesOwnOrderWithoutPermission", "DELIVERY_PERSON", "HOME_DELIVERY",
                                                    false, false, "b1", true, false, Route::Workflow, false, false},
                                         StatusCase{"RiderCannotMoveAnotherRidersOrder", "DELIVERY_PERSON", "HOME_DELIVERY",
                                                    false, false, "b1", false, false, Route::Refused, false, false},
                                         StatusCase{"RiderNeedsPermissionToAccept", "DELIVERY_PERSON", "ACCEPTED", false, false,
                                                    "b1", true, false, Route::Refused, false, false},
                                         StatusCase{"KitchenStartsOwnOrderWithoutPermission", "ORDER_PREPARATION", "PREPARING",
                                                    false, false, "b1", true, false, Route::Workflow, false, false},
                                         StatusCase{"KitchenCannotStartAnotherCooksOrder", "ORDER_PREPARATION", "PREPARING",
                                                    false, false, "b1", false, false, Route::Refused, false, false},
                                         StatusCase{"OrderOfABusinessNotOursIsRefused", "SUPER_ADMIN", "ACCEPTED", false, true,
                                                    "b9", false, false, Route::Refused, false, false},
                                         StatusCase{"PackerDeliversWithoutPaymentStep", "ORDER_PACKAGING", "DELIVERED", false,
                                                    true, "b1", false, false, Route::Workflow, false, false},
                                         StatusCase{"AssignmentSendsAndSetsOnlyThePacker", "SUPER_ADMIN", "ASSIGNED_TO_PACKAGING",
                                                    false, true, "b1", false, true, Route::Workflow, false, true},
                                         StatusCase{"PlainStatusSendsNoAssignee", "SUPER_ADMIN", "PREPARING", false, true, "b1",
                                                    false, true, Route::Workflow, false, false},
                                         StatusCase{"MirroredSaleGoesThroughThePosPatch", "SUPER_ADMIN", "ACCEPTED", true, true,
                                                    "b1", false, false, Route::Pos, false, false},
                                         StatusCase{"MirroredSaleAssignmentNamesOnePerson", "SUPER_ADMIN",
                                                    "ASSIGNED_TO_PACKAGING", true, true, "b1", false, true, Route::Pos, false,
                                                    true}),
                         [](const testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

// One order changed again and again: each accepted change takes it out of the list of the status
// it left and into its new status's; "no more" and a refused change leave the lists as they were.
TEST_F(WorkflowTest, TheSessionsStatusListsFollowEachAcceptedChange)
{
    screen->granted.insert(OrderWorkflowBaseController::kChangeStatus);
    Order order = Order::empty();
    order.id = QStringLiteral("ord/1");
    order.serialNo = 7;
    order.currentState = QStringLiteral("PENDING");
    // ONLINE files the order under onlineOrderMaps, so offlineOrderMap has to stay empty through
    // all the steps.
    order.orderType = QStringLiteral("ONLINE");
    order.senderInfo.id = businessId;
    order.receiverInfo.id = QStringLiteral("r1");
    board->order = order;
    struct Step {
        const char* target;
        int httpStatus;
        const char* expectListed; // the one status whose list holds the order afterwards
    };
    // The order goes from PENDING to ACCEPTED to PREPARING; the 409 for PREPARING_COMPLETED leaves
    // it under PREPARING, from where HOME_DELIVERY succeeds. NO_MORE is scripted with 200 and
    // still expects HOME_DELIVERY, so it must not open a list of its own.
    const Step steps[] = {{"ACCEPTED", 200, "ACCEPTED"},
                          {"PREPARING", 200, "PREPARING"},
                          {"PREPARING_COMPLETED", 409, "PREPARING"},
                          {"HOME_DELIVERY", 200, "HOME_DELIVERY"},
                          {"NO_MORE", 200, "HOME_DELIVERY"}};
    std::vector<testsupport::ScriptedReply> replies;
    for (const Step& step : steps)
        replies.push_back(step.httpStatus == 200
                              ? testsupport::ScriptedReply::json(200, areatest::envelope(R"({"ok":true})"))
                              : testsupport::ScriptedReply::json(step.httpStatus,
                                                                 areatest::refusal("CONFLICT", "Order already moved.")));
    // Replies are handed out in order, so the steps up to the 409 must make exactly one PUT each;
    // an extra or missing call would give later steps the wrong answer.
    backend.onSequence("PUT", kWorkflowTarget, std::move(replies));
    for (const Step& step : steps) {
        SCOPED_TRACE(step.target);
        ASSERT_TRUE(testsupport::await(board->changeStatus(TabStatus{{}, QString::fromUtf8(step.target)}, User{})));
        const auto& lists = Session::placedOrders().onlineOrderMaps;
        // Summed over all lists: 0 would mean the order was lost, 2 that it stayed in the old list
        // as well. Lists emptied by a move may remain as entries.
        int held = 0;
        for (const auto& [status, orders] : lists) {
            held += int(orders.size());
            if (!orders.empty()) {
                EXPECT_EQ(status, QString::fromUtf8(step.expectListed));
            }
        }
        EXPECT_EQ(held, 1);
        EXPECT_TRUE(Session::placedOrders().offlineOrderMap.empty());
    }
}

TEST_F(WorkflowTest, ARefusedChangeLeavesTheOrderAsItWas)
{
    screen->granted.insert(OrderWorkflowBaseController::kChangeStatus);
    backend.on("PUT", kWorkflowTarget,
               testsupport::ScriptedReply::json(409, areatest::refusal("CONFLICT", "Order already moved.")));
    Order order = Order::empty();
    order.id = QStringLiteral("ord/1");
    order.currentState = QStringLiteral("ACCEPTED");
    order.senderInfo.id = businessId;
    board->order = order;
    // The whole order is compared in serialised form, so a change to any field that toMap() writes
    // is noticed, not just the status.
    const auto before = boost::json::serialize(board->order.toMap());

    ASSERT_TRUE(testsupport::await(board->changeStatus(TabStatus{{}, QStringLiteral("PREPARING")}, User{})));
    QCoreApplication::processEvents();

    EXPECT_EQ(boost::json::serialize(board->order.toMap()), before);
    EXPECT_EQ(errorToasts().size(), 1);
    EXPECT_EQ(workflowRefreshes, 0);
    EXPECT_EQ(board->timelineRevision.value(), 0);
    EXPECT_TRUE(screen->closedWith.empty());
}

// After an accepted change the status's rule runs in the background: only an admin's rejection
// brings the order's promo-code usage up to date (the usage records are read first).
TEST_F(WorkflowTest, OnlyAnAdminRejectionOfAPromoOrderUpdatesItsPromoUsage)
{
    screen->granted.insert(OrderWorkflowBaseController::kChangeStatus);
    backend.on("PUT", kWorkflowTarget, testsupport::ScriptedReply::json(200, areatest::envelope(R"({"ok":true})")));
    struct Row {
        const char* target;
        bool promo;
        bool expectUsageRead;
    };
    // The two REJECTED_BY_ADMIN rows vary the promo code, and ACCEPTED with a code varies the
    // status: both conditions are needed for the usage read.
    const Row rows[] = {{"REJECTED_BY_ADMIN", true, true}, {"REJECTED_BY_ADMIN", false, false}, {"ACCEPTED", true, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.target) + (row.promo ? " with a promo code" : " without one"));
        // The first row does read the usage records; without clearing, that request would be found
        // again for the later rows.
        backend.clearRequests();
        Order order = Order::empty();
        order.id = QStringLiteral("ord/1");
        order.currentState = QStringLiteral("PENDING");
        order.senderInfo.id = businessId;
        order.receiverInfo.id = QStringLiteral("r1");
        if (row.promo) {
            order.cart.discountType = QStringLiteral("PROMO_CODE");
            order.cart.promoCode.code = QStringLiteral("SAVE10");
        }
        board->order = order;
        ASSERT_TRUE(testsupport::await(board->changeStatus(TabStatus{{}, QString::fromUtf8(row.target)}, User{})));
        bool usageRead = false;
        // The usage read may come after changeStatus() has finished, so it has to be waited for. A
        // row that expects it allows up to 5000 ms but ends at the first match; a row that does
        // not must sit out its 300 ms. The flag, not the result of the wait, decides.
        testsupport::waitUntil(
            [&] {
                for (const auto& r : backend.requests())
                    if (r.path.find("promo_usage_tracking") != std::string::npos)
                        usageRead = true;
                return usageRead;
            },
            std::chrono::milliseconds(row.expectUsageRead ? 5000 : 300));
        EXPECT_EQ(usageRead, row.expectUsageRead);
    }
}

} // namespace workflowtest
