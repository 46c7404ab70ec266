// Who receives the order in progress and how it is served: order type, table, reference,
// customer and delivery address.
#include "app/modules/pos/item_listings/controllers/point_of_sale_select_items_listing_web_controller.h"

#include "app/core/services/address_selection_service.h"
#include "app/core/session/session_view.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/pos_default_walk_in.h"
#include "app/core/utils/pos_table_occupancy_util.h"
#include "app/models/business.h"
#include "app/modules/pos/item_listings/controllers/pos_order_panel_picking.h"
#include "app/modules/pos/item_listings/controllers/pos_order_panel_rules.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "data/remote/v1/tables/table_api.h"
#include "framework/ports.h"

#include <algorithm>

namespace order_type_local {

// No table stays bound to an order that is not served at one: a cleared id with a kept list
// would keep the merged tables occupied.
void unbindTables(Order& order)
{
    order.restaurantTableId.clear();
    order.restaurantTableIds.clear();
    order.tableGuestCount = 0;
}

} // namespace order_type_local

using namespace order_type_local;

// Copies the order's stored type and address to the screen, then lets onOrderTypeChanged write the
// outcome back. A stored type that is empty or unknown falls back to kInStore, so an order with
// deliveryType "" opens as in-store.
void PointOfSaleSelectItemsListingWebController::setUpOrderTypeAndAddress()
{
    const Order& order = sale().currentOrder.value();
    const QString stored = order.deliveryType;
    checkout().selectedOrderType.set(stored == pos_order_panel::kTakeAway || stored == pos_order_panel::kInStore
                                             || stored == pos_order_panel::kHomeDelivery
                                         ? stored
                                         : pos_order_panel::kInStore);
    // Taken before onOrderTypeChanged, which empties the order's own address for every type but
    // home delivery.
    selectedAddress.set(order.shippingAddress);
    // Runs before the type is written to the order, so the order gets whichever type is selected
    // after this check.
    checkout().ensureSelectedOrderTypeAllowed();
    onOrderTypeChanged();
    restoreTableFromOrder();
}

void PointOfSaleSelectItemsListingWebController::restoreTableFromOrder()
{
    if (checkout().selectedOrderType.value() != pos_order_panel::kInStore)
        return;
    const Order& order = sale().currentOrder.value();
    const QString id = order.restaurantTableId.trimmed();
    if (id.isEmpty() || selectedTable.value().id.trimmed() == id)
        return;
    // Until the table is read, it goes by the reference the order was held under ("T4 · #4"); its
    // capacity is not known and not shown.
    RestaurantTable bound;
    bound.id = id;
    // An order bound to table "17" with a blank reference is shown as "17".
    bound.tableName = order.reference.trimmed().isEmpty() ? id : order.reference.trimmed();
    bound.capacity = 0;
    bound.guestCount = std::max<int64_t>(order.tableGuestCount, 0);
    // A list of one id is just the table itself, so members are filled in from two ids up.
    if (order.restaurantTableIds.size() > 1)
        bound.mergedMemberIds = order.restaurantTableIds;
    selectedTable.set(bound);
    // Spawned rather than awaited: the set-up goes on while the table is read.
    fw::spawn(readBoundTable(id), QStringLiteral("pos.table.restore"));
}

// The id is taken by value because the coroutine is still running after restoreTableFromOrder and
// its local id are gone.
QCoro::Task<> PointOfSaleSelectItemsListingWebController::readBoundTable(QString tableId)
{
    auto reading = RestaurantTableApi::getById(tableId);
    auto read = co_await fw::guarded(lifeToken(), std::move(reading));
    // Kept as it is when the read fails or another table was chosen meanwhile.
    if (!read.isSuccess() || selectedTable.value().id.trimmed() != tableId || read.data()->id.trimmed() != tableId)
        co_return;
    RestaurantTable table = *read.data();
    // The guest count belongs to the order, not to the table record: an order held for 3 guests
    // still shows 3 when the record read says 0. The order itself is not written here.
    table.guestCount = selectedTable.value().guestCount;
    selectedTable.set(table);
}

// Either walk-in flag is enough to refuse delivery, and the cashier is told why here, so callers
// need no message of their own.
bool PointOfSaleSelectItemsListingWebController::canSelectDeliveryForCurrentCustomer()
{
    const CustomerInfo& customer = selectedCustomer.value();
    if (customer.walkInCounterCustomer || customer.defaultWalkInCounterCustomer) {
        fw::toastError(kWalkInDeliveryText);
        return false;
    }
    return true;
}

