// A report on the order report page over its own controller `C`, laid out from that controller by
// `LayoutOf`. The phone's page reads no route context (a tapped order opens on its own page); the
// desktop's reads the route's, so the order shows beside the list.
#pragma once

#include "app/modules/sales_history/views/order_report_view.h"
#include "framework/route_context.h"

#include <memory>
#include <utility>

template <class C, OrderReportLayout (*LayoutOf)(C*)>
class ReportOverController : public OrderReportView {
public:
    ReportOverController(const fw::RouteContext* ctx, std::shared_ptr<C> controller, QWidget* parent = nullptr)
        : OrderReportView(ctx, controller, LayoutOf(controller.get()), parent)
    {}

    static QWidget* phonePage(const fw::RouteContext& ctx) { return new ReportOverController(nullptr, ctx.find<C>()); }
    static QWidget* desktopPage(const fw::RouteContext& ctx) { return new ReportOverController(&ctx, ctx.find<C>()); }
};
