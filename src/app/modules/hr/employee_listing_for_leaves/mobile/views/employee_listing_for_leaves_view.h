#pragma once

#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class EmployeeListingForLeavesController;

class EmployeeListingForLeavesView : public fw::ControllerView<EmployeeListingForLeavesController> {
public:
    EmployeeListingForLeavesView(std::shared_ptr<EmployeeListingForLeavesController> controller, std::function<void()> onBack,
                                 QWidget* parent = nullptr);
};
