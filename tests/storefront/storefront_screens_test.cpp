// The storefront's screens on the offscreen window: the menu with its groups and cart bar, the
// product page's groups and their states, the cart, the checkout with its confirmation (the
// countdown on "Modify", and "Modify" giving "Place Order" back), the restaurant list and the
// guest ordering page. Each state worth seeing is saved as a screenshot.
#include "app/shell/frame/custom_header.h"
#include "app/shell/frame/profile_menu_destinations.h"
#include "app/app_entry.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/custom_widgets/controls/shimmer_tab_loader.h"
#include "app/custom_widgets/layout/pinned_block_scroll.h"
#include "app/core/constants/routes.h"
#include "app/core/utils/storefront_cart.h"
#include "app/base/json/json_read.h"
#include "app/models/order_holders.h"
#include "app/modules/storefront/shared/controllers/add_update_delivery_instructions_mob_controller.h"
#include "app/modules/storefront/shared/controllers/apply_voucher_mob_controller.h"
#include "app/modules/storefront/shared/controllers/cart_selected_items_mob_controller.h"
#include "app/modules/storefront/shared/controllers/morvessa_sfr_restaurants_checkout_mob_controller.h"
#include "app/modules/storefront/shared/controllers/morvessa_sfr_customer_dashboard_web_controller.h"
#include "app/modules/storefront/shared/controllers/morvessa_sfr_restaurants_listing_mob_controller.h"
#include "app/modules/storefront/shared/controllers/morvessa_sfr_favourites_mob_controller.h"
#include "app/core/session/business_context.h"
#include "app/modules/storefront/shared/controllers/product_detail_mob_controller.h"
#include "app/modules/storefront/shared/controllers/restaurant_more_info_view_controller.h"
#include "app/modules/storefront/shared/controllers/restaurant_reviews_popup_controller.h"
#include "app/modules/storefront/shared/controllers/sfr_items_listing_web_controller.h"
#include "app/modules/storefront/shared/controllers/storefront_source.h"
#include "app/modules/storefront/shared/controllers/table_qr_guest_controller.h"
#include "app/modules/storefront/shared/controllers/vk_sfr_restaurants_items_listing_mob_controller.h"
#include "app/core/custom_controllers/option_data_controllers.h"
#include "app/core/secure/secure_store.h"
#include "app/core/session/session.h"
#include "app/core/storage/hive_service.h"
#include "app/modules/storefront/web/views/add_update_delivery_instructions_mob_view.h"
#include "app/modules/storefront/web/views/apply_voucher_mob_view.h"
#include "app/modules/storefront/web/views/delivery_address_chooser_view.h"
#include "app/modules/storefront/web/views/product_detail_mob_view.h"
#include "app/custom_widgets/controls/popup_choice_tile.h"
#include <QtWidgets/QPlainTextEdit>
#include "app/modules/storefront/web/views/sfr_restaurants_items_listing_web_view.h"
#include "app/modules/storefront/web/views/storefront_discovery_views.h"
#include "app/modules/storefront/web/views/storefront_menu_view.h"
#include "app/modules/storefront/shared/bindings/storefront_bindings.h"
#include "app/modules/storefront/storefront_feature.h"
#include "app/modules/storefront/web/views/storefront_order_views.h"
#include "app/routes/app_pages.h"
#include "framework/async.h"
#include "framework/route_bindings.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/shell/feature.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "app/core/utils/app_plateform.h"
#include "app/shell/location/location_popup_menu.h"
#include "app/shell/location/platform_map_preview.h"
#include "app/shell/theme_applier.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/app_theme.h"
#include "support/async.h"
#include "support/caught_toasts.h"
#include "storefront/dashboard_test_support.h"
#include "storefront/favourites_test_support.h"
#include "storefront/search_hint.h"
#include "storefront/storefront_test_records.h"
#include "support/screen_fixture.h"
#include "app/custom_widgets/visuals/busy_cover.h"
#include "app/custom_widgets/controls/hover_card.h"
#include "support/drawn_pictographs.h"
#include "support/test_box.h"
#include "support/program_probes.h"

#include <QtCore/QTemporaryDir>

#include <cmath>
#include <future>
#include <mutex>
#include <QtGui/QWheelEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtGui/QHoverEvent>
#include <QtGui/QPaintEvent>
#include <QtGui/QScreen>

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace storefront_screens {

// Builds on the shared on-sale record and lays a description over it, so a test that looks at
// prices and groups alone can leave the text out. The price is a whole number of rupees: 650 is
// shown as "Rs. 650". The texts are read as Latin-1, so keep them to plain characters here.
Product product(const char* id, const char* name, int64_t price, const char* category, const char* description = "")
{
    Product p = sftest::onSale(id, name, price, category);
    p.description = QString::fromLatin1(description);
    return p;
}

// One choice of an option group, unselected and with its quantity left at the type's own default.
// A price of 0 makes a choice that adds nothing. Passing false for available gives a choice that
// the product page is expected to leave out, which several tests below count on.
OptionItem option(const char* id, const char* name, int64_t price, bool available = true)
{
    OptionItem o;
    o.id = QString::fromLatin1(id);
    o.name = QString::fromLatin1(name);
    o.price = price;
    o.isAvailable = available;
    return o;
}

// The configurable dish most tests share: 1,550 with a required serving and optional sides. Totals
// further down are worked from these prices, for example 1,550 + 120 (roll) + 80 (raita) = 1,750,
// so a changed number here moves expected texts in many tests. It cannot be quick-added, because
// the serving has to be chosen first.
Product tikka()
{
    Product p = product("prd-018", "Chicken Tikka", 1550, "cat-karahi", "Charcoal-grilled, with mint chutney");
    OptionGroup serving;
    serving.id = QStringLiteral("og-018-serving");
    serving.title = QStringLiteral("Serving");
    // Being required is what keeps "Add to cart" from closing the page until a serving is tapped,
    // and what makes the menu's plus open the product page. The selection type is left alone, and
    // the page draws this group with the round marks of a single choice.
    serving.isRequired = true;
    // The platter is the unavailable one. Its 900 must not turn up in any price, and its tile must
    // not be built at all, so the group offers two choices on the page.
    serving.options = {option("serve-boti", "Boti plate", 0), option("serve-roll", "Roll paratha", 120),
                       option("serve-platter", "Family platter", 900, false)};
    OptionGroup sides;
    sides.id = QStringLiteral("og-018-sides");
    sides.title = QStringLiteral("Sides");
    // This type gives the group square marks and lets more than one side be taken, up to the
    // maximum set below it. With no minimum and not required, the group's state reads "Optional"
    // while nothing is chosen.
    sides.selectionType = QStringLiteral("multiple");
    sides.maxSelection = 2;
    sides.options = {option("side-raita", "Raita", 80), option("side-naan", "Garlic naan", 100),
                     option("side-salad", "Salad", 60)};
    p.optionGroups = {serving, sides};
    return p;
}

Business restaurant()
{
    // Starting from the built-in defaults gives every field not set here a usable value, opening
    // hours included. The tests that care about hours set their own.
    Business b = Business::empty(BusinessConfigDefaults::builtIn());
    b.id = QStringLiteral("biz-demo-001");
    b.name = QStringLiteral("Demo Grill House");
    b.addressInfo.latitude = QStringLiteral("33.7206");
    b.addressInfo.longitude = QStringLiteral("73.0553");
    // The single delivery area. Its charge of 150 is what the checkout adds: products at 2,970
    // become a total of 3,120. The estimate "30-40" with this time type is worded in minutes by
    // the cart. The map is parsed from JSON because areas are held in that raw form on the
    // business.
    b.areaInfoList = {jsonio::JsonMap(boost::json::parse(R"({"id":"003","name":"Within 3 km","estimatedDeliveryTime":"30-40",)"
                                                         R"("deliveryTimeType":"03","deliveryCharges":150})")
                                          .as_object())};
    // Every day is marked open, so a checkout made on the test clock is not stopped for a closed
    // day. The hours themselves stay as the defaults have them.
    for (TimeSchedule& day : b.businessTimings)
        day.isOpen = true;
    return b;
}

// Shared ground for the screen tests: fresh texts, an empty order and a known restaurant before
// each test, and the same cleared afterwards. The order and the texts belong to the whole process,
// so whatever a test puts in the cart would otherwise be counted in the next test's totals.
class StorefrontScreens : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        // The program's text tables, as its window installs them at start.
        fw::Translations::instance().clear();
        // Must come after the clear and before a page is built, since the expectations compare the
        // English wording the tables give, such as "Required" and "View your cart".
        l10n::installTranslations();
        // Empties the order before the restaurant and the receiver are put on it. The other way
        // round the two would be wiped again.
        OnlineOrderUtil::reset();
        // The order carries its restaurant apart from the controllers, which are handed theirs in
        // the constructor. The tests give both the same record, so the cart and the checkout agree
        // on names and charges.
        OnlineOrderUtil::getInstance().onlineBusiness = restaurant();
        // The change goes through update, which hands out the held order to be edited in place and
        // keeps whatever else the reset left in it. The receiver's id makes the order belong to a
        // customer, and the delivery type makes it a home delivery. The sign-in test takes the
        // receiver off again.
        OnlineOrderUtil::getInstance().orderInProgress.update([](OnlineOrderUtil::OrderBox& box) {
            box.order.receiverInfo.id = QStringLiteral("usr-customer-004");
            box.order.deliveryType = QStringLiteral("HOME_DELIVERY");
        });
    }
    void TearDown() override
    {
        // Run after the test body even when an assertion ended it early, so a half-built order
        // cannot reach the next test.
        OnlineOrderUtil::reset();
        fw::Translations::instance().clear();
    }

    // One source per test, shared by the controllers made in it. Most tests fill the controllers
    // by hand and expect no request from it; those that do send one first point the client at the
    // test's own back end.
    std::shared_ptr<StorefrontSource> source = std::make_shared<RestStorefrontSource>();
};

// Five products go in and four come out, since the one priced at 0 is not listed. Quick adds then
// go through the controller, not through clicks, and the bar at the foot is read back to see that
// it follows the cart.
TEST_F(StorefrontScreens, TheMenuGroupsProductsAndTheCartBarFollowsQuickAdds)
{
    auto menu = std::make_shared<VkSfrRestaurantsItemsListingMobController>(source, restaurant(), AreaInfo{});
    std::vector<Product> products{product("prd-001", "Classic Beef Burger", 650, "cat-burgers", "Beef patty, cheddar, pickles"),
                                  product("prd-002", "Zinger Burger", 700, "cat-burgers", "Crispy chicken fillet"), tikka(),
                                  product("prd-021", "Mint Margarita", 180, "cat-drinks", "Fresh mint and lime"),
                                  product("prd-999", "Unpriced special", 0, "cat-drinks")};
    // Files the products under their categories as a loaded menu would have them, without a
    // request. The categories' order here is the order of the groups and tabs.
    sftest::fileMenu(*menu, products,
                            {{QStringLiteral("cat-burgers"), QStringLiteral("Burgers")},
                             {QStringLiteral("cat-karahi"), QStringLiteral("Karahi and BBQ")},
                             {QStringLiteral("cat-drinks"), QStringLiteral("Drinks")}});
    // The "All" section must be chosen once the products are filed, for the groups to be made from
    // them. It holds every group, so the list has a heading row for each category.
    menu->onSubCategoryClick(ShopFromRestaurantBaseController::kAll, false);
    menu->distanceText.set(QStringLiteral("Within 3 km"));
    showPage([menu] { return new VkSfrRestaurantsItemsListingMobView(menu); });
    auto* list = find<QListView>(QStringLiteral("menuList"));
    ASSERT_TRUE(list);
    // A heading counts as a row of the model. Burgers, Karahi and Drinks give three, then two
    // burgers, the tikka and the margarita give four, which makes seven. The unpriced special
    // would make it eight.
    EXPECT_EQ(list->model()->rowCount(), 3 + 4) << "three groups and four priced products";
    // A product with nothing to choose goes straight into the cart, and the result says so. The
    // caller uses the result to know whether it has to open the product page.
    EXPECT_EQ(menu->handlePlusClick(products[0]), VkSfrRestaurantsItemsListingMobController::Plus::added);
    menu->handlePlusClick(products[0]);
    menu->handlePlusClick(products[3]);
    // The tikka needs a serving, so the plus puts nothing in the cart and asks for the page
    // instead. That is why the bar below still counts three pieces.
    EXPECT_EQ(menu->handlePlusClick(products[2]), VkSfrRestaurantsItemsListingMobController::Plus::openDetail);
    settle();
    // The cart's bar: the count in its circle, "View your cart" over the restaurant, the total.
    EXPECT_EQ(find<QLabel>(QStringLiteral("menuCartCount"))->text(), QStringLiteral("3"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("menuCartTitle"))->text(), QStringLiteral("View your cart"));
    EXPECT_FALSE(find<QLabel>(QStringLiteral("menuCartRestaurant"))->text().isEmpty());
    // Two burgers and one margarita: 2 × 650 + 180 = 1,480. The menu's bar writes the thousands
    // with a comma, whereas the cart and the checkout write "Rs. 1480" without one.
    EXPECT_EQ(find<QLabel>(QStringLiteral("menuCartTotal"))->text(), QStringLiteral("Rs. 1,480"));
    EXPECT_TRUE(find<QPushButton>(QStringLiteral("viewCartButton"))->isEnabled());
    screenshot(QStringLiteral("storefront_menu"));
}

// The menu's ground, its header card and its search field take the new look's colours when the
// look is switched while the menu is open, and again when it is switched back.
TEST_F(StorefrontScreens, TheMenusGroundAndCardsFollowASwitchOfTheLook)
{
    // Starts from the light look whatever the test before it left, so the first turn of the loop,
    // which goes dark, is a real switch with the page already open.
    applyAppTheme(true, false);
    auto menu = std::make_shared<VkSfrRestaurantsItemsListingMobController>(source, restaurant(), AreaInfo{});
    sftest::fileMenu(*menu, {product("prd-001", "Classic Beef Burger", 650, "cat-burgers", "Beef patty, cheddar, pickles")},
                            {{QStringLiteral("cat-burgers"), QStringLiteral("Burgers")}});
    menu->onSubCategoryClick(ShopFromRestaurantBaseController::kAll, false);
    // The page is built once and kept for the whole loop. Building it anew for each look would
    // pass even if an open page ignored the switch.
    QWidget* page = showPage([menu] { return new VkSfrRestaurantsItemsListingMobView(menu); });
    auto* search = find<QLineEdit>(QStringLiteral("menuSearch"));
    auto* back = find<QPushButton>(QStringLiteral("menuBack"));
    ASSERT_TRUE(page && search && back);
    // The header has to be reached through its back button, as the button's parent. Moving the
    // button into another container would make the header's colour be sampled from the wrong
    // widget.
    QWidget* header = back->parentWidget();
    QRgb grounds[2] = {};
    // Dark, light, dark again: the third turn shows that a look can be taken up a second time, not
    // just left.
    for (const bool dark : {true, false, true}) {
        applyAppTheme(true, dark);
        settle();
        const AppColors& c = AppColors::instance();
        // One picture of the whole page serves the three samples. A widget grabbed alone could
        // leave out the ground it lets through.
        const QImage drawn = page->grab().toImage();
        // Takes a point in a widget's own coordinates and reads the page's pixel there, so a
        // sample stays with its widget when the layout moves.
        const auto at = [&](QWidget* w, QPoint p) { return drawn.pixelColor(w->mapTo(page, p)).rgb(); };
        // The page's margin above the header, the header's ground right of its heart (the brand
        // colour under the 65 % black veil in both looks), and the search field's fill right of
        // its hint, as the kit's search box draws it in the look.
        grounds[dark ? 1 : 0] = c.pageBackground.rgb();
        EXPECT_EQ(drawn.pixelColor(4, 4).rgb(), c.pageBackground.rgb()) << "dark " << dark;
        const QColor veiled = drawn.pixelColor(header->mapTo(page, QPoint(header->width() - 4, header->height() / 2)));
        // A veil of 65 % black leaves 35 % of each brand channel, so a channel of 200 must come
        // out near 70. The tolerance of 2 takes up the rounding of the blend. The brand colour is
        // the same in both looks, so the expected value does not depend on the turn.
        const QColor brand = AppColors::primary();
        EXPECT_NEAR(veiled.red(), brand.red() * 0.35, 2) << "dark " << dark;
        EXPECT_NEAR(veiled.green(), brand.green() * 0.35, 2) << "dark " << dark;
        EXPECT_NEAR(veiled.blue(), brand.blue() * 0.35, 2) << "dark " << dark;
        // The sample lies 10 pixels in from the right end, clear of the hint on the left and of
        // the rounded edge, so it meets the plain fill.
        EXPECT_EQ(at(search, QPoint(search->width() - 10, search->height() / 2)), searchFillNow()) << "dark " << dark;
    }
    // Without this check the test would also pass if both looks had one ground and the switch
    // changed nothing.
    EXPECT_NE(grounds[0], grounds[1]) << "the two looks have grounds of their own";
    // The look is global. The tests after this one compare against light colours unless they
    // switch for themselves.
    applyAppTheme(true, false);
}

// A search that matches nothing and a restaurant offering nothing each say so in place of the
// list; a match brings the list back.
TEST_F(StorefrontScreens, TheMenuSaysWhyItHasNothingToShow)
{
    // One case of the table. A null title means that the list is to be seen and no empty view, so
    // the message is null with it.
    struct Row {
        const char* what;
        bool offersProducts;
        const char* search;
        const char* title; // null: the list is shown
        const char* message;
    };
    // The searches are padded on purpose: "  sushi " has to be matched without its spaces, and "
    // " has to count as no search at all. In the last row a blank search taken as a word would
    // give "No Result" where the restaurant simply offers nothing.
    const Row rows[] = {
        {"a word with no match", true, "  sushi ", "No Result", "Try a different keyword."},
        {"a match", true, "zinger", nullptr, nullptr},
        {"nothing offered", false, "", "No products available", "No products are available right now."},
        {"nothing offered, blank search", false, "   ", "No products available", "No products are available right now."},
    };
    // Every row gets a controller and a page of its own, so an empty view made in one row cannot
    // be taken for the next row's. That is also why the empty view is looked up under the page
    // returned and not in the whole window.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        auto menu = std::make_shared<VkSfrRestaurantsItemsListingMobController>(source, restaurant(), AreaInfo{});
        std::vector<Product> products;
        if (row.offersProducts)
            products = {product("prd-001", "Classic Beef Burger", 650, "cat-burgers"),
                        product("prd-002", "Zinger Burger", 700, "cat-burgers")};
        sftest::fileMenu(*menu, products, {{QStringLiteral("cat-burgers"), QStringLiteral("Burgers")}});
        menu->onSubCategoryClick(ShopFromRestaurantBaseController::kAll, false);
        QWidget* page = showPage([menu] { return new VkSfrRestaurantsItemsListingMobView(menu); });
        ASSERT_TRUE(page);
        auto* search = find<QLineEdit>(QStringLiteral("menuSearch"));
        ASSERT_TRUE(search);
        // Setting the text is enough to search, without Enter. The view may take a moment to
        // react, hence the settle before reading.
        search->setText(QString::fromUtf8(row.search));
        settle();
        // The empty view is made the first time the menu has nothing to show.
        auto* empty = page->findChild<QWidget*>(QStringLiteral("menuEmpty"));
        // The null test comes first because the view may not exist at all. In the row with a match
        // it has not been made, which counts as not shown.
        EXPECT_EQ(empty && empty->isVisible(), row.title != nullptr);
        EXPECT_EQ(find<QListView>(QStringLiteral("menuList"))->isVisible(), row.title == nullptr);
        if (row.title) {
            // An assertion, not an expectation: the lookups below would go through a null pointer
            // otherwise.
            ASSERT_TRUE(empty);
            EXPECT_EQ(empty->findChild<QLabel*>(QStringLiteral("noRecordTitle"))->text(), QString::fromUtf8(row.title));
            EXPECT_EQ(empty->findChild<QLabel*>(QStringLiteral("noRecordSubtitle"))->text(), QString::fromUtf8(row.message));
        }
    }
    screenshot(QStringLiteral("storefront_menu_nothing_offered"));
}

// A menu that opens with products has no empty view until a search matches nothing; then it
// stands where the list stood, between the tabs and the cart bar, and goes and comes back with
// the search.
TEST_F(StorefrontScreens, TheMenusEmptyViewIsMadeWhenFirstNeededInTheListsPlace)
{
    // The tabs and the cart bar belong to the menu whether or not it has something to list, so
    // what replaces the list has to fit between them. The list's geometry is remembered before the
    // first search and compared with afterwards.
    auto menu = std::make_shared<VkSfrRestaurantsItemsListingMobController>(source, restaurant(), AreaInfo{});
    sftest::fileMenu(*menu, {product("prd-001", "Classic Beef Burger", 650, "cat-burgers"),
                             product("prd-002", "Zinger Burger", 700, "cat-burgers")},
                            {{QStringLiteral("cat-burgers"), QStringLiteral("Burgers")}});
    menu->onSubCategoryClick(ShopFromRestaurantBaseController::kAll, false);
    QWidget* page = showPage([menu] { return new VkSfrRestaurantsItemsListingMobView(menu); });
    ASSERT_TRUE(page);
    settle();
    auto* list = find<QListView>(QStringLiteral("menuList"));
    auto* search = find<QLineEdit>(QStringLiteral("menuSearch"));
    ASSERT_TRUE(list && search);
    // The lookup goes directly to Qt because a null result is what is wanted here. A hidden empty
    // view would fail it too, since findChild also returns widgets that are not shown.
    EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("menuEmpty")), nullptr) << "built for a menu that has products";
    // Taken while the list is visible. A hidden widget gets no new place from its layout, so
    // reading it after the search would compare an outdated value.
    const QRect listAt = list->geometry();

    search->setText(QStringLiteral("sushi"));
    settle();
    auto* empty = page->findChild<QWidget*>(QStringLiteral("menuEmpty"));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->isVisible());
    EXPECT_FALSE(list->isVisible());
    // The tops are compared and not the whole rectangles: the two views may differ in width or in
    // their lower edge, but the empty one must not land above the tabs or at the page's foot.
    EXPECT_EQ(empty->geometry().top(), listAt.top()) << "not in the list's place";
    EXPECT_EQ(empty->findChild<QLabel*>(QStringLiteral("noRecordTitle"))->text(), QStringLiteral("No Result"));

    search->setText(QStringLiteral("zinger"));
    settle();
    EXPECT_FALSE(empty->isVisible());
    EXPECT_TRUE(list->isVisible());
    // The complete rectangle must come back, which shows that the empty view takes up no room once
    // it is hidden.
    EXPECT_EQ(list->geometry(), listAt);

    // The second empty search is to show the first view again. A count of one says that it was
    // reused, and the old pointer being visible says that it was the same widget.
    search->setText(QStringLiteral("sushi"));
    settle();
    EXPECT_EQ(page->findChildren<QWidget*>(QStringLiteral("menuEmpty")).size(), 1) << "made a second time";
    EXPECT_TRUE(empty->isVisible());
}

// The viewport regions a widget is sent paint events for.
class PaintedRegion final : public QObject {
public:
    // Installing the filter is all the set-up there is. Qt drops a filter when the filtering
    // object is destroyed, so an instance made inside a loop stops watching at the end of its turn
    // without being taken off by hand.
    explicit PaintedRegion(QWidget* watched) { watched->installEventFilter(this); }
    QRegion region;
    // The rectangles of a QRegion do not overlap, so their areas can simply be added. Two paints
    // of the same strip count once, because the regions are united as they arrive. Sums are
    // 64-bit, as a width times a height is widened before it is added.
    qint64 pixels() const
    {
        qint64 total = 0;
        for (const QRect& r : region)
            total += qint64(r.width()) * r.height();
        return total;
    }

protected:
    // Only paint events are noted, and returning false passes each of them on, so the watched
    // widget still draws itself. Returning true would leave it blank.
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The event's type is what makes the cast below it valid.
        if (event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

// Watches the list's viewport during one step of the scroll bar and sets the painted area against
// the strip that came into sight. A view that repaints itself whole at each step looks the same on
// a screenshot, so the amount painted is measured.
TEST_F(StorefrontScreens, AScrollStepOfTheMenuRepaintsOnlyTheRowsScrolledIn)
{
    auto menu = std::make_shared<VkSfrRestaurantsItemsListingMobController>(source, restaurant(), AreaInfo{});
    std::vector<Product> products;
    // Sixty dishes make a list long enough to scroll well past the folded head. The ids differ so
    // that none is taken for another, and the odd and even ones go to different groups.
    for (int i = 0; i < 60; ++i) {
        // The bytes are kept in named variables because the record helper takes plain character
        // pointers, which have to stay valid through the call.
        const QByteArray id = "prd-" + QByteArray::number(i);
        const QByteArray name = "Dish " + QByteArray::number(i);
        products.push_back(product(id.constData(), name.constData(), 300 + i, i % 2 ? "cat-burgers" : "cat-drinks"));
    }
    sftest::fileMenu(*menu, 
        products,
        {{QStringLiteral("cat-burgers"), QStringLiteral("Burgers")}, {QStringLiteral("cat-drinks"), QStringLiteral("Drinks")}});
    menu->onSubCategoryClick(ShopFromRestaurantBaseController::kAll, false);
    // Groups the products once more by hand before the page is built, so the list opens with all
    // its rows in place.
    menu->groupProductsByCategory();
    showPage([menu] { return new VkSfrRestaurantsItemsListingMobView(menu); });
    auto* list = find<QListView>(QStringLiteral("menuList"));
    ASSERT_TRUE(list);
    settle();
    QScrollBar* bar = list->verticalScrollBar();
    // The test scrolls to 400 and then on by its steps, so the range must leave room past that. At
    // the end of the range a step would move nothing and paint nothing.
    ASSERT_GT(bar->maximum(), 600);
    // The menu's head folds over the first 244 pixels, the list growing at each step; the steps
    // below are taken once it has folded.
    bar->setValue(400);
    settle();
    // The viewport's width, not the list's: it is the part that is painted when the rows move.
    const int width = list->viewport()->width();
    struct Step {
        const char* name;
        int by;
    };
    // Two sizes of step, the bar's own and one of 7 pixels, which is far less than a row. The max
    // keeps the first one from being 0, which would be no step at all.
    for (const Step& step : {Step{"a row", std::max(1, bar->singleStep())}, Step{"a few pixels", 7}}) {
        SCOPED_TRACE(step.name);
        // Made after the earlier settle, so the paints of the page's opening and of the jump to
        // 400 are not counted. The viewport is watched because the rows are drawn on it, not on
        // the list's frame.
        PaintedRegion painted(list->viewport());
        bar->setValue(bar->value() + step.by);
        settle();
        // The lower bound keeps a step that paints nothing from passing as a thrifty one. With a
        // viewport 800 wide, a step of 7 may paint up to 5,600 pixels and must paint some.
        EXPECT_GT(painted.pixels(), 0) << "the rows scrolled in were not painted";
        // The rows already painted move with the step: only the strip scrolled in is painted.
        EXPECT_LE(painted.pixels(), qint64(width) * step.by) << "the step repainted more than the rows scrolled in";
    }
}

// Follows a configurable product from its empty required group to the cart. The page is left
// through the callback given to the view, so a flag set by that callback stands for the page
// closing.
TEST_F(StorefrontScreens, TheProductPageShowsEachGroupsStateAndThePriceOfTheChoice)
{
    // The controller takes a list because a product sold in sizes arrives as several records. A
    // product without sizes is a list of one.
    auto detail = std::make_shared<ProductDetailMobController>(std::vector<Product>{tikka()});
    bool closed = false;
    showPage([detail, &closed] { return new ProductDetailMobView(detail, [&closed] { closed = true; }); });
    EXPECT_EQ(find<QLabel>(QStringLiteral("groupState_og-018-serving"))->text(), QStringLiteral("Required"));
    EXPECT_EQ(window()->findChild<QWidget*>(QStringLiteral("option_og-018-serving_serve-platter")), nullptr) << "an unavailable option is offered";
    // Tapped too early on purpose. The button answers, but with the serving missing neither the
    // callback runs nor does the cart get a line.
    click(QStringLiteral("addToCartButton"));
    EXPECT_FALSE(closed) << "a required group is still empty";
    // A serving at 120 and a side at 80, then a second unit. The state of the serving turns to
    // "Completed" with the first tap, as one choice is all it takes.
    click(QStringLiteral("option_og-018-serving_serve-roll"));
    click(QStringLiteral("option_og-018-sides_side-raita"));
    click(QStringLiteral("quantityPlus"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("groupState_og-018-serving"))->text(), QStringLiteral("Completed"));
    EXPECT_EQ(find<QPushButton>(QStringLiteral("addToCartButton"))->text(), QStringLiteral("Add to cart"));
    // 1,550 + 120 + 80 = 1,750. The quantity is already 2, yet the amount stays that of a single
    // unit, so it must not become 3,500.
    EXPECT_EQ(find<QLabel>(QStringLiteral("totalPriceWithOptions"))->text(), QStringLiteral("Rs. 1,750")) << "one unit with its options";
    EXPECT_EQ(find<QLabel>(QStringLiteral("productPrice"))->text(), QStringLiteral("Rs. 1,750")) << "the header follows the choice";
    screenshot(QStringLiteral("storefront_product_detail"));
    click(QStringLiteral("addToCartButton"));
    EXPECT_TRUE(closed);
    // Counts the pieces of this product in the cart, not the lines: one line with a quantity of 2.
    EXPECT_EQ(StorefrontCart().cardCount(QStringLiteral("prd-018")), 2);
}

// A pizza sold in two sizes, Small at 900 and Medium at 1,400.
std::vector<Product> sizedPizza()
{
    // The record starts as one product; the sizes are added as variants and the whole is then
    // split. The 900 here is also the smaller size's price.
    Product pizza = product("prd-008", "Margherita", 900, "cat-pizza");
    const struct {
        const char* id;
        const char* title;
        int64_t price;
    } sizes[] = {{"prd-008-S", "Size(Small)", 900}, {"prd-008-M", "Size(Medium)", 1400}};
    for (const auto& size : sizes) {
        // Price and original price are set alike, so no size counts as reduced and no struck-out
        // price has to be expected anywhere.
        CombinedVariant v = CombinedVariant::empty();
        v.id = QString::fromLatin1(size.id);
        v.combinedTitle = QString::fromLatin1(size.title);
        v.price = size.price;
        v.originalPrice = size.price;
        pizza.variations.combinedVariants.push_back(v);
    }
    // Turns the one product with variants into the list of records the product page and the
    // storefront's pop-up take. The tests find two size buttons on the page, in the order of the
    // table above: index 0 is Small, index 1 is Medium.
    return Product::listingGroupOf(pizza);
}

// What the screen holds over `w` (read back from the window's surface, not the widget's own
// drawing): the share of its pixels in `colour`, and whether any pixel is white (its label).
struct ShownFill {
    // Both values start as "nothing seen", which is also what a failed grab returns.
    double share = 0;
    bool label = false;
};
// Reads the finished screen, effects and opacity included. A widget's own grab would not show
// whether a pop-up's effect has swallowed the button, which is what one of the tests is about. The
// widget has to be on the screen and uncovered at that moment.
ShownFill shownFill(QWidget* w, const QColor& colour)
{
    const QPoint at = w->mapToGlobal(QPoint(0, 0));
    // Window 0 stands for the whole screen, so the widget's place is given in global coordinates.
    const QImage shown = w->screen()->grabWindow(0, at.x(), at.y(), w->width(), w->height()).toImage();
    ShownFill fill;
    // With no picture the share stays 0 and no label is reported, so a test that expects the
    // button in full fails instead of dividing by zero.
    if (shown.isNull())
        return fill;
    // Compares the channels one by one, each within the given distance. A difference spread over
    // three channels still matches, but a large one in a single channel does not.
    const auto near = [](QRgb a, QRgb b, int by) {
        return std::abs(qRed(a) - qRed(b)) <= by && std::abs(qGreen(a) - qGreen(b)) <= by && std::abs(qBlue(a) - qBlue(b)) <= by;
    };
    int matching = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            // A distance of 3 allows for rounding in the blend while keeping the full and the half
            // strength apart.
            matching += near(shown.pixel(x, y), colour.rgb(), 3) ? 1 : 0;
            // White is given more play, 8 per channel, as the strokes of the letters are smoothed
            // at their edges. One such pixel is enough to say that a label is there.
            fill.label = fill.label || near(shown.pixel(x, y), qRgb(255, 255, 255), 8);
        }
    // A button of 200 × 40 has 8,000 pixels; if 6,000 match, the share is 0.75. The label and the
    // icon take their part away, which is why the tests ask for more than half and not for all.
    fill.share = double(matching) / double(shown.width() * shown.height());
    return fill;
}

// The main button at full strength, and at half strength over the bottom bar's card.
QColor fullButton()
{
    return QColor(AppColors::primaryHex());
}
// The colour a button at 50 % opacity has over the card, worked out channel by channel. With 200
// in the button and 100 in the card it is 150. It depends on the look through the card's colour,
// so it is computed at each call.
QColor halfButton()
{
    const QColor primary = fullButton();
    const QColor card = AppColors::instance().cardSurface;
    return QColor((primary.red() + card.red()) / 2, (primary.green() + card.green()) / 2, (primary.blue() + card.blue()) / 2);
}

// A product sold in sizes opens with none chosen: its button is drawn at half strength and names
// no price, and a tap says a size is missing instead of doing nothing; once a size is chosen it
// is drawn in full and adds at that price. On a phone-sized window as on the large one.
TEST_F(StorefrontScreens, TheProductPageOfASizedProductSaysASizeIsMissingUntilOneIsChosen)
{
    // The same story at the large window and at a phone's size. The cart is emptied at the start
    // of each turn, because the first turn ends with a pizza in it and the second one checks for
    // none.
    for (const QSize size : {kWindowSize, QSize(390, 844)}) {
        SCOPED_TRACE(std::to_string(size.width()) + " wide");
        StorefrontCart().clear();
        window()->setFixedSize(size);
        auto detail = std::make_shared<ProductDetailMobController>(sizedPizza());
        // The page's behaviour here hangs on the controller having recognised sizes in the list it
        // was given. If it had not, the button would be at full strength from the start.
        ASSERT_TRUE(detail->containVariation);
        bool closed = false;
        showPage([detail, &closed] { return new ProductDetailMobView(detail, [&closed] { closed = true; }); });
        // Catches the messages from here on, after the page has opened, so the list it holds
        // belongs to the taps below. It is made anew at each size.
        testsupport::CaughtToasts toasts;
        auto* add = find<QPushButton>(QStringLiteral("addToCartButton"));
        EXPECT_TRUE(add->isEnabled()) << "a dimmed button still answers a tap";
        // More than half the button in the dimmed colour, and in the next check not a single pixel
        // in the full one. The pair tells a dimmed button apart from one that is merely surrounded
        // by a similar colour.
        EXPECT_GT(shownFill(add, halfButton()).share, 0.5) << "not drawn at half strength";
        EXPECT_EQ(shownFill(add, fullButton()).share, 0.0);
        EXPECT_EQ(add->text(), QStringLiteral("Add to cart"));
        // The tap without a size: the page stays, one message is shown and the cart stays empty. A
        // disabled button would give no message, which is why it is dimmed yet enabled.
        click(QStringLiteral("addToCartButton"));
        EXPECT_FALSE(closed);
        EXPECT_EQ(toasts.caught, QStringList{QStringLiteral("Please select variation and then proceed")});
        EXPECT_EQ(StorefrontCart().cardCount(QStringLiteral("prd-008")), 0);
        const bool phone = size.width() < 600;
        screenshot(phone ? QStringLiteral("storefront_product_detail_no_size_phone") : QStringLiteral("storefront_product_detail_no_size"));

        const auto buttons =
            find<QWidget>(QStringLiteral("productDetailBody"))->findChildren<QAbstractButton*>(QStringLiteral("variationButton"));
        // The list is indexed next, so its size is asserted first.
        ASSERT_EQ(buttons.size(), 2);
        // The second button is Medium at 1,400. Choosing it has to change the button's strength
        // but not its words, since the price is not part of the label.
        buttons[1]->click();
        settle();
        const ShownFill drawn = shownFill(add, fullButton());
        EXPECT_GT(drawn.share, 0.5) << "not drawn in full once a size is chosen";
        // The white label is checked apart from the fill, as a button could come back in its
        // colour with nothing written on it.
        EXPECT_TRUE(drawn.label);
        EXPECT_EQ(add->text(), QStringLiteral("Add to cart"));
        screenshot(phone ? QStringLiteral("storefront_product_detail_size_chosen_phone")
                         : QStringLiteral("storefront_product_detail_size_chosen"));
        click(QStringLiteral("addToCartButton"));
        EXPECT_TRUE(closed);
        // Still the one message from the first tap: adding with a size chosen says nothing of the
        // kind.
        EXPECT_EQ(toasts.caught.size(), 1) << toasts.said();
    }
    // The window is shared by the pages to come, so its usual size is put back after the phone's
    // turn.
    window()->setFixedSize(kWindowSize);
}

// Over the large storefront the product page opens in the storefront's own pop-up, drawn through
// the effect that rounds its corners. Choosing a size there leaves the main button on the screen,
// now in full; a tap on it adds the size and closes the pop-up.
TEST_F(StorefrontScreens, InTheStorefrontPopUpTheButtonStaysOnTheScreenOnceASizeIsChosen)
{
    // A blank page to lie under the pop-up, which needs something to open over.
    showPage([] { return new QWidget; });
    auto popups = SfrRestaurantsItemsListingWebView::programPopups();
    bool ended = false;
    // The coroutine runs beside the test and sets the flag when the pop-up has ended. It takes
    // what it needs as parameters, which are kept in its own frame. Captures would live in the
    // lambda object, which is gone at the end of this statement while the coroutine still waits.
    // The flag is passed by reference and so must outlive the pop-up.
    fw::spawn(
        [](std::shared_ptr<SfrStorefrontPopups> shown, bool& done) -> QCoro::Task<void> {
            auto choosing = shown->productChoice(sizedPizza(), std::nullopt);
            co_await std::move(choosing);
            done = true;
        }(popups, ended),
        QStringLiteral("test.product_choice"));
    // The first settle lets the pop-up open, the timed one lets its entrance finish. A grab in the
    // middle of the entrance would meet colours that are neither full nor half.
    settle();
    settle(std::chrono::milliseconds(400)); // past the pop-up's entrance
    auto* add = find<QPushButton>(QStringLiteral("addToCartButton"));
    ASSERT_NE(add, nullptr);
    EXPECT_GT(shownFill(add, halfButton()).share, 0.5) << "not drawn at half strength before a size is chosen";
    const auto buttons =
        find<QWidget>(QStringLiteral("productDetailBody"))->findChildren<QAbstractButton*>(QStringLiteral("variationButton"));
    ASSERT_EQ(buttons.size(), 2);
    // Small, at 900. Both the fill and the label are read from the screen again after the choice,
    // as the button could be repainted in its own surface and still not reach the screen through
    // the pop-up's effect.
    buttons[0]->click();
    settle();
    const ShownFill drawn = shownFill(add, fullButton());
    EXPECT_GT(drawn.share, 0.5) << "the button is gone from the screen once a size is chosen";
    EXPECT_TRUE(drawn.label) << "its label is not on the screen";
    EXPECT_EQ(add->text(), QStringLiteral("Add to cart"));
    screenshot(QStringLiteral("storefront_popup_product_size_chosen"));
    click(QStringLiteral("addToCartButton"));
    // Gives the closing time to run out before the flag is read, since the coroutine goes on once
    // the pop-up has gone.
    settle(std::chrono::milliseconds(400));
    EXPECT_TRUE(ended) << "the pop-up is still open";
    // One line with the price of the chosen size and a single unit. The order of the expectations
    // matters: front() needs the line to be there.
    const auto lines = StorefrontCart().productLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines.front()->sellingPrice, 900);
    EXPECT_EQ(lines.front()->selectedQuantity.value(), 1);
}

