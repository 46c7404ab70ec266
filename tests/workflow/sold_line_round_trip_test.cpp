// A till sale's lines as the till rings them and as the order board reads them back from the
// placed order: a size is named with its product on the receipts and the delivery payment step,
// the step's unit prices carry their options and add up to the subtotal, and a modification
// tags only the lines it changed, whichever of the two forms a line is in.
#include "app/core/printing/print_data_util.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/order_line_modification_util.h"
#include "app/core/utils/pos_line_readers.h"
#include "app/core/utils/pos_order_payload_builder.h"
#include "app/core/utils/pos_order_workflow_adapter.h"
#include "app/models/business.h"
#include "app/models/order.h"
#include "app/models/pos_order.h"
#include "app/models/user.h"
#include "app/modules/online_order/shared/controllers/order_workflow_delivered_cpm_controller.h"
#include "data/remote/v1/pos/pos_order_api.h"
#include "framework/translations.h"
#include "l10n/english.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace sold_line_round_trip {

OptionGroup chosen(const char* group, const char* option, const char* name, int64_t price)
{
    OptionGroup g = OptionGroup::empty();
    g.id = QString::fromLatin1(group);
    g.title = QStringLiteral("Choice");
    OptionItem item = OptionItem::empty();
    item.id = QString::fromLatin1(option);
    item.name = QString::fromLatin1(name);
    item.price = price;
    item.quantity = 1;
    item.isSelected = true;
    item.isAvailable = true;
    g.options.push_back(item);
    return g;
}

Product plain(const char* id, const char* name, int64_t price, int64_t qty)
{
    Product p = Product::empty();
    p.id = QString::fromLatin1(id);
    p.productName = QString::fromLatin1(name);
    p.productType = QStringLiteral("G");
    p.sellingPrice = price;
    p.originalPrice = price;
    p.selectedQuantity.set(qty);
    return p;
}

// A medium Margherita with a stuffed crust as the till's catalogue lists a size: a product of its
// own, "<product>_<size>", named by the size's key, with its product as its one variant.
Product tillMediumMargherita()
{
    Product parent = plain("prd-008", "Margherita", 900, 0);
    parent.displayName = QStringLiteral("Margherita");
    CombinedVariant medium = CombinedVariant::empty();
    medium.id = QStringLiteral("prd-008-M");
    medium.combinedTitle = QStringLiteral("Size(Medium)");
    medium.displayName = QStringLiteral("Medium");
    medium.price = 1400;
    medium.originalPrice = 1400;
    medium.selectedQuantity.set(1);
    Product line = medium.convertVariantToProduct(parent);
    line.variations.combinedVariants = {AppUtils::addProductInfoWithVariant(medium, parent)};
    line.selectedOptionGroups = {chosen("og-008-crust", "crust-stuffed", "Stuffed", 250)};
    return line;
}

Product tillBurgerMeal(int64_t qty)
{
    Product burger = plain("prd-001", "Classic Beef Burger", 650, qty);
    burger.selectedOptionGroups = {chosen("og-001-meal", "meal-fries", "Fries and drink", 350)};
    return burger;
}

Order tillOrder(std::vector<Product> lines)
{
    Order order = Order::empty();
    order.id = QStringLiteral("ord-1");
    order.sourceOrderId = QStringLiteral("pos-1");
    order.cart.productsList = std::move(lines);
    int64_t total = 0;
    for (const Product& p : order.cart.productsList)
        total += pos_lines::lineTotal(p);
    order.cart.productsTotalAmount = total;
    order.cart.cartGrandTotalAmount = total;
    return order;
}

// The order as the back end records it from what the till sends, read back as the board reads it.
Order readBack(const Order& sold)
{
    boost::json::array lines;
    for (const PosOrderLine& line : PosOrderPayloadBuilder::buildOrderLines(sold))
        lines.push_back(line.toMap());
    boost::json::object record = PosOrderPayloadBuilder::workflowMirrorFields(sold).get();
    record["id"] = "pos-1";
    record["lines"] = std::move(lines);
    record["totals"] = boost::json::object{{"items", sold.cart.productsTotalAmount}, {"total", sold.cart.cartGrandTotalAmount}};
    return PosOrderWorkflowAdapter::toClientOrderPattern(PosPayload::decodeOrder(boost::json::value(record)), Business(),
                                                         User::empty());
}

