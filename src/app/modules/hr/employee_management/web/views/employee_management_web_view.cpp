/*
 * Builds the desktop staff list as one set of page options, handed over whole at the end. The
 * controller holds the state: its listing gives the rows, the loading flag and the chosen state,
 * and separate observables give the department choice. A button, filter or row icon calls into the
 * controller, and longer work is spawned as a coroutine. Results come back through watched values,
 * which redraw the filters or the table. No filtering and no permission check happens here.
 */
#include "app/modules/hr/employee_management/web/views/employee_management_web_view.h"

#include "app/custom_widgets/controls/filter_dropdown.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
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

// One member's row of the table: the picture (the person placeholder without one), then the
// display texts under the columns' keys.
grid::DataGridRow employeeRow(const User& user)
{
    // The texts come from the controller's own conversion instead of being formatted again here,
    // so a change to how a member is displayed belongs in displayRow.
    const EmployeeDisplayRow row = EmployeeManagementWebController::displayRow(user);
    grid::DataGridRow out;
    // An address of spaces only counts as no picture, so " " gives the placeholder and not a
    // network request that must fail.
    if (user.imageUrl.trimmed().isEmpty()) {
        out.cells.push_back(grid::TableDesignUtil::imageDataGridCell());
    } else {
        out.cells.push_back(grid::TableDesignUtil::networkImageDataGridCell(QStringLiteral("image"), user.imageUrl));
    }
    // The keys must match the column names set in buildScreen, and the order follows those columns
    // after the picture. They are plain ASCII, which is why fromLatin1 reads them without loss.
    for (const auto& [key, text] : std::initializer_list<std::pair<const char*, QString>>{{"name", row.name},
                                                                                      {"email", row.email},
                                                                                      {"phoneNo", row.phoneNo},
                                                                                      {"department", row.department},
                                                                                      {"role", row.role},
                                                                                      {"status", row.status},
                                                                                      {"createdDate", row.createdDate}})
        out.cells.push_back(grid::TableDesignUtil::normalDataGridCellStart(QString::fromLatin1(key), text));
    return out;
}

// The department and state filters beside the search.
QWidget* filters(EmployeeManagementWebController* c, QWidget* parent)
{
    // The builder runs anew whenever a watched value changes, so it must take every choice and
    // selection from the controller and keep no state of its own in the widgets.
    auto* region = new fw::Region(
        [c](QVBoxLayout* into) {
            auto* strip = new QWidget(into->parentWidget());
            auto* row = kit::flatLayout<QHBoxLayout>(strip, theme::space::m);
            // Key and label are the same text for a department, because setDepartment takes the
            // name itself; "All" is the first entry of the controller's list and needs no special
            // case here.
            kit::FilterDropdownOptions choices;
            for (const QString& d : c->departments.value())
                choices.options.push_back({d, d});
            choices.selectedKey = c->selectedDepartment.value();
            choices.onChanged = [c](const QString& key) { c->setDepartment(key); };
            choices.width = 160;
            auto* department = new kit::ProfessionalFilterDropdown(std::move(choices), strip);
            department->setObjectName(QStringLiteral("employeesDepartmentFilter"));
            row->addWidget(department);
            // The state filter: the listing's tab holds the code chosen ("" for All).
            kit::FilterDropdownOptions states;
            // Here key and label differ: picking "Active" calls setTab with "01", the code stored
            // with the member, while "All" passes an empty text, which stands for no narrowing by
            // state.
            states.options = {{QString(), QStringLiteral("All")}, {QStringLiteral("01"), QStringLiteral("Active")},
                              {QStringLiteral("02"), QStringLiteral("Inactive")}};
            states.selectedKey = c->employees.tab.value();
            states.onChanged = [c](const QString& key) { c->employees.setTab(key); };
            states.width = 140;
            auto* status = new kit::ProfessionalFilterDropdown(std::move(states), strip);
            status->setObjectName(QStringLiteral("employeesStatusFilter"));
            row->addWidget(status);
            into->addWidget(strip);
        },
        parent);
    region->setObjectName(QStringLiteral("employeesFilters"));
    // All three are needed: the departments can change after a load, and the two selections must
    // show in the dropdowns even when something other than these dropdowns set them.
    region->watch(c->departments).watch(c->selectedDepartment).watch(c->employees.tab);
    return region;
}

} // namespace
} // namespace employee_management_view

