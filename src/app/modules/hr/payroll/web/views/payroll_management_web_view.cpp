/*
 * Lays out the desktop payroll table with its filters, toolbar and row action, and supplies the
 * ports through which the controller asks questions and opens other screens. The table reads the
 * controller's current rows whenever it draws, and each click starts one of the controller's tasks
 * with fw::spawn. In the other direction the controller awaits a port: a confirmation, the payroll
 * form, a payslip or a save dialog. The controller keeps the state; the code here only shows it
 * and passes on what was chosen.
 */
#include "app/modules/hr/payroll/web/views/payroll_management_web_view.h"

#include "app/core/constants/routes.h"
#include "app/core/utils/business_date_time.h"
#include "app/custom_widgets/pickers/custom_date_picker.h"
#include "app/custom_widgets/dialogs/pop_dialog.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/custom_widgets/controls/filter_dropdown.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/modules/hr/payroll/shared/controllers/payroll_management_web_controller.h"
#include "app/modules/hr/payroll/shared/views/payslip_view.h"
#include "app/modules/hr/shared/hr_list_parts.h"
#include "app/theme/app_colors.h"
#include "app/custom_widgets/layout/flat_layout.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/route_context.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>

namespace payroll_management_view {
namespace {

using theme::TextRole;
namespace card = kit::listing_card;

using hr_list::figure;

// One record's row of the table: its display texts under the columns' keys.
grid::DataGridRow payrollRow(const Payroll& record)
{
    // The texts come from the controller's displayRow, so the table formats no money or dates of
    // its own.
    const PayrollDisplayRow row = PayrollManagementWebController::displayRow(record);
    grid::DataGridRow out;
    // These keys pair each text with a column in buildScreen, and they stand in the same order
    // there. A column added or renamed in one place needs the same change in the other. The row's
    // present days have no column.
    for (const auto& [key, text] : std::initializer_list<std::pair<const char*, QString>>{
             {"employeeName", row.employeeName},
             {"salaryMonth", row.salaryMonth},
             {"basicSalary", row.basicSalary},
             {"grossSalary", row.grossSalary},
             {"totalDeductions", row.totalDeductions},
             {"netSalary", row.netSalary},
             {"paidStatus", row.paidStatus},
             {"workingDays", row.workingDays}})
        out.cells.push_back(grid::TableDesignUtil::normalDataGridCellStart(QString::fromLatin1(key), text));
    return out;
}

// The month the list shows: a day picked in the kit's date field stands for its month. The
// field's text is the form-field registry's, empty the first time the screen opens and the day
// last picked afterwards.
QWidget* filters(PayrollManagementWebController* c, QWidget* parent)
{
    auto* strip = new QWidget(parent);
    auto* row = kit::flatLayout<QHBoxLayout>(strip, theme::space::m);
    // Whatever day is picked goes to setMonth whole: 5 March and 28 March of one year ask for the
    // same month.
    row->addWidget(kit::registeredFilterDateField(QStringLiteral("payrollSalaryMonth"), QStringLiteral("payrollSalaryMonth"),
                                                  QStringLiteral("Salary Month"), BusinessDateTime::offsetHoursForBusiness(),
                                                  [c](QDate day) { c->setMonth(day); }, strip));
    // The state filter: the listing's tab holds the state chosen ("" for All), matched exactly
    // against each record's status.
    kit::FilterDropdownOptions states;
    states.options = {{QString(), QStringLiteral("All")},
                      {QStringLiteral("Paid"), QStringLiteral("Paid")},
                      {QStringLiteral("Pending"), QStringLiteral("Pending")},
                      {QStringLiteral("Rejected"), QStringLiteral("Rejected")}};
    // Starting from the listing's current tab keeps the dropdown in step with the rows when the
    // strip is built while a state is already chosen.
    states.selectedKey = c->payrolls.tab.value();
    states.onChanged = [c](const QString& key) { c->payrolls.setTab(key); };
    states.width = 140;
    auto* status = new kit::ProfessionalFilterDropdown(std::move(states), strip);
    status->setObjectName(QStringLiteral("payrollStatusFilter"));
    row->addWidget(status);
    return strip;
}

} // namespace
} // namespace payroll_management_view

