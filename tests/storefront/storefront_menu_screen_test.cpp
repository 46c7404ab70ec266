// The phone menu of one restaurant as it opens: the order it prepares, its header and its cards.
#include "app/base/json/json_map.h"
#include "app/base/json/json_read.h"
#include "app/core/custom_controllers/option_data_controllers.h"
#include "app/models/area_info.h"
#include "app/models/order_holders.h"
#include "app/modules/storefront/shared/controllers/storefront_source.h"
#include "app/modules/storefront/shared/controllers/vk_sfr_restaurants_items_listing_mob_controller.h"
#include "app/modules/storefront/shared/widgets/menu_shared_widgets.h"
#include "app/modules/storefront/web/views/storefront_menu_view.h"
#include "app/modules/storefront/web/views/product_detail_mob_view.h"
#include "app/modules/storefront/shared/controllers/product_detail_mob_controller.h"
#include "app/core/session/session.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/utils/storefront_cart.h"
#include "app/models/promo_code.h"
#include "app/modules/storefront/shared/controllers/cart_selected_items_mob_controller.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "support/async.h"
#include "app/custom_widgets/layout/collapsing_header.h"
#include "app/custom_widgets/images/cached_network_image_customer.h"
#include "app/custom_widgets/controls/shimmer_tab_loader.h"
#include "app/custom_widgets/controls/tab_strip.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "app/shell/theme_applier.h"
#include "app/theme/app_colors.h"
#include "app/theme/app_theme.h"
#include "app/theme/theme_state.h"
#include "app/theme/material_icon.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "storefront/storefront_test_records.h"
#include "app/core/secure/secure_store.h"
#include "support/program_probes.h"
#include "support/screen_fixture.h"
#include "support/test_box.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtGui/QWheelEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace {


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

Product dish(const char* id, const char* name, int64_t price)
{
    return sftest::onSale(id, name, price, "cat-burgers");
}

Business restaurant()
{
    return sftest::allDay(true);
}

class MenuScreen : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        fw::Translations::instance().clear();
        l10n::installTranslations();
        OnlineOrderUtil::reset();
        window()->setFixedSize(390, 844); // a phone's window
        // The shared delivery context keeps what it is given in the program's store.
        ASSERT_TRUE(testsupport::openTestBox(keys, dir.path() + QStringLiteral("/appdata")));
    }
    void TearDown() override
    {
        OnlineOrderUtil::reset();
        HiveServiceProbe::reset();
        fw::Translations::instance().clear();
    }
    QTemporaryDir dir;
    InMemorySecureStore keys;
    std::shared_ptr<StorefrontSource> source = std::make_shared<RestStorefrontSource>();
};

