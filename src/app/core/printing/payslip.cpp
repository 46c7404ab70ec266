/*
 * Turns one payroll record into a one-page A4 document, PDF bytes and a saved file. Small helpers
 * build single rows, layOut stacks them into a page for a given set of spacings, and layOutBoth
 * does this twice, once roomy and once tight. onePage measures the roomy page and falls back to
 * the tight one when it needs more than one sheet. build does all of this on the calling thread,
 * while generatePayslip leaves the measuring and writing to a worker. The amounts are the record's
 * own, except the total of the deductions, which is added up here.
 */
#include "app/core/printing/payslip.h"

#include "app/core/compute/background_compute.h"
#include "app/core/printing/pdf_font_theme.h"
#include "app/core/printing/pdf_writer.h"
#include "app/core/printing/print_data_util.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/business_date_time.h"
#include "framework/clock.h"
#include "framework/log.h"

namespace printing {
namespace {

const QColor& ruleColor()
{
    return PrintDataUtil::dividerColor;
}

Row line(const QString& text, TextStyle style, Align align = Align::Left, double spaceBelow = 0)
{
    Row row;
    row.cells = {Cell::text(text, style, 1, align)};
    row.spaceBelow = spaceBelow;
    return row;
}

Row edges(const QString& left, const QString& right, TextStyle style)
{
    Row row;
    row.cells = {Cell::text(left, style), Cell::text(right, style, 1, Align::Right)};
    row.spread = true;
    return row;
}

TextStyle heading()
{
    return TextStyle{14, Face::Bold, Payslip::primaryColor};
}

// Only blank space differs between the two layouts; type sizes and row contents stay the same, so
// a tight payslip says exactly what a roomy one does.
struct Spacing {
    double cellPadY;   // above and below a table cell's text
    double gap;        // between the page's sections
    double headingPad; // inside the business's heading
    double summaryPad; // inside the summary box
    double underTitle; // under "EARNINGS" and "DEDUCTIONS"
    double summaryGap; // between the summary's rows
};
const Spacing kRegular{6, 20, 20, 12, 10, 6};
// Values follow the field order of Spacing. A table cell gives up 4 points above and 4 below its
// text, so with every optional row present, 10 earnings rows and 9 deduction rows, the tables
// alone shrink by 19 x 8 = 152 points.
const Spacing kCompact{2, 10, 12, 8, 6, 4};

// One row of the earnings or deductions table.
Row payslipRow(const QString& label, Decimal amount, bool isBold, const Spacing& spacing)
{
    const TextStyle style{10, isBold ? Face::Bold : Face::Regular, Qt::black};
    Row row;
    // The label takes three parts of the width and the amount one, the same split in both tables,
    // so their column rules line up down the page.
    row.cells = {Cell::text(label, style, 3), PrintDataUtil::amountCell(AppUtils::formatCurrency(amount), style, Align::Right)};
    row.cellPadX = 6;
    row.cellPadY = spacing.cellPadY;
    row.border = 0.5;
    row.borderColor = ruleColor();
    row.columnRule = 0.5;
    row.columnRuleColor = ruleColor();
    return row;
}

struct Amount {
    const char* label;
    Decimal value;
};

// Optional rows are left out when they are zero or negative; the table always ends with its total.
void addRows(std::vector<Block>& blocks, const std::vector<Amount>& optional, const Amount& total, const Spacing& spacing)
{
    for (const Amount& amount : optional)
        if (amount.value > Decimal())
            blocks.push_back(payslipRow(QString::fromUtf8(amount.label), amount.value, false, spacing));
    blocks.push_back(payslipRow(QString::fromUtf8(total.label), total.value, true, spacing));
}

} // namespace

// layOut has a row for each of these eight fields. A deduction added to the record has to be added
// both here and to that list, or the printed rows and their total drift apart.
Decimal Payslip::totalDeductions(const Payroll& r)
{
    return r.deductions + r.tax + r.providentFund + r.esi + r.tds + r.professionalTax + r.loanDeduction + r.advanceDeduction;
}

namespace {

Document layOut(const Payroll& r, const User& employee, const Business& business, const QDateTime& madeAt, const Spacing& sp)
{
    Document doc = PdfFontTheme::newDocument(PageFormat::a4());
    Page page;
    // Refers into page, which is moved into the document at the end, so every block has to be
    // pushed before that.
    auto& b = page.blocks;

    const QString company = business.name.isEmpty() ? QStringLiteral("Company") : business.name;
    Box title{{line(company, TextStyle{20, Face::Bold, Qt::white}, Align::Center, 8),
               line(QStringLiteral("PAYSLIP"), TextStyle{16, Face::Bold, Qt::white}, Align::Center)}};
    title.padding = sp.headingPad;
    title.fill = Payslip::primaryColor;
    title.spaceBelow = sp.gap;
    title.fitContent = true;
    b.push_back(makeBox(std::move(title)));

    Column person{1,
                  {line(QStringLiteral("Employee: ") + employee.name, TextStyle{12}, Align::Left, 4),
                   line(QStringLiteral("ID: ") + employee.id, TextStyle{10})}};
    if (!employee.department.isEmpty())
        person.blocks.push_back(line(QStringLiteral("Department: ") + employee.department, TextStyle{10}));
    Column period{1,
                  {line(QStringLiteral("Month: ") + BusinessDateTime::formatDateTime(r.salaryMonth, QStringLiteral("MMMM yyyy")),
                        TextStyle{12}, Align::Right, 4),
                   line(QStringLiteral("Date: ") + BusinessDateTime::formatDateTime(madeAt, QStringLiteral("dd MMM yyyy")),
                        TextStyle{10}, Align::Right)}};
    b.push_back(Columns{{person, period}});
    b.push_back(Gap{sp.gap});
    b.push_back(Rule{1, 1, ruleColor()});
    b.push_back(Gap{sp.gap});

    b.push_back(line(QStringLiteral("EARNINGS"), heading(), Align::Left, sp.underTitle));
    // Basic salary bypasses addRows and its test for zero, so the earnings table shows it even for
    // a record that has none.
    b.push_back(payslipRow(QStringLiteral("Basic Salary"), r.basicSalary, false, sp));
    // Allowances are part of the gross salary the record holds, so they get their row too.
    addRows(b,
            {{"Allowances", r.allowances},
             {"HRA", r.hra},
             {"DA", r.da},
             {"TA", r.ta},
             {"Medical Allowance", r.medicalAllowance},
             {"Overtime Pay", r.overtimePay},
             {"Bonuses", r.bonuses},
             {"Reimbursement", r.reimbursement}},
            {"Gross Salary", r.grossSalary}, sp);

    b.push_back(Gap{sp.gap});
    b.push_back(line(QStringLiteral("DEDUCTIONS"), heading(), Align::Left, sp.underTitle));
    const Decimal deducted = Payslip::totalDeductions(r);
    // Tax is one of the amounts the total adds up, so it is printed with the others: without its
    // row the deductions shown would not add up to the total beneath them.
    addRows(b,
            {{"Provident Fund (PF)", r.providentFund},
             {"ESI", r.esi},
             {"TDS", r.tds},
             {"Professional Tax", r.professionalTax},
             {"Loan Deduction", r.loanDeduction},
             {"Advance Deduction", r.advanceDeduction},
             {"Other Deductions", r.deductions},
             {"Tax", r.tax}},
            {"Total Deductions", deducted}, sp);
    b.push_back(Gap{sp.gap});

    const TextStyle summary{10};
    // Gross and net are printed as the record holds them; net is not recomputed from gross less
    // deductions, so whoever fills the record must keep the three in step.
    Box totals{{edges(QStringLiteral("Gross Salary"), AppUtils::formatCurrency(r.grossSalary), summary), Gap{sp.summaryGap},
                edges(QStringLiteral("Total Deductions"), AppUtils::formatCurrency(deducted), summary), Rule{1, 1, ruleColor()},
                Gap{sp.summaryGap},
                edges(QStringLiteral("Net Salary"), AppUtils::formatCurrency(r.netSalary),
                      TextStyle{14, Face::Bold, Payslip::primaryColor})}};
    totals.padding = sp.summaryPad;
    totals.border = 2;
    totals.borderColor = Payslip::primaryColor;
    totals.fill = Payslip::summaryBackground;
    b.push_back(makeBox(std::move(totals)));

    if (r.workingDays > 0) {
        b.push_back(Gap{sp.gap});
        b.push_back(edges(QStringLiteral("Working Days: ") + QString::number(r.workingDays),
                          QStringLiteral("Present Days: ") + QString::number(r.presentDays), summary));
    }
    // Takes up the height left over, which pushes the rule and the footer after it to the bottom
    // of the page.
    b.push_back(Stretch{});
    b.push_back(Rule{1, 1, ruleColor()});
    b.push_back(Gap{10});
    b.push_back(line(QStringLiteral("This is a computer-generated payslip"), TextStyle{8, Face::Regular, Payslip::footerColor},
                     Align::Center));
    doc.pages.push_back(std::move(page));
    return doc;
}

// The page at both spacings, laid out where the session's business and clock may be read (the
// UI thread); choosing between them measures, which may then run on a worker.
struct Layouts {
    Document regular;
    Document compact;
};

Layouts layOutBoth(const Payroll& record, const User& employee, const Business& business, const QDateTime& madeAt)
{
    return {layOut(record, employee, business, madeAt, kRegular), layOut(record, employee, business, madeAt, kCompact)};
}

// The result refers into the argument, so the Layouts must outlive its use. A page count of 1
// keeps the regular layout, 2 or more selects the compact one.
const Document& onePage(const Layouts& layouts)
{
    return measure(layouts.regular).pages.size() <= 1 ? layouts.regular : layouts.compact;
}

} // namespace

Document Payslip::build(const Payroll& record, const User& employee, const Business& business, const QDateTime& madeAt)
{
    // The temporary Layouts lives until the end of this statement, and the return copies the
    // chosen document out of it before then.
    return onePage(layOutBoth(record, employee, business, madeAt));
}

// Parameters are taken by value because a coroutine keeps its own copies across the suspension;
// references could dangle once the caller has moved on.
QCoro::Task<QByteArray> Payslip::generatePayslip(Payroll record, User employee, Business business)
{
    auto work = [](const Layouts& layouts) { return writePdf(measure(onePage(layouts))); };
    // The arguments are evaluated here, before the worker gets them, so the clock is read and both
    // pages are laid out on the calling thread.
    auto rendering = compute::runOnWorker(std::move(work), layOutBoth(record, employee, business, fw::Clock::instance().now()));
    QByteArray pdf = co_await std::move(rendering);
    // A failure is logged and still returned as an empty array, so callers have to test for it
    // before saving or sharing.
    if (pdf.isEmpty())
        qCWarning(lcPlatform) << "PrintDataUtil.generatePayslip failed: the PDF writer produced no document";
    co_return pdf;
}

QString Payslip::fileStem(const Payroll& record)
{
    return safeFileStem(QStringLiteral("payslip_") + record.id);
}

FileWriteResult Payslip::save(const QString& folder, const Payroll& record, const QByteArray& pdf)
{
    return writePdfFile(folder, fileStem(record), pdf);
}

} // namespace printing
