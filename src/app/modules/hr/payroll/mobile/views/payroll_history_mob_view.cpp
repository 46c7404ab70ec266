/*
 * Lists an employee's payroll records as cards, each opening its payslip when tapped. The screen
 * builder fills the listing options with small callbacks that read the controller's record list
 * and loading flag, and the body watches those same two values, so a change in either refreshes
 * it. Each record goes through the card builder, which asks the controller for the month's text
 * and the status tone. A tap goes back to the controller, which opens the payslip.
 */
#include "app/modules/hr/payroll/mobile/views/payroll_history_mob_view.h"

#include "app/core/printing/payslip.h"
#include "app/core/utils/app_utils.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/custom_widgets/layout/page_fill.h"
#include "app/modules/hr/payroll/shared/controllers/payroll_history_mob_controller.h"
#include "app/modules/hr/shared/hr_list_parts.h"
#include "app/custom_widgets/cards/tone_box.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/material_icon.h"
#include "app/theme/expense_status_colors.h"
#include "framework/async.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace payroll_history_view {
namespace {

using theme::TextRole;
namespace card = kit::listing_card;

// Turns the controller's status tone into the chip's ink. Pending takes its ink from the expense
// status colours, while Paid and Rejected use the badge tones. Other leaves the switch and gets
// the primary colour; with no default label, a compiler can warn when a new tone is left out.
QColor toneColour(PayrollStatusTone tone)
{
    switch (tone) {
    case PayrollStatusTone::Paid:
        return badgeToneColour(BadgeTone::success);
    case PayrollStatusTone::Pending:
        return expense_status_colors::pendingInk();
    case PayrollStatusTone::Rejected:
        return badgeToneColour(BadgeTone::danger);
    case PayrollStatusTone::Other:
        break;
    }
    return AppColors::primary();
}

// One month: its name and net salary, the state as stored, gross and deductions, and whether a
// payslip document is held for it. A tap opens the payslip.
QWidget* payrollCard(PayrollHistoryMobController* c, const Payroll& p, QWidget* holder)
{
    // The key ends the object names on this card, keeping them apart from the other cards': a key
    // of 7 gives payrollHistoryNet_7.
    const QString key = hr_list::rowKey(p.id);
    QPushButton* box = card::tappable(QStringLiteral("payrollHistory_") + key, holder);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(theme::space::xl, theme::space::m, theme::space::xl, theme::space::m);
    // As tall as its month, figures and payslip line: held to the kit card's own height, every
    // line of it was squeezed below its text.
    column->setSizeConstraint(QLayout::SetMinimumSize);
    auto* top = new QHBoxLayout;
    auto* texts = new QVBoxLayout;
    QLabel* month = card::text(PayrollHistoryMobController::monthText(p.salaryMonth), TextRole::BodyStrong, box);
    month->setObjectName(QStringLiteral("payrollHistoryMonth_") + key);
    texts->addWidget(month);
    QLabel* net = card::muted(QStringLiteral("Net Salary: ") + AppUtils::formatCurrency(p.netSalary), TextRole::Label, box, 600);
    net->setObjectName(QStringLiteral("payrollHistoryNet_") + key);
    texts->addWidget(net);
    // The texts take all the spare width, which pushes the status chip to the right edge.
    top->addLayout(texts, 1);
    // Only the colour depends on the tone. The chip prints the stored status itself, so one that
    // maps to Other still shows its own wording.
    const QColor tone = toneColour(PayrollHistoryMobController::statusTone(p.paidStatus));
    // Filled with the state's colour at 10 % and bordered with it.
    QLabel* state = kit::colourChip(p.paidStatus, [tone] { return tone; }, QStringLiteral("payrollHistoryStatus_") + key, box);
    top->addWidget(state, 0, Qt::AlignTop);
    column->addLayout(top);
    auto* figures = new QHBoxLayout;
    figures->addLayout(hr_list::figure(QStringLiteral("Gross"), AppUtils::formatCurrency(p.grossSalary),
                                       QStringLiteral("payrollHistoryGross_") + key, box),
                       1);
    // Deductions are totalled by the payslip printing code, while gross and net are shown as
    // stored; the card never works one figure out from the others.
    figures->addLayout(hr_list::figure(QStringLiteral("Deductions"), AppUtils::formatCurrency(printing::Payslip::totalDeductions(p)),
                                       QStringLiteral("payrollHistoryDeductions_") + key, box),
                       1);
    column->addLayout(figures);
    // A missing link and one of blanks only both leave this line out. The presence test must come
    // first, since an empty optional may not be dereferenced. The tap below is connected either
    // way.
    if (p.payslipUrl && !p.payslipUrl->trimmed().isEmpty()) {
        auto* held = new QHBoxLayout;
        held->setSpacing(theme::space::s);
        // The scaled size may be fractional and is rounded to whole pixels: 22.5 would become 23.
        QLabel* pdf = card::icon(MaterialIcon::pictureAsPdf, AppColors::primary(), qRound(customSizeScaler(18)), box);
        pdf->setObjectName(QStringLiteral("payrollHistoryPayslipIcon_") + key);
        held->addWidget(pdf);
        QLabel* text = card::inked(QStringLiteral("Payslip Available"), TextRole::Label, AppColors::primary(), box);
        text->setObjectName(QStringLiteral("payrollHistoryPayslip_") + key);
        held->addWidget(text, 1);
        column->addLayout(held);
    }
    card::passClicks(box);
    // The record is captured by copy because the reference belongs to the caller and need not last
    // until the tap. With the box as context, the connection ends when the card is destroyed.
    QObject::connect(box, &QPushButton::clicked, box, [c, p] { fw::spawn(c->viewPayslip(p), QStringLiteral("payrollHistory.open")); });
    return box;
}

} // namespace
} // namespace payroll_history_view

void buildScreen(PayrollHistoryMobView& view, std::function<void()> onBack)
{
    PayrollHistoryMobController* c = view.controller();
    kit::ListingPageOptions o =
        kit::listingOptions(QStringLiteral("payrollHistory"), QStringLiteral("Payroll History"), std::move(onBack));
    o.searchField = false;
    // The cards keep the phone's side margins rather than touching the screen's edges.
    o.contentMargins = QMargins(theme::space::l, 0, theme::space::l, theme::space::l);
    // Read at each call, not once at setup, so the page gets the flag's current value.
    o.isLoading = [c] { return c->isLoading.value(); };
    o.skeleton = [](QWidget* parent) { return hr_list::centredSpinner(QStringLiteral("payrollHistoryLoading"), parent); };
    o.isEmpty = [c] { return c->payrollHistory.value().empty(); };
    o.emptyText = QStringLiteral("No payroll records found");
    o.cards = hr_list::cardsOf(c->payrollHistory, &payroll_history_view::payrollCard, c);
    // Both values are needed: the list brings in new cards, and the flag switches the spinner even
    // when the list stays the same.
    o.watchBody = [c](fw::Region& body) { body.watch(c->payrollHistory).watch(c->isLoading); };
    kit::fillPage(&view, kit::listingPage(std::move(o), &view));
}
