#pragma once

#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class HrDashboardWebController;

class HrDashboardWebView : public fw::ControllerView<HrDashboardWebController> {
public:
    HrDashboardWebView(std::shared_ptr<HrDashboardWebController> controller, std::function<void()> onBack,
                       QWidget* parent = nullptr);
};
