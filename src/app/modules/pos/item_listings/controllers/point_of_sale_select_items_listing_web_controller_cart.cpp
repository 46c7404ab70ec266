// Cart editing of the desktop point of sale: the catalogue's plus and tap, the quantity pill, the
// order panel's plus, minus and delete, drops, and the product pop-up. Every change goes through
// the sale's lines, and the cart's totals are derived from those lines afterwards.
#include "app/modules/pos/item_listings/controllers/point_of_sale_select_items_listing_web_controller.h"

#include "app/core/services/reservation_booking_port.h"
#include "app/core/session/session_view.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/log.h"
#include "framework/registry.h"

namespace {

// handleDeleteClick passes this to refuseDecrease for a full removal, while the two minus handlers
// pass kOnlyAdditionsText for a one-unit decrease.
const QString kDeleteRefusedAfterAccept =
    QStringLiteral("Items cannot be removed after ACCEPTED stage. You can only add new items.");

} // namespace

// Either sign is enough: the deal flag, or reservation rules being present, even with the flag
// off. openRow and handlePlusClick both ask this before anything can become a sale line.
bool PointOfSaleSelectItemsListingWebController::isReservable(const Product& product)
{
    return product.isReservationDeal || product.reservationRules.has_value();
}

// Finds the business the booking is for and hands over to openReservationBooking. With a blank
// business id it ends silently, before the booking port is looked up.
QCoro::Task<> PointOfSaleSelectItemsListingWebController::bookReservation(Product product)
{
    Business business = session_view::defaultBusinessOrEmpty();
    if (business.id.trimmed().isEmpty())
        co_return;
    auto booking = openReservationBooking(std::move(product), std::move(business));
    co_await fw::guarded(lifeToken(), std::move(booking));
}

QCoro::Task<> PointOfSaleSelectItemsListingWebController::openReservationBooking(Product product, Business business)
{
    // The port is looked up on each booking, and this shared pointer lives in the coroutine frame,
    // so the port stays alive until the awaited booking ends.
    const std::shared_ptr<ReservationBookingPort> port = fw::Registry::instance().find<ReservationBookingPort>();
    if (!port) {
        // A program wired without the reservations feature: nothing can book, and nothing is sold.
        qCWarning(lcBusiness) << "No reservation booking for product" << product.id;
        co_return;
    }
    auto booking = port->bookAtTill(std::move(product), std::move(business));
    co_await fw::guarded(lifeToken(), std::move(booking));
}

int64_t PointOfSaleSelectItemsListingWebController::getOriginalQuantityFromOrderBeforeModification(const QString& lineId) const
{
    return sale().quantityBeforeModification(lineId);
}

// Returns true when the decrease must not happen, and has then already shown the message, so
// callers just return. It applies while a placed order is being modified under the additions-only
// rule. With 3 units placed and 5 now on the line, going to 4 or 3 passes, but going from 3 to 2
// is refused.
bool PointOfSaleSelectItemsListingWebController::refuseDecrease(const QString& lineId, int64_t remaining,
                                                                const QString& message) const
{
    const OfflineOrderUtilTest& holder = sale();
    if (!holder.allowOnlyAdditionsInModification || !holder.isModifyingOrder())
        return false;
    // The comparison is strict, so returning to exactly the placed quantity is allowed. A line
    // whose original quantity is 0 can be removed entirely.
    if (remaining >= getOriginalQuantityFromOrderBeforeModification(lineId))
        return false;
    fw::toastError(message);
    return true;
}

// Looks for the visible row the product belongs to, so the pop-up can offer that row's products
// together. Just the first product of each row is compared, by its own id or by its base product
// id, and the first matching row wins. If no row matches, the product is offered alone.
std::vector<Product> PointOfSaleSelectItemsListingWebController::popupItemsFor(const Product& product) const
{
    const QString parent = pos_line_id::baseProductId(product.id);
    for (const PosCatalogueRowPtr& row : visibleRows) {
        if (!row || row->size() == 0)
            continue;
        const QString first = row->frontId();
        if (first == product.id || pos_line_id::baseProductId(first) == parent)
            return row->products();
    }
    return {product};
}

