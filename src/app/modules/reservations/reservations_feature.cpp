/*
 * Joins the reservation screens to the rest of the app: it registers the services, lists the
 * routes with their controllers, and runs booking as a chain of pop-ups. In that chain the detail
 * pop-up leads to the form and the form to the confirmation, each step reached through a hook on
 * the shared ReservationPopupHooks. A hook is set before its pop-up is shown and cleared once that
 * pop-up's task ends. The isPointOfSale flag is carried through all three steps and decides where
 * the pop-ups sit and what the confirmation is given.
 */
#include "app/modules/reservations/reservations_feature.h"

#include "app/core/constants/routes.h"
#include "app/core/services/reservation_booking_port.h"
#include "app/core/session/business_context.h"
#include "app/custom_widgets/dialogs/screen_popup.h"
#include "app/custom_widgets/dialogs/screen_popup_scoped.h"
#include "app/modules/reservations/mobile/booking_views.h"
#include "app/modules/reservations/mobile/my_bookings_views.h"
#include "app/modules/reservations/shared/booking_flow_controller.h"
#include "app/modules/reservations/shared/business_reservations_controller.h"
#include "app/modules/reservations/shared/my_bookings_controllers.h"
#include "app/modules/reservations/shared/reservation_dialogs.h"
#include "app/modules/reservations/shared/reservation_source.h"
#include "app/modules/reservations/web/business_reservations_views.h"
#include "app/shell/feature.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "framework/route_bindings.h"
#include "framework/route_context.h"
#include "app/modules/base/permanent_service.h"
#include "app/shell/screen_row.h"

