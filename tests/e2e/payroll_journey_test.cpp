// The owner runs this month's payroll from Payroll Management: the cashier's and the order taker's
// records, entered with their lines, are worked out and saved by the run, and the back end must
// hold each one's gross and net as whole amounts of its own count. The cashier's payslip is then
// saved as a PDF through the save dialog, and the file, read back, carries the same amounts.
#include "e2e/hr_journey.h"
#include "e2e/second_till.h"
#include "export/pdf_text.h"
#include "app/custom_widgets/pickers/custom_search_field.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>
#include <gtest/gtest.h>

#include <boost/json.hpp>

namespace payroll_journey {

using namespace std::chrono_literals;

// "Rs. 57,500.00", as the program writes money.
QString rupees(int64_t amount)
{
    // Commas go in from the right, so an insertion never shifts a position still to be visited:
    // 1234567 becomes 1234,567 at position 4 and then 1,234,567 at position 1. The loop stops at
    // zero, so 500 gets no leading comma. The decimals are a fixed text, as the amounts here are
    // whole.
    QString digits = QString::number(amount);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u',');
    return QStringLiteral("Rs. ") + digits + QStringLiteral(".00");
}

class PayrollJourney : public journey::HrJourney {
protected:
    // The type is checked before the conversion because to_number would also accept 57500.0, and a
    // fraction type on the back end would go unnoticed. The check is not fatal, so the value is
    // still returned and compared; a missing key throws from at().
    static int64_t whole(const boost::json::object& record, const char* key)
    {
        const boost::json::value& v = record.at(key);
        EXPECT_TRUE(v.is_int64() || v.is_uint64()) << key << " is a whole number on the back end: " << boost::json::serialize(v);
        return v.to_number<int64_t>();
    }
};

// One employee's input next to the results expected from it. Only the id, the name and the lines
// are posted; gross and deductions are worked out by hand here and serve purely for comparison.
struct Entered {
    const char* employeeId;
    const char* employeeName;
    boost::json::object lines;
    // The sum of the earnings in the lines: 50000 + 5000 + 2500 = 57500 for the cashier, 42000 +
    // 3000 + 1200 = 46200 for the order taker. A change to a line must be carried over here.
    int64_t gross;
    // The sum of what is taken off: 1000 + 2250 = 3250 for the cashier and 2100 + 500 = 2600 for
    // the order taker, which leaves nets of 54250 and 43600.
    int64_t deductions;
};

