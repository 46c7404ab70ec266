/*
 * Lists the business's payroll by month, status and name, and processes, exports or makes payslips
 * of the records shown. The whole list is fetched once into m_all; paging, searching and filtering
 * then work on that copy until refresh clears m_loaded. Table and bulk actions share filtered(),
 * so an action covers what the filters select. Processing and payslip making go through
 * recordsToActOn and hold isProcessing while they run, which keeps one from starting during the
 * other.
 */
#include "app/base/date_pattern.h"
#include "app/modules/hr/payroll/shared/controllers/payroll_management_web_controller.h"

#include "app/core/export/report_export_labels.h"
#include "app/core/export/report_export_service.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/core/printing/payslip.h"
#include "app/core/printing/private_file_writer.h"
#include "app/modules/hr/payroll/shared/controllers/payslip_view_controller.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/business_date_time.h"
#include "app/modules/hr/shared/hr_export.h"
#include "app/modules/hr/shared/hr_list_parts.h"
#include "app/modules/hr/shared/hr_messages.h"
#include "data/remote/v1/payroll/payroll_api.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/feedback.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QLoggingCategory>

#include <boost/json.hpp>

#include <algorithm>

namespace {

Q_LOGGING_CATEGORY(lcPayroll, "morvessa.payroll")

QDate monthOf(const QDateTime& moment)
{
    // The day is taken on the business's clock and then set to the 1st, so two moments of one
    // month compare equal: the 3rd and the 17th both become the 1st.
    const QDate day = BusinessDateTime::toBusinessLocal(moment).date();
    return QDate(day.year(), day.month(), 1);
}

} // namespace

PayrollManagementWebController::PayrollManagementWebController(Business business, PayrollManagementPorts ports)
    : HrListController(std::move(business)),
      payrolls(this, [this](fw::ListingQuery q, fw::CancelToken t) { return fetch(std::move(q), std::move(t)); },
               {.pageSize = 20, .tag = QStringLiteral("payroll.load")}),
      m_ports(std::move(ports))
{
    // Starts on the current month. It must be set before the ready hook loads the list, since each
    // filtering reads it.
    selectedMonth.set(monthOf(fw::Clock::instance().now()));
}

void PayrollManagementWebController::onReady()
{
    fw::spawn(payrolls.reload(), QStringLiteral("payroll.load"));
}

bool PayrollManagementWebController::canManage() const
{
    return RoleBasedPermissions::hasMenuAllocation(kMenuId, m_business);
}

void PayrollManagementWebController::setMonth(const QDate& month)
{
    if (!month.isValid())
        return;
    // Any day of the month may come in; only its 1st is kept. m_loaded is left alone, so a list
    // already fetched is filtered again and not asked for anew.
    hr_list::setFilter(selectedMonth, QDate(month.year(), month.month(), 1), payrolls, QStringLiteral("payroll.load"));
}

QCoro::Task<void> PayrollManagementWebController::refresh()
{
    // Without this, the reload would only filter the old m_all again and a changed record would
    // not show.
    m_loaded = false;
    auto loading = payrolls.reload();
    co_await std::move(loading);
}

QCoro::Task<void> PayrollManagementWebController::addPayroll()
{
    if (hr_messages::refusedUnless(canManage()))
        co_return;
    auto saving = reloadWhenSaved(m_ports.openForm());
    co_await std::move(saving);
}

// Keeps the records that pass all three tests, in their given order. The search looks for its text
// anywhere in the name, ignoring case, so "ann" finds "Joanna"; the status must match exactly. An
// empty search or status lets every record through that test.
std::vector<Payroll> PayrollManagementWebController::filtered(const std::vector<Payroll>& all, const QDate& month,
                                                              const QString& status, const QString& search)
{
    const QString needle = search.toLower();
    std::vector<Payroll> out;
    for (const Payroll& p : all) {
        if (!needle.isEmpty() && !p.employeeName.toLower().contains(needle))
            continue;
        if (!status.isEmpty() && p.paidStatus != status)
            continue;
        // A record without a valid month belongs to no month and is never listed. The month asked
        // for is brought to its 1st, as monthOf does with the record's.
        if (!p.salaryMonth.isValid() || monthOf(p.salaryMonth) != QDate(month.year(), month.month(), 1))
            continue;
        out.push_back(p);
    }
    return out;
}

// An empty result tells the caller to stop, for one of three reasons: the right is missing,
// another run is in progress, or the filters select nothing. The given message is shown only for
// the last.
std::vector<Payroll> PayrollManagementWebController::recordsToActOn(const QString& noneShown) const
{
    if (hr_messages::refusedUnless(canManage()) || isProcessing.value())
        return {};
    std::vector<Payroll> chosen = shownRecords();
    if (chosen.empty())
        fw::toastError(noneShown);
    return chosen;
}

