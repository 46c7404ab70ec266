// The staff dashboards of the desktop hub: one screen per staff role, each built again from its
// controller's values, with the skeleton in its place while a load runs. On the phone the same
// screens lay their cards two to a row and open an order in a sheet.
#pragma once

#include <memory>

class QWidget;
class CashierDashboardWebController;
class OrderTakerDashboardWebController;
class PreparingDashboardWebController;
class PackagingDashboardWebController;
class DeliveryDashboardWebController;

namespace role_views {

QWidget* cashierDashboardWebView(std::shared_ptr<CashierDashboardWebController> controller, bool phone = false);
QWidget* orderTakerDashboardWebView(std::shared_ptr<OrderTakerDashboardWebController> controller, bool phone = false);
QWidget* preparingDashboardWebView(std::shared_ptr<PreparingDashboardWebController> controller, bool phone = false);
QWidget* packagingDashboardWebView(std::shared_ptr<PackagingDashboardWebController> controller, bool phone = false);
QWidget* deliveryDashboardWebView(std::shared_ptr<DeliveryDashboardWebController> controller, bool phone = false);

} // namespace role_views
