// The address selection screen: the address list with a card per address that a tap chooses
// (the chosen one drawn in the primary colour), and "Select" under the list once it has loaded.
#pragma once

#include "framework/page_fwd.h"

#include <memory>

class SelectShippingAddressMorvessaController;

namespace select_shipping_address_view {

QWidget* build(std::shared_ptr<SelectShippingAddressMorvessaController> controller, QWidget* parent = nullptr);
QWidget* page(const fw::RouteContext& ctx);

} // namespace select_shipping_address_view