std::vector<Payroll> PayrollManagementWebController::shownRecords() const
{
    // Not cut into pages: with 45 matches and a page size of 20, the bulk actions and the export
    // take all 45.
    return filtered(m_all, selectedMonth.value(), payrolls.tab.value(), payrolls.search.value());
}

// Asks the back end only while m_loaded is false. Later calls, such as the next page or a new
// search, are answered from m_all.
QCoro::Task<fw::ListingPage<Payroll>> PayrollManagementWebController::fetch(fw::ListingQuery query, fw::CancelToken token)
{
    if (!m_loaded) {
        auto keeping = hr_messages::keepList(PayrollApi::listAll(m_business.id), m_all, m_loaded, token);
        // A page handed back here ends the call and is returned as it is; otherwise the list is
        // there and is filtered below.
        if (auto early = co_await std::move(keeping))
            co_return std::move(*early);
    }
    co_return hr_list::pageOf(filtered(m_all, selectedMonth.value(), query.tab, query.search), query);
}

PayrollDisplayRow PayrollManagementWebController::displayRow(const Payroll& record)
{
    PayrollDisplayRow row;
    row.employeeName = record.employeeName;
    row.salaryMonth = record.salaryMonth.isValid()
        ? date_pattern::qt(BusinessDateTime::toBusinessLocal(record.salaryMonth).date(), QStringLiteral("MMMM yyyy"))
        : QString();
    row.basicSalary = AppUtils::formatCurrency(record.basicSalary);
    row.grossSalary = AppUtils::formatCurrency(record.grossSalary);
    // Worked out by the payslip's own function, so the list and the printed payslip agree. Gross
    // and net are shown as the record holds them.
    row.totalDeductions = AppUtils::formatCurrency(printing::Payslip::totalDeductions(record));
    row.netSalary = AppUtils::formatCurrency(record.netSalary);
    row.paidStatus = record.paidStatus;
    row.workingDays = QString::number(record.workingDays);
    row.presentDays = QString::number(record.presentDays);
    return row;
}

boost::json::object PayrollManagementWebController::exportRow(const PayrollDisplayRow& row)
{
    return hr_export::textRow({{"employeeName", row.employeeName},
                               {"salaryMonth", row.salaryMonth},
                               {"basicSalary", row.basicSalary},
                               {"grossSalary", row.grossSalary},
                               {"totalDeductions", row.totalDeductions},
                               {"netSalary", row.netSalary},
                               {"paidStatus", row.paidStatus},
                               {"workingDays", row.workingDays},
                               {"presentDays", row.presentDays}});
}

// With 5 and 2 it reads "Processed 5 payroll(s) successfully. 2 failed."; with no failures the
// second sentence is left out.
QString PayrollManagementWebController::processedText(int succeeded, int failed)
{
    QString text = QStringLiteral("Processed ") + QString::number(succeeded) + QStringLiteral(" payroll(s) successfully");
    if (failed > 0)
        text += QStringLiteral(". ") + QString::number(failed) + QStringLiteral(" failed.");
    return text;
}

QCoro::Task<void> PayrollManagementWebController::processPayroll()
{
    // A copy taken before the question is asked, so the number the user agrees to is the number
    // processed, even if the filters change meanwhile.
    const std::vector<Payroll> chosen = recordsToActOn(QStringLiteral("No payroll records to process"));
    if (chosen.empty())
        co_return;
    auto asking = m_ports.confirm(QStringLiteral("Process Payroll"),
                                  QStringLiteral("Process payroll for ") + QString::number(chosen.size())
                                      + QStringLiteral(" employee(s)? This will calculate and update payroll records."),
                                  QStringLiteral("Process"));
    const bool agreed = co_await fw::guarded(lifeToken(), std::move(asking));
    if (!agreed)
        co_return;
    // Set only once the user has agreed. Inside the loop a failure must use continue: leaving the
    // method there would keep the flag set, and recordsToActOn would refuse later runs.
    isProcessing.set(true);
    int succeeded = 0;
    int failed = 0;
    for (const Payroll& listed : chosen) {
        // The update sends a whole record, so each is read again first; sending the listed copy
        // could undo changes made since the list was fetched.
        auto reading = PayrollApi::getById(listed.id, false);
        const auto fresh = co_await fw::guarded(lifeToken(), std::move(reading));
        // One failure is counted and logged, and the remaining records still get their turn.
        if (fresh.isFailure() || !fresh.data()) {
            qCDebug(lcPayroll).noquote() << QStringLiteral("Error processing payroll for ") + listed.employeeName + QStringLiteral(": ")
                    + hr_messages::failureText(fresh.error());
            ++failed;
            continue;
        }
        Payroll record = *fresh.data();
        record.calculateNetSalary();
        auto saving = PayrollApi::update(record.id, record, m_business.id, false);
        const auto saved = co_await fw::guarded(lifeToken(), std::move(saving));
        if (saved.isFailure()) {
            qCDebug(lcPayroll).noquote() << QStringLiteral("Error processing payroll for ") + record.employeeName + QStringLiteral(": ")
                    + hr_messages::failureText(saved.error());
            ++failed;
            continue;
        }
        ++succeeded;
    }
    isProcessing.set(false);
    // A refresh, not a plain reload, because m_all still holds the figures from before the run.
    auto reloading = refresh();
    co_await fw::guarded(lifeToken(), std::move(reloading));
    // The chosen list was not empty, so zero here means that each record failed. A mixed run
    // counts as a success whose text names the failures.
    if (succeeded == 0)
        fw::toastError(QStringLiteral("Failed to process payrolls"));
    else
        fw::toastSuccess(processedText(succeeded, failed));
}