// The darkest grey the screen shows over `w`: the quantity's minus is a dark glyph on the card,
// so this is its label's colour, full or halfway to the card.
int darkestShown(QWidget* w)
{
    // Works on the screen like the fill check above, but looks for the darkest pixel. A glyph is a
    // few thin strokes, so a share of the area would say little about its strength.
    const QPoint at = w->mapToGlobal(QPoint(0, 0));
    const QImage shown = w->screen()->grabWindow(0, at.x(), at.y(), w->width(), w->height()).toImage();
    // Begins at white and can only go down, so an empty picture reports 255 and fails a check for
    // a dark glyph.
    int darkest = 255;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            darkest = std::min(darkest, qGray(shown.pixel(x, y)));
    return darkest;
}
// Half strength puts the glyph midway between its own colour and the card. With a black of 0 and a
// card of 255 the grey is 127. The channels are averaged first and turned to grey afterwards, as
// the blend does it on the screen.
int halfLabelGrey()
{
    const QColor black = AppColors::instance().black;
    const QColor card = AppColors::instance().cardSurface;
    return qGray((black.red() + card.red()) / 2, (black.green() + card.green()) / 2, (black.blue() + card.blue()) / 2);
}

// Walks the minus through the counts 1, 2 and back to 1: at half strength and doing nothing at 1,
// in full at 2.
void checkMinusFollowsTheCount(testsupport::ScreenFixture& t)
{
    // Shared by the page and the pop-up, so it takes the fixture as a parameter. It expects the
    // count to be 1 on entry and leaves it at 1. An assertion that fails in here ends this helper,
    // not the test that called it.
    auto* minus = t.find<QPushButton>(QStringLiteral("quantityMinus"));
    auto* count = t.find<QLabel>(QStringLiteral("quantityLabel"));
    ASSERT_NE(minus, nullptr);
    const int full = qGray(AppColors::instance().black.rgb());
    const int half = halfLabelGrey();
    // The checks below allow 12 to either side. With less than 40 between the two greys they could
    // both be met by the same picture, so the look itself is checked first.
    ASSERT_GT(half - full, 40) << "the two strengths cannot be told apart in this look";
    EXPECT_NEAR(darkestShown(minus), half, 12) << "at 1 the minus is not at half strength";
    // Tapped while the count is 1: nothing may change, neither the label nor the strength.
    t.click(QStringLiteral("quantityMinus"));
    EXPECT_EQ(count->text(), QStringLiteral("1")) << "the minus took the count below 1";
    t.click(QStringLiteral("quantityPlus"));
    EXPECT_EQ(count->text(), QStringLiteral("2"));
    EXPECT_NEAR(darkestShown(minus), full, 12) << "at 2 the minus is not drawn in full";
    t.click(QStringLiteral("quantityMinus"));
    EXPECT_EQ(count->text(), QStringLiteral("1"));
    // The return matters as much as the way there, as a minus that is never dimmed again would
    // pass the checks up to this one.
    EXPECT_NEAR(darkestShown(minus), half, 12) << "back at 1 the minus is not at half strength again";
}

// The quantity controls and the main button inside `area`, none squeezed below its size: the
// main button's label, amount included, is read whole.
void expectBottomBarWhole(testsupport::ScreenFixture& t, const QRect& area)
{
    // Compares each control with what it asks for and with the room it stands in. The area is
    // given in window coordinates: the whole window for a page, the card's rectangle for a pop-up.
    auto* add = t.find<QPushButton>(QStringLiteral("addToCartButton"));
    // The size hint is the width the button needs for its icon and words. A narrower one has its
    // label cut, even if it still lies inside the page.
    EXPECT_GE(add->width(), add->sizeHint().width()) << "the label " << add->text().toStdString() << " is cut";
    for (const char* name : {"quantityMinus", "quantityLabel", "quantityPlus", "addToCartButton"}) {
        QWidget* w = t.find<QWidget>(QString::fromLatin1(name));
        // The controls sit in different containers, so each is mapped to the window before it is
        // compared with the area.
        const QRect at(w->mapTo(t.window(), QPoint(0, 0)), w->size());
        EXPECT_TRUE(area.contains(at)) << name << " reaches past its page";
        // The minimum hint and not the full one: the small controls may be laid out tighter than
        // they would like, but not below what they can be read at.
        EXPECT_GE(w->width(), w->minimumSizeHint().width()) << name << " is squeezed";
    }
}

// Uses the tikka, which has no sizes, so the quantity can be changed from the start and the minus
// can be judged without a choice being made first.
TEST_F(StorefrontScreens, TheProductPagesMinusIsAtHalfStrengthBelowTwoAndItsLabelReadsWhole)
{
    for (const QSize size : {kWindowSize, QSize(390, 844)}) {
        SCOPED_TRACE(std::to_string(size.width()) + " wide");
        window()->setFixedSize(size);
        auto detail = std::make_shared<ProductDetailMobController>(std::vector<Product>{tikka()});
        showPage([detail] { return new ProductDetailMobView(detail, [] {}); });
        // Leaves the count at 1, which the nine taps further down rely on.
        checkMinusFollowsTheCount(*this);
        screenshot(size.width() < 600 ? QStringLiteral("storefront_product_page_minus_dimmed_phone")
                                      : QStringLiteral("storefront_product_page_minus_dimmed"));
        for (int i = 0; i < 9; ++i) // ten: a two-figure count
            click(QStringLiteral("quantityPlus"));
        // 1 and nine more make 10. The second figure widens the label, which is the case in which
        // the bar could run out of room.
        ASSERT_EQ(find<QLabel>(QStringLiteral("quantityLabel"))->text(), QStringLiteral("10"));
        expectBottomBarWhole(*this, QRect(QPoint(0, 0), window()->size()));
        screenshot(size.width() < 600 ? QStringLiteral("storefront_product_page_bar_phone")
                                      : QStringLiteral("storefront_product_page_bar"));
    }
    window()->setFixedSize(kWindowSize);
}

// Over the large storefront the product page is a sheet the window's size less the same margin on
// every side, whatever the window, so its bottom bar has the room for the minus, the count, the
// plus and the whole label with its amount; the minus there dims below two as on the page.
TEST_F(StorefrontScreens, TheProductPopUpIsASheetClearOfEveryEdgeAndItsLabelReadsWhole)
{
    // Four window sizes, two of them with a picture to keep; a null name means that no screenshot
    // is taken. The odd sizes are there to show that the margin does not depend on a breakpoint.
    const struct {
        QSize window;
        const char* shot;
    } rows[] = {
        {QSize(1280, 800), "storefront_popup_product_sheet"},
        {QSize(1024, 768), nullptr},
        {QSize(1000, 740), nullptr},
        {QSize(390, 844), "storefront_popup_product_sheet_phone"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.window.width()) + "x" + std::to_string(row.window.height()));
        // The turn before ended with a pizza in the cart, so it is emptied first.
        StorefrontCart().clear();
        window()->setFixedSize(row.window);
        showPage([] { return new QWidget; });
        auto popups = SfrRestaurantsItemsListingWebView::programPopups();
        // Lives for one turn. The coroutine below writes to it through a reference, so the sheet
        // has to be closed before the turn ends, which the last steps see to.
        bool ended = false;
        // Takes the pop-ups and the flag as parameters for the same reason as in the test above:
        // the coroutine outlasts the lambda it was made from.
        fw::spawn(
            [](std::shared_ptr<SfrStorefrontPopups> shown, bool& done) -> QCoro::Task<void> {
                auto choosing = shown->productChoice(sizedPizza(), std::nullopt);
                co_await std::move(choosing);
                done = true;
            }(popups, ended),
            QStringLiteral("test.product_sheet"));
        settle();
        settle(std::chrono::milliseconds(400)); // past the sheet's entrance
        QWidget* card = find<QWidget>(QStringLiteral("screenPopupCard"));
        ASSERT_NE(card, nullptr);
        // The card's rectangle in window coordinates. All the edges, the corner and the bar are
        // measured against this one value.
        const QRect sheet(card->mapTo(window(), QPoint(0, 0)), card->size());
        // The margin goes through the program's size scaler, like the sheet's own, so the test
        // follows whatever scale is in force. The scaler gives a fraction, hence the rounding.
        const int margin = int(std::lround(customSizeScaler(40)));
        EXPECT_EQ(sheet.left(), margin);
        EXPECT_EQ(sheet.top(), margin);
        // QRect's right() is the last column inside, left + width - 1, so the last column of the
        // window is width - 1 too. With a window of 1280 and a margin of 40 the sheet ends at
        // 1239, and 1279 - 1239 gives 40.
        EXPECT_EQ(window()->width() - 1 - sheet.right(), margin);
        EXPECT_EQ(window()->height() - 1 - sheet.bottom(), margin);
        // Its corners are rounded at 20: a point 4 in from a corner is outside the shape (inside
        // one rounded at 10). It stands raised: the barrier is darker just under it than further off.
        const QImage drawn = window()->grab().toImage();
        // For a radius of 20 the sample is r / 5 = 4 in from both edges. That point is 16 away
        // from the corner's centre each way, about 22.6 in all, so it lies outside the curve. With
        // a radius of 10 it would be 6 each way, about 8.5, and so inside.
        const int r = int(std::lround(customSizeScaler(20)));
        // The second point is in the same column but below the curve, on the sheet for certain. If
        // the corner were square, or rounded less, both points would show the sheet's colour.
        EXPECT_NE(drawn.pixelColor(sheet.left() + r / 5, sheet.top() + r / 5), drawn.pixelColor(sheet.left() + r / 5, sheet.top() + r + 4))
            << "the corner is not rounded at 20";
        // A shadow darkens the barrier most near the sheet. Three pixels below it must therefore
        // be darker than a point two pixels above the window's foot.
        EXPECT_LT(qGray(drawn.pixel(sheet.center().x(), sheet.bottom() + 3)),
                  qGray(drawn.pixel(sheet.center().x(), window()->height() - 2)))
            << "no shadow under the sheet";

        const auto sizes =
            find<QWidget>(QStringLiteral("productDetailBody"))->findChildren<QAbstractButton*>(QStringLiteral("variationButton"));
        ASSERT_EQ(sizes.size(), 2);
        sizes[1]->click(); // the dearer size: the longest label
        settle();
        // Three taps take the count from 1 to 4 with the dearer size chosen, and the bar is then
        // measured against the sheet instead of the window.
        click(QStringLiteral("quantityPlus"));
        click(QStringLiteral("quantityPlus"));
        click(QStringLiteral("quantityPlus"));
        EXPECT_EQ(find<QPushButton>(QStringLiteral("addToCartButton"))->text(), QStringLiteral("Add to cart"));
        expectBottomBarWhole(*this, sheet);
        if (row.shot)
            screenshot(QString::fromLatin1(row.shot));
        // Back to 1 before the shared check, which starts from there.
        click(QStringLiteral("quantityMinus"));
        click(QStringLiteral("quantityMinus"));
        click(QStringLiteral("quantityMinus"));
        checkMinusFollowsTheCount(*this);
        // A size is chosen, so this tap adds the pizza and closes the sheet. The flag then says
        // that the coroutine has run to its end.
        click(QStringLiteral("addToCartButton"));
        settle(std::chrono::milliseconds(400));
        EXPECT_TRUE(ended) << "the sheet is still open";
    }
    // Puts back the usual window after the phone's size in the last row.
    window()->setFixedSize(kWindowSize);
}

// Pressing "Add to cart" with a required group below the fold brings that group into sight;
// opened on a cart line, the page's button says it updates that line.
TEST_F(StorefrontScreens, TheProductPageScrollsToTheEmptyRequiredGroupAndUpdatesALineItWasOpenedOn)
{
    // Six optional groups of three choices each stand above the required one. They make the page
    // much longer than the window, so the group that blocks the order starts out of sight.
    Product platter = product("prd-050", "Grill Platter", 2000, "cat-karahi");
    for (int i = 0; i < 6; ++i) {
        OptionGroup extras;
        extras.id = QStringLiteral("og-extra-") + QString::number(i);
        extras.title = QStringLiteral("Extras ") + QString::number(i);
        extras.selectionType = QStringLiteral("multiple");
        extras.options = {option("e1", "Chutney", 20), option("e2", "Raita", 30), option("e3", "Salad", 40)};
        platter.optionGroups.push_back(extras);
    }
    OptionGroup bread;
    bread.id = QStringLiteral("og-bread");
    bread.title = QStringLiteral("Bread");
    // Last in the list and the single required group, so it is the one the page has to scroll to.
    bread.isRequired = true;
    bread.options = {option("naan", "Naan", 0), option("roti", "Roti", 0)};
    platter.optionGroups.push_back(bread);

    auto detail = std::make_shared<ProductDetailMobController>(std::vector<Product>{platter});
    showPage([detail] { return new ProductDetailMobView(detail, [] {}); });
    settle();
    auto* body = find<QWidget>(QStringLiteral("productDetailBody"));
    auto* card = find<QWidget>(QStringLiteral("optionGroup_og-bread"));
    ASSERT_TRUE(body && card);
    // A scroll area's content is a child of its viewport, so the body's parent is the rectangle
    // the user sees.
    auto* viewport = body->parentWidget();
    const auto cardInSight = [&] {
        // In sight means that the card's upper left corner is in the viewport. The card may run on
        // below the edge, as its title is what has to be seen.
        const QRect where(card->mapTo(viewport, QPoint(0, 0)), card->size());
        return viewport->rect().contains(where.topLeft());
    };
    // Without this the scrolling below would prove nothing: in a taller window the group could be
    // visible from the start.
    ASSERT_FALSE(cardInSight()) << "the page must start with the required group below the fold";
    EXPECT_EQ(find<QPushButton>(QStringLiteral("addToCartButton"))->text(), QStringLiteral("Add to cart"));
    click(QStringLiteral("addToCartButton"));
    settle();
    EXPECT_TRUE(cardInSight()) << "Add to cart brings the empty required group into sight";
    // The controller asks for the scroll through this value and the view clears it once done. If
    // it stayed set, a second press on the same empty group would be no change and might not
    // scroll again.
    EXPECT_FALSE(detail->scrollRequestIndex.value().has_value()) << "the request is met and cleared";
    EXPECT_EQ(StorefrontCart().cardCount(QStringLiteral("prd-050")), 0);

    // The second half is about editing. A plain burger goes into the cart first, so that there is
    // a line to open the page on.
    StorefrontCart().quickAdd(product("prd-001", "Classic Beef Burger", 650, "cat-burgers"));
    ASSERT_EQ(StorefrontCart().productLines().size(), 1u);
    // A clone, so the page edits a record of its own and the cart's line changes only when the
    // button is pressed.
    const Product held = StorefrontCart().productLines().front()->clone();
    // The second argument is what turns the page into an editor of a line: the button's words
    // change, and pressing it replaces the line it was opened on.
    auto edit = std::make_shared<ProductDetailMobController>(
        std::vector<Product>{product("prd-001", "Classic Beef Burger", 650, "cat-burgers")}, held);
    showPage([edit] { return new ProductDetailMobView(edit, [] {}); });
    settle();
    EXPECT_EQ(find<QPushButton>(QStringLiteral("addToCartButton"))->text(), QStringLiteral("Update cart"));
    // From 1 to 2. The cart must then hold one line with two pieces; adding instead of replacing
    // would give a second line or three pieces.
    click(QStringLiteral("quantityPlus"));
    click(QStringLiteral("addToCartButton"));
    ASSERT_EQ(StorefrontCart().productLines().size(), 1u) << "the line is replaced, not joined by another";
    EXPECT_EQ(StorefrontCart().cardCount(QStringLiteral("prd-001")), 2);
}

// A group's line says how many a "multiple" group needs, and at most how many; an option that is
// not available is not on the page at all, whatever group it is in.
TEST_F(StorefrontScreens, TheProductPageSaysEachGroupsRuleAndOffersOnlyAvailableOptions)
{
    // The rule line depends on the minimum alone: with a minimum of 0 there is none, even if there
    // is a maximum. A maximum of 0 means no limit, so the first row has no "(max ...)". A single
    // choice gets no rule line either, although its minimum is 1.
    const struct {
        const char* id;
        const char* type;
        int64_t min;
        int64_t max;
        const char* rule; // nullptr: no rule line
    } rows[] = {
        {"og-one", "multiple", 1, 0, "Select at least 1 item"},
        {"og-two", "multiple", 2, 3, "Select at least 2 items (max 3)"},
        {"og-cap", "multiple", 0, 2, nullptr},
        {"og-single", "single", 1, 1, nullptr},
    };
    Product bowl = product("prd-070", "Rice Bowl", 800, "cat-bowls");
    for (const auto& row : rows) {
        // The title repeats the id, as the wording of the title does not matter here and the id
        // makes a failure easy to place.
        OptionGroup g;
        g.id = QString::fromLatin1(row.id);
        g.title = QString::fromLatin1(row.id);
        g.selectionType = QString::fromLatin1(row.type);
        g.minSelection = row.min;
        g.maxSelection = row.max;
        // The unavailable choice stands between two available ones, so leaving it out must not
        // take a neighbour with it or break the order.
        g.options = {option("a", "Egg", 50), option("gone", "Prawns", 300, false), option("b", "Tofu", 90)};
        bowl.optionGroups.push_back(g);
    }
    for (const QSize size : {kWindowSize, QSize(390, 844)}) {
        SCOPED_TRACE(std::to_string(size.width()) + " wide");
        window()->setFixedSize(size);
        auto detail = std::make_shared<ProductDetailMobController>(std::vector<Product>{bowl});
        showPage([detail] { return new ProductDetailMobView(detail, [] {}); });
        for (const auto& row : rows) {
            SCOPED_TRACE(row.id);
            auto* card = find<QWidget>(QStringLiteral("optionGroup_") + QString::fromLatin1(row.id));
            ASSERT_NE(card, nullptr);
            // Looked up inside the card, since several groups on the page may each have a label by
            // this name.
            auto* rule = card->findChild<QLabel*>(QStringLiteral("groupRule"));
            if (row.rule) {
                ASSERT_NE(rule, nullptr);
                EXPECT_EQ(rule->text(), QString::fromLatin1(row.rule));
            } else {
                // The text streamed after the check is evaluated only when the check has failed,
                // and then the rule is not null, so the call through the pointer holds.
                EXPECT_EQ(rule, nullptr) << rule->text().toStdString();
            }
            QStringList offered;
            // Direct children only, which keeps out buttons that other parts of the card may have
            // inside them. The order found is the order in which the tiles were made.
            for (auto* b : card->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly))
                offered << b->objectName();
            EXPECT_EQ(offered, (QStringList{QStringLiteral("option_%1_a").arg(QString::fromLatin1(row.id)),
                                            QStringLiteral("option_%1_b").arg(QString::fromLatin1(row.id))}));
        }
        // A second net over the whole body: the unavailable choice must not be mentioned in any
        // label, not even as a note that it cannot be had.
        const QList<QLabel*> labels = find<QWidget>(QStringLiteral("productDetailBody"))->findChildren<QLabel*>();
        for (const QLabel* l : labels)
            EXPECT_FALSE(l->text().contains(QStringLiteral("Prawns")) || l->text().contains(QStringLiteral("(not available)")))
                << l->text().toStdString();
        screenshot(size.width() < 600 ? QStringLiteral("storefront_product_group_rules_phone")
                                      : QStringLiteral("storefront_product_group_rules"));
    }
    window()->setFixedSize(kWindowSize);
}

// What `w` shows on the window: the grabbed pixels of its rectangle.
QImage shownOnWindow(testsupport::ScreenFixture& t, QWidget* w)
{
    // Grabs the window and cuts the widget's rectangle out, so the corners that a round button
    // leaves free show the page behind it. A grab of the button alone could fill them with
    // something else.
    return t.window()->grab().toImage().copy(QRect(w->mapTo(t.window(), QPoint(0, 0)), w->size()));
}

// The page opens under the pop-up's bar with the product's title, whose close leaves the page; the
// quantity's minus and plus are circles: every pixel of theirs that is not the ground lies on the
// ring of their outline or inside it, none beyond, and the ring is drawn.
TEST_F(StorefrontScreens, TheProductPageHasThePopUpBarWithItsTitleAndRoundQuantityButtons)
{
    // Checks the bar, the round buttons and the way out on one opening of the page, at both window
    // sizes.
    for (const QSize size : {kWindowSize, QSize(390, 844)}) {
        SCOPED_TRACE(std::to_string(size.width()) + " wide");
        window()->setFixedSize(size);
        showPage([] { return new QWidget; });
        // The navigator's depth with the page below shown. The product page must add one to it,
        // and its close must take that one away again.
        const size_t before = navigator().stack().size();
        auto detail = std::make_shared<ProductDetailMobController>(std::vector<Product>{tikka()});
        showPage([detail] { return new ProductDetailMobView(detail, [] {}); });
        auto* bar = dynamic_cast<CustomAppBarForPopup*>(find<QWidget>(QStringLiteral("productAppBar")));
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->titleText()->shownText(), QStringLiteral("Chicken Tikka"));
        // Both tops are brought to the window's coordinates, as the bar and the body have
        // different parents.
        EXPECT_LT(bar->mapTo(window(), QPoint(0, 0)).y(), find<QWidget>(QStringLiteral("productDetailBody"))->mapTo(window(), QPoint(0, 0)).y())
            << "the bar is not above the page's body";
        click(QStringLiteral("quantityPlus")); // two: the minus drawn in full as well
        for (const char* name : {"quantityMinus", "quantityPlus"}) {
            SCOPED_TRACE(name);
            auto* b = find<QPushButton>(QString::fromLatin1(name));
            // The circle's geometry below takes one radius for both directions, which holds for a
            // square widget only.
            ASSERT_EQ(b->width(), b->height());
            const QImage shown = shownOnWindow(*this, b);
            // The corner pixel lies outside the circle, so it gives the ground's colour in
            // whatever look is on.
            const QColor ground = shown.pixelColor(0, 0);
            // Half the width, kept as a fraction so that an odd width has its centre between two
            // pixels.
            const double r = b->width() / 2.0;
            int ring = 0;
            int beyond = 0;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x) {
                    const QColor px = shown.pixelColor(x, y);
                    // The sum of the three channel differences. Anything under 24 counts as
                    // ground, which leaves out the faintest smoothing at the outline.
                    const int off = std::abs(px.red() - ground.red()) + std::abs(px.green() - ground.green())
                                    + std::abs(px.blue() - ground.blue());
                    if (off < 24)
                        continue;
                    // The 0.5 moves from a pixel's corner to its middle. For a button 40 wide, r
                    // is 20: the corner pixel is about 27.6 from the centre and would count as
                    // beyond if it were drawn, while the ring reaches from 17.5 to 20.5.
                    const double d = std::hypot(x + 0.5 - r, y + 0.5 - r);
                    if (d > r + 0.5)
                        ++beyond;
                    else if (d >= r - 2.5)
                        ++ring;
                }
            EXPECT_EQ(beyond, 0) << "drawn past the circle: a square's corners";
            // A full outline is about 6.3 × r pixels long, so 3 × r asks for roughly half of it.
            // At r = 20 that is more than 60 pixels, which a few stray marks or the plus itself
            // would not reach.
            EXPECT_GT(ring, int(3 * r)) << "no round outline";
        }
        screenshot(size.width() < 600 ? QStringLiteral("storefront_product_bar_round_phone")
                                      : QStringLiteral("storefront_product_bar_round"));
        // Asserted before the close is pressed, so that the comparison after it measures the close
        // and nothing else.
        ASSERT_EQ(navigator().stack().size(), before + 1);
        click(QStringLiteral("productBack"));
        settle();
        EXPECT_EQ(navigator().stack().size(), before) << "the bar's close left nothing";
    }
    window()->setFixedSize(kWindowSize);
}

// Over the large storefront the restaurant's information opens as a rounded sheet clear of every
// edge by the same margin, at any window size.
TEST_F(StorefrontScreens, TheRestaurantsInformationIsASheetClearOfEveryEdge)
{
    // The same three measures as for the product's sheet, with fewer windows. Size and margin are
    // expected to come from one kind of sheet, whatever is shown on it.
    const struct {
        QSize window;
        const char* shot;
    } rows[] = {
        {QSize(1280, 800), "storefront_popup_more_info_sheet"},
        {QSize(1024, 768), nullptr},
        {QSize(390, 844), "storefront_popup_more_info_sheet_phone"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.window.width()) + "x" + std::to_string(row.window.height()));
        window()->setFixedSize(row.window);
        showPage([] { return new QWidget; });
        auto popups = SfrRestaurantsItemsListingWebView::programPopups();
        bool ended = false;
        // The flag turns true when the sheet has ended. The record, the pop-ups and the flag reach
        // the coroutine as parameters or are made inside it, so nothing depends on the lambda that
        // started it.
        fw::spawn(
            [](std::shared_ptr<SfrStorefrontPopups> shown, bool& done) -> QCoro::Task<void> {
                auto showing = shown->moreInfo(restaurant());
                co_await std::move(showing);
                done = true;
            }(popups, ended),
            QStringLiteral("test.more_info_sheet"));
        settle();
        settle(std::chrono::milliseconds(600)); // past the sheet's entrance
        QWidget* card = find<QWidget>(QStringLiteral("screenPopupCard"));
        ASSERT_NE(card, nullptr);
        // The card could hold any page, so the test makes sure that the restaurant's information
        // is the one in it.
        ASSERT_NE(card->findChild<RestaurantMoreInfoView*>(), nullptr);
        const QRect sheet(card->mapTo(window(), QPoint(0, 0)), card->size());
        const int margin = int(std::lround(customSizeScaler(40)));
        EXPECT_EQ(sheet.left(), margin);
        EXPECT_EQ(sheet.top(), margin);
        EXPECT_EQ(window()->width() - 1 - sheet.right(), margin);
        EXPECT_EQ(window()->height() - 1 - sheet.bottom(), margin);
        const QImage drawn = window()->grab().toImage();
        // One pixel in from the corner against one pixel in from the middle of the left edge. On a
        // square sheet both would be the sheet's own ground.
        EXPECT_NE(drawn.pixelColor(sheet.left() + 1, sheet.top() + 1), drawn.pixelColor(sheet.left() + 1, sheet.center().y()))
            << "the sheet's corner is not rounded";
        if (row.shot)
            screenshot(QString::fromLatin1(row.shot));
        EXPECT_FALSE(ended);
        // Closed from outside, as the system's back would do it. The sheet must still be open just
        // before, which the check above says, or the ending would prove nothing.
        ASSERT_TRUE(navigator().back());
        settle(std::chrono::milliseconds(600));
        EXPECT_TRUE(ended) << "the sheet is still open";
    }
    window()->setFixedSize(kWindowSize);
}

// The phone cart's total is products + tax + the area's delivery charge − discount; without
// lines it is the delivery charge alone.
TEST_F(StorefrontScreens, ThePhoneCartsTotalCarriesTheDeliveryChargeEvenWhenEmpty)
{
    // The empty cart is the point of the first two rows: the delivery charge is owed even with no
    // line, so the total is 200 while the products come to 0.
    const struct {
        const char* name;
        int burgers;
        int64_t delivery;
        const char* subtotal;
        const char* total;
    } rows[] = {
        {"empty, charged delivery", 0, 200, "Rs. 0", "Rs. 200"},
        {"empty, free delivery", 0, 0, "Rs. 0", "Rs. 0"},
        {"one burger", 1, 200, "Rs. 650", "Rs. 850"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        StorefrontCart().clear();
        // Charge and tax are written on the order itself, because this test makes no checkout that
        // would read them from the restaurant's area. Tax is switched off so that the total is a
        // plain sum.
        OnlineOrderUtil::getInstance().orderInProgress.update([&](OnlineOrderUtil::OrderBox& box) {
            box.order.cart.deliveryCharges = row.delivery;
            box.order.cart.izTaxAppliedOnProducts = false;
        });
        for (int i = 0; i < row.burgers; ++i)
            StorefrontCart().quickAdd(product("prd-001", "Classic Beef Burger", 650, "cat-burgers"));
        // No page is shown here. The controller works the sums out from the order when it is told
        // to, and its texts are read directly.
        CartSelectedItemsMobController cart;
        cart.setValues();
        EXPECT_EQ(cart.summary.subTotalText.value(), QString::fromLatin1(row.subtotal));
        EXPECT_EQ(cart.summary.deliveryChargesText.value(), storefront::amountText(row.delivery));
        // One burger: 650 + 200 = 850. With no burger the total is the charge of the row, 200 or
        // 0.
        EXPECT_EQ(cart.summary.grandTotalText.value(), QString::fromLatin1(row.total));
    }
    StorefrontCart().clear();
}

// Goes the whole way from the cart to the last look before an order is placed, and back by
// "Modify". The sums are checked on each page, since each of them writes the amount for itself.
TEST_F(StorefrontScreens, TheCartAndTheCheckoutWithItsConfirmation)
{
    StorefrontCart cart;
    // Added twice as one plain product, so it becomes a quantity of 2 at 650 each, 1,300 together.
    cart.quickAdd(product("prd-001", "Classic Beef Burger", 650, "cat-burgers"));
    cart.quickAdd(product("prd-001", "Classic Beef Burger", 650, "cat-burgers"));
    Product t = tikka();
    // A copy of the group in which the choices are replaced by the chosen one. This is the form in
    // which a configured line carries its options: what was taken, marked as selected.
    OptionGroup chosen = t.optionGroups.front();
    chosen.options = {option("serve-roll", "Roll paratha", 120)};
    chosen.options.front().isSelected = true;
    // One tikka with the roll: 1,550 + 120 = 1,670, with a note for the kitchen. With the burgers
    // the products come to 2,970.
    cart.addConfigured({t, {chosen}, 1, QStringLiteral("extra chutney")});
    auto cartController = std::make_shared<CartSelectedItemsMobController>();
    showPage([cartController] { return new CartSelectedItemsMobView(cartController); });
    EXPECT_EQ(find<QLabel>(QStringLiteral("cartSubtotal"))->text(), QStringLiteral("Rs. 2970"));
    screenshot(QStringLiteral("storefront_cart"));

    // A card method left on the order by another screen: the checkout has no card step, so the
    // order goes as cash, and cash is all the page offers.
    OnlineOrderUtil::getInstance().orderInProgress.update(
        [](OnlineOrderUtil::OrderBox& box) { box.order.paymentMethod = QStringLiteral("CREDIT_CARD"); });
    // Making the controller is what turns the payment method to cash; nothing is clicked between
    // the two lines. An order left on the card method would have no way to be paid from this page.
    auto checkout = std::make_shared<MorvessaSfrRestaurantsCheckoutMobController>(source, restaurant());
    EXPECT_EQ(OnlineOrderUtil::getInstance().orderInProgress.value().order.paymentMethod, QStringLiteral("CASH"));
    ShippingAddress address = ShippingAddress::empty();
    address.fullName = QStringLiteral("Demo Customer");
    address.contactNo = QStringLiteral("+923001110004");
    address.address = QStringLiteral("House 12, Street 5, F-7/2, Islamabad");
    address.latitude = QStringLiteral("33.7296");
    address.longitude = QStringLiteral("73.0553");
    // Awaited because setting the address is a task of its own. The total on the page needs the
    // area's charge, so the page is not shown before it has finished.
    ASSERT_TRUE(testsupport::await(checkout->setAddress(address)));
    showPage([checkout] { return new MorvessaSfrRestaurantsCheckoutMobView(checkout); });
    // The checkout writes money as plain whole numbers after the currency.
    EXPECT_EQ(find<QLabel>(QStringLiteral("checkoutTotal"))->text(), QStringLiteral("Rs. 3120"));
    // The address card names no delivery area.
    EXPECT_EQ(window()->findChild<QLabel*>(QStringLiteral("checkoutArea")), nullptr);
    ASSERT_TRUE(find<QLabel>(QStringLiteral("checkoutPaymentMethod")) && find<QLabel>(QStringLiteral("checkoutPaymentAmount")));
    EXPECT_EQ(find<QLabel>(QStringLiteral("checkoutPaymentMethod"))->text(), QStringLiteral("Cash"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("checkoutPaymentAmount"))->text(), QStringLiteral("Rs. 3120"));
    // Looks for any radio button whose name marks it as a payment choice. The page names the
    // method instead of asking for it.
    for (auto* choice : window()->findChildren<QRadioButton*>())
        EXPECT_FALSE(choice->objectName().startsWith(QStringLiteral("payment_")))
            << "no payment choice is offered: " << choice->text().toStdString();
    screenshot(QStringLiteral("storefront_checkout"));

    // Off the large screen the last look is a page of its own, over the checkout.
    AppPages::install(navigator().routes(), {storefrontFeature()});
    // The routes are installed just above, so that the press can open the last look as a page by
    // its name.
    click(QStringLiteral("placeOrderButton"));
    // Two seconds of the countdown are let go by. It starts at 5, as another test shows, so the
    // button must say 3 by now.
    settle(std::chrono::milliseconds(2000));
    EXPECT_EQ(navigator().currentRoute(), Routes::MORVESSA_SFR_PRE_ORDER_CONFIRMATION_MOB);
    ASSERT_NE(find<QPushButton>(QStringLiteral("confirmModify")), nullptr);
    EXPECT_EQ(find<QPushButton>(QStringLiteral("confirmModify"))->text(), QStringLiteral("Modify (3)"));
    // While the last look is open the button under it stays off, so the same order cannot be
    // started twice.
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("placeOrderButton"))->isEnabled());
    screenshot(QStringLiteral("storefront_confirmation"));
    click(QStringLiteral("confirmModify"));
    // Well past the end of the countdown, had it gone on. "Modify" has to stop it: the empty list
    // of requests at the end shows that the order was not sent after all.
    settle(std::chrono::milliseconds(6000));
    EXPECT_NE(navigator().currentRoute(), Routes::MORVESSA_SFR_PRE_ORDER_CONFIRMATION_MOB) << "Modify closes the page";
    EXPECT_TRUE(find<QPushButton>(QStringLiteral("placeOrderButton"))->isEnabled()) << "Modify gives the button back";
    EXPECT_TRUE(backend().requests().empty()) << "nothing was placed";
}

