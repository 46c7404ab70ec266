// "My Orders": the list (search, "Active Orders" and "Past Orders" with their counts, the order
// cards, the next page fetched near the end); on the desktop beside the chosen order's detail, on
// the phone alone (a card opens the order's own screen).
#pragma once

#include "framework/page_fwd.h"
#include "framework/subscription.h"

#include <QtWidgets/QWidget>

#include <memory>

class MyOrderWorkflowWebController;
class OrderDetailPanel;

class MyOrdersView : public QWidget {
public:
    // `ctx` null: the phone's list, without the detail beside it.
    MyOrdersView(const fw::RouteContext* ctx, std::shared_ptr<MyOrderWorkflowWebController> controller,
                 QWidget* parent = nullptr);
    ~MyOrdersView() override;

    static QWidget* desktopPage(const fw::RouteContext& ctx);
    static QWidget* phonePage(const fw::RouteContext& ctx);

private:
    std::shared_ptr<MyOrderWorkflowWebController> m_controller;
    std::shared_ptr<OrderDetailPanel> m_panel;
    fw::SubscriptionBag m_bindings;
};
