// The rider's three screens: the home (greeting with the delivery count, check-in, deliveries
// under way, new orders and recent deliveries, and the tabs to the orders), the orders and an
// order's detail.
#pragma once

#include <memory>

class RiderDashboardController;
class RiderOrdersController;
class RiderOrderDetailController;
class QWidget;

QWidget* riderDashboardView(std::shared_ptr<RiderDashboardController> controller, QWidget* parent = nullptr);
QWidget* riderOrdersView(std::shared_ptr<RiderOrdersController> controller, QWidget* parent = nullptr);
QWidget* riderOrderDetailView(std::shared_ptr<RiderOrderDetailController> controller, QWidget* parent = nullptr);