// While the back end gives the order its number (it does so as it takes the order), the whole
// checkout waits under a dark layer saying "Please wait..." that takes every tap; once the
// answer is in the layer goes, and the head names the number when the order was taken.
TEST_F(StorefrontScreens, TheCheckoutWaitsUnderItsCoverWhileTheOrderGetsItsNumber)
{
    // The order of things is what this test is about: the page is covered while the request is on
    // its way, and is free again when the answer has come. To look at it in between, the test's
    // back end holds the answer until it is told to let go.
    window()->setFixedSize(QSize(390, 844));
    // The checkout's requests go to this test's back end.
    const QString rootBefore = UrlContants::V1_BASE();
    ASSERT_TRUE(UrlContants::rebindFromApiRoot(backend().baseUrl() + QStringLiteral("/api")));
    // Dropped so that the client is made again with the new address. One made earlier could go on
    // sending to the old one.
    remote::V1DioClient::instance().reset();
    // Restores the program's address when the test is left, by whichever way. A failed assertion
    // returns at once, and the tests after it would otherwise talk to a back end that is gone.
    struct RootBack {
        QString root;
        ~RootBack()
        {
            // The base that was read includes the version part, as in "/api/v1", while the call
            // takes the root without it. Cutting three characters, the "/v1", gives back the root
            // it was built from.
            UrlContants::rebindFromApiRoot(root.chopped(3));
            remote::V1DioClient::instance().reset();
        }
    } rootBack{rootBefore};
    // One order accepted and one refused. The head shows the number padded to six figures, so 42
    // is written 000042; after a refusal it keeps its empty form.
    const struct {
        const char* name;
        int status;
        std::string reply;
        const char* header;
        bool placed;
    } rows[] = {
        {"taken as number 42", 200,
         R"({"success":true,"data":{"id":"usr-customer-004_biz-demo-001_42","serialNo":42,"orderType":"ONLINE","currentState":"PENDING"}})",
         "Order #: 000042", true},
        {"refused", 500, R"({"success":false,"error":{"code":"INTERNAL","message":"Server down"}})", "Order #: ", false},
    };
    // The placement is answered with the current row's reply, and only once the test has looked
    // at the waiting page.
    struct Answer {
        // The handler waits while the test goes on, so the two run on different threads and share
        // these fields through the lock.
        std::mutex lock;
        std::shared_future<void> released;
        int status = 200;
        std::string reply;
    };
    // Held by a shared pointer, because the handler stays registered with the back end and keeps
    // its copy beyond this scope.
    auto answer = std::make_shared<Answer>();
    backend().onRequest("POST", "/api/v1/storefront/orders", [answer](const testsupport::RecordedRequest&) {
        // The future is copied out under the lock and waited on without it. Waiting with the lock
        // held would keep the test from touching the answer for as long as the request is open.
        std::shared_future<void> released;
        {
            std::lock_guard<std::mutex> hold(answer->lock);
            released = answer->released;
        }
        // Bounded, so a test that fails before it gives the sign cannot leave the back end waiting
        // for ever.
        released.wait_for(std::chrono::seconds(60));
        // The lock is taken anew to read the status and the text that belong to the current row.
        std::lock_guard<std::mutex> hold(answer->lock);
        return testsupport::ScriptedReply::json(answer->status, answer->reply);
    });
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from an empty order, since the first one was placed. After the reset the
        // restaurant, the receiver and the delivery type have to be set again, just as the fixture
        // does it.
        OnlineOrderUtil::reset();
        OnlineOrderUtil::getInstance().onlineBusiness = restaurant();
        OnlineOrderUtil::getInstance().orderInProgress.update([](OnlineOrderUtil::OrderBox& box) {
            box.order.receiverInfo.id = QStringLiteral("usr-customer-004");
            box.order.deliveryType = QStringLiteral("HOME_DELIVERY");
        });
        StorefrontCart().quickAdd(product("prd-001", "Classic Beef Burger", 650, "cat-burgers"));
        // The checkout asks for this context as well. It gets an empty answer with no linked
        // users, so that the placement is the request which is held back.
        backend().on("GET", "/api/v1/checkout/context",
                     testsupport::ScriptedReply::json(200, R"({"success":true,"data":{"LinkedUsers":[]}})"));
        // A promise can be fulfilled once, so each row needs one of its own. Its future is shared,
        // because the handler takes a copy of it.
        auto release = std::make_shared<std::promise<void>>();
        {
            std::lock_guard<std::mutex> hold(answer->lock);
            answer->released = release->get_future().share();
            answer->status = row.status;
            answer->reply = row.reply;
        }
        // Made after the reset, so that it reads this row's order and not the placed one.
        auto checkout = std::make_shared<MorvessaSfrRestaurantsCheckoutMobController>(source, restaurant());
        ShippingAddress address = ShippingAddress::empty();
        address.fullName = QStringLiteral("Demo Customer");
        address.contactNo = QStringLiteral("+923001110004");
        address.address = QStringLiteral("House 12, Street 5, F-7/2, Islamabad");
        address.latitude = QStringLiteral("33.7296");
        address.longitude = QStringLiteral("73.0553");
        ASSERT_TRUE(testsupport::await(checkout->setAddress(address)));
        QWidget* page = showPage([checkout] { return new MorvessaSfrRestaurantsCheckoutMobView(checkout); });
        settle();
        // This row's page, not the one the last row left behind.
        const auto on = [page](const char* name) { return page->findChild<QWidget*>(QString::fromLatin1(name)); };
        auto* cover = dynamic_cast<kit::BusyCover*>(on("checkoutWaitCover"));
        auto* number = qobject_cast<QLabel*>(on("checkoutOrderNumber"));
        // The casts give null for a missing or different widget, so this one line covers all three
        // lookups before they are used.
        ASSERT_TRUE(page && cover && number);
        EXPECT_FALSE(cover->isVisible()) << "nothing to wait for yet";
        EXPECT_EQ(number->text(), QStringLiteral("Order #: "));

        // The press in two halves: this one checks the order and must let it pass, the next one
        // starts the placement. Calling them directly leaves out the countdown of the last look.
        ASSERT_TRUE(checkout->handleCheckoutClicked());
        // Kept and not awaited yet. The placement is now in flight, and its result is asked for
        // after the waiting page has been looked at.
        auto placing = checkout->selectPaymentMode();
        // Waits for the cover, not for a length of time, as the request has first to make its way
        // through the event loop.
        ASSERT_TRUE(testsupport::waitUntil([&] { return cover->isVisible(); })) << "the page waits while the number comes";
        EXPECT_EQ(cover->geometry(), page->rect()) << "over the whole page";
        ASSERT_TRUE(cover->caption());
        EXPECT_EQ(cover->caption()->text(), QStringLiteral("Please wait..."));
        // A fill of low lightness, whatever its transparency: the page beneath shows through
        // darkened.
        EXPECT_LT(cover->fill().lightness(), 60) << "a dark layer";
        // A tap anywhere on the page lands on the layer, the head's close and the address's edit included.
        for (const char* under : {"checkoutBack", "checkoutChangeAddress", "checkoutSeeSummary", "checkoutInstructions"}) {
            auto* control = on(under);
            ASSERT_TRUE(control) << under;
            // childAt gives the topmost child at a point, which is what a tap would meet. The
            // cover or something lying on it, such as its caption, both count as covered.
            QWidget* hit = page->childAt(control->mapTo(page, control->rect().center()));
            EXPECT_TRUE(hit == cover || cover->isAncestorOf(hit)) << under << " is reachable under the layer";
        }
        screenshot(QString::fromLatin1(row.placed ? "storefront_checkout_waiting_phone" : "storefront_checkout_waiting_refused_phone"));
        // Lets the back end answer. Until this line the handler is still waiting, so the
        // screenshot above shows the true waiting state.
        release->set_value();
        // If the placement never finished there is no value, and the opposite of the expected
        // result is put in its place, so a time-out fails in both rows.
        EXPECT_EQ(testsupport::await(std::move(placing)).value_or(!row.placed), row.placed);
        settle();
        EXPECT_FALSE(cover->isVisible()) << "the answer is in";
        EXPECT_EQ(number->text(), QString::fromLatin1(row.header));
        // On again after a refusal as well as after an accepted order, so the customer can have
        // another try.
        EXPECT_EQ(checkout->placeOrderEnabled.value(), true);
        // One press, one order: the placement must not be sent a second time after the server's
        // error.
        EXPECT_EQ(backend().requestsTo("POST", "/api/v1/storefront/orders").size(), 1u);
        // Forgets this row's requests, so that the next row counts its own from zero.
        backend().clearRequests();
    }
    StorefrontCart().clear();
}

// The cart's and the checkout's heads answer the pointer (their fill and border change, their
// size does not), their cross is the kit's close icon at 15, and the order pages draw every mark
// beside their words as one of the kit's icons, never as a character.
TEST_F(StorefrontScreens, TheOrderPagesHeadsAnswerThePointerAndTheirMarksAreIcons)
{
    // Runs over four pages with one table. What is wanted of a page is in its row, and a page
    // without an order head skips the part about the pointer.
    window()->setFixedSize(QSize(390, 844));
    StorefrontCart().quickAdd(product("prd-001", "Classic Beef Burger", 650, "cat-burgers"));
    auto cart = std::make_shared<CartSelectedItemsMobController>();
    auto checkout = std::make_shared<MorvessaSfrRestaurantsCheckoutMobController>(source, restaurant());
    ShippingAddress address = ShippingAddress::empty();
    address.fullName = QStringLiteral("Demo Customer");
    address.contactNo = QStringLiteral("+923001110004");
    address.address = QStringLiteral("House 12, Street 5, F-7/2, Islamabad");
    ASSERT_TRUE(testsupport::await(checkout->setAddress(address)));
    // The last look is built on the checkout's controller, as it shows that order and hands the
    // decision back to it.
    auto confirmation = std::make_shared<PreOrderConfirmationMobController>(checkout);
    auto details = std::make_shared<AddUpdateDeliveryInstructionsMobController>(address);
    const struct {
        const char* name;
        std::function<QWidget*()> page;
        const char* head;  // empty: the page has no order head
        const char* close;
        std::vector<const char*> marks;   // labels holding an icon
        std::vector<const char*> buttons; // buttons showing an icon beside (or instead of) words
    } pages[] = {
        {"cart", [cart] { return new CartSelectedItemsMobView(cart); }, "cartHeader", "cartBack", {"cartDeliveryIcon"},
         {"cartApplyVoucher"}},
        {"checkout", [checkout] { return new MorvessaSfrRestaurantsCheckoutMobView(checkout); }, "checkoutHeader",
         "checkoutBack",
         {"checkoutPaymentTitleIcon", "checkoutPaymentMethodIcon", "checkoutItemsTitleIcon", "checkoutInstructionsTitleIcon"},
         {"checkoutChangeAddress"}},
        {"last look", [confirmation] { return new PreOrderConfirmationMobView(confirmation); }, "", "",
         {"confirmReceiptIcon", "confirmLocationIcon"}, {}},
        {"delivery details", [details] { return new AddUpdateDeliveryInstructionsMobView(details, [](const ShippingAddress&) {}); },
         "", "", {"deliveryAddressIcon"}, {"deliveryDetailsBack", "label_Home", "label_Work", "label_Other"}},
    };
    // Each page is built by its own function at its turn, so that it lies on top when its parts
    // are looked up.
    for (const auto& row : pages) {
        SCOPED_TRACE(row.name);
        QWidget* page = showPage(row.page);
        settle();
        ASSERT_TRUE(page);
        // Collects the texts on the page that hold a pictograph and expects none. A mark drawn as
        // a character could come out differently with each system's fonts.
        EXPECT_EQ(testsupport::pictographTexts(page), QStringList());
        for (const char* name : row.marks) {
            auto* mark = find<QLabel>(QString::fromLatin1(name));
            ASSERT_TRUE(mark) << name;
            EXPECT_FALSE(mark->pixmap().isNull()) << name;
        }
        for (const char* name : row.buttons) {
            auto* button = find<QPushButton>(QString::fromLatin1(name));
            ASSERT_TRUE(button) << name;
            EXPECT_FALSE(button->icon().isNull()) << name;
        }
        // An empty name means there is no head to test on this page, so the rest of the turn does
        // not apply.
        if (!*row.head)
            continue;
        auto* close = find<QPushButton>(QString::fromLatin1(row.close));
        ASSERT_TRUE(close);
        EXPECT_TRUE(close->text().isEmpty());
        EXPECT_FALSE(close->icon().isNull());
        // The mark's size is that of the icon; the button around it may well be larger.
        EXPECT_EQ(close->iconSize(), QSize(15, 15));
        auto* head = dynamic_cast<CustomHoverCard*>(find<QWidget>(QString::fromLatin1(row.head)));
        ASSERT_TRUE(head) << "the head is a card that answers the pointer";
        // At rest first: the page may open under the pointer.
        QHoverEvent away(QEvent::HoverLeave, QPointF(-1, -1), QPointF(-1, -1), QPointF(20, 20));
        // Sent straight to the head, so the real pointer's place does not matter. The pause after
        // it lets a running change of colour come to its end before the resting colours are taken.
        QApplication::sendEvent(head, &away);
        settle(std::chrono::milliseconds(400));
        // Everything later is compared with these values instead of with fixed colours, so the
        // test holds in any look.
        const QColor resting = head->currentBackground();
        const QSize size = head->size();
        ASSERT_TRUE(head->currentBorder());
        const QColor restingBorder = head->currentBorder()->color;
        EXPECT_TRUE(head->currentShadows().empty()) << "no shadow";
        const struct {
            QEvent::Type event;
            bool hovered;
        } moves[] = {{QEvent::HoverEnter, true}, {QEvent::HoverLeave, false}};
        // Enter, then leave: the first must change both colours, the second must bring back
        // exactly the resting ones. Scale and size are to stay the same in both states.
        for (const auto& move : moves) {
            QHoverEvent event(move.event, QPointF(20, 20), QPointF(20, 20), QPointF(-1, -1));
            QApplication::sendEvent(head, &event);
            settle(std::chrono::milliseconds(400));
            EXPECT_EQ(head->hovered(), move.hovered);
            // The two sides are truth values. Hovered asks for a difference from rest, not hovered
            // asks for none, which is why one line serves both moves.
            EXPECT_EQ(head->currentBackground() != resting, move.hovered) << "the fill";
            ASSERT_TRUE(head->currentBorder());
            EXPECT_EQ(head->currentBorder()->color != restingBorder, move.hovered) << "the border";
            EXPECT_DOUBLE_EQ(head->currentScale(), 1.0) << "the head keeps its size";
            EXPECT_EQ(head->size(), size);
            if (move.hovered)
                screenshot(QStringLiteral("storefront_%1_head_hovered_phone").arg(QString::fromLatin1(row.head)));
        }
    }
    StorefrontCart().clear();
}

// The cart's and the checkout's pages on the phone: the head (close, "Cart", the restaurant), the
// order's steps, the summary rows, and the foot with the total, "See summary" (which tints the
// summary for 3 seconds after its first tap) and the page's main button. The checkout lists each
// line at its unit price with its options, and under it what was chosen.
TEST_F(StorefrontScreens, TheCartAndTheCheckoutPagesShowTheirHeadStepsSummaryAndFoot)
{
    // The longest walk of all: one order is followed through the cart, the checkout and the last
    // look, with its sums worked out once below. The tax is off, so the totals are plain
    // additions.
    window()->setFixedSize(QSize(390, 844));
    // The storefront's shared address choice is kept in the program's box.
    QTemporaryDir dir;
    InMemorySecureStore keys;
    // The box is opened before the first page is made, as the pages read and write the shared
    // address through it.
    ASSERT_TRUE(testsupport::openTestBox(keys, dir.path() + QStringLiteral("/appdata")));
    OnlineOrderUtil::getInstance().onlineBusiness.name = QStringLiteral("Demo Grill House");
    OnlineOrderUtil::getInstance().orderInProgress.update([](OnlineOrderUtil::OrderBox& box) {
        // With this off the total's name is "Total" on both pages, without the words on tax.
        box.order.cart.izTaxAppliedOnProducts = false;
        box.order.paymentMethod = QStringLiteral("CASH");
    });
    StorefrontCart cart;
    cart.quickAdd(product("prd-001", "Classic Beef Burger", 650, "cat-burgers"));
    cart.quickAdd(product("prd-001", "Classic Beef Burger", 650, "cat-burgers"));
    // 1,550 + 120 for the roll + 2 × 30 for the garlic sauces = 1,730. Two burgers add 1,300, so
    // the subtotal is 3,030, and the delivery of 150 makes 3,180 at the checkout.
    Product t = tikka();
    OptionGroup serving = t.optionGroups.front();
    serving.options = {option("serve-roll", "Roll paratha", 120)};
    serving.options.front().isSelected = true;
    OptionGroup sauces;
    sauces.id = QStringLiteral("og-018-sauces");
    OptionItem garlic = option("sauce-garlic", "Garlic sauce", 30);
    garlic.isSelected = true;
    // A choice may be taken more than once. The line then shows the count and the amount for all
    // of them: 2 and Rs. 60.
    garlic.quantity = 2;
    OptionItem mint = option("sauce-mint", "Mint chutney", 40);
    mint.isSelected = true;
    // Free wins over the price of 40: the choice is listed as "(Free)" and adds nothing to the
    // sum.
    mint.isFree = true;
    // Selected but not available. It must vanish from the line's details and from its price alike.
    OptionItem gone = option("sauce-chilli", "Chilli sauce", 25, false);
    gone.isSelected = true;
    sauces.options = {garlic, mint, gone};
    // The note is given with a space at each end, and the pages are expected to show it without
    // them.
    cart.addConfigured({t, {serving, sauces}, 1, QStringLiteral(" extra chutney ")});

    // Gives a marker text for a missing label, so that the comparison fails with a readable
    // message instead of a crash.
    const auto labelText = [this](const char* name) {
        auto* l = find<QLabel>(QString::fromLatin1(name));
        return l ? l->text() : QStringLiteral("<none>");
    };
    // Reads a property which the page sets on each step, so the test does not have to judge
    // colours. A missing step counts as not reached. The cart is at the second of three steps, the
    // checkout at the third.
    const auto reached = [this](const char* page) {
        std::vector<bool> steps;
        auto* holder = find<QWidget>(QString::fromLatin1(page));
        for (int i = 1; i <= 3; ++i) {
            auto* step = holder ? holder->findChild<QLabel*>(QStringLiteral("orderStep%1").arg(i)) : nullptr;
            steps.push_back(step && step->property("reached").toBool());
        }
        return steps;
    };
    // All the label texts inside a card, in the order they were made. The checks look for a word
    // among them, so a further label in the card does no harm.
    const auto namesIn = [this](const char* card) {
        QStringList names;
        if (auto* holder = find<QWidget>(QString::fromLatin1(card)))
            for (auto* l : holder->findChildren<QLabel*>())
                names << l->text();
        return names;
    };
    const auto highlighted = [this](const char* card) { return find<QWidget>(QString::fromLatin1(card))->property("sfHighlighted").toBool(); };

    // Without a delivery estimate the cart says "Standard"; with one, the area's estimate.
    for (const bool estimate : {false, true}) {
        // The case without an estimate comes first and carries the full set of checks; the second
        // one is there for the delivery line alone.
        SCOPED_TRACE(estimate ? "with an estimate" : "without an estimate");
        // The area is set on the program's shared address controller before the cart is made. An
        // empty id stands for no area chosen.
        CustomBaseController::instance()->shippingAddressController()->selectedAreaInfo.set(jsonio::JsonMap(
            boost::json::parse(estimate ? R"({"id":"003","estimatedDeliveryTime":"30-40","deliveryTimeType":"03"})" : R"({"id":""})")
                .as_object()));
        auto cartController = std::make_shared<CartSelectedItemsMobController>();
        showPage([cartController] { return new CartSelectedItemsMobView(cartController); });
        settle();
        EXPECT_EQ(labelText("cartDeliveryTime"), estimate ? QStringLiteral("Standard (30-40 Minutes)") : QStringLiteral("Standard"));
        // What follows does not depend on the estimate, so it is gone through once.
        if (estimate)
            continue;
        EXPECT_TRUE(namesIn("cartHeader").contains(QStringLiteral("Cart")));
        EXPECT_EQ(labelText("cartRestaurant"), QStringLiteral("Demo Grill House"));
        EXPECT_EQ(reached("cartSteps"), (std::vector<bool>{true, true, false}));
        const QStringList rows = namesIn("cartSummary");
        for (const char* row : {"Sub Total", "Discount", "Delivery"})
            EXPECT_TRUE(rows.contains(QString::fromLatin1(row))) << row;
        EXPECT_EQ(labelText("cartTotalName"), QStringLiteral("Total")) << "no tax on this restaurant";
        // 1,300 for the burgers and 1,730 for the tikka. The charge for the delivery is in a row
        // of its own.
        EXPECT_EQ(labelText("cartSubtotal"), QStringLiteral("Rs. 3030"));
        EXPECT_EQ(find<QPushButton>(QStringLiteral("proceedToCheckout"))->text(), QStringLiteral("Confirm payment and address"));
        screenshot(QStringLiteral("storefront_cart_page_phone"));
        // The timing: a tap at 0, a second one at 1.0 s, still marked at 2.9 s, plain at 3.1 s. If
        // the second tap started the time anew, the mark would last until 4.0 s and the last check
        // would fail.
        click(QStringLiteral("cartSeeSummary"));
        EXPECT_TRUE(highlighted("cartSummary"));
        settle(std::chrono::milliseconds(1000));
        click(QStringLiteral("cartSeeSummary"));
        settle(std::chrono::milliseconds(1900));
        EXPECT_TRUE(highlighted("cartSummary"));
        settle(std::chrono::milliseconds(200));
        EXPECT_FALSE(highlighted("cartSummary")) << "3 seconds after the first tap, the second one notwithstanding";
    }

    // From here on the same cart is shown by the checkout, with the fixture's restaurant and its
    // delivery area.
    auto checkout = std::make_shared<MorvessaSfrRestaurantsCheckoutMobController>(source, restaurant());
    ShippingAddress address = ShippingAddress::empty();
    address.fullName = QStringLiteral("Demo Customer");
    address.contactNo = QStringLiteral("+923001110004");
    address.address = QStringLiteral("House 12, Street 5, F-7/2, Islamabad");
    address.latitude = QStringLiteral("33.7296");
    address.longitude = QStringLiteral("73.0553");
    ASSERT_TRUE(testsupport::await(checkout->setAddress(address)));
    showPage([checkout] { return new MorvessaSfrRestaurantsCheckoutMobView(checkout); });
    settle();
    EXPECT_TRUE(namesIn("checkoutHeader").contains(QStringLiteral("Cart")));
    EXPECT_EQ(labelText("checkoutRestaurant"), restaurant().name);
    EXPECT_EQ(labelText("checkoutOrderNumber"), QStringLiteral("Order #: ")) << "the number comes with the placed order";
    EXPECT_EQ(reached("checkoutSteps"), (std::vector<bool>{true, true, true}));
    // The labels repeat once for each line under one name, so they are collected into lists and
    // compared whole. That way their number and their order are checked as well.
    QStringList lines, prices, details;
    for (auto* l : window()->findChildren<QLabel*>(QStringLiteral("checkoutLine")))
        lines << l->text();
    for (auto* l : window()->findChildren<QLabel*>(QStringLiteral("checkoutLinePrice")))
        prices << l->text();
    for (auto* l : window()->findChildren<QLabel*>(QStringLiteral("checkoutLineDetails")))
        details << l->text();
    EXPECT_EQ(lines, (QStringList{"2 X Classic Beef Burger", "1 X Chicken Tikka"}));
    // One unit each: 1,550 with the roll (120) and two garlic sauces (2 × 30); the free chutney and
    // the sauce that cannot be had add nothing.
    EXPECT_EQ(prices, (QStringList{"Rs. 650", "Rs. 1730"}));
    EXPECT_EQ(details, (QStringList{QStringLiteral(" × If not available: Remove it from my order"),
                                    QStringLiteral(" × 1 Roll paratha (Rs. 120)\n × 2 Garlic sauce (Rs. 60)\n × 1 Mint chutney "
                                                   "(Free)\n × Special: extra chutney\n × If not available: Remove it from my order")}))
        << details.join(QStringLiteral(" | ")).toStdString();
    const QStringList rows = namesIn("checkoutSummary");
    for (const char* row : {"Sub Total", "Discount", "Delivery"})
        EXPECT_TRUE(rows.contains(QString::fromLatin1(row))) << row;
    EXPECT_EQ(labelText("checkoutSubtotal"), QStringLiteral("Rs. 3030"));
    EXPECT_EQ(labelText("checkoutDelivery"), QStringLiteral("Rs. 150"));
    EXPECT_EQ(labelText("checkoutDiscount"), QStringLiteral("Rs. 0"));
    // 3,030 + 150 = 3,180, with no discount and no tax.
    EXPECT_EQ(labelText("checkoutTotal"), QStringLiteral("Rs. 3180")) << "3,030 and 150 for the delivery";
    EXPECT_EQ(labelText("checkoutTotalName"), QStringLiteral("Total"));
    auto* notes = find<QPlainTextEdit>(QStringLiteral("checkoutInstructions"));
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->placeholderText(),
              QStringLiteral("Please let us know if you are allergic to anything or if we need to avoid anything"));
    // Set at once as a long text, so the limit has to hold for pasted text and not just for single
    // keys. The counter reads 250/250 after it.
    notes->setPlainText(QString(251, QLatin1Char('a')));
    EXPECT_EQ(notes->toPlainText().size(), 250) << "a 251st character is refused";
    EXPECT_EQ(labelText("checkoutInstructionsCount"), QStringLiteral("250/250"));
    // Taken out again before the picture is made and before the last look is shown.
    notes->clear();
    screenshot(QStringLiteral("storefront_checkout_page_phone"));
    // One tap this time, and 3.1 s is enough for the mark to be gone.
    click(QStringLiteral("checkoutSeeSummary"));
    EXPECT_TRUE(highlighted("checkoutSummary"));
    settle(std::chrono::milliseconds(3100));
    EXPECT_FALSE(highlighted("checkoutSummary"));

    // The last look: the card with the restaurant and the address, each line's count, name and
    // what was chosen under it as bullets, the total, and "Looks good" over "Modify (5)".
    auto confirmation = std::make_shared<PreOrderConfirmationMobController>(checkout);
    showPage([confirmation] { return new PreOrderConfirmationMobView(confirmation); });
    settle();
    EXPECT_EQ(labelText("confirmTitle"), QStringLiteral("Placing your order..."));
    EXPECT_EQ(labelText("confirmRestaurant"), restaurant().name);
    EXPECT_EQ(labelText("confirmAddress"), address.address);
    // The same lists as at the checkout, in the last look's wording: "2×" for the count and a dash
    // in front of each detail.
    QStringList counts, titles, bullets;
    for (auto* l : window()->findChildren<QLabel*>(QStringLiteral("confirmCount")))
        counts << l->text();
    for (auto* l : window()->findChildren<QLabel*>(QStringLiteral("confirmLine")))
        titles << l->text();
    for (auto* l : window()->findChildren<QLabel*>(QStringLiteral("confirmLineDetails")))
        bullets << l->text();
    EXPECT_EQ(counts, (QStringList{"2×", "1×"}));
    EXPECT_EQ(titles, (QStringList{"Classic Beef Burger", "Chicken Tikka"}));
    EXPECT_EQ(bullets, (QStringList{QStringLiteral("- If not available: Remove it from my order"),
                                    QStringLiteral("- 1 Roll paratha (Rs. 120)\n- 2 Garlic sauce (Rs. 60)\n- 1 Mint chutney (Free)\n"
                                                   "- Special: extra chutney\n- If not available: Remove it from my order")}))
        << bullets.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(namesIn("confirmCard").contains(QStringLiteral("Total amount")));
    EXPECT_EQ(labelText("confirmTotal"), QStringLiteral("Rs. 3180")) << "the checkout's total as it reads it";
    auto* good = find<QPushButton>(QStringLiteral("confirmLooksGood"));
    auto* modify = find<QPushButton>(QStringLiteral("confirmModify"));
    ASSERT_TRUE(good && modify);
    // Nothing has run yet but the opening, so the countdown still stands at its start of 5
    // seconds.
    EXPECT_EQ(modify->text(), QStringLiteral("Modify (5)"));
    // The places are compared in the window's coordinates: the button to go on with lies above the
    // one to change the order.
    EXPECT_LT(good->mapTo(window(), QPoint(0, 0)).y(), modify->mapTo(window(), QPoint(0, 0)).y()) << "Looks good comes first";
    EXPECT_EQ(good->width(), modify->width()) << "both across the foot";
    screenshot(QStringLiteral("storefront_confirmation_page_phone"));
    CustomBaseController::instance()->shippingAddressController()->selectedAreaInfo.set(
        jsonio::JsonMap(boost::json::parse(R"({"id":""})").as_object()));
    // Closes the box, whose directory goes away with this test. The area was set back just before,
    // since the shared controller lives on.
    HiveServiceProbe::reset();
}

