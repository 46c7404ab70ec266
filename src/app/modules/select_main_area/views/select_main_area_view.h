// The main area selection screen: the brand's logo, "Select location", and the City, Main Area
// and Sub Area drop-downs over "Continue". Its app bar (and back) only when it may be left.
#pragma once

#include "framework/page_fwd.h"

namespace select_main_area_view {
QWidget* page(const fw::RouteContext& ctx);
} // namespace select_main_area_view
