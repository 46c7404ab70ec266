// The refund desk's page: the orders listing with its tabs, search and channel chips, and beside
// it the refund form of the chosen order or the refund record of a refunded one.
#pragma once

#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <memory>

class QVBoxLayout;
class RefundWebController;

class RefundWebView : public fw::ControllerView<RefundWebController> {
    Q_OBJECT
public:
    explicit RefundWebView(std::shared_ptr<RefundWebController> controller, QWidget* parent = nullptr);

private:
    void refundPanel(QVBoxLayout* into, QWidget* holder);
    void refundedPanel(QVBoxLayout* into, QWidget* holder);
    QWidget* linesTable(QWidget* parent);
    // The add-on items of a refund with add-on items: "Add item" opens the picker, each line can be
    // removed after a question.
    QWidget* addOnsSection(QWidget* parent);
    QWidget* summaryBar(QWidget* parent);
};
