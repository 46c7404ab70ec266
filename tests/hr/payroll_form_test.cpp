// The payroll form: the net worked out from whole amounts as typed; a new record for the person
// picked from the staff (never the one signed in), for any month, last month included; an edit
// written over the record read afresh; and nothing sent without an employee, a status, whole
// amounts or the payroll menu's right.
#include "app/modules/hr/payroll/shared/controllers/add_update_payroll_controller.h"
#include "hr/hr_area_fixture.h"
#include "support/async.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace payroll_form_test {

using testsupport::ScriptedReply;

TEST(PayrollFormAmounts, NetIsGrossLessDeductionsInWholeUnits)
{
    struct Row {
        const char* name;
        const char* basic;
        const char* overtimePay;
        const char* bonuses;
        const char* deductions;
        int64_t net; // -1: not amounts
    };
    const Row rows[] = {
        {"the plain case", "50000", "0", "0", "3250", 46750},
        {"overtime and bonuses count in the gross", "42,000", "1500", "2500", "2600", 43400},
        {"deductions beyond the gross give none", "1000", "0", "0", "5000", 0},
        {"a fraction of a unit is not taken", "50000.50", "0", "0", "0", -1},
        {"a negative deduction is not taken", "50000", "0", "0", "-100", -1},
        {"text is not taken", "fifty", "0", "0", "0", -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const std::optional<Payroll> p = AddUpdatePayrollController::withAmounts(
            Payroll::empty(), QString::fromLatin1(r.basic), QStringLiteral("0"), QString::fromLatin1(r.overtimePay),
            QString::fromLatin1(r.bonuses), QString::fromLatin1(r.deductions));
        if (r.net < 0) {
            EXPECT_FALSE(p.has_value());
            continue;
        }
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->netSalary, Decimal::fromInt(r.net));
    }
    // Lines the form does not show still count: an allowance in the gross, tax in the deductions.
    Payroll base = Payroll::empty();
    base.allowances = Decimal::fromInt(5000);
    base.tax = Decimal::fromInt(2250);
    const std::optional<Payroll> kept =
        AddUpdatePayrollController::withAmounts(base, QStringLiteral("50000"), QStringLiteral("4"), QStringLiteral("0"),
                                                QStringLiteral("0"), QStringLiteral("1000"));
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->grossSalary, Decimal::fromInt(55000));
    EXPECT_EQ(kept->netSalary, Decimal::fromInt(51750));
    EXPECT_EQ(kept->overtimeHours, Decimal::fromInt(4));
}

class PayrollForm : public hrtest::HrAreaTest {
protected:
    void SetUp() override
    {
        HrAreaTest::SetUp();
        backend.on("GET", "/api/v1/roles",
                   ScriptedReply::json(200, areatest::envelope(
                                                R"([{"id":"usr-hr","name":"Hina HR","status":"01"},)"
                                                R"({"id":"usr-cashier","name":"Demo Cashier","status":"01"},)"
                                                R"({"id":"usr-gone","name":"Gone Guy","status":"02"}])",
                                                R"({"pagination":{"page":1,"hasNext":false}})")));
        backend.on("POST", "/api/v1/payrolls", ScriptedReply::json(200, areatest::envelope(R"({"id":"pr-9"})")));
        backend.on("GET", "/api/v1/payrolls/pr-1",
                   ScriptedReply::json(200, areatest::envelope(
                                                R"({"id":"pr-1","employeeId":"usr-cashier","employeeName":"Demo Cashier",)"
                                                R"("salaryMonth":"2026-11-01T07:00:00Z","paidStatus":"PENDING","basicSalary":40000,)"
                                                R"("allowances":5000,"tax":1000,"workingDays":26,"presentDays":25})")));
        backend.on("PUT", "/api/v1/payrolls/pr-1", ScriptedReply::json(200, areatest::envelope(R"({"id":"pr-1"})")));
    }
    std::shared_ptr<AddUpdatePayrollController> open(std::optional<Payroll> record = std::nullopt)
    {
        Business b;
        b.id = QStringLiteral("biz-1");
        User me = User::empty();
        me.id = QStringLiteral("usr-hr");
        AddUpdatePayrollPorts ports;
        ports.saved = [this](QString message) -> QCoro::Task<void> {
            told << message;
            co_return;
        };
        auto c = std::make_shared<AddUpdatePayrollController>(b, me, std::move(record), User::empty(), ports);
        testsupport::await(c->load());
        return c;
    }
    static std::vector<QString> offered(const fw::FormField& field)
    {
        std::vector<QString> out;
        for (const auto& choice : field.choices.value())
            out.push_back(choice.value);
        return out;
    }
    QStringList told;
};

