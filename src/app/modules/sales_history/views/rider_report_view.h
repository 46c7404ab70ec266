// The rider report on the order report page: the four money cards, and "Sales overview" with the
// payment donut and the deliveries per day.
#pragma once

#include "app/modules/sales_history/views/report_over_controller.h"

class RiderReportsMobController;

namespace rider_report_view {
// The rider report: its cards and charts as its controller holds them.
OrderReportLayout layoutOf(RiderReportsMobController* c);
}

using RiderReportView = ReportOverController<RiderReportsMobController, &rider_report_view::layoutOf>;
