// The owner builds a composite product on the product form's screen against the local back end,
// clicking through the pickers: the ingredient picker offers the raw material the kitchen already
// has, a missing one is made on the spot with the quick add (its unit picked in the unit picker),
// and the Save stores both ingredients with the quantities typed and the prices the back end holds.
#include "app/core/secure/secure_store.h"
#include "app/core/session/app_config_store.h"
#include "app/core/session/v1_auth_token_service.h"
#include "app/core/storage/hive_service.h"
#include "app/models/business.h"
#include "app/modules/options/options_feature.h"
#include "app/modules/product_editor/shared/controllers/create_update_product_web_controller.h"
#include "app/routes/app_pages.h"
#include "app/modules/product_editor/shared/services/product_form_services.h"
#include "app/modules/product_editor/shared/services/product_save_core.h"
#include "app/modules/product_editor/web/views/add_raw_material_web_popup_view.h"
#include "app/modules/product_editor/web/views/create_update_product_web_view.h"
#include "app/modules/product_editor/web/views/select_raw_materials_web_popup_view.h"
#include "app/modules/product_editor/web/views/select_sub_unit_view.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "data/remote/v1/business/business_api.h"
#include "data/remote/v1/products/product_api.h"
#include "e2e/journey_core_start.h"
#include "e2e/journey_sign_in.h"
#include "support/async.h"
#include "support/local_backend.h"
#include "support/screen_fixture.h"
#include "support/program_probes.h"

#include <boost/json.hpp>

#include <algorithm>

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QTabBar>

#include <gtest/gtest.h>

