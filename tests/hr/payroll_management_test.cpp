// Payroll management: which records a month, a state and a search show; the texts of a row; the
// run's summary; and the run over the fake back end, which must read each record afresh, save
// the gross and net worked out from its own lines, count a refused save as a failure, and send
// nothing when the person is not allowed or says no.
#include "app/core/session/session.h"
#include "app/core/storage/hive_service.h"
#include "app/modules/hr/payroll/shared/controllers/payroll_management_web_controller.h"
#include "app/modules/hr/payroll/shared/controllers/payslip_view_controller.h"
#include "export/pdf_text.h"
#include "framework/clock.h"
#include "hr/hr_area_fixture.h"
#include "remote/area_test_support.h"
#include "support/async.h"
#include "support/scoped_default_business.h"
#include "support/test_box.h"

#include <boost/json.hpp>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace payroll_management_test {

using testsupport::ScriptedReply;

// The Z that ends the test dates makes Qt::ISODate read them as UTC. An empty text parses to an
// invalid QDateTime, and that is how record "e" comes to have no month.
QDateTime utc(const char* iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

// Starts from Payroll::empty() and sets just four fields, so a test that needs amounts must fill
// them in itself. The status is stored exactly as spelt, because the filter cases depend on "Paid"
// and "PAID" staying different.
Payroll record(const char* id, const char* name, const char* month, const char* status)
{
    Payroll p = Payroll::empty();
    p.id = QString::fromLatin1(id);
    p.employeeName = QString::fromLatin1(name);
    p.salaryMonth = utc(month);
    p.paidStatus = QString::fromLatin1(status);
    return p;
}

TEST(PayrollFilters, MonthStateAndSearchOnTheBusinessCalendar)
{
    // Must be in place before the filter runs, since months are judged on this business's
    // calendar. Records "b" and "c" would each fall a month earlier if their dates were read in
    // UTC.
    testsupport::ScopedDefaultBusiness business(QStringLiteral("biz-1")); // no country: UTC+5
    const std::vector<Payroll> all = {
        record("a", "Ayesha Khan", "2026-12-15T07:00:00Z", "PENDING"),
        record("b", "Bilal Ahmed", "2026-11-30T19:30:00Z", "Paid"), // 00:30 on 1 December there
        record("c", "Chand Bibi", "2026-12-31T19:00:00Z", "PAID"),  // midnight into January there
        record("d", "Danish Ali", "2026-12-02T10:00:00Z", "REJECTED"),
        record("e", "Emaan", "", "PENDING"), // no month: never listed
        record("f", "Farah Naz", "2026-12-09T10:00:00Z", "Pending"),
    };
    // The expected ids are written one after another in list order, so a row checks the order of
    // the result as well as which records are in it.
    struct Row {
        const char* name;
        QDate month;
        const char* status;
        const char* search;
        const char* ids;
    };
    const Row rows[] = {
        {"the whole month", QDate(2026, 12, 1), "", "", "abdf"},
        {"any day names its month", QDate(2026, 12, 24), "", "", "abdf"},
        {"the next month", QDate(2027, 1, 1), "", "", "c"},
        // The state is matched exactly: "Paid" is not "PAID", "Pending" is not "PENDING".
        {"paid as spelt", QDate(2026, 12, 1), "Paid", "", "b"},
        {"paid in capitals is not in the list of the month after", QDate(2027, 1, 1), "Paid", "", ""},
        {"pending as spelt", QDate(2026, 12, 1), "Pending", "", "f"},
        {"rejected in capitals", QDate(2026, 12, 1), "Rejected", "", ""},
        {"a search in any case", QDate(2026, 12, 1), "", "aHm", "b"},
        {"a search and a state that exclude each other", QDate(2026, 12, 1), "Pending", "bilal", ""},
        {"a month with nothing", QDate(2026, 10, 1), "", "", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Single-letter ids can be run together without becoming ambiguous; longer ids would need
        // a separator here.
        QString ids;
        for (const Payroll& p : PayrollManagementWebController::filtered(all, r.month, QString::fromLatin1(r.status),
                                                                         QString::fromLatin1(r.search)))
            ids += p.id;
        EXPECT_EQ(ids, QString::fromLatin1(r.ids));
    }
}

TEST(PayrollRows, TextsOfARowAndTheRunsSummary)
{
    testsupport::ScopedDefaultBusiness business(QStringLiteral("biz-1"));
    // 19:30 UTC on 30 November is 00:30 on 1 December at UTC+5, so the row must say December. A
    // month taken from the UTC date would read November.
    Payroll p = record("a", "Ayesha Khan", "2026-11-30T19:30:00Z", "PENDING");
    p.basicSalary = Decimal::fromInt(150000);
    p.allowances = Decimal::fromInt(5000);
    p.tax = Decimal::fromInt(2250);
    p.deductions = Decimal::fromInt(1000);
    p.loanDeduction = Decimal::fromInt(750);
    p.workingDays = 26;
    p.presentDays = 24;
    // Works out the totals from the amounts set above: 150000 + 5000 = 155000 gross, 2250 + 1000 +
    // 750 = 4000 deducted, 151000 net. It has to come after the amounts and before the row is
    // made.
    p.calculateNetSalary();
    const PayrollDisplayRow row = PayrollManagementWebController::displayRow(p);
    EXPECT_EQ(row.salaryMonth, QStringLiteral("December 2026"));
    // Digits are grouped as a last group of three and then pairs, so 150000 reads 1,50,000 and not
    // 150,000.
    EXPECT_EQ(row.basicSalary, QStringLiteral("Rs. 1,50,000.00"));
    EXPECT_EQ(row.grossSalary, QStringLiteral("Rs. 1,55,000.00"));
    EXPECT_EQ(row.totalDeductions, QStringLiteral("Rs. 4,000.00")) << "tax and loan count with the other deductions";
    EXPECT_EQ(row.netSalary, QStringLiteral("Rs. 1,51,000.00"));
    EXPECT_EQ(row.workingDays, QStringLiteral("26"));
    // The export is built from the display row, not from the record, so its values are the
    // formatted texts: the net is "Rs. 1,51,000.00" and the days are the string "24", not a
    // number.
    const boost::json::object exported = PayrollManagementWebController::exportRow(row);
    EXPECT_EQ(exported.at("netSalary"), "Rs. 1,51,000.00");
    EXPECT_EQ(exported.at("presentDays"), "24");

    struct Summary {
        int ok;
        int failed;
        const char* text;
    };
    // The sentence about failures appears just when there are some, and the full stop after
    // "successfully" comes with it. With 5 and 0 the text ends without one.
    for (const Summary& s : {Summary{3, 2, "Processed 3 payroll(s) successfully. 2 failed."},
                             Summary{5, 0, "Processed 5 payroll(s) successfully"}})
        EXPECT_EQ(PayrollManagementWebController::processedText(s.ok, s.failed), QString::fromLatin1(s.text));

    struct Name {
        const char* employee;
        const char* file;
    };
    // The employee's name is passed in, while the month comes from the record. Each space, dot and
    // slash becomes one underscore: "../../" gives six, which with the one after "payslip" makes
    // seven in a row, and no path separator is left in the name.
    for (const Name& n : {Name{"Ayesha Khan", "payslip_Ayesha_Khan_December_2026.pdf"},
                          Name{"../../etc/passwd", "payslip_______etc_passwd_December_2026.pdf"}})
        EXPECT_EQ(PayslipViewMobController::suggestedFileName(p, QString::fromLatin1(n.employee)), QString::fromLatin1(n.file));
}

// The month's records as the back end lists them; "pr-2" cannot be saved.
class PayrollRun : public hrtest::HrAreaTest {
protected:
    // Scripts three kinds of reply: the list, one GET for each id, and one PUT for each id. The
    // list and the single reads are built by the same line() from the same figures, so a test that
    // wants them to differ must script its own reply afterwards, as the payslip test does for
    // "pr-3".
    void SetUp() override
    {
        HrAreaTest::SetUp();
        const std::string listed = "[" + line("pr-1", "Ayesha Khan", 50000, 5000, 3250) + ","
            + line("pr-2", "Bilal Ahmed", 42000, 0, 2600) + "," + line("pr-3", "Chand Bibi", 30000, 0, 0) + "]";
        // With hasNext false the first page is also the last, so the three records are the whole
        // list.
        backend.on("GET", "/api/v1/payrolls", ScriptedReply::json(200, areatest::envelope(listed, R"({"pagination":{"page":1,"hasNext":false}})")));
        // The figures repeat those of the list above and must be changed together with it. The
        // expected gross and net in the run's test are worked out from them too.
        for (const auto& [id, name, basic, extra, cut] : {std::tuple{"pr-1", "Ayesha Khan", 50000, 5000, 3250},
                                                         std::tuple{"pr-2", "Bilal Ahmed", 42000, 0, 2600},
                                                         std::tuple{"pr-3", "Chand Bibi", 30000, 0, 0}})
            backend.on("GET", std::string("/api/v1/payrolls/") + id,
                       ScriptedReply::json(200, areatest::envelope(line(id, name, basic, extra, cut))));
        backend.on("PUT", "/api/v1/payrolls/pr-1", ScriptedReply::json(200, areatest::envelope("{}")));
        // The refused record stands in the middle on purpose of the order: a run that stopped at
        // the first refusal would never send "pr-3".
        backend.on("PUT", "/api/v1/payrolls/pr-2", ScriptedReply::json(409, areatest::refusal("PAYROLL_PAID", "A paid payroll cannot be changed")));
        backend.on("PUT", "/api/v1/payrolls/pr-3", ScriptedReply::json(200, areatest::envelope("{}")));
    }
    // A record as stored: the allowance and deductions in lines of their own, gross and net stale.
    static std::string line(const char* id, const char* name, int basic, int allowance, int deductions)
    {
        // Gross 1 and net 999999 cannot result from any of the lines used here, so a save that
        // passed on the stored totals instead of working them out would show at once. The whole
        // deduction is put under tax.
        boost::json::object o{{"id", id},
                              {"employeeId", std::string("emp-") + id},
                              {"employeeName", name},
                              {"salaryMonth", "2026-12-15T07:00:00Z"},
                              {"paidStatus", "PENDING"},
                              {"basicSalary", basic},
                              {"allowances", allowance},
                              {"tax", deductions},
                              {"grossSalary", 1},
                              {"netSalary", 999999}};
        return boost::json::serialize(o);
    }
    // Builds a controller whose confirm question gets the given answer. The ports keep a pointer
    // to the fixture, so the controller must not outlive the test.
    std::shared_ptr<PayrollManagementWebController> controller(bool agree)
    {
        Business b;
        b.id = QStringLiteral("biz-1");
        PayrollManagementPorts ports;
        // The message is noted before the answer is given, so a declined question still counts as
        // asked.
        ports.confirm = [this, agree](QString, QString message, QString) -> QCoro::Task<bool> {
            asked << message;
            co_return agree;
        };
        ports.openPayslip = [](Payroll) -> QCoro::Task<void> { co_return; };
        // Each payslip is saved under its suggested name in the test's folder, unless the
        // person cancels that one.
        ports.choosePayslipTarget = [this](QString suggested) -> QCoro::Task<std::optional<QString>> {
            // The name is noted before the cancel check, so "offered" also holds the payslips that
            // were then cancelled. No value returned means the person cancelled.
            offered << suggested;
            if (suggested.contains(cancelFor))
                co_return std::nullopt;
            co_return QDir(folder.path()).filePath(suggested);
        };
        return std::make_shared<PayrollManagementWebController>(b, ports);
    }
    // An ASSERT in a helper leaves just the helper, so callers wrap this in
    // ASSERT_NO_FATAL_FAILURE to stop the test when the list did not load. On failure the list's
    // own error is printed.
    void load(PayrollManagementWebController& c)
    {
        testsupport::await(c.payrolls.reload());
        ASSERT_EQ(c.payrolls.rows.value().size(), 3u) << c.payrolls.error.value().toStdString();
    }
    // The bodies of the PUT requests, in the order they were sent; a refused save is among them,
    // since it was sent too.
    std::vector<boost::json::object> updates() const { return sent("PUT"); }
    QStringList asked;
    QStringList offered;
    // A text that no suggested name contains, so nothing is cancelled by default. An empty string
    // would not do, as QString::contains finds it in every name.
    QString cancelFor = QStringLiteral("<nobody>");
    // Made anew for each test and removed with the fixture, so files saved by one test are not
    // seen by another.
    QTemporaryDir folder;
};

// A payslip for each record shown, read afresh and saved where the person says; one they
// cancel is not counted, and one whose reading fails is left out.
TEST_F(PayrollRun, GeneratePayslipsSavesOnePdfPerRecordShown)
{
    signInAs("SUPER_ADMIN");
    // Takes the place of the reply from SetUp for the single read, while the list still names
    // "pr-3". The record is therefore shown but fails when read again.
    backend.on("GET", "/api/v1/payrolls/pr-3",
               ScriptedReply::json(404, areatest::refusal("PAYROLL_NOT_FOUND", "Payroll not found")));
    cancelFor = QStringLiteral("Bilal");
    auto c = controller(true);
    ASSERT_NO_FATAL_FAILURE(load(*c));
    testsupport::await(c->generatePayslips());
    // Three records are shown and two names offered: "pr-3" fails before a name is asked for.
    // "pr-2" is offered and cancelled, which leaves one file and a count of 1.
    EXPECT_EQ(offered,
              (QStringList{QStringLiteral("payslip_Ayesha_Khan_December_2026.pdf"),
                           QStringLiteral("payslip_Bilal_Ahmed_December_2026.pdf")}));
    EXPECT_EQ(toastTexts(), QStringLiteral("Generated 1 payslip(s) successfully"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("payslip_Ayesha_Khan_December_2026.pdf")});
    QFile pdf(QDir(folder.path()).filePath(QStringLiteral("payslip_Ayesha_Khan_December_2026.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const testsupport::PdfText text = testsupport::readPdf(pdf.readAll());
    // The lines are joined first so that the check does not depend on where the page breaks them.
    // "emp-pr-1" is the employee id that line() makes from the record id.
    EXPECT_TRUE(text.lines.join(u' ').contains(QStringLiteral("ID: emp-pr-1"))) << text.text();
    EXPECT_TRUE(updates().empty()) << "making payslips changes no record";
    // The flag must be down again even though one record failed and one was cancelled.
    EXPECT_FALSE(c->isProcessing.value());
}

TEST_F(PayrollRun, GeneratePayslipsRefusedOrWithNothingToMake)
{
    // Two ways to end without a file, told apart by the toast: a refusal for the role, and a run
    // in which nothing was saved.
    struct Row {
        const char* name;
        const char* role;
        bool cancelAll;
        const char* toast;
    };
    const Row rows[] = {
        {"a role without the payroll menu", "CASHIER", false, "Operation not allowed"},
        {"every save cancelled", "SUPER_ADMIN", true, "Failed to generate payslips"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The fixture is shared by the rows, so the toasts of one row must go before the next
        // compares the whole text.
        toasts.clear();
        offered.clear();
        signInAs(r.role);
        // Every suggested name begins with "payslip_", so this text cancels them all.
        cancelFor = r.cancelAll ? QStringLiteral("payslip_") : QStringLiteral("<nobody>");
        auto c = controller(true);
        // The list loads for the cashier as well; it is making the payslips that is refused.
        ASSERT_NO_FATAL_FAILURE(load(*c));
        testsupport::await(c->generatePayslips());
        EXPECT_EQ(toastTexts(), QString::fromLatin1(r.toast));
        EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    }
    // A month with no records: nothing is selected.
    toasts.clear();
    signInAs("SUPER_ADMIN");
    auto c = controller(true);
    ASSERT_NO_FATAL_FAILURE(load(*c));
    // The three records are dated 15 December, so November leaves nothing to make a payslip for,
    // although the role is allowed.
    c->setMonth(QDate(2026, 11, 1));
    testsupport::await(c->payrolls.reload());
    testsupport::await(c->generatePayslips());
    EXPECT_EQ(toastTexts(), QStringLiteral("No payroll records selected"));
}

TEST_F(PayrollRun, EachRecordIsReadAfreshWorkedOutAndSavedAndARefusalCounts)
{
    signInAs("SUPER_ADMIN");
    auto c = controller(true);
    ASSERT_NO_FATAL_FAILURE(load(*c));
    testsupport::await(c->processPayroll());
    // One question covers the whole run and gives the number of records; comparing the full list
    // also proves it is asked once.
    EXPECT_EQ(asked, QStringList{QStringLiteral("Process payroll for 3 employee(s)? This will calculate and update payroll records.")});
    // This local hides the fixture's sent() for the rest of the test.
    const std::vector<boost::json::object> sent = updates();
    ASSERT_EQ(sent.size(), 3u) << "one save per record, the refused one included";
    struct Want {
        int64_t gross;
        int64_t net;
    };
    // In list order: 50000 + 5000 = 55000 less 3250 is 51750; 42000 less 2600 is 39400; 30000 has
    // nothing added or taken off.
    const Want want[] = {{55000, 51750}, {42000, 39400}, {30000, 30000}};
    for (size_t i = 0; i < sent.size(); ++i) {
        SCOPED_TRACE(i);
        // to_number accepts whole and floating JSON numbers alike, so the check holds however the
        // amount is written.
        EXPECT_EQ(sent[i].at("grossSalary").to_number<double>(), double(want[i].gross));
        EXPECT_EQ(sent[i].at("netSalary").to_number<double>(), double(want[i].net));
        // The records from the back end carry no businessId, so it has to be added when they are
        // saved.
        EXPECT_EQ(sent[i].at("businessId"), "biz-1");
    }
    // "pr-1" and "pr-3" are saved and the 409 for "pr-2" is the one failure.
    EXPECT_EQ(toastTexts(), QStringLiteral("Processed 2 payroll(s) successfully. 1 failed."));
    EXPECT_FALSE(c->isProcessing.value());
}

TEST_F(PayrollRun, NothingIsSentWhenRefusedOrDeclined)
{
    // The number of questions shows where the run stopped: 0 means the role was turned away before
    // anything was asked, 1 means the answer ended it.
    struct Row {
        const char* name;
        const char* role;
        bool agree;
        const char* toast; // empty: none
        int questions;
    };
    const Row rows[] = {
        {"a role without the payroll menu", "CASHIER", true, "Operation not allowed", 0},
        {"the question answered no", "SUPER_ADMIN", false, "", 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // updates() reads the requests recorded so far, and the questions and toasts pile up too,
        // so each row starts from empty ones.
        backend.clearRequests();
        toasts.clear();
        asked.clear();
        signInAs(r.role);
        // The cashier's row would answer yes, so only the missing right can be what stops that
        // run.
        auto c = controller(r.agree);
        ASSERT_NO_FATAL_FAILURE(load(*c));
        testsupport::await(c->processPayroll());
        EXPECT_TRUE(updates().empty());
        EXPECT_EQ(asked.size(), r.questions);
        EXPECT_EQ(toastTexts(), QString::fromLatin1(r.toast));
    }
}

} // namespace payroll_management_test
