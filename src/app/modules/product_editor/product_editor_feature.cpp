/*
 * Sets up the routes of the product form and its pickers, and opens the form for other screens,
 * either as a route or in a pop-up. In each route row the bindings build a controller and put it
 * in the context's registry, and the page builder then finds it there, so the bindings have to run
 * before the page is built. A business, product or create flag that the route lacks is read from
 * the session state of productCrudOptController, which both open functions write before they show
 * the form. Pickers answer through the navigator's back, and the form's answer travels as a
 * std::any that the two functions at the end take apart.
 */
#include "app/modules/product_editor/product_editor_feature.h"

#include "app/core/constants/routes.h"
#include "app/custom_widgets/dialogs/screen_popup.h"
#include "app/shell/feature.h"
#include "app/theme/custom_font_style.h"
#include "app/core/custom_controllers/option_data_controllers.h"
#include "app/modules/product_editor/shared/controllers/create_update_product_web_controller.h"
#include "app/modules/product_editor/shared/services/product_form_services.h"
#include "app/core/business/catalogue_cache.h"
#include "app/modules/product_editor/shared/controllers/select_fixed_products_controller.h"
#include "app/modules/product_editor/shared/controllers/select_raw_products_controller.h"
#include "app/modules/product_editor/shared/controllers/select_sub_unit_controller.h"
#include "app/modules/product_editor/web/views/select_raw_products_view.h"
#include "app/modules/product_editor/web/views/select_sub_category_view.h"
#include "app/modules/product_editor/web/views/select_sub_unit_view.h"
#include "app/base/json/json_read.h"
#include "app/modules/product_editor/web/views/create_update_product_web_view.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "framework/route_context.h"
#include "app/custom_widgets/layout/page_fill.h"
#include "app/modules/base/picked_result.h"
#include "app/shell/screen_row.h"

#include <QtWidgets/QBoxLayout>

using AppPages::PageRow;

