// The customer's own order as the right-hand panel of their orders board: an empty state until
// an order is picked, then the order with calls to the restaurant and the rider and a review
// button once it is delivered.
#pragma once

#include "app/modules/order_detail/shared/controllers/my_order_detail_web_right_panel_controller.h"
#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

class QVBoxLayout;

class MyOrderDetailWebRightPanelView : public fw::ControllerView<MyOrderDetailWebRightPanelController> {
public:
    // `withTitle`: the panel heads itself "Order Details"; a page whose app bar already says so
    // leaves it out.
    explicit MyOrderDetailWebRightPanelView(std::shared_ptr<MyOrderDetailWebRightPanelController> controller,
                                            QWidget* parent = nullptr, bool withTitle = true);

private:
    void rebuild(QVBoxLayout* into);

    QVBoxLayout* m_root = nullptr;
    bool m_withTitle = true;
};
