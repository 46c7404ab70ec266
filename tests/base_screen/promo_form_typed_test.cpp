// The promo form's amounts and limits, read as typed: what the form keeps, what it refuses and
// what it writes into the promo it saves.
#include "app/models/promo_code.h"
#include "app/modules/base/base_controller.h"
#include "app/modules/promos/shared/promo_form_mixin.h"
#include "app/modules/promos/shared/select_products_for_promo_controller.h"
#include "base_screen/promo_fixture.h"
#include "support/caught_toasts.h"

#include <gtest/gtest.h>

namespace {

using promotest::PromoForm;

class PromoFormTyped : public promotest::PromoFixture {
protected:
    // A new fixed promo with every required field filled.
    std::unique_ptr<PromoForm> filled()
    {
        auto f = std::make_unique<PromoForm>();
        f->setPromoCode(PromoCode::empty(QTimeZone::utc()), true);
        f->titleField.input(QStringLiteral("Eid"));
        f->descriptionField.input(QStringLiteral("Eid offer"));
        f->codeField.input(QStringLiteral("EID10"));
        f->discountTypeField.input(QStringLiteral("01"));
        f->discountField.input(QStringLiteral("100"));
        f->maxOrdersField.input(QStringLiteral("50"));
        return f;
    }
};

// "12.50" was once stripped to a discount of 1250 and "2.5" to a limit of 25; what cannot be read
// is now kept as typed, refused under its field, and the promo is not written.
TEST_F(PromoFormTyped, AmountsAndLimitsAreKeptAsTypedOrRefused)
{
    enum Which { Discount, MaxOrders, MinOrderAmount, PerCustomer };
    const QString whole = QStringLiteral("Enter a whole amount, without decimals");
    const QString wholeCount = QStringLiteral("Enter a whole quantity, without decimals");
    const struct {
        Which which;
        const char* typed;
        int64_t kept; // -2: refused
        QString refusal;
    } rows[] = {
        {Discount, "12", 12, {}},
        {Discount, "12.50", -2, whole},
        {Discount, "2.5", -2, whole},
        {Discount, "-5", -2, QStringLiteral("Amount cannot be negative")},
        {Discount, "1e3", -2, QStringLiteral("Enter a number in digits, such as 1250")},
        {Discount, "1,250", 1250, {}},
        {Discount, " ", -2, QStringLiteral("This field is required")},
        {Discount, "112233445556", -2, QStringLiteral("Amount is too large")},
        {Discount, "0", 0, {}}, // required means not blank: 0 is kept
        {MaxOrders, "12", 12, {}},
        {MaxOrders, "2.5", -2, wholeCount},
        {MaxOrders, "-5", -2, QStringLiteral("Quantity cannot be negative")},
        {MaxOrders, "1,250", 1250, {}},
        {MinOrderAmount, "500", 500, {}},
        {MinOrderAmount, "12.50", -2, whole},
        {MinOrderAmount, "1e3", -2, QStringLiteral("Enter a number in digits, such as 1250")},
        {MinOrderAmount, " ", -1, {}},
        {PerCustomer, "3", 3, {}},
        {PerCustomer, "2.5", -2, wholeCount},
        {PerCustomer, "-5", -2, QStringLiteral("Quantity cannot be negative")},
        {PerCustomer, "", -1, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        auto f = filled();
        fw::FormField& field = row.which == Discount ? f->discountField
            : row.which == MaxOrders                 ? f->maxOrdersField
            : row.which == MinOrderAmount            ? f->minOrderAmountField
                                                     : f->maxOrderCountForSameUserField;
        EXPECT_EQ(field.input(QString::fromLatin1(row.typed)), QString::fromLatin1(row.typed));
        const bool ok = f->validatePromoForm() && f->validatePromoFormBusinessRules();
        EXPECT_EQ(field.error.value(), row.refusal);
        EXPECT_EQ(ok, row.kept != -2);
        if (!ok)
            continue;
        const PromoCode& p = f->promoCode();
        const int64_t value = row.which == Discount ? p.discount
            : row.which == MaxOrders                ? p.totalOrderUsingPromo
            : row.which == MinOrderAmount           ? p.minOrderAmount
                                                    : p.maxOrderCountForSameUser;
        EXPECT_EQ(value, row.kept);
    }
}

// A percentage is a whole number up to 100: 150 is refused, not cut, and the rows a promo gives
// its products take the discount as typed.
TEST_F(PromoFormTyped, APercentageIsAtMostAHundredAndProductRowsTakeTheTypedDiscount)
{
    auto f = filled();
    f->discountTypeField.input(QStringLiteral("02"));
    EXPECT_EQ(f->discountField.input(QStringLiteral("150")), QStringLiteral("150"));
    EXPECT_FALSE(f->validatePromoForm());
    EXPECT_EQ(f->discountField.error.value(), QStringLiteral("Invalid data entered"));
    f->discountField.input(QStringLiteral("12.5"));
    EXPECT_FALSE(f->validatePromoForm());
    EXPECT_EQ(f->discountField.error.value(), QStringLiteral("Enter a whole amount, without decimals"));
    Product p = Product::empty();
    p.id = QStringLiteral("p1");
    EXPECT_EQ(f->buildPromoProductsFromSelection({p}).front().discount, 0) << "a refused discount gives none";
    f->discountField.input(QStringLiteral("15"));
    EXPECT_TRUE(f->validatePromoForm());
    EXPECT_EQ(f->promoCode().discount, 15);
    EXPECT_EQ(f->buildPromoProductsFromSelection({p}).front().discount, 15);
}

// The rules a promo that reads well must still keep before it is sent: a promo for nobody (no
// order may use it), limits of 0, an end before the start, and products asked for but none chosen
// are refused, each where the owner sees it.
TEST_F(PromoFormTyped, ThePromosOwnRulesRefuseWhatCouldNeverBeUsed)
{
    const QString invalid = QStringLiteral("Invalid data entered");
    const struct {
        const char* name;
        std::function<void(PromoForm&)> change;
        bool kept;
        fw::FormField& (*field)(PromoForm&); // where the refusal shows, or none for a toast
        const char* toast;
    } rows[] = {
        {"every field as it should be", [](PromoForm&) {}, true, nullptr, nullptr},
        {"no order may use it", [](PromoForm& f) { f.maxOrdersField.input(QStringLiteral("0")); }, false,
         [](PromoForm& f) -> fw::FormField& { return f.maxOrdersField; }, nullptr},
        {"a minimum order of 0", [](PromoForm& f) { f.minOrderAmountField.input(QStringLiteral("0")); }, false,
         [](PromoForm& f) -> fw::FormField& { return f.minOrderAmountField; }, nullptr},
        {"0 orders per customer", [](PromoForm& f) { f.maxOrderCountForSameUserField.input(QStringLiteral("0")); }, false,
         [](PromoForm& f) -> fw::FormField& { return f.maxOrderCountForSameUserField; }, nullptr},
        {"the last day before the first",
         [](PromoForm& f) {
             f.startDateField.input(QStringLiteral("2026-06-10"));
             f.endDateField.input(QStringLiteral("2026-06-09"));
         },
         false, nullptr, "End date must after start date"},
        {"one day only",
         [](PromoForm& f) {
             f.startDateField.input(QStringLiteral("2026-06-10"));
             f.endDateField.input(QStringLiteral("2026-06-10"));
         },
         true, nullptr, nullptr},
        {"on products, with none chosen", [](PromoForm& f) { f.isPromoAppliedOnProducts.set(true); }, false, nullptr,
         "Please select products and then proceed"},
        {"a code with a comma", [](PromoForm& f) { f.codeField.input(QStringLiteral("EID,25")); }, true, nullptr, nullptr},
        // A product's own percentage above 100 would price its line below nothing.
        {"a product at 150 percent",
         [](PromoForm& f) {
             f.isPromoAppliedOnProducts.set(true);
             PromoProduct p;
             p.id = QStringLiteral("p1");
             p.name = QStringLiteral("Zinger");
             p.discount = 150;
             p.discountTypeCode = QStringLiteral("02");
             f.promoFormProducts.set({p});
         },
         false, nullptr, "Invalid data entered"},
        {"a product at 100 percent",
         [](PromoForm& f) {
             f.isPromoAppliedOnProducts.set(true);
             PromoProduct p;
             p.id = QStringLiteral("p1");
             p.name = QStringLiteral("Zinger");
             p.discount = 100;
             p.discountTypeCode = QStringLiteral("02");
             f.promoFormProducts.set({p});
         },
         true, nullptr, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto f = filled();
        row.change(*f);
        testsupport::CaughtToasts toasts;
        const bool kept = f->validatePromoForm() && f->validatePromoFormBusinessRules();
        EXPECT_EQ(kept, row.kept) << toasts.said();
        if (row.field) {
            EXPECT_EQ(row.field(*f).error.value(), invalid);
        }
        EXPECT_EQ(toasts.caught, row.toast ? QStringList{QString::fromUtf8(row.toast)} : QStringList{});
    }
}

// The type the form shows: a stored promo's own, none for a stored promo of a type the form does
// not know (saving then asks for one), and "Fixed" for a new promo, whose discount follows Fixed's
// limits; after a save the new form was once left with a blank type.
TEST_F(PromoFormTyped, TheTypeShownIsTheStoredOneOrFixedForANewPromo)
{
    const struct {
        const char* stored;
        bool create;
        const char* shown;
        bool fixedLimits;
    } rows[] = {
        {"02", false, "02", false}, {"01", false, "01", true}, {"", false, "", true},
        {"09", false, "", true},    {"", true, "01", true},    {"02", true, "02", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.stored) + (row.create ? " new" : " stored"));
        PromoForm f;
        PromoCode promo = PromoCode::empty(QTimeZone::utc());
        promo.id = row.create ? QString() : QStringLiteral("p-1");
        promo.discountTypeCode = QString::fromLatin1(row.stored);
        promo.discount = 40;
        f.setPromoCode(promo, row.create);
        EXPECT_EQ(f.discountTypeField.text.value(), QString::fromLatin1(row.shown));
        EXPECT_EQ(f.isFixedPromoDiscount(), row.fixedLimits);
        EXPECT_EQ(f.discountField.text.value(), QStringLiteral("40")) << "filling the form keeps the discount";
    }
    // A save's fresh form after a percentage promo: Fixed again, the discount empty.
    PromoForm f;
    PromoCode stored = PromoCode::empty(QTimeZone::utc());
    stored.discountTypeCode = QStringLiteral("02");
    f.setPromoCode(stored, false);
    f.setPromoCode(PromoCode::empty(QTimeZone::utc()), true);
    EXPECT_EQ(f.discountTypeField.text.value(), QStringLiteral("01"));
    EXPECT_TRUE(f.discountField.text.value().isEmpty());
}

// The products a promo may name: each available variant of a general or composite product on its
// own, a raw item only when it is sold online, nothing of any other type.
TEST_F(PromoFormTyped, ThePromosProductsAreTheTillsSellableOnes)
{
    auto product = [](const char* id, const char* type) {
        Product p = Product::empty();
        p.id = QString::fromLatin1(id);
        p.productName = QString::fromLatin1(id);
        p.productType = QString::fromLatin1(type);
        return p;
    };
    auto variant = [](const char* id, const char* title, bool available) {
        CombinedVariant v;
        v.id = QString::fromLatin1(id);
        v.combinedTitle = QString::fromLatin1(title);
        v.isAvailable = available;
        return v;
    };
    Product pizza = product("pizza", "G");
    pizza.variations.combinedVariants = {variant("s", "Size(Small)", false), variant("m", "Size(Medium)", true)};
    Product noneLeft = product("soup", "CP");
    noneLeft.variations.combinedVariants = {variant("cup", "Cup", false)};
    Product sauce = product("sauce", "RM");
    sauce.sellOnline = true;
    const std::vector<Product> all = {
        product("burger", "G"), pizza, noneLeft, product("flour", "RM"), sauce, product("combo", "CP"), product("gift", "X")};
    QStringList ids, names;
    for (const Product& p : SelectProductsForPromoController::promoCandidates(all)) {
        ids << p.id;
        names << p.productName;
    }
    EXPECT_EQ(ids, (QStringList{"burger", "pizza_m", "sauce", "combo"}));
    EXPECT_EQ(names, (QStringList{"burger", "Size(Medium)", "sauce", "combo"}));
}

} // namespace
