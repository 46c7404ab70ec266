// What a customer meets on the storefront's pages: a way back from each page, the menu's header
// with the restaurant's facts, a closed restaurant that can be browsed but not ordered from,
// delivery estimates in their own unit, and the order-success page's thanks with its number.
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/storefront_cart.h"
#include "app/custom_widgets/controls/tab_strip.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/custom_widgets/visuals/opening_status_badge.h"
#include "app/models/area_info.h"
#include "app/models/order_holders.h"
#include "app/modules/storefront/shared/controllers/cart_selected_items_mob_controller.h"
#include "app/modules/storefront/shared/controllers/morvessa_sfr_restaurants_checkout_mob_controller.h"
#include "app/modules/storefront/shared/controllers/storefront_ordering.h"
#include "app/modules/storefront/shared/controllers/morvessa_sfr_customer_dashboard_web_controller.h"
#include "app/modules/storefront/shared/controllers/morvessa_sfr_restaurants_listing_mob_controller.h"
#include "app/modules/storefront/shared/controllers/morvessa_sfr_favourites_mob_controller.h"
#include "app/core/session/business_context.h"
#include "app/modules/storefront/shared/controllers/product_detail_mob_controller.h"
#include "app/modules/storefront/shared/controllers/storefront_source.h"
#include "app/modules/storefront/shared/controllers/vk_sfr_restaurants_items_listing_mob_controller.h"
#include "app/modules/storefront/shared/bindings/storefront_bindings.h"
#include "app/core/constants/routes.h"
#include "app/modules/storefront/web/views/product_detail_mob_view.h"
#include "app/core/custom_controllers/option_data_controllers.h"
#include "app/custom_widgets/controls/popup_choice_tile.h"
#include "app/modules/storefront/web/views/restaurant_card_delegate.h"
#include "app/modules/storefront/web/views/storefront_discovery_views.h"
#include "app/shell/frame/custom_header.h"
#include "app/modules/storefront/web/views/storefront_menu_view.h"
#include "app/modules/storefront/web/views/storefront_order_views.h"
#include "app/modules/reviews/reviews_feature.h"
#include "app/modules/reviews/shared/controllers/add_new_business_review_controller.h"
#include "app/shell/feature.h"
#include "app/base/json/json_map.h"
#include "app/base/json/json_read.h"
#include "framework/feedback.h"
#include "framework/route_bindings.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "app/core/secure/secure_store.h"
#include "app/core/session/session.h"
#include "app/core/storage/hive_service.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "app/shell/theme_applier.h"
#include "app/theme/app_theme.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"
#include "support/async.h"
#include "storefront/dashboard_test_support.h"
#include "storefront/favourites_test_support.h"
#include "storefront/search_hint.h"
#include "storefront/storefront_test_records.h"
#include "support/screen_fixture.h"
#include "support/drawn_pictographs.h"
#include "support/test_box.h"
#include "support/virtual_clock.h"
#include "support/program_probes.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QAccessible>

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtGui/QImage>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace storefront_ways {

// Each dish is filed under "cat-burgers" with no sub-category, so a menu shows it in a section
// only once a sub-category is put on it: inCategory below does that by hand, and sftest::fileMenu
// does it from a map keyed by that same category id. Changing the category here means changing
// those map keys too.
Product dish(const char* id, const char* name, int64_t price)
{
    return sftest::onSale(id, name, price, "cat-burgers");
}

// The time is a text range and the unit a code, joined only when a page prints them: "1-2" with
// "02" is expected to read "1-2 Hours". The id and name stay fixed, and the test of an unreadable
// position files its restaurant's own area under the same "003" and "Within 3 km".
AreaInfo area(const char* time, const char* unit, int64_t charge)
{
    AreaInfo a;
    a.id = QStringLiteral("003");
    a.name = QStringLiteral("Within 3 km");
    a.estimatedDeliveryTime = QString::fromLatin1(time);
    a.deliveryTimeType = QString::fromLatin1(unit);
    a.deliveryCharges = charge;
    return a;
}

// The id is "biz-demo-001", which deliveredOrder() also names as its sender, so the two belong
// together in the review tests. Passing false closes each weekday in the timings and leaves
// isTemporarilyClosed alone, so closed by its hours and closed for the moment can be tried
// separately.
Business restaurant(bool everyDayOpen = true)
{
    return sftest::allDay(everyDayOpen);
}

// The expected words in these tests are English, so the shared translations table is emptied
// before the English texts go in and emptied again afterwards. A fixture that derives from this
// one and overrides SetUp or TearDown has to call these, as ClosedRestaurant does, or its texts
// are not installed.
class Texts : public ::testing::Test {
protected:
    void SetUp() override
    {
        fw::Translations::instance().clear();
        l10n::installTranslations();
    }
    void TearDown() override { fw::Translations::instance().clear(); }
};

// ---- the menu's header ----

struct HeaderRow {
    // Becomes the last part of the test's name in the suite, so it must be unique among the rows
    // and hold only letters, digits and underscores.
    const char* name;
    bool everyDayOpen;
    bool temporarilyClosed;
    int64_t minOrder;
    // With no voters the stars are expected to be 0 whatever the scores say: the third row has 4.8
    // in both score fields and still expects none.
    int64_t voters;
    // Used for the stars when it is above zero: 3.5 is expected to round up to 4, and 9.0 to stop
    // at 5.
    double average;
    // Stands in when the average is 0, and is then read as a score and not as a sum: 4.2 with 3
    // voters expects 4 stars, where dividing by the voters would give 1.4 and a single star.
    double totalRating;
    const char* status;
    // The expected `closed` flag. The `open` flag is checked as its opposite, so a header that
    // sets both or neither fails.
    bool closedMark;
    const char* minOrderText;
    int stars;
};

// Joins the English texts of the base fixture to one HeaderRow per test, so each row starts from
// freshly installed translations.
class MenuHeader : public Texts, public ::testing::WithParamInterface<HeaderRow> {};

TEST_P(MenuHeader, SaysTheRestaurantsStateMinimumDeliveryAndStars)
{
    const HeaderRow& row = GetParam();
    Business b = restaurant(row.everyDayOpen);
    // The hours are already set by restaurant(); this flag is separate from them and is expected
    // to win in the wording. A restaurant open all week but closed for the moment reads
    // "Temporarily Closed", while one closed by its hours reads just "Closed".
    b.isTemporarilyClosed = row.temporarilyClosed;
    b.minOrderAmount = row.minOrder;
    b.rating.totalVoters = row.voters;
    b.rating.average = row.average;
    b.rating.totalRating = row.totalRating;
    VkSfrRestaurantsItemsListingMobController menu(std::make_shared<RestStorefrontSource>(), b, area("1-2", "02", 200));
    // The moment is handed in, so the facts don't depend on when the test runs and no clock has to
    // be installed. Noon is an ordinary time of day for a schedule whose opening and closing times
    // are both "00:00".
    const auto facts = menu.headerFacts(QDateTime(QDate(2026, 3, 2), QTime(12, 0), Qt::UTC));
    EXPECT_EQ(facts.statusText, QString::fromLatin1(row.status));
    EXPECT_EQ(facts.closed, row.closedMark);
    EXPECT_EQ(facts.open, !row.closedMark);
    EXPECT_EQ(facts.minOrderText, QString::fromLatin1(row.minOrderText));
    EXPECT_EQ(facts.deliveryTimeText, QStringLiteral("1-2 Hours"));
    EXPECT_EQ(facts.deliveryChargeText, QStringLiteral("Rs. 200"));
    EXPECT_EQ(facts.stars, row.stars);
}

// The rows cross the two ways of being closed with a minimum of 0 and of 500, and try the stars at
// their edges: a half that rounds up, an average of 0 that falls back on the total, no voters at
// all, and a score beyond five.
INSTANTIATE_TEST_SUITE_P(
    Rows, MenuHeader,
    ::testing::Values(HeaderRow{"open_no_minimum", true, false, 0, 12, 3.5, 42.0, "Open", false, "No min. order", 4},
                      HeaderRow{"open_with_minimum", true, false, 500, 3, 0.0, 4.2, "Open", false, "Min Order: Rs. 500", 4},
                      HeaderRow{"temporarily_closed", true, true, 0, 0, 4.8, 4.8, "Temporarily Closed", true, "No min. order", 0},
                      HeaderRow{"closed_all_week", false, false, 0, 2, 9.0, 0.0, "Closed", true, "No min. order", 5}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- a closed restaurant is browsed, not ordered from ----

struct ClosedRow {
    const char* name;
    bool everyDayOpen;
    bool temporarilyClosed;
    // Applies to the checkout's verdict only. The cart is expected to fill in the same way in each
    // row, so this value plays no part in the counts.
    bool takesOrders;
};

// The cart lives in a process-wide holder and the clock is process-wide too, so both are set
// before each row and put back after it. The base SetUp runs first and the base TearDown last,
// keeping the texts in place around the rest.
class ClosedRestaurant : public Texts, public ::testing::WithParamInterface<ClosedRow> {
protected:
    void SetUp() override
    {
        Texts::SetUp();
        OnlineOrderUtil::reset();
        fw::Clock::install(clock);
    }
    void TearDown() override
    {
        // Takes the fixed clock out before the fixture, and with it this reference to the clock,
        // goes away, so that later tests do not run at a frozen noon.
        fw::Clock::install(nullptr);
        OnlineOrderUtil::reset();
        Texts::TearDown();
    }
    // Built with the fixture object, so it exists by the time SetUp installs it. The test passes
    // its now() to the ordering check as well, which keeps the pages and the verdict on the same
    // moment.
    std::shared_ptr<fw::VirtualClock> clock =
        std::make_shared<fw::VirtualClock>(QDateTime(QDate(2026, 3, 2), QTime(12, 0), Qt::UTC));
};

// The menu and the product page fill the cart whatever the restaurant's hours: the checkout is
// where a closed restaurant is refused, with the reason it would name.
TEST_P(ClosedRestaurant, FillsTheCartFromTheMenuAndTheProductPageAndTheCheckoutJudgesIt)
{
    const ClosedRow& row = GetParam();
    Business b = restaurant(row.everyDayOpen);
    b.isTemporarilyClosed = row.temporarilyClosed;
    auto menu = std::make_shared<VkSfrRestaurantsItemsListingMobController>(std::make_shared<RestStorefrontSource>(), b,
                                                                            area("30-40", "03", 150));
    // The menu's controller is handed the restaurant directly, but the product page's controller
    // below is built from products alone. The shared order holder therefore carries the same
    // restaurant, with its closed state, for the code that works from the holder.
    OnlineOrderUtil::getInstance().onlineBusiness = b;
    const Product burger = dish("prd-001", "Classic Beef Burger", 650);
    // Two ways to add from the menu are tried in turn, the card's plus and then the plus of its
    // quantity pill. Each adds one unit of the same product, hence the count of 2 after them.
    EXPECT_EQ(menu->handlePlusClick(burger), VkSfrRestaurantsItemsListingMobController::Plus::added);
    menu->handlePillPlusClick(burger);
    EXPECT_EQ(StorefrontCart().cardCount(burger.id), 2);

    ProductDetailMobController detail({dish("prd-002", "Zinger Burger", 700)});
    // The product page adds through its own button handler. Its product has another id, so its
    // count of 1 is separate from the 2 burgers already in the cart.
    EXPECT_TRUE(detail.handleNextClick());
    EXPECT_EQ(StorefrontCart().cardCount(QStringLiteral("prd-002")), 1);
    // Both sides are booleans. An open restaurant must give no reason at all, while a closed one
    // may give whichever reason fits, so this does not pin down which reason is named.
    EXPECT_EQ(storefront_ordering::reasonOf(b, clock->now()) == storefront_ordering::Reason::none, row.takesOrders);
}

// The last two rows are closed by different data: one has the temporary flag set on a full week of
// open days, the other has each weekday marked as not open and the flag clear.
INSTANTIATE_TEST_SUITE_P(Rows, ClosedRestaurant,
                         ::testing::Values(ClosedRow{"open", true, false, true},
                                           ClosedRow{"temporarily_closed", true, true, false},
                                           ClosedRow{"closed_by_its_hours", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- sections in the restaurant's own order ----

TEST(MenuSections, FollowTheRestaurantsRanksWhateverOrderTheProductsCameIn)
{
    // This is a plain TEST without a fixture, so it empties the shared order holder itself, here
    // and at its end. The checks in between are EXPECTs, which do not leave the function early, so
    // the closing reset is reached after a failed check too.
    OnlineOrderUtil::reset();
    // Overrides the burger category that dish() gives and files the product under "sub-" plus the
    // new one. That id is the link to the list of sections, so it has to be spelled the same way
    // as in `section` below.
    auto inCategory = [](const char* id, const char* category) {
        Product p = dish(id, id, 300);
        p.categoryId = QString::fromLatin1(category);
        p.subCategory.id = QStringLiteral("sub-") + p.categoryId;
        return p;
    };
    // Drinks come first and burgers second, an order none of the rows expects. A menu that simply
    // kept the order of arrival would therefore fail the ranked rows.
    const std::vector<Product> arriving{inCategory("d1", "cat-drinks"), inCategory("b1", "cat-burgers"),
                                        inCategory("k1", "cat-karahi"), inCategory("s1", "cat-sweets")};
    // Builds the restaurant's side of the link: the same "sub-" id, the name shown as the heading,
    // the category and the rank that decides the place.
    auto section = [](const char* category, const char* name, int64_t rank) {
        return MenuSubCategory{QStringLiteral("sub-") + QString::fromLatin1(category), QString::fromUtf8(name),
                               QString::fromLatin1(category), rank};
    };
    struct Row {
        const char* name;
        std::vector<MenuSubCategory> sections;
        QStringList groups;
    };
    // In the first row the ranks are 0, 2, 3 and 4, so a gap must not matter: a rank is compared
    // with the others and is not a position. In the second, drinks and burgers share rank 1 and
    // drinks are listed first, yet "Burgers" is expected ahead by name, and the sweets, which no
    // section lists, drop out.
    const std::vector<Row> rows{
        {"ranked",
         {section("cat-burgers", "Burgers", 0), section("cat-karahi", "Karahi & BBQ", 2), section("cat-drinks", "Drinks", 3),
          section("cat-sweets", "Desserts", 4)},
         {"Burgers", "Karahi & BBQ", "Drinks", "Desserts"}},
        // Equal ranks by name; a sub-category the restaurant does not list shows nowhere.
        {"ties_and_unlisted",
         {section("cat-drinks", "Drinks", 1), section("cat-burgers", "Burgers", 1), section("cat-karahi", "Karahi & BBQ", 0)},
         {"Karahi & BBQ", "Burgers", "Drinks"}},
        {"none_listed", {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new menu for each row, so that sections and products of the row before cannot show
        // through.
        VkSfrRestaurantsItemsListingMobController menu(std::make_shared<RestStorefrontSource>(), restaurant(), AreaInfo{});
        menu.updateProductList(arriving, row.sections);
        // The groups are read with the "All" tab chosen, since a menu narrowed to one sub-category
        // could not show the order of the whole.
        menu.onSubCategoryClick(ShopFromRestaurantBaseController::kAll, false);
        QStringList groups;
        for (const MenuCategoryGroup& g : menu.categoryGroups.value())
            groups << g.title;
        EXPECT_EQ(groups, row.groups);
        QStringList tabs;
        for (const auto& tab : menu.subCategoryTabs.value())
            tabs << tab.name;
        // The tabs are the headings with "All" put in front. With no sections listed the headings
        // are empty and "All" is the one tab that remains.
        EXPECT_EQ(tabs, QStringList{QStringLiteral("All")} + row.groups) << "the tabs follow the same order";
    }
    OnlineOrderUtil::reset();
}

// ---- pages on the window ----

class StorefrontPages : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        fw::Translations::instance().clear();
        l10n::installTranslations();
        OnlineOrderUtil::reset();
        // The open restaurant goes into the holder after the reset, which would wipe it. Pages
        // that work from the order in progress then find a restaurant even where a test passes
        // none.
        OnlineOrderUtil::getInstance().onlineBusiness = restaurant();
    }
    void TearDown() override
    {
        OnlineOrderUtil::reset();
        fw::Translations::instance().clear();
    }
    // One REST-backed source for the controllers of a test. It reaches the fixture's fake back end
    // only while a SignedInCustomer is alive, so tests that expect replies create that first.
    std::shared_ptr<StorefrontSource> source = std::make_shared<RestStorefrontSource>();
};

// Each of the order's pages has its own way back to the page it came from.
TEST_F(StorefrontPages, EachPageOfTheOrderHasAWayBack)
{
    // Pairs the object name of a page's back control with the way to build the page, so one loop
    // can treat four unrelated pages alike.
    struct Page {
        const char* back;
        std::function<QWidget*()> build;
    };
    auto menu = std::make_shared<VkSfrRestaurantsItemsListingMobController>(source, restaurant(), area("30-40", "03", 150));
    auto detail = std::make_shared<ProductDetailMobController>(std::vector<Product>{dish("prd-001", "Classic Beef Burger", 650)});
    auto cart = std::make_shared<CartSelectedItemsMobController>();
    auto checkout = std::make_shared<MorvessaSfrRestaurantsCheckoutMobController>(source, restaurant());
    const std::vector<Page> pages{
        {"menuBack", [menu] { return new VkSfrRestaurantsItemsListingMobView(menu); }},
        {"productBack", [detail] { return new ProductDetailMobView(detail, [] {}); }},
        {"cartBack", [cart] { return new CartSelectedItemsMobView(cart); }},
        {"checkoutBack", [checkout] { return new MorvessaSfrRestaurantsCheckoutMobView(checkout); }},
    };
    // An empty page goes underneath first: a page can only go back when there is another one below
    // it on the stack.
    showPage([] { return new QWidget; });
    for (const Page& page : pages) {
        SCOPED_TRACE(page.back);
        // The depth is taken anew for each page. Opening must add exactly one and the back control
        // must take exactly one away, so a control that closed two pages would fail as surely as
        // one that closed none.
        const size_t before = navigator().stack().size();
        QWidget* shown = showPage(page.build);
        ASSERT_TRUE(shown);
        ASSERT_EQ(navigator().stack().size(), before + 1);
        click(QString::fromLatin1(page.back));
        EXPECT_EQ(navigator().stack().size(), before) << "the back arrow closed nothing";
    }
}

// The menu's header names the restaurant's state and facts, and the cart bar is there only
// once the cart holds something.
TEST_F(StorefrontPages, TheMenuHeaderAndACartBarOnlyForAFilledCart)
{
    // The minimum is set before the controller is built, since the header is expected to show "Min
    // Order: Rs. 500" from the first, without a reply from the back end.
    Business b = restaurant();
    b.minOrderAmount = 500;
    auto menu = std::make_shared<VkSfrRestaurantsItemsListingMobController>(source, b, area("1-2", "02", 200));
    showPage([menu] { return new VkSfrRestaurantsItemsListingMobView(menu); });
    auto* badge = dynamic_cast<OpeningStatusBadge*>(find<QWidget>(QStringLiteral("menuOpenState")));
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->label(), QStringLiteral("Open"));
    // Compares with the badge's own colour table for open and not temporarily closed, so the check
    // follows the theme and holds no colour values of its own.
    EXPECT_EQ(badge->colors(), OpeningStatusBadge::colorsFor(true, false)) << "the open badge";
    EXPECT_EQ(find<QLabel>(QStringLiteral("menuMinOrder"))->text(), QStringLiteral("Min Order: Rs. 500"));
    // The delivery pill: a clock and the time, the delivery mark and the charge, the marks drawn
    // as the kit's icons.
    const std::pair<const char*, const char*> pill[] = {{"menuDeliveryTime", "1-2 Hours"}, {"menuDeliveryCharge", "Rs. 200"}};
    for (const auto& [name, text] : pill) {
        ASSERT_TRUE(find<QLabel>(QString::fromLatin1(name))) << name;
        EXPECT_EQ(find<QLabel>(QString::fromLatin1(name))->text(), QString::fromLatin1(text));
    }
    for (const char* mark : {"menuDeliveryTimeIcon", "menuDeliveryChargeIcon"}) {
        auto* icon = find<QLabel>(QString::fromLatin1(mark));
        ASSERT_TRUE(icon) << mark;
        EXPECT_FALSE(icon->pixmap().isNull()) << mark;
    }
    // The header's three chips, each its icon and its words, and the search field's hint.
    const std::pair<const char*, const char*> chips[] = {
        {"restaurantReviewsButton", "Reviews"}, {"restaurantInfoButton", "More info"}, {"restaurantOpenInMap", "Open in Map"}};
    for (const auto& [name, text] : chips) {
        ASSERT_TRUE(find<QPushButton>(QString::fromLatin1(name))) << name;
        EXPECT_EQ(find<QPushButton>(QString::fromLatin1(name))->text(), QString::fromLatin1(text));
        EXPECT_FALSE(find<QPushButton>(QString::fromLatin1(name))->icon().isNull()) << name;
        EXPECT_EQ(find<QPushButton>(QString::fromLatin1(name))->iconSize(), QSize(18, 18)) << name;
    }
    // No mark of the head is a character: the heart is the kit's icon; the rating line reads as
    // its stars and count but draws the stars as the kit's icons.
    EXPECT_EQ(testsupport::pictographTexts(find<QWidget>(QStringLiteral("menuHeader")), {QStringLiteral("menuRating")}),
              QStringList());
    EXPECT_EQ(searchHintOf(find<QLineEdit>(QStringLiteral("menuSearch"))), QStringLiteral("Search..."));
    // The bar is part of the page from the start and only hidden, so it is fetched once and
    // watched through the change. isHidden() asks whether the widget itself was hidden, which a
    // parent that is out of sight does not affect.
    QWidget* bar = window()->findChild<QWidget*>(QStringLiteral("menuCartBar"));
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->isHidden()) << "an empty cart has no bar";
    // The product goes in through the controller and not by a click on the page, so the bar can
    // only appear if the view follows the cart's state.
    ASSERT_EQ(menu->handlePlusClick(dish("prd-001", "Classic Beef Burger", 650)),
              VkSfrRestaurantsItemsListingMobController::Plus::added);
    settle();
    EXPECT_FALSE(bar->isHidden());
    // The cart's bar: the count in its circle, "View your cart" over the restaurant, the total.
    EXPECT_EQ(find<QLabel>(QStringLiteral("menuCartCount"))->text(), QStringLiteral("1"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("menuCartTitle"))->text(), QStringLiteral("View your cart"));
    EXPECT_FALSE(find<QLabel>(QStringLiteral("menuCartRestaurant"))->text().isEmpty());
    EXPECT_EQ(find<QLabel>(QStringLiteral("menuCartTotal"))->text(), QStringLiteral("Rs. 650"));
    EXPECT_EQ(find<QPushButton>(QStringLiteral("viewCartButton"))->accessibleName(), QStringLiteral("View your cart"))
        << "the bar is one button, read by its words";
    // A section whose name holds "&" reads as it stands on its tab.
    sftest::fileMenu(*menu, {dish("prd-018", "Chicken Tikka", 1550)},
                            {{QStringLiteral("cat-burgers"), QStringLiteral("Karahi & BBQ")}});
    settle();
    auto* strip = find<kit::TabStrip>(QStringLiteral("menuTabs"));
    ASSERT_TRUE(strip);
    QStringList tabs;
    for (int i = 0; i < strip->count(); ++i)
        tabs << strip->tab(i).text;
    EXPECT_EQ(tabs, (QStringList{QStringLiteral("All"), QStringLiteral("Karahi & BBQ")}));
    // Screen readers hear the name as the tab shows it.
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(strip);
    // Child 0 is the "All" tab and child 1 the section. Both the interface and the child are
    // checked before use, because either can be null when accessibility offers nothing for the
    // strip.
    ASSERT_TRUE(read && read->child(1));
    EXPECT_EQ(read->child(1)->text(QAccessible::Name), QStringLiteral("Karahi & BBQ"));
    screenshot(QStringLiteral("storefront_menu_header"));
}

TEST_F(StorefrontPages, TheSuccessPageThanksAndNamesTheNumberZeroPadded)
{
    struct Row {
        // Padded to six digits: 42 becomes 000042, while 1234567 already has seven and stays as it
        // is. Zero and negative values count as no number, and then the sentence is left out.
        int64_t serial;
        const char* description; // null: no sentence
    };
    for (const Row& row : {Row{42, "Order 000042 has been placed successfully. We'll notify you when it's on its way."},
                           Row{1234567, "Order 1234567 has been placed successfully. We'll notify you when it's on its way."},
                           Row{-1, nullptr}, Row{0, nullptr}}) {
        SCOPED_TRACE(row.serial);
        // The row is captured by value, so the builder holds its own copy of the serial number and
        // does not lean on the loop variable.
        QWidget* page =
            showPage([row] { return new MorvessaSfrOrderSuccessMobView(row.serial, QStringLiteral("Demo Grill House")); });
        ASSERT_TRUE(page);
        // The lookups go through `page` and not through the window, because the success pages of
        // earlier rows are still on the stack and carry the same object names.
        EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("successTitle"))->text(), QStringLiteral("Thank you for your order!"));
        auto* description = page->findChild<QLabel*>(QStringLiteral("successDescription"));
        if (row.description) {
            ASSERT_TRUE(description);
            EXPECT_EQ(description->text(), QString::fromUtf8(row.description));
        } else {
            // Without a number the label must not exist at all; an empty label would fail here.
            EXPECT_FALSE(description);
        }
        EXPECT_EQ(page->findChild<QPushButton*>(QStringLiteral("successTrackOrder"))->text(), QStringLiteral("Track your order"));
        EXPECT_EQ(page->findChild<QPushButton*>(QStringLiteral("successGoToDashboard"))->text(),
                  QStringLiteral("Go to Dashboard"));
        // The card's green band holds the badge; the restaurant is not named again here.
        auto* band = page->findChild<QWidget*>(QStringLiteral("successBand"));
        ASSERT_TRUE(band);
        EXPECT_TRUE(band->findChild<QLabel*>(QStringLiteral("successBadge")));
        EXPECT_FALSE(page->findChild<QLabel*>(QStringLiteral("successRestaurant")));
        // Pictures are taken for one row only. The window keeps the phone size afterwards, which
        // the remaining rows can bear since they check texts and which parts exist, not positions.
        if (row.serial == 42) {
            screenshot(QStringLiteral("storefront_order_success"));
            window()->setFixedSize(QSize(390, 844));
            settle();
            screenshot(QStringLiteral("storefront_order_success_phone"));
        }
    }
}

// The price is what the choice adds to the product's own: 0 for the boti plate, 120 for the roll,
// which takes a tikka from 1550 to 1670. The option is available but not selected; whoever needs
// it chosen sets isSelected.
OptionItem serving(const char* id, const char* name, int64_t price)
{
    OptionItem o;
    o.id = QString::fromLatin1(id);
    o.name = QString::fromLatin1(name);
    o.price = price;
    o.isAvailable = true;
    return o;
}

// A product with one required group of two servings, neither chosen. Each call builds a new one,
// so the copy in the cart and the copy in the catalogue share their ids but not their state.
Product tikka()
{
    Product p = dish("prd-018", "Chicken Tikka", 1550);
    OptionGroup g;
    g.id = QStringLiteral("og-018-serving");
    g.title = QStringLiteral("Serving");
    g.isRequired = true;
    g.options = {serving("serve-boti", "Boti plate", 0), serving("serve-roll", "Roll paratha", 120)};
    p.optionGroups = {g};
    return p;
}

// The text of the dialog's message block on screen; empty when no dialog shows one.
QString dialogMessage(QWidget* window)
{
    // Several dialogs may have left a block of this name in the window's tree, so hidden ones are
    // passed over and the first visible one gives the text.
    for (QWidget* w : window->findChildren<QWidget*>(QStringLiteral("dialogMessage")))
        if (auto* block = dynamic_cast<dialog_parts::TextBlock*>(w); block && w->isVisible())
            return block->text();
    return {};
}

// Writes each line as quantity, name and the chosen options in brackets, such as "1 Chicken Tikka
// (Roll paratha)", leaving the brackets out when nothing was chosen. One comparison of lists then
// covers order, quantities and choices together.
QStringList cartLines()
{
    QStringList out;
    for (const Product* line : StorefrontCart().productLines()) {
        QStringList choices;
        for (const OptionGroup& g : line->selectedOptionGroups)
            for (const OptionItem& o : g.options)
                choices << o.name;
        out << QString::number(line->selectedQuantity.value()) + QStringLiteral(" ") + line->productName
                + (choices.isEmpty() ? QString() : QStringLiteral(" (") + choices.join(QStringLiteral(", ")) + QLatin1Char(')'));
    }
    return out;
}

// Each line of the cart has its own one less, one more, edit and delete; a delete (also the
// minus of the last unit) asks first and a "Cancel" keeps the line; the edit opens the line's
// product page on its choices and replaces the line; the last line gone leaves the cart.
TEST_F(StorefrontPages, CartLinesAreChangedEditedAndDeletedAfterAQuestion)
{
    StorefrontCart cart;
    // The same burger added twice without options joins into one line of two units, which the
    // first check of the lines relies on.
    cart.quickAdd(dish("prd-001", "Classic Beef Burger", 650));
    cart.quickAdd(dish("prd-001", "Classic Beef Burger", 650));
    Product t = tikka();
    OptionGroup chosen = t.optionGroups.front();
    // The chosen group keeps the id and title of the product's group but holds only the picked
    // option, marked as selected. That is the shape cartLines() reads the choices from.
    chosen.options = {serving("serve-roll", "Roll paratha", 120)};
    chosen.options.front().isSelected = true;
    cart.addConfigured({t, {chosen}, 1});
    // The session's catalogue, where products are filed by id under a sub-category. Its tikka has
    // both servings and no choice made, so the roll shown as selected on the edit page must come
    // from the cart line and not from here.
    OnlineOrderUtil::CategoryProducts catalogue;
    catalogue.push_back({QStringLiteral("AllSubCategories"), {{QStringLiteral("prd-018"), {tikka()}}}});
    OnlineOrderUtil::getInstance().onlineCategoryProducts.set({catalogue});
    // The cart and the product page are registered with their real bindings, so the controllers
    // are made on the way in as in the program. The edit step travels between these two routes,
    // which is why both have to be known before the cart opens.
    navigator().routes().add({Routes::MORVESSA_SFR_RESTAURANTS_CART_SELECTED_ITEMS_MOB,
                              QStringLiteral("Cart"),
                              fw::viewPage<CartSelectedItemsMobView, CartSelectedItemsMobController>(),
                              {storefront_bindings::cart},
                              {},
                              {}});
    navigator().routes().add({Routes::MORVESSA_SFR_RESTAURANTS_PRODUCT_DETAIL_MOB,
                              QStringLiteral("Product"),
                              ProductDetailMobView::page,
                              {storefront_bindings::productDetail},
                              {},
                              {}});
    // Gives the cart a page to fall back to: the end of the test expects the cart to be left once
    // its last line is gone.
    showPage([] { return new QWidget; });
    (void)navigator().toNamed(Routes::MORVESSA_SFR_RESTAURANTS_CART_SELECTED_ITEMS_MOB);
    settle();
    auto* list = find<QListView>(QStringLiteral("cartLines"));
    ASSERT_TRUE(list);
    // The line's controls are places inside a row of the list, not widgets of their own, so a
    // press is a mouse click at the centre of the control's rectangle. The row's rectangle is
    // asked for on each press, because rows move when a line goes away.
    const auto press = [&](int row, CartSelectedItemsMobView::LineControl control) {
        const QRect at = CartSelectedItemsMobView::controlRect(list->visualRect(list->model()->index(row, 0)), control);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at.center());
        settle();
    };
    using C = CartSelectedItemsMobView::LineControl;
    EXPECT_EQ(cartLines(), (QStringList{"2 Classic Beef Burger", "1 Chicken Tikka (Roll paratha)"}));
    // From 2 units: plus makes 3, the two minuses make 2 and then 1. None of these steps may ask,
    // since a unit is left after each.
    press(0, C::plus);
    press(0, C::minus);
    press(0, C::minus);
    EXPECT_EQ(cartLines(), (QStringList{"1 Classic Beef Burger", "1 Chicken Tikka (Roll paratha)"})) << "no question above 1";
    // One burger at 650 and one tikka at 1550 with the roll's 120 on top: 650 + 1670 = 2320.
    EXPECT_EQ(find<QLabel>(QStringLiteral("cartSubtotal"))->text(), QStringLiteral("Rs. 2320"));

    // The last unit's minus asks; "Cancel" keeps it.
    press(0, C::minus);
    EXPECT_EQ(dialogMessage(window()), QStringLiteral("Are you sure you want to delete this Item?"));
    screenshot(QStringLiteral("storefront_cart_delete_question"));
    click(QStringLiteral("dialogSecondaryButton"));
    EXPECT_EQ(cartLines(), (QStringList{"1 Classic Beef Burger", "1 Chicken Tikka (Roll paratha)"}));
    // The delete control asks as well, and this time the answer is yes. The burger goes, and as
    // the tikka is still there the cart page must stay open.
    press(0, C::remove);
    click(QStringLiteral("dialogPrimaryButton"));
    EXPECT_EQ(cartLines(), (QStringList{"1 Chicken Tikka (Roll paratha)"}));
    EXPECT_EQ(navigator().currentRoute(), Routes::MORVESSA_SFR_RESTAURANTS_CART_SELECTED_ITEMS_MOB) << "a line is left";

    // The edit: the line's page on its choices; another serving replaces the line.
    press(0, C::edit);
    ASSERT_EQ(navigator().currentRoute(), Routes::MORVESSA_SFR_RESTAURANTS_PRODUCT_DETAIL_MOB);
    // The tile's object name is "option_", the group's id, "_" and the option's id. The names are
    // made from the ids given in tikka(), so a change there has to be followed here.
    auto* own = dynamic_cast<PosPopupChoiceTile*>(find<QWidget>(QStringLiteral("option_og-018-serving_serve-roll")));
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->isSelected()) << "the line's own choice";
    // Picks the other serving. One line with only the boti plate is expected afterwards, so the
    // new pick must take the roll's place in the choice and the edited line must take the old
    // line's place in the cart.
    click(QStringLiteral("option_og-018-serving_serve-boti"));
    click(QStringLiteral("addToCartButton"));
    ASSERT_EQ(navigator().currentRoute(), Routes::MORVESSA_SFR_RESTAURANTS_CART_SELECTED_ITEMS_MOB);
    EXPECT_EQ(cartLines(), (QStringList{"1 Chicken Tikka (Boti plate)"}));
    // The boti plate adds nothing, so the subtotal falls back to the product's own 1550.
    EXPECT_EQ(find<QLabel>(QStringLiteral("cartSubtotal"))->text(), QStringLiteral("Rs. 1550"));

    // The last line deleted: the cart is left.
    press(0, C::remove);
    click(QStringLiteral("dialogPrimaryButton"));
    EXPECT_TRUE(cartLines().isEmpty());
    EXPECT_NE(navigator().currentRoute(), Routes::MORVESSA_SFR_RESTAURANTS_CART_SELECTED_ITEMS_MOB);
}

