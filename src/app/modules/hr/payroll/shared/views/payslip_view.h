#pragma once

#include "app/modules/hr/payroll/shared/controllers/payslip_view_controller.h"
#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

using PayslipViewMobView = fw::ScreenView<PayslipViewMobController>;
void buildScreen(PayslipViewMobView& view, std::function<void()> onBack);

// The save dialog that asks where a payslip goes, opening in the Downloads folder.
PayslipViewMobController::ChooseTarget payslipSaveDialog();
