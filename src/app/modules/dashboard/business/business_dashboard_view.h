// The phone's tile dashboard at "/business/dashboard" (object names: "DashboardScreenView",
// "businessDashboardName", "businessDashboardStatus", "businessDashboardCheckIn",
// "businessDashboardSection_<group id>", "businessDashboardTile_<item id>").
#pragma once

#include <memory>

class QWidget;
class BusinessDashboardController;

namespace business_dashboard {

QWidget* dashboardScreenView(std::shared_ptr<BusinessDashboardController> controller);

} // namespace business_dashboard
