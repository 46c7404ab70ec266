#pragma once

#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class PayrollManagementWebController;
struct PayrollManagementPorts;

using PayrollManagementWebView = fw::ScreenView<PayrollManagementWebController>;
void buildScreen(PayrollManagementWebView& view, std::function<void()> onBack);

// The run's confirmation in the kit's dialog, and the payslip opened on the root navigator.
PayrollManagementPorts payrollManagementPorts();
