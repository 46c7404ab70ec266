#pragma once

#include "app/models/leave.h"
#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class LeaveManagementWebController;
class LeaveRequestFormController;
namespace kit {
struct FormSetup;
}

// The request form's sections, for the sheet and for the page of its own: the employee's
// balances, then the request (the employee's choice only where `chooseEmployee`).
void fillLeaveRequestForm(kit::FormSetup& setup, const std::shared_ptr<LeaveRequestFormController>& form, bool chooseEmployee);

// The request form in a sheet; the stored request, or nothing when it was closed.
QCoro::Task<std::optional<LeaveRequest>> openLeaveRequestSheet(std::shared_ptr<LeaveRequestFormController> form);

// The month calendar of who is away among the screen's filtered requests, in a dialog; completes
// when it closed.
QCoro::Task<void> openTeamLeaveCalendar(LeaveManagementWebController* screen);

using LeaveManagementWebView = fw::ScreenView<LeaveManagementWebController>;
void buildScreen(LeaveManagementWebView& view, std::function<void()> onBack);
