// The sales history on the order report page: the summary cards with the period's window under
// them and, for a cashier's or an order taker's own history, "Sales overview" with the payment
// donut and the orders per day, and the custom range's calendar behind "Custom".
#pragma once

#include "app/modules/sales_history/views/order_report_view.h"

class SalesHistoryController;

class SalesHistoryView : public OrderReportView {
public:
    SalesHistoryView(const fw::RouteContext* ctx, std::shared_ptr<SalesHistoryController> controller, QWidget* parent = nullptr);

    static QWidget* phonePage(const fw::RouteContext& ctx);
    static QWidget* desktopPage(const fw::RouteContext& ctx);
};