struct Form {
    const char* name;
    Order order;
};

std::vector<Form> bothForms(const Order& sold)
{
    return {{"on the till", sold}, {"read back from the placed order", readBack(sold)}};
}

TEST(SoldLineNames, ASizeIsNamedWithItsProductOnTheReceiptsAndThePaymentStepInBothForms)
{
    fw::Translations::instance().clear();
    l10n::installTranslations();
    for (const Form& form : bothForms(tillOrder({tillMediumMargherita(), tillBurgerMeal(2)}))) {
        SCOPED_TRACE(form.name);
        QStringList named;
        QString pizzaDetail;
        for (const printing::ReceiptLine& line : printing::PrintDataUtil::receiptLines(form.order))
            if (!line.isOption) {
                named << line.name;
                if (line.name.startsWith(QLatin1String("Margherita")))
                    pizzaDetail = line.kitchenDetail;
            }
        EXPECT_EQ(named, (QStringList{QStringLiteral("Margherita (Medium)"), QStringLiteral("Classic Beef Burger")}));
        EXPECT_EQ(pizzaDetail, QStringLiteral("    >> 1 Stuffed"));

        // The payment step: one unit's price with its options; the lines make the subtotal.
        const auto compact = OrderWorkflowDeliveredCpmController::compactLines(form.order);
        ASSERT_EQ(compact.size(), 2u);
        EXPECT_EQ(compact[0].name, QStringLiteral("Margherita (Medium)"));
        EXPECT_EQ(compact[0].qty, 1);
        EXPECT_EQ(compact[0].unitPrice, 1400 + 250);
        EXPECT_EQ(compact[1].name, QStringLiteral("Classic Beef Burger"));
        EXPECT_EQ(compact[1].qty, 2);
        EXPECT_EQ(compact[1].unitPrice, 650 + 350);
        int64_t added = 0;
        for (const auto& line : compact)
            added += line.qty * line.unitPrice;
        EXPECT_EQ(added, form.order.cart.productsTotalAmount);
    }
}

// A product whose sizes carry the quantities themselves: one step line per size sold, each named
// with the product and priced at its size.
TEST(SoldLineNames, EachSizeSoldOfOneLineIsItsOwnStepLineAtItsOwnPrice)
{
    Product tea = plain("tea", "Tea", 0, 0);
    for (const auto& [title, size, price, qty] :
         {std::tuple{"Tea(Small)", "Small", 100, 1}, std::tuple{"Tea(Large)", "Large", 150, 2}}) {
        CombinedVariant v = CombinedVariant::empty();
        v.combinedTitle = QString::fromLatin1(title);
        v.displayName = QString::fromLatin1(size);
        v.price = price;
        v.selectedQuantity.set(qty);
        tea.variations.combinedVariants.push_back(v);
    }
    const Order order = tillOrder({tea});
    const auto compact = OrderWorkflowDeliveredCpmController::compactLines(order);
    ASSERT_EQ(compact.size(), 2u);
    EXPECT_EQ(compact[0].name, QStringLiteral("Tea (Small)"));
    EXPECT_EQ(compact[0].unitPrice, 100);
    EXPECT_EQ(compact[1].name, QStringLiteral("Tea (Large)"));
    EXPECT_EQ(compact[1].qty, 2);
    EXPECT_EQ(compact[0].qty * compact[0].unitPrice + compact[1].qty * compact[1].unitPrice, order.cart.productsTotalAmount);
}

QStringList tagsOf(const Order& order)
{
    QStringList tags;
    for (const Product& p : order.cart.productsList)
        tags << pos_lines::soldLineName(p) + QLatin1Char('=') + p.orderModificationTag;
    return tags;
}

