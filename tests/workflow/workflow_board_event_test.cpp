// One changed order applied to a loaded board: the order's row changes, enters or leaves the
// listing in place, and the models that show the listing are never reset.
#include "workflow_fixture.h"
#include "app/core/utils/business_date_time.h"

#include "framework/list_model.h"
#include "support/device_zone.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

namespace workflowtest {

namespace {

// The id is derived from the serial, so an event built for serial 4999 carries "o-4999", the same
// id as the loaded order it changes. The creation time is left to the caller because the "Today"
// filter reads it.
Order boardOrder(int64_t serial, const QString& state, const QDateTime& created)
{
    Order order = Order::empty();
    order.id = QStringLiteral("o-%1").arg(serial);
    order.serialNo = serial;
    order.orderType = QStringLiteral("OFFLINE");
    order.deliveryType = QStringLiteral("IN_STORE");
    order.currentState = state;
    order.createdDate = created;
    order.senderInfo.id = QStringLiteral("b1");
    return order;
}

} // namespace

class BoardEvent : public WorkflowTest {
protected:
    void SetUp() override
    {
        WorkflowTest::SetUp();
        board->initTabsData();
        // The "All" delivery tab and the "Accepted" status tab of the point-of-sale row.
        board->selectedOfflineSecondLevelTab =
            OfflineOrdersTabSecondLevelStatus{{QStringLiteral("Accepted"), QStringLiteral("ACCEPTED")}};
        // All 5000 orders share one creation time, so their places in the listing come from their
        // serials. The odd serials are accepted, which gives 2500 listed rows starting 4999, 4997,
        // 4995.
        const QDateTime created = clock->now().addSecs(-60);
        for (int64_t n = 5000; n >= 1; --n)
            board->loadedOrders.push_back(std::make_shared<const Order>(
                boardOrder(n, n % 2 ? QStringLiteral("ACCEPTED") : QStringLiteral("PREPARING"), created)));
        ASSERT_TRUE(testsupport::await(board->workflowApplyListingFromLoadedItemsAsync(true)));
        ASSERT_EQ(board->workflowFilteredViewItems.size(), 2500u);
        // The models follow the lists once the first listing stands, with the order id as row key.
        // An event that keeps the id can then be told as a change of one row.
        rows.follow(board->workflowFilteredViewItems, [](const WorkflowViewOrder& r) { return r.id; });
        page.follow(board->workflowListingPagedViewItems, [](const WorkflowViewOrder& r) { return r.id; });
        rowsTester = std::make_unique<QAbstractItemModelTester>(&rows, QAbstractItemModelTester::FailureReportingMode::Warning);
    }

    // Stops at the end of a short listing, so a missing row shows as an unequal vector and not as
    // a read out of range.
    std::vector<int64_t> listedSerials(size_t count) const
    {
        std::vector<int64_t> out;
        for (size_t i = 0; i < count && i < board->workflowFilteredViewItems.size(); ++i)
            out.push_back(board->workflowFilteredViewItems[i].orderNo);
        return out;
    }

