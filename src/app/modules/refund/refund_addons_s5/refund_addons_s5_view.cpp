/*
 * Lays out the add-on lines of a running refund and turns taps into calls on the shared wizard
 * controller. The constructor describes a form with one region of cards, an amount bar and two
 * buttons, and fill() builds the page from that description. No quantity is kept in the view: a
 * stepper names its line by index, and the region draws the cards again when addOnItems changes.
 * The amount is a separate observed value, so the bar is refreshed independently of the cards.
 */
#include "app/modules/refund/refund_addons_s5/refund_addons_s5_view.h"

#include "app/core/constants/translation_keys.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/forms/region_part.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/modules/refund/shared/controllers/refund_wizard_controller.h"
#include "app/modules/refund/shared/widgets/refund_step_page.h"
#include "app/modules/refund/shared/widgets/refund_step_parts.h"
#include "app/theme/app_colors.h"
#include "app/theme/material_icon.h"
#include "app/theme/theme_tokens.h"
#include "framework/async.h"
#include "framework/region.h"
#include "framework/route_context.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

namespace {

namespace raCard = kit::listing_card;

// Two decimals without a currency sign, as the step writes its figures.
QString raFigure(Decimal value)
{
    // A value of 4.5 reads 4.50.
    return value.toFixed(2);
}

} // namespace

RefundAddonsS5View::RefundAddonsS5View(std::shared_ptr<RefundWizardController> controller, QWidget* parent)
    : RefundStepView(std::move(controller), QStringLiteral("RefundAddonsS5View"), parent)
{
    // The constructor's parameter has been moved into the base class, so from here on the wizard
    // is reached through the base and not through that parameter.
    RefundWizardController* c = wizard();
    kit::FormSetup f = stepForm(QStringLiteral("refundAddOnsStep"), TranslationKeys::textAddItemsForCustomer(),
                                QStringLiteral("refund.addons.back"));
    // The section holds a single row, a region whose builder runs again on each change of
    // addOnItems. The builder captures the view, for lineCard, and the bare controller pointer, so
    // both must outlive the region.
    kit::FormSection items{.rows = {kit::regionRow(
                               QStringLiteral("refundAddOnCards"),
                               [this, c](QVBoxLayout* into, QWidget* parent) {
                                   into->setSpacing(theme::space::m);
                                   if (c->addOnItems.value().empty()) {
                                       // A cart over the prompt, in the muted ink of the text under it.
                                       const QColor ink = AppColors::instance().shade500;
                                       auto* cart = new kitcards::GlyphIcon(MaterialIcon(0xe854), 48, {ink, ink}, parent);
                                       cart->setObjectName(QStringLiteral("refundAddOnsEmptyIcon"));
                                       into->addWidget(cart, 0, Qt::AlignHCenter);
                                   }
                                   // With no items the icon goes in first and this note under it,
                                   // and the loop below then adds nothing.
                                   if (c->addOnItems.value().empty())
                                       refund_parts::centredNote(
                                           into, QStringLiteral("No add-on items yet\nTap Add Item to pick from catalog"),
                                           QStringLiteral("refundAddOnsEmpty"), parent);
                                   // The position in the list is a card's only link to its item.
                                   // That holds because a change of the list redraws all cards,
                                   // which gives them fresh indexes.
                                   for (size_t i = 0; i < c->addOnItems.value().size(); ++i)
                                       lineCard(int(i), into, parent);
                               },
                               [c](fw::Region& region) { region.watch(c->addOnItems); })},
                           .name = QStringLiteral("refundAddOnsSection")};
    f.sections = {std::move(items)};
    // The bar takes one callback that writes the figure and one that names what to watch; both
    // must refer to the same value, or the figure would go stale.
    f.footerTop = refund_parts::amountBar(
        TranslationKeys::textAddOnAmount(), QStringLiteral("refundAddOnsAmount"),
        [c] { return raFigure(c->addOnTotalAmount.value()); }, [c](fw::Region& region) { region.watch(c->addOnTotalAmount); });
    // The picker runs as a spawned task and nothing here waits for it; picked items appear once
    // addOnItems changes.
    f.secondary = kit::FormAction{.text = QStringLiteral("+ Add Item"),
                                  .name = QStringLiteral("refundAddOnsAddItem"),
                                  .run = [c] { fw::spawn(c->openAddOnCatalogPicker(), QStringLiteral("refund.addons.pick")); }};
    // No condition is set on Continue here, so proceedFromAddonsStep is also called when the list
    // is empty.
    f.primary = kit::FormAction{.text = TranslationKeys::textContinue(),
                                .name = QStringLiteral("refundAddOnsContinue"),
                                .run = [c] { c->proceedFromAddonsStep(); }};
    fill(std::move(f));
}

// The index must be below the size of addOnItems, as the constructor's loop ensures; the access by
// operator[] does not check it.
void RefundAddonsS5View::lineCard(int index, QVBoxLayout* into, QWidget* holder)
{
    RefundWizardController* c = m_controller.get();
    // Copied, so the whole card is drawn from one state of the line.
    const RefundAddOnItem line = c->addOnItems.value()[size_t(index)];
    const QString base = QStringLiteral("refundAddOn%1").arg(index);
    QFrame* box = raCard::plain(holder);
    box->setObjectName(base + QStringLiteral("Card"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(theme::space::l, theme::space::m, theme::space::l, theme::space::m);
    auto* left = new QVBoxLayout;
    QLabel* title = raCard::text(line.displayLabel(), theme::TextRole::BodyStrong, box);
    title->setObjectName(base + QStringLiteral("Name"));
    title->setWordWrap(true);
    left->addWidget(title);
    left->addWidget(raCard::muted(raFigure(line.unitPrice) + QStringLiteral(" \u00d7 ") + refund_parts::qtyText(line.qty),
                                  theme::TextRole::Label, box));
    auto* steps = new QHBoxLayout;
    // Both steppers send only the index and leave the new quantity to the controller, so a tap
    // counts from the controller's present value and not from the one drawn on the card.
    steps->addWidget(refund_parts::stepButton(QStringLiteral("\u2212"), base + QStringLiteral("Minus"), box,
                                              [c, index] { c->decrementAddOnQty(index); }));
    QLabel* qty = raCard::text(refund_parts::qtyText(line.qty), theme::TextRole::BodyStrong, box);
    qty->setObjectName(base + QStringLiteral("Qty"));
    steps->addWidget(qty);
    steps->addWidget(refund_parts::stepButton(QStringLiteral("+"), base + QStringLiteral("Plus"), box,
                                              [c, index] { c->incrementAddOnQty(index); }));
    steps->addStretch(1);
    left->addLayout(steps);
    row->addLayout(left, 1);
    // The line total is shown as stored and not multiplied out here, so it has to be kept in step
    // with the price and quantity wherever those change.
    QLabel* total = raCard::text(raFigure(line.lineTotal), theme::TextRole::BodyStrong, box);
    total->setObjectName(base + QStringLiteral("Total"));
    row->addWidget(total, 0, Qt::AlignRight | Qt::AlignVCenter);
    into->addWidget(box);
}

QWidget* RefundAddonsS5View::page(const fw::RouteContext& ctx)
{
    // Made without a parent, so the caller takes charge of the widget; the wizard is the one
    // handedWizard finds for this route.
    return new RefundAddonsS5View(refund_parts::handedWizard(ctx));
}
