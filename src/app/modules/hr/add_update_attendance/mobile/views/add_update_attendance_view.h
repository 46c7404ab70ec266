// The phone screen on which one employee's attendance is marked for the shift day.
#pragma once

#include "app/custom_widgets/layout/controller_view.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class AddUpdateAttendanceController;

class AddUpdateAttendanceView : public kit::ControllerView<AddUpdateAttendanceController> {
public:
    AddUpdateAttendanceView(std::shared_ptr<AddUpdateAttendanceController> controller, std::function<void()> onBack,
                            QWidget* parent = nullptr);
};
