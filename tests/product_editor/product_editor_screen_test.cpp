// The product form and the option-group editor on screen: what each product type shows, Save
// from the app bar, and the editor's catalogue, chips and items.
#include "product_editor/product_form_fixture.h"

#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/cards/pair_grid_layout.h"
#include "app/custom_widgets/cards/section_card.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/controls/hover_close_button.h"
#include "app/custom_widgets/controls/segment_chip.h"
#include "app/custom_widgets/controls/selection_controls.h"
#include "app/theme/app_colors.h"
#include "app/custom_widgets/controls/switch_tile.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "app/custom_widgets/images/image_drop_zone.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/custom_widgets/visuals/shimmer.h"
#include "app/theme/custom_font_style.h"
#include "app/core/utils/business_date_time.h"
#include "app/modules/product_editor/web/views/add_update_option_group_with_items_web_view.h"
#include "app/modules/product_editor/web/views/create_update_product_web_view.h"
#include "app/modules/product_editor/web/views/option_item_popup.h"
#include "app/modules/product_editor/shared/controllers/add_update_option_group_with_items_web_controller.h"
#include "app/modules/options/options_feature.h"
#include "app/routes/app_pages.h"
#include "framework/animation.h"
#include "framework/async.h"
#include "support/caught_toasts.h"
#include "support/screen_fixture.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMimeData>
#include <QtCore/QPropertyAnimation>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtGui/QCursor>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QEnterEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTableView>

#include <QtCore/QPropertyAnimation>

#include <gtest/gtest.h>

#include <functional>

using namespace producttest;

namespace {

struct MemoryCatalogue final : OptionGroupCatalogue {
    std::vector<Product> all;
    QCoro::Task<std::optional<std::vector<Product>>> products(QString) override { co_return std::optional(all); }
};

Product catalogueItem(const char* id, const char* name, const char* type, int64_t price)
{
    Product p = Product::empty();
    p.id = QString::fromLatin1(id);
    p.productName = QString::fromUtf8(name);
    p.productType = QString::fromLatin1(type);
    p.sellingPrice = price;
    p.code = QStringLiteral("C-") + p.id.toUpper();
    return p;
}

class ProductEditorScreen : public testsupport::ScreenTest {
protected:
    std::shared_ptr<CreateUpdateProductWebController> open(bool isCreate, Product product)
    {
        // The type and status drop-downs list their choices on the option-list screen.
        if (!optionsInstalled) {
            AppPages::install(navigator().routes(), {optionsFeature()});
            optionsInstalled = true;
        }
        business = Business::empty(BusinessConfigDefaults::builtIn());
        business.id = QStringLiteral("b1");
        auto c = std::make_shared<CreateUpdateProductWebController>(
            env, CreateUpdateProductWebController::Args{isCreate, std::move(product), business});
        c->setValues();
        page = showPage([c] { return new CreateUpdateProductWebView(c, false); });
        settle();
        return c;
    }

    // The option-group editor's items table, as the user sees it.
    QTableView* itemsTableView()
    {
        auto* box = find<QWidget>(QStringLiteral("optionItemsTable"));
        return box ? box->findChild<QTableView*>() : nullptr;
    }

    // Chooses `id` in a drop-down field of the form as a user does: a tap, the row, Select.
    void choose(const QString& field, const QString& id)
    {
        click(field + QStringLiteral("Input"));
        settle();
        click(QStringLiteral("selectOptionRow_") + id);
        click(QStringLiteral("selectOptionButton"));
        settle(std::chrono::milliseconds(400));
    }

    std::shared_ptr<RecordingEnvironment> env = std::make_shared<RecordingEnvironment>();
    Business business;
    bool optionsInstalled = false;
    QWidget* page = nullptr; // the form open()ed last
};

TEST_F(ProductEditorScreen, EachProductTypeShowsItsSections)
{
    Product tea = Product::empty();
    tea.id = QStringLiteral("p1");
    tea.productName = QStringLiteral("Masala Tea");
    tea.productType = QStringLiteral("G");
    tea.status = QStringLiteral("01");
    tea.subCategory.name = QStringLiteral("Hot drinks");
    tea.description = QStringLiteral("Strong tea brewed with milk, cardamom and ginger.");
    tea.sellingPrice = 120;
    tea.originalPrice = 150;
    tea.code = QStringLiteral("TEA-01");
    tea.taxApplied = true;
    tea.optionGroups = {group("g1", "Add-ons", {option("o1", "Extra ginger", 20), option("o2", "Honey", 40)})};
    auto c = open(false, tea);
    EXPECT_TRUE(find<QWidget>(QStringLiteral("productPriceField"))->isVisible());
    EXPECT_EQ(find<QLabel>(QStringLiteral("productDiscountPercent"))->text(), QStringLiteral("20%"));
    screenshot(QStringLiteral("product_editor_general"), find<QWidget>(QStringLiteral("productFormBody")));

    // A composite with variations: the cards replace the product price, each with its ingredients.
    choose(QStringLiteral("productTypeField"), QStringLiteral("CP"));
    ASSERT_EQ(c->product.productType, QStringLiteral("CP"));
    c->productNameField.text.set(QStringLiteral("Pizza"));
    c->onSubCategoryPicked(namedSubCategory(QStringLiteral("Pizza")));
    c->productDescriptionField.text.set(QStringLiteral("Hand-stretched dough, tomato sauce and mozzarella."));
    c->productOptionGroups.clear();
    c->isCreate = true;
    click(QStringLiteral("structureVariation"));
    settle();
    ASSERT_EQ(c->variationWidgets.size(), 3u);
    const char* prices[] = {"800", "1200", "1600"};
    for (size_t i = 0; i < 3; ++i) {
        c->variationWidgets.at(i)->priceField.text.set(QString::fromLatin1(prices[i]));
        CompositeProductInfo flour;
        flour.productName = QStringLiteral("Flour");
        flour.quantity = int64_t(200 + 100 * i);
        c->variationWidgets.at(i)->compositeProducts.set({flour});
    }
    c->mergeOptionGroup(1, std::nullopt, group("g2", "Crust", {option("o3", "Thin", 0), option("o4", "Stuffed", 250)}));
    settle();
    EXPECT_FALSE(find<QWidget>(QStringLiteral("productPriceField"))->isVisible());
    EXPECT_NE(find<QWidget>(QStringLiteral("variation2Price")), nullptr);
    screenshot(QStringLiteral("product_editor_composite_variations"), find<QWidget>(QStringLiteral("productFormBody")));

    // A raw material (a stored one opens in this mode; the form offers no chip to turn a menu item
    // into one): simple structure, its own switch, no settings.
    c->onProductTypeSelected(QStringLiteral("RM"));
    c->productNameField.text.set(QStringLiteral("Flour"));
    c->onSubCategoryPicked(namedSubCategory(QStringLiteral("Dry goods")));
    c->productDescriptionField.text.set(QStringLiteral("Wheat flour, 50 kg sacks."));
    c->productPriceField.text.set(QStringLiteral("90"));
    settle();
    EXPECT_FALSE(c->cbDoesProductContainVariation.value());
    EXPECT_FALSE(find<QWidget>(QStringLiteral("structureSimple"))->isVisible());
    screenshot(QStringLiteral("product_editor_raw_material"), find<QWidget>(QStringLiteral("productFormBody")));
}

// What the form shows in each situation: the type and structure of the product, a reservation
// deal, and a stored raw material, whose section takes the place of every editing card.
TEST_F(ProductEditorScreen, EachSituationShowsTheBlocksItGives)
{
    env->admin = true;
    env->inventory = true;
    enum Situation { gSimple, gVariation, cpSimple, cpVariation, rawMaterial, reservation };
    const char* names[] = {"saveProductButton",    "structureSimple",        "📝 Basic details",  "productTypeField",
                           "productStatusField",   "productPriceField",      "productCodeField",  "productLowInventoryAlertField",
                           "🧩 Product configuration", "fixedItemsSwitch",   "addVariationButton", "selectRawMaterialsButton",
                           "productOptionGroupsCard", "⚙️ Settings",          "settingTaxApplied", "📅 Reservation",
                           "timeDealSwitch",       "rawMaterialsSection"};
    const struct {
        const char* what;
        Situation situation;
        std::vector<bool> shown; // in the order of `names`
    } cases[] = {
        {"general, simple", gSimple, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 1, 1, 0, 1, 0}},
        {"general, variations", gVariation, {1, 1, 1, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0, 1, 1, 0, 1, 0}},
        {"composite, simple", cpSimple, {1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 0, 1, 0}},
        {"composite, variations", cpVariation, {1, 1, 1, 1, 1, 0, 0, 0, 1, 0, 1, 0, 0, 1, 1, 0, 1, 0}},
        {"stored raw material", rawMaterial, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
        {"reservation deal", reservation, {1, 0, 1, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 1, 0, 1, 0, 0}},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.what);
        Product p = Product::empty();
        p.id = QStringLiteral("p1");
        p.productName = QStringLiteral("Tea");
        p.productType = t.situation == cpSimple || t.situation == cpVariation ? QStringLiteral("CP")
            : t.situation == rawMaterial                                       ? QStringLiteral("RM")
                                                                               : QStringLiteral("G");
        if (t.situation == gVariation || t.situation == cpVariation) {
            CombinedVariant v;
            v.id = QStringLiteral("v1");
            v.combinedTitle = QStringLiteral("Size(Small)");
            v.displayName = QStringLiteral("Small");
            v.price = 100;
            p.variations.combinedVariants.push_back(v);
        }
        auto c = open(false, p);
        if (t.situation == reservation) {
            ASSERT_TRUE(c->setFormMode(true));
            settle();
        }
        for (size_t i = 0; i < std::size(names); ++i) {
            const QString name = QString::fromUtf8(names[i]);
            // A block built only where it is shown (the variations' link) counts as hidden when absent.
            auto* w = page->findChild<QWidget*>(name);
            EXPECT_EQ(w && w->isVisible(), bool(t.shown[i])) << names[i];
        }
        // The type field is built in every situation, shown or not.
        EXPECT_NE(page->findChild<QWidget*>(QStringLiteral("productTypeField")), nullptr);
        if (t.situation == rawMaterial) {
            EXPECT_EQ(c->productTypeField.text.value(), QStringLiteral("Raw Material")) << "kept in the hidden field";
            screenshot(QStringLiteral("product_editor_stored_raw_material"));
        }
        if (t.situation == reservation) {
            EXPECT_EQ(c->product.productType, QStringLiteral("G"));
        }
    }
}

