/*
 * Builds back-end replies as JSON text and checks what availableCatalogueFrom makes of them. The
 * product list is shared, and each case adds a stock map in one of two shapes; the result has to
 * be the same products, with their stock filled in from that map. Replies with missing or wrongly
 * typed parts must give an empty catalogue and not fail.
 */
#include "app/core/inventory/available_catalogue.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

namespace {

// A sweet and a raw item on sale, one product off sale; the stock map is added by each case.
const char* const kProducts =
    R"J("Products":[{"id":"p1","productName":"Kheer","productType":"G","businessId":"b1","sellingPrice":350,"isCurrentlyAvailable":true},)J"
    R"J({"id":"off","productName":"Falooda","productType":"G","businessId":"b1","sellingPrice":300,"isCurrentlyAvailable":false},)J"
    R"J({"id":"rm","productName":"Burger Bun","productType":"RM","businessId":"b1","sellingPrice":40,"isCurrentlyAvailable":true}])J";

TEST(AvailableCatalogue, ReadsTheStockMapBareOrUnderItsKeyAndLeavesOutWhatIsOffSale)
{
    const struct {
        const char* name;
        const char* stock;
    } cases[] = {
        {"bare", R"J("InventoryInfo":{"rm":{"productId":"rm","totalQuantity":200}})J"},
        {"underKey", R"J("InventoryInfo":{"inventoryInfoDataMap":{"rm":{"productId":"rm","totalQuantity":200}}})J"},
    };
    for (const auto& row : cases) {
        // The shared text is only the "Products" member, so the braces and the comma are added
        // here to make a whole object.
        const std::string text = std::string("{") + kProducts + "," + row.stock + "}";
        const AvailableCatalogue read = availableCatalogueFrom(boost::json::parse(text).as_object());
        std::vector<std::string> ids;
        for (const Product& p : read.products)
            ids.push_back(p.id.toStdString());
        EXPECT_EQ(ids, (std::vector<std::string>{"p1", "rm"})) << row.name;
        const InventoryInfoData* kept = read.info.find(QStringLiteral("rm"));
        ASSERT_NE(kept, nullptr) << row.name;
        EXPECT_EQ(kept->totalQuantity, 200) << row.name;
        // The raw item comes last because the order of the reply is kept once the product off sale
        // is dropped.
        EXPECT_EQ(read.products.back().stock, 200) << row.name << ": the product carries the stock kept";
        EXPECT_EQ(read.info.find(QStringLiteral("p1")), nullptr) << row.name;
    }
}

TEST(AvailableCatalogue, AReplyWithoutItsPartsReadsAsAnEmptyCatalogue)
{
    // The second reply has both keys but with the wrong types: text for the list and a list for
    // the map.
    for (const char* text : {"{}", R"({"Products":"none","InventoryInfo":[]})"}) {
        const AvailableCatalogue read = availableCatalogueFrom(boost::json::parse(text).as_object());
        EXPECT_TRUE(read.products.empty()) << text;
        EXPECT_EQ(read.info.find(QStringLiteral("rm")), nullptr) << text;
    }
}

} // namespace
