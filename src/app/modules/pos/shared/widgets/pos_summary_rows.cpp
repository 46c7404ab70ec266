/*
 * Builds summary rows with a label on the left and an amount on the right. moneyRow makes the row
 * for all the other builders. followMoneyRow also keeps the amount current through a subscription,
 * while fillServiceCharge and fillTax read the controller once and have to be run again to show a
 * change.
 */
#include "app/base/number_format.h"
#include "app/modules/pos/shared/widgets/pos_summary_rows.h"

#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/controls/themed_looks.h"
#include "app/modules/pos/item_listings/controllers/point_of_sale_select_items_listing_web_controller.h"
#include "app/modules/pos/shared/widgets/pos_widget_parts.h"
#include "app/theme/custom_font_style.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace pos_summary {

// The minimum width is measured from the current text, so this has to run again after each
// setText. A small scaled margin is added: a text 60 wide with a margin of 4 gets at least 64.
void keepWhole(kitcards::CardText* amount)
{
    amount->setWordWrap(false);
    amount->setMinimumWidth(amount->fontMetrics().horizontalAdvance(amount->text()) + int(customSizeScaler(4)));
}

QWidget* moneyRow(const QString& label, const QString& value, const QString& name, AmountLook look, QWidget* middle)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    const qreal size = look.strong ? 16 : 13;
    layout->addWidget(new kitcards::CardText(label, size, look.strong ? 700 : 400,
                                             look.strong ? pos_ui::kStrongText : pos_ui::kMutedText,
                                             kitcards::CardText::Lines::Wrap));
    // `middle` is optional; when given, it sits beside the label and the row takes ownership of
    // it.
    if (middle)
        layout->addWidget(middle);
    layout->addStretch(1);
    auto* shown =
        new kitcards::CardText(value, size, look.strong ? 700 : 600, pos_ui::kStrongText, kitcards::CardText::Lines::Wrap);
    shown->setObjectName(name);
    shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (look.keepWhole)
        keepWhole(shown);
    layout->addWidget(shown);
    return row;
}

// The amount label is found again by `name`, the object name moneyRow gives it. The subscription
// holds a plain pointer to that label, so `watch` has to be emptied no later than the row is
// deleted.
void followMoneyRow(QVBoxLayout* layout, fw::SubscriptionBag& watch, const QString& label, const fw::Rx<QString>& value,
                    const QString& name, AmountLook look)
{
    QWidget* row = moneyRow(label, value.value(), name, look);
    auto* shown = row->findChild<kitcards::CardText*>(name);
    watch += value.subscribe([shown, whole = look.keepWhole](const QString& now) {
        shown->setText(now);
        if (whole)
            keepWhole(shown);
    });
    layout->addWidget(row);
}

void fillServiceCharge(QVBoxLayout* box, const std::shared_ptr<PointOfSaleSelectItemsListingWebController>& controller,
                       AmountLook look)
{
    const PointOfSaleSelectItemsListingWebController& c = *controller;
    const bool button = c.showServiceChargeWaiveButton.value();
    // The row is left out only when both flags are off. With the button flag alone it is still
    // drawn, which keeps "Restore" within reach.
    if (!c.showServiceChargeRow.value() && !button)
        return;
    const bool waived = c.serviceChargeWaived.value();
    QToolButton* waive = nullptr;
    if (button) {
        waive = new QToolButton;
        waive->setObjectName(QStringLiteral("serviceChargeWaiveButton"));
        waive->setText(waived ? QStringLiteral("Restore") : QStringLiteral("Waive"));
        waive->setAutoRaise(true);
        waive->setCursor(Qt::PointingHandCursor);
        kitlooks::linkButton(waive);
        // The handler shares ownership of the controller, so the controller lives at least as long
        // as the button.
        QObject::connect(waive, &QToolButton::clicked, waive, [controller] { controller->toggleServiceChargeWaived(); });
    }
    // A waived charge shows as zero with the currency, whatever serviceChargeText holds. A null
    // `waive` leaves the row without a button.
    box->addWidget(moneyRow(c.serviceChargeLabel.value(), waived ? number_format::withCurrency(QStringLiteral("0")) : c.serviceChargeText.value(),
                            QStringLiteral("serviceChargeText"), look, waive));
}

// Adds nothing to the box when tax is not applied on products, so no zero row appears.
void fillTax(QVBoxLayout* box, const PointOfSaleSelectItemsListingWebController& c, AmountLook look)
{
    if (c.isTaxAppliedOnProducts)
        box->addWidget(moneyRow(c.taxLabel.value(), c.taxAmountText.value(), QStringLiteral("taxAmountText"), look));
}

} // namespace pos_summary
