/*
 * Keeps the cart screen in step with the order in progress, which is held outside this controller.
 * Changes go to StorefrontCart or the order holder, and setValues then recomputes the totals and
 * refreshes the observables the screen reads. A settled change of the shared address is checked
 * for its delivery area and adopted before that refresh. Sign-in, delete confirmation and voucher
 * checks are asynchronous, so they test a life token before touching the screen's state again.
 * Nothing is placed from here: proceedToCheckout only says whether the screen may go on.
 */
#include "app/modules/storefront/shared/controllers/cart_selected_items_mob_controller.h"

#include "app/base/json/json_read.h"
#include "app/modules/storefront/shared/controllers/sfr_items_listing_web_controller.h"
#include "app/core/custom_controllers/option_data_controllers.h"
#include "app/models/area_info.h"
#include "framework/registry.h"

#include "app/core/constants/routes.h"
#include "app/core/session/session.h"
#include "app/core/utils/storefront_cart_rules.h"
#include "app/core/utils/app_utils.h"
#include "app/core/services/promo_usage_service.h"
#include "app/core/services/address_selection_service.h"
#include "app/modules/storefront/shared/controllers/storefront_address.h"
#include "app/core/utils/storefront_cart.h"
#include "app/custom_widgets/toasts/snack_bar_helper.h"
#include "app/models/order_holders.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/base/widgets/pop_dialog_controller_dialogs.h"
#include "app/modules/storefront/shared/controllers/storefront_buyer.h"
#include "app/modules/storefront/shared/controllers/storefront_cart_steps.h"
#include "app/modules/storefront/shared/controllers/storefront_sign_in.h"
#include "framework/navigator.h"
#include "framework/route_context.h"
#include "framework/ui_text.h"

// Fills the cart and the add-ons at once, so the first build has content; following the address
// waits for onReady.
CartSelectedItemsMobController::CartSelectedItemsMobController(std::shared_ptr<StorefrontSignIn> signIn)
    : m_signIn(std::move(signIn))
{
    setValues();
    fetchPopularItems();
}

void CartSelectedItemsMobController::onReady()
{
    fw::Controller::onReady();
    start();
}

// Replacing the subscription with an empty one lets go of the address worker before the base class
// closes.
void CartSelectedItemsMobController::onClose()
{
    m_addressWorker = fw::Subscription();
    fw::Controller::onClose();
}

// The standard delivery area is applied first, because setValues reads both the shared area and
// the cart's charge. Calling this again replaces the earlier address subscription.
void CartSelectedItemsMobController::start()
{
    applyStandardDeliveryContextIfNeeded();
    setValues();
    auto base = CustomBaseController::instance();
    // Without the base controller there is no shared address to follow; the cart itself is already
    // shown by then.
    if (!base)
        return;
    // The delay gathers quick changes of the address into one check, and the life token ties the
    // callback, which captures this, to the life of the controller.
    m_addressWorker = storefront_address::followSettled(
        base->shippingAddressController()->selectedShippingAddress, kAddressSettleDelay, lifeToken(),
        [this](ShippingAddress address) { return applyShippingAddress(std::move(address)); },
        QStringLiteral("storefront.cart.address"));
}

// For a restaurant with standard delivery charges, its own area replaces the one chosen by
// address. Other restaurants leave the shared area untouched.
void CartSelectedItemsMobController::applyStandardDeliveryContextIfNeeded()
{
    const Business& restaurant = OnlineOrderUtil::getInstance().onlineBusiness;
    if (!restaurant.useStandardDeliveryCharges)
        return;
    const AreaInfo area = AddressSelectionService::standardAreaInfoFor(restaurant);
    // An area with neither an id nor a charge says nothing, so the existing area and charge are
    // kept. An area without an id but with a charge of 50 is still applied.
    if (area.id.isEmpty() && area.deliveryCharges <= 0)
        return;
    if (auto base = CustomBaseController::instance())
        base->shippingAddressController()->selectedAreaInfo.set(jsonio::JsonMap(area.toMap()));
    // The charge is written into the order as well as the shared area, since the totals are
    // computed from the cart. It is written even when no base controller exists.
    OnlineOrderUtil::getInstance().orderInProgress.update(
        [&](OnlineOrderUtil::OrderBox& box) { box.order.cart.deliveryCharges = area.deliveryCharges; });
}

