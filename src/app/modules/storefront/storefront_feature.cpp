#include "app/modules/base/permanent_service.h"
#include "app/modules/storefront/storefront_feature.h"

#include "app/core/constants/routes.h"
#include "app/modules/storefront/shared/bindings/storefront_bindings.h"
#include "app/modules/storefront/shared/controllers/cart_selected_items_mob_controller.h"
#include "app/modules/storefront/shared/controllers/morvessa_sfr_restaurants_checkout_mob_controller.h"
#include "app/modules/storefront/shared/controllers/restaurant_reviews_popup_controller.h"
#include "app/modules/storefront/shared/controllers/sfr_items_listing_web_controller.h"
#include "app/modules/storefront/shared/controllers/storefront_sign_in.h"
#include "app/modules/storefront/shared/controllers/storefront_source.h"
#include "app/modules/storefront/shared/controllers/table_qr_guest_controller.h"
#include "app/modules/storefront/shared/controllers/vk_sfr_restaurants_items_listing_mob_controller.h"
#include "app/modules/storefront/web/views/add_update_delivery_instructions_mob_view.h"
#include "app/modules/storefront/web/views/apply_voucher_mob_view.h"
#include "app/modules/storefront/web/views/product_detail_mob_view.h"
#include "app/modules/storefront/web/views/sfr_restaurants_items_listing_web_view.h"
#include "app/modules/storefront/web/views/storefront_discovery_views.h"
#include "app/modules/storefront/web/views/storefront_menu_view.h"
#include "app/modules/storefront/web/views/storefront_order_views.h"
#include "app/shell/feature.h"
#include "framework/async.h"
#include "framework/log.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "framework/route_bindings.h"

namespace {

AppPages::PageRow row(const QString& path, const char* title, const char* screen, fw::PageFactory page, fw::Binding binding,
                      AppPages::Access access = AppPages::Access::open)
{
    AppPages::PageRow r;
    r.path = path;
    r.title = QString::fromLatin1(title);
    r.screenName = QString::fromLatin1(screen);
    r.access = access;
    r.page = std::move(page);
    if (binding)
        r.bindings = {std::move(binding)};
    return r;
}

QString& pendingSlug()
{
    static QString slug;
    return slug;
}

} // namespace

