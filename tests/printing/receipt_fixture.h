// One order that exercises every rule of the printed documents: options charged on a product, a
// product sold in its second variant only, a line added after placing, a deal with a chosen item,
// removed lines, a partial payment, delivery, service charge and tax.
#pragma once

#include "app/core/utils/pos_cart_calculations.h"
#include "app/models/order.h"

#include <boost/json.hpp>

namespace receipttest {

// Quantity and selection are set independently, so an option can be selected with quantity 0 or
// carry a quantity while unselected; the order below uses both.
inline OptionItem option(const QString& name, int64_t price, int64_t qty, bool selected = true)
{
    OptionItem item;
    item.name = name;
    item.price = price;
    item.quantity = qty;
    item.isSelected = selected;
    return item;
}

inline Product product(const QString& name, int64_t price, int64_t qty)
{
    Product p;
    // The id is derived from the name, "Burger" giving "burger", so two products of the same name
    // would share an id.
    p.id = name.toLower();
    p.productName = name;
    p.sellingPrice = price;
    p.selectedQuantity.set(qty);
    return p;
}

inline CombinedVariant variant(const QString& title, int64_t price, int64_t qty)
{
    CombinedVariant v;
    v.combinedTitle = title;
    v.price = price;
    v.selectedQuantity.set(qty);
    return v;
}

// Rate -1 is a rate never set; the receipts print it as 0.
inline Order order(int64_t serialNo, const QString& taxRate)
{
    Order o;
    o.id = QStringLiteral("ord-1");
    o.serialNo = serialNo;
    o.createdDate = QDateTime(QDate(2026, 3, 5), QTime(9, 5, 7), Qt::UTC);
    o.orderType = QStringLiteral("OFFLINE");
    o.deliveryType = QStringLiteral("HOME_DELIVERY");
    o.paymentMethod = QStringLiteral("CASH");
    o.paymentType = QStringLiteral("PARTIAL");
    // Goes with the PARTIAL payment type: 500 is less than the grand total, which leaves a
    // remainder to pay.
    o.settlementAmount = 500;
    o.senderInfo.name = QStringLiteral("Saffron House");
    o.senderInfo.address = QStringLiteral("12 Mall Road, Lahore");
    o.senderInfo.phoneNo = QStringLiteral("+92 300 1234567");
    o.receiverInfo.name = QStringLiteral("Ayesha");

    Product burger = product(QStringLiteral("Burger"), 400, 2);
    OptionGroup extras;
    extras.options = {option(QStringLiteral("Cheese"), 50, 0), option(QStringLiteral("Extra patty"), 120, 2),
                      option(QStringLiteral("Onion"), 30, 1, false)};
    burger.selectedOptionGroups = {extras};
    Product tea = product(QStringLiteral("Tea"), 0, 0);
    // The product itself has price 0 and quantity 0, so what is sold comes from the variants
    // alone: Small has quantity 0 and Large has 2 at 150, which is 300.
    tea.variations.combinedVariants = {variant(QStringLiteral("Tea(Small)"), 100, 0),
                                       variant(QStringLiteral("Tea(Large)"), 150, 2)};
    Product fries = product(QStringLiteral("Fries"), 250, 3);
    fries.orderModificationTag = QStringLiteral("added");
    o.cart.productsList = {burger, tea, fries};

    Deal deal;
    deal.name = QStringLiteral("Family Deal");
    deal.sellingPrice = 1200;
    deal.selectedQuantity.set(1);
    Product coke = product(QStringLiteral("Coke"), 0, 2);
    coke.isSelected = true;
    Product water = product(QStringLiteral("Water"), 0, 1);
    // Only Coke is marked as selected; Water keeps the unselected state although its quantity is
    // 1.
    deal.optionalProductsInfo = {OptionalProductInfo{{coke, water}}};
    o.cart.dealsList = {deal};

    // Removed lines belong to the order and not to its cart, so the subtotal computed from the
    // cart below does not see them.
    o.removedLines = {jsonio::JsonMap(boost::json::object{{"name", "Salad"}, {"removedQty", 2}}),
                      jsonio::JsonMap(boost::json::object{{"name", "Soup"}, {"removedQty", 1}})};

    Cart& cart = o.cart;
    // Needs the product and deal lists filled in first, since both the products and the cart are
    // handed to the calculation.
    cart.productsTotalAmount = PosCartCalculations::productsSubtotal(cart.productsList, cart);
    cart.discountType = QStringLiteral("FIXED");
    cart.discount = 200;
    cart.deliveryCharges = 150;
    cart.serviceChargeAmount = 50;
    cart.taxCalculatedAmount = 120;
    // Text that does not parse as a number falls back to a default Decimal instead of failing.
    cart.salesTaxOnCash = Decimal::parse(taxRate).value_or(Decimal());
    // Repeats the literals set above, so a change to one of them must be made here too. Together
    // they add 120 to the subtotal: -200 + 150 + 50 + 120.
    cart.cartGrandTotalAmount = cart.productsTotalAmount - 200 + 150 + 50 + 120;
    return o;
}

} // namespace receipttest
