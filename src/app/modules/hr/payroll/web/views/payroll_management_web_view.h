#pragma once

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class PayrollManagementWebController;
struct PayrollManagementPorts;

class PayrollManagementWebView : public QWidget {
public:
    PayrollManagementWebView(std::shared_ptr<PayrollManagementWebController> controller, std::function<void()> onBack,
                             QWidget* parent = nullptr);

private:
    std::shared_ptr<PayrollManagementWebController> m_controller;
};

// The run's confirmation in the kit's dialog, and the payslip opened on the root navigator.
PayrollManagementPorts payrollManagementPorts();
