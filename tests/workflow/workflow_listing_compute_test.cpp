// The board's client-side listing rules as plain functions: search, tab and date match, pages,
// the date range of a filter (across a clock change) and the person filters of a role.
#include "app/core/compute/order_workflow_listing_compute.h"

#include <QtCore/QTimeZone>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace workflowtest {

namespace lst = order_workflow_listing;

namespace {

// Starts from the empty order, so just the two fields that the search and sort tests depend on
// differ between orders.
Order numbered(int64_t serial, const QString& reference)
{
    Order order = Order::empty();
    order.serialNo = serial;
    order.reference = reference;
    return order;
}

} // namespace

struct SearchCase {
    // Becomes the suffix of the generated test name, so it must be unique within its suite and
    // hold just letters, digits or underscores. The other case tables follow the same rule.
    const char* name;
    int64_t serial;
    const char* reference;
    const char* query;
    bool matches;
};

class ListingSearch : public testing::TestWithParam<SearchCase> {};

// Runs both halves together: the order is first turned into its search text, then the query is
// matched against that text. A change to either half can therefore flip a case.
TEST_P(ListingSearch, FindsAnOrderByNumberOrReference)
{
    const SearchCase& c = GetParam();
    const Order order = numbered(c.serial, QString::fromUtf8(c.reference));
    EXPECT_EQ(lst::matchesSearchWords(QString::fromUtf8(c.query), lst::orderSearchText(order)), c.matches);
}

