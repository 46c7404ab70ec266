// The business form's Other tab: tax, inventory, the point of sale, the service charge and
// the business's visibility; its tax, service charge and point-of-sale sections serve the
// platform team's settings panel too.
#include "app/modules/business_onboarding/shared/widgets/business_onboarding_widgets_parts.h"

#include "app/core/constants/translation_keys.h"
#include "app/custom_widgets/controls/button_tabs.h"
#include "app/custom_widgets/toasts/snack_bar_helper.h"
#include "framework/region.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QVBoxLayout>

namespace onboardingui {

// Builds the tax type radios and the cash and bank rate fields. A `stackedSideCap` of zero or less
// gives the plain field pair; a positive value also limits how wide each rate may grow.
QWidget* onbTaxRates(const std::shared_ptr<Controller>& c, int stackedSideCap)
{
    // Callbacks kept inside the widgets hold the controller weakly, so the widgets do not keep it
    // alive. Each one locks first and does nothing once the controller is gone.
    std::weak_ptr<Controller> weak = c;
    auto* box = new QWidget;
    auto* column = onbColumn(box, 8);
    column->addWidget(kit::formCaption(QStringLiteral("Tax type")));
    auto* kinds = new fw::Region([weak](QVBoxLayout* layout) {
        auto ctl = weak.lock();
        if (!ctl)
            return;
        layout->addWidget(onbRadioGroup(QStringLiteral("taxType"),
                                        {TranslationKeys::textLabelSaleTax(), TranslationKeys::textLabelSaleVat()},
                                        ctl->selectedSalesTypeIndex.value(), 28, [weak](int index) {
                                            if (auto alive = weak.lock())
                                                alive->onChangeTaxType(index);
                                        }));
    });
    // The radio group takes its selected index as a plain number, so it is built anew when the tax
    // type changes. The rate fields sit outside the region and are left in place.
    kinds->watch(c->selectedSalesTypeIndex);
    column->addWidget(kinds);
    if (stackedSideCap <= 0) {
        // The cap of 660 applies to the pair as a whole, while 560 is the width below which its
        // two halves stack.
        column->addWidget(
            kit::formRowWidget(onbCapped(onbPair(onbFieldRow(c->taxOnCashField), onbFieldRow(c->taxOnBankField), 560), 660)));
        return box;
    }
    // Each rate holds at most `stackedSideCap` wide: one under the other below 560, beside each
    // other (well under it) within the 660 of the pair.
    const auto side = [stackedSideCap](const BusinessFieldPtr& field, const QString& name) {
        QWidget* shown = onbField(field);
        shown->setObjectName(name);
        // The cap sits on the widget itself rather than on its row, so it holds both stacked and
        // side by side. Qt takes pixels here, hence the scaling; 560 and 660 go to the form rows
        // unscaled.
        shown->setMaximumWidth(onbPx(stackedSideCap));
        return onbPart(shown);
    };
    column->addWidget(kit::formRowWidget(onbCapped(
        onbPair(side(c->taxOnCashField, QStringLiteral("taxOnCashSide")), side(c->taxOnBankField, QStringLiteral("taxOnBankSide")),
                560),
        660)));
    return box;
}

// Builds the service charge switch with its details below. `hideHeading` leaves out the divider
// and title for a caller whose own card already shows them, as `otherTab` does.
QWidget* onbServiceCharge(const std::shared_ptr<Controller>& c, bool hideHeading)
{
    std::weak_ptr<Controller> weak = c;
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("serviceChargeSection"));
    auto* column = onbColumn(box, 8);
    if (!hideHeading) {
        auto* divider = new kitcards::ThemedCard({.fill = kit::formBorder()});
        divider->setObjectName(QStringLiteral("serviceChargeDivider"));
        divider->setFixedHeight(1);
        column->addWidget(divider);
        column->addWidget(onbText(QStringLiteral("Service Charge (POS)"), 15, 700, kit::formInk()));
    }
    // The tile follows `scEnabled` through its own subscription, and the details block below
    // follows the same value, so both react to a change made anywhere in the controller.
    column->addWidget(onbSwitch(QStringLiteral("serviceChargeSwitch"), QStringLiteral("Enable service charge"),
                                QStringLiteral("Automatically add a charge to POS orders."), c->scEnabled, [weak](bool value) {
                                    if (auto alive = weak.lock())
                                        alive->onScEnabledChanged(!value);
                                }));
    // Kept built while hidden, so typed texts survive switching off and on.
    auto* details = new QWidget;
    details->setObjectName(QStringLiteral("serviceChargeDetails"));
    auto* dc = onbColumn(details, 6);
    // The captions stand apart from their inputs, so a narrow input does not wrap its caption.
    dc->addWidget(kit::formCaption(QStringLiteral("Display name on POS receipt"), true));
    dc->addWidget(kit::formRowWidget(onbCapped(onbFieldRow(c->scNameField), 360)));
    dc->addWidget(kit::formCaption(QStringLiteral("Charge type")));
    // Only the radio row lives in the region. The name and rate inputs are added to the column
    // outside it, so picking another charge type does not rebuild them.
    auto* types = new fw::Region([weak](QVBoxLayout* layout) {
        auto ctl = weak.lock();
        if (!ctl)
            return;
        const QStringList labels{QStringLiteral("% Percentage"), QStringLiteral("Fixed PKR")};
        layout->addWidget(
            onbRadioGroup(QStringLiteral("serviceChargeType"), labels, ctl->scTypeIndex.value(), 16, [weak](int index) {
                if (auto alive = weak.lock())
                    alive->onScTypeChanged(index);
            }));
    });
    // Without this watch the mark would stay on the old option, since the group does not move its
    // mark on a pick.
    types->watch(c->scTypeIndex);
    dc->addWidget(types);
    dc->addWidget(kit::formCaption(QStringLiteral("Rate (% for percentage, PKR for fixed)"), true));
    dc->addWidget(kit::formRowWidget(onbCapped(onbFieldRow(c->scRateField), 220)));
    dc->addWidget(kit::formCaption(QStringLiteral("Applies to")));
    auto* applies = new fw::Region([weak](QVBoxLayout* layout) {
        auto ctl = weak.lock();
        if (!ctl)
            return;
        layout->addWidget(
            onbRadioGroup(QStringLiteral("serviceChargeAppliesTo"),
                          {QStringLiteral("All orders"), QStringLiteral("Dine-in only"), QStringLiteral("Takeaway only")},
                          ctl->scAppliesToIndex.value(), 16, [weak](int index) {
                              if (auto alive = weak.lock())
                                  alive->onScAppliesToChanged(index);
                          }));
    });
    // Each radio row watches just its own index, so a change of charge type leaves this one
    // untouched, and the other way round.
    applies->watch(c->scAppliesToIndex);
    dc->addWidget(applies);
    dc->addWidget(onbSwitch(QStringLiteral("serviceChargeWaivable"), QStringLiteral("Allow cashier to waive"),
                            QStringLiteral("Cashiers can remove service charge on individual orders."), c->scIsWaivable,
                            [weak](bool value) {
                                if (auto alive = weak.lock())
                                    alive->onScIsWaivableChanged(!value);
                            }));
    // Sets the visibility from the current value as well, so a form opened with the charge off
    // starts with the details hidden.
    onbShownWhile(details, c->scEnabled);
    column->addWidget(details);
    return box;
}

