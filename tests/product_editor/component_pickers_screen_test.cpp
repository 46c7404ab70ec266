// The product form's component pickers on screen, over the fake back end: ingredients picked in
// the raw-material picker with a typed quantity, a fixed item configured with an option in the
// configuration dialog, and the body the Save then sends.
#include "product_editor/product_form_fixture.h"
#include "app/theme/custom_font_style.h"
#include "app/modules/product_editor/web/views/product_fixed_item_configuration_view.h"
#include "app/custom_widgets/text/custom_text.h"

#include "app/custom_widgets/tables/component_table.h"
#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "app/custom_widgets/tables/grid_cell_delegate.h"
#include "app/modules/product_editor/web/views/create_update_product_web_view.h"
#include "app/modules/product_editor/web/views/raw_materials_management_section.h"
#include "app/modules/product_editor/web/views/select_fixed_products_web_popup_view.h"
#include "app/modules/product_editor/web/views/select_raw_materials_web_popup_view.h"
#include "app/shell/theme_applier.h"
#include "app/theme/app_theme.h"
#include "support/screen_fixture.h"
#include "support/virtual_clock.h"
#include "framework/animation.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

using namespace producttest;
using testsupport::ScriptedReply;

namespace {

// The recording form environment with the program's own picker dialogs over the screen.
struct OnScreenPickers final : RecordingEnvironment {
    // The navigator is borrowed from the screen fixture and must outlive this environment.
    explicit OnScreenPickers(fw::Navigator* nav) : navigator(nav) {}
    fw::Navigator* navigator;
    // Replaces the recorded answer with the real dialog, so the controller's request opens
    // something that the test can click. The coroutine ends when the dialog's task does and hands
    // its optional result on unchanged.
    QCoro::Task<std::optional<std::vector<Product>>> openFixedItemsPicker(QString id, std::vector<Product> previous,
                                                                          Business b) override
    {
        auto opened = openSelectFixedProductsDialog(*navigator, std::move(id), std::move(previous), std::move(b));
        co_return co_await std::move(opened);
    }
    QCoro::Task<std::optional<std::vector<CompositeProductInfo>>>
    openRawMaterialPicker(std::vector<CompositeProductInfo> previous, Business b, int index, QString label) override
    {
        auto opened = openSelectRawMaterialsDialog(*navigator, std::move(previous), std::move(b), index, std::move(label));
        co_return co_await std::move(opened);
    }
};

class ComponentPickersScreen : public ProductFormTest, public testsupport::ScreenFixture {
protected:
    // The catalogue is served before a test shows a page, so the pickers find it on their first
    // request. The base's SetUp has to run first.
    void SetUp() override
    {
        ProductFormTest::SetUp();
        // Two lists are served: products, then raw materials. The last number of each product sets
        // its age, and the pickers show the newest first: fries 6, burger 5, flour 1, and oil 4,
        // sauce 3, mozzarella 2, flour 1. The combo has fixed items of its own and saffron is not
        // available, so neither is offered, which leaves three cards in one picker and four in the
        // other.
        serveCatalogue(ProductFormTest::backend,
                       {productJson("p-burger", "Zinger Burger", "G", 650, 5, drinksGroup()),
                        productJson("p-fries", "Fries", "G", 250, 6), productJson("rm-flour", "Flour", "RM", 2, 1),
                        productJson("p-combo", "Old combo", "G", 900, 7,
                                    {{"fixedItems", boost::json::array{boost::json::object{{"id", "p-fries"}}}}})},
                       {productJson("rm-flour", "Flour", "RM", 2, 1), productJson("rm-cheese", "Mozzarella", "RM", 9, 2),
                        productJson("rm-sauce", "Tomato sauce", "RM", -1, 3), productJson("rm-oil", "Olive oil", "RM", 5, 4),
                        productJson("rm-saffron", "Saffron", "RM", 40, 0, {{"isCurrentlyAvailable", false}})});
    }

    // Light, then dark, then back to light.
    void bothThemes(const QString& name, QWidget* widget = nullptr)
    {
        screenshot(name, widget);
        applyAppTheme(true, true);
        settle();
        screenshot(name + QStringLiteral("_dark"), widget);
        // The theme applies to the whole application, so it must be put back or the test's later
        // steps would run in the dark one.
        applyAppTheme(true, false);
        settle();
    }

