/*
 * Turns a stream of address edits into delivery checks, drops answers that a later check has
 * overtaken, and writes an accepted area into shared state. The caller joins these steps: its
 * `check` awaits the delivery check and adopts the area only if a result came back. Adopting
 * changes the order in progress, which the cart and checkout also read.
 */
#include "app/modules/storefront/shared/controllers/storefront_address.h"

#include "app/core/custom_controllers/option_data_controllers.h"
#include "app/core/services/address_selection_service.h"
#include "app/models/area_info.h"
#include "app/models/business.h"
#include "app/models/order_holders.h"
#include "app/models/shipping_address.h"
#include "framework/async.h"
#include "framework/workers.h"

namespace storefront_address {

fw::Subscription followSettled(fw::Rx<ShippingAddress>& source, fw::Millis delay, fw::LifeToken life,
                               std::function<QCoro::Task<void>(ShippingAddress)> check, QString tag)
{
    // The callback owns `life`, `check` and `tag`, because it runs after this function has
    // returned.
    return fw::debounce(source, delay, [life, check = std::move(check), tag = std::move(tag)](const ShippingAddress& address) {
        // Tested after the delay, so an edit made just before the screen closes starts no task.
        if (life.alive())
            fw::spawn(check(address), tag);
    });
}

QCoro::Task<std::optional<AddressSelectionResult>> checkDelivery(fw::RequestGuard& guard, ShippingAddress address,
                                                                 Business business)
{
    // Taken before the await: if check B starts while A is waiting, A's ticket goes stale and A
    // yields nullopt, even when its reply arrives last.
    auto ticket = guard.next();
    auto validating = AddressSelectionService::instance().validateDeliveryForBusiness(std::move(address), std::move(business));
    AddressSelectionResult result = co_await std::move(validating);
    if (!ticket.isCurrent())
        co_return std::nullopt;
    co_return result;
}

void adoptCheckedAddress(const ShippingAddress& address, const AreaInfo& area)
{
    // With no shared controller the order below is still updated.
    if (auto base = CustomBaseController::instance())
        base->shippingAddressController()->selectedAreaInfo.set(jsonio::JsonMap(area.toMap()));
    // One update sets both fields, so the address and its charge change together.
    OnlineOrderUtil::getInstance().orderInProgress.update([&](OnlineOrderUtil::OrderBox& box) {
        box.order.shippingAddress = address;
        box.order.cart.deliveryCharges = area.deliveryCharges;
    });
}

} // namespace storefront_address