// Takes the address by value because the coroutine still needs it after waiting for the check.
QCoro::Task<void> CartSelectedItemsMobController::applyShippingAddress(ShippingAddress address)
{
    auto life = lifeToken();
    auto checking = storefront_address::checkDelivery(m_addressGuard, address, OnlineOrderUtil::getInstance().onlineBusiness);
    const std::optional<AddressSelectionResult> checked = co_await std::move(checking);
    // Without a result, or with the screen closed, the shared address and the cart stay as they
    // are.
    if (!checked || !life.alive())
        co_return;
    // The cart refuses no address: one outside every area has no estimate and no charge, and the
    // checkout judges whether it can be delivered.
    const AreaInfo area = checked->deliveryArea;
    // Must come before setValues, which takes the delivery estimate from the shared area.
    storefront_address::adoptCheckedAddress(address, area);
    setValues();
}

void CartSelectedItemsMobController::fetchPopularItems()
{
    popularItems.set(storefront_cart_steps::popularAddOns());
}

// Tries to add the product directly and falls back on the detail page when it needs choices first.
QCoro::Task<void> CartSelectedItemsMobController::handlePopularItemPlusClick(Product product)
{
    switch (StorefrontCart().quickAdd(product)) {
    case StorefrontCart::QuickAdd::added:
        setValues();
        // The suggestions are rebuilt after an add, as they may depend on what the cart holds.
        fetchPopularItems();
        co_return;
    case StorefrontCart::QuickAdd::notSellable: co_return;
    case StorefrontCart::QuickAdd::needsDetail: break;
    }
    auto* navigator = fw::Navigator::root();
    if (!navigator)
        co_return;
    // No CART_ITEM_FOR_EDIT is passed, so the detail page treats this as a new item and not as the
    // edit of a cart line.
    fw::ArgMap args{{QStringLiteral("LIST_PRODUCTS"), std::any(editFamilyOf(product))}};
    auto life = lifeToken();
    auto opened = navigator->toNamed(Routes::MORVESSA_SFR_RESTAURANTS_PRODUCT_DETAIL_MOB, std::any(args));
    // The cart is refreshed after the page's task completes, whatever the page did, because its
    // result is not read.
    co_await std::move(opened);
    if (life.alive())
        setValues();
}

// The single refresh of the screen, to be called after each change to the order. It recomputes
// first, so that the lines, the summary and the item count come from the same state.
void CartSelectedItemsMobController::setValues()
{
    StorefrontCart cart;
    const storefront::CartTotals t = cart.recompute();
    lines.set(storefront_cart_steps::shownLines(cart));
    businessName.set(OnlineOrderUtil::getInstance().onlineBusiness.name);
    // The area the storefront delivers to, as the address choice left it; none chosen yet, no
    // estimate (the choice is not started from here).
    if (const auto shared = fw::Registry::instance().find<CustomSfrOrderDetailController>()) {
        // A problem in reading the map is not reported; the estimate is made from whatever area
        // results.
        jsonio::ReadStatus status;
        const AreaInfo area = AreaInfo::fromMap(shared->selectedAreaInfo.value().get(), status);
        deliveryTimeText.set(SfrItemsListingWebController::deliveryTimeTextFor(area));
    } else {
        deliveryTimeText.set(QString());
    }
    summary.show(t, OnlineOrderUtil::getInstance().orderInProgress.value().order.cart);
    itemCount.set(t.items);
}

void CartSelectedItemsMobController::handlePlusClick(const QString& lineId)
{
    StorefrontCart().changeQuantity(lineId, +1);
    setValues();
}

// The delete step is passed in as a callback, so removing a line from here asks the same question
// as the delete button.
QCoro::Task<void> CartSelectedItemsMobController::handleMinusClick(QString lineId)
{
    // Taken before the step runs, since deleting the last line can lead back to the menu and close
    // this screen.
    auto life = lifeToken();
    auto minus =
        storefront_cart_steps::minusOne(std::move(lineId), [this](QString id) { return handleDeleteClick(std::move(id)); });
    const bool oneLess = co_await std::move(minus);
    if (oneLess && life.alive())
        setValues();
}