// Order 12 is findable as 12, 000012 and #000012. The query 2#0 expects the end of one number form
// to run straight into the hash of the next, while "5 table" expects words to match regardless of
// order. Serial 0 counts as having no number, so 000000 finds nothing although the reference still
// matches.
INSTANTIATE_TEST_SUITE_P(Queries, ListingSearch,
                         testing::Values(SearchCase{"PlainNumber", 12, "Table 5", "12", true},
                                         SearchCase{"PaddedNumber", 12, "Table 5", "000012", true},
                                         SearchCase{"HashedNumber", 12, "Table 5", "#000012", true},
                                         SearchCase{"ReferenceInCapitals", 12, "Table 5", "TABLE 5", true},
                                         SearchCase{"WordsInAnyOrder", 12, "Table 5", "5 table", true},
                                         SearchCase{"AcrossTheJoins", 12, "Table 5", "2#0", true},
                                         SearchCase{"OtherNumber", 12, "Table 5", "13", false},
                                         SearchCase{"OnlyBlanksMatchAll", 12, "Table 5", "   ", true},
                                         SearchCase{"UnnumberedByReference", 0, "Patio", "patio", true},
                                         SearchCase{"UnnumberedNotByZero", 0, "Patio", "000000", false}),
                         [](const testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

struct TabCase {
    const char* name;
    const char* channel;
    qint64 createdOffsetMs; // from the range's start
    // Unset means no tab is chosen, which is a separate input from the OPTION_ALL tab; the cases
    // expect neither to hide an order. The same holds for statusTab.
    std::optional<QString> deliveryTab;
    const char* deliveryType;
    std::optional<QString> statusTab;
    const char* state;
    bool listed;
};

class ListingTabs : public testing::TestWithParam<TabCase> {};

TEST_P(ListingTabs, KeepsOrdersOfTheActiveChannelPeriodAndTabs)
{
    const TabCase& c = GetParam();
    const QDateTime start(QDate(2026, 3, 4), QTime(0, 0), Qt::UTC);
    const QDateTime end(QDate(2026, 3, 10), QTime(23, 59, 59, 999), Qt::UTC);
    // The end of the period is passed before its start. Both are QDateTime, so swapping them would
    // still compile.
    EXPECT_EQ(lst::matchesWorkflowTab(start.addMSecs(c.createdOffsetMs), c.deliveryTab, QString::fromUtf8(c.state),
                                      QString::fromUtf8(c.deliveryType), QString::fromUtf8(c.channel), end, start,
                                      QStringLiteral("OFFLINE"), c.statusTab),
              c.listed);
}

// Exactly seven days, 604,800,000 ms. Added to the start of 4 March, one millisecond less lands on
// 10 March 23:59:59.999, the last instant included, and the full value lands on 11 March 00:00,
// the first one excluded.
constexpr qint64 kWeekMs = 7LL * 24 * 3600 * 1000;
const QString kAll = QStringLiteral("OPTION_ALL");

// The refused cases each break a single condition, so a failure points at one rule. An ACCEPTED
// status tab must also hold orders in state POS_ACCEPTED, so comparing tab and state for plain
// equality would not be enough.
INSTANTIATE_TEST_SUITE_P(
    Tabs, ListingTabs,
    testing::Values(
        TabCase{"OtherChannel", "ONLINE", 1000, std::nullopt, "IN_STORE", std::nullopt, "ACCEPTED", false},
        TabCase{"FirstInstantOfThePeriod", "OFFLINE", 0, std::nullopt, "IN_STORE", std::nullopt, "ACCEPTED", true},
        TabCase{"JustBeforeThePeriod", "OFFLINE", -1, std::nullopt, "IN_STORE", std::nullopt, "ACCEPTED", false},
        TabCase{"LastInstantOfThePeriod", "OFFLINE", kWeekMs - 1, std::nullopt, "IN_STORE", std::nullopt, "ACCEPTED", true},
        TabCase{"JustAfterThePeriod", "OFFLINE", kWeekMs, std::nullopt, "IN_STORE", std::nullopt, "ACCEPTED", false},
        TabCase{"TakeAwayTabHidesInStore", "OFFLINE", 1000, QStringLiteral("TAKE_AWAY"), "IN_STORE", std::nullopt, "ACCEPTED",
                false},
        TabCase{"AllTabShowsInStore", "OFFLINE", 1000, kAll, "IN_STORE", std::nullopt, "ACCEPTED", true},
        TabCase{"AcceptedTabHoldsPosAccepted", "OFFLINE", 1000, kAll, "IN_STORE", QStringLiteral("ACCEPTED"), "POS_ACCEPTED",
                true},
        TabCase{"StatusTabOfAnotherState", "OFFLINE", 1000, kAll, "IN_STORE", QStringLiteral("PREPARING"), "ACCEPTED", false},
        TabCase{"AllStatusesTab", "OFFLINE", 1000, kAll, "IN_STORE", kAll, "REFUNDED", true}),
    [](const testing::TestParamInfo<TabCase>& info) { return std::string(info.param.name); });

struct PageCase {
    const char* name;
    int rows;
    int rowsPerPage;
    int pageIndex;
    int expectPages;
    int expectIndex; // after clamping
    // Zero-based position of the page's first row in the whole listing, paired with the number of
    // rows on that page.
    int expectFirst;
    int expectCount;
};

class ListingPages : public testing::TestWithParam<PageCase> {};

// The three functions are chained as a caller would use them: the page count limits the index, and
// the limited index, not the requested one, selects the rows.
TEST_P(ListingPages, CutsTheListingIntoPages)
{
    const PageCase& c = GetParam();
    const int pages = lst::totalPages(c.rows, c.rowsPerPage);
    EXPECT_EQ(pages, c.expectPages);
    const int index = lst::clampPageIndex(c.pageIndex, pages);
    EXPECT_EQ(index, c.expectIndex);
    EXPECT_EQ(lst::pageSlice(c.rows, index, c.rowsPerPage), std::make_pair(c.expectFirst, c.expectCount));
}

// With 21 rows at ten per page there are 3 pages, and index 2 starts at row 20 with 1 row left.
// When a listing shrinks to 15 rows, index 2 moves back to 1 and shows rows 10 to 14. A page size
// of 15 is treated as ten, hence 3 pages and a first row of 10, where a literal 15 would give 2
// pages and a first row of 15.
INSTANTIATE_TEST_SUITE_P(Pages, ListingPages,
                         testing::Values(PageCase{"EmptyIsOnePage", 0, 10, 0, 1, 0, 0, 0},
                                         PageCase{"LastPageHoldsTheRest", 21, 10, 2, 3, 2, 20, 1},
                                         PageCase{"ShrunkListingMovesBack", 15, 10, 2, 2, 1, 10, 5},
                                         PageCase{"NegativeIndexIsFirstPage", 15, 10, -3, 2, 0, 0, 10},
                                         PageCase{"UnknownPageSizeCountsAsTen", 21, 15, 1, 3, 1, 10, 10},
                                         PageCase{"FiftyPerPage", 120, 50, 2, 3, 2, 100, 20}),
                         [](const testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

// Serial -1 has to sort after the real numbers.
TEST(ListingOrder, SortsNewestNumberFirstAndLeavesTheInputAlone)
{
    auto shared = [](int64_t serial) { return std::make_shared<const Order>(numbered(serial, {})); };
    OrderWorkflowSortData data{{shared(3), shared(11), shared(-1), shared(7)}};
    const std::vector<SharedOrder> input = data.orders;
    const std::vector<SharedOrder> sorted = lst::sortOrdersBySerialDesc(data);
    std::vector<int64_t> serials;
    for (const SharedOrder& o : sorted)
        serials.push_back(o->serialNo);
    EXPECT_EQ(serials, (std::vector<int64_t>{11, 7, 3, -1}));
    // Sorting in place would bring 11 to the front of the input, where 3 has to stay.
    EXPECT_EQ(data.orders.front()->serialNo, input.front()->serialNo);
}

TEST(ListingOrder, SearchOverTextsKeepsTheGivenPositions)
{
    // Texts and positions run in parallel. The positions start at 7 so that a result of 0 and 2,
    // counted within this list, cannot pass for the expected 7 and 9.
    const OrderSearchFilterData data{{QStringLiteral("12 000012 #000012 Table 5"), QStringLiteral("13 000013 #000013 Bar"),
                                      QStringLiteral("14 000014 #000014 table 9")},
                                     {7, 8, 9},
                                     QStringLiteral("table")};
    EXPECT_EQ(lst::filterOrderSearchIndices(data).indices, (std::vector<int>{7, 9}));
    OrderSearchFilterData blank = data;
    blank.query = QStringLiteral("  ");
    EXPECT_EQ(lst::filterOrderSearchIndices(blank).indices, (std::vector<int>{7, 8, 9}));
}

// Runs a test body in a time zone with a clock change, then puts the machine's zone back.
class InZone {
public:
    // Saves the old value in the initializer, before TZ is overwritten. The zone belongs to the
    // whole process, so other threads would see the change as well; tzset makes the C library read
    // the variable again.
    explicit InZone(const char* zone) : m_previous(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~InZone()
    {
        // An unset TZ reads back as empty, so it is removed again here; setting it to an empty
        // string would not be the same as leaving it unset.
        if (m_previous.isEmpty())
            qunsetenv("TZ");
        else
            qputenv("TZ", m_previous);
        tzset();
    }

private:
    QByteArray m_previous;
};

struct RangeCase {
    const char* name;
    const char* filter;
    QDate expectFirstDay;
};

class ListingDateRange : public testing::TestWithParam<RangeCase> {};

// Expected values are built in local time, so they depend on the zone that is set for the test.
TEST_P(ListingDateRange, CoversWholeCalendarDaysAcrossAClockChange)
{
    const RangeCase& c = GetParam();
    // Needs a name: an unnamed temporary would be destroyed at the end of this statement and
    // restore the old zone before the range is computed.
    const InZone zone("Europe/Berlin"); // clocks go forward on 29 March 2026
    // Lies after the change, while a week's range begins before it. Going back six times 24 hours
    // from midnight on 31 March would give 23:00 on 24 March, so the range must step by calendar
    // days to reach 25 March 00:00.
    const QDateTime now(QDate(2026, 3, 31), QTime(12, 0), Qt::LocalTime);
    const OrderWorkflowDateRange range = lst::dateRangeFor(QString::fromUtf8(c.filter), now, QTimeZone("Europe/Berlin"));
    EXPECT_EQ(range.start, QDateTime(c.expectFirstDay, QTime(0, 0), Qt::LocalTime));
    EXPECT_EQ(range.start.toLocalTime().time(), QTime(0, 0));
    EXPECT_EQ(range.end, QDateTime(QDate(2026, 3, 31), QTime(23, 59, 59, 999), Qt::LocalTime));
}

// ONE_WEEK means today and the six days before it, 25 to 31 March. A key that is not recognised
// falls back to today's range.
INSTANTIATE_TEST_SUITE_P(Filters, ListingDateRange,
                         testing::Values(RangeCase{"Today", "TODAY", QDate(2026, 3, 31)},
                                         RangeCase{"TodayAndYesterday", "TODAY_AND_YESTERDAY", QDate(2026, 3, 30)},
                                         RangeCase{"OneWeekAcrossTheChange", "ONE_WEEK", QDate(2026, 3, 25)},
                                         RangeCase{"UnknownKeyIsToday", "LAST_YEAR", QDate(2026, 3, 31)}),
                         [](const testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

struct RoleCase {
    const char* name;
    const char* role;
    const char* userId;
    // The exact query filters expected; an empty map means the listing is not narrowed to a
    // person.
    std::map<QString, QString> expect;
};

class ListingRoleFilters : public testing::TestWithParam<RoleCase> {};

TEST_P(ListingRoleFilters, AskForTheRolesOwnOrders)
{
    const RoleCase& c = GetParam();
    EXPECT_EQ(lst::buildRoleScopedApiFilters(QString::fromUtf8(c.role), QString::fromUtf8(c.userId)), c.expect);
}

// A cashier gets two filters carrying the same id, and " u1 " shows that the id is trimmed first.
// A blank id yields no filters even for a cashier, and so does an unknown role, which makes those
// results equal to the manager's.
INSTANTIATE_TEST_SUITE_P(
    Roles, ListingRoleFilters,
    testing::Values(RoleCase{"ManagerSeesAll", "STORE_MANAGER", "u1", {}},
                    RoleCase{"CashierBySaleAndTill", "CASHIER", " u1 ", {{"salesPersonId", "u1"}, {"cashierId", "u1"}}},
                    RoleCase{"Taker", "ORDER_TAKER", "u1", {{"orderTakerPersonId", "u1"}}},
                    RoleCase{"Kitchen", "ORDER_PREPARATION", "u1", {{"preparingPersonId", "u1"}}},
                    RoleCase{"Packer", "ORDER_PACKAGING", "u1", {{"packagingPersonId", "u1"}}},
                    RoleCase{"Rider", "DELIVERY_PERSON", "u1", {{"deliveryPersonId", "u1"}}},
                    RoleCase{"UnknownRole", "GARDENER", "u1", {}}, RoleCase{"BlankUser", "CASHIER", "  ", {}}),
    [](const testing::TestParamInfo<RoleCase>& info) { return std::string(info.param.name); });

} // namespace workflowtest
