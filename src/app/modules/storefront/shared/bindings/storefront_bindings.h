// The bindings of the storefront's routes: each puts its screen's controller into the route's
// own scope, built from the route's arguments and the shared delivery context.
#pragma once

#include "framework/page_fwd.h"

#include <memory>

class StorefrontSignIn;
class SfrStorefrontPopups;

namespace storefront_bindings {
// The program's sign-in for a signed-out customer at the cart: the sign-in flow's own screens.
std::shared_ptr<StorefrontSignIn> signInFlow();
void menu(const fw::RouteContext& ctx);
void productDetail(const fw::RouteContext& ctx);
void cart(const fw::RouteContext& ctx);
void checkout(const fw::RouteContext& ctx);
// The success page reads its arguments itself; nothing to put in its scope.
void success(const fw::RouteContext& ctx);
void applyVoucher(const fw::RouteContext& ctx);
void deliveryDetails(const fw::RouteContext& ctx);
void listing(const fw::RouteContext& ctx);
// The favourites (the phone page and the desktop panel): one controller for the rest of the run,
// made by the first visit of either.
void favourites(const fw::RouteContext& ctx);
// The desktop customer home: its own controller for the route's life, started at once.
void customerDashboard(const fw::RouteContext& ctx);
void tableGuest(const fw::RouteContext& ctx);
// The large-window storefront of the restaurant in the shared delivery context, with the pop-ups
// it opens over itself.
void itemsListingWeb(const fw::RouteContext& ctx, std::shared_ptr<SfrStorefrontPopups> popups);
} // namespace storefront_bindings
