/*
 * Draws one payslip as a column of cards and supplies the dialog that asks where its PDF goes.
 * buildScreen sets up the page and gives it buildBody as its card builder; buildBody reads the
 * controller's record and lays it out through section and amountRow. Nothing is edited here: the
 * only action starts the controller's download, and the body watches the record so that a reload's
 * figures reach the page.
 */
#include "app/base/date_pattern.h"
#include "app/modules/hr/payroll/shared/views/payslip_view.h"

#include "app/core/export/export_saver.h"
#include "app/core/printing/payslip.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/business_date_time.h"
#include "app/custom_widgets/dialogs/file_choice.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/custom_widgets/layout/page_fill.h"
#include "app/modules/hr/shared/hr_list_parts.h"
#include "framework/async.h"

#include <QtCore/QDir>
#include <QtCore/QLocale>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>

namespace payslip_view {
namespace {

using theme::TextRole;
namespace card = kit::listing_card;

// One row of a section. The caption and the object name are plain pointers read as Latin-1, so
// they should be string literals without characters beyond that set.
struct Line {
    const char* caption;
    Decimal amount;
    const char* name;
};

// One caption and its amount; a total row is set in the strong style.
void amountRow(QVBoxLayout* into, QWidget* holder, const QString& caption, const Decimal& amount, const QString& name,
               bool total = false)
{
    auto* row = new QHBoxLayout;
    const TextRole role = total ? TextRole::BodyStrong : TextRole::Body;
    // The stretch gives the caption all the spare width, which keeps the amounts lined up at the
    // right edge.
    row->addWidget(card::text(caption, role, holder), 1);
    QLabel* value = card::text(AppUtils::formatCurrency(amount), role, holder);
    value->setObjectName(name);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(value);
    into->addLayout(row);
}

// Puts a title and a box of rows into the column, with the total as the last, strong row. The
// total is passed in and not summed from the lines: a line added to a list shows up here but does
// not change the total, which has to take it in where it is worked out.
QFrame* section(QVBoxLayout* into, QWidget* holder, const QString& title, const std::vector<Line>& lines, const QString& totalCaption,
                const Decimal& total, const QString& totalName)
{
    into->addWidget(card::text(title, TextRole::SheetTitle, holder));
    QFrame* box = card::plain(holder);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(theme::space::xl, theme::space::m, theme::space::xl, theme::space::m);
    for (const Line& l : lines)
        amountRow(column, box, QString::fromLatin1(l.caption), l.amount, QString::fromLatin1(l.name));
    amountRow(column, box, totalCaption, total, totalName, true);
    into->addWidget(box);
    return box;
}

void buildBody(PayslipViewMobController* c, QVBoxLayout* into, QWidget* holder)
{
    const Payroll& p = c->record.value();
    // Worked out once and used for both the Deductions section and the summary, so the two cannot
    // differ. Gross and net are read straight from the record, which the controller has already
    // run through calculateNetSalary.
    const Decimal deductions = printing::Payslip::totalDeductions(p);
    QFrame* head = card::plain(holder);
    head->setObjectName(QStringLiteral("payslipHeader"));
    auto* column = new QVBoxLayout(head);
    column->setContentsMargins(theme::space::xl, theme::space::m, theme::space::xl, theme::space::m);
    QLabel* name = card::text(c->employeeName(), TextRole::BodyStrong, head);
    name->setObjectName(QStringLiteral("payslipEmployee"));
    column->addWidget(name);
    // The same business-local month as in the suggested file name, with a space for the
    // underscore; an invalid date leaves the label empty.
    const QString month = p.salaryMonth.isValid()
        ? date_pattern::qt(BusinessDateTime::toBusinessLocal(p.salaryMonth).date(), QStringLiteral("MMMM yyyy"))
        : QString();
    QLabel* monthLabel = card::muted(month, TextRole::Label, head);
    monthLabel->setObjectName(QStringLiteral("payslipMonth"));
    column->addWidget(monthLabel);
    QLabel* net = card::text(QStringLiteral("Net Salary: ") + AppUtils::formatCurrency(p.netSalary), TextRole::BodyStrong, head);
    net->setObjectName(QStringLiteral("payslipHeaderNet"));
    column->addWidget(net);
    into->addWidget(head);

    // Lines with a zero amount are listed too, so the rows stay the same for every record. Each
    // amount has an object name of its own; the gross is "payslipGross" here and
    // "payslipSummaryGross" in the summary, so a lookup by name finds one label.
    section(into, holder, QStringLiteral("Earnings"),
            {{"Basic Salary", p.basicSalary, "payslipBasic"},
             {"Allowances", p.allowances, "payslipAllowances"},
             {"HRA", p.hra, "payslipHra"},
             {"DA", p.da, "payslipDa"},
             {"TA", p.ta, "payslipTa"},
             {"Medical Allowance", p.medicalAllowance, "payslipMedical"},
             {"Overtime Pay", p.overtimePay, "payslipOvertime"},
             {"Bonuses", p.bonuses, "payslipBonuses"},
             {"Reimbursement", p.reimbursement, "payslipReimbursement"}},
            QStringLiteral("Gross Salary"), p.grossSalary, QStringLiteral("payslipGross"));
    // "Other Deductions" is the record's own field `deductions`, a single line among the eight;
    // the local `deductions` given as the total is the sum for the whole record.
    section(into, holder, QStringLiteral("Deductions"),
            {{"Tax", p.tax, "payslipTax"},
             {"PF", p.providentFund, "payslipPf"},
             {"ESI", p.esi, "payslipEsi"},
             {"TDS", p.tds, "payslipTds"},
             {"Professional Tax", p.professionalTax, "payslipProfessionalTax"},
             {"Loan Deduction", p.loanDeduction, "payslipLoan"},
             {"Advance Deduction", p.advanceDeduction, "payslipAdvance"},
             {"Other Deductions", p.deductions, "payslipOther"}},
            QStringLiteral("Total Deductions"), deductions, QStringLiteral("payslipTotalDeductions"));

    // The totals once more, together: gross, deductions, and the net as the one strong row.
    QFrame* summary = card::plain(holder);
    summary->setObjectName(QStringLiteral("payslipSummary"));
    auto* sums = new QVBoxLayout(summary);
    sums->setContentsMargins(theme::space::xl, theme::space::m, theme::space::xl, theme::space::m);
    amountRow(sums, summary, QStringLiteral("Gross Salary"), p.grossSalary, QStringLiteral("payslipSummaryGross"));
    amountRow(sums, summary, QStringLiteral("Total Deductions"), deductions, QStringLiteral("payslipSummaryDeductions"));
    amountRow(sums, summary, QStringLiteral("Net Salary"), p.netSalary, QStringLiteral("payslipNet"), true);
    // Both day counts hang on the working days alone: 26 working and 0 present days shows the two
    // labels, while 0 working days hides them both.
    if (p.workingDays > 0) {
        auto* days = new QHBoxLayout;
        days->addWidget(card::muted(QStringLiteral("Working Days: ") + QString::number(p.workingDays), TextRole::Label, summary));
        days->addStretch(1);
        days->addWidget(card::muted(QStringLiteral("Present Days: ") + QString::number(p.presentDays), TextRole::Label, summary));
        sums->addLayout(days);
    }
    into->addWidget(summary);
    // The stretch at the end takes the spare height, so the cards stay at the top at their own
    // size.
    into->addStretch(1);
}

} // namespace
} // namespace payslip_view

