// The catalogue screen over a stored catalogue read in its listing form (as a till opens after a
// start) shows the same tabs and tiles, finds the same products and, on a tap, opens or sells
// the same whole products as over the products read whole.
#include "pos_catalogue_test_support.h"

#include "app/base/json/json_read.h"
#include "data/local/offline_db.h"
#include "data/local/pos/pos_catalog_db_disk.h"
#include "data/local/pos/pos_catalog_store.h"

#include <QtCore/QTemporaryDir>

using namespace poscatalogue_test;

namespace {

// The second entry has variants and options, the third options alone, and the fourth is a raw
// material marked to be sold on its own. The queries in visit() come from this text: "latte(s"
// begins "Latte(Small)" but for case, and "L-L" is the large variant's code.
const char* const kCatalogue[] = {
    R"J({"id":"p1","productName":"Black tea","productType":"G","status":"01","sellingPrice":250,"stock":40,"code":"T-1",
        "subCategory":{"id":"s1","name":"Tea","showOrder":1}})J",
    R"J({"id":"p2","productName":"Latte","productType":"G","status":"01","sellingPrice":450,"stock":9,
        "subCategory":{"id":"s2","name":"Coffee","showOrder":2},
        "variations":{"combinedVariants":[
          {"id":"v1","title":"Size","combinedTitle":"Latte(Large)","price":600,"stock":3,"productCode":"L-L",
           "optionGroups":[{"id":"vg","title":"Extras","options":[{"id":"x","name":"Shot","price":50}]}]},
          {"id":"v2","title":"Size","combinedTitle":"Latte(Small)","price":400,"stock":7,"productCode":"L-S"}]},
        "optionGroups":[{"id":"g1","title":"Milk","selectionType":"single","minSelection":1,"maxSelection":1,
                         "options":[{"id":"o1","name":"Oat","price":40},{"id":"o2","name":"Soy","price":30}]}]})J",
    R"J({"id":"p3","productName":"Green tea","productType":"G","status":"01","sellingPrice":300,"stock":12,
        "subCategory":{"id":"s1","name":"Tea","showOrder":1},
        "optionGroups":[{"id":"g2","title":"Sugar","options":[{"id":"o3","name":"None","price":0},
                                                            {"id":"o4","name":"Honey","price":20}]}]})J",
    R"J({"id":"p4","productName":"Lemon","productType":"RM","sellRawProductAsIndividual":true,"status":"01",
        "sellingPrice":20,"stock":40,"subCategory":{"id":"s1","name":"Tea","showOrder":1}})J",
    R"J({"id":"p5","productName":"Cold latte","productType":"G","status":"02","sellingPrice":500,"stock":4,
        "subCategory":{"id":"s2","name":"Coffee","showOrder":2}})J",
};

std::vector<Product> wholeCatalogue()
{
    std::vector<Product> out;
    for (const char* json : kCatalogue) {
        jsonio::ReadStatus status;
        out.push_back(Product::fromMap(boost::json::parse(json).as_object(), status));
    }
    return out;
}

// JSON values can be compared field by field with ==, and these copies stay valid after the popups
// are cleared. The order of products counts in the comparison; the order of keys within one does
// not.
boost::json::array mapsOf(const std::vector<Product>& products)
{
    boost::json::array out;
    for (const Product& p : products)
        out.push_back(p.toMap());
    return out;
}

// What the cashier sees and sells in one visit of the screen.
struct Seen {
    QStringList tabs;
    // Index 0 is the opening, then one entry per query in the order visit() types them: 1 is "tea"
    // and the last, 5, is "zz".
    std::vector<QStringList> shown; // the tiles' products, at the opening and after each search
    boost::json::array popups;      // the products of each tile a tap opened
    boost::json::array sale;        // the sale's lines after the taps
};

class ListingFormScreen : public CatalogueBench {
public:
    QStringList shownProducts() const
    {
        QStringList out;
        for (const auto& row : controller->visibleRows)
            for (const Product& p : row->products())
                out << p.id;
        return out;
    }

