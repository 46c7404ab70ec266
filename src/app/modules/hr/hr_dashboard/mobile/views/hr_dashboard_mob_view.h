// The phone's HR dashboard page: the member's own figures, leave balances, quick actions, the
// last days' attendance and the upcoming leaves.
#pragma once

#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class HrDashboardMobController;

class HrDashboardMobView : public fw::ControllerView<HrDashboardMobController> {
public:
    HrDashboardMobView(std::shared_ptr<HrDashboardMobController> controller, std::function<void()> onBack,
                       QWidget* parent = nullptr);
};
