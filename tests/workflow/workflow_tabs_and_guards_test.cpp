// The board's tab rows by role, the receipt print guards and the refund launch.
#include "workflow_fixture.h"

#include "app/core/storage/app_shared_preferences.h"

namespace workflowtest {

namespace {

// Reduces a row of tabs to its values in row order, so one list comparison catches a missing,
// extra or misplaced tab. It is a template so that tab types which share nothing but a streamable
// `value` can use it.
template <typename Tab>
QStringList valuesOf(const std::vector<Tab>& tabs)
{
    QStringList out;
    for (const auto& t : tabs)
        out << t.value;
    return out;
}

} // namespace

// One role and the rows it must get. The lists are compared element by element, so their order is
// part of the expectation.
struct TabsCase {
    const char* name;
    const char* role;
    QStringList onlineTop;
    // Key looked up in both second-level maps, so one case checks the same top tab online and
    // offline.
    const char* underTab;
    QStringList onlineStatuses; // under `underTab`
    QStringList offlineStatuses;
};

// WorkflowTest already brings in testing::Test, so the parameter comes through WithParamInterface;
// TestWithParam would add a second Test base.
class TabRows : public WorkflowTest, public testing::WithParamInterface<TabsCase> {};

TEST_P(TabRows, FollowTheRole)
{
    const TabsCase& c = GetParam();
    // The role has to be in place before initTabsData fills the rows read below.
    signIn(QString::fromUtf8(c.role));
    board->initTabsData();
    EXPECT_EQ(valuesOf(board->onlineTopTabs.value()), c.onlineTop);
    const QString under = QString::fromUtf8(c.underTab);
    EXPECT_EQ(valuesOf(board->onlineSecondLevelTabsMap[under]), c.onlineStatuses);
    EXPECT_EQ(valuesOf(board->offlineSecondLevelTabsMap[under]), c.offlineStatuses);
    if (!c.onlineTop.isEmpty()) {
        // ASSERT rather than EXPECT, because the next line dereferences the optional.
        ASSERT_TRUE(board->selectedOnlineTopTab.has_value());
        EXPECT_EQ(board->selectedOnlineTopTab->value, QStringLiteral("OPTION_ALL"));
        EXPECT_EQ(board->onlineTopTabs[0].resId, QStringLiteral("All"));
    } else {
        // A role without tabs must end up with no selection at all, not with a leftover or default
        // one.
        EXPECT_FALSE(board->selectedOnlineTopTab.has_value());
    }
}

// Full top row, shared by the cashier and order taker cases. The rider's row keeps just the first
// and last of these.
const QStringList kAllKinds{"OPTION_ALL", "TAKE_AWAY", "IN_STORE", "HOME_DELIVERY"};

// For the cashier the online list is the offline one with PENDING put in front (14 entries against
// 13); rider and taker see the same statuses on both channels. The lambda turns `name` into the
// test's suffix, so names must be unique and free of spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Roles, TabRows,
    testing::Values(TabsCase{"CashierSeesPendingOnlineOnly",
                             "CASHIER",
                             kAllKinds,
                             "TAKE_AWAY",
                             {"PENDING", "ACCEPTED", "ASSIGNED_TO_PREPARING", "PREPARING", "PREPARING_COMPLETED",
                              "ASSIGNED_TO_PACKAGING", "PACKAGING", "PACKAGING_COMPLETED", "ASSIGNED_TO_ORDER_TAKER", "DELIVERED",
                              "REJECTED_BY_PREPARING", "REJECTED_BY_PACKAGING", "REJECTED_BY_ADMIN", "REFUNDED"},
                             {"ACCEPTED", "ASSIGNED_TO_PREPARING", "PREPARING", "PREPARING_COMPLETED", "ASSIGNED_TO_PACKAGING",
                              "PACKAGING", "PACKAGING_COMPLETED", "ASSIGNED_TO_ORDER_TAKER", "DELIVERED", "REJECTED_BY_PREPARING",
                              "REJECTED_BY_PACKAGING", "REJECTED_BY_ADMIN", "REFUNDED"}},
                    TabsCase{"RiderSeesHomeDeliveryOnly",
                             "DELIVERY_PERSON",
                             {"OPTION_ALL", "HOME_DELIVERY"},
                             "HOME_DELIVERY",
                             {"ASSIGNED_TO_DELIVERY_PERSON", "HOME_DELIVERY", "DELIVERED"},
                             {"ASSIGNED_TO_DELIVERY_PERSON", "HOME_DELIVERY", "DELIVERED"}},
                    TabsCase{"TakerTracksOrders",
                             "ORDER_TAKER",
                             kAllKinds,
                             "IN_STORE",
                             {"ASSIGNED_TO_ORDER_TAKER", "SERVED", "ORDER_HISTORY_FOR_TAKER"},
                             {"ASSIGNED_TO_ORDER_TAKER", "SERVED", "ORDER_HISTORY_FOR_TAKER"}},
                    TabsCase{"UnknownRoleSeesNothing", "GARDENER", {}, "TAKE_AWAY", {}, {}}),
    [](const testing::TestParamInfo<TabsCase>& info) { return std::string(info.param.name); });

