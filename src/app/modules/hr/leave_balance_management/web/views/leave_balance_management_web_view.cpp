/*
 * Draws the leave balance screen and its two dialogs over a controller that holds the data.
 * buildScreen collects the listing's options, hangs a table on them and hands the whole to the
 * page. The table's callbacks keep just the controller's pointer and look rows up by index when
 * called, so they show whatever page is in hand then, and the controller must outlive them. A pick
 * in a drop-down goes straight into a controller field, and a page change starts a reload.
 * leaveBalanceSheets makes the two dialog openers the controller takes as its ports; each builds
 * its body from the form it is handed.
 */
#include "app/modules/hr/leave_balance_management/web/views/leave_balance_management_web_view.h"

#include "app/custom_widgets/controls/filter_dropdown.h"
#include "app/custom_widgets/dialogs/form_sheet.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/forms/sheet_form.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/modules/hr/leave_balance_management/shared/controllers/leave_balance_management_web_controller.h"
#include "app/modules/hr/shared/hr_list_parts.h"
#include "app/custom_widgets/layout/flat_layout.h"
#include "app/theme/material_icon.h"
#include "framework/async.h"
#include "framework/region.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

namespace leave_balance_view {
namespace {

// The id ties the two ends of the row action together: rowActions gives it out and onRowAction
// compares against it.
const QString kEdit = QStringLiteral("edit");

// The keys are the names cellOf looks for. A column added here without a branch there shows empty
// cells, with no error.
std::vector<kit::ListingColumn> columns()
{
    return {{QStringLiteral("employeeName"), QStringLiteral("Employee"), 150},
            {QStringLiteral("leaveType"), QStringLiteral("Leave Type"), 120},
            {QStringLiteral("totalLeaves"), QStringLiteral("Total"), 80},
            {QStringLiteral("usedLeaves"), QStringLiteral("Used"), 80},
            {QStringLiteral("pendingLeaves"), QStringLiteral("Pending"), 80},
            {QStringLiteral("availableLeaves"), QStringLiteral("Available"), 80},
            {QStringLiteral("carryForwardLeaves"), QStringLiteral("Carry Forward"), 100},
            {QStringLiteral("year"), QStringLiteral("Year"), 80}};
}

// The row counts within the page shown, not within the whole list: with 20 rows in hand, 0 to 19
// give a balance, -1 and 20 give null. The pointer leads into the listing's own vector, so it
// holds only until the rows are set again; copy the balance before anything that waits.
const LeaveBalance* balanceOnPage(LeaveBalanceManagementWebController* c, int row)
{
    const auto& rows = c->balances.rows.value();
    return row >= 0 && size_t(row) < rows.size() ? &rows[size_t(row)] : nullptr;
}

// Matches by column key rather than by position, so the columns can be put in another order
// without touching this.
QString cellOf(const LeaveBalanceDisplayRow& row, const QString& column)
{
    if (column == QLatin1String("employeeName"))
        return row.employeeName;
    if (column == QLatin1String("leaveType"))
        return row.leaveType;
    if (column == QLatin1String("totalLeaves"))
        return row.totalLeaves;
    if (column == QLatin1String("usedLeaves"))
        return row.usedLeaves;
    if (column == QLatin1String("pendingLeaves"))
        return row.pendingLeaves;
    if (column == QLatin1String("availableLeaves"))
        return row.availableLeaves;
    if (column == QLatin1String("carryForwardLeaves"))
        return row.carryForwardLeaves;
    if (column == QLatin1String("year"))
        return row.year;
    // A key with no branch above gives an empty cell.
    return {};
}

// One of the list's drop-downs over a filter field: its choices, the one chosen, a pick written
// back into the field.
QWidget* filterDropdown(fw::FormField& field, const QString& name, QWidget* parent)
{
    // The choices and the chosen key are read once, while the box is built. The box does not
    // follow the field afterwards; the region in filters() builds a new one when the choices
    // change.
    kit::FilterDropdownOptions o;
    for (const fw::FormField::Choice& choice : field.choices.value())
        o.options.push_back({choice.value, choice.label});
    o.selectedKey = field.text.value();
    // The field is held by reference, so it must outlive the box. The fields passed in here are
    // members of the screen's controller.
    o.onChanged = [&field](const QString& key) { field.text.set(key); };
    o.fillWidth = true;
    o.menuWidth = 240;
    auto* box = new kit::ProfessionalFilterDropdown(std::move(o), parent);
    box->setObjectName(name);
    return box;
}

// The person, type and year the list shows, beside the search field on one row; drawn again
// when the staff or the leave types loaded change the choices.
QWidget* filters(LeaveBalanceManagementWebController* c, QWidget* parent)
{
    // Each run of the builder makes three new drop-downs. The picks survive it because they live
    // in the controller's fields, from which filterDropdown takes the selected key.
    auto* region = new fw::Region(
        [c](QVBoxLayout* into) {
            auto* row = new QHBoxLayout;
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(theme::space::m);
            QWidget* holder = into->parentWidget();
            // The stretches are 2, 2 and 1: of 500 pixels to share, the person and the type get
            // about 200 each and the year 100.
            row->addWidget(filterDropdown(c->employeeFilter, QStringLiteral("balanceEmployeeFilter"), holder), 2);
            row->addWidget(filterDropdown(c->leaveTypeFilter, QStringLiteral("balanceTypeFilter"), holder), 2);
            row->addWidget(filterDropdown(c->yearFilter, QStringLiteral("balanceYearFilter"), holder), 1);
            into->addLayout(row);
        },
        parent);
    region->setObjectName(QStringLiteral("balanceFilters"));
    // Just the choices are watched, not the fields' texts: a pick changes a text, and need not
    // tear down the drop-down it was made in.
    region->watch(c->employeeFilter.choices).watch(c->leaveTypeFilter.choices).watch(c->yearFilter.choices);
    return region;
}

// The rows are bound to the form's own fields by reference, so what is typed is in the form at
// once and nothing is copied back on "Add". The form has to live as long as the body; openSheet's
// closure holds a share of it.
QWidget* addBody(const std::shared_ptr<LeaveBalanceAddForm>& f, QWidget* parent)
{
    kit::FormSection main;
    // The year is typed in a quantity row beside the days, unlike the screen's year filter, which
    // is a drop-down.
    main.rows = {kit::choiceRow(f->employee, QStringLiteral("balanceEmployee"), QStringLiteral("Employee")),
                 kit::choiceRow(f->leaveType, QStringLiteral("balanceLeaveType"), QStringLiteral("Leave Type")),
                 kit::pairRow(kit::quantityRow(f->totalLeaves, QStringLiteral("balanceTotalLeaves"), QStringLiteral("Total Leaves")),
                              kit::quantityRow(f->year, QStringLiteral("balanceYear"), QStringLiteral("Year")))};
    return kit::sheetForm(QStringLiteral("balanceAddForm"), std::move(main), parent, &f->form);
}

// Offers the two numbers a change may touch. The person and the leave type appear in the title
// alone, since they cannot be changed here.
QWidget* editBody(const std::shared_ptr<LeaveBalanceEditForm>& f, QWidget* parent)
{
    kit::FormSection main;
    main.title = f->heading();
    main.rows = {kit::pairRow(
        kit::quantityRow(f->totalLeaves, QStringLiteral("balanceEditTotal"), QStringLiteral("Total Leaves")),
        kit::quantityRow(f->carryForward, QStringLiteral("balanceEditCarry"), QStringLiteral("Carry Forward Leaves")))};
    return kit::sheetForm(QStringLiteral("balanceEditForm"), std::move(main), parent, &f->form);
}

// Shared by both dialogs, which differ in their form type, texts and body function. It is no
// coroutine itself: it passes on the task formSheet returns, so its own parameters need not
// outlast a wait.
template <typename Form>
QCoro::Task<std::optional<LeaveBalance>> openSheet(std::shared_ptr<Form> form, QString title, QString names,
                                                    QString primary, QWidget* (*body)(const std::shared_ptr<Form>&, QWidget*))
{
    // The form is copied both into the call and into the closure, not moved: the order in which
    // arguments are evaluated is not fixed, and a move in one could leave the other with an empty
    // pointer.
    return kit::formSheet<LeaveBalance>(form, {std::move(title), std::move(names), std::move(primary)},
                                        [form, body](QWidget* parent) { return body(form, parent); });
}

} // namespace
} // namespace leave_balance_view

