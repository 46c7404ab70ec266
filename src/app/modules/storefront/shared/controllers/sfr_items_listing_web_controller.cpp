/*
 * Runs the web page of one restaurant's menu together with the cart panel beside it. Cart changes
 * are written to the shared order in progress, and setUpOrderCalculations() then reads lines,
 * totals and voucher back from it, so the page keeps no second cart. A new delivery address
 * arrives through a listener, is checked against the restaurant, and sets area, charge and
 * distance. Dialogs are awaited through m_popups, and a coroutine that resumes after one checks
 * its life token or ticket before touching the page again. onClose() stops the timers and
 * listeners.
 */
#include "app/modules/storefront/shared/controllers/sfr_items_listing_web_controller.h"

#include "app/core/business/catalogue_cache.h"
#include "app/core/custom_controllers/option_data_controllers.h"
#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/services/address_selection_service.h"
#include "app/core/services/delivery_address_cache.h"
#include "app/core/services/promo_usage_service.h"
#include "app/core/session/business_context.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/session/session.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/storefront_cart.h"
#include "app/core/utils/url_utils.h"
#include "app/custom_widgets/toasts/snack_bar_helper.h"
#include "app/models/order_holders.h"
#include "app/modules/storefront/shared/controllers/cart_selected_items_mob_controller.h"
#include "app/modules/storefront/shared/controllers/storefront_address.h"
#include "app/modules/storefront/shared/controllers/storefront_buyer.h"
#include "app/modules/storefront/shared/controllers/storefront_cart_steps.h"
#include "app/modules/storefront/shared/controllers/storefront_sign_in.h"
#include "framework/async.h"
#include "framework/log.h"
#include "framework/ui_text.h"
#include "framework/workers.h"

#include <cmath>

