// A deal's fixed items on their own page: which products and variants are offered, the quantities
// the deal's items preset, the tabs, and the items answered with their quantities.
#include "app/modules/product_editor/shared/controllers/select_fixed_products_controller.h"
#include "support/async.h"
#include "support/caught_toasts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace select_fixed_products_test {

// Drives SelectFixedProductsController without a screen: first its static filter offeredItems,
// then a loaded controller's boxes, tabs and Next, and last the picker setup built from it.
// catalogue() and the sub-category list in page() are data that several cases share, so a product
// added there changes several expectations. An item is known by its key: the product's id alone,
// or the id and the variant's id joined by an underscore, as in pizza_l. A controller from page()
// has already finished its read, while the naming case leaves the read to the picker's load.
Product product(const char* id, const char* type, const char* subCategory = "s-main")
{
    Product p = Product::empty();
    p.id = QString::fromLatin1(id);
    p.productName = QString::fromLatin1(id);
    p.productType = QString::fromLatin1(type);
    p.subCategory.id = QString::fromLatin1(subCategory);
    return p;
}

// An options variant carries one default-built group: m differs from the other pizza sizes in
// nothing else, and that alone keeps it from being offered.
CombinedVariant variant(const char* id, bool withOptions = false)
{
    CombinedVariant v;
    v.id = QString::fromLatin1(id);
    v.combinedTitle = QString::fromLatin1(id);
    if (withOptions)
        v.optionGroups.push_back(OptionGroup{});
    return v;
}

// The catalogue of every case: a plain burger, a pizza of three sizes one of which has options,
// a drink with options, a deal, the deal being edited, a raw material with a variant and an item
// of another type.
std::vector<Product> catalogue()
{
    Product pizza = product("pizza", "G", "s-pizza");
    pizza.variations.combinedVariants = {variant("s"), variant("m", true), variant("l")};
    Product drink = product("drink", "CP");
    drink.optionGroups.push_back(OptionGroup{});
    Product deal = product("meal-deal", "G");
    deal.fixedItems.push_back(product("burger", "G"));
    Product flour = product("flour", "RM", "s-raw");
    flour.variations.combinedVariants = {variant("kg")};
    // this-deal has no fixed items here, so only its id can keep it out, while meal-deal is left
    // out for what it holds. Apart from its name, gift differs from the plain burger in its type
    // alone, which makes it the check on the type filter.
    return {product("burger", "G"), pizza, drink, deal, product("this-deal", "G"), flour, product("gift", "X")};
}

QStringList keysOf(const std::vector<Product>& items)
{
    QStringList keys;
    for (const Product& item : items)
        keys << SelectFixedProductsController::itemKey(item);
    return keys;
}

// The given items become the deal's current ones, and loads set to false makes the catalogue read
// fail. The fetch is awaited before returning, so a caller can read items, tabs and quantities at
// once.
std::shared_ptr<SelectFixedProductsController> page(std::vector<Product> fixed, bool loads = true)
{
    Business business;
    business.id = QStringLiteral("biz-1");
    auto c = std::make_shared<SelectFixedProductsController>(
        [loads](QString) -> QCoro::Task<std::optional<std::vector<Product>>> {
            if (!loads)
                co_return std::nullopt;
            co_return catalogue();
        },
        [](QString) -> QCoro::Task<std::vector<SubCategory>> {
            // s-empty has no product, so it must give no tab. The order here also differs from the
            // catalogue's, where the burger of s-main comes first and the flour of s-raw near the
            // end, so tabs ordered by first appearance among the products would fail the tab
            // check.
            SubCategory raw, main, pizza, empty;
            raw.id = QStringLiteral("s-raw");
            raw.name = QStringLiteral("Raw");
            empty.id = QStringLiteral("s-empty");
            empty.name = QStringLiteral("Nothing here");
            main.id = QStringLiteral("s-main");
            main.name = QStringLiteral("Main");
            pizza.id = QStringLiteral("s-pizza");
            pizza.name = QStringLiteral("Pizza");
            co_return std::vector<SubCategory>{raw, empty, main, pizza};
        },
        business, std::move(fixed), QStringLiteral(" this-deal "));
    testsupport::await(c->fetchDataFromServer());
    return c;
}

TEST(SelectFixedProducts, OffersSellableVariantsAndWholeItemsButNoOptionsDealsOrTheDealItself)
{
    // Seven products come down to four keys: burger stays whole, pizza splits into s and l because
    // m has options, flour gives its one variant, and drink, meal-deal, this-deal and gift drop
    // out.
    EXPECT_EQ(keysOf(SelectFixedProductsController::offeredItems(catalogue(), QStringLiteral("this-deal"))),
              (QStringList{"burger", "pizza_s", "pizza_l", "flour_kg"}));
    EXPECT_EQ(keysOf(SelectFixedProductsController::offeredItems(catalogue(), QString())),
              (QStringList{"burger", "pizza_s", "pizza_l", "this-deal", "flour_kg"}))
        << "without a deal to leave out every plain product is offered";
    for (const Product& item : SelectFixedProductsController::offeredItems(catalogue(), {})) {
        EXPECT_EQ(item.selectedQuantity.value(), 0);
        if (item.productType != QLatin1String("RM") && item.hasCatalogVariations()) {
            EXPECT_EQ(item.variations.combinedVariants.size(), 1u) << "a variant item holds its own variant only";
        }
    }
}