// The phone cart's lines lie whole in the page, which scrolls between the fixed head and foot;
// each line's choices are drawn one text line each, and a line with more of them is taller so
// that none is cut or drawn over the quantity box.
TEST_F(StorefrontScreens, ThePhoneCartsLinesScrollWithThePageAndShowEveryChoiceOnItsOwnLine)
{
    // Looks at the geometry of the lines, which are drawn by a delegate and are not widgets. Their
    // rectangles come from the list for the row, and from the view's own function for the parts
    // inside it.
    window()->setFixedSize(QSize(390, 844));
    OnlineOrderUtil::getInstance().onlineBusiness.name = QStringLiteral("Demo Grill House");
    StorefrontCart cart;
    cart.quickAdd(product("prd-001", "Classic Beef Burger", 650, "cat-burgers"));
    // Configured like this, the tikka has four lines of choices: the roll, the garlic sauce, the
    // mint chutney and the note. The burgers have none, which gives the plain row to compare with.
    Product t = tikka();
    OptionGroup serving = t.optionGroups.front();
    serving.options = {option("serve-roll", "Roll paratha", 120)};
    serving.options.front().isSelected = true;
    OptionGroup sauces;
    sauces.id = QStringLiteral("og-018-sauces");
    OptionItem garlic = option("sauce-garlic", "Garlic sauce", 30);
    garlic.isSelected = true;
    garlic.quantity = 2;
    OptionItem mint = option("sauce-mint", "Mint chutney", 40);
    mint.isSelected = true;
    mint.isFree = true;
    sauces.options = {garlic, mint};
    cart.addConfigured({t, {serving, sauces}, 1, QStringLiteral("extra chutney")});
    // Four products with different ids, so they become four lines and do not join into one. With
    // the first burger and the tikka that makes six rows.
    for (int i = 0; i < 4; ++i)
        cart.quickAdd(product(QStringLiteral("prd-10%1").arg(i).toLatin1().constData(), "Zinger Burger", 700, "cat-burgers"));

    auto controller = std::make_shared<CartSelectedItemsMobController>();
    showPage([controller] { return new CartSelectedItemsMobView(controller); });
    settle();
    auto* list = find<QListView>(QStringLiteral("cartLines"));
    auto* scroll = find<QScrollArea>(QStringLiteral("cartScroll"));
    ASSERT_TRUE(list && scroll);
    ASSERT_EQ(list->model()->rowCount(), 6);
    // Ancestry tells what scrolls: a widget inside the scroll area's content moves with it, while
    // the head and the button at the foot must lie outside.
    EXPECT_TRUE(scroll->widget()->isAncestorOf(list)) << "the lines scroll with the page";
    for (const char* fixed : {"cartHeader", "proceedToCheckout"})
        EXPECT_FALSE(scroll->widget()->isAncestorOf(find<QWidget>(QString::fromLatin1(fixed)))) << fixed << " stays put";

    // Every row lies inside the list's own viewport: the list never scrolls by itself.
    EXPECT_EQ(list->verticalScrollBar()->maximum(), 0);
    int rowsHeight = 0;
    for (int row = 0; row < 6; ++row) {
        const QRect at = list->visualRect(list->model()->index(row, 0));
        EXPECT_TRUE(list->viewport()->rect().contains(at)) << "row " << row;
        rowsHeight += at.height();
    }
    // The frame is drawn around the viewport, above and below, so it is added twice to the rows'
    // heights. A list that is any taller would leave a gap before the summary.
    EXPECT_EQ(list->height(), rowsHeight + 2 * list->frameWidth()) << "as tall as its rows, no taller";
    // Makes sure that there is something to scroll. In a window taller than the cart the check on
    // the page's scroll bar would fail for no fault of the layout.
    EXPECT_GT(rowsHeight, scroll->viewport()->height()) << "the cart is longer than the window, so the page scrolls";
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);

    // A plain line has no choices; the tikka has four (its serving, two sauces, the instructions),
    // each of which gets its line above the quantity box.
    using C = CartSelectedItemsMobView::LineControl;
    // The distance from one line of text to the next in the list's font. Four choices need at
    // least four times this height.
    const int lineSpacing = QFontMetrics(list->font()).lineSpacing();
    const struct {
        int row;
        int choiceLines;
    } cases[] = {{0, 0}, {1, 4}};
    // Row 0 is the plain burger. Its height is used twice more: the tikka's must exceed it, and it
    // is what the list loses when a plain line is deleted.
    const QRect plainRow = list->visualRect(list->model()->index(0, 0));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const QRect rowRect = list->visualRect(list->model()->index(c.row, 0));
        // Asks the view where it draws and takes clicks, so the test does not repeat the layout's
        // numbers.
        const QRect choices = CartSelectedItemsMobView::controlRect(rowRect, C::choices);
        EXPECT_GE(choices.height(), c.choiceLines * lineSpacing) << "every choice has its own line";
        for (const C control : {C::minus, C::plus, C::name})
            EXPECT_FALSE(choices.intersects(CartSelectedItemsMobView::controlRect(rowRect, control))) << int(control);
        EXPECT_TRUE(rowRect.contains(choices));
    }
    // Rows are allowed to differ in height. A list with one height for all of them would cut the
    // tikka's choices.
    EXPECT_GT(list->visualRect(list->model()->index(1, 0)).height(), plainRow.height()) << "the tikka's row grows for its choices";

    // A line deleted (and the question answered yes): the list shrinks by its row and still
    // shows every row whole.
    const int before = list->height();
    // The controller asks before it deletes, through this replaceable function. Here the answer is
    // yes without a dialog being shown.
    controller->confirmDelete = []() -> QCoro::Task<bool> { co_return true; };
    // The last line is one of the plain burgers, so the expected loss of height is that of a plain
    // row. Deleting the tikka would take off more.
    fw::spawn(controller->handleDeleteClick(controller->lines.value().back().id), QStringLiteral("test.delete"));
    settle();
    ASSERT_EQ(list->model()->rowCount(), 5);
    EXPECT_EQ(list->height(), before - plainRow.height());
    EXPECT_EQ(list->verticalScrollBar()->maximum(), 0);
    screenshot(QStringLiteral("storefront_cart_page_lines_phone"));

    // "See summary" lays the tint over the summary's ground (under its rows), whole while the
    // summary is marked and gone again 3 s later.
    const auto tint = [this]() -> double {
        // A veil without an opacity effect, or no veil at all, gives -1, which matches neither of
        // the values expected below.
        auto* veil = find<QWidget>(QStringLiteral("cartSummary"))->findChild<QWidget*>(QStringLiteral("sfHighlightVeil"));
        auto* fade = veil ? qobject_cast<QGraphicsOpacityEffect*>(veil->graphicsEffect()) : nullptr;
        return fade ? fade->opacity() : -1.0;
    };
    click(QStringLiteral("cartSeeSummary"));
    auto* summary = find<QWidget>(QStringLiteral("cartSummary"));
    auto* veil = summary->findChild<QWidget*>(QStringLiteral("sfHighlightVeil"));
    ASSERT_TRUE(veil);
    // It covers the summary from edge to edge, and so it has to let the mouse through, which is
    // checked next.
    EXPECT_EQ(veil->geometry(), summary->rect());
    EXPECT_TRUE(veil->testAttribute(Qt::WA_TransparentForMouseEvents)) << "the summary's buttons stay pressable";
    // Among sibling widgets the first child lies lowest. At any later place the tint would be laid
    // over the figures.
    EXPECT_EQ(summary->children().indexOf(veil), 0) << "under the rows";
    EXPECT_DOUBLE_EQ(tint(), 1.0);
    settle(std::chrono::milliseconds(3100));
    // Fully transparent but still there: the veil is kept for the next tap and not removed.
    EXPECT_DOUBLE_EQ(tint(), 0.0);
}

// The delivery details' phone: the error under it goes once a number is typed again, and the
// example is written in the field's own format, so an example-shaped number fits it whole.
TEST_F(StorefrontScreens, TheDeliveryPhoneErrorClearsWhenFixedAndTheExampleFitsTheField)
{
    // The address already has a number, so the form opens without an error and the test has to
    // empty the field to get one.
    ShippingAddress address = ShippingAddress::empty();
    address.address = QStringLiteral("House 12, Street 5, F-7/2, Islamabad");
    address.contactNo = QStringLiteral("+923001110004");
    auto editor = std::make_shared<AddUpdateDeliveryInstructionsMobController>(address);
    showPage([editor] { return new AddUpdateDeliveryInstructionsMobView(editor, [](const ShippingAddress&) {}); });
    auto* phone = find<QLineEdit>(QStringLiteral("contactPhoneField"));
    auto* error = find<QLabel>(QStringLiteral("contactPhoneError"));
    auto* example = find<QLabel>(QStringLiteral("contactPhoneExample"));
    ASSERT_TRUE(phone && error && example);
    // The example is put together from the hint, so the two cannot differ in their grouping or
    // length.
    EXPECT_EQ(example->text(), QStringLiteral("e.g. ") + phone->placeholderText()) << "one format for the hint and the example";
    // Skips the five characters of "e.g. " and leaves the number as it would be typed.
    const QString shown = example->text().mid(5);
    // The limit counts spaces and dashes as well. If the example were longer than the limit, its
    // last figures could not be typed.
    EXPECT_EQ(shown.size(), phone->maxLength()) << "a number written like the example fits the field";

    phone->clear();
    click(QStringLiteral("deliveryDetailsSave"));
    settle();
    EXPECT_TRUE(error->isVisible()) << "an empty phone is said to be required";
    // A single figure is no whole number yet, but the message goes with the first key. Whether the
    // number will do is judged at the next save.
    type(QStringLiteral("contactPhoneField"), QStringLiteral("3"));
    settle();
    EXPECT_FALSE(error->isVisible()) << "the error goes once a number is typed";
}

// The delivery details sheet over the window, at 1280 x 800 and on the phone's windows: inside the
// window, and its entries, the phone's hint and its example whole inside the sheet.
TEST_F(StorefrontScreens, TheDeliveryDetailsSheetFitsThePhonesWindow)
{
    // An address without a number is enough here, since the sheet is measured and not saved.
    ShippingAddress address = ShippingAddress::empty();
    address.address = QStringLiteral("House 12, Street 5, F-7/2, Islamabad");
    for (const QSize size : {QSize(1280, 800), QSize(412, 860), QSize(390, 844)}) {
        SCOPED_TRACE(testing::Message() << "window " << size.width() << "x" << size.height());
        window()->setFixedSize(size);
        // A plain page for the sheet to lie over. One is shown at each size, so the sheet is
        // opened on a window that has already been laid out anew.
        showPage([] { return new QLabel(QStringLiteral("Checkout")); });
        // A new editor for each size, as the turn at 412 fills the fields with long texts.
        auto editor = std::make_shared<AddUpdateDeliveryInstructionsMobController>(address);
        (void)navigator().openDialog(
            [editor](const fw::RouteContext&) -> QWidget* {
                return new AddUpdateDeliveryInstructionsMobView(editor, [](const ShippingAddress&) {});
            },
            fw::PopupOptions{});
        settle();
        QWidget* sheet = find<QWidget>(QStringLiteral("AddUpdateDeliveryInstructionsMobView"));
        ASSERT_NE(sheet, nullptr);
        // The sheet's rectangle in the window. The parts below are measured against it, not
        // against the window, because a part may lie within the window and still be cut at the
        // sheet's edge.
        const QRect placed(sheet->mapTo(window(), QPoint()), sheet->size());
        EXPECT_TRUE(window()->rect().contains(placed))
            << "the sheet runs past the window: " << placed.width() << "x" << placed.height();
        for (const char* name : {"floorField", "streetNumberField", "contactPhoneField", "contactPhoneExample", "instructionField",
                                 "deliveryDetailsSave", "label_Other"}) {
            SCOPED_TRACE(name);
            QWidget* part = find<QWidget>(QString::fromLatin1(name));
            ASSERT_NE(part, nullptr);
            const QRect at(part->mapTo(window(), QPoint()), part->size());
            EXPECT_TRUE(placed.contains(at)) << "cut at the sheet's edge: " << at.x() << "+" << at.width();
        }
        auto* phone = find<QLineEdit>(QStringLiteral("contactPhoneField"));
        ASSERT_NE(phone, nullptr);
        // The hint's width in the field's own font. It leaves the inner margins out, so it is the
        // least that has to hold.
        EXPECT_LE(phone->fontMetrics().horizontalAdvance(phone->placeholderText()), phone->width()) << "the hint is cut";
        // Once is enough for the picture and for the limits, which do not depend on the width.
        if (size.width() == 412) {
            screenshot(QStringLiteral("storefront_delivery_details_phone"));
            // What the back end would refuse after Save (more than 500 characters) is stopped here.
            for (const char* name : {"floorField", "streetNumberField", "instructionField"}) {
                SCOPED_TRACE(name);
                auto* entry = find<QLineEdit>(QString::fromLatin1(name));
                ASSERT_NE(entry, nullptr);
                entry->clear();
                // Inserting passes through the field's length limit as typing does: 620 characters
                // go in and 500 stay.
                entry->insert(QString(620, QLatin1Char('s'))); // as a paste
                EXPECT_EQ(entry->text().size(), 500);
            }
        }
        // Takes the sheet off before the window changes size for the next turn.
        navigator().back();
        settle();
    }
}

// The tax row of the cart and of the checkout: named as the restaurant names its tax and shown
// only where the restaurant taxes its products. The cart words it in money, with a rate only where
// a line was charged it, and says under the totals whether the prices carry tax; the checkout
// gives the amount as a number with the rate it was charged at, and no such words.
struct TaxRow {
    // A row of the tax table. An empty cart text means that no tax row may be seen at all, and
    // then the name and the checkout's text are not looked at.
    const char* name;
    bool taxesProducts;
    bool lineTaxed;
    const char* taxType;
    const char* taxName;
    const char* cartTax; // empty: no tax row
    const char* checkoutTax;
    const char* totalName;
};

// Takes the fixture of the screen tests as it is and adds the parameter to it. The interface is
// used, not the class with the test in it, because the fixture is a test class already.
class TaxRows : public StorefrontScreens, public ::testing::WithParamInterface<TaxRow> {};

// Runs once for each row and walks the cart first and the checkout second, with the same order on
// both.
TEST_P(TaxRows, NameOnlyWhatWasCharged)
{
    const TaxRow& row = GetParam();
    // The row's settings go on the order before the page is made. The rate for cash is 16 in each
    // row, and so is the method, so the differences come from the two switches and the type of the
    // tax.
    OnlineOrderUtil::getInstance().orderInProgress.update([&row](OnlineOrderUtil::OrderBox& box) {
        box.order.paymentMethod = QStringLiteral("CASH");
        box.order.cart.izTaxAppliedOnProducts = row.taxesProducts;
        box.order.cart.taxType = QString::fromLatin1(row.taxType);
        box.order.cart.salesTaxOnCash = Decimal::fromInt(16);
    });
    Product burger = product("prd-001", "Classic Beef Burger", 650, "cat-burgers");
    // A line is taxed or not for itself, apart from the restaurant's switch. One row has the
    // restaurant taxing and the line not, which gives a tax of 0.
    burger.taxApplied = row.lineTaxed;
    StorefrontCart().quickAdd(burger);
    auto cartController = std::make_shared<CartSelectedItemsMobController>();
    showPage([cartController] { return new CartSelectedItemsMobView(cartController); });
    settle();
    // The first character tells whether the text is empty. This one value decides for the cart and
    // for the checkout.
    const bool shown = *row.cartTax != 0;
    // The labels exist in either case and are hidden when there is no tax, so their visibility is
    // asked for and not their presence.
    EXPECT_EQ(find<QLabel>(QStringLiteral("cartTax"))->isVisible(), shown);
    EXPECT_EQ(find<QLabel>(QStringLiteral("cartTaxName"))->isVisible(), shown);
    if (shown) {
        EXPECT_EQ(find<QLabel>(QStringLiteral("cartTaxName"))->text(), QString::fromLatin1(row.taxName));
        EXPECT_EQ(find<QLabel>(QStringLiteral("cartTax"))->text(), QString::fromLatin1(row.cartTax));
    }
    EXPECT_EQ(find<QLabel>(QStringLiteral("cartTotalName"))->text(), QString::fromLatin1(row.totalName));
    // The summary's rows are the whole of what the cart says about tax: no words under them.
    EXPECT_EQ(window()->findChild<QLabel*>(QStringLiteral("cartTaxNote")), nullptr) << "the cart has no words on the tax";

    auto checkout = std::make_shared<MorvessaSfrRestaurantsCheckoutMobController>(source, restaurant());
    showPage([checkout] { return new MorvessaSfrRestaurantsCheckoutMobView(checkout); });
    settle();
    EXPECT_EQ(find<QLabel>(QStringLiteral("checkoutTax"))->isVisible(), shown);
    EXPECT_EQ(find<QLabel>(QStringLiteral("checkoutTaxName"))->isVisible(), shown);
    if (shown) {
        EXPECT_EQ(find<QLabel>(QStringLiteral("checkoutTaxName"))->text(), QString::fromLatin1(row.taxName));
        EXPECT_EQ(find<QLabel>(QStringLiteral("checkoutTax"))->text(), QString::fromLatin1(row.checkoutTax));
    }
    EXPECT_EQ(find<QLabel>(QStringLiteral("checkoutTotalName"))->text(), QString::fromLatin1(row.totalName));
    EXPECT_EQ(window()->findChild<QLabel*>(QStringLiteral("checkoutTaxNote")), nullptr) << "the checkout has no words on the tax";
}

// 16 % of 650 is 104. When the line pays no tax the row still stands with "0 (16%)" and the total
// is still named with its tax. Type "S" is written "Sales Tax" and "V" is written "VAT". The last
// row switches the restaurant's tax off, and both the row and the words in the total go.
INSTANTIATE_TEST_SUITE_P(Rows, TaxRows,
                         ::testing::Values(TaxRow{"TaxedLine", true, true, "S", "Sales Tax", "104 (16%)", "104 (16%)",
                                                  "Total (incl. tax)"},
                                           TaxRow{"NoLineTaxedPaysNone", true, false, "S", "Sales Tax", "0 (16%)", "0 (16%)",
                                                  "Total (incl. tax)"},
                                           TaxRow{"AValueAddedTax", true, true, "V", "VAT", "104 (16%)", "104 (16%)",
                                                  "Total (incl. tax)"},
                                           TaxRow{"ARestaurantThatTaxesNothingHasNoTaxRow", false, false, "S", "", "", "", "Total"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The checkout's delivery address stands on its map: the preview follows the address's point, an
// address without a readable point shows the preview's own "no point" state. Under the address
// come its delivery instructions when it has any and its contact number, unless that is the dial
// code alone; nothing else of the address is shown there.
TEST_F(StorefrontScreens, TheCheckoutShowsTheDeliveryAddressOnItsMap)
{
    // One page is followed through three addresses. The page is not built again, so the map and
    // the labels have to follow the controller.
    StorefrontCart().quickAdd(product("prd-001", "Classic Beef Burger", 650, "cat-burgers"));
    auto checkout = std::make_shared<MorvessaSfrRestaurantsCheckoutMobController>(source, restaurant());
    ShippingAddress address = ShippingAddress::empty();
    address.fullName = QStringLiteral("Demo Customer");
    // The dial code with no number after it, which the page must not take for a contact.
    address.contactNo = QStringLiteral("+92");
    // The street is set on its own as well as inside the full address, so the search below would
    // find it if the page wrote it a second time.
    address.street = QStringLiteral("Street 5");
    address.address = QStringLiteral("House 12, Street 5, F-7/2, Islamabad");
    address.latitude = QStringLiteral("33.7296");
    address.longitude = QStringLiteral("73.0553");
    ASSERT_TRUE(testsupport::await(checkout->setAddress(address)));
    showPage([checkout] { return new MorvessaSfrRestaurantsCheckoutMobView(checkout); });
    settle();
    auto* map = dynamic_cast<PlatformMapPreview*>(find<QWidget>(QStringLiteral("checkoutMap")));
    ASSERT_NE(map, nullptr) << "the address card has no map";
    EXPECT_TRUE(map->isVisible());
    // The texts of the address become numbers in the map's settings. The height and the zoom are
    // the checkout's own choice.
    EXPECT_DOUBLE_EQ(map->config().latitude, 33.7296);
    EXPECT_DOUBLE_EQ(map->config().longitude, 73.0553);
    EXPECT_EQ(map->config().height, 130);
    EXPECT_EQ(map->config().zoom, 17);
    // The preview may show a map, or a message when it cannot load one. What it shows is left open
    // here, as long as it does not say that the point is missing.
    EXPECT_NE(map->view(), PlatformMapPreview::View::invalidPoint);
    EXPECT_EQ(find<QLabel>(QStringLiteral("checkoutAddress"))->text(), address.address);
    EXPECT_FALSE(find<QLabel>(QStringLiteral("checkoutAddressContact"))->isVisible()) << "the dial code alone is no contact";
    EXPECT_FALSE(find<QLabel>(QStringLiteral("checkoutAddressInstruction"))->isVisible()) << "no instructions, no line";
    // Goes over all the labels and allows the street in one of them alone, the address itself.
    for (auto* label : window()->findChildren<QLabel*>())
        EXPECT_FALSE(label->isVisible() && label->text().contains(QStringLiteral("Street 5"))
                     && label->objectName() != QLatin1String("checkoutAddress"))
            << "the street is not shown apart: " << label->objectName().toStdString();
    screenshot(QStringLiteral("storefront_checkout_map"));

    // A word for the one and nothing for the other. Neither can be read as a number, so the same
    // map widget has to change to its state without a point.
    address.latitude = QStringLiteral("north");
    address.longitude = QString();
    address.contactNo = QStringLiteral("+923001110004");
    ASSERT_TRUE(testsupport::await(checkout->setAddress(address)));
    settle();
    EXPECT_EQ(map->view(), PlatformMapPreview::View::invalidPoint) << "an unreadable point is no point";
    EXPECT_TRUE(find<QLabel>(QStringLiteral("checkoutAddressContact"))->isVisible());
    EXPECT_EQ(find<QLabel>(QStringLiteral("checkoutAddressContact"))->text(), QStringLiteral("+923001110004"));

    address.deliveryInstruction = QStringLiteral("Ring twice");
    // No contact at all, unlike the bare dial code at the start.
    address.contactNo.clear();
    ASSERT_TRUE(testsupport::await(checkout->setAddress(address)));
    settle();
    EXPECT_TRUE(find<QLabel>(QStringLiteral("checkoutAddressInstruction"))->isVisible());
    EXPECT_EQ(find<QLabel>(QStringLiteral("checkoutAddressInstruction"))->text(), QStringLiteral("Ring twice"));
    // The label stays in the layout with nothing to show. isHidden asks whether it was hidden on
    // purpose, which happens for the bare dial code and not for an empty text.
    EXPECT_FALSE(find<QLabel>(QStringLiteral("checkoutAddressContact"))->isHidden()) << "only the dial code alone is hidden";
}

// A long address or delivery instruction wraps in the checkout's address card: on a phone's window
// the page keeps its width and the totals stay in sight, whatever the length.
TEST_F(StorefrontScreens, ALongAddressWrapsAndTheCheckoutKeepsItsTotalsInSight)
{
    // Two lines in the cart, one short and one with a name longer than the window is wide. The
    // short one must stay whole and the long one must be shortened.
    StorefrontCart().quickAdd(product("prd-001", "Classic Beef Burger", 650, "cat-burgers"));
    // A line whose name is longer than the window: cut on its one line, never widening the page.
    StorefrontCart().quickAdd(product("prd-099", "Grilled Chicken Burger with Double Cheese, Jalapenos, Caramelised Onions and Fries",
                                      900, "cat-burgers"));
    // Exactly 60 characters with the space at the end, so 5 and 8 repeats give the 300 and 480 of
    // the cases, less the last space, which is trimmed.
    const QString words = QStringLiteral("Block 7 Lane 12 near the old water tank opposite the mosque ");
    struct Case {
        const char* what;
        int repeat;
    };
    // The shortest case shows that the page fits to begin with. The longer ones must then change
    // the height of the card but not the width of the page.
    for (const Case& k : {Case{"short", 1}, Case{"address and instruction of 300 characters", 5},
                          Case{"address and instruction of 480 characters", 8}}) {
        SCOPED_TRACE(k.what);
        window()->setFixedSize(412, 860);
        auto checkout = std::make_shared<MorvessaSfrRestaurantsCheckoutMobController>(source, restaurant());
        ShippingAddress address = ShippingAddress::empty();
        address.contactNo = QStringLiteral("+923001110004");
        address.deliveryInstruction = words.repeated(k.repeat).trimmed();
        // The address is longer still than the instruction, as the house is put before the words
        // and the city after them.
        address.address = QStringLiteral("House 12, ") + address.deliveryInstruction + QStringLiteral(", Islamabad");
        ASSERT_TRUE(testsupport::await(checkout->setAddress(address)));
        showPage([checkout] { return new MorvessaSfrRestaurantsCheckoutMobView(checkout); });
        settle();
        for (const char* name : {"checkoutAddress", "checkoutAddressInstruction", "checkoutLine", "checkoutLinePrice",
                                 "checkoutTotal", "placeOrderButton"}) {
            SCOPED_TRACE(name);
            // All the parts of that name, as there are two product lines and there may be pages of
            // earlier turns underneath. Those that are not shown are passed over.
            const QList<QWidget*> parts = window()->findChildren<QWidget*>(QString::fromLatin1(name));
            ASSERT_FALSE(parts.isEmpty());
            for (QWidget* part : parts) {
                if (!part->isVisible())
                    continue;
                const QRect at(part->mapTo(window(), QPoint()), part->size());
                // The last column that is still inside the window is width - 1, and right() is the
                // part's last column.
                EXPECT_LE(at.right(), window()->width() - 1) << "past the window's right edge: " << at.x() << "+" << at.width();
            }
        }
        QStringList names;
        for (auto* line : window()->findChildren<QLabel*>(QStringLiteral("checkoutLine")))
            if (line->isVisible())
                names << line->text();
        ASSERT_EQ(names.size(), 2);
        EXPECT_EQ(names.front(), QStringLiteral("1 X Classic Beef Burger"));
        // Cut on one line with the ellipsis character, U+2026. A label that wrapped instead would
        // show the full name and fail here, and one that did neither would have pushed the page's
        // edge out above.
        EXPECT_TRUE(names.back().startsWith(QStringLiteral("1 X Grilled Chicken")) && names.back().endsWith(QChar(0x2026)))
            << "the long name is cut on its line: " << names.back().toStdString();
        if (k.repeat == 5)
            screenshot(QStringLiteral("storefront_checkout_long_street_phone"));
    }
}

// Two pages without much in common share this test: the list with its filter sheet first, then the
// guest's page at a table. Both controllers are filled by hand.
TEST_F(StorefrontScreens, TheRestaurantListAndTheGuestTablePage)
{
    auto listing = std::make_shared<MorvessaSfrRestaurantsListingMobController>(source);
    // Fills a card as a load would leave it. The minutes and the delivery text are worked out by
    // the controller's own functions from the area, so the filter below works on real values; an
    // empty estimate comes to 0 minutes.
    auto card = [](const char* id, const char* name, const char* estimate, int64_t charge, bool open) {
        RestaurantCardData c;
        c.business = restaurant();
        c.business.id = QString::fromLatin1(id);
        c.business.name = QString::fromLatin1(name);
        c.business.isTemporarilyClosed = !open;
        c.area.name = QStringLiteral("Within 3 km");
        c.area.estimatedDeliveryTime = QString::fromLatin1(estimate);
        c.area.deliveryTimeType = QStringLiteral("03");
        c.area.deliveryCharges = charge;
        c.deliverable = true;
        c.deliveryMinutes = MorvessaSfrRestaurantsListingMobController::minutesOf(c.area);
        c.deliveryText = MorvessaSfrRestaurantsListingMobController::deliveryTextOf(c.area);
        // Comes last, as it derives the card's looks from the fields set above it.
        MorvessaSfrRestaurantsListingMobController::fillLooks(c);
        return c;
    };
    std::vector<RestaurantCardData> cards{card("b3", "Karachi Biryani Co.", "", 100, true),
                                          card("b1", "Demo Grill House", "30-40", 150, true),
                                          card("b2", "Tandoor Corner", "45-60", 200, false)};
    listing->city.set(QStringLiteral("Islamabad"));
    listing->restaurants.set(cards);
    // The cards are set directly, so the open or closed label has to be worked out by this call.
    listing->refreshStatuses();
    for (const RestaurantCardData& shown : listing->restaurants.value()) {
        if (shown.business.id == QLatin1String("b1")) {
            EXPECT_EQ(shown.statusLabel, QStringLiteral("Open")) << "the pill reads the program's text tables";
        }
    }
    listing->favouriteBusinessIds.set({QStringLiteral("b1")});
    showPage([listing] { return new MorvessaSfrRestaurantsListingMobView(listing); });
    auto* list = find<QListView>(QStringLiteral("restaurantList"));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), QStringLiteral("Karachi Biryani Co.")) << "the list's own order";
    // The filters are in the sheet behind the filter button, whatever the window's width, and
    // go over on "Apply Filters". A time limit needs the shared address's point: without one the
    // choice changes nothing.
    EXPECT_EQ(window()->findChild<QWidget*>(QStringLiteral("filtersColumn")), nullptr) << "no column beside the list";
    // The steps a customer takes: open, choose, apply. The pause at the end lets the sheet go, so
    // the next click meets the list's own button.
    const auto applyInSheet = [this](const char* option) {
        click(QStringLiteral("listingFilterButton"));
        click(QStringLiteral("filterOption_") + QString::fromLatin1(option));
        click(QStringLiteral("filtersApply"));
        settle(std::chrono::milliseconds(400));
    };
    applyInSheet("ID_DELIVERY_TIME_30MINUTES");
    EXPECT_EQ(list->model()->rowCount(), 3) << "no point to measure from";
    // The badge's number stays at 0 too: a choice that could not be applied is not counted as in
    // force.
    EXPECT_EQ(listing->activeFilterCount.value(), 0);
    // With a point on the address the same kind of filter takes effect. It is assigned to the
    // controller directly, with no new load.
    ShippingAddress pinned = ShippingAddress::empty();
    pinned.latitude = QStringLiteral("33.7");
    pinned.longitude = QStringLiteral("73.07");
    listing->address = pinned;
    applyInSheet("ID_DELIVERY_TIME_20MINUTES");
    // Estimates of 30-40 and 45-60 are both over the limit of 20. The card without an estimate
    // counts as 0 minutes and passes.
    ASSERT_EQ(list->model()->rowCount(), 1) << "only the restaurant without an estimate (0 minutes) is within 20";
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), QStringLiteral("Karachi Biryani Co."));
    EXPECT_EQ(listing->activeFilterCount.value(), 1);
    // "Clear Filters" in the sheet hands the cleared choices over at once.
    click(QStringLiteral("listingFilterButton"));
    click(QStringLiteral("filtersClear"));
    EXPECT_EQ(list->model()->rowCount(), 3);
    // The charges are 100, 150 and 200, so the sort puts the card at 100 in front.
    click(QStringLiteral("filterOption_ID_SORT_DELIVERY_CHARGES"));
    click(QStringLiteral("filtersApply"));
    settle(std::chrono::milliseconds(400));
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), QStringLiteral("Karachi Biryani Co.")) << "the cheapest delivery";
    screenshot(QStringLiteral("storefront_restaurant_list"));

    // The table is named by its short text from the link. Title and products are set by hand, and
    // the loading flag is taken off so that the page shows them.
    auto guest = std::make_shared<TableQrGuestController>(source, QStringLiteral("demo-table-t1"));
    guest->title.set(QStringLiteral("Demo Grill House · T1"));
    guest->products.set(
        {product("prd-021", "Mint Margarita", 180, "cat-drinks"), product("prd-027", "Gulab Jamun", 300, "cat-desserts")});
    guest->isLoading.set(false);
    // The same product twice: 2 items and 2 × 180 = 360. This page writes its total with two
    // decimals, unlike the cart and the checkout.
    guest->addProduct(guest->products.value().front());
    guest->addProduct(guest->products.value().front());
    showPage([guest] { return new TableQrGuestView(guest); });
    EXPECT_EQ(find<QLabel>(QStringLiteral("guestCartSummary"))->text(), QStringLiteral("2 items"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("guestCartTotal"))->text(), QStringLiteral("Rs. 360.00"));
    screenshot(QStringLiteral("storefront_guest_table"));
}

// Reads a voucher through the program's own reader, so the tests use the field names of the real
// data. What the reader reports about the fields is collected in the status and not looked at
// here.
PromoCode voucherFrom(const char* json)
{
    jsonio::ReadStatus status;
    return PromoCode::fromMap(boost::json::parse(json).as_object(), status);
}

// The voucher screen over the cart: its cards, an expired card that does not react, and a tapped
// active card whose voucher the cart then carries.
TEST_F(StorefrontScreens, TheVoucherCardsAndATappedCardPutsItsVoucherOnTheCart)
{
    // A moment after the third voucher's end, 28 February 2026, and before the ends of the other
    // two in 2027. The cards' states follow from this date and not from the day the test is run.
    clock().setNow(QDateTime(QDate(2026, 6, 1), QTime(10, 0), Qt::UTC));
    StorefrontCart cart;
    // Two burgers and a margarita, 1,480 in all. This lies between the two minimums: over the
    // 1,000 of the one voucher and just under the 1,500 of the other.
    cart.quickAdd(product("prd-001", "Classic Beef Burger", 650, "cat-burgers"));
    cart.quickAdd(product("prd-001", "Classic Beef Burger", 650, "cat-burgers"));
    cart.quickAdd(product("prd-021", "Mint Margarita", 180, "cat-drinks"));
    auto cartController = std::make_shared<CartSelectedItemsMobController>();
    showPage([cartController] { return new CartSelectedItemsMobView(cartController); });
    // No voucher yet: the entry to choose one, no card.
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("cartApplyVoucher"))->isHidden());
    EXPECT_TRUE(find<QWidget>(QStringLiteral("cartAppliedVoucher"))->isHidden());

    // The screen needs the restaurant and the sum of the products, as the minimum spend is judged
    // against that sum.
    auto vouchers = std::make_shared<ApplyVoucherMobController>(cartController->businessId(), cartController->productsTotal());
    vouchers->vouchers.set(
        {voucherFrom(R"({"id":"v2","code":"SAVE200","description":"Rs. 200 off orders over Rs. 1,500","discountTypeCode":"01",
            "discount":200,"minOrderAmount":1500,"isPublic":true,"createdDate":"2026-02-01T09:00:00Z",
            "startedDate":"2026-02-01T00:00:00Z","endDate":"2027-06-30T00:00:00Z"})"),
         voucherFrom(R"({"id":"v1","code":"WELCOME10","description":"10% off your whole order","discountTypeCode":"02",
            "discount":10,"minOrderAmount":1000,"totalOrderUsingPromo":100,"isPublic":true,"createdDate":"2026-01-05T09:00:00Z",
            "startedDate":"2026-01-05T00:00:00Z","endDate":"2027-12-31T00:00:00Z"})"),
         voucherFrom(R"({"id":"v3","code":"WINTER15","description":"15% off, last winter","discountTypeCode":"02","discount":15,
            "minOrderAmount":-1,"isPublic":true,"createdDate":"2025-11-01T09:00:00Z",
            "startedDate":"2025-11-01T00:00:00Z","endDate":"2026-02-28T00:00:00Z"})")});
    // 88 uses are left of the 100 which that voucher allows in all.
    vouchers->remainingUses.set({{QStringLiteral("WELCOME10"), 88}});
    bool closed = false;
    // The screen closes with the chosen voucher, which its opener puts on the cart.
    showPage([vouchers, &closed, cartController] {
        // The flag shows that the screen was done with a voucher. The callback then puts it on the
        // cart, which the screen itself does not do.
        return new ApplyVoucherMobView(vouchers, [&closed, cartController](const PromoCode& v) {
            closed = true;
            cartController->applyVoucher(v);
        });
    });
    auto* cards = find<QListView>(QStringLiteral("voucherCards"));
    ASSERT_TRUE(cards);
    EXPECT_EQ(cards->model()->rowCount(), 3);
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("applyVoucherButton"))->isHidden());
    screenshot(QStringLiteral("storefront_vouchers"));

    // Small letters and spaces around them: the entry has to be matched to the code regardless. It
    // is refused for its minimum, not as an unknown code, and its text is looked for again at the
    // end.
    type(QStringLiteral("voucherField"), QStringLiteral(" save200 "));
    click(QStringLiteral("applyVoucherButton"));
    EXPECT_FALSE(closed) << "1,480 is below SAVE200's minimum of 1,500";
    // The third row is the expired voucher. The tap goes to the middle of its rectangle on the
    // viewport, as the cards are drawn and not widgets.
    const QRect expired = cards->visualRect(cards->model()->index(2, 0));
    QTest::mouseClick(cards->viewport(), Qt::LeftButton, Qt::NoModifier, expired.center());
    EXPECT_FALSE(closed) << "an expired card does not react";
    settle();
    {
        // Nor is it marked: under it and beside it the page shows as under an untouched card.
        EXPECT_TRUE(cards->selectionModel()->selectedIndexes().isEmpty());
        const QImage drawn = cards->viewport()->grab().toImage();
        const QRect untouched = cards->visualRect(cards->model()->index(0, 0));
        // Two points just under the expired card, at its edge and in its middle, are compared with
        // the same points under a card nobody touched. A selected row would tint them.
        for (const QPoint& at : {QPoint(1, expired.bottom() - 3), QPoint(expired.width() / 2, expired.bottom() - 3)})
            EXPECT_EQ(drawn.pixelColor(at), drawn.pixelColor(QPoint(at.x(), untouched.bottom() - 3))) << at.x();
        // An active card is its border alone: inside it the page shows through, as between the
        // cards; an expired one is filled.
        const QColor between = drawn.pixelColor(QPoint(untouched.width() / 2, untouched.bottom() - 3));
        // Inside the border of an active card, clear of its texts, the colour must be that of the
        // gap between two cards. The same place on the expired card must differ.
        EXPECT_EQ(drawn.pixelColor(QPoint(untouched.left() + 8, untouched.bottom() - 20)), between);
        EXPECT_NE(drawn.pixelColor(QPoint(expired.left() + 8, expired.bottom() - 20)), between);
    }
    QTest::mouseClick(cards->viewport(), Qt::LeftButton, Qt::NoModifier, cards->visualRect(cards->model()->index(1, 0)).center());
    EXPECT_TRUE(closed);
    // The callback of this test does not take the page away, so it is left by hand to get back to
    // the cart.
    navigator().back();
    settle();
    // 10 % of 1,480 is 148.
    EXPECT_EQ(find<QLabel>(QStringLiteral("cartDiscount"))->text(), QStringLiteral("Rs. 148 (10%)"));
    // 1,480 - 148 = 1,332. The delivery charge of this order is not set, so it adds nothing here.
    EXPECT_EQ(find<QLabel>(QStringLiteral("cartTotal"))->text(), QStringLiteral("Rs. 1332"));
    // The voucher's card in place of the entry: its code, what it takes off, and "Remove".
    EXPECT_EQ(find<QLabel>(QStringLiteral("cartVoucher"))->text(), QStringLiteral("WELCOME10"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("cartVoucherDiscount"))->text(), QStringLiteral("- Rs. 148"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("cartVoucherApplied"))->text(), QStringLiteral("Voucher applied!"));
    EXPECT_FALSE(find<QWidget>(QStringLiteral("cartAppliedVoucher"))->isHidden());
    EXPECT_TRUE(find<QPushButton>(QStringLiteral("cartApplyVoucher"))->isHidden());
    screenshot(QStringLiteral("storefront_cart_voucher"));
    // The sums must return to what they were, with the entry shown again and the card hidden. The
    // two take turns in one place.
    click(QStringLiteral("cartRemoveVoucher"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("cartTotal"))->text(), QStringLiteral("Rs. 1480"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("cartDiscount"))->text(), QStringLiteral("Rs. 0"));
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("cartApplyVoucher"))->isHidden()) << "the entry is back";
    EXPECT_TRUE(find<QWidget>(QStringLiteral("cartAppliedVoucher"))->isHidden());

    // The code typed at the first opening is still in the entry at the next one.
    auto again = std::make_shared<ApplyVoucherMobController>(cartController->businessId(), cartController->productsTotal());
    showPage([again] { return new ApplyVoucherMobView(again, [](const PromoCode&) {}); });
    // Kept exactly as it was typed, with its spaces, although the code was compared without them.
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("voucherField"))->text(), QStringLiteral(" save200 "));
    // The kept text outlives the page and the controller, so it is emptied for the tests that
    // follow.
    type(QStringLiteral("voucherField"), QString());
}

