// The payroll form: one employee's pay for one month (basic salary, overtime hours and pay,
// bonuses, deductions, the net salary, the salary month and whether it is paid), saved as a new
// record or over the one passed in. Every amount is typed, the net included: gross and net are
// worked out by the payroll processing and the payslip, never here.
//
// The employee is the one the opener passes; a new record opened without one (as from the HR
// menu) offers the business's active staff to choose from, since the back end keeps no payroll
// without an employee. Saving needs the payroll menu's right (asked here, and again by the back
// end).
#pragma once

#include "app/models/business.h"
#include "app/models/payroll.h"
#include "app/models/user.h"
#include "framework/controller.h"
#include "framework/form_field.h"
#include "framework/form_group.h"
#include "framework/rx.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

struct AddUpdatePayrollPorts {
    // The success dialog with its message; closes the form with {"result": true} when done.
    std::function<QCoro::Task<void>(QString message)> saved;
};

class AddUpdatePayrollController : public fw::Controller {
public:
    static inline const QString kMenuId = QStringLiteral("ID_BD_HR_PAYROLL_MANAGEMENT");
    static inline const QString kPastMonth =
        QStringLiteral("Start date cannot be before today's date. Please choose a valid future date.");

    // `record` is edited when `create` is false (read afresh when the form opens), else it is the
    // start of a new one; `employee` is whose pay it is.
    AddUpdatePayrollController(Business business, Payroll record, User employee, bool create, AddUpdatePayrollPorts ports);

    bool isCreate() const { return m_create; }
    const Payroll& record() const { return m_record; }
    // True for a new record opened without an employee: the form then asks for one.
    bool choosesEmployee() const { return m_chooses; }

    fw::FormField employee; // a staff member's id, chosen only when choosesEmployee()
    fw::FormField basicSalary;
    fw::FormField overtimeHours;
    fw::FormField overtimePay;
    fw::FormField bonuses;
    fw::FormField deductions;
    fw::FormField netSalary;
    fw::FormField salaryMonth; // the day picked, "yyyy-MM-dd"
    fw::FormField status;      // "PENDING" or "PAID"
    fw::FormGroup form;

    // The salary month that is saved: the record's own until another day is picked.
    fw::Rx<QDateTime> selectedSalaryMonth;
    // True while a save runs: Save takes no second press.
    std::shared_ptr<fw::Rx<bool>> isSaving = std::make_shared<fw::Rx<bool>>(false);

    // The record read afresh for an edit, then the fields filled; the ready hook runs it.
    QCoro::Task<void> load();
    // The Save button.
    QCoro::Task<void> checkFromCollection();

    // An amount as the form shows it: the shortest text that reads back as the number, with ".0"
    // on a whole one ("0.0", "1500.0", "12.5").
    static QString amountText(Decimal amount);

protected:
    void onReady() override;

private:
    QCoro::Task<fw::SaveResult> save();
    void setValues();
    void dayPicked(const QString& text);
    void setStaff(const std::vector<User>& staff);

    Business m_business;
    Payroll m_record;
    User m_employee;
    bool m_create = true;
    bool m_chooses = false;
    AddUpdatePayrollPorts m_ports;
    std::vector<User> m_staff;
    std::vector<fw::Subscription> m_watch;
};