// The order a menu opens on: a restaurant with standard charges delivers under its first area
// (its charge and the area the shared delivery context holds), unless that area is blank; an area
// without a charge of its own leaves the standard charge; the payment starts as cash.
TEST_F(MenuScreen, AMenuWithStandardChargesDeliversUnderTheRestaurantsFirstArea)
{
    struct Row {
        const char* name;
        bool standard;
        boost::json::array areas;
        int64_t handedCharge;
        const char* areaInForce;
        int64_t cartCharge;
    };
    const boost::json::object flat{{"id", "std"}, {"name", "Everywhere"}, {"deliveryCharges", 150}};
    const boost::json::object blank{{"id", ""}, {"name", ""}, {"deliveryCharges", 0}};
    const Row rows[] = {
        {"StandardFirstAreaWins", true, {flat}, 40, "std", 150},
        {"StandardOverAFreeHandedArea", true, {flat}, 0, "std", 150},
        {"StandardWithoutAreasKeepsTheHandedOne", true, {}, 80, "003", 80},
        {"StandardBlankFirstAreaKeepsTheHandedOne", true, {blank}, 0, "003", 0},
        {"DistanceChargesKeepTheHandedArea", false, {flat}, 0, "003", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        OnlineOrderUtil::reset();
        OnlineOrderUtil::getInstance().orderInProgress.update(
            [](OnlineOrderUtil::OrderBox& box) { box.order.paymentMethod = QStringLiteral("CARD"); });
        Business b = restaurant();
        b.useStandardDeliveryCharges = row.standard;
        b.areaInfoList.clear();
        for (const auto& a : row.areas)
            b.areaInfoList.push_back(jsonio::JsonMap(a.as_object()));
        OnlineOrderUtil::getInstance().onlineBusiness = b; // the same restaurant: the order is not started afresh
        auto menu = std::make_shared<VkSfrRestaurantsItemsListingMobController>(source, b, area("30-40", "03", row.handedCharge));
        menu->proceedWithBusinessAndProductSetup();
        EXPECT_EQ(menu->selectedAreaInfo.value().id, QString::fromLatin1(row.areaInForce));
        EXPECT_EQ(jsonio::readAnyAsText(
                      CustomBaseController::instance()->shippingAddressController()->selectedAreaInfo.value().get().if_contains("id")),
                  row.standard && QString::fromLatin1(row.areaInForce) == QLatin1String("std") ? QStringLiteral("std") : QString())
            << "the shared delivery context";
        const Order& order = OnlineOrderUtil::getInstance().orderInProgress.value().order;
        EXPECT_EQ(order.cart.deliveryCharges, row.cartCharge);
        EXPECT_EQ(order.paymentMethod, QStringLiteral("CASH"));
        EXPECT_EQ(order.deliveryType, QStringLiteral("HOME_DELIVERY"));
        CustomBaseController::instance()->shippingAddressController()->selectedAreaInfo.set(
            jsonio::JsonMap(CustomSfrOrderDetailController::blankAreaInfo()));
        menu->close();
    }
}


// A card's price: its own for a plain product; for one with combined variants the lowest price of
// an available variant or of its entry, with the original price of what sells at that price;
// "from" and the struck original only while it sells below that original.
TEST(MenuCards, ACardsPriceIsTheLowestOnOfferWithTheOriginalOfWhatSellsAtIt)
{
    struct Variant {
        int64_t price;
        int64_t original;
        bool available;
    };
    struct Row {
        const char* name;
        int64_t selling;
        int64_t original;
        std::vector<Variant> variants;
        std::vector<std::pair<int64_t, int64_t>> otherProducts; // selling, original of the entry's later products
        int64_t shown;
        int64_t struck;
        bool below;
    };
    const Row rows[] = {
        {"PlainBelowItsOriginal", 450, 500, {}, {}, 450, 500, true},
        {"PlainWithoutOriginal", 450, 0, {}, {}, 450, 0, false},
        {"PlainAtItsOriginal", 500, 500, {}, {}, 500, 500, false},
        {"VariantsTheCheapestAvailableWins", 400, 480, {{300, 320, true}, {250, 280, true}, {100, 150, false}}, {}, 250, 280, true},
        {"AnEntrysProductAtTheLowestGivesTheOriginal", 400, 480, {{250, 280, true}}, {{250, 260}}, 250, 260, true},
        {"NothingOnOfferKeepsTheProductsOwn", 400, 0, {{0, 0, true}, {90, 100, false}}, {}, 400, 0, false},
        {"NoOriginalForTheLowestKeepsTheFirstProducts", 400, 480, {{250, 0, true}}, {}, 250, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<Product> entry{dish("p1", "Pizza", row.selling)};
        entry.front().originalPrice = row.original;
        for (const Variant& v : row.variants) {
            CombinedVariant cv;
            cv.price = v.price;
            cv.originalPrice = v.original;
            cv.isAvailable = v.available;
            entry.front().variations.combinedVariants.push_back(cv);
        }
        for (const auto& [selling, original] : row.otherProducts) {
            Product other = dish("p1_v2", "Pizza", selling);
            other.originalPrice = original;
            entry.push_back(other);
        }
        const sfmenu::CardPrice price = sfmenu::cardPrice(MenuEntry(entry));
        EXPECT_EQ(price.selling, row.shown);
        EXPECT_EQ(price.original, row.struck);
        EXPECT_EQ(price.belowOriginal(), row.below);
    }
}

// The menu's list: a heading 44 high (66 with the popular group's line under it), each card 128
// high around its 120 picture, a gap of 10 before every later heading (20 after a popular group
// with no reviews to follow it), and the reviews strip its title over 100 of cards.
TEST_F(MenuScreen, TheMenusHeadingsCardsAndGapsTakeTheirOwnHeights)
{
    struct Row {
        const char* name;
        bool reviews;
        std::vector<int> heights; // the list's rows, top to bottom
    };
    const Row rows[] = {
        {"PopularWithReviews", true, {66, 128, 144, 54, 128, 128}},
        {"PopularWithoutReviews", false, {66, 128, 64, 128, 128}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto menu = std::make_shared<VkSfrRestaurantsItemsListingMobController>(source, restaurant(), AreaInfo{});
        Product popular = dish("p1", "Classic Beef Burger", 650);
        popular.isPopular = true;
        sftest::fileMenu(*menu, {popular, dish("p2", "Zinger Burger", 700)}, {{QStringLiteral("cat-burgers"), QStringLiteral("Burgers")}});
        std::vector<Reviews> said;
        if (row.reviews) {
            Reviews r;
            r.receiverName = QStringLiteral("Sana");
            r.rating = 4;
            said.push_back(r);
        }
        menu->reviewsPreview.set(said);
        menu->onSubCategoryClick(ShopFromRestaurantBaseController::kAll, false);
        showPage([menu] { return new VkSfrRestaurantsItemsListingMobView(menu); });
        settle();
        auto* list = find<QListView>(QStringLiteral("menuList"));
        ASSERT_TRUE(list);
        std::vector<int> heights;
        for (int i = 0; i < list->model()->rowCount(); ++i)
            heights.push_back(list->visualRect(list->model()->index(i, 0)).height());
        EXPECT_EQ(heights, row.heights);
        menu->close();
    }
}

// The menu's head: 300 high over the list's top, folding with the list's scroll down to its
// 56-high toolbar (back, name, state, heart), which stays at the top; the cover of an approved
// restaurant under the 65 % veil on the brand colour; see-through while the menu loads.
// The block under the head: a one-pixel rule, then the search row over the tab row, at least 130
// high whether the menu loads or is loaded; while it loads a 46-high bar and eight tab pills stand
// in their place. A tab regroups the menu and clears the search, and the field shows it cleared.
TEST_F(MenuScreen, TheSearchAndTabsBlockAndATabThatClearsTheSearch)
{
    auto menu = std::make_shared<VkSfrRestaurantsItemsListingMobController>(source, restaurant(), AreaInfo{});
    sftest::fileMenu(*menu, {dish("p1", "Zinger Burger", 650), sftest::onSale("p2", "Mint Margarita", 180, "cat-drinks")},
                            {{QStringLiteral("cat-burgers"), QStringLiteral("Burgers")},
                             {QStringLiteral("cat-drinks"), QStringLiteral("Drinks")}});
    menu->onSubCategoryClick(ShopFromRestaurantBaseController::kAll, false);
    menu->isLoading.set(true);
    showPage([menu] { return new VkSfrRestaurantsItemsListingMobView(menu); });
    settle();
    auto* block = find<QWidget>(QStringLiteral("menuSearchAndTabs"));
    auto* rule = find<QWidget>(QStringLiteral("menuSearchRule"));
    ASSERT_TRUE(block && rule);
    struct State {
        const char* what;
        bool loading;
        const char* searchRow; // the widget standing in the search row
        const char* tabRow;    // and in the tab row
    };
    const State states[] = {
        {"loading", true, "menuSkeletonSearch", "shimmerTabLoader"},
        {"loaded", false, "menuSearchBox", "menuTabs"},
    };
    for (const State& state : states) {
        SCOPED_TRACE(state.what);
        menu->isLoading.set(state.loading);
        settle();
        EXPECT_GE(block->height(), 130);
        EXPECT_EQ(rule->geometry(), QRect(0, 0, block->width(), 1)) << "the rule first, across the block";
        QWidget* search = block->findChild<QWidget*>(QString::fromLatin1(state.searchRow));
        QWidget* tabs = block->findChild<QWidget*>(QString::fromLatin1(state.tabRow));
        ASSERT_TRUE(search && tabs);
        EXPECT_TRUE(search->isVisible() && tabs->isVisible());
        const int searchTop = search->mapTo(block, QPoint(0, 0)).y();
        const int tabsTop = tabs->mapTo(block, QPoint(0, 0)).y();
        EXPECT_GT(searchTop, 0);
        EXPECT_GE(tabsTop, searchTop + search->height()) << "the search row over the tab row";
        EXPECT_LE(tabsTop + tabs->height(), block->height()) << "whole inside the block";
        if (state.loading) {
            EXPECT_EQ(search->height(), 46);
            auto* pills = dynamic_cast<ShimmerTabRow*>(block->findChild<QWidget*>(QStringLiteral("shimmerTabRow")));
            ASSERT_TRUE(pills);
            EXPECT_EQ(pills->pillCount(), 8);
        }
    }
    // A search, then a tab: the menu shows the tab's products and the field is empty.
    auto* input = find<QLineEdit>(QStringLiteral("menuSearch"));
    input->setText(QStringLiteral("zinger"));
    settle();
    EXPECT_EQ(menu->searchText, QStringLiteral("zinger"));
    auto* strip = find<kit::TabStrip>(QStringLiteral("menuTabs"));
    ASSERT_TRUE(strip);
    int drinks = -1;
    for (int i = 0; i < strip->count(); ++i)
        if (strip->tab(i).text == QLatin1String("Drinks"))
            drinks = i;
    ASSERT_GE(drinks, 0);
    strip->choose(drinks);
    settle();
    EXPECT_EQ(menu->selectedSubCategoryKey.value(), strip->tab(drinks).id);
    EXPECT_TRUE(menu->searchText.isEmpty());
    EXPECT_TRUE(input->text().isEmpty()) << "the field shows the cleared search";
    ASSERT_EQ(menu->visibleItems.size(), 1u);
    EXPECT_EQ(menu->visibleItems.front().front().productName, QStringLiteral("Mint Margarita"));
    screenshot(QStringLiteral("storefront_menu_search_and_tabs_phone"));
    menu->close();
}

TEST_F(MenuScreen, TheMenusHeadFoldsWithTheListToItsToolbar)
{
    Business b = restaurant();
    b.approvalStatus = QStringLiteral("01");
    // A green cover given inline, so that nothing goes over the network.
    b.coverImageUrl = QStringLiteral("data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR4nGNgaGAAAAEEAIFw9selAAAAAElFTkSuQmCC");
    auto menu = std::make_shared<VkSfrRestaurantsItemsListingMobController>(source, b, AreaInfo{});
    std::vector<Product> products;
    for (int i = 0; i < 20; ++i) {
        const QByteArray id = "prd-" + QByteArray::number(i);
        products.push_back(dish(id.constData(), "Dish", 300 + i));
    }
    sftest::fileMenu(*menu, products, {{QStringLiteral("cat-burgers"), QStringLiteral("Burgers")}});
    menu->onSubCategoryClick(ShopFromRestaurantBaseController::kAll, false);
    showPage([menu] { return new VkSfrRestaurantsItemsListingMobView(menu); });
    settle();
    auto* head = dynamic_cast<CollapsingHeader*>(find<QWidget>(QStringLiteral("menuHeader")));
    auto* list = find<QListView>(QStringLiteral("menuList"));
    auto* back = find<QPushButton>(QStringLiteral("menuBack"));
    auto* chips = find<QWidget>(QStringLiteral("menuChipBand"));
    auto* block = find<QWidget>(QStringLiteral("menuSearchAndTabs"));
    ASSERT_TRUE(head && list && back && chips && block);
    EXPECT_TRUE(head->findChild<QWidget*>(QStringLiteral("menuCover"))) << "an approved restaurant's cover";
    // A name longer than the toolbar is cut on its one line with an ellipsis.
    menu->business.name = QStringLiteral("The Very Long Named Grill, Karahi and Barbecue House of Islamabad");
    menu->selectedAreaInfo.refresh();
    settle();
    auto* name = dynamic_cast<kitcards::CardText*>(find<QWidget>(QStringLiteral("restaurantName")));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text(), menu->business.name);
    EXPECT_TRUE(name->shownText().endsWith(QChar(0x2026))) << name->shownText().toStdString();
    EXPECT_LE(name->geometry().right(), head->toolbar()->width()) << "the name stays in the toolbar";
    // The head takes the scroll first: a wheel (a touchpad's pixels) or the list's own scroll
    // down folds it to its toolbar before the list moves, a wheel up brings the list back to its
    // top before the head opens. Whichever moves, the first card moves exactly as far as asked.
    const QModelIndex first = list->model()->index(0, 0);
    const auto firstCardY = [&] { return list->viewport()->mapTo(window(), list->visualRect(first).topLeft()).y(); };
    const int startY = firstCardY();
    const auto wheel = [&](int pixels) {
        const QPointF at(list->viewport()->width() / 2.0, 40);
        QWheelEvent turn(at, list->viewport()->mapToGlobal(at), QPoint(0, -pixels), QPoint(0, -pixels), Qt::NoButton, Qt::NoModifier,
                         Qt::ScrollUpdate, false);
        QApplication::sendEvent(list->viewport(), &turn);
    };
    const struct {
        const char* name;
        int wheelPixels; // 0: the list's own scroll is moved by `listScrolledBy` instead
        int listScrolledBy;
        int height;
        int listScroll;
        int scrolledInAll; // how far the first card has moved up from where it stood
        bool chipsInView;
    } steps[] = {
        {"WheelDownFoldsTheHeadFirst", 100, 0, 200, 0, 100, true},
        {"WheelDownToTheToolbar", 144, 0, 56, 0, 244, false},
        {"ThenTheListScrolls", 356, 0, 56, 356, 600, false},
        {"WheelUpScrollsTheListBackFirst", -300, 0, 56, 56, 300, false},
        {"ThenTheHeadOpens", -100, 0, 100, 0, 200, true},
        {"WheelUpPastTheTop", -500, 0, 300, 0, 0, true},
        {"TheListsOwnScrollFoldsTheHeadFirst", 0, 150, 150, 0, 150, true},
        {"AndPastTheToolbarScrollsTheList", 0, 400, 56, 306, 550, false},
        {"BackToTheTop", -5000, 0, 300, 0, 0, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.wheelPixels != 0)
            wheel(step.wheelPixels);
        else
            list->verticalScrollBar()->setValue(list->verticalScrollBar()->value() + step.listScrolledBy);
        settle();
        EXPECT_EQ(head->height(), step.height);
        EXPECT_EQ(list->verticalScrollBar()->value(), step.listScroll);
        EXPECT_EQ(startY - firstCardY(), step.scrolledInAll) << "the cards move as far as the scroll, once";
        EXPECT_EQ(back->mapTo(head, QPoint(0, 0)).y(), (56 - 35) / 2) << "the toolbar stays at the top";
        const QRect band(chips->mapTo(head, QPoint(0, 0)), chips->size());
        EXPECT_EQ(band.bottom() >= 56, step.chipsInView) << "the chips leave with the ground, under the toolbar";
        EXPECT_GE(list->geometry().top(), head->geometry().bottom()) << "the list starts under the head";
        // The search and the tabs stay pinned right under the head, whole; the list scrolls
        // beneath them.
        EXPECT_EQ(block->geometry().top(), head->geometry().bottom() + 1 + 8);
        EXPECT_GE(block->height(), 130);
        EXPECT_GT(list->geometry().top(), block->geometry().bottom());
        if (step.scrolledInAll == 600)
            screenshot(QStringLiteral("storefront_menu_head_folded_phone"));
    }
    // A wheel's notch moves the cards by what it folds and scrolls together, nothing more.
    const QPointF at(list->viewport()->width() / 2.0, 40);
    QWheelEvent notch(at, list->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(list->viewport(), &notch);
    settle();
    EXPECT_GT(head->folded(), 0);
    EXPECT_EQ(startY - firstCardY(), head->folded() + list->verticalScrollBar()->value());
    wheel(-5000);
    settle();
    ASSERT_EQ(head->height(), 300);
    // The cover is decoded away from the screen's thread: what is drawn is looked at once it is
    // there, however long a busy machine takes.
    const auto coverShown = [&] {
        auto* cover = dynamic_cast<CachedNetworkImageCustomer*>(head->findChild<QWidget*>(QStringLiteral("menuCover")));
        return cover && cover->state() == CachedNetworkImageCustomer::State::image;
    };
    ASSERT_TRUE(testsupport::waitUntil(coverShown)) << "the cover never showed";
    settle();
    // The cover under the veil, and nothing while the menu loads.
    const auto groundAt = [&] {
        const QImage drawn = head->grab().toImage();
        return drawn.pixelColor(head->width() - 3, 28);
    };
    const QColor veiled = groundAt();
    EXPECT_NEAR(veiled.red(), 0, 2);
    EXPECT_NEAR(veiled.green(), 128 * 0.35, 2);
    EXPECT_NEAR(veiled.blue(), 0, 2);
    menu->isLoading.set(true);
    settle();
    EXPECT_FALSE(head->findChild<QWidget*>(QStringLiteral("menuCover"))) << "no cover while loading";
    EXPECT_EQ(groundAt(), AppColors::instance().pageBackground) << "see-through while loading";
    menu->isLoading.set(false);
    settle();
    ASSERT_TRUE(testsupport::waitUntil(coverShown)) << "the cover never came back";
    settle();
    screenshot(QStringLiteral("storefront_menu_head_open_phone"));
    menu->close();
}

// A card's quantity button as each of its shapes draws it: the "+" of the add button and the
// pill's "−" are icons (20 and 18 across, wider than the text glyphs they replace), the pill
// stands on a soft shadow that darkens the card's margin beside it, the count circle has none and
// takes taps over its round shape only.
TEST_F(MenuScreen, ACardsQuantityButtonDrawsItsIconsAndThePillsShadow)
{
    auto menu = std::make_shared<VkSfrRestaurantsItemsListingMobController>(source, restaurant(), AreaInfo{});
    Product burger = dish("prd-001", "Classic Beef Burger", 650);
    sftest::fileMenu(*menu, {burger, dish("prd-002", "Zinger", 550)}, {{QStringLiteral("cat-burgers"), QStringLiteral("Burgers")}});
    menu->onSubCategoryClick(ShopFromRestaurantBaseController::kAll, false);
    showPage([menu] { return new VkSfrRestaurantsItemsListingMobView(menu); });
    settle();
    auto* list = find<QListView>(QStringLiteral("menuList"));
    ASSERT_TRUE(list);
    int row = -1;
    for (int i = 0; i < list->model()->rowCount() && row < 0; ++i)
        if (list->model()->index(i, 0).data().toString() == QLatin1String("Classic Beef Burger"))
            row = i;
    ASSERT_GE(row, 0);
    const QRect card = list->visualRect(list->model()->index(row, 0)).adjusted(12, 4, -12, -4);
    const QRect picture(card.right() - 120 + 1, card.top(), 120, 120);
    const auto control = [&](int width) { return QRect(picture.right() - width + 4, picture.bottom() - 28, width, 32); };
    const QColor ground = AppColors::instance().pageBackground;
    // The widest run of dark ink across a few rows about the middle of `box`.
    const auto inkAcross = [](const QImage& drawn, const QRect& box) {
        int widest = 0;
        for (int y = box.center().y() - 2; y <= box.center().y() + 2; ++y) {
            int run = 0;
            for (int x = box.left() + 2; x < box.right() - 1; ++x)
                if (drawn.pixelColor(x, y).lightness() < 150)
                    ++run;
            widest = std::max(widest, run);
        }
        return widest;
    };
    const auto beside = [&](const QImage& drawn, const QRect& box) { return drawn.pixelColor(box.right() + 2, box.center().y()); };
    const QImage adding = list->viewport()->grab().toImage();
    EXPECT_GE(inkAcross(adding, control(32)), 10) << "the add button's + is an icon of 20";
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, control(32).center());
    settle(std::chrono::milliseconds(400)); // the button has grown into the pill
    ASSERT_TRUE(menu->isPillShown(burger.id));
    const QImage pill = list->viewport()->grab().toImage();
    const QRect pillBox = control(96);
    const QRect minus(pillBox.left(), pillBox.top(), 32, 32);
    EXPECT_GE(inkAcross(pill, minus), 9) << "the pill's minus is an icon of 18";
    EXPECT_LT(beside(pill, pillBox).lightness(), ground.lightness()) << "the pill's soft shadow";
    screenshot(QStringLiteral("storefront_menu_card_pill_phone"));
    settle(std::chrono::milliseconds(2400)); // two seconds unused: the count's circle
    ASSERT_FALSE(menu->isPillShown(burger.id));
    const QImage circle = list->viewport()->grab().toImage();
    EXPECT_EQ(beside(circle, control(32)), ground) << "the count's circle casts no shadow";
    // The circle takes taps over its round shape: one in its square's corner is no tap on it
    // (it lands on the card), one in the middle opens the pill again.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, control(32).topLeft() + QPoint(2, 2));
    settle();
    EXPECT_FALSE(menu->isPillShown(burger.id)) << "a tap beside the circle";
    for (int i = 0; i < 3 && navigator().stack().size() > 1; ++i) {
        navigator().back();
        settle(std::chrono::milliseconds(400));
    }
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, control(32).center());
    settle();
    EXPECT_TRUE(menu->isPillShown(burger.id)) << "a tap on the circle";
    menu->close();
}

// A voucher picked for the phone cart is held against the customer's own uses and the code's total
// on the back end before it prices the cart: one without an id is refused at once; a code used up,
// or a count that cannot be read, is refused under "Error" and takes off the voucher the cart
// carried; a code with uses left goes on.
TEST_F(MenuScreen, AVoucherPickedForThePhoneCartIsCheckedAgainstItsUsesFirst)
{
    const std::string tracking = "/api/collections/promo_usage_tracking/docs/biz-demo-001_SAVE200_usr-customer-004";
    const std::string totals = "/api/collections/promo_code_usages/docs/biz-demo-001_SAVE200";
    const auto doc = [](const char* data) {
        return data ? std::string(R"({"exists":true,"data":)") + data + "}" : std::string(R"({"exists":false})");
    };
    const struct {
        const char* name;
        const char* id;
        int trackingStatus;
        const char* trackingDoc; // null: no document
        const char* totalsDoc;
        QString error; // empty: applied
        size_t reads;  // of the customer's own uses
    } rows[] = {
        {"UsesLeft", "promo-1", 200, R"({"usageCount":1})", R"({"totalUsageCount":3})", {}, 1},
        {"NeverUsed", "promo-1", 200, nullptr, nullptr, {}, 1},
        {"TheCustomersUsesSpent", "promo-1", 200, R"({"usageCount":2})", R"({"totalUsageCount":3})",
         QStringLiteral("Error: ") + TranslationKeys::textUserPromoLimitExceeded(), 1},
        {"TheCodesUsesSpent", "promo-1", 200, R"({"usageCount":0})", R"({"totalUsageCount":10})",
         QStringLiteral("Error: ") + TranslationKeys::textPromocodeLimitExceed(), 1},
        {"TheCountCannotBeRead", "promo-1", 500, R"({"usageCount":0})", nullptr,
         QStringLiteral("Error: ") + TranslationKeys::textInvalidPromoCode(), 1},
        {"NoId", "", 200, nullptr, nullptr, QStringLiteral("refused at once"), 0},
    };
    const QString root = UrlContants::V1_BASE();
    ASSERT_TRUE(UrlContants::rebindFromApiRoot(backend().baseUrl() + QStringLiteral("/api")));
    remote::V1DioClient::instance().reset();
    const auto restore = qScopeGuard([root] {
        UrlContants::rebindFromApiRoot(root.chopped(3));
        remote::V1DioClient::instance().reset();
    });
    OnlineOrderUtil::getInstance().onlineBusiness = restaurant();
    OnlineOrderUtil::getInstance().orderInProgress.update([](OnlineOrderUtil::OrderBox& box) {
        box.order.senderInfo.id = QStringLiteral("biz-demo-001");
        box.order.receiverInfo.id = QStringLiteral("usr-customer-004");
    });
    const Product burger = dish("prd-001", "Classic Beef Burger", 650);
    ASSERT_EQ(StorefrontCart().quickAdd(burger), StorefrontCart::QuickAdd::added);
    ASSERT_EQ(StorefrontCart().quickAdd(burger), StorefrontCart::QuickAdd::added);
    CartSelectedItemsMobController cart(nullptr);
    QStringList said;
    cart.showVoucherError = [&said](QString title, QString message) -> QCoro::Task<void> {
        said << title + QStringLiteral(": ") + message;
        co_return;
    };
    const auto heldCode = [] { return OnlineOrderUtil::getInstance().orderInProgress.value().order.cart.promoCode.code; };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        backend().clearRequests();
        backend().on("GET", tracking, testsupport::ScriptedReply::json(row.trackingStatus, doc(row.trackingDoc)));
        backend().on("GET", totals, testsupport::ScriptedReply::json(200, doc(row.totalsDoc)));
        PromoCode earlier = PromoCode::empty(QTimeZone::utc());
        earlier.id = QStringLiteral("promo-0");
        earlier.code = QStringLiteral("SAVE50");
        earlier.discountTypeCode = QStringLiteral("01");
        earlier.discount = 50;
        earlier.maxOrderCountForSameUser = -1;
        ASSERT_TRUE(cart.applyVoucher(earlier));
        PromoCode chosen = PromoCode::empty(QTimeZone::utc());
        chosen.id = QString::fromLatin1(row.id);
        chosen.code = QStringLiteral("SAVE200");
        chosen.discountTypeCode = QStringLiteral("01");
        chosen.discount = 200;
        chosen.maxOrderCountForSameUser = 2;
        chosen.totalOrderUsingPromo = 10;
        said.clear();
        const bool on = testsupport::await(cart.applyPickedVoucher(chosen)).value_or(false);
        EXPECT_EQ(backend().requestsTo("GET", tracking).size(), row.reads) << "the customer's own uses are read";
        if (row.error.isEmpty()) {
            EXPECT_TRUE(on);
            EXPECT_TRUE(said.isEmpty()) << said.join(u'|').toStdString();
            EXPECT_EQ(heldCode(), QStringLiteral("SAVE200"));
            EXPECT_EQ(OnlineOrderUtil::getInstance().orderInProgress.value().order.cart.discount, 200);
        } else if (row.reads == 0) {
            EXPECT_FALSE(on);
            EXPECT_TRUE(said.isEmpty()) << "a toast, not the dialog";
            EXPECT_EQ(heldCode(), QStringLiteral("SAVE50")) << "nothing was changed";
        } else {
            EXPECT_FALSE(on);
            EXPECT_EQ(said, QStringList{row.error});
            EXPECT_NE(heldCode(), QStringLiteral("SAVE200"));
            EXPECT_NE(heldCode(), QStringLiteral("SAVE50")) << "the voucher the cart carried is taken off";
        }
    }
}