namespace {

// The business a picker was opened for, else the one chosen in the product screens.
Business pickerBusiness(const fw::RouteContext& ctx)
{
    // An absent argument and a Business without an id are treated alike: both fall through to the
    // session's selected business, so a caller may pass an empty one.
    Business business = fw::argValue<Business>(ctx.arguments, QStringLiteral("business")).value_or(Business());
    if (business.id.isEmpty())
        business = CustomBaseController::instance()->productCrudOptController()->selectedBusiness.value();
    return business;
}

// The route's arguments, or the form's session state for what they lack.
CreateUpdateProductWebController::Args formArguments(const std::any& arguments)
{
    CreateUpdateProductWebController::Args args;
    auto session = CustomBaseController::instance()->productCrudOptController();
    // Each value falls back on its own: a route opened with only a product still takes the create
    // flag and the business from the session.
    args.isCreate = fw::argValue<bool>(arguments, QStringLiteral("isCreate")).value_or(session->isCreate.value());
    // The session's product is cloned, so the form does not work on the very object the session
    // holds.
    args.product = fw::argValue<Product>(arguments, QStringLiteral("product")).value_or(session->selectedProduct.value().clone());
    args.business = fw::argValue<Business>(arguments, QStringLiteral("business")).value_or(session->selectedBusiness.value());
    // Only the presence of the index counts here, not its value: index 0 marks an import as much
    // as index 5 does. A caller that is not importing must therefore leave the key out rather than
    // pass a placeholder such as -1.
    args.isFromMenuAIImport = fw::argValue<int>(arguments, QStringLiteral("aiProductIndex")).has_value();
    return args;
}

// The form's controller, filled from its arguments, with the catalogue its raw-material picker reads,
// put where the form's view finds it.
std::shared_ptr<CreateUpdateProductWebController> putProductFormController(const fw::RouteContext& ctx,
                                                                           std::shared_ptr<AppProductFormEnvironment> environment,
                                                                           CreateUpdateProductWebController::Args args)
{
    auto controller = std::make_shared<CreateUpdateProductWebController>(std::move(environment), std::move(args));
    // The values and the catalogue are set before the controller is put in the registry, so
    // whoever finds it there finds it filled.
    controller->setValues();
    controller->setRawMaterialCatalogue(std::make_shared<RestRawMaterialCatalogue>());
    ctx.registry().put(controller);
    return controller;
}

// Builds the row for both form routes, which differ in path, title, guard name and shell. The
// standalone flag is used twice, for the shell here and as an argument of the view, so the two
// cannot disagree.
PageRow formRow(const QString& path, const QString& title, const QString& guardName, bool standalone)
{
    // The form opened from the listings sits in the business shell beside its sidebar; the
    // standalone form is shown on its own.
    return AppPages::screenRow<CreateUpdateProductWebView>(
        path, title,
        {.screenName = guardName,
         .shell = standalone ? WebShellKind::none : WebShellKind::business,
         .page = [standalone](const fw::RouteContext& ctx) -> QWidget* {
             return new CreateUpdateProductWebView(ctx.find<CreateUpdateProductWebController>(), standalone);
         },
         .bindings = {[](const fw::RouteContext& ctx) {
             // This environment gets the navigator alone, without the close function that the
             // pop-up passes, since here the form is a route of its own.
             putProductFormController(ctx, std::make_shared<AppProductFormEnvironment>(ctx.navigator()),
                                      formArguments(ctx.arguments));
         }}});
}

// The pickers as pages of their own (the narrow layouts); each closes with its choice, or with
// nothing on back.
PageRow editorSelectRawRow()
{
    return AppPages::screenRow<SelectRawProductsView>(
        Routes::SELECT_RAW_PRODUCTS, QStringLiteral("Select Raw Products"),
        {.page = [](const fw::RouteContext& ctx) -> QWidget* {
             auto c = ctx.find<SelectRawProductsController>();
             // The callback keeps the navigator, not the context, and tests it before use because
             // it runs long after this builder has returned. An empty list that was confirmed
             // still goes back as a vector inside the std::any, so the opener can tell "nothing
             // chosen" from a cancelled picker, which gives an empty std::any.
             c->close = [nav = ctx.navigator()](std::optional<std::vector<CompositeProductInfo>> chosen) {
                 if (nav)
                     nav->back(chosen ? std::any(std::move(*chosen)) : std::any{});
             };
             return new SelectRawProductsView(c); // the picker's first load reads the raw materials
         },
         .bindings = {[](const fw::RouteContext& ctx) {
             const Business business = pickerBusiness(ctx);
             // Without arguments the picker starts with no raw products chosen and a selected
             // index of -1. The subcategories are handed over as a function of the business id, so
             // nothing is read from the cache while the bindings run.
             ctx.registry().put(std::make_shared<SelectRawProductsController>(
                 std::make_shared<RestRawMaterialCatalogue>(),
                 [](QString businessId) { return CatalogueCache::getAllSubCategoriesList(std::move(businessId)); },
                 fw::argValue<std::vector<CompositeProductInfo>>(ctx.arguments, QStringLiteral("rawProducts"))
                     .value_or(std::vector<CompositeProductInfo>{}),
                 business, fw::argValue<int>(ctx.arguments, QStringLiteral("selectedIndex")).value_or(-1)));
         }}});
}

// A deal's fixed items on a page of their own; it answers {"result": true, "fixedProducts": …},
// or an empty map on back.
PageRow editorSelectFixedRow()
{
    // Written out in full rather than through screenRow, as the page is a plain QWidget filled
    // from the kit and there is no view class to name as the template argument.
    return {.path = Routes::PATH_PRODUCTS_SELECT_FIXED,
            .title = QStringLiteral("Select Fixed Products"),
            .screenName = QStringLiteral("SelectFixedProductsView"),
            .page = [](const fw::RouteContext& ctx) -> QWidget* {
                auto c = ctx.find<SelectFixedProductsController>();
                // Unlike the raw-product picker, this one does not send the bare vector:
                // pickedResult wraps it under the controller's two keys, and an opener has to read
                // it by those same keys.
                c->close = [nav = ctx.navigator()](std::optional<std::vector<Product>> chosen) {
                    if (nav)
                        nav->back(pickedResult(std::move(chosen), SelectFixedProductsController::kResultKey,
                                               SelectFixedProductsController::kFixedProductsKey));
                };
                auto* page = new QWidget;
                page->setObjectName(QStringLiteral("SelectFixedProductsView"));
                // The page's callback holds the controller weakly, so it does not keep it alive by
                // itself, and a cancel that arrives after the controller has gone does nothing.
                std::weak_ptr<SelectFixedProductsController> weak = c;
                // Select has closed the page through the rules already; Cancel closes it with nothing.
                kit::fillPage(
                    page,
                    kit::pickKeysPage(SelectFixedProductsController::pick(c), [weak](std::optional<kit::PickChoice> chosen) {
                        if (auto held = weak.lock(); held && !chosen)
                            held->cancel();
                    }));
                return page;
            },
            .bindings = {[](const fw::RouteContext& ctx) {
                const Business business = pickerBusiness(ctx);
                // Both reads are passed as functions of the business id, so the controller decides
                // when they run. Missing fixed products become an empty list, and a missing
                // excludeProductId becomes an empty string.
                ctx.registry().put(std::make_shared<SelectFixedProductsController>(
                    [](QString businessId) { return SelectFixedProductsController::readCatalogue(std::move(businessId)); },
                    [](QString businessId) { return CatalogueCache::getAllSubCategoriesList(std::move(businessId)); }, business,
                    fw::argValue<std::vector<Product>>(ctx.arguments, QStringLiteral("fixedProducts"))
                        .value_or(std::vector<Product>{}),
                    fw::argValue<QString>(ctx.arguments, QStringLiteral("excludeProductId")).value_or(QString())));
            }}};
}

// This picker asks for no business: its units come from the cache's list without a business id, so
// pickerBusiness is not called here.
PageRow editorSelectSubUnitRow()
{
    return {.path = Routes::SELECT_SUB_UNIT,
            .title = QStringLiteral("Select Sub Unit"),
            .screenName = QStringLiteral("SelectSubUnitView"),
            .page = [](const fw::RouteContext& ctx) -> QWidget* {
                return selectSubUnitPage(*ctx.find<SelectSubUnitController>(),
                                         [nav = ctx.navigator()](std::optional<SelectSubUnitController::Choice> chosen) {
                                             if (nav)
                                                 nav->back(chosen ? std::any(std::move(*chosen)) : std::any{});
                                         });
            },
            .bindings = {[](const fw::RouteContext& ctx) {
                jsonio::ReadStatus status;
                // The unit list is read while the bindings run, so the controller has it from the
                // start. The two ids give the current choice and are empty when the opener passed
                // none.
                ctx.registry().put(std::make_shared<SelectSubUnitController>(
                    CatalogueCache::getAllUnitsList(status),
                    fw::argValue<QString>(ctx.arguments, QStringLiteral("unitId")).value_or(QString()),
                    fw::argValue<QString>(ctx.arguments, QStringLiteral("subUnitId")).value_or(QString())));
            }}};
}

// The current choice goes to the view here, not to the controller as in the sub-unit picker, so a
// change to how the choice is passed has to be made in the page builder and not in the bindings.
PageRow editorSelectSubCategoryRow()
{
    return AppPages::screenRow<SelectSubCategoryView>(
        Routes::SELECT_SUB_CATEGORY, QStringLiteral("Select Sub Category"),
        {.page = [](const fw::RouteContext& ctx) -> QWidget* {
             auto c = ctx.find<SelectSubCategoryController>();
             c->close = [nav = ctx.navigator()](std::optional<SelectSubCategoryController::Choice> chosen) {
                 if (nav)
                     nav->back(chosen ? std::any(std::move(*chosen)) : std::any{});
             };
             // The picker's first load reads the categories and marks the current choice.
             return new SelectSubCategoryView(
                 c, fw::argValue<QString>(ctx.arguments, QStringLiteral("categoryId")).value_or(QString()),
                 fw::argValue<QString>(ctx.arguments, QStringLiteral("subCategoryId")).value_or(QString()));
         },
         .bindings = {[](const fw::RouteContext& ctx) {
             const Business business = pickerBusiness(ctx);
             ctx.registry().put(std::make_shared<SelectSubCategoryController>(programSubCategoryPorts(), business));
         }}});
}

} // namespace

