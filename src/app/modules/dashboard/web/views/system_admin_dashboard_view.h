// The platform team's dashboard: the header, the period chips, four KPI cards and the platform
// charts. It shows the controller's values and hands taps to it.
#pragma once

#include "framework/signal.h"

#include <QtWidgets/QWidget>

#include <memory>

namespace fw {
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
    void schedule();
    void rebuild();

    std::shared_ptr<SystemAdminDashboardDesktopController> m_controller;
    QVBoxLayout* m_layout = nullptr;
    QWidget* m_page = nullptr;
    bool m_pending = false;
    int m_builtWidth = -1;
    fw::SubscriptionBag m_watch;
};
