// The phone's shift list and shift form pages.
#pragma once

#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class ManageShiftsController;
class CreateUpdateShiftController;

class ManageShiftsView : public fw::ControllerView<ManageShiftsController> {
public:
    ManageShiftsView(std::shared_ptr<ManageShiftsController> controller, std::function<void()> onBack, QWidget* parent = nullptr);
};

class CreateUpdateShiftView : public fw::ControllerView<CreateUpdateShiftController> {
public:
    CreateUpdateShiftView(std::shared_ptr<CreateUpdateShiftController> controller, std::function<void()> onBack,
                          QWidget* parent = nullptr);
};
