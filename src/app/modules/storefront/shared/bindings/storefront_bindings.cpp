/*
 * Prepares the state behind the storefront routes: most functions read the route's arguments, fall
 * back on shared delivery state or the order in progress, build a controller and put it in the
 * registry reached through the route context. The data source and the sign-in flow are looked up
 * in the context first, with a default made on the spot when none is found. First loads are
 * spawned rather than awaited, so a binding returns while they may still be running. The
 * favourites controller is the exception in lifetime: it is registered as permanent and reused by
 * later visits.
 */
#include "app/modules/storefront/shared/bindings/storefront_bindings.h"

#include "app/base/json/json_read.h"
#include "app/core/constants/routes.h"
#include "app/core/custom_controllers/option_data_controllers.h"
#include "app/core/navigation/nav_handling_utils.h"
#include "app/models/order_holders.h"
#include "app/modules/storefront/shared/controllers/add_update_delivery_instructions_mob_controller.h"
#include "app/modules/storefront/shared/controllers/apply_voucher_mob_controller.h"
#include "app/modules/storefront/shared/controllers/cart_selected_items_mob_controller.h"
#include "app/modules/storefront/shared/controllers/morvessa_sfr_customer_dashboard_web_controller.h"
#include "app/modules/storefront/shared/controllers/morvessa_sfr_favourites_mob_controller.h"
#include "app/modules/storefront/shared/controllers/morvessa_sfr_restaurants_checkout_mob_controller.h"
#include "app/modules/storefront/shared/controllers/morvessa_sfr_restaurants_listing_mob_controller.h"
#include "app/modules/storefront/shared/controllers/product_detail_mob_controller.h"
#include "app/modules/storefront/shared/controllers/sfr_items_listing_web_controller.h"
#include "app/modules/storefront/shared/controllers/storefront_sign_in.h"
#include "app/modules/storefront/shared/controllers/storefront_source.h"
#include "app/modules/storefront/shared/controllers/table_qr_guest_controller.h"
#include "app/modules/storefront/shared/controllers/vk_sfr_restaurants_items_listing_mob_controller.h"
#include "app/core/session/business_context.h"
#include "app/core/session/session.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/storage/hive_service.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "framework/route_context.h"

namespace {

// Shortcut to the delivery state shared across the storefront: the chosen restaurant, address and
// area. The base controller must already exist, because its instance is used without a check.
std::shared_ptr<CustomSfrOrderDetailController> shared()
{
    return CustomBaseController::instance()->shippingAddressController();
}

// The feature's source; where a route is opened without the program's wiring (route tests), the
// same REST source the feature registers.
std::shared_ptr<StorefrontSource> sourceOf(const fw::RouteContext& ctx)
{
    // A source registered by the program wins, which is also how a different implementation can be
    // supplied for a route.
    if (auto source = ctx.find<StorefrontSource>())
        return source;
    // A new source is made on each call that finds none, so controllers built this way do not
    // share one.
    return std::make_shared<RestStorefrontSource>();
}

// Turns the shared area, held as a JSON map, into a typed value. This is a snapshot: a controller
// given it does not see later changes to the shared area through it.
AreaInfo sharedArea()
{
    // Required by fromMap but not looked at afterwards, so a problem in reading the map is not
    // reported from here.
    jsonio::ReadStatus status;
    return AreaInfo::fromMap(shared()->selectedAreaInfo.value().get(), status);
}

// The default profile's contact; none while the program's storage is not open (nothing is
// known of the profile then, and the address is left as it came).
std::optional<MorvessaSfrRestaurantsCheckoutMobController::ProfileContact> defaultProfileContact()
{
    if (!HiveService::isInitialized())
        return std::nullopt;
    // The stored default state decides whether the contact comes from the signed-in user or from
    // the default business.
    const QString kind = SharedPrefQuery::getDefaultState();
    if (kind == SharedPrefQuery::kUser) {
        const User user = Session::getLoggedInUser();
        return MorvessaSfrRestaurantsCheckoutMobController::ProfileContact{user.name, user.phoneNo, user.id};
    }
    if (kind == SharedPrefQuery::kBusiness) {
        const Business business = BusinessContext::getDefaultBusiness();
        return MorvessaSfrRestaurantsCheckoutMobController::ProfileContact{business.name, business.phoneNo, business.id};
    }
    // Any other state yields an empty contact rather than no contact, so checkout still passes it
    // to withProfileContact. Only closed storage skips that step.
    return MorvessaSfrRestaurantsCheckoutMobController::ProfileContact{};
}

} // namespace

