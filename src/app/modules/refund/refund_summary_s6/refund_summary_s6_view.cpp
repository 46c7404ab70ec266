/*
 * Lays out the closing page of the refund wizard as a form: the constructor describes each section
 * and gives the whole setup to fill(). Refunded lines, info lines and money are read from the
 * controller when their rows are drawn, while replacement and add-on lines are copied once during
 * construction. All three kinds of line are first turned into SummaryCardLine, so one function
 * draws every card. The page changes nothing in the refund except the customer's payment method,
 * and only its primary action starts the submission.
 */
#include "app/modules/refund/refund_summary_s6/refund_summary_s6_view.h"

#include "app/core/constants/translation_keys.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/forms/region_part.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/modules/refund/shared/controllers/refund_wizard_controller.h"
#include "app/modules/refund/shared/widgets/refund_step_page.h"
#include "app/modules/refund/shared/widgets/refund_step_parts.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_tokens.h"
#include "app/custom_widgets/layout/flat_layout.h"
#include "framework/async.h"
#include "framework/region.h"
#include "framework/route_context.h"

#include <QtGui/QColor>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>

namespace {

namespace rsCard = kit::listing_card;
using refund_parts::amountText;
using refund_parts::qtyText;

// Word wrap matters here because the notes go through this function too and may run to several
// hundred characters.
QLabel* summaryInfoLine(const QString& caption, const QString& value, const QString& name, QWidget* parent)
{
    QLabel* line = rsCard::text(caption + QStringLiteral(": ") + value, theme::TextRole::Body, parent);
    line->setObjectName(name);
    line->setWordWrap(true);
    return line;
}

// The kind overrides the disposition only for addOn. Between refund and replacement it merely
// picks the colour of a line that is not going back to stock.
enum class SummaryLineKind { refund, replacement, addOn };

// One line of the refund: its name and quantity on the left; where its goods go and its total on
// the right. A refunded line not wholly back in stock reads as waste in red; a replaced line's
// waste is blue, since the customer keeps a fresh one.
QWidget* summaryLineCard(const QString& name, Decimal qty, const QString& disposition, Decimal total, const QString& objectName,
                         QWidget* parent, SummaryLineKind kind)
{
    QFrame* box = rsCard::plain(parent);
    box->setObjectName(objectName);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(theme::space::l, theme::space::m, theme::space::l, theme::space::m);
    auto* left = new QVBoxLayout;
    QLabel* title = rsCard::text(name, theme::TextRole::BodyStrong, box);
    title->setWordWrap(true);
    left->addWidget(title);
    left->addWidget(rsCard::muted(QStringLiteral("Qty: ") + qtyText(qty), theme::TextRole::Label, box));
    // The left column takes all spare width, so a long name wraps there while the pill and the
    // total keep their own width.
    row->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    const bool addOn = kind == SummaryLineKind::addOn;
    // Only the exact text "inventory" counts as stock. Any other value, an empty one included,
    // takes the waste label and colour unless the line is an add-on, which is tested first in both
    // choices below.
    const bool stock = disposition == QLatin1String("inventory");
    // An add-on item is orange: neither stock back nor waste, but a sale.
    const QColor tone = addOn   ? AppColors::reportAverageCost()
                        : stock ? AppColors::refundReportGreen()
                        : kind == SummaryLineKind::replacement ? AppColors::refundReportBlue()
                                                               : AppColors::refundReportRed();
    // The pill's background is its own text colour at 12% opacity, so a new tone needs no second
    // colour chosen for it.
    const QColor ground = colourAtOpacity(tone, 0.12);
    QLabel* pill = rsCard::pill(addOn   ? QStringLiteral("Add-on")
                                : stock ? TranslationKeys::textInventory()
                                        : TranslationKeys::textWaste(),
                                ground, tone, box);
    // Names of the parts are built on the card's name: card "refundSummaryLine0" holds
    // "refundSummaryLine0Pill" and "refundSummaryLine0Total".
    pill->setObjectName(objectName + QStringLiteral("Pill"));
    right->addWidget(pill, 0, Qt::AlignRight);
    QLabel* amount = rsCard::text(amountText(total), theme::TextRole::BodyStrong, box);
    amount->setObjectName(objectName + QStringLiteral("Total"));
    right->addWidget(amount, 0, Qt::AlignRight);
    row->addLayout(right);
    return box;
}

// The common shape of a line on this page, holding copies, so a card does not depend on the
// controller's own line types.
struct SummaryCardLine {
    QString name;
    Decimal qty;
    QString disposition;
    Decimal total;
};

// Fits any line type that has name, qty, disposition and lineTotal. Add-on items are converted by
// hand in the constructor, because they show displayLabel() and carry no disposition here.
template <typename Line>
std::vector<SummaryCardLine> summaryCardLines(const std::vector<Line>& lines)
{
    std::vector<SummaryCardLine> out;
    for (const Line& l : lines)
        out.push_back({l.name, l.qty, l.disposition, l.lineTotal});
    return out;
}

// A titled section of line cards named `<cardName><i>`; `lines` is read when the section is drawn.
kit::FormSection summaryLinesSection(QString name, QString title, QString rowName, QString cardName,
                                     std::function<std::vector<SummaryCardLine>()> lines, SummaryLineKind kind)
{
    kit::FormSection section{.title = std::move(title), .name = std::move(name)};
    // The row builder runs after this function has returned, so it holds `lines`, cardName and
    // kind by value. A reference to a parameter would dangle by then.
    section.rows = {kit::customRow(std::move(rowName), [lines = std::move(lines), cardName, kind](QWidget* parent) -> QWidget* {
        auto* box = new QWidget(parent);
        auto* column = kit::flatLayout<QVBoxLayout>(box, theme::space::m);
        // The list is fetched once per drawing and then walked by index, so the number in each
        // card's name matches its place in that one list. An empty list gives an empty box.
        const std::vector<SummaryCardLine> shown = lines();
        for (size_t i = 0; i < shown.size(); ++i)
            column->addWidget(summaryLineCard(shown[i].name, shown[i].qty, shown[i].disposition, shown[i].total,
                                              cardName + QString::number(i), box, kind));
        return box;
    })};
    return section;
}

} // namespace

