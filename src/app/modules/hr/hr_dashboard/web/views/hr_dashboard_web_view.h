#pragma once

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class HrDashboardWebController;

class HrDashboardWebView : public QWidget {
public:
    HrDashboardWebView(std::shared_ptr<HrDashboardWebController> controller, std::function<void()> onBack,
                       QWidget* parent = nullptr);

private:
    std::shared_ptr<HrDashboardWebController> m_controller;
};
