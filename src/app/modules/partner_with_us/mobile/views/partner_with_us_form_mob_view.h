// The partner request form's screen.
#pragma once

class QWidget;

namespace fw {
struct RouteContext;
}

namespace partner_with_us_view {
QWidget* page(const fw::RouteContext& ctx);
}
