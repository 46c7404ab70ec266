// The two loyalty pages of the back office: the customers by their points, and one customer's
// figures above the movements of the points.
#pragma once

#include "framework/page_fwd.h"

#include <QtWidgets/QWidget>

namespace loyalty_views {
QWidget* customersPage(const fw::RouteContext& ctx);
QWidget* detailPage(const fw::RouteContext& ctx);
QWidget* settingsPage(const fw::RouteContext& ctx);
} // namespace loyalty_views