// A required group's chip and ring follow what "Add to cart" asks of it: "Required" with the red
// ring until it holds its minimum of choices (one for a single choice), then "Completed"; an
// optional group reads "Optional" whatever it holds.
TEST_F(MenuScreen, AGroupReadsCompletedOnlyOnceItHoldsWhatAddingAsksOfIt)
{
    const auto item = [](const char* id, const char* name) {
        OptionItem o;
        o.id = QString::fromLatin1(id);
        o.name = QString::fromLatin1(name);
        o.isAvailable = true;
        return o;
    };
    struct Row {
        const char* name;
        const char* type;
        bool required;
        int64_t minimum;
        std::vector<const char*> taps;
        const char* chip;
        bool addable;
    };
    const Row rows[] = {
        {"SingleUntouched", "single", true, 0, {}, "Required", false},
        {"SingleOnePick", "single", true, 0, {"a"}, "Completed", true},
        {"MultipleOneOfTwo", "multiple", true, 2, {"a"}, "Required", false},
        {"MultipleTwoOfTwo", "multiple", true, 2, {"a", "b"}, "Completed", true},
        {"OptionalEmpty", "multiple", false, 2, {}, "Optional", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Product p = dish("prd-050", "Loaded Fries", 500);
        OptionGroup g;
        g.id = QStringLiteral("og-sauces");
        g.title = QStringLiteral("Sauces");
        g.selectionType = QString::fromLatin1(row.type);
        g.isRequired = row.required;
        g.minSelection = row.minimum;
        g.options = {item("a", "Garlic"), item("b", "Chilli"), item("c", "Mint")};
        p.optionGroups = {g};
        auto detail = std::make_shared<ProductDetailMobController>(std::vector<Product>{p});
        showPage([detail] { return new ProductDetailMobView(detail, [] {}); });
        for (const char* tap : row.taps)
            click(QStringLiteral("option_og-sauces_") + QString::fromLatin1(tap));
        settle();
        EXPECT_EQ(find<QLabel>(QStringLiteral("groupState_og-sauces"))->text(), QString::fromLatin1(row.chip));
        EXPECT_EQ(find<QWidget>(QStringLiteral("optionGroup_og-sauces"))->styleSheet().contains(QStringLiteral("#E53935"), Qt::CaseInsensitive),
                  !row.addable)
            << "the red ring";
        EXPECT_EQ(detail->areAllRequiredOptionsSelected(), row.addable);
    }
}

// While the menu appends its later groups the list ends with the loading ring (a row of its own
// after the groups shown so far); it goes once the last group is in.
TEST_F(MenuScreen, TheListEndsWithARingWhileLaterGroupsAreComing)
{
    auto menu = std::make_shared<VkSfrRestaurantsItemsListingMobController>(source, restaurant(), AreaInfo{});
    std::vector<Product> products;
    QHash<QString, QString> names;
    for (int g = 0; g < 7; ++g) {
        const QByteArray category = "cat-" + QByteArray::number(g);
        names.insert(QString::fromLatin1(category), QStringLiteral("Section %1").arg(g));
        const QByteArray id = "prd-" + QByteArray::number(g);
        products.push_back(sftest::onSale(id.constData(), "Dish", 300 + g, category.constData()));
    }
    showPage([menu] { return new VkSfrRestaurantsItemsListingMobView(menu); });
    sftest::fileMenu(*menu, products, names);
    auto* list = find<QListView>(QStringLiteral("menuList"));
    ASSERT_TRUE(list);
    const auto lastRow = [list] {
        const QModelIndex last = list->model()->index(list->model()->rowCount() - 1, 0);
        return std::pair{list->visualRect(last).height(), last.data().toString()};
    };
    menu->onSubCategoryClick(ShopFromRestaurantBaseController::kAll, true);
    settle();
    int steps = 0;
    while (menu->isAppendingGroups.value() && steps++ < 10) {
        SCOPED_TRACE(steps);
        EXPECT_EQ(list->model()->rowCount(), int(menu->categoryGroups.value().size()) * 2 + 1) << "the groups' rows and the ring";
        EXPECT_EQ(lastRow(), (std::pair{48, QString()})) << "the ring ends the list";
        settle(ShopFromRestaurantBaseController::kAppendPause);
    }
    EXPECT_GT(steps, 1) << "the menu appended in steps";
    EXPECT_FALSE(menu->isAppendingGroups.value());
    EXPECT_EQ(list->model()->rowCount(), 7 * 2) << "no ring once every group is in";
    EXPECT_EQ(lastRow(), (std::pair{128, QStringLiteral("Dish")}));
    menu->close();
}

// The heart of a signed-in customer is the kit's heart icon, filled in the brand colour for a
// favourite and outlined in dark grey otherwise, following the favourite set; never a character.
// Its disc is white in both looks, and the outline stays dark grey on it in the dark look too.
TEST_F(MenuScreen, TheHeartIsTheFilledOrOutlinedHeartIconOfTheFavouriteSet)
{
    const Business b = restaurant();
    Session::userLoginInState().set(true);
    const auto restoreSignIn = qScopeGuard([] { Session::userLoginInState().set(false); });
    const auto theme = [](bool dark) {
        ThemeState::instance().setMode(dark ? ThemeMode::Dark : ThemeMode::Light);
        AppColors::clear();
        applyAppTheme(true, dark);
    };
    const std::shared_ptr<void> lightAgain(nullptr, [theme](void*) { theme(false); });
    const QColor darkGrey(0x33, 0x41, 0x55);
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        theme(dark);
        auto menu = std::make_shared<VkSfrRestaurantsItemsListingMobController>(source, b, AreaInfo{});
        showPage([menu] { return new VkSfrRestaurantsItemsListingMobView(menu); });
        window()->resize(390, 844);
        settle();
        auto* heart = find<QPushButton>(QStringLiteral("favouriteButton"));
        ASSERT_TRUE(heart);
        const auto drawn = [heart](int code, const QColor& ink) {
            return materialicons::pixmap(static_cast<MaterialIcon>(code), 22, ink, heart->devicePixelRatioF()).toImage();
        };
        const struct {
            const char* name;
            QSet<QString> favourites;
            int icon;
            QColor ink;
        } rows[] = {{"a favourite", {b.id}, 0xe87d, AppColors::primary()},
                    {"another's favourite", {QStringLiteral("elsewhere")}, 0xe87e, darkGrey},
                    {"none", {}, 0xe87e, darkGrey},
                    {"a favourite again", {b.id, QStringLiteral("elsewhere")}, 0xe87d, AppColors::primary()}};
        for (const auto& row : rows) {
            SCOPED_TRACE(row.name);
            menu->favouriteBusinessIds.set(row.favourites);
            settle();
            EXPECT_TRUE(heart->text().isEmpty()) << "no character stands for the heart";
            EXPECT_EQ(heart->iconSize(), QSize(22, 22));
            EXPECT_EQ(heart->icon().pixmap(QSize(22, 22), heart->devicePixelRatioF()).toImage(), drawn(row.icon, row.ink));
        }
        screenshot(dark ? QStringLiteral("storefront_menu_heart_phone_dark") : QStringLiteral("storefront_menu_heart_phone"));
        menu->close();
    }
}

