// The walk-in counter customer on a new sale, against the fake back end: which customer the
// search finds, when the bootstrap leaves the order alone, how a customer becomes the receiver,
// and that a customer picked while the search runs is never overwritten.
#include "app/core/utils/pos_default_walk_in.h"
#include "app/models/offline_order_util.h"
#include "app/models/order_parties.h"
#include "remote/area_test_support.h"
#include "support/scoped_default_business.h"

#include <gtest/gtest.h>

namespace walk_in {

// The two searches differ in their last flag alone. Both ask for business b1 and at most 10
// customers sorted by name, so the first customer of an answer is also the first by name.
const std::string kDefaultQuery =
    "/api/v1/customers?businessId=b1&page=1&limit=10&sortBy=name&sortDir=asc&defaultWalkInCounterCustomer=true";
const std::string kWalkInQuery =
    "/api/v1/customers?businessId=b1&page=1&limit=10&sortBy=name&sortDir=asc&walkInCounterCustomer=true";

// Takes the customers as JSON objects joined by commas, without brackets; an empty string gives an
// empty list.
std::string page(const std::string& customers)
{
    return areatest::envelope(R"({"customers":[)" + customers + "]}");
}

const std::string kCounter = R"({"id":"c-default","name":"Counter","phoneNo":" 0300 ","defaultWalkInCounterCustomer":true})";
const std::string kAisha = R"({"id":"c-a","name":"Aisha","walkInCounterCustomer":true})";
const std::string kZed = R"({"id":"c-z","name":"Zed","walkInCounterCustomer":true})";

class WalkInTest : public areatest::AreaTest {
protected:
    void SetUp() override
    {
        AreaTest::SetUp();
        // The holder comes from getInstance() and is not made here, so it is cleared lest an order
        // from an earlier test decide the outcome.
        holder = OfflineOrderUtilTest::getInstance();
        holder->clear();
    }
    // The status can be chosen for the first search only; the second answers 200 each time.
    void script(int defaultStatus, const std::string& defaults, const std::string& walkIns)
    {
        backend.on("GET", kDefaultQuery, testsupport::ScriptedReply::json(defaultStatus, defaults));
        backend.on("GET", kWalkInQuery, testsupport::ScriptedReply::json(200, walkIns));
    }
    // Reads the holder's order on each call, so the checks see what the bootstrap wrote and not an
    // earlier receiver.
    const ReceiverInfo& receiver() const { return holder->currentOrder.value().receiverInfo; }

