/*
 * Runs the employee table from one in-memory list. The first page request fetches the whole staff
 * into m_all; later pages, tabs, searches and department choices are cut from it until refresh
 * clears m_loaded. Deleting and importing check the user's right first, call the roles API and
 * refresh after a success, so the table shows the server's state and not a local edit. Export
 * applies the same filter as the table to the same list, without asking the server again.
 */
#include "app/modules/hr/employee_management/shared/controllers/employee_management_web_controller.h"

#include "app/core/export/report_export_labels.h"
#include "app/core/export/report_export_service.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/core/utils/business_date_time.h"
#include "app/modules/hr/employee_management/shared/controllers/employee_import.h"
#include "app/modules/hr/shared/hr_export.h"
#include "app/modules/hr/shared/hr_list_parts.h"
#include "app/modules/hr/shared/hr_messages.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/base/chosen_file.h"
#include "data/remote/v1/roles/roles_api.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/feedback.h"

#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcEmployeeImport, "morvessa.employees.import")
} // namespace

// The listing gets its pages by calling back into fetch on this object, ten rows to a page; it
// holds no copy of the full list itself.
EmployeeManagementWebController::EmployeeManagementWebController(Business business, EmployeeManagementPorts ports)
    : HrListController(std::move(business)),
      employees(this, [this](fw::ListingQuery q, fw::CancelToken t) { return fetch(std::move(q), std::move(t)); },
                {.pageSize = 10, .tag = QStringLiteral("employees.load")}),
      m_ports(std::move(ports))
{}

void EmployeeManagementWebController::onReady()
{
    fw::spawn(employees.reload(), QStringLiteral("employees.load"));
}

bool EmployeeManagementWebController::canAdd() const
{
    return RoleBasedPermissions::hasTaskPermission(kRolesCreate, m_business);
}

bool EmployeeManagementWebController::canDelete() const
{
    return RoleBasedPermissions::hasTaskPermission(kRolesDelete, m_business);
}

// The caller has already worked out the answer, so taskId only selects the refusal text, with the
// general "not allowed" message when the task has none of its own. Callers must stop on false; the
// toast has been shown by then.
bool EmployeeManagementWebController::allowed(bool may, const QString& taskId) const
{
    if (may)
        return true;
    fw::toastError(RoleBasedPermissions::getTaskErrorMessage(taskId, m_business).value_or(hr_messages::notAllowed()));
    return false;
}

QCoro::Task<void> EmployeeManagementWebController::addEmployee()
{
    // The form applies the right to add: without it, it takes no input and its Save is refused.
    auto saving = reloadWhenSaved(m_ports.openMemberForm(std::nullopt));
    co_await std::move(saving);
}

QCoro::Task<void> EmployeeManagementWebController::editEmployee(User member)
{
    // Likewise the right to update.
    auto saving = reloadWhenSaved(m_ports.openMemberForm(std::move(member)));
    co_await std::move(saving);
}

QCoro::Task<void> EmployeeManagementWebController::deleteEmployee(User member)
{
    // Checked before the question is asked, so a user without the right is never led through a
    // confirmation that would be refused.
    if (!allowed(canDelete(), kRolesDelete))
        co_return;
    auto asking = m_ports.dialogs->confirm(QStringLiteral("Delete Employee"),
                                           QStringLiteral("Are you sure you want to delete ") + member.name + u'?',
                                           QStringLiteral("Delete"));
    if (!co_await fw::guarded(lifeToken(), std::move(asking)))
        co_return;
    auto removing = RolesApi::remove(member.id, true);
    const auto reply = co_await fw::guarded(lifeToken(), std::move(removing));
    if (reply.isFailure()) {
        // A failure may come without an error object or with a blank message; both fall back to
        // the fixed text, so the toast is never empty.
        const QString message = reply.error() ? reply.error()->userMessage().trimmed() : QString();
        fw::toastError(message.isEmpty() ? QStringLiteral("Failed to delete employee") : message);
        co_return;
    }
    fw::toastSuccess(QStringLiteral("Employee deleted successfully"));
    auto reload = refresh();
    co_await fw::guarded(lifeToken(), std::move(reload));
}

