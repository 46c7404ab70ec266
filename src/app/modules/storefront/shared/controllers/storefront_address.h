// How the storefront's menus follow the address the customer delivers to: each address checked
// once it stands still, and only the newest check applied.
#pragma once

#include "framework/clock.h"
#include "framework/life_token.h"
#include "framework/request_guard.h"
#include "framework/rx.h"
#include "framework/subscription.h"

#include <QtCore/QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

struct AddressSelectionResult;
struct AreaInfo;
struct Business;
struct ShippingAddress;

namespace storefront_address {

// Runs `check` on each address `source` settles on (`delay` after its last change) while `life`
// lasts; `tag` names the check's task in the log.
[[nodiscard]] fw::Subscription followSettled(fw::Rx<ShippingAddress>& source, fw::Millis delay, fw::LifeToken life,
                                             std::function<QCoro::Task<void>(ShippingAddress)> check, QString tag);
// Whether `business` delivers to `address` and the area it falls in; empty when a newer check
// (`guard`'s next ticket) or the screen's closing superseded this one.
QCoro::Task<std::optional<AddressSelectionResult>> checkDelivery(fw::RequestGuard& guard, ShippingAddress address,
                                                                 Business business);
// Puts a checked address on the order in progress with its area's delivery charge, and makes the
// area the one the shared address controller shows.
void adoptCheckedAddress(const ShippingAddress& address, const AreaInfo& area);

} // namespace storefront_address
