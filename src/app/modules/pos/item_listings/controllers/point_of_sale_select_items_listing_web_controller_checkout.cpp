// Checkout and held orders of the desktop point of sale: the screen's checks before the shared
// checkout takes over, the staff pickers of the status dialog, the fresh sale after a placement
// or a hold, and holding and resuming orders kept on the server.
#include "app/modules/pos/item_listings/controllers/point_of_sale_select_items_listing_web_controller.h"

#include "app/core/utils/app_utils.h"
#include "app/core/utils/pos_default_walk_in.h"
#include "app/core/utils/pos_order_payload_builder.h"
#include "app/modules/pos/item_listings/controllers/pos_till_sale.h"
#include "data/remote/v1/pos/pos_order_api.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/log.h"

#include <utility>

namespace {

const QString kConfirmation = QStringLiteral("Confirmation");

// Clears a flag when the coroutine that set it ends, unless its controller is gone by then.
class RunningFlag {
public:
    // Sets the flag on construction, so the object must be created after the check that reads it.
    // It keeps a reference to the flag, not a copy.
    RunningFlag(bool& flag, fw::LifeToken life) : m_flag(flag), m_life(std::move(life)) { m_flag = true; }
    ~RunningFlag()
    {
        // The flag is a member of the controller, so writing to it after the controller has gone
        // would touch freed memory. The token is tested first for that reason.
        if (m_life)
            m_flag = false;
    }
    RunningFlag(const RunningFlag&) = delete;
    RunningFlag& operator=(const RunningFlag&) = delete;

private:
    bool& m_flag;
    fw::LifeToken m_life;
};

} // namespace

// Copies the panel's note, table and reference into the current order. Table and reference are
// cleared first, so switching from IN_STORE to another type leaves no old table behind. For a
// table with 4 guests, checkout writes 4 and a hold leaves the count alone; without a usable table
// or guest count, checkout leaves 0.
void PointOfSaleSelectItemsListingWebController::fillOrderFromPanel(bool forCheckout)
{
    const QString type = m_checkout->selectedOrderType.value();
    const RestaurantTable table = selectedTable.value();
    const QString reference = getReferenceText();
    sale().currentOrder.update([&](Order& order) {
        order.specialInstruction = specialInstructionController.text.value();
        order.reference.clear();
        order.restaurantTableId.clear();
        // A hold keeps the guest count the order had; checkout takes it from the chosen table.
        if (forCheckout)
            order.tableGuestCount = 0;
        if (type == QLatin1String("IN_STORE") && !table.id.trimmed().isEmpty()) {
            order.restaurantTableId = table.id.trimmed();
            if (forCheckout && table.guestCount > 0)
                order.tableGuestCount = table.guestCount;
        }
        if (type == QLatin1String("TAKE_AWAY") || type == QLatin1String("IN_STORE"))
            order.reference = reference;
    });
}

QCoro::Task<> PointOfSaleSelectItemsListingWebController::handleCheckoutClicked()
{
    if (m_checkout->checkoutRunning())
        co_return;
    if (!isAnyItemSelected()) {
        fw::toastError(kSelectProducts);
        co_return;
    }
    // This has to come before the shared checkout starts, so that it works on an order already
    // holding the panel's values.
    fillOrderFromPanel(true);
    auto checking = m_checkout->handleCheckoutClicked();
    co_await fw::guarded(lifeToken(), std::move(checking));
}

QCoro::Task<> PointOfSaleSelectItemsListingWebController::selectStaff(QString picker)
{
    auto picking = dialogs().pickStaff(picker);
    // An empty result means nobody was chosen, and the previous choice then stays. The picker
    // string names the same picker to the dialog and to the checkout.
    const std::optional<User> person = co_await fw::guarded(lifeToken(), std::move(picking));
    if (person)
        m_checkout->pickPerson(picker, *person);
}

// Writes the customer selected on the screen into the order's receiver, in place, through a single
// update of the current order.
void PointOfSaleSelectItemsListingWebController::syncReceiverFromPosUiBeforeV1Place()
{
    const CustomerInfo customer = selectedCustomer.value();
    sale().currentOrder.update(
        [&](Order& order) { PosCustomerReceiverUtil::applyCustomerToReceiver(order.receiverInfo, customer); });
}

void PointOfSaleSelectItemsListingWebController::navigateToDashboard()
{
    m_checkout->isCheckoutEnabled.set(true);
    // The serial is read for the message before the new sale is started below.
    fw::toastSuccess(AppUtils::replaceArguments({AppUtils::formatDatabaseNumber(m_checkout->orderSerial)},
                                                QStringLiteral("Order {{value1}} is created successfully")));
    fw::spawn(refreshPosAfterOrderSuccess(), QStringLiteral("pos.newSale"));
}

// The old sale is cleared before startUp runs, so the start doesn't begin with the finished
// order's lines. Placing an order and holding one both end here.
QCoro::Task<> PointOfSaleSelectItemsListingWebController::refreshPosAfterOrderSuccess()
{
    sale().clear();
    auto starting = startUp(false, true);
    co_await fw::guarded(lifeToken(), std::move(starting));
}

