#pragma once

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class PayrollHistoryMobController;

class PayrollHistoryMobView : public QWidget {
public:
    PayrollHistoryMobView(std::shared_ptr<PayrollHistoryMobController> controller, std::function<void()> onBack,
                          QWidget* parent = nullptr);

private:
    std::shared_ptr<PayrollHistoryMobController> m_controller;
};
