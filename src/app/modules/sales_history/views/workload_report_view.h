// The packaging and preparing reports on the order report page: the four count cards and the
// orders-by-status donut.
#pragma once

#include "app/modules/sales_history/views/order_report_view.h"

class StaffWorkloadReportController;

class WorkloadReportView : public OrderReportView {
public:
    WorkloadReportView(const fw::RouteContext* ctx, std::shared_ptr<StaffWorkloadReportController> controller,
                       QWidget* parent = nullptr);

    static QWidget* phonePage(const fw::RouteContext& ctx);
    static QWidget* desktopPage(const fw::RouteContext& ctx);
};
