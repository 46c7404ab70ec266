// The owner opens the payroll form from Payroll Management, which passes no employee: the form
// starts at zero with today's date and no status, refuses an empty status and yesterday on the
// spot, and the back end refuses a record without an employee, which the form tells and keeps;
// nothing is stored.
#include "e2e/hr_journey.h"
#include "e2e/second_till.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <gtest/gtest.h>

#include <boost/json.hpp>

namespace payroll_form_journey {

class PayrollFormJourney : public journey::HrJourney {};

TEST_F(PayrollFormJourney, WithoutAnEmployeeTheTypedPayIsRefusedByTheBackEndAndNothingIsStored)
{
    m_backend.expectRefusal({"POST", "payrolls", 400, "the form was opened without an employee"});
    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_HUMAN_RESOURCES"), QStringLiteral("ID_BD_HR_PAYROLL_MANAGEMENT"),
                                             [&] { return shown(QStringLiteral("PayrollManagementWebView")) != nullptr; }));
    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    const auto [codeBefore, before] = owner.call("GET", QStringLiteral("payrolls?businessId=biz-demo-001"));
    ASSERT_EQ(codeBefore, 200);
    const size_t heldBefore = before.at("data").as_array().size();
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("payrollAdd")) != nullptr; }));
    click(QStringLiteral("payrollAdd"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("AddUpdatePayrollView")) != nullptr; }));
    EXPECT_EQ(shown(QStringLiteral("payrollEmployee")), nullptr) << "the form has no employee field";
    for (const char* row : {"payrollBasicSalary", "payrollOvertimeHours", "payrollOvertimePay", "payrollBonuses",
                            "payrollDeduction", "payrollNetSalary"}) {
        SCOPED_TRACE(row);
        auto* edit = shown<QLineEdit>(QString::fromLatin1(row) + QStringLiteral("Input"));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), QStringLiteral("0.0"));
    }
    auto* day = shown<QLineEdit>(QStringLiteral("payrollStartDateInput"));
    ASSERT_NE(day, nullptr);
    const QDate today = m_clock->now().addSecs(5 * 3600).date();
    EXPECT_EQ(day->text(), today.toString(QStringLiteral("dd-MM-yyyy")));
    auto* status = shown<QComboBox>(QStringLiteral("payrollStatus"));
    ASSERT_NE(status, nullptr);
    EXPECT_GE(status->findText(QStringLiteral("Pending")), 0);
    EXPECT_GE(status->findText(QStringLiteral("Paid")), 0);
    bothThemes(QStringLiteral("payroll_form"));

    click(QStringLiteral("payrollFormSave"));
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Please input and then proceed")); }))
        << toastText().toStdString();

    ASSERT_NO_FATAL_FAILURE(typeField(QStringLiteral("payrollBasicSalary"), QStringLiteral("50000")));
    ASSERT_NO_FATAL_FAILURE(typeField(QStringLiteral("payrollDeduction"), QStringLiteral("3250")));
    ASSERT_NO_FATAL_FAILURE(typeField(QStringLiteral("payrollNetSalary"), QStringLiteral("46750")));
    ASSERT_NO_FATAL_FAILURE(pick(QStringLiteral("payrollStatus"), QStringLiteral("Pending")));
    ASSERT_NO_FATAL_FAILURE(typeField(QStringLiteral("payrollStartDate"), today.addDays(-1).toString(QStringLiteral("dd-MM-yyyy"))));
    click(QStringLiteral("payrollFormSave"));
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Start date cannot be before today's date")); }))
        << toastText().toStdString();
    EXPECT_FALSE(backendSaw(QStringLiteral("REQ POST /api/v1/payrolls"))) << "a past month is refused before sending";

    ASSERT_NO_FATAL_FAILURE(typeField(QStringLiteral("payrollStartDate"), today.toString(QStringLiteral("dd-MM-yyyy"))));
    click(QStringLiteral("payrollFormSave"));
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Employee information is required for this action.")); }))
        << toastText().toStdString();
    EXPECT_TRUE(backendSaw(QStringLiteral("REQ POST /api/v1/payrolls 400 EMPLOYEE_ID_REQUIRED")));
    EXPECT_EQ(shown(QStringLiteral("dialogPrimaryButton")), nullptr) << "no success is told";
    ASSERT_NE(shown(QStringLiteral("AddUpdatePayrollView")), nullptr) << "the form stays with what was typed";
    EXPECT_EQ(shown<QLineEdit>(QStringLiteral("payrollNetSalaryInput"))->text(), QStringLiteral("46750"));
    EXPECT_TRUE(shown(QStringLiteral("payrollFormSave"))->isEnabled());

    const auto [code, reply] = owner.call("GET", QStringLiteral("payrolls?businessId=biz-demo-001"));
    ASSERT_EQ(code, 200);
    EXPECT_EQ(reply.at("data").as_array().size(), heldBefore) << boost::json::serialize(reply);
}

} // namespace payroll_form_journey