TEST(SelectFixedProducts, TheDealsItemsPresetTheBoxesAndTheTabsAreTheUsedSubCategories)
{
    Product burger = product("burger", "G");
    burger.selectedQuantity.set(2);
    Product large = product("pizza", "G", "s-pizza");
    large.variations.combinedVariants = {variant("l")};
    large.variations.combinedVariants.front().selectedQuantity.set(3);
    Product wholePizza = product("pizza", "G", "s-pizza"); // no variant: matches no size
    wholePizza.selectedQuantity.set(5);
    // The whole pizza comes before the large one, so a lookup by product id alone would meet its 5
    // first. That 5 must show nowhere: pizza_s stays blank and pizza_l takes the 3 of its own
    // variant.
    auto c = page({burger, wholePizza, large});
    const struct {
        const char* key;
        const char* shown;
    } rows[] = {{"burger", "2"}, {"pizza_s", ""}, {"pizza_l", "3"}, {"flour_kg", ""}};
    for (const auto& row : rows)
        EXPECT_EQ(c->quantityText(QString::fromLatin1(row.key)), QString::fromLatin1(row.shown)) << row.key;
    QStringList tabs;
    for (const SubCategory& s : c->tabs())
        tabs << s.id;
    EXPECT_EQ(tabs, (QStringList{"AllSubCategories", "s-raw", "s-main", "s-pizza"})) << "the business's order, used ones only";
    EXPECT_EQ(keysOf(c->itemsOf(QStringLiteral("s-pizza"))), (QStringList{"pizza_s", "pizza_l"}));
}

TEST(SelectFixedProducts, NextAnswersTheItemsWithTheirQuantitiesOrRefusesNone)
{
    auto c = page({});
    std::vector<std::optional<std::vector<Product>>> answers;
    // The outer vector counts how often the page closed, and the inner optional separates a list
    // of items from a close without one.
    c->close = [&answers](std::optional<std::vector<Product>> chosen) { answers.push_back(std::move(chosen)); };
    {
        testsupport::CaughtToasts toasts;
        EXPECT_FALSE(c->handleNextClick());
        EXPECT_EQ(toasts.caught, QStringList{QStringLiteral("Please select product and then proceed")});
        EXPECT_TRUE(answers.empty());
    }
    // setQuantity returns the text the box should now show: letters are dropped, so 4x becomes 4.
    // The pizza is filled in before the burger, yet the answer below lists the burger first, so
    // typing order does not decide.
    EXPECT_EQ(c->setQuantity(QStringLiteral("pizza_l"), QStringLiteral("4x")), QStringLiteral("4"));
    EXPECT_EQ(c->setQuantity(QStringLiteral("burger"), QStringLiteral("1")), QStringLiteral("1"));
    // The twelve-digit number is refused whole rather than cut or capped, and the returned text is
    // the 1 from the call before.
    EXPECT_EQ(c->setQuantity(QStringLiteral("burger"), QStringLiteral("112233445556")), QStringLiteral("1"))
        << "past the largest quantity the box keeps what it held";
    // A typed 0 is kept and shown, but flour_kg must then be missing from the answer.
    EXPECT_EQ(c->setQuantity(QStringLiteral("flour_kg"), QStringLiteral("0")), QStringLiteral("0"));
    ASSERT_TRUE(c->handleNextClick());
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_TRUE(answers[0]);
    const std::vector<Product>& chosen = *answers[0];
    ASSERT_EQ(chosen.size(), 2u) << "in the order of All; a box at 0 is no item";
    EXPECT_EQ(chosen[0].id, QStringLiteral("burger"));
    EXPECT_EQ(chosen[0].selectedQuantity.value(), 1);
    EXPECT_EQ(chosen[1].id, QStringLiteral("pizza"));
    EXPECT_EQ(chosen[1].selectedQuantity.value(), 0) << "a size's quantity is on its variant";
    ASSERT_EQ(chosen[1].variations.combinedVariants.size(), 1u);
    EXPECT_EQ(chosen[1].variations.combinedVariants[0].id, QStringLiteral("l"));
    EXPECT_EQ(chosen[1].variations.combinedVariants[0].selectedQuantity.value(), 4);
}

