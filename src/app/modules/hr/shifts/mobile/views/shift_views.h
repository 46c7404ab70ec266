// The phone's shift list and shift form pages.
#pragma once

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class ManageShiftsController;
class CreateUpdateShiftController;

class ManageShiftsView : public QWidget {
public:
    ManageShiftsView(std::shared_ptr<ManageShiftsController> controller, std::function<void()> onBack,
                     QWidget* parent = nullptr);

private:
    std::shared_ptr<ManageShiftsController> m_controller;
};

class CreateUpdateShiftView : public QWidget {
public:
    CreateUpdateShiftView(std::shared_ptr<CreateUpdateShiftController> controller, std::function<void()> onBack,
                          QWidget* parent = nullptr);

private:
    std::shared_ptr<CreateUpdateShiftController> m_controller;
};
