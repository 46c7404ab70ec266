// The product editor's component tables through the program's window against the local back
// end: the owner opens Manage Products from the side menu, makes a composite product whose
// ingredients come from the ingredient picker (one quantity typed, another changed on a second
// visit), removes one row of the ingredients table after the question and keeps another by
// cancelling; then a deal whose fixed items come from the fixed-items picker, treated the same
// way. The back end's products hold exactly the rows left, with their quantities.
#include "e2e/program_journey.h"

#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/custom_widgets/tables/component_table.h"
#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "app/custom_widgets/tables/grid_cell_delegate.h"
#include "app/modules/product_editor/shared/controllers/create_update_product_web_controller.h"
#include "app/modules/product_editor/shared/services/product_save_core.h"
#include "e2e/kit_picker_clicks.h"
#include "support/async.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QTabBar>

namespace {

class ProductComponentsJourney : public journey::ProgramJourney {
protected:
    struct Hands {
        std::function<void()> step;
        void settle() { step(); }
    } hands{[this] { settle(); }};

    // The category picker opened from the field, "Burgers" (its first tab after All) chosen.
    void chooseBurgers()
    {
        const QString picker = QStringLiteral("subCategoryPicker");
        click(QStringLiteral("productCategoryFieldInput"));
        ASSERT_TRUE(settleUntil([&] { return !e2e::shownPickerTitles(picker).isEmpty(); })) << toastText().toStdString();
        e2e::inPicker<QTabBar>(picker, QStringLiteral("pickTabs"))->setCurrentIndex(1);
        ASSERT_TRUE(settleUntil([&] { return e2e::shownPickerTitles(picker).size() == 1; }));
        auto* list = e2e::inPicker<QListView>(picker, QStringLiteral("pickList"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
        ASSERT_TRUE(e2e::clickInPicker(hands, picker, QStringLiteral("pickSelect")));
        ASSERT_TRUE(settleUntil([&] { return e2e::inPicker(picker, QStringLiteral("pickList")) == nullptr; }));
    }
    // A new product started from Manage Products with its name, price and category.
    void startProduct(const QString& name)
    {
        openFromSideMenu(QStringLiteral("ID_BD_PARENT_INVENTORY_AND_PRODUCT_MANAGEMENT"), QStringLiteral("ID_BD_MANAGE_PRODUCTS"),
                         [&] { return shown(QStringLiteral("addProductButton")) != nullptr; });
        click(QStringLiteral("addProductButton"));
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("productNameFieldInput")) != nullptr; }));
        typeInto(QStringLiteral("productNameFieldInput"), name);
        typeInto(QStringLiteral("productPriceFieldInput"), QStringLiteral("1400"));
        ASSERT_NO_FATAL_FAILURE(chooseBurgers());
    }
    bool tapCard(const QString& key) { return e2e::clickPickCard(hands, key); }
    // Types `quantity` into the quantity box of the picker's chosen line `line`.
    void typeLineQuantity(int line, const QString& quantity)
    {
        auto* lines = qobject_cast<QListView*>(shownAnywhere(QStringLiteral("pickCardsLines")));
        ASSERT_NE(lines, nullptr);
        const QRect rect = lines->visualRect(lines->model()->index(line, 0));
        QTest::mouseClick(lines->viewport(), Qt::LeftButton, {}, rect.topLeft() + QPoint(rect.width() - 50, 30));
        settle();
        auto* box = qobject_cast<QLineEdit*>(shownAnywhere(QStringLiteral("pickCardsQuantity")));
        ASSERT_NE(box, nullptr);
        box->selectAll();
        QTest::keyClicks(box, quantity);
        settle();
    }
    // Clicks the remove button of row `row` of the component table `name`, as a person clicks it.
    void clickRemove(const QString& name, int row)
    {
        auto* table = dynamic_cast<kit::ComponentTable*>(find(name));
        ASSERT_NE(table, nullptr) << name.toStdString();
        grid::DataTableView* view = table->area()->table();
        const QModelIndex index = view->model()->index(row, view->model()->columnCount() - 1);
        const auto cell = grid::gridCellAt(index);
        ASSERT_TRUE(cell && std::holds_alternative<grid::ActionsCell>(cell->content));
        const auto rects = table->area()->cellDelegate()->actionRects(view->visualRect(index),
                                                                      std::get<grid::ActionsCell>(cell->content));
        ASSERT_EQ(rects.size(), 1u);
        scrollIntoView(view);
        settle();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rects.front().center());
        settle();
    }
    // The question's message, and it answered by its primary (yes) or secondary (cancel) button.
    QString answerQuestion(bool yes)
    {
        if (!settleUntil([&] { return shownAnywhere(QStringLiteral("dialogPrimaryButton")) != nullptr; }))
            return {};
        auto* message = dynamic_cast<dialog_parts::TextBlock*>(shownAnywhere(QStringLiteral("dialogMessage")));
        auto* title = dynamic_cast<dialog_parts::TextBlock*>(shownAnywhere(QStringLiteral("dialogTitle")));
        EXPECT_TRUE(title && title->text() == QStringLiteral("Confirmation"));
        auto* yesButton = qobject_cast<QAbstractButton*>(shownAnywhere(QStringLiteral("dialogPrimaryButton")));
        auto* noButton = qobject_cast<QAbstractButton*>(shownAnywhere(QStringLiteral("dialogSecondaryButton")));
        EXPECT_TRUE(yesButton && yesButton->text() == QStringLiteral("Yes, Delete")) << (yesButton ? yesButton->text().toStdString() : "");
        EXPECT_TRUE(noButton && noButton->text() == QStringLiteral("Cancel")) << (noButton ? noButton->text().toStdString() : "");
        const QString said = message ? message->text() : QString();
        clickThroughWindow(shownAnywhere(yes ? QStringLiteral("dialogPrimaryButton") : QStringLiteral("dialogSecondaryButton")));
        settleUntil([&] { return shownAnywhere(QStringLiteral("dialogPrimaryButton")) == nullptr; });
        return said;
    }
    // Row `removed` of the three goes after a yes; row `kept` of the two left stays after a cancel.
    void removeOneKeepOne(const QString& table, int removed, int kept, const QString& question)
    {
        ASSERT_NO_FATAL_FAILURE(clickRemove(table, removed));
        EXPECT_EQ(answerQuestion(true), question);
        ASSERT_TRUE(settleUntil([&] { return tableRows(table) == 2; }));
        ASSERT_NO_FATAL_FAILURE(clickRemove(table, kept));
        EXPECT_EQ(answerQuestion(false), question);
        settle();
        EXPECT_EQ(tableRows(table), 2) << "a cancel keeps the row";
    }
    int tableRows(const QString& name)
    {
        auto* table = dynamic_cast<kit::ComponentTable*>(find(name));
        return table && table->isVisible() ? table->rowCount() : -1;
    }
    void saveAndDecline()
    {
        click(QStringLiteral("saveProductButton"));
        ASSERT_TRUE(settleUntil([&] { return shownAnywhere(QStringLiteral("dialogSecondaryButton")) != nullptr; }))
            << toastText().toStdString();
        clickThroughWindow(shownAnywhere(QStringLiteral("dialogSecondaryButton")));
        settle();
    }
    // The back end's product of that name.
    boost::json::object stored(const QString& name)
    {
        e2e::SecondTill reader(m_backend.apiRoot());
        EXPECT_TRUE(reader.signIn(QStringLiteral("owner")));
        const auto [status, reply] = reader.call("GET", QStringLiteral("products?businessId=%1&limit=200").arg(kDemoBusiness));
        EXPECT_EQ(status, 200) << boost::json::serialize(reply);
        if (status != 200)
            return {};
        for (const auto& p : reply.at("data").as_array())
            if (p.at("productName").is_string() && std::string(p.at("productName").as_string()) == name.toStdString())
                return p.as_object();
        ADD_FAILURE() << "no " << name.toStdString() << " in " << boost::json::serialize(reply);
        return {};
    }
    // Saves, answers "No, Thanks" and reads the list `listKey` of the back end's product `name`
    // as "name:quantity", in order (the product read goes into `product`).
    QStringList saveAndRead(const QString& name, const char* listKey, const char* quantityKey, boost::json::object& product)
    {
        saveAndDecline();
        product = stored(name);
        if (!product.contains(listKey)) {
            ADD_FAILURE() << "no " << listKey << " in " << boost::json::serialize(product);
            return {};
        }
        SCOPED_TRACE(boost::json::serialize(product));
        return namesAndQuantities(product.at(listKey), quantityKey);
    }
    static QStringList namesAndQuantities(const boost::json::value& list, const char* quantityKey)
    {
        QStringList out;
        for (const auto& v : list.as_array())
            out << QString::fromStdString(std::string(v.at("productName").as_string())) + u':'
                    + QString::number(v.at(quantityKey).to_number<int64_t>());
        return out;
    }
};