// Builds the controller's ways out to the person. The lambdas capture nothing and look the root
// navigator up at each call, so the ports depend on no view and can be made before the screen is.
PayrollManagementPorts payrollManagementPorts()
{
    PayrollManagementPorts ports;
    ports.confirm = [](QString title, QString message, QString confirmText) -> QCoro::Task<bool> {
        PopDialogOptions options;
        options.negativeButtonText = QStringLiteral("Cancel");
        const fw::DialogHandle handle = PopDialog::confirmationDialog(message, {}, confirmText, title, options);
        auto closing = handle.outcome<DialogChoice>();
        const fw::RouteOutcome<DialogChoice> outcome = co_await std::move(closing);
        // Only the confirm button counts as yes. Cancel, or a dialog closed without a choice,
        // gives false.
        co_return outcome.hasValue() && outcome.value == DialogChoice::Primary;
    };
    ports.openPayslip = [](Payroll record) -> QCoro::Task<void> {
        fw::Navigator* navigator = fw::Navigator::root();
        // Without a root navigator there is nowhere to open the payslip, so the task simply ends.
        if (!navigator)
            co_return;
        auto opened = navigator->toNamed(Routes::PAYSLIP_VIEW_MOB, std::move(record));
        co_await std::move(opened);
    };
    // The bulk run of payslips asks with the same dialog as a single payslip's download, once for
    // each target it needs.
    ports.choosePayslipTarget = payslipSaveDialog();
    ports.openForm = []() -> QCoro::Task<bool> {
        fw::Navigator* navigator = fw::Navigator::root();
        if (!navigator)
            co_return false;
        auto opened = navigator->toNamed(Routes::ADD_UPDATE_PAYROLL, fw::ArgMap{{QStringLiteral("isCreate"), true}});
        const std::any result = co_await std::move(opened);
        // The form hands back a map whose "result" entry tells whether it saved. A form left
        // without one gives no value here and counts as not saved, so the controller does not read
        // the list again.
        const auto saved = fw::argValue<bool>(result, QStringLiteral("result"));
        co_return saved && *saved;
    };
    return ports;
}

