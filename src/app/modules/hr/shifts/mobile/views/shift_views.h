// The phone's shift list and shift form pages.
#pragma once

#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

// The controllers are only named as template arguments here, so declaring them is enough; code
// that calls into them includes their own header.
class ManageShiftsController;
class CreateUpdateShiftController;

using ManageShiftsView = fw::ScreenView<ManageShiftsController>;
void buildScreen(ManageShiftsView& view, std::function<void()> onBack);

using CreateUpdateShiftView = fw::ScreenView<CreateUpdateShiftController>;
void buildScreen(CreateUpdateShiftView& view, std::function<void()> onBack);