    // Clicks a row of a list, at its centre by default. A given point counts from the row's top
    // left corner, and a negative x is what stands for "no point given". The ASSERT leaves only
    // this helper, so the calling test goes on after a missing list.
    void clickRow(const QString& listName, int row, QPoint inside = {-1, -1})
    {
        auto* view = find<QListView>(listName);
        ASSERT_NE(view, nullptr);
        const QRect rect = view->visualRect(view->model()->index(row, 0));
        const QPoint at = inside.x() < 0 ? rect.center() : rect.topLeft() + inside;
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        settle();
    }

    // Gives -1 while the list is not on screen, so a wait can poll it before the dialog has opened
    // without taking a missing list for an empty one.
    int rows(const QString& listName)
    {
        auto* view = find<QListView>(listName);
        return view ? view->model()->rowCount() : -1;
    }
};

TEST_F(ComponentPickersScreen, IngredientsAndAConfiguredFixedItemReachTheSavedBody)
{
    // The environment is swapped before the controller is built, because the controller is handed
    // it in its constructor.
    env = std::make_shared<OnScreenPickers>(&navigator());
    auto c = std::make_shared<CreateUpdateProductWebController>(
        env, CreateUpdateProductWebController::Args{true, Product::empty(), business});
    c->setValues();
    auto* page = showPage([c] { return new CreateUpdateProductWebView(c, false); });
    ASSERT_NE(page, nullptr);
    settle();
    c->onProductTypeSelected(QStringLiteral("CP"));
    settle();
    // This name comes back in the ingredient picker's context label further down.
    c->productNameField.text.set(QStringLiteral("Pizza Deal"));
    c->onSubCategoryPicked(namedSubCategory(QStringLiteral("Deals")));
    c->productPriceField.text.set(QStringLiteral("1500"));
    settle();

    // Ingredients: two ticked, the first given 250 g in its box.
    click(QStringLiteral("selectRawMaterialsButton"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return rows(QStringLiteral("pickCardsGrid")) == 4;
    }));
    // On the 1280 x 800 window the picker is 80 % of its width and 90 % of its height, centred.
    auto* rawPicker = find<QWidget>(QStringLiteral("selectRawMaterialsWebPopupView"));
    ASSERT_NE(rawPicker, nullptr);
    // 80 % of 1280 is 1024 and 90 % of 800 is 720. Centring leaves (1280 - 1024) / 2 = 128 on the
    // left and (800 - 720) / 2 = 40 at the top.
    EXPECT_EQ(rawPicker->geometry(), QRect(128, 40, 1024, 720));
    EXPECT_EQ(find<QLabel>(QStringLiteral("pickCardsContext"))->text(), QStringLiteral("📦 Ingredients for: Pizza Deal"));
    bothThemes(QStringLiteral("raw_material_picker_empty"));
    clickRow(QStringLiteral("pickCardsGrid"), 3); // Flour, the oldest, is last
    clickRow(QStringLiteral("pickCardsGrid"), 2); // Mozzarella
    ASSERT_EQ(rows(QStringLiteral("pickCardsLines")), 2);
    auto* selection = find<QListView>(QStringLiteral("pickCardsLines"));
    const QRect first = selection->visualRect(selection->model()->index(0, 0));
    // The click must land on the quantity, 50 from the row's right edge and 30 down; the row's
    // centre would miss it. The box is looked up only after this click.
    clickRow(QStringLiteral("pickCardsLines"), 0, QPoint(first.width() - 50, 30));
    auto* box = find<QLineEdit>(QStringLiteral("pickCardsQuantity"));
    ASSERT_NE(box, nullptr);
    // Without selecting the old text first, the typed digits would join the quantity already in
    // the box instead of replacing it.
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("25x0")); // the letter is refused
    settle();
    EXPECT_EQ(box->text(), QStringLiteral("250"));
    bothThemes(QStringLiteral("raw_material_picker_two_ticked"));
    click(QStringLiteral("pickCardsSelect"));
    // The picker's result reaches the controller through an awaited task, so the list may not be
    // set yet when the click returns.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return c->compositeProducts.size() == 2;
    }));
    EXPECT_EQ(c->compositeProducts.at(0).productId, QStringLiteral("rm-flour"));
    EXPECT_EQ(c->compositeProducts.at(0).quantity, 250);
    // Mozzarella's quantity was never touched, so it keeps the 1 that a newly ticked line starts
    // with.
    EXPECT_EQ(c->compositeProducts.at(1).quantity, 1);

    // A fixed item: the burger needs its drink before Select takes it.
    c->onProductContainFixedItemsChanged(true);
    settle();
    click(QStringLiteral("selectFixedItemsButton"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return rows(QStringLiteral("pickCardsGrid")) == 3; // the deal with its own fixed items is not offered
    }));
    auto* fixedPicker = find<QWidget>(QStringLiteral("selectFixedProductsWebPopupView"));
    ASSERT_NE(fixedPicker, nullptr);
    EXPECT_EQ(fixedPicker->geometry(), QRect(128, 40, 1024, 720));
    bothThemes(QStringLiteral("fixed_items_picker_empty"));
    clickRow(QStringLiteral("pickCardsGrid"), 1); // the burger (newest first: fries, burger, flour) opens the configuration
    // The burger was served with a drinks group, so its card opens this dialog instead of adding a
    // line at once.
    auto* configuration = find<QWidget>(QStringLiteral("productFixedItemConfigurationView"));
    ASSERT_NE(configuration, nullptr);
    // Its head: the tuning tile, "Customize item" over the product's name on one line; its size
    // from the window it sits in.
    EXPECT_TRUE(find<QWidget>(QStringLiteral("fixedItemConfigMark"))->isVisible());
    EXPECT_EQ(find<QLabel>(QStringLiteral("fixedItemConfigCaption"))->text(), QStringLiteral("Customize item"));
    auto* configName = dynamic_cast<CustomText*>(find<QWidget>(QStringLiteral("fixedItemConfigName")));
    ASSERT_NE(configName, nullptr);
    EXPECT_EQ(configName->options().maxLines, 1);
    // The size is worked out from the parent widget, not from the screen, so the same function is
    // asked with the parent's size. Its limits have a test of their own below.
    EXPECT_EQ(configuration->size(), fixedItemConfigurationSize(configuration->parentWidget()->size()));
    // Select is pressed before an option is chosen: the dialog must refuse with the toast and stay
    // open, as the next clicks are made in it.
    click(QStringLiteral("fixedItemConfigSelect"));
    EXPECT_TRUE(errorToasts().contains(QStringLiteral("Please select all required options")));
    // The widget's name is built from the group's id and the option's id, here g-drink and
    // o-lemon.
    click(QStringLiteral("fixedItemOption_g-drink_o-lemon"));
    click(QStringLiteral("fixedItemConfigPlus"));
    // The quantity starts at 1, so one press of plus gives the 2 that the saved body must carry.
    EXPECT_EQ(find<QLabel>(QStringLiteral("fixedItemConfigQuantity"))->text(), QStringLiteral("2"));
    bothThemes(QStringLiteral("fixed_item_configuration"));
    click(QStringLiteral("fixedItemConfigSelect"));
    settle();
    clickRow(QStringLiteral("pickCardsGrid"), 0); // the fries: a plain product, one more line
    // The fries have no option group, so the click adds their line directly, without the
    // configuration dialog.
    ASSERT_EQ(rows(QStringLiteral("pickCardsLines")), 2);
    bothThemes(QStringLiteral("fixed_items_picker_two_lines"));
    click(QStringLiteral("pickCardsSelect"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return c->fixedItems.size() == 2;
    }));
    bothThemes(QStringLiteral("product_form_with_components"), find<QWidget>(QStringLiteral("productFormBody")));

    click(QStringLiteral("saveProductButton"));
    // Save works asynchronously, so the test waits for the write request to reach the fake back
    // end before reading its body.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return !writes().empty();
    }));
    const auto body = bodyOf(writes().front());
    const auto& ingredients = body.at("compositeProducts").as_array();
    ASSERT_EQ(ingredients.size(), 2u);
    EXPECT_EQ(ingredients[0].at("productId"), "rm-flour");
    EXPECT_EQ(ingredients[0].at("quantity"), 250);
    EXPECT_EQ(ingredients[1].at("productId"), "rm-cheese");
    const auto& fixed = body.at("fixedItems").as_array();
    // The body keeps the order of picking: the burger comes before the fries, although the fries'
    // card stands first.
    ASSERT_EQ(fixed.size(), 2u);
    EXPECT_EQ(fixed[0].at("id"), "p-burger");
    EXPECT_EQ(fixed[0].at("selectedQuantity"), 2);
    const auto& chosen = fixed[0].at("selectedOptionGroups").as_array();
    ASSERT_EQ(chosen.size(), 1u);
    // The group is sent with the one option that was chosen, marked as selected.
    const auto& options = chosen[0].at("options").as_array();
    ASSERT_EQ(options.size(), 1u);
    EXPECT_EQ(options[0].at("id"), "o-lemon");
    EXPECT_EQ(options[0].at("isSelected"), true);
    EXPECT_EQ(fixed[1].at("id"), "p-fries");
    EXPECT_EQ(fixed[1].at("selectedQuantity"), 1);
}