    // Runs the whole screen once and then undoes its traces, because the test calls it twice on
    // one fixture and compares the results.
    Seen visit(const std::vector<Product>& catalogue)
    {
        Seen seen;
        // Cached and fresh hold the same list, so the load cannot swap in products of the other
        // form during the visit.
        source->cached = catalogue;
        source->fresh = catalogue;
        open();
        EXPECT_EQ(load(), 1);
        for (const SubCategory& tab : controller->subCategoryTabs)
            seen.tabs << tab.id;
        controller->selectSubCategory(OfflineOrderUtilTest::kAllSubCategories);
        seen.shown.push_back(shownProducts());
        for (const QString& query : {QStringLiteral("tea"), QStringLiteral("latte(s"), QStringLiteral("L-L"),
                                     QStringLiteral("lemon"), QStringLiteral("zz")}) {
            controller->productSearchField.text.set(query);
            controller->filterList(query);
            // A local search may finish on a worker, so the tiles are read only once none is
            // running; otherwise the ids of the previous query could be recorded.
            EXPECT_TRUE(testsupport::waitUntil([&] { return controller->localSearchesRunning() == 0; }));
            seen.shown.push_back(shownProducts());
        }
        controller->productSearchField.text.set({});
        controller->filterList({});
        for (const QString& id : {QStringLiteral("p2_v2"), QStringLiteral("p3"), QStringLiteral("p1"), QStringLiteral("p4")}) {
            const PosCatalogueRowPtr row = tile(id);
            EXPECT_TRUE(row) << id.toStdString();
            // A false from addToCart means the tap did not sell at once, and the popup it opened
            // is the last in the list. The checks run left to right, so a missing tile is not
            // tapped and back() is not read on an empty list.
            if (row && !controller->addToCart(row) && !host->popups.empty())
                seen.popups.push_back(mapsOf(host->popups.back()->products()));
        }
        for (const auto& [id, line] : sale()->selectedProducts)
            seen.sale.push_back(line.toMap());
        // Popups or sale lines left behind would be counted again in the next visit, and the two
        // results would differ even if the screen behaved the same.
        controller->close();
        controller.reset();
        host->popups.clear();
        sale()->clear();
        return seen;
    }
};

TEST_F(ListingFormScreen, ShowsFindsAndSellsWhatItDoesOverTheWholeProducts)
{
    const std::vector<Product> whole = wholeCatalogue();
    // Locals end in reverse order, so the stores and the disk go before the database, and the
    // database before the directory its files are in.
    QTemporaryDir dir;
    std::unique_ptr<OfflineDb> db = OfflineDb::open(dir.path());
    ASSERT_TRUE(db);
    std::shared_ptr<PosCatalogDisk> disk = std::make_shared<PosCatalogDbDisk>(*db);
    PosCatalogStore writer([disk] { return disk; });
    writer.ensurePayloadVersion(QStringLiteral("b1"));
    ASSERT_TRUE(writer.mergeDelta(QStringLiteral("b1"), {}, whole, true, {}, QStringLiteral("w1")));
    // A second store is used so that the snapshot comes through the disk and not from anything the
    // writer may still hold in memory.
    PosCatalogStore reader([disk] { return disk; });
    reader.bind(QStringLiteral("b1"));
    const PosCatalogSnapshot listed = reader.snapshot(QStringLiteral("b1"));
    ASSERT_EQ(listed->size(), whole.size());
    // Without this check the test could pass by comparing whole products with whole products.
    for (const Product& p : *listed)
        ASSERT_TRUE(p.isListingForm()) << p.id.toStdString();

    const Seen overWhole = visit(whole);
    const Seen overListed = visit(*listed);
    // The visit itself finds, opens and sells something, so the comparison says something.
    EXPECT_EQ(overWhole.tabs, (QStringList{OfflineOrderUtilTest::kAllSubCategories, QStringLiteral("s1"), QStringLiteral("s2"),
                                           OfflineOrderUtilTest::kRawItemsSubCategory}));
    EXPECT_EQ(overWhole.shown.front().size(), 5);
    // "Lemon" is filed under Tea as well, yet "tea" finds only the two products that have it in
    // their name.
    EXPECT_EQ(overWhole.shown[1], (QStringList{QStringLiteral("p1"), QStringLiteral("p3")}));
    EXPECT_EQ(overWhole.shown.back(), QStringList{});
    ASSERT_EQ(overWhole.popups.size(), 2u);
    EXPECT_EQ(overWhole.sale.size(), 2u);

    EXPECT_EQ(overListed.tabs, overWhole.tabs);
    EXPECT_EQ(overListed.shown, overWhole.shown);
    EXPECT_EQ(overListed.popups, overWhole.popups);
    EXPECT_EQ(overListed.sale, overWhole.sale);
    // The products a tap opened carry their options.
    const boost::json::array& latte = overListed.popups[0].as_array();
    ASSERT_FALSE(latte.empty());
    // Equal popups alone would also pass if both visits had lost the options. The latte is at
    // index 0 because p2_v2 is tapped first.
    EXPECT_FALSE(latte[0].as_object().at("optionGroups").as_array().empty());
}

} // namespace