// The delivery check comes before the selection is set, so a refused tap leaves both the selected
// type and the order as they were.
void PointOfSaleSelectItemsListingWebController::onOrderTypeTapped(const QString& code)
{
    if (code == pos_order_panel::kHomeDelivery && !canSelectDeliveryForCurrentCustomer())
        return;
    checkout().selectedOrderType.set(code);
    onOrderTypeChanged();
}

// Writes the selected type into the order, drops what does not fit it, brings the table and
// address on screen into line and recalculates the totals. A type outside the three known ones
// leaves the order untouched.
void PointOfSaleSelectItemsListingWebController::onOrderTypeChanged()
{
    // A split bill the new type no longer allows goes, whatever happens on the way.
    struct SplitBillCheck {
        PosCheckoutBaseController& checkout;
        // Being the first local, it is destroyed last: the check runs after the recalculation
        // below, and also on the early return.
        ~SplitBillCheck() { checkout.syncSplitBillEligibility(); }
    } splitBillCheck{checkout()};

    const QString type = checkout().selectedOrderType.value();
    if (type != pos_order_panel::kTakeAway && type != pos_order_panel::kInStore && type != pos_order_panel::kHomeDelivery)
        return;
    const Business* business = session_view::defaultBusiness();
    bool addressCleared = false;
    sale().currentOrder.update([&](Order& order) {
        order.deliveryType = type;
        order.currentState = QStringLiteral("ACCEPTED");
        // Pick-up and in-store orders carry neither a delivery charge nor an address. The table
        // binding goes for take-away alone, since an in-store order still needs it.
        if (type != pos_order_panel::kHomeDelivery) {
            order.cart.deliveryCharges = 0;
            order.shippingAddress = ShippingAddress::empty();
            if (type == pos_order_panel::kTakeAway)
                unbindTables(order);
            return;
        }
        // A standard charge does not depend on the address, so it is set even while the address is
        // still empty.
        if (business && business->useStandardDeliveryCharges) {
            order.cart.deliveryCharges = AddressSelectionService::standardDeliveryChargesFor(*business);
            return;
        }
        // Name and address must both be present for the order to keep its address and the charge
        // already on it. With a street but no name, the address is dropped and the charge becomes
        // 0.
        if (!order.shippingAddress.fullName.isEmpty() && !order.shippingAddress.address.isEmpty())
            return;
        order.cart.deliveryCharges = 0;
        order.shippingAddress = ShippingAddress::empty();
        unbindTables(order);
        addressCleared = true;
    });
    // The update above changed the order alone; the table shown on screen is a separate value and
    // has to be emptied as well.
    if (type == pos_order_panel::kTakeAway)
        selectedTable.set(RestaurantTable());
    if (type == pos_order_panel::kInStore)
        referenceController.text.set({});
    if (addressCleared) {
        selectedAddress.set(sale().currentOrder.value().shippingAddress);
        selectedTable.set(RestaurantTable());
    }
    setUpOrderCalculations();
}

QCoro::Task<> PointOfSaleSelectItemsListingWebController::selectRestaurantTable()
{
    const Order& order = sale().currentOrder.value();
    const QString holdId = order.holdId.trimmed();
    // Both ids are captured by value before the picker opens, so the order reference is not read
    // again after the wait. An order without a hold id passes an empty binding.
    auto picking = pos_order_panel::pickWith<PosTablePick>(
        lifeToken(), [bound = order.restaurantTableId.trimmed(),
                      binding = holdId.isEmpty() ? QString() : PosTableOccupancyUtil::holdBindingId(holdId)](
                         PosOrderPanelPickers& p) { return p.pickTable(bound, binding); });
    std::optional<PosTablePick> picked = co_await std::move(picking);
    if (!picked)
        co_return;
    const RestaurantTable table = picked->table;
    selectedTable.set(table);
    referenceController.text.set(PosTableReferenceUtil::label(table));
    // The count given in the picker wins over the table's own: 5 from the picker and 2 on the
    // table gives 5, no count from the picker gives 2.
    const int64_t guests = picked->tableGuestCount.value_or(table.guestCount);
    sale().currentOrder.update([&](Order& o) {
        const QString id = table.id.trimmed();
        o.restaurantTableId = id;
        // The picker's list of ids comes first, then the table's merged members, then the table
        // alone: table "7" with neither is stored as the list "7", so the list is not left empty
        // after a pick.
        if (picked->restaurantTableIds)
            o.restaurantTableIds = *picked->restaurantTableIds;
        else if (!table.mergedMemberIds.isEmpty())
            o.restaurantTableIds = table.mergedMemberIds;
        else
            o.restaurantTableIds = QStringList{id};
        o.tableGuestCount = std::max<int64_t>(guests, 0);
    });
}

