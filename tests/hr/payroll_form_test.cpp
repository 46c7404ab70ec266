// The payroll form: every amount typed (the net too) and sent as typed, the employee the opener
// passes or, for a new record opened without one, the active staff member chosen, a salary month of today or later, the built-in statuses; an edit written over the
// record read afresh, keeping its own month and employee; nothing sent for an empty or unreadable
// field, a past month or a role without the payroll menu.
#include "app/modules/hr/payroll/shared/controllers/add_update_payroll_controller.h"
#include "hr/hr_area_fixture.h"
#include "support/async.h"

#include <QtCore/QCoreApplication>

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace payroll_form_test {

using testsupport::ScriptedReply;

TEST(PayrollFormAmounts, AnAmountIsShownAsItsShortestDecimalTextWithAPointOnWholeValues)
{
    const std::pair<const char*, const char*> rows[] = {
        {"0", "0.0"}, {"1500", "1500.0"}, {"12.5", "12.5"}, {"0.0625", "0.0625"}, {"46750.00", "46750.0"},
    };
    for (const auto& [amount, shown] : rows) {
        SCOPED_TRACE(amount);
        const std::optional<Decimal> value = Decimal::parse(amount);
        ASSERT_TRUE(value.has_value());
        const QString text = AddUpdatePayrollController::amountText(*value);
        EXPECT_EQ(text, QString::fromLatin1(shown));
        EXPECT_EQ(Decimal::parse(text), value) << "the text reads back as the same number";
    }
}

class PayrollForm : public hrtest::HrAreaTest {
protected:
    void SetUp() override
    {
        HrAreaTest::SetUp();
        backend.on("POST", "/api/v1/payrolls", ScriptedReply::json(200, areatest::envelope(R"({"id":"pr-9"})")));
        backend.on("GET", "/api/v1/payrolls/pr-1",
                   ScriptedReply::json(200, areatest::envelope(
                                                R"({"id":"pr-1","employeeId":"usr-cashier","employeeName":"Demo Cashier",)"
                                                R"("salaryMonth":"2027-01-15T07:00:00Z","paidStatus":"PENDING","basicSalary":40000,)"
                                                R"("allowances":5000,"tax":1000,"workingDays":26,"presentDays":25})")));
        backend.on("PUT", "/api/v1/payrolls/pr-1", ScriptedReply::json(200, areatest::envelope(R"({"id":"pr-1"})")));
        backend.on("GET", "/api/v1/roles",
                   ScriptedReply::json(200, areatest::envelope(
                                                R"([{"id":"usr-cashier","name":"Demo Cashier","status":"01","role":"CASHIER"},)"
                                                R"({"id":"usr-off","name":"Away Waiter","status":"02","role":"WAITER"},)"
                                                R"({"id":"usr-left","name":"Gone Chef","status":"03","role":"CHEF"},)"
                                                R"({"id":"usr-chef","name":"Demo Chef","status":"01","role":"CHEF"}])",
                                                R"({"pagination":{"page":1,"hasNext":false}})")));
    }
    static User cashier()
    {
        User u = User::empty();
        u.id = QStringLiteral("usr-cashier");
        u.name = QStringLiteral("Demo Cashier");
        return u;
    }
    std::shared_ptr<AddUpdatePayrollController> open(Payroll record = Payroll::empty(), bool create = true,
                                                     User employee = User::empty())
    {
        Business b;
        b.id = QStringLiteral("biz-1");
        AddUpdatePayrollPorts ports;
        ports.saved = [this](QString message) -> QCoro::Task<void> {
            told << message;
            co_return;
        };
        auto c = std::make_shared<AddUpdatePayrollController>(b, std::move(record), std::move(employee), create, ports);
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
    static void fill(AddUpdatePayrollController& c, const char* basic, const char* net, const char* status)
    {
        c.basicSalary.text.set(QString::fromLatin1(basic));
        c.netSalary.text.set(QString::fromLatin1(net));
        c.status.text.set(QString::fromLatin1(status));
    }
    void clearRound()
    {
        backend.clearRequests();
        toasts.clear();
        told.clear();
    }
    QStringList told;
};

TEST_F(PayrollForm, FromTheMenuTheFormStartsAtZeroTodayAndNoStatusAndRefusesSaveUntilAStatusIsChosen)
{
    signInAs("HR_MANAGER");
    auto c = open();
    EXPECT_TRUE(c->isCreate());
    for (const fw::FormField* f : {&c->basicSalary, &c->overtimeHours, &c->overtimePay, &c->bonuses, &c->deductions, &c->netSalary})
        EXPECT_EQ(f->text.value(), QStringLiteral("0.0"));
    EXPECT_EQ(c->salaryMonth.text.value(), QStringLiteral("2026-12-20"));
    EXPECT_EQ(c->status.text.value(), QString());
    EXPECT_EQ(offered(c->status), (std::vector<QString>{QStringLiteral("PENDING"), QStringLiteral("PAID")}));

    c->employee.text.set(QStringLiteral("usr-chef"));
    backend.clearRequests();
    testsupport::await(c->checkFromCollection());
    EXPECT_TRUE(backend.requests().empty());
    EXPECT_EQ(toastTexts(), QStringLiteral("Please input and then proceed"));
    QCoreApplication::processEvents(); // the fields show their errors in the next frame
    EXPECT_EQ(c->status.error.value(), QStringLiteral("This field is required")) << "the status field marks its own error";
    EXPECT_TRUE(c->basicSalary.error.value().isEmpty());
}

TEST_F(PayrollForm, ANewRecordIsSentWithTheAmountsAsTypedAndTheEmployeePassed)
{
    struct Row {
        const char* name;
        User employee;
        const char* basic;
        const char* overtimePay;
        const char* net;
        double sentBasic;
        double sentNet;
    };
    User chef = User::empty();
    chef.id = QStringLiteral("usr-chef");
    chef.name = QStringLiteral("Demo Chef");
    const Row rows[] = {
        // The net is typed, never worked out from the other amounts.
        {"opened with an employee, decimal amounts", cashier(), "50000.50", "1500", "46750", 50000.5, 46750},
        {"another employee, zero amounts", chef, "0.0", "0.0", "0.0", 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        clearRound();
        signInAs("HR_MANAGER");
        auto c = open(Payroll::empty(), true, r.employee);
        fill(*c, r.basic, r.net, "PAID");
        c->overtimePay.text.set(QString::fromLatin1(r.overtimePay));
        testsupport::await(c->checkFromCollection());
        const std::vector<boost::json::object> posts = sent("POST");
        ASSERT_EQ(posts.size(), 1u) << toastTexts().toStdString();
        EXPECT_EQ(backend.requests().back().path, "/api/v1/payrolls");
        const boost::json::object& body = posts[0];
        EXPECT_EQ(std::string(body.at("employeeId").as_string()), r.employee.id.toStdString());
        EXPECT_EQ(std::string(body.at("employeeName").as_string()), r.employee.name.toStdString());
        EXPECT_EQ(body.at("basicSalary").to_number<double>(), r.sentBasic);
        EXPECT_EQ(body.at("netSalary").to_number<double>(), r.sentNet);
        EXPECT_EQ(body.at("grossSalary").to_number<double>(), 0) << "a new record's gross is not worked out here";
        EXPECT_EQ(body.at("tax").to_number<double>(), 0);
        EXPECT_EQ(body.at("paidStatus"), "PAID");
        EXPECT_EQ(body.at("businessId"), "biz-1");
        EXPECT_EQ(body.at("homeBusinessId"), "biz-1");
        EXPECT_FALSE(body.contains("id"));
        EXPECT_EQ(told, QStringList{QStringLiteral("New Payroll information added successfully")});
        EXPECT_FALSE(c->isSaving->value());
    }
}

TEST_F(PayrollForm, ASalaryMonthBeforeTodayIsRefusedAndTodayOrLaterIsTaken)
{
    struct Row {
        const char* day;
        bool taken;
        const char* sentDay; // on the business's clock
    };
    const Row rows[] = {
        {"2026-12-19", false, ""},
        {"2026-11-30", false, ""},
        {"2026-12-20", true, "2026-12-20"},
        {"2026-12-21", true, "2026-12-21"},
        {"2027-03-01", true, "2027-03-01"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.day);
        clearRound();
        signInAs("HR_MANAGER");
        auto c = open(Payroll::empty(), true, cashier());
        fill(*c, "50000", "50000", "PENDING");
        c->salaryMonth.text.set(QString::fromLatin1(r.day));
        testsupport::await(c->checkFromCollection());
        const std::vector<boost::json::object> posts = sent("POST");
        if (!r.taken) {
            EXPECT_TRUE(posts.empty());
            EXPECT_EQ(toastTexts(), AddUpdatePayrollController::kPastMonth);
            EXPECT_EQ(c->record().basicSalary, Decimal::fromInt(50000)) << "the record already holds what was typed";
            continue;
        }
        ASSERT_EQ(posts.size(), 1u) << toastTexts().toStdString();
        const QDateTime month =
            QDateTime::fromString(QString::fromStdString(std::string(posts[0].at("salaryMonth").as_string())), Qt::ISODate);
        EXPECT_EQ(BusinessDateTime::dateOf(month), QDate::fromString(QString::fromLatin1(r.sentDay), Qt::ISODate));
    }
}

TEST_F(PayrollForm, NothingIsSentForAnEmptyOrUnreadableAmountOrWithoutTheRight)
{
    struct Row {
        const char* name;
        const char* role;
        const char* basic;
        const char* net;
        const char* toast;
    };
    const Row rows[] = {
        {"an empty basic salary", "HR_MANAGER", "", "100", "Please input and then proceed"},
        {"an empty net salary", "HR_MANAGER", "100", " ", "Please input and then proceed"},
        {"a basic salary that is not a number", "HR_MANAGER", "fifty", "100", "Please input and then proceed"},
        {"a net salary that is not a number", "HR_MANAGER", "100", "12,5x", "Please input and then proceed"},
        {"a role without the payroll menu", "CASHIER", "100", "100", "Operation not allowed"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        clearRound();
        signInAs(r.role);
        auto c = open(Payroll::empty(), true, cashier());
        fill(*c, r.basic, r.net, "PENDING");
        testsupport::await(c->checkFromCollection());
        EXPECT_TRUE(backend.requests().empty());
        EXPECT_EQ(toastTexts(), QString::fromLatin1(r.toast));
        EXPECT_TRUE(told.isEmpty());
    }
}

// Who the pay is for: a new record opened without an employee asks for one from the active staff
// and sends nothing until one is chosen; one opened for an employee, and an edit, ask nothing.
TEST_F(PayrollForm, TheEmployeeIsChosenOnlyForANewRecordOpenedWithoutOne)
{
    Payroll saved = Payroll::empty();
    saved.id = QStringLiteral("pr-1");
    User chef = User::empty();
    chef.id = QStringLiteral("usr-chef");
    chef.name = QStringLiteral("Demo Chef");
    struct Row {
        const char* name;
        Payroll record;
        bool create;
        User passed;
        bool chooses;
        const char* method;
        const char* sentId;
        const char* sentName;
    };
    const Row rows[] = {
        {"new, no employee passed", Payroll::empty(), true, User::empty(), true, "POST", "usr-chef", "Demo Chef"},
        {"new, an employee passed", Payroll::empty(), true, chef, false, "POST", "usr-chef", "Demo Chef"},
        {"an edit opened without one", saved, false, User::empty(), false, "PUT", "usr-cashier", "Demo Cashier"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        clearRound();
        signInAs("SUPER_ADMIN");
        auto c = open(r.record, r.create, r.passed);
        EXPECT_EQ(c->choosesEmployee(), r.chooses);
        EXPECT_EQ(backend.requestsTo("GET", "/api/v1/roles").size(), r.chooses ? 1u : 0u) << "the staff is read only to choose from";
        fill(*c, "40000", "40000", "PENDING");
        if (r.chooses) {
            EXPECT_EQ(offered(c->employee), (std::vector<QString>{QStringLiteral("usr-cashier"), QStringLiteral("usr-chef")}))
                << "inactive staff and those who left are not offered";
            EXPECT_EQ(c->employee.text.value(), QString());
            testsupport::await(c->checkFromCollection());
            EXPECT_TRUE(sent("POST").empty()) << "no payroll goes out without an employee";
            EXPECT_EQ(toastTexts(), QStringLiteral("Please input and then proceed"));
            QCoreApplication::processEvents();
            EXPECT_EQ(c->employee.error.value(), QStringLiteral("This field is required"));
            toasts.clear();
            c->employee.text.set(QStringLiteral("usr-chef"));
        }
        testsupport::await(c->checkFromCollection());
        const std::vector<boost::json::object> bodies = sent(r.method);
        ASSERT_EQ(bodies.size(), 1u) << toastTexts().toStdString();
        EXPECT_EQ(bodies[0].at("employeeId"), r.sentId);
        EXPECT_EQ(bodies[0].at("employeeName"), r.sentName);
    }
}

TEST_F(PayrollForm, AnEditIsWrittenOverTheRecordReadAfreshKeepingItsMonthAndEmployee)
{
    signInAs("SUPER_ADMIN");
    Payroll passed = Payroll::empty();
    passed.id = QStringLiteral("pr-1");
    passed.basicSalary = Decimal::fromInt(1); // stale
    auto c = open(passed, false);
    EXPECT_FALSE(c->isCreate());
    EXPECT_EQ(c->basicSalary.text.value(), QStringLiteral("40000.0"));
    EXPECT_EQ(c->status.text.value(), QStringLiteral("PENDING"));
    EXPECT_EQ(c->salaryMonth.text.value(), QStringLiteral("2027-01-15"));
    c->bonuses.text.set(QStringLiteral("2000"));
    c->netSalary.text.set(QStringLiteral("46000"));
    testsupport::await(c->checkFromCollection());
    const std::vector<boost::json::object> puts = sent("PUT");
    ASSERT_EQ(puts.size(), 1u) << toastTexts().toStdString();
    EXPECT_EQ(backend.requests().back().path, "/api/v1/payrolls/pr-1");
    EXPECT_EQ(puts[0].at("basicSalary").to_number<double>(), 40000);
    EXPECT_EQ(puts[0].at("bonuses").to_number<double>(), 2000);
    EXPECT_EQ(puts[0].at("netSalary").to_number<double>(), 46000);
    EXPECT_EQ(puts[0].at("allowances").to_number<double>(), 5000) << "a line the form does not show is kept";
    EXPECT_EQ(puts[0].at("workingDays").to_number<int64_t>(), 26);
    // Opened without its employee: whose pay it is stays the record's.
    EXPECT_EQ(puts[0].at("employeeId"), "usr-cashier");
    EXPECT_EQ(puts[0].at("employeeName"), "Demo Cashier");
    EXPECT_EQ(QDateTime::fromString(QString::fromStdString(std::string(puts[0].at("salaryMonth").as_string())), Qt::ISODate),
              QDateTime(QDate(2027, 1, 15), QTime(7, 0), Qt::UTC))
        << "the record's own month, the picker untouched";
    EXPECT_FALSE(puts[0].contains("id"));
    EXPECT_EQ(told, QStringList{QStringLiteral("Payroll information is updated successfully")});
}

TEST_F(PayrollForm, AnEditedRecordWithAnUnknownStatusOrAPastMonthIsRefusedUntilMended)
{
    signInAs("SUPER_ADMIN");
    Payroll passed = Payroll::empty();
    passed.id = QStringLiteral("pr-2"); // not on the back end: the passed record stays
    passed.employeeId = QStringLiteral("usr-cashier");
    passed.paidStatus = QStringLiteral("ON_HOLD");
    passed.salaryMonth = QDateTime(QDate(2026, 11, 1), QTime(7, 0), Qt::UTC);
    passed.basicSalary = Decimal::fromInt(30000);
    backend.on("PUT", "/api/v1/payrolls/pr-2", ScriptedReply::json(200, areatest::envelope(R"({"id":"pr-2"})")));
    auto c = open(passed, false);
    EXPECT_EQ(c->basicSalary.text.value(), QStringLiteral("30000.0")) << "a failed reload keeps the passed record";
    EXPECT_EQ(c->status.text.value(), QString()) << "a status none of the options has is not chosen";
    toasts.clear();

    testsupport::await(c->checkFromCollection());
    EXPECT_EQ(toastTexts(), QStringLiteral("Please input and then proceed"));
    c->status.text.set(QStringLiteral("PAID"));
    toasts.clear();
    testsupport::await(c->checkFromCollection());
    EXPECT_EQ(toastTexts(), AddUpdatePayrollController::kPastMonth) << "the record's own month lies before today";
    EXPECT_TRUE(sent("PUT").empty());

    c->salaryMonth.text.set(QStringLiteral("2026-12-20"));
    toasts.clear();
    testsupport::await(c->checkFromCollection());
    const std::vector<boost::json::object> puts = sent("PUT");
    ASSERT_EQ(puts.size(), 1u) << toastTexts().toStdString();
    EXPECT_EQ(puts[0].at("paidStatus"), "PAID");
    EXPECT_EQ(puts[0].at("employeeId"), "usr-cashier");

    // An option is chosen only for exactly its own id: another spelling of it is not.
    struct Spelling {
        const char* stored;
        const char* chosen;
    };
    for (const Spelling& s : {Spelling{"PAID", "PAID"}, Spelling{"PENDING", "PENDING"}, Spelling{"Paid", ""},
                              Spelling{"pending", ""}, Spelling{" PAID", ""}}) {
        passed.paidStatus = QString::fromLatin1(s.stored);
        EXPECT_EQ(open(passed, false)->status.text.value(), QString::fromLatin1(s.chosen)) << s.stored;
    }
}

} // namespace payroll_form_test