// Describes the feature to the shell. The rows are built inside a function, so calling this only
// hands over the name and that function, and a fresh set of rows is made on each call of it.
Feature productEditorFeature()
{
    auto routes = [] {
        // The last argument is the standalone flag: the web route sits in the business shell, the
        // single route has no shell.
        return std::vector<PageRow>{formRow(Routes::CREATE_UPDATE_PRODUCT_WEB, QStringLiteral("Create Update Product Web"),
                                            QStringLiteral("CreateUpdateProductWeb"), false),
                                    formRow(Routes::CREATE_UPDATE_PRODUCT_SINGLE, QStringLiteral("Create Update Product"),
                                            QStringLiteral("CreateUpdateProductSingle"), true),
                                    editorSelectRawRow(),
                                    editorSelectFixedRow(),
                                    editorSelectSubUnitRow(),
                                    editorSelectSubCategoryRow()};
    };
    return {.name = QStringLiteral("product editor"), .routes = routes};
}

// The parameters are taken by value because this is a coroutine: they live in its frame and stay
// valid while it waits for the form to close, even when the caller's own objects are gone.
QCoro::Task<std::any> openProductForm(Business business, bool isCreate, Product product, std::optional<int> aiProductIndex)
{
    // The session is written before the navigation, so that formArguments and the pickers'
    // fallback already see this product and business when the route is built.
    auto session = CustomBaseController::instance()->productCrudOptController();
    session->isCreate.set(isCreate);
    session->selectedProduct.set(product.clone());
    session->selectedBusiness.set(business);
    fw::Navigator* navigator = fw::Navigator::root();
    // Without a root navigator nothing opens, and the caller gets the same empty answer as on
    // back. The session state has been changed by then all the same.
    if (!navigator)
        co_return std::any{};
    // A second clone, so the route's product and the session's are separate objects.
    fw::ArgMap args{{QStringLiteral("isCreate"), isCreate},
                    {QStringLiteral("product"), product.clone()},
                    {QStringLiteral("business"), business}};
    // The key is added only when there is an index, because formArguments takes its mere presence
    // as the sign of an import.
    if (aiProductIndex)
        args.insert({QStringLiteral("aiProductIndex"), *aiProductIndex});
    std::any result = co_await navigator->toNamed(Routes::CREATE_UPDATE_PRODUCT_WEB, std::move(args));
    co_return result;
}

