/*
 * Loads one employee's payroll records, works out their figures and publishes them sorted, then
 * opens a payslip on request. The ready hook starts the fetch, which replaces payrollHistory in
 * one step once the whole list is prepared. Opening a payslip reads that record again and hands
 * it, with the employee, to the Show callback.
 */
#include "app/base/date_pattern.h"
#include "app/modules/hr/payroll/shared/controllers/payroll_history_mob_controller.h"

#include "app/core/constants/routes.h"
#include "app/core/utils/business_date_time.h"
#include "app/modules/hr/shared/hr_messages.h"
#include "data/remote/v1/payroll/payroll_api.h"
#include "framework/async.h"
#include "framework/code_value.h"
#include "framework/feedback.h"

#include <QtCore/QLocale>

#include <boost/json.hpp>

#include <algorithm>

PayrollHistoryMobController::PayrollHistoryMobController(Business business, User employee, Show show)
    : m_business(std::move(business)),
      m_employee(std::move(employee)),
      m_show(std::move(show))
{}

void PayrollHistoryMobController::onReady()
{
    fw::spawn(fetchPayrollHistory(), QStringLiteral("payrollHistory.load"));
}

void PayrollHistoryMobController::sortNewestFirst(std::vector<Payroll>& records)
{
    // Records of the same moment keep the order of the reply. The comparison must stay strict, as
    // the sort requires; >= would break its contract.
    std::stable_sort(records.begin(), records.end(),
                     [](const Payroll& a, const Payroll& b) { return a.salaryMonth > b.salaryMonth; });
}

PayrollStatusTone PayrollHistoryMobController::statusTone(const QString& paidStatus)
{
    using Tone = PayrollStatusTone;
    // Case and outer spaces do not matter: " PAID " gives Paid. A text outside the three, the
    // empty one included, gives Other.
    return fw::codeValue<Tone>(paidStatus.trimmed().toLower(),
                               {{"paid", Tone::Paid}, {"pending", Tone::Pending}, {"rejected", Tone::Rejected}}, Tone::Other);
}

QString PayrollHistoryMobController::monthText(const QDateTime& salaryMonth)
{
    if (!salaryMonth.isValid())
        return {};
    // The move to the business's clock comes first because it can change the month: the 31st at
    // 22:00 UTC is already the next month for a business three hours ahead.
    return date_pattern::qt(BusinessDateTime::toBusinessLocal(salaryMonth).date(), QStringLiteral("MMMM yyyy"));
}

QCoro::Task<void> PayrollHistoryMobController::fetchPayrollHistory()
{
    const QString employeeId = m_employee.id.trimmed();
    // Without an employee the list would hold every employee's payroll, shown as one person's
    // history: nothing is asked, and the history stays empty ("No payroll records found").
    if (employeeId.isEmpty()) {
        payrollHistory.set(std::vector<Payroll>{});
        co_return;
    }
    // Each fetch takes a new ticket before it asks, so that replies can be told apart when fetches
    // overlap.
    auto ticket = m_guard.next();
    boost::json::object filter{{"employeeId", employeeId.toStdString()}};
    auto loading =
        hr_messages::newestReply(ticket, isLoading, lifeToken(), PayrollApi::listAll(m_business.id.trimmed(), std::move(filter)));
    const auto reply = co_await std::move(loading);
    // Without a reply to use, the history already shown stays as it is.
    if (!reply)
        co_return;
    std::vector<Payroll> records;
    for (Payroll p : *reply->data()) {
        // The figures are worked out from the record's own lines, as the payslip shows them.
        p.calculateNetSalary();
        records.push_back(std::move(p));
    }
    sortNewestFirst(records);
    payrollHistory.set(std::move(records));
}

QCoro::Task<void> PayrollHistoryMobController::viewPayslip(Payroll payroll)
{
    auto reading = PayrollApi::getById(payroll.id, true);
    const auto fresh = co_await fw::guarded(lifeToken(), std::move(reading));
    if (hr_messages::toldFailure(fresh))
        co_return;
    // Kept before the route opens, and the fresh record is passed on, not the one from the list.
    selectedPayroll = *fresh.data();
    if (m_show)
        m_show(Routes::PAYSLIP_VIEW_MOB, fw::ArgMap{{QStringLiteral("payRoll"), *fresh.data()}, {QStringLiteral("user"), m_employee}});
}
