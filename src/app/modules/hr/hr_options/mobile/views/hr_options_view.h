// The phone's HR options menu page.
#pragma once

#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class HrOptionsController;

class HrOptionsView : public fw::ControllerView<HrOptionsController> {
public:
    HrOptionsView(std::shared_ptr<HrOptionsController> controller, std::function<void()> onBack, QWidget* parent = nullptr);
};