// Builds the switches for the three order types and the table rule. The order type switches share
// one guard that keeps at least one of them on.
QWidget* onbPosSettings(const std::shared_ptr<Controller>& c)
{
    std::weak_ptr<Controller> weak = c;
    auto* box = new QWidget;
    auto* column = onbColumn(box, 8);
    column->addWidget(kit::formCaption(QStringLiteral("Which order types appear at the point of sale?")));
    // A change that would leave no order type is refused before it reaches the form.
    const auto guarded = [weak](int which, bool value) {
        auto alive = weak.lock();
        if (!alive)
            return;
        // The order of the flags matches the `which` numbers the switches pass: 0 dine in, 1 take
        // away, 2 delivery.
        bool flags[3] = {alive->posDineIn.value(), alive->posTakeAway.value(), alive->posDelivery.value()};
        flags[which] = value;
        // The check runs on the state as it would be after the change. With only dine in on,
        // switching it off turns true, false, false into three falses, so the toast shows and the
        // controller is not called. With delivery also on, the same change passes.
        if (!flags[0] && !flags[1] && !flags[2]) {
            SnackBarHelper::error(QStringLiteral("At least one POS order type must stay enabled."));
            return;
        }
        if (which == 0)
            alive->onPosDineInChanged(value);
        else if (which == 1)
            alive->onPosTakeAwayChanged(value);
        else
            alive->onPosDeliveryChanged(value);
    };
    // Each switch copies the guard into its callback, because the local goes out of scope when
    // this function returns.
    column->addWidget(onbSwitch(QStringLiteral("posDineIn"), QStringLiteral("Dine in"),
                                QStringLiteral("In-store / table service orders at POS."), c->posDineIn,
                                [guarded](bool v) { guarded(0, v); }));
    column->addWidget(onbSwitch(QStringLiteral("posTakeAway"), QStringLiteral("Take away"),
                                QStringLiteral("Customer picks up the order from the store."), c->posTakeAway,
                                [guarded](bool v) { guarded(1, v); }));
    column->addWidget(onbSwitch(QStringLiteral("posDelivery"), QStringLiteral("Delivery"),
                                QStringLiteral("Home delivery orders with shipping address at POS."), c->posDelivery,
                                [guarded](bool v) { guarded(2, v); }));
    // This switch calls the controller directly, without the guard, since it does not count as an
    // order type.
    auto* table = onbSwitch(QStringLiteral("posTableMandatory"), QStringLiteral("Table selection is mandatory"),
                            QStringLiteral("Cashiers must pick a table before checkout for dine-in orders."),
                            c->posTableSelectionMandatory, [weak](bool v) {
                                if (auto alive = weak.lock())
                                    alive->onPosTableSelectionMandatoryChanged(v);
                            });
    // The table rule concerns dine-in orders, so its switch shows only while they are on. Hiding
    // changes the visibility alone; the stored choice stays as it was.
    onbShownWhile(table, c->posDineIn);
    column->addWidget(table);
    return box;
}

