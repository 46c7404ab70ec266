#include "app/modules/product_editor/product_editor_feature.h"

#include "app/core/constants/routes.h"
#include "app/core/custom_controllers/option_data_controllers.h"
#include "app/modules/product_editor/shared/controllers/create_update_product_web_controller.h"
#include "app/modules/product_editor/shared/services/product_form_services.h"
#include "app/modules/product_editor/web/views/add_raw_material_web_popup_view.h"
#include "app/modules/product_editor/web/views/create_update_product_web_view.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "framework/route_context.h"

using AppPages::PageRow;

namespace {

// The route's arguments, or the form's session state for what they lack.
CreateUpdateProductWebController::Args formArguments(const std::any& arguments)
{
    CreateUpdateProductWebController::Args args;
    auto session = CustomBaseController::instance()->productCrudOptController();
    args.isCreate = fw::argValue<bool>(arguments, QStringLiteral("isCreate")).value_or(session->isCreate.value());
    args.product = fw::argValue<Product>(arguments, QStringLiteral("product")).value_or(session->selectedProduct.value().clone());
    args.business = fw::argValue<Business>(arguments, QStringLiteral("business")).value_or(session->selectedBusiness.value());
    return args;
}

PageRow formRow(const QString& path, const QString& title, const QString& guardName, bool standalone)
{
    // The form opened from the listings sits in the business shell beside its sidebar; the
    // standalone form is shown on its own.
    return {.path = path,
            .title = title,
            .screenName = guardName,
            .shell = standalone ? WebShellKind::none : WebShellKind::business,
            .page = [standalone](const fw::RouteContext& ctx) -> QWidget* {
                return new CreateUpdateProductWebView(ctx.find<CreateUpdateProductWebController>(), standalone);
            },
            .bindings = {[](const fw::RouteContext& ctx) {
                auto controller = std::make_shared<CreateUpdateProductWebController>(
                    std::make_shared<AppProductFormEnvironment>(ctx.navigator()), formArguments(ctx.arguments));
                controller->setValues();
                controller->setRawMaterialCatalogue(std::make_shared<RestRawMaterialCatalogue>());
                ctx.registry().put(controller);
            }}};
}

} // namespace

Feature productEditorFeature()
{
    Feature feature;
    feature.name = QStringLiteral("product editor");
    feature.routes = [] {
        return std::vector<PageRow>{formRow(Routes::CREATE_UPDATE_PRODUCT_WEB, QStringLiteral("Create Update Product Web"),
                                            QStringLiteral("CreateUpdateProductWeb"), false),
                                    formRow(Routes::CREATE_UPDATE_PRODUCT_SINGLE, QStringLiteral("Create Update Product"),
                                            QStringLiteral("CreateUpdateProductSingle"), true)};
    };
    return feature;
}

QCoro::Task<std::any> openProductForm(Business business, bool isCreate, Product product)
{
    auto session = CustomBaseController::instance()->productCrudOptController();
    session->isCreate.set(isCreate);
    session->selectedProduct.set(product.clone());
    session->selectedBusiness.set(business);
    fw::Navigator* navigator = fw::Navigator::root();
    if (!navigator)
        co_return std::any{};
    fw::ArgMap args{{QStringLiteral("isCreate"), isCreate},
                    {QStringLiteral("product"), product.clone()},
                    {QStringLiteral("business"), business}};
    std::any result = co_await navigator->toNamed(Routes::CREATE_UPDATE_PRODUCT_WEB, std::move(args));
    co_return result;
}

QCoro::Task<std::optional<Product>> openRawMaterialQuickAdd(Business business, std::optional<Product> existing)
{
    fw::Navigator* navigator = fw::Navigator::root();
    if (!navigator)
        co_return std::nullopt;
    auto opened = openRawMaterialQuickAddDialog(*navigator, std::make_shared<AppProductFormEnvironment>(navigator),
                                                std::move(business), std::move(existing));
    co_return co_await std::move(opened);
}
