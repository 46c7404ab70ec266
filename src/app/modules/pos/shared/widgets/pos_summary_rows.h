// The money rows of a sale's summary, one piece for the till's order panel and the phone's
// checkout: a label with its amount, the service charge with its Waive / Restore button, and the
// tax. Each reads the till's controller; the caller redraws the rows' sections on its changes.
#pragma once

#include "framework/rx.h"
#include "framework/subscription.h"

#include <QtCore/QString>

#include <memory>

class PointOfSaleSelectItemsListingWebController;
namespace kitcards {
class CardText;
}
class QVBoxLayout;
class QWidget;

namespace pos_summary {

struct AmountLook {
    bool strong = false;    // the total, in a larger and stronger type
    bool keepWhole = false; // the amount never narrower than its text: a cramped row wraps its label
};

// An amount never narrower than its whole text, so a cramped row wraps its label, not the amount.
void keepWhole(kitcards::CardText* amount);
// A label on the left and its amount right-aligned (the amount named `name`), with `middle`
// between them.
QWidget* moneyRow(const QString& label, const QString& value, const QString& name, AmountLook look = {},
                  QWidget* middle = nullptr);
// A money row added to `layout` whose amount follows `value`.
void followMoneyRow(QVBoxLayout* layout, fw::SubscriptionBag& watch, const QString& label, const fw::Rx<QString>& value,
                    const QString& name, AmountLook look = {});
// The service charge (Rs. 0 while waived) with Waive or Restore when the till offers it; nothing
// when it shows neither.
void fillServiceCharge(QVBoxLayout* box, const std::shared_ptr<PointOfSaleSelectItemsListingWebController>& controller,
                       AmountLook look = {});
// The tax row, when the business taxes its products.
void fillTax(QVBoxLayout* box, const PointOfSaleSelectItemsListingWebController& controller, AmountLook look = {});

} // namespace pos_summary
