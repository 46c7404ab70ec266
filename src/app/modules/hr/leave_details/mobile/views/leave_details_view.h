#pragma once

#include "app/custom_widgets/layout/controller_view.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class LeaveDetailsController;

class LeaveDetailsView : public kit::ControllerView<LeaveDetailsController> {
public:
    LeaveDetailsView(std::shared_ptr<LeaveDetailsController> controller, std::function<void()> onBack, QWidget* parent = nullptr);
};
