#include "app/modules/hr/employee_management/web/views/employee_management_web_view.h"

#include "app/custom_widgets/controls/filter_dropdown.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/modules/hr/employee_management/shared/controllers/employee_management_web_controller.h"
#include "app/modules/hr/shared/hr_list_parts.h"
#include "app/custom_widgets/layout/flat_layout.h"
#include "framework/async.h"
#include "framework/region.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>

#include <algorithm>

namespace employee_management_view {
namespace {

using theme::TextRole;
using hr_list::cell;

QWidget* employeeRow(EmployeeManagementWebController* c, const User& user, QWidget* holder)
{
    const EmployeeDisplayRow row = EmployeeManagementWebController::displayRow(user);
    const auto [box, h, key, who] = hr_list::rowCard(holder, QStringLiteral("employee_"), user.id, row.name, row.role);
    who.name->setObjectName(QStringLiteral("employeeName_") + key);
    // An address has no spaces to wrap at: the narrower columns give up the room it needs (up to a
    // long address's worth), and the whole of it shows on hover.
    QLabel* email = cell(row.email, box);
    email->setMinimumWidth(std::min(email->fontMetrics().horizontalAdvance(row.email) + 2, 280));
    email->setToolTip(row.email);
    h->addWidget(email, 3);
    h->addWidget(cell(row.phoneNo, box), 2);
    h->addWidget(cell(row.department, box, TextRole::Label), 2);
    // The joining date is never cut: the wider columns give up the room it needs.
    QLabel* joined = cell(row.createdDate, box, TextRole::Label);
    joined->setMinimumWidth(joined->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000")) + theme::space::s);
    h->addWidget(joined, 1);
    const BadgeTone tone = row.status == QLatin1String("Active")     ? BadgeTone::success
                           : row.status == QLatin1String("Inactive") ? BadgeTone::danger
                                                                     : BadgeTone::neutral;
    QLabel* status = hr_list::statusPill(row.status, tone, box);
    status->setObjectName(QStringLiteral("employeeStatus_") + key);
    h->addWidget(status);
    // Only the actions this person may take on this member are offered; their room is kept on
    // every row, so the columns line up whichever a row offers.
    auto* actions = new QWidget(box);
    actions->setObjectName(QStringLiteral("employeeActions_") + key);
    actions->setFixedWidth(theme::space::xxl * 8);
    auto* buttons = kit::flatLayout<QHBoxLayout>(actions, theme::space::s);
    buttons->addStretch(1);
    if (c->canEdit(user))
        buttons->addWidget(hr_list::rowButton(
            QStringLiteral("Edit"), QStringLiteral("employeeEdit_") + key, actions,
            [c, user] { fw::spawn(c->editEmployee(user), QStringLiteral("employees.edit")); }, QStringLiteral("Edit Employee")));
    if (c->canDelete(user))
        buttons->addWidget(hr_list::rowButton(
            QStringLiteral("Delete"), QStringLiteral("employeeDelete_") + key, actions,
            [c, user] { fw::spawn(c->deleteEmployee(user), QStringLiteral("employees.delete")); },
            QStringLiteral("Delete Employee")));
    h->addWidget(actions);
    return box;
}

} // namespace
} // namespace employee_management_view

void buildScreen(EmployeeManagementWebView& view, std::function<void()> onBack)
{
    EmployeeManagementWebController* c = view.controller();
    kit::ListingPageOptions o =
        kit::listingOptions(QStringLiteral("employees"), QStringLiteral("Employee Management"), std::move(onBack));
    o.searchPlaceholder = QStringLiteral("Search employees...");
    if (c->canAdd()) {
        o.actions.push_back({QStringLiteral("Import Employees"), QStringLiteral("employeesImport"),
                             [c] { fw::spawn(c->importEmployees(), QStringLiteral("employees.import")); }});
        o.actions.push_back({QStringLiteral("+ Add Employee"), QStringLiteral("employeesAdd"),
                             [c] { fw::spawn(c->addEmployee(), QStringLiteral("employees.add")); }, true});
    }
    hr_list::addExportAndRefresh(
        o, QStringLiteral("employees"), c->canExport(),
        [c](bool excel) { fw::spawn(c->exportEmployees(excel), QStringLiteral("employees.export")); },
        [c] { fw::spawn(c->refresh(), QStringLiteral("employees.load")); });
    o.tabs = [] {
        return std::vector<kit::ListingTab>{{QString(), QStringLiteral("All")},
                                            {QStringLiteral("01"), QStringLiteral("Active")},
                                            {QStringLiteral("02"), QStringLiteral("Inactive")}};
    };
    // The department filter beside the search, its choices the departments of the staff read.
    o.besideSearch = [c](QWidget* parent) -> QWidget* {
        auto* region = new fw::Region(
            [c](QVBoxLayout* into) {
                kit::FilterDropdownOptions choices;
                for (const QString& d : c->departments.value())
                    choices.options.push_back({d, d});
                choices.selectedKey = c->selectedDepartment.value();
                choices.onChanged = [c](const QString& key) { c->setDepartment(key); };
                choices.width = 160;
                auto* department = new kit::ProfessionalFilterDropdown(std::move(choices), into->parentWidget());
                department->setObjectName(QStringLiteral("employeesDepartmentFilter"));
                department->setToolTip(QStringLiteral("Department"));
                into->addWidget(department);
            },
            parent);
        region->setObjectName(QStringLiteral("employeesDepartment"));
        region->watch(c->departments).watch(c->selectedDepartment);
        return region;
    };
    o.loadingText = QStringLiteral("Loading employees…");
    o.emptyText = QStringLiteral("No employees found\nTry another search or state.");
    o.cards = hr_list::cardsOf(c->employees.rows, &employee_management_view::employeeRow, c);
    kit::followListing(o, c->employees);
    // Its actions beside the title would run past the right edge of a 1280-wide window: they
    // get a row of their own under it.
    o.actionsRow = true;
    hr_list::fillWebPage(&view, std::move(o));
}
