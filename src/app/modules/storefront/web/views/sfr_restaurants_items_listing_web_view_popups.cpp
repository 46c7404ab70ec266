// The program's own pop-ups over the large-window storefront: the product page, the booking, the
// checkout, the voucher screen, questions, the restaurant's panels and the place picker.
#include "app/modules/storefront/web/views/sfr_restaurants_items_listing_web_view.h"

#include "app/core/constants/routes.h"
#include "app/core/custom_controllers/option_data_controllers.h"
#include "app/core/services/address_selection_service.h"
#include "app/core/services/reservation_booking_port.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/dialogs/modern_compact_dialog.h"
#include "app/custom_widgets/dialogs/pop_dialog.h"
#include "app/custom_widgets/dialogs/screen_popup.h"
#include "app/custom_widgets/dialogs/screen_popup_scoped.h"
#include "app/models/order_holders.h"
#include "app/modules/base/base_controller.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/base/widgets/pop_dialog_controller_dialogs.h"
#include "app/modules/storefront/shared/controllers/morvessa_sfr_restaurants_checkout_mob_controller.h"
#include "app/modules/storefront/shared/controllers/product_detail_mob_controller.h"
#include "app/modules/storefront/shared/controllers/restaurant_more_info_view_controller.h"
#include "app/modules/storefront/shared/controllers/restaurant_reviews_popup_controller.h"
#include "app/modules/storefront/shared/controllers/sfr_items_listing_web_controller.h"
#include "app/modules/storefront/shared/controllers/storefront_source.h"
#include "app/modules/storefront/web/views/product_detail_mob_view.h"
#include "app/modules/storefront/web/views/storefront_discovery_views.h"
#include "app/modules/storefront/web/views/storefront_order_views.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/registry.h"
#include "framework/route_bindings.h"
#include "framework/route_context.h"

