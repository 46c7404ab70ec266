// Employee management on the desktop: every member of the business's staff, searched by name,
// e-mail or phone, narrowed by state, a page at a time, and the list's exports; a member added,
// edited (in the team's member form) or deleted. The whole staff is loaded once and filtered
// here. A member's PIN and other sign-in details never reach the list or its files. Members can
// also be imported from a file.
//
// Every row offers its edit and its delete. Editing and adding open the team's member form,
// which takes input only with the right to update or to add; a delete needs the right to delete.
// Whom a change may touch is the back end's rule: its refusal is shown as the result's message.
#pragma once

#include "app/models/business.h"
#include "app/models/user.h"
#include "app/modules/hr/shared/hr_list_controller.h"
#include "framework/form_field.h"
#include "framework/listing.h"
#include "framework/rx.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <boost/json/object.hpp>

#include <qcoro/qcorotask.h>

// One member's texts as the list and its exports show them.
struct EmployeeDisplayRow {
    QString name;
    QString email;
    QString phoneNo;
    QString department;
    QString role;   // as stored: "CASHIER"
    QString status; // the code as stored: "01" active, "02" inactive
    QString createdDate; // "20/12/2026" on the business's calendar
};

class ControllerDialogs;

struct EmployeeManagementPorts {
    std::shared_ptr<ControllerDialogs> dialogs;
    // The team's member form for a new member (none) or that one; true when it saved.
    std::function<QCoro::Task<bool>(std::optional<User> member)> openMemberForm;
    // The file to import, chosen by the person; none when they cancelled.
    std::function<QCoro::Task<std::optional<QString>>()> chooseImportFile;
};

class EmployeeManagementWebController : public HrListController {
public:
    static inline const QString kRolesCreate = QStringLiteral("ROLES_CREATE");
    static inline const QString kRolesDelete = QStringLiteral("ROLES_DELETE");

    EmployeeManagementWebController(Business business, EmployeeManagementPorts ports);

    static inline const QString kAllDepartments = QStringLiteral("All");

    // Tabs: "" (all), "01" (active), "02" (inactive).
    fw::Listing<User> employees;
    // The search field's text; each edit searches the list.
    fw::FormField search;
    // The department filter: "All", then each department the staff is in, in the order first
    // met; the chosen one is kept across a reload.
    fw::Rx<QStringList> departments{QStringList{kAllDepartments}};
    fw::Rx<QString> selectedDepartment{kAllDepartments};
    void setDepartment(const QString& department);

    bool canAdd() const;
    bool canDelete() const;
    QCoro::Task<void> refresh() override;
    // The member form, new or for that member; the list is read again when it saved.
    QCoro::Task<void> addEmployee();
    QCoro::Task<void> editEmployee(User member);
    // Asks first; the list is read again after a delete.
    QCoro::Task<void> deleteEmployee(User member);
    // `excel` true: a workbook, else CSV.
    QCoro::Task<void> exportEmployees(bool excel);
    // New members from a spreadsheet or CSV file the person picks (employee_import.h): the rows
    // one by one, then one toast naming the rows that failed, and the list read again when any
    // row was imported. Needs the right to add members; one import at a time.
    QCoro::Task<void> importEmployees();
    QCoro::Task<void> importFile(QByteArray bytes, QString fileName);
    fw::Rx<bool> importing{false};

    static EmployeeDisplayRow displayRow(const User& user);
    static boost::json::object exportRow(const EmployeeDisplayRow& row);
    // The members of that state ("" for all) and department ("All" for any; the exact text)
    // whose name, e-mail or phone holds `search`.
    static std::vector<User> filtered(const std::vector<User>& all, const QString& status, const QString& search,
                                      const QString& department = kAllDepartments);
    // "All" and every distinct non-empty department of `all`, in the order first met.
    static QStringList departmentChoices(const std::vector<User>& all);

protected:
    void onReady() override;

private:
    QCoro::Task<fw::ListingPage<User>> fetch(fw::ListingQuery query, fw::CancelToken token);

    // The task's refusal toast; false when refused.
    bool allowed(bool may, const QString& taskId) const;

    EmployeeManagementPorts m_ports;
    std::vector<User> m_all;
    bool m_loaded = false;
};
