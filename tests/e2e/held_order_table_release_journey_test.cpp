// A dine-in sale held at its table and then deleted from the held orders, in the program's own
// window against the local back end: while it is held the back end keeps table T4 bound to the
// hold and the till's table picker offers T4 to no other sale; deleting the held order frees T4
// first (the release reaches the back end before the deletion) and T4 is offered again.
#include "app/core/constants/routes.h"
#include "app/core/utils/app_utils.h"
#include "app/models/offline_order_util.h"
#include "app/modules/held_orders/shared/held_orders_controller.h"
#include "app/modules/pos/item_listings/controllers/point_of_sale_select_items_listing_web_controller.h"
#include "e2e/kit_picker_clicks.h"
#include "e2e/program_journey.h"
#include "e2e/till_cart.h"
#include "support/table_rows.h"

#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <QtWidgets/QListView>

namespace held_order_table_release_journey {

using PosScreen = PointOfSaleSelectItemsListingWebController;

class HeldOrderTableReleaseJourney : public journey::ProgramJourney {
protected:
    // Whether the till's table picker, opened on a dine-in sale, lets the cashier pick the table;
    // the picker is closed again (after a screenshot `shot`, when named). Run through
    // ASSERT_NO_FATAL_FAILURE.
    void tableOffered(const QString& tableId, bool& offered, const QString& shot = {})
    {
        click(QStringLiteral("orderType_IN_STORE"));
        click(QStringLiteral("dineInTableTile"));
        QListView* list = nullptr;
        const kit::ChoiceRow* found = nullptr;
        ASSERT_TRUE(settleUntil([&] {
            list = e2e::inPicker<QListView>(QStringLiteral("tablePicker"), QStringLiteral("pickList"));
            const auto* rows = list ? dynamic_cast<const fw::RowSource<kit::ChoiceRow>*>(list->model()) : nullptr;
            for (int r = 0; rows && r < list->model()->rowCount(); ++r)
                if (const kit::ChoiceRow* row = rows->rowAt(r); row && row->key == tableId)
                    found = row;
            return found != nullptr;
        })) << "the table picker does not list " << tableId.toStdString();
        offered = found->enabled;
        if (!shot.isEmpty())
            screenshot(shot);
        QTest::keyClick(list->window()->windowHandle(), Qt::Key_Escape);
        ASSERT_TRUE(settleUntil([&] { return e2e::inPicker<QListView>(QStringLiteral("tablePicker"), QStringLiteral("pickList")) == nullptr; }));
    }
};

TEST_F(HeldOrderTableReleaseJourney, DeletingAHeldDineInSaleFreesItsTableOnTheBackEndAndInThePicker)
{
    m_window->resize(1280, 800);
    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    std::shared_ptr<PosScreen> till;
    ASSERT_NO_FATAL_FAILURE(openTillFromSideMenu(till));
    e2e::SecondTill reader(m_backend.apiRoot());
    ASSERT_TRUE(reader.signIn(QStringLiteral("owner")));
    const auto tableT4 = [&] {
        const auto [status, reply] = reader.call("GET", QStringLiteral("restaurant-tables?businessId=biz-demo-001"));
        for (const boost::json::value& t : status == 200 ? reply.at("data").at("restaurantTables").as_array() : boost::json::array{})
            if (t.at("id").as_string() == "tbl-04")
                return t;
        return boost::json::value{};
    };
    const auto holds = [&] {
        const auto [status, reply] = reader.call("GET", QStringLiteral("workflow/order-holds?businessId=biz-demo-001"));
        return status == 200 ? reply.at("data").at("holds").as_array() : boost::json::array{};
    };

    // Two drinks at T4 for three guests, held.
    ASSERT_NO_FATAL_FAILURE(addFromTile(*till, QStringLiteral("mint"), QStringLiteral("prd-021"), 2));
    ASSERT_NO_FATAL_FAILURE(seatTheSaleAt(*till, QStringLiteral("tbl-04"), 3));
    ASSERT_NO_FATAL_FAILURE(holdTheSale([&] { return holds().size() == 1; }));
    const boost::json::array held = holds();
    const std::string holdId(held.front().at("holdId").as_string());
    const int64_t serial = held.front().at("serialNo").to_number<int64_t>();
    EXPECT_EQ(tableT4().at("status").as_string(), "OCCUPIED");
    EXPECT_EQ(tableT4().at("currentPosOrderId").as_string(), "hold:" + holdId);
    bool offered = true;
    ASSERT_NO_FATAL_FAILURE(tableOffered(QStringLiteral("tbl-04"), offered, QStringLiteral("held_order_table_taken")));
    EXPECT_FALSE(offered) << "T4 is offered to another sale while a held sale sits there";
    till.reset();

    // Deleted from the held orders of the side menu, with the question answered yes.
    std::shared_ptr<HeldOrdersController> heldOrders;
    ASSERT_NO_FATAL_FAILURE(openHeldOrdersFromSideMenu(heldOrders, 1));
    grid::DataTableView* table = nullptr;
    int row = -1;
    ASSERT_TRUE(settleUntil([&] {
        table = testsupport::shownTable(QStringLiteral("heldOrdersTable"));
        return (row = testsupport::tableRowOf(table, AppUtils::formatOrderNumberWithHash(serial), 1)) >= 0;
    }));
    ASSERT_TRUE(testsupport::pressTableAction(table, row, QStringLiteral("delete")));
    QWidget* yes = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (yes = shownAnywhere(QStringLiteral("dialogPrimaryButton"))) != nullptr; }));
    clickThroughWindow(yes);
    ASSERT_TRUE(settleUntil([&] { return holds().empty(); })) << toastText().toStdString();
    EXPECT_EQ(toastText(), QStringLiteral("Selected orders deleted successfully."));
    const boost::json::value freed = tableT4();
    EXPECT_EQ(freed.at("status").as_string(), "AVAILABLE");
    EXPECT_TRUE(freed.at("currentPosOrderId").is_null());
    // The table went free before the held order did.
    const QStringList order = m_backend.lines().filter(QRegularExpression(QStringLiteral("^REQ (POST /api/v1/restaurant-tables/tbl-04/release|DELETE /api/v1/workflow/order-holds/)")));
    EXPECT_EQ(order, (QStringList{QStringLiteral("REQ POST /api/v1/restaurant-tables/tbl-04/release 200 -"),
                                  QStringLiteral("REQ DELETE /api/v1/workflow/order-holds/") + QString::fromStdString(holdId)
                                      + QStringLiteral(" 200 -")}));
    heldOrders.reset();

    // Back at the till, T4 is offered again.
    ASSERT_NO_FATAL_FAILURE(openTillFromSideMenu(till));
    ASSERT_NO_FATAL_FAILURE(tableOffered(QStringLiteral("tbl-04"), offered, QStringLiteral("held_order_table_released")));
    EXPECT_TRUE(offered) << "T4 stays taken after its held sale was deleted";
}

} // namespace held_order_table_release_journey