// The basic details read as the form gives them: the type drop-down offers General and Composite
// Product only, the status its two labels, the structure buttons Simple and Variation, and the
// ingredients block its heading, line, link and empty text; choosing a type or status through its
// drop-down sets the product's code.
TEST_F(ProductEditorScreen, TheBasicDetailsOfferTheirChoicesAndTexts)
{
    env->admin = true;
    Product p = Product::empty();
    p.status = QStringLiteral("02");
    auto c = open(true, p);
    EXPECT_EQ(c->productTypeField.text.value(), QStringLiteral("General"));
    EXPECT_EQ(c->productStatusField.text.value(), QStringLiteral("In Active"));
    EXPECT_EQ(find<QPushButton>(QStringLiteral("structureSimple"))->text(), QStringLiteral("Simple"));
    EXPECT_EQ(find<QPushButton>(QStringLiteral("structureVariation"))->text(), QStringLiteral("Variation"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("productCodeFieldInput"))->placeholderText(), QStringLiteral("Enter product code"));

    click(QStringLiteral("productTypeFieldInput"));
    settle();
    QStringList offered;
    for (QWidget* row : window()->findChildren<QWidget*>())
        if (row->objectName().startsWith(QStringLiteral("selectOptionRow_")) && row->isVisible())
            offered << row->objectName().mid(16);
    EXPECT_EQ(offered, (QStringList{QStringLiteral("G"), QStringLiteral("CP")}));
    screenshot(QStringLiteral("product_editor_type_choices"));
    click(QStringLiteral("selectOptionRow_CP"));
    click(QStringLiteral("selectOptionButton"));
    settle(std::chrono::milliseconds(400));
    EXPECT_EQ(c->product.productType, QStringLiteral("CP"));
    EXPECT_EQ(c->productTypeField.text.value(), QStringLiteral("Composite Product"));

    choose(QStringLiteral("productStatusField"), QStringLiteral("01"));
    EXPECT_EQ(c->product.status, QStringLiteral("01"));
    EXPECT_EQ(c->productStatusField.text.value(), QStringLiteral("Active"));

    auto* box = find<QWidget>(QStringLiteral("selectRawMaterialsButton"))->parentWidget();
    QStringList texts;
    for (QLabel* l : box->findChildren<QLabel*>())
        if (l->isVisible())
            texts << l->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("🧪 Ingredients")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Add ingredients or products that make up this item.")));
    EXPECT_TRUE(texts.contains(QStringLiteral("No items added. Click above to add.")));
    EXPECT_EQ(find<QPushButton>(QStringLiteral("selectRawMaterialsButton"))->text(), QStringLiteral("Add items"));
    screenshot(QStringLiteral("product_editor_composite_basic_details"), find<QWidget>(QStringLiteral("productFormBody")));

    // Product or reservation: a bordered box with its label and two radio-style options.
    auto* modes = find<QWidget>(QStringLiteral("productModeSwitch"));
    ASSERT_NE(modes, nullptr);
    QStringList modeTexts;
    for (QLabel* l : modes->findChildren<QLabel*>())
        modeTexts << l->text();
    EXPECT_EQ(modeTexts, (QStringList{QStringLiteral("Configuration"), QStringLiteral("Product"), QStringLiteral("Reservation")}));
    auto marked = [&](const char* option) {
        auto* mark = find<QWidget>(QString::fromLatin1(option))->findChild<CustomRadioSelection*>();
        return mark && mark->selected();
    };
    EXPECT_TRUE(marked("modeChip_product"));
    EXPECT_FALSE(marked("modeChip_reservation"));
    click(QStringLiteral("modeChip_reservation"));
    EXPECT_TRUE(c->isReservationForm.value());
    EXPECT_TRUE(marked("modeChip_reservation"));
    EXPECT_FALSE(marked("modeChip_product"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("modeChip_reservationText"))->palette().color(QPalette::WindowText), AppColors::primary());
}

// The product code stands in the price-and-code block whatever the rules say of its availability;
// the rule decides only whether it must be filled. A product in sizes has its codes on its cards.
TEST_F(ProductEditorScreen, TheProductCodeIsOfferedWhateverItsAvailabilityRuleSays)
{
    const struct {
        const char* name;
        std::optional<bool> available;
        std::optional<bool> required;
        bool refusedEmpty;
    } rows[] = {{"no rule", std::nullopt, std::nullopt, false},
                {"available", true, false, false},
                {"switched off", false, false, false},
                {"switched off but required", false, true, true}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        env->rules.remove(QStringLiteral("PRODUCTS_FILED_CODE"));
        if (r.available || r.required)
            env->rules[QStringLiteral("PRODUCTS_FILED_CODE")] = {r.available, r.required};
        auto c = open(true, Product::empty());
        auto* code = find<QWidget>(QStringLiteral("productCodeField"));
        ASSERT_NE(code, nullptr);
        EXPECT_TRUE(code->isVisible());
        c->productCodeField.text.set({});
        EXPECT_EQ(c->productCodeField.validate(), !r.refusedEmpty);
        click(QStringLiteral("structureVariation"));
        settle();
        EXPECT_FALSE(code->isVisible()) << "a product in sizes";
    }
}

// The number fields take digits only, up to the largest the form keeps: a letter, a point or a
// minus empties the field, a digit past the largest is refused and the text kept.
TEST_F(ProductEditorScreen, TheNumberFieldsTakeDigitsUpToTheLargest)
{
    env->inventory = true;
    env->rules[QStringLiteral("PRODUCTS_FILED_BARCODE")].isAvailable = true;
    auto c = open(true, Product::empty());
    const struct {
        const char* input;
        fw::FormField* field;
    } fields[] = {{"productPriceFieldInput", &c->productPriceField},
                  {"productOriginalPriceFieldInput", &c->productOriginalPriceField},
                  {"productBarCodeFieldInput", &c->productBarCodeField},
                  {"productLowInventoryAlertFieldInput", &c->productLowInventoryAlertField}};
    const struct {
        const char* typed;
        const char* kept;
    } typing[] = {{"120", "120"}, {"12a", ""}, {"-5", "5"}, {"12.5", "5"}, {"1122334455559", "112233445555"},
                  {"112233445556", "11223344555"}};
    for (const auto& f : fields) {
        for (const auto& t : typing) {
            SCOPED_TRACE(std::string(f.input) + " typed " + t.typed);
            f.field->text.set({});
            settle();
            type(QString::fromLatin1(f.input), QString::fromLatin1(t.typed));
            EXPECT_EQ(f.field->text.value(), QString::fromLatin1(t.kept));
        }
    }
    // The code stops at 120 characters.
    type(QStringLiteral("productCodeFieldInput"), QString(125, QLatin1Char('x')));
    EXPECT_EQ(c->productCodeField.text.value().size(), 120);
}

// Until the product is in its fields the form says it is loading, and no more once it is.
TEST_F(ProductEditorScreen, TheFormSaysItIsLoadingUntilTheProductIsIn)
{
    business = Business::empty(BusinessConfigDefaults::builtIn());
    business.id = QStringLiteral("b1");
    auto c = std::make_shared<CreateUpdateProductWebController>(
        env, CreateUpdateProductWebController::Args{true, Product::empty(), business});
    c->isFormReady.set(false);
    showPage([c] { return new CreateUpdateProductWebView(c, false); });
    settle();
    auto* loading = find<QWidget>(QStringLiteral("productFormLoading"));
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(loading->isVisible());
    bool said = false;
    for (QLabel* l : loading->findChildren<QLabel*>())
        said = said || l->text() == QStringLiteral("Loading product form…");
    EXPECT_TRUE(said);
    EXPECT_FALSE(find<QWidget>(QStringLiteral("productFormBody"))->isEnabled()) << "no input while loading";
    c->setValues();
    settle();
    EXPECT_FALSE(loading->isVisible());
    EXPECT_TRUE(find<QWidget>(QStringLiteral("productFormBody"))->isEnabled());
}

// A product with sizes may carry groups of its own, as the demo's pizza does (crust and toppings
// for every size): the form shows them in the add-on section instead of hiding them, and hides
// the section again once none is left.
TEST_F(ProductEditorScreen, AProductWithSizesShowsTheGroupsItCarriesItself)
{
    auto sized = [](const char* type, std::vector<OptionGroup> groups, bool sizes) {
        Product p = Product::empty();
        p.id = QStringLiteral("p8");
        p.productName = QStringLiteral("Margherita");
        p.productType = QString::fromLatin1(type);
        p.subCategory.name = QStringLiteral("Pizza");
        p.sellingPrice = 900;
        if (sizes) {
            for (const auto& [title, price] : {std::pair{"Small", 900}, std::pair{"Large", 1800}}) {
                CombinedVariant v;
                v.id = QStringLiteral("v-") + QString::fromLatin1(title);
                v.combinedTitle = QStringLiteral("Size(%1)").arg(QString::fromLatin1(title));
                v.displayName = QString::fromLatin1(title);
                v.price = price;
                p.variations.combinedVariants.push_back(v);
            }
        }
        p.optionGroups = std::move(groups);
        return p;
    };
    const std::vector<OptionGroup> pizzaGroups = {
        group("og-crust", "Crust", {option("thin", "Thin", 0), option("stuffed", "Stuffed", 250)}),
        group("og-toppings", "Extra toppings", {option("cheese", "Extra cheese", 150)})};
    const struct {
        const char* name;
        const char* type;
        bool sizes;
        std::vector<OptionGroup> groups;
        bool section;
        QStringList titles;
    } cases[] = {
        {"general, one size, no group", "G", false, {}, true, {}},
        {"general, sizes, no group", "G", true, {}, false, {}},
        {"general, sizes, two groups", "G", true, pizzaGroups, true, {QStringLiteral("Crust"), QStringLiteral("Extra toppings")}},
        {"composite, sizes, one group", "CP", true, {pizzaGroups[1]}, true, {QStringLiteral("Extra toppings")}},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        auto c = open(false, sized(t.type, t.groups, t.sizes));
        ASSERT_EQ(c->cbDoesProductContainVariation.value(), t.sizes);
        auto* section = find<QWidget>(QStringLiteral("productOptionGroupsCard"));
        ASSERT_NE(section, nullptr);
        EXPECT_EQ(section->isVisible(), t.section);
        for (int i = 0; i < int(t.titles.size()); ++i) {
            auto* title = find<QWidget>(QStringLiteral("optionGroupCard_-1_%1Title").arg(i));
            ASSERT_NE(title, nullptr) << i;
            EXPECT_TRUE(title->isVisible()) << i;
            QString shownTitle = QStringLiteral("<none>");
            if (auto* label = qobject_cast<QLabel*>(title)) {
                shownTitle = label->text();
            } else if (auto* text = dynamic_cast<CustomText*>(title)) {
                shownTitle = text->shownText();
            }
            EXPECT_EQ(shownTitle, t.titles[i]);
        }
        EXPECT_EQ(window()->findChild<QWidget*>(QStringLiteral("optionGroupCard_-1_%1").arg(t.titles.size())), nullptr);
        if (t.sizes && !t.groups.empty()) {
            if (t.titles.size() == 2) {
                screenshot(QStringLiteral("product_editor_sizes_with_own_groups"), find<QWidget>(QStringLiteral("productFormBody")));
            }
            for (const OptionGroup& g : t.groups)
                c->deleteOptionGroupDirectly(-1, g.id);
            settle();
            EXPECT_FALSE(section->isVisible()) << "no group left to show";
        }
    }
}

