/*
 * Describes the listing feature to the shell as one record: a function that registers its
 * services, a function that builds its page rows, and the ports it relies on. A row's binding puts
 * a new controller into the registry for the page to use. Products and raw items share the same
 * screens and controller class, told apart by ListingKind. The services must be registered before
 * a listing route is opened, because the listing bindings require them.
 */
#include "app/modules/products_listing/products_listing_feature.h"

#include "app/core/constants/routes.h"
#include "app/core/session/business_context.h"
#include "app/models/product.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/base/route_parts.h"
#include "app/modules/base/widgets/pop_dialog_controller_dialogs.h"
#include "app/modules/products_listing/shared/controllers/composite_cost_controller.h"
#include "app/modules/products_listing/shared/controllers/product_listing_popups.h"
#include "app/modules/products_listing/shared/controllers/products_listing_controller.h"
#include "app/modules/products_listing/mobile/views/manage_product_view.h"
#include "app/modules/products_listing/web/views/composite_cost_web_view.h"
#include "app/modules/products_listing/web/views/product_listing_popups_on_screen.h"
#include "app/modules/products_listing/web/views/products_listing_web_view.h"
#include "app/shell/feature.h"
#include "app/shell/frame/system_admin_web_shell.h"
#include "app/shell/screen_row.h"
#include "framework/route_bindings.h"
#include "framework/registry.h"
#include "framework/route_context.h"

#include <QtCore/QVariantMap>

using AppPages::PageRow;

namespace {

// The listed business is the session's own record, whatever a route argument says.
PageRow listingRow(const QString& path, const QString& title, const QString& screenName, ListingKind kind)
{
    // The arguments given to putNew stand in the order of the controller's constructor. The
    // phone's row below writes its binding out instead, because it also sets a flag on the new
    // controller.
    return AppPages::screenRow<ProductsListingWebView>(
        path, title,
        {.screenName = screenName,
         .shell = WebShellKind::business,
         .bindings = {fw::putNew<ProductsListingController>(
             kind, route_parts::defaultBusiness(), fw::required<ControllerDialogs>(), fw::required<ProductListingPopups>())}});
}

// The phone's list of the same products; after a delete it reloads its first page.
PageRow phoneListingRow(const QString& path, const QString& title, const QString& screenName, ListingKind kind)
{
    return AppPages::screenRow<ManageProductView>(path, title,
                                                  {.screenName = screenName,
                                                   .page = fw::viewPage<ManageProductView, ProductsListingController>(),
                                                   .bindings = {[kind](const fw::RouteContext& ctx) {
                                                       // Runs when the route is opened, not when the row is
                                                       // built, so it reads the session's business of that
                                                       // moment; the kind is captured by value because the
                                                       // row function has returned by then.
                                                       auto controller = std::make_shared<ProductsListingController>(
                                                           kind, BusinessContext::getDefaultBusiness(),
                                                           ctx.registry().require<ControllerDialogs>(),
                                                           ctx.registry().require<ProductListingPopups>());
                                                       // Must come before the put, which moves the pointer
                                                       // away and leaves the local one null.
                                                       controller->reloadsAfterDelete = true;
                                                       ctx.registry().put(std::move(controller));
                                                   }}});
}

// The cost page's controller. The product itself, or a map naming it ("productId", else "id";
// "businessId"): the page reads it again by id either way, so a path opened on its own shows the
// product or why it could not be read.
void costPageBinding(const fw::RouteContext& ctx)
{
    // Starts with no id and an empty product, and at most one of the two is filled below. With an
    // argument of another type, or none, both stay as they are and the controller is made all the
    // same.
    CompositeCostController::ById load{QString(), Product::empty()};
    QString businessId;
    // The pointer form of any_cast returns null on another type instead of throwing, so the two
    // accepted forms can be tried in turn.
    if (const Product* product = std::any_cast<Product>(&ctx.arguments)) {
        load.given = *product;
    } else if (const QVariantMap* args = std::any_cast<QVariantMap>(&ctx.arguments)) {
        // The key's presence decides, not its value: "id" is read only when "productId" is absent.
        // A map with just "id" set to " 7 " gives the id "7".
        const QVariant named = args->contains(QStringLiteral("productId")) ? args->value(QStringLiteral("productId"))
                                                                           : args->value(QStringLiteral("id"));
        load.productId = named.isNull() ? QString() : named.toString().trimmed();
        // A missing key gives an invalid QVariant, whose text is empty, so it needs no test of its
        // own and ends in the fallback below.
        businessId = args->value(QStringLiteral("businessId")).toString().trimmed();
    }
    const Business business = BusinessContext::getDefaultBusiness();
    // Also the path for a Product argument, whose own business is not read here.
    if (businessId.isEmpty())
        businessId = business.id;
    // The inventory setting comes from the session's record; the map contributes no more than a
    // business id.
    ctx.registry().put(
        std::make_shared<CompositeCostController>(std::move(load), businessId, business.isCheckAndUpdateInventoryEnabled()));
}

} // namespace

Feature productsListingFeature()
{
    auto services = [] {
        provideControllerDialogs(fw::Registry::instance());
        // Given as a factory, so the pop-ups are made by the registry's call and not while the
        // feature is being described.
        fw::Registry::instance().provide<ProductListingPopups>([] { return productListingPopups(); }, {.permanent = true});
    };
    auto routes = [] {
        return std::vector<PageRow>{
            listingRow(Routes::PRODUCTS_LISTING_WEB, QStringLiteral("Products Listing"), QStringLiteral("ProductsListingWeb"),
                       ListingKind::products),
            listingRow(Routes::RAW_ITEMS_LISTING_WEB, QStringLiteral("Raw Items Listing"), QStringLiteral("RawItemsListingWeb"),
                       ListingKind::rawItems),
            phoneListingRow(Routes::MANAGE_PRODUCT, QStringLiteral("Manage Product"), QStringLiteral("ManageProductView"),
                            ListingKind::products),
            phoneListingRow(Routes::MANAGE_RAW_ITEMS, QStringLiteral("Raw Items"), QStringLiteral("ManageRawItemsView"),
                            ListingKind::rawItems),
            {.path = Routes::COMPOSITE_PRODUCT_COST_WEB,
             .title = QStringLiteral("Product Cost Breakdown"),
             .screenName = QStringLiteral("CompositeProductCostWeb"),
             .shell = WebShellKind::business,
             .page = fw::viewPage<CompositeCostWebView, CompositeCostController>(),
             .bindings = {costPageBinding}}};
    };
    // The ports name the two types that the listing bindings require. A binding that comes to
    // require another type needs it listed here and provided by the services above.
    return {.name = QStringLiteral("products listing"),
            .services = services,
            .routes = routes,
            .ports = {fw::Port::of<ControllerDialogs>(), fw::Port::of<ProductListingPopups>()}};
}
