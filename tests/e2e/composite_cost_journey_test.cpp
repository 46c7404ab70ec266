// A composite product's cost over its stock-in history through the program's window against the
// local back end: the owner opens Manage Products from the side menu, finds a pizza whose two sizes
// each have a recipe, opens its cost breakdown and turns to the inventory history. Each size gets
// a card of its own, read for its own materials and costed at what the deliveries paid.
#include "app/core/inventory/inventory_config.h"
#include "e2e/journey_seed.h"
#include "e2e/program_journey.h"
#include "e2e/second_till.h"
#include "support/table_rows.h"

#include <QtWidgets/QLabel>

namespace composite_cost_journey_test {

// The demo restaurant keeps its stock on the basic profile, so its costs may be read from it.
QString seedWithStockKept()
{
    return journey::seededFixture([](boost::json::value& seed) {
        for (auto& business : seed.at("businesses").as_array())
            if (business.at("id").as_string() == "biz-demo-001")
                business.as_object()["inventoryConfig"] = InventoryConfigPresets::forProfile(QStringLiteral("basic"));
    });
}

class CompositeCostJourney : public journey::ProgramJourney {
protected:
    CompositeCostJourney() : ProgramJourney(testsupport::LocalBackend::Options{.fixture = seedWithStockKept()}) {}
    // A raw material of the demo restaurant, and a delivery of it at `unitCostMinor` a unit.
    std::string rawMaterialDelivered(e2e::SecondTill& office, const char* name, const char* lineId, int64_t unitCostMinor)
    {
        const boost::json::value body{{"businessId", kDemoBusiness.toStdString()},
                                      {"productName", name},
                                      {"productType", "RM"},
                                      {"unitCode", "kg"},
                                      {"sellingPrice", 1}};
        const auto [made, madeReply] = office.call("POST", QStringLiteral("products"), &body);
        EXPECT_EQ(made, 200) << boost::json::serialize(madeReply);
        if (made != 200)
            return {};
        const std::string id(madeReply.at("data").at("id").as_string());
        const boost::json::value delivery{
            {"businessId", kDemoBusiness.toStdString()},
            {"historyLines", boost::json::array{boost::json::object{{"id", lineId},
                                                                   {"productId", id},
                                                                   {"quantity", 10},
                                                                   {"purchaseUnitCostMinor", unitCostMinor},
                                                                   {"lineTotalCostMinor", 10 * unitCostMinor}}}},
            {"documentMeta", boost::json::object{{"supplierId", "ven-001"}}}};
        const auto [delivered, deliveredReply] = office.call("POST", QStringLiteral("inventory-writes/stock-in"), &delivery);
        EXPECT_EQ(delivered, 200) << boost::json::serialize(deliveredReply);
        return id;
    }
    QString labelIn(QWidget* box, const QString& name)
    {
        auto* l = box ? box->findChild<QLabel*>(name) : nullptr;
        return l ? l->text() : QStringLiteral("<none>");
    }
};

TEST_F(CompositeCostJourney, EachSizeWithARecipeHasItsOwnCostHistory)
{
    e2e::SecondTill office(m_backend.apiRoot());
    ASSERT_TRUE(office.signIn(QStringLiteral("owner")));
    // Flour at 3.00 a kilo, cheese at 5.00.
    const std::string flour = rawMaterialDelivered(office, "Journey Flour", "000000000000000000000000000c05f1", 300);
    const std::string cheese = rawMaterialDelivered(office, "Journey Cheese", "000000000000000000000000000c05c2", 500);
    ASSERT_FALSE(flour.empty() || cheese.empty());
    auto part = [](const std::string& id, const char* name, int quantity) {
        return boost::json::object{
            {"productId", id}, {"productName", name}, {"quantity", quantity}, {"sellingPrice", 1}, {"unitCode", "kg"}};
    };
    const boost::json::value pizza{
        {"businessId", kDemoBusiness.toStdString()},
        {"productName", "Journey Pizza"},
        {"productType", "CP"},
        {"sellingPrice", 0},
        {"variations",
         boost::json::object{
             {"combinedVariants",
              boost::json::array{
                  boost::json::object{{"title", "Journey Pizza"},
                                      {"combinedTitle", "Journey Pizza(Small)"},
                                      {"displayName", "Small"},
                                      {"price", 500},
                                      {"compositeProducts", boost::json::array{part(flour, "Journey Flour", 2)}}},
                  boost::json::object{{"title", "Journey Pizza"}, {"combinedTitle", "Journey Pizza(Medium)"}, {"price", 700}},
                  boost::json::object{
                      {"title", "Journey Pizza"},
                      {"combinedTitle", "Journey Pizza(Large)"},
                      {"price", 900},
                      {"compositeProducts",
                       boost::json::array{part(flour, "Journey Flour", 3), part(cheese, "Journey Cheese", 1)}}}}}}}};
    const auto [made, madeReply] = office.call("POST", QStringLiteral("products"), &pizza);
    ASSERT_EQ(made, 200) << boost::json::serialize(madeReply);

    openDay();
    signInAsDemo(QStringLiteral("owner"));
    openFromSideMenu(QStringLiteral("ID_BD_PARENT_INVENTORY_AND_PRODUCT_MANAGEMENT"), QStringLiteral("ID_BD_MANAGE_PRODUCTS"),
                     [&] { return shown(QStringLiteral("addProductButton")) != nullptr; });
    // The list as a table, narrowed to the pizza by the search.
    click(QStringLiteral("listModeButton"));
    typeInto(QStringLiteral("productSearchField"), QStringLiteral("Journey Pizza"));
    grid::DataTableView* table = nullptr;
    int row = -1;
    ASSERT_TRUE(settleUntil([&] {
        table = testsupport::shownTable(QStringLiteral("productTable"));
        row = -1;
        for (int r = 0; table && r < table->model()->rowCount(); ++r)
            for (int c = 0; c < table->model()->columnCount(); ++c)
                if (table->model()->index(r, c).data().toString() == QLatin1String("Journey Pizza"))
                    row = r;
        return row >= 0;
    })) << toastText().toStdString() << " table " << (table ? table->model()->rowCount() : -1);
    ASSERT_TRUE(testsupport::pressTableAction(table, row, QStringLiteral("cost")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("inventoryModeChip")) != nullptr; })) << route().toStdString();
    auto historyReads = [&] {
        return m_backend.lines().filter(QStringLiteral("REQ GET /api/v1/inventory-reads/history-in-range 200")).size();
    };
    const qsizetype before = historyReads();
    click(QStringLiteral("inventoryModeChip"));

    // The medium size has no recipe and no card; the others are read for their own materials.
    QWidget* small = nullptr;
    QWidget* large = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        small = shown(QStringLiteral("costHistoryCard_0"));
        large = shown(QStringLiteral("costHistoryCard_1"));
        return small && large && labelIn(small, QStringLiteral("costPointTotal")).startsWith(QStringLiteral("Total cost"))
            && labelIn(large, QStringLiteral("costPointTotal")).startsWith(QStringLiteral("Total cost"));
    })) << toastText().toStdString();
    EXPECT_EQ(shown(QStringLiteral("costHistoryCard_2")), nullptr);
    EXPECT_EQ(labelIn(small, QStringLiteral("costHistoryCardTitle")), QStringLiteral("Small"));
    EXPECT_EQ(labelIn(large, QStringLiteral("costHistoryCardTitle")), QStringLiteral("Journey Pizza(Large)"));
    // 2 kg of flour at 3.00; 3 kg of flour and 1 kg of cheese: 14.00.
    EXPECT_EQ(labelIn(small, QStringLiteral("costPointTotal")), QStringLiteral("Total cost: Rs. 6.00"));
    EXPECT_EQ(labelIn(large, QStringLiteral("costPointTotal")), QStringLiteral("Total cost: Rs. 14.00"));
    EXPECT_NE(small->findChild<QLabel*>(QStringLiteral("costHistoryExplanation")), nullptr);
    EXPECT_EQ(large->findChild<QLabel*>(QStringLiteral("costHistoryExplanation")), nullptr) << "explained once, on the first";
    EXPECT_EQ(historyReads() - before, 2) << "one read of the stock history for each size with a recipe";
    screenshot(QStringLiteral("journey_composite_cost_history"));
}

} // namespace composite_cost_journey_test