// The REST client pointed at the fixture's fake back end for one test, with a signed-in customer.
class SignedInCustomer {
public:
    // Opens a storage box in a temporary folder, signs the customer in, then turns the REST client
    // to the fake back end. The order matters: the session is written once the box has been
    // opened, the old root is noted before it is replaced, and the client is reset after the root
    // changes.
    explicit SignedInCustomer(testsupport::FakeBackend& backend)
    {
        ok = testsupport::openTestBox(keys, dir.path() + QStringLiteral("/appdata"));
        User customer;
        customer.id = QStringLiteral("u1");
        customer.name = QStringLiteral("Demo Customer");
        Session::storeLoggedInUser(customer);
        Session::userLoginInState().set(true);
        m_root = UrlContants::V1_BASE();
        // Short-circuits: if the box did not open, the address is not changed either, and `ok`
        // stays false.
        ok = ok && UrlContants::rebindFromApiRoot(backend.baseUrl() + QStringLiteral("/api"));
        remote::V1DioClient::instance().reset();
    }
    ~SignedInCustomer()
    {
        // The saved root is the versioned one, while the rebinding takes the root without the
        // version, as the constructor's ".../api" shows against requests that arrive under
        // "/api/v1". Dropping the last three characters turns ".../api/v1" back into ".../api".
        UrlContants::rebindFromApiRoot(m_root.chopped(3));
        remote::V1DioClient::instance().reset();
        Session::storeLoggedInUser(User{});
        Session::userLoginInState().set(false);
        // Comes after the session has been cleared, which still writes to the storage. It also
        // runs in the destructor's body, before the members go, so the key store and the folder
        // are still there while the box is let go.
        HiveServiceProbe::reset();
    }
    // A constructor cannot use gtest's ASSERT macros, which return from the function. The outcome
    // is kept here instead, and each test asserts it before it sends a request.
    bool ok = false;

private:
    // Removes its folder when destroyed. Members go in reverse order of declaration, so the folder
    // outlives the key store.
    QTemporaryDir dir;
    InMemorySecureStore keys;
    QString m_root;
};