    testsupport::ScopedDefaultBusiness business{QStringLiteral("b1")};
    std::shared_ptr<OfflineOrderUtilTest> holder;
    fw::Rx<CustomerInfo> selected;
    // Whether the asking screen is still open. The tests make their LifeToken from this and set
    // the value to false to close the screen while a search is running.
    std::shared_ptr<bool> screen = std::make_shared<bool>(true);
};

struct FindRow {
    const char* name;
    int defaultStatus;
    std::string defaults;
    std::string walkIns;
    QString expectedId; // empty: the receiver stays empty
    // Tells how far the search went: 1 when the first answer was enough, 2 when the walk-in
    // customers had to be asked for as well.
    size_t requests;
};

class WalkInSearch : public WalkInTest, public ::testing::WithParamInterface<FindRow> {};

TEST_P(WalkInSearch, FillsTheReceiverWithTheCounterCustomer)
{
    const FindRow& row = GetParam();
    script(row.defaultStatus, row.defaults, row.walkIns);
    ASSERT_TRUE(testsupport::await(PosDefaultWalkInBootstrap::ensureSelectedIfReceiverEmpty(selected, fw::LifeToken(screen))));
    EXPECT_EQ(receiver().id, row.expectedId);
    EXPECT_EQ(selected.value().id, row.expectedId);
    EXPECT_EQ(backend.requests().size(), row.requests);
}

// DefaultWins has a walk-in customer ready too, and its single request shows that the second
// search was not sent. A refused first search leads on to the second just as an empty list does.
// The row names become test names, so they hold letters only.
INSTANTIATE_TEST_SUITE_P(Rows, WalkInSearch,
                         ::testing::Values(FindRow{"DefaultWins", 200, page(kCounter), page(kAisha), "c-default", 1},
                                           FindRow{"FirstWalkInByName", 200, page(""), page(kAisha + "," + kZed), "c-a", 2},
                                           FindRow{"FailedSearchCountsAsEmpty", 500, areatest::refusal("BOOM"), page(kZed), "c-z",
                                                   2},
                                           FindRow{"NoFlaggedCustomers", 200, page(""), page(""), "", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WalkInTest, LeavesOrdersThatAreNotNewAndEmptyAlone)
{
    // A default customer is on offer for every row, so an empty receiver means that the bootstrap
    // held back and not that it found nobody.
    script(200, page(kCounter), page(""));
    struct Row {
        const char* name;
        std::function<void(OfflineOrderUtilTest&)> arrange;
        bool checkout;      // ensureSelectedIfReceiverEmpty, else applyWalkInToCurrentOrderIfNeeded
        QString expectedId; // the receiver afterwards
    };
    // The numbered order appears twice because the two entry points differ: with serialNo 42 the
    // catalogue leaves the receiver empty, while the checkout still fills it.
    const std::vector<Row> rows{
        {"ModifiedOrder", [](OfflineOrderUtilTest& h) { h.orderBeforeModification.id = QStringLiteral("o1"); }, true, ""},
        {"OnlyAdditions", [](OfflineOrderUtilTest& h) { h.allowOnlyAdditionsInModification = true; }, false, ""},
        {"ReceiverChosen", [](OfflineOrderUtilTest& h) { h.currentOrder.update([](Order& o) { o.receiverInfo.id = "c9"; }); },
         true, "c9"},
        {"NumberedOrderOnTheCatalogue", [](OfflineOrderUtilTest& h) { h.currentOrder.update([](Order& o) { o.serialNo = 42; }); },
         false, ""},
        {"NumberedOrderAtCheckout", [](OfflineOrderUtilTest& h) { h.currentOrder.update([](Order& o) { o.serialNo = 42; }); },
         true, "c-default"},
        {"NewOrderOnTheCatalogue", [](OfflineOrderUtilTest&) {}, false, "c-default"},
    };
    for (const Row& row : rows) {
        // Each row starts from a cleared order and no selected customer; a customer left over from
        // the row before would itself make the bootstrap hold back.
        holder->clear();
        row.arrange(*holder);
        selected.set(CustomerInfo{});
        auto task = row.checkout ? PosDefaultWalkInBootstrap::ensureSelectedIfReceiverEmpty(selected, fw::LifeToken(screen))
                                 : PosDefaultWalkInBootstrap::applyWalkInToCurrentOrderIfNeeded(fw::LifeToken(screen));
        ASSERT_TRUE(testsupport::await(std::move(task))) << row.name;
        EXPECT_EQ(receiver().id, row.expectedId) << row.name;
    }
}

TEST_F(WalkInTest, ACustomerPickedDuringTheSearchIsKept)
{
    script(200, page(kCounter), page(""));
    struct Row {
        const char* name;
        std::function<void()> pick;
        QString receiverId;
        QString selectedId;
    };
    // A pick in one place is not copied to the other. A customer picked on the screen leaves the
    // receiver empty, one written to the order leaves the selection empty, and after closing the
    // screen both stay empty although the search found someone.
    const std::vector<Row> rows{
        {"PickedOnTheScreen",
         [&] {
             CustomerInfo c;
             c.id = QStringLiteral("c-picked");
             selected.set(c);
         },
         "", "c-picked"},
        {"WrittenToTheOrder", [&] { holder->currentOrder.update([](Order& o) { o.receiverInfo.id = "c-picked"; }); }, "c-picked",
         ""},
        {"ScreenClosed", [&] { *screen = false; }, "", ""},
    };
    for (const Row& row : rows) {
        holder->clear();
        selected.set(CustomerInfo{});
        *screen = true;
        // The search is on the wire when the cashier acts; its answer arrives afterwards.
        auto task = PosDefaultWalkInBootstrap::ensureSelectedIfReceiverEmpty(selected, fw::LifeToken(screen));
        row.pick();
        ASSERT_TRUE(testsupport::await(std::move(task))) << row.name;
        EXPECT_EQ(receiver().id, row.receiverId) << row.name;
        EXPECT_EQ(selected.value().id, row.selectedId) << row.name;
    }
}

// The second search goes out only while the asking screen is open and the session still has
// the business it was asked for: a sign-out (the business gone) or a closed screen during the
// first search sends none, from the checkout and from the catalogue alike; one still open asks
// both (the rows above).
TEST_F(WalkInTest, NoSecondSearchOnceTheScreenOrTheSessionIsGone)
{
    struct Row {
        const char* name;
        bool checkout; // ensureSelectedIfReceiverEmpty, else applyWalkInToCurrentOrderIfNeeded
        bool closeScreen;
        const char* businessAfter; // the session's business when the first answer arrives
        size_t requests;
    };
    const std::vector<Row> rows{
        {"CheckoutScreenClosed", true, true, "b1", 1},        {"CatalogueScreenClosed", false, true, "b1", 1},
        {"CheckoutSignedOut", true, false, "", 1},            {"CatalogueSignedOut", false, false, "", 1},
        {"CatalogueOtherBusiness", false, false, "b2", 1},    {"CatalogueStillOpen", false, false, "b1", 2},
    };
    for (const Row& row : rows) {
        // The request log is emptied for each row so that the count covers that row alone. The
        // first answer is an empty list, which is what makes a second search due.
        backend.clearRequests();
        script(200, page(""), page(kAisha));
        holder->clear();
        selected.set(CustomerInfo{});
        *screen = true;
        // Declared outside the `if` so that the other business stays in force while the task is
        // awaited. It ends with the row, and the next one starts from b1 again.
        std::optional<testsupport::ScopedDefaultBusiness> after;
        auto task = row.checkout ? PosDefaultWalkInBootstrap::ensureSelectedIfReceiverEmpty(selected, fw::LifeToken(screen))
                                 : PosDefaultWalkInBootstrap::applyWalkInToCurrentOrderIfNeeded(fw::LifeToken(screen));
        if (row.closeScreen)
            *screen = false;
        // An empty name means signed out. Rows that stay on b1 keep the fixture's business and
        // create nothing here.
        if (QString::fromLatin1(row.businessAfter) != QStringLiteral("b1"))
            after.emplace(QString::fromLatin1(row.businessAfter));
        ASSERT_TRUE(testsupport::await(std::move(task))) << row.name;
        EXPECT_EQ(backend.requests().size(), row.requests) << row.name;
        // A customer arrives only with the second answer, so two requests go with c-a and one
        // request with an empty receiver.
        EXPECT_EQ(receiver().id, row.requests == 2 ? QStringLiteral("c-a") : QString()) << row.name;
    }
}

TEST(CustomerReceiver, CopiesNamePhoneAndImageAndKeepsTheIdWhenBlank)
{
    ReceiverInfo receiver;
    receiver.id = QStringLiteral("old");
    CustomerInfo blankId;
    blankId.id = QStringLiteral("  ");
    blankId.name = QStringLiteral(" Walk In ");
    blankId.phoneNo = QStringLiteral(" 0300 1234 ");
    blankId.imageUrl = QStringLiteral(" https://img.example/a.png ");
    // The id of two spaces counts as blank, so "old" stays. Phone and image address lose their
    // outer spaces, while the name is copied with its spaces.
    PosCustomerReceiverUtil::applyCustomerToReceiver(receiver, blankId);
    EXPECT_EQ(receiver.id, QStringLiteral("old"));
    EXPECT_EQ(receiver.name, QStringLiteral(" Walk In "));
    EXPECT_EQ(receiver.phoneNo, QStringLiteral("0300 1234"));
    EXPECT_EQ(receiver.imageUrl, QStringLiteral("https://img.example/a.png"));

    CustomerInfo withId;
    // Here the id is trimmed and taken over. The customer has no name, and that empties the
    // receiver's: a blank id is skipped, but a blank name is copied.
    withId.id = QStringLiteral(" c7 ");
    PosCustomerReceiverUtil::applyCustomerToReceiver(receiver, withId);
    EXPECT_EQ(receiver.id, QStringLiteral("c7"));
    EXPECT_EQ(receiver.name, QString());
}

} // namespace walk_in