// Puts the page together from the controller's state. canManage is asked once, while the page is
// built, so the Add Payroll button does not come or go with a later change of rights. The other
// actions are offered to everyone and leave the refusal to the controller.
void buildScreen(PayrollManagementWebView& view, std::function<void()> onBack)
{
    PayrollManagementWebController* c = view.controller();
    kit::ListingPageOptions o =
        kit::listingOptions(QStringLiteral("payrolls"), QStringLiteral("Payroll Management"), std::move(onBack));
    o.searchPlaceholder = QStringLiteral("Search payroll...");
    // The kit's search field, without a busy mark of its own.
    o.searchBinding = &c->search;
    o.searchBusy = [] { return false; };
    // The desktop's one way to the payroll form (the phone opens it from the HR menu).
    if (c->canManage())
        o.actions.push_back({QStringLiteral("+ Add Payroll"), QStringLiteral("payrollAdd"),
                             [c] { fw::spawn(c->addPayroll(), QStringLiteral("payroll.add")); }});
    // The controller refuses what the role may not do, with its own message.
    hr_list::addIconAction(o, MaterialIcon::pictureAsPdf, QStringLiteral("payrollGeneratePayslips"), QStringLiteral("Generate Payslips"),
                           [c] { fw::spawn(c->generatePayslips(), QStringLiteral("payroll.payslips")); });
    // One menu serves both formats: the flag passed on is true for a workbook and false for CSV.
    // The last function tells the menu whether an export is under way.
    hr_list::addExportMenu(o, QStringLiteral("payroll"), QStringLiteral("Export"),
                           [c](bool excel) { fw::spawn(c->exportPayroll(excel), QStringLiteral("payroll.export")); },
                           [c] { return c->exports().isExporting().value(); });
    hr_list::addIconAction(o, MaterialIcon::add, QStringLiteral("payrollProcess"), QStringLiteral("Process Payroll"),
                           [c] { fw::spawn(c->processPayroll(), QStringLiteral("payroll.process")); });
    o.besideSearch = [c](QWidget* parent) { return payroll_management_view::filters(c, parent); };
    o.emptyText = QStringLiteral("No payroll records found");
    // The run counts as loading too, so the page shows itself busy while records are being worked
    // out and saved.
    o.isLoading = [c] { return c->payrolls.loading.value() || c->isProcessing.value(); };
    // followListing below is handed the listing alone, so the two flags that live outside it, the
    // run's and the export's, are watched here.
    o.watchBody = [c](fw::Region& body) { body.watch(c->isProcessing).watch(c->exports().isExporting()); };
    kit::followListing(o, c->payrolls);

    kit::ListingTable table;
    table.objectName = QStringLiteral("payrollTable");
    // The widths add up to 950: 150 for the employee, five columns of 120, and two of 100. With
    // the 120 of the actions column that makes 1070, which leaves room for the page's margins at
    // 1280. A new column has to fit in what is left.
    table.columns = {{QStringLiteral("employeeName"), QStringLiteral("Employee"), 150},
                     {QStringLiteral("salaryMonth"), QStringLiteral("Month"), 120, 0, true},
                     {QStringLiteral("basicSalary"), QStringLiteral("Basic Salary"), 120, 0, true},
                     {QStringLiteral("grossSalary"), QStringLiteral("Gross Salary"), 120, 0, true},
                     {QStringLiteral("totalDeductions"), QStringLiteral("Deductions"), 120, 0, true},
                     {QStringLiteral("netSalary"), QStringLiteral("Net Salary"), 120, 0, true},
                     {QStringLiteral("paidStatus"), QStringLiteral("Status"), 100},
                     {QStringLiteral("workingDays"), QStringLiteral("Working Days"), 100}};
    // Every column stands within the page's width at 1280, the actions too; the month and the
    // amounts are read whole.
    table.fitWidth = true;
    table.rowCount = [c] { return int(c->payrolls.rows.value().size()); };
    // Rows are indexed without a check, so the index must be below what rowCount gives for the
    // same rows.
    table.rowAt = [c](int i) { return payroll_management_view::payrollRow(c->payrolls.rows.value()[size_t(i)]); };
    // The edit mark opens the record's payslip; nothing on this screen deletes a payroll.
    table.rowActions = [](int) {
        // Every row offers this one action; its id is the text that onRowAction compares with, so
        // the two must change together.
        return std::vector<kit::ListingRowAction>{{QStringLiteral("payslip"), grid::ActionIcon::Edit, QString()}};
    };
    table.onRowAction = [c](int i, const QString& id) {
        // The rows may have been replaced since the table was drawn, so the index is checked
        // again: with 10 rows, 9 is the last one accepted. An unknown id is ignored.
        if (id != QLatin1String("payslip") || i < 0 || size_t(i) >= c->payrolls.rows.value().size())
            return;
        // viewPayslip takes the record by value, so its task keeps a copy of its own while the
        // rows change behind it.
        fw::spawn(c->viewPayslip(c->payrolls.rows.value()[size_t(i)]), QStringLiteral("payroll.payslip"));
    };
    table.actionsTitle = QStringLiteral("Actions");
    table.actionsWidth = 120;
    // The table holds a pointer to the controller's own flag, so the controller has to outlive it.
    table.loading = &c->payrolls.loading;
    table.watch = [c](fw::Region& rows) { rows.watch(c->payrolls.rows).watch(c->payrolls.loading).watch(c->isProcessing); };
    table.pages = kit::listingTablePages(c->payrolls);
    o.table = std::move(table);
    // Paging comes with the table through table.pages, so the page gets no pager of its own.
    o.pager = nullptr;
    hr_list::fillWebPage(&view, std::move(o));
}