// Makes a card as the list would hold it, with the delivery minutes and text worked out from the
// area by the controller's own helpers. fillLooks comes last because it derives the rating text
// and picture addresses from the business, so a caller who changes the business later must call it
// again.
RestaurantCardData card(const char* id, const char* name)
{
    RestaurantCardData c;
    c.business = restaurant();
    c.business.id = QString::fromLatin1(id);
    c.business.name = QString::fromLatin1(name);
    c.area = area("30-40", "03", 150);
    c.deliverable = true;
    c.deliveryMinutes = MorvessaSfrRestaurantsListingMobController::minutesOf(c.area);
    c.deliveryText = MorvessaSfrRestaurantsListingMobController::deliveryTextOf(c.area);
    MorvessaSfrRestaurantsListingMobController::fillLooks(c);
    return c;
}

// The desktop home showing these restaurants, in this order.
std::shared_ptr<MorvessaSfrCustomerDashboardWebController> homeShowing(std::vector<RestaurantCardData> cards)
{
    // Only the business of each card is used, after it has been given the standard area; the
    // card's own area and texts are dropped, and the home works them out again.
    std::vector<Business> list;
    for (const RestaurantCardData& c : cards)
        list.push_back(sftest::withStandardArea(c.business));
    return sftest::dashboardShowing(std::make_shared<RestStorefrontSource>(), list);
}