namespace {

// A label's position is its profile index, 0 for off up to 4, and the descriptions follow the same
// order. Adding or moving an entry means changing both lists together with the clamps in
// `onbInventory`.
const QStringList& onbProfileLabels()
{
    static const QStringList labels{QStringLiteral("Off"), QStringLiteral("Basic"), QStringLiteral("Standard"),
                                    QStringLiteral("Professional"), QStringLiteral("Enterprise")};
    return labels;
}
const QStringList& onbProfileDescriptions()
{
    static const QStringList texts{QStringLiteral("Inventory tracking disabled."),
                                   QStringLiteral("Qty, purchase cost, supplier — ideal for small restaurants."),
                                   QStringLiteral("Basic + expiry, invoice #, wastage, and staff tracking."),
                                   QStringLiteral("Standard + batch/lot, stock take, approvals."),
                                   QStringLiteral("Full purchase control: PO, transfers, audit trail.")};
    return texts;
}

// Builds the stock tracking switch and, while a profile is chosen, the level tabs and the alert
// switch. The profile index drives it all: 0 means off, 1 to 4 are the levels.
QWidget* onbInventory(const std::shared_ptr<Controller>& c)
{
    std::weak_ptr<Controller> weak = c;
    auto* box = new fw::Region([weak](QVBoxLayout* layout) {
        auto ctl = weak.lock();
        if (!ctl)
            return;
        layout->setSpacing(onbPx(8));
        // Keeps the lookups in the two five-entry lists within range: a stored 7 is shown as 4,
        // and a negative value as 0, which counts as off.
        const int index = std::clamp(ctl->inventoryProfileIndex.value(), 0, 4);
        const bool on = index != 0;
        // The subtitle is composed for the current profile. Index 2, for instance, joins
        // "Standard" and its description with a dash.
        layout->addWidget(onbSwitch(QStringLiteral("inventorySwitch"), QStringLiteral("Enable stock tracking"),
                                    on ? onbProfileLabels().at(index) + QStringLiteral(" — ") + onbProfileDescriptions().at(index)
                                       : QStringLiteral("Stock tracking disabled."),
                                    ctl->inventoryEnabled, [weak, index](bool value) {
                                        if (auto alive = weak.lock())
                                            alive->onInventoryProfileChanged(value ? (index != 0 ? index : 1) : 0);
                                    }));
        // While tracking is off the region ends here, so the tabs and the alert switch do not
        // exist rather than being hidden.
        if (!on)
            return;
        layout->addWidget(kit::formCaption(QStringLiteral("Inventory level")));
        // The tabs leave out "Off", so they run one behind the profile index: profile 3 selects
        // tab 2, and a pick of tab 2 sends 3 back.
        auto* levels = new DetailCustomButtonTabs(onbProfileLabels().mid(1), std::clamp(index - 1, 0, 3), [weak](int tab) {
            if (auto alive = weak.lock())
                if (alive->inventoryProfileIndex.value() != tab + 1)
                    alive->onInventoryProfileChanged(tab + 1);
        }, false);
        levels->setObjectName(QStringLiteral("inventoryLevel"));
        layout->addWidget(levels);
        layout->addWidget(onbText(onbProfileDescriptions().at(index), 12, 400, kit::formMutedInk()));
        layout->addWidget(
            onbSwitch(QStringLiteral("lowStockAlerts"), QStringLiteral("Low stock dashboard alerts"),
                      QStringLiteral("Show low and out-of-stock warnings on admin, manager, and cashier dashboards."),
                      ctl->lowInventoryStockMessage, [weak](bool value) {
                          if (auto alive = weak.lock())
                              alive->onChangeLowInventoryStockMessage(value);
                      }));
    });
    // Only the profile index rebuilds the box. The two switches inside follow their own values
    // through the subscriptions `onbSwitch` makes.
    box->watch(c->inventoryProfileIndex);
    return box;
}

// Cards flow two to a row from 640 wide, else one under the other.
class OnboardingFeatureGrid : public QWidget {
public:
    // The cards arrive as bare pointers; adding them to the layout makes them children of this
    // grid, which then owns them.
    explicit OnboardingFeatureGrid(std::vector<QWidget*> cards) : m_cards(std::move(cards))
    {
        m_grid = new QGridLayout(this);
        m_grid->setContentsMargins(0, 0, 0, 0);
        m_grid->setSpacing(onbPx(12));
        // Places the cards at once, before any resize event, so they have a parent and a cell from
        // the start.
        place(2);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // The column count does not exceed the number of cards, so a single card fills the whole
        // row. The lower bound of 1 holds even for an empty list and keeps `place` from dividing
        // by zero.
        place(width() >= 640 ? std::clamp<int>(int(m_cards.size()), 1, 2) : 1);
    }

private:
    void place(int columns)
    {
        // Resize events come often while a window is dragged; the layout is touched only when the
        // column count really changes. The initial 0 lets the first call through.
        if (columns == m_columns)
            return;
        m_columns = columns;
        // The cards leave their old cells before any is added again, so none is in the layout
        // twice. Removal does not delete a card or change its parent.
        for (QWidget* card : m_cards)
            m_grid->removeWidget(card);
        // Cells fill row by row: with two columns, the third card (i = 2) lands in row 1, column
        // 0; with one column it lands in row 2.
        for (size_t i = 0; i < m_cards.size(); ++i)
            m_grid->addWidget(m_cards[i], int(i) / columns, int(i) % columns);
        // Both columns are set each time, because a stretch left on column 1 would still claim
        // half the width after the switch to one column.
        for (int col = 0; col < 2; ++col)
            m_grid->setColumnStretch(col, col < columns ? 1 : 0);
    }
    std::vector<QWidget*> m_cards;
    QGridLayout* m_grid;
    // The count last laid out, with 0 meaning that nothing has been placed yet.
    int m_columns = 0;
};

} // namespace