QCoro::Task<> PointOfSaleSelectItemsListingWebController::selectCustomer()
{
    auto picking =
        pos_order_panel::pickWith<CustomerInfo>(lifeToken(), [](PosOrderPanelPickers& p) { return p.pickCustomer(); });
    std::optional<CustomerInfo> picked = co_await std::move(picking);
    if (!picked)
        co_return;
    selectedCustomer.set(*picked);
    // The receiver is written before the loyalty refresh is awaited, so the order already names
    // the new customer during the wait.
    checkBusinessOrUserAgainstSelectedNumber();
    auto refreshing = loyalty().refreshPosLoyaltyForCustomer(selectedCustomer.value());
    co_await fw::guarded(lifeToken(), std::move(refreshing));
    // Recalculated after the wait, so the totals are worked out with the loyalty state the refresh
    // left.
    setUpOrderCalculations();
}

void PointOfSaleSelectItemsListingWebController::checkBusinessOrUserAgainstSelectedNumber()
{
    // The receiver is the business's own customer record; the platform's directory of users and
    // businesses is never searched by a phone number typed at the till.
    const CustomerInfo customer = selectedCustomer.value();
    sale().currentOrder.update(
        [&](Order& order) { PosCustomerReceiverUtil::applyCustomerToReceiver(order.receiverInfo, customer); });
    const QString phone = customer.phoneNo.trimmed();
    if (!phone.isEmpty()) {
        // When formatting yields nothing, the receiver keeps the phone that
        // applyCustomerToReceiver left. A customer without an id gets a message instead of the
        // formatted number.
        const QString formatted = AppUtils::formatPhoneNumber(phone, true);
        if (!formatted.isEmpty()) {
            if (customer.id.trimmed().isEmpty())
                fw::toastError(kPhoneNotLinkedText);
            else
                sale().currentOrder.update([&](Order& order) { order.receiverInfo.phoneNo = formatted; });
        }
    }
    setUpReceiver();
}

QCoro::Task<> PointOfSaleSelectItemsListingWebController::onSelectShippingAddressClickedMorvessa()
{
    const Business* business = session_view::defaultBusiness();
    // The form edits a copy: a dismissed form leaves the order's address as it was.
    ShippingAddress draft = selectedAddress.value();
    // The form opens with the business's city, replacing any city in the address selected before.
    if (business)
        draft.city = business->addressInfo.cityName;
    auto picking = pos_order_panel::pickWith<ShippingAddress>(
        lifeToken(), [receiver = sale().currentOrder.value().receiverInfo, draft](PosOrderPanelPickers& p) {
            return p.pickShippingAddress(receiver, draft);
        });
    std::optional<ShippingAddress> picked = co_await std::move(picking);
    if (!picked)
        co_return;
    // Looked up again because the session's business may have changed while the form was open.
    business = session_view::defaultBusiness();
    if (!business)
        co_return;
    ShippingAddress address = *picked;
    const Business businessCopy = *business;
    // Coordinates are cleared before validation, and the address kept in the order goes without
    // them too.
    if (businessCopy.useStandardDeliveryCharges) {
        address.latitude.clear();
        address.longitude.clear();
    }
    auto validating = AddressSelectionService::instance().validateDeliveryForBusiness(address, businessCopy);
    const AddressSelectionResult result = co_await fw::guarded(lifeToken(), std::move(validating));
    // An address that cannot be delivered to also replaces the earlier one: screen and order both
    // end with the empty address and a charge of 0.
    const ShippingAddress kept = result.deliverable ? address : ShippingAddress::empty();
    selectedAddress.set(kept);
    sale().currentOrder.update([&](Order& order) {
        order.cart.deliveryCharges = result.deliverable ? result.deliveryArea.deliveryCharges : 0;
        order.shippingAddress = kept;
    });
    setUpOrderCalculations();
    if (!result.deliverable)
        fw::toastError(kNotDeliverableText);
}
