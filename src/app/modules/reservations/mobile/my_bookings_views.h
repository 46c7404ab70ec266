// The customer's own bookings on the phone: the list and one booking's detail.
#pragma once

#include "framework/page_fwd.h"

namespace my_bookings_views {
QWidget* listPage(const fw::RouteContext& ctx);
QWidget* detailPage(const fw::RouteContext& ctx);
} // namespace my_bookings_views
