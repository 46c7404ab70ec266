// The restaurant list of a city larger than one page: read page by page to its end (each
// restaurant once), and searched over what was read.
#include "app/base/json/json_read.h"
#include "app/core/custom_controllers/option_data_controllers.h"
#include "app/core/session/business_context.h"
#include "app/core/session/session.h"
#include "app/core/storage/app_shared_preferences_json.h"
#include "app/models/config/default_config_data.h"
#include "app/core/storage/hive_service.h"
#include "app/models/order_holders.h"
#include "app/modules/storefront/shared/controllers/morvessa_sfr_customer_dashboard_web_controller.h"
#include "app/modules/storefront/shared/controllers/morvessa_sfr_restaurants_listing_mob_controller.h"
#include "app/modules/storefront/shared/controllers/storefront_source.h"
#include "framework/clock.h"
#include "framework/navigator.h"
#include "support/caught_toasts.h"
#include "remote/area_test_support.h"
#include "support/async.h"
#include "support/test_box.h"
#include "support/virtual_clock.h"
#include "support/program_probes.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QScopeGuard>
#include <QtCore/QUrlQuery>

#include <atomic>

#include <gtest/gtest.h>

namespace storefront_listing_pages {

using testsupport::ScriptedReply;

// `total` restaurants "r1" … in the city; the names of every tenth read "Karahi House <n>".
class ListingPages : public areatest::AreaTest {
protected:
    // Order matters here: the store is opened before the session is reset, and the virtual clock
    // is installed before a test builds a controller, so the waits those controllers start run on
    // time that only `advance` moves. A failed open ends the setup, and googletest then skips the
    // test body.
    void SetUp() override
    {
        AreaTest::SetUp();
        ASSERT_TRUE(testsupport::openTestBox(*store, dir.path() + QStringLiteral("/appdata")));
        Session::resetForTests();
        fw::Clock::install(clock);
        OnlineOrderUtil::reset();
        // The handler holds `this` and reads `total` and `oddRestaurant` at each request, so a
        // test changes the city simply by assigning them before its next load. A test that
        // registers its own reply for the same path no longer uses these two fields.
        backend.onRequest("GET", "/api/v1/businesses/by-city", [this](const testsupport::RecordedRequest& r) {
            const QUrlQuery query(QUrl(QString::fromStdString(r.target)).query());
            const int page = query.queryItemValue(QStringLiteral("page")).toInt();
            const int limit = query.queryItemValue(QStringLiteral("limit")).toInt();
            // Pages count from 1. With 150 restaurants and a limit of 100, page 1 covers indexes 0
            // to 99 and page 2 runs from 100 to min(150, 200) = 150, which gives 50 entries.
            const int from = (page - 1) * limit;
            const int to = std::min(total, from + limit);
            // The extra restaurant leads page 1 only and is counted neither in `total` nor in
            // `returnedCount`, so a city with `total` at 2 and an extra one serves three entries.
            std::string list = page == 1 ? oddRestaurant : std::string();
            for (int i = from; i < to; ++i) {
                const std::string id = "r" + std::to_string(i + 1);
                const std::string name =
                    (i + 1) % 10 == 0 ? "Karahi House " + std::to_string(i + 1) : "Grill " + std::to_string(i + 1);
                // The comma depends on the list being non-empty rather than on `i`, so the first
                // generated entry is also joined correctly when the extra restaurant stands before
                // it. Each entry has a standard charge, which lets it deliver anywhere without a
                // position of its own.
                list += (list.empty() ? "" : ",") + std::string(R"({"id":")") + id + R"(","name":")" + name
                    + R"(","izSellOnline":true,"status":"01","useStandardDeliveryCharges":true,)"
                    + R"("areaInfoList":[{"id":"000","name":"Std","estimatedDeliveryTime":"30","deliveryTimeType":"03","deliveryCharges":100}]})";
            }
            // `hasMore` turns false as soon as `to` reaches `total`, so a city of exactly 100 ends
            // with its first full page and needs no empty second page to show the end.
            const std::string meta = R"({"nextOffset":)" + std::to_string(to) + R"(,"returnedCount":)" + std::to_string(to - from)
                + R"(,"hasMore":)" + (to < total ? "true" : "false") + "}";
            return ScriptedReply::json(200, areatest::envelope("[" + list + "]", meta));
        });
    }
    // These are process-wide, so they would outlive the fixture and leak into the next test. The
    // clock is taken out here because other tests must not run on this one's frozen time.
    void TearDown() override
    {
        OnlineOrderUtil::reset();
        fw::Clock::install(nullptr);
        HiveServiceProbe::reset();
        AreaTest::TearDown();
    }
    // Reads the cards the list would really show, in their order, so the search and the leaving
    // out of long-closed restaurants both show in the result. Comparing with a list of ids
    // therefore checks order as well as content.
    QStringList shownIds(const MorvessaSfrRestaurantsListingMobController& c) const
    {
        QStringList ids;
        for (const auto& card : c.visibleCards())
            ids << card.business.id;
        return ids;
    }

    // Read again at every request, so a change made between two loads takes effect with the second
    // one.
    int total = 150;
    // A restaurant put before the first page's others when set (a business map).
    std::string oddRestaurant;
    // Monday at noon UTC. The opening-hours rows count from this moment: an 18:00 opening today is
    // six hours away, so moving this date or hour changes their expected results.
    std::shared_ptr<fw::VirtualClock> clock =
        std::make_shared<fw::VirtualClock>(QDateTime(QDate(2026, 3, 2), QTime(12, 0), Qt::UTC));
    // Goes through the REST source, so loads become real requests to the scripted back end and can
    // be counted there. Several controllers in a test may share it.
    std::shared_ptr<StorefrontSource> source = std::make_shared<RestStorefrontSource>();
};

// The expected page counts rest on a page size of 100 asked for by the controller: it is the only
// limit that gives two pages for 150, one for 100 and three for 201.
TEST_F(ListingPages, ACityOfMoreThanAHundredIsReadToItsEndEachRestaurantOnce)
{
    struct Row {
        int total;
        int pages;
    };
    // 150 is a full page and a half one, 100 ends exactly on a page border, 201 leaves a single
    // restaurant for the third page, and 7 does not fill the first.
    for (const Row& row : {Row{150, 2}, Row{100, 1}, Row{201, 3}, Row{7, 1}}) {
        SCOPED_TRACE(row.total);
        total = row.total;
        // The back end keeps its record across rows, so without this the request counts of one row
        // would include those of the rows before.
        backend.clearRequests();
        MorvessaSfrRestaurantsListingMobController listing(source);
        testsupport::await(listing.load(QStringLiteral("Islamabad"), ShippingAddress::empty()));
        // The bound keeps the loop finite should `hasMore` stay true by mistake. The longest row,
        // 201, needs only two further pages after the first load.
        for (int i = 0; i < 5 && listing.hasMore.value(); ++i)
            testsupport::await(listing.loadMore());
        EXPECT_FALSE(listing.hasMore.value());
        const QStringList ids = shownIds(listing);
        EXPECT_EQ(ids.size(), row.total);
        // The size alone could match if one restaurant were missing and another repeated. The set
        // collapses repeats, so both checks together mean each restaurant appears exactly once.
        EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), row.total) << "a restaurant shown twice";
        EXPECT_EQ(backend.requestsTo("GET", "/api/v1/businesses/by-city").size(), size_t(row.pages));
        // Nothing more is asked once the end is reached.
        testsupport::await(listing.loadMore());
        EXPECT_EQ(backend.requestsTo("GET", "/api/v1/businesses/by-city").size(), size_t(row.pages));
    }
}

