// The phone screen on which one employee's attendance is marked for the shift day.
#pragma once

#include "framework/signal.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class AddUpdateAttendanceController;

class AddUpdateAttendanceView : public QWidget {
public:
    AddUpdateAttendanceView(std::shared_ptr<AddUpdateAttendanceController> controller, std::function<void()> onBack,
                            QWidget* parent = nullptr);

private:
    std::shared_ptr<AddUpdateAttendanceController> m_controller;
    fw::SubscriptionBag m_bindings;
};
