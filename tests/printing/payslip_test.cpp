// The A4 payslip: the measured model of one full record, the same read back from its PDF, the
// rows adding up to the totals printed under them, the rows a record leaves out, the footer at
// the bottom, the date of the day it is made, and the file it is saved as.
#include "app/core/printing/payslip.h"
#include "app/core/printing/pdf_writer.h"
#include "app/core/utils/app_utils.h"
#include "framework/clock.h"
#include "poppler_tools.h"
#include "support/async.h"
#include "support/virtual_clock.h"
#include "support/measured_text.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

// The printing names are taken in here only: the area's files share one compilation unit.
namespace payslip_cases {
using namespace printing;

namespace {

// Takes only text that parses as a decimal, because the optional is dereferenced without a check.
Decimal amount(const char* text)
{
    return *Decimal::parse(text);
}

// Every optional row but DA, ESI, Reimbursement and Advance Deduction; times in UTC, printed in
// the business's wall clock (UTC+5 without a business).
Payroll fullRecord()
{
    // The record is consistent: the earnings add up to 73251.25, the deductions with tax to
    // 14250.50, and 73251.25 - 14250.50 = 59000.75 is the net. Changing one amount means changing
    // the totals and `kFullLines` with it.
    Payroll r;
    r.id = QStringLiteral("pay-7");
    r.basicSalary = amount("50000");
    r.allowances = amount("2500.5");
    r.hra = amount("10000");
    r.ta = amount("1500");
    r.medicalAllowance = amount("1250.75");
    r.overtimePay = amount("3000");
    r.bonuses = amount("5000");
    r.grossSalary = amount("73251.25");
    r.providentFund = amount("6000");
    r.tds = amount("2500");
    r.professionalTax = amount("200");
    r.loanDeduction = amount("1000");
    // Despite its name this is not the sum of the deductions: it is one more amount, printed as
    // "Other Deductions".
    r.deductions = amount("350.5");
    r.tax = amount("4200");
    r.netSalary = amount("59000.75");
    r.salaryMonth = QDateTime(QDate(2026, 3, 1), QTime(0, 0), Qt::UTC);
    r.workingDays = 26;
    r.presentDays = 24;
    return r;
}

User employee()
{
    User u;
    u.id = QStringLiteral("emp-7");
    u.name = QStringLiteral("Ayesha Khan");
    u.department = QStringLiteral("Kitchen");
    return u;
}

// An empty name is allowed and makes the payslip print "Company" in its place.
Business business(const QString& name)
{
    Business b;
    b.name = name;
    return b;
}

// 10:00 UTC is 15:00 in the business's wall clock, so the date is the 2nd in both. It lies in the
// month after the salary month, which keeps the two printed dates apart.
const QDateTime kMadeAt(QDate(2026, 4, 2), QTime(10, 0), Qt::UTC);

// The expected lines for both the measured model and the PDF. Gross Salary and Total Deductions
// appear twice, once closing their table and once in the summary above the net. The record has no
// field for 14,250.50; it comes from adding up the deductions.
const QStringList kFullLines{
    QStringLiteral("Saffron House"),
    QStringLiteral("PAYSLIP"),
    QStringLiteral("Employee: Ayesha Khan Month: March 2026"),
    QStringLiteral("ID: emp-7 Date: 02 Apr 2026"),
    QStringLiteral("Department: Kitchen"),
    QStringLiteral("EARNINGS"),
    QStringLiteral("Basic Salary Rs. 50,000.00"),
    QStringLiteral("Allowances Rs. 2,500.50"),
    QStringLiteral("HRA Rs. 10,000.00"),
    QStringLiteral("TA Rs. 1,500.00"),
    QStringLiteral("Medical Allowance Rs. 1,250.75"),
    QStringLiteral("Overtime Pay Rs. 3,000.00"),
    QStringLiteral("Bonuses Rs. 5,000.00"),
    QStringLiteral("Gross Salary Rs. 73,251.25"),
    QStringLiteral("DEDUCTIONS"),
    QStringLiteral("Provident Fund (PF) Rs. 6,000.00"),
    QStringLiteral("TDS Rs. 2,500.00"),
    QStringLiteral("Professional Tax Rs. 200.00"),
    QStringLiteral("Loan Deduction Rs. 1,000.00"),
    QStringLiteral("Other Deductions Rs. 350.50"),
    QStringLiteral("Tax Rs. 4,200.00"),
    QStringLiteral("Total Deductions Rs. 14,250.50"),
    QStringLiteral("Gross Salary Rs. 73,251.25"),
    QStringLiteral("Total Deductions Rs. 14,250.50"),
    QStringLiteral("Net Salary Rs. 59,000.75"),
    QStringLiteral("Working Days: 26 Present Days: 24"),
    QStringLiteral("This is a computer-generated payslip"),
};

// Collapses runs of blanks as the PDF reader does, so lines from the model and from the PDF can be
// compared with the same expected text.
QStringList simplified(const QStringList& lines)
{
    QStringList out;
    for (const QString& line : lines)
        out << line.simplified();
    return out;
}

// The lines after the first `from` up to (not including) the first `to` after it.
QStringList section(const QStringList& lines, const QString& from, const QString& to)
{
    // `from` must be a whole line, while `to` is only a prefix, so a section can end at "Gross
    // Salary" without its amount being known. A missing `from` gives an empty list; a missing `to`
    // lets the section run to the last line.
    const qsizetype start = lines.indexOf(from);
    if (start < 0)
        return {};
    QStringList out;
    for (qsizetype i = start + 1; i < lines.size() && !lines[i].startsWith(to); ++i)
        out << lines[i];
    return out;
}

// "Tax Rs. 4,200.00" -> 4200; a line without an amount fails the test.
Decimal printedAmount(const QString& line)
{
    // The amount starts four characters after the match, past "Rs. ", and the grouping commas are
    // removed before parsing. A line that does not parse records a failure and counts as zero, so
    // the caller's sum goes on.
    const qsizetype at = line.indexOf(QStringLiteral("Rs. "));
    EXPECT_GE(at, 0) << line.toStdString();
    const std::optional<Decimal> value = Decimal::parse(line.mid(at + 4).remove(QLatin1Char(',')));
    EXPECT_TRUE(value.has_value()) << line.toStdString();
    return value.value_or(Decimal());
}

// Returns the first text item that equals `text` exactly, or null. The pointer leads into `page`,
// so the measured document must stay alive while it is used.
const TextItem* findText(const MeasuredPage& page, const QString& text)
{
    for (const Item& item : page.items)
        if (const auto* t = std::get_if<TextItem>(&item); t && t->text == text)
            return t;
    return nullptr;
}

// The lowest line the content may reach. Positions grow downwards, so a footer standing on the
// margin has its box's bottom at this value.
const double kBottom = PageFormat::a4().height - PageFormat::a4().margin;

TEST(Payslip, GoldenModelAndItsPdfAgree)
{
    // The date is passed in, so this test needs no installed clock.
    const MeasuredDocument measured =
        measure(Payslip::build(fullRecord(), employee(), business(QStringLiteral("Saffron House")), kMadeAt));
    ASSERT_EQ(measured.pages.size(), 1u);
    EXPECT_EQ(simplified(testsupport::textLines(measured.pages[0])), kFullLines);
    // Table cells keep 6 points off their frame; the footer sits at the bottom margin.
    const TextItem* basic = findText(measured.pages[0], QStringLiteral("Basic Salary"));
    // An assertion rather than an expectation, because the next line dereferences the pointer.
    ASSERT_NE(basic, nullptr);
    EXPECT_NEAR(basic->box.left(), PageFormat::a4().margin + 6, 0.01);
    const TextItem* footer = findText(measured.pages[0], QStringLiteral("This is a computer-generated payslip"));
    ASSERT_NE(footer, nullptr);
    EXPECT_NEAR(footer->box.bottom(), kBottom, 0.01);

    popplertest::PdfFile file(writePdf(measured));
    EXPECT_EQ(popplertest::pageCount(file.path), 1);
    const QSizeF size = popplertest::pageSize(file.path);
    EXPECT_NEAR(size.width(), 595.28, 0.005);
    EXPECT_NEAR(size.height(), 841.89, 0.005);
    const auto fonts = popplertest::fonts(file.path);
    // Without this an empty font list would pass the loop below without checking anything.
    EXPECT_FALSE(fonts.empty());
    for (const auto& font : fonts)
        EXPECT_TRUE(font.embedded) << font.name.toStdString();
    // The same list was compared with the model above, so equality here also shows that writing
    // the PDF lost or reordered no line.
    EXPECT_EQ(popplertest::textLines(file.path), kFullLines);

    // A picture of the page as it prints, to look at.
    QDir().mkpath(QStringLiteral(MORVESSA_SCREENSHOT_DIR));
    // With `-singlefile` pdftoppm adds only .png to the given name, no page number. `run` records
    // a failure when the tool fails, so the picture is part of the test's result.
    popplertest::run(QStringLiteral("pdftoppm"),
                     {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-singlefile"),
                      file.path, QStringLiteral(MORVESSA_SCREENSHOT_DIR "/payslip_pay-7")});
}

// Read back from the PDF: the earnings add up to the gross salary and the deductions, tax
// among them, to the total deductions; net is gross less deductions for a consistent record.
// Every row filled in still fits the one page.
TEST(Payslip, PrintedRowsAddUpToThePrintedTotals)
{
    struct Case {
        const char* name;
        std::function<void(Payroll&)> change;
    };
    const Case cases[] = {{"full record", [](Payroll&) {}},
                          {"tax is the only deduction",
                           [](Payroll& r) {
                               // Resets the whole record, the month and the days included, so that
                               // tax is the one deduction left. The net is 40000 - 1800.25 =
                               // 38199.75.
                               r = Payroll{};
                               r.basicSalary = r.grossSalary = amount("40000");
                               r.tax = amount("1800.25");
                               r.netSalary = amount("38199.75");
                           }},
                          {"every row filled in", [](Payroll& r) {
                               // Fills in the four rows that `fullRecord` leaves out. Gross
                               // becomes 73251.25 + 700.01 = 73951.26 and the deductions 14250.50
                               // + 799.99 = 15050.49.
                               r.esi = amount("300");
                               r.advanceDeduction = amount("499.99");
                               r.da = amount("700");
                               r.reimbursement = amount("0.01");
                               r.grossSalary = r.grossSalary + amount("700.01");
                               // Comes last because it reads the new gross and deductions:
                               // 73951.26 - 15050.49 = 58900.77.
                               r.netSalary = r.grossSalary - Payslip::totalDeductions(r);
                           }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Payroll record = fullRecord();
        c.change(record);
        popplertest::PdfFile file(writePdf(measure(Payslip::build(record, employee(), business({}), kMadeAt))));
        EXPECT_EQ(popplertest::pageCount(file.path), 1);
        const QStringList lines = popplertest::textLines(file.path);
        // Compares pointers, not text; it holds because `c` refers to an element of this same
        // array.
        if (c.name == cases[1].name) {
            // The short page, at the regular spacing, to look at.
            popplertest::run(QStringLiteral("pdftoppm"),
                             {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-singlefile"),
                              file.path, QStringLiteral(MORVESSA_SCREENSHOT_DIR "/payslip_tax_only")});
        }
        // Both sections stop before their total row, so a total is not added to its own rows.
        // "Other Deductions" does not end the second one, since the match is on the start of the
        // line.
        const QStringList earnings = section(lines, QStringLiteral("EARNINGS"), QStringLiteral("Gross Salary"));
        const QStringList deductions = section(lines, QStringLiteral("DEDUCTIONS"), QStringLiteral("Total Deductions"));
        ASSERT_FALSE(earnings.isEmpty()) << lines.join(u'|').toStdString();
        ASSERT_FALSE(deductions.isEmpty()) << lines.join(u'|').toStdString();
        // Both sums start at zero and are built from the printed amounts, not the record, so a row
        // missing from the page makes the totals disagree.
        Decimal earned, deducted;
        for (const QString& line : earnings)
            earned += printedAmount(line);
        for (const QString& line : deductions)
            deducted += printedAmount(line);
        // Runs past the table's total up to the Gross Salary of the summary, so its last line is
        // the Total Deductions row that closes the table.
        const QString totalLine = section(lines, QStringLiteral("DEDUCTIONS"), QStringLiteral("Gross Salary")).last();
        const qsizetype gross = lines.indexOf(QStringLiteral("Gross Salary ") + AppUtils::formatCurrency(earned));
        EXPECT_GE(gross, 0) << "earnings " << earned.toString().toStdString() << "\n" << lines.join(u'\n').toStdString();
        EXPECT_EQ(totalLine, QStringLiteral("Total Deductions ") + AppUtils::formatCurrency(deducted))
            << lines.join(u'\n').toStdString();
        // The net is compared with the difference of the two printed sums, which works because the
        // records used here are consistent.
        EXPECT_TRUE(lines.contains(QStringLiteral("Net Salary ") + AppUtils::formatCurrency(earned - deducted)))
            << lines.join(u'\n').toStdString();
    }
}

TEST(Payslip, RowsAndLinesARecordLeavesOutAndTheFooterStaysAtTheBottom)
{
    struct Case {
        const char* name;
        std::function<void(Payroll&, User&, Business&)> change;
        // Whole lines, amount included, that must be on the page, unlike the prefixes below.
        QStringList present;
        QStringList absent; // line prefixes that must not appear
    };
    const Case cases[] = {
        {"only a basic salary",
         [](Payroll& r, User&, Business&) {
             r = Payroll{};
             r.basicSalary = r.grossSalary = r.netSalary = amount("30000");
             // The reset above also cleared the month, so it is put back. With no deductions set,
             // the zero Tax row is left out but the total is still printed, as 0.00.
             r.salaryMonth = fullRecord().salaryMonth;
         },
         {QStringLiteral("Basic Salary Rs. 30,000.00"), QStringLiteral("Gross Salary Rs. 30,000.00"),
          QStringLiteral("Total Deductions Rs. 0.00")},
         {QStringLiteral("HRA"), QStringLiteral("Allowances"), QStringLiteral("Tax"), QStringLiteral("Other Deductions"),
          QStringLiteral("Working Days")}},
        {"gross and net as the record holds them",
         [](Payroll& r, User&, Business&) {
             // These amounts contradict the rows on purpose: the payslip prints the gross and net
             // of the record and does not work them out from the rows.
             r.grossSalary = amount("1");
             r.netSalary = amount("2");
         },
         {QStringLiteral("Gross Salary Rs. 1.00"), QStringLiteral("Net Salary Rs. 2.00")},
         {}},
        {"no business name, no department",
         [](Payroll&, User& u, Business& b) {
             u.department.clear();
             b.name.clear();
         },
         {QStringLiteral("Company")},
         {QStringLiteral("Department"), QStringLiteral("Saffron House")}},
        {"no working days",
         [](Payroll& r, User&, Business&) {
             // Zero working days hides the whole attendance line, even though there are 3 present
             // days to show.
             r.workingDays = 0;
             r.presentDays = 3;
         },
         {},
         {QStringLiteral("Working Days"), QStringLiteral("Present Days")}},
        {"negative amounts",
         [](Payroll& r, User&, Business&) {
             // A row is printed for amounts above zero, so a negative one disappears just as an
             // empty one does.
             r.hra = amount("-5");
             r.tds = amount("-1");
         },
         {},
         {QStringLiteral("HRA"), QStringLiteral("TDS")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh copies for each case, so that one case's changes do not carry over to the next.
        Payroll record = fullRecord();
        User person = employee();
        Business shop = business(QStringLiteral("Saffron House"));
        c.change(record, person, shop);
        const MeasuredDocument measured = measure(Payslip::build(record, person, shop, kMadeAt));
        ASSERT_EQ(measured.pages.size(), 1u);
        const QStringList lines = simplified(testsupport::textLines(measured.pages[0]));
        for (const QString& line : c.present)
            EXPECT_TRUE(lines.contains(line)) << line.toStdString() << "\n" << lines.join(u'\n').toStdString();
        for (const QString& prefix : c.absent)
            for (const QString& line : lines)
                EXPECT_FALSE(line.startsWith(prefix)) << line.toStdString();
        const TextItem* footer = findText(measured.pages[0], QStringLiteral("This is a computer-generated payslip"));
        ASSERT_NE(footer, nullptr);
        // The same position is expected for the shortest and the fullest record, so the footer
        // does not follow the rows above it.
        EXPECT_NEAR(footer->box.bottom(), kBottom, 0.01);
    }
}

TEST(Payslip, IsDatedTheDayItIsMadeNotTheSalaryMonth)
{
    // 21:30 UTC plus five hours is 02:30 on 21 May, so a date taken in UTC would print the 20th
    // and fail.
    auto clock = std::make_shared<fw::VirtualClock>(QDateTime(QDate(2026, 5, 20), QTime(21, 30), Qt::UTC));
    // The installed clock is shared by the process, and `generatePayslip` is given no date, so it
    // has to be in place before the call.
    fw::Clock::install(clock);
    const std::optional<QByteArray> pdf =
        testsupport::await(Payslip::generatePayslip(fullRecord(), employee(), business(QStringLiteral("Saffron House"))));
    // Taken out before the first assertion: a failed ASSERT leaves the function at once and would
    // leave the virtual clock installed for later tests.
    fw::Clock::install(nullptr);
    ASSERT_TRUE(pdf.has_value());
    popplertest::PdfFile file(*pdf);
    const QStringList lines = popplertest::textLines(file.path);
    // 21:30 UTC is already the 21st in the business's wall clock.
    EXPECT_TRUE(lines.contains(QStringLiteral("ID: emp-7 Date: 21 May 2026"))) << lines.join(u'\n').toStdString();
    // The month still comes from the record: March, although the payslip is made in May.
    EXPECT_TRUE(lines.contains(QStringLiteral("Employee: Ayesha Khan Month: March 2026")));
}

TEST(Payslip, IsSavedUnderTheRecordsIdReducedToSafeCharactersReplacingItsEarlierFile)
{
    QTemporaryDir dir;
    struct Case {
        QString id;
        QString fileName;
    };
    // Characters that do not fit a file name turn into one underscore each. The six of "../../"
    // become six, which follow the one after "payslip", and the slash and the blank later in the
    // id become one each.
    for (const Case& c : {Case{QStringLiteral("pay-7"), QStringLiteral("payslip_pay-7.pdf")},
                          Case{QStringLiteral("../../etc/x y"), QStringLiteral("payslip_______etc_x_y.pdf")}}) {
        Payroll record = fullRecord();
        record.id = c.id;
        // Saves twice under the same id with different contents, so reading the file back shows
        // whether the second save replaced the first.
        for (const QByteArray& bytes : {QByteArrayLiteral("%PDF first"), QByteArrayLiteral("%PDF second")}) {
            const FileWriteResult saved = Payslip::save(dir.path(), record, bytes);
            ASSERT_TRUE(saved.ok()) << saved.error.toStdString();
            EXPECT_EQ(QFileInfo(saved.path).fileName(), c.fileName);
            // The file must lie directly in the given directory, also for the id that contains
            // "../".
            EXPECT_EQ(QFileInfo(saved.path).absolutePath(), QDir(dir.path()).absolutePath());
            QFile written(saved.path);
            ASSERT_TRUE(written.open(QIODevice::ReadOnly));
            EXPECT_EQ(written.readAll(), bytes);
        }
    }
    // Four saves under two ids leave two files, so replacing a payslip adds no second copy beside
    // it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

} // namespace

} // namespace payslip_cases