QCoro::Task<void> PayrollManagementWebController::exportPayroll(bool excel)
{
    if (hr_messages::refusedUnless(canExport()))
        co_return;
    // Takes the shown records directly, not through recordsToActOn: the export has its own right
    // and does not wait for a bulk run. Rows go through displayRow, so the file holds the same
    // formatted texts.
    auto running = exportShown(hr_export::rowsOf(shownRecords(), [](const Payroll& p) { return exportRow(displayRow(p)); }),
                               excel, ReportExportLabels::noPayrollToExport(),
                               {QStringLiteral("payroll_"), &ReportExportService::exportPayrollToExcel,
                                &ReportExportService::exportPayrollToCsv, ReportExportLabels::payrollExported()});
    co_await std::move(running);
}

QCoro::Task<void> PayrollManagementWebController::viewPayslip(Payroll record)
{
    // The listed record may be out of date, so the payslip opens on a fresh reading; m_all is not
    // changed by it.
    auto reading = PayrollApi::getById(record.id, true);
    const auto fresh = co_await fw::guarded(lifeToken(), std::move(reading));
    if (hr_messages::toldFailure(fresh))
        co_return;
    auto opening = m_ports.openPayslip(*fresh.data());
    co_await fw::guarded(lifeToken(), std::move(opening));
}

QString PayrollManagementWebController::generatedText(int count)
{
    return QStringLiteral("Generated ") + QString::number(count) + QStringLiteral(" payslip(s) successfully");
}

// Takes the records one after another: read afresh, make the document, ask where to put it, write
// it. A record that drops out at any step is skipped and the next one follows.
QCoro::Task<void> PayrollManagementWebController::generatePayslips()
{
    const std::vector<Payroll> chosen = recordsToActOn(QStringLiteral("No payroll records selected"));
    if (chosen.empty())
        co_return;
    isProcessing.set(true);
    int generated = 0;
    for (const Payroll& listed : chosen) {
        auto reading = PayrollApi::getById(listed.id, false);
        const auto fresh = co_await fw::guarded(lifeToken(), std::move(reading));
        if (fresh.isFailure() || !fresh.data())
            continue;
        const Payroll record = *fresh.data();
        // The payslip needs a User, and only the id and name the payroll record carries are filled
        // in; the other fields keep their defaults.
        User employee;
        employee.id = record.employeeId;
        employee.name = record.employeeName;
        auto making = printing::Payslip::generatePayslip(record, employee, m_business);
        const QByteArray pdf = co_await fw::guarded(lifeToken(), std::move(making));
        // An empty document is how a failed making shows itself, and it is caught before the user
        // is asked for a place.
        if (pdf.isEmpty()) {
            qCDebug(lcPayroll).noquote() << QStringLiteral("Error generating payslip for ") + record.employeeName
                    + QStringLiteral(": no document");
            continue;
        }
        if (!m_ports.choosePayslipTarget)
            continue;
        auto choosing =
            m_ports.choosePayslipTarget(PayslipViewMobController::suggestedFileName(record, record.employeeName.trimmed()));
        const std::optional<QString> target = co_await fw::guarded(lifeToken(), std::move(choosing));
        // Closing the dialog skips this payslip alone: with three records and one dialog
        // cancelled, the other two are still written and counted.
        if (!target || target->trimmed().isEmpty())
            continue;
        // The chosen folder keeps the file; its name is reduced to safe characters, as every file of ours.
        const QFileInfo where(*target);
        // The folder and the name go in separately, the name without its last suffix:
        // "pay.march.pdf" is passed as "pay.march".
        const printing::FileWriteResult written = printing::writePdfFile(where.absolutePath(), where.completeBaseName(), pdf);
        if (!written.ok()) {
            qCDebug(lcPayroll).noquote() << QStringLiteral("Error generating payslip for ") + record.employeeName
                    + QStringLiteral(": the file could not be written");
            continue;
        }
        // A salary is read by the user alone, as the payroll exports are.
        QFile::setPermissions(written.path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // Counted only once the file is written, so the closing message gives the number of files
        // and not of records tried.
        ++generated;
    }
    isProcessing.set(false);
    if (generated == 0)
        fw::toastError(QStringLiteral("Failed to generate payslips"));
    else
        fw::toastSuccess(generatedText(generated));
}