QCoro::Task<void> EmployeeManagementWebController::refresh()
{
    // Must come before the reload: fetch skips the server while m_loaded is true, so without this
    // the old list would merely be paged again and a deleted member would still show.
    m_loaded = false;
    auto loading = employees.reload();
    co_await std::move(loading);
}

std::vector<User> EmployeeManagementWebController::filtered(const std::vector<User>& all, const QString& status,
                                                            const QString& search, const QString& department)
{
    // The search is trimmed and lower-cased once, then looked for inside the name, e-mail or phone
    // number: " ALI " becomes "ali" and finds "Khalid". A blank search keeps everyone who passes
    // the other two filters.
    const QString needle = search.trimmed().toLower();
    std::vector<User> out;
    for (const User& u : all) {
        // An empty status stands for all states. The record's own status is trimmed first, so "01
        // " still belongs under "01".
        if (!status.isEmpty() && u.status.trimmed() != status)
            continue;
        // Departments are compared exactly, case included, which fits because the choices are
        // taken from the records themselves.
        if (department != kAllDepartments && u.department != department)
            continue;
        if (!needle.isEmpty() && !u.name.toLower().contains(needle) && !u.email.toLower().contains(needle)
            && !u.phoneNo.contains(needle))
            continue;
        out.push_back(u);
    }
    return out;
}

QCoro::Task<fw::ListingPage<User>> EmployeeManagementWebController::fetch(fw::ListingQuery query, fw::CancelToken token)
{
    if (!m_loaded) {
        // keepList is given both the list and its flag. When it hands back a page, that page ends
        // the fetch here, and the department choices stay as they were.
        auto keeping = hr_messages::keepList(RolesApi::listAll(m_business.id, false, token), m_all, m_loaded, token);
        if (auto early = co_await std::move(keeping))
            co_return std::move(*early);
        departments.set(departmentChoices(m_all));
    }
    // Filtering comes before paging, so pages are cut from the matching rows and not from the
    // whole staff.
    co_return hr_list::pageOf(filtered(m_all, query.tab, query.search, selectedDepartment.value()), query);
}

QStringList EmployeeManagementWebController::departmentChoices(const std::vector<User>& all)
{
    // The entry for all departments comes first, then each department in the order it first
    // appears in the list. Blank ones are left out, and names differing only in case remain
    // separate choices.
    QStringList out{kAllDepartments};
    for (const User& u : all)
        if (!u.department.isEmpty() && !out.contains(u.department))
            out.push_back(u.department);
    return out;
}

void EmployeeManagementWebController::setDepartment(const QString& department)
{
    // An empty choice is turned into the entry for all departments; passed on as it is, filtered
    // would keep only members with no department.
    hr_list::setFilter(selectedDepartment, department.isEmpty() ? kAllDepartments : department, employees,
                       QStringLiteral("employees.load"));
}

EmployeeDisplayRow EmployeeManagementWebController::displayRow(const User& user)
{
    EmployeeDisplayRow row;
    row.name = user.name;
    row.email = user.email;
    row.phoneNo = user.phoneNo;
    row.department = user.department;
    // The role and the state as the record keeps them ("CASHIER", "01"), in the table and its files.
    row.role = user.role;
    row.status = user.status;
    // A record without a valid creation date gets a blank cell.
    row.createdDate = user.createdDate.isValid()
        ? BusinessDateTime::formatQt(user.createdDate, QStringLiteral("dd/MM/yyyy"))
        : QString();
    return row;
}

boost::json::object EmployeeManagementWebController::exportRow(const EmployeeDisplayRow& row)
{
    return hr_export::textRow({{"name", row.name},
                               {"email", row.email},
                               {"phoneNo", row.phoneNo},
                               {"department", row.department},
                               {"role", row.role},
                               {"status", row.status},
                               {"createdDate", row.createdDate}});
}

QCoro::Task<void> EmployeeManagementWebController::exportEmployees(bool excel)
{
    if (hr_messages::refusedUnless(canExport()))
        co_return;
    // Taken from m_all and not from the page on screen: with 35 matches and ten rows to a page,
    // all 35 are exported.
    const std::vector<User> chosen = filtered(m_all, employees.tab.value(), employees.search.value(), selectedDepartment.value());
    auto running = exportShown(hr_export::rowsOf(chosen, [](const User& u) { return exportRow(displayRow(u)); }), excel,
                               ReportExportLabels::noEmployeesToExport(),
                               {QStringLiteral("employees_"), &ReportExportService::exportEmployeesToExcel,
                                &ReportExportService::exportEmployeesToCsv, ReportExportLabels::employeesExported()});
    co_await std::move(running);
}