TEST_F(WorkflowTest, StoredTabSettingsReplaceTheBuiltInOnesAndKeepTheirOwnAllTab)
{
    // Must be stored before initTabsData runs. The IN_STORE entry carries one status with
    // isSelected true and one with false, which is what tells them apart below.
    AppSharedPreferences::putString(
        businessId + QStringLiteral("@SUPER_ADMIN"),
        QStringLiteral(
            R"({"OFFLINE":[{"showOrder":0,"id":"OPTION_ALL","title":"All","allocation":["SUPER_ADMIN"]},)"
            R"({"showOrder":1,"id":"IN_STORE","title":"In Store","allocation":["SUPER_ADMIN"],"secondLevelTabs":[)"
            R"({"showOrder":0,"id":"ACCEPTED","title":"Accepted","allocation":["SUPER_ADMIN"],"isSelected":true},)"
            R"({"showOrder":1,"id":"DELIVERED","title":"Completed","allocation":["SUPER_ADMIN"],"isSelected":false}]}],"ONLINE":[]})"));
    board->initTabsData();
    // OPTION_ALL appears once: the stored tab is used and no built-in one is added beside it.
    EXPECT_EQ(valuesOf(board->offlineTopTabs.value()), (QStringList{"OPTION_ALL", "IN_STORE"}));
    // DELIVERED is stored with isSelected false, so it drops out of the row although its
    // allocation names the role.
    EXPECT_EQ(valuesOf(board->offlineSecondLevelTabsMap[QStringLiteral("IN_STORE")]), QStringList{"ACCEPTED"});
    // A stored empty ONLINE list means no online tabs; it does not bring the built-in ones back.
    EXPECT_TRUE(board->onlineTopTabs.empty());
}

TEST_F(WorkflowTest, NotifiedOrdersOpenOnTheirOwnChannel)
{
    // An empty type stays empty instead of being defaulted to one of the channels.
    for (const auto& [given, expected] :
         std::vector<std::pair<QString, QString>>{{"ONLINE", "ONLINE"}, {"OFFLINE", "OFFLINE"}, {"", ""}})
        EXPECT_EQ(OrderWorkflowBaseController::resolveWorkflowOrderType(given), expected) << given.toStdString();
    // The lookup must still answer with a usable tab when it finds no match: value PENDING,
    // labelled "Received".
    const auto missing =
        OrderWorkflowBaseController::getOnlineOrdersTabTopStatus(board->onlineTopTabs, QStringLiteral("TAKE_AWAY"));
    EXPECT_EQ(missing.value, QStringLiteral("PENDING"));
    EXPECT_EQ(missing.resId, QStringLiteral("Received"));
}

// State, permission and running print go in; the last three flags are the expected answers for
// guest, kitchen and packaging, in that order. The "Delivered" row, for instance, allows the guest
// receipt alone.
struct GuardCase {
    const char* name;
    const char* state;
    bool granted;
    bool printing;
    bool guest, kitchen, packaging;
};

class PrintGuards : public WorkflowTest, public testing::WithParamInterface<GuardCase> {};

TEST_P(PrintGuards, LockKitchenAndPackingReceiptsOnceDelivered)
{
    const GuardCase& c = GetParam();
    if (c.granted)
        screen->granted.insert(OrderWorkflowBaseController::kPrintReceipt);
    // Id and sender are the same in each case, so the answers can differ only through state,
    // permission and the printing flag.
    board->order.id = QStringLiteral("o1");
    board->order.senderInfo.id = businessId;
    board->order.currentState = QString::fromUtf8(c.state);
    // Set directly to imitate a print under way; nothing is printed here.
    board->isPrintingThermalReceipt.set(c.printing);
    EXPECT_EQ(board->canPrintGuestThermalReceipt(), c.guest);
    EXPECT_EQ(board->canPrintKitchenThermalReceipt(), c.kitchen);
    EXPECT_EQ(board->canPrintPackagingThermalReceipt(), c.packaging);
}

