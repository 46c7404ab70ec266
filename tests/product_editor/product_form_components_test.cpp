// The product form's component lists: a deal's fixed items and the ingredients of a composite
// product or of one of its variations. Each list is filled through its picker, a row's remove
// asks first and takes only that row, and the Save sends what is left with its quantities.
// Also the names the form and the option-group editor take their texts under in the form-field
// registry, and their lifetimes.
#include "product_editor/product_form_fixture.h"

#include "app/core/constants/form_field_constants.h"
#include "app/modules/product_editor/shared/controllers/add_update_option_group_with_items_web_controller.h"

#include <gtest/gtest.h>

using namespace producttest;
using testsupport::await;

namespace {

// Builds one ingredient row. The selling price is the same for all, since the cases tell rows
// apart by name and quantity; the unit is grams unless one is given.
CompositeProductInfo ingredient(const char* id, const char* name, int64_t quantity, const char* unit = "UNIT_GRAM")
{
    CompositeProductInfo i;
    i.productId = QString::fromLatin1(id);
    i.productName = QString::fromLatin1(name);
    i.quantity = quantity;
    i.sellingPrice = 2;
    i.unitCode = QString::fromLatin1(unit);
    return i;
}

Product fixedItem(const char* id, const char* name, int64_t quantity)
{
    Product p = Product::empty();
    p.id = QString::fromLatin1(id);
    p.productName = QString::fromLatin1(name);
    p.productType = QStringLiteral("G");
    p.sellingPrice = 300;
    p.selectedQuantity = ObservableField<int64_t>(quantity);
    return p;
}

// The whole dialogue in the order env records it: title, question, yes label, cancel label.
// Comparing the list in one go catches a change in any of the texts.
const QStringList kIngredientQuestion{QStringLiteral("Confirmation"),
                                      QStringLiteral("Are you sure you want to remove this ingredient from the list?"),
                                      QStringLiteral("Yes, Delete"), QStringLiteral("Cancel")};
const QStringList kFixedItemQuestion{QStringLiteral("Confirmation"),
                                     QStringLiteral("Are you sure you want to remove this fixed item from the list?"),
                                     QStringLiteral("Yes, Delete"), QStringLiteral("Cancel")};

class ProductComponents : public ProductFormTest {
protected:
    // Completes the question before it is asked. A case that must act while the question is still
    // open completes the completer itself at a later point.
    void answer(bool yes)
    {
        env->confirmAnswer = std::make_shared<fw::Completer<bool>>();
        env->confirmAnswer->complete(yes);
    }
    // "name:quantity" of each entry of a JSON list, in order.
    static QStringList namesAndQuantities(const boost::json::array& list, const char* nameKey, const char* quantityKey)
    {
        QStringList out;
        for (const auto& v : list)
            out << QString::fromStdString(std::string(v.at(nameKey).as_string())) + u':'
                    + QString::number(v.at(quantityKey).to_number<int64_t>());
        return out;
    }
    // The same rendering for the form's own list, so one expected list can be held against both
    // the form and the sent body.
    static QStringList namesAndQuantities(const fw::RxList<CompositeProductInfo>& list)
    {
        QStringList out;
        for (const auto& i : list)
            out << i.productName + u':' + QString::number(i.quantity);
        return out;
    }
};

// ---- ingredients -----------------------------------------------------------------------------

struct IngredientCase {
    const char* name;
    int variation; // -1: the product's own list
    // Index into the three picked rows: 0 and 1 are the two flours that look alike, 2 is the oil.
    int removeAt;
    bool yes;
    QStringList left; // "name:quantity" in the form and in what the Save sent
};

class IngredientRemoval : public ProductComponents, public testing::WithParamInterface<IngredientCase> {};

// Fills the list through the picker, removes one row, then compares the form and the saved body
// with the same expectation. A variation of -1 works on the product's own list, the others on that
// card's list.
TEST_P(IngredientRemoval, AsksThenTakesOnlyTheTappedRowAndTheSaveSendsTheRest)
{
    const IngredientCase& row = GetParam();
    auto c = filledForm();
    c->onProductTypeSelected(QStringLiteral("CP"));
    if (row.variation >= 0) {
        c->setProductStructureMode(true);
        for (size_t i = 0; i < c->variationWidgets.size(); ++i) {
            c->variationWidgets.at(i)->priceField.text.set(QStringLiteral("500"));
            // Each size starts with one Salt row. The size under test loses it to the picker's
            // answer, and the other two must still send Salt:1 at the end.
            c->variationWidgets.at(i)->compositeProducts.set({ingredient("rm-salt", "Salt", 1)});
        }
    }
    // Added through the picker: flour twice over (two batches of one raw material), then oil.
    env->rawAnswer = std::vector<CompositeProductInfo>{ingredient("rm-flour", "Flour", 250), ingredient("rm-flour", "Flour", 250),
                                                       ingredient("rm-oil", "Oil", 30, "UNIT_MILLILITER")};
    await(c->selectRawProducts(row.variation));
    // Both branches are existing lists of one type, so this is a reference to the live list and
    // not a copy. It therefore shows the removal made below.
    const auto& list = row.variation >= 0 ? c->variationWidgets.at(size_t(row.variation))->compositeProducts : c->compositeProducts;
    // Three and not four for a variation: the picker's answer replaces the Salt row that was
    // there.
    ASSERT_EQ(list.size(), 3u);
    ASSERT_EQ(env->rawAsks.size(), 1u);
    EXPECT_EQ(env->rawAsks.front().selectedIndex, row.variation);

    answer(row.yes);
    await(c->removeIngredient(row.variation, row.removeAt));
    ASSERT_EQ(env->asked.size(), 1u);
    EXPECT_EQ(env->asked.front(), kIngredientQuestion);
    EXPECT_EQ(namesAndQuantities(list), row.left);

    save(*c);
    ASSERT_EQ(writes().size(), 1u) << errorToasts().join(u'|').toStdString();
    const auto body = bodyOf(writes().front());
    if (row.variation < 0) {
        EXPECT_EQ(namesAndQuantities(body.at("compositeProducts").as_array(), "productName", "quantity"), row.left);
        return;
    }
    const auto& variants = body.at("variations").at("combinedVariants").as_array();
    ASSERT_EQ(variants.size(), 3u);
    for (size_t i = 0; i < variants.size(); ++i) {
        SCOPED_TRACE(i);
        const QStringList expected = int(i) == row.variation ? row.left : QStringList{QStringLiteral("Salt:1")};
        EXPECT_EQ(namesAndQuantities(variants[i].at("compositeProducts").as_array(), "productName", "quantity"), expected)
            << "the other variations keep their own";
    }
}

// The flour rows are equal in id, name and quantity. Removing by id or by value would take both,
// so Flour:250 must still be there once after index 1 goes. The variation cases use cards 1 and 2,
// so a slip to the first card or to the product's list would show.
INSTANTIATE_TEST_SUITE_P(
    Cases, IngredientRemoval,
    testing::Values(
        IngredientCase{"ProductYesRemovesTheSecondOfTwoAlikeOnly", -1, 1, true, {"Flour:250", "Oil:30"}},
        IngredientCase{"ProductYesRemovesTheLast", -1, 2, true, {"Flour:250", "Flour:250"}},
        IngredientCase{"ProductCancelKeepsAll", -1, 0, false, {"Flour:250", "Flour:250", "Oil:30"}},
        IngredientCase{"VariationYesRemovesTheFirst", 1, 0, true, {"Flour:250", "Oil:30"}},
        IngredientCase{"VariationCancelKeepsAll", 2, 2, false, {"Flour:250", "Flour:250", "Oil:30"}}),
    [](const testing::TestParamInfo<IngredientCase>& info) { return std::string(info.param.name); });

// A row asked about is the row removed, even when the list changed while the question was open;
// one gone meanwhile removes nothing; a variation removed meanwhile takes its question along.
TEST_F(ProductComponents, ARemovalFindsItsRowAgainAfterTheQuestion)
{
    auto c = filledForm();
    c->onProductTypeSelected(QStringLiteral("CP"));
    c->compositeProducts.set({ingredient("a", "Flour", 250), ingredient("b", "Oil", 30), ingredient("c", "Salt", 2)});
    // The call runs up to the question and waits there, as env->confirmAnswer is not yet
    // completed. Dropping Flour then shifts the rows, so index 1 points at Salt; removing by the
    // old index would leave Oil:30 and fail the check.
    auto asked = c->removeIngredient(-1, 1); // Oil
    c->compositeProducts.removeAt(0);        // Flour goes meanwhile: Oil is now at 0
    env->confirmAnswer->complete(true);
    await(std::move(asked));
    EXPECT_EQ(namesAndQuantities(c->compositeProducts), (QStringList{QStringLiteral("Salt:2")}));

    answer(true);
    c->compositeProducts.set({ingredient("a", "Flour", 250), ingredient("b", "Oil", 30)});
    // An open completer takes the place of the finished one, so the question stays pending while
    // its row is removed. The late yes must then leave Flour alone, although index 1 no longer
    // exists.
    env->confirmAnswer = std::make_shared<fw::Completer<bool>>();
    auto gone = c->removeIngredient(-1, 1);
    c->compositeProducts.removeAt(1);
    env->confirmAnswer->complete(true);
    await(std::move(gone));
    EXPECT_EQ(namesAndQuantities(c->compositeProducts), (QStringList{QStringLiteral("Flour:250")}));

    c->setProductStructureMode(true);
    c->variationWidgets.at(2)->compositeProducts.set({ingredient("a", "Flour", 250)});
    // Held in a variable of its own because answer(true) below swaps env->confirmAnswer for the
    // card's deletion. The ingredient question keeps waiting on this one and can be completed
    // after the card is gone.
    const auto firstQuestion = std::make_shared<fw::Completer<bool>>();
    env->confirmAnswer = firstQuestion;
    const auto third = c->variationWidgets.at(2);
    auto fromThird = c->removeIngredient(2, 0);
    answer(true);
    auto removing = c->deleteDeliveryArea(2);
    await(std::move(removing));
    ASSERT_EQ(c->variationWidgets.size(), 2u);
    // The last remaining card gets a row at index 0, the row index the pending question was asked
    // for. If the removal fell back to a neighbouring card, Oil would disappear.
    c->variationWidgets.at(1)->compositeProducts.set({ingredient("b", "Oil", 30)});
    firstQuestion->complete(true);
    await(std::move(fromThird));
    EXPECT_EQ(namesAndQuantities(c->variationWidgets.at(1)->compositeProducts), (QStringList{QStringLiteral("Oil:30")}))
        << "a card that is gone takes nothing off the card now at its place";
    EXPECT_EQ(namesAndQuantities(third->compositeProducts), (QStringList{QStringLiteral("Flour:250")}));
}

// ---- fixed items -------------------------------------------------------------------------------

struct FixedCase {
    const char* name;
    int removeAt;
    bool yes;
    QStringList left; // "productName:selectedQuantity"
};

class FixedItemRemoval : public ProductComponents, public testing::WithParamInterface<FixedCase> {};

TEST_P(FixedItemRemoval, AsksThenTakesOnlyTheTappedRowAndTheSaveSendsTheRest)
{
    const FixedCase& row = GetParam();
    auto c = filledForm();
    c->onProductContainFixedItemsChanged(true);
    // Two burgers alike in id, name and quantity, then a cola, so a removal by product id would
    // take one row too many.
    env->fixedAnswer = std::vector<Product>{fixedItem("p-burger", "Burger", 2), fixedItem("p-burger", "Burger", 2),
                                            fixedItem("p-cola", "Cola", 3)};
    await(c->selectFixedProducts());
    ASSERT_EQ(c->fixedItems.size(), 3u);

    answer(row.yes);
    await(c->removeFixedItem(row.removeAt));
    ASSERT_EQ(env->asked.size(), 1u);
    EXPECT_EQ(env->asked.front(), kFixedItemQuestion);
    // Built with the form's own helpers for a row's title and quantity, so this compares what a
    // row shows. The body is read separately, under selectedQuantity, after the save.
    QStringList shown;
    for (const Product& p : c->fixedItems)
        shown << CreateUpdateProductWebController::fixedItemTitle(p) + u':'
                + QString::number(CreateUpdateProductWebController::fixedItemQuantity(p));
    EXPECT_EQ(shown, row.left);

    save(*c);
    ASSERT_EQ(writes().size(), 1u) << errorToasts().join(u'|').toStdString();
    EXPECT_EQ(namesAndQuantities(bodyOf(writes().front()).at("fixedItems").as_array(), "productName", "selectedQuantity"),
              row.left);
}

INSTANTIATE_TEST_SUITE_P(Cases, FixedItemRemoval,
                         testing::Values(FixedCase{"YesRemovesTheFirstOfTwoAlikeOnly", 0, true, {"Burger:2", "Cola:3"}},
                                         FixedCase{"YesRemovesTheLast", 2, true, {"Burger:2", "Burger:2"}},
                                         FixedCase{"CancelKeepsAll", 1, false, {"Burger:2", "Burger:2", "Cola:3"}}),
                         [](const testing::TestParamInfo<FixedCase>& info) { return std::string(info.param.name); });

// What a fixed item's row shows: the first variant's title and quantity when it has variants, one
// line per selected option with a quantity of at least 1, nothing for options not selected.
TEST_F(ProductComponents, AFixedItemRowShowsItsVariantAndItsSelectedOptions)
{
    Product plain = fixedItem("p", "Burger", 2);
    OptionGroup sauces = group("g", "Sauces", {option("o1", "Ketchup", 0), option("o2", "Mayo", 0), option("o3", "Chilli", 0)});
    // Selected with quantity 0, which is shown as 1 x Ketchup: a selected option counts at least
    // once.
    sauces.options[0].isSelected = true;
    sauces.options[0].quantity = 0;
    sauces.options[1].isSelected = true;
    sauces.options[1].quantity = 3;
    // A blank display name falls back to the option's name, so the line reads Mayo. Chilli is not
    // selected and gives no line.
    sauces.options[1].displayName = QStringLiteral("  ");
    plain.selectedOptionGroups = {sauces};
    EXPECT_EQ(CreateUpdateProductWebController::fixedItemTitle(plain), QStringLiteral("Burger"));
    EXPECT_EQ(CreateUpdateProductWebController::fixedItemQuantity(plain), 2);
    EXPECT_EQ(CreateUpdateProductWebController::fixedItemOptionLines(plain),
              (QStringList{QStringLiteral("• 1 x Ketchup"), QStringLiteral("• 3 x Mayo")}));

    // The product's own quantity is 9 and its variant's is 4. The row must show 4, which proves
    // where the number comes from.
    Product sized = fixedItem("p", "Burger", 9);
    CombinedVariant large = CombinedVariant::empty();
    // The outer spaces are trimmed for display. When the title is nothing but spaces, as set
    // further down, the product name is shown instead.
    large.combinedTitle = QStringLiteral(" Burger (Large) ");
    large.selectedQuantity = ObservableField<int64_t>(4);
    sized.variations.combinedVariants = {large};
    EXPECT_EQ(CreateUpdateProductWebController::fixedItemTitle(sized), QStringLiteral("Burger (Large)"));
    EXPECT_EQ(CreateUpdateProductWebController::fixedItemQuantity(sized), 4);
    sized.variations.combinedVariants.front().combinedTitle = QStringLiteral(" ");
    EXPECT_EQ(CreateUpdateProductWebController::fixedItemTitle(sized), QStringLiteral("Burger"));
}

// ---- the form-field registry -----------------------------------------------------------------

// The form's own fields are the registry's under the form's fixed names; a second form takes the
// same fields over empty, with one copy of each rule.
TEST_F(ProductComponents, TheFormsFieldsAreTheRegistrysUnderItsNames)
{
    // One registry is shared by the forms, so a field can outlive the form that used it. That is
    // why the second form has to be checked for leftover text.
    auto& registry = FormFieldConstants::instance();
    auto first = filledForm();
    // Addresses are compared, not texts: the form must hold the registry's very field, since an
    // equal copy would not follow later input.
    EXPECT_EQ(&first->productNameField, &registry.getController(QStringLiteral("CreateUpdateProductWebViewproductNameField"))->field());
    EXPECT_EQ(&first->productPriceField, &registry.getController(QStringLiteral("CreateUpdateProductWebViewproductPriceField"))->field());
    EXPECT_TRUE(registry.getAllFormKeyNames().contains(QStringLiteral("CreateUpdateProductWebViewproductExpiryDateField")));
    // The registered key judges the field's current text, so a bad price set on the form must make
    // the key report something.
    first->productPriceField.text.set(QStringLiteral("-5"));
    EXPECT_FALSE(registry.getFormKey(QStringLiteral("CreateUpdateProductWebViewproductPriceField"))->validate().isEmpty())
        << "the key validates the field";
    first->close();
    first.reset();

    auto second = form(true, Product::empty());
    EXPECT_TRUE(second->productNameField.text.value().isEmpty()) << "a new form does not show the last one's text";
    second->productNameField.input(QString(150, u'a'));
    EXPECT_EQ(second->productNameField.text.value().size(), 100);
    EXPECT_FALSE(second->productPriceField.validate()) << "still required";
    second->productPriceField.input(QStringLiteral("12.5"));
    EXPECT_FALSE(second->productPriceField.validate()) << "still whole rupees only";
}

// The option-group editor's texts are registered by the group's place; a removed item hands its
// name to the row that moves up, with that row's text; the form disposes them when it closes.
TEST_F(ProductComponents, OptionGroupTextsAreNamedByPlaceFollowARemovalAndGoWithTheForm)
{
    auto& registry = FormFieldConstants::instance();
    auto c = filledForm();
    // The form tells the editor where the group goes: a new one after the last, an edited one its own.
    env->editorAnswer = group("g1", "Dips", {option("o1", "Ketchup", 0)});
    // -1 is the product's own list, and no index means a new group. The first call adds group 0,
    // so the second is told 1. The third names index 0 and is told 0, because an edit keeps its
    // place.
    await(c->openOptionGroupPopup(-1, std::nullopt));
    await(c->openOptionGroupPopup(-1, std::nullopt));
    await(c->openOptionGroupPopup(-1, 0));
    ASSERT_EQ(env->editorPlaces.size(), 3u);
    EXPECT_EQ(env->editorPlaces[0].groupIndex, 0);
    EXPECT_EQ(env->editorPlaces[1].groupIndex, 1);
    EXPECT_EQ(env->editorPlaces[2].groupIndex, 0);
    EXPECT_EQ(env->editorPlaces[2].variationIndex, -1);

    struct NoCatalogue : OptionGroupCatalogue {
        QCoro::Task<std::optional<std::vector<Product>>> products(QString) override { co_return std::nullopt; }
    };
    OptionGroup sauces = group("g2", "Sauces", {option("o1", "Ketchup", 10), option("o2", "Mayo", 20), option("o3", "Chilli", 30)});
    auto editor = std::make_shared<AddUpdateOptionGroupWithItemsWebController>(
        std::make_shared<NoCatalogue>(), nullptr, QString(), sauces, business, OptionGroupPlace{1, 2});
    editor->loadAllFields();
    // The place {1, 2} becomes the suffix _1_2, and an item adds its own index: _1_2_2 is the
    // third option, Chilli, whose price is 30.
    EXPECT_EQ(&editor->groupFields->titleField, &registry.getController(QStringLiteral("_OptionGroupCardgroupTitle_1_2"))->field());
    EXPECT_EQ(editor->groupFields->titleField.text.value(), QStringLiteral("Sauces"));
    EXPECT_EQ(registry.getController(QStringLiteral("_OptionItemCarditemPrice_1_2_2"))->text(), QStringLiteral("30"));
    editor->optionItems.at(2).itemNameField->text.set(QStringLiteral("Hot chilli"));
    auto third = registry.getController(QStringLiteral("_OptionItemCarditemName_1_2_2"));

    struct YesPopups : OptionItemPopupOpener {
        QCoro::Task<std::optional<OptionItemPopupValue>> open(OptionItem, QString, std::optional<int>) override
        {
            co_return std::nullopt;
        }
        QCoro::Task<bool> confirmDelete() override { co_return true; }
    };
    // A second editor at the same place, this time with a popup opener, since deleting an item
    // asks first. It works under the same registered names as the first.
    auto deleting = std::make_shared<AddUpdateOptionGroupWithItemsWebController>(
        std::make_shared<NoCatalogue>(), std::make_shared<YesPopups>(), QString(), sauces, business, OptionGroupPlace{1, 2});
    deleting->loadAllFields();
    deleting->optionItems.at(2).itemNameField->text.set(QStringLiteral("Hot chilli"));
    await(deleting->deleteOptionItem(0));
    ASSERT_EQ(deleting->optionItems.size(), 2u);
    // Pointers are compared: the row that moved from 2 to 1 must hold the field registered under
    // index 1, or edits in the row and lookups by name would part ways. The typed text has to come
    // along.
    EXPECT_EQ(deleting->optionItems.at(1).itemNameField.get(),
              registry.getController(QStringLiteral("_OptionItemCarditemName_1_2_1"))->sharedField().get());
    EXPECT_EQ(deleting->optionItems.at(1).itemNameField->text.value(), QStringLiteral("Hot chilli")) << "the text moved with its row";
    EXPECT_EQ(deleting->optionItems.at(0).itemPriceField->text.value(), QStringLiteral("20"));
    EXPECT_TRUE(third->isDisposed()) << "the last position's name is let go";
    EXPECT_FALSE(registry.getAllControllerKeys().contains(QStringLiteral("_OptionItemCarditemName_1_2_2")));
    // The save has to succeed before the group is read. What was typed in the name field comes out
    // as displayName, so Hot chilli is expected there.
    ASSERT_TRUE(deleting->validateAndSave());
    const OptionGroup saved = deleting->getOptionGroup();
    ASSERT_EQ(saved.options.size(), 2u);
    EXPECT_EQ(saved.options[0].displayName, QStringLiteral("Mayo"));
    EXPECT_EQ(saved.options[1].displayName, QStringLiteral("Hot chilli"));

    // Fetched before the close. The editors are still alive at that point, so the disposal checked
    // below comes from the form closing and not from an editor being destroyed.
    const auto title = registry.getController(QStringLiteral("_OptionGroupCardgroupTitle_1_2"));
    // A name with neither the form's prefix nor the editor's. It must survive with its text, which
    // shows that close lets go of the editor's names and not of the whole registry.
    registry.getController(QStringLiteral("SomeOtherScreenfield"))->setText(QStringLiteral("kept"));
    c->close();
    EXPECT_TRUE(title->isDisposed());
    EXPECT_TRUE(registry.getAllControllerKeys().filter(QStringLiteral("_OptionGroupCard")).isEmpty());
    EXPECT_TRUE(registry.getAllControllerKeys().filter(QStringLiteral("_OptionItemCard")).isEmpty());
    EXPECT_TRUE(registry.getAllFormKeyNames().filter(QStringLiteral("_Option")).isEmpty());
    EXPECT_EQ(registry.getController(QStringLiteral("SomeOtherScreenfield"))->text(), QStringLiteral("kept"));
    EXPECT_TRUE(registry.getAllControllerKeys().contains(QStringLiteral("CreateUpdateProductWebViewproductNameField")))
        << "the form's own fields stay registered";
}

} // namespace
