// "My Orders" on the desktop: the list (search, "Active Orders" and "Past Orders" with their
// counts, the order cards, the next page fetched near the end) beside the chosen order's detail.
#pragma once

#include "framework/signal.h"

#include <QtWidgets/QWidget>

#include <memory>

class MyOrderWorkflowWebController;
class OrderDetailPanel;

namespace fw {
class RouteContext;
}

class MyOrdersView : public QWidget {
public:
    MyOrdersView(const fw::RouteContext& ctx, std::shared_ptr<MyOrderWorkflowWebController> controller,
                 QWidget* parent = nullptr);
    ~MyOrdersView() override;

    static QWidget* desktopPage(const fw::RouteContext& ctx);

private:
    std::shared_ptr<MyOrderWorkflowWebController> m_controller;
    std::shared_ptr<OrderDetailPanel> m_panel;
    fw::SubscriptionBag m_bindings;
};
