#pragma once

#include "app/models/leave.h"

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

class LeaveManagementWebView : public QWidget {
public:
    LeaveManagementWebView(std::shared_ptr<LeaveManagementWebController> controller, std::function<void()> onBack,
                           QWidget* parent = nullptr);

private:
    std::shared_ptr<LeaveManagementWebController> m_controller;
};
