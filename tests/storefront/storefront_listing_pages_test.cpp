// The restaurant list of a city larger than one page: read page by page to its end (each
// restaurant once), and searched over what was read.
#include "app/base/json/json_read.h"
#include "app/core/session/session.h"
#include "app/models/config/default_config_data.h"
#include "app/core/storage/hive_service.h"
#include "app/models/order_holders.h"
#include "app/modules/storefront/shared/controllers/morvessa_sfr_customer_dashboard_web_controller.h"
#include "app/modules/storefront/shared/controllers/morvessa_sfr_restaurants_listing_mob_controller.h"
#include "app/modules/storefront/shared/controllers/storefront_source.h"
#include "framework/clock.h"
#include "remote/area_test_support.h"
#include "support/async.h"
#include "support/test_box.h"
#include "support/virtual_clock.h"
#include "support/program_probes.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QUrlQuery>

#include <atomic>

#include <gtest/gtest.h>

namespace storefront_listing_pages {

using testsupport::ScriptedReply;

// `total` restaurants "r1" … in the city; the names of every tenth read "Karahi House <n>".
class ListingPages : public areatest::AreaTest {
protected:
    void SetUp() override
    {
        AreaTest::SetUp();
        ASSERT_TRUE(testsupport::openTestBox(*store, dir.path() + QStringLiteral("/appdata")));
        Session::resetForTests();
        fw::Clock::install(clock);
        OnlineOrderUtil::reset();
        backend.onRequest("GET", "/api/v1/businesses/by-city", [this](const testsupport::RecordedRequest& r) {
            const QUrlQuery query(QUrl(QString::fromStdString(r.target)).query());
            const int page = query.queryItemValue(QStringLiteral("page")).toInt();
            const int limit = query.queryItemValue(QStringLiteral("limit")).toInt();
            const int from = (page - 1) * limit;
            const int to = std::min(total, from + limit);
            std::string list = page == 1 ? oddRestaurant : std::string();
            for (int i = from; i < to; ++i) {
                const std::string id = "r" + std::to_string(i + 1);
                const std::string name =
                    (i + 1) % 10 == 0 ? "Karahi House " + std::to_string(i + 1) : "Grill " + std::to_string(i + 1);
                list += (list.empty() ? "" : ",") + std::string(R"({"id":")") + id + R"(","name":")" + name
                    + R"(","izSellOnline":true,"status":"01","useStandardDeliveryCharges":true,)"
                    + R"("areaInfoList":[{"id":"000","name":"Std","estimatedDeliveryTime":"30","deliveryTimeType":"03","deliveryCharges":100}]})";
            }
            const std::string meta = R"({"nextOffset":)" + std::to_string(to) + R"(,"returnedCount":)" + std::to_string(to - from)
                + R"(,"hasMore":)" + (to < total ? "true" : "false") + "}";
            return ScriptedReply::json(200, areatest::envelope("[" + list + "]", meta));
        });
    }
    void TearDown() override
    {
        OnlineOrderUtil::reset();
        fw::Clock::install(nullptr);
        HiveServiceProbe::reset();
        AreaTest::TearDown();
    }
    QStringList shownIds(const MorvessaSfrRestaurantsListingMobController& c) const
    {
        QStringList ids;
        for (const auto& card : c.visibleCards())
            ids << card.business.id;
        return ids;
    }

    int total = 150;
    // A restaurant put before the first page's others when set (a business map).
    std::string oddRestaurant;
    std::shared_ptr<fw::VirtualClock> clock =
        std::make_shared<fw::VirtualClock>(QDateTime(QDate(2026, 3, 2), QTime(12, 0), Qt::UTC));
    std::shared_ptr<StorefrontSource> source = std::make_shared<RestStorefrontSource>();
};

