/*
 * Tests how changes to an already placed order are recorded against the quantities first ordered.
 * The small builders put together carts, the fixture copies a placed order, edits the copy and
 * runs the tracking on it with the placed order as the previous state, and the text helpers
 * flatten the resulting JSON rows so that whole lists can be compared. A baseline has to be taken
 * with ensureBaselineOnPlace before the first edit. After that, history rows compare with the
 * previous placement, while the tags on cart lines compare with the baseline.
 */
#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "app/base/stable_hash.h"
#include "app/core/utils/order_line_modification_util.h"
#include "app/models/order.h"
#include "app/models/user.h"
#include "framework/clock.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "support/virtual_clock.h"

#include <gtest/gtest.h>

namespace {

using Util = OrderLineModificationUtil;

// The quantity sits on the product itself, which is what counts for a line without variants. Such
// a line gets a key with nothing after the bar, for example "burger|".
Product modLine(const QString& id, const QString& name, int64_t qty)
{
    Product p = Product::empty();
    p.id = id;
    p.productName = name;
    p.selectedQuantity.set(qty);
    return p;
}

Product modVariantLine(const QString& id, const QString& title, int64_t qty)
{
    // The product's own quantity stays 0 and the real one goes on the variant, so the 2 in an
    // expected row such as "tea|Tea(Small) removed 2>0 -2" can only come from the variant.
    Product p = modLine(id, QStringLiteral("Tea"), 0);
    CombinedVariant v = CombinedVariant::empty();
    v.id = title;
    v.combinedTitle = title;
    v.selectedQuantity.set(qty);
    p.variations.combinedVariants.push_back(v);
    return p;
}

// One cart product that yields two tracked lines, "tea|Tea(Small)" and "tea|Tea(Large)". The
// product still carries a single initial quantity, the sum over its variants: 2 and 3 give 5.
Product modTwoVariants(int64_t small, int64_t large)
{
    Product p = modVariantLine("tea", "Tea(Small)", small);
    CombinedVariant v = CombinedVariant::empty();
    v.id = QStringLiteral("Tea(Large)");
    v.combinedTitle = v.id;
    v.selectedQuantity.set(large);
    p.variations.combinedVariants.push_back(v);
    return p;
}

// Takes the product by value, so the caller's stays as it was. Each call appends a new group with
// the id "g1" holding one selected option, so two nested calls give two groups with the same id,
// not one group with two options.
Product modWithOption(Product p, const QString& optionId)
{
    OptionGroup group;
    group.id = QStringLiteral("g1");
    OptionItem item;
    item.id = optionId;
    item.name = optionId;
    item.isSelected = true;
    item.quantity = 1;
    group.options.push_back(item);
    p.selectedOptionGroups.push_back(group);
    return p;
}

Order modOrder(std::vector<Product> lines)
{
    Order o = Order::empty();
    o.id = QStringLiteral("o1");
    // The tracking writes this state into the history entry as orderStatus, where the first test
    // looks for it.
    o.currentState = QStringLiteral("POS_ACCEPTED");
    o.cart.productsList = std::move(lines);
    return o;
}

User modUser()
{
    User u;
    u.id = QStringLiteral("u1");
    u.name = QStringLiteral("Ayla");
    return u;
}

QString modStr(const jsonio::Object& row, std::string_view key)
{
    return jsonio::readAnyAsText(jsonio::find(row, key));
}

int64_t modInt(const jsonio::Object& row, std::string_view key)
{
    // The fallback is a number that none of the expected rows contains, so a value that cannot be
    // read shows up as a mismatch instead of passing for a real 0.
    return jsonio::coerceToInt(jsonio::find(row, key), -999);
}

// One change row as text, for comparing whole lists: "key type previous>new delta".
QStringList modChanges(const jsonio::Object& entry)
{
    QStringList out;
    for (const auto& v : entry.at("changes").as_array()) {
        const auto& row = v.as_object();
        // The two texts go in through one arg call, which fills %1 and %2 together; each number
        // then takes the lowest marker left. Raising burger from 2 to 4 reads "burger| qty_plus
        // 2>4 2".
        out << QStringLiteral("%1 %2 %3>%4 %5")
                   .arg(modStr(row, "lineKey"), modStr(row, "type"))
                   .arg(modInt(row, "previousQty"))
                   .arg(modInt(row, "newQty"))
                   .arg(modInt(row, "qtyDelta"));
    }
    return out;
}

// Flattens the removed lines to "key initial/removed", for example "fries| 2/2" when both of the
// two ordered are gone.
QStringList modRemoved(const Order& o)
{
    QStringList out;
    for (const auto& row : o.removedLines)
        out << QStringLiteral("%1 %2/%3")
                   .arg(modStr(row.get(), "lineKey"))
                   .arg(modInt(row.get(), "initialQty"))
                   .arg(modInt(row.get(), "removedQty"));
    return out;
}

class LineModification : public testing::Test {
protected:
    void SetUp() override
    {
        // The translations are one shared instance, so texts left by an earlier test are dropped
        // before the English ones go in. Expected labels such as "Qty +1" and "Fries: Removed"
        // depend on this.
        fw::Translations::instance().clear();
        l10n::installTranslations();
    }
    // Time stands still unless a test advances it, so a modifiedAt stamp can be compared exactly
    // with the clock's current time.
    fw::ScopedVirtualClock clock;

