// The kitchen's and the riders' own screens: for a cook (role "ORDER_PREPARATION") the kitchen
// home "/app/preparing/dashboard", their orders "/app/preparing/orders" and an order's detail
// "/app/preparing/order-detail"; for a rider (role "DELIVERY_PERSON") the rider's home
// "/app/rider/dashboard", their orders "/app/rider/orders" and an order's detail
// "/app/rider/order-detail". Each detail is opened with fw::ArgMap {"order": Order} and closes
// with the jsonio::JsonMap {"statusChanged": true} (the rider's with "order" too) after a step
// the back end accepted.
//
// A dashboard hub shows the same homes for those roles: it binds with bindStaffHome and builds
// the page with staffHomePage, which answers null for every other role.
#pragma once

#include "app/shell/feature.h"

#include <QtCore/QString>

class QWidget;

namespace fw {
class RouteContext;
}

Feature staffAppsFeature();

// Whether the role has a home screen here.
bool hasStaffHome(const QString& role);
// The route of the role's home screen; empty for a role without one.
QString staffHomeRoute(const QString& role);
// Puts the home controller of the signed-in member's role into the hub route's scope.
void bindStaffHome(const fw::RouteContext& ctx);
// The home screen bound by bindStaffHome; null when none was bound.
QWidget* staffHomePage(const fw::RouteContext& ctx);