// ---------------------------------------------------------------- held orders

QCoro::Task<> PointOfSaleSelectItemsListingWebController::handleOnHoldClick(QString failedText)
{
    // A second click while a hold is still waiting on a dialog or the server ends here, so the
    // same order isn't stored twice in parallel.
    if (m_holdRunning)
        co_return;
    // Despite how the call reads, true means the permission is there and the hold may go on.
    if (!refuseUnlessPermitted(QStringLiteral("POS_HOLD")))
        co_return;
    if (!isAnyItemSelected()) {
        fw::toastError(kSelectProducts);
        co_return;
    }
    const fw::LifeToken life = lifeToken();
    // Created after the early checks, so a refused click leaves the flag alone. From here on, each
    // co_return below resets it through the destructor.
    RunningFlag running(m_holdRunning, life);
    fillOrderFromPanel(false);
    // This reference into the current order is used just up to the promo check, before the first
    // await. Don't use it further down, as the order can change while the coroutine waits.
    const Cart& cart = sale().currentOrder.value().cart;
    // Both conditions must hold: a discount of type PROMO_CODE with an empty code doesn't stop the
    // hold.
    if (cart.discountType == QLatin1String("PROMO_CODE") && !cart.promoCode.code.isEmpty()) {
        dialogs().showErrorDialog(
            kConfirmation,
            QStringLiteral("You can not hold this orders, as it contains promo code. Change your discount and then proceed"));
        co_return;
    }
    auto asking = dialogs().confirm(kConfirmation, QStringLiteral("Are you sure you want to want hold this Order?"));
    if (!co_await fw::guarded(life, std::move(asking)))
        co_return;
    // The number is secured before the order is stored, and a failure ends the hold with nothing
    // saved. The success message shows this number too.
    auto allocating = m_checkout->ensureOrderNumberAllocatedForHold();
    if (!co_await fw::guarded(life, std::move(allocating)))
        co_return;
    // The placed lines are rebuilt after the question and the number request, so they reflect the
    // sale as it is when stored.
    restoreProductsAndRemoveUnselectedFromDeal();
    if (!m_checkout->applyGuestOrderFieldsFromUi())
        co_return;
    auto storing = storeCurrentOrderAsHold(failedText);
    if (!co_await fw::guarded(life, std::move(storing)))
        co_return;
    fw::toastSuccess(
        QStringLiteral("Your order with No: %1 is added to hold successfully").arg(m_checkout->orderNumberDisplay.value()));
    afterHoldSaved();
    // The new sale starts once the store has succeeded. On the earlier exits the cashier keeps the
    // current cart.
    fw::spawn(refreshPosAfterOrderSuccess(), QStringLiteral("pos.newSale"));
}

// The search is emptied and the overlay opened before loading begins, so the list appears
// unfiltered and can show its loading state.
void PointOfSaleSelectItemsListingWebController::showHoldOrdersPopup()
{
    heldOrdersSearch.text.set({});
    heldOrdersOverlayOpen.set(true);
    fw::spawn(loadHeldOrders(), QStringLiteral("pos.heldOrders"));
}

QCoro::Task<> PointOfSaleSelectItemsListingWebController::loadHeldOrders()
{
    heldOrdersLoading.set(true);
    auto listing = m_ports.holds->list(defaultBusinessId());
    PosHeldOrdersStore::Listing listed = co_await fw::guarded(lifeToken(), std::move(listing));
    heldOrdersLoading.set(false);
    // On an error the old list is emptied as well, so orders from an earlier load aren't offered
    // for resuming.
    if (!listed.error.isEmpty()) {
        fw::toastError(listed.error);
        heldOrders.set({});
        co_return;
    }
    // A copy whose sale is placed already but whose deletion has not gone through yet is not
    // offered: resumed, it would be placed a second time.
    const QStringList placed = m_checkout->pendingHoldDeletions();
    std::erase_if(listed.orders, [&placed](const Order& order) { return placed.contains(order.holdId.trimmed()); });
    // Highest serial first: 12, 15, 9 becomes 15, 12, 9. Orders with equal serials keep the order
    // in which they were listed.
    std::stable_sort(listed.orders.begin(), listed.orders.end(),
                     [](const Order& a, const Order& b) { return a.serialNo > b.serialNo; });
    heldOrders.set(std::move(listed.orders));
}

// Joins each order's number text, sender, grand total, item count and receiver into one lower-case
// string and looks for the trimmed, lower-case search text in it. Matching is by substring, so "2"
// finds an order with 12 items. An empty search returns the whole list in its sorted order.
std::vector<Order> PointOfSaleSelectItemsListingWebController::filteredHeldOrders() const
{
    const QString needle = heldOrdersSearch.text.value().trimmed().toLower();
    std::vector<Order> out;
    for (const Order& order : heldOrders.value()) {
        const QString haystack = QStringList{AppUtils::orderNumberSearchText(order.serialNo), order.senderInfo.name,
                                             QString::number(order.cart.cartGrandTotalAmount),
                                             QString::number(order.cart.totalItemInCart), order.receiverInfo.name}
                                     .join(QLatin1Char(' '))
                                     .toLower();
        if (needle.isEmpty() || haystack.contains(needle))
            out.push_back(order);
    }
    return out;
}

