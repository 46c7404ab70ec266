/*
 * Checks the steps that search, filter and sort lists of businesses, and the helpers that choose
 * the thread such work runs on. The list steps take one message holding the businesses, the chosen
 * filters or sort key, and maps of ratings and areas looked up by business id; the tests compare
 * the ids that come back, order included. The thread tests run small functions through the helpers
 * and await the tasks. Those helpers read a global layout flag, so a test that changes it has to
 * put it back for the tests after it.
 */
#include "app/core/compute/background_compute.h"
#include "app/core/compute/business_list_filter_compute.h"
#include "app/core/utils/app_plateform.h"
#include "app/base/json/json_read.h"
#include "support/async.h"
#include "support/pool_gate.h"

#include <QtCore/QThread>
#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace business_filters_test {

using namespace business_filters;

// Charges left at 0 matter to the caller: the delivery-charge filter removes such a business,
// while the mobile fee sort puts it first.
AreaInfo eta(const char* time, const char* type = "", int64_t charges = 0)
{
    AreaInfo a;
    a.id = QStringLiteral("003");
    a.estimatedDeliveryTime = QString::fromUtf8(time);
    a.deliveryTimeType = QString::fromUtf8(type);
    a.deliveryCharges = charges;
    return a;
}

// Order is kept and a missing id appears as an empty string, so comparing the result checks the
// sequence as well as the members.
QStringList idsOf(const std::vector<Business>& list)
{
    QStringList ids;
    for (const Business& b : list)
        ids << b.id;
    return ids;
}

TEST(BusinessFilters, DeliveryMinutesOfAnArea)
{
    struct Case {
        const char* text;
        const char* type;
        int64_t minutes;
    };
    // A range gives its average, and the type scales it: "1-2" with "02" is 1.5 times 60, so 90,
    // and "1" with "01" is 1440. A part that is not a number counts as 0, so "abc-40" gives 20.
    // Three parts are not averaged: "10-20-30" gives 10.
    const Case cases[] = {
        {"30 - 40", "", 35}, {"1-2", "02", 90}, {"2.5", "02", 150}, {"10-20-30", "", 10},
        {"", "", 0},         {"1", "01", 1440}, {"abc-40", "", 20}, {"25-26", "", 26}, // 25.5 rounds away from zero
        {"x", "02", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(deliveryMinutes(eta(c.text, c.type)), c.minutes) << c.text << " / " << c.type;
}

TEST(BusinessFilters, SearchMatchesEveryWordAnywhereIgnoringSpaces)
{
    struct Case {
        const char* query;
        const char* text;
        bool matches;
    };
    // The words may come in any order and any case, but each has to be found: "Pizza Palace" fails
    // for want of "hut". A query of spaces has no words and so matches everything.
    const Case cases[] = {
        {"pizza hut", "Pizza Hut Gulberg", true},
        {"pizza hut", "Hut of Pizza", true},
        {"pizza hut", "PizzaHut", true},
        {"pizza hut", "Pizza Palace", false},
        {"  ", "anything", true},
        {"PIZ", "the pizza place", true},
        {"za pl", "pizza place", true}, // pieces may sit across removed spaces
    };
    for (const auto& c : cases)
        EXPECT_EQ(matchesSearchQuery(QString::fromUtf8(c.query), QString::fromUtf8(c.text)), c.matches)
            << c.query << " in " << c.text;

    // Ids and names are parallel lists, matched by position, so they must have the same length and
    // order. The spaces around the query do not count.
    const BusinessSearchFilterData data{{"a", "b", "c"}, {"Pizza Hut", "Burger Lab", "Hut Pizza"}, QStringLiteral(" pizza hut ")};
    EXPECT_EQ(filterBusinessIdsBySearch(data).businessIds, (QStringList{"a", "c"}));
    // A blank query returns all ids in the order given, "c" before "a", and not sorted.
    const BusinessSearchFilterData blank{{"c", "a"}, {"x", "y"}, QStringLiteral("   ")};
    EXPECT_EQ(filterBusinessIdsBySearch(blank).businessIds, (QStringList{"c", "a"}));
}

// The list as the back end sends it; the fourth row carries a charge that is not a number.
const char* kRows = R"([
  {"id":"fast","name":"Fast","rating":{"totalVoters":10,"totalRating":4.2},
   "areaInfoList":[{"id":"003","estimatedDeliveryTime":"15-25","deliveryCharges":100}]},
  {"id":"top","name":"Top","rating":{"totalVoters":3,"totalRating":4.8},
   "areaInfoList":[{"id":"003","estimatedDeliveryTime":"40-50","deliveryCharges":50}]},
  {"id":"new","name":"New","rating":{"totalVoters":0,"totalRating":5.0}},
  {"id":"broken","name":"Broken","areaInfoList":[{"id":"003","deliveryCharges":"free"}]},
  {"id":"mid","name":"Mid","rating":{"totalVoters":8,"totalRating":3.6},
   "areaInfoList":[{"id":"003","estimatedDeliveryTime":"1","deliveryTimeType":"02","deliveryCharges":"80"}]},
  "not a business"
])";

