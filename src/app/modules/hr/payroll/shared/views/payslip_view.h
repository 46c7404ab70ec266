#pragma once

#include "app/modules/hr/payroll/shared/controllers/payslip_view_controller.h"
#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class PayslipViewMobView : public fw::ControllerView<PayslipViewMobController> {
public:
    PayslipViewMobView(std::shared_ptr<PayslipViewMobController> controller, std::function<void()> onBack,
                       QWidget* parent = nullptr);
};

// The save dialog that asks where a payslip goes, opening in the Downloads folder.
PayslipViewMobController::ChooseTarget payslipSaveDialog();
