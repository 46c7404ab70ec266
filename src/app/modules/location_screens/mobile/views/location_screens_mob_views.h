// The location intro ("Allow location access on the next screen for:") and the
// permission-denied screen ("Share your location to order with ease") of the phone layout.
#pragma once

#include "framework/page_fwd.h"

namespace location_screens_view {

QWidget* introPage(const fw::RouteContext& ctx);
QWidget* deniedPage(const fw::RouteContext& ctx);

} // namespace location_screens_view
