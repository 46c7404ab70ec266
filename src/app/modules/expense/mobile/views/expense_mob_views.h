// The phone's expense screens: the list of expense cards and the form screen.
#pragma once

#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <memory>

class ManageExpenseMobController;
class CreateUpdateExpenseMobController;

class ManageExpenseMobView : public fw::ControllerView<ManageExpenseMobController> {
public:
    explicit ManageExpenseMobView(std::shared_ptr<ManageExpenseMobController> controller, QWidget* parent = nullptr);
    ~ManageExpenseMobView() override;
};

class CreateUpdateExpenseMobView : public fw::ControllerView<CreateUpdateExpenseMobController> {
public:
    explicit CreateUpdateExpenseMobView(std::shared_ptr<CreateUpdateExpenseMobController> controller, QWidget* parent = nullptr);
    ~CreateUpdateExpenseMobView() override;
};
