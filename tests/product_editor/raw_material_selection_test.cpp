// The raw-material pickers' ingredient list: order, quantities, ingredients kept while not on
// offer, and unset prices.
#include "app/modules/product_editor/shared/controllers/raw_material_selection.h"

#include <gtest/gtest.h>

namespace {

// Products differ in createdDate by the minute alone, so that argument fixes the newest-first
// order that filter() is checked against. The name is the id in upper case.
Product raw(const char* id, int64_t price, int minute)
{
    Product p = Product::empty();
    p.id = QString::fromLatin1(id);
    p.productName = QString::fromLatin1(id).toUpper();
    p.productType = QStringLiteral("RM");
    p.sellingPrice = price;
    p.unitCode = QStringLiteral("g");
    p.createdDate = QDateTime(QDate(2026, 1, 1), QTime(9, minute), Qt::UTC);
    return p;
}

// The default price 5 matches no offered price. When oil is held at 5 and comes back as "oilx3@9",
// the price must have come from the offered product and not from the held entry.
CompositeProductInfo held(const char* id, int64_t quantity, int64_t price = 5)
{
    CompositeProductInfo i;
    i.productId = QString::fromLatin1(id);
    i.productName = QString::fromLatin1(id);
    i.quantity = quantity;
    i.sellingPrice = price;
    i.unitCode = QStringLiteral("ml");
    return i;
}

// Packs id, quantity and price into one string, such as "flourx4@2", so a single list comparison
// checks the values and their order together.
QStringList idsOf(const std::vector<CompositeProductInfo>& list)
{
    QStringList out;
    for (const auto& i : list)
        out << QStringLiteral("%1x%2@%3").arg(i.productId).arg(i.quantity).arg(i.sellingPrice);
    return out;
}

TEST(RawMaterialSelection, BuildsTheIngredientsInOrder)
{
    // The price -1 stands for an unset price. It comes back as 0 in a confirmed ingredient, hence
    // "saltx1@0" in the first row, where flour held at quantity 0 also returns with 1.
    const std::vector<Product> offered = {raw("flour", 2, 1), raw("salt", -1, 3), raw("oil", 9, 2)};
    const struct {
        const char* name;
        std::vector<CompositeProductInfo> previous;
        std::function<void(RawMaterialSelection&)> steps;
        std::optional<QStringList> result; // none: "Please input and then proceed"
    } rows[] = {
        {"previous_first_then_new_ticks",
         {held("oil", 3), held("flour", 0)},
         [](auto& s) { s.toggle(QStringLiteral("salt")); },
         QStringList{"oilx3@9", "flourx1@2", "saltx1@0"}},
        {"untick_and_tick_again_moves_to_the_end_at_1",
         {held("oil", 3), held("flour", 4)},
         [](auto& s) {
             // The first toggle drops oil together with its quantity of 3. The second adds it as a
             // new tick, so it lands after flour and starts again at 1.
             s.toggle(QStringLiteral("oil"));
             s.toggle(QStringLiteral("oil"));
         },
         QStringList{"flourx4@2", "oilx1@9"}},
        {"unavailable_previous_ingredient_is_kept",
         {held("cream", 2, 30), held("flour", 1)},
         {},
         QStringList{"creamx2@30", "flourx1@2"}},
        {"a_zero_quantity_is_left_out",
         {},
         [](auto& s) {
             s.toggle(QStringLiteral("flour"));
             s.toggle(QStringLiteral("oil"));
             s.setQuantityText(QStringLiteral("flour"), QStringLiteral("0"));
         },
         QStringList{"oilx1@9"}},
        {"nothing_with_a_quantity",
         {},
         [](auto& s) {
             s.toggle(QStringLiteral("flour"));
             s.setQuantityText(QStringLiteral("flour"), QString());
         },
         std::nullopt},
        {"an_unknown_id_is_not_ticked", {}, [](auto& s) { s.toggle(QStringLiteral("ghost")); }, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        RawMaterialSelection s;
        s.load(offered, row.previous);
        if (row.steps)
            row.steps(s);
        const auto result = s.confirm();
        // This must stop the test on a mismatch, because the comparison below dereferences
        // row.result whenever confirm() returned a list.
        ASSERT_EQ(result.has_value(), row.result.has_value());
        if (result) {
            EXPECT_EQ(idsOf(*result), *row.result);
        }
    }
}

TEST(RawMaterialSelection, FlagsAndLimits)
{
    RawMaterialSelection s;
    // Cream is held but not offered, which makes it unavailable. Salt has the later minute (3
    // against 1), so it is listed before flour.
    s.load({raw("flour", 2, 1), raw("salt", -1, 3)}, {held("cream", 2)});
    EXPECT_TRUE(s.isUnavailable(QStringLiteral("cream")));
    EXPECT_FALSE(s.isUnavailable(QStringLiteral("flour")));
    EXPECT_TRUE(s.isUnpriced(QStringLiteral("salt")));
    EXPECT_FALSE(s.isUnpriced(QStringLiteral("flour")));
    QStringList names;
    for (const Product* p : s.filter(QString()))
        names << p->id;
    EXPECT_EQ(names, (QStringList{"salt", "flour"})); // newest first
    EXPECT_EQ(s.filter(QStringLiteral("LOU")).size(), 1u);
    s.toggle(QStringLiteral("flour"));
    // 112233445555 is accepted, while one more is refused and the previous text comes back. In
    // "7kg" the letters are dropped and the 7 is kept. The returned string is what the box should
    // show.
    EXPECT_EQ(s.setQuantityText(QStringLiteral("flour"), QStringLiteral("112233445555")), QStringLiteral("112233445555"));
    EXPECT_EQ(s.setQuantityText(QStringLiteral("flour"), QStringLiteral("112233445556")), QStringLiteral("112233445555"));
    EXPECT_EQ(s.setQuantityText(QStringLiteral("flour"), QStringLiteral("7kg")), QStringLiteral("7"));
}

} // namespace
