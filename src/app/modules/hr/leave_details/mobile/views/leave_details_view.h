#pragma once

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class LeaveDetailsController;

class LeaveDetailsView : public QWidget {
public:
    LeaveDetailsView(std::shared_ptr<LeaveDetailsController> controller, std::function<void()> onBack,
                     QWidget* parent = nullptr);

private:
    std::shared_ptr<LeaveDetailsController> m_controller;
};