namespace reservations_feature {
namespace {

// The lookup goes through the registry of the route's context and happens when a binding runs, so
// the services must be registered before a page is opened.
std::shared_ptr<ReservationSource> source(const fw::RouteContext& ctx)
{
    return ctx.registry().require<ReservationSource>();
}

// Same lookup as source, for the dialogs that the business screens' controllers are given.
std::shared_ptr<ReservationDialogs> dialogs(const fw::RouteContext& ctx)
{
    return ctx.registry().require<ReservationDialogs>();
}

// The product and business a booking screen was opened on.
auto bookingArgs()
{
    // Nothing is read yet: this wraps a function that takes the arguments from the route's context
    // when a page's controller is made. The pop-ups have no such route arguments and fill a
    // BookingArgs by hand.
    return fw::fromRoute([](const fw::RouteContext& ctx) { return BookingArgs::fromRoute(ctx.arguments); });
}

// Serves both the desktop workflow and the phone list. A missing productId or productName becomes
// an empty string, so the board can also be opened with no product named.
void bindBoard(const fw::RouteContext& ctx)
{
    ctx.registry().put(std::make_shared<BusinessReservationsController>(
        source(ctx), dialogs(ctx), BusinessContext::getDefaultBusiness(),
        fw::argValue<QString>(ctx.arguments, QStringLiteral("productId")).value_or(QString()),
        fw::argValue<QString>(ctx.arguments, QStringLiteral("productName")).value_or(QString())));
}

// If the route carries no reservation, the controller is made with Reservation::empty(), so the
// page still finds one to work with.
void bindPhoneDetail(const fw::RouteContext& ctx)
{
    ctx.registry().put(std::make_shared<BusinessReservationDetailController>(
        source(ctx), dialogs(ctx), BusinessContext::getDefaultBusiness(),
        fw::argValue<Reservation>(ctx.arguments, QStringLiteral("reservation")).value_or(Reservation::empty())));
}

// Returns a binding instead of being one, so that the desktop and phone rows can share it with a
// different flag. The flag is fixed when the routes are listed; the business is read when the page
// opens.
fw::Binding bindProducts(bool desktop)
{
    return [desktop](const fw::RouteContext& ctx) {
        ctx.registry().put(
            std::make_shared<ReservableProductsController>(source(ctx), BusinessContext::getDefaultBusiness(), desktop));
    };
}

// The till's pop-ups: one over the other, each with a controller of its own; the hooks that
// lead from one to the next are set only while their pop-up is open.
// A customer books from the storefront in dialogs centred over it (a panel at the edge would
// cover the cart); the till keeps its panels beside the sale.
QCoro::Task<void> showInPopup(std::function<QWidget*(const fw::RouteContext&)> content, QString name, fw::Binding binding,
                              bool centred)
{
    // The parameters are taken by value because this coroutine stays suspended while the pop-up is
    // open, and a reference could outlive the caller's object. They are moved on into the pop-up,
    // so they must not be used after that.
    ScreenPopupOptions options;
    options.name = std::move(name);
    options.addPadding = false;
    options.showCenter = centred;
    if (centred)
        options.desktopWebPopupWidthFraction = 0.42; // the cards' rows read whole, with room on both sides
    // The page's controller lives in the pop-up's own scope, so it closes with the pop-up.
    auto showing = showScopedScreenInPopup(std::move(content), std::move(binding), std::move(options));
    co_await std::move(showing);
}

// A booking screen in its pop-up: the view over the pop-up's own controller, made of the booking's
// arguments and the ports it reaches, closed by the view's back control.
template <typename Controller, typename... Ports>
QCoro::Task<void> showBookingInPopup(QWidget* (*view)(std::shared_ptr<Controller>, std::function<void()>, QWidget*), QString name,
                                     BookingArgs args, bool isPointOfSale, Ports... ports)
{
    // The binding made by putNew supplies the controller that ctx.find then looks up, so both must
    // name the same type. The back handler copies the dialog's handle, since it runs long after
    // this function has returned. Being at the till is turned round into the centred flag: true at
    // the till means a panel, false means a centred dialog.
    return showInPopup(
        [view](const fw::RouteContext& ctx) {
            return view(
                ctx.find<Controller>(), [handle = ctx.dialog()] { handle.close(); }, nullptr);
        },
        std::move(name), fw::putNew<Controller>(std::move(args), ports...), !isPointOfSale);
}

// The last step of the chain, so unlike the other two it gets no ReservationPopupHooks and sets no
// hook. The previous data is handed on as it came from the form and may be absent.
QCoro::Task<void> showConfirmationInPopup(Reservation reservation, bool isModification, std::optional<jsonio::JsonMap> previous,
                                          Product product, Business business, bool isPointOfSale)
{
    BookingArgs args;
    // Only the till's review is given the product and its business: after its booking the till
    // goes back to the product's pop-up, while the storefront's closes its pop-ups, back on its menu.
    if (isPointOfSale) {
        // For a storefront booking these two fields keep their default state, so code reading the
        // arguments must allow for that.
        args.product = std::move(product);
        args.business = std::move(business);
    }
    args.isPointOfSale = isPointOfSale;
    args.reservation = std::move(reservation);
    args.isModification = isModification;
    args.previousData = std::move(previous);
    auto showing =
        showBookingInPopup(&booking_views::confirmationView, Routes::MORVESSA_SFR_RESERVATION_CONFIRMATION_MOB, std::move(args),
                           isPointOfSale, fw::required<ReservationSource>(), fw::required<ReservationDialogs>());
    co_await std::move(showing);
}

// The middle step, started by the hook that bookReservationInPopups sets. Product and business are
// needed twice, for the form's own arguments and for the confirmation that may follow, so they are
// copied here and not moved.
QCoro::Task<void> showFormInPopup(Product product, Business business, bool isPointOfSale)
{
    auto& registry = fw::Registry::instance();
    auto popupHooks = registry.require<ReservationPopupHooks>();
    BookingArgs args;
    args.product = product;
    args.business = business;
    args.isPointOfSale = isPointOfSale;
    // Set before the form is shown, so it is ready when the form wants to go on. The captured
    // product and business are passed as copies, which lets the hook run again if the customer
    // returns to the form and proceeds a second time. The lambda is no coroutine itself: the task
    // it returns owns its values and does not depend on the lambda staying alive.
    popupHooks->onProceedToConfirmationInPopup = [product, business, isPointOfSale](Reservation r, bool modification,
                                                                                    std::optional<jsonio::JsonMap> previous) {
        return showConfirmationInPopup(std::move(r), modification, std::move(previous), product, business, isPointOfSale);
    };
    auto showing = showBookingInPopup(&booking_views::formView, Routes::MORVESSA_SFR_RESERVATION_FORM_MOB, std::move(args),
                                      isPointOfSale, fw::required<ReservationSource>(), fw::required<ReservationDialogs>(),
                                      fw::required<ReservationPopupHooks>());
    co_await std::move(showing);
    // Reached when the form's pop-up is done. Clearing the hook also frees the product and
    // business it captured.
    popupHooks->onProceedToConfirmationInPopup = nullptr;
}

// Lets other modules start a booking through ReservationBookingPort without knowing the pop-ups
// behind it. Both methods lead to the same chain and differ in the isPointOfSale flag.
class TillBooking final : public ReservationBookingPort {
public:
    QCoro::Task<void> bookAtTill(Product product, Business business) override
    {
        // The third argument is left to the default in the function's declaration, so changing
        // that default would change how the till books.
        return bookReservationInPopups(std::move(product), std::move(business));
    }
    QCoro::Task<void> bookForCustomer(Product product, Business business) override
    {
        // Passing false gives the storefront's form of the chain, with centred dialogs and a
        // confirmation without product and business.
        return bookReservationInPopups(std::move(product), std::move(business), false);
    }
};

} // namespace
} // namespace reservations_feature