namespace {

// Both questions are the program's confirmation dialog: yes only on its confirming button.
QCoro::Task<bool> askBeforeDelete()
{
    const std::shared_ptr<ControllerDialogs> dialogs = popDialogControllerDialogs();
    auto asking =
        dialogs->confirm(fw::text("textConfirmation"), fw::text("textAreYouSureToDeleteThisItem"), fw::text("textYesDelete"));
    co_return co_await std::move(asking);
}

// Asks only whether to sign in; opening the sign-in flow is left to the caller.
QCoro::Task<bool> askToSignInFirst()
{
    const std::shared_ptr<ControllerDialogs> dialogs = popDialogControllerDialogs();
    auto asking = dialogs->confirm(fw::text("textConfirmation"),
                                   QStringLiteral("You need to login to apply promo code. Do you want to login now?"),
                                   QStringLiteral("Yes, Login"));
    co_return co_await std::move(asking);
}

// The person's answer to `ask` (a test's stand-in when one is set, else `standard`); false as
// well when the screen closed meanwhile.
QCoro::Task<bool> agreedWhileOpen(fw::LifeToken life, std::function<QCoro::Task<bool>()> ask, QCoro::Task<bool> (*standard)())
{
    auto asking = ask ? ask() : standard();
    const bool agreed = co_await std::move(asking);
    co_return life.alive() && agreed;
}

} // namespace

// True only for a cart with products and a customer already signed in. Starting the sign-in also
// returns false, so the customer has to ask for the promo code again afterwards.
QCoro::Task<bool> CartSelectedItemsMobController::applyPromoCode()
{
    if (!isAnyItemSelected()) {
        SnackBarHelper::error(fw::text("textSelectProductsDealAndProceed"));
        co_return false;
    }
    if (!Session::getLoggedInUser().id.isEmpty())
        co_return true;
    auto life = lifeToken();
    auto asking = agreedWhileOpen(life, confirmSignIn, askToSignInFirst);
    if (!co_await std::move(asking))
        co_return false;
    // The binding always hands the sign-in flow (the feature lists it among its ports).
    if (!m_signIn)
        co_return false;
    // The flow may outlast this screen, so the callback checks the token before calling into the
    // controller.
    m_signIn->open([this, life] {
        if (life.alive())
            onLoginOrSignUpProcessCompleted();
    });
    co_return false;
}

// Returns true only when the line was removed; an unknown line, a refusal or a closed screen gives
// false.
QCoro::Task<bool> CartSelectedItemsMobController::handleDeleteClick(QString lineId)
{
    // Checked before asking, so that no question is shown for a line that is no longer in the
    // cart.
    if (!StorefrontCart().line(lineId))
        co_return false;
    auto asking = agreedWhileOpen(lifeToken(), confirmDelete, askBeforeDelete);
    if (!co_await std::move(asking))
        co_return false;
    // The line is removed before the refresh and the empty check, both of which read the cart.
    // Going back happens only while the cart is the current route, so another page on top is not
    // closed by mistake.
    StorefrontCart().removeLine(lineId);
    setValues();
    // An empty cart has nothing left to show: back to the menu.
    if (!isAnyItemSelected())
        if (auto* navigator = fw::Navigator::root();
            navigator && navigator->currentRoute() == Routes::MORVESSA_SFR_RESTAURANTS_CART_SELECTED_ITEMS_MOB)
            navigator->back();
    co_return true;
}

// Collects the products the detail page offers together with a cart line, by comparing the base
// ids of the loaded catalogue. It never returns an empty list.
std::vector<Product> CartSelectedItemsMobController::editFamilyOf(const Product& line)
{
    const QString base = storefront::baseProductId(line.id);
    // The part before the first underscore names the family: base id 12_3 gives 12. An id without
    // an underscore gives an empty head, which switches the test below to exact matches.
    const QString head = base.contains(QLatin1Char('_')) ? base.section(QLatin1Char('_'), 0, 0) : QString();
    std::vector<Product> family;
    for (const auto& [key, inner] : OnlineOrderUtil::getInstance().onlineCategoryProducts.value().groups) {
        // Only this group is searched. A product listed under other groups as well would otherwise
        // be collected more than once.
        if (key != QLatin1String("AllSubCategories"))
            continue;
        for (const auto& [baseId, list] : inner)
            for (const Product& p : list) {
                const QString pid = storefront::baseProductId(p.id);
                // With head 12, the ids 12 and 12_4 join but 123_1 does not, because the
                // underscore is part of the prefix. With an empty head, only the same base id
                // joins.
                const bool joins = head.isEmpty() ? pid == base : (pid.startsWith(head + QLatin1Char('_')) || pid == head);
                if (joins)
                    family.push_back(p);
            }
    }
    // A product missing from the loaded catalogue still opens, with the cart line as the only
    // choice.
    if (family.empty())
        family.push_back(line);
    return family;
}