// In either look, what a voucher card writes can be read on its ground: an expired card's status
// pill, and the date an active voucher runs to (a card with no minimum spend writes only that
// date in its lower row).
TEST_F(StorefrontScreens, AVoucherCardsStatusAndDateStandOutFromItsGroundInBothLooks)
{
    // The same date as in the test above, for the same reason: one voucher has to be active and
    // the other expired.
    clock().setNow(QDateTime(QDate(2026, 6, 1), QTime(10, 0), Qt::UTC));
    // A guard that brings the light look back. A shared pointer made with a deleter runs it at the
    // end of its life even when the pointer is null, so this also works when an assertion leaves
    // the test in the dark turn.
    const std::shared_ptr<void> lightAgain(nullptr, [](void*) { applyAppTheme(true, false); });
    auto vouchers = std::make_shared<ApplyVoucherMobController>(QStringLiteral("biz-demo-001"), 1480);
    vouchers->vouchers.set(
        {voucherFrom(R"({"id":"v1","code":"WELCOME10","description":"10% off your whole order","discountTypeCode":"02",
            "discount":10,"minOrderAmount":-1,"isPublic":true,"createdDate":"2026-01-05T09:00:00Z",
            "startedDate":"2026-01-05T00:00:00Z","endDate":"2027-12-31T00:00:00Z"})"),
         voucherFrom(R"({"id":"v3","code":"WINTER15","description":"15% off, last winter","discountTypeCode":"02","discount":15,
            "minOrderAmount":-1,"isPublic":true,"createdDate":"2025-11-01T09:00:00Z",
            "startedDate":"2025-11-01T00:00:00Z","endDate":"2026-02-28T00:00:00Z"})")});
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        applyAppTheme(true, dark);
        showPage([vouchers] { return new ApplyVoucherMobView(vouchers, [](const PromoCode&) {}); });
        auto* cards = find<QListView>(QStringLiteral("voucherCards"));
        ASSERT_TRUE(cards);
        ASSERT_EQ(cards->model()->rowCount(), 2);
        const QImage drawn = cards->viewport()->grab().toImage();
        // A picture of a screen with a higher density has more pixels than the widget has units.
        // The lookups below take widget coordinates and scale them.
        const qreal scale = drawn.devicePixelRatio();
        const auto at = [&](int x, int y) { return drawn.pixelColor(QPoint(int(x * scale), int(y * scale))); };
        // How many pixels of `box` stand well apart from the card's own ground.
        const auto inked = [&](const QRect& card, const QRect& box) {
            // The card's ground is sampled near its top edge at the middle, where nothing is
            // written. It is taken from the same card, as the active and the expired one have
            // different grounds.
            const int ground = at(card.center().x(), card.top() + 4).lightness();
            int count = 0;
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x)
                    count += std::abs(at(x, y).lightness() - ground) >= 100 ? 1 : 0;
            return count;
        };
        const QRect active = cards->visualRect(cards->model()->index(0, 0));
        const QRect expired = cards->visualRect(cards->model()->index(1, 0));
        // The lower row left of "Apply": "Expires on Dec 31, 2027".
        EXPECT_GE(inked(active, QRect(active.left() + 12, active.top() + 72, active.width() - 110, 22)), 20)
            << "the active voucher's date cannot be read";
        // The status pill at the card's top right: "Expired".
        EXPECT_GE(inked(expired, QRect(expired.right() - 100, expired.top() + 12, 88, 22)), 20)
            << "the expired card's status cannot be read";
        screenshot(dark ? QStringLiteral("storefront_vouchers_dark") : QStringLiteral("storefront_vouchers_light"));
    }
}

// The delivery details editor over the checkout: it opens on the checkout's address, and leaving
// it by its back arrow after typing keeps the checkout's address as it was.
TEST_F(StorefrontScreens, TheDeliveryDetailsEditorOpensOverTheCheckoutAndLeavingItChangesNothing)
{
    // Follows the editor from its opening to its back arrow. The checkout's address is read before
    // and after, both on the page and in the controller.
    StorefrontCart().quickAdd(product("prd-001", "Classic Beef Burger", 650, "cat-burgers"));
    auto checkout = std::make_shared<MorvessaSfrRestaurantsCheckoutMobController>(source, restaurant());
    ShippingAddress address = ShippingAddress::empty();
    address.id = QStringLiteral("addr-customer-001");
    address.linkedWithId = QStringLiteral("usr-customer-004");
    address.fullName = QStringLiteral("Demo Customer");
    address.contactNo = QStringLiteral("+923001110004");
    address.address = QStringLiteral("House 12, Street 5, F-7/2, Islamabad");
    address.city = QStringLiteral("Islamabad");
    address.label = QStringLiteral("Work");
    address.deliveryInstruction = QStringLiteral("Ring twice");
    address.latitude = QStringLiteral("33.7296");
    address.longitude = QStringLiteral("73.0553");
    ASSERT_TRUE(testsupport::await(checkout->setAddress(address)));
    showPage([checkout] { return new MorvessaSfrRestaurantsCheckoutMobView(checkout); });
    EXPECT_EQ(find<QLabel>(QStringLiteral("checkoutAddressInstruction"))->text(), QStringLiteral("Ring twice"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("checkoutAddressContact"))->text(), QStringLiteral("+923001110004"));
    EXPECT_EQ(find<QPushButton>(QStringLiteral("checkoutEditAddress"))->text(), QStringLiteral("Add delivery instructions"));
    click(QStringLiteral("checkoutEditAddress"));
    // The editor is a page over the checkout, so it is found by the name of its route.
    settle();
    ASSERT_EQ(navigator().top()->name, Routes::MORVESSA_SFR_RESTAURANTS_ADD_UPDATE_DELIVERY_INSTRUCTIONS_MOB);
    // The field holds the number without the dial code, which is shown apart. The address itself
    // keeps the whole "+92..." form.
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("contactPhoneField"))->text(), QStringLiteral("3001110004"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("instructionField"))->text(), QStringLiteral("Ring twice"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("deliveryCityText"))->text(), QStringLiteral("Islamabad"));
    EXPECT_TRUE(find<QPushButton>(QStringLiteral("label_Work"))->isChecked());
    // Changes a field and the label, so that there is something to lose when the editor is left.
    type(QStringLiteral("floorField"), QStringLiteral("3rd"));
    click(QStringLiteral("label_Home"));
    EXPECT_TRUE(find<QPushButton>(QStringLiteral("label_Home"))->isChecked());
    // The labels exclude one another: choosing Home has to take the check off Work.
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("label_Work"))->isChecked());
    screenshot(QStringLiteral("storefront_delivery_details"));
    // Saving with no number is refused by the form, which then stays open. Otherwise the floor and
    // the label just entered would reach the checkout.
    find<QLineEdit>(QStringLiteral("contactPhoneField"))->clear();
    click(QStringLiteral("deliveryDetailsSave"));
    settle();
    EXPECT_TRUE(find<QLabel>(QStringLiteral("contactPhoneError"))->isVisible()) << "an empty phone is said under it";
    click(QStringLiteral("deliveryDetailsBack"));
    settle();
    EXPECT_NE(navigator().top()->name, Routes::MORVESSA_SFR_RESTAURANTS_ADD_UPDATE_DELIVERY_INSTRUCTIONS_MOB);
    // The controller still has the empty floor and the old label. The editor therefore worked on a
    // copy of the address, not on the checkout's own.
    EXPECT_EQ(checkout->checkoutAddress.value().floor, QString());
    EXPECT_EQ(checkout->checkoutAddress.value().label, QStringLiteral("Work"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("checkoutAddressInstruction"))->text(), QStringLiteral("Ring twice"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("checkoutAddressContact"))->text(), QStringLiteral("+923001110004"));
}

// The restaurant list's address chooser: the current address on its card and the other saved
// addresses; a second request while it is open does nothing; a chosen address closes it and
// becomes the list's and the shared one.
TEST_F(StorefrontScreens, TheAddressChooserOfTheRestaurantListTakesASavedAddress)
{
    // The shared address is stored in the program's box.
    QTemporaryDir dir;
    // Keeps the keys of the box in memory, so that nothing is written to the system's own key
    // store.
    InMemorySecureStore keys;
    ASSERT_TRUE(testsupport::openTestBox(keys, dir.path() + QStringLiteral("/appdata")));
    // The program's shared address controller. It lives longer than this test, so the addresses
    // set here are taken out again at the end.
    auto shared = CustomBaseController::instance()->shippingAddressController();
    auto addressOf = [](const char* id, const char* text, const char* label, const char* lat, const char* lng) {
        ShippingAddress a = ShippingAddress::empty();
        a.id = QString::fromLatin1(id);
        a.address = QString::fromLatin1(text);
        a.label = QString::fromLatin1(label);
        a.city = QStringLiteral("Islamabad");
        a.latitude = QString::fromLatin1(lat);
        a.longitude = QString::fromLatin1(lng);
        return a;
    };
    // Three addresses: the current one, one with a label and one without. The last shows what is
    // written when there is no label to serve as a title.
    const ShippingAddress home = addressOf("addr-1", "House 12, Street 5, F-7/2", "Home", "33.7296", "73.0553");
    const ShippingAddress work = addressOf("addr-2", "Office 4, Blue Area", "Work", "33.7100", "73.0600");
    const ShippingAddress flat = addressOf("addr-3", "Flat 9, G-9 Markaz", "", "33.6900", "73.0300");
    shared->shippingAddresses.set({home, work, flat});
    auto listing = std::make_shared<MorvessaSfrRestaurantsListingMobController>(source);
    // The current address is left out of the choices, so the numbering of the rows starts with the
    // second address as number 0.
    listing->address = home;
    listing->city.set(QStringLiteral("Islamabad"));
    showPage([listing] { return new MorvessaSfrRestaurantsListingMobView(listing); });
    click(QStringLiteral("listingChangeAddress"));
    settle();
    ASSERT_TRUE(listing->isAddressDialogOpen);
    EXPECT_EQ(find<QLabel>(QStringLiteral("addressChooserCurrent"))->text(), home.address);
    EXPECT_EQ(find<QPushButton>(QStringLiteral("addressChoice_0"))->text(),
              QStringLiteral("Work\nOffice 4, Blue Area, Islamabad"));
    // With a label the row has the label over the address and the city. Without one the address
    // moves up to be the title, and the city is left alone below it.
    EXPECT_EQ(find<QPushButton>(QStringLiteral("addressChoice_1"))->text(), QStringLiteral("Flat 9, G-9 Markaz\nIslamabad"))
        << "no label: the address as title and the city alone under it";
    // Each row and action carries its mark as an icon beside its words.
    struct Mark {
        const char* name;
        const char* text;
    };
    // An empty text means that the button is a mark alone. The icon has to be there in each case,
    // with words or without.
    for (const Mark& mark : {Mark{"addressChooserCurrentLocation", "Use my current location"},
                             Mark{"addressChooserAddNew", "Add New Address"}, Mark{"addressChooserEditCurrent", ""},
                             Mark{"addressEdit_0", ""}, Mark{"addressChooserClose", ""},
                             Mark{"addressChoice_0", "Work\nOffice 4, Blue Area, Islamabad"}}) {
        auto* button = find<QPushButton>(QString::fromLatin1(mark.name));
        ASSERT_TRUE(button) << mark.name;
        EXPECT_EQ(button->text(), QString::fromLatin1(mark.text)) << mark.name;
        EXPECT_FALSE(button->icon().isNull()) << mark.name;
    }
    EXPECT_FALSE(find<QLabel>(QStringLiteral("addressChooserCurrentMark"))->pixmap().isNull());
    screenshot(QStringLiteral("storefront_address_chooser"));
    // The depth with the chooser open. The second call must find the open flag set and leave the
    // stack as it is, or two choosers would lie on top of each other.
    const auto depth = navigator().stack().size();
    DeliveryAddressChooserView::open(listing);
    EXPECT_EQ(navigator().stack().size(), depth) << "a second request while it is open does nothing";
    click(QStringLiteral("addressChoice_0"));
    settle();
    // The flag must fall when the chooser closes. If it stayed up, the chooser could not be opened
    // a second time.
    EXPECT_FALSE(listing->isAddressDialogOpen);
    EXPECT_EQ(listing->address.id, QStringLiteral("addr-2"));
    // Both places are checked: the list that asked and the shared controller, from which other
    // screens take the address.
    EXPECT_EQ(shared->selectedShippingAddress.value().id, QStringLiteral("addr-2"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("listingCity"))->text(), QStringLiteral("Office 4, Blue Area"));
    shared->shippingAddresses.set({});
    shared->selectedShippingAddress.set(ShippingAddress::empty());
    // Closes the box before its directory is deleted at the end of the test.
    HiveServiceProbe::reset();
}

// A table's link given at start waits for the page the splash hands over to: the welcome page is
// the splash itself, and a page opened over it would be taken away with it.
TEST_F(StorefrontScreens, ATableLinkGivenAtStartOpensAfterTheSplashHandsOver)
{
    // Makes a builder of an empty page with the given name. The route table wants a function for
    // each route, and what the pages show does not matter here; the test looks at the order in
    // which they come.
    const auto standIn = [](const char* name) {
        return [name](const fw::RouteContext&) -> QWidget* {
            auto* page = new QWidget;
            page->setObjectName(QString::fromLatin1(name));
            return page;
        };
    };
    navigator().routes().add({Routes::PATH_WELCOME, QStringLiteral("Welcome"), standIn("welcomeStandIn"), {}, {}, {}});
    navigator().routes().add({Routes::LOGIN_OPTIONS_MOB, QStringLiteral("Sign in"), standIn("signInStandIn"), {}, {}, {}});
    navigator().routes().add({Routes::TABLE_QR_GUEST, QStringLiteral("Order at Table"), standIn("guestStandIn"), {}, {}, {}});
    // The argument has the form with an equals sign. The link is put aside here; the services
    // started below are what opens it when the time has come.
    storefront_links::openAfterStart(storefront_links::tableLinkFromArguments(
        {QStringLiteral("morvessa"), QStringLiteral("--open-link=https://order.example.com/t/demo-table-t1")}));
    storefrontFeature().services();
    (void)navigator().offAllNamed(Routes::PATH_WELCOME);
    // The pending link must survive the first page. Opening the table at the first page of all
    // would lose it, as the next step replaces the whole stack.
    settle();
    EXPECT_EQ(navigator().currentRoute(), Routes::PATH_WELCOME) << "nothing opens over the splash";
    // The splash hands over to the sign-in page; the table's page opens over it.
    (void)navigator().offAllNamed(Routes::LOGIN_OPTIONS_MOB);
    // Two rounds of the event loop: one in which the hand-over is noticed, and a further one for
    // the page that is then opened over it.
    settle();
    settle();
    // The route holds the table's own name in place of the pattern's parameter.
    EXPECT_EQ(navigator().currentRoute(), QStringLiteral("/t/demo-table-t1"));
    // An empty link takes the request back, so the next test that starts the services does not
    // open a table.
    storefront_links::openAfterStart(QString());
}

// The list's header names the address it delivers to, or invites the customer to set one; an
// empty list says what to try, in the words of the phone list or of the desktop dashboard.
TEST_F(StorefrontScreens, TheListingHeaderAndItsEmptyListSayWhatHolds)
{
    // The desktop home keeps the restaurants it read in the program's store.
    QTemporaryDir dir;
    InMemorySecureStore keys;
    ASSERT_TRUE(testsupport::openTestBox(keys, dir.path() + QStringLiteral("/appdata")));
    using Layout = MorvessaSfrRestaurantsListingMobView::Layout;
    // One case: what the address is, what the header then says, and the two lines of the empty
    // list. No restaurants are set, so the list is empty in each row.
    struct Row {
        const char* what;
        Layout layout;
        const char* address;
        const char* lat;
        const char* city;
        const char* shown;
        const char* empty;
        const char* hint;
    };
    // Both are the kit's empty state: its title, and its line under it.
    const Row rows[] = {
        {"a located address", Layout::phone, "House 12, Street 5", "33.7296", "Islamabad", "House 12, Street 5",
         "No restaurants found", "Try adjusting your search or filters"},
        {"an address without its point", Layout::phone, "House 12, Street 5", "", "Islamabad", "Tap to set delivery location",
         "No restaurants found", "Try adjusting your search or filters"},
        {"a blank address", Layout::phone, "   ", "33.7296", "Islamabad", "Tap to set delivery location",
         "No restaurants found", "Try adjusting your search or filters"},
        {"the desktop dashboard", Layout::dashboard, "House 12, Street 5", "33.7296", "Islamabad", "House 12, Street 5",
         "No businesses found", "Try adjusting your filters or search terms"},
    };
    // An address counts as set when it has both a text and a point. Lacking either, or having
    // blanks for a text, it is treated as none and the invitation is shown, even though the city
    // is known.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        auto listing = std::make_shared<MorvessaSfrRestaurantsListingMobController>(source);
        ShippingAddress a = ShippingAddress::empty();
        a.address = QString::fromLatin1(row.address);
        a.latitude = QString::fromLatin1(row.lat);
        a.longitude = QStringLiteral("73.0553");
        a.city = QString::fromLatin1(row.city);
        listing->address = a;
        listing->city.set(QString::fromLatin1(row.city));
        const Layout layout = row.layout;
        // The desktop home: its list measured for the address, with no restaurant in it.
        auto home = sftest::dashboardShowing(source, {});
        // The desktop home has an address of its own to show, apart from the phone list's
        // controller. Both are filled, and the layout decides which of them is used.
        home->selectedAddress.set(a);
        // The desktop home's header band belongs to the large-screen layout.
        const bool large = std::exchange(AppPlateform::isWebOrDesktopPlateform, layout == Layout::dashboard);
        // The page reads the platform flag while it is built, so the flag is changed just for this
        // call and put back right after it. That way no assertion can leave the tests behind it on
        // the wrong platform.
        showPage([listing, home, layout] {
            return layout == Layout::dashboard ? new MorvessaSfrRestaurantsListingMobView(home, nullptr)
                                               : new MorvessaSfrRestaurantsListingMobView(listing, nullptr, layout);
        });
        AppPlateform::isWebOrDesktopPlateform = large;
        settle();
        if (layout == Layout::dashboard) {
            // The desktop home names the address on its header's location chip.
            auto* chip = dynamic_cast<LocationPopupMenu*>(find<QWidget>(QStringLiteral("headerLocation")));
            ASSERT_NE(chip, nullptr);
            EXPECT_EQ(chip->shownText(), QString::fromLatin1(row.shown));
        } else {
            // The caption over the address does not change, whether an address is set or not.
            EXPECT_EQ(find<QLabel>(QStringLiteral("listingLocationCaption"))->text(), QStringLiteral("CURRENT LOCATION"));
            EXPECT_EQ(find<QLabel>(QStringLiteral("listingCity"))->text(), QString::fromLatin1(row.shown));
        }
        auto* empty = find<QLabel>(QStringLiteral("listingEmpty"));
        ASSERT_TRUE(empty);
        EXPECT_TRUE(empty->isVisible());
        EXPECT_EQ(empty->text(), QString::fromLatin1(row.empty));
        auto* hint = find<QLabel>(QStringLiteral("listingEmptyHint"));
        ASSERT_NE(hint, nullptr);
        EXPECT_TRUE(hint->isVisible());
        EXPECT_EQ(hint->text(), QString::fromLatin1(row.hint));
        // Looked up without regard to visibility, so the line must not exist at all, not merely be
        // hidden.
        EXPECT_EQ(window()->findChild<QWidget*>(QStringLiteral("listingStatus")), nullptr) << "no load line above the list";
        screenshot(layout == Layout::dashboard ? QStringLiteral("storefront_dashboard_nothing_found")
                                               : QStringLiteral("storefront_listing_phone_nothing_found"));
    }
}

// The phone list's fixed header: the location mark and the address open the address chooser; a
// signed-in customer has the favourites heart, a guest the sign-in mark instead; nothing else (no
// heading, no start from the position, no load line) stands above the search.
TEST_F(StorefrontScreens, ThePhoneListsHeaderOpensTheChooserAndFollowsTheSignIn)
{
    // The longest part concerns the sign-in: it is set before the page is made and then changed
    // twice while the page is open.
    QTemporaryDir dir;
    InMemorySecureStore keys;
    ASSERT_TRUE(testsupport::openTestBox(keys, dir.path() + QStringLiteral("/appdata")));
    window()->setFixedSize(390, 844);
    auto shared = CustomBaseController::instance()->shippingAddressController();
    ShippingAddress home = ShippingAddress::empty();
    home.id = QStringLiteral("addr-1");
    home.address = QStringLiteral("House 12, Street 5, F-7/2");
    home.city = QStringLiteral("Islamabad");
    home.latitude = QStringLiteral("33.7296");
    home.longitude = QStringLiteral("73.0553");
    // One saved address, which is also the current one, so the chooser has something to show when
    // it opens.
    shared->shippingAddresses.set({home});
    // The account menu of the signed-in header, as the program registers it.
    registerProfileMenu();
    // Looks for the menu inside the header. Elsewhere in the window there could be another one,
    // from a page underneath.
    const auto accountMenuShown = [this] {
        auto* trigger = find<QWidget>(QStringLiteral("listingHeader"))->findChild<QWidget*>(QStringLiteral("profileMenuTrigger"));
        return trigger && trigger->isVisible();
    };
    const struct {
        const char* name;
        bool signedIn;
    } rows[] = {{"guest", false}, {"customer", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Set before the page is built, so the header starts in this state. The changes further
        // down then test the same page.
        Session::userLoginInState().set(row.signedIn);
        auto listing = std::make_shared<MorvessaSfrRestaurantsListingMobController>(source);
        listing->address = home;
        listing->city.set(QStringLiteral("Islamabad"));
        showPage([listing] { return new MorvessaSfrRestaurantsListingMobView(listing); });
        settle();
        EXPECT_TRUE(find<QWidget>(QStringLiteral("listingHeader"))->isVisible());
        auto* line = find<QLabel>(QStringLiteral("listingCity"));
        EXPECT_EQ(line->text(), home.address);
        // The tooltip belongs to a cut address. With the address shown whole there is nothing to
        // add.
        EXPECT_TRUE(line->toolTip().isEmpty()) << "shown whole";
        EXPECT_EQ(find<QWidget>(QStringLiteral("listingFavourites"))->isVisible(), row.signedIn);
        EXPECT_EQ(find<QWidget>(QStringLiteral("listingSignIn"))->isVisible(), !row.signedIn);
        EXPECT_EQ(accountMenuShown(), row.signedIn);
        for (const char* gone : {"listingHeading", "listingUseMyLocation", "listingStatus"})
            EXPECT_EQ(window()->findChild<QWidget*>(QString::fromLatin1(gone)), nullptr) << gone;
        for (const char* opener : {"listingLocationButton", "listingChangeAddress"}) {
            click(QString::fromLatin1(opener));
            settle();
            // The flag and the chooser's own label are both checked, so it is known that the
            // chooser is open and that it is the right one.
            EXPECT_TRUE(listing->isAddressDialogOpen) << opener << " opens the chooser";
            EXPECT_NE(window()->findChild<QLabel*>(QStringLiteral("addressChooserCurrent")), nullptr) << opener;
            // Left by the navigator's back, with no choice made. The flag has to fall on this way
            // out too, as the second opener is tried right after it.
            navigator().back();
            settle(std::chrono::milliseconds(400));
            EXPECT_FALSE(listing->isAddressDialogOpen) << opener;
        }
        // An address longer than the band ends with an ellipsis on its one line, whole in its tooltip.
        ShippingAddress far = home;
        far.address = QStringLiteral("Plot 77, Street 14, Sector I-8/3, near the Kashmir Highway service road");
        listing->address = far;
        // The address is a plain member, and assigning it tells nobody. The city is observed, so
        // refreshing it makes the header read both again.
        listing->city.refresh();
        settle();
        EXPECT_TRUE(line->text().endsWith(QChar(0x2026))) << line->text().toStdString();
        EXPECT_EQ(line->toolTip(), far.address);
        // The shortened text must fit into the label's inner width, measured in its own font. An
        // ellipsis on a text that is still too long would be cut a second time.
        EXPECT_LE(line->fontMetrics().horizontalAdvance(line->text()), line->contentsRect().width());
        listing->address = home;
        // Signing in or out while the list shows swaps the header's parts, the account menu
        // with them, and back again: a guest who signs in on the list gets the whole header.
        for (const bool signedIn : {!row.signedIn, row.signedIn}) {
            // First the other state, then the one the row began with. A guest's row therefore
            // signs in and out, and a customer's row signs out and in.
            SCOPED_TRACE(signedIn ? "signed in on the list" : "signed out on the list");
            Session::userLoginInState().set(signedIn);
            settle();
            EXPECT_EQ(find<QWidget>(QStringLiteral("listingFavourites"))->isVisible(), signedIn);
            EXPECT_EQ(find<QWidget>(QStringLiteral("listingSignIn"))->isVisible(), !signedIn);
            EXPECT_EQ(accountMenuShown(), signedIn);
            // Counts the menus, as each sign-in could add one more without taking the old one out.
            EXPECT_LE(find<QWidget>(QStringLiteral("listingHeader"))->findChildren<QWidget*>(QStringLiteral("profileMenuTrigger")).size(), 1)
                << "one account menu, however often the sign-in changed";
            if (signedIn && !row.signedIn)
                screenshot(QStringLiteral("storefront_listing_phone_header"));
        }
    }
    // Sign-in, saved addresses and the registered menu are all global. They are put back so that
    // the next header starts as a guest's, without an account menu.
    Session::userLoginInState().set(false);
    shared->shippingAddresses.set({});
    HeaderMenus::instance().profile = nullptr;
    fw::Registry::instance().remove<ProfileMenuDestinations>({}, fw::Registry::RemoveMode::Force);
}

// "Add New Address" from the chooser: the delivery details editor on a new address at the current
// point; once the back end has created it (with its own id) it is the list's address.
TEST_F(StorefrontScreens, TheAddressChooserAddsANewAddressThroughTheDeliveryDetailsEditor)
{
    QTemporaryDir dir;
    InMemorySecureStore keys;
    ASSERT_TRUE(testsupport::openTestBox(keys, dir.path() + QStringLiteral("/appdata")));
    // New addresses are saved for a customer, so one has to be signed in before the form is used.
    User customer;
    customer.id = QStringLiteral("usr-customer-004");
    Session::storeLoggedInUser(customer);
    const QString rootBefore = UrlContants::V1_BASE();
    // Sends the program's requests to this test's back end. The client is dropped after it, so
    // that the next one is made for the new address.
    ASSERT_TRUE(UrlContants::rebindFromApiRoot(backend().baseUrl() + QStringLiteral("/api")));
    remote::V1DioClient::instance().reset();
    // Brings the old address back on every way out of the test, failed assertions included.
    struct RootBack {
        QString root;
        ~RootBack()
        {
            // Takes the "/v1" off the base that was read, as the call expects the root alone.
            UrlContants::rebindFromApiRoot(root.chopped(3));
            remote::V1DioClient::instance().reset();
        }
    } rootBack{rootBefore};
    // The answer carries an id that the form could not have known. Finding it later on the list
    // shows that the saved record was taken over and not the one that was sent.
    backend().on(
        "POST", "/api/v1/shipping-addresses",
        testsupport::ScriptedReply::json(
            200, R"({"success":true,"data":{"id":"addr-new-1","address":"House 12, Street 5, F-7/2","city":"Islamabad"}})"));
    auto shared = CustomBaseController::instance()->shippingAddressController();
    ShippingAddress home = ShippingAddress::empty();
    home.id = QStringLiteral("addr-1");
    home.address = QStringLiteral("House 12, Street 5, F-7/2");
    home.city = QStringLiteral("Islamabad");
    home.label = QStringLiteral("Home");
    home.latitude = QStringLiteral("33.7296");
    home.longitude = QStringLiteral("73.0553");
    shared->shippingAddresses.set({home});
    auto listing = std::make_shared<MorvessaSfrRestaurantsListingMobController>(source);
    listing->address = home;
    listing->city.set(QStringLiteral("Islamabad"));
    showPage([listing] { return new MorvessaSfrRestaurantsListingMobView(listing); });
    click(QStringLiteral("listingChangeAddress"));
    settle();
    // Closes the chooser and opens the form. The pause covers both, and the flag checked after it
    // belongs to the chooser.
    click(QStringLiteral("addressChooserAddNew"));
    settle(std::chrono::milliseconds(400));
    EXPECT_FALSE(listing->isAddressDialogOpen);
    // The new address takes over the place of the current one, but not its details: the floor is
    // empty, and it must not be saved under the old id.
    EXPECT_EQ(find<QLabel>(QStringLiteral("deliveryAddressText"))->text(), home.address)
        << "the new address starts at this point";
    EXPECT_TRUE(find<QLineEdit>(QStringLiteral("floorField"))->text().isEmpty());
    type(QStringLiteral("floorField"), QStringLiteral("2nd"));
    type(QStringLiteral("contactPhoneField"), QStringLiteral("3001110009"));
    click(QStringLiteral("label_Other"));
    screenshot(QStringLiteral("storefront_add_address"));
    click(QStringLiteral("deliveryDetailsSave"));
    // Saving goes over the network, so the test waits until the dialog with the result is there.
    // The loop settles each time, to let the events through.
    ASSERT_TRUE(testsupport::waitUntil([this] {
        settle();
        return window()->findChild<QWidget*>(QStringLiteral("dialogPrimaryButton")) != nullptr;
    }));
    const auto sent = backend().requestsTo("POST", "/api/v1/shipping-addresses");
    ASSERT_EQ(sent.size(), 1u);
    const auto body = boost::json::parse(sent.front().body).as_object();
    // The request itself is read, to see that what was typed in the form is what was sent.
    EXPECT_EQ(body.at("floor").as_string(), "2nd");
    EXPECT_EQ(body.at("label").as_string(), "Other");
    // A new address goes out as a creation. An update of addr-1 would have overwritten the one it
    // was started from.
    EXPECT_TRUE(backend().requestsTo("PUT", "/api/v1/shipping-addresses/addr-1").empty()) << "the saved one is untouched";
    // The list takes over the address once the dialog has been answered.
    click(QStringLiteral("dialogPrimaryButton"));
    settle(std::chrono::milliseconds(400));
    EXPECT_EQ(listing->address.id, QStringLiteral("addr-new-1"));
    EXPECT_EQ(shared->selectedShippingAddress.value().id, QStringLiteral("addr-new-1"));
    settle(std::chrono::milliseconds(400));
    // Counted again after a further pause, in case closing the dialog or the form should save a
    // second time.
    EXPECT_EQ(backend().requestsTo("POST", "/api/v1/shipping-addresses").size(), 1u) << "created once";
    shared->shippingAddresses.set({});
    shared->selectedShippingAddress.set(ShippingAddress::empty());
    Session::storeLoggedInUser(User{});
    HiveServiceProbe::reset();
}

// "Proceed to checkout" signed out: the program's sign-in opens over the cart with the checkout's
// arguments; when it reports done, the cart is shown again and the order is the customer's.
TEST_F(StorefrontScreens, TheCartTakesASignedOutCustomerThroughSignInAndBack)
{
    // Plays the sign-in's part by hand, as its pages belong to another part of the program. What
    // is tested is the agreement between the two: which arguments the cart hands over and what its
    // callback does.
    QTemporaryDir dir;
    InMemorySecureStore keys;
    ASSERT_TRUE(testsupport::openTestBox(keys, dir.path() + QStringLiteral("/appdata")));
    Session::storeLoggedInUser(User{});
    // Takes off the receiver that the fixture put on the order. It is the empty receiver that the
    // sign-in is expected to fill.
    OnlineOrderUtil::getInstance().orderInProgress.update([](OnlineOrderUtil::OrderBox& box) { box.order.receiverInfo = {}; });
    StorefrontCart().quickAdd(product("prd-001", "Classic Beef Burger", 650, "cat-burgers"));
    const auto signInPage = [](const fw::RouteContext&) -> QWidget* {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("signInStandIn"));
        return page;
    };
    // Which of the two sign-in pages is opened depends on the platform. Both are registered, and
    // either is accepted below.
    navigator().routes().add({Routes::LOGNIN_STEP0_OPTIONS_WEB, QStringLiteral("Sign in"), signInPage, {}, {}, {}});
    navigator().routes().add({Routes::LOGIN_OPTIONS_MOB, QStringLiteral("Sign in"), signInPage, {}, {}, {}});
    // The cart is opened through its route and binding here, not with showPage, because the way
    // back must lead to a page the navigator knows by name.
    navigator().routes().add({Routes::MORVESSA_SFR_RESTAURANTS_CART_SELECTED_ITEMS_MOB,
                              QStringLiteral("Cart"),
                              fw::viewPage<CartSelectedItemsMobView, CartSelectedItemsMobController>(),
                              {storefront_bindings::cart},
                              {},
                              {}});
    (void)navigator().toNamed(Routes::MORVESSA_SFR_RESTAURANTS_CART_SELECTED_ITEMS_MOB);
    settle();
    click(QStringLiteral("proceedToCheckout"));
    settle();
    const QString signInRoute = navigator().currentRoute();
    EXPECT_TRUE(signInRoute == Routes::LOGNIN_STEP0_OPTIONS_WEB || signInRoute == Routes::LOGIN_OPTIONS_MOB)
        << signInRoute.toStdString();
    // The arguments travel with the route, by name. The flag tells the sign-in that it was called
    // from the checkout, and the function is what it has to call at the end.
    const auto args = navigator().arguments();
    EXPECT_TRUE(fw::argValue<bool>(args, QStringLiteral("fromCheckoutProcess")).value_or(false));
    auto done = fw::argValue<std::function<void()>>(args, QStringLiteral("onLoginOrSignUpProcessCompleted"));
    // Two things are asked: that the argument was found, and that the function in it can be
    // called. Calling an empty one would throw.
    ASSERT_TRUE(done && *done);
    // What the sign-in does when it ends: the customer is signed in, the sign-in page closes, then the callback.
    User customer;
    customer.id = QStringLiteral("usr-customer-004");
    customer.name = QStringLiteral("Demo Customer");
    Session::storeLoggedInUser(customer);
    // The page is closed before the callback runs, so the callback finds the cart on top.
    navigator().back();
    settle();
    (*done)();
    settle();
    EXPECT_EQ(navigator().currentRoute(), Routes::MORVESSA_SFR_RESTAURANTS_CART_SELECTED_ITEMS_MOB);
    // The order has taken over the customer who signed in, with nothing else pressed in the cart.
    EXPECT_EQ(OnlineOrderUtil::getInstance().orderInProgress.value().order.receiverInfo.id, QStringLiteral("usr-customer-004"));
    Session::storeLoggedInUser(User{});
    HiveServiceProbe::reset();
}