// The words of the fixed-items block and of a raw material's sell-on-its-own card: the link keeps
// its words whatever the list holds, the empty list says how to fill it.
TEST_F(ProductEditorScreen, TheFixedItemsAndSellOnItsOwnCardsSayWhatTheyDo)
{
    auto texts = [this](const QString& name) {
        QStringList out;
        if (auto* w = find<QWidget>(name)) {
            for (auto* child : w->findChildren<QWidget*>()) {
                if (auto* t = dynamic_cast<CustomText*>(child)) {
                    out << t->shownText();
                }
            }
        }
        return out;
    };
    Product deal = Product::empty();
    deal.id = QStringLiteral("p1");
    deal.productName = QStringLiteral("Family Deal");
    deal.productType = QStringLiteral("G");
    deal.subCategory.name = QStringLiteral("Deals");
    deal.sellingPrice = 1500;
    auto c = open(false, deal);
    EXPECT_EQ(texts(QStringLiteral("fixedItemsSwitch")).join(QLatin1Char('|')).toStdString(),
              "📦 Does product contain fixed items?|Items always included (e.g. sides, drinks).");
    EXPECT_FALSE(find<QWidget>(QStringLiteral("selectFixedItemsButton"))->isVisible());
    const struct {
        const char* name;
        std::vector<Product> items;
        bool emptyShown;
    } cases[] = {
        {"no item yet", {}, true},
        {"one item", {catalogueItem("burger", "Burger", "G", 650)}, false},
    };
    c->onProductContainFixedItemsChanged(true);
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        c->fixedItems.set(t.items);
        settle();
        auto* link = find<QPushButton>(QStringLiteral("selectFixedItemsButton"));
        ASSERT_NE(link, nullptr);
        EXPECT_TRUE(link->isVisible());
        EXPECT_EQ(link->text(), QStringLiteral("Add Fixed Items"));
        // The items unfold inside the switch's own card.
        EXPECT_TRUE(find<QWidget>(QStringLiteral("fixedItemsCard"))->isAncestorOf(link));
        EXPECT_FALSE(link->icon().isNull());
        EXPECT_EQ(find<QWidget>(QStringLiteral("fixedItemsEmpty"))->isVisible(), t.emptyShown);
        EXPECT_EQ(find<QLabel>(QStringLiteral("fixedItemsEmptyText"))->text(), QStringLiteral("No items added. Click above to add."));
    }
    c->fixedItems.set({});
    settle();
    screenshot(QStringLiteral("product_editor_fixed_items_block"), find<QWidget>(QStringLiteral("productFormBody")));

    c->onProductTypeSelected(QStringLiteral("RM"));
    settle();
    EXPECT_EQ(texts(QStringLiteral("sellAsIndividualSwitch")).join(QLatin1Char('|')).toStdString(),
              "Want to sell as individual product?|Sell as separate item in orders.");
}

// A variation card: its title with an arrow telling whether it is open, a delete button only while
// another variation would remain, and its rows: names, then prices with their discount (when the
// form shows prices) and the availability, then the product code whatever the settings say.
TEST_F(ProductEditorScreen, AVariationCardHeadsItsRowsAsTheFormSettingsSay)
{
    // Whether a widget of that name is shown (the pages opened before are hidden).
    auto shownHere = [this](const QString& name) {
        const auto all = window()->findChildren<QWidget*>(name);
        return std::any_of(all.begin(), all.end(), [](const QWidget* w) { return w->isVisible(); });
    };
    const struct {
        const char* name;
        int variations;
        std::optional<bool> prices; // the price rule's availability; none: the rule is absent
        bool pricesShown;
        std::optional<bool> description; // the same for the description's rule
        bool descriptionShown;
    } cases[] = {
        {"one variation, prices on", 1, true, true, true, true},
        {"two variations, prices on", 2, true, true, true, true},
        {"prices off, no description rule", 2, false, false, std::nullopt, false},
        {"no price rule, description off", 2, std::nullopt, false, false, false},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        env = std::make_shared<RecordingEnvironment>();
        if (t.prices) {
            env->rules[QStringLiteral("PRODUCT_VARIATION_FILED_PRICE")] = {*t.prices, false};
        } else {
            env->rules.remove(QStringLiteral("PRODUCT_VARIATION_FILED_PRICE"));
        }
        if (t.description) {
            env->rules[QStringLiteral("PRODUCT_VARIATION_FILED_DESCRIPTION")] = {*t.description, false};
        } else {
            env->rules.remove(QStringLiteral("PRODUCT_VARIATION_FILED_DESCRIPTION"));
        }
        env->rules[QStringLiteral("PRODUCT_VARIATION_FILED_PRODUCT_CODE")] = {false, false};
        Product pizza = Product::empty();
        pizza.id = QStringLiteral("p9");
        pizza.productName = QStringLiteral("Pizza");
        pizza.productType = QStringLiteral("G");
        pizza.subCategory.name = QStringLiteral("Pizza");
        for (int v = 0; v < t.variations; ++v) {
            CombinedVariant variant;
            variant.id = QStringLiteral("v%1").arg(v);
            variant.combinedTitle = QStringLiteral("Pizza (Size %1)").arg(v);
            variant.displayName = QStringLiteral("Size %1").arg(v);
            variant.price = 200;
            variant.originalPrice = v == 0 ? 300 : 0;
            pizza.variations.combinedVariants.push_back(variant);
        }
        auto c = open(false, pizza);
        ASSERT_EQ(int(c->variationWidgets.size()), t.variations);
        for (int v = 0; v < t.variations; ++v) {
            SCOPED_TRACE(v);
            const QString n = QStringLiteral("variation%1").arg(v);
            // Each card is a box with a border and rounded corners.
            const auto* card = dynamic_cast<kitcards::ThemedCard*>(find<QWidget>(c->variationWidgets.at(size_t(v))->cardKey));
            ASSERT_NE(card, nullptr);
            EXPECT_GT(card->look().borderWidth, 0);
            EXPECT_GT(card->look().radius, 0);
            EXPECT_EQ(find<QLabel>(n + QStringLiteral("Title"))->text(), QStringLiteral("Size %1").arg(v));
            EXPECT_EQ(shownHere(n + QStringLiteral("Delete")), t.variations > 1);
            EXPECT_TRUE(shownHere(n + QStringLiteral("DisplayName")));
            EXPECT_TRUE(shownHere(n + QStringLiteral("Code"))) << "the code needs no setting";
            EXPECT_TRUE(shownHere(n + QStringLiteral("AvailableBox")));
            EXPECT_EQ(shownHere(n + QStringLiteral("Price")), t.pricesShown);
            EXPECT_EQ(shownHere(n + QStringLiteral("Description")), t.descriptionShown);
            EXPECT_EQ(shownHere(n + QStringLiteral("DiscountBox")), t.pricesShown);
            // The rows in their order, top to bottom.
            const int names = find<QWidget>(n + QStringLiteral("DisplayName"))->mapTo(window(), QPoint()).y();
            const int availability = find<QWidget>(n + QStringLiteral("AvailableBox"))->mapTo(window(), QPoint()).y();
            const int code = find<QWidget>(n + QStringLiteral("Code"))->mapTo(window(), QPoint()).y();
            EXPECT_LT(names, availability);
            EXPECT_LT(availability, code);
            if (t.pricesShown) {
                EXPECT_EQ(find<QWidget>(n + QStringLiteral("Price"))->mapTo(window(), QPoint()).y(), availability);
                EXPECT_EQ(find<QLabel>(n + QStringLiteral("Discount"))->text(), v == 0 ? QStringLiteral("33%") : QStringLiteral("—"));
            }
        }
        if (t.variations == 2 && t.pricesShown) {
            screenshot(QStringLiteral("product_editor_variation_cards"), find<QWidget>(QStringLiteral("productFormBody")));
        }
        // The arrow follows the fold; the fields keep their text.
        auto* arrow = find<QLabel>(QStringLiteral("variation0Arrow"));
        EXPECT_TRUE(arrow->property("expanded").toBool());
        click(QStringLiteral("variation0Fold"));
        EXPECT_FALSE(shownHere(QStringLiteral("variation0Body")));
        EXPECT_FALSE(find<QLabel>(QStringLiteral("variation0Arrow"))->property("expanded").toBool());
        click(QStringLiteral("variation0Fold"));
        EXPECT_TRUE(shownHere(QStringLiteral("variation0Body")));
        EXPECT_TRUE(find<QLabel>(QStringLiteral("variation0Arrow"))->property("expanded").toBool());
        EXPECT_EQ(c->variationWidgets.at(0)->displayNameField.text.value(), QStringLiteral("Size 0"));
    }
}

TEST_F(ProductEditorScreen, SaveFromTheAppBarMarksTheEmptyName)
{
    auto c = open(true, Product::empty());
    // The bar's Save is a whole action button, as tall as the kit's footers make theirs.
    auto* save = dynamic_cast<CustomButtonNew*>(find<QWidget>(QStringLiteral("saveProductButton")));
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->height(), *actionButtonLook(true).buttonHeight);
    EXPECT_FALSE(save->labelCut());
    click(QStringLiteral("saveProductButton"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !c->isSaving.value(); }));
    settle();
    EXPECT_EQ(c->scrollTarget.value(), QStringLiteral("productNameField"));
    EXPECT_FALSE(c->productNameField.error.value().isEmpty());
    screenshot(QStringLiteral("product_editor_save_refused"));
}

