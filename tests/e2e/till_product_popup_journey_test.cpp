// The till's product pop-up in the program's own window at 1280 x 800 beside the open side menu:
// a pizza with three sizes and option groups opens it from its tile; it stands centred at its
// share of the window with the sizes two to a row; a size, a topping and a second unit priced as
// chosen reach the order as one line; opened again and left with Escape, it changes nothing.
#include "app/models/offline_order_util.h"
#include "app/modules/pos/item_listings/controllers/point_of_sale_select_items_listing_web_controller.h"
#include "app/modules/pos/item_listings/widgets/pos_catalogue_grid.h"
#include "e2e/program_journey.h"
#include "support/widget_probes.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace till_product_popup_journey {

using PosScreen = PointOfSaleSelectItemsListingWebController;
using TillProductPopupJourney = journey::ProgramJourney;

// Every unit of the order in progress, whatever its line.
int64_t unitsInTheOrder()
{
    int64_t n = 0;
    for (const auto& [id, line] : OfflineOrderUtilTest::getInstance()->selectedProducts)
        n += line.selectedQuantity.value();
    return n;
}

TEST_F(TillProductPopupJourney, APizzaIsSizedAndToppedInItsPopupBesideTheOpenSideMenuAndEscapeChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    std::shared_ptr<PosScreen> till;
    ASSERT_NO_FATAL_FAILURE(openTillFromSideMenu(till));
    m_window->resize(1280, 800);
    settle();
    const auto openThePizza = [&] {
        typeInto(QStringLiteral("posProductSearchInput"), QStringLiteral("margherita"));
        ASSERT_TRUE(settleUntil([&] { return till->localSearchesRunning() == 0; }));
        if (till->displayMode.value() != PosScreen::kGrid)
            click(QStringLiteral("posDisplayGrid"));
        PosCatalogueGridView* grid = nullptr;
        QModelIndex tile;
        ASSERT_NO_FATAL_FAILURE(waitForTile(QStringLiteral("prd-008_prd-008-S"), grid, tile));
        const auto [control, parts] = PosCatalogueViewProbe::controlAt(*grid, tile);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, parts.whole.center().toPoint());
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("addToCartButton")) != nullptr; })) << toastText().toStdString();
    };
    ASSERT_NO_FATAL_FAILURE(openThePizza());

    // The frame: centred, 68 % of the window wide and 82 % of it tall, over the till and the open
    // side menu.
    EXPECT_EQ(m_window->size(), QSize(1280, 800));
    ASSERT_NE(shown(QStringLiteral("sidebarRow_ID_BD_PARENT_SALES_AND_SERVICE")), nullptr) << "the side menu stands open";
    QWidget* frame = shown(QStringLiteral("productDetailFrame"));
    ASSERT_NE(frame, nullptr);
    const QRect box(frame->mapTo(m_window.get(), QPoint(0, 0)), frame->size());
    EXPECT_NEAR(box.width(), 1280 * 0.68, 1.0);
    EXPECT_NEAR(box.height(), 800 * 0.82, 1.0);
    EXPECT_NEAR(box.center().x(), 640, 1.0);
    EXPECT_NEAR(box.center().y(), 400, 1.0);
    EXPECT_EQ(find<QLabel>(QStringLiteral("popupTitle"))->text(), QStringLiteral("Margherita"));
    // Three sizes: two in the first row, the third alone at the left of the second.
    QWidget* small = shown(QStringLiteral("variation_0"));
    QWidget* medium = shown(QStringLiteral("variation_1"));
    QWidget* large = shown(QStringLiteral("variation_2"));
    ASSERT_TRUE(small && medium && large);
    EXPECT_EQ(small->y(), medium->y());
    EXPECT_GT(medium->x(), small->x());
    EXPECT_GT(large->y(), small->y());
    EXPECT_EQ(large->x(), small->x());
    // No size chosen yet: no price, and the add button cannot add.
    auto* add = find<QPushButton>(QStringLiteral("addToCartButton"));
    EXPECT_FALSE(add->isEnabled());
    EXPECT_EQ(add->text(), QStringLiteral("Add to cart"));
    EXPECT_EQ(shown(QStringLiteral("priceBadge")), nullptr);
    screenshot(QStringLiteral("journey_till_product_popup_1280x800"));

    click(QStringLiteral("variation_1"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("priceBadge"))->text(), QStringLiteral("Rs. 1400"));
    click(QStringLiteral("option_og-008-toppings_top-cheese"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("totalPriceWithOptions"))->text(), QStringLiteral("Rs. 1550"));
    click(QStringLiteral("quantityPlus"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("lineTotal"))->text(), QStringLiteral("Rs. 3100"));
    EXPECT_TRUE(add->isEnabled());
    screenshot(QStringLiteral("journey_till_product_popup_chosen_1280x800"));
    click(QStringLiteral("addToCartButton"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("productDetailFrame")) == nullptr; }));
    EXPECT_EQ(unitsInTheOrder(), 2);
    EXPECT_EQ(OfflineOrderUtilTest::getInstance()->selectedProducts.size(), 1u);

    // Opened again, chosen in and left with Escape: the order is as it was.
    ASSERT_NO_FATAL_FAILURE(openThePizza());
    click(QStringLiteral("variation_2"));
    click(QStringLiteral("quantityPlus"));
    QTest::keyClick(shown(QStringLiteral("addToCartButton")), Qt::Key_Escape);
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("productDetailFrame")) == nullptr; }));
    EXPECT_EQ(unitsInTheOrder(), 2);
    EXPECT_EQ(OfflineOrderUtilTest::getInstance()->selectedProducts.size(), 1u);
}

} // namespace till_product_popup_journey
