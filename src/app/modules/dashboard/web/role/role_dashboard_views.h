// The staff dashboards of the desktop hub: one screen per staff role, each built again from its
// controller's values, with the skeleton in its place while a load runs.
#pragma once

#include <memory>

class QWidget;
class CashierDashboardWebController;
class OrderTakerDashboardWebController;
class PreparingDashboardWebController;
class PackagingDashboardWebController;
class DeliveryDashboardWebController;

namespace role_views {

QWidget* cashierDashboardWebView(std::shared_ptr<CashierDashboardWebController> controller);
QWidget* orderTakerDashboardWebView(std::shared_ptr<OrderTakerDashboardWebController> controller);
QWidget* preparingDashboardWebView(std::shared_ptr<PreparingDashboardWebController> controller);
QWidget* packagingDashboardWebView(std::shared_ptr<PackagingDashboardWebController> controller);
QWidget* deliveryDashboardWebView(std::shared_ptr<DeliveryDashboardWebController> controller);

} // namespace role_views
