#pragma once

#include "app/modules/hr/payroll/shared/controllers/payslip_view_controller.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class PayslipViewMobView : public QWidget {
public:
    PayslipViewMobView(std::shared_ptr<PayslipViewMobController> controller, std::function<void()> onBack,
                       QWidget* parent = nullptr);

private:
    std::shared_ptr<PayslipViewMobController> m_controller;
};

// The save dialog that asks where a payslip goes, opening in the Downloads folder.
PayslipViewMobController::ChooseTarget payslipSaveDialog();