// Uses one screen in two states. It is opened while it loads, and the loading is then ended with
// no voucher set, which is the empty state.
TEST_F(StorefrontScreens, TheVoucherScreenHoldsItsShapeWhileLoadingAndSaysWhenThereAreNone)
{
    auto loading = std::make_shared<ApplyVoucherMobController>(QStringLiteral("biz-demo-001"), 1480);
    loading->isLoading.set(true);
    showPage([loading] { return new ApplyVoucherMobView(loading, [](const PromoCode&) {}); });
    EXPECT_TRUE(find<QPushButton>(QStringLiteral("applyVoucherButton"))->isHidden()) << "no Apply Voucher while loading";
    // Ten rows to fill the list while nothing is known yet. They are rows of the model, though no
    // voucher belongs to them.
    EXPECT_EQ(find<QListView>(QStringLiteral("voucherCards"))->model()->rowCount(), 10);
    EXPECT_FALSE(find<QWidget>(QStringLiteral("vouchersHeadingPlaceholder"))->isHidden()) << "a bar where the heading comes";
    EXPECT_TRUE(find<QLabel>(QStringLiteral("vouchersHeading"))->isHidden());
    screenshot(QStringLiteral("storefront_vouchers_loading"));
    // The same page has to change over: the bar in the heading's place goes, the heading stays
    // away as there is nothing to head, and the words for an empty list come.
    loading->isLoading.set(false);
    settle();
    EXPECT_FALSE(find<QWidget>(QStringLiteral("noPromoCodes"))->isHidden());
    EXPECT_TRUE(find<QLabel>(QStringLiteral("vouchersHeading"))->isHidden());
    EXPECT_TRUE(find<QWidget>(QStringLiteral("vouchersHeadingPlaceholder"))->isHidden());
    screenshot(QStringLiteral("storefront_vouchers_none"));
}

// ---- the new parts of the storefront's screens ----

RestaurantCardData listCard(const char* id, const char* name, const char* category, const char* estimate, int64_t charge,
                            double rating)
{
    // A card as the list would have it after a load, with a category and a rating besides. The
    // voters are the same for each, so the rating alone sets the cards apart when they are sorted
    // or filtered.
    RestaurantCardData c;
    c.business = restaurant();
    c.business.id = QString::fromLatin1(id);
    c.business.name = QString::fromLatin1(name);
    c.business.categoryIds = {QString::fromLatin1(category)};
    c.business.rating.totalRating = rating;
    c.business.rating.totalVoters = 12;
    c.area.name = QStringLiteral("Within 3 km");
    c.area.estimatedDeliveryTime = QString::fromLatin1(estimate);
    c.area.deliveryTimeType = QStringLiteral("03");
    c.area.deliveryCharges = charge;
    c.deliverable = true;
    // Worked out from the area by the controller itself, so the texts and the quick-delivery order
    // follow the program's rules and not numbers given here.
    c.deliveryMinutes = MorvessaSfrRestaurantsListingMobController::minutesOf(c.area);
    c.deliveryText = MorvessaSfrRestaurantsListingMobController::deliveryTextOf(c.area);
    MorvessaSfrRestaurantsListingMobController::fillLooks(c);
    return c;
}

// The order number decides where the category's tab stands. The "All" tab is not made here; the
// controllers or the caller put it in front.
Category listCategory(const char* id, const char* name, int64_t order)
{
    Category c;
    c.id = QString::fromLatin1(id);
    c.name = QString::fromLatin1(name);
    c.showOrder = order;
    return c;
}

// Three restaurants used by several tests: one in BBQ and two in Desi, with ratings 4.6, 4.1 and
// 4.8 and charges 150, 100 and 0. The tab Desi leaves two, a rating of 4.5 and over leaves two,
// and both together leave one.
std::shared_ptr<MorvessaSfrRestaurantsListingMobController> filledListing(std::shared_ptr<StorefrontSource> source)
{
    auto listing = std::make_shared<MorvessaSfrRestaurantsListingMobController>(source);
    listing->city.set(QStringLiteral("Islamabad"));
    listing->restaurants.set({listCard("b1", "Demo Grill House", "bbq", "30-40", 150, 4.6),
                              listCard("b2", "Tandoor Corner", "desi", "20-25", 100, 4.1),
                              listCard("b3", "Karachi Biryani Co.", "desi", "45-60", 0, 4.8)});
    listing->setKnownCategories({listCategory("bbq", "BBQ", 1), listCategory("desi", "Desi", 2)});
    // Last, since the labels are worked out for the restaurants that are already set.
    listing->refreshStatuses();
    return listing;
}

// The same three restaurants on the desktop home, its tabs All, BBQ and Desi.
std::shared_ptr<MorvessaSfrCustomerDashboardWebController> filledDashboard(std::shared_ptr<StorefrontSource> source)
{
    std::vector<Business> list;
    // The desktop home starts from businesses and not from finished cards. The cards are therefore
    // taken apart again: the business with a standard area that has the same estimate and charge.
    for (const RestaurantCardData& c : {listCard("b1", "Demo Grill House", "bbq", "30-40", 150, 4.6),
                                        listCard("b2", "Tandoor Corner", "desi", "20-25", 100, 4.1),
                                        listCard("b3", "Karachi Biryani Co.", "desi", "45-60", 0, 4.8)})
        list.push_back(sftest::withStandardArea(c.business, c.area.estimatedDeliveryTime.toLatin1().constData(),
                                                c.area.deliveryCharges));
    auto home = sftest::dashboardShowing(std::move(source), list);
    // Here the "All" entry has to be given along, as the list is set directly and nothing adds it.
    home->categories.set({AppUtils::allCategoriesOption(), listCategory("bbq", "BBQ", 1), listCategory("desi", "Desi", 2)});
    return home;
}

// The phone list's highlight strips: the restaurants marked popular and those marked as top
// brands, each strip shown only with something in it, and not narrowed by the search.
TEST_F(StorefrontScreens, ThePhoneListHighlightsPopularRestaurantsAndTopBrands)
{
    // One case. The expected names are written out for each strip, and an empty list means that
    // the strip is hidden.
    struct Row {
        const char* what;
        bool b1Popular;
        bool b2TopBrand;
        QStringList popular;
        QStringList topBrands;
    };
    const Row rows[] = {
        // The page without strips first: a later page's shown strips are then the ones found.
        {"none marked", false, false, {}, {}},
        {"one of each", true, true, {QStringLiteral("Demo Grill House")}, {QStringLiteral("Tandoor Corner")}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        auto listing = std::make_shared<MorvessaSfrRestaurantsListingMobController>(source);
        listing->city.set(QStringLiteral("Islamabad"));
        RestaurantCardData b1 = listCard("b1", "Demo Grill House", "bbq", "30-40", 150, 4.6);
        // Just one restaurant is marked for each strip, and not the same one. A strip that took
        // its cards from the wrong mark would show the other name.
        b1.business.isPopular = row.b1Popular;
        RestaurantCardData b2 = listCard("b2", "Tandoor Corner", "desi", "20-25", 100, 4.1);
        b2.business.isTopBrand = row.b2TopBrand;
        listing->restaurants.set({b1, b2, listCard("b3", "Karachi Biryani Co.", "desi", "45-60", 0, 4.8)});
        showPage([listing] { return new MorvessaSfrRestaurantsListingMobView(listing); });
        // The search matches neither of the marked restaurants. The strips must still show them,
        // while the list goes down to one.
        find<QLineEdit>(QStringLiteral("listingSearch"))->setText(QStringLiteral("biryani"));
        // The search waits for a pause in the typing before it narrows the list, and this is long
        // enough for it.
        settle(std::chrono::milliseconds(1500));
        const auto namesIn = [this](const char* name) {
            QStringList names;
            auto* list = find<QListView>(QString::fromLatin1(name));
            // The null check is part of the loop's condition, so a strip that was not built gives
            // an empty list and no crash.
            for (int i = 0; list && i < list->model()->rowCount(); ++i)
                names << list->model()->index(i, 0).data().toString();
            return names;
        };
        EXPECT_EQ(find<QWidget>(QStringLiteral("popularStrip"))->isVisible(), !row.popular.isEmpty());
        EXPECT_EQ(find<QWidget>(QStringLiteral("topBrandsStrip"))->isVisible(), !row.topBrands.isEmpty());
        EXPECT_EQ(namesIn("popularStripList"), row.popular);
        EXPECT_EQ(namesIn("topBrandsStripList"), row.topBrands);
        EXPECT_EQ(find<QListView>(QStringLiteral("restaurantList"))->model()->rowCount(), 1)
            << "the search narrows the list only";
    }
    screenshot(QStringLiteral("storefront_list_highlights"));
}

// The phone list's sideways rows draw no scroll bar. Each highlight strip is one row 345 high of
// 300-wide slots, moved by a sideways drag that opens nothing; the category tabs move by the
// wheel and by a drag begun on a tab (which chooses nothing), and a tab chosen past the edge is
// brought into view.
TEST_F(StorefrontScreens, ThePhoneListsStripsAndTabsScrollSidewaysWithoutABar)
{
    // A restaurant opened from a strip is kept in the program's store.
    QTemporaryDir dir;
    // The tap further down opens a restaurant, and that writes to the store, so the store is there
    // before the page is.
    InMemorySecureStore keys;
    ASSERT_TRUE(testsupport::openTestBox(keys, dir.path() + QStringLiteral("/appdata")));
    window()->setFixedSize(390, 844);
    auto listing = std::make_shared<MorvessaSfrRestaurantsListingMobController>(source);
    listing->city.set(QStringLiteral("Islamabad"));
    std::vector<RestaurantCardData> cards;
    std::vector<Category> known;
    // Six cards of 300 make a row of 1,800 in a window of 390, so there is enough to scroll. Each
    // has its own category, with a name long enough to make the tabs wider than the window too.
    for (int i = 0; i < 6; ++i) {
        const QByteArray id = "b" + QByteArray::number(i + 1);
        const QByteArray category = "cat" + QByteArray::number(i + 1);
        RestaurantCardData card = listCard(id.constData(), ("Grill " + QByteArray::number(i + 1)).constData(), category.constData(),
                                           "30-40", 150, 4.2);
        card.business.isPopular = true;
        card.business.isTopBrand = true;
        cards.push_back(card);
        known.push_back(listCategory(category.constData(), ("Category number " + QByteArray::number(i + 1)).constData(), i + 1));
    }
    listing->restaurants.set(cards);
    listing->setKnownCategories(known);
    listing->refreshStatuses();
    showPage([listing] { return new MorvessaSfrRestaurantsListingMobView(listing); });
    settle();
    auto shared = CustomBaseController::instance()->shippingAddressController();
    // Emptied, so that an opened restaurant can be told by its name appearing here.
    shared->selectedBusiness.set(Business{});
    // A drag in four moves, written for widgets that move while they are dragged. The path is laid
    // down on the screen, and each point is turned into the widget's coordinates at the time of
    // the move. Fixed local points would count the widget's own movement a second time.
    const auto dragBy = [this](QWidget* on, QPoint from, int dx) {
        // The pointer moves on the screen; what it drags may move under it.
        const QPoint screenFrom = on->mapToGlobal(from);
        // Pressed inside the widget and released dx further on. With dx = -200 the moves come at
        // -50, -100, -150 and -200.
        QTest::mousePress(on, Qt::LeftButton, Qt::NoModifier, from);
        for (int step = 1; step <= 4; ++step) {
            const QPoint onScreen = screenFrom + QPoint(dx * step / 4, 0);
            QMouseEvent move(QEvent::MouseMove, QPointF(on->mapFromGlobal(onScreen)), QPointF(onScreen), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(on, &move);
        }
        QTest::mouseRelease(on, Qt::LeftButton, Qt::NoModifier, from + QPoint(dx, 0));
        settle();
    };
    auto* page = dynamic_cast<kit::PinnedBlockScroll*>(find<QWidget>(QStringLiteral("restaurantListScroll")));
    ASSERT_TRUE(page);
    // To the top of the page, where the strips are in sight.
    page->verticalScrollBar()->setValue(0);
    settle();
    screenshot(QStringLiteral("storefront_listing_phone_strips"));
    for (const char* name : {"popularStripList", "topBrandsStripList"}) {
        SCOPED_TRACE(name);
        auto* strip = find<QListView>(QString::fromLatin1(name));
        ASSERT_TRUE(strip && strip->isVisible());
        EXPECT_EQ(strip->height(), 345);
        EXPECT_FALSE(strip->horizontalScrollBar()->isVisible()) << "no scroll bar under the row";
        for (int i = 0; i < 3; ++i) {
            const QRect slot = strip->visualRect(strip->model()->index(i, 0));
            // The slot is the whole cell of 300 × 345, so the slots follow each other at 0, 300
            // and 600 without gaps. Space between the cards is inside the slot.
            EXPECT_EQ(slot.size(), QSize(300, 345)) << i;
            EXPECT_EQ(slot.left(), i * 300) << i;
        }
        QScrollBar* bar = strip->horizontalScrollBar();
        // More than the drag and then some. At the end of its range the row would stop short of
        // the 200 expected next.
        ASSERT_GT(bar->maximum(), 400);
        dragBy(strip->viewport(), QPoint(340, 150), -200);
        // One to one: 200 pixels to the left bring the bar from 0 to 200. No run-on after the
        // release may add to it.
        EXPECT_EQ(bar->value(), 200) << "the row follows the drag";
        EXPECT_TRUE(shared->selectedBusiness.value().id.isEmpty()) << "a drag opens no restaurant";
        // A tap where the drag ended opens the card under it.
        const QPoint at(140, 150);
        // With the row moved by 200, x = 140 on the screen is 340 in the row, which lies in the
        // second slot. The name is asked of the list itself, so the tap is compared with what is
        // really there.
        const QString under = strip->indexAt(at).data().toString();
        QTest::mouseClick(strip->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        settle();
        EXPECT_EQ(shared->selectedBusiness.value().name, under);
        // Emptied again for the second strip, where the drag must once more open nothing.
        shared->selectedBusiness.set(Business{});
    }
    auto* tabs = dynamic_cast<QScrollArea*>(find<QWidget>(QStringLiteral("listingTabs")));
    ASSERT_TRUE(tabs);
    QScrollBar* bar = tabs->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the tabs are wider than the strip";
    EXPECT_FALSE(bar->isVisible()) << "a tab bar draws no scroll bar";
    // The strips scrolled away: the search and the tabs stand under the header.
    page->verticalScrollBar()->setValue(0);
    settle();
    // Scrolls the page just so far that the block with the tabs has reached its place under the
    // header.
    page->verticalScrollBar()->setValue(page->pinnedTop());
    settle();
    screenshot(QStringLiteral("storefront_listing_phone_tabs"));
    // One notch of an ordinary wheel, downwards: the angle is given in eighths of a degree, so 120
    // are 15 degrees. The turn is vertical and the tabs have to take it sideways.
    QWheelEvent turn(QPointF(40, 20), tabs->viewport()->mapToGlobal(QPointF(40, 20)), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(tabs->viewport(), &turn);
    settle();
    EXPECT_GT(bar->value(), 0) << "the wheel moves the tabs sideways";
    bar->setValue(0);
    auto* first = find<QPushButton>(QStringLiteral("categoryTab_1"));
    ASSERT_TRUE(first);
    // Begun on the button of a tab, so the press must be given up as a click once it has become a
    // drag. The tab is neither chosen nor left pressed down.
    dragBy(first, first->rect().center(), -60);
    EXPECT_EQ(bar->value(), 60) << "a drag begun on a tab moves the tabs";
    EXPECT_EQ(listing->selectedCategoryIndex.value(), 0) << "and chooses nothing";
    EXPECT_FALSE(first->isDown());
    // "All" and the six categories give seven tabs, so the last index is 6.
    const int last = int(listing->categories.value().size()) - 1;
    ASSERT_GE(last, 6);
    bar->setValue(0);
    // Chosen through the controller and not by a click, since a tab out of sight could not be
    // clicked. The view has to follow the value and scroll.
    listing->selectedCategoryIndex.set(last);
    settle();
    auto* chosen = find<QPushButton>(QStringLiteral("categoryTab_") + QString::number(last));
    const QRect inViewport(chosen->mapTo(tabs->viewport(), QPoint(0, 0)), chosen->size());
    EXPECT_TRUE(tabs->viewport()->rect().contains(inViewport)) << "the chosen tab is brought into view";
    screenshot(QStringLiteral("storefront_listing_phone_tabs_last_chosen"));
    // The desktop home's tabs are the same row, without a bar, at 1280 wide.
    window()->setFixedSize(1280, 800);
    auto home = filledDashboard(source);
    // The home's own three tabs with the six long ones added, to make the row too wide for a large
    // window as well.
    std::vector<Category> many = home->categories.value();
    for (const Category& c : known)
        many.push_back(c);
    home->categories.set(many);
    showPage([home] { return new MorvessaSfrRestaurantsListingMobView(home); });
    settle();
    auto* homeTabs = dynamic_cast<QScrollArea*>(find<QWidget>(QStringLiteral("listingTabs")));
    ASSERT_TRUE(homeTabs);
    EXPECT_FALSE(homeTabs->horizontalScrollBar()->isVisible());
    screenshot(QStringLiteral("storefront_dashboard_tabs"));
    // Opening a restaurant may have set the shared area, so it is put back to one without an id.
    shared->selectedAreaInfo.set(jsonio::JsonMap(boost::json::parse(R"({"id":""})").as_object()));
    HiveServiceProbe::reset();
}

// The phone list while its restaurants load and once they are in: the search field turns its
// spinner and the filter button and the tabs are placeholders (a tap on the button's does
// nothing), then the button, its badge and the tabs come; a ring under the cards while the next
// page comes.
TEST_F(StorefrontScreens, ThePhoneListsSearchSectionAndTabsWhileLoadingAndLoaded)
{
    // One page is taken through five states by setting the controller's values. The page must
    // follow each of them, and come back to its loading form with filters already in force.
    window()->setFixedSize(390, 844);
    auto listing = filledListing(source);
    // Set before the page is made, so that it opens in its loading form, like at a first start.
    listing->isLoading.set(true);
    showPage([listing] { return new MorvessaSfrRestaurantsListingMobView(listing); });
    settle();
    auto* list = find<QListView>(QStringLiteral("restaurantList"));
    ASSERT_TRUE(list);
    // False for a part that does not exist as well as for one that is hidden, as the page may
    // build some parts late.
    const auto shown = [this](const char* name) {
        QWidget* w = window()->findChild<QWidget*>(QString::fromLatin1(name));
        return w && w->isVisible();
    };
    struct State {
        const char* what;
        bool loading;
        int filters;     // in force
        bool more;       // a further page is coming
        int placeholders; // card shapes in the list
    };
    // The badge needs both: filters in force and no loading. The last state has two filters while
    // loading, and its badge has to stay away.
    const State states[] = {
        {"first open", true, 0, false, 10},
        {"loaded", false, 0, false, 0},
        {"loaded with three filters", false, 3, false, 0},
        {"a further page coming", false, 0, true, 0},
        {"loading again with filters in force", true, 2, false, 10},
    };
    for (const State& state : states) {
        SCOPED_TRACE(state.what);
        // The loading flag is set last, after the values which the loaded page shows.
        listing->activeFilterCount.set(state.filters);
        listing->isLoadingMore.set(state.more);
        listing->isLoading.set(state.loading);
        settle();
        const bool l = state.loading;
        EXPECT_EQ(shown("listingSearch"), true) << "the search field stays";
        EXPECT_EQ(shown("listingSearchBoxBusy"), l) << "its spinner";
        EXPECT_EQ(shown("listingFilterShimmer"), l);
        EXPECT_EQ(shown("listingFilterButton"), !l);
        EXPECT_EQ(shown("listingFilterBadge"), !l && state.filters > 0);
        if (!l && state.filters > 0) {
            EXPECT_EQ(find<QLabel>(QStringLiteral("listingFilterBadge"))->text(), QString::number(state.filters));
        }
        EXPECT_EQ(shown("shimmerTabLoader"), l);
        // The cast is made only when the row is shown, so the pills are never counted on a missing
        // widget. Ten are wanted while loading.
        EXPECT_EQ(shown("shimmerTabRow") ? static_cast<ShimmerTabRow*>(find<QWidget>(QStringLiteral("shimmerTabRow")))->pillCount()
                                         : 0,
                  l ? 10 : 0);
        EXPECT_EQ(shown("listingTabs"), !l);
        EXPECT_EQ(shown("popularStrip"), false) << "no restaurant marked popular";
        EXPECT_EQ(shown("listingLoadingMore"), state.more);
        int shapes = 0;
        // A card shape is a row without a name, which is how the two kinds are told apart in the
        // model.
        for (int i = 0; i < list->model()->rowCount(); ++i)
            shapes += list->model()->index(i, 0).data().toString().isEmpty() ? 1 : 0;
        EXPECT_EQ(shapes, state.placeholders);
        if (state.more) {
            // The ring stands under the last card.
            auto* ring = find<QWidget>(QStringLiteral("listingLoadingMore"));
            // Both places are in the window's coordinates, and the list's foot is its top plus its
            // height.
            EXPECT_GE(ring->mapTo(window(), QPoint(0, 0)).y(), list->mapTo(window(), QPoint(0, list->height())).y());
        }
        if (l) {
            // The placeholder for the filter button opens nothing.
            click(QStringLiteral("listingFilterShimmer"));
            // The tap on the shape must not reach the button that will stand there.
            EXPECT_EQ(window()->findChild<QWidget*>(QStringLiteral("filtersSheet")), nullptr);
        }
        // The state's name becomes part of the file's name, with its spaces turned into
        // underscores.
        screenshot(QStringLiteral("storefront_listing_phone_") + QString::fromLatin1(state.what).replace(QLatin1Char(' '), QLatin1Char('_')));
    }
}

// The phone list's search and tabs: one block 82 + 70 high under the fixed header. The highlight
// strips scroll away first; then the block stays pinned, whole, right under the header, while the
// cards scroll beneath it; scrolled back, it returns to its place under the strips. The same at
// a phone's size and in a large window.
TEST_F(StorefrontScreens, ThePhoneListsSearchAndTabsStayPinnedUnderTheHeaderWhileTheCardsScroll)
{
    // Measures places, not looks: where the header, the block and the list stand at five positions
    // of the scroll bar.
    auto listing = std::make_shared<MorvessaSfrRestaurantsListingMobController>(source);
    listing->city.set(QStringLiteral("Islamabad"));
    std::vector<RestaurantCardData> cards;
    // Twelve cards, so that the list is long enough to go on under the block by 820 pixels even in
    // the large window.
    for (int i = 0; i < 12; ++i) {
        const QByteArray id = "b" + QByteArray::number(i + 1);
        const QByteArray name = "Grill " + QByteArray::number(i + 1);
        cards.push_back(listCard(id.constData(), name.constData(), i % 2 ? "bbq" : "desi", "30-40", 150, 4.2));
    }
    // One restaurant is popular and another a top brand, so both strips are shown and the block
    // starts well below the header.
    cards[0].business.isPopular = true;
    cards[1].business.isTopBrand = true;
    listing->restaurants.set(cards);
    listing->setKnownCategories({listCategory("bbq", "BBQ", 1), listCategory("desi", "Desi", 2)});
    listing->refreshStatuses();
    struct Size {
        const char* what;
        QSize window;
    };
    const Size sizes[] = {{"phone", {390, 844}}, {"1280", {1280, 800}}};
    for (const Size& size : sizes) {
        SCOPED_TRACE(size.what);
        window()->setFixedSize(size.window);
        showPage([listing] { return new MorvessaSfrRestaurantsListingMobView(listing); });
        settle();
        auto* scroll = dynamic_cast<kit::PinnedBlockScroll*>(find<QWidget>(QStringLiteral("restaurantListScroll")));
        auto* block = find<QWidget>(QStringLiteral("listingSearchAndTabs"));
        auto* header = find<QWidget>(QStringLiteral("listingHeader"));
        auto* list = find<QListView>(QStringLiteral("restaurantList"));
        ASSERT_TRUE(scroll && block && header && list);
        EXPECT_EQ(find<QWidget>(QStringLiteral("listingSearchSection"))->height(), 82);
        EXPECT_EQ(find<QWidget>(QStringLiteral("listingTabsSection"))->height(), 70);
        // 82 for the search and 70 for the tabs. The height is checked once more at each step,
        // because the block could be squeezed when it is pinned.
        EXPECT_EQ(block->height(), 152) << "the block never shrinks";
        EXPECT_EQ(find<QWidget>(QStringLiteral("listingTabs"))->height(), 50);
        auto* strip = find<QWidget>(QStringLiteral("popularStrip"));
        ASSERT_TRUE(strip->isVisible() && find<QWidget>(QStringLiteral("topBrandsStrip"))->isVisible());
        const auto top = [this](QWidget* w) { return w->mapTo(window(), QPoint(0, 0)).y(); };
        const int headerBottom = top(header) + header->height();
        // Remembered before anything is scrolled. The header has to be at the very same height at
        // each step.
        const int headerTop = top(header);
        scroll->verticalScrollBar()->setValue(0);
        settle();
        // Equals the height of what lies above the block, and with that the distance to scroll
        // until the block is pinned.
        const int strips = scroll->pinnedTop(); // at the top, the block stands under the strips
        ASSERT_GT(strips, 0) << "the strips stand above the block";
        QScrollBar* bar = scroll->verticalScrollBar();
        // The range is checked because setValue would quietly stop at the maximum, and the step
        // would then test another position.
        ASSERT_GT(bar->maximum(), strips + 820) << "room to scroll the cards under the block";
        struct Step {
            const char* what;
            int scrolled;
            int blockBelowHeader; // where the block's top stands below the header's foot
        };
        // A value of -1 says that the block still moves with the page, so its place depends on the
        // scrolling. 0 says that it is pinned to the header's foot.
        const Step steps[] = {
            {"at the top", 0, -1},
            {"the strips half gone", strips / 2, -1},
            {"the strips just gone", strips, 0},
            {"cards in the middle under the block", strips + 820, 0},
            {"back at the top", 0, -1},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            bar->setValue(step.scrolled);
            settle();
            EXPECT_EQ(top(header), headerTop) << "the header never moves";
            // With strips of 700, half scrolled, the block stands at 700 - 350 = 350; at 700 it
            // reaches 0 and stays there however far the bar goes on.
            const int expected = step.blockBelowHeader >= 0 ? step.blockBelowHeader : strips - step.scrolled;
            // Measured from the scroll area's top, which lies directly under the header.
            EXPECT_EQ(top(block) - top(scroll), expected);
            EXPECT_GE(top(block), headerBottom) << "under the header, never over it";
            EXPECT_EQ(block->height(), 152);
            EXPECT_EQ(block->width(), scroll->viewport()->width()) << "whole across the list";
            // Further down than the pinning point the list must have moved on. If the list stopped
            // with the block, the cards would not scroll at all.
            if (step.scrolled > strips) {
                // The cards go on beneath the block: the list's top has passed under it.
                EXPECT_LT(top(list), top(block));
                screenshot(QStringLiteral("storefront_listing_phone_scrolled_middle_") + QString::fromLatin1(size.what));
            }
        }
    }
}

// The desktop favourites panel: its head on a blend of the brand colour (the title, the count
// pill, the line under them and the round close), the search between two rules, then eight card
// shapes while the favourites load, the outlined heart and its two lines when there are none,
// or their cards.
TEST_F(StorefrontScreens, TheFavouritesPanelsHeadAndWhatItHoldsWhileLoadingEmptyAndFilled)
{
    // Goes through the panel's three contents with a new page each time. The head, the search and
    // the panel's size are the same in all of them and are checked each time.
    window()->setFixedSize(1280, 800);
    struct State {
        const char* what;
        bool loading;
        int favourites;
        int cards;       // rows of the grid
        bool shapes;     // the rows are card shapes
        bool emptyShown; // the heart and its two lines
        const char* places;
    };
    // The count in the head is 0 while loading, although eight shapes are in the grid: shapes are
    // not places.
    const State states[] = {
        {"loading", true, 0, 8, true, false, "0 places"},
        {"none", false, 0, 0, false, true, "0 places"},
        {"three", false, 3, 3, false, false, "3 places"},
    };
    // The signed-in customer, whose favourites the panel reads, is kept in the program's box.
    QTemporaryDir dir;
    InMemorySecureStore keys;
    ASSERT_TRUE(testsupport::openTestBox(keys, dir.path() + QStringLiteral("/appdata")));
    User customer;
    customer.id = QStringLiteral("u1");
    Session::storeLoggedInUser(customer);
    // Signs out and closes the box on every way out of the test. The guard is made after the box
    // and the directory, so it runs before they are destroyed.
    const std::shared_ptr<void> signOut(nullptr, [](void*) {
        Session::storeLoggedInUser(User{});
        HiveServiceProbe::reset();
    });
    for (const State& state : states) {
        SCOPED_TRACE(state.what);
        std::vector<Business> saved;
        // Ids of their own but the same name, as the number of cards is all that counts here.
        for (int i = 0; i < state.favourites; ++i) {
            const QByteArray id = "b" + QByteArray::number(i + 1);
            saved.push_back(listCard(id.constData(), "Demo Grill House", "bbq", "30-40", 150, 4.6).business);
        }
        auto favourites = sftest::favouritesHolding(saved);
        QWidget* page = showPage([favourites] {
            return new MorvessaSfrRestaurantsListingMobView(favourites,
                                                            MorvessaSfrRestaurantsListingMobView::Layout::favouritesPanel);
        });
        settle();
        // A read of the list under way (the first one ran as the panel first showed).
        favourites->isLoading.set(state.loading);
        settle();
        ASSERT_TRUE(page);
        // This page's own parts (the pages of the states before are still under it).
        const auto in = [page](const char* name) { return page->findChild<QWidget*>(QString::fromLatin1(name)); };
        auto* list = qobject_cast<QListView*>(in("restaurantList"));
        auto* head = in("favouritesHeader");
        ASSERT_TRUE(list && head);
        // Read from this page's label, since an earlier page with another count still lies below.
        EXPECT_EQ(qobject_cast<QLabel*>(in("listingPlaces"))->text(), QString::fromLatin1(state.places));
        // The panel stands 60 % of the page high; as wide as four tiles need (a fifth of the
        // window could not hold the four columns a window this wide gives).
        auto* panel = in("favouritesPanel");
        ASSERT_TRUE(panel);
        // In whole numbers, 3 fifths of the height and 4 fifths of the width. For a page of 1280 ×
        // 800 that is 1,024 × 480.
        EXPECT_EQ(panel->height(), page->height() * 3 / 5);
        EXPECT_EQ(panel->width(), page->width() * 4 / 5);
        // The head's ground is the brand colour, deepening across it; the texts are white on it.
        const QImage drawn = head->grab().toImage();
        const qreal scale = drawn.devicePixelRatio();
        // Takes the head's own coordinates and turns them into the picture's, which has more
        // pixels on a dense screen.
        const auto colourAt = [&](int x, int y) { return drawn.pixelColor(QPoint(int(x * scale), int(y * scale))); };
        // At the left edge, half way down, where the blend begins. The other sample is in the
        // lower right corner, where it has gone furthest.
        const QColor start = colourAt(2, head->height() / 2);
        const QColor end = colourAt(head->width() - 3, head->height() - 3);
        const QColor brand = AppColors::primary();
        // The start need not be the pure brand colour, as two pixels of the blend have passed, so
        // 12 per channel are allowed.
        EXPECT_NEAR(start.red(), brand.red(), 12);
        EXPECT_NEAR(start.green(), brand.green(), 12);
        EXPECT_NEAR(start.blue(), brand.blue(), 12);
        EXPECT_NE(start.rgb(), end.rgb()) << "a blend, not one colour";
        for (const char* name : {"listingHeading", "listingSubtitle"}) {
            auto* label = qobject_cast<QLabel*>(in(name));
            ASSERT_TRUE(head->isAncestorOf(label)) << name;
            // The colour the label is set to write in, asked from its palette. Near white is
            // enough, as the second line may be a little softer than the title.
            EXPECT_GE(label->palette().color(QPalette::WindowText).lightness(), 225) << name;
        }
        auto* close = in("favouritesClose");
        EXPECT_TRUE(head->isAncestorOf(close));
        EXPECT_EQ(close->width(), close->height()) << "round";
        // The search between the rules, 40 high, with its hint.
        auto* search = qobject_cast<QLineEdit*>(in("listingSearch"));
        // The box around the field is what is 40 high. The field inside it is smaller.
        EXPECT_EQ(search->parentWidget()->height(), 40);
        EXPECT_EQ(searchHintOf(search), QStringLiteral("Search favourites"));
        EXPECT_FALSE(in("favouritesSearchBoxBusy")->isVisible()) << "the panel's search turns no spinner";
        const int ruleAbove = in("favouritesRuleAbove")->mapTo(page, QPoint(0, 0)).y();
        const int ruleBelow = in("favouritesRuleBelow")->mapTo(page, QPoint(0, 0)).y();
        const int searchTop = search->parentWidget()->mapTo(page, QPoint(0, 0)).y();
        EXPECT_LT(ruleAbove, searchTop);
        // The box covers the rows from searchTop to searchTop + 39, so the lower rule has to come
        // after the last of them.
        EXPECT_GT(ruleBelow, searchTop + 40 - 1);
        // What the panel holds.
        EXPECT_EQ(list->isVisible(), !state.emptyShown);
        if (list->isVisible()) {
            // Asserted, because the loop below asks the model for that many rows.
            ASSERT_EQ(list->model()->rowCount(), state.cards);
            for (int i = 0; i < state.cards; ++i)
                EXPECT_EQ(list->model()->index(i, 0).data().toString().isEmpty(), state.shapes) << i;
        }
        auto* empty = in("favouritesEmpty");
        ASSERT_TRUE(empty);
        EXPECT_EQ(empty->isVisible(), state.emptyShown);
        if (state.emptyShown) {
            // The visible texts in the order they were made. The heart is a picture and brings no
            // text, and labels that are empty are passed over.
            QStringList said;
            for (QLabel* l : empty->findChildren<QLabel*>())
                if (l->isVisible() && !l->text().isEmpty())
                    said << l->text();
            EXPECT_EQ(said, (QStringList{QStringLiteral("No favourite restaurants"), QStringLiteral("Add restaurants from the dashboard")}));
        }
        screenshot(QStringLiteral("storefront_favourites_panel_") + QString::fromLatin1(state.what));
    }
}

// The favourites in the phone's words, and on the desktop as a panel that counts its places and
// searches them.
TEST_F(StorefrontScreens, TheFavouritesPagesSayWhatTheyHoldInTheirOwnWords)
{
    using Layout = MorvessaSfrRestaurantsListingMobView::Layout;
    // One layout and its words. A null pointer means that the part must not exist in that layout,
    // so the phone's row says that there is neither a search nor a count.
    struct Row {
        const char* what;
        Layout layout;
        const char* heading;
        const char* subtitle;
        const char* hint;        // null: no search field
        const char* places;      // null: no count shown
        const char* placesAfter; // after searching "tandoor"
    };
    // The count's words do not change with the number: one place is written "1 places".
    const Row rows[] = {
        {"phone", Layout::phone, "Favourites", "Restaurants you've saved", nullptr, nullptr, nullptr},
        {"desktop panel", Layout::favouritesPanel, "Your favourites", "Quick access to restaurants you love ordering from.",
         "Search favourites", "3 places", "1 places"},
    };
    // The session's restaurants, which the desktop panel's search reads.
    QTemporaryDir dir;
    InMemorySecureStore keys;
    ASSERT_TRUE(testsupport::openTestBox(keys, dir.path() + QStringLiteral("/appdata")));
    // Declared after the directory and the keys, so that it runs before they go, when the box can
    // still be closed.
    const std::shared_ptr<void> closeBox(nullptr, [](void*) {
        Session::storeLoggedInUser(User{});
        HiveServiceProbe::reset();
    });
    User customer;
    customer.id = QStringLiteral("u1");
    Session::storeLoggedInUser(customer);
    // The favourites take businesses, so the cards serve here just as a handy way to make them.
    std::vector<Business> saved;
    for (const RestaurantCardData& c : {listCard("b1", "Demo Grill House", "bbq", "30-40", 150, 4.6),
                                        listCard("b2", "Tandoor Corner", "desi", "20-25", 100, 4.1),
                                        listCard("b3", "Karachi Biryani Co.", "desi", "45-60", 0, 4.8)})
        saved.push_back(c.business);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        auto favourites = sftest::favouritesHolding(saved);
        // If the reading of the favourites had brought fewer, the counts below would be wrong for
        // another reason than the view.
        ASSERT_EQ(favourites->favourites.value().size(), 3u);
        const Layout layout = row.layout;
        showPage([favourites, layout] { return new MorvessaSfrRestaurantsListingMobView(favourites, layout); });
        settle();
        if (layout == Layout::phone) {
            // The phone's page heads itself with the kit's app bar.
            auto* title = dynamic_cast<CustomText*>(find<QWidget>(QStringLiteral("appBarTitle")));
            auto* description = dynamic_cast<CustomText*>(find<QWidget>(QStringLiteral("appBarDescription")));
            ASSERT_TRUE(title && description);
            EXPECT_EQ(title->shownText(), QString::fromUtf8(row.heading));
            EXPECT_EQ(description->shownText(), QString::fromUtf8(row.subtitle));
        } else {
            EXPECT_EQ(find<QLabel>(QStringLiteral("listingHeading"))->text(), QString::fromUtf8(row.heading));
            EXPECT_EQ(find<QLabel>(QStringLiteral("listingSubtitle"))->text(), QString::fromUtf8(row.subtitle));
        }
        // The phone's favourites page has no search of its own, nor the list's address, tabs
        // or filters.
        auto* search = window()->findChild<QLineEdit*>(QStringLiteral("listingSearch"));
        // Two truth values: the field is there if and only if the row has a hint for it.
        ASSERT_EQ(search != nullptr, row.hint != nullptr);
        if (row.hint) {
            EXPECT_EQ(searchHintOf(search), QString::fromUtf8(row.hint));
        } else {
            for (const char* name : {"listingCity", "listingChangeAddress", "listingTabs", "listingFilterButton",
                                     "filtersColumn"})
                EXPECT_EQ(window()->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
            EXPECT_NE(window()->findChild<QWidget*>(QStringLiteral("favouritesBack")), nullptr);
        }
        auto* places = window()->findChild<QLabel*>(QStringLiteral("listingPlaces"));
        ASSERT_EQ(places != nullptr, row.places != nullptr);
        // The phone's row ends here, having nothing to count or search.
        if (!places)
            continue;
        EXPECT_EQ(places->text(), QString::fromUtf8(row.places));
        // The search narrows the list at once, with no pause after the last key.
        find<QLineEdit>(QStringLiteral("listingSearch"))->setText(QStringLiteral("tandoor"));
        settle();
        // One of the three names has the word in it. A single settle is enough, in contrast to the
        // phone list, whose search waits for a pause.
        EXPECT_EQ(places->text(), QString::fromUtf8(row.placesAfter)) << "the count follows the search";
    }
}

// A phone-sized window: the tabs narrow the list, and the filter sheet hands its choices over
// only on "Apply Filters"; leaving it otherwise changes nothing and it opens again on the
// applied choices.
TEST_F(StorefrontScreens, TheNarrowListsTabsAndFilterSheet)
{
    // Narrow enough for the phone's layout. The test follows the sheet through its three ways:
    // left, applied, and opened again.
    window()->setFixedSize(600, 800);
    auto listing = filledListing(source);
    // The point is needed before the filters are used, as some of them measure from the address.
    listing->address.latitude = QStringLiteral("33.7");
    listing->address.longitude = QStringLiteral("73.07");
    listing->setKnownCategories({listCategory("bbq", "BBQ", 1), listCategory("desi", "Desi", 2)});
    showPage([listing] { return new MorvessaSfrRestaurantsListingMobView(listing); });
    settle();
    auto* list = find<QListView>(QStringLiteral("restaurantList"));
    ASSERT_TRUE(list);
    EXPECT_EQ(window()->findChild<QWidget*>(QStringLiteral("filtersColumn")), nullptr) << "the filters are in the sheet";
    EXPECT_EQ(searchHintOf(find<QLineEdit>(QStringLiteral("listingSearch"))), QStringLiteral("Search for restaurants or food"));
    auto* filterButton = find<QPushButton>(QStringLiteral("listingFilterButton"));
    EXPECT_TRUE(filterButton->text().isEmpty()) << "the filters are a mark, not a word";
    EXPECT_FALSE(filterButton->icon().isNull());
    // The page's buttons carry their marks as icons: no pictograph in any button's words.
    for (QPushButton* button : window()->findChildren<QPushButton*>()) {
        // Turned into whole code points, as the pictographs from 0x1F000 up take two units in a
        // QString and could not be compared unit by unit.
        const std::u32string text = button->text().toStdU32String();
        const bool pictograph = std::any_of(text.begin(), text.end(), [](char32_t ch) {
            return (ch >= 0x2600 && ch <= 0x27BF) || ch >= 0x1F000;
        });
        EXPECT_FALSE(pictograph) << button->objectName().toStdString() << ": " << button->text().toStdString();
    }
    screenshot(QStringLiteral("storefront_listing_phone"));
    EXPECT_EQ(find<QPushButton>(QStringLiteral("categoryTab_0"))->text(), QStringLiteral("All"));
    // "All" is 0, BBQ is 1 and Desi is 2. Two of the three restaurants are in Desi, and both
    // remain.
    click(QStringLiteral("categoryTab_2"));
    EXPECT_EQ(list->model()->rowCount(), 2) << "the Desi tab";
    EXPECT_TRUE(find<QPushButton>(QStringLiteral("categoryTab_2"))->isChecked());

    click(QStringLiteral("listingFilterButton"));
    ASSERT_TRUE(find<QWidget>(QStringLiteral("filtersSheet")));
    // Clearing is offered once there is something to clear, and it appears with the first choice
    // in the sheet, before it is applied.
    EXPECT_TRUE(find<QPushButton>(QStringLiteral("filtersClear"))->isHidden()) << "nothing chosen yet";
    // One choice to filter and one to sort. The list keeps its two rows, so the sheet works on
    // choices of its own until they are handed over.
    click(QStringLiteral("filterOption_ID_RATING_4POINT5PLUS"));
    click(QStringLiteral("filterOption_ID_SORT_QUICK_DELIVERY"));
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("filtersClear"))->isHidden());
    EXPECT_EQ(list->model()->rowCount(), 2) << "nothing is applied before Apply Filters";
    screenshot(QStringLiteral("storefront_filter_sheet_light"));
    navigator().back();
    settle(std::chrono::milliseconds(400));
    // Left without "Apply Filters", the sheet takes its choices with it. Opening it again shows
    // the ones in force, which are none.
    EXPECT_EQ(listing->activeFilterCount.value(), 0) << "leaving the sheet hands nothing over";

    click(QStringLiteral("listingFilterButton"));
    EXPECT_FALSE(find<QRadioButton>(QStringLiteral("filterOption_ID_RATING_4POINT5PLUS"))->isChecked())
        << "the sheet opens on the applied choices";
    click(QStringLiteral("filterOption_ID_RATING_4POINT5PLUS"));
    click(QStringLiteral("filterOption_ID_SORT_QUICK_DELIVERY"));
    click(QStringLiteral("filtersApply"));
    settle(std::chrono::milliseconds(400));
    // Handed over in the order of the sheet's sections, the sort before the rating, although the
    // rating was tapped first.
    EXPECT_EQ(listing->appliedOptionIds,
              (QStringList{QStringLiteral("ID_SORT_QUICK_DELIVERY"), QStringLiteral("ID_RATING_4POINT5PLUS")}));
    EXPECT_EQ(find<QLabel>(QStringLiteral("listingFilterBadge"))->text(), QStringLiteral("2"));
    // The tab and the filter work together: Desi has 4.1 and 4.8, and 4.5 or more leaves the
    // second. The BBQ one at 4.6 would pass the filter but not the tab.
    ASSERT_EQ(list->model()->rowCount(), 1) << "Desi at 4.5 or more";
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), QStringLiteral("Karachi Biryani Co."));
    screenshot(QStringLiteral("storefront_restaurant_list_filtered"));
}