// The delay is walked through on the virtual clock, so the steps before and after a pause are
// exact and do not depend on how fast the machine runs.
TEST_F(ListingPages, TheSearchNarrowsWhatWasReadAfterAPauseAndANewCityStartsAgain)
{
    MorvessaSfrRestaurantsListingMobController listing(source);
    testsupport::await(listing.load(QStringLiteral("Islamabad"), ShippingAddress::empty()));
    // Both pages must be in memory before the search starts, because the counts below expect
    // matches from the first hundred and from the last fifty.
    testsupport::await(listing.loadMore());
    ASSERT_EQ(shownIds(listing).size(), 150);
    listing.filterList(QStringLiteral("karahi"));
    EXPECT_EQ(shownIds(listing).size(), 150) << "the search waits for the typing to pause";
    // Moving the clock by exactly the delay is enough to fire the waiting search. "karahi" then
    // finds the names of r10, r20 and so on up to r150: ten on the first page and five on the
    // second, whatever their capitals.
    clock->advance(MorvessaSfrRestaurantsListingMobController::kSearchDelay);
    EXPECT_EQ(shownIds(listing).size(), 15) << "every tenth, across both pages";
    // "house" alone would match all fifteen Karahi House names, and only one of them also holds
    // "150". A search that accepted either word would therefore show fifteen cards instead of one.
    listing.filterList(QStringLiteral("house 150"));
    clock->advance(MorvessaSfrRestaurantsListingMobController::kSearchDelay);
    EXPECT_EQ(shownIds(listing), QStringList{QStringLiteral("r150")}) << "every word, on the second page";
    // A query of nothing but spaces counts as no query and brings the whole list back, again only
    // after the delay.
    listing.filterList(QStringLiteral("  "));
    clock->advance(MorvessaSfrRestaurantsListingMobController::kSearchDelay);
    EXPECT_EQ(shownIds(listing).size(), 150);

    // A new load starts from the first page again.
    total = 3;
    // The city shrinks to three before the second load. Had the new pages been added to the old
    // ones, the 150 restaurants read earlier would still be there.
    testsupport::await(listing.load(QStringLiteral("Islamabad"), ShippingAddress::empty()));
    EXPECT_EQ(shownIds(listing).size(), 3);
    EXPECT_FALSE(listing.hasMore.value());
}

// A restaurant whose position cannot be measured stops that load only: the wait ends, the list
// shown stays what it was and no failure is shown as a list; the next load without it reads as
// before.
TEST_F(ListingPages, ARestaurantWhosePositionDoesNotReadEndsTheLoadAndKeepsTheList)
{
    total = 3;
    // The address needs a readable position of its own, so that the restaurant's position is the
    // only one that cannot be measured.
    ShippingAddress near = ShippingAddress::empty();
    near.address = QStringLiteral("F-7 Markaz");
    near.latitude = QStringLiteral("33.7206");
    near.longitude = QStringLiteral("73.0553");
    MorvessaSfrRestaurantsListingMobController listing(source);
    testsupport::await(listing.load(QStringLiteral("Islamabad"), near));
    ASSERT_EQ(shownIds(listing), (QStringList{"r1", "r2", "r3"}));

    // With standard charges off and an area of 3 km, this restaurant can only be placed by its
    // distance, and a latitude of "north" is no number. The generated restaurants avoid the
    // question through their standard charge.
    oddRestaurant =
        R"({"id":"odd","name":"Odd","izSellOnline":true,"status":"01","useStandardDeliveryCharges":false,)"
        R"("addressInfo":{"latitude":"north","longitude":"73.0553"},"areaInfoList":[{"id":"003","name":"Within 3 km"}]})";
    // Lowering the total to two makes the outcomes distinct: a kept list still has r3, while a
    // freshly read one would not.
    total = 2;
    // The load must finish even though its page could not be used; a caller waiting for it would
    // otherwise hang with the loading flag still set.
    ASSERT_TRUE(testsupport::await(listing.load(QStringLiteral("Islamabad"), near)));
    EXPECT_FALSE(listing.isLoading.value()) << "the wait ended";
    EXPECT_EQ(shownIds(listing), (QStringList{"r1", "r2", "r3"})) << "the list shown stays what it was";
    EXPECT_TRUE(listing.loadError.value().isEmpty());

    // Only the unreadable restaurant is removed. The list now loses r3, which proves that this
    // load went through and that the failed one left the controller usable.
    oddRestaurant.clear();
    testsupport::await(listing.load(QStringLiteral("Islamabad"), near));
    EXPECT_EQ(shownIds(listing), (QStringList{"r1", "r2"}));
}

// An address without a city asks the back end for nothing and says why; the list read for the
// earlier city is not kept as if it were this address's.
TEST_F(ListingPages, AnAddressWithoutACityAsksForNothingAndSaysWhy)
{
    total = 3;
    MorvessaSfrRestaurantsListingMobController listing(source);
    testsupport::await(listing.load(QStringLiteral("Islamabad"), ShippingAddress::empty()));
    ASSERT_EQ(shownIds(listing).size(), 3);
    backend.clearRequests();
    // The blank city stands for one that was typed but holds only spaces; both must be turned away
    // alike.
    for (const char* city : {"", "   "}) {
        SCOPED_TRACE(city);
        ShippingAddress nowhere = ShippingAddress::empty();
        // The address line is filled in so that the missing city is the only reason for the
        // refusal.
        nowhere.address = QStringLiteral("Somewhere");
        nowhere.city = QString::fromLatin1(city);
        // There is nothing to await, so the refusal, the message and the emptied list all have to
        // be in place when the call returns. Only the first pass starts with three restaurants and
        // proves the emptying; the second repeats the check with nothing shown.
        listing.onAddressSelected(nowhere);
        EXPECT_TRUE(backend.requestsTo("GET", "/api/v1/businesses/by-city").empty());
        EXPECT_EQ(listing.loadError.value(), QStringLiteral("Please select a delivery address with a city."));
        EXPECT_TRUE(shownIds(listing).isEmpty());
        EXPECT_FALSE(listing.isLoading.value());
    }
}

