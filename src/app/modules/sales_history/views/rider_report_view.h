// The rider report on the order report page: the four money cards, and "Sales overview" with the
// payment donut and the deliveries per day.
#pragma once

#include "app/modules/sales_history/views/order_report_view.h"

class RiderReportsMobController;

class RiderReportView : public OrderReportView {
public:
    RiderReportView(const fw::RouteContext* ctx, std::shared_ptr<RiderReportsMobController> controller,
                    QWidget* parent = nullptr);

    static QWidget* phonePage(const fw::RouteContext& ctx);
    static QWidget* desktopPage(const fw::RouteContext& ctx);
};
