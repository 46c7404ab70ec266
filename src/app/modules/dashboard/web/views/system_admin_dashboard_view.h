// The platform team's dashboard: the header, the period chips, four KPI cards and the platform
// charts. It shows the controller's values and hands taps to it.
#pragma once

#include "framework/signal.h"

#include <QtWidgets/QWidget>

#include <memory>

namespace fw {
class Region;
class RouteContext;
}
class SystemAdminDashboardDesktopController;
class QVBoxLayout;

class SystemAdminDashboardDesktopView : public QWidget {
public:
    explicit SystemAdminDashboardDesktopView(std::shared_ptr<SystemAdminDashboardDesktopController> controller,
                                             QWidget* parent = nullptr);
    ~SystemAdminDashboardDesktopView() override;

    static QWidget* page(const fw::RouteContext& ctx);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild(QVBoxLayout* into);

    std::shared_ptr<SystemAdminDashboardDesktopController> m_controller;
    QVBoxLayout* m_layout = nullptr;
    fw::Region* m_region = nullptr;
    int m_builtWidth = -1;
};