// The phone's list asks once more for a page that failed or did not answer within 45 seconds, and
// takes what that gives as its last page, without the signed-in user's own businesses; other
// lists ask once and say the failure.
TEST_F(ListingPages, ThePhoneListAsksOnceMoreForAFailedPageAndTakesItAsTheLast)
{
    // The signed-in user owns "mine", which stands between two other restaurants in the page.
    // Whether it appears tells a page taken from the second try from one taken from the first.
    User me;
    me.id = QStringLiteral("u1");
    me.allowedBusinessIds = {QStringLiteral("mine")};
    ASSERT_TRUE(Session::storeLoggedInUser(me));
    const std::string page = std::string(R"([{"id":"r1","name":"Grill 1","status":"01"},)")
        + R"({"id":"mine","name":"My Own Place","status":"01"},{"id":"r2","name":"Grill 2","status":"01"}])";
    // The back end says there is more in every good answer. A row that expects `hasMore` to be
    // false therefore proves that the controller itself ended the list after its second try.
    const std::string meta = R"({"nextOffset":100,"returnedCount":3,"hasMore":true})";
    struct Row {
        const char* what;
        bool phone;
        const char* firstAnswer; // "fail", "silent" (never answers in time) or "ok"
        bool secondFails;
        size_t requests;
        const char* shown; // ids joined with ","; empty: nothing
        bool hasMore;
        bool errorShown;
    };
    // The second try leaves out "mine" and ends the list, so its rows show r1 and r2. A first
    // answer is kept whole with more to come, and two failures leave an empty list with an error.
    const Row rows[] = {
        {"phone, first fails", true, "fail", false, 2, "r1,r2", false, false},
        {"phone, first silent", true, "silent", false, 2, "r1,r2", false, false},
        {"phone, both fail", true, "fail", true, 2, "", false, true},
        {"phone, first answers", true, "ok", false, 1, "r1,mine,r2", true, false},
        {"elsewhere, first fails", false, "fail", false, 1, "", false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The counter is shared with a handler that stays registered after this pass ends, so it
        // must not live on the loop's stack. It is atomic because the handler may count while the
        // wait below reads it.
        auto calls = std::make_shared<std::atomic<int>>(0);
        const std::string first = row.firstAnswer;
        // Everything is captured by copy, the row included, so a late call of the handler does not
        // reach into variables of a finished pass.
        backend.onRequest("GET", "/api/v1/businesses/by-city", [=](const testsupport::RecordedRequest&) {
            const int n = ++*calls;
            if (n == 1 && first == "silent") {
                // Held back while the program's clock runs past the limit; cut short at the end.
                ScriptedReply late = ScriptedReply::json(200, areatest::envelope(page, meta));
                // This delay runs in real time while the 45-second limit runs on the virtual
                // clock. The limit can thus be passed long before the answer arrives, without the
                // test waiting 45 seconds.
                late.delay = std::chrono::seconds(5);
                return late;
            }
            if ((n == 1 && first == "fail") || (n == 2 && row.secondFails))
                return ScriptedReply::json(500, R"({"success":false,"message":"down"})");
            return ScriptedReply::json(200, areatest::envelope(page, meta));
        });
        backend.clearRequests();
        MorvessaSfrRestaurantsListingMobController listing(source);
        // Set before the load, because it decides what that load does with a page that fails.
        listing.triesThePageOnceMore = row.phone;
        // The load is kept rather than awaited at once. In the silent row it can end only after
        // the clock has been moved, so awaiting it here would block before that happens.
        auto loading = listing.load(QStringLiteral("Islamabad"), ShippingAddress::empty());
        if (first == "silent") {
            // The request must have reached the back end before the clock moves. Virtual time
            // advanced too early would be spent before the wait for this page had begun, and the
            // limit would then not pass.
            ASSERT_TRUE(testsupport::waitUntil([&] { return *calls >= 1; }));
            clock->advance(MorvessaSfrRestaurantsListingMobController::kPageLimit);
        }
        testsupport::await(std::move(loading));
        EXPECT_EQ(backend.requestsTo("GET", "/api/v1/businesses/by-city").size(), row.requests);
        EXPECT_EQ(shownIds(listing).join(u','), QString::fromLatin1(row.shown));
        EXPECT_EQ(listing.hasMore.value(), row.hasMore);
        EXPECT_EQ(!listing.loadError.value().isEmpty(), row.errorShown);
        EXPECT_FALSE(listing.isLoading.value());
        // Only the row whose first try answered still has a next page to ask for, and it must
        // start where the back end's `nextOffset` said.
        if (row.hasMore) {
            EXPECT_EQ(listing.nextOffset, 100);
        }
    }
}

// The desktop dashboard reads one page, keeps only active restaurants that are not the signed-in
// user's own, and searches sooner after the last key; the phone's list keeps what the page gives.
TEST_F(ListingPages, TheDashboardKeepsOnePageOfActiveRestaurantsThatAreNotTheUsersOwn)
{
    User me;
    me.id = QStringLiteral("u1");
    me.allowedBusinessIds = {QStringLiteral("mine")};
    ASSERT_TRUE(Session::storeLoggedInUser(me));
    // Each delivers anywhere at its standard charge.
    const std::string served = R"("categoryIds":["grill"],"useStandardDeliveryCharges":true,)"
                               R"("areaInfoList":[{"id":"000","name":"Std","estimatedDeliveryTime":"30","deliveryTimeType":"03","deliveryCharges":100}])";
    // Each restaurant fails at most one condition: "off" has another status and "mine" belongs to
    // the user. Only r1 meets both, so the dashboard's result shows that both are applied.
    const std::string page = std::string(R"([{"id":"r1","name":"Grill 1","status":"01",)") + served + "},"
        + R"({"id":"off","name":"Grill Off","status":"02",)" + served + "},"
        + R"({"id":"mine","name":"My Grill","status":"01",)" + served + "}]";
    // One fixed answer serves every request and still says there is more. The dashboard's single
    // request below is therefore its own choice, not the end of the data.
    backend.on("GET", "/api/v1/businesses/by-city",
               ScriptedReply::json(200, areatest::envelope(page, R"({"nextOffset":100,"returnedCount":3,"hasMore":true})")));

    // The phone's list: every restaurant of the page, the next page asked for, the search after 250 ms.
    {
        // The inner scope ends the phone's controller before the dashboard is built, so the later
        // clock moves and request counts concern the dashboard alone.
        MorvessaSfrRestaurantsListingMobController listing(source);
        testsupport::await(listing.load(QStringLiteral("Islamabad"), ShippingAddress::empty()));
        EXPECT_EQ(shownIds(listing), (QStringList{"r1", "off", "mine"}));
        EXPECT_TRUE(listing.hasMore.value());
        // The second page repeats the ids of the first, and the list still has three entries
        // afterwards: a restaurant read twice is shown once.
        testsupport::await(listing.loadMore());
        EXPECT_EQ(backend.requestsTo("GET", "/api/v1/businesses/by-city").size(), 2u);
        listing.filterList(QStringLiteral("grill 1"));
        // Stopping one millisecond short and then adding it pins the delay from both sides, so a
        // search that ran too early or too late would fail.
        clock->advance(MorvessaSfrRestaurantsListingMobController::kSearchDelay - std::chrono::milliseconds(1));
        EXPECT_EQ(shownIds(listing).size(), 3) << "searched before 250 ms";
        clock->advance(std::chrono::milliseconds(1));
        EXPECT_EQ(shownIds(listing), QStringList{"r1"});
        // Its filter choices apply at once.
        const QStringList chosen{QStringLiteral("ID_RATING_4POINT5PLUS")};
        // No clock step follows this call, unlike after a search, so the ids must be recorded
        // before it returns.
        listing.applyBusinessFilters(chosen, {});
        EXPECT_EQ(listing.appliedOptionIds, chosen);
    }

    // The desktop home: the active restaurants that are not the user's own, one page only.
    backend.clearRequests();
    using D = MorvessaSfrCustomerDashboardWebController;
    D home(source);
    ShippingAddress at = ShippingAddress::empty();
    at.city = QStringLiteral("Islamabad");
    at.latitude = QStringLiteral("33.7296");
    at.longitude = QStringLiteral("73.0931");
    // The fetch takes no argument; the address it works for has to be selected beforehand.
    home.selectedAddress.set(at);
    testsupport::await(home.fetchAllBusinesses());
    // The end of the fetch does not promise that the displayed list is filled, so the test waits
    // for the list itself before comparing it.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !home.displayedBusinesses.value().empty(); }));
    // Collects the ids in displayed order straight from the observable value, so every call sees
    // the current list.
    const auto shown = [&home] {
        QStringList ids;
        for (const Business& b : home.displayedBusinesses.value())
            ids << b.id;
        return ids;
    };
    EXPECT_EQ(shown(), QStringList{"r1"});
    EXPECT_EQ(backend.requestsTo("GET", "/api/v1/businesses/by-city").size(), 1u);
    const QUrlQuery query(QUrl(QString::fromStdString(backend.requestsTo("GET", "/api/v1/businesses/by-city").front().target)).query());
    EXPECT_EQ(query.queryItemValue(QStringLiteral("page")), QStringLiteral("1"));

    // Its search waits 200 ms after the last key.
    home.filterList(QStringLiteral("nothing like it"));
    // The dashboard has its own, shorter delay, so its constant is used here and not that of the
    // phone's list.
    clock->advance(D::kSearchDelay - std::chrono::milliseconds(1));
    EXPECT_EQ(shown(), QStringList{"r1"}) << "searched before 200 ms";
    clock->advance(std::chrono::milliseconds(1));
    EXPECT_TRUE(shown().isEmpty());
    home.filterList(QString());
    clock->advance(D::kSearchDelay);
    EXPECT_EQ(shown(), QStringList{"r1"});

    // Filter choices: the last of a quick run of them, 150 ms after it; each change starts the
    // wait again.
    home.applyBusinessFilters({QStringLiteral("ID_RATING_4POINT5PLUS")});
    // With a wait of 150 ms, this moves to 100 ms after the first choice. The second choice comes
    // there, and the next step ends 200 ms after the first but only 100 ms after the second, so
    // nothing may have been applied yet.
    clock->advance(D::kFilterDelay - std::chrono::milliseconds(50));
    home.applyBusinessFilters({QStringLiteral("ID_SORT_TOP_RATED")});
    clock->advance(D::kFilterDelay - std::chrono::milliseconds(50));
    // Lets work that is already queued run before the check that nothing changed; otherwise a
    // filtering posted too early could go unnoticed.
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(), QStringList{"r1"});
    clock->advance(std::chrono::milliseconds(50));
    // The 4.5-plus choice would have left nobody: the list is the top-rated order of everyone.
    ASSERT_TRUE(testsupport::waitUntil([&] { return home.filteredBusinesses.size() == 1; }));
    EXPECT_EQ(shown(), QStringList{"r1"});
    // The restaurant has no rating in the served data, so this choice empties the list. That gives
    // a visible sign that the choice was applied, and the closing step below builds on the empty
    // result.
    home.applyBusinessFilters({QStringLiteral("ID_RATING_4POINT5PLUS")});
    clock->advance(D::kFilterDelay);
    ASSERT_TRUE(testsupport::waitUntil([&] { return shown().isEmpty(); })) << "the last choice never applied";

    // Closed within the wait: no filtering runs afterwards.
    home.applyBusinessFilters({});
    clock->advance(D::kFilterDelay - std::chrono::milliseconds(1));
    home.close();
    clock->advance(D::kFilterDelay);
    // The condition cannot come true, so this simply lets events run for 100 ms of real time, in
    // which a filtering that had survived the close would show.
    testsupport::waitUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_TRUE(home.filteredBusinesses.empty()) << "a closed home filtered its list";
}