namespace {

// The owner's rights; the pickers and the quick add are the program's own dialogs over the screen.
struct OwnerAtThePickers final : ProductFormEnvironment {
    // The navigator is borrowed, not owned, so it has to outlive this environment and each dialog
    // opened through it.
    explicit OwnerAtThePickers(fw::Navigator* nav) : navigator(nav) {}
    fw::Navigator* navigator;
    // Set by the test right after make_shared, before a picker can open. It is weak because a
    // shared pointer to itself would keep the object alive for good. Left unset, lock() gives null
    // and the quick add dialog would get no environment.
    std::weak_ptr<OwnerAtThePickers> self;
    // The results the form closed with, in order. The tests wait for this to become non-empty to
    // learn that a save has finished.
    std::vector<std::any> closed;
    bool hasTaskPermission(const QString&, const Business&) const override { return true; }
    std::optional<QString> taskErrorMessage(const QString&, const Business&) const override { return std::nullopt; }
    bool isSystemAdmin() const override { return false; }
    bool inventoryCheckEnabled(const Business&) const override { return false; }
    bool hasPendingUploads() const override { return false; }
    // The rules are read from the current app configuration at each call, so the core has to be
    // started before the form asks for them.
    ProductFieldRules productFormFields() const override
    {
        return AppProductFormEnvironment::readRules(AppConfigStore::current().formFieldsConfig.get());
    }
    // The two message dialogs are answered in code: a question gets yes and a success message gets
    // false, both at once, so no click is needed for them.
    QCoro::Task<bool> confirm(QString, QString, QString, QString) override { co_return true; }
    QCoro::Task<bool> success(QString, QString, QString, QString) override { co_return false; }
    QCoro::Task<std::optional<OptionGroup>> openOptionGroupEditor(QString, std::optional<OptionGroup>, Business, OptionGroupPlace) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<std::vector<Product>>> openFixedItemsPicker(QString, std::vector<Product>, Business) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<std::vector<CompositeProductInfo>>>
    openRawMaterialPicker(std::vector<CompositeProductInfo> previous, Business b, int index, QString label) override
    {
        // The navigator and a shared pointer to this environment are copied into locals so that
        // the quick add callback captures them instead of `this`. The environment then stays alive
        // as long as the picker holds the callback.
        auto* nav = navigator;
        auto me = self.lock();
        // A plain lambda that hands back the dialog's task, not a coroutine. Its captures are read
        // before it returns, while the dialog gets its own copies of the arguments or, for the
        // navigator, a reference.
        RawPickerQuickAdd quick = [nav, me](Business owner) {
            return openRawMaterialQuickAddDialog(*nav, me, std::move(owner), std::nullopt);
        };
        auto opened = openSelectRawMaterialsDialog(*navigator, std::move(previous), std::move(b), index, std::move(label), {},
                                                   std::move(quick));
        // The picker's answer passes through unchanged: the chosen ingredients, or no value.
        co_return co_await std::move(opened);
    }
    QCoro::Task<std::optional<std::pair<Unit, SubUnit>>> openUnitPicker(QString unitId, QString subUnitId) override
    {
        auto opened = openSelectSubUnitDialog(*navigator, std::move(unitId), std::move(subUnitId));
        co_return co_await std::move(opened);
    }
    // The link is the program's own, not a stub. It is what makes the first test's save send the
    // PATCH of the business that the test looks for.
    QCoro::Task<std::optional<Business>> linkSavedProductCategory(Business business, Product saved) override
    {
        return linkProductCategoryToBusiness(std::move(business), std::move(saved));
    }
    QCoro::Task<void> linkPickedCategory(Business business, Category category, SubCategory subCategory) override
    {
        return linkCategoryToBusiness(std::move(business), std::move(category), std::move(subCategory));
    }
    QCoro::Task<std::optional<QString>> pickAndUploadImage(QString) override { co_return std::nullopt; }
    // Records the result and leaves the page where it is, so the window can still be inspected
    // after a save.
    void closeForm(std::any result) override { closed.push_back(std::move(result)); }
};

// Adds to the screen fixture the looks and clicks the pickers need. List rows are items of a model
// rather than named widgets, so they are counted through the model and clicked by their rectangle.
class ProductPickersJourney : public ::testing::Test, public testsupport::ScreenFixture {
protected:
    // The form's drop-downs list their choices on the option-list screen.
    void installOptionList() { AppPages::install(navigator().routes(), {optionsFeature()}); }
    // A widget that exists but is hidden, or whose parent is hidden, counts as not shown. That is
    // why the waits for a dialog to close can use the negation.
    bool shown(const QString& objectName)
    {
        const auto* w = window()->findChild<QWidget*>(objectName);
        return w && w->isVisible();
    }
    // Gives -1 for a list that is missing or hidden, which keeps it apart from a shown list with
    // no rows (0). A wait for `== 1` or `> 0` therefore cannot pass before the list is on screen.
    int rows(const QString& listName)
    {
        const auto* view = window()->findChild<QListView*>(listName);
        return view && view->isVisible() ? view->model()->rowCount() : -1;
    }
    // A click inside row `row` of a list, `inside` from the row's top left (its middle when absent).
    void clickRow(const QString& listName, int row, std::optional<QPoint> inside = std::nullopt)
    {
        auto* view = find<QListView>(listName);
        ASSERT_NE(view, nullptr);
        // The rectangle is in the viewport's coordinates, so the click has to go to the viewport
        // and not to the view. With a row at (0, 80) and `inside` of (350, 30), the click lands at
        // (350, 110).
        const QRect rect = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, inside ? rect.topLeft() + *inside : rect.center());
        settle();
    }
    bool waitFor(const std::function<bool()>& done)
    {
        // Events are processed before each check, since the replies and dialogs waited for arrive
        // through the event loop. The result is false when the wait runs out, so callers wrap it
        // in an assertion.
        return testsupport::waitUntil([&] {
            settle();
            return done();
        });
    }
};

