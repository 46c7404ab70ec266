// The pickers' controllers over the fake back end: what the fixed-items picker offers and keeps,
// the ingredient picker's result, and how the form takes (or ignores) what a picker hands back.
#include "product_editor/product_form_fixture.h"
#include "support/answering_dialogs.h"

#include "app/modules/product_editor/shared/controllers/select_fixed_products_web_popup_controller.h"
#include "app/modules/product_editor/shared/controllers/select_raw_materials_web_popup_controller.h"
#include "app/modules/product_editor/shared/controllers/select_raw_products_controller.h"
#include "app/modules/product_editor/web/views/card_picker_popup_view.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace producttest;
using testsupport::await;

namespace {

// Each test gets a fresh instance with the catalogue from SetUp served by the fake back end. A
// test builds its picker with fixedPicker, steers it through configureAnswer and dialogs->answer,
// then reads the outcome from fixedClosed, dialogs and errorToasts(). The parameterised
// IngredientMerge below inherits all of this.
class ComponentPickers : public ProductFormTest {
protected:
    // The first list holds the products and the second the raw materials. The last number of an
    // entry sets its place in the newest-first order: Fries with 6 comes before Zinger Burger with
    // 5 and Flour with 1. "This deal", "Table slot" and "Old combo" carry higher numbers than
    // these three, so if one slipped through the filter it would show up at the front. Tomato
    // sauce has the price -1, which the ingredient picker treats as unpriced.
    void SetUp() override
    {
        // An override replaces the base version, so the form fixture's own set-up runs only
        // because of this call.
        ProductFormTest::SetUp();
        serveCatalogue(backend,
                       {productJson("p-burger", "Zinger Burger", "G", 650, 5, drinksGroup()),
                        productJson("p-fries", "Fries", "G", 250, 6), productJson("p-self", "This deal", "G", 1200, 8),
                        productJson("p-slot", "Table slot", "G", 0, 9, {{"isReservationDeal", true}}),
                        productJson("p-combo", "Old combo", "G", 900, 7,
                                    {{"fixedItems", boost::json::array{boost::json::object{{"id", "p-fries"}}}}}),
                        productJson("rm-flour", "Flour", "RM", 2, 1)},
                       {productJson("rm-flour", "Flour", "RM", 2, 1), productJson("rm-sauce", "Tomato sauce", "RM", -1, 3)});
    }

    // Stands in for the confirmation dialogs: it replies with `answer`, counts the questions in
    // `asked` and keeps their texts in `messages`.
    std::shared_ptr<testsupport::AnsweringDialogs> dialogs = std::make_shared<testsupport::AnsweringDialogs>();
    // Returns a picker that has finished its first load, whether that load succeeded or failed.
    // `previous` is the form's current list of fixed items, which becomes the starting lines. The
    // edited product is p-self, so that entry of the catalogue must not be offered.
    std::shared_ptr<SelectFixedProductsWebPopupController> fixedPicker(std::vector<Product> previous = {})
    {
        // The configuration dialog answers as the case sets `configureAnswer`.
        auto configure = [this](Product p, std::optional<Product> existing, int64_t quantity) {
            // configureAnswer is looked up at the moment of the call, so a test may set or change
            // it after the picker exists. The wrapper also gives the constructor a usable dialog
            // when configureAnswer is still unset, since an empty one is refused there. A test
            // must still assign it before adding a product with options.
            return configureAnswer(std::move(p), std::move(existing), quantity);
        };
        auto c = std::make_shared<SelectFixedProductsWebPopupController>(std::make_shared<RestOptionGroupCatalogue>(),
                                                                         QStringLiteral("p-self"), std::move(previous),
                                                                         business, std::move(configure), dialogs);
        // Without this hook a result would not reach the tests. Results of all pickers made in one
        // test are appended to the same list.
        c->close = [this](std::optional<std::vector<Product>> result) { fixedClosed.push_back(std::move(result)); };
        await(c->loadProducts());
        return c;
    }

    // Reads what the picker shows at this moment, so the current tab and search both affect the
    // result and its order.
    static QStringList names(const SelectFixedProductsWebPopupController& c)
    {
        QStringList out;
        for (const Product* p : c.visibleProducts)
            out << p->productName;
        return out;
    }

    // Finds a product by id among those now visible. A product hidden by a tab or search counts as
    // absent, and the throw then ends the test with the id as its message instead of letting it go
    // on with no product.
    static const Product& offered(const SelectFixedProductsWebPopupController& c, const char* id)
    {
        for (const Product* p : c.visibleProducts)
            if (p->id == QLatin1String(id))
                return *p;
        throw std::runtime_error(id);
    }

