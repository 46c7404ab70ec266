#include "app/modules/hr/payroll/mobile/views/add_update_payroll_view.h"

#include "app/custom_widgets/dialogs/pop_dialog.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/forms/page_form.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/page_fill.h"
#include "app/modules/hr/payroll/shared/controllers/add_update_payroll_controller.h"
#include "app/custom_widgets/layout/flat_layout.h"
#include "framework/async.h"
#include "framework/navigator.h"

#include <QtCore/QPointer>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>

AddUpdatePayrollPorts addUpdatePayrollPorts()
{
    AddUpdatePayrollPorts ports;
    ports.saved = [](QString message) -> QCoro::Task<void> {
        const fw::DialogHandle handle = PopDialog::successDialog(message, {}, QStringLiteral("Continue"));
        auto closing = handle.outcome<DialogChoice>();
        co_await std::move(closing);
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
    kit::FormSection who;
    who.rows = {kit::choiceRow(c->employee, QStringLiteral("payrollEmployee"), QStringLiteral("Employee"),
                               QStringLiteral("Choose an employee"))};
    kit::FormSection pay;
    pay.title = QStringLiteral("Pay");
    pay.rows = {kit::moneyRow(c->basicSalary, QStringLiteral("payrollBasicSalary"), QStringLiteral("Basic Salary")),
                kit::pairRow(kit::quantityRow(c->overtimeHours, QStringLiteral("payrollOvertimeHours"), QStringLiteral("Overtime Hours")),
                             kit::moneyRow(c->overtimePay, QStringLiteral("payrollOvertimePay"), QStringLiteral("Overtime Pay"))),
                kit::pairRow(kit::moneyRow(c->bonuses, QStringLiteral("payrollBonuses"), QStringLiteral("Bonuses")),
                             kit::moneyRow(c->deductions, QStringLiteral("payrollDeduction"), QStringLiteral("Deduction"))),
                kit::customRow(QStringLiteral("payrollNetRow"), [&view, c](QWidget* parent) -> QWidget* {
                    auto* box = new QWidget(parent);
                    auto* column = kit::flatLayout<QVBoxLayout>(box, 2);
                    column->addWidget(kit::listing_card::muted(QStringLiteral("Net Salary"), theme::TextRole::Label, box));
                    QLabel* net = kit::listing_card::text(c->netSalaryText.value(), theme::TextRole::BodyStrong, box);
                    net->setObjectName(QStringLiteral("payrollNetSalary"));
                    column->addWidget(net);
                    QPointer<QLabel> shown(net);
                    view.bindings() += c->netSalaryText.subscribe([shown](const QString& text) {
                        if (shown)
                            shown->setText(text);
                    });
                    return box;
                })};
    kit::FormSection when;
    when.title = QStringLiteral("Month and status");
    when.rows = {kit::pairRow(kit::monthRow(c->salaryMonth, QStringLiteral("payrollSalaryMonth"), QStringLiteral("Salary Month")),
                              kit::choiceRow(c->status, QStringLiteral("payrollStatus"), QStringLiteral("Status"),
                                             QStringLiteral("Choose a status")))};
    setup.sections = {std::move(who), std::move(pay), std::move(when)};
    kit::FormAction save;
    save.text = QStringLiteral("Save");
    save.name = QStringLiteral("payrollFormSave");
    save.run = [c] { fw::spawn(c->checkFromCollection(), QStringLiteral("payroll_form.save")); };
    save.busy = c->isSaving;
    setup.primary = std::move(save);
    kit::fillPage(&view, kit::form(std::move(setup), &view));
}
