/*
 * Drives a restaurant's menu page, from the record and area it is opened with to the cart and the
 * pages opened from it. start() prepares the order in progress from that record, loads the menu,
 * then prepares the order again from the restaurant in the reply. Cart presses go through
 * StorefrontCart and end in cartChanged(), which renews the texts and the revision number. The
 * order in OnlineOrderUtil and the address controller of CustomBaseController are shared beyond
 * this page, so changes made here outlive it. Coroutines and timers check a life token or ticket,
 * because the page may close while they wait.
 */
#include "app/modules/storefront/shared/controllers/vk_sfr_restaurants_items_listing_mob_controller.h"
#include "app/core/utils/business_date_time.h"

#include "app/core/constants/routes.h"
#include "app/core/custom_controllers/option_data_controllers.h"
#include "app/core/utils/storefront_cart_rules.h"
#include "app/models/business_timing.h"
#include "app/core/services/address_selection_service.h"
#include "app/core/session/session.h"
#include "app/core/ui/image_cache.h"
#include "app/core/utils/storefront_cart.h"
#include "app/custom_widgets/toasts/snack_bar_helper.h"
#include "app/core/utils/url_utils.h"
#include "app/models/order_holders.h"
#include "app/modules/storefront/shared/controllers/storefront_address.h"
#include "app/modules/storefront/shared/controllers/storefront_buyer.h"
#include "app/modules/storefront/shared/controllers/storefront_ordering.h"
#include "app/modules/storefront/shared/controllers/storefront_source.h"
#include "framework/async.h"
#include "framework/log.h"
#include "framework/navigator.h"
#include "framework/route_context.h"
#include "framework/workers.h"

#include <algorithm>
#include <cmath>

VkSfrRestaurantsItemsListingMobController::VkSfrRestaurantsItemsListingMobController(std::shared_ptr<StorefrontSource> source,
                                                                                     Business restaurant, AreaInfo area)
    : ShopFromRestaurantBaseController(std::move(source)),
      business(std::move(restaurant)),
      selectedAreaInfo(std::move(area))
{}

// start() runs at once up to its first wait, so the order in progress is prepared before address
// changes begin to be followed.
void VkSfrRestaurantsItemsListingMobController::onReady()
{
    BaseController::onReady();
    fw::spawn(start(), QStringLiteral("storefront.menu.start"));
    followSharedAddress();
}

// An empty result means there is no distance to tell, and start() then leaves the text alone.
// Standard delivery needs no position and answers with the area's name. Both arguments are taken
// by value because the coroutine may still need them after the caller has moved on. A
// DistanceFormatError can come out of the labelling and is caught in start().
QCoro::Task<std::optional<QString>> VkSfrRestaurantsItemsListingMobController::distanceTextFor(Business business,
                                                                                               ShippingAddress address)
{
    if (business.useStandardDeliveryCharges)
        co_return AddressSelectionService::standardAreaInfoFor(business).name;
    // Blank or non-numeric text fails the parse. Text such as "nan" or "inf" parses, so the finite
    // check is what keeps it out of the distance calculation.
    const auto coordinate = [](const QString& text) -> std::optional<double> {
        bool ok = false;
        const double value = text.trimmed().toDouble(&ok);
        return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
    };
    const std::optional<double> lat = coordinate(address.latitude);
    const std::optional<double> lng = coordinate(address.longitude);
    if (!lat || !lng)
        co_return std::nullopt;
    auto labelling = AddressSelectionService::instance().deliveryLabelFor(std::move(business), *lat, *lng);
    co_return co_await std::move(labelling);
}

// The subscription is kept in m_addressWorker, and onClose() ends it by putting an empty one in
// its place. Without a base controller there is no shared address, and the page keeps the area it
// has.
void VkSfrRestaurantsItemsListingMobController::followSharedAddress()
{
    auto base = CustomBaseController::instance();
    if (!base)
        return;
    m_addressWorker = storefront_address::followSettled(
        base->shippingAddressController()->selectedShippingAddress, kAddressSettleDelay, lifeToken(),
        [this](ShippingAddress address) { return applyShippingAddress(std::move(address)); },
        QStringLiteral("storefront.menu.address"));
}

