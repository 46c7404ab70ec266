// The A4 payslip of one monthly payroll record: the business's heading, the employee and the
// month, the earnings and deductions tables, the summary with the net salary, the attendance and
// a footer at the bottom of the page. Every amount the record charges has a row of its own, so
// the printed rows add up to the totals printed under them.
#pragma once

#include "app/core/printing/print_layout.h"
#include "app/core/printing/private_file_writer.h"
#include "app/models/business.h"
#include "app/models/payroll.h"
#include "app/models/user.h"

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>

#include <qcoro/qcorotask.h>

namespace printing {

class Payslip {
public:
    static inline const QColor primaryColor{0x1a, 0x23, 0x7e};
    static inline const QColor summaryBackground{0xE8, 0xEA, 0xF6};
    static inline const QColor footerColor{0x80, 0x80, 0x80};

    // The eight deductions of the record, tax included: what "Total Deductions" prints.
    static Decimal totalDeductions(const Payroll& record);

    // One A4 page; `madeAt` is the moment the payslip is made: its "Date: " line. A record with
    // most of its rows filled in is taller than the page at the regular spacing; it is then set
    // with tighter spacing, so no row and not the footer ever moves to a second sheet.
    static Document build(const Payroll& record, const User& employee, const Business& business, const QDateTime& madeAt);

    // The payslip as PDF bytes, laid out and written off the UI thread, dated by the installed
    // clock; empty when the writer failed. The payroll screens save or share what it returns.
    static QCoro::Task<QByteArray> generatePayslip(Payroll record, User employee, Business business);
    // "payslip_" and the record's id, reduced to [A-Za-z0-9_-]: the file a payslip is saved as.
    static QString fileStem(const Payroll& record);
    // Writes the bytes as <folder>/<fileStem>.pdf, replacing that record's earlier payslip.
    static FileWriteResult save(const QString& folder, const Payroll& record, const QByteArray& pdf);
};

} // namespace printing
