#include "app/modules/storefront/shared/controllers/storefront_address.h"

#include "app/core/services/address_selection_service.h"
#include "app/models/business.h"
#include "app/models/shipping_address.h"
#include "framework/async.h"
#include "framework/workers.h"

namespace storefront_address {

fw::Subscription followSettled(fw::Rx<ShippingAddress>& source, fw::Millis delay, fw::LifeToken life,
                               std::function<QCoro::Task<void>(ShippingAddress)> check, QString tag)
{
    return fw::debounce(source, delay, [life, check = std::move(check), tag = std::move(tag)](const ShippingAddress& address) {
        if (life.alive())
            fw::spawn(check(address), tag);
    });
}

QCoro::Task<std::optional<AddressSelectionResult>> checkDelivery(fw::RequestGuard& guard, ShippingAddress address,
                                                                 Business business)
{
    auto ticket = guard.next();
    auto validating = AddressSelectionService::instance().validateDeliveryForBusiness(std::move(address), std::move(business));
    AddressSelectionResult result = co_await std::move(validating);
    if (!ticket.isCurrent())
        co_return std::nullopt;
    co_return result;
}

} // namespace storefront_address
