// The owner adds a product on the local back end with the product form's controller, after the
// program's own start-up: a burger in two sizes, the large one with a group of extras. The till's
// next catalogue sync brings it, and the cashier sells a large burger with cheese at the price of
// the size plus the extra.
#include "app/core/secure/secure_store.h"
#include "app/core/session/app_config_store.h"
#include "app/core/session/session.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/session/v1_auth_token_service.h"
#include "app/core/storage/hive_service.h"
#include "app/models/business.h"
#include "app/models/offline_order_util.h"
#include "app/modules/pos/shared/controllers/point_of_sale_select_items_listing_base_controller.h"
#include "app/modules/pos/shared/controllers/pos_catalogue_source.h"
#include "app/modules/pos/shared/controllers/pos_host.h"
#include "app/modules/pos/shared/controllers/product_detail_pos_mob_controller.h"
#include "app/modules/product_editor/shared/controllers/create_update_product_web_controller.h"
#include "app/modules/product_editor/shared/services/product_form_services.h"
#include "app/shell/app_startup.h"
#include "data/local/offline_db.h"
#include "data/local/pos/pos_catalog_db_disk.h"
#include "data/local/pos/pos_catalog_store.h"
#include "data/local/pos/pos_catalog_sync_service.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "e2e/journey_core_start.h"
#include "framework/feedback.h"
#include "e2e/journey_sign_in.h"
#include "support/async.h"
#include "support/caught_toasts.h"
#include "support/fake_session_view.h"
#include "support/local_backend.h"
#include "support/registered.h"
#include "support/program_probes.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The owner at the form's dialogs: every right of the form, "No, Thanks" after the create.
struct OwnerAtTheForm final : ProductFormEnvironment {
    // One entry for each time the form asked to close, holding the result it passed. The test
    // reads the new product's id from here, so the list also shows whether the form closed at all,
    // or more than once.
    std::vector<std::any> closed;
    bool hasTaskPermission(const QString&, const Business&) const override { return true; }
    std::optional<QString> taskErrorMessage(const QString&, const Business&) const override { return std::nullopt; }
    bool isSystemAdmin() const override { return false; }
    bool inventoryCheckEnabled(const Business&) const override { return false; }
    bool hasPendingUploads() const override { return false; }
    ProductFieldRules productFormFields() const override
    {
        // The field rules come from the configuration store's current form settings instead of
        // being made up here, so the form checks its fields as the started program would.
        return AppProductFormEnvironment::readRules(AppConfigStore::current().formFieldsConfig.get());
    }
    QCoro::Task<bool> confirm(QString, QString, QString, QString) override { co_return true; }
    QCoro::Task<bool> success(QString, QString, QString, QString) override { co_return false; }
    QCoro::Task<std::optional<OptionGroup>> openOptionGroupEditor(QString, std::optional<OptionGroup>, Business, OptionGroupPlace) override
    {
        // An empty result stands for a dialog closed without a choice. The test hands its option
        // group straight to the form with mergeOptionGroup, so no editor has to answer.
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<std::vector<Product>>> openFixedItemsPicker(QString, std::vector<Product>, Business) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<std::vector<CompositeProductInfo>>> openRawMaterialPicker(std::vector<CompositeProductInfo>,
                                                                                        Business, int, QString) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<Business>> linkSavedProductCategory(Business business, Product saved) override
    {
        // Category linking runs the real function and returns its task directly, so this override
        // needs no coroutine of its own. The arguments are moved because nothing here uses them
        // afterwards.
        return linkProductCategoryToBusiness(std::move(business), std::move(saved));
    }
    QCoro::Task<void> linkPickedCategory(Business business, Category category, SubCategory subCategory) override
    {
        return linkCategoryToBusiness(std::move(business), std::move(category), std::move(subCategory));
    }
    QCoro::Task<std::optional<QString>> pickAndUploadImage(QString) override { co_return std::nullopt; }
    void closeForm(std::any result) override { closed.push_back(std::move(result)); }
};

// Stands in for the screen around the till. It draws nothing and only keeps the row the till
// wanted to open, from which the test then builds the pop-up controller itself.
class PopupHost final : public IPosHost {
public:
    std::shared_ptr<const PosCatalogueRow> opened;
    void showNoProductDialog() override {}
    void openProductPopup(std::shared_ptr<const PosCatalogueRow> row) override { opened = std::move(row); }
    void setUpOrderCalculations() override {}
};

// Builds the group given to the large size. Cheese must stay the first option, because the sale
// ticks the front option of the shown group and expects its 80 in the total.
OptionGroup extras()
{
    OptionGroup g;
    g.id = QStringLiteral("grp-extras");
    g.title = QStringLiteral("Extras");
    g.description = QStringLiteral("Add to your burger");
    g.selectionType = QStringLiteral("multiple");
    g.maxSelection = 2;
    for (const auto& [id, name, price] : {std::tuple{"opt-cheese", "Cheese", 80}, std::tuple{"opt-egg", "Egg", 60}}) {
        OptionItem o;
        o.id = QString::fromLatin1(id);
        o.name = o.displayName = QString::fromLatin1(name);
        o.price = price;
        g.options.push_back(o);
    }
    return g;
}

} // namespace