// The phone's list leaves out a restaurant closed now that does not open within two days; one
// opening sooner stays and says when. Other lists keep every restaurant. Monday 12:00 UTC.
TEST_F(ListingPages, ThePhoneListLeavesOutARestaurantThatStaysClosedForMoreThanTwoDays)
{
    // `week` is the JSON of the opening times, and `listedOnPhone` is the expected answer both for
    // the rule itself and for the list built with it.
    struct Row {
        const char* id;
        const char* week;
        bool temporarilyClosed;
        bool listedOnPhone;
    };
    // Counted from Monday noon, Thursday 09:00 is 69 hours away and so beyond the 48 allowed,
    // while Tuesday 00:00 is only 12. A day from 00:00 to 00:00 is open all day. For the paused
    // Monday restaurant, today's opening no longer counts and the next one is 156 hours away.
    // Without any hours there is no opening to wait for.
    const Row rows[] = {
        {"allDay", R"([{"dayName":"Monday","openingTime":"00:00","closingTime":"00:00","isOpen":true}])", false, true},
        {"tonight", R"([{"dayName":"Monday","openingTime":"18:00","closingTime":"23:00","isOpen":true}])", false, true},
        {"thursday", R"([{"dayName":"Thursday","openingTime":"09:00","closingTime":"22:00","isOpen":true}])", false, false},
        {"noHours", "[]", false, false},
        {"pausedOpensTomorrow", R"([{"dayName":"Tuesday","openingTime":"00:00","closingTime":"00:00","isOpen":true}])", true,
         true},
        {"pausedOpensNextWeek", R"([{"dayName":"Monday","openingTime":"00:00","closingTime":"00:00","isOpen":true}])", true,
         false},
    };
    std::vector<RestaurantCardData> cards;
    QStringList all, phone;
    for (const Row& row : rows) {
        // The restaurants use the clock's own time zone, so the hours can be compared directly.
        // All are marked popular, which means that any missing from the highlight strip was left
        // out for its hours.
        const std::string text = std::string(R"({"id":")") + row.id + R"(","name":")" + row.id
            + R"(","timezone":"UTC","isPopular":true,"isTemporarilyClosed":)" + (row.temporarilyClosed ? "true" : "false")
            + R"(,"businessTimings":)" + row.week + "}";
        jsonio::ReadStatus status;
        RestaurantCardData card;
        card.business = Business::fromMap(boost::json::parse(text).as_object(), status, BusinessConfigDefaults::builtIn());
        ASSERT_TRUE(status.ok()) << row.id;
        // The rule is first asked directly with the virtual time, so a failure here is told apart
        // from one in how the list applies it.
        EXPECT_EQ(MorvessaSfrRestaurantsListingMobController::closedForLong(card.business, clock->now()), !row.listedOnPhone)
            << row.id;
        cards.push_back(card);
        all << QString::fromLatin1(row.id);
        if (row.listedOnPhone)
            phone << QString::fromLatin1(row.id);
    }
    for (const bool onPhone : {true, false}) {
        SCOPED_TRACE(onPhone);
        MorvessaSfrRestaurantsListingMobController listing(source);
        listing.leavesOutLongClosed = onPhone;
        // The cards are put in by hand without a request. They carry no opening status yet, so
        // `refreshStatuses` must follow to work it out from the clock before the labels are read.
        listing.restaurants.set(cards);
        listing.refreshStatuses();
        EXPECT_EQ(shownIds(listing), onPhone ? phone : all);
        QStringList popular;
        for (const auto& card : listing.popularCards())
            popular << card.business.id;
        EXPECT_EQ(popular, onPhone ? phone : all) << "the highlight strips come from the same restaurants";
        // "tonight" belongs to both expected lists, so its label is checked with the leaving out
        // switched on and off. From 12:00 to 18:00 makes the six hours.
        for (const auto& card : listing.visibleCards())
            if (card.business.id == QLatin1String("tonight")) {
                EXPECT_EQ(card.statusLabel, QStringLiteral("Opening in 6 hours"));
                EXPECT_TRUE(card.isClosed);
            }
    }
}

