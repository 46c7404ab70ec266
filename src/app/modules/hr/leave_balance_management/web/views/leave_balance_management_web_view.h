/*
 * Declares the leave balance screen's view type, the function that fills it and the source of its
 * dialog openers.
 */
#pragma once

#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

struct LeaveBalancePorts;
class LeaveBalanceManagementWebController;

// The add and edit dialogs as sheets.
LeaveBalancePorts leaveBalanceSheets();

using LeaveBalanceManagementWebView = fw::ScreenView<LeaveBalanceManagementWebController>;
void buildScreen(LeaveBalanceManagementWebView& view, std::function<void()> onBack);