    // Both models give the status as a row's data, which lets a test read the new status back
    // through the model.
    fw::ListModel<WorkflowViewOrder> rows{[](const WorkflowViewOrder& r) { return r.status; }};
    fw::ListModel<WorkflowViewOrder> page{[](const WorkflowViewOrder& r) { return r.status; }};
    std::unique_ptr<QAbstractItemModelTester> rowsTester;
};

struct EventCase {
    const char* name;
    int64_t serial;
    const char* newState;
    int expectListed;
    std::vector<int64_t> expectTop; // first listed numbers
};

class BoardEventTable : public BoardEvent, public testing::WithParamInterface<EventCase> {};

TEST_P(BoardEventTable, AppliesOneOrderWithoutResettingTheListing)
{
    const EventCase& c = GetParam();
    QSignalSpy rowResets(&rows, &QAbstractItemModel::modelReset);
    QSignalSpy pageResets(&page, &QAbstractItemModel::modelReset);
    const auto before = board->loadedOrders.size();

    // Created 30 seconds ago, later than the loaded orders, yet 4998 is expected between 4999 and
    // 4997: its place follows the serial and not the creation time.
    Order changed = boardOrder(c.serial, QString::fromUtf8(c.newState), clock->now().addSecs(-30));
    board->workflowApplyOrderChange(changed);

    EXPECT_EQ(int(board->workflowFilteredViewItems.size()), c.expectListed);
    EXPECT_EQ(listedSerials(c.expectTop.size()), c.expectTop);
    EXPECT_EQ(rows.rowCount(), c.expectListed);
    EXPECT_EQ(rowResets.count(), 0);
    EXPECT_EQ(pageResets.count(), 0);
    // Serials up to 5000 replace their loaded record; a higher one adds a record, even when its
    // status keeps it out of the listing.
    EXPECT_EQ(board->loadedOrders.size(), before + (c.serial > 5000 ? 1 : 0));
    EXPECT_EQ(board->workflowOrdersById.at(changed.id)->currentState, changed.currentState);
    EXPECT_EQ(board->workflowListingPagedViewItems.size(), 10u);
    EXPECT_EQ(board->workflowListingPagedViewItems[0].id, board->workflowFilteredViewItems[0].id);
}

// The expected counts start from the 2500 listed rows: one more when an order enters, one less
// when it leaves. POS_ACCEPTED belongs to the "Accepted" tab too, so 4999 keeps its row under that
// status and 4998 gains one.
INSTANTIATE_TEST_SUITE_P(Events, BoardEventTable,
                         testing::Values(EventCase{"NewAcceptedOrderGoesOnTop", 5001, "ACCEPTED", 2501, {5001, 4999, 4997}},
                                         EventCase{"NewOrderOfAnotherTabStaysOut", 5002, "PREPARING", 2500, {4999, 4997}},
                                         EventCase{"ListedOrderLeavesItsTab", 4999, "PREPARING", 2499, {4997, 4995}},
                                         EventCase{"OrderEntersItsTabInPlace", 4998, "POS_ACCEPTED", 2501, {4999, 4998, 4997}},
                                         EventCase{"ListedOrderChangesInPlace", 4999, "POS_ACCEPTED", 2500, {4999, 4997}}),
                         [](const testing::TestParamInfo<EventCase>& info) { return std::string(info.param.name); });

TEST_F(BoardEvent, AChangedRowIsReportedAsThatRowOnly)
{
    QSignalSpy changedRows(&rows, &QAbstractItemModel::dataChanged);
    board->workflowApplyOrderChange(boardOrder(4997, QStringLiteral("POS_ACCEPTED"), clock->now()));
    ASSERT_EQ(changedRows.count(), 1);
    const QModelIndex first = changedRows.at(0).at(0).value<QModelIndex>();
    // 4999 stands at row 0, so 4997 is row 1.
    EXPECT_EQ(first.row(), 1);
    EXPECT_EQ(rows.data(rows.index(1, 0)).toString(), QStringLiteral("POS_ACCEPTED"));
}

// The "Today" filter moves on with the clock: once the clock passes local midnight an order of
// the new day enters the listing and a change to an order of the day before takes it out, on
// the same board without anything reloaded in between.
// Today is the business's day: it ends at the business's midnight, whatever zone the device keeps.
TEST_F(BoardEvent, TheTodayFilterMovesOnAtTheBusinesssMidnight)
{
    // The POSIX zone "HST10" lies ten hours behind UTC. It is set before the midnight is worked
    // out, so a day taken from the device's zone would show in the results.
    const testsupport::DeviceZone zone("HST10");
    const QDateTime midnight =
        BusinessDateTime::fromBusinessLocal(BusinessDateTime::dateOf(clock->now()).addDays(1), QTime(0, 0));
    clock->setNow(midnight.addSecs(-120).toUTC());
    // 90 seconds before midnight still belongs to the ending business day, so 6001 is listed as
    // the 2501st row.
    const QDateTime lateYesterday = midnight.addSecs(-90).toUTC();
    board->workflowApplyOrderChange(boardOrder(6001, QStringLiteral("ACCEPTED"), lateYesterday));
    ASSERT_EQ(board->workflowFilteredViewItems.size(), 2501u);
    EXPECT_EQ(board->workflowFilteredViewItems[0].orderNo, 6001);

    clock->setNow(midnight.addSecs(60).toUTC());
    board->workflowApplyOrderChange(boardOrder(6002, QStringLiteral("ACCEPTED"), midnight.addSecs(30).toUTC()));
    // POS_ACCEPTED would keep 6001 under its tab, so it is the date that takes it out.
    board->workflowApplyOrderChange(boardOrder(6001, QStringLiteral("POS_ACCEPTED"), lateYesterday));
    ASSERT_EQ(board->workflowFilteredViewItems.size(), 2501u);
    // 6002 came and 6001 went, so the count is 2501 again. 4999 is also of the day before but
    // stays second: an event tests its own order against the filter and leaves the other rows
    // alone.
    EXPECT_EQ(listedSerials(2), (std::vector<int64_t>{6002, 4999}));
}

} // namespace workflowtest