// A refused Save brings the first refused field near the top of the form (12 % of the visible
// height, as far as the form scrolls) and marks it: a product-level field scrolled away from, and
// a variation's field in a card that was closed, which opens first.
TEST_F(ProductEditorScreen, ARefusedSaveScrollsToTheFirstRefusedField)
{
    Product tea = Product::empty();
    tea.subCategory.name = QStringLiteral("Hot drinks");
    auto c = open(true, tea);
    auto* scroll = find<QScrollArea>(QStringLiteral("productFormScroll"));
    ASSERT_NE(scroll, nullptr);
    QScrollBar* bar = scroll->verticalScrollBar();
    auto expectBroughtIntoView = [&](const QString& name) {
        QWidget* w = find<QWidget>(name);
        ASSERT_NE(w, nullptr);
        const int inBody = w->mapTo(scroll->widget(), QPoint(0, 0)).y();
        const int wanted = std::clamp(inBody - int(scroll->viewport()->height() * 0.12), bar->minimum(), bar->maximum());
        EXPECT_NEAR(bar->value(), wanted, 2) << name.toStdString();
        const int top = w->mapTo(scroll->viewport(), QPoint(0, 0)).y();
        EXPECT_GE(top, 0) << name.toStdString();
        EXPECT_LT(top, scroll->viewport()->height()) << name.toStdString();
    };
    auto save = [&] {
        click(QStringLiteral("saveProductButton"));
        ASSERT_TRUE(testsupport::waitUntil([&] { return !c->isSaving.value(); }));
        settle(std::chrono::milliseconds(500)); // the 400 ms glide
    };

    // The name at the top, the form scrolled to its end: Save goes back up to it.
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    settle();
    save();
    EXPECT_EQ(c->scrollTarget.value(), QStringLiteral("productNameField"));
    EXPECT_FALSE(c->productNameField.error.value().isEmpty());
    expectBroughtIntoView(QStringLiteral("productNameField"));
    EXPECT_LT(bar->value(), bar->maximum());

    // Three variations, the last one closed and without a name: its card opens and its field shows.
    c->productNameField.text.set(QStringLiteral("Masala Tea"));
    c->setProductStructureMode(true);
    for (size_t i = 0; i < c->variationWidgets.size(); ++i)
        c->variationWidgets.at(i)->priceField.text.set(QString::number(100 + 50 * i));
    c->variationWidgets.at(2)->displayNameField.text.set({});
    c->expandedVariations.set({{2, false}});
    settle();
    EXPECT_FALSE(find<QWidget>(QStringLiteral("variation2Body"))->isVisible());
    bar->setValue(0);
    settle();
    save();
    EXPECT_EQ(c->scrollTarget.value(), QStringLiteral("variation:2:displayNameField"));
    EXPECT_TRUE(find<QWidget>(QStringLiteral("variation2Body"))->isVisible());
    EXPECT_FALSE(c->variationWidgets.at(2)->displayNameField.error.value().isEmpty());
    EXPECT_GT(bar->value(), 0);
    expectBroughtIntoView(QStringLiteral("variation2DisplayName"));
    EXPECT_TRUE(backend().requests().empty());
    screenshot(QStringLiteral("product_editor_save_scrolled_to_variation"));
}

// A variation's card asked for as the one just added (the form asks for the new card so) comes
// in a tenth of the visible height from the top, from wherever the form was scrolled.
TEST_F(ProductEditorScreen, ANewVariationsCardComesInAtATenthOfTheView)
{
    Product tea = Product::empty();
    tea.productName = QStringLiteral("Masala Tea");
    tea.subCategory.name = QStringLiteral("Hot drinks");
    auto c = open(true, tea);
    c->setProductStructureMode(true);
    c->addAreaOption();
    settle();
    auto* scroll = find<QScrollArea>(QStringLiteral("productFormScroll"));
    ASSERT_NE(scroll, nullptr);
    QScrollBar* bar = scroll->verticalScrollBar();
    for (const int from : {0, bar->maximum()}) {
        SCOPED_TRACE(from);
        bar->setValue(from);
        settle();
        c->scrollTarget.set({});
        c->scrollTarget.set(QStringLiteral("variationCard_1"));
        settle();
        settle(std::chrono::milliseconds(400)); // the 350 ms glide
        QWidget* card = find<QWidget>(QStringLiteral("variationCard_1"));
        ASSERT_NE(card, nullptr);
        const int inBody = card->mapTo(scroll->widget(), QPoint(0, 0)).y();
        const int wanted = inBody - int(scroll->viewport()->height() * 0.1);
        ASSERT_GT(wanted, 0);
        ASSERT_LT(wanted, bar->maximum());
        EXPECT_NEAR(bar->value(), wanted, 2);
    }
}

// A variation card's title is one line, a long one cut with an ellipsis (whole in its tip); a tap
// on the header folds the card and another unfolds it, its body shrinking to nothing or growing to
// its height over 220 ms.
TEST_F(ProductEditorScreen, AVariationCardsTitleIsOneLineAndItsFoldIsAnimated)
{
    Product tea = Product::empty();
    tea.productName = QStringLiteral("Masala Tea");
    tea.subCategory.name = QStringLiteral("Hot drinks");
    auto c = open(true, tea);
    c->setProductStructureMode(true);
    const QString longName = QStringLiteral("Extra large family sized kettle with cardamom, ginger, cinnamon, black pepper, "
                                            "fennel, a little saffron and a spoon of honey, brewed twice over a slow fire");
    c->variationWidgets.at(0)->displayNameField.text.set(longName);
    settle();
    auto* title = find<QLabel>(QStringLiteral("variation0Title"));
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->text().endsWith(QChar(0x2026))) << title->text().toStdString();
    EXPECT_FALSE(title->text().contains(QLatin1Char('\n')));
    EXPECT_LE(title->heightForWidth(title->width()), title->fontMetrics().lineSpacing() + 4);
    EXPECT_TRUE(title->toolTip().contains(longName));

    // Animations on for this part only, off again however the test ends.
    struct AnimationsOn {
        AnimationsOn() { fw::setAnimationsEnabled(true); }
        ~AnimationsOn() { fw::setAnimationsEnabled(false); }
    } animationsOn;
    const struct {
        const char* step;
        bool opens;
    } folds[] = {{"fold", false}, {"unfold", true}};
    for (const auto& f : folds) {
        SCOPED_TRACE(f.step);
        click(QStringLiteral("variation0Fold"));
        settle();
        QWidget* body = find<QWidget>(QStringLiteral("variation0Body"));
        ASSERT_NE(body, nullptr);
        QPropertyAnimation* grow = nullptr;
        for (auto* a : body->findChildren<QPropertyAnimation*>())
            if (a->propertyName() == "maximumHeight")
                grow = a;
        ASSERT_NE(grow, nullptr) << "the body changed at once";
        EXPECT_EQ(grow->duration(), 220);
        EXPECT_EQ(grow->endValue().toInt() > 0, f.opens);
        EXPECT_TRUE(body->isVisible()) << "the body shows while it moves";
        grow->setCurrentTime(grow->duration()); // to its end
        settle();
        EXPECT_EQ(body->isVisible(), f.opens);
        EXPECT_EQ(body->maximumHeight(), QWIDGETSIZE_MAX);
    }
}

// A day picked in a variation's expiry field is folded into its variant as the end of that
// business day in UTC; a variation whose field was left empty gets no expiry, not "expiring now".
TEST_F(ProductEditorScreen, AVariationsPickedExpiryIsTheEndOfThatBusinessDay)
{
    env->rules[QStringLiteral("PRODUCT_VARIATION_FILED_PRODUCT_EXPIRY_DATE")] = {true, false};
    Product tea = Product::empty();
    tea.productName = QStringLiteral("Masala Tea");
    tea.subCategory.name = QStringLiteral("Hot drinks");
    auto c = open(true, tea);
    c->setProductStructureMode(true);
    settle();
    ASSERT_GE(c->variationWidgets.size(), 2u);

    const QDate day = BusinessDateTime::today().addDays(40);
    click(QStringLiteral("variation1ExpiryInput"));
    auto* calendar = find<QCalendarWidget>(QStringLiteral("datePickerCalendar"));
    ASSERT_NE(calendar, nullptr);
    calendar->setSelectedDate(day);
    click(QStringLiteral("datePickerOk"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("variation1ExpiryInput"))->text(), day.toString(QStringLiteral("dd-MM-yyyy")));
    screenshot(QStringLiteral("product_editor_variation_expiry_picked"), find<QWidget>(QStringLiteral("variation1Body")));

    c->syncVariationsFromUI();
    const auto& variants = c->product.variations.combinedVariants;
    ASSERT_GE(variants.size(), 2u);
    const QDateTime end(day, QTime(23, 59, 59, 999), BusinessDateTime::zone());
    EXPECT_EQ(variants[1].expiryDate, end.toUTC());
    EXPECT_EQ(variants[1].expiryDate.timeSpec(), Qt::UTC);
    EXPECT_FALSE(variants[0].expiryDate.isValid());
}

TEST_F(ProductEditorScreen, TheNameAndDescriptionCountTowardsTheirLimitAndStopThere)
{
    auto c = open(true, Product::empty());
    struct Case {
        const char* field;
        bool name; // else the description
        int limit;
        int typed;
        const char* counter;
        bool full;
    };
    for (const Case& k : {Case{"productNameField", true, 100, 12, "12/100", false},
                          Case{"productNameField", true, 100, 100, "100/100", true},
                          Case{"productNameField", true, 100, 130, "100/100", true},
                          Case{"productDescriptionField", false, 1000, 40, "40/1000", false},
                          Case{"productDescriptionField", false, 1000, 1200, "1000/1000", true}}) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QString::fromLatin1(k.field)).arg(k.typed).toStdString());
        fw::FormField& field = k.name ? c->productNameField : c->productDescriptionField;
        field.input(QString(k.typed, QLatin1Char('n')));
        settle();
        EXPECT_EQ(field.text.value().size(), std::min(k.typed, k.limit)); // nothing past the limit is kept
        auto* counter = find<QLabel>(QString::fromLatin1(k.field) + QStringLiteral("Counter"));
        EXPECT_TRUE(counter->isVisible());
        EXPECT_EQ(counter->text(), QString::fromLatin1(k.counter));
        // A full field says so in the error's red; below the limit the counter is muted.
        EXPECT_EQ(counter->palette().color(QPalette::WindowText) == QColor(0xF4, 0x43, 0x36), k.full);
    }
    c->productNameField.input(QString(100, QLatin1Char('n')));
    settle();
    screenshot(QStringLiteral("product_editor_name_at_its_limit"), find<QWidget>(QStringLiteral("productFormBody")));
}