// A stored raw material opens the form in raw-material mode: the business's raw materials, the
// unavailable one among them, searchable.
TEST_F(ComponentPickersScreen, RawMaterialModeListsEveryRawMaterialOfTheBusiness)
{
    // The stored product's type is what puts the form in raw-material mode; nothing is clicked to
    // get there.
    Product flour = Product::empty();
    flour.id = QStringLiteral("rm-flour");
    flour.productName = QStringLiteral("Flour");
    flour.productType = QStringLiteral("RM");
    flour.sellingPrice = 2;
    auto c =
        std::make_shared<CreateUpdateProductWebController>(env, CreateUpdateProductWebController::Args{false, flour, business});
    c->setValues();
    // The section fetches its rows through this catalogue, which asks the fake back end; the
    // request checked below is one of its own.
    c->setRawMaterialCatalogue(std::make_shared<RestRawMaterialCatalogue>());
    ASSERT_NE(showPage([c] { return new CreateUpdateProductWebView(c, false); }), nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        // All five raw materials count here, saffron included, where the ingredient picker above
        // shows four.
        return rows(QStringLiteral("rawMaterialsTable")) == 5;
    }));
    const auto requests = ProductFormTest::backend.requestsTo("GET", "/api/v1/products");
    ASSERT_FALSE(requests.empty());
    // The filter must be missing from the request altogether: with it in the query the back end
    // could leave saffron out.
    EXPECT_EQ(requests.back().target.find("isCurrentlyAvailable"), std::string::npos) << "unavailable ones are listed too";
    EXPECT_TRUE(find<QWidget>(QStringLiteral("rawMaterialsPager"))->isVisible());
    EXPECT_FALSE(find<QWidget>(QStringLiteral("rawMaterialsEmpty"))->isVisible());
    bothThemes(QStringLiteral("product_form_raw_materials"), find<QWidget>(QStringLiteral("rawMaterialsSection")));
    type(QStringLiteral("rawMaterialSearchInput"), QStringLiteral("sa"));
    // The search finds text anywhere in a name and ignores case: "sa" is in "Tomato sauce" and
    // opens "Saffron", but is in none of Flour, Mozzarella and Olive oil.
    EXPECT_EQ(rows(QStringLiteral("rawMaterialsTable")), 2); // Tomato sauce, Saffron
    // A search that matches nothing says so as a business without raw materials would be told.
    type(QStringLiteral("rawMaterialSearchInput"), QStringLiteral("zzz"));
    auto* empty = find<QWidget>(QStringLiteral("rawMaterialsEmpty"));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isVisible());
    // The pager goes away while there is nothing to page through, and comes with the rows
    // otherwise.
    EXPECT_FALSE(find<QWidget>(QStringLiteral("rawMaterialsPager"))->isVisible());
    QStringList said;
    // The texts are gathered from every label below the box, at whatever depth, so the check does
    // not depend on its layout.
    for (QLabel* l : empty->findChildren<QLabel*>())
        said << l->text();
    EXPECT_TRUE(said.contains(QStringLiteral("No raw materials"))) << said.join(u'|').toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("Click \"Add New Raw Material\" to create your first item.")))
        << said.join(u'|').toStdString();
}

