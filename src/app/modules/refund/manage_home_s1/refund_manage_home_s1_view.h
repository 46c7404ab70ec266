// The refund home of the phone: the orders that may still be refunded, by channel and delivery
// type, searched by number; a tap starts the refund wizard.
#pragma once

#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <memory>

class RefundManageHomeS1Controller;

using RefundManageHomeS1View = fw::ScreenView<RefundManageHomeS1Controller>;
void buildScreen(RefundManageHomeS1View& view);
