// The phone screen on which one employee's attendance is marked for the shift day.
#pragma once

#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class AddUpdateAttendanceController;

using AddUpdateAttendanceView = fw::ScreenView<AddUpdateAttendanceController>;
void buildScreen(AddUpdateAttendanceView& view, std::function<void()> onBack);