// Pages count from 0, and a range runs from first up to but not including end, with both held to
// the count. Page 2 of 21 rows at 10 a page is 20 to 21, a single row. Page 3 would start at 30,
// so it becomes 21 to 21, which is empty. The page count rounds up, 21 rows giving 3 pages, and no
// rows give 0 pages, not 1.
TEST(RawMaterialsSectionPages, PageRangesAndCounts)
{
    struct Row {
        int page, perPage, count, first, end, pages;
    };
    const Row rows[] = {{0, 10, 21, 0, 10, 3},  {2, 10, 21, 20, 21, 3}, {1, 10, 20, 10, 20, 2},
                        {3, 10, 21, 21, 21, 3}, {0, 10, 0, 0, 0, 0},    {0, 25, 21, 0, 21, 1}};
    for (const Row& r : rows) {
        const auto [first, end] = RawMaterialsManagementSectionWidget::pageRange(r.page, r.perPage, r.count);
        EXPECT_EQ(first, r.first) << r.page << "/" << r.count;
        EXPECT_EQ(end, r.end) << r.page << "/" << r.count;
        EXPECT_EQ(RawMaterialsManagementSectionWidget::pageCount(r.perPage, r.count), r.pages) << r.count;
    }
}

} // namespace

namespace {

// The variation card of a composite product holds its own ingredients box: the text, the link,
// then the table of its ingredients (or the empty text); a row's cross asks, and only a yes takes
// that row off that card.
TEST_F(ComponentPickersScreen, AVariationCardShowsItsIngredientsTableAndRemovesARowAfterTheQuestion)
{
    auto c = form(true, Product::empty());
    c->onProductTypeSelected(QStringLiteral("CP"));
    ASSERT_NE(showPage([c] { return new CreateUpdateProductWebView(c, false); }), nullptr);
    c->productNameField.text.set(QStringLiteral("Pizza"));
    c->setProductStructureMode(true);
    settle();
    // Switching the structure mode on creates three variation cards. They must exist before the
    // ingredients can be set on the second one below.
    ASSERT_EQ(c->variationWidgets.size(), 3u);
    // Builds an ingredient by hand, so that this test needs no picker. The id is the name in lower
    // case behind "rm-".
    const auto made = [](const char* name, int64_t quantity, const char* unit) {
        CompositeProductInfo i;
        i.productId = QStringLiteral("rm-") + QString::fromLatin1(name).toLower();
        i.productName = QString::fromLatin1(name);
        i.quantity = quantity;
        i.unitCode = QString::fromLatin1(unit);
        return i;
    };
    // Only the second card gets ingredients, which lets the first one show the empty text and
    // prove that the lists are separate.
    c->variationWidgets.at(1)->compositeProducts.set({made("Flour", 250, "UNIT_GRAM"), made("Olive oil", 30, "UNIT_MILLILITER")});
    settle();
    auto* table = dynamic_cast<kit::ComponentTable*>(find<QWidget>(QStringLiteral("variation1IngredientsTable")));
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->isVisible());
    EXPECT_EQ(table->rowCount(), 2);
    // This pointer is read again after the removal, so the table has to keep the same model and
    // update it; a replaced model would leave the pointer dangling.
    auto* model = table->area()->table()->model();
    EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("Flour"));
    // Column 0 is the name, 1 the unit and 2 the quantity. The unit is shown as text, so the
    // expected value comes from the same function that the picker uses.
    EXPECT_EQ(model->index(1, 1).data().toString(), SelectRawMaterialsWebPopupController::unitText(QStringLiteral("UNIT_MILLILITER")));
    EXPECT_EQ(model->index(1, 2).data().toString(), QStringLiteral("30"));
    EXPECT_TRUE(find<QWidget>(QStringLiteral("variation0IngredientsEmpty"))->isVisible()) << "the first card has none";
    EXPECT_FALSE(find<QWidget>(QStringLiteral("variation1IngredientsEmpty"))->isVisible());
    EXPECT_TRUE(find<QWidget>(QStringLiteral("variation1SelectRawMaterials"))->isVisible());
    screenshot(QStringLiteral("variation_card_ingredients"), find<QWidget>(QStringLiteral("variationCard_1")));

    // Clicks the cross in a row's last column. The cross is drawn by the cell delegate and is no
    // widget that could be found by name, so its rectangle is asked of the delegate and the click
    // goes to the viewport. An ASSERT in a lambda leaves only the lambda, which is why the calls
    // are wrapped in ASSERT_NO_FATAL_FAILURE.
    const auto removeRow = [&](int row) {
        grid::DataTableView* view = table->area()->table();
        const QModelIndex index = view->model()->index(row, view->model()->columnCount() - 1);
        const auto cell = grid::gridCellAt(index);
        // The content must be known to be an ActionsCell before std::get takes it out below, as
        // that throws on any other alternative.
        ASSERT_TRUE(cell && std::holds_alternative<grid::ActionsCell>(cell->content));
        const auto rects =
            table->area()->cellDelegate()->actionRects(view->visualRect(index), std::get<grid::ActionsCell>(cell->content));
        ASSERT_EQ(rects.size(), 1u);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rects.front().center());
        settle();
    };
    // The answer is given before the question is asked, so the controller finds it ready and the
    // test never has to wait with an open question.
    env->confirmAnswer->complete(false);
    ASSERT_NO_FATAL_FAILURE(removeRow(0));
    ASSERT_EQ(env->asked.size(), 1u);
    EXPECT_EQ(env->asked.back().at(1), QStringLiteral("Are you sure you want to remove this ingredient from the list?"));
    EXPECT_EQ(table->rowCount(), 2) << "a cancel keeps the row";
    // The first completer already holds its "no", so the second question needs a fresh one to
    // carry the "yes".
    env->confirmAnswer = std::make_shared<fw::Completer<bool>>();
    env->confirmAnswer->complete(true);
    ASSERT_NO_FATAL_FAILURE(removeRow(0));
    ASSERT_EQ(env->asked.size(), 2u);
    settle();
    // Flour was row 0, so olive oil must be what is left, both in the controller's list and in the
    // table drawn from it.
    ASSERT_EQ(c->variationWidgets.at(1)->compositeProducts.size(), 1u);
    EXPECT_EQ(c->variationWidgets.at(1)->compositeProducts.at(0).productName, QStringLiteral("Olive oil"));
    EXPECT_EQ(table->rowCount(), 1);
    EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("Olive oil"));
    EXPECT_TRUE(c->variationWidgets.at(0)->compositeProducts.empty());
}

} // namespace