TEST_F(ProductEditorScreen, OptionGroupEditorPicksFromTheCatalogue)
{
    auto catalogue = std::make_shared<MemoryCatalogue>();
    catalogue->all = {catalogueItem("p1", "Cheese slice", "G", 60), catalogueItem("p2", "Jalapeños", "G", 40),
                      catalogueItem("p3", "Garlic sauce", "RM", 0), catalogueItem("p4", "Family deal", "CP", 1500)};
    business = Business::empty(BusinessConfigDefaults::builtIn());
    business.id = QStringLiteral("b1");
    OptionGroup toppings = group("g1", "Toppings", {option("o1", "Cheese slice", 60), option("o2", "Garlic sauce", 0)});
    toppings.options[1].isFree = true;
    toppings.selectionType = QStringLiteral("multiple");
    toppings.minSelection = 1;
    toppings.maxSelection = 3;
    toppings.isRequired = true;
    auto result = std::make_shared<std::optional<OptionGroup>>();
    auto done = std::make_shared<bool>(false);
    fw::spawn([](fw::Navigator* nav, OptionGroup g, Business b, std::shared_ptr<MemoryCatalogue> cat,
                 std::shared_ptr<std::optional<OptionGroup>> out, std::shared_ptr<bool> finished) -> QCoro::Task<void> {
        auto opened = openOptionGroupEditorDialog(*nav, QStringLiteral("self"), g, b, cat);
        *out = co_await std::move(opened);
        *finished = true;
    }(&navigator(), toppings, business, catalogue, result, done));
    settle();
    auto* list = find<QListView>(QStringLiteral("optionGroupProductList"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("optionGroupProductSearch"))->placeholderText(),
              QStringLiteral("Search products..."));
    EXPECT_EQ(find<QPushButton>(QStringLiteral("selectionSingle"))->text(), QStringLiteral("Single selection"));
    EXPECT_EQ(find<QPushButton>(QStringLiteral("selectionMultiple"))->text(), QStringLiteral("Multi selection"));
    EXPECT_EQ(list->model()->rowCount(), 3); // the composite deal is not offered
    type(QStringLiteral("optionGroupProductSearch"), QStringLiteral("c-p2"));
    settle();
    EXPECT_EQ(list->model()->rowCount(), 1);
    find<QLineEdit>(QStringLiteral("optionGroupProductSearch"))->clear();
    settle();
    EXPECT_EQ(list->model()->rowCount(), 3);
    // A product made meanwhile shows up after Refresh, and only then.
    catalogue->all.push_back(catalogueItem("p5", "Olives", "G", 50));
    settle();
    EXPECT_EQ(list->model()->rowCount(), 3);
    auto* refresh = find<QPushButton>(QStringLiteral("optionGroupProductsRefresh"));
    ASSERT_NE(refresh, nullptr);
    EXPECT_TRUE(refresh->isEnabled());
    click(QStringLiteral("optionGroupProductsRefresh"));
    settle();
    EXPECT_EQ(list->model()->rowCount(), 4);
    screenshot(QStringLiteral("option_group_editor"));

    // The free garlic sauce gets a price in its pop-up. The price and "Is Free" are apart: the
    // switch stays as it stood while the price is typed, and the sauce is charged only once the
    // switch is turned off.
    auto* items = itemsTableView();
    ASSERT_NE(items, nullptr);
    const auto openItem = [&](int row) {
        const QRect cell = items->visualRect(items->model()->index(row, 0));
        const QPoint at(cell.left() + 20, cell.center().y());
        QCursor::setPos(items->viewport()->mapToGlobal(at));
        QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, at);
        settle();
        return kitcards::childOfType<SwitchTile>(window(), QStringLiteral("optionItemFree"));
    };
    const struct {
        const char* name;
        bool turnFreeOff;
        bool free;
    } rows[] = {{"a price typed", false, true}, {"a price typed, then Is Free turned off", true, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SwitchTile* free = openItem(1);
        ASSERT_NE(free, nullptr) << "the flags are no switch rows";
        auto* price = find<QLineEdit>(QStringLiteral("optionItemPriceInput"));
        ASSERT_NE(price, nullptr);
        price->clear();
        type(QStringLiteral("optionItemPriceInput"), QStringLiteral("50"));
        EXPECT_TRUE(free->value()) << "typing a price leaves the switch alone";
        if (row.turnFreeOff) {
            // A tap on the row's text flips it, as a tap on its switch does.
            QTest::mouseClick(free, Qt::LeftButton, {}, QPoint(12, free->height() / 2));
            EXPECT_FALSE(free->value());
        }
        screenshot(QStringLiteral("option_item_popup"));
        click(QStringLiteral("optionItemSave"));
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return window()->findChild<QWidget*>(QStringLiteral("optionItemPopup")) == nullptr;
        }));
        click(QStringLiteral("optionGroupSave"));
        ASSERT_TRUE(testsupport::waitUntil([&] { return *done; }));
        ASSERT_TRUE(result->has_value());
        ASSERT_EQ((*result)->options.size(), 2u);
        EXPECT_EQ((*result)->options[1].price, 50);
        EXPECT_EQ((*result)->options[1].isFree, row.free);
        EXPECT_EQ((*result)->maxSelection, 3);
        EXPECT_TRUE((*result)->isRequired);
        if (&row == &rows[0]) {
            *done = false;
            result->reset();
            fw::spawn([](fw::Navigator* nav, OptionGroup g, Business b, std::shared_ptr<MemoryCatalogue> cat,
                         std::shared_ptr<std::optional<OptionGroup>> out, std::shared_ptr<bool> finished) -> QCoro::Task<void> {
                auto opened = openOptionGroupEditorDialog(*nav, QStringLiteral("self"), g, b, cat);
                *out = co_await std::move(opened);
                *finished = true;
            }(&navigator(), toppings, business, catalogue, result, done));
            settle();
            items = itemsTableView();
            ASSERT_NE(items, nullptr);
        }
    }
}

} // namespace

namespace {

// The kit's text widget has no meta-object of its own, so it is told apart by its C++ type.
std::vector<CustomText*> textsIn(QWidget* root)
{
    std::vector<CustomText*> out;
    for (QWidget* w : root->findChildren<QWidget*>())
        if (auto* text = dynamic_cast<CustomText*>(w))
            out.push_back(text);
    return out;
}

CustomText* tileText(QWidget* tile)
{
    const auto texts = textsIn(tile);
    return texts.empty() ? nullptr : texts.front();
}

} // namespace

// The settings card holds "💰 Tax Applied" and "✅ Available" and nothing else, two to a row,
// each tile its title alone; a tap on a tile's text flips it; a reservation deal is not offered
// the tax tile.
TEST_F(ProductEditorScreen, TheSettingsTilesAreTaxAndAvailable)
{
    Product stored = Product::empty();
    stored.sellOnline = true;
    auto c = open(false, stored);
    auto* card = find<QWidget>(QStringLiteral("⚙️ Settings"));
    ASSERT_NE(card, nullptr);
    QStringList shown;
    for (CustomText* text : textsIn(card))
        if (text->isVisible())
            shown << text->shownText();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("💰 Tax Applied"), QStringLiteral("✅ Available")}));
    screenshot(QStringLiteral("product_editor_settings_tiles"), card);

    auto* tax = find<QWidget>(QStringLiteral("settingTaxApplied"));
    auto* available = find<QWidget>(QStringLiteral("settingAvailable"));
    EXPECT_EQ(tax->geometry().top(), available->geometry().top()) << "two to a row on a wide card";
    EXPECT_GT(available->geometry().left(), tax->geometry().right());

    const bool before = c->cbTaxApplied.value();
    CustomText* text = tileText(tax);
    ASSERT_NE(text, nullptr);
    QTest::mouseClick(tax, Qt::LeftButton, {}, text->mapTo(tax, text->rect().center()));
    settle();
    EXPECT_EQ(c->cbTaxApplied.value(), !before);
    EXPECT_TRUE(c->cbSellOnline.value()) << "a stored flag no control edits stays as loaded";

    c->isReservationForm.set(true);
    settle();
    EXPECT_FALSE(tax->isVisible());
    EXPECT_TRUE(available->isVisible());
}

// A switch card's title and description explain the choice: a tap on them leaves it as it is,
// only a tap on the switch turns it (a settings tile, above, turns on a tap on its title).
TEST_F(ProductEditorScreen, ASwitchCardTurnsOnItsSwitchAloneNotOnItsTexts)
{
    Product deal = Product::empty();
    deal.productType = QStringLiteral("G");
    auto c = open(false, deal);
    const struct {
        const char* name;
        std::function<bool()> value;
    } cards[] = {
        {"fixedItemsSwitch", [c] { return c->cbDoesProductContainFixedItems.value(); }},
        {"timeDealSwitch", [c] { return c->cbIsTimeDealProduct.value(); }},
    };
    for (const auto& card : cards) {
        SCOPED_TRACE(card.name);
        auto* tile = find<QWidget>(QString::fromLatin1(card.name));
        ASSERT_NE(tile, nullptr);
        ASSERT_TRUE(tile->isVisible());
        const bool before = card.value();
        const auto texts = textsIn(tile);
        ASSERT_EQ(texts.size(), 2u) << "a title and a description";
        for (CustomText* text : texts) {
            QTest::mouseClick(tile, Qt::LeftButton, {}, text->mapTo(tile, text->rect().center()));
            settle();
            EXPECT_EQ(card.value(), before) << text->shownText().toStdString();
        }
        auto* knob = tile->findChild<QWidget*>(QStringLiteral("switchTileKnob"));
        ASSERT_NE(knob, nullptr);
        QTest::mouseClick(tile, Qt::LeftButton, {}, knob->geometry().center());
        settle();
        EXPECT_EQ(card.value(), !before);
    }
}

// The tiles' grid: two equal tiles to a row above its breakpoint, one to a row at it.
TEST(PairGridLayout, TwoToARowOnlyAboveTheBreakpoint)
{
    QWidget host;
    auto* grid = new kitcards::PairGridLayout(10, 480, &host);
    std::vector<QWidget*> tiles;
    for (int i = 0; i < 3; ++i) {
        auto* tile = new QWidget(&host);
        tile->setMinimumHeight(30);
        tile->setFixedHeight(30);
        grid->addWidget(tile);
        tiles.push_back(tile);
    }
    host.show();
    struct Case {
        int width;
        QRect first, second, third;
        int height;
    };
    const Case cases[] = {
        {481, QRect(0, 0, 235, 30), QRect(245, 0, 235, 30), QRect(0, 40, 235, 30), 70},
        {480, QRect(0, 0, 480, 30), QRect(0, 40, 480, 30), QRect(0, 80, 480, 30), 110},
    };
    for (const Case& c : cases) {
        grid->setGeometry(QRect(0, 0, c.width, grid->heightForWidth(c.width)));
        EXPECT_EQ(grid->heightForWidth(c.width), c.height) << c.width;
        EXPECT_EQ(tiles[0]->geometry(), c.first) << c.width;
        EXPECT_EQ(tiles[1]->geometry(), c.second) << c.width;
        EXPECT_EQ(tiles[2]->geometry(), c.third) << c.width;
    }
    // A hidden tile takes no place: the third moves up beside the first.
    tiles[1]->hide();
    grid->setGeometry(QRect(0, 0, 481, grid->heightForWidth(481)));
    EXPECT_EQ(tiles[2]->geometry(), QRect(245, 0, 235, 30));
    EXPECT_EQ(grid->heightForWidth(481), 30);
}

