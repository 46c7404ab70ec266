// One payroll record as a payslip: earnings, deductions and the totals, read afresh from the back
// end, and its A4 PDF saved where the person chooses. The figures shown are worked out from the
// record's own lines, so the page, the PDF and the list agree.
#pragma once

#include "app/models/business.h"
#include "app/models/payroll.h"
#include "app/models/user.h"
#include "framework/controller.h"
#include "framework/rx.h"

#include <QtCore/QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

class PayslipViewMobController : public fw::Controller {
public:
    // Asks where the PDF goes, offering `suggestedName` ("payslip_Demo_Cashier_December_2026.pdf");
    // nothing when the person cancels.
    using ChooseTarget = std::function<QCoro::Task<std::optional<QString>>(QString suggestedName)>;

    PayslipViewMobController(Payroll record, User employee, Business business, ChooseTarget chooseTarget);

    fw::Rx<Payroll> record;
    fw::Rx<bool> isDownloading{false};
    // The file the last download wrote.
    QString savedPath;

    // The name heading the payslip: the employee's, else the record's.
    QString employeeName() const;
    QCoro::Task<void> reload();
    QCoro::Task<void> downloadPayslip();

    // "payslip_" + name + "_" + "MMMM_yyyy", reduced to safe characters, with ".pdf".
    static QString suggestedFileName(const Payroll& record, const QString& employeeName);

protected:
    void onReady() override;

private:
    User m_employee;
    Business m_business;
    ChooseTarget m_chooseTarget;
};
