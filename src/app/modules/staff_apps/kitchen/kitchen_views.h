// The kitchen's three screens: its home (figures, pipeline, workload, the orders waiting and
// those completed today, and the tabs to its orders), its orders and an order's detail.
#pragma once

#include <memory>

class PreparingDashboardController;
class PreparingOrdersController;
class PreparingOrderDetailController;
class QWidget;

QWidget* preparingDashboardView(std::shared_ptr<PreparingDashboardController> controller, QWidget* parent = nullptr);
QWidget* preparingOrdersView(std::shared_ptr<PreparingOrdersController> controller, QWidget* parent = nullptr);
QWidget* preparingOrderDetailView(std::shared_ptr<PreparingOrderDetailController> controller, QWidget* parent = nullptr);