namespace {

// Sends a drag of `urls` onto `zone`: enter, then drop (or leave). True when the drop was taken.
bool dragOnto(QWidget* zone, const QList<QUrl>& urls, bool drop)
{
    QMimeData data;
    data.setUrls(urls);
    const QPoint at = zone->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(zone, &enter);
    if (!enter.isAccepted())
        return false;
    if (!drop) {
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(zone, &leave);
        return false;
    }
    QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(zone, &dropped);
    return dropped.isAccepted();
}

} // namespace

// Picture files dragged from the file manager onto the images upload as picked ones do, in the
// order dragged, while there is room for three; a web address, a file on another machine and a
// file that is no picture by its name are not taken; an upload the checks refuse adds nothing.
TEST_F(ProductEditorScreen, PicturesDroppedOnTheImagesUploadAsPickedOnes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto file = [&](const char* name) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        return path;
    };
    const QString a = file("a.png"), refused = file("b.JPG"), c3 = file("c.webp"), d = file("d.jpeg"), e = file("e.png");
    const QString notes = file("notes.txt");
    env->uploadAnswer = [&](const QString& path) -> std::optional<QString> {
        if (path == refused)
            return std::nullopt;
        return QStringLiteral("https://cdn.example/") + QFileInfo(path).fileName();
    };
    auto c = open(true, Product::empty());
    testsupport::CaughtToasts toasts;
    QWidget* zone = find<QWidget>(QStringLiteral("productImageDropZone"));
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(find<QLabel>(QStringLiteral("productImageDropHint"))->text(),
              QStringLiteral("Drag & drop images here or click to browse"));
    auto* dropZone = dynamic_cast<kit::ImageDropZone*>(zone);
    ASSERT_NE(dropZone, nullptr);

    struct Drag {
        const char* what;
        QList<QUrl> urls;
        bool taken;
    };
    const Drag refusedDrags[] = {
        {"a web address", {QUrl(QStringLiteral("https://example.com/a.png"))}, false},
        {"a file on another machine", {QUrl(QStringLiteral("file://fileserver/share/a.png"))}, false},
        {"no picture by its name", {QUrl::fromLocalFile(notes)}, false},
        {"a missing file", {QUrl::fromLocalFile(dir.filePath(QStringLiteral("gone.png")))}, false},
    };
    for (const Drag& drag : refusedDrags)
        EXPECT_EQ(dragOnto(zone, drag.urls, true), drag.taken) << drag.what;
    EXPECT_TRUE(env->uploadedFiles.isEmpty());

    // A drag that only passes over lights the box and leaves it as it was.
    dragOnto(zone, {QUrl::fromLocalFile(a)}, false);
    EXPECT_FALSE(dropZone->isDragging());
    EXPECT_TRUE(env->uploadedFiles.isEmpty());

    ASSERT_TRUE(dragOnto(zone,
                         {QUrl::fromLocalFile(a), QUrl::fromLocalFile(notes), QUrl(QStringLiteral("https://example.com/x.png")),
                          QUrl::fromLocalFile(refused), QUrl::fromLocalFile(c3), QUrl::fromLocalFile(d), QUrl::fromLocalFile(e)},
                         true));
    settle();
    EXPECT_FALSE(dropZone->isDragging());
    EXPECT_EQ(env->uploadedFiles, (QStringList{a, refused, c3, d}));
    EXPECT_EQ(c->productImages.size(), 3u);
    EXPECT_EQ(c->productImages.at(0), QStringLiteral("https://cdn.example/a.png"));
    EXPECT_EQ(c->productImages.at(2), QStringLiteral("https://cdn.example/d.jpeg"));
    EXPECT_EQ(toasts.caught, (QStringList{QStringLiteral("Images cannot be more than 3")}));
    // With three images the add tile says so and opens no picker.
    toasts.caught.clear();
    click(QStringLiteral("addProductImage"));
    EXPECT_EQ(toasts.caught, (QStringList{QStringLiteral("Images cannot be more than 3")}));
    EXPECT_EQ(env->imagePicks, 0);
    EXPECT_EQ(c->productImages.size(), 3u);
}

namespace {

// The option-group editor opened as the product form opens it, its answer kept for the test.
class OptionGroupEditorScreen : public ProductEditorScreen {
protected:
    void openEditor(std::optional<OptionGroup> g, bool narrow = false)
    {
        catalogue->all = {catalogueItem("p1", "Cheese slice", "G", 60), catalogueItem("p2", "Jalapeños", "G", 40)};
        business = Business::empty(BusinessConfigDefaults::builtIn());
        business.id = QStringLiteral("b1");
        fw::spawn([](fw::Navigator* nav, std::optional<OptionGroup> g, Business b, std::shared_ptr<MemoryCatalogue> cat,
                     bool narrow, std::shared_ptr<std::optional<OptionGroup>> out,
                     std::shared_ptr<bool> finished) -> QCoro::Task<void> {
            auto opened = openOptionGroupEditorDialog(*nav, QStringLiteral("self"), std::move(g), b, cat, narrow);
            *out = co_await std::move(opened);
            *finished = true;
        }(&navigator(), std::move(g), business, catalogue, narrow, result, done));
        settle();
    }
    // Whether a widget of that name is on screen (without failing when there is none).
    bool shown(const QString& name)
    {
        for (QWidget* w : window()->findChildren<QWidget*>(name))
            if (w->isVisible())
                return true;
        return false;
    }
    template <typename T>
    T* part(const QString& name)
    {
        return kitcards::childOfType<T>(window(), name);
    }
    // The product list's row `row` tapped, its pop-up saved as it opens.
    void addFromList(int row)
    {
        auto* list = find<QListView>(QStringLiteral("optionGroupProductList"));
        ASSERT_NE(list, nullptr);
        ASSERT_GT(list->model()->rowCount(), row);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
        settle();
        click(QStringLiteral("optionItemSave"));
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return window()->findChild<QWidget*>(QStringLiteral("optionItemPopup")) == nullptr;
        }));
    }
    std::shared_ptr<MemoryCatalogue> catalogue = std::make_shared<MemoryCatalogue>();
    std::shared_ptr<std::optional<OptionGroup>> result = std::make_shared<std::optional<OptionGroup>>();
    std::shared_ptr<bool> done = std::make_shared<bool>(false);
};

// The large-screen dialog: the details and the items in their cards, "Required" a switch beside
// the limits (or the segment), and the header's "Cancel" closing the editor with nothing.
TEST_F(OptionGroupEditorScreen, TheDialogShowsItsSectionCardsAndTheCompactRequiredSwitch)
{
    openEditor(std::nullopt);
    auto* details = part<kitcards::SectionCard>(QStringLiteral("optionGroupDetailsCard"));
    auto* items = part<kitcards::SectionCard>(QStringLiteral("optionItemsCard"));
    ASSERT_NE(details, nullptr);
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(details->title(), QStringLiteral("Group details"));
    EXPECT_EQ(details->icon(), MaterialIcon::settings);
    EXPECT_EQ(items->title(), QStringLiteral("Option items"));
    EXPECT_EQ(items->icon(), MaterialIcon::list);
    EXPECT_EQ(find<QLabel>(QStringLiteral("optionGroupEditorTitle"))->text(), QStringLiteral("Add Option Group"));
    EXPECT_TRUE(find<QWidget>(QStringLiteral("optionItemsEmpty"))->isVisible());
    EXPECT_FALSE(shown(QStringLiteral("optionGroupAddProductsBar")));

    auto* required = part<SwitchTile>(QStringLiteral("groupRequired"));
    ASSERT_NE(required, nullptr);
    auto* min = find<QWidget>(QStringLiteral("minSelField"));
    auto* max = find<QWidget>(QStringLiteral("maxSelField"));
    auto* segment = find<QWidget>(QStringLiteral("optionGroupSelectionSegment"));
    const auto centreY = [](QWidget* w) { return w->mapTo(w->window(), w->rect().center()).y(); };
    const auto rightOf = [](QWidget* a, QWidget* b) {
        return a->mapTo(a->window(), QPoint(0, 0)).x() >= b->mapTo(b->window(), QPoint(b->width(), 0)).x();
    };
    const struct {
        const char* chip;
        bool limits;
    } types[] = {{"selectionMultiple", true}, {"selectionSingle", false}};
    for (const auto& t : types) {
        SCOPED_TRACE(t.chip);
        click(QString::fromLatin1(t.chip));
        settle();
        EXPECT_EQ(min->isVisible(), t.limits);
        EXPECT_EQ(max->isVisible(), t.limits);
        ASSERT_TRUE(required->isVisible());
        // On the limits' row after them, or on the segment's row after it.
        QWidget* before = t.limits ? max : segment;
        EXPECT_TRUE(rightOf(required, before));
        EXPECT_LE(std::abs(centreY(required) - centreY(before)), before->height() / 2);
    }
    click(QStringLiteral("selectionMultiple"));
    settle();
    screenshot(QStringLiteral("option_group_editor_cards"));

    // "Required" reads first, its switch after it, drawn at 0.72 of its size.
    EXPECT_EQ(required->findChild<QWidget*>(QStringLiteral("switchTileKnob"))->geometry().size(), QSize(qRound(40 * 0.72), qRound(22 * 0.72)));
    EXPECT_GE(required->findChild<QWidget*>(QStringLiteral("switchTileKnob"))->geometry().left(), required->width() / 2);

    // The dialog's hint keeps to two lines, cut short when the header is narrow.
    auto* hint = part<CustomText>(QStringLiteral("optionGroupEditorHint"));
    ASSERT_NE(hint, nullptr);
    EXPECT_LE(hint->shownLineCount(), 2);
    hint->resize(160, hint->heightForWidth(160));
    EXPECT_EQ(hint->shownLineCount(), 2);
    EXPECT_TRUE(hint->isTruncated());

    // The switch sets the group's flag both ways and shows what the editor holds.
    QTest::mouseClick(required, Qt::LeftButton);
    settle();
    EXPECT_TRUE(required->value());
    QTest::mouseClick(required, Qt::LeftButton);
    settle();
    EXPECT_FALSE(required->value());

    auto* cancel = part<HoverCloseButton>(QStringLiteral("optionGroupEditorCancel"));
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(cancel, &enter);
    EXPECT_TRUE(cancel->isHovered());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(cancel, &leave);
    EXPECT_FALSE(cancel->isHovered());
    QTest::mouseClick(cancel, Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return *done;
    }));
    EXPECT_FALSE(result->has_value());
}

