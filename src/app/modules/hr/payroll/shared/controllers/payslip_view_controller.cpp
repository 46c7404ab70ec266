/*
 * Holds one payroll record for the payslip screen, swaps it for a fresh reading by id once the
 * screen is ready, and turns the copy on screen into a PDF. The constructor and the reload both
 * run calculateNetSalary before they publish the record, so whoever watches it sees worked-out
 * totals. A download makes the PDF first, then asks where it goes, then writes it, with
 * isDownloading set from its start.
 */
#include "app/base/date_pattern.h"
#include "app/modules/hr/payroll/shared/controllers/payslip_view_controller.h"

#include "app/core/printing/payslip.h"
#include "app/core/printing/private_file_writer.h"
#include "app/core/utils/business_date_time.h"
#include "app/modules/hr/shared/hr_messages.h"
#include "data/remote/v1/payroll/payroll_api.h"
#include "framework/async.h"
#include "framework/feedback.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>

PayslipViewMobController::PayslipViewMobController(Payroll shown, User employee, Business business, ChooseTarget chooseTarget)
    : m_employee(std::move(employee)),
      m_business(std::move(business)),
      m_chooseTarget(std::move(chooseTarget))
{
    shown.calculateNetSalary();
    record.set(std::move(shown));
}

void PayslipViewMobController::onReady()
{
    fw::spawn(reload(), QStringLiteral("payslip.load"));
}

QString PayslipViewMobController::employeeName() const
{
    const QString own = m_employee.name.trimmed();
    return own.isEmpty() ? record.value().employeeName.trimmed() : own;
}

QCoro::Task<void> PayslipViewMobController::reload()
{
    const QString id = record.value().id.trimmed();
    // A record with a blank id cannot be read again and stays as it was given.
    if (id.isEmpty())
        co_return;
    auto reading = PayrollApi::getById(id, true);
    const auto fresh = co_await fw::guarded(lifeToken(), std::move(reading));
    // After a failed read the record already on screen stays; data() below is dereferenced only
    // past this check.
    if (hr_messages::toldFailure(fresh))
        co_return;
    Payroll loaded = *fresh.data();
    loaded.calculateNetSalary();
    record.set(std::move(loaded));
}

QString PayslipViewMobController::suggestedFileName(const Payroll& payroll, const QString& employeeName)
{
    // The month is the business's local one, so a moment near midnight at a month's edge lands in
    // the month its staff would name. An invalid date leaves the month out.
    const QString month = payroll.salaryMonth.isValid()
        ? date_pattern::qt(BusinessDateTime::toBusinessLocal(payroll.salaryMonth).date(), QStringLiteral("MMMM_yyyy"))
        : QString();
    return printing::safeFileStem(QStringLiteral("payslip_") + employeeName + QStringLiteral("_") + month) + QStringLiteral(".pdf");
}

QCoro::Task<void> PayslipViewMobController::downloadPayslip()
{
    // The flag is set before the first wait, so a second call made during the waits ends here.
    if (isDownloading.value())
        co_return;
    isDownloading.set(true);
    // The PDF and the month in the file name come from this copy, even if a reload replaces the
    // record during the waits.
    const Payroll shown = record.value();
    User employee = m_employee;
    if (employee.name.trimmed().isEmpty())
        employee.name = employeeName();
    // Opened from a payroll list the screen is given the record alone: the payslip names the
    // employee by the record's id.
    if (employee.id.trimmed().isEmpty())
        employee.id = shown.employeeId.trimmed();
    auto making = printing::Payslip::generatePayslip(shown, employee, m_business);
    const QByteArray pdf = co_await fw::guarded(lifeToken(), std::move(making));
    // Empty bytes mean no PDF was made. The flag is cleared on each way out, or the next download
    // would be turned away at the top.
    if (pdf.isEmpty()) {
        isDownloading.set(false);
        fw::toastError(QStringLiteral("Failed to generate payslip"));
        co_return;
    }
    auto choosing = m_chooseTarget(suggestedFileName(shown, employeeName()));
    const std::optional<QString> target = co_await fw::guarded(lifeToken(), std::move(choosing));
    // Cancelling the dialog is no failure, so nothing is said.
    if (!target || target->trimmed().isEmpty()) {
        isDownloading.set(false);
        co_return;
    }
    // The chosen folder keeps the file; its name is reduced to safe characters, as every file of ours.
    const QFileInfo chosen(*target);
    // completeBaseName drops the last suffix only: "pay.dec.pdf" is handed on as "pay.dec". The
    // steps below use the path the writer reports, as it may differ from the one chosen.
    const printing::FileWriteResult written = printing::writePdfFile(chosen.absolutePath(), chosen.completeBaseName(), pdf);
    isDownloading.set(false);
    if (!written.ok()) {
        fw::toastError(QStringLiteral("Failed to download payslip. Please try again."));
        co_return;
    }
    // A salary is read by the user alone, as the payroll exports are.
    QFile::setPermissions(written.path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    savedPath = written.path;
    fw::toastSuccess(QStringLiteral("Payslip downloaded successfully"));
}