void buildScreen(EmployeeManagementWebView& view, std::function<void()> onBack)
{
    // The callbacks below keep this bare pointer, so the controller has to live as long as the
    // page that can call them.
    EmployeeManagementWebController* c = view.controller();
    kit::ListingPageOptions o =
        kit::listingOptions(QStringLiteral("employees"), QStringLiteral("Employee Management"), std::move(onBack));
    o.searchPlaceholder = QStringLiteral("Search employees...");
    // The kit's search field: its small ring turns while the list loads.
    o.searchBinding = &c->search;
    // The controller refuses what the role may not do, with the task's own message.
    hr_list::addIconAction(o, MaterialIcon::upload, QStringLiteral("employeesImport"), QStringLiteral("Import Employees"),
                           [c] { fw::spawn(c->importEmployees(), QStringLiteral("employees.import")); });
    hr_list::addExportMenu(o, QStringLiteral("employees"), QStringLiteral("Export Employees"),
                           [c](bool excel) { fw::spawn(c->exportEmployees(excel), QStringLiteral("employees.export")); },
                           [c] { return c->exports().isExporting().value(); });
    hr_list::addIconAction(o, MaterialIcon::add, QStringLiteral("employeesAdd"), QStringLiteral("Add Employee"),
                           [c] { fw::spawn(c->addEmployee(), QStringLiteral("employees.add")); });
    // The filters are built when the kit asks for them, under the parent it passes in.
    o.besideSearch = [c](QWidget* parent) { return employee_management_view::filters(c, parent); };
    o.emptyText = QStringLiteral("No employees found");
    // The export menu reads isExporting through a plain function, which tells nobody of a change;
    // watching the value here makes the body refresh when an export starts or ends.
    o.watchBody = [c](fw::Region& body) { body.watch(c->exports().isExporting()); };
    kit::followListing(o, c->employees);

    kit::ListingTable table;
    table.objectName = QStringLiteral("employeesTable");
    // The widths add up to 1100, and 1250 with the 150 of the actions column. A new column needs a
    // cell with the same key in employeeRow.
    table.columns = {{QStringLiteral("image"), QStringLiteral("Image"), 80},
                     {QStringLiteral("name"), QStringLiteral("Name"), 150},
                     {QStringLiteral("email"), QStringLiteral("Email"), 200},
                     {QStringLiteral("phoneNo"), QStringLiteral("Phone"), 150},
                     {QStringLiteral("department"), QStringLiteral("Department"), 150},
                     {QStringLiteral("role"), QStringLiteral("Role"), 120},
                     {QStringLiteral("status"), QStringLiteral("Status"), 100},
                     {QStringLiteral("createdDate"), QStringLiteral("Created Date"), 150}};
    // Every column stands within the page's width at 1280, the actions too.
    table.fitWidth = true;
    // Count and rows are read from the listing at each call, never cached, so both follow a
    // reload. rowAt indexes without a check and relies on being asked only for rows below the
    // count.
    table.rowCount = [c] { return int(c->employees.rows.value().size()); };
    table.rowAt = [c](int i) { return employee_management_view::employeeRow(c->employees.rows.value()[size_t(i)]); };
    // Every row's edit and delete; the controller and the member form refuse what is not allowed.
    table.rowActions = [](int) {
        return std::vector<kit::ListingRowAction>{
            {QStringLiteral("edit"), grid::ActionIcon::Edit, QStringLiteral("Edit")},
            {QStringLiteral("delete"), grid::ActionIcon::Delete, QStringLiteral("Delete"), true}};
    };
    table.onRowAction = [c](int i, const QString& id) {
        // The rows may have been replaced by a shorter list since the table was drawn, so an index
        // that no longer fits is dropped.
        if (i < 0 || size_t(i) >= c->employees.rows.value().size())
            return;
        // A copy, not a reference: the action goes on while a form or question is open, and the
        // listing may swap its rows in the meantime.
        const User u = c->employees.rows.value()[size_t(i)];
        if (id == QLatin1String("edit"))
            fw::spawn(c->editEmployee(u), QStringLiteral("employees.edit"));
        else if (id == QLatin1String("delete"))
            fw::spawn(c->deleteEmployee(u), QStringLiteral("employees.delete"));
    };
    table.actionsTitle = QStringLiteral("Actions");
    table.actionsWidth = 150;
    table.loading = &c->employees.loading;
    // Both are watched because a load changes them separately: the flag turns first, the rows
    // arrive later.
    table.watch = [c](fw::Region& rows) { rows.watch(c->employees.rows).watch(c->employees.loading); };
    table.pages = kit::listingTablePages(c->employees);
    o.table = std::move(table);
    // The table carries the paging itself through its pages, so the page gets no pager of its own.
    o.pager = nullptr;
    hr_list::fillWebPage(&view, std::move(o));
}
