#include "app/modules/hr/payroll/web/views/payroll_management_web_view.h"

#include "app/core/constants/routes.h"
#include "app/core/utils/business_date_time.h"
#include "app/custom_widgets/pickers/custom_date_picker.h"
#include "app/custom_widgets/dialogs/pop_dialog.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_setup.h"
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

QLabel* statusPill(const QString& status, QWidget* parent)
{
    const QString canonical = PayrollStatus::canonical(status);
    const BadgeTone tone = canonical == PayrollStatus::Paid       ? BadgeTone::success
                           : canonical == PayrollStatus::Pending  ? BadgeTone::neutral
                           : canonical == PayrollStatus::Rejected ? BadgeTone::danger
                                                                  : BadgeTone::primary;
    return hr_list::statusPill(canonical, tone, parent);
}

QWidget* payrollRow(PayrollManagementWebController* c, const Payroll& record, QWidget* holder)
{
    const PayrollDisplayRow row = PayrollManagementWebController::displayRow(record);
    const auto [box, h, key, who] =
        hr_list::rowCard(holder, QStringLiteral("payroll_"), record.id, row.employeeName, row.salaryMonth);
    h->addLayout(figure(QStringLiteral("Basic Salary"), row.basicSalary, QStringLiteral("payrollBasic_") + key, box), 2);
    h->addLayout(figure(QStringLiteral("Gross Salary"), row.grossSalary, QStringLiteral("payrollGross_") + key, box), 2);
    h->addLayout(figure(QStringLiteral("Deductions"), row.totalDeductions, QStringLiteral("payrollDeductions_") + key, box), 2);
    h->addLayout(figure(QStringLiteral("Net Salary"), row.netSalary, QStringLiteral("payrollNet_") + key, box), 2);
    h->addLayout(figure(QStringLiteral("Working Days"), row.workingDays, QStringLiteral("payrollDays_") + key, box), 1);
    QLabel* status = statusPill(record.paidStatus, box);
    status->setObjectName(QStringLiteral("payrollStatus_") + key);
    h->addWidget(status);
    h->addWidget(hr_list::rowButton(QStringLiteral("View Payslip"), QStringLiteral("payrollPayslip_") + key, box,
                                    [c, record] { fw::spawn(c->viewPayslip(record), QStringLiteral("payroll.payslip")); }));
    return box;
}

// The month the list shows: a day picked in the kit's date field stands for its month. The
// field's text is the form-field registry's, empty the first time the screen opens and the day
// last picked afterwards.
QWidget* monthFilter(PayrollManagementWebController* c, QWidget* parent)
{
    auto* strip = new QWidget(parent);
    auto* row = kit::flatLayout<QHBoxLayout>(strip, theme::space::m);
    row->addWidget(kit::registeredFilterDateField(QStringLiteral("payrollSalaryMonth"), QStringLiteral("payrollSalaryMonth"),
                                                  QStringLiteral("Salary Month"), BusinessDateTime::offsetHoursForBusiness(),
                                                  [c](QDate day) { c->setMonth(day); }, strip));
    row->addStretch(1);
    return strip;
}

} // namespace
} // namespace payroll_management_view

PayrollManagementPorts payrollManagementPorts()
{
    PayrollManagementPorts ports;
    ports.confirm = [](QString title, QString message, QString confirmText) -> QCoro::Task<bool> {
        PopDialogOptions options;
        options.negativeButtonText = QStringLiteral("Cancel");
        const fw::DialogHandle handle = PopDialog::confirmationDialog(message, {}, confirmText, title, options);
        auto closing = handle.outcome<DialogChoice>();
        const fw::RouteOutcome<DialogChoice> outcome = co_await std::move(closing);
        co_return outcome.hasValue() && outcome.value == DialogChoice::Primary;
    };
    ports.openPayslip = [](Payroll record) -> QCoro::Task<void> {
        fw::Navigator* navigator = fw::Navigator::root();
        if (!navigator)
            co_return;
        auto opened = navigator->toNamed(Routes::PAYSLIP_VIEW_MOB, std::move(record));
        co_await std::move(opened);
    };
    ports.choosePayslipTarget = payslipSaveDialog();
    ports.openForm = []() -> QCoro::Task<bool> {
        fw::Navigator* navigator = fw::Navigator::root();
        if (!navigator)
            co_return false;
        auto opened = navigator->toNamed(Routes::ADD_UPDATE_PAYROLL, fw::ArgMap{{QStringLiteral("isCreate"), true}});
        const std::any result = co_await std::move(opened);
        const auto saved = fw::argValue<bool>(result, QStringLiteral("result"));
        co_return saved && *saved;
    };
    return ports;
}

void buildScreen(PayrollManagementWebView& view, std::function<void()> onBack)
{
    PayrollManagementWebController* c = view.controller();
    kit::ListingPageOptions o =
        kit::listingOptions(QStringLiteral("payrolls"), QStringLiteral("Payroll Management"), std::move(onBack));
    o.searchPlaceholder = QStringLiteral("Search payroll...");
    if (c->canManage())
        o.actions.push_back({QStringLiteral("+ Add Payroll"), QStringLiteral("payrollAdd"),
                             [c] { fw::spawn(c->addPayroll(), QStringLiteral("payroll.add")); }});
    if (c->canManage())
        o.actions.push_back({QStringLiteral("Process Payroll"), QStringLiteral("payrollProcess"),
                             [c] { fw::spawn(c->processPayroll(), QStringLiteral("payroll.process")); }, true});
    if (c->canManage())
        o.actions.push_back({QStringLiteral("Generate Payslips"), QStringLiteral("payrollGeneratePayslips"),
                             [c] { fw::spawn(c->generatePayslips(), QStringLiteral("payroll.payslips")); }});
    hr_list::addExportAndRefresh(
        o, QStringLiteral("payroll"), c->canExport(),
        [c](bool excel) { fw::spawn(c->exportPayroll(excel), QStringLiteral("payroll.export")); },
        [c] { fw::spawn(c->refresh(), QStringLiteral("payroll.load")); });
    o.header = [c](QWidget* parent) { return payroll_management_view::monthFilter(c, parent); };
    o.tabs = [] {
        return std::vector<kit::ListingTab>{{QString(), QStringLiteral("All")},
                                            {PayrollStatus::Paid, QStringLiteral("Paid")},
                                            {PayrollStatus::Pending, QStringLiteral("Pending")},
                                            {PayrollStatus::Rejected, QStringLiteral("Rejected")}};
    };
    o.loadingText = QStringLiteral("Loading payroll…");
    o.emptyText = QStringLiteral("No payroll records found\nPick another month or state to see its payroll.");
    o.isLoading = [c] { return c->payrolls.loading.value() || c->isProcessing.value(); };
    o.cards = hr_list::cardsOf(c->payrolls.rows, &payroll_management_view::payrollRow, c);
    o.watchBody = [c](fw::Region& body) { body.watch(c->isProcessing); };
    kit::followListing(o, c->payrolls);
    // Its actions beside the title would run past the right edge of a 1280-wide window: they
    // get a row of their own under it.
    o.actionsRow = true;
    hr_list::fillWebPage(&view, std::move(o));
}