// Assembles the tab from feature cards and the section builders above. The form is put together
// once; later changes reach it through the regions and subscriptions inside the parts.
QWidget* otherTab(const std::shared_ptr<Controller>& c)
{
    std::weak_ptr<Controller> weak = c;
    std::vector<QWidget*> features{featureCard(QStringLiteral("featureActive"), kIconCheck, QStringLiteral("Active"),
                                               QStringLiteral("Business is live for staff and linked accounts."), c->isActive,
                                               [weak](bool v) {
                                                   if (auto alive = weak.lock())
                                                       alive->setActive(v);
                                               }),
                                   featureCard(QStringLiteral("featureLoyalty"), kIconLoyalty, QStringLiteral("Loyalty program"),
                                               QStringLiteral("Reward repeat customers with points or perks."),
                                               c->loyaltyProgramEnabled, [weak](bool v) {
                                                   if (auto alive = weak.lock())
                                                       alive->setLoyaltyProgramEnabled(v);
                                               })};
    // The permission is read once, while the tab is built, so a later change does not add or
    // remove the card. With it there are three cards, two in the first row and one below on a wide
    // tab; without it, two.
    if (c->canEditBooleanSettings())
        features.push_back(featureCard(QStringLiteral("featureCreditBook"), kIconBook, QStringLiteral("Credit book"),
                                       QStringLiteral("Track partial POS payments and customer balances."), c->creditBookEnabled,
                                       [weak](bool v) {
                                           if (auto alive = weak.lock())
                                               alive->setCreditBookEnabled(v);
                                       }));
    std::vector<kit::FormSection> sections;
    // The grid is built first and then wrapped by `onbPart`, which turns a finished widget into a
    // form row.
    sections.push_back(onbSection(QStringLiteral("visibilityCard"), kIconVisibility, QStringLiteral("Visibility & sales"),
                                  QStringLiteral("Control how this business appears and sells across channels."),
                                  {onbPart(new OnboardingFeatureGrid(features))}));
    sections.push_back(onbSection(QStringLiteral("taxCard"), kIconPercent, QStringLiteral("Tax configuration"),
                                  QStringLiteral("Sales tax or VAT rates for cash and card payments."),
                                  {onbPart(onbTaxRates(c))}));
    sections.push_back(onbSection(QStringLiteral("inventoryCard"), kIconInventory, QStringLiteral("Inventory system"),
                                  QStringLiteral("Track stock levels and choose how purchase orders are managed."),
                                  {onbPart(onbInventory(c))}));
    sections.push_back(onbSection(QStringLiteral("posCard"), kIconMenu, QStringLiteral("POS order types"),
                                  QStringLiteral("Choose which order types cashiers see at the point of sale."),
                                  {onbPart(onbPosSettings(c))}));
    // Passes true to hide the built-in heading, as the section already carries the same title.
    sections.push_back(onbSection(QStringLiteral("serviceChargeCard"), kIconPos, QStringLiteral("Service charge (POS)"),
                                  QStringLiteral("Optional charge added automatically at the point of sale."),
                                  {onbPart(onbServiceCharge(c, true))}));
    return onbTab(QStringLiteral("onboardingOther"), std::move(sections));
}

} // namespace onboardingui