TEST(SelectFixedProducts, ARowIsNamedAndPricedByItsVariantAndFoundByItsProductsName)
{
    std::vector<Product> products = catalogue();
    for (Product& p : products) {
        // With each product at 450, a row priced 900 or 1800 can only have taken its variant's
        // price.
        p.sellingPrice = 450;
        // The row's picture is the product's first one, a variant item's too; none is the no-picture mark.
        if (p.id == QLatin1String("burger"))
            p.imageUrls = {QStringLiteral("https://cdn.example/burger-1.png"), QStringLiteral("https://cdn.example/burger-2.png")};
        else if (p.id == QLatin1String("pizza"))
            p.imageUrls = {QStringLiteral("https://cdn.example/pizza.png")};
        for (CombinedVariant& v : p.variations.combinedVariants) {
            v.combinedTitle = p.id + QLatin1Char('(') + v.id + QLatin1Char(')');
            v.price = v.id == QLatin1String("l") ? 1800 : 900;
        }
    }
    Business business;
    business.id = QStringLiteral("biz-1");
    // Built directly and not through page(), whose catalogue lacks these prices and pictures.
    // Nothing is fetched here: the picker's load below does the read. The business has no
    // sub-categories, and the rows must still appear under All.
    auto c = std::make_shared<SelectFixedProductsController>(
        [products](QString) -> QCoro::Task<std::optional<std::vector<Product>>> { co_return products; },
        [](QString) -> QCoro::Task<std::vector<SubCategory>> { co_return {}; }, business, std::vector<Product>{},
        QStringLiteral("this-deal"));
    const kit::PickSetup setup = SelectFixedProductsController::pick(c);
    const std::optional<kit::PickLoad> loaded = testsupport::await(setup.load(QString(), QuantityPickerController::kAllId));
    ASSERT_TRUE(loaded);
    const kit::PickLoad& load = *loaded;
    const struct {
        const char* key;
        const char* title;
        const char* price;
        const char* picture;
    } rows[] = {{"burger", "burger", "Rs. 450", "https://cdn.example/burger-1.png"},
                {"pizza_s", "pizza(s)", "Rs. 900", "https://cdn.example/pizza.png"},
                {"pizza_l", "pizza(l)", "Rs. 1800", "https://cdn.example/pizza.png"},
                {"flour_kg", "flour(kg)", "Rs. 900", ""}};
    ASSERT_EQ(load.rows.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(load.rows[i].key, QString::fromLatin1(rows[i].key));
        EXPECT_EQ(load.rows[i].title, QString::fromLatin1(rows[i].title)) << rows[i].key;
        EXPECT_EQ(load.rows[i].subtitle, QString::fromLatin1(rows[i].price)) << rows[i].key;
        // For the flour the picture is present but empty, which is not the same as a row without a
        // picture value.
        EXPECT_EQ(load.rows[i].picture, std::optional<QString>(QString::fromLatin1(rows[i].picture))) << rows[i].key;
        EXPECT_TRUE(load.rows[i].twoLineTitle) << "the name may take two lines over its price: " << rows[i].key;
    }
    ASSERT_TRUE(setup.matches);
    // PIZ finds pizza_l whatever the case. The queries (l) and kg occur in the titles pizza(l) and
    // flour(kg) and still find nothing, because the product's own name is what is searched.
    const struct {
        const char* query;
        const char* key;
        bool found;
    } searches[] = {{"PIZ", "pizza_l", true}, {"(l)", "pizza_l", false}, {"kg", "flour_kg", false},
                    {"flo", "flour_kg", true}, {"zza", "burger", false}};
    for (const auto& s : searches) {
        const auto row = std::find_if(load.rows.begin(), load.rows.end(),
                                      [&s](const kit::ChoiceRow& r) { return r.key == QLatin1String(s.key); });
        ASSERT_NE(row, load.rows.end());
        EXPECT_EQ(setup.matches(*row, QString::fromLatin1(s.query)), s.found) << s.query << " on " << s.key;
    }
}

// A catalogue that cannot be read offers nothing, and the picker says the read failed rather than
// showing "No Record Found" as if the business had no products.
TEST(SelectFixedProducts, AFailedReadOffersNothingAndSaysSo)
{
    auto c = page({}, false);
    EXPECT_TRUE(c->items().empty());
    EXPECT_TRUE(c->tabs().empty());
    testsupport::CaughtToasts toasts;
    EXPECT_FALSE(c->handleNextClick());
    EXPECT_EQ(toasts.caught, QStringList{QStringLiteral("Please select product and then proceed")});

    const kit::PickSetup setup = SelectFixedProductsController::pick(c);
    // The picker's load reads again and fails again. The failure arrives as an error text inside a
    // loaded value, not as a missing value, so the picker has something to say.
    const std::optional<kit::PickLoad> loaded = testsupport::await(setup.load(QString(), QuantityPickerController::kAllId));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->error, std::optional<QString>(QStringLiteral("Something went wrong. Please try again.")));
    EXPECT_TRUE(loaded->rows.empty());
}

} // namespace select_fixed_products_test