// Differs from adding in that the line itself goes along as CART_ITEM_FOR_EDIT, next to its
// family.
QCoro::Task<void> CartSelectedItemsMobController::openProductDetailForEdit(QString lineId)
{
    const Product* held = StorefrontCart().line(lineId);
    auto* navigator = fw::Navigator::root();
    if (!held || !navigator)
        co_return;
    // Copied out of the cart, so the page's arguments do not depend on the cart's own entry while
    // the page is open.
    const Product line = *held;
    fw::ArgMap args{{QStringLiteral("LIST_PRODUCTS"), std::any(editFamilyOf(line))},
                    {QStringLiteral("CART_ITEM_FOR_EDIT"), std::any(line)}};
    auto life = lifeToken();
    auto opened = navigator->toNamed(Routes::MORVESSA_SFR_RESTAURANTS_PRODUCT_DETAIL_MOB, std::any(args));
    co_await std::move(opened);
    if (life.alive())
        setValues();
}

// Asks the cart itself rather than the shown lines, so it is right even before setValues has run.
bool CartSelectedItemsMobController::isAnyItemSelected() const
{
    return !StorefrontCart().productLines().empty();
}

// The cart judges only the sign-in: an empty cart, the minimum amount, the hours and the
// delivery are the checkout's to judge, which refuses an empty cart when the order is placed.
bool CartSelectedItemsMobController::proceedToCheckout()
{
    // Refreshes first, so the totals are current whether the customer goes on or is sent to sign
    // in.
    setValues();
    if (Session::getLoggedInUser().id.isEmpty()) {
        if (!m_signIn)
            return false;
        auto life = lifeToken();
        // The flow runs on after this returns. Signing in only refreshes the cart, and the
        // customer has to press checkout again.
        m_signIn->open([this, life] {
            if (life.alive())
                onLoginOrSignUpProcessCompleted();
        });
        return false;
    }
    return true;
}

// Takes the signed-in user over as the buyer and refreshes only when that succeeded.
void CartSelectedItemsMobController::onLoginOrSignUpProcessCompleted()
{
    if (storefront_buyer::takeSignedInUser())
        setValues();
}

// Hands setValues over as a callback, leaving it to the shared step to decide when the cart is
// refreshed.
bool CartSelectedItemsMobController::applyVoucher(const PromoCode& voucher)
{
    return storefront_cart_steps::applyVoucher(voucher, [this] { setValues(); });
}

// Checks the voucher's use by sender and receiver before it goes on the cart. True means it was
// applied; each refusal gives the customer a message unless the screen has closed.
QCoro::Task<bool> CartSelectedItemsMobController::applyPickedVoucher(PromoCode voucher)
{
    // A voucher without an id cannot be a real pick, so it is refused without asking the service,
    // and a voucher already on the cart stays.
    if (voucher.id.isEmpty()) {
        SnackBarHelper::error(fw::text("textInvalidPromoCode"));
        co_return false;
    }
    auto life = lifeToken();
    const Order& order = OnlineOrderUtil::getInstance().orderInProgress.value().order;
    auto checking =
        PromoUsageService::instance().validatePromoUsage(order.senderInfo.id, voucher.code, voucher, order.receiverInfo.id);
    const PromoValidationResult outcome = co_await std::move(checking);
    if (!life.alive())
        co_return false;
    // Passing the usage check is not the last word: applyVoucher has its own result, and that is
    // what the caller receives.
    if (outcome.isValid)
        co_return applyVoucher(voucher);
    // A code used up takes any voucher off the cart, and the customer reads why.
    removeVoucher();
    // The service's own reason is preferred; the general text stands in when it gives none.
    const QString message = outcome.message.isEmpty() ? fw::text("textInvalidPromoCode") : outcome.message;
    // A handler set in showVoucherError replaces the standard dialog, so the message can be shown
    // or observed in another way.
    auto saying = showVoucherError ? showVoucherError(QStringLiteral("Error"), message)
                                   : popDialogControllerDialogs()->errorDetails(QStringLiteral("Error"), message, {});
    // Awaited so that the method reports its refusal only after the message has been dealt with.
    co_await std::move(saying);
    co_return false;
}

// The voucher is taken off before the totals are recomputed, otherwise they would still include
// its discount.
void CartSelectedItemsMobController::removeVoucher()
{
    OnlineOrderUtil::getInstance().removeVoucherIfCartModified();
    StorefrontCart().recompute();
    setValues();
}

// Read from the order holder on each call, so it follows a change of restaurant.
QString CartSelectedItemsMobController::businessId() const
{
    return OnlineOrderUtil::getInstance().onlineBusiness.id;
}

// Returns the amount stored in the order without recomputing it, so call it after setValues when
// the cart has just changed.
int64_t CartSelectedItemsMobController::productsTotal() const
{
    return OnlineOrderUtil::getInstance().orderInProgress.value().order.cart.productsTotalAmount;
}
