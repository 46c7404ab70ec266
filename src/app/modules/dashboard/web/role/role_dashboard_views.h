// The staff dashboards of the desktop hub: one screen per staff role, each built again from its
// controller's values, with the skeleton in its place while a load runs. On the phone the same
// screens lay their cards two to a row and open an order in a sheet.
#pragma once

#include <functional>
#include <memory>

class QWidget;
struct Order;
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
// The detail of an order beside the kitchen's figures: no payment and no address rows.
QWidget* kitchenOrderPanel(const Order& order, std::function<void()> close);

} // namespace role_views
