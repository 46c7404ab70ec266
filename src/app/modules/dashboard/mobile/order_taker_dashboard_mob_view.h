// The order taker's phone dashboard: the staff homes' cards over the large screen's order-taker
// controller. A tapped sale is read in full and opens in the phone's order detail, read-only.
#pragma once

#include <memory>

class QWidget;
class OrderTakerDashboardWebController;

namespace mob_dashboard {

QWidget* orderTakerDashboardMobView(std::shared_ptr<OrderTakerDashboardWebController> controller);

} // namespace mob_dashboard
