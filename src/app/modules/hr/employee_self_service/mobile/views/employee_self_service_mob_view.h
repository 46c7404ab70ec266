// The phone's "My Profile": the person's picture with its camera badge, their personal details
// and emergency contact, their documents, and "Save Profile".
#pragma once

#include "framework/rx.h"
#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <vector>

class EmployeeSelfServiceMobController;

class EmployeeSelfServiceMobView : public fw::ControllerView<EmployeeSelfServiceMobController> {
public:
    EmployeeSelfServiceMobView(std::shared_ptr<EmployeeSelfServiceMobController> controller, std::function<void()> onBack,
                               QWidget* parent = nullptr);
    ~EmployeeSelfServiceMobView() override;

private:
    std::vector<fw::Subscription> m_watch;
};
