// Table occupancy at the point of sale: which tables an order may take, how an occupied table is
// described (times on the virtual clock), the dine-in checks, the table's reference text, and the
// release of held orders' tables against the fake back end.
#include "app/core/utils/pos_table_occupancy_service.h"
#include "app/core/utils/pos_table_occupancy_util.h"
#include "app/models/order.h"
#include "app/models/restaurant_table.h"
#include "framework/clock.h"
#include "remote/area_test_support.h"
#include "support/virtual_clock.h"

#include <gtest/gtest.h>

namespace {

// Most checks pair a row struct with a parameterised fixture: one test body runs once per row, and
// the row's name becomes part of the test name. The selection, text and checkout rules are called
// directly on tables built in memory, with tableRow setting id, status and binding and leaving the
// rest at the model's defaults. The elapsed-time tests also install a virtual clock, because the
// util measures against the current time. The release test instead scripts the back end's replies,
// waits for the release task to finish and then reads the recorded requests.
RestaurantTable tableRow(const QString& id, const QString& status, const QString& boundTo = {})
{
    RestaurantTable t;
    t.id = id;
    t.status = status;
    t.currentPosOrderId = boundTo;
    return t;
}

struct SelectableRow {
    // Ends up in the gtest test name, so it must be unique within the list and made of letters,
    // digits or underscores.
    const char* name;
    RestaurantTable table;
    // The binding and table id of the order that is asking. Either one can open an occupied table
    // to that order; both are empty for a new order.
    QString ownBinding;
    QString ownTable;
    bool occupied;
    bool selectable;
};

// The status stays AVAILABLE, so a refusal can come from the activity flag alone.
RestaurantTable inactive()
{
    auto t = tableRow(QStringLiteral("t1"), QStringLiteral("AVAILABLE"));
    t.isActive = false;
    return t;
}

// Despite the name, passing true builds the primary of the group. Both variants are free and share
// a group id, so the primary flag alone separates the selectable one from the refused one.
RestaurantTable mergedSecondary(bool primary)
{
    auto t = tableRow(QStringLiteral("t2"), QStringLiteral("AVAILABLE"));
    t.mergedGroupId = QStringLiteral("g1");
    t.isMergePrimary = primary;
    return t;
}

class TableSelectable : public ::testing::TestWithParam<SelectableRow> {};

// Occupied and selectable are checked separately because they are not opposites: an inactive free
// table is neither, and a held table is both for its own hold.
TEST_P(TableSelectable, FollowsStatusActivityMergeAndOwnBinding)
{
    const SelectableRow& row = GetParam();
    EXPECT_EQ(PosTableOccupancyUtil::isOccupied(row.table), row.occupied);
    EXPECT_EQ(PosTableOccupancyUtil::isSelectable(row.table, row.ownBinding, row.ownTable), row.selectable);
}

// The same text that holdBindingId produces for hold H1, which is how a table records that a
// parked order has it.
const QString kHoldH1 = QStringLiteral("hold:H1");

// Bindings are compared after trimming, so " o7 " and "o7 " both become "o7" and match. The last
// row guards the edge of that rule: two blank bindings also trim to equal texts, yet must not
// match, or an occupied table with a blank binding would open to an order that has none.
INSTANTIATE_TEST_SUITE_P(
    Rows, TableSelectable,
    ::testing::Values(SelectableRow{"FreeTable", tableRow("t1", "AVAILABLE"), {}, {}, false, true},
                      SelectableRow{
                          "StatusWithBlanksAndLowerCaseIsOccupied", tableRow("t1", " occupied ", "o9"), {}, {}, true, false},
                      SelectableRow{"ReservedIsNotOccupied", tableRow("t1", "RESERVED"), {}, {}, false, true},
                      SelectableRow{"InactiveFreeTable", inactive(), {}, {}, false, false},
                      SelectableRow{"MergedSecondaryEvenWhenFree", mergedSecondary(false), {}, {}, false, false},
                      SelectableRow{"MergePrimaryWhenFree", mergedSecondary(true), {}, {}, false, true},
                      SelectableRow{"HeldTableForItsOwnHold", tableRow("t1", "OCCUPIED", kHoldH1), kHoldH1, {}, true, true},
                      SelectableRow{"HeldTableForAnotherHold", tableRow("t1", "OCCUPIED", kHoldH1), "hold:H2", {}, true, false},
                      SelectableRow{"HeldTableForANewOrder", tableRow("t1", "OCCUPIED", kHoldH1), {}, {}, true, false},
                      SelectableRow{"BindingComparedTrimmed", tableRow("t1", "OCCUPIED", " o7 "), "o7 ", {}, true, true},
                      SelectableRow{"OwnTableIdTrimmed", tableRow("t1", "OCCUPIED", "o9"), {}, " t1 ", true, true},
                      SelectableRow{"AnotherTableId", tableRow("t1", "OCCUPIED", "o9"), {}, "t3", true, false},
                      SelectableRow{"BlankBindingMatchesNoBlankTable", tableRow("t1", "OCCUPIED", " "), " ", {}, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Times: the virtual clock stands at 20:25 on the business's clock (UTC+5 for a business of no
// known country), whatever zone the device keeps; the table was taken `minutesAgo` before.
struct ElapsedRow {
    const char* name;
    // No value leaves occupiedAt unset, and a negative number puts the start in the future.
    std::optional<qint64> minutesAgo;
    int64_t guests;
    QString status;
    QString elapsed;
    QString subtitle;
};

class TableElapsed : public ::testing::TestWithParam<ElapsedRow> {
protected:
    // The installed clock is shared by the whole process, so TearDown has to take it out again;
    // otherwise later tests would read this fixture's standing time.
    void SetUp() override { fw::Clock::install(clock); }
    void TearDown() override { fw::Clock::install(nullptr); }
    // 15:25 UTC plus five hours gives the 20:25 the rows count from. gtest builds a new fixture
    // for each test, so a test that advances the clock does not shift the others.
    std::shared_ptr<fw::VirtualClock> clock =
        std::make_shared<fw::VirtualClock>(QDateTime(QDate(2026, 3, 2), QTime(15, 25), Qt::UTC));
};

TEST_P(TableElapsed, DescribesTheTableInUse)
{
    const ElapsedRow& row = GetParam();
    RestaurantTable t = tableRow(QStringLiteral("t1"), row.status, QStringLiteral("o1"));
    // Fixed for all rows; it is the 6 in "2 / 6 guests".
    t.capacity = 6;
    t.guestCount = row.guests;
    // The sign carries through: 45 gives 2700 seconds before now, and -10 gives 600 seconds after
    // now.
    if (row.minutesAgo)
        t.occupiedAt = clock->now().addSecs(-60 * *row.minutesAgo);
    EXPECT_EQ(PosTableOccupancyUtil::formatElapsed(t), row.elapsed);
    EXPECT_EQ(PosTableOccupancyUtil::occupiedSubtitle(t), row.subtitle);
}

// The duration keeps its two largest units: 125 minutes is 2h 5m, and 27 hours is 1d 3h. A start
// in the future drops the duration but keeps its clock time, 20:25 plus ten minutes being 20:35. A
// guest count of zero drops the guest part, and a table that is not occupied has no subtitle even
// though its duration can still be worked out.
INSTANTIATE_TEST_SUITE_P(
    Rows, TableElapsed,
    ::testing::Values(
        ElapsedRow{"FortyFiveMinutes", 45, 0, "OCCUPIED", "Duration: 45m", "In use since 19:40 · Duration: 45m"},
        ElapsedRow{"TwoHoursFive", 125, 2, "OCCUPIED", "Duration: 2h 5m", "2 / 6 guests · In use since 18:20 · Duration: 2h 5m"},
        ElapsedRow{"OneHourTwenty", 80, 4, "OCCUPIED", "Duration: 1h 20m",
                   "4 / 6 guests · In use since 19:05 · Duration: 1h 20m"},
        ElapsedRow{"TwentySevenHours", 27 * 60, 0, "OCCUPIED", "Duration: 1d 3h", "In use since 17:25 · Duration: 1d 3h"},
        ElapsedRow{"JustTaken", 0, 0, "OCCUPIED", "Duration: 0m", "In use since 20:25 · Duration: 0m"},
        ElapsedRow{"TakenInTheFuture", -10, 0, "OCCUPIED", "", "In use since 20:35"},
        ElapsedRow{"NoTimeGuestsOnly", std::nullopt, 3, "OCCUPIED", "", "3 / 6 guests"},
        ElapsedRow{"FreeTableHasNoSubtitle", 45, 3, "AVAILABLE", "Duration: 45m", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Walks over both unit changes with a fixed start: 59 minutes is still minutes, one more makes 60
// and turns into 1h 0m, and 23 hours on top make 24 hours, shown as 1d 0h. The smaller unit stays
// visible at zero.
TEST_F(TableElapsed, DurationGrowsAsTheVirtualClockMoves)
{
    RestaurantTable t = tableRow(QStringLiteral("t1"), QStringLiteral("OCCUPIED"));
    t.occupiedAt = clock->now();
    clock->advance(std::chrono::minutes(59));
    EXPECT_EQ(PosTableOccupancyUtil::formatElapsed(t), QStringLiteral("Duration: 59m"));
    clock->advance(std::chrono::minutes(1));
    EXPECT_EQ(PosTableOccupancyUtil::formatElapsed(t), QStringLiteral("Duration: 1h 0m"));
    clock->advance(std::chrono::hours(23));
    EXPECT_EQ(PosTableOccupancyUtil::formatElapsed(t), QStringLiteral("Duration: 1d 0h"));
}

struct CheckoutTableRow {
    const char* name;
    QString deliveryType;
    QString tableId;
    int64_t guests;
    bool mandatory;
    // The count entered on screen, which is used when the order's own count is zero.
    int64_t uiGuests;
    // No value means that checkout may go ahead.
    std::optional<QString> message;
};

class DineInCheck : public ::testing::TestWithParam<CheckoutTableRow> {};

TEST_P(DineInCheck, NeedsTableAndGuestsOnlyForMandatoryDineIn)
{
    const CheckoutTableRow& row = GetParam();
    EXPECT_EQ(PosTableOccupancyUtil::validateInStoreTableForCheckout(row.deliveryType, row.tableId, row.guests, row.mandatory,
                                                                     row.uiGuests),
              row.message);
    // The order variant takes no on-screen count, so it can be held to the same expected message
    // only where that count is zero. The row with 0 guests and 2 on screen passes the first check,
    // but its order alone would lack guests.
    if (row.uiGuests == 0) {
        Order order;
        order.deliveryType = row.deliveryType;
        order.restaurantTableId = row.tableId;
        order.tableGuestCount = row.guests;
        EXPECT_EQ(PosTableOccupancyUtil::validateInStoreTableForOrder(order, row.mandatory), row.message);
    }
}

// Taken from the util itself, so the rows pin down which message is chosen and not its wording.
const QString kSelect = PosTableOccupancyUtil::kSelectTableText;
const QString kGuests = PosTableOccupancyUtil::kGuestCountText;

// An empty delivery type is treated as dine-in, and the type is matched whatever its case. A table
// id of blanks counts as no table, and a guest count of -1 is refused like zero.
INSTANTIATE_TEST_SUITE_P(Rows, DineInCheck,
                         ::testing::Values(CheckoutTableRow{"TableAndGuests", "IN_STORE", "t1", 2, true, 0, std::nullopt},
                                           CheckoutTableRow{"UiGuestsStandInForZero", "IN_STORE", "t1", 0, true, 2, std::nullopt},
                                           CheckoutTableRow{"NoGuestsAnywhere", "IN_STORE", "t1", 0, true, 0, kGuests},
                                           CheckoutTableRow{"NegativeGuests", "in_store", "t1", -1, true, 0, kGuests},
                                           CheckoutTableRow{"BlankTable", "IN_STORE", "  ", 2, true, 0, kSelect},
                                           CheckoutTableRow{"EmptyTypeIsDineIn", "", "", 2, true, 0, kSelect},
                                           CheckoutTableRow{"TakeAwayNeedsNoTable", "TAKE_AWAY", "", 0, true, 0, std::nullopt},
                                           CheckoutTableRow{"NotMandatory", "IN_STORE", "", 0, false, 0, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LabelRow {
    const char* name;
    QString id;
    QString tableName;
    QString number;
    bool primary;
    QString label;
};

class TableLabel : public ::testing::TestWithParam<LabelRow> {};

TEST_P(TableLabel, NamesTheTable)
{
    const LabelRow& row = GetParam();
    RestaurantTable t;
    t.id = row.id;
    t.tableName = row.tableName;
    t.tableNumber = row.number;
    t.isMergePrimary = row.primary;
    // Gives a primary row a group id as well, so the table looks like the head of a real merge.
    if (row.primary)
        t.mergedGroupId = QStringLiteral("g");
    EXPECT_EQ(PosTableReferenceUtil::label(t), row.label);
}

// A merge primary shows its name without the number, so "Family" with number 3 stays "Family",
// while an unmerged " Patio " with 12 becomes "Patio · #12". The id is the last resort, but a
// blank id empties the label even when a name and number exist.
INSTANTIATE_TEST_SUITE_P(Rows, TableLabel,
                         ::testing::Values(LabelRow{"NameAndNumber", "t1", " Patio ", "12", false, "Patio · #12"},
                                           LabelRow{"NumberOnly", "t1", "", " 12 ", false, "#12"},
                                           LabelRow{"NameOnly", "t1", "Bar", "", false, "Bar"},
                                           LabelRow{"MergePrimaryName", "t1", "Family", "3", true, "Family"},
                                           LabelRow{"MergePrimaryWithoutName", "t1", "", "3", true, "#3"},
                                           LabelRow{"NeitherFallsBackToId", "t1", "", "", false, "t1"},
                                           LabelRow{"NoId", " ", "Patio", "12", false, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// Trimming comes before the prefix is added. Otherwise the blanks would end up inside the binding,
// and it would no longer equal the one stored on the table.
TEST(HoldBinding, TrimsTheHoldId)
{
    EXPECT_EQ(PosTableOccupancyUtil::holdBindingId(QStringLiteral("  H1 ")), QStringLiteral("hold:H1"));
}

class TableRelease : public areatest::AreaTest {};

// Keeps both ids exactly as given, so that trimming is left to the service.
Order heldOrder(const QString& tableId, const QString& holdId)
{
    Order o;
    o.restaurantTableId = tableId;
    o.holdId = holdId;
    return o;
}

TEST_F(TableRelease, ReleasesEachHeldTableInOrderAndGoesOnPastFailures)
{
    // The first release is made to fail, so that the second request shows the loop carried on. The
    // slash in the id t/2 has to arrive encoded as %2F to hit the second script.
    backend.on("POST", "/api/v1/restaurant-tables/t1/release", testsupport::ScriptedReply::json(500, areatest::refusal("BOOM")));
    backend.on("POST", "/api/v1/restaurant-tables/t%2F2/release",
               testsupport::ScriptedReply::json(200, areatest::envelope(R"({"id":"t/2","status":"AVAILABLE"})")));
    // The first order has blanks to trim, the second no table, the third a blank hold and the
    // fourth an id with a slash. Just the first and the last can be released.
    std::vector<Order> orders{heldOrder(QStringLiteral(" t1 "), QStringLiteral(" H1 ")),
                              heldOrder(QString(), QStringLiteral("H9")), heldOrder(QStringLiteral("t8"), QStringLiteral(" ")),
                              heldOrder(QStringLiteral("t/2"), QStringLiteral("H2"))};
    ASSERT_TRUE(testsupport::await(PosTableOccupancyService::releaseForHoldOrders(std::move(orders))));

    const auto sent = backend.requests();
    ASSERT_EQ(sent.size(), 2u); // the orders without a table or a hold send nothing
    EXPECT_EQ(sent[0].path, "/api/v1/restaurant-tables/t1/release");
    // The body names the hold's binding and not an order id, since that is what the held table is
    // bound to.
    EXPECT_EQ(areatest::canonicalJson(sent[0].body), areatest::canonicalJson(R"({"orderId":"hold:H1"})"));
    EXPECT_EQ(sent[1].path, "/api/v1/restaurant-tables/t%2F2/release"); // the id cannot leave its path segment
    EXPECT_EQ(areatest::canonicalJson(sent[1].body), areatest::canonicalJson(R"({"orderId":"hold:H2"})"));
}

} // namespace