    // One entry per call of close. A list means the selection was confirmed and nullopt means the
    // picker was cancelled, so an empty outer vector means that the picker has not closed at all.
    std::vector<std::optional<std::vector<Product>>> fixedClosed;
    // Plays the configuration dialog. Its coroutines read their captures from the closure stored
    // here, so it must not be replaced while one of them is still running; the tests await each
    // call before assigning the next answer.
    SelectFixedProductsWebPopupController::Configure configureAnswer;
};

TEST_F(ComponentPickers, FixedItemsPickerOffersOnlyWhatADealMayHoldNewestFirst)
{
    // Six products are served and three remain. Flour shows that a raw material may be a fixed
    // item too.
    auto c = fixedPicker();
    // Not the product being edited, no reservation deal, no deal with fixed items of its own.
    EXPECT_EQ(names(*c), (QStringList{QStringLiteral("Fries"), QStringLiteral("Zinger Burger"), QStringLiteral("Flour")}));
    QStringList tabs;
    for (const SubCategory& s : c->categories)
        tabs << s.name;
    EXPECT_EQ(tabs, (QStringList{QStringLiteral("All"), QStringLiteral("Mains"), QStringLiteral("Pantry")}));
    // The argument is a position in the tabs checked above: 0 is All, 1 is Mains and 2 is Pantry,
    // which holds only Flour.
    c->onCategoryClick(2);
    EXPECT_EQ(names(*c), QStringList{QStringLiteral("Flour")});
    c->onCategoryClick(0);
    c->filterBySearch(QStringLiteral(" fries")); // a leading space is part of the search
    EXPECT_TRUE(names(*c).isEmpty());
    // A search of nothing but blanks counts as no search, so all three products return, although
    // the space in " fries" was enough to match none.
    c->filterBySearch(QStringLiteral("   "));
    EXPECT_EQ(names(*c).size(), 3);
}

TEST_F(ComponentPickers, FixedItemsPickerWithoutAConfigurationDialogIsRefusedWhenMade)
{
    // A product with options could never be added through it: its plus would do nothing.
    EXPECT_THROW(SelectFixedProductsWebPopupController(std::make_shared<RestOptionGroupCatalogue>(), QStringLiteral("p-self"),
                                                       {}, business, {}, dialogs),
                 std::invalid_argument);
}

TEST_F(ComponentPickers, FixedItemsLinesFollowPlusConfigurationStepperAndRefresh)
{
    Product earlier = Product::empty();
    earlier.id = QStringLiteral("p-fries");
    earlier.productName = QStringLiteral("Fries");
    earlier.selectedQuantity.set(0); // handed over below 1: shown as 1
    auto c = fixedPicker({earlier});
    ASSERT_EQ(c->selectedLines.size(), 1u);
    EXPECT_EQ(c->selectedLines.at(0).quantity, 1);

    // Fries has no options, so the plus adds one at once without calling configureAnswer, which is
    // still unset here. The line that started at 1 goes to 2 and then 3 instead of a second line
    // appearing.
    await(c->onLeftProductPlus(offered(*c, "p-fries")));
    await(c->onLeftProductPlus(offered(*c, "p-fries")));
    EXPECT_EQ(c->getLeftPanelCartCount(offered(*c, "p-fries")), 3);

    // A product with options opens the dialog; the same answer twice is one line of both quantities.
    int asked = 0;
    configureAnswer = [&asked](Product p, std::optional<Product>, int64_t) -> QCoro::Task<std::optional<Product>> {
        ++asked;
        // Builds a choice from the product's own groups: copy them, cut the first group down to
        // its first option and mark that as selected. This gives the summary "1 x Cola". It relies
        // on the burger having at least one group with an option in it.
        p.selectedOptionGroups = p.optionGroups;
        p.selectedOptionGroups[0].options.resize(1);
        p.selectedOptionGroups[0].options[0].isSelected = true;
        p.selectedQuantity.set(2);
        co_return p;
    };
    // Each answer carries a quantity of 2 and the same choice, so the second is added to the first
    // line: 2 + 2 = 4. With Fries in front, the burger's line is at position 1.
    await(c->onLeftProductPlus(offered(*c, "p-burger")));
    await(c->onLeftProductPlus(offered(*c, "p-burger")));
    EXPECT_EQ(asked, 2);
    ASSERT_EQ(c->selectedLines.size(), 2u);
    EXPECT_EQ(c->selectedLines.at(1).title, QStringLiteral("Zinger Burger"));
    EXPECT_EQ(c->selectedLines.at(1).summary, QStringLiteral("1 x Cola"));
    EXPECT_EQ(c->selectedLines.at(1).quantity, 4);

    // The minus at 1 asks; a no keeps the line.
    const QString burgerKey = c->selectedLines.at(1).key;
    dialogs->answer = false;
    // From 4, three steps lead to 3, 2 and 1 without a question. The fourth would take the line
    // away, so it asks, gets a no and leaves the quantity at 1.
    for (int i = 0; i < 4; ++i)
        await(c->decrementSelectedItem(burgerKey));
    EXPECT_EQ(c->selectedLines.at(1).quantity, 1);
    EXPECT_EQ(dialogs->asked, 1) << "only the minus at 1 asks";
    EXPECT_EQ(dialogs->messages.value(0), QStringLiteral("Are you sure you want to remove this fixed item from the list?"));

    // The search over the chosen lines ignores case and surrounding blanks, unlike the product
    // search, where a leading space counts. It narrows selectedLines itself, so positions in that
    // list shift while a search is active, and clearing it brings the hidden line back.
    c->filterRightPanelBySearch(QStringLiteral("  ZINGER "));
    ASSERT_EQ(c->selectedLines.size(), 1u);
    c->filterRightPanelBySearch({});

    // Refresh shows the form's fixed items again.
    c->refreshProducts();
    // The refresh is not awaited, so the test polls until loading is over. Afterwards the burger
    // line and the two added Fries are gone, which leaves the one line passed in at the start with
    // its quantity of 1.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !c->isLoading.value(); }));
    ASSERT_EQ(c->selectedLines.size(), 1u);
    EXPECT_EQ(c->selectedLines.at(0).quantity, 1);
}

// Editing a line: the same choice in another quantity keeps the line where it stands; the choice
// of another line folds it into that one, which keeps its own place. A line whose product the
// catalogue no longer holds cannot be edited, and "Yes, Delete" at the minus takes a line away.
TEST_F(ComponentPickers, FixedItemsEditKeepsTheLinesPlaceOrFoldsItIntoItsTwin)
{
    // This id is in neither list served by SetUp. The line still appears because lines come from
    // what the form hands over, not from the catalogue, and an untouched quantity shows as 1.
    Product gone = Product::empty();
    gone.id = QStringLiteral("p-gone");
    gone.productName = QStringLiteral("Gone soup");
    auto c = fixedPicker({gone});
    // Sets the next dialog answer: the burger with Cola or with no choice, in the given quantity.
    // The groups are cleared first so that the answer without Cola carries no choice, whatever the
    // product arrived with.
    const auto answering = [this](bool cola, int64_t quantity) {
        configureAnswer = [cola, quantity](Product p, std::optional<Product>, int64_t) -> QCoro::Task<std::optional<Product>> {
            p.selectedOptionGroups.clear();
            if (cola) {
                p.selectedOptionGroups = p.optionGroups;
                p.selectedOptionGroups[0].options.resize(1);
                p.selectedOptionGroups[0].options[0].isSelected = true;
            }
            p.selectedQuantity.set(quantity);
            co_return p;
        };
    };
    // Writes each line as title/summary/quantity, so one comparison checks order, choice and
    // amount together. An empty summary leaves two slashes, as in "Gone soup//1".
    const auto rows = [&] {
        QStringList out;
        for (const auto& line : c->selectedLines)
            out << line.title + u'/' + line.summary + u'/' + QString::number(line.quantity);
        return out;
    };
    answering(true, 2);
    await(c->onLeftProductPlus(offered(*c, "p-burger")));
    answering(false, 1);
    await(c->onLeftProductPlus(offered(*c, "p-burger")));
    ASSERT_EQ(rows(), (QStringList{QStringLiteral("Gone soup//1"), QStringLiteral("Zinger Burger/1 x Cola/2"),
                                   QStringLiteral("Zinger Burger//1")}));
    // The count on a product's card adds up its lines across different choices: 2 with Cola and 1
    // without give 3.
    EXPECT_EQ(c->getLeftPanelCartCount(offered(*c, "p-burger")), 3) << "both lines of the burger count";

    const struct {
        const char* name;
        bool cola;
        int64_t quantity;
        QStringList after;
    } edits[] = {
        {"the same choice, three of them", true, 3,
         {QStringLiteral("Gone soup//1"), QStringLiteral("Zinger Burger/1 x Cola/3"), QStringLiteral("Zinger Burger//1")}},
        {"the other line's choice", false, 3, {QStringLiteral("Gone soup//1"), QStringLiteral("Zinger Burger//4")}},
    };
    // The edits build on each other. The first sets the Cola line from 2 to 3, since an edit
    // replaces the quantity and does not add to it. The second turns that line into 3 without a
    // choice, which matches the line below holding 1, so they become one line of 3 + 1 = 4.
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.name);
        answering(edit.cola, edit.quantity);
        // The key is read afresh for each edit and not kept from the previous round, because the
        // test does not rely on a line keeping its key once its choice has changed.
        await(c->onEditSelectedItem(c->selectedLines.at(1).key));
        EXPECT_EQ(rows(), edit.after);
    }

    // Position 0 is Gone soup. The picker needs the catalogue's product to open the dialog, so it
    // reports the missing product and changes nothing.
    await(c->onEditSelectedItem(c->selectedLines.at(0).key));
    EXPECT_TRUE(errorToasts().contains(QStringLiteral("Product no longer available.")));
    EXPECT_EQ(rows().size(), 2) << "the line stays";

    dialogs->answer = true;
    // The line stands at 1, so the minus asks, and this time the yes removes it.
    await(c->decrementSelectedItem(c->selectedLines.at(0).key));
    EXPECT_EQ(rows(), QStringList{QStringLiteral("Zinger Burger//4")});
}

