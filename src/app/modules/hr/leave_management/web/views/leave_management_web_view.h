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

// The request form's sections for its page: the employee's balances, then the request.
void fillLeaveRequestForm(kit::FormSetup& setup, const std::shared_ptr<LeaveRequestFormController>& form);

// The month calendar of who is away among the screen's filtered requests, in a dialog; completes
// when it closed.
QCoro::Task<void> openTeamLeaveCalendar(LeaveManagementWebController* screen);

using LeaveManagementWebView = fw::ScreenView<LeaveManagementWebController>;
void buildScreen(LeaveManagementWebView& view, std::function<void()> onBack);