// A card's heart sets the favourite and clears it again at the back end, without opening the
// restaurant; the favourites page is reached from the list, and its own hearts remove a card.
TEST_F(StorefrontPages, HeartsOnTheCardsSetAndClearAFavouriteAndTheFavouritesPageIsReached)
{
    SignedInCustomer customer(backend());
    ASSERT_TRUE(customer.ok);
    // Setting a heart posts to the customer's collection, and clearing one deletes the entry under
    // the restaurant's id. "u1" in the paths is the id that SignedInCustomer stores.
    backend().on("POST", "/api/v1/favourite-businesses/u1/items",
                 testsupport::ScriptedReply::json(200, R"({"success":true,"data":{}})"));
    backend().on("DELETE", "/api/v1/favourite-businesses/u1/items/b1",
                 testsupport::ScriptedReply::json(200, R"({"success":true,"data":{}})"));
    // The customer's hearts: Tandoor Corner (read by the list, again when it is back from the menu,
    // then by the favourites page), until the favourites page removes it.
    backend().onSequence(
        "GET", "/api/v1/favourite-businesses/u1",
        {testsupport::ScriptedReply::json(200, R"({"success":true,"data":{"businesses":[{"id":"b2","name":"Tandoor Corner"}]}})"),
         testsupport::ScriptedReply::json(200, R"({"success":true,"data":{"businesses":[{"id":"b2","name":"Tandoor Corner"}]}})"),
         testsupport::ScriptedReply::json(200, R"({"success":true,"data":{"businesses":[{"id":"b2","name":"Tandoor Corner"}]}})"),
         testsupport::ScriptedReply::json(200, R"({"success":true,"data":{"businesses":[]}})")});
    // Makes a builder of blank pages with a name. Opening a restaurant then changes the route as
    // it should, without a real menu being built and asking the back end for its products.
    const auto standIn = [](const char* name) {
        return [name](const fw::RouteContext&) -> QWidget* {
            auto* page = new QWidget;
            page->setObjectName(QString::fromLatin1(name));
            return page;
        };
    };
    // Both the small and the large menu are registered, so the later check tells which of the two
    // the card chose; with only one known, a wrong choice would look like a page that failed to
    // open.
    navigator().routes().add(
        {Routes::VK_SFR_RESTAURANTS_ITEMS_LISTING_MOB, QStringLiteral("Menu"), standIn("menuStandIn"), {}, {}, {}});
    navigator().routes().add(
        {Routes::SFR_RESTAURANTS_ITEMS_LISTING_WEB, QStringLiteral("Menu"), standIn("storefrontStandIn"), {}, {}, {}});
    auto listing = std::make_shared<MorvessaSfrRestaurantsListingMobController>(source);
    listing->city.set(QStringLiteral("Islamabad"));
    // The cards are put in directly and no listing is fetched, so the back end only has to answer
    // for the favourites.
    listing->restaurants.set({card("b1", "Demo Grill House"), card("b2", "Tandoor Corner")});
    // Takes the first of the four scripted replies. The replies are handed out in order, so an
    // added or removed read of the favourites shifts the later ones.
    testsupport::await(listing->loadFavourites());
    ASSERT_EQ(listing->favouriteBusinessIds.value(), QSet<QString>{QStringLiteral("b2")});
    showPage([listing] { return new MorvessaSfrRestaurantsListingMobView(listing); });
    const QString listRoute = navigator().currentRoute();
    auto* list = find<QListView>(QStringLiteral("restaurantList"));
    ASSERT_TRUE(list);
    // The heart is drawn as part of the card, so the view is asked where it lies and the click
    // goes to the viewport. settle() lets the click be handled, but the reply may come later,
    // which is why callers wait on the state.
    const auto pressHeart = [&](int row) {
        const QRect at = MorvessaSfrRestaurantsListingMobView::heartRect(list, list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at.center());
        settle();
    };
    // A favourite's heart is filled in the primary colour; another's is an outline in grey.
    const auto heartInPrimary = [&](int row) {
        // Counts the pixels whose red, green and blue differences from the primary colour add up
        // to less than 40: 10 + 10 + 10 counts, 20 + 15 + 10 does not. More than 20 such pixels
        // are needed, so a few stray ones at an edge do not make a heart look filled.
        const QRect at = MorvessaSfrRestaurantsListingMobView::heartRect(list, list->model()->index(row, 0));
        const QImage drawn = list->viewport()->grab(at).toImage();
        const QColor primary = AppColors::primary();
        int hits = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const QColor px = drawn.pixelColor(x, y);
                if (std::abs(px.red() - primary.red()) + std::abs(px.green() - primary.green())
                        + std::abs(px.blue() - primary.blue())
                    < 40)
                    ++hits;
            }
        return hits > 20;
    };
    EXPECT_FALSE(heartInPrimary(0)) << "not a favourite yet";
    EXPECT_TRUE(heartInPrimary(1)) << "a favourite";
    pressHeart(0);
    // The press sends a request, so the change is waited for. Settling inside the condition keeps
    // events and drawing going between the looks at the state.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return listing->favouriteBusinessIds.value().contains(QStringLiteral("b1"));
    }));
    EXPECT_TRUE(heartInPrimary(0)) << "filled once it is a favourite";
    EXPECT_EQ(navigator().currentRoute(), listRoute) << "the heart opened the restaurant";
    const auto added = backend().requestsTo("POST", "/api/v1/favourite-businesses/u1/items");
    // One press must make one request, and its body must name the restaurant. The id is searched
    // for with its quotes, so a longer id that merely begins with b1 does not match.
    ASSERT_EQ(added.size(), 1u);
    EXPECT_NE(added.front().body.find("\"b1\""), std::string::npos);
    screenshot(QStringLiteral("storefront_list_hearted"));
    // The same place is pressed again, and as the restaurant is a favourite by now this has to
    // send the delete.
    pressHeart(0);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return !listing->favouriteBusinessIds.value().contains(QStringLiteral("b1"));
    }));
    EXPECT_EQ(backend().requestsTo("DELETE", "/api/v1/favourite-businesses/u1/items/b1").size(), 1u);
    // The card itself opens the menu: on this large window, the storefront with its cart beside it.
    const QRect middle = list->visualRect(list->model()->index(1, 0));
    // Presses 40 pixels in from the card's left edge at half its height, a spot that belongs to
    // the card and not to its heart.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(middle.left() + 40, middle.center().y()));
    settle();
    EXPECT_EQ(navigator().currentRoute(), Routes::SFR_RESTAURANTS_ITEMS_LISTING_WEB);
    // Coming back makes the list read its favourites again, which uses up the second scripted
    // reply.
    navigator().back();
    settle();

    // The favourites page: from the list's own button, with its empty state once its last card
    // goes. Its restaurants are the session's records of the hearted ones, read as it first shows.
    Business grill = card("b1", "Demo Grill House").business;
    Business tandoor = card("b2", "Tandoor Corner").business;
    // Both restaurants get a category and both go into the session, though only Tandoor Corner is
    // hearted. The single row expected below therefore shows that the page filters by the hearts
    // and does not list the whole session.
    grill.categoryIds = tandoor.categoryIds = {QStringLiteral("bbq")};
    BusinessContext::instance().setAllBusinesses({grill, tandoor});
    auto favourites = std::make_shared<MorvessaSfrFavouritesMobController>(source);
    // The binding puts the controller made here into the page's registry, so the test holds the
    // very object the page shows and can watch its isLoading. The view is the same class as the
    // list's, reached through its page factory.
    navigator().routes().add({Routes::MORVESSA_SFR_FAVOURITES_MOB,
                              QStringLiteral("Favourites"),
                              &MorvessaSfrRestaurantsListingMobView::page,
                              {[favourites](const fw::RouteContext& ctx) { ctx.registry().put(favourites); }},
                              {},
                              {}});
    click(QStringLiteral("listingFavourites"));
    ASSERT_EQ(navigator().currentRoute(), Routes::MORVESSA_SFR_FAVOURITES_MOB);
    // The list page and the favourites page give their list the same object name, so it is looked
    // up again once the route has changed.
    auto* favouriteList = find<QListView>(QStringLiteral("restaurantList"));
    ASSERT_TRUE(favouriteList);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return !favourites->isLoading.value();
    }));
    ASSERT_EQ(favouriteList->model()->rowCount(), 1);
    EXPECT_EQ(favouriteList->model()->index(0, 0).data().toString(), QStringLiteral("Tandoor Corner"));
    // The answer is scripted before the heart is pressed, since the press sends the delete
    // straight to this path.
    backend().on("DELETE", "/api/v1/favourite-businesses/u1/items/b2",
                 testsupport::ScriptedReply::json(200, R"({"success":true,"data":{}})"));
    const QRect heart = MorvessaSfrRestaurantsListingMobView::heartRect(favouriteList, favouriteList->model()->index(0, 0));
    QTest::mouseClick(favouriteList->viewport(), Qt::LeftButton, {}, heart.center());
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return favouriteList->model()->rowCount() == 0;
    }));
    EXPECT_TRUE(find<QLabel>(QStringLiteral("listingEmpty"))->isVisible());
    EXPECT_TRUE(find<QLabel>(QStringLiteral("listingEmpty"))->text().startsWith(QStringLiteral("No favourite restaurants")));
    screenshot(QStringLiteral("storefront_favourites_empty"));
    // Its way back (the arrow, opened from the list) reads the hearts again on the list: Tandoor
    // Corner is no longer hearted there.
    EXPECT_EQ(backend().requestsTo("DELETE", "/api/v1/favourite-businesses/u1/items/b2").size(), 1u);
    // The list underneath has a controller of its own and has not read the favourites since, so it
    // still counts b2. This makes the next step meaningful: the change must come from the way
    // back.
    EXPECT_TRUE(listing->favouriteBusinessIds.value().contains(QStringLiteral("b2")));
    // Going back makes the list read again and take the fourth reply, which has no restaurants.
    click(QStringLiteral("favouritesBack"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return !listing->favouriteBusinessIds.value().contains(QStringLiteral("b2"));
    }));
    EXPECT_EQ(navigator().currentRoute(), listRoute);
}