// An empty check result leaves the address, area and totals as they were. Otherwise the address is
// adopted first, then the page's own fields change, then the cart is recomputed.
QCoro::Task<void> VkSfrRestaurantsItemsListingMobController::applyShippingAddress(ShippingAddress address)
{
    auto checking = storefront_address::checkDelivery(m_addressGuard, address, business);
    const std::optional<AddressSelectionResult> checked = co_await std::move(checking);
    if (!checked)
        co_return;
    // An address the restaurant does not reach gets the blank area: no charge, no distance band.
    const AreaInfo area = checked->deliveryArea;
    storefront_address::adoptCheckedAddress(address, area);
    distanceText.set(area.name);
    selectedAreaInfo.set(area);
    // Before refreshCartTexts(), which would otherwise show the totals of the previous address.
    StorefrontCart().recompute();
    refreshCartTexts();
}

// Runs from start() with the record the page was opened with and again from takeFreshRecord(). On
// the second run the ids match, so lines already in the cart survive while the parties, charges
// and taxes are written anew. An area charge of 60 is used as it is; a charge of 0 gives way to
// the restaurant's standard charge.
void VkSfrRestaurantsItemsListingMobController::proceedWithBusinessAndProductSetup()
{
    auto& holder = OnlineOrderUtil::getInstance();
    // Another restaurant's cart is not carried over: its lines would be priced by a menu that
    // is not this one.
    if (holder.onlineBusiness.id != business.id) {
        OnlineOrderUtil::reset();
    }
    // Fetched again after the possible reset, so the writes below do not depend on the earlier
    // reference.
    auto& fresh = OnlineOrderUtil::getInstance();
    fresh.onlineBusiness = business;
    // Must come before the area is read on the next line, since it may replace selectedAreaInfo
    // and with it the delivery charge.
    applyStandardDeliveryContextIfNeeded();
    const AreaInfo area = selectedAreaInfo.value();
    const User user = Session::getLoggedInUser();
    fresh.orderInProgress.update([&](OnlineOrderUtil::OrderBox& box) {
        Order& o = box.order;
        o.senderInfo = SenderInfo{business.id, business.name, {}, {}, business.phoneNo, business.imageUrl};
        o.receiverInfo = ReceiverInfo{user.id, user.name, user.phoneNo, user.imageUrl};
        o.billingAddress = storefront_buyer::billingFor(user);
        o.deliveryType = QStringLiteral("HOME_DELIVERY");
        o.paymentMethod = QStringLiteral("CASH");
        o.paymentType = QStringLiteral("FULL");
        Cart& cart = o.cart;
        // An area without a charge of its own leaves the restaurant's standard charge.
        cart.deliveryCharges =
            area.deliveryCharges >= 1 ? area.deliveryCharges : AddressSelectionService::standardDeliveryChargesFor(business);
        cart.izTaxAppliedOnProducts = business.izTaxAppliedOnProducts;
        cart.taxType = business.taxType;
        // When the restaurant does not apply tax to products, both rates go back to the default
        // value, so a rate from an earlier record cannot stay in the cart.
        cart.salesTaxOnCash = business.izTaxAppliedOnProducts ? business.salesTaxOnCash : Decimal();
        cart.taxOnCardOrBankTransfer = business.izTaxAppliedOnProducts ? business.taxOnCardOrBankTransfer : Decimal();
    });
    StorefrontCart().recompute();
    refreshCartTexts();
}

void VkSfrRestaurantsItemsListingMobController::applyStandardDeliveryContextIfNeeded()
{
    if (!business.useStandardDeliveryCharges)
        return;
    // A restaurant that charges one price everywhere delivers under its first area, whatever
    // area the list handed over; a blank first area changes nothing. The shared context keeps
    // the area it is given, so the choice outlives the page.
    const AreaInfo area = AddressSelectionService::standardAreaInfoFor(business);
    // Blank means no id and no positive charge together. An area with a charge but no id is still
    // taken.
    if (area.id.isEmpty() && area.deliveryCharges <= 0)
        return;
    // Set for this page and for the shared address controller alike, so the two do not name
    // different areas.
    selectedAreaInfo.set(area);
    if (auto base = CustomBaseController::instance())
        base->shippingAddressController()->selectedAreaInfo.set(jsonio::JsonMap(area.toMap()));
}

