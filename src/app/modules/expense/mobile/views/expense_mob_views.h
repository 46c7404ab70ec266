// The phone's expense screens: the list of expense cards and the form screen.
#pragma once

#include <QtWidgets/QWidget>

#include <memory>

class ManageExpenseMobController;
class CreateUpdateExpenseMobController;

namespace fw {
class RouteContext;
}

class ManageExpenseMobView : public QWidget {
public:
    explicit ManageExpenseMobView(std::shared_ptr<ManageExpenseMobController> controller, QWidget* parent = nullptr);
    ~ManageExpenseMobView() override;
    static QWidget* page(const fw::RouteContext& ctx);

private:
    std::shared_ptr<ManageExpenseMobController> m_controller;
};

class CreateUpdateExpenseMobView : public QWidget {
public:
    explicit CreateUpdateExpenseMobView(std::shared_ptr<CreateUpdateExpenseMobController> controller, QWidget* parent = nullptr);
    ~CreateUpdateExpenseMobView() override;
    static QWidget* page(const fw::RouteContext& ctx);

private:
    std::shared_ptr<CreateUpdateExpenseMobController> m_controller;
};
