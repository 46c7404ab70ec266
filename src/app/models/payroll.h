// One staff member's pay for one month with its itemised lines, and the documents a staff
// member uploads in the self-service screen (held in memory only).
#pragma once

#include "app/base/json/json_fwd.h"
#include "app/base/decimal.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <optional>
#include <vector>

// The payroll form saves its statuses in upper case ("PAID"); other writers may spell them
// "Paid". A record keeps the status as it came: the history reads it without regard to letter
// case, the management list's filter compares it exactly.
namespace PayrollStatus {
inline const QString Pending = QStringLiteral("PENDING");
inline const QString Paid = QStringLiteral("PAID");
inline const QString Rejected = QStringLiteral("REJECTED");
// Equal without regard to letter case.
bool matches(const QString& status, const QString& wanted);
} // namespace PayrollStatus

struct PayrollComponent {
    QString id;
    QString componentType;
    QString componentName;
    Decimal amount;
    std::optional<QString> description;
    bool isTaxable = false;
    int64_t orderIndex = 0;

    static PayrollComponent fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    jsonio::Object toMap() const;
    QString toString() const;
};

// Amounts are whole currency units that may carry a fraction.
struct Payroll {
    QString id;
    QDateTime createdDate;
    QString employeeId;
    QString employeeName;
    Decimal basicSalary;
    Decimal overtimeHours; // hours, enters neither total
    Decimal overtimePay;
    Decimal bonuses;
    Decimal deductions;
    Decimal tax;
    Decimal netSalary;
    QDateTime salaryMonth;
    QString paidStatus; // as received
    QString businessId;
    Decimal allowances;
    Decimal hra;
    Decimal da;
    Decimal ta;
    Decimal medicalAllowance;
    Decimal providentFund;
    Decimal esi;
    Decimal tds;
    Decimal professionalTax;
    Decimal loanDeduction;
    Decimal advanceDeduction;
    Decimal reimbursement;
    Decimal grossSalary;
    std::optional<QDateTime> paymentDate;
    std::optional<QString> paymentMethod;
    std::optional<QString> transactionId;
    std::optional<QString> payslipUrl;
    std::optional<QString> approvedBy;
    std::optional<QDateTime> approvedDate;
    std::optional<QString> note;
    std::vector<PayrollComponent> components;
    int64_t workingDays = 0;
    int64_t presentDays = 0;
    int64_t absentDays = 0;

    static Payroll empty();
    // Reads the map, then recomputes gross and net (what the back end sent is not kept).
    static Payroll fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    jsonio::Object toMap() const;
    QString toString() const;

    void calculateGrossSalary();
    // Gross first, then net = gross - deductions, never below zero.
    void calculateNetSalary();
    bool isPaid() const { return PayrollStatus::matches(paidStatus, PayrollStatus::Paid); }
};

struct EmployeeDocument {
    QString id;
    QString employeeId;
    QString documentType;
    QString documentName;
    QString documentUrl;
    bool isExpired = false;
    QString status = QStringLiteral("Pending");

    static EmployeeDocument empty() { return {}; }
    QString toString() const;
    // "Document" when the type is empty.
    QString displayType() const;
    // The document address when it may be opened (https only), else empty.
    QString openableDocumentUrl() const;
};