class BusinessListFilter : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The list is read afresh for each test, so a test may change the maps without affecting
        // the next one.
        businesses = readBusinessRows(boost::json::parse(kRows).as_array(), BusinessConfigDefaults::builtIn());
        for (const Business& b : businesses) {
            ratings.insert(b.id, ratingValue(b));
            // "new" has no area list and so gets no entry in the map. The steps then treat it as
            // having an empty area, with 0 minutes and no charge, which several expected orders
            // rely on.
            if (!b.areaInfoList.empty()) {
                jsonio::ReadStatus status;
                areas.insert(b.id, AreaInfo::fromMap(b.areaInfoList.front().get(), status));
            }
        }
    }
    std::vector<Business> businesses;
    QHash<QString, double> ratings;
    QHash<QString, AreaInfo> areas;
};

TEST_F(BusinessListFilter, MalformedRowsAreSkippedNotFatal)
{
    // The row with the charge "free" and the bare string are both dropped, and the rows after
    // "broken" are still read. "mid" stays although its charge is text, because "80" reads as a
    // number.
    EXPECT_EQ(idsOf(businesses), (QStringList{"fast", "top", "new", "mid"}));
}

TEST_F(BusinessListFilter, FiltersApplyInOrderAndTheLastSortDecides)
{
    struct Case {
        QStringList filters;
        QStringList expected;
    };
    // The minutes behind these orders are new 0, fast 20, top 45 and mid 60; the charges are top
    // 50, mid 80 and fast 100. "new" has a total of 5.0 but no voters, so it ranks last and fails
    // the rating thresholds. A key that is unknown, or the distance one, leaves the order as it
    // was.
    const Case cases[] = {
        {{}, {"fast", "top", "new", "mid"}},
        {{"ID_SORT_TOP_RATED"}, {"top", "fast", "mid", "new"}},
        {{"ID_RATING_4POINT0PLUS"}, {"top", "fast"}},
        {{"ID_RATING_4POINT5PLUS"}, {"top"}},
        // No area: 0 minutes, first in the delivery-time orders.
        {{"ID_SORT_QUICK_DELIVERY"}, {"new", "fast", "top", "mid"}},
        {{"ID_DELIVERY_TIME_30MINUTES"}, {"new", "fast"}},
        {{"ID_RATING_4POINT0PLUS", "ID_DELIVERY_TIME_30MINUTES"}, {"fast"}},
        {{"ID_DELIVERY_TIME_40MINUTES", "ID_SORT_TOP_RATED"}, {"fast", "new"}},
        // Charges of 0 (no area) are removed.
        {{"ID_SORT_DELIVERY_CHARGES"}, {"top", "mid", "fast"}},
        {{"ID_SORT_DISTANCE", "SOMETHING_ELSE"}, {"fast", "top", "new", "mid"}},
    };
    for (const auto& c : cases) {
        // The message takes its own copy of the list and is then moved away, so it is built again
        // for every case from the untouched fixture.
        BusinessListFilterData data{businesses, c.filters, ratings, areas};
        EXPECT_EQ(idsOf(filterBusinessesInBackground(std::move(data))), c.expected) << c.filters.join(',').toStdString();
    }
}