// The desktop customer home while its restaurants load: the shapes of the filters panel, of the
// search and the tabs, and eight card shapes; once loaded, the filters, the search, the tabs and
// the cards themselves.
TEST_F(StorefrontScreens, TheDashboardShowsTheShapesOfItsPartsWhileItsRestaurantsLoad)
{
    // The home keeps the restaurants it read in the program's store.
    QTemporaryDir dir;
    // The box has to be open before the home is made, since it is read and written as the list is
    // filled.
    InMemorySecureStore keys;
    ASSERT_TRUE(testsupport::openTestBox(keys, dir.path() + QStringLiteral("/appdata")));
    window()->setFixedSize(1280, 800);
    auto home = filledDashboard(source);
    // The two flags stand for the two waits: one for the restaurants, one for the pictures of a
    // short list. The real cards are shown when both are over.
    home->isLoading.set(true);
    home->smallListAssetsPreloaded.set(false);
    showPage([home] { return new MorvessaSfrRestaurantsListingMobView(home, nullptr); });
    settle();
    auto* list = find<QListView>(QStringLiteral("restaurantList"));
    ASSERT_TRUE(list);
    struct Part {
        const char* name;
        bool whileLoading;
    };
    // The two shapes must be seen while loading and gone afterwards, and the three real parts the
    // other way round. One table serves both moments.
    const Part parts[] = {{"dashboardFiltersPlaceholder", true},
                          {"dashboardSearchPlaceholder", true},
                          {"filtersColumn", false},
                          {"listingSearch", false},
                          {"categoryTab_0", false}};
    const auto shownNow = [this](const char* name) {
        auto* w = window()->findChild<QWidget*>(QString::fromLatin1(name));
        return w && w->isVisible();
    };
    // Parts that are not built yet count as not shown, so the test does not say whether the page
    // hides them or makes them later.
    for (const Part& part : parts)
        EXPECT_EQ(shownNow(part.name), part.whileLoading) << part.name << " while loading";
    ASSERT_EQ(list->model()->rowCount(), 8) << "eight card shapes";
    EXPECT_TRUE(list->model()->index(0, 0).data().toString().isEmpty());
    // An empty list says that nothing was found, which would be untrue as long as the answer is
    // still coming.
    EXPECT_FALSE(find<QLabel>(QStringLiteral("listingEmpty"))->isVisible()) << "a load is no empty list";
    screenshot(QStringLiteral("storefront_dashboard_loading"));

    // Loaded, but the short list's pictures not yet asked for: the card shapes stay for this frame,
    // the filters and the search are there; after it the pictures are asked for and the cards show.
    home->isLoading.set(false);
    // No settle in between, on purpose: this looks at the very frame in which the load has ended
    // and the pictures have not been asked for yet.
    EXPECT_EQ(list->model()->rowCount(), 8) << "the pictures not yet asked for";
    EXPECT_FALSE(home->smallListAssetsPreloaded.value());
    // Lets the event loop run, which is when the pictures are asked for and the second flag
    // changes.
    settle();
    EXPECT_TRUE(home->smallListAssetsPreloaded.value());
    for (const Part& part : parts)
        EXPECT_EQ(shownNow(part.name), !part.whileLoading) << part.name << " once loaded";
    // The list has as many rows as the home has restaurants to display. The check after it makes
    // sure that this is not zero on both sides.
    EXPECT_EQ(list->model()->rowCount(), int(home->displayedBusinesses.value().size()));
    EXPECT_GT(list->model()->rowCount(), 0);
}

// The desktop customer home: the filters panel beside the tabs and the list on a wide window; on
// one narrower than 720 the filters first with "Next", then the list with "Back", moved only by
// those buttons, a choice on the filters panel applied at once.
TEST_F(StorefrontScreens, TheDashboardsNarrowSplitStepsFromTheFiltersToTheListAndBack)
{
    // The home keeps the restaurants it read in the program's store.
    QTemporaryDir dir;
    // One box for both looks. The home itself is made anew in each turn, so the filter chosen in
    // the light turn is not in force in the dark one.
    InMemorySecureStore keys;
    ASSERT_TRUE(testsupport::openTestBox(keys, dir.path() + QStringLiteral("/appdata")));
    for (const bool dark : {false, true}) {
        applyAppTheme(true, dark);
        const QString mode = dark ? QStringLiteral("_dark") : QStringLiteral("_light");
        // Back to the wide window first, as the turn before ended in the narrow one.
        window()->setFixedSize(1280, 800);
        auto home = filledDashboard(source);
        showPage([home] { return new MorvessaSfrRestaurantsListingMobView(home, nullptr); });
        settle();
        auto* column = find<QWidget>(QStringLiteral("filtersColumn"));
        auto* list = find<QListView>(QStringLiteral("restaurantList"));
        ASSERT_TRUE(column && list);
        // Both at once is what the wide window is for, and the "Next" button has no use there.
        EXPECT_TRUE(column->isVisible() && list->isVisible()) << "side by side";
        EXPECT_FALSE(find<QWidget>(QStringLiteral("webSplitNextButton"))->isVisible());
        EXPECT_EQ(window()->findChild<QWidget*>(QStringLiteral("listingFilterButton")), nullptr) << "no sheet on the dashboard";
        screenshot(QStringLiteral("storefront_dashboard_wide") + mode);

        // The same page made narrower while it is open. 700 is below the limit of 720, so the two
        // halves now take turns.
        window()->setFixedSize(700, 800);
        settle();
        EXPECT_TRUE(column->isVisible());
        EXPECT_FALSE(list->isVisible()) << "the filters first";
        EXPECT_FALSE(find<QWidget>(QStringLiteral("categoryTab_0"))->isVisible());
        EXPECT_EQ(window()->findChild<QWidget*>(QStringLiteral("listingFilterButton")), nullptr);
        // On the desktop there is no "Apply": a tap on the choice is enough, though the list is
        // not yet in sight.
        click(QStringLiteral("filterOption_ID_RATING_4POINT5PLUS"));
        // The choice is handed over at once and narrows the list once it has stood for 150 ms.
        settle(MorvessaSfrCustomerDashboardWebController::kFilterDelay);
        // Ratings of 4.6 and 4.8 pass and 4.1 does not, so two are left. Waiting for the number
        // itself allows for the delay and for the work after it.
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return home->displayedBusinesses.value().size() == 2;
        })) << "the choice never narrowed the list";
        screenshot(QStringLiteral("storefront_dashboard_narrow_filters") + mode);
        click(QStringLiteral("webSplitNextButton"));
        EXPECT_FALSE(column->isVisible());
        EXPECT_TRUE(list->isVisible() && find<QWidget>(QStringLiteral("categoryTab_0"))->isVisible());
        EXPECT_EQ(list->model()->rowCount(), 2) << "4.5 or more";
        // Time goes by without a press, and the list must not go back to the filters of its own
        // accord.
        settle(std::chrono::milliseconds(400));
        EXPECT_TRUE(list->isVisible()) << "the step stays until Back";
        screenshot(QStringLiteral("storefront_dashboard_narrow_list") + mode);
        click(QStringLiteral("webSplitBackButton"));
        EXPECT_TRUE(column->isVisible());
        EXPECT_FALSE(list->isVisible());
    }
    // The light look and the large window are the state that other tests expect to find.
    applyAppTheme(true, false);
    window()->setFixedSize(1280, 800);
}

// The menu's card pill on the virtual clock: open after "+", folded into the count circle two
// seconds after the last use; the reviews after the popular group; a reservable product offers
// "Book Now" and no quantity button.
TEST_F(StorefrontScreens, TheMenuPillTheReviewsStripAndBookNow)
{
    // Clicks where the cards draw their controls, so the places below are worked out from the
    // row's rectangle. They have to follow the delegate's measures.
    auto menu = std::make_shared<VkSfrRestaurantsItemsListingMobController>(source, restaurant(), AreaInfo{});
    Product burger = product("prd-001", "Classic Beef Burger", 650, "cat-burgers", "Beef patty, cheddar, pickles");
    // Popular, so the burger stands in the popular group at the top and again under its own
    // category.
    burger.isPopular = true;
    // Higher than the price of 650, so the card shows a reduction. The cart must still charge 650.
    burger.originalPrice = 750;
    Product table = product("prd-090", "Chef's table for two", 4500, "cat-karahi", "A reserved evening");
    // Marks the product as a reservation, which gives it "Book Now" in place of the plus.
    table.isReservationDeal = true;
    std::vector<Product> products{burger, product("prd-021", "Mint Margarita", 180, "cat-drinks", "Fresh mint and lime"), table};
    sftest::fileMenu(*menu, products,
                            {{QStringLiteral("cat-burgers"), QStringLiteral("Burgers")},
                             {QStringLiteral("cat-karahi"), QStringLiteral("Karahi and BBQ")},
                             {QStringLiteral("cat-drinks"), QStringLiteral("Drinks")}});
    menu->onSubCategoryClick(ShopFromRestaurantBaseController::kAll, false);
    Reviews r;
    r.receiverName = QStringLiteral("Ayesha Khan");
    r.rating = 5;
    r.description = QStringLiteral("Best burger in F-7");
    r.createdDate = QDateTime(QDate(2026, 2, 11), QTime(18, 20), Qt::UTC);
    // A review with no name and no text, to see that the strip can draw one that has just a
    // rating.
    Reviews guest;
    guest.rating = 3.5;
    menu->reviewsPreview.set({r, guest});
    showPage([menu] { return new VkSfrRestaurantsItemsListingMobView(menu); });
    settle();
    auto* list = find<QListView>(QStringLiteral("menuList"));
    ASSERT_TRUE(list);
    const auto rowTitle = [list](int i) { return list->model()->index(i, 0).data().toString(); };
    // Row 0 is the popular group's heading and row 1 the burger in it, so the reviews come as row
    // 2.
    EXPECT_EQ(rowTitle(2), QStringLiteral("Fellow foodies say")) << "the reviews follow the popular group";
    // The burger's "+" on its card, clicked where the card draws it.
    int burgerRow = -1;
    for (int i = 0; i < list->model()->rowCount(); ++i)
        if (rowTitle(i) == QLatin1String("Classic Beef Burger") && burgerRow < 0)
            burgerRow = i;
    // Asserted because a row of -1 would give an empty rectangle, and the click would land in the
    // list's corner.
    ASSERT_GE(burgerRow, 0);
    const QRect rect = list->visualRect(list->model()->index(burgerRow, 0));
    // The card is smaller than its row by 12 at the sides and 4 above and below. The picture is a
    // square of 96, set 8 in from the card's right edge and centred in height, and the plus sits
    // 12 in from the picture's lower right corner.
    const QRect card = rect.adjusted(12, 4, -12, -4);
    const QRect picture(card.right() - 96 - 8, card.top() + (card.height() - 96) / 2, 96, 96);
    const QPoint plusButton(picture.right() - 12, picture.bottom() - 12);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, plusButton);
    settle();
    // The first press adds one and unfolds the pill in the plus's place.
    EXPECT_TRUE(menu->isPillShown(QStringLiteral("prd-001")));
    screenshot(QStringLiteral("storefront_menu_pill"));
    // The pill's "+" sits at its right end.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(picture.right() - 10, picture.bottom() - 12));
    // 1,999 ms after the second press the pill must still be open, and 20 ms later it must be
    // closed. Had the time been counted from the first press, the same two checks would not hold
    // once presses lie further apart.
    settle(std::chrono::milliseconds(1999));
    EXPECT_EQ(menu->getItemCartCount(burger), 2);
    EXPECT_TRUE(menu->isPillShown(QStringLiteral("prd-001")));
    settle(std::chrono::milliseconds(20));
    EXPECT_FALSE(menu->isPillShown(QStringLiteral("prd-001"))) << "folded back two seconds after the last use";
    screenshot(QStringLiteral("storefront_menu_light"));
    // The cart's bar: the count in its circle, "View your cart" over the restaurant, the total.
    EXPECT_EQ(find<QLabel>(QStringLiteral("menuCartCount"))->text(), QStringLiteral("2"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("menuCartTitle"))->text(), QStringLiteral("View your cart"));
    EXPECT_FALSE(find<QLabel>(QStringLiteral("menuCartRestaurant"))->text().isEmpty());
    // Two burgers at 650 make 1,300. The original price of 750 plays no part.
    EXPECT_EQ(find<QLabel>(QStringLiteral("menuCartTotal"))->text(), QStringLiteral("Rs. 1,300"));

    // The reservable product's "Book Now" closes its details column inside its card, at the left;
    // nothing of it is drawn over the picture or beyond the card's edge.
    int tableRow = -1;
    for (int i = 0; i < list->model()->rowCount(); ++i)
        if (rowTitle(i) == QLatin1String("Chef's table for two"))
            tableRow = i;
    ASSERT_GE(tableRow, 0);
    // The product is in a group further down, and its rectangle is useful for pixels only when the
    // row is in the viewport.
    list->scrollTo(list->model()->index(tableRow, 0));
    settle();
    const QRect tableRect = list->visualRect(list->model()->index(tableRow, 0));
    const QRect tableCard = tableRect.adjusted(12, 4, -12, -4);
    const QImage drawn = list->viewport()->grab().toImage();
    const QColor brand(AppColors::primaryHex());
    // Counts the pixels that have exactly the brand colour. The area is cut to the picture's
    // bounds first, as the card's rectangle may run past them and a pixel outside cannot be read.
    const auto brandPixelsIn = [&drawn, &brand](const QRect& area) {
        int n = 0;
        for (int y = std::max(0, area.top()); y <= std::min(drawn.height() - 1, area.bottom()); ++y)
            for (int x = std::max(0, area.left()); x <= std::min(drawn.width() - 1, area.right()); ++x)
                n += drawn.pixelColor(x, y) == brand ? 1 : 0;
        return n;
    };
    // The lower left of the card, where the details end. A few hundred pixels tell a filled button
    // from a thin line or a letter in the same colour.
    EXPECT_GT(brandPixelsIn(QRect(tableCard.left() + 14, tableCard.bottom() - 40, 100, 40)), 500) << "the button in the details";
    // The strip reaches beyond the card's right edge, so it also catches a button that hangs out
    // of the card.
    EXPECT_EQ(brandPixelsIn(QRect(tableCard.right() - 120, tableCard.top(), 140, tableCard.height())), 0) << "none on the picture";
    screenshot(QStringLiteral("storefront_menu_book_now"));
}

// The checkout of a restaurant that is closed now: "Place Order" says so in a dialog and nothing
// is sent; the voucher row opens the voucher screen as a sheet over the wide window.
// An address without a number a rider can call (none, or the dial code alone) stops the order
// with the error dialog, whose "Ok, Update" opens the address form on that address.
TEST_F(StorefrontScreens, TheCheckoutAsksForAContactNumberThroughTheAddressForm)
{
    // The address form itself is not under test. An empty page under its route is enough to see
    // that it is opened and what it is given.
    navigator().routes().add({Routes::CREATE_UPDATE_SHIPPING_ADDRESS_FOR_CUSTOMER_MORVESSA, QStringLiteral("Address form"),
                              [](const fw::RouteContext&) -> QWidget* { return new QWidget; }, {}, {}, {}});
    // No number at all, and the dial code alone with blanks around it. Both must be caught before
    // an order is sent.
    for (const char* contact : {"", " +92 "}) {
        SCOPED_TRACE(contact);
        StorefrontCart().clear();
        StorefrontCart().quickAdd(product("prd-001", "Classic Beef Burger", 650, "cat-burgers"));
        auto checkout = std::make_shared<MorvessaSfrRestaurantsCheckoutMobController>(source, restaurant());
        ShippingAddress address = ShippingAddress::empty();
        address.contactNo = QString::fromLatin1(contact);
        address.address = QStringLiteral("House 12, Street 5, F-7/2, Islamabad");
        address.latitude = QStringLiteral("33.7296");
        address.longitude = QStringLiteral("73.0553");
        ASSERT_TRUE(testsupport::await(checkout->setAddress(address)));
        showPage([checkout] { return new MorvessaSfrRestaurantsCheckoutMobView(checkout); });
        click(QStringLiteral("placeOrderButton"));
        settle(std::chrono::milliseconds(400));
        // The dialog draws its texts with a widget of its own, not with QLabel, so they are read
        // through that type. A missing one gives an empty text.
        const auto dialogText = [this](const char* name) {
            auto* block = dynamic_cast<dialog_parts::TextBlock*>(find<QWidget>(QString::fromLatin1(name)));
            return block ? block->text() : QString();
        };
        EXPECT_EQ(dialogText("dialogTitle"), QStringLiteral("Error"));
        EXPECT_EQ(dialogText("dialogMessage"), QStringLiteral("Please update contact number in shipping address to proceed."));
        EXPECT_EQ(find<QPushButton>(QStringLiteral("dialogPrimaryButton"))->text(), QStringLiteral("Ok, Update"));
        // The check happens before the order leaves: the back end has not been asked for anything.
        EXPECT_TRUE(backend().requests().empty());
        screenshot(QStringLiteral("storefront_checkout_contact_missing"));
        click(QStringLiteral("dialogPrimaryButton"));
        settle(std::chrono::milliseconds(400));
        ASSERT_EQ(navigator().top()->name, Routes::CREATE_UPDATE_SHIPPING_ADDRESS_FOR_CUSTOMER_MORVESSA);
        // Copied, as the entry at the top of the stack changes when the form is closed further
        // down.
        const std::any asked = navigator().top()->arguments;
        // The form is opened to create an address, yet it is given the present one to start from.
        // The fallbacks are values that fail the checks if an argument is missing.
        EXPECT_TRUE(fw::argValue<bool>(asked, QStringLiteral("isCreate")).value_or(false));
        EXPECT_EQ(fw::argValue<ShippingAddress>(asked, QStringLiteral("shippingAddress")).value_or(ShippingAddress::empty()).address,
                  address.address);
        // The form saves the address with a number: it is the checkout's from then on.
        ShippingAddress saved = address;
        // The same address with a number, as the form would return it after saving.
        saved.contactNo = QStringLiteral("+923001110004");
        testsupport::CaughtToasts toasts;
        // Closes the form with its result. The names in the map are what the checkout looks for: a
        // flag for success and the address.
        navigator().back(std::any(fw::ArgMap{{QStringLiteral("result"), true}, {QStringLiteral("shippingAddress"), saved}}));
        // The checkout takes the address over in a task of its own, so the value is waited for. If
        // it does not come, the messages shown meanwhile are printed.
        EXPECT_TRUE(testsupport::waitUntil([&] {
            settle();
            return checkout->checkoutAddress.value().contactNo == QLatin1String("+923001110004");
        }, std::chrono::seconds(5))) << toasts.said();
        // The order must have it too, not just the page, since the order is what is sent.
        EXPECT_EQ(OnlineOrderUtil::getInstance().orderInProgress.value().order.shippingAddress.contactNo,
                  QStringLiteral("+923001110004"))
            << "the order goes to the saved address";
    }
}

// The address has its number and the cart has a line, so the closed restaurant is the one reason
// left to stop the order.
TEST_F(StorefrontScreens, TheCheckoutRefusesAClosedRestaurantAndOffersNoVoucherOfItsOwn)
{
    // Ten in the morning UTC. With opening hours from 18:00 to 23:00 the restaurant is closed at
    // this time, though each day is marked as open.
    clock().setNow(QDateTime(QDate(2026, 6, 1), QTime(10, 0), Qt::UTC));
    StorefrontCart().quickAdd(product("prd-001", "Classic Beef Burger", 650, "cat-burgers"));
    Business closed = restaurant();
    // The hours are read in the restaurant's time zone. Naming it keeps the result the same on a
    // machine in another zone.
    closed.timezone = QStringLiteral("UTC");
    for (TimeSchedule& day : closed.businessTimings) {
        day.openingTime = QStringLiteral("18:00");
        day.closingTime = QStringLiteral("23:00");
    }
    auto checkout = std::make_shared<MorvessaSfrRestaurantsCheckoutMobController>(source, closed);
    ShippingAddress address = ShippingAddress::empty();
    address.contactNo = QStringLiteral("+923001110004");
    address.address = QStringLiteral("House 12, Street 5, F-7/2, Islamabad");
    address.latitude = QStringLiteral("33.7296");
    address.longitude = QStringLiteral("73.0553");
    ASSERT_TRUE(testsupport::await(checkout->setAddress(address)));
    showPage([checkout] { return new MorvessaSfrRestaurantsCheckoutMobView(checkout); });
    click(QStringLiteral("placeOrderButton"));
    settle(std::chrono::milliseconds(400));
    const auto dialogText = [this](const char* name) {
        auto* block = dynamic_cast<dialog_parts::TextBlock*>(find<QWidget>(QString::fromLatin1(name)));
        return block ? block->text() : QString();
    };
    EXPECT_EQ(dialogText("dialogTitle"), QStringLiteral("Branch is Closed"));
    EXPECT_EQ(dialogText("dialogMessage"), QStringLiteral("Order can not be processed, as this store is currently closed"));
    screenshot(QStringLiteral("storefront_checkout_closed"));
    // The refusal comes from the program itself, without a request.
    EXPECT_TRUE(backend().requests().empty());
    click(QStringLiteral("dialogPrimaryButton"));
    settle(std::chrono::milliseconds(400));
    // On again after the dialog, so that the order can be tried later without opening the page
    // anew.
    EXPECT_TRUE(find<QPushButton>(QStringLiteral("placeOrderButton"))->isEnabled());

    // Vouchers are put on the order from the cart; the checkout offers none of its own.
    EXPECT_EQ(window()->findChild<QWidget*>(QStringLiteral("checkoutApplyVoucher")), nullptr);
    // Neither the entry nor the card of a voucher is built on this page, hidden ones included.
    EXPECT_EQ(window()->findChild<QWidget*>(QStringLiteral("checkoutVoucher")), nullptr);
}

// The storefront's main screens in the light and the dark theme.
TEST_F(StorefrontScreens, TheMainScreensInBothThemes)
{
    // Mostly a run for the pictures: each main screen is opened in each look and saved. The cart
    // is filled once and used by all of them, and nothing is ordered.
    StorefrontCart cart;
    cart.quickAdd(product("prd-001", "Classic Beef Burger", 650, "cat-burgers"));
    cart.quickAdd(product("prd-021", "Mint Margarita", 180, "cat-drinks"));
    ShippingAddress address = ShippingAddress::empty();
    address.contactNo = QStringLiteral("+923001110004");
    address.address = QStringLiteral("House 12, Street 5, F-7/2, Islamabad");
    address.latitude = QStringLiteral("33.7296");
    address.longitude = QStringLiteral("73.0553");
    for (const bool dark : {false, true}) {
        // Switched before the pages are made, so they are built in the look. The switch under an
        // open page has a test of its own.
        applyAppTheme(true, dark);
        const QString mode = dark ? QStringLiteral("_dark") : QStringLiteral("_light");
        auto menu = std::make_shared<VkSfrRestaurantsItemsListingMobController>(source, restaurant(), AreaInfo{});
        sftest::fileMenu(*menu, {product("prd-001", "Classic Beef Burger", 650, "cat-burgers", "Beef patty, cheddar, pickles"),
                                 tikka(), product("prd-021", "Mint Margarita", 180, "cat-drinks", "Fresh mint and lime")},
                                {{QStringLiteral("cat-burgers"), QStringLiteral("Burgers")},
                                 {QStringLiteral("cat-karahi"), QStringLiteral("Karahi and BBQ")},
                                 {QStringLiteral("cat-drinks"), QStringLiteral("Drinks")}});
        menu->onSubCategoryClick(ShopFromRestaurantBaseController::kAll, false);
        menu->distanceText.set(QStringLiteral("Within 3 km"));
        showPage([menu] { return new VkSfrRestaurantsItemsListingMobView(menu); });
        settle();
        screenshot(QStringLiteral("storefront_storefront") + mode);
        auto detail = std::make_shared<ProductDetailMobController>(std::vector<Product>{tikka()});
        showPage([detail] { return new ProductDetailMobView(detail, [] {}); });
        settle();
        screenshot(QStringLiteral("storefront_product_detail") + mode);
        auto cartController = std::make_shared<CartSelectedItemsMobController>();
        showPage([cartController] { return new CartSelectedItemsMobView(cartController); });
        settle();
        screenshot(QStringLiteral("storefront_cart") + mode);
        auto checkout = std::make_shared<MorvessaSfrRestaurantsCheckoutMobController>(source, restaurant());
        // The controller is new in each turn, so the address has to be given to it again.
        ASSERT_TRUE(testsupport::await(checkout->setAddress(address)));
        showPage([checkout] { return new MorvessaSfrRestaurantsCheckoutMobView(checkout); });
        settle();
        screenshot(QStringLiteral("storefront_checkout") + mode);
        // The categories are set again on the filled list, with the same two as before.
        auto listing = filledListing(source);
        listing->setKnownCategories({listCategory("bbq", "BBQ", 1), listCategory("desi", "Desi", 2)});
        showPage([listing] { return new MorvessaSfrRestaurantsListingMobView(listing); });
        settle();
        // The filters in their sheet over the list.
        click(QStringLiteral("listingFilterButton"));
        click(QStringLiteral("filterOption_ID_SORT_TOP_RATED"));
        screenshot(QStringLiteral("storefront_restaurant_list_filters") + mode);
        // Closes the sheet without applying. The next turn then starts from a page with nothing
        // over it.
        navigator().back();
        settle(std::chrono::milliseconds(400));
    }
    applyAppTheme(true, false);
}