TEST_F(PayrollForm, ANewRecordForThePersonPickedInWholeAmounts)
{
    signInAs("HR_MANAGER");
    auto c = open();
    EXPECT_EQ(offered(c->employee), std::vector<QString>{QStringLiteral("usr-cashier")})
        << "neither the one signed in nor someone inactive";
    EXPECT_EQ(c->status.text.value(), QString()) << "a new record starts with no status chosen";
    EXPECT_EQ(c->salaryMonth.text.value(), QStringLiteral("2026-12-20"));
    c->employee.text.set(QStringLiteral("usr-cashier"));
    c->basicSalary.text.set(QStringLiteral("50,000"));
    c->overtimeHours.text.set(QStringLiteral("6"));
    c->overtimePay.text.set(QStringLiteral("1500"));
    c->bonuses.text.set(QStringLiteral("0"));
    c->deductions.text.set(QStringLiteral("3250"));
    EXPECT_EQ(c->netSalaryText.value(), QStringLiteral("Rs. 48,250.00"));
    c->salaryMonth.text.set(QStringLiteral("2026-11-14")); // last month's pay, written now
    c->status.text.set(QStringLiteral("PAID"));
    testsupport::await(c->checkFromCollection());
    const std::vector<boost::json::object> posts = sent("POST");
    ASSERT_EQ(posts.size(), 1u) << toastTexts().toStdString();
    const boost::json::object& body = posts[0];
    EXPECT_EQ(body.at("employeeId"), "usr-cashier");
    EXPECT_EQ(body.at("employeeName"), "Demo Cashier");
    for (const auto& [key, amount] : {std::pair{"basicSalary", 50000}, std::pair{"overtimeHours", 6}, std::pair{"overtimePay", 1500},
                                      std::pair{"bonuses", 0}, std::pair{"deductions", 3250}, std::pair{"grossSalary", 51500},
                                      std::pair{"netSalary", 48250}}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(body.at(key).to_number<double>(), double(amount));
    }
    EXPECT_EQ(body.at("paidStatus"), "PAID");
    EXPECT_EQ(body.at("businessId"), "biz-1");
    EXPECT_FALSE(body.contains("id"));
    // The first of November at midday in the business's zone (UTC+5).
    EXPECT_EQ(QDateTime::fromString(QString::fromStdString(std::string(body.at("salaryMonth").as_string())), Qt::ISODate),
              QDateTime(QDate(2026, 11, 1), QTime(7, 0), Qt::UTC));
    EXPECT_EQ(told, QStringList{QStringLiteral("New Payroll information added successfully")});
    EXPECT_FALSE(c->isSaving->value());
}

TEST_F(PayrollForm, AnEditIsWrittenOverTheRecordReadAfresh)
{
    signInAs("SUPER_ADMIN");
    Payroll passed = Payroll::empty();
    passed.id = QStringLiteral("pr-1");
    passed.employeeId = QStringLiteral("usr-cashier");
    passed.basicSalary = Decimal::fromInt(1); // stale
    auto c = open(passed);
    EXPECT_EQ(c->basicSalary.text.value(), QStringLiteral("40000"));
    EXPECT_EQ(c->status.text.value(), QStringLiteral("PENDING"));
    EXPECT_FALSE(c->employee.enabled.value()) << "an edit keeps its person";
    c->bonuses.text.set(QStringLiteral("2000"));
    testsupport::await(c->checkFromCollection());
    const std::vector<boost::json::object> puts = sent("PUT");
    ASSERT_EQ(puts.size(), 1u) << toastTexts().toStdString();
    EXPECT_EQ(puts[0].at("basicSalary").to_number<double>(), 40000);
    EXPECT_EQ(puts[0].at("bonuses").to_number<double>(), 2000);
    EXPECT_EQ(puts[0].at("allowances").to_number<double>(), 5000) << "a line the form does not show is kept";
    EXPECT_EQ(puts[0].at("netSalary").to_number<double>(), 46000);
    EXPECT_EQ(puts[0].at("workingDays").to_number<int64_t>(), 26);
    EXPECT_EQ(puts[0].at("employeeName"), "Demo Cashier");
    EXPECT_EQ(told, QStringList{QStringLiteral("Payroll information is updated successfully")});
}

TEST_F(PayrollForm, NothingIsSentForAnIncompleteFormOrWithoutTheRight)
{
    struct Row {
        const char* name;
        const char* role;
        const char* employee;
        const char* basic;
        const char* hours;
        const char* status;
        const char* toast;
    };
    const Row rows[] = {
        {"no employee (the menu opens the form without one)", "HR_MANAGER", "", "50000", "0", "PENDING",
         "Please input and then proceed"},
        {"oneself", "HR_MANAGER", "usr-hr", "50000", "0", "PENDING", "Please input and then proceed"},
        {"no status", "HR_MANAGER", "usr-cashier", "50000", "0", "", "Please input and then proceed"},
        {"a basic salary of nothing", "HR_MANAGER", "usr-cashier", "0", "0", "PENDING", "Please input and then proceed"},
        {"part hours", "HR_MANAGER", "usr-cashier", "50000", "1.5", "PENDING", "Please input and then proceed"},
        {"a role without the payroll menu", "CASHIER", "usr-cashier", "50000", "0", "PENDING", "Operation not allowed"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        backend.clearRequests();
        toasts.clear();
        told.clear();
        signInAs(r.role);
        auto c = open();
        c->employee.text.set(QString::fromLatin1(r.employee));
        c->basicSalary.text.set(QString::fromLatin1(r.basic));
        c->overtimeHours.text.set(QString::fromLatin1(r.hours));
        c->status.text.set(QString::fromLatin1(r.status));
        testsupport::await(c->checkFromCollection());
        EXPECT_TRUE(sent("POST").empty());
        EXPECT_EQ(toastTexts(), QString::fromLatin1(r.toast));
        EXPECT_TRUE(told.isEmpty());
    }
}

} // namespace payroll_form_test