const QString kIngredientQuestion = QStringLiteral("Are you sure you want to remove this ingredient from the list?");
const QString kFixedItemQuestion = QStringLiteral("Are you sure you want to remove this fixed item from the list?");

TEST_F(ProductComponentsJourney, TheOwnerEditsIngredientsAndFixedItemsInTheirTablesAndTheBackEndKeepsTheRest)
{
    openDay();
    signInAsDemo(QStringLiteral("owner"));
    // The kitchen keeps three raw materials.
    Business business;
    business.id = kDemoBusiness;
    QStringList rawIds;
    for (const auto& [name, unit] : {std::pair{"Journey Flour", "UNIT_GRAM"}, std::pair{"Journey Oil", "UNIT_MILLILITER"},
                                     std::pair{"Journey Salt", "UNIT_GRAM"}}) {
        Product raw = Product::empty();
        raw.productName = QString::fromLatin1(name);
        raw.productType = QStringLiteral("RM");
        raw.sellingPrice = 3;
        raw.unitCode = QString::fromLatin1(unit);
        const auto made = testsupport::await(ProductSaveCore::create(business, raw));
        ASSERT_TRUE(made && made->isSuccess() && made->data()) << name;
        rawIds << made->data()->id;
    }

    // ---- a composite product's ingredients ----
    ASSERT_NO_FATAL_FAILURE(startProduct(QStringLiteral("Journey Pizza")));
    click(QStringLiteral("productTypeFieldInput"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("selectOptionRow_CP")) != nullptr; }));
    click(QStringLiteral("selectOptionRow_CP"));
    click(QStringLiteral("selectOptionButton"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("selectRawMaterialsButton")) != nullptr; }));
    EXPECT_NE(shown(QStringLiteral("ingredientsEmpty")), nullptr);
    auto form = navigator().registry().find<CreateUpdateProductWebController>();
    ASSERT_NE(form, nullptr);
    click(QStringLiteral("selectRawMaterialsButton"));
    for (const QString& id : rawIds)
        ASSERT_TRUE(tapCard(id)) << id.toStdString();
    ASSERT_NO_FATAL_FAILURE(typeLineQuantity(0, QStringLiteral("250")));
    clickThroughWindow(shownAnywhere(QStringLiteral("pickCardsSelect")));
    ASSERT_TRUE(settleUntil([&] { return tableRows(QStringLiteral("ingredientsTable")) == 3; })) << toastText().toStdString();
    // A second visit changes the oil's quantity; the rows come back as they were.
    click(QStringLiteral("selectRawMaterialsButton"));
    ASSERT_TRUE(settleUntil([&] {
        auto* lines = qobject_cast<QListView*>(shownAnywhere(QStringLiteral("pickCardsLines")));
        return lines && lines->model()->rowCount() == 3;
    }));
    ASSERT_NO_FATAL_FAILURE(typeLineQuantity(1, QStringLiteral("30")));
    clickThroughWindow(shownAnywhere(QStringLiteral("pickCardsSelect")));
    ASSERT_TRUE(settleUntil([&] { return form->compositeProducts.size() == 3 && form->compositeProducts.at(1).quantity == 30; }));
    EXPECT_EQ(form->compositeProducts.at(0).quantity, 250);
    EXPECT_EQ(tableRows(QStringLiteral("ingredientsTable")), 3);
    EXPECT_EQ(shown(QStringLiteral("ingredientsEmpty")), nullptr);

    // At 1280×800 beside the open side menu.
    scrollIntoView(find(QStringLiteral("ingredientsTable")));
    settle();
    EXPECT_EQ(find(QStringLiteral("ingredientsTable"))->window()->size(), QSize(1280, 800));
    EXPECT_NE(shownAnywhere(QStringLiteral("sidebarRow_ID_BD_PARENT_LOGOUT")), nullptr) << "the side menu is open";
    screenshot(QStringLiteral("journey_ingredients_table_1280x800"));

    // The salt goes after the question; the flour stays when the question is cancelled.
    ASSERT_NO_FATAL_FAILURE(removeOneKeepOne(QStringLiteral("ingredientsTable"), 2, 0, kIngredientQuestion));
    boost::json::object pizza;
    EXPECT_EQ(saveAndRead(QStringLiteral("Journey Pizza"), "compositeProducts", "quantity", pizza),
              (QStringList{QStringLiteral("Journey Flour:250"), QStringLiteral("Journey Oil:30")}));
    ASSERT_TRUE(pizza.contains("compositeProducts"));
    EXPECT_EQ(pizza.at("compositeProducts").at(1).at("unitCode"), "UNIT_MILLILITER");

    // ---- a deal's fixed items ----
    ASSERT_NO_FATAL_FAILURE(startProduct(QStringLiteral("Journey Drinks Deal")));
    click(QStringLiteral("fixedItemsSwitch"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("selectFixedItemsButton")) != nullptr; }));
    auto deal = navigator().registry().find<CreateUpdateProductWebController>();
    ASSERT_NE(deal, nullptr);
    click(QStringLiteral("selectFixedItemsButton"));
    ASSERT_TRUE(tapCard(QStringLiteral("prd-021")));
    ASSERT_TRUE(tapCard(QStringLiteral("prd-021"))); // a second tap makes two
    ASSERT_TRUE(tapCard(QStringLiteral("prd-022")));
    ASSERT_TRUE(tapCard(QStringLiteral("prd-023")));
    clickThroughWindow(shownAnywhere(QStringLiteral("pickCardsSelect")));
    ASSERT_TRUE(settleUntil([&] { return tableRows(QStringLiteral("fixedItemsTable")) == 3; })) << toastText().toStdString();
    scrollIntoView(find(QStringLiteral("fixedItemsTable")));
    settle();
    screenshot(QStringLiteral("journey_fixed_items_table_1280x800"));
    // Fresh Lime goes; Mango Shake, then at its place, stays.
    ASSERT_NO_FATAL_FAILURE(removeOneKeepOne(QStringLiteral("fixedItemsTable"), 1, 1, kFixedItemQuestion));
    boost::json::object storedDeal;
    EXPECT_EQ(saveAndRead(QStringLiteral("Journey Drinks Deal"), "fixedItems", "selectedQuantity", storedDeal),
              (QStringList{QStringLiteral("Mint Margarita:2"), QStringLiteral("Mango Shake:1")}));
}

} // namespace
