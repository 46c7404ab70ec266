/*
 * Shows the order's lines as cards on which the user settles what comes back, and sends each
 * choice to the wizard controller. The constructor describes the form and derives two flags, one
 * for the spinner and one for the bar under the list, kept current by subscriptions held in
 * m_bindings. Each card is drawn from a copy of its line's state; its controls write to the
 * controller by index, and the region draws the cards again when the lines change. A full refund
 * locks the selection and the quantity, and a refund with replacements offers action chips in
 * place of the checkbox.
 */
#include "app/modules/refund/refund_items_s4/refund_items_s4_view.h"

#include "app/core/constants/translation_keys.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/forms/region_part.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/modules/refund/shared/controllers/refund_wizard_controller.h"
#include "app/modules/refund/shared/widgets/refund_step_page.h"
#include "app/modules/refund/shared/widgets/refund_step_parts.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/material_icon.h"
#include "app/theme/theme_tokens.h"
#include "framework/async.h"
#include "framework/region.h"
#include "framework/route_context.h"

#include <QtGui/QIcon>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

namespace {

namespace riCard = kit::listing_card;
using refund_parts::amountText;
using refund_parts::chip;
using refund_parts::qtyText;
using refund_parts::stepButton;

} // namespace

RefundItemsS4View::RefundItemsS4View(std::shared_ptr<RefundWizardController> controller, QWidget* parent)
    : RefundStepView(std::move(controller), QStringLiteral("RefundItemsS4View"), parent)
{
    RefundWizardController* c = wizard();
    kit::FormSetup f = stepForm(QStringLiteral("refundItemsStep"), TranslationKeys::textSelectItemsToRefund(),
                                QStringLiteral("refund.items.back"));
    // The refund type is watched along with the lines because it decides which controls a card
    // has; a change of type must redraw the cards even if the lines stay the same.
    kit::FormSection lines{
        .rows = {kit::regionRow(
            QStringLiteral("refundItemCards"),
            [this, c](QVBoxLayout* into, QWidget* parent) {
                into->setSpacing(theme::space::m);
                if (c->isLoading.value())
                    return; // the page's spinner stands in the body's place meanwhile
                // Tested only after the loading check, so the "no data" note cannot flash up while
                // the lines are still on their way.
                if (c->lineStates.value().empty())
                    refund_parts::centredNote(into, TranslationKeys::textNoDataAvailable(), QStringLiteral("refundItemsEmpty"),
                                              parent);
                else
                    for (size_t i = 0; i < c->lineStates.value().size(); ++i)
                        lineCard(int(i), into, parent);
            },
            [c](fw::Region& region) { region.watch(c->lineStates).watch(c->refundType).watch(c->isLoading); })},
        .name = QStringLiteral("refundItemsSection")};
    f.sections = {std::move(lines)};
    // While the lines load the spinner alone, in the middle of the page.
    auto loading = std::make_shared<fw::Rx<bool>>(c->isLoading.value());
    // The form wants a shared flag, so isLoading is mirrored into one. The flag starts from the
    // present value because the subscription is there for later changes.
    m_bindings += c->isLoading.subscribe([loading](bool on) { loading->set(on); });
    f.busy = loading;
    // The bar under the list: the refund amount and Continue, only once there are lines.
    auto hasLines = std::make_shared<fw::Rx<bool>>(!c->isLoading.value() && !c->lineStates.value().empty());
    // This is a function that makes the bar, not the bar itself; it is called in footerTop below,
    // once a parent exists.
    auto amountBar = refund_parts::amountBar(
        TranslationKeys::textRefundAmount(), QStringLiteral("refundItemsAmount"),
        [c] { return amountText(c->refundTotalAmount.value()); },
        [c](fw::Region& region) { region.watch(c->refundTotalAmount); });
    f.footerTop = [this, amountBar, hasLines](QWidget* parent) {
        QWidget* bar = amountBar(parent);
        // Set once by hand, since the subscription on the next line covers only later changes.
        bar->setVisible(hasLines->value());
        // The subscription holds a bare pointer to the bar. Keeping it in m_bindings ties it to
        // the view, whose own members are destroyed before QWidget's destructor deletes the child
        // widgets.
        m_bindings += hasLines->subscribe([bar](const bool& shown) { bar->setVisible(shown); });
        return bar;
    };
    // Continue takes the same flag as the amount bar, so the two appear and disappear together.
    f.primary = kit::FormAction{.text = TranslationKeys::textContinue(),
                                .name = QStringLiteral("refundItemsContinue"),
                                .run = [c] { c->proceedFromItemsStep(); },
                                .shown = hasLines};
    fill(std::move(f));
    // The bar follows whether there are lines to go on with.
    m_bindings += c->lineStates.subscribe([c, hasLines](const std::vector<RefundLineState>&) {
        // Worked out from both values instead of the argument, as either may change first. If
        // three lines arrive while isLoading is still true the flag stays false, and the end of
        // loading turns it true; with no lines it stays false after loading as well.
        hasLines->set(!c->isLoading.value() && !c->lineStates.value().empty());
    });
    m_bindings +=
        c->isLoading.subscribe([c, hasLines](bool) { hasLines->set(!c->isLoading.value() && !c->lineStates.value().empty()); });
}