TEST_F(ComponentPickers, FixedItemsConfirmRefusesAnEmptySelectionAndCancelHandsBackNothing)
{
    auto c = fixedPicker();
    // With nothing chosen, confirming leaves the picker open: close is not called and the user is
    // told to select a product first.
    c->confirmSelection();
    EXPECT_TRUE(fixedClosed.empty());
    EXPECT_TRUE(errorToasts().contains(QStringLiteral("Please select product and then proceed")));
    await(c->onLeftProductPlus(offered(*c, "p-fries")));
    c->confirmSelection();
    ASSERT_EQ(fixedClosed.size(), 1u);
    ASSERT_TRUE(fixedClosed[0].has_value());
    EXPECT_EQ(fixedClosed[0]->at(0).id, QStringLiteral("p-fries"));
    // The controller reports each call through close and does not shut itself off after
    // confirming, so cancelling adds a second entry, an empty optional, beside the confirmed list.
    c->cancel();
    ASSERT_EQ(fixedClosed.size(), 2u);
    EXPECT_FALSE(fixedClosed[1].has_value());
}

// A catalogue that cannot be read says why in the back end's own words, and the picker keeps
// nothing from it: no tab but "All", no product, and a refresh that reads again.
TEST_F(ComponentPickers, FixedItemsPickerTellsWhyTheCatalogueFailed)
{
    const struct {
        const char* name;
        int status;
        std::string body;
        // The text the user must see. In the first case it is the body's message; in the second
        // the code BUSINESS_ID_REQUIRED leads to a text of the app's own, and "businessId is
        // required" is not shown.
        const char* told;
    } cases[] = {
        {"a refusal with its own words", 409, areatest::refusal("CATALOGUE_REBUILDING", "The catalogue is being rebuilt."),
         "The catalogue is being rebuilt."},
        {"a business that is missing", 400, areatest::refusal("BUSINESS_ID_REQUIRED", "businessId is required"),
         "Please select a business first."},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        backend.clearRequests();
        // Replaces the products reply set in SetUp, so it has to come before the picker is made,
        // because fixedPicker loads at once.
        backend.on("GET", "/api/v1/products", testsupport::ScriptedReply::json(t.status, t.body));
        toasts.clear();
        auto c = fixedPicker();
        // The whole list is compared, which proves that the failure is told once and that no other
        // error comes with it. That is why the toasts are cleared for each case, and why this
        // check stands before confirmSelection, which adds a toast of its own when nothing is
        // selected.
        EXPECT_EQ(errorToasts(), QStringList{QString::fromUtf8(t.told)});
        EXPECT_FALSE(c->isLoading.value());
        EXPECT_TRUE(c->visibleProducts.empty());
        EXPECT_TRUE(c->categories.empty());
        c->confirmSelection();
        EXPECT_TRUE(fixedClosed.empty()) << "nothing to hand back";
    }
}

