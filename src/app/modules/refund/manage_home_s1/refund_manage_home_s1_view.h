// The refund home of the phone: the orders that may still be refunded, by channel and delivery
// type, searched by number; a tap starts the refund wizard.
#pragma once

#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <memory>

class RefundManageHomeS1Controller;

class RefundManageHomeS1View : public fw::ControllerView<RefundManageHomeS1Controller> {
public:
    explicit RefundManageHomeS1View(std::shared_ptr<RefundManageHomeS1Controller> controller, QWidget* parent = nullptr);
};