void PointOfSaleSelectItemsListingWebController::closeHeldOrdersOverlay()
{
    heldOrdersOverlayOpen.set(false);
}

// Loads the full copy before touching the sale in progress, so a failed load leaves the cart
// intact. If the cart holds something, the cashier decides what happens to it before the held
// order replaces it.
QCoro::Task<> PointOfSaleSelectItemsListingWebController::resumeHeldOrder(Order held)
{
    const fw::LifeToken life = lifeToken();
    closeHeldOrdersOverlay();
    auto loading = m_ports.holds->load(held.holdId.trimmed(), held.senderInfo.id.trimmed());
    std::optional<Order> full = co_await fw::guarded(life, std::move(loading));
    if (!full) {
        fw::toastError(QStringLiteral("Could not load held order. Pull to refresh and try again."));
        co_return;
    }
    // Without its hold id, holding this order again would get a new id in storeCurrentOrderAsHold
    // and leave a second copy beside the first.
    if (full->holdId.trimmed().isEmpty())
        full->holdId = held.holdId.trimmed();
    if (PosTillSale::cartHoldsAnything(sale().currentOrder.value().cart)) {
        auto asking = dialogs().choose(kConfirmation, TillSaleInProgress::kHoldOrDiscardQuestion,
                                       {TillSaleInProgress::kHoldAnswer, TillSaleInProgress::kDiscardAnswer});
        const int choice = co_await fw::guarded(life, std::move(asking));
        // The result is the position of the answer: 0 holds the current sale, 1 discards it, and a
        // negative value abandons the resume with the cart unchanged.
        if (choice < 0)
            co_return;
        if (choice == 0) {
            auto holding = holdCurrentCopy();
            // If the current sale couldn't be held, the resume stops, because reloading now would
            // lose that sale.
            if (!co_await fw::guarded(life, std::move(holding)))
                co_return;
        }
    }
    auto reloading = reloadOrderData(std::move(*full));
    co_await fw::guarded(life, std::move(reloading));
}

// Holds the sale in progress to make room for another order. Unlike handleOnHoldClick it asks no
// further question and starts no new sale, since the caller loads the resumed order next. False
// means the sale wasn't stored and the reason to stop lies with the caller's check.
QCoro::Task<bool> PointOfSaleSelectItemsListingWebController::holdCurrentCopy()
{
    const fw::LifeToken life = lifeToken();
    const Cart& cart = sale().currentOrder.value().cart;
    if (cart.discountType == QLatin1String("PROMO_CODE") && !cart.promoCode.code.isEmpty()) {
        fw::toastError(
            QStringLiteral("You can not hold this order, as it contains promo code. Change your discount and then proceed."));
        co_return false;
    }
    auto allocating = m_checkout->ensureOrderNumberAllocatedForHold();
    if (!co_await fw::guarded(life, std::move(allocating)))
        co_return false;
    // The panel is read after the number request, so edits made while waiting are included, and
    // before storing, so they reach the held copy.
    fillOrderFromPanel(false);
    restoreProductsAndRemoveUnselectedFromDeal();
    auto storing = storeCurrentOrderAsHold();
    if (!co_await fw::guarded(life, std::move(storing)))
        co_return false;
    fw::toastSuccess(QStringLiteral("Current order added to hold successfully."));
    co_return true;
}

// Returns true once the order is stored. On failure it logs the error, shows a message and returns
// false, so callers need no message of their own.
QCoro::Task<bool> PointOfSaleSelectItemsListingWebController::storeCurrentOrderAsHold(QString failedText)
{
    QString holdId = sale().currentOrder.value().holdId.trimmed();
    // A new id only for an order never held: holding it again replaces its stored copy.
    if (holdId.isEmpty())
        holdId = AppUtils::newLocalTempKey();
    // The id is written into the sale before the request, so the stored copy carries it and a
    // retry after a failure reuses it instead of creating another.
    sale().currentOrder.update([&](Order& order) { order.holdId = holdId; });
    auto storing = m_ports.holds->upsert(holdId, sale().currentOrder.value());
    const std::optional<QString> failure = co_await fw::guarded(lifeToken(), std::move(storing));
    if (!failure)
        co_return true;
    qCWarning(lcBusiness) << "Error saving hold order: " << *failure;
    const QString fallback = failedText.isEmpty() ? kHoldFailed : failedText;
    // A blank failure text, such as one of spaces alone, is replaced by the caller's text, or by
    // kHoldFailed when the caller gave none.
    fw::toastError(failure->trimmed().isEmpty() ? fallback : *failure);
    co_return false;
}