namespace {

// The program's sign-in flow; it closes itself when done and the cart is shown again.
class SignInFlow final : public StorefrontSignIn {
public:
    // Starts the sign-in and returns without waiting for it; the caller learns of the outcome only
    // through the callback it hands over.
    void open(std::function<void()> completed) override
    {
        // The callback is stored as a std::function<void()> inside std::any, so the reader must
        // ask for exactly that type. It is moved in, and must not be used here afterwards.
        fw::ArgMap arguments{{QStringLiteral("showBackButton"), std::any(true)},
                             {QStringLiteral("fromCheckoutProcess"), std::any(true)},
                             {QStringLiteral("onLoginOrSignUpProcessCompleted"), std::any(std::move(completed))}};
        fw::spawn(NavHandlingUtils::goTo(NavHandlingUtils::Destination::LoginOptions, std::any(std::move(arguments))),
                  QStringLiteral("storefront.cart.sign_in"));
    }
};

} // namespace

namespace storefront_bindings {

// Makes a new flow on each call. It holds no state of its own, so several can exist side by side.
std::shared_ptr<StorefrontSignIn> signInFlow()
{
    return std::make_shared<SignInFlow>();
}

// The restaurant passed as an argument takes precedence over the shared one, while the area always
// comes from the shared state.
void menu(const fw::RouteContext& ctx)
{
    // The fallback inside value_or is evaluated even when the argument is present, so the shared
    // controller is needed in both cases.
    const Business business =
        fw::argValue<Business>(ctx.arguments, QStringLiteral("business")).value_or(shared()->selectedBusiness.value());
    ctx.registry().put(std::make_shared<VkSfrRestaurantsItemsListingMobController>(sourceOf(ctx), business, sharedArea()));
}

// Serves both adding and editing: a product under CART_ITEM_FOR_EDIT marks an edit, and without it
// the optional stays empty. A missing product list becomes an empty one.
void productDetail(const fw::RouteContext& ctx)
{
    auto products =
        fw::argValue<std::vector<Product>>(ctx.arguments, QStringLiteral("LIST_PRODUCTS")).value_or(std::vector<Product>{});
    auto edit = fw::argValue<Product>(ctx.arguments, QStringLiteral("CART_ITEM_FOR_EDIT"));
    auto controller = std::make_shared<ProductDetailMobController>(std::move(products), std::move(edit));
    // Assigned before the controller is put, so whoever finds it in the registry finds its review
    // source in place.
    controller->reviewSource = sourceOf(ctx);
    ctx.registry().put(controller);
}

// Uses a registered sign-in when there is one, so the cart can be opened with another flow than
// the default.
void cart(const fw::RouteContext& ctx)
{
    auto signIn = ctx.find<StorefrontSignIn>();
    ctx.registry().put(std::make_shared<CartSelectedItemsMobController>(signIn ? signIn : signInFlow()));
}

// Settles the starting address before the controller is registered: shared address first, then the
// order's own, with the profile's contact laid over whichever was taken.
void checkout(const fw::RouteContext& ctx)
{
    auto controller = std::make_shared<MorvessaSfrRestaurantsCheckoutMobController>(
        sourceOf(ctx), OnlineOrderUtil::getInstance().onlineBusiness);
    ShippingAddress address = shared()->selectedShippingAddress.value();
    // Only the address text decides this. A shared address with coordinates but a blank text is
    // replaced as a whole by the order's address.
    if (address.address.trimmed().isEmpty())
        address = OnlineOrderUtil::getInstance().orderInProgress.value().order.shippingAddress;
    // No contact at all means the storage is not open, and the address keeps the contact it came
    // with.
    if (const auto profile = defaultProfileContact())
        address = MorvessaSfrRestaurantsCheckoutMobController::withProfileContact(std::move(address), *profile);
    // The prepared address is handed over before the shared one is followed, so the controller
    // starts from the address with the fallback and contact applied.
    fw::spawn(controller->setAddress(address), QStringLiteral("storefront.checkout.address"));
    controller->followSharedAddress(shared()->selectedShippingAddress);
    ctx.registry().put(controller);
}

void success(const fw::RouteContext&) {}

// Without an address argument the editor opens on an empty address.
void deliveryDetails(const fw::RouteContext& ctx)
{
    ctx.registry().put(std::make_shared<AddUpdateDeliveryInstructionsMobController>(
        fw::argValue<ShippingAddress>(ctx.arguments, QStringLiteral("shippingAddress")).value_or(ShippingAddress::empty())));
}

// A missing total counts as 0, and then any voucher with a minimum above 0 is refused. A missing
// business id becomes an empty string.
void applyVoucher(const fw::RouteContext& ctx)
{
    auto controller = std::make_shared<ApplyVoucherMobController>(
        fw::argValue<QString>(ctx.arguments, QStringLiteral("businessId")).value_or(QString()),
        fw::argValue<int64_t>(ctx.arguments, QStringLiteral("cartTotalAmount")).value_or(0));
    // The codes load in the background; the screen can follow the wait through isLoading.
    fw::spawn(controller->fetchPublicPromoCodes(), QStringLiteral("storefront.vouchers.load"));
    ctx.registry().put(controller);
}

// Chooses between loading a known city and loading for the saved address, then starts favourites
// and categories independently of that choice.
void listing(const fw::RouteContext& ctx)
{
    auto controller = std::make_shared<MorvessaSfrRestaurantsListingMobController>(sourceOf(ctx));
    // Both flags are set before any load is spawned, since a load can begin running as soon as it
    // is called. They are true only on the phone listing route; any other route using this binding
    // leaves them false.
    controller->leavesOutLongClosed = ctx.pattern == Routes::MORVESSA_SFR_RESTAURANTS_LISTING_MOB;
    controller->triesThePageOnceMore = controller->leavesOutLongClosed;
    ShippingAddress address = fw::argValue<ShippingAddress>(ctx.arguments, QStringLiteral("address"))
                                  .value_or(shared()->selectedShippingAddress.value());
    // A city argument wins over the address's city. For example, an address in Leeds opened with
    // the city York loads York, still passing the Leeds address along.
    const QString city = fw::argValue<QString>(ctx.arguments, QStringLiteral("city")).value_or(address.city);
    if (!city.trimmed().isEmpty())
        fw::spawn(controller->load(city, address), QStringLiteral("storefront.listing.load"));
    else
        fw::spawn(controller->loadForSavedAddress(), QStringLiteral("storefront.listing.saved_address"));
    // The phone list follows the shared address once it has a usable one.
    const bool usable = !address.address.trimmed().isEmpty() && !address.latitude.isEmpty() && !address.longitude.isEmpty();
    // Text, latitude and longitude must all be present. An address with text but an empty latitude
    // still loads by its city, yet does not make the list follow the shared address.
    if (usable)
        controller->followSharedAddress();
    // Favourites and categories are spawned separately, so neither holds up the other or the
    // restaurant list.
    fw::spawn(controller->loadFavourites(), QStringLiteral("storefront.listing.favourites"));
    fw::spawn(controller->loadCategories(), QStringLiteral("storefront.listing.categories"));
    ctx.registry().put(controller);
}

void favourites(const fw::RouteContext& ctx)
{
    // One for the rest of the run, made by the first visit: a later visit shows the list as it
    // was last loaded or edited.
    auto controller = ctx.registry().find<MorvessaSfrFavouritesMobController>();
    // Permanent registration keeps the controller after its first route has closed. On later
    // visits the other branch runs, where a change of customer is dealt with instead of building
    // anew.
    if (!controller)
        controller = ctx.registry().put(std::make_shared<MorvessaSfrFavouritesMobController>(sourceOf(ctx)),
                                        fw::Registry::PutOptions{.permanent = true});
    else
        controller->reloadIfAnotherCustomer();
    // Set on every visit because the controller outlives the route; otherwise a visit would
    // inherit the value of the one before.
    controller->fromBottomNav = fw::argValue<bool>(ctx.arguments, QStringLiteral("fromBottomNav")).value_or(false);
}

// The controller is registered first and started second, so it can already be found while its
// start is running.
void customerDashboard(const fw::RouteContext& ctx)
{
    auto controller = std::make_shared<MorvessaSfrCustomerDashboardWebController>(sourceOf(ctx));
    ctx.registry().put(controller);
    fw::spawn(controller->start(), QStringLiteral("storefront.dashboard.start"));
}

// Takes restaurant and area from the shared state alone, with no route argument to override them.
// The pop-ups are handed over to the controller.
void itemsListingWeb(const fw::RouteContext& ctx, std::shared_ptr<SfrStorefrontPopups> popups)
{
    auto signIn = ctx.find<StorefrontSignIn>();
    ctx.registry().put(std::make_shared<SfrItemsListingWebController>(sourceOf(ctx), shared()->selectedBusiness.value(),
                                                                      sharedArea(), std::move(popups),
                                                                      signIn ? signIn : signInFlow()));
}

// The slug comes from the route's path parameters, not from the arguments object the other
// bindings read.
void tableGuest(const fw::RouteContext& ctx)
{
    ctx.registry().put(std::make_shared<TableQrGuestController>(sourceOf(ctx), ctx.params.value(QStringLiteral("slug"))));
}

} // namespace storefront_bindings
