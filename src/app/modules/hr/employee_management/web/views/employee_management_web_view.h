#pragma once

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class EmployeeManagementWebController;

class EmployeeManagementWebView : public QWidget {
public:
    EmployeeManagementWebView(std::shared_ptr<EmployeeManagementWebController> controller, std::function<void()> onBack,
                              QWidget* parent = nullptr);

private:
    std::shared_ptr<EmployeeManagementWebController> m_controller;
};
