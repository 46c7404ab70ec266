// The sales history: the summary cards, the periods, a search by order number and the orders of
// the period a page at a time. On the desktop a row's order shows in the detail beside the list;
// on the phone it opens the order's detail screen.
#pragma once

#include "framework/signal.h"

#include <QtWidgets/QWidget>

#include <memory>

class OrderDetailPanel;
class SalesHistoryController;

namespace fw {
class RouteContext;
}

class SalesHistoryView : public QWidget {
public:
    SalesHistoryView(const fw::RouteContext* ctx, std::shared_ptr<SalesHistoryController> controller, QWidget* parent = nullptr);
    ~SalesHistoryView() override;

    static QWidget* phonePage(const fw::RouteContext& ctx);
    static QWidget* desktopPage(const fw::RouteContext& ctx);

private:
    std::shared_ptr<SalesHistoryController> m_controller;
    std::shared_ptr<OrderDetailPanel> m_panel;
    fw::SubscriptionBag m_bindings;
};
