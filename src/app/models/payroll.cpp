/*
 * Reads, totals and writes monthly pay records, and gives uploaded staff documents their display
 * texts. Gross and net are stored fields derived from the other amounts: reading a record
 * recomputes them, but later edits to an amount do not. Code that changes an amount must call
 * calculateNetSalary before toMap or toString, or the old totals go out.
 */
#include "app/models/payroll.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "app/base/link_policy.h"
#include "app/models/staff_fields.h"
#include "framework/clock.h"

#include <boost/describe/class.hpp>

using namespace jsonio;

BOOST_DESCRIBE_STRUCT(PayrollComponent, (), (id, componentType, componentName, amount, description, isTaxable, orderIndex))
// In the order the map is written.
BOOST_DESCRIBE_STRUCT(Payroll, (),
                      (id, employeeId, employeeName, basicSalary, overtimeHours, overtimePay, bonuses, deductions, tax, netSalary,
                       salaryMonth, createdDate, paidStatus, businessId, allowances, hra, da, ta, medicalAllowance, providentFund,
                       esi, tds, professionalTax, loanDeduction, advanceDeduction, reimbursement, grossSalary, paymentDate,
                       paymentMethod, transactionId, payslipUrl, approvedBy, approvedDate, note, components, workingDays,
                       presentDays, absentDays))

bool PayrollStatus::matches(const QString& status, const QString& wanted)
{
    return status.compare(wanted, Qt::CaseInsensitive) == 0;
}

// ---- PayrollComponent ------------------------------------------------------------------------

PayrollComponent PayrollComponent::fromMap(const Object& map, ReadStatus& status)
{
    return readRecordFields<StaffFieldRules, PayrollComponent>(map, status);
}

Object PayrollComponent::toMap() const
{
    return writeFields(*this);
}

QString PayrollComponent::toString() const
{
    return QStringLiteral("PayrollComponent{id: %1, componentType: %2, componentName: %3, amount: %4}")
        .arg(id, componentType, componentName, amount.toString());
}

// ---- Payroll ---------------------------------------------------------------------------------

Payroll Payroll::empty()
{
    Payroll p;
    p.createdDate = fw::localNow();
    // The salary month starts as the same instant as the creation date, not as the first day of
    // the month.
    p.salaryMonth = p.createdDate;
    return p;
}

// The business id is any value's text (a number reads as its digits); the status is kept as it
// came, so a record is sent back with the spelling it was read with.
Payroll Payroll::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    Payroll p;
    // The business id is left out here because it may arrive as a number; it is read as any
    // value's text below.
    readFields<StaffFieldRules>(r, p, Except<&Payroll::businessId>{});
    p.businessId = r.anyText("businessId");
    // Must come after the fields are read, since it overwrites the gross and net just taken from
    // the map.
    p.calculateNetSalary();
    return p;
}

void Payroll::calculateGrossSalary()
{
    // Bonuses, overtime pay and reimbursement count as earnings: basic 1000, bonuses 50 and
    // reimbursement 30 give 1080 when the rest are zero.
    grossSalary = basicSalary + allowances + hra + da + ta + medicalAllowance + bonuses + overtimePay + reimbursement;
}

void Payroll::calculateNetSalary()
{
    // Refreshes gross first so that net never rests on a stale figure.
    calculateGrossSalary();
    const Decimal totalDeductions =
        deductions + tax + providentFund + esi + tds + professionalTax + loanDeduction + advanceDeduction;
    const Decimal net = grossSalary - totalDeductions;
    // With gross 1000 and deductions of 1200 the net is 0; the 200 left over is not recorded here.
    netSalary = net.isNegative() ? Decimal() : net;
}

Object Payroll::toMap() const
{
    return writeFields(*this);
}

QString Payroll::toString() const
{
    const auto d = [](const QDateTime& t) { return t.toUTC().toString(Qt::ISODateWithMs); };
    // The text is built in two pieces, each numbering its markers from %1, so a new value must be
    // added to the arg list of its own piece.
    return QStringLiteral("Payroll{id: %1, createdDate: %2, employeeId: %3, employeeName: %4, basicSalary: %5, "
                          "overtimeHours: %6, overtimePay: %7, bonuses: %8, deductions: %9")
               .arg(id, d(createdDate), employeeId, employeeName, basicSalary.toString(), overtimeHours.toString(),
                    overtimePay.toString(), bonuses.toString(), deductions.toString())
        + QStringLiteral(", tax: %1, netSalary: %2, salaryMonth: %3, paidStatus: %4, businessId: %5}")
              .arg(tax.toString(), netSalary.toString(), d(salaryMonth), paidStatus, businessId);
}

QString EmployeeDocument::toString() const
{
    return QStringLiteral("EmployeeDocument{id: %1, employeeId: %2, documentType: %3, documentName: %4, status: %5, "
                          "isExpired: %6}")
        .arg(id, employeeId, documentType, documentName, status, isExpired ? QStringLiteral("true") : QStringLiteral("false"));
}

QString EmployeeDocument::displayType() const
{
    return documentType.isEmpty() ? QStringLiteral("Document") : documentType;
}

QString EmployeeDocument::openableDocumentUrl() const
{
    return links::openableOrEmpty(documentUrl);
}