// The entry to the chain, which shows the detail pop-up and returns when it is done. It stands
// outside the namespace, so it needs the using directive to reach the helpers above.
QCoro::Task<void> bookReservationInPopups(Product product, Business business, bool isPointOfSale)
{
    using namespace reservations_feature;
    auto& registry = fw::Registry::instance();
    auto popupHooks = registry.require<ReservationPopupHooks>();
    BookingArgs args;
    args.product = std::move(product);
    args.business = std::move(business);
    args.isPointOfSale = isPointOfSale;
    // The form is opened on the product and business passed to the hook, not on those given to
    // this function. That is why the arguments above can be moved away and the lambda keeps just
    // the flag.
    popupHooks->onBookInPopup = [isPointOfSale](Product p, Business b) {
        return showFormInPopup(std::move(p), std::move(b), isPointOfSale);
    };
    auto showing = showBookingInPopup(&booking_views::detailView, Routes::MORVESSA_SFR_RESERVATION_DETAIL_MOB, std::move(args),
                                      isPointOfSale, fw::required<ReservationSource>(), fw::required<ReservationPopupHooks>());
    co_await std::move(showing);
    // Both hooks are cleared, the form's included, so no step of this booking stays set once its
    // first pop-up is done.
    popupHooks->onBookInPopup = nullptr;
    popupHooks->onProceedToConfirmationInPopup = nullptr;
}