Feature storefrontFeature()
{
    auto services = [] {
        providePermanent<StorefrontSource, RestStorefrontSource>();
        fw::Registry::instance().provide<StorefrontSignIn>([] { return storefront_bindings::signInFlow(); }, {.permanent = true});
        // A table link given at start opens once the splash screen has handed over.
        auto* navigator = fw::Navigator::root();
        if (!navigator || pendingSlug().isEmpty())
            return;
        static fw::Subscription watching;
        watching = navigator->observe([navigator](const fw::RouteEvent& event) {
            // The welcome page is the splash screen itself: a page opened over it is taken away
            // when the splash hands over, so the link waits for the page it hands over to.
            if (pendingSlug().isEmpty() || event.route.isPopup() || event.route.name == QLatin1String("/")
                || event.route.name == Routes::PATH_WELCOME || event.route.name.contains(QLatin1String("splash")))
                return;
            const QString slug = std::exchange(pendingSlug(), QString());
            fw::afterFrame(navigator, [navigator, slug] { (void)navigator->toNamed(QStringLiteral("/t/") + slug); });
        });
    };
    auto routes = [] {
        using V = VkSfrRestaurantsItemsListingMobView;
        AppPages::PageRow guest = row(Routes::TABLE_QR_GUEST, "Order at Table", "TableQrGuestView",
                                      fw::viewPage<TableQrGuestView, TableQrGuestController>(), storefront_bindings::tableGuest);
        guest.unguarded = true;
        guest.wrap = AppPages::Wrap::bare;
        AppPages::PageRow listing =
            row(Routes::MORVESSA_SFR_RESTAURANTS_LISTING_MOB, "Restaurant Listing", "MorvessaSfrRestaurantsListingMobView",
                MorvessaSfrRestaurantsListingMobView::page, storefront_bindings::listing);
        listing.shippingAddressFirst = true;
        AppPages::PageRow favouritesMob =
            row(Routes::MORVESSA_SFR_FAVOURITES_MOB, "Favourites", "MorvessaSfrFavouritesMobView",
                MorvessaSfrRestaurantsListingMobView::page, storefront_bindings::favourites, AppPages::Access::signedIn);
        favouritesMob.shippingAddressFirst = true;
        AppPages::PageRow favouritesWeb = row(Routes::PATH_RESTAURANTS_FAVOURITES, "Favourites", "MorvessaSfrFavouritesWebView",
                                              MorvessaSfrRestaurantsListingMobView::favouritesPanelPage,
                                              storefront_bindings::favourites, AppPages::Access::signedIn);
        favouritesWeb.shippingAddressFirst = true;
        return std::vector<AppPages::PageRow>{
            listing,
            favouritesMob,
            favouritesWeb,
            row(Routes::CUSTOMER_DASHBOARD_DESKTOP, "Customer Dashboard", "CustomerDashboardDesktopScreenView",
                MorvessaSfrRestaurantsListingMobView::dashboardPage, storefront_bindings::customerDashboard),
            row(Routes::VK_SFR_RESTAURANTS_ITEMS_LISTING_MOB, "Products Listing", "VkSfrRestaurantsItemsListingMobView",
                fw::viewPage<V, VkSfrRestaurantsItemsListingMobController>(), storefront_bindings::menu),
            row(Routes::MORVESSA_SFR_RESTAURANTS_PRODUCT_DETAIL_MOB, "Products Listing", "ProductDetailMobView",
                ProductDetailMobView::page, storefront_bindings::productDetail),
            row(Routes::MORVESSA_SFR_RESTAURANTS_CART_SELECTED_ITEMS_MOB, "Products Listing", "CartSelectedItemsMobView",
                fw::viewPage<CartSelectedItemsMobView, CartSelectedItemsMobController>(), storefront_bindings::cart),
            row(Routes::MORVESSA_SFR_RESTAURANTS_CHECKOUT_MOB, "Checkout", "MorvessaSfrRestaurantsCheckoutMobView",
                fw::viewPage<MorvessaSfrRestaurantsCheckoutMobView, MorvessaSfrRestaurantsCheckoutMobController>(),
                storefront_bindings::checkout),
            row(Routes::MORVESSA_SFR_PRE_ORDER_CONFIRMATION_MOB, "Placing your order", "PreOrderConfirmationMobView",
                fw::viewPage<PreOrderConfirmationMobView, PreOrderConfirmationMobController>(),
                &PreOrderConfirmationMobView::bind),
            row(Routes::MORVESSA_SFR_ORDER_SUCCESS_MOB, "Order Placed", "MorvessaSfrOrderSuccessMobView",
                MorvessaSfrOrderSuccessMobView::page, storefront_bindings::success),
            // A restaurant's reviews by path alone: no restaurant is named, and the page says so.
            row(Routes::PATH_BUSINESS_REVIEWS, "Business Reviews", "BusinessReviewsPopup",
                fw::viewPage<RestaurantReviewsPopupView, RestaurantReviewsPopupController>(),
                [](const fw::RouteContext& ctx) {
                    ctx.registry().put(std::make_shared<RestaurantReviewsPopupController>(
                        ctx.registry().require<StorefrontSource>(), QString(), QString()));
                },
                AppPages::Access::signedIn),
            row(Routes::MORVESSA_SFR_RESTAURANTS_APPLY_VOUCHER_MOB, "Apply Voucher", "ApplyVoucherMobView",
                ApplyVoucherMobView::page, storefront_bindings::applyVoucher),
            row(Routes::MORVESSA_SFR_RESTAURANTS_ADD_UPDATE_DELIVERY_INSTRUCTIONS_MOB, "Edit Address",
                "AddUpdateDeliveryInstructionsMobView", AddUpdateDeliveryInstructionsMobView::page,
                storefront_bindings::deliveryDetails),
            row(Routes::SFR_RESTAURANTS_ITEMS_LISTING_WEB, "Products Listing", "SfrRestaurantsItemsListingWebView",
                fw::viewPage<SfrRestaurantsItemsListingWebView, SfrItemsListingWebController>(),
                [](const fw::RouteContext& ctx) {
                    storefront_bindings::itemsListingWeb(ctx, SfrRestaurantsItemsListingWebView::programPopups());
                }),
            guest};
    };
    return {.name = QStringLiteral("storefront"),
            .services = services,
            .routes = routes,
            .ports = {fw::Port::of<StorefrontSource>(), fw::Port::of<StorefrontSignIn>()}};
}

namespace storefront_links {

QString tableLinkFromArguments(const QStringList& arguments)
{
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        QString link;
        if (a.startsWith(QLatin1String("--open-link=")))
            link = a.mid(12);
        else if (a == QLatin1String("--open-link") && i + 1 < arguments.size())
            link = arguments.at(i + 1);
        else if (a.startsWith(QLatin1String("https://")))
            link = a;
        if (!link.isEmpty() && !TableQrGuestController::slugFromLink(link).isEmpty())
            return link;
    }
    return {};
}

QString tableLinkAtStart(const QStringList& arguments, bool phoneBuild)
{
    return phoneBuild ? tableLinkFromArguments(arguments) : QString();
}

void openAfterStart(const QString& link)
{
    pendingSlug() = TableQrGuestController::slugFromLink(link);
    if (!pendingSlug().isEmpty())
        qCInfo(lcPlatform).noquote() << QStringLiteral("table link given at start: its table ordering opens after the start");
}

} // namespace storefront_links