// "Delivered" and "refunded" are there to show that the state is matched whatever its letter case.
// WhilePrinting refuses all three receipts, since they share one flag.
INSTANTIATE_TEST_SUITE_P(Guards, PrintGuards,
                         testing::Values(GuardCase{"Accepted", "ACCEPTED", true, false, true, true, true},
                                         GuardCase{"Delivered", "DELIVERED", true, false, true, false, false},
                                         GuardCase{"DeliveredAsLabel", "Delivered", true, false, true, false, false},
                                         GuardCase{"Refunded", "refunded", true, false, true, false, false},
                                         GuardCase{"WhilePrinting", "ACCEPTED", true, true, false, false, false},
                                         GuardCase{"WithoutPermission", "ACCEPTED", false, false, false, false, false}),
                         [](const testing::TestParamInfo<GuardCase>& info) { return std::string(info.param.name); });

TEST_F(WorkflowTest, AFailedPrintSaysSoAndFreesTheButtons)
{
    screen->granted.insert(OrderWorkflowBaseController::kPrintReceipt);
    screen->printSucceeds = false;
    board->order.id = QStringLiteral("o1");
    board->order.senderInfo.id = businessId;
    // A failed print still counts as a completed call, so the wait itself has to succeed.
    ASSERT_TRUE(testsupport::await(board->printKitchenThermalReceipt()));
    // Exactly one entry: the failure is not followed by another attempt.
    EXPECT_EQ(screen->printed, std::vector<ReceiptStation>{ReceiptStation::kitchen});
    EXPECT_EQ(errorToasts(), QStringList{OrderWorkflowBaseController::kPrintFailed});
    // Left set, this flag would keep all three receipts refused, as the WhilePrinting case shows.
    EXPECT_FALSE(board->isPrintingThermalReceipt.value());
    EXPECT_EQ(loaderShown, loaderHidden);
}

struct RefundCase {
    const char* name;
    QStringList granted;
    const char* state;
    // The wizard's prepared answer. It is true even in the refused cases, so a wizard opened by
    // mistake would also run the callback and be noticed.
    bool wizardSaysRefunded;
    bool expectOpened;
    bool expectCallback;
    const char* expectToast; // empty: none
};

class RefundLaunch : public WorkflowTest, public testing::WithParamInterface<RefundCase> {};

TEST_P(RefundLaunch, OpensTheWizardOnlyWhenARefundCanBeMade)
{
    const RefundCase& c = GetParam();
    for (const QString& task : c.granted)
        screen->granted.insert(task);
    screen->refundAnswer = c.wizardSaysRefunded;
    Order order = Order::empty();
    order.id = QStringLiteral("o1");
    order.senderInfo.id = businessId;
    order.currentState = QString::fromUtf8(c.state);
    // A counter rather than a flag, so a callback run twice fails as well.
    int refunded = 0;
    ASSERT_TRUE(testsupport::await(board->launchRefundWizard(order, [&] { ++refunded; })));
    EXPECT_EQ(screen->refundsOpened.size(), c.expectOpened ? 1u : 0u);
    EXPECT_EQ(refunded, c.expectCallback ? 1 : 0);
    const QString toast = QString::fromUtf8(c.expectToast);
    EXPECT_EQ(errorToasts(), toast.isEmpty() ? QStringList{} : QStringList{toast});
    // The first entry is read only in cases that expect a wizard to have opened.
    if (c.expectOpened) {
        EXPECT_EQ(screen->refundsOpened[0].route, QStringLiteral("/refunds/web"));
        EXPECT_FALSE(screen->refundsOpened[0].originRoute.has_value());
        EXPECT_EQ(screen->refundsOpened[0].businessId, businessId);
    }
}

// Either REFUND_PERFORM or ORDERS_REFUND is enough by itself. The last case holds a permission, so
// its refusal can come only from the order's state.
INSTANTIATE_TEST_SUITE_P(
    Refunds, RefundLaunch,
    testing::Values(RefundCase{"RefundPermissionAloneSuffices", {"REFUND_PERFORM"}, "DELIVERED", true, true, true, ""},
                    RefundCase{"WizardClosedWithoutRefund", {"ORDERS_REFUND"}, "DELIVERED", false, true, false, ""},
                    RefundCase{"NoPermission", {}, "DELIVERED", true, false, false, "Operation not allowed"},
                    RefundCase{"AlreadyRefundedInAnySpelling",
                               {"ORDERS_REFUND"},
                               "Refunded",
                               true,
                               false,
                               false,
                               "This order has already been refunded"}),
    [](const testing::TestParamInfo<RefundCase>& info) { return std::string(info.param.name); });

} // namespace workflowtest