// The openers capture nothing, so the ports can be made before any view exists and kept after one
// is gone.
LeaveBalancePorts leaveBalanceSheets()
{
    LeaveBalancePorts ports;
    ports.openAdd = [](std::shared_ptr<LeaveBalanceAddForm> form) {
        return leave_balance_view::openSheet<LeaveBalanceAddForm>(std::move(form), QStringLiteral("Add Leave Balance"),
                                                                  QStringLiteral("balanceAddSheet"), QStringLiteral("Add"),
                                                                  &leave_balance_view::addBody);
    };
    ports.openEdit = [](std::shared_ptr<LeaveBalanceEditForm> form) {
        return leave_balance_view::openSheet<LeaveBalanceEditForm>(std::move(form), QStringLiteral("Edit Leave Balance"),
                                                                   QStringLiteral("balanceEditSheet"), QStringLiteral("Update"),
                                                                   &leave_balance_view::editBody);
    };
    return ports;
}

// The order matters at the end: the table is moved into the options, followListing then works on
// them while they are still whole, and the last call moves them away. An option set after that
// call would not reach the page.
void buildScreen(LeaveBalanceManagementWebView& view, std::function<void()> onBack)
{
    LeaveBalanceManagementWebController* c = view.controller();
    kit::ListingPageOptions o =
        kit::listingOptions(QStringLiteral("leaveBalances"), QStringLiteral("Leave Balance Management"), std::move(onBack));
    o.searchPlaceholder = QStringLiteral("Search leave balances...");
    // The kit's search field: its small ring turns while the balances load.
    o.searchBinding = &c->search;
    // The one action: the add icon. The dialog itself refuses a person without the right.
    hr_list::addIconAction(o, MaterialIcon::add, QStringLiteral("leaveBalancesAdd"), QStringLiteral("Add Leave Balance"),
                           [c] { fw::spawn(c->addLeaveBalance(), QStringLiteral("leave_balances.add")); });
    o.besideSearch = [c](QWidget* parent) { return leave_balance_view::filters(c, parent); };
    o.besideSearchSplit = kit::ListingPageOptions::SearchRowSplit{4, 6, 640};
    o.emptyText = QStringLiteral("No leave balances found");

    kit::ListingTable table;
    table.objectName = QStringLiteral("leaveBalancesTable");
    table.columns = leave_balance_view::columns();
    // Counts the rows of the page in hand. The number of pages comes separately, from pageCount
    // below.
    table.rowCount = [c] { return int(c->balances.rows.value().size()); };
    table.rowAt = [c](int i) {
        grid::DataGridRow row;
        // Looked up again for each row: an index the current page no longer has gives a row
        // without cells instead of a read past the end.
        const LeaveBalance* balance = leave_balance_view::balanceOnPage(c, i);
        if (!balance)
            return row;
        const LeaveBalanceDisplayRow shown = LeaveBalanceManagementWebController::displayRow(*balance);
        // The cells are made from the same column list as the table's headings, which keeps the
        // two in step.
        for (const kit::ListingColumn& column : leave_balance_view::columns())
            row.cells.push_back(grid::TableDesignUtil::normalDataGridCell(column.key, leave_balance_view::cellOf(shown, column.key)));
        return row;
    };
    table.loading = &c->balances.loading;
    // The actions do not depend on the row, so the index is ignored.
    table.rowActions = [](int) {
        return std::vector<kit::ListingRowAction>{{leave_balance_view::kEdit, grid::ActionIcon::Edit, QStringLiteral("Edit")}};
    };
    // The index is turned into a balance at the moment of the click. editLeaveBalance takes it by
    // value, so the dialog keeps its own copy even when a reload replaces the rows while it is
    // open.
    table.onRowAction = [c](int i, const QString& id) {
        const LeaveBalance* balance = leave_balance_view::balanceOnPage(c, i);
        if (balance && id == leave_balance_view::kEdit)
            fw::spawn(c->editLeaveBalance(*balance), QStringLiteral("leave_balances.edit"));
    };
    table.actionsTitle = QStringLiteral("Actions");
    table.actionsWidth = 100;
    table.fitWidth = true;
    // Both values are watched, as the start and the end of a load change what the table shows even
    // when the rows stay the same.
    table.watch = [c](fw::Region& rows) { rows.watch(c->balances.rows).watch(c->balances.loading); };
    // The pager is given the listing's own page and page size, so there is no second copy to keep
    // in step. A new size goes through setPageSize instead of being written directly.
    table.pages = kit::ListingTablePages{&c->balances.page, &c->balances.pageSize, [c] { return c->balances.pageCount(); },
                                         [c](int rows) { c->balances.setPageSize(rows); }};
    o.table = std::move(table);
    // The table's own pager moves through the pages, not the plain one.
    o.pager = [] { return kit::ListingPager{}; };
    kit::followListing(o, c->balances);
    // A page chosen in the table's pager is read from the filtered balances.
    view.bindings() += c->balances.page.subscribe([c](const int&) { fw::spawn(c->balances.reload(), QStringLiteral("leave_balances.load")); });
    // The options are moved here, so this stays the last use of them.
    hr_list::fillWebPage(&view, std::move(o));
}