// Prepares the order before any request, so the cart is usable while the menu loads. The
// favourites are asked for last and do not depend on the menu having loaded.
QCoro::Task<void> VkSfrRestaurantsItemsListingMobController::start()
{
    distanceText.set(selectedAreaInfo.value().name);
    proceedWithBusinessAndProductSetup();
    // Taken before the first wait and checked after the waits below; past a failed check no member
    // may be used.
    auto life = lifeToken();
    // The menu's request goes first; the distance from the delivery address is worked out while
    // it is on its way.
    auto loading = fetchDataFromServer(business);
    if (auto base = CustomBaseController::instance()) {
        std::optional<QString> distance;
        // A restaurant whose position or delivery ranges cannot be read has no distance to show:
        // the text stays as it was, as for an address without a position, and the menu still
        // comes in.
        try {
            auto measuring = distanceTextFor(business, base->shippingAddressController()->selectedShippingAddress.value());
            distance = co_await std::move(measuring);
        } catch (const DistanceFormatError& e) {
            qCWarning(lcLocation).noquote() << QStringLiteral("restaurant menu: no distance: ") + QString::fromUtf8(e.what());
        }
        if (!life.alive())
            co_return;
        if (distance)
            distanceText.set(*distance);
    }
    // Reached whether or not a distance was found. A menu that fails to load skips the block below
    // and leaves the record the page was opened with.
    const bool loaded = co_await std::move(loading);
    if (!life.alive())
        co_return;
    if (loaded) {
        // First, so that the category selection and the image loading work with the fresh
        // restaurant record.
        takeFreshRecord();
        onSubCategoryClick(kAll, true);
        prefetchTopProductImages();
    }
    auto favourites = loadFavourites();
    co_await fw::guarded(life, std::move(favourites));
}

// A missing restaurant in the reply, or one with another id, keeps the present record. Otherwise
// the record is replaced here and in the shared controller, and the order is prepared again with
// the new tax and charges.
void VkSfrRestaurantsItemsListingMobController::takeFreshRecord()
{
    // The list's record may be old (the restaurant closed for the moment, changed its minimum
    // or its tax since the list was read): the menu's reply is the restaurant as it is now.
    if (!menuBusiness || menuBusiness->id != business.id)
        return;
    business = *menuBusiness;
    if (auto base = CustomBaseController::instance())
        base->shippingAddressController()->selectedBusiness.set(business);
    proceedWithBusinessAndProductSetup();
    selectedAreaInfo.refresh(); // the header reads the restaurant again
}

// Finds the list under kAll that holds the product and returns the whole of it: for the middle one
// of three products listed together, all three come back. A product found nowhere comes back
// alone, so the result is never empty.
std::vector<Product> VkSfrRestaurantsItemsListingMobController::entryOf(const Product& product) const
{
    for (const auto& [key, inner] : OnlineOrderUtil::getInstance().onlineCategoryProducts.value().groups)
        if (key == kAll)
            for (const auto& [baseId, list] : inner)
                for (const Product& p : list)
                    if (p.id == product.id)
                        return list.toVector();
    return {product};
}

void VkSfrRestaurantsItemsListingMobController::openInMapClick()
{
    const auto coordinate = [](const QString& text) -> std::optional<double> {
        bool ok = false;
        const double value = text.trimmed().toDouble(&ok);
        return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
    };
    const std::optional<double> lat = coordinate(business.addressInfo.latitude);
    const std::optional<double> lng = coordinate(business.addressInfo.longitude);
    // Finite numbers can still lie off the globe: a latitude of 91 is refused here, while 0 and 0
    // pass as a real position.
    if (!lat || !lng || std::abs(*lat) > 90 || std::abs(*lng) > 180) {
        SnackBarHelper::error(QStringLiteral("Could not launch map app"));
        return;
    }
    if (const std::optional<QString> failure = UrlUtils::openMap(*lat, *lng))
        SnackBarHelper::error(*failure);
}

// Takes the time as an argument, so the open or closed badge is worked out for the caller's
// moment. The other facts come from the restaurant record and the selected area.
VkSfrRestaurantsItemsListingMobController::HeaderFacts
VkSfrRestaurantsItemsListingMobController::headerFacts(const QDateTime& now) const
{
    HeaderFacts facts;
    const storefront_ordering::Badge badge = storefront_ordering::badgeOf(business, now);
    facts.statusText = badge.text;
    facts.open = badge.open;
    facts.closed = badge.closed;
    facts.minOrderText = business.minOrderAmount != 0
        ? QStringLiteral("Min Order: ") + storefront::amountText(business.minOrderAmount)
        : QStringLiteral("No min. order");
    const AreaInfo area = selectedAreaInfo.value();
    // A blank time stays blank, without going through the translation.
    facts.deliveryTimeText =
        area.estimatedDeliveryTime.trimmed().isEmpty() ? QString() : area.getTranslatedDeliveryTime().trimmed();
    facts.deliveryChargeText = storefront::amountText(area.deliveryCharges);
    facts.voters = business.rating.totalVoters;
    // Without voters the stars keep their default. With them the average is rounded and held
    // within 0 to 5: 4.4 gives 4 and 4.5 gives 5. An average that is zero, negative or not finite
    // gives way to totalRating, held to the same range.
    if (facts.voters >= 1) {
        const double average = business.rating.average;
        const double value = std::isfinite(average) && average > 0 ? average : business.rating.totalRating;
        facts.stars = std::isfinite(value) ? std::clamp(int(std::lround(value)), 0, 5) : 0;
    }
    return facts;
}

