// A deal's fixed items chosen on their own page in the phone layout of the whole program over the
// local back end: the owner starts a new product from Manage Products, marks it a deal and adds
// its fixed items; the page lists the catalogue with a quantity box on each item, and Select
// brings the form back holding the items at the quantities typed. Leaving the page by Cancel
// changes nothing.
#include "app/core/constants/routes.h"
#include "app/modules/product_editor/shared/controllers/create_update_product_web_controller.h"
#include "e2e/customers_journey.h"
#include "e2e/kit_picker_clicks.h"
#include "framework/list_model.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>

namespace deal_fixed_items_phone_journey {

class DealFixedItemsPhoneJourney : public journey::CustomersJourney {
public:
    using journey::CustomersJourney::settle; // the picker clicks settle the program between steps

protected:
    DealFixedItemsPhoneJourney() { m_phoneLayout = true; }

    // Types `quantity` into the box of the item `key`, as a person taps the row and types.
    bool typeQuantity(const QString& key, const QString& quantity)
    {
        if (!e2e::clickPickerRow(*this, kPicker, key))
            return false;
        auto* box = e2e::inPicker<QLineEdit>(kPicker, QStringLiteral("pickQuantityEditor"));
        if (!box)
            return false;
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, quantity);
        QTest::keyClick(box, Qt::Key_Return);
        settle();
        return true;
    }
    qsizetype catalogueReads() { return m_backend.lines().filter(QStringLiteral("REQ GET /api/v1/products ")).size(); }
    const QString kPicker = QStringLiteral("fixedProductsPicker");
};

TEST_F(DealFixedItemsPhoneJourney, TheFixedItemsTypedOnTheirPageComeBackToTheDeal)
{
    openDay();
    m_window->usePhoneFrame();
    signInAsDemo(QStringLiteral("owner"));
    ASSERT_NO_FATAL_FAILURE(openFromPhoneMenu(QStringLiteral("ID_BD_MANAGE_PRODUCTS")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::MANAGE_PRODUCT && shown(QStringLiteral("addProductChip")); }))
        << route().toStdString() << " " << toastText().toStdString();
    click(QStringLiteral("addProductChip"));
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::CREATE_UPDATE_PRODUCT_WEB && shown(QStringLiteral("fixedItemsSwitch"));
    })) << route().toStdString()
        << " " << toastText().toStdString();
    click(QStringLiteral("fixedItemsSwitch"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("selectFixedItemsButton")) != nullptr; }));
    auto form = navigator().registry().find<CreateUpdateProductWebController>();
    ASSERT_NE(form, nullptr);

    // Cancel: no items.
    click(QStringLiteral("selectFixedItemsButton"));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::PATH_PRODUCTS_SELECT_FIXED; })) << route().toStdString();
    ASSERT_TRUE(e2e::clickInPicker(*this, kPicker, QStringLiteral("pickCancel")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::CREATE_UPDATE_PRODUCT_WEB; })) << route().toStdString();
    EXPECT_TRUE(form->fixedItems.empty());

    const qsizetype readsBefore = catalogueReads();
    click(QStringLiteral("selectFixedItemsButton"));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::PATH_PRODUCTS_SELECT_FIXED; })) << route().toStdString();
    ASSERT_TRUE(typeQuantity(QStringLiteral("prd-021"), QStringLiteral("2")));
    ASSERT_TRUE(typeQuantity(QStringLiteral("prd-022"), QStringLiteral("1")));
    screenshot(QStringLiteral("journey_phone_deal_fixed_items"));
    EXPECT_GT(catalogueReads(), readsBefore) << "the page reads the catalogue from the back end";
    ASSERT_TRUE(e2e::clickInPicker(*this, kPicker, QStringLiteral("pickSelect")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::CREATE_UPDATE_PRODUCT_WEB && form->fixedItems.size() == 2; }))
        << route().toStdString() << " " << toastText().toStdString();
    const struct {
        const char* id;
        int64_t quantity;
    } expected[] = {{"prd-021", 2}, {"prd-022", 1}};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(expected[i].id);
        const Product& item = form->fixedItems.at(i);
        EXPECT_EQ(item.id, QString::fromLatin1(expected[i].id));
        EXPECT_EQ(item.selectedQuantity.value(), expected[i].quantity);
    }
}

} // namespace deal_fixed_items_phone_journey