TEST_F(ProductPickersJourney, TheOwnerPicksAndQuickAddsIngredientsAndTheBackEndStoresThem)
{
    testsupport::LocalBackend backend;
    ASSERT_TRUE(backend.start()) << backend.error().toStdString();
    // Read before the core is started against the local back end, so that the end of the test can
    // put the earlier address back.
    const QString rootBefore = UrlContants::BASE_URL();
    QTemporaryDir dir;
    ASSERT_TRUE(journey::startCoreAgainst(backend, dir.path()));
    const auto owner = testsupport::await(
        journey::signInWithPin(QStringLiteral("owner"), testsupport::LocalBackend::demoPin(QStringLiteral("owner"))));
    ASSERT_TRUE(owner && owner->isSuccess());
    // Only the id is filled in. The form's copy of the business therefore lists no categories, and
    // the sub-category picked later is new to it.
    Business business;
    business.id = owner->data()->businessId;

    // The kitchen already keeps flour as a raw material.
    Product flour = Product::empty();
    flour.productName = QStringLiteral("Pizza flour");
    flour.productType = QStringLiteral("RM");
    flour.sellingPrice = 2;
    flour.unitCode = QStringLiteral("UNIT_GRAM");
    // Stored through the same save core the program has, ahead of the form. This is the first of
    // the three product POSTs counted near the end.
    const auto storedFlour = testsupport::await(ProductSaveCore::create(business, flour));
    ASSERT_TRUE(storedFlour && storedFlour->isSuccess() && storedFlour->data());
    const QString flourId = storedFlour->data()->id;

    auto env = std::make_shared<OwnerAtThePickers>(&navigator());
    env->self = env;
    // The first argument is true for a new product, given with an empty one. The other test passes
    // false with a stored product, and its save goes out as a PUT.
    auto form = std::make_shared<CreateUpdateProductWebController>(
        env, CreateUpdateProductWebController::Args{true, Product::empty(), business});
    form->setValues();
    // The factory captures the controller by value, so it shares ownership for as long as the page
    // may need to be built.
    ASSERT_NE(showPage([form] { return new CreateUpdateProductWebView(form, false); }), nullptr);
    settle();
    // The type from its drop-down, as a user chooses it.
    installOptionList();
    // The option-list routes have to be installed by now, because this click opens the choices on
    // that screen.
    click(QStringLiteral("productTypeFieldInput"));
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("selectOptionRow_CP")); }));
    click(QStringLiteral("selectOptionRow_CP"));
    click(QStringLiteral("selectOptionButton"));
    // Waits for the product itself to change, not just for the list to close: the choice reaches
    // the form when the option screen hands back its result.
    ASSERT_TRUE(waitFor([&] { return form->product.productType == QStringLiteral("CP"); }));
    type(QStringLiteral("productNameFieldInput"), QStringLiteral("Margherita"));
    // A sub-category of the catalogue's "Fast Food" that the business does not keep yet.
    const QString kFastFood = QStringLiteral("172327902g017j172328");
    SubCategory pizzas;
    pizzas.id = QStringLiteral("16090M6IwH31i8697B55");
    pizzas.key = QStringLiteral("textSubCategoryPizza");
    pizzas.name = QStringLiteral("Pizza");
    pizzas.emoji = QStringLiteral("🍕");
    pizzas.categoryId = kFastFood;
    // Handed straight to the controller, with no picker clicked. Its categoryId is what ties it to
    // the parent category, and both are expected on the business after the save.
    form->onSubCategoryPicked(pizzas);
    type(QStringLiteral("productPriceFieldInput"), QStringLiteral("1400"));

    // The ingredient picker offers the flour; a tick, then 250 typed in its box.
    click(QStringLiteral("selectRawMaterialsButton"));
    // Exactly one card, as the flour is the one raw material of this business so far. Until the
    // grid is visible, rows() gives -1 and the wait goes on.
    ASSERT_TRUE(waitFor([&] { return rows(QStringLiteral("pickCardsGrid")) == 1; }));
    clickRow(QStringLiteral("pickCardsGrid"), 0);
    ASSERT_EQ(rows(QStringLiteral("pickCardsLines")), 1);
    auto* selection = find<QListView>(QStringLiteral("pickCardsLines"));
    // The quantity box is reached by position inside the painted row. The point is counted from
    // the right edge so that it follows the row's width: a row 400 wide is clicked 350 from its
    // left and 30 from its top.
    const QRect firstRow = selection->visualRect(selection->model()->index(0, 0));
    clickRow(QStringLiteral("pickCardsLines"), 0, QPoint(firstRow.width() - 50, 30));
    auto* quantity = find<QLineEdit>(QStringLiteral("pickCardsQuantity"));
    ASSERT_NE(quantity, nullptr);
    // The typed digits must replace what the box holds. Without the selection, a 1 already there
    // with the cursor after it would become 1250.
    quantity->selectAll();
    QTest::keyClicks(quantity, QStringLiteral("250"));
    settle();

    // Tomato sauce is missing: the quick add makes it, by the millilitre.
    click(QStringLiteral("pickCardsAddNew"));
    ASSERT_TRUE(shown(QStringLiteral("addRawMaterialWebPopupView")));
    type(QStringLiteral("rawQuickAddNameInput"), QStringLiteral("Tomato sauce"));
    type(QStringLiteral("rawQuickAddPriceInput"), QStringLiteral("3"));
    click(QStringLiteral("rawQuickAddUnitInput"));
    // The picker now lies over the quick add dialog. Both it and its select button have to be
    // visible before the tabs are used.
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("subUnitPicker")) && shown(QStringLiteral("pickSelect")); }));
    auto* unitTabs = find<QTabBar>(QStringLiteral("pickTabs"));
    ASSERT_NE(unitTabs, nullptr);
    QTest::mouseClick(unitTabs, Qt::LeftButton, {}, unitTabs->tabRect(2).center()); // Volume
    // The tab's units have to be listed before a row is clicked, as an empty list has no row 0 to
    // hit.
    ASSERT_TRUE(waitFor([&] { return rows(QStringLiteral("pickList")) > 0; }));
    // The first row of this tab is expected to be the millilitre. The field's text below and the
    // stored unit code at the end both depend on that order.
    clickRow(QStringLiteral("pickList"), 0);
    click(QStringLiteral("pickSelect"));
    ASSERT_TRUE(waitFor([&] { return !shown(QStringLiteral("subUnitPicker")); }));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("rawQuickAddUnitInput"))->text(), QStringLiteral("Milliliter (ml)"));
    click(QStringLiteral("rawQuickAddSave"));
    // The popup goes away once the quick add is done, so the counts below are read after the new
    // raw material exists.
    ASSERT_TRUE(waitFor([&] { return !shown(QStringLiteral("addRawMaterialWebPopupView")); }));
    ASSERT_EQ(rows(QStringLiteral("pickCardsGrid")), 2);
    // The sauce is already among the chosen lines although its card was never clicked: the quick
    // add selects what it creates.
    ASSERT_EQ(rows(QStringLiteral("pickCardsLines")), 2);
    screenshot(QStringLiteral("journey_raw_material_picker"));
    click(QStringLiteral("pickCardsSelect"));
    // The form takes the ingredients over when the picker's task completes, which is after the
    // click returns. Saving sooner could send the product without them.
    ASSERT_TRUE(waitFor([&] { return form->compositeProducts.size() == 2; }));

    click(QStringLiteral("saveProductButton"));
    ASSERT_TRUE(waitFor([&] { return !env->closed.empty(); }));
    // The any_cast throws if the form closed with another type of result, which fails the test
    // here. The id is used to find this product in the back end's list.
    const QString productId = std::any_cast<ProductFormResult>(env->closed.front()).productId;

    // The back end holds the pizza with both ingredients, priced from its own raw materials.
    boost::json::object filters{{"productType", "CP"}};
    const auto listed = testsupport::await(ProductApi::listAll(business.id, QStringLiteral("pos"), jsonio::JsonMap(filters)));
    ASSERT_TRUE(listed && listed->isSuccess() && listed->data());
    // Points into the list held by `listed`, so it stays valid while that variable lives.
    const Product* pizza = nullptr;
    for (const Product& p : listed->data()->items)
        if (p.id == productId)
            pizza = &p;
    ASSERT_NE(pizza, nullptr);
    // Has to stop the test on a mismatch, because the checks below index both entries.
    ASSERT_EQ(pizza->compositeProducts.size(), 2u);
    // The stored order is the order of picking: flour first, then the sauce. The flour has the 250
    // typed in the picker and the price of 2 it was created with.
    EXPECT_EQ(pizza->compositeProducts[0].productId, flourId);
    EXPECT_EQ(pizza->compositeProducts[0].quantity, 250);
    EXPECT_EQ(pizza->compositeProducts[0].sellingPrice, 2);
    EXPECT_EQ(pizza->compositeProducts[1].productName, QStringLiteral("Tomato sauce"));
    // The quick add gives the test no id to compare with, so just the prefix is checked.
    EXPECT_TRUE(pizza->compositeProducts[1].productId.startsWith(QStringLiteral("prod-")));
    // No quantity was typed for the sauce, so it keeps the picker's starting value of 1.
    EXPECT_EQ(pizza->compositeProducts[1].quantity, 1);
    EXPECT_EQ(pizza->compositeProducts[1].sellingPrice, 3);
    EXPECT_EQ(pizza->compositeProducts[1].unitCode, QStringLiteral("UNIT_MILLILITER"));
    // The three creations are the flour made ahead of the form, the sauce from the quick add, and
    // the product itself.
    EXPECT_EQ(backend.waitForLines(QStringLiteral("REQ POST /api/v1/products"), 3).size(), 3);

    // After the save the business keeps the pizza's category and sub-category, with its emoji.
    EXPECT_EQ(backend.waitForLines(QStringLiteral("REQ PATCH /api/v1/businesses/") + business.id, 1).size(), 1);
    const auto stored = testsupport::await(BusinessApi::getById(business.id, false));
    ASSERT_TRUE(stored && stored->isSuccess() && stored->data());
    EXPECT_TRUE(stored->data()->categoryIds.contains(kFastFood));
    const auto& kept = stored->data()->businessSubCategories;
    const auto linked = std::find_if(kept.begin(), kept.end(), [&](const SubCategory& s) { return s.id == pizzas.id; });
    // Guards the dereferences that follow: with no match, `linked` is the end iterator.
    ASSERT_NE(linked, kept.end());
    EXPECT_EQ(linked->categoryId, kFastFood);
    EXPECT_EQ(linked->emoji, QStringLiteral("🍕"));

    // These services live for the whole process, so the session, token store, client and address
    // are put back by hand for the next test.
    HiveServiceProbe::reset();
    V1AuthTokenService::instance().setStore(nullptr);
    V1AuthTokenService::instance().resetForTests();
    UrlContants::rebindFromApiRoot(rootBefore);
    remote::V1DioClient::instance().reset();
}

