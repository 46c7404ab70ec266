#include "app/modules/refund/refund_summary_s6/refund_summary_s6_view.h"

#include "app/core/constants/translation_keys.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/modules/refund/shared/controllers/refund_wizard_controller.h"
#include "app/modules/refund/shared/widgets/refund_step_page.h"
#include "app/modules/refund/shared/widgets/refund_step_parts.h"
#include "app/shell/theme/app_colors.h"
#include "app/shell/theme/theme_tokens.h"
#include "app/custom_widgets/layout/flat_layout.h"
#include "framework/async.h"
#include "framework/region.h"
#include "framework/route_context.h"

#include <QtGui/QColor>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>

namespace {

namespace rsCard = kit::listing_card;
using refund_parts::amountText;
using refund_parts::qtyText;

QLabel* summaryInfoLine(const QString& caption, const QString& value, const QString& name, QWidget* parent)
{
    QLabel* line = rsCard::text(caption + QStringLiteral(": ") + value, theme::TextRole::Body, parent);
    line->setObjectName(name);
    line->setWordWrap(true);
    return line;
}

// One line of the refund: its name and quantity on the left; where its goods go and its total on
// the right. A split line is named as split, not as waste.
QWidget* summaryLineCard(const QString& name, Decimal qty, const QString& disposition, Decimal total, const QString& objectName,
                         QWidget* parent, bool addOn = false)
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
    row->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    const bool waste = disposition == QLatin1String("waste");
    const bool split = disposition == QLatin1String("split");
    // An add-on item is orange: neither stock back nor waste, but a sale.
    const QColor tone = addOn   ? AppColors::reportAverageCost()
                        : waste ? badgeToneColour(BadgeTone::danger)
                        : split ? badgeToneColour(BadgeTone::primary)
                                : badgeToneColour(BadgeTone::success);
    const QColor ground = colourAtOpacity(tone, kBadgeToneFillOpacity);
    QLabel* pill = rsCard::pill(addOn   ? QStringLiteral("Add-on")
                                : waste ? TranslationKeys::textWaste()
                                : split ? QStringLiteral("Split")
                                        : TranslationKeys::textInventory(),
                                ground, tone, box);
    pill->setObjectName(objectName + QStringLiteral("Pill"));
    right->addWidget(pill, 0, Qt::AlignRight);
    QLabel* amount = rsCard::text(amountText(total), theme::TextRole::BodyStrong, box);
    amount->setObjectName(objectName + QStringLiteral("Total"));
    right->addWidget(amount, 0, Qt::AlignRight);
    row->addLayout(right);
    return box;
}

} // namespace