// The configuration dialog is at most 760 by 780, and keeps 72 from the window's sides and 40 from
// its top and bottom (sizes as drawn outside a window's scaling).
TEST(FixedItemConfigurationSize, AtMost760By780KeptFromTheWindowsEdges)
{
    // The sizes below are plain numbers, so they hold only while the scaler returns its input
    // unchanged.
    ASSERT_EQ(customSizeScaler(100), 100) << "no window scales the sizes here";
    // Each side is the smaller of the limit and the window less its margins. For 800 by 600 that
    // is 800 - 144 = 656 and 600 - 80 = 520, both under the limit. For 1280 by 800 the width stops
    // at 760 and the height is 720. With 904 by 860 the margins leave exactly 760 by 780, the
    // point where both rules agree.
    const struct {
        QSize window;
        QSize dialog;
    } rows[] = {{{1280, 800}, {760, 720}}, {{1600, 1000}, {760, 780}}, {{800, 600}, {656, 520}}, {{904, 860}, {760, 780}}};
    for (const auto& r : rows)
        EXPECT_EQ(fixedItemConfigurationSize(r.window), r.dialog) << r.window.width() << "x" << r.window.height();
}

namespace {

class FixedItemVariationScreen : public testing::Test, public testsupport::ScreenFixture {};

// A product with two variations and no option groups added. S is pushed first, so it is row 0 on
// screen and L is row 1, which the taps below count on.
Product twoSizes()
{
    Product p = Product::empty();
    p.id = QStringLiteral("pizza");
    p.productName = QStringLiteral("Pizza");
    for (const char* size : {"S", "L"}) {
        CombinedVariant v = CombinedVariant::empty();
        v.id = QString::fromLatin1(size);
        v.combinedTitle = QStringLiteral("Pizza (%1)").arg(QString::fromLatin1(size));
        v.price = size[0] == 'S' ? 800 : 1200;
        p.variations.combinedVariants.push_back(v);
    }
    return p;
}

} // namespace

