#pragma once

#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class PayrollHistoryMobController;

class PayrollHistoryMobView : public fw::ControllerView<PayrollHistoryMobController> {
public:
    PayrollHistoryMobView(std::shared_ptr<PayrollHistoryMobController> controller, std::function<void()> onBack,
                          QWidget* parent = nullptr);
};