TEST(LocalBackendJourney, AProductMadeInTheFormSellsWithItsOptionsAfterTheNextSync)
{
    testsupport::LocalBackend backend;
    ASSERT_TRUE(backend.start()) << backend.error().toStdString();
    // The API root is global to the process, so it is read before the core is started against the
    // local back end and put back at the end of the test.
    const QString rootBefore = UrlContants::BASE_URL();
    QTemporaryDir dir;
    ASSERT_TRUE(journey::startCoreAgainst(backend, dir.path()));
    const auto owner = testsupport::await(
        journey::signInWithPin(QStringLiteral("owner"), testsupport::LocalBackend::demoPin(QStringLiteral("owner"))));
    ASSERT_TRUE(owner && owner->isSuccess());
    Business business;
    // The id comes from the signed-in owner's own record, so the form, the session and later the
    // cashier's till all work on the same business.
    business.id = owner->data()->businessId;

    // The till has synced before the product exists.
    auto session = std::make_shared<testsupport::FakeSessionView>();
    session->business = business;
    testsupport::Registered<SessionView, testsupport::FakeSessionView> registered(session);
    auto db = OfflineDb::open(dir.path() + QStringLiteral("/offline"));
    ASSERT_TRUE(db);
    std::shared_ptr<PosCatalogDisk> disk = std::make_shared<PosCatalogDbDisk>(*db);
    auto store = std::make_shared<PosCatalogStore>([disk] { return disk; });
    // The sync service and the catalogue source share one store, so what a sync brings in is what
    // the till's rows are read from.
    auto source = std::make_shared<StorePosCatalogueSource>(store, std::make_shared<PosCatalogSyncService>(store));
    auto host = std::make_shared<PopupHost>();
    auto till = std::make_shared<PointOfSaleSelectItemsListingBaseController>(source, host);
    till->start();
    till->initValues();
    testsupport::await(till->fetchDataFromServer([](bool) {}));

    // The owner fills the form: two sizes, the large one with extras.
    auto env = std::make_shared<OwnerAtTheForm>();
    auto form = std::make_shared<CreateUpdateProductWebController>(
        env, CreateUpdateProductWebController::Args{true, Product::empty(), business});
    form->setValues();
    form->productNameField.input(QStringLiteral("Journey Burger"));
    SubCategory burgers;
    burgers.name = QStringLiteral("Burgers");
    form->onSubCategoryPicked(burgers);
    form->setProductStructureMode(true);
    // The prices below are set by position with at(), so the count is checked first. Position 2 is
    // the size the sale later finds as "(Large)": it gets 700 and the extras.
    ASSERT_EQ(form->variationWidgets.size(), 3u);
    form->variationWidgets.at(0)->priceField.input(QStringLiteral("500"));
    form->variationWidgets.at(1)->priceField.input(QStringLiteral("600"));
    form->variationWidgets.at(2)->priceField.input(QStringLiteral("700"));
    form->mergeOptionGroup(2, std::nullopt, extras());
    form->cbDoesVariationHaveOptions.set(true);
    testsupport::await(form->handleNextClickLeftPanel());
    ASSERT_EQ(env->closed.size(), 1u);
    // The cast throws if the form closed with any other type, which fails the test. The id is kept
    // to recognise the product among the synced rows.
    const QString productId = std::any_cast<ProductFormResult>(env->closed.front()).productId;
    EXPECT_TRUE(productId.startsWith(QStringLiteral("prod-"))) << productId.toStdString();
    // The whole list is compared, not just searched, so a second create request among the lines
    // returned or a status other than 200 fails here.
    EXPECT_EQ(backend.waitForLines(QStringLiteral("REQ POST /api/v1/products"), 1),
              QStringList{QStringLiteral("REQ POST /api/v1/products 200 -")});

    // The cashier signs in at the till; its next sync brings the product, and she picks the
    // large size and cheese.
    const auto cashier = testsupport::await(
        journey::signInWithPin(QStringLiteral("cashier"), testsupport::LocalBackend::demoPin(QStringLiteral("cashier"))));
    ASSERT_TRUE(cashier && cashier->isSuccess());
    User cashierUser = User::empty();
    cashierUser.id = QStringLiteral("usr-cashier-002");
    cashierUser.role = QStringLiteral("CASHIER");
    Session::storeLoggedInUser(cashierUser);
    // Only the id is set on top of the built-in defaults. It has to match the owner's business, or
    // the cashier would be selling for a different one.
    Business tillBusiness = Business::empty(BusinessConfigDefaults::builtIn());
    tillBusiness.id = business.id;
    SharedPrefQuery::storeDefaultBusiness(tillBusiness);
    testsupport::await(till->fetchDataFromServer([](bool) {}));
    PosCatalogueRowPtr row;
    // Rows are matched by the start of their first product's id, so an id that carries more text
    // after the form's product id still counts. Rows without products are skipped before front()
    // is called.
    for (const auto& r : till->visibleRows)
        if (!r->products().empty() && r->products().front().id.startsWith(productId))
            row = r;
    ASSERT_TRUE(row) << "the new product is in the synced catalogue";
    // The order is one shared instance for the process, so it is emptied before the sale, to keep
    // earlier items out of the total, and again at the end.
    auto sale = OfflineOrderUtilTest::getInstance();
    sale->clear();
    EXPECT_FALSE(till->addToCart(row)); // variants and options open the pop-up
    ASSERT_TRUE(host->opened);
    ProductDetailPosMobController::Options options;
    options.deferPopupContentInit = true;
    options.embeddedInWebPosPopup = true;
    testsupport::CaughtToasts caught(testsupport::CaughtToasts::Kinds::All);
    // A reference to the catcher's own list, so messages raised later appear in it too and can
    // explain a refused add.
    QStringList& refusals = caught.caught;
    auto popup = std::make_shared<ProductDetailPosMobController>(till, std::nullopt, host->opened->products(), options);
    popup->start();
    popup->initPopupContent();
    int large = -1;
    for (size_t i = 0; i < popup->popupProducts.value().size(); ++i) {
        const Product& p = popup->popupProducts.value()[i];
        // front() on an empty list is undefined, so a product without combined variants gives an
        // empty title.
        const QString variant =
            p.variations.combinedVariants.empty() ? QString() : p.variations.combinedVariants.front().combinedTitle;
        // Name and title are joined so that the size is found whichever of the two carries it.
        if ((p.productName + variant).contains(QLatin1String("(Large)")))
            large = int(i);
    }
    ASSERT_GE(large, 0);
    popup->handleVariationSelection(large);
    ASSERT_EQ(popup->shownOptionGroups.value().size(), 1u);
    // Taken as a copy, so the ids passed to the toggle stay valid even if the toggle replaces the
    // shown groups.
    const OptionGroup shown = popup->shownOptionGroups.value().front();
    popup->toggleOptionSelection(shown.id, shown.options.front().id);
    ASSERT_TRUE(popup->handleNextClick()) << refusals.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(popup->closeRequested.value()) << "the pop-up asks to close after the add";
    // The large size at 700 plus cheese at 80 gives 780. The 600 size would give 680, and egg
    // instead of cheese 760, so a wrong pick shows in the sum.
    EXPECT_EQ(sale->currentOrder.value().cart.productsTotalAmount, 700 + 80);
    popup->close();
    till->close();

    sale->clear();
    // From here on, state that outlives the test is put back: storage, the token service and its
    // store, the API root and the HTTP client, so that later tests in the process do not inherit
    // this back end.
    HiveServiceProbe::reset();
    V1AuthTokenService::instance().setStore(nullptr);
    V1AuthTokenService::instance().resetForTests();
    UrlContants::rebindFromApiRoot(rootBefore);
    remote::V1DioClient::instance().reset();
}
