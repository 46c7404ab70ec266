#pragma once

#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class PayrollManagementWebController;
struct PayrollManagementPorts;

class PayrollManagementWebView : public fw::ControllerView<PayrollManagementWebController> {
public:
    PayrollManagementWebView(std::shared_ptr<PayrollManagementWebController> controller, std::function<void()> onBack,
                             QWidget* parent = nullptr);
};

// The run's confirmation in the kit's dialog, and the payslip opened on the root navigator.
PayrollManagementPorts payrollManagementPorts();
