#pragma once

#include "app/custom_widgets/layout/controller_view.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class HrDashboardWebController;

class HrDashboardWebView : public kit::ControllerView<HrDashboardWebController> {
public:
    HrDashboardWebView(std::shared_ptr<HrDashboardWebController> controller, std::function<void()> onBack,
                       QWidget* parent = nullptr);
};
