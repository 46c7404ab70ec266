// One employee's payroll on the phone: their records, newest salary month first, each opening
// its payslip as it stands at the back end now. Without an employee nothing is asked for: a blank
// filter would list the whole business's salaries to whoever may read them.
#pragma once

#include "app/models/business.h"
#include "app/models/payroll.h"
#include "app/models/user.h"
#include "framework/controller.h"
#include "framework/request_guard.h"
#include "framework/route_context.h"
#include "framework/rx.h"

#include <QtCore/QString>

#include <functional>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

enum class PayrollStatusTone { Paid, Pending, Rejected, Other };

class PayrollHistoryMobController : public fw::Controller {
public:
    // Opens a route with its arguments without waiting for it.
    using Show = std::function<void(QString route, fw::ArgMap arguments)>;

    PayrollHistoryMobController(Business business, User employee, Show show);

    fw::Rx<std::vector<Payroll>> payrollHistory;
    fw::Rx<bool> isLoading{false};
    std::optional<Payroll> selectedPayroll;

    const User& employee() const { return m_employee; }

    QCoro::Task<void> fetchPayrollHistory();
    QCoro::Task<void> viewPayslip(Payroll payroll);

    // Newest salary month first.
    static void sortNewestFirst(std::vector<Payroll>& records);
    static PayrollStatusTone statusTone(const QString& paidStatus);
    // "MMMM yyyy" on the business's calendar.
    static QString monthText(const QDateTime& salaryMonth);

protected:
    void onReady() override;

private:
    Business m_business;
    User m_employee;
    Show m_show;
    fw::RequestGuard m_guard{this};
};