PayslipViewMobController::ChooseTarget payslipSaveDialog()
{
    // The lambda captures nothing, and should stay so: a coroutine reads its captures through the
    // lambda object, which may be gone when it resumes. The suggested name is a by-value parameter
    // and lives in the coroutine itself.
    return [](QString suggestedName) -> QCoro::Task<std::optional<QString>> {
        auto* dialog = new QFileDialog(nullptr); // the platform's own caption
        dialog->setObjectName(QStringLiteral("payslipSaveDialog"));
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->setNameFilter(QStringLiteral("PDF files (*.pdf)"));
        // A name typed without a suffix gets this one: "december" becomes "december.pdf".
        dialog->setDefaultSuffix(QStringLiteral("pdf"));
        const QString folder = export_saver::downloadsFolder();
        // With no Downloads folder known, the dialog opens wherever it would by itself.
        if (!folder.isEmpty())
            dialog->setDirectory(folder);
        dialog->selectFile(suggestedName);
        auto choosing = kit::chosenFile(dialog);
        co_return co_await std::move(choosing);
    };
}

void buildScreen(PayslipViewMobView& view, std::function<void()> onBack)
{
    PayslipViewMobController* c = view.controller();
    kit::ListingPageOptions o = kit::listingOptions(QStringLiteral("payslip"), QStringLiteral("Payslip"), std::move(onBack));
    o.searchField = false;
    // Its cards keep the side margins of the other HR pages rather than touching the edges.
    o.contentMargins = QMargins(theme::space::l, 0, theme::space::l, theme::space::l);
    // The download icon; a second tap while a PDF is being made does nothing (the controller).
    hr_list::addIconAction(o, MaterialIcon::download, QStringLiteral("payslipDownload"), QString(),
                           [c] { fw::spawn(c->downloadPayslip(), QStringLiteral("payslip.download")); });
    // The controller holds a record from its constructor on, so there is something to draw from
    // the first moment. The page therefore never shows a loading or an empty state, even while the
    // reload runs.
    o.isLoading = [] { return false; };
    o.isEmpty = [] { return false; };
    o.cards = [c](QVBoxLayout* into, QWidget* holder) { payslip_view::buildBody(c, into, holder); };
    o.watchBody = [c](fw::Region& body) { body.watch(c->record).watch(c->isDownloading); };
    kit::fillPage(&view, kit::listingPage(std::move(o), &view));
}
