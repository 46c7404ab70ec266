// Payroll management on the desktop: the business's payroll records of one salary month, searched
// by name and narrowed by state; the month's run ("Process Payroll"), which works out each
// record's gross and net salary from its own lines and saves it, one record after another; the
// list's exports; and one record's payslip. Every record is loaded once and filtered here, as the
// back end hands the whole business's payroll in pages.
//
// The run and the payslips need the payroll menu's right, the exports the report menu's; the
// back end asks again. Each record is read afresh by id before it is worked out, so a line
// changed meanwhile is not overwritten with the list's copy.
#pragma once

#include "app/models/business.h"
#include "app/models/payroll.h"
#include "app/modules/hr/shared/hr_list_controller.h"
#include "framework/form_field.h"
#include "framework/listing.h"
#include "framework/rx.h"

#include <QtCore/QDate>
#include <QtCore/QString>

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

namespace boost::json {
class object;
}

// What the screen asks of the person and where it leads: the run's confirmation, and the
// payslip of one record.
struct PayrollManagementPorts {
    std::function<QCoro::Task<bool>(QString title, QString message, QString confirmText)> confirm;
    std::function<QCoro::Task<void>(Payroll record)> openPayslip;
    // The payroll form for a new record; true when it saved.
    std::function<QCoro::Task<bool>()> openForm;
    // Where one generated payslip is saved, the suggested file name given; none: not saved.
    std::function<QCoro::Task<std::optional<QString>>(QString suggestedName)> choosePayslipTarget;
};

// One record's texts as the list and its exports show them.
struct PayrollDisplayRow {
    QString employeeName;
    QString salaryMonth; // "MMMM yyyy"
    QString basicSalary; // money texts: "Rs. 50,000.00"
    QString grossSalary;
    QString totalDeductions;
    QString netSalary;
    QString paidStatus; // as stored
    QString workingDays;
    QString presentDays;
};

class PayrollManagementWebController : public HrListController {
public:
    static inline const QString kMenuId = QStringLiteral("ID_BD_HR_PAYROLL_MANAGEMENT");

    PayrollManagementWebController(Business business, PayrollManagementPorts ports);

    // Tabs: "" (all), "PAID", "PENDING", "REJECTED"; a page of the month's filtered records.
    fw::Listing<Payroll> payrolls;
    // The search field's text; each edit searches the list.
    fw::FormField search;
    // The month shown: only its year and month count.
    fw::Rx<QDate> selectedMonth;
    // True while the run goes through the records.
    fw::Rx<bool> isProcessing{false};

    bool canManage() const;

    void setMonth(const QDate& month);
    QCoro::Task<void> refresh() override;
    // The payroll form; the list is read again when it saved.
    QCoro::Task<void> addPayroll();
    // Works out and saves every record the filters show.
    QCoro::Task<void> processPayroll();
    // `excel` true: a workbook, else CSV.
    QCoro::Task<void> exportPayroll(bool excel);
    QCoro::Task<void> viewPayslip(Payroll record);
    // A payslip PDF of every record the filters show, each read afresh and saved where asked.
    QCoro::Task<void> generatePayslips();
    // "Generated 3 payslip(s) successfully"
    static QString generatedText(int count);

    static PayrollDisplayRow displayRow(const Payroll& record);
    static boost::json::object exportRow(const PayrollDisplayRow& row);
    // The records of that month, state (compared exactly) and search text, in the order given.
    static std::vector<Payroll> filtered(const std::vector<Payroll>& all, const QDate& month, const QString& status,
                                         const QString& search);
    // "Processed 3 payroll(s) successfully. 2 failed."
    static QString processedText(int succeeded, int failed);

protected:
    void onReady() override;

private:
    QCoro::Task<fw::ListingPage<Payroll>> fetch(fw::ListingQuery query, fw::CancelToken token);
    std::vector<Payroll> shownRecords() const;
    // The shown records a bulk action works on, after the right and the busy flag are checked;
    // empty (after the refusal or `noneShown` is said) when there is nothing to do.
    std::vector<Payroll> recordsToActOn(const QString& noneShown) const;

    PayrollManagementPorts m_ports;
    std::vector<Payroll> m_all;
    bool m_loaded = false;
};
