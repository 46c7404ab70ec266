/*
 * Checks three business rules on in-memory models: which fields a super-admin edit may change on a
 * stored business, when tax counts as applied, and how a cart's discount is printed. The tests
 * build their models from empty ones, set the fields a rule reads and compare the result, without
 * setting up storage, network or a session. Rates are compared as decimals, and fractions are
 * parsed from text, so 7.5 or 0.5 never passes through a binary floating-point number.
 */
#include "app/core/utils/app_utils.h"
#include "app/base/decimal.h"
#include "app/core/utils/status_utils.h"
#include "app/models/business.h"
#include "app/models/cart.h"

#include <gtest/gtest.h>

TEST(BusinessRules, SuperAdminEditKeepsStatusAndVisibility)
{
    Business stored = Business::empty(BusinessConfigDefaults::builtIn());
    stored.id = QStringLiteral("b1");
    stored.status = QStringLiteral("01");
    stored.isPopular = true;
    stored.name = QStringLiteral("Old");
    stored.creditBookEnabled = true;

    Business edited = stored.clone(BusinessConfigDefaults::builtIn());
    // The edit differs from the stored record in both groups of fields. Status, popularity and
    // credit book must come back from the stored side, the fields after them from the edited side;
    // with equal values the checks could not tell which side won.
    edited.status = QStringLiteral("02");
    edited.isPopular = false;
    edited.creditBookEnabled = false;
    edited.name = QStringLiteral("New name");
    edited.salesTaxOnCash = Decimal::fromInt(16);
    edited.taxOnCardOrBankTransfer = *Decimal::parse("7.5");
    edited.categoryIds = {QStringLiteral("c1")};
    edited.loyaltyProgramEnabled = true;

    Business merged = BusinessEditPolicy::mergeSuperAdminUpdate(stored, edited);
    EXPECT_EQ(merged.status, QStringLiteral("01"));
    EXPECT_TRUE(merged.isPopular);
    EXPECT_TRUE(merged.creditBookEnabled);
    EXPECT_EQ(merged.name, QStringLiteral("New name"));
    EXPECT_EQ(merged.salesTaxOnCash, Decimal::fromInt(16));
    EXPECT_EQ(merged.taxOnCardOrBankTransfer, *Decimal::parse("7.5"));
    EXPECT_EQ(merged.categoryIds, QStringList{QStringLiteral("c1")});
    EXPECT_TRUE(merged.loyaltyProgramEnabled);
    // The merge is a copy: changing it leaves both inputs alone.
    merged.categoryIds.append(QStringLiteral("c2"));
    EXPECT_EQ(edited.categoryIds.size(), 1);
}

TEST(BusinessRules, TaxSettings)
{
    Business b = Business::empty(BusinessConfigDefaults::builtIn());
    // Type "S" with a card rate of 5 turns the product flag on, even though the cash rate is a
    // default decimal.
    BusinessTaxUtil::applyToBusiness(b, QStringLiteral("S"), Decimal(), Decimal::fromInt(5));
    EXPECT_TRUE(b.izTaxAppliedOnProducts);
    EXPECT_EQ(b.taxType, QStringLiteral("S"));
    EXPECT_EQ(b.taxOnCardOrBankTransfer, Decimal::fromInt(5));
    // An empty type with two default rates takes the flag off again, which gives the checks below
    // a business without tax.
    BusinessTaxUtil::applyToBusiness(b, QString(), Decimal(), Decimal());
    EXPECT_FALSE(b.izTaxAppliedOnProducts);
    EXPECT_FALSE(BusinessTaxUtil::isTaxAppliedForBusiness(b));
    // The flag and the rates count separately: the flag alone is enough, and once it is off a cash
    // rate of 0.5 is enough too.
    b.izTaxAppliedOnProducts = true;
    EXPECT_TRUE(BusinessTaxUtil::isTaxAppliedForBusiness(b));
    b.izTaxAppliedOnProducts = false;
    b.salesTaxOnCash = *Decimal::parse("0.5");
    EXPECT_TRUE(BusinessTaxUtil::isTaxAppliedForBusiness(b));
}

TEST(BusinessRules, DiscountLabelOfACart)
{
    struct Case {
        const char* name;
        const char* type;
        const char* percentage;
        const char* promoType;
        bool prefix;
        const char* expected;
    };
    const Case cases[] = {
        {"percentage", "PERCENTAGE", "10", "", true, "Rs. 150 (10%)"},
        {"percentage with one decimal", "PERCENTAGE", "12.5", "", true, "Rs. 150 (12.50%)"},
        {"percentage with two decimals", "PERCENTAGE", "12.25", "", false, "150 (12.25%)"},
        {"per-product promo", "PROMO_CODE", "-1", "02", true, "Rs. 150 (per product)"},
        {"percentage promo", "PROMO_CODE", "0", "02", true, "Rs. 150 (20%)"},
        {"fixed promo", "PROMO_CODE", "0", "01", true, "Rs. 150"},
        {"fixed", "FIXED", "10", "", true, "Rs. 150"},
    };
    for (const auto& c : cases) {
        Cart cart = Cart::empty();
        // The amount is printed as it stands and is not worked out from the percentage, so 150
        // appears in every row.
        cart.discount = 150;
        cart.discountType = QString::fromLatin1(c.type);
        cart.percentageDiscount = *Decimal::parse(c.percentage);
        cart.promoCode.discountTypeCode = QString::fromLatin1(c.promoType);
        // A promo of type "02" with percentage 0 prints this 20 as "(20%)", while percentage -1
        // prints "(per product)" instead. Type "01" leaves it out.
        cart.promoCode.discount = 20;
        EXPECT_EQ(AppUtils::getDiscountAmountWithCurrencyAndPercentage(cart, c.prefix), QString::fromLatin1(c.expected))
            << c.name;
    }
}
