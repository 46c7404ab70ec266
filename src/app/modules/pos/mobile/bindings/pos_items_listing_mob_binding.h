// The bindings of the phone's point-of-sale routes. The catalogue's creates the sale's controller
// with the till's ports; the selected items and checkout take the catalogue's controller from
// their arguments.
#pragma once

#include "framework/page_fwd.h"

#include <memory>

class PosItemsListingMobController;

class PosItemsListingMobBinding {
public:
    static void dependencies(const fw::RouteContext& ctx);
};

// The sale the selected items or checkout route was opened over; null when the route was opened
// without one (by its path alone), and the screen then shows its bar with the way back.
std::shared_ptr<PosItemsListingMobController> posMobSaleOf(const fw::RouteContext& ctx);

class QString;
// The page of such a route without a sale: its title and the way back, over nothing.
QWidget* posMobNoSalePage(const QString& title);
