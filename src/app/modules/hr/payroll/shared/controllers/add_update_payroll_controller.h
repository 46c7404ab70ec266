// The payroll form: one staff member's pay for one month (basic salary, overtime, bonuses and
// deductions, the month and whether it is paid), saved as a new record or over the one passed
// in. Every amount is a whole number of currency units; the net salary is worked out from them
// as the person types (the back end works it out again), never typed.
//
// Saving needs the payroll menu's right (asked here, and again by the back end). A record is
// written for someone of the staff other than the person signed in; the back end refuses one's
// own pay too.
#pragma once

#include "app/models/business.h"
#include "app/models/payroll.h"
#include "app/models/user.h"
#include "framework/controller.h"
#include "framework/form_field.h"
#include "framework/form_group.h"
#include "framework/rx.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

struct AddUpdatePayrollPorts {
    // The success dialog with its message; closes the form with {"result": true} when done.
    std::function<QCoro::Task<void>(QString message)> saved;
};

class AddUpdatePayrollController : public fw::Controller {
public:
    static inline const QString kMenuId = QStringLiteral("ID_BD_HR_PAYROLL_MANAGEMENT");

    // `record` set: that record is edited (read afresh when the form opens); else a new one, for
    // `employee` when given, else for whoever is picked.
    AddUpdatePayrollController(Business business, User signedIn, std::optional<Payroll> record, User employee,
                               AddUpdatePayrollPorts ports);

    bool isCreate() const { return m_create; }

    fw::FormField employee; // a staff member's id
    fw::FormField basicSalary;
    fw::FormField overtimeHours;
    fw::FormField overtimePay;
    fw::FormField bonuses;
    fw::FormField deductions;
    fw::FormField salaryMonth; // "yyyy-MM-dd", a day of the month
    fw::FormField status;      // "PENDING" or "PAID"
    fw::FormGroup form;

    // "Rs. 46,750.00": the net of the amounts as typed (none while one of them is not an amount).
    fw::Rx<QString> netSalaryText;
    // True while a save runs: Save takes no second press.
    std::shared_ptr<fw::Rx<bool>> isSaving = std::make_shared<fw::Rx<bool>>(false);

    // The staff to pick from (a new record) or the record read afresh (an edit); the ready hook
    // runs it.
    QCoro::Task<void> load();
    // The Save button.
    QCoro::Task<void> checkFromCollection();

    // The record as it would be saved from these texts: the typed amounts over `base`, gross and
    // net worked out. None when an amount is not a whole number.
    static std::optional<Payroll> withAmounts(Payroll base, const QString& basic, const QString& overtimeHours,
                                              const QString& overtimePay, const QString& bonuses,
                                              const QString& deductions);

protected:
    void onReady() override;

private:
    QCoro::Task<fw::SaveResult> save();
    void setValues();
    void amountsChanged();
    void setStaff(const std::vector<User>& staff);

    Business m_business;
    User m_signedIn;
    Payroll m_record;
    User m_employee;
    bool m_create = true;
    AddUpdatePayrollPorts m_ports;
    std::vector<User> m_staff;
    std::vector<fw::Subscription> m_watch;
};