TEST_F(ListingPages, ACityOfMoreThanAHundredIsReadToItsEndEachRestaurantOnce)
{
    struct Row {
        int total;
        int pages;
    };
    for (const Row& row : {Row{150, 2}, Row{100, 1}, Row{201, 3}, Row{7, 1}}) {
        SCOPED_TRACE(row.total);
        total = row.total;
        backend.clearRequests();
        MorvessaSfrRestaurantsListingMobController listing(source);
        testsupport::await(listing.load(QStringLiteral("Islamabad"), ShippingAddress::empty()));
        for (int i = 0; i < 5 && listing.hasMore.value(); ++i)
            testsupport::await(listing.loadMore());
        EXPECT_FALSE(listing.hasMore.value());
        const QStringList ids = shownIds(listing);
        EXPECT_EQ(ids.size(), row.total);
        EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), row.total) << "a restaurant shown twice";
        EXPECT_EQ(backend.requestsTo("GET", "/api/v1/businesses/by-city").size(), size_t(row.pages));
        // Nothing more is asked once the end is reached.
        testsupport::await(listing.loadMore());
        EXPECT_EQ(backend.requestsTo("GET", "/api/v1/businesses/by-city").size(), size_t(row.pages));
    }
}

TEST_F(ListingPages, TheSearchNarrowsWhatWasReadAfterAPauseAndANewCityStartsAgain)
{
    MorvessaSfrRestaurantsListingMobController listing(source);
    testsupport::await(listing.load(QStringLiteral("Islamabad"), ShippingAddress::empty()));
    testsupport::await(listing.loadMore());
    ASSERT_EQ(shownIds(listing).size(), 150);
    listing.filterList(QStringLiteral("karahi"));
    EXPECT_EQ(shownIds(listing).size(), 150) << "the search waits for the typing to pause";
    clock->advance(MorvessaSfrRestaurantsListingMobController::kSearchDelay);
    EXPECT_EQ(shownIds(listing).size(), 15) << "every tenth, across both pages";
    listing.filterList(QStringLiteral("house 150"));
    clock->advance(MorvessaSfrRestaurantsListingMobController::kSearchDelay);
    EXPECT_EQ(shownIds(listing), QStringList{QStringLiteral("r150")}) << "every word, on the second page";
    listing.filterList(QStringLiteral("  "));
    clock->advance(MorvessaSfrRestaurantsListingMobController::kSearchDelay);
    EXPECT_EQ(shownIds(listing).size(), 150);

    // A new load starts from the first page again.
    total = 3;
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
    ShippingAddress near = ShippingAddress::empty();
    near.address = QStringLiteral("F-7 Markaz");
    near.latitude = QStringLiteral("33.7206");
    near.longitude = QStringLiteral("73.0553");
    MorvessaSfrRestaurantsListingMobController listing(source);
    testsupport::await(listing.load(QStringLiteral("Islamabad"), near));
    ASSERT_EQ(shownIds(listing), (QStringList{"r1", "r2", "r3"}));

    oddRestaurant =
        R"({"id":"odd","name":"Odd","izSellOnline":true,"status":"01","useStandardDeliveryCharges":false,)"
        R"("addressInfo":{"latitude":"north","longitude":"73.0553"},"areaInfoList":[{"id":"003","name":"Within 3 km"}]})";
    total = 2;
    ASSERT_TRUE(testsupport::await(listing.load(QStringLiteral("Islamabad"), near)));
    EXPECT_FALSE(listing.isLoading.value()) << "the wait ended";
    EXPECT_EQ(shownIds(listing), (QStringList{"r1", "r2", "r3"})) << "the list shown stays what it was";
    EXPECT_TRUE(listing.loadError.value().isEmpty());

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
    for (const char* city : {"", "   "}) {
        SCOPED_TRACE(city);
        ShippingAddress nowhere = ShippingAddress::empty();
        nowhere.address = QStringLiteral("Somewhere");
        nowhere.city = QString::fromLatin1(city);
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
    User me;
    me.id = QStringLiteral("u1");
    me.allowedBusinessIds = {QStringLiteral("mine")};
    ASSERT_TRUE(Session::storeLoggedInUser(me));
    const std::string page = std::string(R"([{"id":"r1","name":"Grill 1","status":"01"},)")
        + R"({"id":"mine","name":"My Own Place","status":"01"},{"id":"r2","name":"Grill 2","status":"01"}])";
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
    const Row rows[] = {
        {"phone, first fails", true, "fail", false, 2, "r1,r2", false, false},
        {"phone, first silent", true, "silent", false, 2, "r1,r2", false, false},
        {"phone, both fail", true, "fail", true, 2, "", false, true},
        {"phone, first answers", true, "ok", false, 1, "r1,mine,r2", true, false},
        {"elsewhere, first fails", false, "fail", false, 1, "", false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        auto calls = std::make_shared<std::atomic<int>>(0);
        const std::string first = row.firstAnswer;
        backend.onRequest("GET", "/api/v1/businesses/by-city", [=](const testsupport::RecordedRequest&) {
            const int n = ++*calls;
            if (n == 1 && first == "silent") {
                // Held back while the program's clock runs past the limit; cut short at the end.
                ScriptedReply late = ScriptedReply::json(200, areatest::envelope(page, meta));
                late.delay = std::chrono::seconds(5);
                return late;
            }
            if ((n == 1 && first == "fail") || (n == 2 && row.secondFails))
                return ScriptedReply::json(500, R"({"success":false,"message":"down"})");
            return ScriptedReply::json(200, areatest::envelope(page, meta));
        });
        backend.clearRequests();
        MorvessaSfrRestaurantsListingMobController listing(source);
        listing.triesThePageOnceMore = row.phone;
        auto loading = listing.load(QStringLiteral("Islamabad"), ShippingAddress::empty());
        if (first == "silent") {
            ASSERT_TRUE(testsupport::waitUntil([&] { return *calls >= 1; }));
            clock->advance(MorvessaSfrRestaurantsListingMobController::kPageLimit);
        }
        testsupport::await(std::move(loading));
        EXPECT_EQ(backend.requestsTo("GET", "/api/v1/businesses/by-city").size(), row.requests);
        EXPECT_EQ(shownIds(listing).join(u','), QString::fromLatin1(row.shown));
        EXPECT_EQ(listing.hasMore.value(), row.hasMore);
        EXPECT_EQ(!listing.loadError.value().isEmpty(), row.errorShown);
        EXPECT_FALSE(listing.isLoading.value());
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
    const std::string page = std::string(R"([{"id":"r1","name":"Grill 1","status":"01",)") + served + "},"
        + R"({"id":"off","name":"Grill Off","status":"02",)" + served + "},"
        + R"({"id":"mine","name":"My Grill","status":"01",)" + served + "}]";
    backend.on("GET", "/api/v1/businesses/by-city",
               ScriptedReply::json(200, areatest::envelope(page, R"({"nextOffset":100,"returnedCount":3,"hasMore":true})")));

    // The phone's list: every restaurant of the page, the next page asked for, the search after 250 ms.
    {
        MorvessaSfrRestaurantsListingMobController listing(source);
        testsupport::await(listing.load(QStringLiteral("Islamabad"), ShippingAddress::empty()));
        EXPECT_EQ(shownIds(listing), (QStringList{"r1", "off", "mine"}));
        EXPECT_TRUE(listing.hasMore.value());
        testsupport::await(listing.loadMore());
        EXPECT_EQ(backend.requestsTo("GET", "/api/v1/businesses/by-city").size(), 2u);
        listing.filterList(QStringLiteral("grill 1"));
        clock->advance(MorvessaSfrRestaurantsListingMobController::kSearchDelay - std::chrono::milliseconds(1));
        EXPECT_EQ(shownIds(listing).size(), 3) << "searched before 250 ms";
        clock->advance(std::chrono::milliseconds(1));
        EXPECT_EQ(shownIds(listing), QStringList{"r1"});
        // Its filter choices apply at once.
        const QStringList chosen{QStringLiteral("ID_RATING_4POINT5PLUS")};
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
    home.selectedAddress.set(at);
    testsupport::await(home.fetchAllBusinesses());
    ASSERT_TRUE(testsupport::waitUntil([&] { return !home.displayedBusinesses.value().empty(); }));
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
    clock->advance(D::kFilterDelay - std::chrono::milliseconds(50));
    home.applyBusinessFilters({QStringLiteral("ID_SORT_TOP_RATED")});
    clock->advance(D::kFilterDelay - std::chrono::milliseconds(50));
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(), QStringList{"r1"});
    clock->advance(std::chrono::milliseconds(50));
    // The 4.5-plus choice would have left nobody: the list is the top-rated order of everyone.
    ASSERT_TRUE(testsupport::waitUntil([&] { return home.filteredBusinesses.size() == 1; }));
    EXPECT_EQ(shown(), QStringList{"r1"});
    home.applyBusinessFilters({QStringLiteral("ID_RATING_4POINT5PLUS")});
    clock->advance(D::kFilterDelay);
    ASSERT_TRUE(testsupport::waitUntil([&] { return shown().isEmpty(); })) << "the last choice never applied";
}

// The phone's list leaves out a restaurant closed now that does not open within two days; one
// opening sooner stays and says when. Other lists keep every restaurant. Monday 12:00 UTC.
TEST_F(ListingPages, ThePhoneListLeavesOutARestaurantThatStaysClosedForMoreThanTwoDays)
{
    struct Row {
        const char* id;
        const char* week;
        bool temporarilyClosed;
        bool listedOnPhone;
    };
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
        const std::string text = std::string(R"({"id":")") + row.id + R"(","name":")" + row.id
            + R"(","timezone":"UTC","isPopular":true,"isTemporarilyClosed":)" + (row.temporarilyClosed ? "true" : "false")
            + R"(,"businessTimings":)" + row.week + "}";
        jsonio::ReadStatus status;
        RestaurantCardData card;
        card.business = Business::fromMap(boost::json::parse(text).as_object(), status, BusinessConfigDefaults::builtIn());
        ASSERT_TRUE(status.ok()) << row.id;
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
        listing.restaurants.set(cards);
        listing.refreshStatuses();
        EXPECT_EQ(shownIds(listing), onPhone ? phone : all);
        QStringList popular;
        for (const auto& card : listing.popularCards())
            popular << card.business.id;
        EXPECT_EQ(popular, onPhone ? phone : all) << "the highlight strips come from the same restaurants";
        for (const auto& card : listing.visibleCards())
            if (card.business.id == QLatin1String("tonight")) {
                EXPECT_EQ(card.statusLabel, QStringLiteral("Opening in 6 hours"));
                EXPECT_TRUE(card.isClosed);
            }
    }
}

TEST(RestaurantSearch, MatchesEveryWordInAnyOrderAcrossNameTypeDescriptionAndSubCategories)
{
    Business b;
    b.name = QStringLiteral("Demo Grill House");
    b.businessType = QStringLiteral("RESTAURANT");
    b.description = QStringLiteral("Charcoal karahi and tikka");
    b.businessSubCategories.emplace_back();
    b.businessSubCategories.back().name = QStringLiteral("Biryani Specials");
    b.businessSubCategories.emplace_back();
    b.businessSubCategories.back().name = QStringLiteral("Cold Drinks");
    struct Row {
        const char* query;
        bool matches;
    };
    for (const Row& row : {Row{"grill", true}, Row{"HOUSE demo", true}, Row{"karahi tikka", true}, Row{"restaurant", true},
                           Row{"grillhouse", true}, Row{"pizza", false}, Row{"grill pizza", false}, Row{"", true},
                           Row{"   ", true}, Row{"biryani", true}, Row{"drinks grill", true}, Row{"specialscold", true},
                           Row{"biryani pizza", false}})
        EXPECT_EQ(MorvessaSfrRestaurantsListingMobController::matchesSearch(b, QString::fromLatin1(row.query)), row.matches)
            << row.query;
}

} // namespace storefront_listing_pages
