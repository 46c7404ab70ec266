#pragma once

#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class EmployeeManagementWebController;

class EmployeeManagementWebView : public fw::ControllerView<EmployeeManagementWebController> {
public:
    EmployeeManagementWebView(std::shared_ptr<EmployeeManagementWebController> controller, std::function<void()> onBack,
                              QWidget* parent = nullptr);
};