// The group's limits and the item pop-up's price and quantity take digits alone, up to the
// largest number the group takes; the pop-up heads itself with its mark, its title and a close
// cross that leaves the item as it was, and is as wide as the window gives it.
TEST_F(OptionGroupEditorScreen, TheLimitsAndTheItemsNumbersTakeDigitsAndThePopUpHeadsItself)
{
    OptionGroup sauces = group("g1", "Sauces", {option("o1", "Garlic sauce", 30)});
    sauces.selectionType = QStringLiteral("multiple");
    sauces.maxSelection = 1;
    openEditor(sauces);
    const struct {
        const char* typed;
        const char* kept;
    } typing[] = {{"3", "3"}, {"12", "12"}, {"1a", ""}, {"-4", "4"}, {"2.5", "5"}, {"1122334455559", "112233445555"}};
    const auto typeEach = [&](const char* input) {
        for (const auto& t : typing) {
            SCOPED_TRACE(std::string(input) + " typed " + t.typed);
            auto* box = find<QLineEdit>(QString::fromLatin1(input));
            ASSERT_NE(box, nullptr);
            box->clear();
            settle();
            type(QString::fromLatin1(input), QString::fromLatin1(t.typed));
            EXPECT_EQ(box->text(), QString::fromLatin1(t.kept));
        }
    };
    typeEach("minSelFieldInput");
    typeEach("maxSelFieldInput");
    for (const char* input : {"minSelFieldInput", "maxSelFieldInput"}) {
        find<QLineEdit>(QString::fromLatin1(input))->clear();
        type(QString::fromLatin1(input), QStringLiteral("1"));
    }

    auto* items = itemsTableView();
    ASSERT_NE(items, nullptr);
    const QRect cell = items->visualRect(items->model()->index(0, 0));
    QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 20, cell.center().y()));
    settle();
    auto* popup = find<QWidget>(QStringLiteral("optionItemPopup"));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->width(), optionItemDialogWidth(popup->parentWidget()->width()));
    EXPECT_TRUE(shown(QStringLiteral("optionItemMark")));
    auto* title = part<CustomText>(QStringLiteral("optionItemTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->shownText(), QStringLiteral("Edit option item - Garlic sauce"));
    EXPECT_EQ(title->options().maxLines, 2);
    typeEach("optionItemPriceInput");
    typeEach("optionItemQuantityInput");
    click(QStringLiteral("optionItemClose"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return window()->findChild<QWidget*>(QStringLiteral("optionItemPopup")) == nullptr;
    }));
    click(QStringLiteral("optionGroupSave"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return *done;
    }));
    ASSERT_TRUE(result->has_value());
    ASSERT_EQ((*result)->options.size(), 1u);
    EXPECT_EQ((*result)->options[0].price, 30) << "the close cross keeps the item as it was";
    EXPECT_EQ((*result)->options[0].quantity, sauces.options[0].quantity);
}

TEST(OptionItemPopupWidth, FiftyTwoHundredthsOfTheWindowBetween520And720)
{
    const struct {
        int window;
        int width;
    } rows[] = {{800, 520}, {1000, 520}, {1200, 624}, {1280, 666}, {1384, 720}, {1600, 720}};
    for (const auto& r : rows)
        EXPECT_EQ(optionItemDialogWidth(r.window), r.width) << r.window;
}

TEST(OptionItemPopupLayout, OnAPageOrAWindowUnder500WideItTakesOneColumn)
{
    const struct {
        bool fullPage;
        int window;
        bool compact;
    } rows[] = {{false, 499, true}, {false, 500, false}, {false, 1280, false}, {true, 1280, true}, {true, 390, true}};
    for (const auto& r : rows)
        EXPECT_EQ(optionItemPopupCompact(r.fullPage, r.window), r.compact) << r.fullPage << " " << r.window;
}

// The item pop-up in its two layouts: in the dialog the fields go two by two, the flags side by
// side and the buttons at the right end, Cancel then Save; on the narrow layouts it is a page with
// a back arrow (no mark, no cross), one column, the flags stacked and both buttons full width,
// Cancel above Save. The page's back arrow leaves the item as it was, whatever was typed.
TEST_F(OptionGroupEditorScreen, TheItemPopUpIsTwoByTwoInTheDialogAndOneColumnOnAPage)
{
    const auto x = [](QWidget* w) { return w->mapTo(w->window(), QPoint(0, 0)).x(); };
    const auto y = [](QWidget* w) { return w->mapTo(w->window(), QPoint(0, 0)).y(); };
    for (const bool narrow : {false, true}) {
        SCOPED_TRACE(narrow ? "page" : "dialog");
        *done = false;
        result->reset();
        OptionGroup sauces = group("g1", "Sauces", {option("o1", "Garlic sauce", 30)});
        openEditor(sauces, narrow);
        auto* items = itemsTableView();
        ASSERT_NE(items, nullptr);
        const QRect cell = items->visualRect(items->model()->index(0, 0));
        QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 20, cell.center().y()));
        settle();
        ASSERT_NE(find<QWidget>(QStringLiteral("optionItemPopup")), nullptr);
        auto* name = find<QWidget>(QStringLiteral("optionItemName"));
        auto* description = find<QWidget>(QStringLiteral("optionItemDescription"));
        auto* price = find<QWidget>(QStringLiteral("optionItemPrice"));
        auto* quantity = find<QWidget>(QStringLiteral("optionItemQuantity"));
        auto* available = find<QWidget>(QStringLiteral("optionItemAvailable"));
        auto* free = find<QWidget>(QStringLiteral("optionItemFree"));
        auto* cancel = find<QWidget>(QStringLiteral("optionItemCancel"));
        auto* save = find<QWidget>(QStringLiteral("optionItemSave"));
        for (QWidget* w : {name, description, price, quantity, available, free, cancel, save})
            ASSERT_NE(w, nullptr);
        EXPECT_EQ(shown(QStringLiteral("optionItemBack")), narrow);
        EXPECT_EQ(shown(QStringLiteral("optionItemMark")), !narrow);
        EXPECT_EQ(shown(QStringLiteral("optionItemClose")), !narrow);
        if (narrow) {
            for (QWidget* w : {description, price, quantity})
                EXPECT_EQ(x(w), x(name)) << w->objectName().toStdString();
            EXPECT_LT(y(name), y(description));
            EXPECT_LT(y(description), y(price));
            EXPECT_LT(y(price), y(quantity));
            EXPECT_EQ(x(free), x(available));
            EXPECT_GT(y(free), y(available));
            EXPECT_EQ(x(save), x(cancel));
            EXPECT_GT(y(save), y(cancel));
            EXPECT_EQ(cancel->width(), save->width());
            EXPECT_GE(cancel->width(), name->width() - 2) << "the buttons take the column's width";
            screenshot(QStringLiteral("option_item_popup_page"));
            type(QStringLiteral("optionItemPriceInput"), QStringLiteral("99"));
            click(QStringLiteral("optionItemBack"));
        } else {
            EXPECT_EQ(y(description), y(name));
            EXPECT_GT(x(description), x(name));
            EXPECT_EQ(y(quantity), y(price));
            EXPECT_GT(y(price), y(name));
            EXPECT_EQ(y(free), y(available));
            EXPECT_GT(x(free), x(available));
            EXPECT_EQ(y(save), y(cancel));
            EXPECT_GT(x(save), x(cancel));
            EXPECT_LT(cancel->width(), name->width()) << "the buttons keep their own widths";
            auto* title = find<QWidget>(QStringLiteral("optionItemTitle"));
            EXPECT_LT(y(name) - (y(title) + title->height()), 60) << "the dialog is as tall as its two-by-two content";
            auto* popup = find<QWidget>(QStringLiteral("optionItemPopup"));
            EXPECT_GE(x(save) + save->width(), x(popup) + popup->width() - 40) << "the buttons sit at the right end";
            screenshot(QStringLiteral("option_item_popup_wide"));
            type(QStringLiteral("optionItemPriceInput"), QStringLiteral("99"));
            click(QStringLiteral("optionItemCancel"));
        }
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return window()->findChild<QWidget*>(QStringLiteral("optionItemPopup")) == nullptr;
        }));
        click(QStringLiteral("optionGroupSave"));
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return *done;
        }));
        ASSERT_TRUE(result->has_value());
        ASSERT_EQ((*result)->options.size(), 1u);
        EXPECT_EQ((*result)->options[0].price, 30) << "leaving without Save keeps the item as it was";
    }
}

// The items table gives each name, display name and description one line: a text longer than its
// column is cut there (even one that two lines would hold) and reads whole on hover; a short one
// has no hover text.
TEST_F(OptionGroupEditorScreen, TheItemsTableCutsALongNameOnItsLineAndShowsItWholeOnHover)
{
    const QString mediumName = QStringLiteral("Strawberry smoothie with cream");
    const QString longName = QStringLiteral("Mango smoothie with coconut cream, toasted almonds and a swirl of honey");
    OptionGroup drinks = group("g1", "Drinks", {option("o1", "Lassi", 270)});
    drinks.options.push_back(option("o2", mediumName.toLatin1().constData(), 275));
    drinks.options.push_back(option("o3", longName.toLatin1().constData(), 300));
    openEditor(drinks);
    QTableView* items = itemsTableView();
    ASSERT_NE(items, nullptr);
    auto* table = dynamic_cast<grid::DataTableView*>(items);
    ASSERT_NE(table, nullptr);
    const struct {
        int row;
        QString name;
        bool cut;
    } rows[] = {{0, QStringLiteral("Lassi"), false}, {1, mediumName, true}, {2, longName, true}};
    for (const auto& r : rows) {
        for (int column : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "row " << r.row << ", column " << column);
            const QString tip = table->tooltipFor(items->model()->index(r.row, column));
            if (r.cut) {
                EXPECT_TRUE(tip.contains(r.name)) << tip.toStdString();
            } else {
                EXPECT_TRUE(tip.isEmpty()) << "cut: " << tip.toStdString();
            }
        }
    }
    // Each column keeps its width; the dialog gives the table less room than they take, so it
    // scrolls sideways to the last ones.
    const struct {
        int column;
        qreal width;
    } widths[] = {{0, 168}, {1, 148}, {2, 208}, {3, 52}, {4, 68}, {5, 100}, {6, 72}, {7, 52}};
    for (const auto& w : widths)
        EXPECT_NEAR(items->columnWidth(w.column), customSizeScaler(w.width), 1.0) << "column " << w.column;
    EXPECT_GT(items->horizontalScrollBar()->maximum(), 0);
    screenshot(QStringLiteral("option_group_editor_items_names"));
}

