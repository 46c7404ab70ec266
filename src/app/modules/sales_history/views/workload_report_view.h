// The packaging and preparing reports: four summary cards, the orders-by-status chart, the
// periods, a search and the member's orders a page at a time. On the desktop a row's order shows
// read-only beside the list; on the phone it opens the order's detail screen.
#pragma once

#include "framework/signal.h"

#include <QtWidgets/QWidget>

#include <memory>

class OrderDetailPanel;
class StaffWorkloadReportController;

namespace fw {
class RouteContext;
}

class WorkloadReportView : public QWidget {
public:
    WorkloadReportView(const fw::RouteContext* ctx, std::shared_ptr<StaffWorkloadReportController> controller,
                       QWidget* parent = nullptr);
    ~WorkloadReportView() override;

    static QWidget* phonePage(const fw::RouteContext& ctx);
    static QWidget* desktopPage(const fw::RouteContext& ctx);

private:
    std::shared_ptr<StaffWorkloadReportController> m_controller;
    std::shared_ptr<OrderDetailPanel> m_panel;
    fw::SubscriptionBag m_bindings;
};