// Tries the quick add first and opens the choice page if the product needs it. A refused product
// ends here silently. An empty entry is looked up from the menu.
QCoro::Task<void> VkSfrRestaurantsItemsListingMobController::pressPlus(Product product, std::vector<Product> entry)
{
    if (handlePlusClick(product) != Plus::openDetail)
        co_return;
    auto opening = openProductChoice(entry.empty() ? entryOf(product) : std::move(entry));
    co_await std::move(opening);
}

// Contains no wait, so the work is done by the time the caller gets the task.
QCoro::Task<void> VkSfrRestaurantsItemsListingMobController::pressPillPlus(Product product)
{
    handlePillPlusClick(product);
    co_return;
}

// Not a coroutine itself: it hands on the task of showMultipleProductsOnPopup(). Adding a co_await
// here would also require changing the return.
QCoro::Task<void> VkSfrRestaurantsItemsListingMobController::openProductChoice(std::vector<Product> entry)
{
    return showMultipleProductsOnPopup(std::move(entry));
}

// Reservable products are sent to the detail page before the cart is touched. The cart texts and
// the pill change only when the quick add succeeded; a product that cannot be sold is reported as
// refused.
VkSfrRestaurantsItemsListingMobController::Plus VkSfrRestaurantsItemsListingMobController::handlePlusClick(const Product& product)
{
    if (isReservable(product))
        return Plus::openDetail;
    switch (StorefrontCart().quickAdd(product)) {
    case StorefrontCart::QuickAdd::added:
        cartChanged();
        showPill(product.id);
        return Plus::added;
    case StorefrontCart::QuickAdd::needsDetail: return Plus::openDetail;
    case StorefrontCart::QuickAdd::notSellable: break;
    }
    return Plus::refused;
}

void VkSfrRestaurantsItemsListingMobController::handleMinusClick(const Product& product)
{
    StorefrontCart cart;
    if (!cart.quickRemove(product))
        return;
    cartChanged();
    // Looks up the line with no extras, the "remove" preference and no note. Lines of the same
    // product with other choices have other ids and do not keep the pill open.
    const Product* quick = cart.line(storefront::lineIdFor(product, {}, storefront::kIfNotAvailableRemove, QString()));
    // Going from 2 to 1 keeps the pill and restarts its time; going from 1 to 0 hides it at once.
    // The line may be gone altogether, hence the null test.
    if (quick && quick->selectedQuantity.value() > 0) {
        cancelPillTimer(product.id);
        showPill(product.id);
    } else {
        hidePill(product.id);
    }
}

// Anything but a successful add leaves the cart, the pill and its running timer as they are.
void VkSfrRestaurantsItemsListingMobController::handlePillPlusClick(const Product& product)
{
    if (StorefrontCart().quickAdd(product) != StorefrontCart::QuickAdd::added)
        return;
    cartChanged();
    cancelPillTimer(product.id);
    showPill(product.id);
}

// The old timer is cancelled before a new one starts, so the open time counts from the latest
// press. Otherwise the timer of an earlier press would close the pill too soon.
void VkSfrRestaurantsItemsListingMobController::showPill(const QString& id)
{
    QHash<QString, bool> shown = pillVisibleById.value();
    shown[id] = true;
    pillVisibleById.set(shown);
    cancelPillTimer(id);
    auto life = lifeToken();
    m_pillTimers[id] = fw::Clock::instance().singleShot(kPillOpenFor, nullptr, [this, life, id] {
        if (life.alive())
            hidePill(id);
    });
}

void VkSfrRestaurantsItemsListingMobController::hidePill(const QString& id)
{
    cancelPillTimer(id);
    QHash<QString, bool> shown = pillVisibleById.value();
    shown[id] = false;
    pillVisibleById.set(shown);
}

// An id without a timer is accepted, so callers need not know whether one is running.
void VkSfrRestaurantsItemsListingMobController::cancelPillTimer(const QString& id)
{
    const auto at = m_pillTimers.find(id);
    if (at == m_pillTimers.end())
        return;
    at->second.cancel();
    m_pillTimers.erase(at);
}