QCoro::Task<> PointOfSaleSelectItemsListingWebController::openRow(PosCatalogueRowPtr row)
{
    // This reference points into the row. The row is a by-value parameter of the coroutine, so its
    // shared pointer keeps the product alive across the awaits below.
    const Product& first = row->front();
    if (isReservable(first)) {
        // Reservations are booked in their own pop-ups; the sale never takes them as lines.
        auto booking = bookReservation(first);
        co_await fw::guarded(lifeToken(), std::move(booking));
        co_return;
    }
    auto opening = showMultipleProductsOnPopup(popupItemsFor(first));
    co_await fw::guarded(lifeToken(), std::move(opening));
}

QCoro::Task<> PointOfSaleSelectItemsListingWebController::handleItemClick(PosCatalogueRowPtr row)
{
    if (!row || row->size() == 0)
        co_return;
    auto opening = openRow(std::move(row));
    co_await fw::guarded(lifeToken(), std::move(opening));
}

QCoro::Task<> PointOfSaleSelectItemsListingWebController::handlePlusClick(PosCatalogueRowPtr row)
{
    if (!row || row->size() == 0 || !checkCanEditCart())
        co_return;
    // One tap adds directly when the row is simple and not reservable. Other rows go through
    // openRow, which leads to a booking or the product pop-up.
    if (!isReservable(row->front()) && isSimpleProduct(*row)) {
        addToCart(row);
        co_return;
    }
    auto opening = openRow(std::move(row));
    co_await fw::guarded(lifeToken(), std::move(opening));
}

void PointOfSaleSelectItemsListingWebController::handlePillPlusClick(const QString& lineId)
{
    if (!checkCanEditCart())
        return;
    // The pill may belong to a line already in the sale, which just grows. Otherwise the listing
    // is searched with a probe product that carries nothing but the id. A hit is wrapped in a
    // one-product row for addToCart, and a miss changes nothing.
    if (sale().selectedProducts.contains(lineId)) {
        increaseLine(lineId);
        return;
    }
    Product probe = Product::empty();
    probe.id = lineId;
    if (const auto canonical = findCanonicalListingProduct(probe)) {
        addToCart(std::make_shared<const PosCatalogueRow>(std::vector<Product>{*canonical}, false,
                                                          pos_line_id::baseProductId(canonical->id)));
    }
}

void PointOfSaleSelectItemsListingWebController::handleMinusClick(const QString& lineId)
{
    if (!checkCanEditCart())
        return;
    const Product* line = sale().selectedProducts.find(lineId);
    if (!line)
        return;
    // The quantity is copied out here, so the checks and the choice below all work from the same
    // number. At 3 the refusal is asked about 2 and the line is then decreased; at 1 it is asked
    // about 0 and the line is removed without a question.
    const int64_t quantity = line->selectedQuantity.value();
    if (quantity <= 0)
        return;
    if (refuseDecrease(lineId, quantity - 1, OfflineOrderUtilTest::kOnlyAdditionsText))
        return;
    if (quantity == 1)
        removeLine(lineId);
    else
        decreaseLine(lineId);
}

// The id is taken by value because the coroutine may still need it after the confirmation dialog,
// when a caller's string could be gone.
QCoro::Task<> PointOfSaleSelectItemsListingWebController::handleDeleteClick(QString lineId, bool confirm)
{
    if (!checkCanEditCart())
        co_return;
    const Product* line = sale().selectedProducts.find(lineId);
    if (!line)
        co_return;
    // A line of a placed order may only grow; removing it would take back what was placed.
    if (refuseDecrease(lineId, 0, kDeleteRefusedAfterAccept))
        co_return;
    if (confirm) {
        auto asking =
            dialogs().confirm(QStringLiteral("Confirmation"), QStringLiteral("Are you sure you want to delete this Item?"));
        const bool agreed = co_await fw::guarded(lifeToken(), std::move(asking));
        if (!agreed)
            co_return;
    }
    // The line is looked up again by id here, not through the pointer found before the dialog,
    // since the sale may have changed while it was open. If the line has gone meanwhile,
    // removeLine does nothing.
    removeLine(lineId);
}

void PointOfSaleSelectItemsListingWebController::handlePlusClickRightPanel(const QString& lineId)
{
    if (!checkCanEditCart())
        return;
    increaseLine(lineId);
}