RefundSummaryS6View::RefundSummaryS6View(std::shared_ptr<RefundWizardController> controller, QWidget* parent)
    : QWidget(parent),
      m_controller(std::move(controller))
{
    setObjectName(QStringLiteral("RefundSummaryS6View"));
    RefundWizardController* c = m_controller.get();
    kit::FormSetup f = refund_parts::stepForm(c, QStringLiteral("refundSummaryStep"), TranslationKeys::textRefundSummary(),
                                              QStringLiteral("refund.summary.back"));

    kit::FormSection info;
    info.name = QStringLiteral("refundSummaryInfo");
    info.rows = {kit::customRow(QStringLiteral("refundSummaryInfoRows"), [c](QWidget* parent) -> QWidget* {
        auto* box = new QWidget(parent);
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(summaryInfoLine(TranslationKeys::textRefundType(),
                                          RefundFlowLogic::refundTypeLabel(c->refundType.value()),
                                          QStringLiteral("refundSummaryType"), box));
        if (!c->reason.value().isEmpty())
            column->addWidget(summaryInfoLine(TranslationKeys::textRefundReason(), c->reason.value(),
                                              QStringLiteral("refundSummaryReason"), box));
        if (!c->notes.text.value().isEmpty())
            column->addWidget(
                summaryInfoLine(TranslationKeys::textNotes(), c->notes.text.value(), QStringLiteral("refundSummaryNotes"), box));
        return box;
    })};

    kit::FormSection refunded;
    refunded.name = QStringLiteral("refundSummaryRefunded");
    refunded.title = TranslationKeys::textItemsBeingRefunded();
    refunded.rows = {kit::customRow(QStringLiteral("refundSummaryLines"), [c](QWidget* parent) -> QWidget* {
        auto* box = new QWidget(parent);
        auto* column = kit::flatLayout<QVBoxLayout>(box, theme::space::m);
        const auto lines = c->refundLinesForApi();
        for (size_t i = 0; i < lines.size(); ++i)
            column->addWidget(summaryLineCard(lines[i].name, lines[i].qty, lines[i].disposition, lines[i].lineTotal,
                                              QStringLiteral("refundSummaryLine%1").arg(i), box));
        return box;
    })};

    kit::FormSection replaced;
    replaced.name = QStringLiteral("refundSummaryReplaced");
    replaced.title = TranslationKeys::textReplacementItems();
    const auto replacements = c->replacementLinesForApi();
    replaced.visibleWhen = [shown = !replacements.empty()] { return shown; };
    replaced.rows = {kit::customRow(QStringLiteral("refundSummaryReplacements"), [replacements](QWidget* parent) -> QWidget* {
        auto* box = new QWidget(parent);
        auto* column = kit::flatLayout<QVBoxLayout>(box, theme::space::m);
        for (size_t i = 0; i < replacements.size(); ++i)
            column->addWidget(summaryLineCard(replacements[i].name, replacements[i].qty, replacements[i].disposition,
                                              replacements[i].lineTotal, QStringLiteral("refundSummaryReplacement%1").arg(i),
                                              box));
        return box;
    })};

    kit::FormSection added;
    added.name = QStringLiteral("refundSummaryAdded");
    added.title = TranslationKeys::textAddOnItems();
    const std::vector<RefundAddOnItem> addOns = c->addOnItems.value();
    added.visibleWhen = [shown = !addOns.empty()] { return shown; };
    added.rows = {kit::customRow(QStringLiteral("refundSummaryAddOns"), [addOns](QWidget* parent) -> QWidget* {
        auto* box = new QWidget(parent);
        auto* column = kit::flatLayout<QVBoxLayout>(box, theme::space::m);
        for (size_t i = 0; i < addOns.size(); ++i)
            column->addWidget(summaryLineCard(addOns[i].displayLabel(), addOns[i].qty, QString(), addOns[i].lineTotal,
                                              QStringLiteral("refundSummaryAddOn%1").arg(i), box, true));
        return box;
    })};

    kit::FormSection money;
    money.name = QStringLiteral("refundSummaryMoney");
    money.rows = {kit::customRow(QStringLiteral("refundSummaryAmounts"), [c](QWidget* parent) -> QWidget* {
        auto* region = new fw::Region(
            [c, parent](QVBoxLayout* into) {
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
                if (!c->addOnItems.value().empty())
                    figure(QStringLiteral("- ") + TranslationKeys::textAddOnAmount(), -c->addOnTotalAmount.value(),
                           QStringLiteral("refundSummaryAddOnAmount"), theme::TextRole::Body);
                if (c->customerPaysAmount.value() > Decimal())
                    figure(QStringLiteral("Customer pays"), c->customerPaysAmount.value(),
                           QStringLiteral("refundSummaryCustomerPays"), theme::TextRole::Figure);
                else
                    figure(TranslationKeys::textNetRefund(), c->netRefundAmount.value(), QStringLiteral("refundSummaryNet"),
                           theme::TextRole::Figure);
                // What the bill charged beside its items stays with the business; said under the figures.
                if (const QString kept = c->notRefundedNotice.value(); !kept.isEmpty()) {
                    QLabel* notice = rsCard::text(kept, theme::TextRole::Label, parent);
                    notice->setObjectName(QStringLiteral("refundSummaryNotRefunded"));
                    notice->setWordWrap(true);
                    into->addWidget(notice);
                }
            },
            parent);
        region->watch(c->refundTotalAmount)
            .watch(c->addOnTotalAmount)
            .watch(c->netRefundAmount)
            .watch(c->customerPaysAmount)
            .watch(c->notRefundedNotice);
        return region;
    })};

    // How the customer pays, only while the add-on items cost more than the refund.
    kit::FormSection payment;
    payment.name = QStringLiteral("refundSummaryPayment");
    payment.visibleWhen = [c] { return c->customerPaysAmount.value() > Decimal(); };
    payment.rows = {kit::choiceRow(c->paymentChoice, QStringLiteral("refundPaymentMethod"), QStringLiteral("Customer payment method"))};
    f.watch = {kit::watching(c->customerPaysAmount)};

    f.sections = {std::move(info), std::move(refunded), std::move(replaced), std::move(added), std::move(money), std::move(payment)};
    f.primary = kit::FormAction{.text = TranslationKeys::textConfirmRefund(),
                                .name = QStringLiteral("refundConfirmButton"),
                                .run = [c] { fw::spawn(c->confirmRefund(), QStringLiteral("refund.summary.confirm")); },
                                .busy = std::shared_ptr<fw::Rx<bool>>(m_controller, &c->isSubmitting)};
    refund_parts::fillWithForm(this, std::move(f));
}

RefundSummaryS6View::~RefundSummaryS6View() = default;

QWidget* RefundSummaryS6View::page(const fw::RouteContext& ctx)
{
    return new RefundSummaryS6View(refund_parts::handedWizard(ctx));
}
