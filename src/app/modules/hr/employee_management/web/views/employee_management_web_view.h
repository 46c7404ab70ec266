/*
 * Declares the desktop staff list's view type and its builder; the controller is only
 * forward-declared here.
 */
#pragma once

#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class EmployeeManagementWebController;

using EmployeeManagementWebView = fw::ScreenView<EmployeeManagementWebController>;
void buildScreen(EmployeeManagementWebView& view, std::function<void()> onBack);