// Raw materials that cannot be read say why in the back end's words, wherever they are read: the
// ingredient picker, its narrow-layout page (in its toast and in the picker's own load) and the
// form's raw-material catalogue. What was shown stays as it was.
TEST_F(ComponentPickers, RawMaterialReadsTellWhyTheyFailed)
{
    const struct {
        const char* name;
        int status;
        std::string body;
        const char* told;
    } cases[] = {
        {"a refusal with its own words", 409, areatest::refusal("CATALOGUE_REBUILDING", "The catalogue is being rebuilt."),
         "The catalogue is being rebuilt."},
        {"a business that is missing", 400, areatest::refusal("BUSINESS_ID_REQUIRED", "businessId is required"),
         "Please select a business first."},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        backend.on("GET", "/api/v1/products", testsupport::ScriptedReply::json(t.status, t.body));
        // Three readers are checked against this one-element list. The toasts are cleared before
        // each of them, so a reader that stayed silent cannot pass on the toast of the one before.
        const QStringList told{QString::fromUtf8(t.told)};

        toasts.clear();
        auto picker = std::make_shared<SelectRawMaterialsWebPopupController>(
            std::make_shared<RestRawMaterialCatalogue>(), std::vector<CompositeProductInfo>{}, business, -1, QString());
        await(picker->loadRawMaterials());
        EXPECT_EQ(errorToasts(), told) << "the ingredient picker";
        EXPECT_FALSE(picker->isLoading.value());
        EXPECT_FALSE(picker->hasAnyOffered.value());

        toasts.clear();
        // The function for categories succeeds with an empty list, so the raw-material read is the
        // only source of an error here.
        auto page = std::make_shared<SelectRawProductsController>(
            std::make_shared<RestRawMaterialCatalogue>(),
            [](QString) -> QCoro::Task<std::vector<SubCategory>> { co_return std::vector<SubCategory>{}; },
            std::vector<CompositeProductInfo>{}, business, -1);
        await(page->fetchDataFromServer());
        EXPECT_EQ(errorToasts(), told) << "the narrow-layout page";
        const kit::PickSetup setup = SelectRawProductsController::pick(page);
        // This load hands its error back in the result as well, so the picker itself can show it.
        // An empty search and kAllId ask for everything, which leaves the failed read as the only
        // reason for having no rows.
        const std::optional<kit::PickLoad> loaded = await(setup.load(QString(), QuantityPickerController::kAllId));
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->error, std::optional<QString>(told.front())) << "the page's picker tells it too";
        EXPECT_TRUE(loaded->rows.empty());

        toasts.clear();
        Product flour = Product::empty();
        flour.id = QStringLiteral("rm-flour");
        flour.productType = QStringLiteral("RM");
        auto c = form(false, flour);
        c->setRawMaterialCatalogue(std::make_shared<RestRawMaterialCatalogue>());
        await(c->loadRawMaterials());
        EXPECT_EQ(errorToasts(), told) << "the form's raw materials";
        EXPECT_FALSE(c->isRawMaterialsLoading.value());
        EXPECT_TRUE(c->rawMaterials.empty());
    }
}

