#pragma once

#include "app/custom_widgets/layout/controller_view.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class PayrollHistoryMobController;

class PayrollHistoryMobView : public kit::ControllerView<PayrollHistoryMobController> {
public:
    PayrollHistoryMobView(std::shared_ptr<PayrollHistoryMobController> controller, std::function<void()> onBack,
                          QWidget* parent = nullptr);
};