// The matching is a static function of a business and a query, so it is checked here without the
// fixture, a back end or a clock.
TEST(RestaurantSearch, MatchesEveryWordInAnyOrderAcrossNameTypeDescriptionAndSubCategories)
{
    Business b;
    b.name = QStringLiteral("Demo Grill House");
    b.businessType = QStringLiteral("RESTAURANT");
    b.description = QStringLiteral("Charcoal karahi and tikka");
    // Two subcategories are needed to show that the words of a query may come from different ones,
    // and that text may match across the border between them.
    b.businessSubCategories.emplace_back();
    b.businessSubCategories.back().name = QStringLiteral("Biryani Specials");
    b.businessSubCategories.emplace_back();
    b.businessSubCategories.back().name = QStringLiteral("Cold Drinks");
    struct Row {
        const char* query;
        bool matches;
    };
    // "drinks grill" takes one word from a subcategory and one from the name. "grillhouse" and
    // "specialscold" match although the texts have a space or a border there. "grill pizza" fails
    // because one word found is not enough, and a blank query matches everything.
    for (const Row& row : {Row{"grill", true}, Row{"HOUSE demo", true}, Row{"karahi tikka", true}, Row{"restaurant", true},
                           Row{"grillhouse", true}, Row{"pizza", false}, Row{"grill pizza", false}, Row{"", true},
                           Row{"   ", true}, Row{"biryani", true}, Row{"drinks grill", true}, Row{"specialscold", true},
                           Row{"biryani pizza", false}})
        EXPECT_EQ(MorvessaSfrRestaurantsListingMobController::matchesSearch(b, QString::fromLatin1(row.query)), row.matches)
            << row.query;
}

// ---- the phone list and the shared address, its stored areas and its pictures ----

namespace {

// The id is made from the city, so addresses for two cities differ in id as well as in position.
// Coordinates are passed as text because that is how the address holds them.
ShippingAddress addressAt(const char* city, const char* latitude, const char* longitude)
{
    ShippingAddress at = ShippingAddress::empty();
    at.id = QString::fromLatin1(city) + QStringLiteral("-home");
    at.address = QStringLiteral("House 12, ") + QString::fromLatin1(city);
    at.city = QString::fromLatin1(city);
    at.latitude = QString::fromLatin1(latitude);
    at.longitude = QString::fromLatin1(longitude);
    return at;
}

// Reads back the delivery areas saved in the preferences as "restaurant=time", for example
// "near=20". Comparing the full list shows both which restaurants have a stored area and that
// areas from an earlier measure have gone.
QStringList storedAreaIds()
{
    const auto stored = app_prefs::getAllDeliveryAreas([](const boost::json::object& map) {
        jsonio::ReadStatus status;
        return AreaInfo::fromMap(map, status);
    });
    QStringList ids;
    for (const auto& [id, area] : stored)
        ids << id + QLatin1Char('=') + area.estimatedDeliveryTime;
    return ids;
}

} // namespace

