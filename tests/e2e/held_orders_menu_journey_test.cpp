// The held orders opened from the side menu in the program's own window, 1280 x 800 beside the
// open menu: two sales held at the till, each row names the amount the back end holds for it.
#include "app/core/constants/routes.h"
#include "app/core/utils/app_utils.h"
#include "app/models/offline_order_util.h"
#include "app/modules/held_orders/shared/held_orders_controller.h"
#include "app/modules/pos/item_listings/controllers/point_of_sale_select_items_listing_web_controller.h"
#include "e2e/program_journey.h"
#include "e2e/till_cart.h"
#include "support/table_rows.h"

#include <QtWidgets/QLabel>

namespace held_orders_menu_journey {

using PosScreen = PointOfSaleSelectItemsListingWebController;
using HeldOrdersMenuJourney = journey::ProgramJourney;

TEST_F(HeldOrdersMenuJourney, EachHeldSaleShowsTheAmountTheBackEndHoldsBesideTheOpenSideMenu)
{
    m_window->resize(1280, 800);
    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    std::shared_ptr<PosScreen> till;
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_SALES_AND_SERVICE"), QStringLiteral("ID_BD_POS"), [&] {
        till = navigator().registry().find<PosScreen>();
        return till && !till->isLoading.value() && !till->tabRows.empty() && !till->selectedCustomer.value().id.isEmpty();
    }));
    e2e::SecondTill reader(m_backend.apiRoot());
    ASSERT_TRUE(reader.signIn(QStringLiteral("owner")));
    const auto holds = [&] {
        const auto [status, reply] = reader.call("GET", QStringLiteral("workflow/order-holds?businessId=biz-demo-001"));
        return status == 200 ? reply.at("data").at("holds").as_array() : boost::json::array{};
    };

    // Two sales of different sizes held from the till, each confirmed in its dialog.
    for (const int quantity : {2, 5}) {
        const size_t before = holds().size();
        ASSERT_NO_FATAL_FAILURE(addFromTile(*till, QStringLiteral("mint"), QStringLiteral("prd-021"), quantity));
        ASSERT_NO_FATAL_FAILURE(holdTheSale([&] { return holds().size() == before + 1; }));
    }
    till.reset();

    // ---- the held orders, from the side menu ----
    std::shared_ptr<HeldOrdersController> held;
    ASSERT_NO_FATAL_FAILURE(openHeldOrdersFromSideMenu(held, 2));
    const boost::json::array kept = holds();
    ASSERT_EQ(kept.size(), 2u);
    std::set<int64_t> amounts;
    for (const boost::json::value& hold : kept) {
        const int64_t serial = hold.at("serialNo").to_number<int64_t>();
        const int64_t amount = hold.at("cart").at("cartGrandTotalAmount").to_number<int64_t>();
        SCOPED_TRACE(serial);
        amounts.insert(amount);
        // The table's row of that order number names the amount the back end holds.
        const QString number = AppUtils::formatOrderNumberWithHash(serial);
        grid::DataTableView* table = nullptr;
        int row = -1;
        ASSERT_TRUE(settleUntil([&] {
            table = testsupport::shownTable(QStringLiteral("heldOrdersTable"));
            return (row = testsupport::tableRowOf(table, number, 1)) >= 0;
        }));
        EXPECT_EQ(testsupport::tableCellAt(table, row, 3), AppUtils::getAmountWithCurrency(QString::number(amount)));
    }
    EXPECT_EQ(amounts.size(), 2u) << "two sales of different sizes, two amounts";
    ASSERT_NE(shown(QStringLiteral("sidebarRow_ID_BD_PARENT_ORDERS_AND_FULFILMENT")), nullptr) << "the side menu stands open";
    EXPECT_EQ(m_window->size(), QSize(1280, 800));
    screenshot(QStringLiteral("journey_held_orders_side_menu_1280"));
}

} // namespace held_orders_menu_journey
