// The option-group editor in the phone layout of the whole program over the local back end: the
// owner starts a new product from Manage Products and adds an option group. The editor is a page
// of two steps: the details with their cards and the "Add products" bar, then the product list
// whose back arrow returns to the details with the items picked there; Save hands the group to
// the form.
#include "app/modules/product_editor/shared/controllers/create_update_product_web_controller.h"
#include "app/core/constants/routes.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "e2e/customers_journey.h"

#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTableView>

#include <algorithm>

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
    // On the phone the item is a page of its own, led by its back arrow.
    EXPECT_NE(shown(QStringLiteral("optionItemBack")), nullptr);
    EXPECT_EQ(shown(QStringLiteral("optionItemClose")), nullptr);
    screenshot(QStringLiteral("journey_phone_option_item_page"));
    click(shown(QStringLiteral("optionItemSave")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("optionItemPopup")) == nullptr; }));
    screenshot(QStringLiteral("journey_phone_option_group_products"));
    click(shown(QStringLiteral("optionGroupProductsBack")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("optionGroupAddProducts")) != nullptr; }));
    EXPECT_EQ(qobject_cast<QPushButton*>(shown(QStringLiteral("optionGroupAddProducts")))->text(),
              QStringLiteral("Add more products (1 added)"));
    QWidget* table = shown(QStringLiteral("optionItemsTable"));
    ASSERT_NE(table, nullptr);
    // The items table reads whole at phone width: its columns fit the card, none behind a sideways scroll.
    auto* grid = table->findChild<QTableView*>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0);
    int columnsRight = 0;
    for (int column = 0; column < grid->model()->columnCount(); ++column)
        columnsRight = std::max(columnsRight, grid->columnViewportPosition(column) + grid->columnWidth(column));
    EXPECT_LE(columnsRight, grid->viewport()->width());
    // What folded away is in the row's hover tip, each under its header; the display name, the
    // figures and the delete button stay in sight.
    auto* view = dynamic_cast<grid::DataTableView*>(grid);
    ASSERT_NE(view, nullptr);
    const auto& folded = view->contentPlan().folded;
    ASSERT_EQ(folded.size(), view->gridColumns().size());
    EXPECT_TRUE(std::any_of(folded.begin(), folded.end(), [](bool f) { return f; })) << "eight columns do not fit a phone";
    const QString tip = view->tooltipFor(grid->model()->index(0, 1));
    for (size_t column = 0; column < folded.size(); ++column) {
        const grid::GridColumn& named = view->gridColumns()[column];
        SCOPED_TRACE(named.columnName.toStdString());
        const bool staysShown = named.columnName == u"displayName" || named.columnName == u"qty"
            || named.columnName == u"price" || named.columnName == u"action";
        if (staysShown) {
            EXPECT_FALSE(folded[column]);
        }
        if (folded[column]) {
            EXPECT_TRUE(tip.contains(named.label + QStringLiteral(": "))) << tip.toStdString();
        }
    }
    screenshot(QStringLiteral("journey_phone_option_group_back_on_details"));
    // The footer's buttons stand whole at phone size: neither squeezed by their row nor to their
    // label's line.
    for (const char* name : {"optionGroupCancel", "optionGroupSave"}) {
        const QWidget* button = shown(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_GE(button->height(), button->sizeHint().height()) << name;
        EXPECT_GE(button->width(), button->sizeHint().width()) << name;
        EXPECT_GE(button->height(), 40) << name << " squashed to its label";
    }

    click(shown(QStringLiteral("optionGroupSave")));
    ASSERT_TRUE(settleUntil([&] { return form->productOptionGroups.size() == 1; })) << toastText().toStdString();
    const OptionGroup& group = form->productOptionGroups.value().front();
    EXPECT_EQ(group.title, QStringLiteral("Dips"));
    ASSERT_EQ(group.options.size(), 1u);
    EXPECT_FALSE(group.options.front().name.isEmpty());
    EXPECT_TRUE(settleUntil([&] { return shown(QStringLiteral("optionGroupEditorSteps")) == nullptr; }));
}

} // namespace option_group_phone_journey