namespace {

// Shows `content` over the storefront with `binding`'s controllers living as long as it does;
// completes when it has closed.
QCoro::Task<void> sfrWebShowOver(fw::PageFactory content, QString name, fw::Binding binding, bool centred = false)
{
    // The parameters are taken by value and moved on, so nothing the caller passed has to outlive
    // the call.
    ScreenPopupOptions options;
    options.name = std::move(name);
    options.addPadding = false;
    options.showCenter = centred;
    auto showing = showScopedScreenInPopup(std::move(content), std::move(binding), std::move(options));
    co_await std::move(showing);
}

// The methods build or find what a screen needs, show it and complete once it has closed, so a
// caller can await them and then carry on with the page beneath. Controllers reach a screen
// through the binding, which puts them in the route's registry, where the page looks them up.
class SfrWebProgramPopups final : public SfrStorefrontPopups {
public:
    // Opens the product page for the candidates, or for changing a cart line when cartItemForEdit
    // holds one. It returns nothing, so a caller learns that the page has closed but not how; the
    // true passed on closing isn't read here.
    QCoro::Task<void> productChoice(std::vector<Product> candidates, std::optional<Product> cartItemForEdit) override
    {
        auto controller = std::make_shared<ProductDetailMobController>(std::move(candidates), std::move(cartItemForEdit));
        // A source registered for the program is preferred, and a REST one is made when there is
        // none, so the page's controller has a review source in either case.
        controller->reviewSource = fw::Registry::instance().find<StorefrontSource>();
        if (!controller->reviewSource)
            controller->reviewSource = std::make_shared<RestStorefrontSource>();
        // A sheet over the whole storefront, clear of each edge by the same margin: the page
        // and its bottom bar get the window's width rather than a share of it.
        ScreenPopupOptions options;
        options.name = Routes::MORVESSA_SFR_RESTAURANTS_PRODUCT_DETAIL_MOB;
        options.addPadding = false;
        options.showCenter = true;
        options.edgeMargin = 40;
        options.cornerRadius = 20;
        options.elevation = 20;
        options.entrance = fw::Millis(200);
        auto showing = showScopedScreenInPopup(
            [](const fw::RouteContext& ctx) -> QWidget* {
                // The dialog handle is copied into the callback because ctx is a reference lent to
                // this builder, and the callback runs after the builder has returned.
                return new ProductDetailMobView(ctx.find<ProductDetailMobController>(),
                                                [handle = ctx.dialog()] { handle.close(std::any(true)); });
            },
            [controller](const fw::RouteContext& ctx) { ctx.registry().put(controller); }, std::move(options));
        co_await std::move(showing);
    }
    QCoro::Task<void> reservation(Product product, Business business) override
    {
        // The reservations feature provides it for as long as the program runs.
        auto port = fw::Registry::instance().find<ReservationBookingPort>();
        // Without a registered booking port nothing opens and the task completes without an error,
        // so the caller can't tell this from a booking that was closed.
        if (!port)
            co_return;
        auto booking = port->bookForCustomer(std::move(product), std::move(business));
        co_await std::move(booking);
    }
    // Each opening gets a new controller for the business that OnlineOrderUtil holds at that
    // moment, so that must be set before the call.
    QCoro::Task<void> checkout() override
    {
        auto source = fw::Registry::instance().find<StorefrontSource>();
        if (!source)
            source = std::make_shared<RestStorefrontSource>();
        auto controller =
            std::make_shared<MorvessaSfrRestaurantsCheckoutMobController>(source, OnlineOrderUtil::getInstance().onlineBusiness);
        ShippingAddress address = CustomBaseController::instance()->shippingAddressController()->selectedShippingAddress.value();
        // The selected address comes first; a blank one, spaces included, falls back to the
        // address on the order in progress. If that is blank too, the blank address is handed on.
        if (address.address.trimmed().isEmpty())
            address = OnlineOrderUtil::getInstance().orderInProgress.value().order.shippingAddress;
        // Started without being awaited, so the checkout can open before the address has been
        // taken in.
        fw::spawn(controller->setAddress(address), QStringLiteral("storefront.web.checkout.address"));
        auto showing = sfrWebShowOver(
            fw::viewPage<MorvessaSfrRestaurantsCheckoutMobView, MorvessaSfrRestaurantsCheckoutMobController>(),
            Routes::MORVESSA_SFR_RESTAURANTS_CHECKOUT_MOB,
            [controller](const fw::RouteContext& ctx) { ctx.registry().put(controller); }, true);
        co_await std::move(showing);
    }
    QCoro::Task<std::optional<PromoCode>> voucher(QString businessId, int64_t productsTotal) override
    {
        auto picking = storefront_vouchers::pick(std::move(businessId), productsTotal, true);
        co_return co_await std::move(picking);
    }
    // Not a coroutine itself: it hands back the task made by m_dialogs, and the strings are moved
    // into that call.
    QCoro::Task<bool> confirm(QString title, QString message, QString confirmText) override
    {
        return m_dialogs->confirm(std::move(title), std::move(message), std::move(confirmText));
    }
    QCoro::Task<void> error(QString title, QString message) override
    {
        // The message goes first here, the reverse of this method's own order; both are strings,
        // so a swap would compile unnoticed.
        auto closed = PopDialog::errorDialog(message, title).result();
        co_await std::move(closed);
    }
    // The business is moved into the panel's controller, which therefore doesn't depend on the
    // caller's copy.
    QCoro::Task<void> moreInfo(Business business) override
    {
        auto panel = std::make_shared<RestaurantMoreInfoViewController>(std::move(business));
        // A rounded sheet clear of every edge by the same margin, at any window size.
        ScreenPopupOptions options;
        options.name = QStringLiteral("/restaurant/more-info");
        options.addPadding = false;
        options.edgeMargin = 40;
        auto showing = showScopedScreenInPopup(fw::viewPage<RestaurantMoreInfoView, RestaurantMoreInfoViewController>(),
                                               [panel](const fw::RouteContext& ctx) { ctx.registry().put(panel); },
                                               std::move(options));
        co_await std::move(showing);
    }
    QCoro::Task<void> reviews(Business business) override
    {
        auto source = fw::Registry::instance().find<StorefrontSource>();
        if (!source)
            source = std::make_shared<RestStorefrontSource>();
        auto popup = std::make_shared<RestaurantReviewsPopupController>(source, business.id, business.name);
        auto showing = sfrWebShowOver(
            fw::viewPage<RestaurantReviewsPopupView, RestaurantReviewsPopupController>(), QStringLiteral("/restaurant/reviews"),
            [popup](const fw::RouteContext& ctx) { ctx.registry().put(popup); }, true);
        co_await std::move(showing);
    }
    QCoro::Task<std::optional<ShippingAddress>> pickPlace(double latitude, double longitude, ShippingAddress current) override
    {
        // The result stays empty when the map closes without either of its callbacks running, so
        // the caller must test it before use. The current address is what a picked point is
        // combined with to make the new one.
        co_return co_await pinAddressOnMap(latitude, longitude, std::move(current));
    }
    // Answers true just when the main button was pressed; the title bar's close control leaves the
    // flag false. The button and this method share the flag through a shared pointer, since the
    // press comes while this method is suspended.
    QCoro::Task<bool> browseOther(QString businessName) override
    {
        // Closed only by its close control or its button, never by a tap beside it; 350 to 800
        // wide and 200 high.
        auto browse = std::make_shared<bool>(false);
        const QString title = businessName + QStringLiteral(" is a little too far from selected location");
        auto handle = ModernCompactDialog::show(
            [title, browse](const fw::RouteContext& ctx) -> QWidget* {
                auto* card = ModernCompactDialog::card({
                    ModernCompactDialog::titleBar(title, [h = ctx.dialog()] { h.close(); }),
                    ModernCompactDialog::messageBox(QStringLiteral("Do you wish to browse other restaurants with new location?")),
                    ModernCompactDialog::primaryButton(QStringLiteral("Browse other restaurants"),
                                                       [h = ctx.dialog(), browse] {
                                                           *browse = true;
                                                           // Closed after the flag is set, because closing ends
                                                           // the wait below and the flag is read there.
                                                           h.close();
                                                       }),
                });
                card->setObjectName(QStringLiteral("webBrowseOtherDialog"));
                card->setMinimumWidth(350);
                card->setMinimumHeight(200);
                return card;
            },
            800);
        auto closed = handle.result();
        co_await std::move(closed);
        co_return *browse;
    }

private:
    const std::shared_ptr<ControllerDialogs> m_dialogs = popDialogControllerDialogs();
};

} // namespace

// Makes a new object at each call, handed out as the interface so that callers depend on no pop-up
// screen directly.
std::shared_ptr<SfrStorefrontPopups> SfrRestaurantsItemsListingWebView::programPopups()
{
    return std::make_shared<SfrWebProgramPopups>();
}
