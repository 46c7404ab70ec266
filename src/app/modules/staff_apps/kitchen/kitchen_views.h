// The kitchen's three screens: its home (figures, pipeline, workload, the orders waiting and
// those completed today, and the tabs to its orders), its orders and an order's detail.
#pragma once

#include "app/modules/staff_apps/staff_apps_feature.h"

#include <memory>

class PreparingDashboardController;
class PreparingOrdersController;
class PreparingOrderDetailController;
class QWidget;

QWidget* preparingDashboardView(std::shared_ptr<PreparingDashboardController> controller, QWidget* parent = nullptr);
// The large screen's kitchen dashboard: the same figures and tiles beside `panel` of the tapped order.
QWidget* preparingDashboardWebView(std::shared_ptr<PreparingDashboardController> controller, KitchenOrderPanel panel,
                                   QWidget* parent = nullptr);
QWidget* preparingOrdersView(std::shared_ptr<PreparingOrdersController> controller, QWidget* parent = nullptr);
QWidget* preparingOrderDetailView(std::shared_ptr<PreparingOrderDetailController> controller, QWidget* parent = nullptr);