// The menu takes the restaurant as its reply gives it now, not as the list read it: a restaurant
// closed for the moment since, with a new minimum, says so in the header; a reply naming another
// restaurant changes nothing.
TEST_F(StorefrontPages, TheMenuTakesTheRestaurantAsItsReplyGivesItNow)
{
    SignedInCustomer customer(backend());
    ASSERT_TRUE(customer.ok);
    Business b = restaurant();
    b.minOrderAmount = 500;
    // The path is built from the restaurant's own id, so both replies answer the same request,
    // including the one whose record names someone else.
    const std::string path = "/api/v1/storefront/businesses/" + b.id.toStdString() + "/menu";
    // The first reply carries a foreign id and a minimum of 50, the second the right id with 900
    // and the temporary closure. The values differ from the starting 500, so each possible outcome
    // shows itself in the number.
    backend().onSequence(
        "GET", path,
        {testsupport::ScriptedReply::json(
             200, R"({"success":true,"data":{"Products":[],"business":{"id":"someone-else","minOrderAmount":50}}})"),
         testsupport::ScriptedReply::json(
             200,
             R"({"success":true,"data":{"Products":[],"business":{"id":")" + b.id.toStdString()
                 + R"(","name":"Demo Grill House","minOrderAmount":900,"isTemporarilyClosed":true}}})")});
    auto menu = std::make_shared<VkSfrRestaurantsItemsListingMobController>(source, b, area("30-40", "03", 150));
    showPage([menu] { return new VkSfrRestaurantsItemsListingMobView(menu); });
    auto* badge = dynamic_cast<OpeningStatusBadge*>(find<QWidget>(QStringLiteral("menuOpenState")));
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->label(), QStringLiteral("Open"));

    // A call that does not finish gives no value, and value_or(false) counts that as a failure,
    // the same as a fetch that reports one.
    ASSERT_TRUE(testsupport::await(menu->fetchDataFromServer(b)).value_or(false));
    // Fetching and taking over the record are two steps. The fetch must have finished first,
    // because this one applies what the reply brought, and only if it is about this restaurant.
    menu->takeFreshRecord();
    settle();
    EXPECT_EQ(menu->business.minOrderAmount, 500) << "another restaurant's record was taken";
    EXPECT_EQ(find<QLabel>(QStringLiteral("menuMinOrder"))->text(), QStringLiteral("Min Order: Rs. 500"));

    // The old record is passed again on purpose of the same call: the new values can then only
    // come from the reply and not from the argument.
    ASSERT_TRUE(testsupport::await(menu->fetchDataFromServer(b)).value_or(false));
    menu->takeFreshRecord();
    settle();
    EXPECT_EQ(menu->business.minOrderAmount, 900);
    EXPECT_TRUE(menu->business.isTemporarilyClosed);
    EXPECT_EQ(find<QLabel>(QStringLiteral("menuMinOrder"))->text(), QStringLiteral("Min Order: Rs. 900"));
    // The badge pointer was fetched before the replies, so this also shows that the existing
    // header is updated in place.
    EXPECT_EQ(badge->label(), QStringLiteral("Temporarily Closed"));
    // The delivery context is shared with other pages and holds its own selected restaurant, so it
    // has to be given the new record along with the menu.
    EXPECT_EQ(CustomBaseController::instance()->shippingAddressController()->selectedBusiness.value().minOrderAmount, 900)
        << "the shared delivery context keeps the old record";
    EXPECT_EQ(menu->handlePlusClick(dish("prd-001", "Classic Beef Burger", 650)),
              VkSfrRestaurantsItemsListingMobController::Plus::added)
        << "the menu fills the cart; the checkout is where a closed restaurant is refused";
}

// A restaurant whose own position cannot be measured still opens its menu: the distance text
// stays as it was, as for an address without a point, and the menu's reply is taken as ever.
TEST_F(StorefrontPages, AMenuWhoseRestaurantPositionDoesNotReadStillComesIn)
{
    SignedInCustomer customer(backend());
    ASSERT_TRUE(customer.ok);
    Business b = restaurant();
    b.useStandardDeliveryCharges = false;
    // A latitude that is no number, beside a longitude that is. The customer's address further
    // down has two readable numbers, so the restaurant is the only reason a distance cannot be
    // measured.
    b.addressInfo.latitude = QStringLiteral("north");
    b.addressInfo.longitude = QStringLiteral("73.0553");
    // The restaurant prices delivery by its own areas here, so it is given one, with the same id
    // and name as the area the menu is opened with.
    b.areaInfoList = {jsonio::JsonMap(boost::json::object{{"id", "003"}, {"name", "Within 3 km"}, {"deliveryCharges", 150}})};
    const std::string path = "/api/v1/storefront/businesses/" + b.id.toStdString() + "/menu";
    backend().on("GET", path,
                 testsupport::ScriptedReply::json(200,
                                                  R"({"success":true,"data":{"Products":[],"business":{"id":")"
                                                      + b.id.toStdString()
                                                      + R"(","name":"Demo Grill House","minOrderAmount":900}}})"));
    ShippingAddress near = ShippingAddress::empty();
    near.address = QStringLiteral("F-7 Markaz");
    near.latitude = QStringLiteral("33.7210");
    near.longitude = QStringLiteral("73.0560");
    CustomBaseController::instance()->shippingAddressController()->selectedShippingAddress.set(near);
    auto menu = std::make_shared<VkSfrRestaurantsItemsListingMobController>(source, b, area("30-40", "03", 150));
    // Runs the whole opening of the menu and not just the fetch. It must end well although the
    // distance cannot be worked out, with loading switched off again and a single request for the
    // menu.
    ASSERT_TRUE(testsupport::await(menu->start()));
    EXPECT_EQ(menu->distanceText.value(), QStringLiteral("Within 3 km")) << "the distance text stays as it was";
    EXPECT_EQ(menu->business.minOrderAmount, 900) << "the menu's record was taken";
    EXPECT_FALSE(menu->isLoading.value());
    EXPECT_EQ(backend().requestsTo("GET", path).size(), 1u);
    // Ends what start() began before the controller is let go.
    menu->close();
}

