// The rider report: the money cards, the payment donut and the deliveries-per-day bars, the
// periods, a search and the rider's orders a page at a time. On the desktop a row's order shows
// read-only beside the list; on the phone it opens the order's detail screen.
#pragma once

#include "framework/signal.h"

#include <QtWidgets/QWidget>

#include <memory>

class OrderDetailPanel;
class RiderReportsMobController;

namespace fw {
class RouteContext;
}

class RiderReportView : public QWidget {
public:
    RiderReportView(const fw::RouteContext* ctx, std::shared_ptr<RiderReportsMobController> controller,
                    QWidget* parent = nullptr);
    ~RiderReportView() override;

    static QWidget* phonePage(const fw::RouteContext& ctx);
    static QWidget* desktopPage(const fw::RouteContext& ctx);

private:
    std::shared_ptr<RiderReportsMobController> m_controller;
    std::shared_ptr<OrderDetailPanel> m_panel;
    fw::SubscriptionBag m_bindings;
};