// Once the shared delivery address changes elsewhere and stays for 350 ms, the phone list measures
// the restaurants it already read for it (no new request): one that delivers only within 5 km of
// the old address leaves, and comes back with it. Each measure keeps the areas it found.
TEST_F(ListingPages, ThePhoneListMeasuresAgainOnceTheSharedAddressHasStoodFor350Milliseconds)
{
    total = 2;
    // Its position is exactly that of the Islamabad address, so the distance is zero and the 5 km
    // area applies. Karachi is more than a thousand kilometres away, well outside it. The
    // generated restaurants deliver anywhere and stay in both cases.
    oddRestaurant = R"({"id":"near","name":"Corner Grill","izSellOnline":true,"status":"01",)"
                    R"("addressInfo":{"latitude":"33.7296","longitude":"73.0931"},)"
                    R"("areaInfoList":[{"id":"005","name":"5 km","estimatedDeliveryTime":"20","deliveryTimeType":"03","deliveryCharges":90}]})";
    const ShippingAddress islamabad = addressAt("Islamabad", "33.7296", "73.0931");
    const ShippingAddress karachi = addressAt("Karachi", "24.8607", "67.0011");
    auto shared = CustomBaseController::instance()->shippingAddressController();
    // The shared controller is a single instance. It is given the starting address before the list
    // follows it, so the steps below are the first changes made while the list is listening.
    shared->selectedShippingAddress.set(islamabad);
    MorvessaSfrRestaurantsListingMobController listing(source);
    testsupport::await(listing.load(QStringLiteral("Islamabad"), islamabad));
    listing.followSharedAddress();
    ASSERT_EQ(shownIds(listing), (QStringList{"near", "r1", "r2"}));
    EXPECT_EQ(storedAreaIds(), (QStringList{"near=20", "r1=30", "r2=30"}));
    // What was read is in the session's store, for the pages that find a restaurant by id.
    EXPECT_EQ(BusinessContext::instance().businessById.size(), 3u);
    EXPECT_EQ(BusinessContext::instance().businessById.count(QStringLiteral("near")), 1u);

    // A step without an address changes nothing and only lets time pass. The waits add up from
    // step to step, so the order of the rows is part of what they check.
    struct Step {
        const char* what;
        const ShippingAddress* address;
        int waitMs;
        QStringList shown;
        QStringList stored;
    };
    // The first two rows pass 349 ms and then 1 ms, which makes the 350. Later, Karachi is set 200
    // ms after Islamabad and another 349 ms pass: 549 ms since Islamabad was chosen, yet "near"
    // must not return, because the second change started the wait again.
    const Step steps[] = {
        {"Karachi, not yet quiet", &karachi, 349, {"near", "r1", "r2"}, {"near=20", "r1=30", "r2=30"}},
        {"Karachi, quiet", nullptr, 1, {"r1", "r2"}, {"r1=30", "r2=30"}},
        // A change inside the wait starts it again.
        {"Islamabad, then Karachi again at once", &islamabad, 200, {"r1", "r2"}, {"r1=30", "r2=30"}},
        {"Karachi", &karachi, 349, {"r1", "r2"}, {"r1=30", "r2=30"}},
        {"Karachi, quiet again", nullptr, 1, {"r1", "r2"}, {"r1=30", "r2=30"}},
        {"Islamabad", &islamabad, 350, {"near", "r1", "r2"}, {"near=20", "r1=30", "r2=30"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.address)
            shared->selectedShippingAddress.set(*step.address);
        clock->advance(std::chrono::milliseconds(step.waitMs));
        // The measure may finish a little after its timer, so this polls for up to half a second
        // of real time. Its result is not used, as the comparison below gives a clearer message.
        // Rows that expect no change pass through at once.
        testsupport::waitUntil([&] { return shownIds(listing) == step.shown; }, std::chrono::milliseconds(500));
        EXPECT_EQ(shownIds(listing), step.shown);
        EXPECT_EQ(storedAreaIds(), step.stored);
    }
    EXPECT_EQ(listing.address, islamabad) << "the list is for the address it measured last";
    // The count covers the first load and all six steps, so every later measure worked on
    // restaurants already held in memory.
    EXPECT_EQ(backend.requestsTo("GET", "/api/v1/businesses/by-city").size(), 1u) << "a new measure asks nothing";
}

// After each change of the list shown, the first eight cards' covers and logos are fetched ahead
// (once the frame is drawn), never those of the cards further down.
TEST_F(ListingPages, ThePhoneListFetchesTheFirstEightCardsPicturesAhead)
{
    // The pictures point at the scripted back end, so each fetch leaves a request there that can
    // be looked up by its path.
    const std::string pictures = backend.baseUrl().toStdString() + "/pictures/";
    std::string list;
    // Ten restaurants leave two beyond the first eight, enough to notice pictures fetched too far
    // down the list.
    for (int i = 0; i < 10; ++i) {
        const std::string n = std::to_string(i);
        list += (i ? "," : "") + std::string(R"({"id":"r)") + n + R"(","name":"Grill )" + n
            + R"(","status":"01","approvalStatus":"01","coverImageUrl":")" + pictures + "cover" + n + R"(.png","imageUrl":")"
            + pictures + "logo" + n + R"(.png"})";
    }
    backend.on("GET", "/api/v1/businesses/by-city",
               ScriptedReply::json(200, areatest::envelope("[" + list + "]", R"({"nextOffset":10,"returnedCount":10,"hasMore":false})")));
    fw::Navigator navigator;
    fw::Navigator* before = fw::Navigator::root();
    fw::Navigator::setRoot(&navigator);
    // The guard puts the former root back even when an assertion leaves the test early. It is
    // declared after the navigator and so runs before that one is destroyed, and the root does not
    // point at a dead object.
    const auto restore = qScopeGuard([before] { fw::Navigator::setRoot(before); });
    // Collects each picture path once and sorts them, because fetches may arrive in any order and
    // a picture may be asked for more than once.
    const auto fetched = [this] {
        QStringList paths;
        for (const auto& r : backend.requests())
            if (r.path.rfind("/pictures/", 0) == 0 && !paths.contains(QString::fromStdString(r.path)))
                paths << QString::fromStdString(r.path);
        paths.sort();
        return paths;
    };
    MorvessaSfrRestaurantsListingMobController listing(source);
    testsupport::await(listing.load(QStringLiteral("Islamabad"), ShippingAddress::empty()));
    QStringList firstEight;
    for (int i = 0; i < 8; ++i)
        firstEight << QStringLiteral("/pictures/cover%1.png").arg(i) << QStringLiteral("/pictures/logo%1.png").arg(i);
    firstEight.sort();
    // Eight covers and eight logos make 16. The wait accepts more than that, so fetching too many
    // is reported by the comparison below and not as a timeout.
    ASSERT_TRUE(testsupport::waitUntil([&] { return fetched().size() >= 16; })) << fetched().join(u' ').toStdString();
    // A fixed pause of 100 ms gives surplus fetches time to arrive; comparing right after the
    // sixteenth could miss a seventeenth.
    testsupport::waitUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(fetched(), firstEight);

    // The search leaves the tenth restaurant first: its pictures are fetched ahead in turn.
    listing.filterList(QStringLiteral("grill 9"));
    // Ids count from 0, so "grill 9" leaves only r9, the tenth card. Its cover and logo raise the
    // total from 16 to 18, while r8, which was not among the first eight either time, still has
    // none fetched.
    clock->advance(MorvessaSfrRestaurantsListingMobController::kSearchDelay);
    ASSERT_TRUE(testsupport::waitUntil([&] { return fetched().size() == 18; })) << fetched().join(u' ').toStdString();
    EXPECT_TRUE(fetched().contains(QStringLiteral("/pictures/cover9.png")));
    EXPECT_FALSE(fetched().contains(QStringLiteral("/pictures/cover8.png")));
}

// ---- the desktop home ----

