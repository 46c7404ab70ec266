// The phone menu's and the product page's motion on the program's clock: a card's control growing
// into its new shape, the carousel sliding to its next picture, a group's ring and chip changing
// colour and a long group's options growing into sight. Each is seen at its start, on its way and
// at its end by moving the virtual clock, with the program's animations on.
#include "app/core/utils/storefront_cart.h"
#include "app/custom_widgets/controls/popup_choice_tile.h"
#include "app/models/area_info.h"
#include "app/models/order_holders.h"
#include "app/modules/storefront/shared/controllers/product_detail_mob_controller.h"
#include "app/modules/storefront/shared/controllers/storefront_source.h"
#include "app/modules/storefront/shared/controllers/vk_sfr_restaurants_items_listing_mob_controller.h"
#include "app/modules/storefront/web/views/product_detail_mob_view.h"
#include "app/modules/storefront/web/views/storefront_menu_view.h"
#include "app/theme/app_colors.h"
#include "framework/animation.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "storefront/storefront_test_records.h"
#include "support/screen_fixture.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include <gtest/gtest.h>

namespace storefront_motion_test {

using namespace std::chrono_literals;

class StorefrontMotion : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        fw::Translations::instance().clear();
        l10n::installTranslations();
        OnlineOrderUtil::reset();
        window()->setFixedSize(390, 844); // a phone's window
        fw::setAnimationsEnabled(true);
    }
    void TearDown() override
    {
        fw::setAnimationsEnabled(false);
        OnlineOrderUtil::reset();
        fw::Translations::instance().clear();
    }
};

OptionItem option(const char* id, int64_t price)
{
    OptionItem o;
    o.id = QString::fromLatin1(id);
    o.name = QString::fromLatin1(id);
    o.price = price;
    o.isAvailable = true;
    return o;
}

// The "+" of a plain dish becomes the "− 1 +" pill once it is added: the pill, 96 wide, grows out
// of the 32-wide button's place from the right over 300 ms, and is whole only at the end; when
// it gives way to the count's circle two seconds later, the circle stands at once.
TEST_F(StorefrontMotion, ACardsControlGrowsIntoThePillFromTheRightOverThreeHundredMilliseconds)
{
    auto menu = std::make_shared<VkSfrRestaurantsItemsListingMobController>(std::make_shared<RestStorefrontSource>(),
                                                                            sftest::allDay(true), AreaInfo{});
    const Product burger = sftest::onSale("p1", "Zinger Burger", 700, "cat-burgers");
    sftest::fileMenu(*menu, {burger}, {{QStringLiteral("cat-burgers"), QStringLiteral("Burgers")}});
    menu->onSubCategoryClick(ShopFromRestaurantBaseController::kAll, false);
    showPage([menu] { return new VkSfrRestaurantsItemsListingMobView(menu); });
    settle();
    auto* list = find<QListView>(QStringLiteral("menuList"));
    ASSERT_TRUE(list);
    int row = -1;
    for (int r = 0; r < list->model()->rowCount() && row < 0; ++r)
        if (list->model()->index(r, 0).data().toString() == QLatin1String("Zinger Burger"))
            row = r;
    ASSERT_GE(row, 0);
    // The stretch left of the button's own 32 (and the edge of its ring) that the pill takes up,
    // over the card's picture.
    const QRect card = list->visualRect(list->model()->index(row, 0)).adjusted(12, 4, -12, -4);
    const int right = card.right() + 4;
    const QRect stretch(right - 95, card.top() + 120 - 28, 96 - 32 - 4, 32);
    const auto region = [&] { return list->viewport()->grab().toImage().copy(stretch); };

    const QImage before = region();
    ASSERT_EQ(menu->handlePlusClick(burger), VkSfrRestaurantsItemsListingMobController::Plus::added);
    settle(0ms);
    ASSERT_TRUE(menu->pillVisibleById.value().value(StorefrontCart().productLines().front()->id, false)
                || menu->pillVisibleById.value().value(burger.id, false))
        << "the pill is shown after an add";
    const QImage atStart = region();
    settle(100ms);
    const QImage onItsWay = region();
    settle(250ms);
    const QImage atEnd = region();
    EXPECT_EQ(atStart, before) << "the pill starts in the button's own width";
    EXPECT_NE(atEnd, before) << "the pill has grown over the picture";
    EXPECT_NE(onItsWay, atEnd) << "a third of the way it is not yet whole";
    settle(2000ms); // the pill gives way to the count's circle, as wide as the button was
    EXPECT_EQ(region(), before) << "the circle stands at once in the button's place";
    menu->close();
}

