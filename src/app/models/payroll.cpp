#include "app/models/payroll.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "app/base/link_policy.h"
#include "app/base/status_word.h"
#include "framework/clock.h"

using namespace jsonio;

QString PayrollStatus::canonical(const QString& status)
{
    return statusWordCanonical(status);
}

bool PayrollStatus::matches(const QString& status, const QString& wanted)
{
    return statusWordMatches(status, wanted);
}

// ---- PayrollComponent ------------------------------------------------------------------------

PayrollComponent PayrollComponent::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    PayrollComponent c;
    c.id = r.text("id");
    c.componentType = r.text("componentType");
    c.componentName = r.text("componentName");
    c.amount = r.strictNumber("amount");
    c.description = r.optionalText("description");
    c.isTaxable = r.strictBool("isTaxable");
    c.orderIndex = r.strictInt("orderIndex");
    return c;
}

Object PayrollComponent::toMap() const
{
    Object m;
    m["id"] = str(id);
    m["componentType"] = str(componentType);
    m["componentName"] = str(componentName);
    m["amount"] = decimalValue(amount);
    m["description"] = optionalTextValue(description);
    m["isTaxable"] = isTaxable;
    m["orderIndex"] = orderIndex;
    return m;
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
    p.salaryMonth = p.createdDate;
    return p;
}

Payroll Payroll::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    Payroll p;
    p.id = r.text("id");
    p.createdDate = r.isSet("createdDate") ? r.dateTime("createdDate") : fw::localNow();
    p.employeeId = r.text("employeeId");
    p.employeeName = r.text("employeeName");
    p.basicSalary = r.strictNumber("basicSalary");
    p.overtimeHours = r.strictNumber("overtimeHours");
    p.overtimePay = r.strictNumber("overtimePay");
    p.bonuses = r.strictNumber("bonuses");
    p.deductions = r.strictNumber("deductions");
    p.tax = r.strictNumber("tax");
    p.netSalary = r.strictNumber("netSalary");
    p.salaryMonth = r.isSet("salaryMonth") ? r.dateTime("salaryMonth") : fw::localNow();
    p.paidStatus = PayrollStatus::canonical(r.text("paidStatus"));
    p.businessId = r.anyText("businessId");
    p.allowances = r.strictNumber("allowances");
    p.hra = r.strictNumber("hra");
    p.da = r.strictNumber("da");
    p.ta = r.strictNumber("ta");
    p.medicalAllowance = r.strictNumber("medicalAllowance");
    p.providentFund = r.strictNumber("providentFund");
    p.esi = r.strictNumber("esi");
    p.tds = r.strictNumber("tds");
    p.professionalTax = r.strictNumber("professionalTax");
    p.loanDeduction = r.strictNumber("loanDeduction");
    p.advanceDeduction = r.strictNumber("advanceDeduction");
    p.reimbursement = r.strictNumber("reimbursement");
    p.grossSalary = r.strictNumber("grossSalary");
    p.paymentDate = r.optionalDateTime("paymentDate");
    p.paymentMethod = r.optionalText("paymentMethod");
    p.transactionId = r.optionalText("transactionId");
    p.payslipUrl = r.optionalText("payslipUrl");
    p.approvedBy = r.optionalText("approvedBy");
    p.approvedDate = r.optionalDateTime("approvedDate");
    p.note = r.optionalText("note");
    if (const Array* list = r.optionalList("components"))
        p.components = readObjectList<PayrollComponent>(*list, "components", status, &PayrollComponent::fromMap);
    p.workingDays = r.strictInt("workingDays");
    p.presentDays = r.strictInt("presentDays");
    p.absentDays = r.strictInt("absentDays");
    p.calculateNetSalary();
    return p;
}

void Payroll::calculateGrossSalary()
{
    grossSalary = basicSalary + allowances + hra + da + ta + medicalAllowance + bonuses + overtimePay + reimbursement;
}

void Payroll::calculateNetSalary()
{
    calculateGrossSalary();
    const Decimal totalDeductions =
        deductions + tax + providentFund + esi + tds + professionalTax + loanDeduction + advanceDeduction;
    const Decimal net = grossSalary - totalDeductions;
    netSalary = net.isNegative() ? Decimal() : net;
}

Object Payroll::toMap() const
{
    Object m;
    m["id"] = str(id);
    m["employeeId"] = str(employeeId);
    m["employeeName"] = str(employeeName);
    m["basicSalary"] = decimalValue(basicSalary);
    m["overtimeHours"] = decimalValue(overtimeHours);
    m["overtimePay"] = decimalValue(overtimePay);
    m["bonuses"] = decimalValue(bonuses);
    m["deductions"] = decimalValue(deductions);
    m["tax"] = decimalValue(tax);
    m["netSalary"] = decimalValue(netSalary);
    m["salaryMonth"] = timestampValue(salaryMonth);
    m["createdDate"] = timestampValue(createdDate);
    m["paidStatus"] = str(PayrollStatus::canonical(paidStatus));
    m["businessId"] = str(businessId);
    m["allowances"] = decimalValue(allowances);
    m["hra"] = decimalValue(hra);
    m["da"] = decimalValue(da);
    m["ta"] = decimalValue(ta);
    m["medicalAllowance"] = decimalValue(medicalAllowance);
    m["providentFund"] = decimalValue(providentFund);
    m["esi"] = decimalValue(esi);
    m["tds"] = decimalValue(tds);
    m["professionalTax"] = decimalValue(professionalTax);
    m["loanDeduction"] = decimalValue(loanDeduction);
    m["advanceDeduction"] = decimalValue(advanceDeduction);
    m["reimbursement"] = decimalValue(reimbursement);
    m["grossSalary"] = decimalValue(grossSalary);
    m["paymentDate"] = optionalTimestampValue(paymentDate);
    m["paymentMethod"] = optionalTextValue(paymentMethod);
    m["transactionId"] = optionalTextValue(transactionId);
    m["payslipUrl"] = optionalTextValue(payslipUrl);
    m["approvedBy"] = optionalTextValue(approvedBy);
    m["approvedDate"] = optionalTimestampValue(approvedDate);
    m["note"] = optionalTextValue(note);
    Array list;
    for (const auto& c : components)
        list.emplace_back(c.toMap());
    m["components"] = std::move(list);
    m["workingDays"] = workingDays;
    m["presentDays"] = presentDays;
    m["absentDays"] = absentDays;
    return m;
}

QString Payroll::toString() const
{
    const auto d = [](const QDateTime& t) { return t.toUTC().toString(Qt::ISODateWithMs); };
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
