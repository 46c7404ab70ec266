// The large-screen customer detail: header, period, figures, charts, and the orders and
// settlements tabs; "Record Payment" opens the settlement sheet.
#pragma once

#include "framework/controller_view.h"

#include <qcoro/qcorotask.h>

#include <QtWidgets/QWidget>

#include <memory>

class CustomerDetailWebController;

using CustomerDetailWebView = fw::ScreenView<CustomerDetailWebController>;
void buildScreen(CustomerDetailWebView& view);

// Opens the settlement sheet over the detail after its checks; completes when it closes.
QCoro::Task<void> openAddSettlementDialog(std::shared_ptr<CustomerDetailWebController> controller);