void PointOfSaleSelectItemsListingWebController::handleMinusClickRightPanel(const QString& lineId)
{
    if (!checkCanEditCart())
        return;
    const Product* line = sale().selectedProducts.find(lineId);
    if (!line || line->selectedQuantity.value() <= 0)
        return;
    // The last unit goes through the confirmed delete instead of a plain decrease. That path makes
    // its own refuseDecrease check for 0 remaining, so none is needed here.
    if (line->selectedQuantity.value() == 1) {
        fw::spawn(handleDeleteClick(lineId, true), QStringLiteral("pos.delete"));
        return;
    }
    if (refuseDecrease(lineId, line->selectedQuantity.value() - 1, OfflineOrderUtilTest::kOnlyAdditionsText))
        return;
    decreaseLine(lineId);
}

void PointOfSaleSelectItemsListingWebController::setDragDropEnabled(bool enabled)
{
    m_dragDrop->setDragDropEnabled(enabled);
}

// Takes one unit off and stores the line again under the same id. It doesn't check whether the
// decrease is allowed, so callers must ask refuseDecrease first.
void PointOfSaleSelectItemsListingWebController::decreaseLine(const QString& lineId)
{
    const Product* found = sale().selectedProducts.find(lineId);
    if (!found)
        return;
    // The edits are made on a copy, so the sale keeps the old line until the insert below replaces
    // it.
    Product line = *found;
    // Clamped at 0, so a quantity of 1 or less ends in removeLine and no line is stored with zero
    // or negative units.
    const int64_t quantity = std::max<int64_t>(line.selectedQuantity.value() - 1, 0);
    if (quantity == 0) {
        removeLine(lineId);
        return;
    }
    line.selectedQuantity.set(quantity);
    // The inventory state and the promo mark were set at the old quantity, so neither is carried
    // over to the new one.
    line.inventoryState.clear();
    line.discountAppliedUsingPromo.set(false);
    sale().selectedProducts.insert(lineId, line);
    setQuantityField(lineId, quantity);
    // The cart is synced before the signal goes out, so listeners to cartChanged find totals that
    // match the lines.
    syncCartFromSale();
    cartChanged.emit(lineId);
}

void PointOfSaleSelectItemsListingWebController::removeLine(const QString& lineId)
{
    // When the id isn't in the sale, nothing is touched and no signal is sent, so a repeated
    // removal is harmless.
    if (!sale().selectedProducts.remove(lineId))
        return;
    setQuantityField(lineId, 0);
    hidePill(lineId);
    syncCartFromSale();
    cartChanged.emit(lineId);
}

QCoro::Task<> PointOfSaleSelectItemsListingWebController::showMultipleProductsOnPopup(std::vector<Product> items,
                                                                                      std::optional<Product> cartItemForEdit)
{
    auto self = m_self.lock();
    if (!self || items.empty())
        co_return;
    // The base ids are collected before the items are moved into the pop-up, because the list
    // can't be relied on afterwards.
    QSet<QString> parents;
    for (const Product& item : items)
        parents.insert(pos_line_id::baseProductId(item.id));
    auto showing = dialogs().showProductPopup(self, std::move(items), std::move(cartItemForEdit));
    co_await fw::guarded(lifeToken(), std::move(showing));
    // The pop-up may have changed several lines, so the quantity fields are written again from the
    // sale once it closes.
    for (const auto& [id, line] : sale().selectedProducts)
        setQuantityField(id, line.selectedQuantity.value());
    // The ids are gathered first and hidden in a second loop, so hidePill doesn't run while
    // pillVisible is being iterated. Pills of products outside the pop-up stay as they are.
    QStringList shown;
    for (const auto& [id, visible] : pillVisible.value())
        if (visible && parents.contains(pos_line_id::baseProductId(id)))
            shown << id;
    for (const QString& id : shown)
        hidePill(id);
    setValues();
}

// Both hold paths call this before storing, so the held copy contains the lines as they stand in
// the sale.
void PointOfSaleSelectItemsListingWebController::restoreProductsAndRemoveUnselectedFromDeal()
{
    // One placed line per sale line, in the order the cashier added them, each with the options
    // chosen for it; the totals are taken again from exactly these lines.
    sale().currentOrder.update([](Order& order) { order.cart.dealsList.clear(); });
    syncCartFromSale();
}
