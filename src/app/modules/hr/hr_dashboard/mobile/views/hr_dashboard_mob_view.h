// The phone's HR dashboard page: the member's own figures, leave balances, quick actions, the
// last days' attendance and the upcoming leaves.
#pragma once

#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class HrDashboardMobController;

using HrDashboardMobView = fw::ScreenView<HrDashboardMobController>;
void buildScreen(HrDashboardMobView& view, std::function<void()> onBack);