// While the menu loads, placeholders stand where its pieces will be: the back button, the name,
// the state and heart, the facts, the search field, the tabs and eight list entries (a heading's
// placeholder over the first and fifth); once loaded the pieces come back, the heart only for a
// signed-in customer and the tabs only when there are some.
TEST_F(MenuScreen, WhileTheMenuLoadsPlaceholdersStandForItsPieces)
{
    auto menu = std::make_shared<VkSfrRestaurantsItemsListingMobController>(source, restaurant(), AreaInfo{});
    menu->isLoading.set(true);
    Session::userLoginInState().set(true);
    const auto restoreSignIn = qScopeGuard([] { Session::userLoginInState().set(false); });
    showPage([menu] { return new VkSfrRestaurantsItemsListingMobView(menu); });
    settle();
    auto* list = find<QListView>(QStringLiteral("menuList"));
    ASSERT_TRUE(list);
    const auto shown = [this](const char* name) {
        QWidget* w = window()->findChild<QWidget*>(QString::fromLatin1(name));
        return w && w->isVisible();
    };
    struct State {
        const char* name;
        bool loading;
        bool signedIn;
        bool withProducts;
    };
    const State states[] = {{"Loading", true, true, true}, {"LoadedSignedIn", false, true, true},
                            {"LoadedSignedOut", false, false, true}, {"LoadedWithNothing", false, true, false}};
    for (const State& state : states) {
        SCOPED_TRACE(state.name);
        Session::userLoginInState().set(state.signedIn);
        sftest::fileMenu(*menu, state.withProducts ? std::vector<Product>{dish("p1", "Classic Beef Burger", 650)} : std::vector<Product>{},
                                {{QStringLiteral("cat-burgers"), QStringLiteral("Burgers")}});
        menu->onSubCategoryClick(ShopFromRestaurantBaseController::kAll, false);
        menu->isLoading.set(state.loading);
        settle();
        const bool l = state.loading;
        EXPECT_EQ(shown("menuSkeletonLeading"), l);
        EXPECT_EQ(shown("menuSkeletonTitle"), l);
        EXPECT_EQ(shown("menuSkeletonActions"), l);
        EXPECT_EQ(shown("menuSkeletonFacts"), l);
        EXPECT_EQ(shown("menuSkeletonSearch"), l);
        EXPECT_EQ(shown("shimmerTabLoader"), l);
        EXPECT_EQ(shown("menuBack"), !l);
        EXPECT_EQ(shown("restaurantName"), !l);
        EXPECT_EQ(shown("menuOpenState"), !l);
        EXPECT_EQ(shown("menuMinOrder"), !l);
        EXPECT_EQ(shown("menuChipBand"), !l);
        EXPECT_EQ(shown("menuSearch"), !l) << "an empty tab list still shows the search field";
        EXPECT_EQ(shown("favouriteButton"), !l && state.signedIn);
        EXPECT_EQ(shown("menuTabs"), !l && state.withProducts);
        if (l) {
            std::vector<int> heights;
            for (int i = 0; i < list->model()->rowCount(); ++i)
                heights.push_back(list->visualRect(list->model()->index(i, 0)).height());
            EXPECT_EQ(heights, (std::vector<int>{164, 128, 128, 128, 164, 128, 128, 128}));
            screenshot(QStringLiteral("storefront_menu_loading_phone"));
        } else if (state.withProducts) {
            EXPECT_EQ(list->model()->rowCount(), 2) << "the group's heading and its card";
        }
    }
    menu->close();
}