// Describes the feature to the shell. The two lambdas are handed over without being run here, so
// calling this function registers nothing by itself.
Feature reservationsFeature()
{
    using namespace reservations_feature;
    auto services = [] {
        auto& registry = fw::Registry::instance();
        // The services are registered as permanent, so they are not tied to one page. For the
        // hooks this matters: the code that sets them and the controllers that call them must
        // reach the same object.
        providePermanent<ReservationSource, RestReservationSource>();
        // The dialogs come from a factory function instead of a type, so they are registered
        // through provide with the permanent flag written out.
        registry.provide<ReservationDialogs>([] { return reservationDialogs(); }, {.permanent = true});
        providePermanent<ReservationPopupHooks>();
        providePermanent<ReservationBookingPort, TillBooking>();
    };
    auto routes = [] {
        // The business rows name their bindings themselves, while the customer rows use
        // controllerRow, which lists the controller and what it is built from. The three booking
        // screens are marked open and the two for existing bookings signedIn. A booking detail
        // opened without a "reservation" argument gets Reservation::empty(), as in
        // bindPhoneDetail.
        return std::vector<AppPages::PageRow>{
            {.path = Routes::BUSINESS_RESERVATIONS_WORKFLOW_WEB,
             .title = QStringLiteral("Reservations Workflow"),
             .screenName = QStringLiteral("BusinessReservationsWorkflowWebView"),
             .shell = WebShellKind::business,
             .page = business_reservations_views::boardPage,
             .bindings = {bindBoard}},
            {.path = Routes::BUSINESS_RESERVATIONS_LIST_MOB,
             .title = QStringLiteral("Reservation Bookings"),
             .screenName = QStringLiteral("BusinessReservationsListMobView"),
             .page = business_reservations_views::phoneListPage,
             .bindings = {bindBoard}},
            {.path = Routes::BUSINESS_RESERVATION_DETAIL_MOB,
             .title = QStringLiteral("Reservation detail"),
             .screenName = QStringLiteral("BusinessReservationDetailMobView"),
             .page = business_reservations_views::phoneDetailPage,
             .bindings = {bindPhoneDetail}},
            {.path = Routes::BUSINESS_RESERVABLE_PRODUCTS_LIST_WEB,
             .title = QStringLiteral("Reservations"),
             .screenName = QStringLiteral("BusinessReservableProductsListWebView"),
             .shell = WebShellKind::business,
             .page = business_reservations_views::productsDesktopPage,
             .bindings = {bindProducts(true)}},
            {.path = Routes::BUSINESS_RESERVABLE_PRODUCTS_LIST_MOB,
             .title = QStringLiteral("Reservations"),
             .screenName = QStringLiteral("BusinessReservableProductsListMobView"),
             .page = business_reservations_views::productsPhonePage,
             .bindings = {bindProducts(false)}},
            AppPages::controllerRow<ReservationDetailMobController, AppPages::Made::atOpen>(
                Routes::MORVESSA_SFR_RESERVATION_DETAIL_MOB, QStringLiteral("Reservation"), booking_views::detailPage,
                {.access = AppPages::Access::open}, bookingArgs(), fw::required<ReservationSource>(),
                fw::required<ReservationPopupHooks>()),
            AppPages::controllerRow<ReservationFormMobController, AppPages::Made::atOpen>(
                Routes::MORVESSA_SFR_RESERVATION_FORM_MOB, QStringLiteral("Book Reservation"), booking_views::formPage,
                {.access = AppPages::Access::open}, bookingArgs(), fw::required<ReservationSource>(),
                fw::required<ReservationDialogs>(), fw::required<ReservationPopupHooks>()),
            AppPages::controllerRow<ReservationConfirmationMobController, AppPages::Made::atOpen>(
                Routes::MORVESSA_SFR_RESERVATION_CONFIRMATION_MOB, QStringLiteral("Confirm Reservation"),
                booking_views::confirmationPage, {.access = AppPages::Access::open}, bookingArgs(),
                fw::required<ReservationSource>(), fw::required<ReservationDialogs>()),
            AppPages::controllerRow<MyBookingsListMobController, AppPages::Made::atOpen>(
                Routes::MY_BOOKINGS_LIST_MOB, QStringLiteral("My Bookings"), my_bookings_views::listPage,
                {.access = AppPages::Access::signedIn}, fw::required<ReservationSource>()),
            AppPages::controllerRow<MyBookingDetailMobController, AppPages::Made::atOpen>(
                Routes::MY_BOOKING_DETAIL_MOB, QStringLiteral("Booking detail"), my_bookings_views::detailPage,
                {.access = AppPages::Access::signedIn}, fw::required<ReservationSource>(),
                fw::argument<Reservation>(QStringLiteral("reservation"), Reservation::empty()))};
    };
    // The ports name the same four types that the services lambda registers, so a service added or
    // removed there needs the matching change here.
    return {.name = QStringLiteral("reservations"),
            .services = services,
            .routes = routes,
            .ports = {fw::Port::of<ReservationSource>(), fw::Port::of<ReservationDialogs>(),
                      fw::Port::of<ReservationPopupHooks>(), fw::Port::of<ReservationBookingPort>()}};
}