TEST_F(BusinessListFilter, NotANumberRatingFailsEveryThreshold)
{
    // This replaces the 4.2 of "fast". NaN compares false with every number, so it has no place in
    // an order; the top-rated sort leaves the business out, although it keeps "new", which has no
    // voters.
    ratings.insert(QStringLiteral("fast"), std::nan(""));
    BusinessListFilterData data{businesses, {"ID_SORT_TOP_RATED"}, ratings, areas};
    EXPECT_FALSE(idsOf(filterBusinessesInBackground(std::move(data))).contains("fast"));
}

TEST_F(BusinessListFilter, MobileSortKeys)
{
    areas[QStringLiteral("new")] = eta("5-10");
    // Only the text changes; "fast" keeps its charge of 100, which the fee order below still uses.
    areas[QStringLiteral("fast")].estimatedDeliveryTime = QStringLiteral("10-15");
    struct Case {
        const char* key;
        QStringList expected;
    };
    // Unlike the delivery-charge filter, the fee sort removes nothing: "new" with 0 comes first,
    // then 50, 80 and 100. The delivery time is compared as text, not as minutes.
    const Case cases[] = {
        {"rating", {"top", "fast", "mid", "new"}},
        // Texts in character order: "1" (mid) < "10-15" < "40-50" < "5-10".
        {"delivery_time", {"mid", "fast", "top", "new"}},
        {"delivery_fee", {"new", "top", "mid", "fast"}},
        {"distance", {"fast", "top", "new", "mid"}},
    };
    for (const auto& c : cases) {
        // No ratings map goes into this message, so the rating order comes from the businesses
        // themselves.
        MobileRestaurantSortData data{businesses, QString::fromUtf8(c.key), areas};
        EXPECT_EQ(idsOf(sortMobileRestaurants(std::move(data))), c.expected) << c.key;
    }
    EXPECT_EQ(idsOf(businesses), (QStringList{"fast", "top", "new", "mid"})) << "the caller's list is unchanged";
}

// The sort and the filter work on a copy of the list they are given: a business without an id is
// kept like any other (it has the empty area and no rating in the message's maps).
TEST(BusinessFilters, ABusinessWithoutAnIdStaysInTheSortAndTheFilter)
{
    Business rated = Business::empty(BusinessConfigDefaults::builtIn());
    rated.id = QStringLiteral("rated");
    // The voters are needed: a rating without them counts for nothing, as "new" shows in the tests
    // above.
    rated.rating.totalVoters = 3;
    rated.rating.totalRating = 4.5;
    Business nameless = Business::empty(BusinessConfigDefaults::builtIn());
    nameless.name = QStringLiteral("No id");
    // The business without an id goes in first, so the rating sort has to move it, and losing it
    // would show in the result.
    const std::vector<Business> list{nameless, rated};
    QHash<QString, AreaInfo> areas{{QStringLiteral("rated"), eta("30", "", 100)}};
    EXPECT_EQ(idsOf(sortMobileRestaurants({list, QStringLiteral("rating"), areas})), (QStringList{"rated", ""}));
    // The empty area counts as 0 minutes and so comes before the 30 of "rated".
    EXPECT_EQ(idsOf(filterBusinessesInBackground({list, {"ID_SORT_QUICK_DELIVERY"}, {{"rated", 4.5}}, areas})),
              (QStringList{"", "rated"}));
    EXPECT_EQ(idsOf(filterBusinessesInBackground({list, {"ID_SORT_DELIVERY_CHARGES"}, {{"rated", 4.5}}, areas})),
              (QStringList{"rated"}))
        << "its empty area has no charge";
}

