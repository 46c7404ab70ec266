// The option-group editor in the phone layout of the whole program over the local back end: the
// owner starts a new product from Manage Products and adds an option group. The editor is a page
// of two steps: the details with their cards and the "Add products" bar, then the product list
// whose back arrow returns to the details with the items picked there; Save hands the group to
// the form.
#include "app/modules/product_editor/shared/controllers/create_update_product_web_controller.h"
#include "app/core/constants/routes.h"
#include "e2e/customers_journey.h"

#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>

namespace option_group_phone_journey {

class OptionGroupPhoneJourney : public journey::CustomersJourney {
protected:
    OptionGroupPhoneJourney() { m_phoneLayout = true; }
};

TEST_F(OptionGroupPhoneJourney, TheItemsPickedOnTheProductStepComeBackToTheDetailsAndTheForm)
{
    openDay();
    m_window->usePhoneFrame();
    signInAsDemo(QStringLiteral("owner"));
    ASSERT_NO_FATAL_FAILURE(openFromPhoneMenu(QStringLiteral("ID_BD_MANAGE_PRODUCTS")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::MANAGE_PRODUCT && shown(QStringLiteral("addProductChip")); }))
        << route().toStdString() << " " << toastText().toStdString();
    click(QStringLiteral("addProductChip"));
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::CREATE_UPDATE_PRODUCT_WEB && shown(QStringLiteral("addOptionGroupButton"));
    })) << route().toStdString()
        << " " << toastText().toStdString();
    auto form = navigator().registry().find<CreateUpdateProductWebController>();
    ASSERT_NE(form, nullptr);
    click(QStringLiteral("addOptionGroupButton"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("optionGroupAddProducts")) != nullptr; }))
        << toastText().toStdString();
    EXPECT_NE(shown(QStringLiteral("optionGroupDetailsCard")), nullptr);
    EXPECT_EQ(shown(QStringLiteral("optionGroupProductList")), nullptr) << "one step at a time";
    typeInto(QStringLiteral("groupTitleFieldInput"), QStringLiteral("Dips"));
    typeInto(QStringLiteral("groupDescFieldInput"), QStringLiteral("Pick one"));
    screenshot(QStringLiteral("journey_phone_option_group_details"));

    click(shown(QStringLiteral("optionGroupAddProducts")));
    QListView* list = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        list = qobject_cast<QListView*>(shown(QStringLiteral("optionGroupProductList")));
        return list && list->model()->rowCount() > 0;
    })) << toastText().toStdString();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("optionItemSave")) != nullptr; }));
    click(shown(QStringLiteral("optionItemSave")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("optionItemPopup")) == nullptr; }));
    screenshot(QStringLiteral("journey_phone_option_group_products"));
    click(shown(QStringLiteral("optionGroupProductsBack")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("optionGroupAddProducts")) != nullptr; }));
    EXPECT_EQ(qobject_cast<QPushButton*>(shown(QStringLiteral("optionGroupAddProducts")))->text(),
              QStringLiteral("Add more products (1 added)"));
    EXPECT_NE(shown(QStringLiteral("optionItemsTable")), nullptr);
    screenshot(QStringLiteral("journey_phone_option_group_back_on_details"));

    click(shown(QStringLiteral("optionGroupSave")));
    ASSERT_TRUE(settleUntil([&] { return form->productOptionGroups.size() == 1; })) << toastText().toStdString();
    const OptionGroup& group = form->productOptionGroups.value().front();
    EXPECT_EQ(group.title, QStringLiteral("Dips"));
    ASSERT_EQ(group.options.size(), 1u);
    EXPECT_FALSE(group.options.front().name.isEmpty());
    EXPECT_TRUE(settleUntil([&] { return shown(QStringLiteral("optionGroupEditorSteps")) == nullptr; }));
}

} // namespace option_group_phone_journey
