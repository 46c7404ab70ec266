/*
 * Ties the point of sale into the application: one function returns the feature's service
 * registrations, its route rows and its list of ports, and another opens the product pop-up for
 * callers that are not selling. The till's sale lives in one shared OfflineOrderUtilTest instance,
 * which the registered sale service wraps and the sign-out service clears. Services are looked up
 * through the registry by their interface type, so screens and other features need not name the
 * concrete classes chosen here. The pop-up opened outside a sale bypasses that shared state and
 * hands its result to a callback.
 */
#include "app/modules/base/permanent_service.h"
#include "app/modules/pos/pos_feature.h"

#include "app/modules/pos/mobile/controllers/pos_items_listing_mob_controller.h"
#include "app/modules/pos/shared/widgets/product_detail_pos_web_view.h"
#include "app/shell/screen_row.h"

#include "app/core/constants/routes.h"
#include "app/modules/pos/item_listings/bindings/point_of_sale_select_items_listing_web_binding.h"
#include "app/modules/pos/item_listings/controllers/pos_held_orders_store.h"
#include "app/modules/pos/item_listings/controllers/pos_till_sale.h"
#include "app/models/offline_order_util.h"
#include "app/modules/pos/item_listings/views/point_of_sale_select_items_listing_web_view.h"
#include "app/modules/pos/mobile/bindings/pos_items_listing_mob_binding.h"
#include "app/modules/pos/mobile/controllers/pos_items_listing_mob_controller.h"
#include "app/modules/pos/mobile/views/point_of_sale_product_complete_detail_view.h"
#include "app/modules/pos/mobile/views/pos_check_mob_view.h"
#include "app/modules/pos/mobile/views/pos_items_listing_mob_view.h"
#include "app/modules/pos/mobile/views/pos_selected_items_listing_mob_view.h"
#include "app/modules/pos/shared/controllers/pos_catalogue_source.h"
#include "app/modules/pos/shared/widgets/pos_order_panel_pickers_on_screen.h"
#include "app/modules/pos/shared/widgets/pos_split_bill_sheets_on_screen.h"
#include "app/core/session/session.h"
#include "app/models/order_holders.h"
#include "app/shell/feature.h"
#include "framework/registry.h"
#include "framework/route_bindings.h"

namespace {

// What a sign-out clears of the sales in progress: the till's sale (its cart, catalogue buckets
// and quantity fields), and the customer's order at the storefront. A sale dropped this way never
// took a number: the till takes one only when a sale is held or placed.
class OrderHoldersAtSignOut final : public SessionOrderHolders {
public:
    void resetOrderHolders() override
    {
        // The shared instance is emptied rather than replaced, because PosTillSale and the
        // catalogue controllers keep their own pointers to it and would otherwise go on showing
        // the previous user's cart.
        OfflineOrderUtilTest::getInstance()->clear();
        OnlineOrderUtil::reset();
    }
};

} // namespace

Feature posFeature()
{
    // Neither this lambda nor the routes one runs inside posFeature(); both are only returned, so
    // calling the function registers nothing by itself. They capture nothing and can be called
    // after it has returned.
    auto services = [] {
        auto& registry = fw::Registry::instance();
        // Built at its first use: the catalogue store is opened by the start-up after the features.
        if (!registry.isRegistered<PosCatalogueSource>())
            registry.lazyPut<PosCatalogueSource>([] { return StorePosCatalogueSource::fromRegistry(); });
        // The factory registered next requires PosHeldOrdersStore from the registry, so keep this
        // registration ahead of it.
        providePermanent<PosHeldOrdersStore, RestPosHeldOrdersStore>();
        registry.provide<TillSaleInProgress>(
            [] {
                // PosTillSale gets the same holder the catalogue controllers take in their
                // constructor. Given another one, it would not see the lines the cashier has
                // tapped in.
                return std::make_shared<PosTillSale>(OfflineOrderUtilTest::getInstance(),
                                                     fw::Registry::instance().require<PosHeldOrdersStore>());
            },
            {.permanent = true});
        providePermanent<SessionOrderHolders, OrderHoldersAtSignOut>();
        providePermanent<PosSplitBillSheets, PosSplitBillSheetsOnScreen>();
        providePermanent<PosOrderPanelPickers, PosOrderPanelPickersOnScreen>();
    };
    // The catalogue has two routes, one per layout, and both are marked dayBound; the selected
    // items, checkout and product detail rows do not set it. For the selected items and checkout
    // screens the view class also fills the binding's place in the row.
    auto routes = [] {
        return std::vector<AppPages::PageRow>{
            AppPages::screenRow<PointOfSaleSelectItemsListingWebView, PointOfSaleSelectItemsListingWebBinding>(
                Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING_WEB, QStringLiteral("Point of Sale"),
                {.access = AppPages::Access::business, .shell = WebShellKind::business, .dayBound = true}),
            // The phone layout's sale: catalogue, selected items, checkout.
            AppPages::screenRow<PosItemsListingMobView, PosItemsListingMobBinding>(
                Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING, QStringLiteral("POS Select Items Listing"),
                {.access = AppPages::Access::business,
                 .dayBound = true}),
            AppPages::screenRow<PosSelectedItemsListingMobView, PosSelectedItemsListingMobView>(
                Routes::POINT_OF_SALE_SELECTED_ITEMS_LISTING, QStringLiteral("POS Selected Items Listing"),
                {.access = AppPages::Access::business}),
            AppPages::screenRow<PosCheckMobView, PosCheckMobView>(Routes::POS_POS_S3, QStringLiteral("POS S3"),
                                                                  {.access = AppPages::Access::business}),
            {.path = Routes::PATH_POS_PRODUCT_DETAILS,
             .title = QStringLiteral("POS Product Complete Detail"),
             .screenName = QStringLiteral("PointOfSaleProductCompleteDetailView"),
             .access = AppPages::Access::business,
             .page = point_of_sale_product_complete_detail::page,
             .bindings = {point_of_sale_product_complete_detail::dependencies}}};
    };
    // A new service interface added above does not appear in this list by itself; ports are named
    // one by one.
    return {.name = QStringLiteral("point of sale"),
            .services = services,
            .routes = routes,
            .ports = {fw::Port::of<PosCatalogueSource>(), fw::Port::of<PosHeldOrdersStore>(),
                      fw::Port::of<PosOrderPanelPickers>(), fw::Port::of<TillSaleInProgress>(),
                      fw::Port::of<SessionOrderHolders>()}};
}

// There is no catalogue controller behind this pop-up, hence the null first argument, and the
// single product is passed as a list of one. The callback is stored in the options and used after
// this function has returned, so anything it captures must outlive the open pop-up.
fw::DialogHandle openProductPopupOutsideSale(Product product, std::optional<Product> prefill, bool wasteChoice,
                                             std::function<void(const Product& line, bool productAlone)> take)
{
    ProductDetailPosMobController::Options options;
    options.wasteSelectionMode = wasteChoice;
    // Set whatever wasteChoice says: with false the choice is not offered, yet the configured line
    // still goes to the callback.
    options.takeWasteLine = std::move(take);
    return openProductDetailPopup(nullptr, {std::move(product)}, std::move(prefill), std::move(options));
}