// A card's rating and logo: the rating with one decimal, 0.0 while nobody has rated; the pictures
// of an approved restaurant only; the star painted beside the heart, and the restaurant sign in
// the logo's box when there is no logo.
TEST_F(StorefrontPages, ACardShowsTheRatingAndTheLogoOfAnApprovedRestaurant)
{
    struct Row {
        const char* name;
        int64_t voters;
        // Goes into totalRating, with the average left alone: 4.46 is expected to read "4.5", and
        // 5 without a single voter to read "0.0".
        double rating;
        const char* approval;
        const char* logo;
        const char* ratingText;
        // Expected for the logo and the cover alike. The third row has the same address as the
        // first but another approval code, and shows no picture.
        const char* logoShown;
    };
    const Row rows[] = {
        {"RatedAndApproved", 12, 4.46, "01", "https://cdn.example.com/logo.png", "4.5", "https://cdn.example.com/logo.png"},
        {"NobodyRatedYet", 0, 5, "01", "", "0.0", ""},
        {"NotYetApproved", 3, 4, "02", "https://cdn.example.com/logo.png", "4.0", ""}};
    std::vector<RestaurantCardData> cards;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RestaurantCardData c = card(row.name, row.name);
        c.business.rating.totalVoters = row.voters;
        c.business.rating.totalRating = row.rating;
        c.business.approvalStatus = QString::fromLatin1(row.approval);
        c.business.imageUrl = QString::fromLatin1(row.logo);
        c.business.coverImageUrl = QString::fromLatin1(row.logo);
        // card() has already derived the texts once from the plain restaurant, so they are derived
        // again from the changed business; without this the old rating and pictures would be
        // compared.
        MorvessaSfrRestaurantsListingMobController::fillLooks(c);
        EXPECT_EQ(c.ratingText, QString::fromLatin1(row.ratingText));
        EXPECT_EQ(c.logoUrl, QString::fromLatin1(row.logoShown));
        EXPECT_EQ(c.coverUrl, QString::fromLatin1(row.logoShown));
        c.logoUrl.clear(); // the list below fetches nothing from the network
        cards.push_back(c);
    }
    auto listing = std::make_shared<MorvessaSfrRestaurantsListingMobController>(source);
    listing->city.set(QStringLiteral("Islamabad"));
    listing->restaurants.set(cards);
    showPage([listing] { return new MorvessaSfrRestaurantsListingMobView(listing); });
    settle();
    auto* list = find<QListView>(QStringLiteral("restaurantList"));
    ASSERT_TRUE(list);
    // The second row is the one that had no logo to begin with. It is brought to the top so that
    // its star and logo box lie inside the part that is grabbed.
    list->scrollTo(list->model()->index(1, 0), QAbstractItemView::PositionAtTop);
    settle();
    const QRect second = list->visualRect(list->model()->index(1, 0));
    const QImage drawn = list->viewport()->grab().toImage();
    // Rectangles of the list are in logical pixels, while the grabbed image has device pixels. At
    // a ratio of 2 the point (10, 5) is found at (20, 10) in the image.
    const qreal scale = drawn.devicePixelRatio();
    // Looks at one image pixel for each logical point of the box and counts those the given test
    // accepts. QRect's right and bottom are the last points inside, hence the <= in both loops.
    const auto count = [&](const QRect& box, auto&& wanted) {
        int n = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                if (wanted(drawn.pixelColor(QPoint(int(x * scale), int(y * scale)))))
                    ++n;
        return n;
    };
    const auto* delegate = dynamic_cast<const RestaurantCardDelegate*>(list->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    // Strong red and green with little blue make a yellow or orange, which is the star. One such
    // pixel is enough, so its exact size and shape stay free.
    EXPECT_GT(
        count(delegate->ratingRect(second), [](const QColor& p) { return p.red() > 200 && p.green() > 150 && p.blue() < 110; }),
        0)
        << "no star beside the heart";
    // The sign is darker than the box it stands in, so a lightness under 160 within the box shows
    // that something was drawn there.
    EXPECT_GT(count(delegate->logoRect(second), [](const QColor& p) { return p.lightness() < 160; }), 0)
        << "the logo's box holds no restaurant sign";
    screenshot(QStringLiteral("storefront_list_card_looks"));
}

// The desktop dashboard's "Favourites" pill narrows its own list to the hearted restaurants, with
// a check on the pill while it does, and opens no other page; a heart taken away there takes the
// card away at once; the pill again shows every restaurant.
TEST_F(StorefrontPages, TheDashboardsFavouritesPillNarrowsItsOwnList)
{
    SignedInCustomer customer(backend());
    ASSERT_TRUE(customer.ok);
    backend().on(
        "GET", "/api/v1/favourite-businesses/u1",
        testsupport::ScriptedReply::json(200, R"({"success":true,"data":{"businesses":[{"id":"b2","name":"Tandoor Corner"}]}})"));
    backend().on("DELETE", "/api/v1/favourite-businesses/u1/items/b2",
                 testsupport::ScriptedReply::json(200, R"({"success":true,"data":{}})"));
    window()->setFixedSize(1280, 800);
    auto listing = homeShowing({card("b1", "Demo Grill House"), card("b2", "Tandoor Corner"), card("b3", "Karahi House")});
    // The customer's hearts as the home read them.
    listing->favouriteBusinessIds.set({QStringLiteral("b2")});
    // The switch sits in the large-screen layout's header band.
    const bool large = std::exchange(AppPlateform::isWebOrDesktopPlateform, true);
    showPage([listing] { return new MorvessaSfrRestaurantsListingMobView(listing, nullptr); });
    AppPlateform::isWebOrDesktopPlateform = large;
    settle();
    const QString route = navigator().currentRoute();
    auto* list = find<QListView>(QStringLiteral("restaurantList"));
    auto* pill = dynamic_cast<FavouritesButton*>(find<QWidget>(QStringLiteral("headerFavourites")));
    ASSERT_TRUE(list);
    ASSERT_NE(pill, nullptr) << "the dashboard has no favourites pill";
    EXPECT_EQ(list->model()->rowCount(), 3);
    EXPECT_FALSE(pill->filterApplied());

    // The pill is a filter here and not a link, so the route must stay the same while the list
    // goes from three rows to one.
    click(QStringLiteral("headerFavourites"));
    settle();
    EXPECT_EQ(navigator().currentRoute(), route) << "the pill left the dashboard";
    EXPECT_TRUE(listing->showFavouritesOnly.value());
    EXPECT_TRUE(pill->filterApplied()) << "the pill shows its check";
    ASSERT_EQ(list->model()->rowCount(), 1);
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), QStringLiteral("Tandoor Corner"));
    screenshot(QStringLiteral("storefront_dashboard_favourites_only"));

    const QRect heart = MorvessaSfrRestaurantsListingMobView::heartRect(list, list->model()->index(0, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, heart.center());
    // The list is narrowed to favourites, so clearing the last heart must empty it. The
    // restaurants themselves are still held, as the three rows after the next click show.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return list->model()->rowCount() == 0;
    })) << "the card stayed after its heart was taken away";
    EXPECT_EQ(backend().requestsTo("DELETE", "/api/v1/favourite-businesses/u1/items/b2").size(), 1u);
    EXPECT_TRUE(find<QLabel>(QStringLiteral("listingEmpty"))->isVisible());

    click(QStringLiteral("headerFavourites"));
    settle();
    EXPECT_FALSE(pill->filterApplied());
    EXPECT_EQ(list->model()->rowCount(), 3) << "every restaurant again";
}

// The desktop dashboard at 1280×800: the header band spans the page and what its row ends with
// reaches the header's end (its own side padding and end gap aside); the logo over each cover is
// a thin white frame with the cover showing through while there is no logo to show, in the light
// and the dark theme alike.
TEST_F(StorefrontPages, TheDashboardsHeaderSpansThePageAndAnEmptyLogoLetsTheCoverShow)
{
    SignedInCustomer customer(backend());
    ASSERT_TRUE(customer.ok);
    window()->setFixedSize(1280, 800);
    auto listing = homeShowing({card("b1", "Demo Grill House"), card("b2", "Tandoor Corner"), card("b3", "Karahi House")});
    // The mode is set first, then the kept colours are dropped, then the theme is applied, so that
    // the colours are worked out again for the new mode and not taken from the old one.
    const auto theme = [](bool dark) {
        ThemeState::instance().setMode(dark ? ThemeMode::Dark : ThemeMode::Light);
        AppColors::clear();
        applyAppTheme(true, dark);
    };
    // A guard, not an object: a shared_ptr made from null with a deleter still calls the deleter
    // when it goes. The light theme therefore comes back when the test ends, also when a failed
    // ASSERT returns early.
    const std::shared_ptr<void> lightAgain(nullptr, [theme](void*) { theme(false); });
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        theme(dark);
        const bool large = std::exchange(AppPlateform::isWebOrDesktopPlateform, true);
        showPage([listing] { return new MorvessaSfrRestaurantsListingMobView(listing, nullptr); });
        AppPlateform::isWebOrDesktopPlateform = large;
        settle();
        auto* header = dynamic_cast<CustomHeaderForLoggedInUser*>(find<QWidget>(QStringLiteral("customHeader")));
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->width(), 1280);
        int rowEnds = 0;
        // Finds the furthest right edge among the visible descendants, measured in the header's
        // own coordinates, as nested widgets count x from their parent.
        for (QWidget* w : header->findChildren<QWidget*>())
            if (w->isVisible())
                rowEnds = std::max(rowEnds, w->mapTo(header, QPoint(w->width(), 0)).x());
        // 50 of side padding and the 50 wide end gap follow the row's last control.
        EXPECT_NEAR(rowEnds, header->width() - 2 * qRound(customSizeScaler(50)), 1) << "the header's row stops short";

        auto* list = find<QListView>(QStringLiteral("restaurantList"));
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->model()->rowCount(), 3);
        const auto* cards = dynamic_cast<const RestaurantCardDelegate*>(list->itemDelegate());
        ASSERT_NE(cards, nullptr);
        // The logo's rectangle depends on the card's form, so the form is made sure of before
        // logoRect is used.
        ASSERT_EQ(cards->form(), RestaurantCardDelegate::Form::grid);
        const QRect item = list->visualRect(list->model()->index(0, 0));
        const QRect logo = cards->logoRect(item);
        ASSERT_EQ(logo.size(), QSize(70, 70));
        const QImage drawn = list->viewport()->grab().toImage();
        const qreal scale = drawn.devicePixelRatio();
        const auto at = [&](int x, int y) { return drawn.pixelColor(QPoint(int(x * scale), int(y * scale))); };
        const int y = logo.center().y();
        // The cover is sampled 8 pixels beyond the logo's right edge, on the same line as its
        // middle. It serves as the reference: what shows inside the frame must be exactly this
        // colour.
        const QColor cover = at(logo.right() + 8, y);
        // The three points lie clear of the frame. For a logo from x = 20 to 89 they are at x =
        // 54, 28 and 81, the last one 20 pixels below the top, so a fill that covers only part of
        // the box is likely to be met.
        for (const QPoint inside : {logo.center(), QPoint(logo.left() + 8, y), QPoint(logo.right() - 8, logo.top() + 20)})
            EXPECT_EQ(at(inside.x(), inside.y()), cover)
                << "the empty logo is painted over the cover at " << inside.x() - logo.left() << "," << inside.y() - logo.top();
        // A pale cover could itself be lighter than 200, so the reading at the logo's left edge
        // says something about the frame only in the dark theme.
        if (dark) {
            EXPECT_GT(at(logo.left(), y).lightness(), 200) << "no white frame around the logo";
        }
        screenshot(dark ? QStringLiteral("storefront_dashboard_1280_dark") : QStringLiteral("storefront_dashboard_1280_light"));
    }
}

