// The packaging and preparing reports on the order report page: the four count cards and the
// orders-by-status donut.
#pragma once

#include "app/modules/sales_history/views/report_over_controller.h"

class StaffWorkloadReportController;

namespace workload_report_view {
// A packaging or preparing member's report: its cards and charts as its controller holds them.
OrderReportLayout layoutOf(StaffWorkloadReportController* c);
}

using WorkloadReportView = ReportOverController<StaffWorkloadReportController, &workload_report_view::layoutOf>;
