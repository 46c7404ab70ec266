// The owner adds the cashier's pay for this month from Payroll Management through the payroll
// form: the net the form shows while typing, the net the back end works out and keeps, and the
// net the list shows are one whole amount, 50,000 less 3,250.
#include "e2e/hr_journey.h"
#include "e2e/second_till.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <gtest/gtest.h>

#include <boost/json.hpp>

namespace payroll_form_journey {

class PayrollFormJourney : public journey::HrJourney {};

TEST_F(PayrollFormJourney, ThePayTypedIsKeptInWholeAmountsWithTheNetTheFormShowed)
{
    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_HUMAN_RESOURCES"), QStringLiteral("ID_BD_HR_PAYROLL_MANAGEMENT"),
                                             [&] { return shown(QStringLiteral("PayrollManagementWebView")) != nullptr; }));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("payrollAdd")) != nullptr; }));
    click(QStringLiteral("payrollAdd"));
    ASSERT_TRUE(settleUntil([&] {
        auto* box = shown<QComboBox>(QStringLiteral("payrollEmployee"));
        return box && box->findText(QStringLiteral("Demo Cashier")) >= 0;
    })) << toastText().toStdString();
    auto* employees = shown<QComboBox>(QStringLiteral("payrollEmployee"));
    EXPECT_LT(employees->findText(QStringLiteral("Demo Owner")), 0) << "one's own pay is not written by oneself";
    ASSERT_NO_FATAL_FAILURE(pick(QStringLiteral("payrollEmployee"), QStringLiteral("Demo Cashier")));
    ASSERT_NO_FATAL_FAILURE(typeField(QStringLiteral("payrollBasicSalary"), QStringLiteral("50000")));
    ASSERT_NO_FATAL_FAILURE(typeField(QStringLiteral("payrollDeduction"), QStringLiteral("3250")));
    EXPECT_EQ(labelText(QStringLiteral("payrollNetSalary")), QStringLiteral("Rs. 46,750.00"));
    ASSERT_NO_FATAL_FAILURE(pick(QStringLiteral("payrollStatus"), QStringLiteral("Pending")));
    // The salary month reads as a month ("December 2026"), this month of the restaurant's calendar.
    auto* month = shown<QLineEdit>(QStringLiteral("payrollSalaryMonthInput"));
    ASSERT_NE(month, nullptr);
    const QDate today = m_clock->now().addSecs(5 * 3600).date();
    EXPECT_EQ(month->text(), today.toString(QStringLiteral("MMMM yyyy")));
    bothThemes(QStringLiteral("payroll_form"));
    click(QStringLiteral("payrollFormSave"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("dialogPrimaryButton")) != nullptr; })) << toastText().toStdString();
    click(QStringLiteral("dialogPrimaryButton"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("PayrollManagementWebView")) != nullptr
                                         && shown(QStringLiteral("AddUpdatePayrollView")) == nullptr; }));

    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    const auto [status, reply] = owner.call("GET", QStringLiteral("payrolls?businessId=biz-demo-001&employeeId=usr-cashier-002"));
    ASSERT_EQ(status, 200);
    const boost::json::array& held = reply.at("data").as_array();
    ASSERT_EQ(held.size(), 1u) << boost::json::serialize(reply);
    const boost::json::object& record = held[0].as_object();
    for (const auto& [key, amount] : {std::pair{"basicSalary", 50000}, std::pair{"deductions", 3250}, std::pair{"grossSalary", 50000},
                                      std::pair{"netSalary", 46750}, std::pair{"overtimePay", 0}, std::pair{"bonuses", 0}}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(record.at(key).is_int64()) << "a whole amount: " << boost::json::serialize(record.at(key));
        EXPECT_EQ(record.at(key).as_int64(), amount);
    }
    EXPECT_EQ(record.at("paidStatus"), "PENDING");
    EXPECT_EQ(record.at("employeeName"), "Demo Cashier");
    // The list read again: the cashier's row, its net in the sixth column.
    const auto netShown = [&] {
        QWidget* table = shown(QStringLiteral("payrollTable"));
        const int row = journey::tableRowWith(table, QStringLiteral("Demo Cashier"));
        return row < 0 ? QString() : journey::tableCellText(table, row, 5);
    };
    ASSERT_TRUE(settleUntil([&] { return netShown() == QStringLiteral("Rs. 46,750.00"); })) << netShown().toStdString();
    bothThemes(QStringLiteral("payroll_list_after_form"));
}

} // namespace payroll_form_journey
