// "Order Details" on the phone: one of the customer's orders on a screen of its own, the app bar's
// back (and Escape) closing it with {"result": true} for the list that opened it. The order is
// drawn by the customer's order panel the desktop shows beside its list, so both sizes read the
// same status, number, activity, details, reasons, summary and calls.
#pragma once

#include "framework/page_fwd.h"

#include <QtWidgets/QWidget>

#include <memory>

class MyOrderDetailMobController;
class OrderDetailPanel;

class MyOrderDetailMobView : public QWidget {
public:
    MyOrderDetailMobView(const fw::RouteContext& ctx, std::shared_ptr<MyOrderDetailMobController> controller,
                         QWidget* parent = nullptr);
    ~MyOrderDetailMobView() override;

    static QWidget* page(const fw::RouteContext& ctx);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::shared_ptr<MyOrderDetailMobController> m_controller;
    std::shared_ptr<OrderDetailPanel> m_panel;
};
