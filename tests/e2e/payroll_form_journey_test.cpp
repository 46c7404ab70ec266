// The owner opens the payroll form from Payroll Management, which passes no employee: the form
// asks for one from the active staff, starts at zero with today's date and no status, refuses an
// empty status, a missing employee and yesterday on the spot, and keeps the rider's pay once the
// rider is chosen.
#include "e2e/hr_journey.h"
#include "e2e/second_till.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <gtest/gtest.h>

#include <boost/json.hpp>

namespace payroll_form_journey {

// Nothing is added to the base journey; the separate type gives these tests their own suite name,
// which TEST_F requires to be a class.
class PayrollFormJourney : public journey::HrJourney {};

TEST_F(PayrollFormJourney, ThePayTypedForTheChosenEmployeeIsStoredAsTyped)
{
    // A fatal assertion inside a helper only returns from that helper, so each helper call is
    // wrapped in ASSERT_NO_FATAL_FAILURE; without it the test would go on clicking in a program
    // that never reached the expected screen.
    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_HUMAN_RESOURCES"), QStringLiteral("ID_BD_HR_PAYROLL_MANAGEMENT"),
                                             [&] { return shown(QStringLiteral("PayrollManagementWebView")) != nullptr; }));
    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    // The same query is read before the form is opened and after the save. It starts empty, so the
    // single record found at the end can only have come from this form.
    const QString riderPay = QStringLiteral("payrolls?businessId=biz-demo-001&employeeId=usr-rider-005");
    const auto [codeBefore, before] = owner.call("GET", riderPay);
    ASSERT_EQ(codeBefore, 200);
    ASSERT_TRUE(before.at("data").as_array().empty()) << boost::json::serialize(before);
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("payrollAdd")) != nullptr; }));
    click(QStringLiteral("payrollAdd"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("AddUpdatePayrollView")) != nullptr; }));
    ASSERT_TRUE(settleUntil([&] {
        auto* box = shown<QComboBox>(QStringLiteral("payrollEmployee"));
        // The box can be on screen before its staff have been loaded, so the wait is for the
        // rider's entry; findText gives -1 while it is absent.
        return box && box->findText(QStringLiteral("Demo Rider")) >= 0;
    })) << "opened without an employee, the form asks for one: " << toastText().toStdString();
    for (const char* row : {"payrollBasicSalary", "payrollOvertimeHours", "payrollOvertimePay", "payrollBonuses",
                            "payrollDeduction", "payrollNetSalary"}) {
        // The assertions below do not say which field they are on, so the trace adds the row's
        // name to a failure.
        SCOPED_TRACE(row);
        auto* edit = shown<QLineEdit>(QString::fromLatin1(row) + QStringLiteral("Input"));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), QStringLiteral("0.0"));
    }
    auto* day = shown<QLineEdit>(QStringLiteral("payrollStartDateInput"));
    ASSERT_NE(day, nullptr);
    // No caption over the day picker: "Start Date" only names its box.
    EXPECT_EQ(shown(QStringLiteral("payrollStartDateLabel")), nullptr);
    EXPECT_EQ(day->placeholderText(), QStringLiteral("Start Date"));
    scrollIntoView(day);
    screenshot(QStringLiteral("payroll_form_start_date"));
    // The five hours move the clock's reading to the restaurant's day before the date is taken:
    // 20:30 UTC on the 9th is 01:30 on the 10th there, and the form must show the 10th.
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

    // The net is typed like the other figures, and agrees with them: 50000 - 3250 = 46750. The
    // overtime and bonus fields are left at zero, which the stored record is checked for below.
    ASSERT_NO_FATAL_FAILURE(typeField(QStringLiteral("payrollBasicSalary"), QStringLiteral("50000")));
    ASSERT_NO_FATAL_FAILURE(typeField(QStringLiteral("payrollDeduction"), QStringLiteral("3250")));
    ASSERT_NO_FATAL_FAILURE(typeField(QStringLiteral("payrollNetSalary"), QStringLiteral("46750")));
    // With the status now chosen, the employee is the one required choice still open, so the next
    // refusal is put down to that alone.
    ASSERT_NO_FATAL_FAILURE(pick(QStringLiteral("payrollStatus"), QStringLiteral("Pending")));
    click(QStringLiteral("payrollFormSave"));
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Please input and then proceed")); }))
        << toastText().toStdString();
    // The text searched for has no status code, so even a request that the back end turned down
    // would count as sent.
    EXPECT_FALSE(backendSaw(QStringLiteral("REQ POST /api/v1/payrolls"))) << "no employee chosen: nothing is sent";

    ASSERT_NO_FATAL_FAILURE(pick(QStringLiteral("payrollEmployee"), QStringLiteral("Demo Rider")));
    // Everything else is filled in by now, which leaves the date as the only reason for this save
    // to be refused.
    ASSERT_NO_FATAL_FAILURE(typeField(QStringLiteral("payrollStartDate"), today.addDays(-1).toString(QStringLiteral("dd-MM-yyyy"))));
    click(QStringLiteral("payrollFormSave"));
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Start date cannot be before today's date")); }))
        << toastText().toStdString();
    EXPECT_FALSE(backendSaw(QStringLiteral("REQ POST /api/v1/payrolls"))) << "a past month is refused before sending";

    ASSERT_NO_FATAL_FAILURE(typeField(QStringLiteral("payrollStartDate"), today.toString(QStringLiteral("dd-MM-yyyy"))));
    click(QStringLiteral("payrollFormSave"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("dialogPrimaryButton")) != nullptr; })) << toastText().toStdString();
    // Here the status code is part of the text: the request must have been accepted, not merely
    // sent.
    EXPECT_TRUE(backendSaw(QStringLiteral("REQ POST /api/v1/payrolls 200")));

    const auto [code, reply] = owner.call("GET", riderPay);
    ASSERT_EQ(code, 200);
    const boost::json::array& held = reply.at("data").as_array();
    ASSERT_EQ(held.size(), 1u) << boost::json::serialize(reply);
    const boost::json::object& record = held[0].as_object();
    EXPECT_EQ(record.at("employeeId"), "usr-rider-005");
    EXPECT_EQ(record.at("employeeName"), "Demo Rider");
    // The amounts are read as double because JSON may hold them as integers or as fractions;
    // to_number takes either, and whole amounts of this size compare exactly.
    EXPECT_EQ(record.at("basicSalary").to_number<double>(), 50000);
    EXPECT_EQ(record.at("deductions").to_number<double>(), 3250);
    EXPECT_EQ(record.at("overtimePay").to_number<double>(), 0);
    EXPECT_EQ(record.at("bonuses").to_number<double>(), 0);
    EXPECT_EQ(record.at("netSalary").to_number<double>(), 46750);
    EXPECT_EQ(record.at("paidStatus"), "PENDING");
    // The stored moment is taken to UTC and moved on five hours before its date is read. Midnight
    // of the 10th at the restaurant is stored as 19:00 UTC on the 9th, and would otherwise read as
    // the day before.
    const QDateTime month = QDateTime::fromString(QString::fromStdString(std::string(record.at("salaryMonth").as_string())), Qt::ISODate);
    EXPECT_EQ(month.toUTC().addSecs(5 * 3600).date(), today) << "the start date picked, on the restaurant's clock";
}

} // namespace payroll_form_journey