// The light or dark look chosen while the desktop home or the favourites panel stays open under
// another page (Account, where the customer picks it): when the page shows again, the ground under
// the filters, the search field, the page behind the cards and the favourites' panel are in the
// new look's colours, not the old one's.
TEST_F(StorefrontPages, TheHomeAndTheFavouritesPanelTakeTheLookChosenWhileTheyWereOpen)
{
    SignedInCustomer customer(backend());
    ASSERT_TRUE(customer.ok);
    window()->setFixedSize(1280, 800);
    const auto theme = [](bool dark) {
        ThemeState::instance().setMode(dark ? ThemeMode::Dark : ThemeMode::Light);
        AppColors::clear();
        applyAppTheme(true, dark);
    };
    const std::shared_ptr<void> lightAgain(nullptr, [theme](void*) { theme(false); });
    using Layout = MorvessaSfrRestaurantsListingMobView::Layout;
    for (const Layout layout : {Layout::dashboard, Layout::favouritesPanel}) {
        const bool dashboard = layout == Layout::dashboard;
        SCOPED_TRACE(dashboard ? "dashboard" : "favourites panel");
        // Both directions are tried, because a colour fixed in the code could look right after one
        // change and wrong after the other.
        for (const bool startDark : {false, true}) {
            SCOPED_TRACE(startDark ? "opened dark, then light" : "opened light, then dark");
            // Comes before the page is built, so the page takes the old look into itself first.
            // Only then can the later change show what it failed to renew.
            theme(startDark);
            auto home = homeShowing({card("b1", "Demo Grill House")});
            auto favourites = sftest::favouritesHolding({card("b1", "Demo Grill House").business});
            const bool large = std::exchange(AppPlateform::isWebOrDesktopPlateform, true);
            // Either layout comes from the same view class: the home's constructor call takes a
            // null second argument, the favourites' takes the layout.
            QWidget* page = showPage([favourites, home, layout] {
                return layout == Layout::dashboard ? new MorvessaSfrRestaurantsListingMobView(home, nullptr)
                                                   : new MorvessaSfrRestaurantsListingMobView(favourites, layout);
            });
            AppPlateform::isWebOrDesktopPlateform = large;
            settle();
            ASSERT_NE(page, nullptr);
            // A copy by value, since the shared colours are cleared and made anew by the next call
            // of theme().
            const QColor oldGround = AppColors::instance().pageBackground;
            theme(!startDark);
            settle();
            const AppColors& now = AppColors::instance();
            // Without a difference between the two page colours the comparisons below would hold
            // even if nothing had been repainted.
            ASSERT_NE(now.pageBackground.rgb(), oldGround.rgb()) << "the two looks share a page colour";

            const QImage drawn = page->grab().toImage();
            const qreal scale = drawn.devicePixelRatio();
            // Maps a point of a widget to the page, then to the image by its pixel ratio. The
            // colour is what was finally drawn there, whichever widget painted it.
            const auto colourAt = [&](QWidget* w, QPoint at) {
                const QPoint p = w->mapTo(page, at);
                return drawn.pixelColor(QPoint(int(p.x() * scale), int(p.y() * scale))).rgb();
            };
            auto* list = find<QListView>(QStringLiteral("restaurantList"));
            auto* search = find<QLineEdit>(QStringLiteral("listingSearch"));
            ASSERT_TRUE(list && search);
            ASSERT_EQ(list->model()->rowCount(), 1);
            // Below the one card, the list shows the page's ground.
            const QRect cardAt = list->visualRect(list->model()->index(0, 0));
            // Four pixels above the bottom of the viewport, under the middle of the card. This
            // needs the single row asserted above: more cards could reach down to that spot.
            EXPECT_EQ(colourAt(list->viewport(), QPoint(cardAt.center().x(), list->viewport()->height() - 4)),
                      now.pageBackground.rgb())
                << "the page behind the cards";
            if (dashboard) {
                // Taken near the lower edge at half the width, away from the line of the text, so
                // that the field's fill is read and not a letter.
                EXPECT_EQ(colourAt(search, QPoint(search->width() / 2, search->height() - 4)), now.cardSurface.rgb())
                    << "the search field";
            } else {
                // The panel's is the kit's search box: drawn as a new one draws in this look.
                EXPECT_EQ(colourAt(search, QPoint(search->width() - 10, search->height() / 2)), searchFillNow())
                    << "the search field";
            }
            if (dashboard) {
                auto* filters = find<QWidget>(QStringLiteral("filtersColumn"));
                ASSERT_NE(filters, nullptr);
                EXPECT_EQ(colourAt(filters, QPoint(filters->width() - 6, filters->height() - 6)), now.pageBackground.rgb())
                    << "the ground under the filters";
                // Three pixels above the page's lower edge, which belongs to the page's own ground
                // and not to the list or the filters.
                EXPECT_EQ(colourAt(page, QPoint(page->width() / 2, page->height() - 3)), now.pageBackground.rgb())
                    << "the page's foot";
            } else {
                auto* panel = find<QWidget>(QStringLiteral("favouritesPanel"));
                ASSERT_NE(panel, nullptr);
                EXPECT_EQ(colourAt(page, QPoint(4, page->height() / 2)), now.pageBackground.rgb()) << "the page around the panel";
                // Beside the search, under the panel's head and its rule.
                auto* head = find<QWidget>(QStringLiteral("favouritesHeader"));
                ASSERT_NE(head, nullptr);
                // The point lies 12 pixels below the head's own bottom. mapTo accepts points
                // outside the widget, so the head serves only as a place to measure from, and the
                // colour read is the panel's.
                EXPECT_EQ(colourAt(head, QPoint(6, head->height() + 12)), now.cardSurface.rgb()) << "the panel";
            }
            // The texts take the new look's ink; the panel's heading stays white on its brand head.
            auto* label = find<QLabel>(dashboard ? QStringLiteral("filtersTitle") : QStringLiteral("listingHeading"));
            ASSERT_NE(label, nullptr);
            // The two headings differ by design: the dashboard's follows the theme's ink, while
            // the panel's is white in both looks, because it stands on a head in the brand's
            // colour.
            EXPECT_EQ(label->palette().color(QPalette::WindowText).rgb(), dashboard ? now.black.rgb() : QColor(Qt::white).rgb())
                << "the heading's ink";
            screenshot(QStringLiteral("storefront_look_switched_")
                       + (dashboard ? QStringLiteral("dashboard_") : QStringLiteral("favourites_"))
                       + (startDark ? QStringLiteral("to_light") : QStringLiteral("to_dark")));
        }
    }
}

// The sender is the restaurant of restaurant() and the receiver the customer that SignedInCustomer
// signs in. The review tests count on both matches, and change the sender's id when they want
// another restaurant.
Order deliveredOrder()
{
    Order o = Order::empty();
    o.id = QStringLiteral("onl-7");
    o.serialNo = 42;
    o.senderInfo.id = QStringLiteral("biz-demo-001");
    o.receiverInfo.id = QStringLiteral("u1");
    o.receiverInfo.name = QStringLiteral("Demo Customer");
    o.currentState = QStringLiteral("DELIVERED");
    return o;
}

// The business review: the stars and the opinion go to the back end once, even under a double
// tap; the reviewer is the order's customer; "Continue" leaves the screen saying it was saved.
TEST_F(StorefrontPages, ABusinessReviewIsSentOnceAndItsScreenAnswersThatItWasSaved)
{
    SignedInCustomer customer(backend());
    ASSERT_TRUE(customer.ok);
    testsupport::ScriptedReply took = testsupport::ScriptedReply::json(
        200,
        R"({"success":true,"data":{"review":{"id":"rev-9","businessId":"biz-demo-001","featureType":"business","rating":5}}})");
    // Holds the answer back for 300 ms, so the second press falls while the first request is still
    // on its way. With an instant reply the double tap might not be tried at all.
    took.delay = std::chrono::milliseconds(300);
    backend().on("POST", "/api/v1/reviews", took);
    // Takes the routes from the reviews feature itself, so the page is opened with the bindings
    // the program uses.
    for (const AppPages::PageRow& row : reviewsFeature().routes())
        navigator().routes().add({row.path, row.title, row.page, row.bindings, {}, {}});
    showPage([] { return new QWidget; });
    Business b = restaurant();
    b.addressInfo.address = QStringLiteral("F-7 Markaz, Islamabad");
    // The arguments travel as std::any, which gives a value back only as the exact type put in;
    // hence a Business and an Order by value, not pointers to them.
    fw::ArgMap args{{QStringLiteral("business"), std::any(b)}, {QStringLiteral("order"), std::any(deliveredOrder())}};
    // The handle is kept because the screen's answer arrives through it once the screen closes; it
    // is read at the end of the test.
    auto opened = navigator().toNamed(Routes::ADD_NEW_BUSINESS_REVIEW, std::any(args));
    settle();
    ASSERT_EQ(navigator().currentRoute(), Routes::ADD_NEW_BUSINESS_REVIEW);
    EXPECT_EQ(find<QLabel>(QStringLiteral("reviewBusinessName"))->text(), QStringLiteral("Demo Grill House"));
    type(QStringLiteral("reviewTextInput"), QStringLiteral("Hot and quick."));
    screenshot(QStringLiteral("reviews_business_review"));
    click(QStringLiteral("sendReviewButton"));
    click(QStringLiteral("sendReviewButton"));
    // The dialog's button is the sign that the delayed reply has been handled. Counting the
    // requests only then leaves time for a second one to have been sent.
    ASSERT_TRUE(testsupport::waitUntil([this] {
        settle();
        return window()->findChild<QWidget*>(QStringLiteral("dialogPrimaryButton")) != nullptr;
    }));
    const auto sent = backend().requestsTo("POST", "/api/v1/reviews");
    ASSERT_EQ(sent.size(), 1u) << "a double tap is one review";
    const auto body = boost::json::parse(sent.front().body).as_object();
    EXPECT_EQ(body.at("businessId").as_string(), "biz-demo-001");
    EXPECT_EQ(body.at("featureType").as_string(), "business");
    EXPECT_EQ(body.at("orderId").as_string(), "onl-7");
    EXPECT_EQ(body.at("receiverId").as_string(), "u1");
    // The scripted reply says 5, so the 4 can only be what the page sent.
    EXPECT_EQ(boost::json::value_to<double>(body.at("rating")), 4.0) << "four stars until the customer picks";
    EXPECT_EQ(body.at("description").as_string(), "Hot and quick.");
    // The screen must close through the dialog, and only then is the answer to its opener ready.
    click(QStringLiteral("dialogPrimaryButton"));
    EXPECT_NE(navigator().currentRoute(), Routes::ADD_NEW_BUSINESS_REVIEW);
    ASSERT_TRUE(opened.isReady());
    const std::any answer = opened.value();
    // The pointer form of any_cast gives null for another type and does not throw, so a wrong
    // answer fails the next line. The pointer looks into `answer`, which is why the value is first
    // copied into a local.
    const auto* map = std::any_cast<jsonio::JsonMap>(&answer);
    ASSERT_TRUE(map);
    EXPECT_TRUE(jsonio::readExactlyTrue(jsonio::find(map->get(), "result")));
}