TEST_F(PayrollJourney, AMonthsPayrollIsRunAndAPayslipSavedAsPdfCarriesTheBackEndsAmounts)
{
    // Mid-month of the business's (Karachi's) current month.
    const QDate today = m_clock->now().addSecs(5 * 3600).date();
    // The 15th at 07:00 UTC is noon in Karachi, so the date falls in the same month on either
    // clock, whatever day the test runs.
    const QDate mid(today.year(), today.month(), 15);
    const std::string salaryMonth = QDateTime(mid, QTime(7, 0), Qt::UTC).toString(Qt::ISODate).toStdString();
    const std::vector<Entered> entered = {
        {"usr-cashier-002", "Demo Cashier",
         {{"basicSalary", 50000}, {"allowances", 5000}, {"bonuses", 2500}, {"deductions", 1000}, {"tax", 2250},
          {"workingDays", 26}, {"presentDays", 25}, {"absentDays", 1}},
         57500, 3250},
        {"usr-taker-008", "Demo Order Taker",
         {{"basicSalary", 42000}, {"hra", 3000}, {"overtimePay", 1200}, {"providentFund", 2100}, {"loanDeduction", 500},
          {"workingDays", 26}, {"presentDays", 26}},
         46200, 2600},
    };
    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    // The back end gives out the record ids, so they are kept by employee to recognise each
    // record's own update after the run.
    std::map<std::string, QString> idOf;
    for (const Entered& e : entered) {
        // The lines are copied, as the fields added below belong to the request only and the
        // entered lines are compared again after the run.
        boost::json::object body = e.lines;
        body["businessId"] = "biz-demo-001";
        body["employeeId"] = e.employeeId;
        body["employeeName"] = e.employeeName;
        body["salaryMonth"] = salaryMonth;
        body["paidStatus"] = "PENDING";
        const boost::json::value sent(body);
        const auto [status, reply] = owner.call("POST", QStringLiteral("payrolls"), &sent);
        ASSERT_EQ(status, 200) << boost::json::serialize(reply);
        idOf[e.employeeId] = QString::fromStdString(std::string(reply.at("data").at("id").as_string()));
    }
    // The cashier's row of the table, by the name in its first column.
    const auto cashierRow = [this] { return journey::tableRowWith(shown(QStringLiteral("payrollTable")), QStringLiteral("Demo Cashier")); };

    // The program is opened only after both records are posted, so its first reading of the list
    // already holds them.
    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_HUMAN_RESOURCES"), QStringLiteral("ID_BD_HR_PAYROLL_MANAGEMENT"),
                                             [&] { return shown(QStringLiteral("PayrollManagementWebView")) != nullptr; }));
    ASSERT_TRUE(settleUntil([&] { return cashierRow() >= 0; })) << toastText().toStdString();
    {
        QWidget* table = shown(QStringLiteral("payrollTable"));
        const int row = cashierRow();
        // The month's row as the columns give it: employee, month, basic, gross, deductions,
        // net, the state as stored and the working days.
        const QString want[] = {QStringLiteral("Demo Cashier"), QLocale(QLocale::English).toString(mid, QStringLiteral("MMMM yyyy")),
                                rupees(50000), rupees(57500), rupees(3250), rupees(57500 - 3250), QStringLiteral("PENDING"),
                                QStringLiteral("26")};
        // Neither posted body has a gross or a net, so the 57,500 and 54,250 wanted here are
        // derived from the lines, and are shown before the payroll has been run.
        for (int column = 0; column < 8; ++column)
            EXPECT_EQ(journey::tableCellText(table, row, column), want[column]) << "column " << column;
        for (const auto& [name, tip] : {std::pair{"payrollGeneratePayslips", "Generate Payslips"}, std::pair{"payrollExport", "Export"},
                                        std::pair{"payrollProcess", "Process Payroll"}}) {
            auto* action = shown<QToolButton>(QString::fromLatin1(name));
            ASSERT_NE(action, nullptr) << name;
            EXPECT_TRUE(action->text().isEmpty()) << name << " is an icon";
            EXPECT_FALSE(action->icon().isNull()) << name;
            EXPECT_EQ(action->toolTip(), QString::fromLatin1(tip));
        }
        EXPECT_NE(shown(QStringLiteral("payrollStatusFilter")), nullptr);
        // The kit's search field.
        EXPECT_NE(dynamic_cast<kit::CustomSearchField*>(shown(QStringLiteral("payrollsSearch"))), nullptr);
        EXPECT_NE(shown<QLineEdit>(QStringLiteral("payrollsSearchInput")), nullptr);
    }
    bothThemes(QStringLiteral("payroll_management"));

    // The run over the month's two records, confirmed in its dialog.
    click(QStringLiteral("payrollProcess"));
    QAbstractButton* process = nullptr;
    // The lambda stores the button as it finds it, so the pointer is set once the wait has
    // succeeded; the dialog may need a moment to appear after the click.
    ASSERT_TRUE(settleUntil([&] { return (process = buttonWithText(QStringLiteral("Process"))) != nullptr; }));
    bothThemes(QStringLiteral("payroll_process_confirm"));
    clickThroughWindow(process);
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Processed 2 payroll(s) successfully")); }))
        << toastText().toStdString();
    // The toast gives only a count. Looking for an update under each record's own id shows that
    // these two were the ones saved.
    for (const Entered& e : entered)
        EXPECT_TRUE(backendSaw(QStringLiteral("PUT /api/v1/payrolls/") + idOf[e.employeeId])) << e.employeeName << " saved by the run";

    // The figures are read through the owner's separate session, so they are the back end's own
    // and not what the screen happens to hold.
    const auto [status, reply] = owner.call("GET", QStringLiteral("payrolls?businessId=biz-demo-001"));
    ASSERT_EQ(status, 200) << boost::json::serialize(reply);
    std::map<std::string, boost::json::object> held;
    for (const boost::json::value& v : reply.at("data").as_array())
        held[std::string(v.at("employeeId").as_string())] = v.as_object();
    for (const Entered& e : entered) {
        // This must come before the subscript below, which would add an empty object for a missing
        // employee and then fail on a missing key instead of naming the person.
        ASSERT_TRUE(held.count(e.employeeId)) << e.employeeName;
        const boost::json::object& r = held[e.employeeId];
        EXPECT_EQ(whole(r, "grossSalary"), e.gross) << e.employeeName;
        // The net is compared with the hand-worked difference, not with other fields of the reply:
        // 57500 - 3250 = 54250 and 46200 - 2600 = 43600.
        EXPECT_EQ(whole(r, "netSalary"), e.gross - e.deductions) << e.employeeName;
        EXPECT_EQ(r.at("paidStatus"), "PENDING") << "the run works the figures out; it pays nobody";
        EXPECT_EQ(whole(r, "basicSalary"), e.lines.at("basicSalary").to_number<int64_t>()) << "the lines stay as entered";
    }
    // The reference stays good to the end of the test, because later subscripts on a std::map do
    // not move its elements.
    const boost::json::object& cashier = held["usr-cashier-002"];

    // The month's list as a CSV in Downloads: the amounts as the list shows them.
    ASSERT_NO_FATAL_FAILURE(chooseFromIconMenu(QStringLiteral("payrollExport"), QStringLiteral("csv")));
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Payroll exported successfully")); }))
        << toastText().toStdString();
    const QString csv = newestDownload(QStringLiteral("payroll_*.csv"));
    for (const Entered& e : entered) {
        // Section 1 is the text after the first appearance of the name, and the cut at the line
        // break keeps the rest of that row only. If the name is absent the result is empty and
        // both checks below fail.
        const QString line = csv.section(QString::fromLatin1(e.employeeName), 1, 1).section(u'\n', 0, 0);
        // Dropping four characters takes off "Rs. ", so the file is searched for "54,250.00",
        // without the currency.
        EXPECT_TRUE(line.contains(rupees(e.gross - e.deductions).mid(4))) << e.employeeName << ": " << csv.toStdString();
        EXPECT_TRUE(line.contains(QStringLiteral("PENDING"))) << csv.toStdString();
    }

    // The cashier's payslip, saved where the owner says.
    ASSERT_TRUE(settleUntil([&] { return cashierRow() >= 0; }));
    // The row number is looked up again at the moment of the press, as one found earlier may no
    // longer fit the table.
    ASSERT_TRUE(journey::pressRowAction(shown(QStringLiteral("payrollTable")), cashierRow())) << "the row's edit mark opens its payslip";
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("PayslipViewMobView")) != nullptr; })) << toastText().toStdString();
    // The view can be up before its figures are, so the net is waited for; the labels after it are
    // then read without waiting.
    ASSERT_TRUE(settleUntil([&] { return labelText(QStringLiteral("payslipNet")) == rupees(whole(cashier, "netSalary")); }))
        << labelText(QStringLiteral("payslipNet")).toStdString();
    EXPECT_EQ(labelText(QStringLiteral("payslipEmployee")), QStringLiteral("Demo Cashier"));
    EXPECT_EQ(labelText(QStringLiteral("payslipGross")), rupees(whole(cashier, "grossSalary")));
    EXPECT_EQ(labelText(QStringLiteral("payslipTotalDeductions")), rupees(3250));
    bothThemes(QStringLiteral("payslip_view"));

    const QString target = QDir(m_dir.path()).filePath(QStringLiteral("cashier_payslip.pdf"));
    click(QStringLiteral("payslipDownload"));
    ASSERT_NO_FATAL_FAILURE(answerFileDialog(QStringLiteral("payslipSaveDialog"), target));
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Payslip downloaded successfully")); }))
        << toastText().toStdString();
    // The mask covers reading by the group and by others, so either bit being set fails the check.
    EXPECT_FALSE(QFileInfo(target).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup)) << "the user's alone";
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << target.toStdString();
    const testsupport::PdfText pdf = testsupport::readPdf(saved.readAll());
    ASSERT_EQ(pdf.pages, 1) << pdf.text();
    const QString text = pdf.lines.join(u'\n');
    EXPECT_TRUE(text.contains(QStringLiteral("Demo Cashier"))) << pdf.text();
    EXPECT_TRUE(text.contains(QStringLiteral("ID: usr-cashier-002"))) << "the employee's id after its caption\n" << pdf.text();
    // The amounts as the back end holds them, each on the line of its caption.
    const auto lineWith = [&](const QString& caption) {
        // The first line holding the caption is taken, and an empty one if there is none, which
        // makes the amount check fail with the whole text printed.
        for (const QString& line : pdf.lines)
            if (line.contains(caption))
                return line;
        return QString();
    };
    // The pairs in a braced list must all be of one type, so the plain 3250 is written as int64_t
    // to match what whole() returns.
    for (const auto& [caption, amount] : {std::pair{"Basic Salary", whole(cashier, "basicSalary")},
                                          std::pair{"Gross Salary", whole(cashier, "grossSalary")},
                                          std::pair{"Total Deductions", int64_t(3250)},
                                          std::pair{"Net Salary", whole(cashier, "netSalary")}}) {
        const QString line = lineWith(QString::fromLatin1(caption));
        // "Rs. 54,250.00" loses its first four characters here and its last three on the next
        // line, leaving "54,250": the check holds the grouped digits and does not depend on how
        // the slip writes the currency or decimals.
        QString digits = rupees(amount).mid(4);
        digits.chop(3);
        EXPECT_TRUE(line.contains(digits)) << caption << ": " << line.toStdString() << "\n" << pdf.text();
    }

    // Back on the list, a payslip for each of the month's records, each saved where the owner
    // says: the order taker's and the cashier's, as the list shows them.
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_HUMAN_RESOURCES"),
                                             QStringLiteral("ID_BD_HR_PAYROLL_MANAGEMENT"),
                                             [&] { return shown(QStringLiteral("payrollGeneratePayslips")) != nullptr; }));
    // The button may show before the rows do, and the payslips are to be made from the listed
    // records, so a row is waited for first.
    ASSERT_TRUE(settleUntil([&] { return cashierRow() >= 0; })) << toastText().toStdString();
    click(QStringLiteral("payrollGeneratePayslips"));
    QStringList made;
    // The save dialog comes once per record, one after the other. Each answer gets its own file
    // name, so the second slip does not overwrite the first.
    for (int i = 0; i < 2; ++i) {
        const QString file = QDir(m_dir.path()).filePath(QStringLiteral("generated_%1.pdf").arg(i));
        ASSERT_NO_FATAL_FAILURE(answerFileDialog(QStringLiteral("payslipSaveDialog"), file));
        made << file;
    }
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Generated 2 payslip(s) successfully")); }))
        << toastText().toStdString();
    QStringList names;
    for (const QString& file : made) {
        QFile generated(file);
        ASSERT_TRUE(generated.open(QIODevice::ReadOnly)) << file.toStdString();
        const testsupport::PdfText slip = testsupport::readPdf(generated.readAll());
        ASSERT_EQ(slip.pages, 1) << slip.text();
        // Which file belongs to whom is not assumed: each slip is matched by the name printed in
        // it, and then its id and net are checked against that same person.
        for (const Entered& e : entered)
            if (slip.lines.join(u'\n').contains(QString::fromLatin1(e.employeeName))) {
                names << QString::fromLatin1(e.employeeName);
                EXPECT_TRUE(slip.lines.join(u'\n').contains(QStringLiteral("ID: ") + QString::fromLatin1(e.employeeId)))
                    << slip.text();
                // The lambda is called on the spot, so netLine is the text itself; without a "Net
                // Salary" line it is empty and the check below fails.
                const auto netLine = [&] {
                    for (const QString& line : slip.lines)
                        if (line.contains(QStringLiteral("Net Salary")))
                            return line;
                    return QString();
                }();
                QString digits = rupees(whole(held[e.employeeId], "netSalary")).mid(4);
                digits.chop(3);
                EXPECT_TRUE(netLine.contains(digits)) << e.employeeName << ": " << slip.text();
            }
    }
    // Sorting makes the comparison independent of the order the slips came in. A missing slip, or
    // two for the same person, still gives a different list.
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Demo Cashier"), QStringLiteral("Demo Order Taker")}));
}

} // namespace payroll_journey