// The index must lie within lineStates, as the loop in the constructor ensures; operator[] does
// not check it.
void RefundItemsS4View::lineCard(int index, QVBoxLayout* into, QWidget* holder)
{
    RefundWizardController* c = m_controller.get();
    // A copy, so the card is drawn from one state of the line even though its handlers later
    // change the original.
    const RefundLineState l = c->lineStates.value()[size_t(index)];
    const bool replacement = c->needsReplacement();
    const bool full = c->isFullRefund();
    const QString base = QStringLiteral("refundLine%1").arg(index);

    // A line taken part in stands out by its primary outline.
    QFrame* box = riCard::outlined(l.isActive(), holder);
    box->setObjectName(base + QStringLiteral("Card"));
    box->setProperty("active", l.isActive());
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(theme::space::l, theme::space::m, theme::space::l, theme::space::m);
    column->setSpacing(theme::space::s);

    auto* head = new QHBoxLayout;
    if (!replacement) {
        auto* include = new QCheckBox(box);
        include->setObjectName(base + QStringLiteral("Include"));
        // The state is set before the signal is connected; the other way round, drawing a selected
        // line would call toggleLine and change the lines in the middle of their own redraw.
        include->setChecked(l.selected);
        // In a full refund the box still shows whether the line is selected but cannot be changed.
        include->setEnabled(!full);
        QObject::connect(include, &QCheckBox::toggled, include, [c, index](bool on) { c->toggleLine(index, on); });
        head->addWidget(include);
    }
    QLabel* name = riCard::text(l.displayLabel(), theme::TextRole::BodyStrong, box);
    name->setObjectName(base + QStringLiteral("Name"));
    name->setWordWrap(true);
    head->addWidget(name, 1);
    QLabel* counted = riCard::text(QStringLiteral("x") + qtyText(l.refundQty) + QStringLiteral(" / ") + qtyText(l.orderedQty),
                                 theme::TextRole::Body, box);
    counted->setObjectName(base + QStringLiteral("Qty"));
    head->addWidget(counted);
    column->addLayout(head);

    if (replacement) {
        auto* actions = new QHBoxLayout;
        // The codes are what the controller receives and what the line's action is compared with,
        // so they stay untranslated; only the labels follow the language.
        for (const auto& [code, label] :
             std::vector<std::pair<QString, QString>>{{QStringLiteral("refund"), TranslationKeys::textLineActionRefund()},
                                                      {QStringLiteral("replace"), TranslationKeys::textLineActionReplace()},
                                                      {QStringLiteral("none"), TranslationKeys::textLineActionSkip()}}) {
            // Copied because code refers into a vector that ends with the loop, while the handler
            // is called much later.
            const QString chosen = code;
            actions->addWidget(chip(label, base + QStringLiteral("Action_") + code, l.action == code, box,
                                    [c, index, chosen] { c->setLineAction(index, chosen); }));
        }
        actions->addStretch(1);
        column->addLayout(actions);
    }

    // A line not taken part in ends here, with its name, its counts and the control that brings it
    // in, so it can still be chosen from the list.
    if (l.isActive()) {
        if (!full) {
            auto* qty = new QHBoxLayout;
            qty->addWidget(riCard::muted(QStringLiteral("Qty: "), theme::TextRole::Label, box));
            // The steppers send a finished quantity counted from this captured one: on a card
            // drawn at 2, minus sends 1 and plus sends 3. The plain result goes to setLineQty with
            // no limit applied on this side, and the redraw after a change gives the buttons their
            // new starting point.
            const Decimal q = l.refundQty;
            qty->addWidget(stepButton(QStringLiteral("\u2212"), base + QStringLiteral("Minus"), box,
                                      [c, index, q] { c->setLineQty(index, q - Decimal::fromInt(1)); }));
            qty->addWidget(riCard::text(qtyText(q), theme::TextRole::BodyStrong, box));
            qty->addWidget(stepButton(QStringLiteral("+"), base + QStringLiteral("Plus"), box,
                                      [c, index, q] { c->setLineQty(index, q + Decimal::fromInt(1)); }));
            qty->addStretch(1);
            column->addLayout(qty);
        }
        // Where the goods go is asked for any active line, also in a full refund, where the
        // quantity steppers are left out.
        auto* where = new QHBoxLayout;
        where->addWidget(riCard::muted(TranslationKeys::textDisposition() + QStringLiteral(": "), theme::TextRole::Label, box));
        // Each place the goods can go with its sign: a box, a bin, a fork.
        const std::vector<std::tuple<QString, QString, MaterialIcon>> places{
            {QStringLiteral("inventory"), TranslationKeys::textInventory(), MaterialIcon::inventory2},
            {QStringLiteral("waste"), TranslationKeys::textWaste(), MaterialIcon::deleteOutline},
            {QStringLiteral("split"), QStringLiteral("Split"), MaterialIcon(0xe0b6)}};
        for (const auto& [code, label, glyph] : places) {
            const QString chosen = code;
            // Used for both the chip and its icon, so the two cannot disagree about which place is
            // chosen.
            const bool on = l.disposition == code;
            QPushButton* place = chip(label, base + QStringLiteral("Disposition_") + code, on, box,
                                      [c, index, chosen] { c->setLineDisposition(index, chosen); });
            // The icon takes the height of the chip's font and so grows with the text. The pixmap
            // is made for the screen's pixel ratio, which keeps it sharp on dense displays.
            const int size = place->fontMetrics().height();
            place->setIcon(QIcon(materialicons::pixmap(glyph, size, on ? AppColors::primary() : AppColors::instance().shade900,
                                                       place->devicePixelRatioF())));
            place->setIconSize(QSize(size, size));
            where->addWidget(place);
        }
        where->addStretch(1);
        column->addLayout(where);
        // Only a split needs two quantities; with inventory or waste alone the whole returned
        // quantity has one destination.
        if (l.disposition == QLatin1String("split")) {
            auto* parts = new QHBoxLayout;
            // Both parts are shown as stored. Each stepper pair sends just its own new figure, and
            // nothing on the card checks that the two add up to the returned quantity or adjusts
            // the other part.
            const Decimal inv = l.inventoryQty;
            const Decimal waste = l.wasteQty;
            QLabel* invText = riCard::text(QStringLiteral("Inventory ") + qtyText(inv), theme::TextRole::Label, box);
            invText->setObjectName(base + QStringLiteral("InventoryQty"));
            parts->addWidget(invText);
            refund_parts::addQtySteps(parts, base + QStringLiteral("Inv"), inv, box,
                                      [c, index](Decimal q) { c->setLineInventoryQty(index, q); });
            parts->addSpacing(theme::space::l);
            QLabel* wasteText = riCard::text(QStringLiteral("Waste ") + qtyText(waste), theme::TextRole::Label, box);
            wasteText->setObjectName(base + QStringLiteral("WasteQty"));
            parts->addWidget(wasteText);
            refund_parts::addQtySteps(parts, base + QStringLiteral("Waste"), waste, box,
                                      [c, index](Decimal q) { c->setLineWasteQty(index, q); });
            parts->addStretch(1);
            column->addLayout(parts);
        }
        // A replaced line shows the quantity handed out anew; any other active line shows the
        // money for the quantity coming back, which amountOf works out from refundQty.
        QLabel* total =
            riCard::text(l.action == QLatin1String("replace") ? QStringLiteral("Replacement qty: ") + qtyText(l.refundQty)
                                                            : QStringLiteral("Total: ") + amountText(l.amountOf(l.refundQty)),
                       theme::TextRole::BodyStrong, box);
        total->setObjectName(base + QStringLiteral("Total"));
        total->setAlignment(Qt::AlignRight);
        column->addWidget(total);
    }
    // Reached for active and inactive lines alike, so the cards keep the order of lineStates and
    // their indexes match it.
    into->addWidget(box);
}

QWidget* RefundItemsS4View::page(const fw::RouteContext& ctx)
{
    // The view is made without a parent, so the caller takes charge of it; the wizard comes from
    // the route context, which lets this step go on with the refund already begun.
    return new RefundItemsS4View(refund_parts::handedWizard(ctx));
}