// Choosing another variation hands the chosen look over evenly in 180 ms of the program's clock:
// the new row takes it on as the old one gives it up, frame by frame, and both then hold.
TEST_F(FixedItemVariationScreen, TheChosenLookMovesToTheTappedVariationOver180Ms)
{
    fw::setAnimationsEnabled(true);
    // Animations go off again however the test ends, as every other test expects them.
    const std::unique_ptr<void, void (*)(void*)> animationsOff(reinterpret_cast<void*>(1), [](void*) {
        // unique_ptr skips its deleter for a null pointer, so the guard holds the made-up address
        // 1 to make this run. The address is never read.
        fw::setAnimationsEnabled(false);
    });
    // The test moves time by hand, so it needs the virtual clock; with any other clock the cast
    // gives null and the test stops at the next line.
    auto* clock = dynamic_cast<fw::VirtualClock*>(&fw::Clock::instance());
    ASSERT_NE(clock, nullptr);
    ASSERT_NE(showPage([] { return new ProductFixedItemConfigurationView(twoSizes(), std::nullopt, 1, [](std::optional<Product>) {}); }),
              nullptr);
    settle();
    // Reads how strongly a row shows the chosen look, from 0 to 1. The row is looked up on each
    // call because a tap builds the rows again, which would leave a kept pointer dangling. A
    // missing row gives -1, a value that none of the checks accepts.
    const auto emphasis = [&](int row) {
        QWidget* w = find<QWidget>(QStringLiteral("fixedItemVariationRow%1").arg(row));
        return w ? w->property("emphasis").toDouble() : -1.0;
    };
    EXPECT_EQ(emphasis(0), 0.0) << "no variation opens chosen";
    EXPECT_EQ(emphasis(1), 0.0);

    // The first choice: the tapped row takes the look on, the other keeps none. Then the other
    // row is tapped: the look moves over to it.
    const struct {
        // Times count from the tap. The chosen share is the time divided by 180, so 48 / 180 =
        // 0.2667 and 96 / 180 = 0.5333, and the other row shows what remains of 1. At 192 the 180
        // ms are over, and 400 shows that the end values hold.
        int atMs;
        double chosen;
        double left;
    } frames[] = {{0, 0.0, 1.0},          {48, 0.2667, 0.7333}, {96, 0.5333, 0.4667}, {144, 0.8, 0.2},
                  {176, 0.9778, 0.0222}, {192, 1.0, 0.0},      {400, 1.0, 0.0}};
    const struct {
        // The row chosen before the tap, with -1 for none. It decides whether the other row has a
        // look to give up.
        int tapped, before;
    } taps[] = {{1, -1}, {0, 1}};
    for (const auto& t : taps) {
        SCOPED_TRACE(t.tapped);
        // A plain tap, the rows built again on the next turn of the event loop, the clock left
        // where it is (the fixture's settling moves it on).
        auto* mark = find<QRadioButton>(QStringLiteral("fixedItemVariation%1").arg(t.tapped));
        ASSERT_NE(mark, nullptr);
        QTest::mouseClick(mark, Qt::LeftButton, {}, QPoint(8, mark->height() / 2));
        QCoreApplication::sendPostedEvents();
        // The mark is looked up again because the one that was clicked may be gone once the rows
        // are rebuilt.
        ASSERT_TRUE(find<QRadioButton>(QStringLiteral("fixedItemVariation%1").arg(t.tapped))->isChecked());
        const int other = 1 - t.tapped;
        int at = 0;
        for (const auto& f : frames) {
            // The frame times are absolute while the clock moves by steps, so only the difference
            // is added: 48 three times, then 32, 16 and 208.
            clock->advance(fw::Millis(f.atMs - at));
            at = f.atMs;
            EXPECT_NEAR(emphasis(t.tapped), f.chosen, 1e-3) << f.atMs;
            // On the first tap the other row was never chosen and must stay at 0 throughout. On
            // the second it starts from a full 1, since the first tap's frames ran on to 400 ms
            // and its change was finished.
            EXPECT_NEAR(emphasis(other), t.before == other ? f.left : 0.0, 1e-3) << f.atMs;
            if (f.atMs == 96 && t.before == other)
                screenshot(QStringLiteral("fixed_item_variation_changing"));
        }
    }
    screenshot(QStringLiteral("fixed_item_variation_chosen"));
}

TEST(FixedItemVariationEmphasis, EvenlyOver180MsThenHeld)
{
    // The value moves in a straight line from one end to the other: from 1 to 0 after 45 of the
    // 180 ms a quarter of the way is done, which gives 0.75. Times outside the range are held to
    // its ends, so -5 ms gives the start value and 500 ms the final one.
    const struct {
        double from, to;
        int ms;
        double at;
    } rows[] = {{0, 1, 0, 0}, {0, 1, 90, 0.5}, {0, 1, 180, 1}, {0, 1, 500, 1}, {1, 0, 45, 0.75}, {1, 0, 180, 0}, {0, 1, -5, 0}};
    for (const auto& r : rows)
        EXPECT_DOUBLE_EQ(fixedItemVariationEmphasis(r.from, r.to, fw::Millis(r.ms)), r.at) << r.from << "->" << r.to << " at " << r.ms;
}