QCoro::Task<void> EmployeeManagementWebController::importEmployees()
{
    // The right is tested first and is the only one of the three conditions that tells the user
    // why; an import already running or an absent file chooser ends quietly.
    if (!allowed(canAdd(), kRolesCreate) || importing.value() || !m_ports.chooseImportFile)
        co_return;
    auto choosing = m_ports.chooseImportFile();
    const std::optional<QString> path = co_await fw::guarded(lifeToken(), std::move(choosing));
    if (!path || path->isEmpty())
        co_return;
    // The size limit is applied while reading, before any parsing; every refusal, whatever its
    // cause, gives the same message.
    const chosen_file::Read read = chosen_file::readAtMost(*path, employee_import::kMaxFileBytes);
    if (read.refusal != chosen_file::Refusal::none) {
        fw::toastError(QStringLiteral("Failed to read the file. Please try again."));
        co_return;
    }
    // Only the file name goes along with the bytes, since its extension decides which reader is
    // used.
    auto running = importFile(read.bytes, QFileInfo(*path).fileName());
    co_await fw::guarded(lifeToken(), std::move(running));
}

QCoro::Task<void> EmployeeManagementWebController::importFile(QByteArray bytes, QString fileName)
{
    using employee_import::ReadFailure;
    const bool csvFile = employee_import::kindOf(fileName) == employee_import::FileKind::Csv;
    // Blocks a second import while this one runs. The flag is set back by hand, so any new return
    // below must do so too, or importEmployees would keep refusing.
    importing.set(true);
    fw::LoaderScope loader(true);
    const employee_import::ReadRows read = csvFile ? employee_import::readCsv(bytes) : employee_import::readWorkbook(bytes);
    switch (read.failure) {
    case ReadFailure::None: break;
    case ReadFailure::NoRows:
        loader.hide();
        importing.set(false);
        fw::toastError(QStringLiteral("No data found in the file"));
        co_return;
    case ReadFailure::Unreadable:
        loader.hide();
        importing.set(false);
        fw::toastError(csvFile ? QStringLiteral("Failed to process CSV file. Please check the file format.")
                               : QStringLiteral("Failed to process Excel file. Please check the file format."));
        co_return;
    }
    // One row after another: each waits for the one before, so the rows keep the file's order.
    int imported = 0;
    std::vector<employee_import::RowFailure> failures;
    const fw::LifeToken life = lifeToken();
    for (const employee_import::DataRow& row : read.rows) {
        const employee_import::Candidate candidate = employee_import::candidateOf(row);
        // A row without a phone number or role is never sent; it is noted with its line in the
        // file and the loop moves on.
        if (!candidate.problem.isEmpty()) {
            failures.push_back({candidate.line, candidate.problem});
            continue;
        }
        // Each row is its own request, so accounts created before a failing row stay, and the rows
        // after it are still tried.
        auto creating = RolesApi::create(candidate.user, m_business.id.trimmed());
        const auto reply = co_await fw::guarded(life, std::move(creating));
        if (reply.isSuccess()) {
            ++imported;
            continue;
        }
        const QString message = reply.error() ? reply.error()->userMessage().trimmed() : QString();
        failures.push_back({candidate.line, message.isEmpty() ? QStringLiteral("Could not be created.") : message});
    }
    loader.hide();
    importing.set(false);
    for (const employee_import::RowFailure& f : failures)
        qCDebug(lcEmployeeImport).noquote() << QStringLiteral("Error processing row: line %1: %2").arg(f.line).arg(f.reason);
    // With three rows of which one lacks a role, imported is 2 and failures holds one entry,
    // giving "Imported 2 employee(s) successfully. 1 failed."
    const QString outcome = employee_import::outcomeText(imported, failures);
    // A file with nothing under its header also ends here, with no failures to log. No account was
    // added, so the list needs no reload.
    if (imported == 0) {
        fw::toastError(outcome);
        co_return;
    }
    fw::toastSuccess(outcome);
    auto reload = refresh();
    co_await fw::guarded(life, std::move(reload));
}