TEST(BackgroundCompute, OnlyLongListsOutsideTheLargeScreenLayoutRunOnAWorker)
{
    const bool largeScreenWas = AppPlateform::isWebOrDesktopPlateform;
    // The boundary is 40 items: 39 stay on the UI thread and 40 go to a worker, but only outside
    // the large-screen layout, where even 1000 stay.
    const struct {
        bool largeScreen;
        int items;
        bool onWorker;
    } rows[] = {
        {true, 1000, false}, // the desktop build: everything after the frame, on the UI thread
        {true, 40, false},   {false, 39, false}, {false, 40, true}, {false, 1000, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "large screen " << row.largeScreen << ", " << row.items << " items");
        AppPlateform::isWebOrDesktopPlateform = row.largeScreen;
        // The work returns the thread it ran on, so the result itself shows where it was executed.
        auto work = [](int) { return QThread::currentThread(); };
        QThread* ranOn = testsupport::await(compute::runInBackgroundCompute(work, 0, row.items)).value_or(nullptr);
        ASSERT_NE(ranOn, nullptr);
        EXPECT_EQ(ranOn != QThread::currentThread(), row.onWorker);
        // The predicate has to agree with what the run really did, since callers may ask it
        // separately.
        EXPECT_EQ(compute::runsOnWorker(row.items), row.onWorker);

        // The UI-thread path waits for the event in progress: nothing runs inside the call itself.
        bool ran = false;
        auto task = compute::runInBackgroundCompute(
            [&ran](int) {
                ran = true;
                return 1;
            },
            0, row.onWorker ? row.items : 1);
        // The flag is read early only on the UI-thread path. In the other rows a worker may be
        // writing it at this moment, and reading it would be a data race.
        if (!row.onWorker) {
            EXPECT_FALSE(ran);
        }
        // The task has to finish within this pass, because the work holds a reference to the local
        // flag.
        EXPECT_EQ(testsupport::await(std::move(task)), 1);
    }
    AppPlateform::isWebOrDesktopPlateform = largeScreenWas;

    // Blocking work that is not list work leaves the UI thread in every layout.
    AppPlateform::isWebOrDesktopPlateform = true;
    auto where = [](int) { return QThread::currentThread(); };
    // The fallback is the current thread, so a task that gives no result fails this check instead
    // of passing it. No item count is passed: this call does not weigh the size of the work.
    EXPECT_NE(testsupport::await(compute::runOnWorker(where, 0)).value_or(QThread::currentThread()), QThread::currentThread());
    AppPlateform::isWebOrDesktopPlateform = largeScreenWas;
}

TEST(BackgroundCompute, AWorkerFailureFailsTheTaskAndASupersededResultIsDropped)
{
    // The return type is written out because a body that only throws would otherwise be deduced as
    // void.
    auto failing = [](int) -> int { throw std::runtime_error("bad row"); };
    // The work comes in as a parameter, not a capture: parameters are copied into the coroutine's
    // frame, while captures live in the lambda object.
    auto wrapped = [](auto work) -> QCoro::Task<QString> {
        try {
            co_await compute::runInBackgroundCompute(work, 0, 100);
        } catch (const std::exception& e) {
            co_return QString::fromUtf8(e.what());
        }
        // Reached only if nothing was thrown; the empty text then fails the comparison below.
        co_return QString();
    };
    EXPECT_EQ(testsupport::await(wrapped(failing)), QStringLiteral("bad row"));

    compute::LatestCompute latest;
    auto identity = [](int v) { return v; };
    testsupport::PoolGate busy; // the first run is still on the worker when the second is asked for
    auto first = latest.run(identity, 1, 100);
    auto second = latest.run(identity, 2, 100);
    // The gate opens only after both runs are asked for. Opened earlier, the first could finish
    // before it was superseded and deliver its 1.
    busy.open();
    // The outer optional says that the task finished, the inner one whether its result still
    // counts. A superseded run therefore completes with an empty inner value, which differs from a
    // task that gave nothing at all.
    EXPECT_EQ(testsupport::await(std::move(first)), std::optional<std::optional<int>>(std::optional<int>()));
    EXPECT_EQ(testsupport::await(std::move(second)), std::optional<std::optional<int>>(2));
}

} // namespace business_filters_test
