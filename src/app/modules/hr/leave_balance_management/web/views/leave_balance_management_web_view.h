#pragma once

#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

struct LeaveBalancePorts;
class LeaveBalanceManagementWebController;

// The add and edit dialogs as sheets.
LeaveBalancePorts leaveBalanceSheets();

class LeaveBalanceManagementWebView : public fw::ControllerView<LeaveBalanceManagementWebController> {
public:
    LeaveBalanceManagementWebView(std::shared_ptr<LeaveBalanceManagementWebController> controller, std::function<void()> onBack,
                                  QWidget* parent = nullptr);
};