// What each kind of product shows on its page: the price under the title only for a product
// without sizes (the live total once it has option groups), the customisation with its boxed
// total only while there are groups to choose from, the notes only once there is something to
// order.
TEST_F(StorefrontScreens, TheProductPageShowsEachSectionOnlyWhenItsProductHasIt)
{
    // Reduced from 400 to 300, so its old price is struck out. The other drink has an original
    // price equal to its price, which must not be taken for a reduction.
    Product discounted = product("prd-090", "Lassi", 300, "cat-drinks");
    discounted.originalPrice = 400;
    Product plain = product("prd-091", "Water", 100, "cat-drinks");
    plain.originalPrice = 100;
    // Five kinds of product and what each may show. The price is the exact text of the label,
    // markup included, and a null pointer means that no price is seen under the title.
    const struct {
        const char* name;
        std::vector<Product> products;
        bool tapFirstSize;
        const char* price; // nullptr: no price under the title
        bool customise;
        bool notes;
    } rows[] = {
        {"sized, none chosen", sizedPizza(), false, nullptr, false, false},
        {"sized, one chosen", sizedPizza(), true, nullptr, false, true},
        {"simple and cheaper than before", {discounted}, false, "<s>Rs. 400</s>&nbsp;&nbsp;<b>Rs. 300</b>", false, true},
        {"simple at its own price", {plain}, false, "<b>Rs. 100</b>", false, true},
        {"with option groups", {tikka()}, false, "Rs. 1,550", true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto detail = std::make_shared<ProductDetailMobController>(row.products);
        showPage([detail] { return new ProductDetailMobView(detail, [] {}); });
        // The one case that needs a tap. It shows that the notes come with the choice of a size,
        // while the price under the title stays away.
        if (row.tapFirstSize) {
            const auto sizes = find<QWidget>(QStringLiteral("productDetailBody"))->findChildren<QAbstractButton*>(QStringLiteral("variationButton"));
            ASSERT_EQ(sizes.size(), 2);
            sizes[0]->click();
            settle();
        }
        auto* price = find<QLabel>(QStringLiteral("productPrice"));
        // Visibility and not presence: the label is part of the page in each case.
        EXPECT_EQ(price->isVisible(), row.price != nullptr);
        if (row.price) {
            EXPECT_EQ(price->text(), QString::fromUtf8(row.price));
        }
        EXPECT_EQ(find<QWidget>(QStringLiteral("customiseSection"))->isVisible(), row.customise);
        EXPECT_EQ(find<QWidget>(QStringLiteral("notesSection"))->isVisible(), row.notes);
        // Nothing is chosen yet, so the boxed total and the price under the title both give the
        // plain 1,550.
        if (row.customise) {
            EXPECT_EQ(find<QLabel>(QStringLiteral("totalPriceWithOptions"))->text(), QString::fromUtf8(row.price));
        }
        if (row.notes) {
            EXPECT_EQ(find<QLabel>(QStringLiteral("specialInstructionsLine"))->text(),
                      QStringLiteral("Special requests are subject to the restaurant's approval. Tell us here!"));
            EXPECT_EQ(find<QPlainTextEdit>(QStringLiteral("specialInstructions"))->placeholderText(), QStringLiteral("e.g. No mayo"));
        }
        EXPECT_EQ(find<QPushButton>(QStringLiteral("addToCartButton"))->text(), QStringLiteral("Add to cart"));
        EXPECT_FALSE(find<QPushButton>(QStringLiteral("addToCartButton"))->icon().isNull()) << "the cart picture";
        EXPECT_EQ(window()->findChild<QWidget*>(QStringLiteral("productReviewsButton")), nullptr);
    }
}

// An option's label and price, and its mark: a circle in a group of one choice, a square in any
// other.
TEST_F(StorefrontScreens, TheProductPagesOptionTilesReadTheirQuantityAndPriceAndBearTheirGroupsMark)
{
    // The quantity is put before the name from 1 upwards and is left out at 0. The price stays
    // that of one piece, so three sauces still say "+Rs. 50". Free is written in place of the
    // price, and a price of 0 without that mark leaves the chip empty.
    const struct {
        int64_t quantity;
        int64_t price;
        bool free;
        const char* label;
        const char* chip;
    } rows[] = {
        {0, 50, false, "Garlic sauce", "+Rs. 50"},
        {3, 50, false, "3 Garlic sauce", "+Rs. 50"},
        {1, 30, true, "1 Garlic sauce", "Free"},
        {0, 0, false, "Garlic sauce", ""},
    };
    for (const auto& row : rows) {
        OptionItem o = option("o", "Garlic sauce", row.price);
        o.quantity = row.quantity;
        o.isFree = row.free;
        // The two texts come from functions that need no page, so the table can be gone through
        // without showing one.
        EXPECT_EQ(ProductDetailMobView::optionLabel(o), QString::fromLatin1(row.label));
        EXPECT_EQ(ProductDetailMobView::optionPrice(o), QString::fromLatin1(row.chip));
    }
    // The marks belong to a built page. The tikka has a group of each kind.
    auto detail = std::make_shared<ProductDetailMobController>(std::vector<Product>{tikka()});
    showPage([detail] { return new ProductDetailMobView(detail, [] {}); });
    // The serving takes one choice and has the round mark; the sides take several and have the
    // square one.
    for (const auto& [name, round] : {std::pair{"option_og-018-serving_serve-roll", true}, std::pair{"option_og-018-sides_side-raita", false}}) {
        auto* tile = dynamic_cast<PosPopupChoiceTile*>(find<QWidget>(QString::fromLatin1(name)));
        ASSERT_NE(tile, nullptr) << name;
        EXPECT_EQ(tile->look().roundMark, round) << name;
    }
    // A required group still empty: "Required" and a red ring; one tap: "Completed".
    auto* card = find<QWidget>(QStringLiteral("optionGroup_og-018-serving"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("groupState_og-018-serving"))->text(), QStringLiteral("Required"));
    // The ring is part of the card's style sheet, so its colour is looked for there, without
    // regard to capitals. After the tap the card is looked up again, in case the page has built
    // the group anew.
    EXPECT_TRUE(card->styleSheet().contains(QStringLiteral("#E53935"), Qt::CaseInsensitive));
    click(QStringLiteral("option_og-018-serving_serve-boti"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("groupState_og-018-serving"))->text(), QStringLiteral("Completed"));
    EXPECT_FALSE(find<QWidget>(QStringLiteral("optionGroup_og-018-serving"))->styleSheet().contains(QStringLiteral("#E53935"), Qt::CaseInsensitive));
    EXPECT_EQ(find<QLabel>(QStringLiteral("groupState_og-018-sides"))->text(), QStringLiteral("Optional"));
}

// A group offers its first five available options and a row for the rest, which shows them all;
// an unavailable option is neither shown nor counted.
TEST_F(StorefrontScreens, TheProductPageShowsFiveOptionsOfAGroupAndTheRestOnRequest)
{
    // Five is the limit for what is shown at first. The unavailable ones are not counted in it: 5
    // with 2 unavailable need no further row, though the group has seven in all.
    const struct {
        int available;
        int unavailable;
        const char* more; // nullptr: no row
    } rows[] = {{5, 2, nullptr}, {6, 1, "View 1 more"}, {8, 0, "View 3 more"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.available);
        Product bowl = product("prd-071", "Bowl", 500, "cat-bowls");
        OptionGroup g;
        g.id = QStringLiteral("og-top");
        g.title = QStringLiteral("Toppings");
        g.selectionType = QStringLiteral("multiple");
        // The unavailable ones are put first. If the page took the first five of the list and left
        // these out afterwards, too few tiles would be shown.
        for (int i = 0; i < row.unavailable; ++i)
            g.options.push_back(option(QStringLiteral("gone%1").arg(i).toLatin1().constData(), "Gone", 10, false));
        for (int i = 0; i < row.available; ++i)
            g.options.push_back(option(QStringLiteral("t%1").arg(i).toLatin1().constData(), "Top", 10));
        bowl.optionGroups = {g};
        auto detail = std::make_shared<ProductDetailMobController>(std::vector<Product>{bowl});
        showPage([detail] { return new ProductDetailMobView(detail, [] {}); });
        // Counts the tiles by their type, since the row for the rest is a button in the same card
        // and must not be counted. It looks the card up at each call, as the group may be rebuilt
        // when it unfolds.
        const auto tiles = [&] {
            int n = 0;
            for (QWidget* w : find<QWidget>(QStringLiteral("optionGroup_og-top"))->findChildren<QWidget*>())
                n += dynamic_cast<PosPopupChoiceTile*>(w) ? 1 : 0;
            return n;
        };
        // 6 available show 5 and 8 show 5; the row then names the 1 or 3 that are left.
        EXPECT_EQ(tiles(), std::min(row.available, 5));
        auto* more = window()->findChild<QPushButton*>(QStringLiteral("viewMore_og-top"));
        EXPECT_EQ(more != nullptr, row.more != nullptr);
        // Goes on when there is no row to press. Both sides are asked, so that a row missing
        // against the table does not lead to a call through null.
        if (!more || !row.more)
            continue;
        EXPECT_EQ(more->text(), QString::fromLatin1(row.more));
        click(QStringLiteral("viewMore_og-top"));
        EXPECT_EQ(tiles(), row.available);
        EXPECT_EQ(window()->findChild<QPushButton*>(QStringLiteral("viewMore_og-top")), nullptr) << "no way to fold it again";
    }
}

// The if-not-available choice is a box naming the current choice; it opens a sheet of the three,
// the current one checked, and a row sets the choice and closes the sheet. Opened on a line, the
// page holds the line's note and choice and its button updates the line.
TEST_F(StorefrontScreens, TheProductPagesIfNotAvailableBoxOpensASheetOfTheChoices)
{
    // No value and a value nobody knows both read as removing the item, which is the default. The
    // label can be asked for without a page.
    for (const auto& [value, label] : {std::pair{"", "Remove it from my order"}, std::pair{"remove", "Remove it from my order"},
                                       std::pair{"cancel_entire_order", "Cancel the entire order"}, std::pair{"call_me", "Call me"},
                                       std::pair{"somewhere", "Remove it from my order"}})
        EXPECT_EQ(ProductDetailMobView::ifNotAvailableLabel(QString::fromLatin1(value)), QString::fromLatin1(label)) << value;
    auto detail = std::make_shared<ProductDetailMobController>(std::vector<Product>{tikka()});
    showPage([detail] { return new ProductDetailMobView(detail, [] {}); });
    EXPECT_EQ(find<QPushButton>(QStringLiteral("ifNotAvailableBox"))->text(), QStringLiteral("Remove it from my order"));
    click(QStringLiteral("ifNotAvailableBox"));
    // The sheet has an entrance, so the time is given before its rows are looked at.
    settle(std::chrono::milliseconds(400));
    ASSERT_NE(window()->findChild<QWidget*>(QStringLiteral("ifNotAvailableSheet")), nullptr);
    // The check mark is an icon which the current row has and the others lack.
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("ifNotAvailable_remove"))->icon().isNull()) << "the current choice is checked";
    EXPECT_TRUE(find<QPushButton>(QStringLiteral("ifNotAvailable_call_me"))->icon().isNull());
    screenshot(QStringLiteral("storefront_product_if_not_available_sheet"));
    click(QStringLiteral("ifNotAvailable_call_me"));
    settle(std::chrono::milliseconds(400));
    // The controller holds the short value that is stored with the order, while the box shows its
    // words.
    EXPECT_EQ(detail->ifNotAvailableOption.value(), QStringLiteral("call_me"));
    EXPECT_EQ(find<QPushButton>(QStringLiteral("ifNotAvailableBox"))->text(), QStringLiteral("Call me"));

    // A line as the cart would hold it. Given as the second argument below, its note and its
    // choice have to be filled into the page.
    Product line = tikka();
    line.specialInstructions = QStringLiteral("extra spicy");
    line.ifNotAvailableOption = QStringLiteral("cancel_entire_order");
    auto edit = std::make_shared<ProductDetailMobController>(std::vector<Product>{tikka()}, line);
    showPage([edit] { return new ProductDetailMobView(edit, [] {}); });
    EXPECT_EQ(find<QPushButton>(QStringLiteral("addToCartButton"))->text(), QStringLiteral("Update cart"));
    EXPECT_EQ(find<QPlainTextEdit>(QStringLiteral("specialInstructions"))->toPlainText(), QStringLiteral("extra spicy"));
    EXPECT_EQ(find<QPushButton>(QStringLiteral("ifNotAvailableBox"))->text(), QStringLiteral("Cancel the entire order"));
}

// The carousel holds the product's pictures once it is approved, else one fallback picture; it
// moves on by itself every three seconds and round again; on the phone it is as high as the
// window is wide less 50.
TEST_F(StorefrontScreens, TheProductPagesCarouselShowsThePicturesOfAnApprovedProduct)
{
    // Three cases: approved with pictures, not approved, and approved with none. In the last two
    // the list has a single empty address, which the carousel shows as its fallback picture, so it
    // has a page in either case.
    const struct {
        const char* status;
        QStringList urls;
        QStringList shown;
    } rows[] = {
        {"01", {QStringLiteral("https://img.test/a.png"), QStringLiteral("https://img.test/b.png")},
         {QStringLiteral("https://img.test/a.png"), QStringLiteral("https://img.test/b.png")}},
        {"10", {QStringLiteral("https://img.test/a.png")}, {QString()}},
        {"01", {}, {QString()}},
    };
    for (const auto& row : rows) {
        Product p = product("prd-092", "Kulfi", 200, "cat-sweets");
        p.approvalStatus = QString::fromLatin1(row.status);
        p.imageUrls = row.urls;
        // Looks at the controller alone. The status decides whether the pictures may be shown,
        // whatever addresses the product has.
        EXPECT_EQ(ProductDetailMobController(std::vector<Product>{p}).imageViewerUrls, row.shown) << row.status;
    }
    window()->setFixedSize(QSize(390, 844));
    Product p = product("prd-092", "Kulfi", 200, "cat-sweets");
    p.approvalStatus = QStringLiteral("01");
    // The first row's two pictures, to have something to turn to. Whether they can be loaded does
    // not matter, as the pages are told apart by name.
    p.imageUrls = rows[0].urls;
    auto detail = std::make_shared<ProductDetailMobController>(std::vector<Product>{p});
    showPage([detail] { return new ProductDetailMobView(detail, [] {}); });
    settle();
    auto* carousel = find<QWidget>(QStringLiteral("productCarousel"));
    // The window is 390 wide, so the height is 340.
    EXPECT_EQ(carousel->height(), 390 - 50);
    // The pages are direct children of the carousel and one is visible at a time. Its name carries
    // its number.
    const auto shownPage = [&] {
        for (QWidget* page : carousel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (page->isVisible())
                return page->objectName();
        return QString();
    };
    EXPECT_EQ(shownPage(), QStringLiteral("productCarouselPage_0"));
    // At 2.9 s it is still the first page, at 3.1 s the second, and at 6.1 s the first again. The
    // small steps around the third second show when it turns, the last one that it starts over
    // after two pages.
    settle(std::chrono::milliseconds(2900));
    EXPECT_EQ(shownPage(), QStringLiteral("productCarouselPage_0")) << "moved on early";
    settle(std::chrono::milliseconds(200));
    EXPECT_EQ(shownPage(), QStringLiteral("productCarouselPage_1"));
    settle(std::chrono::milliseconds(3000));
    EXPECT_EQ(shownPage(), QStringLiteral("productCarouselPage_0")) << "round again from the last";
    // The other tests expect the large window.
    window()->setFixedSize(kWindowSize);
}
} // namespace storefront_screens

namespace storefront_link_start {

// A fixture without the set-up of the storefront's screens: the program's own routes and features
// are used instead.
class TableLinkAtStart : public testsupport::ScreenTest {};

// The program's link handler: a table link given on the command line opens that table's guest
// ordering once the first page after the start is shown.
TEST_F(TableLinkAtStart, OpensTheTablesGuestOrderingAfterTheFirstPage)
{
    // All of the program's pages are installed, so the table's route is the real one and its
    // parameter is read by the real pattern.
    AppPages::install(navigator().routes(), programFeatures());
    // The form in two arguments, the name and then the link. The tests of the splash and of the
    // build use the form with an equals sign.
    const QStringList arguments{QStringLiteral("morvessa"), QStringLiteral("--open-link"),
                                QStringLiteral("https://order.example.com/t/demo-table-t1")};
    storefront_links::openAfterStart(storefront_links::tableLinkFromArguments(arguments));
    storefrontFeature().services();
    // Any first page will do, even one for an address that does not exist. What counts is that
    // something has been shown after the start.
    navigator().toNamed(QStringLiteral("/no/such/screen"));
    settle(std::chrono::milliseconds(50));
    // The stack's top may be missing, and the lines below go through it.
    ASSERT_TRUE(navigator().top().has_value());
    EXPECT_EQ(navigator().top()->pattern, Routes::TABLE_QR_GUEST);
    // The link's last part has become the route's parameter, which is what the guest page takes
    // for its table.
    EXPECT_EQ(navigator().top()->params.value(QStringLiteral("slug")), QStringLiteral("demo-table-t1"));
    // Two dots are no table's name but a step up in a path. Such a link must come out empty
    // instead of leading to another page.
    EXPECT_TRUE(
        storefront_links::tableLinkFromArguments({QStringLiteral("morvessa"), QStringLiteral("--open-link=/t/..")}).isEmpty());
}

// Only the phone build opens the link it was started with; the large-screen build takes none.
TEST(TableLinkAtStartByBuild, OnlyThePhoneBuildTakesTheLink)
{
    // The same arguments for both builds. The second parameter tells whether it is the phone's, so
    // both answers can be had in one run.
    const QStringList arguments{QStringLiteral("morvessa"), QStringLiteral("--open-link=https://order.example.com/t/demo-table-t1")};
    EXPECT_EQ(storefront_links::tableLinkAtStart(arguments, true), QStringLiteral("https://order.example.com/t/demo-table-t1"));
    EXPECT_TRUE(storefront_links::tableLinkAtStart(arguments, false).isEmpty());
}

} // namespace storefront_link_start

namespace storefront_info_panel {

// A time as it is stored, the clock to show it in, and the text expected. The name becomes part of
// the test's name.
struct TimeRow {
    const char* name;
    const char* text;
    bool use24Hour;
    const char* shown;
};

// Needs no window: the controller is made for one call and nothing is shown.
class InfoPanelTimes : public ::testing::TestWithParam<TimeRow> {};

TEST_P(InfoPanelTimes, AreShownInTheSystemsClock)
{
    // The clock is given as a function, so the test decides what the system would say. The value
    // is copied into the lambda, which then depends on nothing outside it.
    RestaurantMoreInfoViewController panel(Business::empty(BusinessConfigDefaults::builtIn()),
                                           [h = GetParam().use24Hour] { return h; });
    EXPECT_EQ(panel.formatTimeAMPM(QString::fromLatin1(GetParam().text)), QString::fromUtf8(GetParam().shown));
}

// Minutes beyond 59 are carried: 23:75 is an hour and 15 more than 23:00, so 24:15, which is a
// quarter past midnight. 24:00 and 00:00 are the same midnight, and single figures are filled up
// to 09:05. An empty text gives dashes, and a text that is no time is handed back as it is.
INSTANTIATE_TEST_SUITE_P(Rows, InfoPanelTimes,
                         ::testing::Values(TimeRow{"Midnight", "00:00", false, "12:00 AM"},
                                           TimeRow{"TwentyFourIsMidnight", "24:00", false, "12:00 AM"},
                                           TimeRow{"MinutesRollOver", "23:75", false, "12:15 AM"},
                                           TimeRow{"ShortPieces", "9:5", false, "9:05 AM"},
                                           TimeRow{"Noon", "12:30", false, "12:30 PM"},
                                           TimeRow{"TwentyFourHourClock", "9:5", true, "09:05"},
                                           TimeRow{"Empty", "", false, "--:--"}, TimeRow{"NotATime", "late", false, "late"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The panels that need a window but not the storefront's order. It brings no set-up of its own, so
// the records are made in the tests.
class InfoPanelToday : public testsupport::ScreenTest {};

TEST_F(InfoPanelToday, IsTheRestaurantsOwnDayAndAShortWeekNeverShowsAnotherDay)
{
    // The fixture's clock: 1 January 2026 is a Thursday.
    Business b = storefront_screens::restaurant();
    // Today is the day in the restaurant's zone. With UTC it is the same as on the fixture's
    // clock, whatever the machine is set to.
    b.timezone = QStringLiteral("UTC");
    b.phoneNo = QStringLiteral("+92 300 1110000");
    b.addressInfo.cityName = QStringLiteral("Islamabad");
    b.addressInfo.address = QStringLiteral("F-7 Markaz, Islamabad");
    // The week begins with Monday, so index 3 is Thursday, the day of the fixture's clock.
    const char* days[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    b.businessTimings.clear();
    // Open from 11:00 to 23:30 on all days but Monday. If the panel took the first day of the week
    // for today, it would say closed.
    for (const char* d : days)
        b.businessTimings.push_back(TimeSchedule{QString::fromLatin1(d), QStringLiteral("11:00"), QStringLiteral("23:30"),
                                                 QLatin1String(d) != QLatin1String("Monday")});
    {
        RestaurantMoreInfoViewController panel(b, [] { return false; });
        // The closing time is written for a 12-hour clock, as the function passed in answers
        // false: 23:30 becomes 11:30 PM.
        EXPECT_EQ(panel.todayText.value(), QStringLiteral("Open until 11:30 PM"));
    }
    // Only Thursday is changed. The text has to turn, while the days around it are still open.
    b.businessTimings[3].isOpen = false;
    {
        RestaurantMoreInfoViewController panel(b, [] { return false; });
        EXPECT_EQ(panel.todayText.value(), QStringLiteral("Closed today"));
    }
    // Open again for the page that is shown and photographed next.
    b.businessTimings[3].isOpen = true;
    auto panel = std::make_shared<RestaurantMoreInfoViewController>(b, [] { return false; });
    showPage([panel] { return new RestaurantMoreInfoView(panel); });
    screenshot(QStringLiteral("storefront_restaurant_info"));
    // The schedule's toggle: its words with an arrow icon (no arrow sign in them), the week
    // folding away and back.
    auto* toggle = find<QPushButton>(QStringLiteral("infoScheduleToggle"));
    ASSERT_TRUE(toggle);
    // Two presses: from the whole week to the short form and back. The words name what the next
    // press does, so they are "View less" while the week is unfolded.
    for (const auto& [full, words] : {std::pair{true, "View less"}, std::pair{false, "View full schedule"}}) {
        EXPECT_EQ(panel->showFullSchedule.value(), full);
        EXPECT_EQ(toggle->text(), QString::fromLatin1(words));
        EXPECT_FALSE(toggle->icon().isNull()) << words;
        click(QStringLiteral("infoScheduleToggle"));
        settle();
    }
    EXPECT_TRUE(panel->showFullSchedule.value()) << "unfolded again";
    // No source is needed, since the reviews are set by hand and nothing is loaded.
    auto reviews = std::make_shared<RestaurantReviewsPopupController>(nullptr, b.id, b.name);
    Reviews one;
    one.receiverName = QStringLiteral("Ayesha Khan");
    one.rating = 5;
    one.description = QStringLiteral("Hot, fast and the karahi was excellent.");
    one.createdDate = QDateTime(QDate(2026, 2, 11), QTime(18, 20), Qt::UTC);
    // A copy of the first review with the name, rating, text and date replaced, so it has whatever
    // else a review needs.
    Reviews two = one;
    two.receiverName = QStringLiteral("Sara Malik");
    two.rating = 2.5;
    two.description = QStringLiteral("Delivery took an hour.");
    two.createdDate = QDateTime(QDate(2026, 2, 20), QTime(20, 40), Qt::UTC);
    reviews->allReviews = {one, two};
    reviews->totalReviews.set(2);
    // The mean of 5 and 2.5. It is set and not computed, as the controller would get it along with
    // the reviews.
    reviews->averageRating.set(3.75);
    // The bars are worked out from the reviews by the controller's own function, so their shares
    // fit the ratings above.
    reviews->ratingBars.set(RestaurantReviewsPopupController::barsOf(reviews->allReviews));
    reviews->restaurantName.set(b.name);
    showPage([reviews] { return new RestaurantReviewsPopupView(reviews); });
    screenshot(QStringLiteral("storefront_reviews"));
    // Five days instead of seven. The day's hours cannot be relied on in such a week, so dashes
    // are shown in place of a closing time and not the time of some other day.
    b.businessTimings.resize(5);
    RestaurantMoreInfoViewController shortWeek(b, [] { return false; });
    EXPECT_EQ(shortWeek.todayText.value(), QStringLiteral("Open until --:--"));
    // Spaces, brackets and dashes are allowed around the figures. Anything that would add more to
    // the call, such as an extension after a semicolon, is turned down.
    EXPECT_TRUE(RestaurantMoreInfoViewController::isDialable(QStringLiteral("+92 (300) 111-0000")));
    EXPECT_FALSE(RestaurantMoreInfoViewController::isDialable(QStringLiteral("+923001110000;ext=1")));
}

// The reviews dialog over the restaurant's page, at 1280 x 800 and on the phone's windows (390 x 844,
// 412 x 860): inside the window, whole, with its own close control; the share of each star count
// drawn as a bar to scale.
TEST_F(InfoPanelToday, TheReviewsDialogStandsInsideTheWindowWithBarsAndAClose)
{
    // Opens the same reviews in three windows and measures every part against the dialog. The text
    // of the first review is long enough to need more than one line.
    auto reviews =
        std::make_shared<RestaurantReviewsPopupController>(nullptr, QStringLiteral("b1"), QStringLiteral("Demo Grill House"));
    Reviews one;
    one.receiverName = QStringLiteral("Ayesha Khan");
    one.rating = 5;
    one.description = QStringLiteral("Hot, fast and the karahi was excellent; the naan came warm and the raita was fresh.");
    one.createdDate = QDateTime(QDate(2026, 2, 11), QTime(18, 20), Qt::UTC);
    Reviews two = one;
    two.receiverName = QStringLiteral("Sara Malik");
    two.rating = 3;
    two.description = QStringLiteral("Delivery took an hour.");
    // Ratings of 5, 3 and 5 in the end. Two thirds of the reviews have five stars and one third
    // has three, which gives the bars their lengths further down.
    Reviews third = two;
    third.rating = 5;
    reviews->allReviews = {one, two, third};
    reviews->totalReviews.set(3);
    // 13 divided by 3 is 4.33, shown with one decimal.
    reviews->averageRating.set(4.3);
    reviews->ratingBars.set(RestaurantReviewsPopupController::barsOf(reviews->allReviews));
    reviews->restaurantName.set(QStringLiteral("Demo Grill House"));
    for (const QSize size : {QSize(1280, 800), QSize(390, 844), QSize(412, 860)}) {
        SCOPED_TRACE(testing::Message() << "window " << size.width() << "x" << size.height());
        window()->setFixedSize(size);
        showPage([] { return new QLabel(QStringLiteral("Restaurant")); });
        // The depth before the dialog opens, to see at the end that closing it takes off the
        // dialog and not the page beneath.
        const size_t before = navigator().stack().size();
        fw::PopupOptions options;
        (void)navigator().openDialog(
            [reviews](const fw::RouteContext&) -> QWidget* { return new RestaurantReviewsPopupView(reviews); },
            std::move(options));
        settle();
        ASSERT_EQ(navigator().stack().size(), before + 1);
        QWidget* view = find<QWidget>(QStringLiteral("RestaurantReviewsPopupView"));
        ASSERT_NE(view, nullptr);
        // The dialog's rectangle in the window. The parts are then measured in the dialog's own
        // coordinates.
        const QRect placed(view->mapTo(window(), QPoint()), view->size());
        EXPECT_TRUE(window()->rect().contains(placed)) << "the dialog runs past the window: " << placed.x() << "," << placed.y()
                                                       << " " << placed.width() << "x" << placed.height();
        // Every control and text of the dialog lies inside it: nothing is cut at its edge.
        for (QWidget* part : view->findChildren<QWidget*>()) {
            // Passes over what is hidden and what has no name, since unnamed widgets are mostly
            // inner parts of others.
            if (!part->isVisibleTo(view) || part->objectName().isEmpty())
                continue;
            const QRect at(part->mapTo(view, QPoint()), part->size());
            EXPECT_TRUE(view->rect().contains(at)) << part->objectName().toStdString() << " runs past the dialog's edge";
        }
        for (QLabel* label : view->findChildren<QLabel*>()) {
            if (!label->isVisible() || label->text().isEmpty())
                continue;
            EXPECT_FALSE(label->text().contains(QChar(0x2588))) << "bars drawn as block glyphs";
            // The inside of the label without its margins, which is the width the words can really
            // use.
            const int room = label->contentsRect().width();
            if (label->wordWrap()) {
                // A wrapping label may take several lines, so its height is what counts: the
                // height needed at this width must not exceed the one it has.
                EXPECT_LE(label->heightForWidth(room), label->contentsRect().height()) << label->text().toStdString();
                continue;
            }
            // A label that does not wrap may still have lines of its own. Each is measured for
            // itself, as the width of the whole text would be too much.
            for (const QString& line : label->text().split(QLatin1Char('\n')))
                EXPECT_LE(label->fontMetrics().horizontalAdvance(line), room) << label->text().toStdString();
        }
        for (QPushButton* sort : view->findChildren<QPushButton*>()) {
            // The dialog has other buttons as well; the ones for the sort order are known by the
            // beginning of their name.
            if (!sort->objectName().startsWith(QStringLiteral("reviewsSort_")))
                continue;
            EXPECT_LE(sort->fontMetrics().horizontalAdvance(sort->text()), sort->contentsRect().width())
                << sort->text().toStdString() << " is cut";
        }
        // Five rows, each bar filled to its share of the track: two of three reviews gave five stars.
        QWidget* bars = find<QWidget>(QStringLiteral("reviewsBars"));
        ASSERT_NE(bars, nullptr);
        EXPECT_GT(bars->width(), 100);
        const QImage drawn = bars->grab().toImage();
        // Counts the filled pixels of one row of the picture. The ranges take in the amber of the
        // bars and leave out the track and the page.
        const auto filledAcross = [&](int y) {
            int amber = 0;
            for (int x = 0; x < drawn.width(); ++x) {
                const QColor seen = drawn.pixelColor(x, y);
                if (seen.red() > 200 && seen.green() > 120 && seen.green() < 190 && seen.blue() < 80)
                    ++amber;
            }
            return amber;
        };
        // The middles of the first three bars, 18 pixels apart. The rows go down from five stars.
        const int fiveStars = filledAcross(9), fourStars = filledAcross(27), threeStars = filledAcross(45);
        EXPECT_GT(fiveStars, 0);
        EXPECT_EQ(fourStars, 0);
        // Two thirds against one third is a ratio of 2. The lengths are whole pixels, hence the
        // tolerance, and the max keeps an empty bar from dividing by zero.
        EXPECT_NEAR(double(fiveStars) / std::max(threeStars, 1), 2.0, 0.2) << fiveStars << " against " << threeStars;
        screenshot(size.width() == 1280 ? QStringLiteral("storefront_reviews_dialog")
                                        : QStringLiteral("storefront_reviews_dialog_%1").arg(size.width()));
        // The dialog's own control, not the navigator, so the test covers the way a customer would
        // take.
        click(QStringLiteral("popupAppBarClose"));
        settle();
        EXPECT_EQ(navigator().stack().size(), before) << "the close control leaves the dialog";
    }
}

// The information panel leaves by its own close button, and shows where the restaurant is on a
// map of its point; an address without a readable point asks for no map.
TEST_F(InfoPanelToday, ClosesByItsOwnButtonAndShowsTheRestaurantOnItsMap)
{
    // The shared record with a point and an address of its own, so the values found on the map are
    // seen to come from here.
    Business b = storefront_screens::restaurant();
    b.addressInfo.cityName = QStringLiteral("Islamabad");
    b.addressInfo.address = QStringLiteral("F-7 Markaz, Islamabad");
    b.addressInfo.latitude = QStringLiteral("33.7205");
    b.addressInfo.longitude = QStringLiteral("73.0560");
    for (const QSize size : {QSize(1280, 800), QSize(390, 844)}) {
        SCOPED_TRACE(testing::Message() << "window " << size.width() << "x" << size.height());
        window()->setFixedSize(size);
        showPage([] { return new QLabel(QStringLiteral("Restaurant")); });
        // Taken with the plain page already shown, so the panel accounts for the one entry more.
        const size_t before = navigator().stack().size();
        // A new controller for each window, as the panel that used the last one is gone.
        auto panel = std::make_shared<RestaurantMoreInfoViewController>(b, [] { return false; });
        (void)navigator().openDialog([panel](const fw::RouteContext&) -> QWidget* { return new RestaurantMoreInfoView(panel); },
                                     fw::PopupOptions{});
        settle();
        ASSERT_EQ(navigator().stack().size(), before + 1);
        auto* map = dynamic_cast<PlatformMapPreview*>(find<QWidget>(QStringLiteral("infoMap")));
        ASSERT_NE(map, nullptr) << "no map of the restaurant's location";
        EXPECT_TRUE(map->isVisible());
        // The restaurant keeps its point as text, and the controller turns it into numbers for the
        // map.
        EXPECT_DOUBLE_EQ(map->config().latitude, 33.7205);
        EXPECT_DOUBLE_EQ(map->config().longitude, 73.0560);
        EXPECT_NE(map->view(), PlatformMapPreview::View::invalidPoint);
        QWidget* view = find<QWidget>(QStringLiteral("RestaurantMoreInfoView"));
        ASSERT_NE(view, nullptr);
        // The whole panel must lie in the window, on the phone as well, where it is given less
        // room than it might like.
        const QRect placed(view->mapTo(window(), QPoint()), view->size());
        EXPECT_TRUE(window()->rect().contains(placed)) << "the panel runs past the window: " << placed.x() << "," << placed.y()
                                                       << " " << placed.width() << "x" << placed.height();
        screenshot(size.width() == 1280 ? QStringLiteral("storefront_restaurant_info_map")
                                        : QStringLiteral("storefront_restaurant_info_map_%1").arg(size.width()));
        // The same kind of close control as in the reviews, found under the same name.
        click(QStringLiteral("popupAppBarClose"));
        settle();
        EXPECT_EQ(navigator().stack().size(), before) << "the close button leaves the panel";
    }
    // Ends with the large window, as this fixture has no tear-down that would put it back.
    window()->setFixedSize(1280, 800);

    // Text that is no number gives 0 for both, which is how the controller says that there is no
    // point. It is asked directly, without showing a page.
    b.addressInfo.latitude = QStringLiteral("n/a");
    b.addressInfo.longitude = QStringLiteral("n/a");
    RestaurantMoreInfoViewController nowhere(b, [] { return false; });
    EXPECT_EQ(nowhere.latitude, 0);
    EXPECT_EQ(nowhere.longitude, 0);
}

} // namespace storefront_info_panel
