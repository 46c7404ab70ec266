// The platform team's dashboard: the header, the period chips, four KPI cards and the platform
// charts. It shows the controller's values and hands taps to it.
#pragma once

#include "app/modules/dashboard/web/views/dashboard_page.h"
#include "framework/page_fwd.h"

#include <memory>

class SystemAdminDashboardDesktopController;

class SystemAdminDashboardDesktopView : public DashboardPage {
public:
    explicit SystemAdminDashboardDesktopView(std::shared_ptr<SystemAdminDashboardDesktopController> controller,
                                             QWidget* parent = nullptr);
    ~SystemAdminDashboardDesktopView() override;

    static QWidget* page(const fw::RouteContext& ctx);

private:
    int widthStep(int width) const override;
    void rebuild(QVBoxLayout* into) override;

    std::shared_ptr<SystemAdminDashboardDesktopController> m_controller;
};
