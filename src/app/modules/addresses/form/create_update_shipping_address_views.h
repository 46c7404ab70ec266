// The address form pages: the customer's address form as a page of its own, titled "Add/Update
// Shipping Address", with its back control and Save.
#pragma once

#include "framework/page_fwd.h"

#include <memory>

class CreateUpdateShippingAddressMorvessaController;

namespace create_update_shipping_address_views {

// The form over `controller`; the page is named `viewName`.
QWidget* formPage(std::shared_ptr<CreateUpdateShippingAddressMorvessaController> controller, const char* viewName,
                  QWidget* parent = nullptr);

// The route pages, over the controllers their bindings put.
QWidget* shippingAddressPage(const fw::RouteContext& ctx);
QWidget* customerShippingAddressPage(const fw::RouteContext& ctx);

} // namespace create_update_shipping_address_views