// The narrow layouts: a page of two steps over one editor. The items picked in the product list
// are in the details when the back arrow returns there, and Save hands them to the form.
TEST_F(OptionGroupEditorScreen, TheNarrowPageTakesItemsFromItsProductStep)
{
    OptionGroup sauces = group("g1", "Sauces", {});
    openEditor(sauces, true);
    ASSERT_TRUE(shown(QStringLiteral("optionGroupEditorSteps")));
    EXPECT_EQ(find<QLabel>(QStringLiteral("optionGroupEditorTitle"))->text(), QStringLiteral("Edit Option Group"));
    EXPECT_EQ(part<CustomText>(QStringLiteral("optionGroupEditorHint"))->shownText(),
              QStringLiteral("Set group details and option items. Tap Add products to pick items from your catalog."));
    EXPECT_TRUE(shown(QStringLiteral("optionGroupEditorClose")));
    EXPECT_FALSE(part<HoverCloseButton>(QStringLiteral("optionGroupEditorCancel")));
    EXPECT_FALSE(shown(QStringLiteral("optionGroupProductList")));
    EXPECT_EQ(find<QPushButton>(QStringLiteral("selectionSingle"))->text(), QStringLiteral("Single"));
    EXPECT_EQ(find<QPushButton>(QStringLiteral("selectionMultiple"))->text(), QStringLiteral("Multi"));
    EXPECT_TRUE(shown(QStringLiteral("optionItemsEmptyAdd")));
    EXPECT_EQ(find<QPushButton>(QStringLiteral("optionGroupAddProducts"))->text(), QStringLiteral("Add products"));
    screenshot(QStringLiteral("option_group_editor_narrow_details"));

    // "Add items" and the bar both lead to the product list; its arrow comes back.
    for (const char* way : {"optionItemsEmptyAdd", "optionGroupAddProducts"}) {
        SCOPED_TRACE(way);
        click(QString::fromLatin1(way));
        settle();
        ASSERT_TRUE(shown(QStringLiteral("optionGroupProductList")));
        EXPECT_EQ(find<QLabel>(QStringLiteral("optionGroupProductsTitle"))->text(), QStringLiteral("Add option items"));
        EXPECT_FALSE(shown(QStringLiteral("optionGroupSave")));
        if (std::string(way) == "optionGroupAddProducts") {
            addFromList(0);
            addFromList(1);
            screenshot(QStringLiteral("option_group_editor_narrow_products"));
        }
        click(QStringLiteral("optionGroupProductsBack"));
        settle();
        ASSERT_TRUE(shown(QStringLiteral("optionGroupSave")));
        EXPECT_FALSE(shown(QStringLiteral("optionGroupProductList")));
    }
    EXPECT_EQ(find<QPushButton>(QStringLiteral("optionGroupAddProducts"))->text(), QStringLiteral("Add more products (2 added)"));
    EXPECT_FALSE(find<QWidget>(QStringLiteral("optionItemsEmpty"))->isVisible());
    click(QStringLiteral("optionGroupSave"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return *done;
    }));
    ASSERT_TRUE(result->has_value());
    ASSERT_EQ((*result)->options.size(), 2u);
    EXPECT_EQ((*result)->options[0].name, QStringLiteral("Cheese slice"));
    EXPECT_EQ((*result)->options[1].name, QStringLiteral("Jalapeños"));
}

// The body follows the group's fields: a spinner while they load, the failure with "Retry" when
// there are none, and Retry's new fields in the panels that follow; the chips change their look
// in an animation.
TEST_F(OptionGroupEditorScreen, TheBodyWaitsForTheFieldsAndRetriesWhenThereAreNone)
{
    business = Business::empty(BusinessConfigDefaults::builtIn());
    business.id = QStringLiteral("b1");
    catalogue->all = {catalogueItem("p1", "Cheese slice", "G", 60)};
    auto c = std::make_shared<AddUpdateOptionGroupWithItemsWebController>(catalogue, nullptr, QStringLiteral("self"),
                                                                          std::nullopt, business);
    ASSERT_TRUE(c->isLoadingFields.value());
    auto closes = std::make_shared<int>(0);
    for (const bool narrow : {false, true}) {
        SCOPED_TRACE(narrow ? "page" : "dialog");
        showPage([c, narrow, closes] {
            OptionGroupEditorLayout layout;
            layout.isFullScreen = narrow;
            layout.panelMode = narrow ? OptionGroupEditorPanelMode::detailsOnly : OptionGroupEditorPanelMode::both;
            return new AddUpdateOptionGroupWithItemsWebView(
                c, [closes](std::optional<OptionGroup>) { ++*closes; }, layout);
        });
        settle();
        // Save is not offered over fields still loading, nor over none: a click there does nothing.
        // The page's own Save (the screen shown before may not be gone yet).
        CustomButtonNew* save = nullptr;
        for (QWidget* w : window()->findChildren<QWidget*>(QStringLiteral("optionGroupSave")))
            if (w->isVisible())
                save = dynamic_cast<CustomButtonNew*>(w);
        ASSERT_NE(save, nullptr);
        const auto saveTapped = [&] {
            QTest::mouseClick(save, Qt::LeftButton, {}, save->rect().center());
            settle();
        };
        EXPECT_FALSE(save->isActive()) << "Save offered while the fields load";
        EXPECT_TRUE(shown(QStringLiteral("optionGroupFieldsLoading")));
        EXPECT_FALSE(shown(QStringLiteral("groupTitleField")));
        EXPECT_FALSE(shown(QStringLiteral("optionGroupProductList"))) << "the whole body waits";
        EXPECT_FALSE(shown(QStringLiteral("optionGroupFieldsError")));
        if (!narrow)
            screenshot(QStringLiteral("option_group_editor_fields_loading"));

        // Loaded without fields: the failure and its Retry.
        c->isLoadingFields.set(false);
        settle();
        ASSERT_TRUE(shown(QStringLiteral("optionGroupFieldsError")));
        EXPECT_EQ(find<QLabel>(QStringLiteral("optionGroupFieldsErrorText"))->text(),
                  QStringLiteral("Error loading option group fields"));
        EXPECT_FALSE(shown(QStringLiteral("groupTitleField")));
        EXPECT_FALSE(save->isActive()) << "Save offered over no fields";
        // Retry is as whole a button as the footer's Save.
        auto* retry = dynamic_cast<CustomButtonNew*>(find<QWidget>(QStringLiteral("optionGroupFieldsRetry")));
        ASSERT_NE(retry, nullptr);
        EXPECT_EQ(retry->height(), save->height());
        EXPECT_FALSE(retry->labelCut());
        testsupport::CaughtToasts toasts;
        saveTapped();
        EXPECT_EQ(*closes, 0);
        EXPECT_TRUE(toasts.caught.isEmpty()) << toasts.said();
        if (!narrow)
            screenshot(QStringLiteral("option_group_editor_fields_error"));
        click(QStringLiteral("optionGroupFieldsRetry"));
        settle();
        ASSERT_NE(c->groupFields, nullptr);
        EXPECT_TRUE(save->isActive()) << "Save not offered again over Retry's fields";
        // While the product list loads, each skeleton row ends in the round dot of its add mark.
        c->isLoadingLeftPanelProducts.set(true);
        settle();
        if (!narrow) {
            auto* loading = find<QWidget>(QStringLiteral("optionGroupProductsLoading"));
            ASSERT_NE(loading, nullptr);
            const auto skeletons = loading->findChildren<ShimmerListRow*>();
            ASSERT_EQ(skeletons.size(), 10);
            ShimmerListRow* first = skeletons.front();
            ASSERT_TRUE(first->isVisible());
            const QImage drawn = first->grab().toImage();
            const qreal scale = drawn.devicePixelRatio();
            const auto at = [&](qreal x, qreal y) { return drawn.pixelColor(QPoint(int(x * scale), int(y * scale))); };
            const qreal pad = customSizeScaler(12);
            const qreal dot = customSizeScaler(20);
            const qreal mid = first->height() / 2.0;
            const QColor ground = at(first->width() - pad / 2, mid);
            EXPECT_NE(at(first->width() - pad - dot / 2, mid), ground) << "no dot at the row's end";
            EXPECT_EQ(at(first->width() - pad - 1, mid - dot / 2 + 1), ground) << "the dot is not round";
            EXPECT_EQ(at(first->width() - pad - dot - customSizeScaler(6), mid), ground) << "no gap before the dot";
        }
        c->isLoadingLeftPanelProducts.set(false);
        settle();
        EXPECT_FALSE(shown(QStringLiteral("optionGroupFieldsError")));
        EXPECT_FALSE(shown(QStringLiteral("optionGroupFieldsLoading")));
        ASSERT_TRUE(shown(QStringLiteral("groupTitleField")));
        type(QStringLiteral("groupTitleFieldInput"), QStringLiteral("Dips"));
        EXPECT_EQ(c->groupFields->titleField.text.value(), QStringLiteral("Dips")) << "bound to the fields Retry made";

        // A second load takes the panels down while it runs and brings them back on its fields.
        c->isLoadingFields.set(true);
        settle();
        EXPECT_TRUE(shown(QStringLiteral("optionGroupFieldsLoading")));
        EXPECT_FALSE(shown(QStringLiteral("groupTitleField")));
        c->groupFields.reset();
        c->loadAllFields();
        settle();
        ASSERT_TRUE(shown(QStringLiteral("groupTitleField")));

        // The chips ease into their looks as the type changes.
        auto* single = part<SegmentChip>(QStringLiteral("selectionSingle"));
        auto* multiple = part<SegmentChip>(QStringLiteral("selectionMultiple"));
        ASSERT_NE(single, nullptr);
        ASSERT_NE(multiple, nullptr);
        EXPECT_TRUE(single->isChosen());
        EXPECT_DOUBLE_EQ(single->chosenness(), 1);
        fw::setAnimationsEnabled(true);
        click(QStringLiteral("selectionMultiple"));
        EXPECT_TRUE(multiple->isChosen());
        EXPECT_FALSE(single->isChosen());
        EXPECT_LT(multiple->chosenness(), 1) << "not at once";
        settle(std::chrono::milliseconds(200));
        fw::setAnimationsEnabled(false);
        EXPECT_DOUBLE_EQ(multiple->chosenness(), 1);
        EXPECT_DOUBLE_EQ(single->chosenness(), 0);
        c->updateSelectionType(QStringLiteral("single"));
        settle();
        c->isLoadingFields.set(true);
        settle();
        c->groupFields.reset();
    }
}

} // namespace
