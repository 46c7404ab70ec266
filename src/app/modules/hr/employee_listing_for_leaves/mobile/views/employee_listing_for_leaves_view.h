#pragma once

#include "app/custom_widgets/layout/controller_view.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class EmployeeListingForLeavesController;

class EmployeeListingForLeavesView : public kit::ControllerView<EmployeeListingForLeavesController> {
public:
    EmployeeListingForLeavesView(std::shared_ptr<EmployeeListingForLeavesController> controller, std::function<void()> onBack,
                                 QWidget* parent = nullptr);
};
