// The phone's employee picker for attendance and one employee's attendance details.
#pragma once

#include "framework/subscription.h"
#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class AttendanceDetailsController;
class EmployeeListingForAttendanceController;
struct User;
namespace fw {
template <typename T>
class ListModel;
}

class EmployeeListingForAttendanceView : public QWidget {
public:
    EmployeeListingForAttendanceView(std::shared_ptr<EmployeeListingForAttendanceController> controller,
                                     std::function<void()> onBack, QWidget* parent = nullptr);
    // Defined out of line because m_model points to a type this header only declares; a unique_ptr
    // can be destroyed only where that type is complete.
    ~EmployeeListingForAttendanceView() override;

private:
    std::shared_ptr<EmployeeListingForAttendanceController> m_controller;
    std::unique_ptr<fw::ListModel<User>> m_model;
    // Declared last and so destroyed first, before the model and this view's share of the
    // controller. Keep members that bindings use above it.
    fw::SubscriptionBag m_bindings;
};

using AttendanceDetailsView = fw::ScreenView<AttendanceDetailsController>;
void buildScreen(AttendanceDetailsView& view, std::function<void()> onBack);