// Without a business nothing is sent. An order another restaurant served is sent all the same,
// for the business passed in: the back end decides, and its refusal is told in its own words.
TEST(BusinessReview, IsRefusedBeforeSendingOnlyWithoutABusiness)
{
    struct Row {
        const char* name;
        const char* businessId;
        const char* sender;
        const char* refusal; // what the back end answers; null: it keeps the review
        // How often `send` must be called. Without a business it is 0, as the controller has to
        // stop before it; a mismatch between business and order is 1, as that is for the back end
        // to judge.
        int sent;
        const char* toast;
    };
    for (const Row& row : {Row{"no business", "", "biz-demo-001", nullptr, 0, "Business not found"},
                           Row{"another restaurant", "biz-other-002", "biz-demo-001",
                               "This order was not served by that business.", 1, "This order was not served by that business."},
                           Row{"the restaurant that served it", "biz-demo-001", "biz-demo-001", nullptr, 1, ""}}) {
        SCOPED_TRACE(row.name);
        QStringList errors;
        // Collects only the error messages, so a success toast does not disturb the comparison.
        // The previous sink is kept and put back below, before `errors`, which the lambda refers
        // to, goes out of scope.
        const fw::FeedbackSink before = fw::setFeedbackSink({[&errors](fw::ToastKind kind, const QString&, const QString& message) {
                                 if (kind == fw::ToastKind::Error)
                                     errors << message;
                             },
                             {}, {}, {}});
        Business b = restaurant();
        b.id = QString::fromLatin1(row.businessId);
        Order o = deliveredOrder();
        o.senderInfo.id = QString::fromLatin1(row.sender);
        AddNewBusinessReviewController c(b, o);
        QStringList sentFor;
        const QString refusal = row.refusal ? QString::fromLatin1(row.refusal) : QString();
        // Takes the place of the network call. As a coroutine it keeps its parameters by value in
        // its frame, while the captures live in the closure stored in `c.send`, so the controller
        // has to outlive the awaited call, as it does here.
        c.send = [&sentFor, refusal](Reviews review, QString businessId) -> QCoro::Task<remote::ApiResult<Reviews>> {
            // Notes the business in the review next to the one passed beside it, joined by a bar,
            // so one comparison shows that both are the restaurant given to the controller and not
            // the order's sender.
            sentFor << review.businessId + u'|' + businessId;
            if (!refusal.isEmpty())
                co_return remote::ApiResult<Reviews>::failure(
                    remote::ApiError(QStringLiteral("REVIEW_BUSINESS_MISMATCH"), refusal, refusal, 422));
            co_return remote::ApiResult<Reviews>::success(Reviews::empty());
        };
        const bool kept = testsupport::await(c.handleAddFeedBackClick()).value_or(false);
        fw::setFeedbackSink(before);
        // True only when the review was sent and not refused: the second row is sent once and
        // still has to report false.
        EXPECT_EQ(kept, row.sent == 1 && !row.refusal);
        EXPECT_EQ(sentFor.size(), row.sent);
        if (row.sent) {
            EXPECT_EQ(sentFor.front(), b.id + u'|' + b.id) << "the review is the passed business's";
        }
        // The messages are joined before comparing, so a second toast would show up as a longer
        // text, and the row with no toast expects an empty one.
        EXPECT_EQ(errors.join(u'|'), QString::fromLatin1(row.toast));
    }
}

// The pages this file adds, in both themes, for a look at them.
TEST_F(StorefrontPages, TheSuccessAndReviewPagesInBothThemes)
{
    for (const AppPages::PageRow& row : reviewsFeature().routes())
        navigator().routes().add({row.path, row.title, row.page, row.bindings, {}, {}});
    for (const bool dark : {false, true}) {
        applyAppTheme(true, dark);
        const QString mode = dark ? QStringLiteral("_dark") : QStringLiteral("_light");
        showPage([] { return new MorvessaSfrOrderSuccessMobView(42, QStringLiteral("Demo Grill House")); });
        settle();
        screenshot(QStringLiteral("storefront_order_success") + mode);
        // The review page needs its business and order on each opening, so the arguments are made
        // anew for each theme.
        fw::ArgMap args{{QStringLiteral("business"), std::any(restaurant())},
                        {QStringLiteral("order"), std::any(deliveredOrder())}};
        (void)navigator().toNamed(Routes::ADD_NEW_BUSINESS_REVIEW, std::any(args));
        settle();
        ASSERT_EQ(navigator().currentRoute(), Routes::ADD_NEW_BUSINESS_REVIEW);
        screenshot(QStringLiteral("reviews_business_review") + mode);
    }
    // The theme is shared by the whole process, so the light one is put back after the dark round.
    applyAppTheme(true, false);
}

// The product page asks for the product's newest review once it shows and keeps the first the
// back end lists (it lists newest first); no review, a failed request or a product without an id
// leaves none, and says nothing.
TEST_F(StorefrontPages, TheProductPageKeepsTheProductsNewestReview)
{
    SignedInCustomer customer(backend());
    ASSERT_TRUE(customer.ok);
    struct Row {
        const char* name;
        const char* productId;
        int status;
        const char* body;
        const char* kept; // the review's text; null: none
    };
    // The first reply lists two reviews, the newer one first, so the page must keep "Juicy, came
    // hot". The last row has a reply ready although none should be fetched, so a request sent by
    // mistake is caught by the count.
    const Row rows[] = {
        {"two reviews", "prd-001", 200,
         R"({"data":{"Reviews":[{"id":"r2","description":"Juicy, came hot","rating":5,"createdDate":"2026-06-02T10:00:00Z"},)"
         R"({"id":"r1","description":"A bit salty","rating":3,"createdDate":"2026-06-01T10:00:00Z"}]},"meta":{"total":2}})",
         "Juicy, came hot"},
        {"no review yet", "prd-002", 200, R"({"data":{"Reviews":[]},"meta":{"total":0}})", nullptr},
        {"refused", "prd-003", 500, R"({"error":{"code":"INTERNAL","message":"down"}})", nullptr},
        {"no product id", "", 200, R"({"data":{"Reviews":[]}})", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        backend().on("GET", "/api/v1/reviews", testsupport::ScriptedReply::json(row.status, row.body));
        // The fake back end keeps the requests of the earlier rows, so the count before the call
        // is what the new one is measured against.
        const size_t asked = backend().requestsTo("GET", "/api/v1/reviews").size();
        auto page =
            std::make_shared<ProductDetailMobController>(std::vector<Product>{dish(row.productId, "Classic Beef Burger", 650)});
        // The controller is built by hand here, without a route's bindings, so it is given the
        // source of its reviews directly.
        page->reviewSource = source;
        testsupport::await(page->getProductRating());
        const auto requests = backend().requestsTo("GET", "/api/v1/reviews");
        if (QString::fromLatin1(row.productId).isEmpty()) {
            EXPECT_EQ(requests.size(), asked) << "asked for the reviews of no product";
        } else {
            ASSERT_EQ(requests.size(), asked + 1);
            EXPECT_NE(requests.back().target.find(std::string("productId=") + row.productId), std::string::npos)
                << requests.back().target;
            // The page asks for a single review, yet the first row answers with two, so the page
            // must also cope with a longer list and take its head.
            EXPECT_NE(requests.back().target.find("limit=1"), std::string::npos) << requests.back().target;
        }
        // Both sides say whether there is a review. The failed request and the empty list must
        // come out the same: nothing kept.
        ASSERT_EQ(page->productRating.value().has_value(), row.kept != nullptr);
        if (row.kept) {
            EXPECT_EQ(page->productRating.value()->description, QString::fromUtf8(row.kept));
        }
    }

    // Opened by its route, the page asks once as it shows.
    navigator().routes().add({Routes::MORVESSA_SFR_RESTAURANTS_PRODUCT_DETAIL_MOB,
                              QStringLiteral("Product"),
                              ProductDetailMobView::page,
                              {storefront_bindings::productDetail},
                              {},
                              {}});
    // Counted before the page opens, since the rows above have already sent requests to this path.
    const size_t before = backend().requestsTo("GET", "/api/v1/reviews").size();
    showPage([] { return new QWidget; });
    (void)navigator().toNamed(
        Routes::MORVESSA_SFR_RESTAURANTS_PRODUCT_DETAIL_MOB,
        fw::ArgMap{{QStringLiteral("LIST_PRODUCTS"), std::vector<Product>{dish("prd-001", "Classic Beef Burger", 650)}}});
    // Waits for the first request to arrive; the page sends it by itself once it shows, so there
    // is no call here that could be awaited.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return backend().requestsTo("GET", "/api/v1/reviews").size() > before;
    })) << "the page never asked for its newest review";
    // One more round of events after the first request, so that a second one triggered by the
    // showing would be there to be counted.
    settle();
    EXPECT_EQ(backend().requestsTo("GET", "/api/v1/reviews").size(), before + 1);
}

} // namespace storefront_ways
