// The refund desk's page: the orders listing with its tabs, search and channel chips, and beside
// it the refund form of the chosen order or the refund record of a refunded one.
#pragma once

#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <memory>

class QVBoxLayout;
class RefundWebController;
struct Order;

class RefundWebView : public fw::ControllerView<RefundWebController> {
    Q_OBJECT
public:
    explicit RefundWebView(std::shared_ptr<RefundWebController> controller, QWidget* parent = nullptr);

private:
    void refundPanel(QVBoxLayout* into, QWidget* holder);
    void refundedPanel(QVBoxLayout* into, QWidget* holder);
    // The selected order's card: number, customer and date, and the link that shows its activity.
    QWidget* orderTop(const Order& o, QWidget* parent);
    QWidget* linesTable(QWidget* parent);
    // The add-on items of a refund with add-on items: "Add item" opens the picker, each line can be
    // removed after a question.
    QWidget* addOnsSection(QWidget* parent);
    QWidget* summaryBar(QWidget* parent);
};
