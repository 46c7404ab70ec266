// The address list of the settings hub and the customer account (shipping_address_list_view.h).
#pragma once

#include "framework/page_fwd.h"

class QWidget;

namespace manage_shipping_address_morvessa_view {
QWidget* page(const fw::RouteContext& ctx);
}
