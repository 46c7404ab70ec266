// A held sale resumed and placed while the back end refuses to delete its held copy, in the
// program's own window against the local back end: the sale is placed once, the copy left on the
// back end is no longer offered among the held orders (resumed, it would be placed again), and
// once the back end takes deletions again the next opening of the till deletes it, though the
// cashier had left the till in between.
#include "app/models/offline_order_util.h"
#include "app/modules/pos/item_listings/controllers/point_of_sale_select_items_listing_web_controller.h"
#include "app/modules/pos/shared/controllers/pos_checkout_base_controller.h"
#include "e2e/journey_recorded.h"
#include "e2e/program_journey.h"
#include "e2e/till_cart.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QListWidget>

namespace till_held_copy_journey {

using PosScreen = PointOfSaleSelectItemsListingWebController;

class TillHeldCopyJourney : public journey::ProgramJourney {
protected:
    // With the test switch that makes the back end refuse deletions of held copies.
    TillHeldCopyJourney() : journey::ProgramJourney(testsupport::LocalBackend::Options{.testControls = true}) {}

    std::shared_ptr<PosScreen> till;

    void openTill() { openTillFromSideMenu(till); }
};

TEST_F(TillHeldCopyJourney, ACopyTheBackEndWouldNotDeleteIsNotOfferedAndIsDeletedWhenTheTillOpensAgain)
{
    m_backend.expectRefusal({"DELETE", "workflow/order-holds/*", 503, "the deletion the test controls switch off"});

    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(openTill());
    e2e::SecondTill reader(m_backend.apiRoot());
    ASSERT_TRUE(reader.signIn(QStringLiteral("owner")));
    const auto holds = [&] {
        const auto [status, reply] = reader.call("GET", QStringLiteral("workflow/order-holds?businessId=biz-demo-001"));
        return status == 200 ? reply.at("data").at("holds").as_array() : boost::json::array{};
    };
    const auto refuseDeletes = [&](bool on) {
        boost::json::value body = boost::json::object{{"on", on}};
        return reader.call("POST", QStringLiteral("test/order-holds/refuse-deletes"), &body).first;
    };
    ASSERT_TRUE(holds().empty());

    // A sale held from the till.
    ASSERT_NO_FATAL_FAILURE(addFromTile(*till, QStringLiteral("mint"), QStringLiteral("prd-021"), 2));
    ASSERT_NO_FATAL_FAILURE(holdTheSale([&] { return holds().size() == 1; }));

    // The back end now refuses deletions; the held sale is resumed with one click and placed.
    ASSERT_EQ(refuseDeletes(true), 200);
    click(QStringLiteral("posHeldOrdersButton"));
    QListWidget* list = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        list = qobject_cast<QListWidget*>(shown(QStringLiteral("posHeldOrdersList")));
        return list && list->count() == 1 && !till->heldOrdersLoading.value();
    })) << toastText().toStdString();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    ASSERT_TRUE(settleUntil([&] { return journey::cartQuantityOf(QStringLiteral("prd-021")) == 2 && !till->isLoading.value(); }))
        << toastText().toStdString();
    click(QStringLiteral("orderType_TAKE_AWAY"));
    click(QStringLiteral("paymentMethod_CASH"));
    click(QStringLiteral("posCheckoutButton"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("posChangeStatusSave")) != nullptr; }))
        << toastText().toStdString();
    click(QStringLiteral("posStatusOption_ACCEPTED"));
    click(QStringLiteral("posChangeStatusSave"));
    ASSERT_TRUE(settleUntil([&] {
        return !till->isLoading.value() && OfflineOrderUtilTest::getInstance()->selectedProducts.empty();
    })) << toastText().toStdString();
    const journey::Recorded sale = journey::newestRecordedSale(reader, kDemoBusiness);
    ASSERT_TRUE(sale.found());
    EXPECT_EQ(sale.lines(), std::vector<std::string>{"2 × Mint Margarita = 360"});
    ASSERT_EQ(holds().size(), 1u) << "the refused deletion went through";

    // The copy is still on the back end, but the held orders do not offer it.
    click(QStringLiteral("posHeldOrdersButton"));
    ASSERT_TRUE(settleUntil([&] {
        return shown(QStringLiteral("posHeldOrdersEmpty")) != nullptr && !till->heldOrdersLoading.value();
    })) << "the placed sale's copy is offered again";
    screenshot(QStringLiteral("till_held_copy_not_offered"));
    click(QStringLiteral("posHeldOrdersClose"));

    // The cashier leaves the till; the back end takes deletions again; the till opens again.
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_INVENTORY_AND_PRODUCT_MANAGEMENT"),
                                             QStringLiteral("ID_BD_MANAGE_PRODUCTS"),
                                             [&] { return !navigator().registry().find<PosScreen>(); }));
    ASSERT_EQ(refuseDeletes(false), 200);
    ASSERT_EQ(holds().size(), 1u) << "deleted with no till open";
    ASSERT_NO_FATAL_FAILURE(openTill());
    EXPECT_TRUE(settleUntil([&] { return holds().empty(); })) << "the kept deletion was never retried";
    EXPECT_EQ(journey::newestRecordedSale(reader, kDemoBusiness).whole("/orderNo"), sale.whole("/orderNo"))
        << "a second sale was placed";
}

} // namespace till_held_copy_journey
