#include "app/models/cart.h"

#include "app/base/json/json_fields.h"
#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "framework/clock.h"

#include <algorithm>
#include <limits>

#include <boost/describe/class.hpp>

using namespace jsonio;

// The members the map holds, in its order (the discount before loyalty is worked out on reading).
BOOST_DESCRIBE_STRUCT(Cart, (),
                      (productsList, dealsList, totalItemInCart, productsTotalAmount, cartGrandTotalAmount, deliveryCharges,
                       discount, percentageDiscount, discountType, promoCode, izTaxAppliedOnProducts, taxType,
                       taxCalculatedAmount, salesTaxOnCash, taxOnCardOrBankTransfer, serviceChargeAmount, loyaltyPointsToRedeem,
                       loyaltyDiscountAmount))

Cart Cart::empty()
{
    Cart c;
    c.promoCode = PromoCode::none();
    return c;
}

namespace {

// The promo code of a cart that names none: the empty code of this moment as its map reads back.
// Writing and reading that map costs more than the rest of a cart (its dates are written out as
// text and parsed again), and every cart read in one millisecond of the clock gets the same
// code, so each thread keeps the last one it made with the millisecond it was made for.
PromoCode noPromoCode(ReadStatus& status)
{
    struct Made {
        qint64 atMs = std::numeric_limits<qint64>::min();
        PromoCode code;
    };
    thread_local Made made;
    const qint64 now = fw::Clock::instance().now().toMSecsSinceEpoch();
    if (now == made.atMs)
        return made.code;
    ReadStatus own;
    PromoCode code = PromoCode::fromMap(PromoCode::none().toMap(), own);
    if (!own.ok())
        return PromoCode::fromMap(PromoCode::none().toMap(), status); // the failure as it is told
    made = {now, code};
    return code;
}

} // namespace

Cart Cart::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    Cart c;
    // The amounts below are texts of whole or decimal numbers, the products may hold items of
    // any kind and the promo code falls back to none: each is read by its own rule.
    readFields<StrictRules>(r, c,
                            Except<&Cart::productsList, &Cart::percentageDiscount, &Cart::promoCode, &Cart::taxCalculatedAmount,
                                   &Cart::salesTaxOnCash, &Cart::taxOnCardOrBankTransfer, &Cart::serviceChargeAmount,
                                   &Cart::loyaltyPointsToRedeem, &Cart::loyaltyDiscountAmount>{});
    if (const Array* list = r.optionalList("productsList")) {
        c.productsList.reserve(list->size());
        for (size_t i = 0; i < list->size() && status.ok(); ++i) {
            ReadStatus::Scope scope(status, "productsList", i);
            // An item that is not a map becomes the product read from an empty map.
            const Object* item = (*list)[i].if_object();
            c.productsList.push_back(Product::fromMap(item ? *item : Object(), status));
        }
    }
    c.percentageDiscount = r.decimalText("percentageDiscount");
    {
        ReadStatus::Scope scope(status, "promoCode");
        const Object* m = r.optionalMap("promoCode");
        c.promoCode = m ? PromoCode::fromMap(*m, status) : noPromoCode(status);
    }
    c.taxCalculatedAmount = r.wholeText("taxCalculatedAmount");
    c.salesTaxOnCash = r.decimalText("salesTaxOnCash");
    c.taxOnCardOrBankTransfer = r.decimalText("taxOnCardOrBankTransfer");
    // Service charge: its own key when above 0; 0 when the key is there; else the delivery
    // charge of older carts that kept it there. Such a cart has one charge, so it moves: read
    // as both it would be counted twice wherever the total is added up from the parts.
    const int64_t service = r.wholeText("serviceChargeAmount");
    if (service > 0) {
        c.serviceChargeAmount = service;
    } else if (r.has("serviceChargeAmount")) {
        c.serviceChargeAmount = 0;
    } else {
        c.serviceChargeAmount = std::max<int64_t>(c.deliveryCharges, 0);
        c.deliveryCharges = 0;
    }
    c.loyaltyPointsToRedeem = r.wholeText("loyaltyPointsToRedeem");
    c.loyaltyDiscountAmount = r.wholeText("loyaltyDiscountAmount");
    c.discountBeforeLoyalty = discountBeforeLoyaltyOf(c.discount, c.loyaltyDiscountAmount);
    return c;
}

int64_t Cart::discountBeforeLoyaltyOf(int64_t discount, int64_t loyaltyDiscount)
{
    return std::clamp<int64_t>(discount - std::max<int64_t>(loyaltyDiscount, 0), 0, 1 << 30);
}

Object Cart::toMap() const
{
    return writeFields(*this);
}

QString Cart::toString() const
{
    return DebugText("Cart")
        .add("productsList", debugList(productsList))
        .add("dealsList", debugList(dealsList))
        .add("totalItemInCart", totalItemInCart)
        .add("productsTotalAmount", productsTotalAmount)
        .add("cartGrandTotalAmount", cartGrandTotalAmount)
        .add("deliveryCharges", deliveryCharges)
        .add("discount", discount)
        .add("percentageDiscount", percentageDiscount.toString())
        .add("discountType", discountType)
        .add("promoCode", promoCode.toString())
        .add("izTaxAppliedOnProducts", izTaxAppliedOnProducts)
        .add("taxType", taxType)
        .add("taxCalculatedAmount", taxCalculatedAmount)
        .add("salesTaxOnCash", salesTaxOnCash.toString())
        .add("taxOnCardOrBankTransfer", taxOnCardOrBankTransfer.toString())
        .done();
}

Decimal Cart::getTax(const QString& paymentMethod)
{
    const Decimal unset = Decimal::fromInt(-1);
    if (taxOnCardOrBankTransfer == unset)
        taxOnCardOrBankTransfer = Decimal();
    if (salesTaxOnCash == unset)
        salesTaxOnCash = Decimal();
    if (paymentMethod == QLatin1String("CREDIT_CARD") || paymentMethod == QLatin1String("BANK_TRANSFER"))
        return taxOnCardOrBankTransfer;
    return salesTaxOnCash;
}
