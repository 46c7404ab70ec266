/*
 * Builds the payroll form and supplies the step that ends a successful save. The screen builder
 * binds the rows to the controller's fields and hands Save to the controller, which does the
 * checking. The saved port shows the controller's message, waits for the dialog to close, then
 * leaves the page with a result of true.
 */
#include "app/modules/hr/payroll/mobile/views/add_update_payroll_view.h"

#include "app/custom_widgets/dialogs/pop_dialog.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/forms/page_form.h"
#include "app/custom_widgets/layout/page_fill.h"
#include "app/modules/hr/payroll/shared/controllers/add_update_payroll_controller.h"
#include "framework/async.h"
#include "framework/navigator.h"

#include <QtWidgets/QBoxLayout>

AddUpdatePayrollPorts addUpdatePayrollPorts()
{
    // Only the saved port is set here; whatever else the struct holds keeps its default.
    AddUpdatePayrollPorts ports;
    // The message is taken by value, so it lives in the coroutine's own frame across the wait
    // below.
    ports.saved = [](QString message) -> QCoro::Task<void> {
        const fw::DialogHandle handle = PopDialog::successDialog(message, {}, QStringLiteral("Continue"));
        auto closing = handle.outcome<DialogChoice>();
        co_await std::move(closing);
        // Without a root navigator the dialog still closes, but no page is left and no result is
        // handed back.
        if (fw::Navigator* navigator = fw::Navigator::root())
            (void)navigator->back(fw::ArgMap{{QStringLiteral("result"), true}});
    };
    return ports;
}

void buildScreen(AddUpdatePayrollView& view, std::function<void()> onBack)
{
    AddUpdatePayrollController* c = view.controller();
    kit::FormSetup setup =
        kit::pageForm(QStringLiteral("payrollForm"), QStringLiteral("Add / Update Payroll"), std::move(onBack), &c->form);
    // The day picker has no caption above it: "Start Date" names its box's hint.
    kit::FormRow day = kit::dateRow(c->salaryMonth, QStringLiteral("payrollStartDate"), QString(), QStringLiteral("Start Date"));
    // Day first with a four-digit year: 5 March 2024 reads 05-03-2024.
    day.dateFormat = QStringLiteral("dd-MM-yyyy");
    kit::FormSection fields;
    // A new record opened without an employee asks whose pay it is.
    if (c->choosesEmployee())
        fields.rows.push_back(kit::choiceRow(c->employee, QStringLiteral("payrollEmployee"), QStringLiteral("Employee")));
    // Every amount is free text, the net included: the form works nothing out.
    for (kit::FormRow& row :
         std::vector<kit::FormRow>{
                   kit::textRow(c->basicSalary, QStringLiteral("payrollBasicSalary"), QStringLiteral("Basic Salary")),
                   kit::textRow(c->overtimeHours, QStringLiteral("payrollOvertimeHours"), QStringLiteral("Overtime Hours")),
                   kit::textRow(c->overtimePay, QStringLiteral("payrollOvertimePay"), QStringLiteral("Overtime Pay")),
                   kit::textRow(c->bonuses, QStringLiteral("payrollBonuses"), QStringLiteral("Bonuses")),
                   kit::textRow(c->deductions, QStringLiteral("payrollDeduction"), QStringLiteral("Deduction")),
                   kit::textRow(c->netSalary, QStringLiteral("payrollNetSalary"), QStringLiteral("Net Salary")),
                   std::move(day),
                   kit::choiceRow(c->status, QStringLiteral("payrollStatus"), QStringLiteral("Status"))})
        fields.rows.push_back(std::move(row));
    // The section now holds eight rows, or nine when the employee row was put ahead of them.
    setup.sections = {std::move(fields)};
    kit::FormAction save;
    save.text = QStringLiteral("Save");
    save.name = QStringLiteral("payrollFormSave");
    // The click only starts the task and returns; progress shows through the busy state set next.
    save.run = [c] { fw::spawn(c->checkFromCollection(), QStringLiteral("payroll_form.save")); };
    save.busy = c->isSaving;
    setup.primary = std::move(save);
    kit::fillPage(&view, kit::form(std::move(setup), &view));
}
