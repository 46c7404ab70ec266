// The business owner's dashboard on large screens: the header (business, period buttons, the
// sound-alerts button, the two switches), the business-day banner, five KPI cards and seven chart cards. It only shows
// the controller's values and hands taps to it; the sections rebuild when what they read
// changes, and the grid follows the width it is given.
#pragma once

#include "app/modules/dashboard/web/views/dashboard_page.h"

#include <memory>

class BusinessDashboardDesktopController;

class BusinessDashboardDesktopView : public DashboardPage {
public:
    explicit BusinessDashboardDesktopView(std::shared_ptr<BusinessDashboardDesktopController> controller,
                                          QWidget* parent = nullptr);
    ~BusinessDashboardDesktopView() override;

private:
    int widthStep(int width) const override;
    void rebuild(QVBoxLayout* into) override;
    QWidget* header(int width);
    QWidget* kpiBlock(int width);
    QWidget* analytics(int width);

    std::shared_ptr<BusinessDashboardDesktopController> m_controller;
};
