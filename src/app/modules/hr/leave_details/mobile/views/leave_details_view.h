#pragma once

#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class LeaveDetailsController;

class LeaveDetailsView : public fw::ControllerView<LeaveDetailsController> {
public:
    LeaveDetailsView(std::shared_ptr<LeaveDetailsController> controller, std::function<void()> onBack, QWidget* parent = nullptr);
};