// The tabs come from the categories the kept restaurants carry, of each restaurant's own type:
// available ones with an id, each id once (the lower show order wins; of two equal, the first
// met), by show order.
TEST(DashboardTabs, AreTheKeptRestaurantsCategoriesEachOnceByShowOrder)
{
    const auto category = [](const char* id, const char* name, int64_t order, bool available = true) {
        Category c;
        c.id = QString::fromLatin1(id);
        c.name = QString::fromLatin1(name);
        c.showOrder = order;
        c.isAvailable = available;
        return c;
    };
    // The type matters as much as the category ids: categories are looked up under the
    // restaurant's own type, so the same id can lead to different names and orders.
    const auto restaurant = [](const char* type, QStringList categories) {
        Business b = Business::empty(BusinessConfigDefaults::builtIn());
        b.businessType = QString::fromLatin1(type);
        b.categoryIds = std::move(categories);
        return b;
    };
    struct Row {
        const char* what;
        std::vector<Business> restaurants;
        QHash<QString, std::vector<Category>> known;
        QStringList tabs;
    };
    // The two types share ids on purpose. "bbq" has order 3 for restaurants and 2 for cafes,
    // "desi" 1 and 9, and "tie" 4 in both. The unavailable one and the one without an id have
    // order 0, so they would come first if they were let in.
    const QHash<QString, std::vector<Category>> known{
        {QStringLiteral("RESTAURANT"),
         {category("bbq", "BBQ", 3), category("desi", "Desi", 1), category("off", "Closed menu", 0, false),
          category("", "No id", 0), category("tie", "Tie first", 4)}},
        {QStringLiteral("CAFE"), {category("bbq", "Cafe BBQ", 2), category("desi", "Cafe Desi", 9), category("tie", "Tie second", 4)}}};
    // For "bbq" the cafe's order 2 replaces the 3 met first, so its name is shown. For "desi" the
    // 9 comes second and does not replace the 1. For "tie" both are 4 and the name met first
    // stays. "nowhere" and the type SHOP have no entry in the table at all.
    const Row rows[] = {
        {"by show order", {restaurant("RESTAURANT", {"bbq", "desi"})}, known, {"desi:Desi", "bbq:BBQ"}},
        {"each once", {restaurant("RESTAURANT", {"desi"}), restaurant("RESTAURANT", {"desi", "desi"})}, known, {"desi:Desi"}},
        {"the lower show order wins", {restaurant("RESTAURANT", {"bbq"}), restaurant("CAFE", {"bbq"})}, known, {"bbq:Cafe BBQ"}},
        {"a higher one never replaces", {restaurant("RESTAURANT", {"desi"}), restaurant("CAFE", {"desi"})}, known, {"desi:Desi"}},
        {"of two equal the first met", {restaurant("RESTAURANT", {"tie"}), restaurant("CAFE", {"tie"})}, known, {"tie:Tie first"}},
        {"unavailable, unknown or without an id: none", {restaurant("RESTAURANT", {"off", "", "nowhere"})}, known, {}},
        {"a type without categories", {restaurant("SHOP", {"bbq"})}, known, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        QStringList tabs;
        // The name is joined to the id because the id alone would not tell which type's category
        // won.
        for (const Category& c : MorvessaSfrCustomerDashboardWebController::categoryTabs(row.restaurants, row.known))
            tabs << c.id + QLatin1Char(':') + c.name;
        EXPECT_EQ(tabs, row.tabs);
    }
}

// A fetch keeps the page's active restaurants that are not the user's own in the store; "All"
// and each category tab then list their restaurants within reach, each with its area kept for
// the other pages. The same tab again builds nothing; another drops the filter choices.
TEST_F(ListingPages, TheDashboardsTabsListTheirRestaurantsAndKeepTheirAreas)
{
    // Two of the three deliver anywhere at their standard charge. "far" lies in Karachi with an
    // area of 5 km, so it belongs to the page and to the store but is out of reach of the
    // Islamabad address.
    const std::string page = std::string("[")
        + R"({"id":"bbq-1","name":"Smoke House","status":"01","categoryIds":["bbq"],"useStandardDeliveryCharges":true,)"
          R"("areaInfoList":[{"id":"000","name":"Std","estimatedDeliveryTime":"30-45","deliveryTimeType":"03","deliveryCharges":150}],"rating":{"totalRating":4.8,"totalVoters":3}},)"
        + R"({"id":"desi-1","name":"Tandoor Corner","status":"01","categoryIds":["desi"],"useStandardDeliveryCharges":true,)"
          R"("areaInfoList":[{"id":"000","name":"Std","estimatedDeliveryTime":"1-2","deliveryTimeType":"02","deliveryCharges":0}],"rating":{"totalRating":3.9,"totalVoters":5}},)"
        + R"({"id":"far","name":"Far Grill","status":"01","categoryIds":["bbq"],"addressInfo":{"latitude":"24.8607","longitude":"67.0011"},)"
          R"("areaInfoList":[{"id":"005","name":"5 km","estimatedDeliveryTime":"20","deliveryTimeType":"03","deliveryCharges":90}]})"
        + "]";
    backend.on("GET", "/api/v1/businesses/by-city",
               ScriptedReply::json(200, areatest::envelope(page, R"({"nextOffset":3,"returnedCount":3,"hasMore":false})")));
    using D = MorvessaSfrCustomerDashboardWebController;
    D home(source);
    home.selectedAddress.set(addressAt("Islamabad", "33.7296", "73.0931"));
    testsupport::await(home.fetchAllBusinesses());
    const auto shown = [&home] {
        QStringList ids;
        for (const Business& b : home.displayedBusinesses.value())
            ids << b.id;
        return ids;
    };
    ASSERT_TRUE(testsupport::waitUntil([&] { return shown().size() == 2; })) << shown().join(u',').toStdString();
    EXPECT_EQ(BusinessContext::instance().getAllBusinessByCategoryId(QStringLiteral("all")).size(), 3u) << "the store keeps every one";
    // Areas are kept only for the restaurants within reach, so "far" has none although the store
    // still holds it.
    EXPECT_EQ(storedAreaIds(), (QStringList{"bbq-1=30-45", "desi-1=1-2"}));
    // The texts for a card are prepared once per restaurant and looked up by its id. The unit
    // follows the area's delivery time type: "03" reads as minutes here and "02" as hours.
    const PrecomputedBusinessData smoke = home.precomputedData.value().value(QStringLiteral("bbq-1"));
    EXPECT_EQ(smoke.deliveryTimeText, QStringLiteral("30-45 Minutes"));
    EXPECT_EQ(smoke.deliveryChargesText, QStringLiteral("Rs. 150"));
    EXPECT_EQ(smoke.ratingText, QStringLiteral("4.8"));
    EXPECT_EQ(home.precomputedData.value().value(QStringLiteral("desi-1")).deliveryTimeText, QStringLiteral("1-2 Hours"));

    // A filter choice, then the tabs.
    home.applyBusinessFilters({QStringLiteral("ID_SORT_DELIVERY_CHARGES")});
    clock->advance(D::kFilterDelay);
    ASSERT_TRUE(testsupport::waitUntil([&] { return shown() == QStringList{"bbq-1"}; })) << "free delivery stays in";
    struct Step {
        const char* tab;
        QStringList shown;
    };
    // "all" is already the chosen tab, so the first click leaves the filtered list of one. Moving
    // to "desi" drops the filter choice, and so the last click on "all" shows both restaurants
    // again.
    for (const Step& step : {Step{"all", {"bbq-1"}}, Step{"desi", {"desi-1"}}, Step{"bbq", {"bbq-1"}}, Step{"all", {"bbq-1", "desi-1"}}}) {
        SCOPED_TRACE(step.tab);
        Category tab;
        tab.id = QString::fromLatin1(step.tab);
        home.handleClick(tab);
        // The new tab's list may be filled a moment later, so this waits for it; the comparison
        // that follows reports any difference.
        testsupport::waitUntil([&] { return shown() == step.shown; }, std::chrono::milliseconds(500));
        EXPECT_EQ(shown(), step.shown) << "\"all\" again first keeps the filtered list";
    }
}

// Started again after a sign-in, the home's chosen tab lists what the new start read: a staff
// user's own restaurant, listed to the guest, is no longer offered to them.
TEST_F(ListingPages, TheDashboardStartedAgainAfterASignInListsWhatItReadAgain)
{
    const std::string served = R"("categoryIds":["grill"],"useStandardDeliveryCharges":true,)"
                               R"("areaInfoList":[{"id":"000","name":"Std","estimatedDeliveryTime":"30","deliveryTimeType":"03","deliveryCharges":100}])";
    backend.on("GET", "/api/v1/businesses/by-city",
               ScriptedReply::json(200, areatest::envelope(R"([{"id":"r1","name":"Grill 1","status":"01",)" + served
                                                               + R"(},{"id":"mine","name":"My Grill","status":"01",)" + served + "}]",
                                                           R"({"nextOffset":2,"returnedCount":2,"hasMore":false})")));
    backend.on("GET", "/api/v1/favourite-businesses/u1", ScriptedReply::json(200, areatest::envelope(R"({"businesses":[]})")));
    // The home is not given an address directly in this case. It starts from the shared one, which
    // therefore has to be set before `start`.
    CustomBaseController::instance()->shippingAddressController()->selectedShippingAddress.set(
        addressAt("Islamabad", "33.7296", "73.0931"));
    MorvessaSfrCustomerDashboardWebController home(source);
    const auto shown = [&home] {
        QStringList ids;
        for (const Business& b : home.displayedBusinesses.value())
            ids << b.id;
        return ids;
    };
    // This first start runs before any user is stored in the test, so no restaurant counts as the
    // user's own and both are listed.
    testsupport::await(home.start());
    ASSERT_TRUE(testsupport::waitUntil([&] { return shown() == QStringList({"r1", "mine"}); })) << shown().join(u',').toStdString();
    User me;
    me.id = QStringLiteral("u1");
    me.allowedBusinessIds = {QStringLiteral("mine")};
    // The sign-in happens while the home is alive and showing the guest's list. The same
    // controller must then drop what it kept from its first start.
    ASSERT_TRUE(Session::storeLoggedInUser(me));
    testsupport::await(home.start());
    // Compared without waiting, so the second start may end only once the displayed list has been
    // replaced.
    EXPECT_EQ(shown(), QStringList{"r1"});
    // One page per start. The favourites are asked for once over both starts, so the guest's start
    // sent no such request for this user.
    EXPECT_EQ(backend.requestsTo("GET", "/api/v1/businesses/by-city").size(), 2u);
    EXPECT_EQ(backend.requestsTo("GET", "/api/v1/favourite-businesses/u1").size(), 1u) << "the signed-in customer's hearts";
}

// The heart: a guest is asked to log in; a signed-in customer's heart is set or cleared at the back
// end and only an answer that succeeded changes it; with favourites only on, a cleared heart takes
// its card away at once.
TEST_F(ListingPages, TheDashboardsHeartChangesOnlyWithTheBackEndsYes)
{
    // A null `method` means no request may be sent, and a null `toast` that no message may appear.
    // `hearted` is the state before the tap and `heartedAfter` the one expected once the answer is
    // in.
    struct Row {
        const char* what;
        bool signedIn;
        bool hearted;
        int status;
        const char* method;
        bool heartedAfter;
        const char* toast;
    };
    // The two refused rows end with the heart as it began, set or not, so a change made before the
    // answer and not undone would fail them.
    const Row rows[] = {
        {"a guest", false, false, 200, nullptr, false, "Please log in to add favourites"},
        {"set", true, false, 200, "POST", true, nullptr},
        {"cleared", true, true, 200, "DELETE", false, nullptr},
        {"set refused", true, false, 500, "POST", false, "Failed to update favourite"},
        {"clearing refused", true, true, 500, "DELETE", true, "Failed to update favourite"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        backend.clearRequests();
        User me;
        me.id = row.signedIn ? QStringLiteral("u1") : QString();
        ASSERT_TRUE(Session::storeLoggedInUser(me));
        // Both calls get the same answer, since a row sends at most one of them. Which one was
        // really used is checked from the recorded requests.
        const ScriptedReply answer =
            row.status == 200 ? ScriptedReply::json(200, areatest::envelope("{}")) : ScriptedReply::json(500, areatest::refusal("INTERNAL_SERVER_ERROR", "down"));
        backend.on("POST", "/api/v1/favourite-businesses/u1/items", answer);
        backend.on("DELETE", "/api/v1/favourite-businesses/u1/items/b1", answer);
        // Created anew for each row, before the controller, so it catches this row's messages
        // only.
        testsupport::CaughtToasts toasts(testsupport::CaughtToasts::Kinds::All);
        MorvessaSfrCustomerDashboardWebController home(source);
        Business b1 = Business::empty(BusinessConfigDefaults::builtIn());
        b1.id = QStringLiteral("b1");
        b1.name = QStringLiteral("Smoke House");
        // The list is filled by hand, with no fetch, so one known card is all that the favourites
        // view can show or hide.
        home.filteredBusinesses = {b1};
        if (row.hearted)
            home.favouriteBusinessIds.set({QStringLiteral("b1")});
        // From here on only hearted restaurants are displayed. The heart has to be set beforehand
        // for the card to be visible at this point, which is the starting state of the clearing
        // rows.
        home.navigateToFavourites();
        EXPECT_EQ(home.displayedBusinesses.value().size(), row.hearted ? 1u : 0u) << "favourites only";
        testsupport::await(home.toggleFavourite(b1));
        EXPECT_EQ(home.isFavourite(QStringLiteral("b1")), row.heartedAfter);
        // The count moves from 0 to 1 when a heart is set and from 1 to 0 when it is cleared,
        // without a further call to refresh the view. After a refusal it stays where it was.
        EXPECT_EQ(home.displayedBusinesses.value().size(), row.heartedAfter ? 1u : 0u) << "the card follows its heart";
        // Counts every request under the favourites path, whatever its method, so an extra or
        // wrong call is noticed. The check below then makes sure that the one sent had the
        // expected method and path.
        size_t sent = 0;
        for (const auto& r : backend.requests())
            if (r.path.rfind("/api/v1/favourite-businesses", 0) == 0)
                ++sent;
        EXPECT_EQ(sent, row.method ? 1u : 0u);
        if (row.method) {
            const std::string path = std::string(row.method) == "POST" ? "/api/v1/favourite-businesses/u1/items"
                                                                       : "/api/v1/favourite-businesses/u1/items/b1";
            EXPECT_EQ(backend.requestsTo(row.method, path).size(), 1u);
        }
        // Joining all messages shows two at once if more than one appeared, so each row proves
        // that exactly its one message, or none, was given.
        EXPECT_EQ(toasts.caught.join(u'|'), QString::fromLatin1(row.toast ? row.toast : "")) << toasts.said();
    }
}

} // namespace storefront_listing_pages