TEST_F(ComponentPickers, IngredientPickerKeepsHeldIngredientsAndPricesUnpricedAtZero)
{
    // Saffron is not among the raw materials served, so it stands for an ingredient the product
    // already uses but can no longer pick. The picker must keep it, marked as unavailable, or
    // confirming would silently drop it from the recipe.
    CompositeProductInfo held; // no longer offered (unavailable now)
    held.productId = QStringLiteral("rm-saffron");
    held.productName = QStringLiteral("Saffron");
    held.quantity = 2;
    held.sellingPrice = 40;
    CompositeProductInfo flour;
    flour.productId = QStringLiteral("rm-flour");
    flour.productName = QStringLiteral("Flour");
    // A held quantity of 0 is shown as 1, the same lower limit that fixed items have.
    flour.quantity = 0;
    auto c = std::make_shared<SelectRawMaterialsWebPopupController>(
        std::make_shared<RestRawMaterialCatalogue>(), std::vector{held, flour}, business, 1, QStringLiteral("Pizza"));
    std::vector<std::optional<std::vector<CompositeProductInfo>>> closed;
    c->close = [&closed](auto result) { closed.push_back(std::move(result)); };
    await(c->loadRawMaterials());
    const auto request = backend.requestsTo("GET", "/api/v1/products");
    ASSERT_FALSE(request.empty());
    // The read asks only for materials available now, which is how a held one can be missing from
    // the reply.
    EXPECT_NE(request[0].target.find("isCurrentlyAvailable=true"), std::string::npos) << request[0].target;
    ASSERT_EQ(c->selectedRows.size(), 2u);
    EXPECT_TRUE(c->selectedRows.at(0).unavailable);
    EXPECT_EQ(c->selectedRows.at(1).quantityText, QStringLiteral("1"));

    // A newly chosen material goes to the end, at position 2 after the two held ones. Its price of
    // -1 marks the row as unpriced, and the confirmed result carries 0 so that the negative value
    // does not reach the product.
    c->toggleSelection(QStringLiteral("rm-sauce"));
    EXPECT_TRUE(c->selectedRows.at(2).unpriced);
    // setQuantity returns the text it settles on. The twelve-digit entry is not taken and gives
    // "1", while "3a" loses its letter and gives "3", the quantity found in the result below.
    EXPECT_EQ(c->setQuantity(QStringLiteral("rm-sauce"), QStringLiteral("112233445556")), QStringLiteral("1"));
    EXPECT_EQ(c->setQuantity(QStringLiteral("rm-sauce"), QStringLiteral("3a")), QStringLiteral("3"));
    c->confirmSelection();
    ASSERT_EQ(closed.size(), 1u);
    ASSERT_TRUE(closed[0].has_value());
    const auto& result = *closed[0];
    ASSERT_EQ(result.size(), 3u);
    EXPECT_EQ(result[0].productId, QStringLiteral("rm-saffron"));
    EXPECT_EQ(result[0].quantity, 2);
    EXPECT_EQ(result[2].productId, QStringLiteral("rm-sauce"));
    EXPECT_EQ(result[2].sellingPrice, 0);
    EXPECT_EQ(result[2].quantity, 3);

    // Every quantity emptied: refused, nothing handed back.
    for (const QString& id : {QStringLiteral("rm-saffron"), QStringLiteral("rm-flour"), QStringLiteral("rm-sauce")})
        c->setQuantity(id, {});
    // The rows are still selected but none has a quantity, so the picker refuses and `closed`
    // stays at the one earlier result.
    c->confirmSelection();
    EXPECT_EQ(closed.size(), 1u);
    EXPECT_TRUE(errorToasts().contains(QStringLiteral("Please input and then proceed")));
}

