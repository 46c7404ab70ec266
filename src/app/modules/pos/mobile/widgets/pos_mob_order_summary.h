// PosMobOrderSummary: the bordered order summary in the middle of the phone's checkout: a row for
// each thing the sale sells (its picture, name, options, quantity, unit price with options and its
// tax, promo and stock pills), "Sub Total", the discount choice ("None", "Discount %", "Fixed
// Price", "Promo Code", one under the other, with the chosen one's field), and the money rows down
// to "Total". It keeps nothing and prices nothing: the till's controller works the sale out and
// this box shows what it says, redrawing a part when the values it shows change.
//
// Object names: "posMobOrderSummary"; each row "orderLine_<line id>" (a line sold as several
// variants "orderLine_<line id>_<variant id>") with "lineName", "lineQuantity" ("Qty: 2") and
// "lineUnitPrice"; the options "discountOption1" … "discountOption4"; the fields
// "<screen>percentageDiscountField", "<screen>fixedDiscountField", "<screen>promoCodeField";
// "applyPromoButton", "selectPromoFromList"; the money rows "subTotalText", "discountText",
// "deliveryChargesText", "serviceChargeText", "taxAmountText", "totalText".
#pragma once

#include "app/custom_widgets/cards/card_parts.h"
#include "framework/subscription.h"

#include <memory>

class PointOfSaleSelectItemsListingWebController;
class PosMobSection;
class QVBoxLayout;

class PosMobOrderSummary : public kitcards::ThemedCard {
public:
    PosMobOrderSummary(std::shared_ptr<PointOfSaleSelectItemsListingWebController> controller, const QString& screenTag,
                       QWidget* parent = nullptr);
    ~PosMobOrderSummary() override;

private:
    void fillLines(QVBoxLayout* box);
    void fillDiscountChoice(QVBoxLayout* box);

    std::shared_ptr<PointOfSaleSelectItemsListingWebController> m_controller;
    QString m_screenTag;
    fw::SubscriptionBag m_watch;
};
