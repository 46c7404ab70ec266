// The partner request form's screen.
#pragma once

#include "framework/page_fwd.h"

namespace partner_with_us_view {
QWidget* page(const fw::RouteContext& ctx);
}
