// The phone screen on which one employee's attendance is marked for the shift day.
#pragma once

#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class AddUpdateAttendanceController;

class AddUpdateAttendanceView : public fw::ControllerView<AddUpdateAttendanceController> {
public:
    AddUpdateAttendanceView(std::shared_ptr<AddUpdateAttendanceController> controller, std::function<void()> onBack,
                            QWidget* parent = nullptr);
};