// A product is a family of variations when it carries catalogue variations: a plain product whose
// id happens to hold an underscore goes in the cart like any other, and a variation asks to be
// chosen first.
TEST(MenuCards, AProductIsAFamilyOfVariationsOnlyWhenItCarriesThem)
{
    struct Row {
        const char* name;
        const char* id;
        bool variations;
        bool addable; // at once, with nothing chosen
    };
    const Row rows[] = {
        {"PlainId", "prd-001", false, true},
        {"PlainIdWithAnUnderscore", "prd_001", false, true},
        {"AVariation", "prd-002_v1", true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Product p = dish(row.id, "Fries", 300);
        if (row.variations) {
            CombinedVariant v;
            v.price = 300;
            v.isAvailable = true;
            p.variations.combinedVariants.push_back(v);
        }
        ProductDetailMobController detail({p});
        EXPECT_EQ(detail.containVariation, row.variations);
        EXPECT_EQ(detail.isAddToCartEnabled(), row.addable);
    }
}

// The cart of a restaurant with standard delivery charges delivers under its first area, and
// follows the shared delivery address once a burst of changes has settled (350 ms): the order
// takes the last address, and the summary its area's charge.
TEST_F(MenuScreen, TheCartDeliversUnderTheStandardAreaAndFollowsASettledAddress)
{
    Business b = restaurant();
    b.useStandardDeliveryCharges = true;
    b.areaInfoList = {jsonio::JsonMap(boost::json::object{
        {"id", "std"}, {"name", "Everywhere"}, {"deliveryCharges", 150}, {"estimatedDeliveryTime", "30"}, {"deliveryTimeType", "03"}})};
    OnlineOrderUtil::getInstance().onlineBusiness = b;
    ASSERT_EQ(StorefrontCart().quickAdd(dish("prd-001", "Classic Beef Burger", 650)), StorefrontCart::QuickAdd::added);
    auto cart = std::make_shared<CartSelectedItemsMobController>();
    EXPECT_EQ(cart->summary.deliveryChargesText.value(), QStringLiteral("Rs. 0")) << "before the cart opens";
    cart->start();
    EXPECT_EQ(cart->summary.deliveryChargesText.value(), QStringLiteral("Rs. 150"));
    EXPECT_TRUE(cart->deliveryTimeText.value().contains(QStringLiteral("30"))) << cart->deliveryTimeText.value().toStdString();
    auto& shared = CustomBaseController::instance()->shippingAddressController()->selectedShippingAddress;
    const auto held = [] { return OnlineOrderUtil::getInstance().orderInProgress.value().order.shippingAddress.address; };
    for (const char* street : {"House 1, Street 2", "F-7 Markaz"}) {
        ShippingAddress a = ShippingAddress::empty();
        a.address = QString::fromLatin1(street);
        shared.set(a);
        settle(fw::Millis(100));
    }
    EXPECT_NE(held(), QStringLiteral("F-7 Markaz")) << "a burst still settling";
    settle(CartSelectedItemsMobController::kAddressSettleDelay);
    EXPECT_EQ(held(), QStringLiteral("F-7 Markaz")) << "the last address of the burst";
    EXPECT_EQ(cart->summary.deliveryChargesText.value(), QStringLiteral("Rs. 150"));
    EXPECT_EQ(OnlineOrderUtil::getInstance().orderInProgress.value().order.cart.deliveryCharges, 150);
    cart->close();
}

// The header's stars: the rating rounded (halves away from zero) fills that many in gold, the
// rest outlined in white at 60 %, with the count after them; nobody voting leaves all five empty.
TEST_F(MenuScreen, TheHeadersStarsFillTheRoundedRatingInGold)
{
    const struct {
        const char* name;
        int64_t voters;
        double average;
        double total;
        const char* line;
    } rows[] = {
        {"HalfRoundsUp", 3, 3.5, 0, "★★★★☆ (3)"},
        {"TotalWhenNoAverage", 2, 0, 4.2, "★★★★☆ (2)"},
        {"NobodyVoted", 0, 4.8, 4.8, "☆☆☆☆☆ (0)"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Business b = restaurant();
        b.rating.totalVoters = row.voters;
        b.rating.average = row.average;
        b.rating.totalRating = row.total;
        auto menu = std::make_shared<VkSfrRestaurantsItemsListingMobController>(source, b, AreaInfo{});
        showPage([menu] { return new VkSfrRestaurantsItemsListingMobView(menu); });
        settle();
        auto* stars = find<QLabel>(QStringLiteral("menuRating"));
        ASSERT_TRUE(stars);
        EXPECT_EQ(stars->text(), QString::fromUtf8(row.line));
        const QImage drawn = stars->grab().toImage();
        bool gold = false;
        for (int y = 0; y < drawn.height() && !gold; ++y)
            for (int x = 0; x < drawn.width() && !gold; ++x) {
                const QColor c = drawn.pixelColor(x, y);
                gold = c.red() > 230 && c.green() > 160 && c.green() < 200 && c.blue() < 40;
            }
        EXPECT_EQ(gold, row.voters > 0) << "filled stars are gold";
        menu->close();
    }
}

} // namespace