RefundSummaryS6View::RefundSummaryS6View(std::shared_ptr<RefundWizardController> controller, QWidget* parent)
    : RefundStepView(std::move(controller), QStringLiteral("RefundSummaryS6View"), parent)
{
    // The shared pointer passed in has already been moved into the base, so the controller is
    // reached through wizard(). The closures below keep this plain pointer and rely on the
    // controller outliving the form.
    RefundWizardController* c = wizard();
    kit::FormSetup f = stepForm(QStringLiteral("refundSummaryStep"), TranslationKeys::textRefundSummary(),
                                QStringLiteral("refund.summary.back"));

    kit::FormSection info;
    info.name = QStringLiteral("refundSummaryInfo");
    // These lines take their text when the row is built and watch nothing, so they do not follow a
    // later change of type, reason or notes.
    info.rows = {kit::customRow(QStringLiteral("refundSummaryInfoRows"), [c](QWidget* parent) -> QWidget* {
        auto* box = new QWidget(parent);
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(summaryInfoLine(TranslationKeys::textRefundType(),
                                          RefundFlowLogic::refundTypeLabel(c->refundType.value()),
                                          QStringLiteral("refundSummaryType"), box));
        // An absent reason or note leaves out its whole line, so no caption stands without a
        // value.
        if (!c->reason.value().isEmpty())
            column->addWidget(summaryInfoLine(TranslationKeys::textRefundReason(), c->reason.value(),
                                              QStringLiteral("refundSummaryReason"), box));
        if (!c->notes.text.value().isEmpty())
            column->addWidget(
                summaryInfoLine(TranslationKeys::textNotes(), c->notes.text.value(), QStringLiteral("refundSummaryNotes"), box));
        return box;
    })};

    // This source is a call to the controller, not a stored list, so the cards show the refund
    // lines as they are when the section is drawn.
    kit::FormSection refunded = summaryLinesSection(
        QStringLiteral("refundSummaryRefunded"), TranslationKeys::textItemsBeingRefunded(), QStringLiteral("refundSummaryLines"),
        QStringLiteral("refundSummaryLine"), [c] { return summaryCardLines(c->refundLinesForApi()); }, SummaryLineKind::refund);

    // Taken once, because the same list both fills the cards and decides whether the section
    // shows. The two therefore cannot disagree, but neither follows a later change in the
    // controller.
    const std::vector<SummaryCardLine> replacements = summaryCardLines(c->replacementLinesForApi());
    kit::FormSection replaced =
        summaryLinesSection(QStringLiteral("refundSummaryReplaced"), TranslationKeys::textReplacementItems(),
                            QStringLiteral("refundSummaryReplacements"), QStringLiteral("refundSummaryReplacement"),
                            [replacements] { return replacements; }, SummaryLineKind::replacement);
    replaced.visibleWhen = [shown = !replacements.empty()] { return shown; };

    std::vector<SummaryCardLine> addOns;
    // The disposition is left empty since the addOn kind never looks at it.
    for (const RefundAddOnItem& item : c->addOnItems.value())
        addOns.push_back({item.displayLabel(), item.qty, QString(), item.lineTotal});
    kit::FormSection added = summaryLinesSection(
        QStringLiteral("refundSummaryAdded"), TranslationKeys::textAddOnItems(), QStringLiteral("refundSummaryAddOns"),
        QStringLiteral("refundSummaryAddOn"), [addOns] { return addOns; }, SummaryLineKind::addOn);
    added.visibleWhen = [shown = !addOns.empty()] { return shown; };

    kit::FormSection money;
    money.name = QStringLiteral("refundSummaryMoney");
    // The first function draws the figures and the second names the values they depend on. A
    // figure added to the drawing needs its source watched there as well.
    money.rows = {kit::regionRow(
        QStringLiteral("refundSummaryAmounts"),
        [c](QVBoxLayout* into, QWidget* parent) {
            // Captures by reference, which holds only because it is called within this drawing and
            // never stored. The caption's stretch pushes the amount to the right edge.
            auto figure = [&](const QString& caption, Decimal value, const QString& name, theme::TextRole role) {
                auto* row = new QHBoxLayout;
                row->addWidget(rsCard::text(caption, role, parent), 1);
                QLabel* v = rsCard::text(amountText(value), role, parent);
                v->setObjectName(name);
                row->addWidget(v);
                into->addLayout(row);
            };
            figure(TranslationKeys::textRefundAmount(), c->refundTotalAmount.value(), QStringLiteral("refundSummaryAmount"),
                   theme::TextRole::Body);
            // The add-on total is kept as a positive number and negated just for display: a refund
            // of 50 with add-ons of 20 shows 50, then -20, then a net refund of 30.
            if (!c->addOnItems.value().empty())
                figure(QStringLiteral("- ") + TranslationKeys::textAddOnAmount(), -c->addOnTotalAmount.value(),
                       QStringLiteral("refundSummaryAddOnAmount"), theme::TextRole::Body);
            auto* rule = new QFrame(parent);
            rule->setObjectName(QStringLiteral("refundSummaryDivider"));
            rule->setFrameShape(QFrame::HLine);
            rule->setFrameShadow(QFrame::Plain);
            into->addWidget(rule);
            // One closing figure is shown, never both. With a refund of 30 and add-ons of 50 the
            // customer pays 20; when the two are equal nothing is owed and the net refund reads
            // zero.
            if (c->customerPaysAmount.value() > Decimal())
                figure(QStringLiteral("Customer pays"), c->customerPaysAmount.value(),
                       QStringLiteral("refundSummaryCustomerPays"), theme::TextRole::Figure);
            else
                figure(TranslationKeys::textNetRefund(), c->netRefundAmount.value(), QStringLiteral("refundSummaryNet"),
                       theme::TextRole::Figure);
        },
        [c](fw::Region& region) {
            region.watch(c->refundTotalAmount)
                .watch(c->refundTaxAmount)
                .watch(c->addOnTotalAmount)
                .watch(c->netRefundAmount)
                .watch(c->customerPaysAmount);
        })};

    // How the customer pays, only while the add-on items cost more than the refund.
    kit::FormSection payment;
    payment.name = QStringLiteral("refundSummaryPayment");
    payment.visibleWhen = [c] { return c->customerPaysAmount.value() > Decimal(); };
    payment.rows = {kit::choiceRow(c->paymentChoice, QStringLiteral("refundPaymentMethod"), QStringLiteral("Customer payment method"))};
    // The payment section's condition reads customerPaysAmount, so the form has to watch that same
    // value for the section to come and go with it.
    f.watch = {kit::watching(c->customerPaysAmount)};

    f.sections = {std::move(info), std::move(refunded), std::move(replaced), std::move(added), std::move(money), std::move(payment)};
    // The busy flag is an aliasing shared pointer: it points at isSubmitting inside the controller
    // but shares ownership of the whole controller, so the flag cannot be destroyed while the form
    // still holds it.
    f.primary = kit::FormAction{.text = TranslationKeys::textConfirmRefund(),
                                .name = QStringLiteral("refundConfirmButton"),
                                .run = [c] { fw::spawn(c->confirmRefund(), QStringLiteral("refund.summary.confirm")); },
                                .busy = std::shared_ptr<fw::Rx<bool>>(m_controller, &c->isSubmitting)};
    // Must come last, as it moves the finished setup away.
    fill(std::move(f));
}

// Takes the wizard handed on by the earlier step, so the choices made there are the ones summed up
// here. The page is created without a parent, and whoever places it becomes its owner.
QWidget* RefundSummaryS6View::page(const fw::RouteContext& ctx)
{
    return new RefundSummaryS6View(refund_parts::handedWizard(ctx));
}