    // Opens the placed order for a change, applies `edit` to the copy and places it again.
    Order modify(const Order& placed, const std::function<void(Order&)>& edit)
    {
        // The edit works on a copy because the tracking needs both states: the untouched placed
        // order is the previous side of each history row. The result can be passed in again as the
        // placed order of the next change.
        Order next = placed;
        edit(next);
        Util::applyModificationTracking(next, placed, modUser());
        return next;
    }
};

// Follows one line through 2, 4 and 3. The second change is a minus against the last placement but
// still a plus against the baseline, so the two comparisons cannot be mistaken for each other.
TEST_F(LineModification, BaselineTwoThenFourThenThreeKeepsTheHistoryAndTagsAgainstTheBaseline)
{
    Order placed = modOrder({modLine("burger", "Burger", 2), modLine("fries", "Fries", 1)});
    Util::ensureBaselineOnPlace(placed);
    ASSERT_EQ(placed.baselineLines.size(), 2u);
    EXPECT_EQ(placed.cart.productsList[0].initialOrderQty, 2);
    EXPECT_EQ(placed.cart.productsList[0].orderModificationTag, "");
    EXPECT_TRUE(placed.modificationHistory.empty());

    const Order first = modify(placed, [](Order& o) { o.cart.productsList[0].selectedQuantity.set(4); });
    // Moves the clock between the two placements, so the stamp checked below can only match if the
    // second entry took its own time and not that of the first.
    clock->advance(std::chrono::minutes(5));
    const Order second = modify(first, [](Order& o) { o.cart.productsList[0].selectedQuantity.set(3); });

    ASSERT_EQ(second.modificationHistory.size(), 2u);
    EXPECT_EQ(modChanges(second.modificationHistory[0].get()), QStringList{"burger| qty_plus 2>4 2"});
    EXPECT_EQ(modChanges(second.modificationHistory[1].get()), QStringList{"burger| qty_minus 4>3 -1"});
    const auto& last = second.modificationHistory[1].get();
    EXPECT_EQ(modStr(last, "modifiedBy"), "u1");
    EXPECT_EQ(modStr(last, "modifiedByName"), "Ayla");
    EXPECT_EQ(modStr(last, "orderStatus"), "POS_ACCEPTED");
    EXPECT_EQ(modStr(last, "modifiedAt"), clock->now().toUTC().toString(Qt::ISODateWithMs));
    EXPECT_TRUE(modStr(last, "modifiedAt").endsWith(u'Z'));

    const Product& burger = second.cart.productsList[0];
    EXPECT_EQ(burger.initialOrderQty, 2);
    // The last step went down by 1, yet 3 is still one more than the 2 first ordered, so the tag
    // stays a plus and its detail reads "Qty +1".
    EXPECT_EQ(burger.orderModificationTag, "qty_plus");
    EXPECT_EQ(Util::displayTagDetail(burger), "Qty +1");
    // The summary speaks of the latest history entry, not of the distance to the baseline: 4 to 3
    // gives -1 here, and 2 to 4 gives +2 for the first change.
    EXPECT_EQ(Util::buildModificationSummary(second), "Burger: Qty -1");
    EXPECT_EQ(Util::buildModificationSummary(first), "Burger: Qty +2");
    EXPECT_TRUE(second.removedLines.empty());
}

TEST_F(LineModification, EachKindOfChangeGivesItsRowsTagsAndTexts)
{
    // The before list is the cart at placement and edit changes the copy. The tags follow cart
    // order, and a line without a tag starts with a blank, so " 2" means untagged with 2 first
    // ordered.
    struct Row {
        const char* name;
        std::vector<Product> before;
        std::function<void(Order&)> edit;
        QStringList changes; // empty: no history entry
        QStringList removed; // removed-line rows
        QStringList tags;    // "tag initialQty" per current line
        QString summary;
    };
    const Product tea = modVariantLine("tea", "Tea(Small)", 2);
    // A line left at 0 and a deleted line give the same "removed" row, but only the first is still
    // in the cart, where its tag is qty_minus. The two pizza lines share a product id and differ
    // in options, with baselines 1 and 2, so a key made of the id alone would mix them up. The
    // expected pizza key is built from a product named "P", which shows that the name has no part
    // in it.
    const Row rows[] = {
        {"a line left at 0",
         {modLine("burger", "Burger", 2), modLine("fries", "Fries", 2)},
         [](Order& o) { o.cart.productsList[1].selectedQuantity.set(0); },
         {"fries| removed 2>0 -2"},
         {"fries| 2/2"},
         {" 2", "qty_minus 2"},
         "Fries: Removed"},
        {"a line deleted and one added",
         {modLine("burger", "Burger", 2), modLine("fries", "Fries", 1)},
         [](Order& o) {
             // Leaves burger and cola in the cart, so only these two have tags. The change list
             // still names fries, with the removed row before the added one.
             o.cart.productsList.erase(o.cart.productsList.begin() + 1);
             o.cart.productsList.push_back(modLine("cola", "Cola", 3));
         },
         {"fries| removed 1>0 -1", "cola| added 0>3 3"},
         {"fries| 1/1"},
         {" 2", "added 0"},
         "Fries: Removed; Cola: Added"},
        {"a variant switch is a different line",
         {tea},
         [](Order& o) { o.cart.productsList[0] = modVariantLine("tea", "Tea(Large)", 2); },
         {"tea|Tea(Small) removed 2>0 -2", "tea|Tea(Large) added 0>2 2"},
         {"tea|Tea(Small) 2/2"},
         {"added 0"},
         "Tea (Small): Removed; Tea (Large): Added"},
        {"two option sets of one product, nothing changed",
         {modWithOption(modLine("pizza", "Pizza", 1), "olives"), modWithOption(modLine("pizza", "Pizza", 2), "cheese")},
         [](Order&) {},
         {},
         {},
         {" 1", " 2"},
         ""},
        {"two option sets of one product, one raised",
         {modWithOption(modLine("pizza", "Pizza", 1), "olives"), modWithOption(modLine("pizza", "Pizza", 2), "cheese")},
         [](Order& o) { o.cart.productsList[0].selectedQuantity.set(3); },
         {QStringLiteral("%1 qty_plus 1>3 2").arg(Util::lineKeyForProduct(modWithOption(modLine("pizza", "P", 1), "olives")))},
         {},
         {"qty_plus 1", " 2"},
         "Pizza: Qty +2"},
        {"one variant of several raised",
         {modTwoVariants(2, 3)},
         [](Order& o) { o.cart.productsList[0].variations.combinedVariants[1].selectedQuantity.set(4); },
         {"tea|Tea(Large) qty_plus 3>4 1"},
         {},
         {"qty_plus 5"},
         "Tea (Large): Qty +1"},
        {"a placement that changes nothing", {modLine("burger", "Burger", 2)}, [](Order&) {}, {}, {}, {" 2"}, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Order placed = modOrder(row.before);
        Util::ensureBaselineOnPlace(placed);
        const Order next = modify(placed, row.edit);
        // A placement without changes must leave no entry at all; an entry with an empty change
        // list would fail here.
        if (row.changes.isEmpty()) {
            EXPECT_TRUE(next.modificationHistory.empty());
        } else {
            // Guards the index access below. A failure ends the whole test, not just this row, and
            // the trace set above names the row that caused it.
            ASSERT_EQ(next.modificationHistory.size(), 1u);
            EXPECT_EQ(modChanges(next.modificationHistory[0].get()), row.changes);
        }
        EXPECT_EQ(modRemoved(next), row.removed);
        QStringList tags;
        for (const Product& p : next.cart.productsList)
            tags << p.orderModificationTag + u' ' + QString::number(p.initialOrderQty);
        EXPECT_EQ(tags, row.tags);
        EXPECT_EQ(Util::buildModificationSummary(next), row.summary);
    }
}

TEST_F(LineModification, KeysAreStableAndTellOptionSetsApart)
{
    // FNV-1a 64 reference values (folded to 63 bits): any seeded or platform hash fails here.
    EXPECT_EQ(stable_hash::fnv1a63(QString()), 0xcbf29ce484222325ULL & 0x7fffffffffffffffULL);
    // The mask clears only the top bit, so the result fits a signed 64-bit integer:
    // 0xaf63dc4c8601ec8c becomes 0x2f63dc4c8601ec8c.
    EXPECT_EQ(stable_hash::fnv1a63(QStringLiteral("a")), 0xaf63dc4c8601ec8cULL & 0x7fffffffffffffffULL);
    EXPECT_EQ(stable_hash::fnv1a63(QStringLiteral("foobar")), 0x85944171f73967e8ULL & 0x7fffffffffffffffULL);

    // This deal has a name but no id, so its key is built from the hash of the name, written in
    // decimal.
    Deal unnamed;
    unnamed.name = QStringLiteral("a");
    EXPECT_EQ(Util::lineKeyForDeal(unnamed), QStringLiteral("deal:deal:%1|").arg(0xaf63dc4c8601ec8cULL & 0x7fffffffffffffffULL));
    Deal named;
    named.id = QStringLiteral(" d7 ");
    EXPECT_EQ(Util::lineKeyForDeal(named), "deal:d7|");

    // Blanks around the id and around the variant title are trimmed, so stray spaces in stored
    // data do not turn one line into two.
    EXPECT_EQ(Util::lineKeyForProduct(modLine(" p1 ", "P", 1)), "p1|");
    EXPECT_EQ(Util::lineKeyForProduct(modVariantLine("p1", " Large ", 1)), "p1|Large");
    const QString olives = Util::lineKeyForProduct(modWithOption(modLine("p1", "P", 1), "olives"));
    // The variant part is empty but keeps its place between the two bars, and the options follow
    // as a part of their own.
    EXPECT_TRUE(olives.startsWith("p1||opt:"));
    EXPECT_NE(olives, Util::lineKeyForProduct(modWithOption(modLine("p1", "P", 1), "cheese")));
    // Same options ticked in another order: one line.
    EXPECT_EQ(Util::lineKeyForProduct(modWithOption(modWithOption(modLine("p1", "P", 1), "a"), "b")),
              Util::lineKeyForProduct(modWithOption(modWithOption(modLine("p1", "P", 1), "b"), "a")));
}

TEST_F(LineModification, DealLinesAreTrackedBesideProducts)
{
    Deal combo;
    combo.name = QStringLiteral("Combo");
    combo.selectedQuantity.set(1);
    Order placed = modOrder({modLine("burger", "Burger", 1)});
    placed.cart.dealsList.push_back(combo);
    Util::ensureBaselineOnPlace(placed);
    ASSERT_EQ(placed.baselineLines.size(), 2u);
    // The baseline lists products before deals, so the deal is at index 1. Its productId is empty
    // and the isDeal flag tells it apart.
    const auto& dealRow = placed.baselineLines[1].get();
    EXPECT_EQ(modStr(dealRow, "productId"), "");
    EXPECT_TRUE(jsonio::readExactlyTrue(jsonio::find(dealRow, "isDeal")));

    // The deal stays in the cart with quantity 0, so it shows up twice: as a removed line and as a
    // cart line tagged qty_minus with "Qty -1".
    const Order next = modify(placed, [](Order& o) { o.cart.dealsList[0].selectedQuantity.set(0); });
    ASSERT_EQ(next.removedLines.size(), 1u);
    EXPECT_TRUE(jsonio::readExactlyTrue(jsonio::find(next.removedLines[0].get(), "isDeal")));
    EXPECT_EQ(Util::displayRemovedLineLabel(next.removedLines[0].get()), "Combo (Removed x1)");
    EXPECT_EQ(next.cart.dealsList[0].orderModificationTag, "qty_minus");
    EXPECT_EQ(Util::displayTagDetail(next.cart.dealsList[0]), "Qty -1");
}

TEST_F(LineModification, StoredListsAreReadLenientlyAndTagTheCartAgain)
{
    Order o = modOrder({modLine("burger", "Burger", 5)});
    o.cart.productsList[0].orderModificationTag = QStringLiteral("added"); // a stale stored tag
    // Mixes usable and unusable values. The quantity "2" is text but read as a number, the bare 7
    // is dropped, the row without a key is kept, and a text in place of the removed lines gives an
    // empty list.
    const auto raw = jsonio::parseText(R"({"baselineLines":[{"lineKey":"burger|","qty":"2"},7,{"qty":1}],
        "removedLines":"nope","modificationHistory":[{"changes":[{"name":"Fries","type":"removed","qtyDelta":-1},
        {"name":"X","type":"renamed"},{"name":"Cola","type":"qty_minus","qtyDelta":-2.7}]}]})");
    ASSERT_TRUE(raw);
    Util::applyModificationFieldsFromRaw(o, raw->as_object());
    EXPECT_EQ(o.baselineLines.size(), 2u);
    EXPECT_TRUE(o.removedLines.empty());
    EXPECT_EQ(o.cart.productsList[0].initialOrderQty, 2);
    // The tag is worked out again from the baseline, 5 now against 2 then, and replaces the stale
    // "added".
    EXPECT_EQ(o.cart.productsList[0].orderModificationTag, "qty_plus");
    EXPECT_EQ(Util::displayTagDetail(o.cart.productsList[0]), "Qty +3");
    // The row of the unknown type "renamed" is left out, and -2.7 is cut towards zero to -2.
    EXPECT_EQ(Util::buildModificationSummary(o), "Fries: Removed; Cola: Qty -2");

    jsonio::Object mirror;
    Util::appendModificationFieldsToWorkflowMirror(mirror, o);
    EXPECT_TRUE(mirror.contains("baselineLines"));
    // An empty list is left out of the mirror altogether, not written as an empty array.
    EXPECT_FALSE(mirror.contains("removedLines"));
    EXPECT_EQ(mirror.at("modificationHistory").as_array().size(), 1u);

    const auto label = jsonio::parseText(R"({"name":"Fries","initialQty":2})");
    // The row has no removedQty, so the label takes its number from initialQty.
    EXPECT_EQ(Util::displayRemovedLineLabel(label->as_object()), "Fries (Removed x2)");
}

} // namespace
