// The phone's HR options menu page.
#pragma once

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class HrOptionsController;

class HrOptionsView : public QWidget {
public:
    HrOptionsView(std::shared_ptr<HrOptionsController> controller, std::function<void()> onBack,
                  QWidget* parent = nullptr);

private:
    std::shared_ptr<HrOptionsController> m_controller;
};
