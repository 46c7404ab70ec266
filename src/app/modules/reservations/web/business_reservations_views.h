// The business's reservation screens: the desktop board with its detail pane, the phone list and
// the phone detail, and the reservable products in both sizes.
#pragma once

#include "framework/page_fwd.h"

#include <memory>

class BusinessReservationsController;

namespace business_reservations_views {
QWidget* boardPage(const fw::RouteContext& ctx);
// The board (or the phone's list) over a controller of its own.
QWidget* boardWidget(std::shared_ptr<BusinessReservationsController> controller, bool phone = false);
QWidget* phoneListPage(const fw::RouteContext& ctx);
QWidget* phoneDetailPage(const fw::RouteContext& ctx);
QWidget* productsDesktopPage(const fw::RouteContext& ctx);
QWidget* productsPhonePage(const fw::RouteContext& ctx);
} // namespace business_reservations_views