// Always edits an existing product, so the create flag is false both in the session and in the
// form's arguments.
QCoro::Task<std::any> openProductFormInPopup(Business business, Product product, bool fromBackup)
{
    auto session = CustomBaseController::instance()->productCrudOptController();
    session->isCreate.set(false);
    session->selectedProduct.set(product.clone());
    session->selectedBusiness.set(business);
    ScreenPopupOptions options;
    options.name = QStringLiteral("/products/add-update-popup");
    options.showCenter = true;
    options.desktopWebPopupWidthFraction = 0.7;
    options.desktopWebPopupMaxHeightFraction = 0.92;
    // A tap beside the form would drop what was typed into it; only its own back control closes it.
    options.barrierDismissible = false;
    const fw::DialogHandle handle = showScreenDesignInPopup(
        [business, product, fromBackup](const fw::RouteContext& ctx) -> QWidget* {
            // The arguments are filled here directly, as there is no route argument map to read.
            // This is also how fromBackup reaches the form, since formArguments does not read such
            // a key.
            CreateUpdateProductWebController::Args args;
            args.isCreate = false;
            args.product = product.clone();
            args.business = business;
            args.fromBackup = fromBackup;
            // The form in a pop-up has to close the dialog and not go back a route, so its
            // environment is given this function, and what it passes becomes the dialog's result.
            auto close = [dialog = ctx.dialog()](std::any result) { dialog.close(std::move(result)); };
            auto controller = putProductFormController(
                ctx, std::make_shared<AppProductFormEnvironment>(ctx.navigator(), std::move(close)), std::move(args));
            auto* page = new CreateUpdateProductWebView(controller, false);
            // Tall enough for the basic details and the first of the configuration.
            page->setMinimumHeight(qRound(customSizeScaler(620)));
            return page;
        },
        std::move(options));
    // A handle with id 0 is taken to mean that no pop-up was shown. There is no result to wait for
    // then, so the answer is empty, as on back.
    if (handle.id() == 0)
        co_return std::any{};
    std::any closed = co_await handle.result();
    co_return closed;
}

// The two levels of optional say different things. A product id of "42" gives a product inside, a
// blank id gives a value with nothing inside, and no save gives no value at all.
std::optional<std::optional<Product>> savedProductOutcome(const std::any& closed)
{
    // The pointer form of any_cast yields null for an empty std::any or another type instead of
    // throwing, so whatever a route closed with can be passed in.
    const auto* saved = std::any_cast<ProductFormResult>(&closed);
    if (!saved || !saved->result)
        return std::nullopt;
    // The inner type has to be spelled out: std::nullopt here would empty the outer optional and
    // tell the listing that nothing was saved.
    if (saved->productId.trimmed().isEmpty())
        return std::optional<Product>();
    return std::optional<Product>(saved->product);
}

// Also gives none for a save that carries a blank id, where savedProductOutcome still reports a
// save. An id of " 42 " comes back as "42".
std::optional<QString> savedProductId(const std::any& closed)
{
    const auto* saved = std::any_cast<ProductFormResult>(&closed);
    if (!saved || !saved->result || saved->productId.trimmed().isEmpty())
        return std::nullopt;
    return saved->productId.trimmed();
}
