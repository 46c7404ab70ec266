#pragma once

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class EmployeeListingForLeavesController;

class EmployeeListingForLeavesView : public QWidget {
public:
    EmployeeListingForLeavesView(std::shared_ptr<EmployeeListingForLeavesController> controller, std::function<void()> onBack,
                                 QWidget* parent = nullptr);

private:
    std::shared_ptr<EmployeeListingForLeavesController> m_controller;
};
