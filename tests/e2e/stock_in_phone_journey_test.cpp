// The owner receives a delivery on the phone: Manage Inventory from the phone's menu, "+ Add
// More", three bowls of kheer, Continue, and on the supplier step the supplier picker
// with the business's suppliers as the back end lists them; Fresh Farms Supply, Select, Save.
// The back end's stock rises by exactly three and the supplier's purchases hold the delivery.
// Light and dark screenshots of the picker.
#include "app/core/constants/routes.h"
#include "e2e/customers_journey.h"
#include "e2e/second_till.h"
#include "e2e/stock_in_saved_steps.h"

#include <boost/json.hpp>

#include <QtWidgets/QLabel>

namespace stock_in_phone_journey {

const QString kKheer = QStringLiteral("prd-028");

class StockInPhoneJourney : public journey::StockInSavedSteps<journey::CustomersJourney> {
protected:
    StockInPhoneJourney() { m_phoneLayout = true; }

    int64_t onHand(const QString& id) { return e2e::demoOnHand(m_backend.apiRoot(), id); }
    // Everything the supplier's purchase days add up to.
    int64_t suppliedQuantity(const QString& vendorId)
    {
        const auto body = e2e::askAsDemoOwner(
            m_backend.apiRoot(), QStringLiteral("vendors/%1/purchase-events?businessId=biz-demo-001&page=1&limit=100").arg(vendorId));
        int64_t sum = 0;
        for (const auto& day : body.at("data").as_array())
            sum += day.at("totalQuantity").to_number<int64_t>();
        return sum;
    }
    QString shownText(const QString& name)
    {
        auto* label = shown<QLabel>(name);
        return label ? label->text() : QString();
    }
};

TEST_F(StockInPhoneJourney, TheOwnerReceivesKheerFromFreshFarmsThroughThePhonesSupplierPicker)
{
    openDay();
    m_window->usePhoneFrame();
    signInAsDemo(QStringLiteral("owner"));
    const int64_t before = onHand(kKheer);
    const int64_t suppliedBefore = suppliedQuantity(QStringLiteral("ven-001"));

    ASSERT_NO_FATAL_FAILURE(openFromPhoneMenu(QStringLiteral("ID_BD_INVENTORY")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("addMoreAction")) != nullptr; }))
        << route().toStdString() << " " << toastText().toStdString();
    click(shown(QStringLiteral("addMoreAction")));
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::CREATE_UPDATE_INVENTORY_TABLE && shown(QStringLiteral("phoneStockInSearchField"));
    })) << route().toStdString();
    typeInto(QStringLiteral("phoneStockInSearchField"), QStringLiteral("kheer"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("phoneQty_") + kKheer) != nullptr; })) << toastText().toStdString();
    typeInto(QStringLiteral("phoneQty_") + kKheer, QStringLiteral("3"));
    click(shown(QStringLiteral("phoneStockInContinue")));
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::CREATE_UPDATE_INVENTORY_SELECT_VENDOR && shown(QStringLiteral("supplierTile"));
    })) << route().toStdString()
        << " " << toastText().toStdString();

    // The picker lists the business's suppliers; Select takes the one chosen back to the step.
    click(shown(QStringLiteral("supplierTile")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::SELECT_VENDOR && shown(QStringLiteral("selectVendor_ven-001")); }))
        << route().toStdString() << " " << toastText().toStdString();
    click(shown(QStringLiteral("selectVendor_ven-001")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("selectVendorChoose")) != nullptr; }));
    screenshot(QStringLiteral("stock_in_phone_supplier_picker_light"));
    setDark(true);
    screenshot(QStringLiteral("stock_in_phone_supplier_picker_dark"));
    setDark(false);
    click(shown(QStringLiteral("selectVendorChoose")));
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::CREATE_UPDATE_INVENTORY_SELECT_VENDOR
            && shownText(QStringLiteral("supplierTileName")) == QStringLiteral("Fresh Farms Supply");
    })) << route().toStdString();
    EXPECT_EQ(onHand(kKheer), before) << "choosing the supplier saves nothing";

    click(shown(QStringLiteral("phoneStockInSave")));
    ASSERT_NO_FATAL_FAILURE(continueAfterStockIn(Routes::CREATE_UPDATE_INVENTORY_SELECT_VENDOR));
    // The stock-in table closed with the supplier step: back on the stock list.
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("addMoreAction")) != nullptr; })) << route().toStdString();
    EXPECT_TRUE(backendSaw(QStringLiteral("REQ POST /api/v1/inventory-writes/stock-in 200")));
    EXPECT_EQ(onHand(kKheer), before + 3);
    EXPECT_EQ(suppliedQuantity(QStringLiteral("ven-001")), suppliedBefore + 3);
}

} // namespace stock_in_phone_journey