// Builds a minimal ingredient whose name is the same as its id; price and the other fields keep
// their defaults.
CompositeProductInfo ingredientOf(const char* id, int64_t quantity)
{
    CompositeProductInfo i;
    i.productId = QString::fromLatin1(id);
    i.productName = i.productId;
    i.quantity = quantity;
    return i;
}

// What the form does with each answer of a picker: the list it names changes only on a confirmed,
// non-empty answer.
struct MergeCase {
    // Also becomes the test's name in the suite, so it must be unique and hold only letters,
    // digits and underscores, as GoogleTest demands.
    const char* name;
    int variationIndex; // -1: the product's own ingredients
    // nullopt is a cancelled picker, while an empty list is a confirmed answer with nothing in it.
    // Both must leave the form's lists alone.
    std::optional<std::vector<CompositeProductInfo>> answer;
    // The expected list sizes after the answer. Both lists start with one ingredient, so 1 means
    // untouched. Checking both in every case also catches an answer that lands in the wrong list.
    size_t productIngredients;
    size_t secondVariationIngredients;
    const char* label;
};

// A picked category: the product takes the category's id (whatever its sub-category names), the
// field its sub-category's name and emoji, and both are linked to the business at once; a choice
// without a category's id or name changes nothing and links nothing.
TEST_F(ComponentPickers, APickedCategoryIsTakenAndLinkedAtOnce)
{
    // Makes the answer of the category picker. The third argument is the category id stored in the
    // sub-category, which may differ from the category's own. The blanks around the emoji are
    // there to show that the form trims them.
    const auto pick = [](const char* categoryId, const char* categoryName, const char* subCategoryCategoryId) {
        Category category;
        category.id = QString::fromLatin1(categoryId);
        category.name = QString::fromLatin1(categoryName);
        SubCategory sub;
        sub.id = QStringLiteral("sub-burgers");
        sub.name = QStringLiteral("Burgers");
        sub.emoji = QStringLiteral(" 🍔 ");
        sub.categoryId = QString::fromLatin1(subCategoryCategoryId);
        return std::make_pair(category, sub);
    };
    const struct {
        const char* what;
        std::optional<std::pair<Category, SubCategory>> answer;
        QString categoryId; // the product's afterwards
        QString field;
        bool linked;
    } cases[] = {
        {"a sub-category naming another category", pick("cat-food", "Food", "cat-old"), QStringLiteral("cat-food"),
         QStringLiteral("Burgers"), true},
        {"a sub-category naming none", pick("cat-food", "Food", ""), QStringLiteral("cat-food"), QStringLiteral("Burgers"), true},
        {"a category without its id", pick("", "Food", "cat-old"), QString(), QString(), false},
        {"a category without its name", pick("cat-food", "", "cat-old"), QString(), QString(), false},
        {"closed without a choice", std::nullopt, QString(), QString(), false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        auto c = form(true, Product::empty());
        // The environment outlives the form of each case, so links recorded for an earlier row
        // would otherwise be counted again.
        env->pickedLinks.clear();
        env->categoryAnswer = row.answer;
        await(c->selectCategory());
        EXPECT_EQ(c->product.categoryId, row.categoryId);
        EXPECT_EQ(c->productCategoryField.text.value(), row.field);
        EXPECT_EQ(c->categoryEmoji.value(), row.linked ? QStringLiteral("🍔") : QString());
        EXPECT_EQ(c->product.subCategory.id, row.linked ? QStringLiteral("sub-burgers") : QString());
        const std::vector<std::pair<QString, QString>> links =
            row.linked ? std::vector<std::pair<QString, QString>>{{QStringLiteral("cat-food"), QStringLiteral("sub-burgers")}}
                       : std::vector<std::pair<QString, QString>>{};
        EXPECT_EQ(env->pickedLinks, links);
    }
    // The links reach the back end: the business is read for its lists, once per link.
    int reads = 0;
    // Two of the five rows link, and each link reads the business once, hence two reads. The
    // requests are not cleared between rows, so a read caused by one of the other three would
    // raise the count.
    for (const auto& r : backend.requests())
        if (r.method == "GET" && r.path.find("/businesses/b1") != std::string::npos)
            ++reads;
    EXPECT_EQ(reads, 2);
}

// "Add Option Group" on a variation marks it as having groups before the editor opens, so a
// cancelled editor still leaves it marked; an index out of range opens nothing.
TEST_F(ComponentPickers, AddingAnOptionGroupToAVariationMarksItFirst)
{
    auto c = form(true, Product::empty());
    c->productNameField.text.set(QStringLiteral("Pizza"));
    c->setProductStructureMode(true);
    ASSERT_GE(c->variationWidgets.size(), 2u);
    env->editorAnswer = std::nullopt; // the editor is closed without a group
    // The two values lie just outside the range on either side: one below the first index and one
    // past the last.
    for (const int index : {-1, int(c->variationWidgets.size())}) {
        await(c->addOptionGroupToVariation(index));
        EXPECT_TRUE(env->editorPlaces.empty()) << index;
    }
    // Checked before the call so that the flag found afterwards is known to come from it.
    // Variation 0 must stay unmarked, and variation 1 ends up marked with an empty group list.
    EXPECT_FALSE(c->variationWidgets.at(1)->hasOptionGroups.value());
    await(c->addOptionGroupToVariation(1));
    ASSERT_EQ(env->editorPlaces.size(), 1u);
    EXPECT_EQ(env->editorPlaces[0].variationIndex, 1);
    EXPECT_TRUE(c->variationWidgets.at(1)->hasOptionGroups.value());
    EXPECT_FALSE(c->variationWidgets.at(0)->hasOptionGroups.value());
    EXPECT_TRUE(c->variationWidgets.at(1)->optionGroups.empty());
}

// A product picture is stored in the business's folder of product images.
TEST_F(ComponentPickers, AProductPictureGoesToTheBusinessProductImagesFolder)
{
    auto c = form(true, Product::empty());
    await(c->pickProductImage());
    EXPECT_EQ(env->imageFolders, QStringList{QStringLiteral("b1/productImages")});
}

// Renaming the product renames its variations and keeps what was typed into their cards: a
// rename that rebuilt the cards from the variants would throw away prices not yet saved.
TEST_F(ComponentPickers, ARenameKeepsTheVariationsTypedValues)
{
    auto c = form(true, Product::empty());
    c->productNameField.text.set(QStringLiteral("Pizza"));
    c->setProductStructureMode(true);
    ASSERT_GE(c->variationWidgets.size(), 2u);
    c->variationWidgets.at(0)->displayNameField.text.set(QStringLiteral("Small"));
    c->variationWidgets.at(0)->priceField.text.set(QStringLiteral("900"));
    c->variationWidgets.at(1)->displayNameField.text.set(QStringLiteral("Large"));
    c->variationWidgets.at(1)->priceField.text.set(QStringLiteral("1500"));
    // Kept to compare the card's identity, not its content: a rebuilt card would be another object
    // even if it held the same values.
    const auto first = c->variationWidgets.at(0);
    // Setting the field's text is enough to rename the variations; no further call follows. The
    // combined title joins the new name and the display name, as in "Margherita (Small)", while
    // the plain title is the product name alone.
    c->productNameField.text.set(QStringLiteral("Margherita"));
    EXPECT_EQ(c->variationWidgets.at(0), first);
    EXPECT_EQ(c->variationWidgets.at(0)->priceField.text.value(), QStringLiteral("900"));
    EXPECT_EQ(c->variationWidgets.at(1)->priceField.text.value(), QStringLiteral("1500"));
    const auto& variants = c->product.variations.combinedVariants;
    ASSERT_GE(variants.size(), 2u);
    EXPECT_EQ(variants[0].combinedTitle, QStringLiteral("Margherita (Small)"));
    EXPECT_EQ(variants[1].combinedTitle, QStringLiteral("Margherita (Large)"));
    EXPECT_EQ(variants[1].title, QStringLiteral("Margherita"));
}

// Adds a MergeCase parameter to the fixture, so its SetUp and helpers serve each case of the table
// below.
class IngredientMerge : public ComponentPickers, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(IngredientMerge, TakesOnlyAConfirmedAnswerIntoTheListItNames)
{
    const MergeCase& row = GetParam();
    auto c = form(true, Product::empty());
    c->onProductTypeSelected(QStringLiteral("CP"));
    c->productNameField.text.set(QStringLiteral("Pizza"));
    c->setProductStructureMode(true);
    ASSERT_GE(c->variationWidgets.size(), 2u);
    // One ingredient on each side gives both lists something to lose. A confirmed answer replaces
    // the list instead of extending it: two picked ingredients leave 2, not 1 + 2 = 3.
    c->compositeProducts.set({ingredientOf("rm-flour", 100)});
    c->variationWidgets.at(1)->compositeProducts.set({ingredientOf("rm-flour", 300)});
    env->rawAnswer = row.answer;
    await(c->selectRawProducts(row.variationIndex));
    ASSERT_EQ(env->rawAsks.size(), 1u);
    EXPECT_EQ(env->rawAsks[0].selectedIndex, row.variationIndex);
    EXPECT_EQ(env->rawAsks[0].contextLabel, QString::fromUtf8(row.label));
    EXPECT_EQ(c->compositeProducts.size(), row.productIngredients);
    EXPECT_EQ(c->variationWidgets.at(1)->compositeProducts.size(), row.secondVariationIngredients);
}

// A variation's label joins the product name and the variation's display name; Medium is what the
// second variation is called here without the test naming it. The last argument turns each case's
// name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Answers, IngredientMerge,
    ::testing::Values(MergeCase{"ProductConfirmed", -1, std::vector{ingredientOf("a", 1), ingredientOf("b", 2)}, 2, 1, "Pizza"},
                      MergeCase{"ProductCancelled", -1, std::nullopt, 1, 1, "Pizza"},
                      MergeCase{"ProductEmptyAnswerIgnored", -1, std::vector<CompositeProductInfo>{}, 1, 1, "Pizza"},
                      MergeCase{"VariationConfirmed", 1,
                                std::vector{ingredientOf("a", 1), ingredientOf("b", 2), ingredientOf("c", 3)}, 1, 3,
                                "Pizza — Medium"},
                      MergeCase{"VariationCancelled", 1, std::nullopt, 1, 1, "Pizza — Medium"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComponentPickers, FormKeepsItsFixedItemsWhenThePickerIsCancelled)
{
    auto c = form(true, Product::empty());
    Product fries = Product::empty();
    fries.id = QStringLiteral("p-fries");
    c->fixedItems.set({fries});
    env->fixedAnswer = std::nullopt;
    await(c->selectFixedProducts());
    ASSERT_EQ(c->fixedItems.size(), 1u);
    Product burger = fries;
    burger.id = QStringLiteral("p-burger");
    // The answer becomes the new list in the picker's order. Fries was there before, yet burger
    // comes first and the size is 2, so nothing is appended to the old list.
    env->fixedAnswer = std::vector{burger, fries};
    await(c->selectFixedProducts());
    ASSERT_EQ(c->fixedItems.size(), 2u);
    EXPECT_EQ(c->fixedItems.at(0).id, QStringLiteral("p-burger"));
}

// The pickers' panel lines: one per chosen row in the row's order, each as the picker fills it;
// no rows, no lines.
struct PickerLines : CardPickerPopupView {
    using CardPickerPopupView::pickLines;
};

TEST(CardPickerLines, OneLinePerRowInOrderAsFilled)
{
    struct Row {
        QString id;
        int64_t quantity;
    };
    // Leaves the summary unset on purpose; the loop at the end checks that it stays empty.
    const auto fill = [](kit::PickLine& line, const Row& row) {
        line.key = row.id;
        line.title = row.id.toUpper();
        line.quantity = row.quantity;
    };
    const fw::RxList<Row> none;
    EXPECT_TRUE(PickerLines::pickLines(none, fill).empty());

    // The rows are sorted neither by key nor by quantity, so a function that sorted them would
    // fail the comparison.
    const fw::RxList<Row> rows(std::vector<Row>{{QStringLiteral("b"), 2}, {QStringLiteral("a"), 1}, {QStringLiteral("c"), 5}});
    const std::vector<kit::PickLine> lines = PickerLines::pickLines(rows, fill);
    ASSERT_EQ(lines.size(), 3u);
    const std::vector<std::pair<const char*, int64_t>> expected = {{"b", 2}, {"a", 1}, {"c", 5}};
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i].key, QString::fromLatin1(expected[i].first));
        EXPECT_EQ(lines[i].title, QString::fromLatin1(expected[i].first).toUpper());
        EXPECT_EQ(lines[i].quantity, expected[i].second);
        EXPECT_TRUE(lines[i].summary.isEmpty()) << "a field the fill leaves stays at its default";
    }
}

} // namespace