// The demo's Margherita comes in three sizes and carries its crust and toppings itself, for every
// size. The owner opens it in the form, sees both groups, saves it unchanged, and the back end
// still holds both groups and their options, with the sizes as they were.
TEST_F(ProductPickersJourney, SavingAProductInSizesKeepsTheGroupsItCarriesItself)
{
    testsupport::LocalBackend backend;
    ASSERT_TRUE(backend.start()) << backend.error().toStdString();
    const QString rootBefore = UrlContants::BASE_URL();
    QTemporaryDir dir;
    ASSERT_TRUE(journey::startCoreAgainst(backend, dir.path()));
    const auto owner = testsupport::await(
        journey::signInWithPin(QStringLiteral("owner"), testsupport::LocalBackend::demoPin(QStringLiteral("owner"))));
    ASSERT_TRUE(owner && owner->isSuccess());
    Business business;
    business.id = owner->data()->businessId;

    const auto before = testsupport::await(ProductApi::getById(QStringLiteral("prd-008")));
    ASSERT_TRUE(before && before->isSuccess() && before->data());
    // A copy taken before the form sees the product. It is the reference that everything read back
    // after the save is compared with.
    const Product stored = *before->data();
    ASSERT_EQ(stored.productName, QStringLiteral("Margherita"));
    // Three sizes and two groups are the ground the test stands on. With other demo data the
    // comparisons below would prove little, so it stops here.
    ASSERT_EQ(stored.variations.combinedVariants.size(), 3u);
    ASSERT_EQ(stored.optionGroups.size(), 2u);

    auto env = std::make_shared<OwnerAtThePickers>(&navigator());
    env->self = env;
    auto form = std::make_shared<CreateUpdateProductWebController>(
        env, CreateUpdateProductWebController::Args{false, stored, business});
    form->setValues();
    ASSERT_NE(showPage([form] { return new CreateUpdateProductWebView(form, false); }), nullptr);
    settle();
    ASSERT_TRUE(shown(QStringLiteral("productOptionGroupsCard")));
    EXPECT_TRUE(shown(QStringLiteral("optionGroupCard_-1_0")));
    EXPECT_TRUE(shown(QStringLiteral("optionGroupCard_-1_1")));
    // The last number in the name counts the groups from 0. With two groups, cards 0 and 1 are
    // shown and a card 2 must not be.
    EXPECT_FALSE(shown(QStringLiteral("optionGroupCard_-1_2")));
    if (auto* card = find<QWidget>(QStringLiteral("productOptionGroupsCard"))) {
        // Scrolling serves the screenshot alone. The first scroll area found in the window is
        // used, and having none is not a failure.
        auto* scroll = window()->findChild<QScrollArea*>();
        if (scroll) {
            scroll->ensureWidgetVisible(card, 0, 0);
        }
        settle();
    }
    screenshot(QStringLiteral("journey_margherita_own_groups"));

    click(QStringLiteral("saveProductButton"));
    ASSERT_TRUE(waitFor([&] { return !env->closed.empty(); }));
    // The whole list is compared, so this checks that the save was answered with 200 as well as
    // that it was sent.
    EXPECT_EQ(backend.waitForLines(QStringLiteral("REQ PUT /api/v1/products/prd-008"), 1),
              QStringList{QStringLiteral("REQ PUT /api/v1/products/prd-008 200 -")});

    // Read again from the back end rather than from the form, so the checks cover what was really
    // stored.
    const auto after = testsupport::await(ProductApi::getById(QStringLiteral("prd-008")));
    ASSERT_TRUE(after && after->isSuccess() && after->data());
    const Product& kept = *after->data();
    // The sizes must match before the loop indexes both lists. Groups and options are compared by
    // position, so a changed order fails as well as a lost entry.
    ASSERT_EQ(kept.optionGroups.size(), stored.optionGroups.size());
    for (size_t g = 0; g < stored.optionGroups.size(); ++g) {
        // Adds the group's title to the failure messages, which would otherwise not say which
        // group was being compared.
        SCOPED_TRACE(stored.optionGroups[g].title.toStdString());
        EXPECT_EQ(kept.optionGroups[g].id, stored.optionGroups[g].id);
        EXPECT_EQ(kept.optionGroups[g].title, stored.optionGroups[g].title);
        EXPECT_EQ(kept.optionGroups[g].selectionType, stored.optionGroups[g].selectionType);
        EXPECT_EQ(kept.optionGroups[g].maxSelection, stored.optionGroups[g].maxSelection);
        ASSERT_EQ(kept.optionGroups[g].options.size(), stored.optionGroups[g].options.size());
        for (size_t o = 0; o < stored.optionGroups[g].options.size(); ++o) {
            EXPECT_EQ(kept.optionGroups[g].options[o].id, stored.optionGroups[g].options[o].id);
            EXPECT_EQ(kept.optionGroups[g].options[o].price, stored.optionGroups[g].options[o].price);
        }
    }
    ASSERT_EQ(kept.variations.combinedVariants.size(), 3u);
    for (size_t v = 0; v < 3; ++v) {
        EXPECT_EQ(kept.variations.combinedVariants[v].displayName, stored.variations.combinedVariants[v].displayName);
        EXPECT_EQ(kept.variations.combinedVariants[v].price, stored.variations.combinedVariants[v].price);
        // The groups belong to the product as a whole. Saving must not copy them into the sizes,
        // so each size still has none of its own.
        EXPECT_TRUE(kept.variations.combinedVariants[v].optionGroups.empty());
    }

    HiveServiceProbe::reset();
    V1AuthTokenService::instance().setStore(nullptr);
    V1AuthTokenService::instance().resetForTests();
    UrlContants::rebindFromApiRoot(rootBefore);
    remote::V1DioClient::instance().reset();
}

} // namespace