// The pictures move on every three seconds: the next slides in over 800 ms while the shown one
// is still the page behind it, and after the last comes the first again.
TEST_F(StorefrontMotion, TheCarouselSlidesToItsNextPictureOverEightHundredMilliseconds)
{
    Product p = sftest::onSale("prd-092", "Kulfi", 200, "cat-sweets");
    p.approvalStatus = QStringLiteral("01");
    // A red picture and a blue one, given inline so that nothing goes over the network.
    p.imageUrls = {QStringLiteral("data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR4nGO4o6YGAAMKASng8MlTAAAAAElFTkSuQmCC"),
                   QStringLiteral("data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR4nGNQTX4NAAIkAXSaGkHUAAAAAElFTkSuQmCC")};
    auto detail = std::make_shared<ProductDetailMobController>(std::vector<Product>{p});
    const fw::Millis opened = clock().elapsed();
    showPage([detail] { return new ProductDetailMobView(detail, [] {}); });
    settle();
    auto* carousel = find<QWidget>(QStringLiteral("productCarousel"));
    ASSERT_TRUE(carousel);
    const auto shownPage = [&] {
        for (QWidget* page : carousel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (page->isVisible() && page->objectName().startsWith(QLatin1String("productCarouselPage_")))
                return page->objectName();
        return QString();
    };
    const auto sliding = [&] { return carousel->property("sliding").toBool(); };
    // Times from the page's opening.
    struct Step {
        std::chrono::milliseconds at;
        bool sliding;
        const char* page;
    };
    const Step steps[] = {
        {2990ms, false, "productCarouselPage_0"},
        {3010ms, true, ""}, // the slide has begun: the carousel draws both pages
        {3400ms, true, ""}, // on its way
        {3700ms, true, ""}, // still on its way
        {3830ms, false, "productCarouselPage_1"}, // done
        {5990ms, false, "productCarouselPage_1"},
        {6400ms, true, ""}, // the next slide, back to the first
        {6830ms, false, "productCarouselPage_0"}, // round again
    };
    for (const Step& step : steps) {
        settle(step.at - (clock().elapsed() - opened));
        SCOPED_TRACE(step.at.count());
        EXPECT_EQ(sliding(), step.sliding);
        EXPECT_EQ(shownPage(), QString::fromLatin1(step.page));
        if (step.at == 3400ms) {
            // Half way: the red picture leaving on the left, the blue one coming in on the right,
            // each at 85 % of its size, the page's ground between them.
            const QImage drawn = carousel->grab().toImage();
            const int y = drawn.height() / 2;
            EXPECT_EQ(drawn.pixelColor(10, y), QColor(220, 38, 38));
            EXPECT_EQ(drawn.pixelColor(drawn.width() - 10, y), QColor(37, 99, 235));
            EXPECT_NE(drawn.pixelColor(drawn.width() / 2, y), QColor(220, 38, 38));
            EXPECT_NE(drawn.pixelColor(drawn.width() / 2, y), QColor(37, 99, 235));
            screenshot(QStringLiteral("storefront_product_carousel_sliding_phone"));
        }
    }
}

// A required group still empty is ringed and labelled in red; a pick turns its chip to
// "Completed" at once and its colours back to the card's over 300 ms, on the same tiles (whose
// own tint follows over 200 ms); taking the pick away brings the red back over 300 ms.
TEST_F(StorefrontMotion, AGroupsRingAndChipChangeColourOverThreeHundredMilliseconds)
{
    Product bowl = sftest::onSale("prd-071", "Bowl", 500, "cat-bowls");
    OptionGroup g;
    g.id = QStringLiteral("og-top");
    g.title = QStringLiteral("Toppings");
    g.selectionType = QStringLiteral("multiple");
    g.isRequired = true;
    g.minSelection = 1;
    for (const char* id : {"t1", "t2", "t3", "t4", "t5", "t6", "t7"})
        g.options.push_back(option(id, 10));
    bowl.optionGroups = {g};
    auto detail = std::make_shared<ProductDetailMobController>(std::vector<Product>{bowl});
    showPage([detail] { return new ProductDetailMobView(detail, [] {}); });
    settle();
    auto* box = find<QWidget>(QStringLiteral("optionGroup_og-top"));
    auto* chip = find<QLabel>(QStringLiteral("groupState_og-top"));
    const auto tileOf = [&](const char* name) {
        return dynamic_cast<PosPopupChoiceTile*>(find<QWidget>(QString::fromLatin1(name)));
    };
    auto* tile = tileOf("option_og-top_t1");
    ASSERT_TRUE(box && chip && tile);
    const QString red = AppColors::requiredGroupRing().name();
    EXPECT_EQ(chip->text(), QStringLiteral("Required"));
    EXPECT_TRUE(box->styleSheet().contains(red)) << box->styleSheet().toStdString();
    screenshot(QStringLiteral("storefront_product_required_group_phone"));

    click(QStringLiteral("option_og-top_t1"));
    EXPECT_EQ(tileOf("option_og-top_t1"), tile) << "the tile is the same, not made again";
    EXPECT_EQ(chip->text(), QStringLiteral("Completed"));
    settle(100ms);
    const QString midway = box->styleSheet();
    EXPECT_FALSE(midway.isEmpty()) << "still on its way from red";
    EXPECT_FALSE(midway.contains(red));
    EXPECT_GT(tile->selectedLevel(), 0);
    EXPECT_LT(tile->selectedLevel(), 1);
    settle(250ms);
    EXPECT_TRUE(box->styleSheet().isEmpty()) << "the card's own ring: " << box->styleSheet().toStdString();
    EXPECT_TRUE(chip->styleSheet().isEmpty());
    EXPECT_EQ(tile->selectedLevel(), 1);

    click(QStringLiteral("option_og-top_t1"));
    EXPECT_EQ(chip->text(), QStringLiteral("Required"));
    settle(100ms);
    EXPECT_FALSE(box->styleSheet().isEmpty());
    EXPECT_FALSE(box->styleSheet().contains(red)) << "not yet all red";
    settle(250ms);
    EXPECT_TRUE(box->styleSheet().contains(red));
    EXPECT_TRUE(chip->styleSheet().contains(red));

    // "View 2 more": the two grow into sight in its place over 300 ms.
    click(QStringLiteral("viewMore_og-top"));
    auto* rest = find<QWidget>(QStringLiteral("moreOptions_og-top"));
    ASSERT_TRUE(rest);
    const int full = rest->sizeHint().height();
    EXPECT_EQ(rest->height(), 0);
    settle(150ms);
    EXPECT_GT(rest->height(), 0);
    EXPECT_LT(rest->height(), full);
    screenshot(QStringLiteral("storefront_product_more_options_opening_phone"));
    settle(200ms);
    EXPECT_EQ(rest->height(), full);
    EXPECT_TRUE(find<QWidget>(QStringLiteral("option_og-top_t7"))->isVisible());
}

// "Add to cart" with a required group still empty far down the page: the page glides to it over
// 400 ms, its top a tenth of the way down the visible part, and the request is met only once it
// is there.
TEST_F(StorefrontMotion, ThePageGlidesToTheEmptyRequiredGroupOverFourHundredMilliseconds)
{
    Product platter = sftest::onSale("prd-050", "Grill Platter", 2000, "cat-karahi");
    for (int i = 0; i < 6; ++i) {
        OptionGroup extras;
        extras.id = QStringLiteral("og-extra-") + QString::number(i);
        extras.title = QStringLiteral("Extras ") + QString::number(i);
        extras.selectionType = QStringLiteral("multiple");
        extras.options = {option("e1", 20), option("e2", 30), option("e3", 40)};
        platter.optionGroups.push_back(extras);
    }
    OptionGroup bread;
    bread.id = QStringLiteral("og-bread");
    bread.title = QStringLiteral("Bread");
    bread.isRequired = true;
    bread.options = {option("naan", 0), option("roti", 0)};
    platter.optionGroups.push_back(bread);
    auto detail = std::make_shared<ProductDetailMobController>(std::vector<Product>{platter});
    showPage([detail] { return new ProductDetailMobView(detail, [] {}); });
    settle();
    auto* body = find<QWidget>(QStringLiteral("productDetailBody"));
    auto* card = find<QWidget>(QStringLiteral("optionGroup_og-bread"));
    ASSERT_TRUE(body && card);
    QWidget* viewport = body->parentWidget();
    const auto cardTop = [&] { return card->mapTo(viewport, QPoint(0, 0)).y(); };
    const int startTop = cardTop();
    ASSERT_GT(startTop, viewport->height()) << "the group starts below the fold";

    auto* area = qobject_cast<QScrollArea*>(viewport->parentWidget());
    ASSERT_TRUE(area);
    QScrollBar* bar = area->verticalScrollBar();
    // A tenth of the way down, or as far as the page goes.
    const int there = std::min(bar->maximum(), startTop - viewport->height() / 10);
    click(QStringLiteral("addToCartButton"));
    settle(150ms);
    EXPECT_GT(bar->value(), 0);
    EXPECT_LT(bar->value(), there) << "on its way, not there at once";
    EXPECT_TRUE(detail->scrollRequestIndex.value().has_value()) << "not met while still on the way";
    settle(300ms);
    EXPECT_EQ(bar->value(), there);
    EXPECT_LT(cardTop(), viewport->height()) << "the group is in sight";
    EXPECT_FALSE(detail->scrollRequestIndex.value().has_value()) << "met and cleared once there";
}

} // namespace storefront_motion_test
