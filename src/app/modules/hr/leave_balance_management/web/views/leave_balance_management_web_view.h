#pragma once

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

struct LeaveBalancePorts;
class LeaveBalanceManagementWebController;

// The add and edit dialogs as sheets.
LeaveBalancePorts leaveBalanceSheets();

class LeaveBalanceManagementWebView : public QWidget {
public:
    LeaveBalanceManagementWebView(std::shared_ptr<LeaveBalanceManagementWebController> controller,
                                  std::function<void()> onBack, QWidget* parent = nullptr);

private:
    std::shared_ptr<LeaveBalanceManagementWebController> m_controller;
};