// The page's own subscription and timers end before the base class closes, since their callbacks
// use this object. Replacing the subscription with an empty one lets go of the address.
void VkSfrRestaurantsItemsListingMobController::onClose()
{
    m_addressWorker = fw::Subscription();
    for (auto& [id, timer] : m_pillTimers)
        timer.cancel();
    m_pillTimers.clear();
    for (fw::Timer& timer : m_prefetchTimers)
        timer.cancel();
    m_prefetchTimers.clear();
    ShopFromRestaurantBaseController::onClose();
}

bool VkSfrRestaurantsItemsListingMobController::isReservable(const Product& product)
{
    return product.isReservationDeal || product.reservationRules.has_value();
}

// A product without rules, or with a date that cannot be read, counts as open for booking.
// Otherwise the opening day is the reservation date less the advance days: a reservation on the
// 10th with 3 days opens on the 7th.
bool VkSfrRestaurantsItemsListingMobController::isReservationBookingStarted(const Product& product, const QDateTime& now)
{
    if (!product.reservationRules)
        return true;
    const QDate date = QDate::fromString(product.reservationRules->reservationDate.trimmed(), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return true;
    // A negative number counts as 0, so booking never opens later than the reservation day itself.
    const int64_t ahead = std::max<int64_t>(0, product.reservationRules->advanceBookingDays);
    // Booking opens at 00:01 on the business's clock, whatever zone the customer's device keeps.
    const QDateTime opens = BusinessDateTime::fromBusinessLocal(date.addDays(-ahead), QTime(0, 1));
    return now >= opens;
}

// Tells the customer when booking is not open yet. The product and the restaurant travel to the
// detail page as copies, so a later change of this page's record does not reach it.
QCoro::Task<void> VkSfrRestaurantsItemsListingMobController::bookReservation(Product product)
{
    if (!isReservationBookingStarted(product, fw::Clock::instance().now())) {
        SnackBarHelper::error(QStringLiteral("Booking is not open yet for this reservation."));
        co_return;
    }
    auto* navigator = fw::Navigator::root();
    if (!navigator)
        co_return;
    fw::ArgMap args{{QStringLiteral("product"), std::any(product)}, {QStringLiteral("business"), std::any(business)}};
    auto opened = navigator->toNamed(Routes::MORVESSA_SFR_RESERVATION_DETAIL_MOB, std::any(args));
    co_await fw::guarded(lifeToken(), std::move(opened));
}

// Walks the groups in menu order and looks at the first product of an entry alone: if that one has
// another approval status or no picture, the entry is passed over. Addresses already collected are
// not repeated, and the walk stops once kPrefetchImages are found.
std::vector<QString> VkSfrRestaurantsItemsListingMobController::prefetchImageAddresses() const
{
    std::vector<QString> addresses;
    for (const MenuCategoryGroup& group : categoryGroups.value())
        for (const auto& entry : group.items) {
            if (entry.empty() || entry.front().approvalStatus != QLatin1String("01") || entry.front().imageUrls.isEmpty())
                continue;
            const QString address = entry.front().imageUrls.front().trimmed();
            if (address.isEmpty() || std::find(addresses.begin(), addresses.end(), address) != addresses.end())
                continue;
            addresses.push_back(address);
            if (addresses.size() == size_t(kPrefetchImages))
                return addresses;
        }
    return addresses;
}

namespace {

// A failed load is merely logged at debug level, as nothing on the page waits for it.
QCoro::Task<void> menuPrefetchOne(QString address)
{
    const ImageSource source = ImageStorageUtils::resolveImageProvider(address);
    if (source.kind == ImageSource::Kind::none)
        co_return;
    const QSize side(VkSfrRestaurantsItemsListingMobController::kPrefetchSide,
                     VkSfrRestaurantsItemsListingMobController::kPrefetchSide);
    auto load = ImageCache::instance().load(source, side);
    const ImageResult result = co_await std::move(load);
    if (!result.ok())
        qCDebug(lcImages).noquote() << "menu picture not loaded ahead: " + result.error;
}

} // namespace

// Spreads the loads out: the first starts without delay, the third after two gaps. Timers left
// from an earlier call are cancelled first, so their pending loads do not run beside the new ones.
void VkSfrRestaurantsItemsListingMobController::prefetchTopProductImages()
{
    for (fw::Timer& timer : m_prefetchTimers)
        timer.cancel();
    m_prefetchTimers.clear();
    const std::vector<QString> addresses = prefetchImageAddresses();
    auto life = lifeToken();
    for (size_t i = 0; i < addresses.size(); ++i) {
        // Copied for the timer, because the list is gone when this method returns and the timers
        // run later.
        const QString address = addresses[i];
        m_prefetchTimers.push_back(fw::Clock::instance().singleShot(kPrefetchGap * int64_t(i), nullptr, [this, life, address] {
            if (!life.alive())
                return;
            // A prefetchImage callback, when set, takes the place of the loading through the image
            // cache.
            if (prefetchImage)
                prefetchImage(address);
            else
                fw::spawn(menuPrefetchOne(address), QStringLiteral("storefront.menu.prefetch"));
        }));
    }
}

int64_t VkSfrRestaurantsItemsListingMobController::getItemCartCount(const Product& product) const
{
    return StorefrontCart().cardCount(product.id);
}

// The texts are renewed before the revision number goes up, so whoever reacts to the number reads
// the current texts.
void VkSfrRestaurantsItemsListingMobController::cartChanged()
{
    refreshCartTexts();
    cartRevision.set(cartRevision.value() + 1);
}

QCoro::Task<void> VkSfrRestaurantsItemsListingMobController::showMultipleProductsOnPopup(std::vector<Product> entry)
{
    if (entry.empty())
        co_return;
    // The first product decides for the whole entry: a reservable one goes to the booking page
    // instead of the product detail page.
    if (isReservable(entry.front())) {
        co_await bookReservation(entry.front());
        co_return;
    }
    auto* navigator = fw::Navigator::root();
    if (!navigator)
        co_return;
    fw::ArgMap args{{QStringLiteral("LIST_PRODUCTS"), std::any(entry)}};
    auto opened = navigator->toNamed(Routes::MORVESSA_SFR_RESTAURANTS_PRODUCT_DETAIL_MOB, std::any(args));
    co_await fw::guarded(lifeToken(), std::move(opened));
    // The cart may have changed on the page that was open, so the texts and the revision are
    // renewed on return.
    cartChanged();
}

QCoro::Task<void> VkSfrRestaurantsItemsListingMobController::navigateToCheckout()
{
    auto* navigator = fw::Navigator::root();
    if (!navigator)
        co_return;
    auto opened = navigator->toNamed(Routes::MORVESSA_SFR_RESTAURANTS_CART_SELECTED_ITEMS_MOB);
    co_await fw::guarded(lifeToken(), std::move(opened));
    cartChanged();
}

// A failed request is logged and leaves the favourites as they were.
QCoro::Task<void> VkSfrRestaurantsItemsListingMobController::loadFavourites()
{
    const QString userId = Session::getLoggedInUser().id;
    // Taken before the sign-in test, so a call made after signing out also outdates a request
    // still on its way, whose reply would bring back the former customer's favourites.
    auto ticket = m_favouritesGuard.next();
    if (userId.isEmpty()) {
        favouriteBusinessIds.set({});
        co_return;
    }
    auto request = m_source->favourites(userId);
    auto reply = co_await std::move(request);
    if (!ticket.isCurrent())
        co_return;
    if (!reply.isSuccess()) {
        qCWarning(lcBusiness).noquote() << QStringLiteral("VkSfrRestaurantsItemsListingMobController _loadFavourites: ")
                + reply.error()->message();
        co_return;
    }
    favouriteBusinessIds.set(storefront_buyer::favouriteIds(*reply.data()));
}

// The wanted state is fixed before the request goes, and the heart changes only after the back end
// has accepted it. A failure therefore needs no undoing.
QCoro::Task<void> VkSfrRestaurantsItemsListingMobController::toggleFavourite()
{
    const QString userId = Session::getLoggedInUser().id;
    if (userId.isEmpty()) {
        SnackBarHelper::info(QStringLiteral("Please log in to add favourites"), QStringLiteral("Info"));
        co_return;
    }
    const bool wanted = !isFavourite();
    auto request = m_source->setFavourite(userId, business.id, business.name, wanted);
    auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    if (!reply.isSuccess()) {
        SnackBarHelper::error(QStringLiteral("Failed to update favourite"));
        co_return;
    }
    // Read after the reply and not before the request, so a favourites list that arrived in
    // between is kept and this one restaurant is changed in it.
    QSet<QString> ids = favouriteBusinessIds.value();
    if (wanted)
        ids.insert(business.id);
    else
        ids.remove(business.id);
    favouriteBusinessIds.set(ids);
}