// A placed sale of a medium Margherita and two burgers made a meal, opened again for a change: the
// till lays the placed lines over its catalogue, the change is made and placed. Only what the
// change made differs from the sale as placed is tagged, on the till and as the cook reads it.
TEST(ModifiedOrderTags, OnlyTheLinesAModificationChangedAreTaggedOnTheTillAndReadBack)
{
    fw::Translations::instance().clear();
    l10n::installTranslations();
    struct Case {
        const char* name;
        std::vector<Product> modified; // the till's lines after the change
        QStringList tags;
        QStringList removed;
        QStringList changes;
    };
    const Case cases[] = {
        {"a drink added",
         {tillMediumMargherita(), tillBurgerMeal(2), plain("prd-021", "Mint Margarita", 180, 1)},
         {"Margherita (Medium)=", "Classic Beef Burger=", "Mint Margarita=added"},
         {},
         {"Mint Margarita added"}},
        {"one burger more",
         {tillMediumMargherita(), tillBurgerMeal(3)},
         {"Margherita (Medium)=", "Classic Beef Burger=qty_plus"},
         {},
         {"Classic Beef Burger qty_plus"}},
        {"the pizza taken off",
         {tillBurgerMeal(2)},
         {"Classic Beef Burger="},
         {"Margherita (Medium) (Removed x1)"},
         {"Margherita (Medium) removed"}},
        {"nothing changed", {tillMediumMargherita(), tillBurgerMeal(2)}, {"Margherita (Medium)=", "Classic Beef Burger="}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Order placed = tillOrder({tillMediumMargherita(), tillBurgerMeal(2)});
        OrderLineModificationUtil::ensureBaselineOnPlace(placed);
        const Order before = readBack(placed);
        EXPECT_EQ(tagsOf(before), (QStringList{"Margherita (Medium)=", "Classic Beef Burger="})) << "placed, nothing is tagged";

        // The resumed order keeps the placed order's record; its lines are the till's own again.
        Order current = before;
        const Order rung = tillOrder(c.modified);
        current.cart.productsList = rung.cart.productsList;
        current.cart.productsTotalAmount = rung.cart.productsTotalAmount;
        current.cart.cartGrandTotalAmount = rung.cart.cartGrandTotalAmount;
        User cashier = User::empty();
        cashier.id = QStringLiteral("usr-cashier-002");
        OrderLineModificationUtil::applyModificationTracking(current, before, cashier);

        QStringList removed;
        for (const jsonio::JsonMap& row : current.removedLines)
            removed << OrderLineModificationUtil::displayRemovedLineLabel(row.get());
        EXPECT_EQ(removed, c.removed);
        QStringList changes;
        if (!current.modificationHistory.empty())
            for (const auto& change : current.modificationHistory.back().get().at("changes").as_array())
                changes << QString::fromStdString(std::string(change.at("name").as_string())) + QLatin1Char(' ')
                        + QString::fromStdString(std::string(change.at("type").as_string()));
        EXPECT_EQ(changes, c.changes);
        for (const Form& form : bothForms(current)) {
            SCOPED_TRACE(form.name);
            EXPECT_EQ(tagsOf(form.order), c.tags);
            // The final bill tags the same lines, and only them.
            QStringList tagged;
            for (const printing::ReceiptLine& line : printing::PrintDataUtil::receiptLines(form.order))
                if (line.name.contains(QLatin1String(" [")))
                    tagged << line.name;
            QStringList expected;
            for (const QString& tag : c.tags)
                if (tag.endsWith(QLatin1String("=added")))
                    expected << tag.section(u'=', 0, 0) + QStringLiteral(" [Added]");
                else if (tag.endsWith(QLatin1String("=qty_plus")))
                    expected << tag.section(u'=', 0, 0) + QStringLiteral(" [Qty +1]");
            EXPECT_EQ(tagged, expected);
        }
    }
}

} // namespace sold_line_round_trip