namespace {

std::shared_ptr<CustomSfrOrderDetailController> sfrWebShared()
{
    return CustomBaseController::instance()->shippingAddressController();
}

std::optional<double> sfrWebCoordinate(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The distance band of the restaurant that covers the address ("Within 3 km"), for the
// header's line under the restaurant's facts; nothing when the address has no point to measure
// from (the line then keeps what it shows).
QCoro::Task<std::optional<QString>> sfrWebDistanceFor(Business business, ShippingAddress address)
{
    std::optional<QString> none;
    // Standard charges do not depend on distance, so the area's name is the answer and no point is
    // needed.
    if (business.useStandardDeliveryCharges)
        co_return AddressSelectionService::standardAreaInfoFor(business).name;
    const std::optional<double> lat = sfrWebCoordinate(address.latitude);
    const std::optional<double> lng = sfrWebCoordinate(address.longitude);
    if (!lat || !lng)
        co_return none;
    auto labelling = AddressSelectionService::instance().deliveryLabelFor(std::move(business), *lat, *lng);
    co_return co_await std::move(labelling);
}

} // namespace

SfrItemsListingWebController::SfrItemsListingWebController(std::shared_ptr<StorefrontSource> source, Business restaurant,
                                                           AreaInfo area, std::shared_ptr<SfrStorefrontPopups> popups,
                                                           std::shared_ptr<StorefrontSignIn> signIn)
    : VkSfrRestaurantsItemsListingMobController(std::move(source), std::move(restaurant), std::move(area)),
      m_popups(std::move(popups)),
      m_signIn(std::move(signIn))
{
    deliveryTimeText.set(deliveryTimeTextFor(selectedAreaInfo.value()));
    // The menu's own quick add and remove change the same cart: the panel follows them.
    m_bag += cartRevision.subscribe([this](const int64_t&) { setUpOrderCalculations(); });
}

SfrItemsListingWebController::~SfrItemsListingWebController() = default;

// Builds the delivery time line: a time of " 30 " with type "03" becomes "Standard (30 …)" with
// the text for minutes as its unit. An area without a time gives an empty text rather than empty
// parentheses.
QString SfrItemsListingWebController::deliveryTimeTextFor(const AreaInfo& area)
{
    const QString time = area.estimatedDeliveryTime.trimmed();
    if (time.isEmpty())
        return {};
    QString unit;
    if (area.deliveryTimeType == QLatin1String("01"))
        unit = fw::text("textDays");
    else if (area.deliveryTimeType == QLatin1String("02"))
        unit = fw::text("textHours");
    else if (area.deliveryTimeType == QLatin1String("03"))
        unit = fw::text("textMinutes");
    return QStringLiteral("Standard (") + time + QLatin1Char(' ') + unit + QLatin1Char(')');
}

// Brings any finite point into map range: latitude stops at the poles, while longitude wraps
// around the globe.
std::pair<double, double> SfrItemsListingWebController::clampedPoint(double latitude, double longitude)
{
    const double lat = std::clamp(latitude, -90.0, 90.0);
    // Shifted by 180 so that the wrap falls on the date line: 190 becomes 370, leaves 10, and ends
    // as -170. fmod() keeps the sign, so -190 leaves -10, is raised to 350, and ends as 170.
    // Exactly 180 comes out as -180, the same meridian.
    double lng = std::fmod(longitude + 180.0, 360.0);
    if (lng < 0)
        lng += 360.0;
    return {lat, lng - 180.0};
}

// Lists what was chosen for a cart line, one choice to a row, followed by the customer's note and
// the choice for an unavailable item. A line with none of these gives an empty text.
QString SfrItemsListingWebController::cartLineOptionsText(const Product& line)
{
    QString text;
    for (const OptionGroup& group : line.selectedOptionGroups)
        for (const OptionItem& option : group.options) {
            if (!option.isSelected || !option.isAvailable)
                continue;
            // A selected option counts at least once, so a stored quantity of 0 still shows as 1.
            // The price shown is for the whole quantity: 2 of an option at 50 show the amount 100.
            const int64_t q = std::max<int64_t>(1, option.quantity);
            const QString label = option.displayName.trimmed().isEmpty() ? option.name : option.displayName;
            const QString price = option.isFree ? QStringLiteral("Free") : storefront::amountText(q * option.price);
            text += QStringLiteral(" × ") + QString::number(q) + QLatin1Char(' ') + label + QStringLiteral(" (") + price
                + QStringLiteral(")\n");
        }
    if (const QString note = line.specialInstructions.trimmed(); !note.isEmpty())
        text += QStringLiteral(" × Special: ") + note + QLatin1Char('\n');
    if (!line.ifNotAvailableOption.isEmpty())
        if (const QString label = line.getIfNotAvailableDisplayLabel(); !label.isEmpty())
            text += QStringLiteral(" × If not available: ") + label + QLatin1Char('\n');
    // Removes the space before the first "×" and the line break after the last row.
    return text.trimmed();
}

QString SfrItemsListingWebController::getCategoryNamesString(const QHash<QString, QString>& categoryNames,
                                                             const QStringList& categoryIds)
{
    QStringList names;
    for (const QString& id : categoryIds) {
        // The tag line holds at most three names, taken in the order of the restaurant's own ids.
        if (names.size() == 3)
            break;
        names << categoryNames.value(id);
    }
    return names.join(QStringLiteral(" . "));
}

// Shows what is already known before anything is loaded: the shared address, the delivery time and
// the cart as it stands. Loading goes on in the background and renews these as it finishes.
void SfrItemsListingWebController::onReady()
{
    BaseController::onReady();
    const ShippingAddress address = sfrWebShared()->selectedShippingAddress.value();
    shippingAddress.set(address);
    deliveryTimeText.set(deliveryTimeTextFor(selectedAreaInfo.value()));
    // Follows the general delivery time because, for a restaurant on standard charges, it replaces
    // that text with the standard area's.
    applyStandardDeliveryContextIfNeeded();
    fw::spawn(startStorefront(), QStringLiteral("storefront.web.start"));
    addShippingAddressChangeListener();
    setUpOrderCalculations();
}

QCoro::Task<void> SfrItemsListingWebController::startStorefront()
{
    auto life = lifeToken();
    // A QCoro task starts running when it is called, so the categories load alongside start() and
    // are only awaited once the menu is there.
    auto categories = CatalogueCache::getAllCategoriesList(QStringLiteral("RESTAURANT"), std::optional<QString>(QString()), false,
                                                           nullptr, true);
    auto loading = start();
    co_await std::move(loading);
    // The page can be closed while a task is suspended. From here on the members may be gone, so
    // the token is asked before any of them is touched; the other coroutines do the same.
    if (!life.alive())
        co_return;
    // The order in progress now carries this restaurant's sender, tax settings and area.
    setUpOrderCalculations();
    fetchPopularItems();
    fw::spawn(showBusinessDistance(), QStringLiteral("storefront.web.distance"));
    const std::vector<Category> known = co_await std::move(categories);
    if (!life.alive())
        co_return;
    QHash<QString, QString> names;
    for (const Category& c : known)
        names.insert(c.id, c.name);
    categoryNamesTagLine.set(getCategoryNamesString(names, business.categoryIds));
}

QCoro::Task<void> SfrItemsListingWebController::showBusinessDistance()
{
    auto life = lifeToken();
    // Business and address are passed by value, so the measuring does not depend on the page
    // staying open.
    auto measuring = sfrWebDistanceFor(business, sfrWebShared()->selectedShippingAddress.value());
    const std::optional<QString> distance = co_await std::move(measuring);
    // No distance leaves the old text in place instead of blanking it.
    if (life.alive() && distance)
        distanceText.set(*distance);
}

void SfrItemsListingWebController::applyStandardDeliveryContextIfNeeded()
{
    if (!business.useStandardDeliveryCharges)
        return;
    const AreaInfo area = AddressSelectionService::standardAreaInfoFor(business);
    // An area with neither an id nor a charge counts as not set up, and the area chosen before
    // stays. One without an id but with a charge above 0 is still used.
    if (area.id.isEmpty() && area.deliveryCharges <= 0)
        return;
    selectedAreaInfo.set(area);
    // The shared controller holds the area as a JSON map, so it is converted here and in
    // applyShippingAddress(). Both copies are written together to keep this page and the shared
    // state on the same area.
    sfrWebShared()->selectedAreaInfo.set(jsonio::JsonMap(area.toMap()));
    distanceText.set(area.name);
    deliveryTimeText.set(deliveryTimeTextFor(area));
}

// Connects the shared address to applyShippingAddress(), with a settle delay and the page's life
// token. The worker is kept in a member because onClose() ends the listening by replacing it.
void SfrItemsListingWebController::addShippingAddressChangeListener()
{
    m_addressWorker = storefront_address::followSettled(
        sfrWebShared()->selectedShippingAddress, kAddressSettleDelay, lifeToken(),
        [this](ShippingAddress address) { return applyShippingAddress(std::move(address)); }, QStringLiteral("storefront.web.address"));
}

// Checks an address against the restaurant and carries the result to the page, the shared area and
// the order. An address outside the delivery area is stored too; isDeliverable tells the two cases
// apart.
QCoro::Task<void> SfrItemsListingWebController::applyShippingAddress(ShippingAddress address)
{
    // The distance is measured after the check, under the same ticket.
    auto ticket = m_addressGuard.next();
    auto validating = AddressSelectionService::instance().validateDeliveryForBusiness(address, business);
    const AddressSelectionResult result = co_await std::move(validating);
    // When a newer address has taken the next ticket, this answer belongs to the old one. Writing
    // it would put the wrong area and charge into the order.
    if (!ticket.isCurrent())
        co_return;
    const AreaInfo area = result.deliveryArea;
    selectedAreaInfo.set(area);
    sfrWebShared()->selectedAreaInfo.set(jsonio::JsonMap(area.toMap()));
    isDeliverable.set(result.deliverable);
    shippingAddress.set(address);
    // Address and charge go into the order in a single update, so an observer does not see the new
    // address with the old charge. This must come before setUpOrderCalculations(), which reads the
    // totals from that order.
    OnlineOrderUtil::getInstance().orderInProgress.update([&](OnlineOrderUtil::OrderBox& box) {
        box.order.shippingAddress = address;
        box.order.cart.deliveryCharges = area.deliveryCharges;
    });
    deliveryTimeText.set(deliveryTimeTextFor(area));
    setUpOrderCalculations();
    auto measuring = sfrWebDistanceFor(business, address);
    const std::optional<QString> distance = co_await std::move(measuring);
    // Asked a second time because the address can change again during the measuring; an older
    // distance must not replace a newer one.
    if (!ticket.isCurrent())
        co_return;
    if (distance)
        distanceText.set(*distance);
}

// Brings the panel in step with the order in progress. Lines, totals and voucher state come from
// the same recompute, so they agree with each other. It is to be called after any change to the
// cart, the address or the voucher.
void SfrItemsListingWebController::setUpOrderCalculations()
{
    StorefrontCart cart;
    const storefront::CartTotals t = cart.recompute();
    cartLines.set(storefront_cart_steps::shownLines(cart));
    const Cart& held = OnlineOrderUtil::getInstance().orderInProgress.value().order.cart;
    summary.show(t, held);
    // The cart can hold a promo code while its discount is of another type. The promo then shows
    // as applied, but its own discount is 0, so a different discount is not presented as the
    // voucher's.
    const bool voucher = held.discountType == QLatin1String("PROMO_CODE");
    isPromoApplied.set(voucher || !held.promoCode.id.isEmpty());
    promoDiscount.set(voucher ? t.discount : 0);
}

void SfrItemsListingWebController::fetchPopularItems()
{
    popularItems.set(storefront_cart_steps::popularAddOns());
}

// Follows a change made in the panel at two speeds: the panel's own texts and totals at once, the
// menu's cards after a delay. Lines of the same product share one base id, so the set holds that
// product once.
void SfrItemsListingWebController::cartPanelChanged(const QString& lineId)
{
    refreshCartTexts();
    setUpOrderCalculations();
    // The catalogue's cards follow a burst of changes in the panel once, 300 ms after the last;
    // every card touched in the burst is brought in step, not only the last one.
    m_pendingSync.insert(storefront::baseProductId(lineId));
    // Drops the wait begun by the previous change, which is what restarts the delay.
    m_syncTimer.cancel();
    auto life = lifeToken();
    m_syncTimer = fw::Clock::instance().singleShot(kLeftPanelSyncDelay, nullptr, [this, life] {
        if (life.alive())
            syncLeftPanelWithCart();
    });
}

void SfrItemsListingWebController::syncLeftPanelWithCart()
{
    // Takes the ids and empties the set in one step, so a change made while these are handled is
    // collected for the next round.
    const QSet<QString> ids = std::exchange(m_pendingSync, {});
    // Only products with nothing left in the cart lose their quantity pill; the others keep it.
    for (const QString& id : ids)
        if (StorefrontCart().cardCount(id) == 0)
            hidePill(id);
    cartChanged();
}

void SfrItemsListingWebController::handlePlusClickRightPanel(const QString& lineId)
{
    // A refused change leaves the cart as it was, so nothing needs to be recomputed or synced.
    if (!StorefrontCart().changeQuantity(lineId, +1))
        return;
    cartPanelChanged(lineId);
}

// Takes one unit off a line. minusOne() is handed the delete question as a callback, for the case
// where the line itself would go. The id is taken by value because the coroutine can outlive the
// caller's string.
QCoro::Task<void> SfrItemsListingWebController::handleMinusClickRightPanel(QString lineId)
{
    auto life = lifeToken();
    auto minus =
        storefront_cart_steps::minusOne(lineId, [this](QString id) { return handleDeleteClickRightPanel(std::move(id)); });
    // A press of minus takes off the voucher at once, before any answer to the delete question:
    // the customer applies it again to the cart as it then stands.
    clearPromoCodeIfExists();
    const bool oneLess = co_await std::move(minus);
    if (oneLess && life.alive())
        cartPanelChanged(lineId);
}

// Asks before removing a line and answers true only when it was really removed. Without the
// dialogs nobody can be asked, so nothing is deleted.
QCoro::Task<bool> SfrItemsListingWebController::handleDeleteClickRightPanel(QString lineId)
{
    if (!StorefrontCart().line(lineId) || !m_popups)
        co_return false;
    auto life = lifeToken();
    auto asking =
        m_popups->confirm(fw::text("textConfirmation"), fw::text("textAreYouSureToDeleteThisItem"), fw::text("textYesDelete"));
    const bool agreed = co_await std::move(asking);
    // A cancelled delete changes nothing, the voucher included.
    if (!life.alive() || !agreed)
        co_return false;
    // The line is looked up again by its id after the answer, since the cart may have changed
    // while the question was open.
    if (!StorefrontCart().removeLine(lineId))
        co_return false;
    cartPanelChanged(lineId);
    co_return true;
}

std::vector<Product> SfrItemsListingWebController::editCandidatesOf(const Product& line) const
{
    // The line's product and its sizes as the chosen tab lists them; a product the tab does not
    // list is offered alone.
    const QString base = storefront::baseProductId(line.id);
    // For a base id "p7_2" the head is "p7": "p7" and "p7_1" match, but "p70_1" does not, because
    // the underscore is part of the comparison. A base id without an underscore matches only
    // itself.
    const QString head = base.contains(QLatin1Char('_')) ? base.section(QLatin1Char('_'), 0, 0) : QString();
    std::vector<Product> found;
    for (const MenuEntry& entry : visibleItems)
        for (const Product& p : entry) {
            const QString id = storefront::baseProductId(p.id);
            if (head.isEmpty() ? id == base : (id.startsWith(head + QLatin1Char('_')) || id == head))
                found.push_back(p);
        }
    if (found.empty())
        found.push_back(line);
    return found;
}

QCoro::Task<void> SfrItemsListingWebController::editCartLine(QString lineId)
{
    const Product* held = StorefrontCart().line(lineId);
    if (!held)
        co_return;
    // The line is copied before the wait: the cart can change while the page is open, and the
    // pointer into it may then no longer hold.
    const Product line = *held;
    auto opening = showProductChoice(editCandidatesOf(line), line);
    co_await std::move(opening);
}

// Splits a card's add in two: reservations and simple products go through pressPlus(), while a
// product with something to choose opens its page. An empty entry is looked up from the product
// first.
QCoro::Task<void> SfrItemsListingWebController::pressCardPlus(Product product, std::vector<Product> entry)
{
    if (isReservable(product) || product.isSimple()) {
        auto pressing = pressPlus(std::move(product), std::move(entry));
        co_await std::move(pressing);
        co_return;
    }
    auto opening = openProductChoice(entry.empty() ? entryOf(product) : std::move(entry));
    // As for any press of a card's add, the voucher comes off as the page opens, whatever the page
    // is then answered.
    clearPromoCodeIfExists();
    co_await std::move(opening);
}

QCoro::Task<void> SfrItemsListingWebController::handlePopularItemPlusClick(Product product)
{
    // A popular item that needs a choice gets its page: it is never added without its required
    // options at the bare price.
    auto pressing = pressPlus(product, entryOf(product));
    co_await std::move(pressing);
}

QCoro::Task<void> SfrItemsListingWebController::openProductChoice(std::vector<Product> entry)
{
    return showProductChoice(std::move(entry));
}

// Opens the dialog that fits the product: the booking dialog for a reservation, otherwise the page
// with options. A line passed for editing is handed on to that page; without one the page adds.
QCoro::Task<void> SfrItemsListingWebController::showProductChoice(std::vector<Product> candidates,
                                                                  std::optional<Product> cartItemForEdit)
{
    if (candidates.empty() || !m_popups)
        co_return;
    auto life = lifeToken();
    // The first candidate decides for the whole list whether this is a reservation.
    if (isReservable(candidates.front())) {
        if (!isReservationBookingStarted(candidates.front(), fw::Clock::instance().now())) {
            SnackBarHelper::error(QStringLiteral("Booking is not open yet for this reservation."));
            co_return;
        }
        auto booking = m_popups->reservation(candidates.front(), business);
        co_await std::move(booking);
        co_return;
    }
    auto choosing = m_popups->productChoice(std::move(candidates), std::move(cartItemForEdit));
    co_await std::move(choosing);
    if (!life.alive())
        co_return;
    // Runs however the page was closed, since its outcome is not looked at here.
    cartChanged();
}

// Leads from the button to an applied voucher through a row of checks: products in the cart, a
// signed-in customer, a picked code, an accepted use. A failed check ends the attempt, and the
// code reaches the cart only after the last one.
QCoro::Task<void> SfrItemsListingWebController::applyPromoCode()
{
    if (StorefrontCart().productLines().empty()) {
        SnackBarHelper::error(fw::text("textSelectProductsDealAndProceed"));
        co_return;
    }
    if (!m_popups)
        co_return;
    auto life = lifeToken();
    if (Session::getLoggedInUser().id.isEmpty()) {
        auto asking = m_popups->confirm(fw::text("textConfirmation"),
                                        QStringLiteral("You need to login to apply promo code. Do you want to login now?"),
                                        QStringLiteral("Yes, Login"));
        const bool login = co_await std::move(asking);
        // Signing in ends this attempt. The customer presses the button again afterwards, as the
        // voucher list is not opened from here.
        if (life.alive() && login)
            handleLoginClick();
        co_return;
    }
    const Cart& cart = OnlineOrderUtil::getInstance().orderInProgress.value().order.cart;
    auto picking = m_popups->voucher(business.id, cart.productsTotalAmount);
    const std::optional<PromoCode> chosen = co_await std::move(picking);
    // No choice means the list was closed without picking; the cart and any voucher on it stay as
    // they are.
    if (!life.alive() || !chosen)
        co_return;
    if (chosen->id.isEmpty()) {
        SnackBarHelper::error(fw::text("textInvalidPromoCode"));
        co_return;
    }
    // The customer's own uses and the code's total are counted on the back end: a code used up
    // is refused here, before it prices the cart.
    const Order& order = OnlineOrderUtil::getInstance().orderInProgress.value().order;
    auto checking = PromoUsageService::instance().validatePromoUsage(order.senderInfo.id, chosen->code, *chosen,
                                                                     order.receiverInfo.id);
    const PromoValidationResult outcome = co_await std::move(checking);
    if (!life.alive())
        co_return;
    if (!outcome.isValid) {
        auto saying = displayErrorAndReset(outcome.message.isEmpty() ? fw::text("textInvalidPromoCode") : outcome.message);
        co_await std::move(saying);
        co_return;
    }
    applyPromoToCurrentOrder(*chosen);
}

// Takes a voucher already on the cart off before the message shows, so the totals behind the
// dialog are without it. This happens even when there is no dialog to show.
QCoro::Task<void> SfrItemsListingWebController::displayErrorAndReset(QString message)
{
    clearPromoCodeIfExists();
    if (!m_popups)
        co_return;
    auto saying = m_popups->error(QStringLiteral("Error"), std::move(message));
    co_await std::move(saying);
}

bool SfrItemsListingWebController::applyPromoToCurrentOrder(const PromoCode& promo)
{
    // No value means the voucher was accepted. An empty text is a refusal without a reason, for
    // which the general message stands in.
    const std::optional<QString> refusal = StorefrontCart().applyVoucher(promo);
    // Recomputed in both cases, so the panel shows the cart as the attempt left it.
    setUpOrderCalculations();
    if (refusal) {
        SnackBarHelper::error(refusal->isEmpty() ? fw::text("textInvalidPromoCode") : *refusal);
        return false;
    }
    SnackBarHelper::success(fw::text("textPromoCodeAppliedSuccess"));
    return true;
}

void SfrItemsListingWebController::clearPromoCodeIfExists()
{
    // Observers run while the totals are being set and could ask for the same clearing again; the
    // flag ends such a nested call at once.
    if (isClearingPromo.value())
        return;
    isClearingPromo.set(true);
    OnlineOrderUtil::getInstance().removeVoucherIfCartModified();
    setUpOrderCalculations();
    isClearingPromo.set(false);
}

void SfrItemsListingWebController::highlightSummaryForAWhile()
{
    isSummaryHighlighted.set(true);
    // A second tap while lit changes nothing: the light goes out 3 seconds after the first.
    if (m_highlightTimer.active())
        return;
    auto life = lifeToken();
    m_highlightTimer = fw::Clock::instance().singleShot(kSummaryHighlightFor, nullptr, [this, life] {
        if (life.alive())
            isSummaryHighlighted.set(false);
    });
}

QCoro::Task<void> SfrItemsListingWebController::proceedToCheckout()
{
    // One checkout at a time: a second press while it is open does nothing.
    if (isCheckoutOpen.value())
        co_return;
    if (StorefrontCart().productLines().empty()) {
        SnackBarHelper::error(fw::text("textSelectProductsDealAndProceed"));
        co_return;
    }
    if (Session::getLoggedInUser().id.isEmpty()) {
        handleLoginClick();
        co_return;
    }
    if (!m_popups)
        co_return;
    auto life = lifeToken();
    // Set before the dialog opens, so a second press during the wait already finds it.
    isCheckoutOpen.set(true);
    auto checking = m_popups->checkout();
    co_await std::move(checking);
    // The flag is a member, so it can be lowered only while the page still lives.
    if (!life.alive())
        co_return;
    isCheckoutOpen.set(false);
    cartChanged();
}

void SfrItemsListingWebController::openInMapClick()
{
    const std::optional<double> lat = sfrWebCoordinate(business.addressInfo.latitude);
    const std::optional<double> lng = sfrWebCoordinate(business.addressInfo.longitude);
    // Directions only to a point that reads as one: the link is built from the numbers.
    if (!lat || !lng || std::abs(*lat) > 90 || std::abs(*lng) > 180) {
        SnackBarHelper::error(QStringLiteral("Could not launch map app"));
        return;
    }
    // openMap() returns a text only when it fails, and that text is shown as it is.
    if (const std::optional<QString> failure = UrlUtils::openMap(*lat, *lng))
        SnackBarHelper::error(*failure);
}

QCoro::Task<void> SfrItemsListingWebController::moreInfoClick()
{
    if (!m_popups)
        co_return;
    auto showing = m_popups->moreInfo(business);
    co_await std::move(showing);
}

QCoro::Task<void> SfrItemsListingWebController::seeAllReviewClick()
{
    if (!m_popups)
        co_return;
    auto showing = m_popups->reviews(business);
    co_await std::move(showing);
}

QCoro::Task<void> SfrItemsListingWebController::goToHomePageFromBreadcrumb()
{
    auto leaving = handleBackClicked();
    co_await std::move(leaving);
}

void SfrItemsListingWebController::handleLoginClick()
{
    // The binding always hands the sign-in flow (the feature lists it among its ports).
    if (!m_signIn)
        return;
    // The sign-in flow keeps this callback and may call it after the page has closed; the token
    // makes such a late call do nothing.
    auto life = lifeToken();
    m_signIn->open([this, life] {
        if (life.alive())
            onLoginOrSignUpProcessCompleted();
    });
}

void SfrItemsListingWebController::handleSignupClick()
{
    NavHandlingUtils::goToSignupOptionsScreen();
}

QCoro::Task<void> SfrItemsListingWebController::handleLocationSelectedFromPopup(std::optional<double> latitude,
                                                                                std::optional<double> longitude)
{
    // With standard charges the place does not change area or charge, so there is nothing to pick
    // for this restaurant.
    if (business.useStandardDeliveryCharges)
        co_return;
    if (!latitude || !longitude || !std::isfinite(*latitude) || !std::isfinite(*longitude)) {
        SnackBarHelper::error(QStringLiteral("Please select a valid address"));
        co_return;
    }
    if (!m_popups)
        co_return;
    // A map scrolled past the date line can report a longitude beyond 180; the picker is given the
    // same place within range.
    const auto [lat, lng] = clampedPoint(*latitude, *longitude);
    auto life = lifeToken();
    auto picking = m_popups->pickPlace(lat, lng, shippingAddress.value());
    const std::optional<ShippingAddress> picked = co_await std::move(picking);
    if (!life.alive() || !picked)
        co_return;
    auto loading = loadBusinessData(*picked);
    co_await std::move(loading);
}

// Checks one picked place against this restaurant alone, by passing a list of one to the radius
// filter. An empty list in the answer means the place is out of reach.
QCoro::Task<void> SfrItemsListingWebController::loadBusinessData(ShippingAddress address)
{
    const std::optional<double> lat = sfrWebCoordinate(address.latitude);
    const std::optional<double> lng = sfrWebCoordinate(address.longitude);
    if (!lat || !lng) {
        SnackBarHelper::error(QStringLiteral("Please select a valid address"));
        co_return;
    }
    auto life = lifeToken();
    auto filtering = AddressSelectionService::instance().filterBusinessesWithinRadius({business}, *lat, *lng);
    const DistanceFilterResult within = co_await std::move(filtering);
    if (!life.alive())
        co_return;
    // The shared address is not written on this path, so the storefront goes on delivering to the
    // earlier one, whatever the customer answers.
    if (within.allBusinesses.empty()) {
        if (!m_popups)
            co_return;
        auto asking = m_popups->browseOther(business.name);
        const bool browse = co_await std::move(asking);
        if (life.alive() && browse) {
            auto leaving = handleBackClicked();
            co_await std::move(leaving);
        }
        co_return;
    }
    // The restaurant delivers there: the picked place becomes the address the storefront
    // delivers to (its area, charge and time follow through the address listener).
    sfrWebShared()->selectedShippingAddress.set(address);
}

void SfrItemsListingWebController::onLoginOrSignUpProcessCompleted()
{
    // Without a user taken over there is no profile to fill the address from and no favourites to
    // load.
    if (!storefront_buyer::takeSignedInUser())
        return;
    updateShippingAddress();
    setUpOrderCalculations();
    fw::spawn(loadFavourites(), QStringLiteral("storefront.web.favourites"));
}

void SfrItemsListingWebController::updateShippingAddress()
{
    ShippingAddress address = OnlineOrderUtil::getInstance().orderInProgress.value().order.shippingAddress;
    // An address that already names a receiver and a number is kept. If either is blank, both come
    // from the profile, so that name and number belong to the same person or business.
    if (!address.fullName.trimmed().isEmpty() && !address.contactNo.trimmed().isEmpty())
        return;
    // Who receives it follows the profile in use: the business they act for, else the customer.
    if (SharedPrefQuery::getDefaultState() == SharedPrefQuery::kBusiness) {
        const Business owner = BusinessContext::getDefaultBusiness();
        address.fullName = owner.name;
        address.contactNo = owner.phoneNo;
        address.linkedWithId = owner.id;
    } else {
        const User user = Session::getLoggedInUser();
        address.fullName = user.name;
        address.contactNo = user.phoneNo;
        address.linkedWithId = user.id;
    }
    // Noted before a local key is filled in, since afterwards a new address could not be told from
    // a stored one.
    const bool known = !address.id.isEmpty();
    if (!known)
        address.id = AppUtils::newLocalTempKey();
    // The chosen delivery address of the session; only an address the back end already holds is
    // reported to it as the last one chosen (a fresh key is this program's own).
    if (known)
        DeliveryAddressCache::selectedUserDeliveryArea(address);
    OnlineOrderUtil::getInstance().onlineShippingAddress.set(address);
    OnlineOrderUtil::getInstance().orderInProgress.update(
        [&address](OnlineOrderUtil::OrderBox& box) { box.order.shippingAddress = address; });
    shippingAddress.set(address);
}

void SfrItemsListingWebController::onClose()
{
    // Timers, listener and subscriptions end before the base class closes, so none of them calls
    // into a page that is half closed. Cards still waiting for their sync are dropped with the
    // timer.
    m_syncTimer.cancel();
    m_highlightTimer.cancel();
    m_pendingSync.clear();
    m_addressWorker = {};
    m_bag.clear();
    VkSfrRestaurantsItemsListingMobController::onClose();
}
