#pragma once

#include "app/custom_widgets/layout/controller_view.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

struct LeaveBalancePorts;
class LeaveBalanceManagementWebController;

// The add and edit dialogs as sheets.
LeaveBalancePorts leaveBalanceSheets();

class LeaveBalanceManagementWebView : public kit::ControllerView<LeaveBalanceManagementWebController> {
public:
    LeaveBalanceManagementWebView(std::shared_ptr<LeaveBalanceManagementWebController> controller, std::function<void()> onBack,
                                  QWidget* parent = nullptr);
};
