// The till's stored catalogue read in its listing form: every reading the catalogue screen makes
// before a product is opened gives what the whole product gives, the product completes to what
// was written, and rows written before the table kept listing forms (or whose listing does not
// read) are read whole.
#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "app/models/product_sellable.h"
#include "data/local/offline_db.h"
#include "data/local/pos/pos_catalog_db_disk.h"
#include "data/local/pos/pos_catalog_store.h"
#include "data/local/pos_product_dao.h"
#include "data/local/sqlite_file.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <QtCore/QTemporaryDir>
#include <QtCore/QTimeZone>

#include <algorithm>
#include <iterator>
#include <memory>
#include <tuple>

namespace {

// Products parsed from JSON are written to a database in a temporary directory by one store and
// read back by a new one, so what is compared comes from the table and not from memory. Between
// the two steps some tests damage rows or the schema with plain SQL. Results are matched to the
// written products by index, so stored order is checked along with content. The last reader is
// kept, which lets a test go on to look up single products or merge over what was read.
const QString kBusiness = QStringLiteral("b1");

// A product as the back end sends it.
Product productFrom(const char* json)
{
    // Fields that do not read are reported through status, and the failing JSON is printed; text
    // that is no JSON at all makes parse throw instead.
    jsonio::ReadStatus status;
    Product p = Product::fromMap(boost::json::parse(json).as_object(), status);
    EXPECT_TRUE(status.ok()) << json;
    return p;
}

struct Case {
    const char* name;
    const char* json;
};

// Positions matter: the tests pair kCases[i] with written[i], and pick the tea as written[0] and
// the latte as written[1] for their merges. A new case is best added at the end.
const Case kCases[] = {
    {"a simple product with images, codes, a tab and a stock alert",
     R"J({"id":"p1","productName":"Tea","baseCatalogProductName":"Hot tea","displayName":"Tea (hot)","productType":"G",
         "status":"01","sellingPrice":250,"originalPrice":300,"stock":4,"lowInventoryAlert":2,"code":"T-1","barCode":"0001",
         "categoryId":"c1","businessId":"b1","description":"Black tea","unitCode":"u1","taxApplied":true,
         "imageUrls":["https://img/a.png","https://img/b.png"],
         "subCategory":{"id":"s1","key":"hot","name":"Hot drinks","emoji":"T","showOrder":2,"categoryId":"c1"}})J"},
    {"variations, one not available, with option groups of their own and of the product",
     R"J({"id":"p2","productName":"Latte","productType":"G","status":"01","sellingPrice":450,"stock":9,
         "subCategory":{"id":"s2","name":"Coffee"},
         "variations":{"combinedVariants":[
           {"id":"v1","title":"Size","combinedTitle":"Latte(Large)","price":600,"stock":3,"productCode":"L-L",
            "optionGroups":[{"id":"vg","title":"Extras","options":[{"id":"x","name":"Shot","price":50}]}]},
           {"id":"v2","title":"Size","combinedTitle":"Latte(Small)","price":400,"stock":7,"productCode":"L-S"},
           {"id":"v3","title":"Size","combinedTitle":"Latte(Kids)","price":300,"stock":0,"isAvailable":false}]},
         "optionGroups":[{"id":"g1","title":"Milk","selectionType":"single","minSelection":1,"maxSelection":1,
                          "options":[{"id":"o1","name":"Oat","price":40},{"id":"o2","name":"Soy","price":30,"isDefault":true}]}]})J"},
    {"a raw item sold on its own",
     R"J({"id":"p3","productName":"Lemon","productType":"RM","sellRawProductAsIndividual":true,"status":"01",
         "sellingPrice":20,"stock":40,"categoryId":"c9"})J"},
    {"a raw item not sold on its own",
     R"J({"id":"p4","productName":"Flour","productType":"RM","status":"01","sellingPrice":5,"stock":100})J"},
    {"a time deal",
     R"J({"id":"p5","productName":"Lunch deal","productType":"G","status":"01","sellingPrice":900,"stock":10,
         "isTimeDealProduct":true,"subCategory":{"key":"deals","name":"Deals"},
         "timeDealSchedule":{"startDate":"2026-01-01","endDate":"2026-12-31",
                             "days":[{"day":"monday","enabled":true,"fromTime":"11:00","toTime":"15:00"}]}})J"},
    {"inactive and not available now",
     R"J({"id":"p6","productName":"Soup","productType":"G","status":"02","isCurrentlyAvailable":false,"sellingPrice":300})J"},
    {"a composite product with fixed items",
     R"J({"id":"p7","productName":"Meal","productType":"CP","status":"01","sellingPrice":1200,"stock":3,
         "compositeProducts":[{"productId":"p1","quantity":1}],"fixedItems":[{"id":"p3"}]})J"},
};

// Each call builds a new disk and a new store, so nothing an earlier store held in memory can
// answer for the table.
std::shared_ptr<PosCatalogStore> storeOver(OfflineDb& db)
{
    std::shared_ptr<PosCatalogDisk> disk = std::make_shared<PosCatalogDbDisk>(db);
    return std::make_shared<PosCatalogStore>([disk] { return disk; });
}

std::vector<Product> caseProducts()
{
    std::vector<Product> out;
    for (const Case& c : kCases)
        out.push_back(productFrom(c.json));
    return out;
}

// A listing form also maps to the whole product, so equal maps do not tell which form was read;
// the tests check isListingForm() separately. Object comparison ignores the order of keys, while
// arrays must match in order.
boost::json::value mapOf(const Product& p)
{
    return p.toMap();
}

boost::json::array mapsOf(const std::vector<Product>& products)
{
    boost::json::array out;
    for (const Product& p : products)
        out.push_back(p.toMap());
    return out;
}

// Turns the entries into tuples, which EXPECT_EQ can compare directly; the number and order of
// entries count as well as their four texts.
std::vector<std::tuple<QString, QString, QString, QString>> entriesOf(const Product& p)
{
    std::vector<std::tuple<QString, QString, QString, QString>> out;
    for (const Product::ListingEntry& e : Product::listingEntriesOf(p))
        out.emplace_back(e.id, e.baseCatalogProductName, e.productName, e.code);
    return out;
}

class ListingFormTest : public testing::Test {
protected:
    // Member order matters: the directory must exist before db opens in it, and destruction runs
    // backwards, so the reader goes first, then the database, and the directory is removed last.
    QTemporaryDir dir;
    std::unique_ptr<OfflineDb> db = OfflineDb::open(dir.path());
    std::vector<Product> written = caseProducts();

    // A failed ASSERT here leaves only this helper, not the test that called it; the size checks
    // after reading back stop a test whose write did not happen.
    void write()
    {
        ASSERT_TRUE(db);
        auto writer = storeOver(*db);
        writer->ensurePayloadVersion(kBusiness);
        ASSERT_TRUE(writer->mergeDelta(kBusiness, {}, written, true, {}, QStringLiteral("w1")));
    }

    // What a till started afresh reads.
    PosCatalogSnapshot readBack()
    {
        auto reader = storeOver(*db);
        reader->bind(kBusiness);
        // Kept past the return because tests call byId, all and mergeDelta on the same store that
        // gave the snapshot; each further call replaces it.
        m_reader = reader;
        return reader->snapshot(kBusiness);
    }

    std::shared_ptr<PosCatalogStore> m_reader;
};

TEST_F(ListingFormTest, EveryReadingOfTheCatalogueScreenGivesWhatTheWholeProductGivesAndItCompletesToWhatWasWritten)
{
    write();
    const PosCatalogSnapshot read = readBack();
    ASSERT_EQ(read->size(), written.size());
    const QTimeZone zone(5 * 3600);
    // The deal runs on Mondays from 11:00 to 15:00 through 2026. The second moment is the same
    // Monday after hours, and the third is a Monday at noon again but past the end date, so the
    // hours and the dates are each tested alone.
    const QDateTime moments[] = {QDateTime(QDate(2026, 3, 2), QTime(12, 0), zone), // a Monday, inside the deal's window
                                 QDateTime(QDate(2026, 3, 2), QTime(18, 0), zone),
                                 QDateTime(QDate(2027, 3, 1), QTime(12, 0), zone)};
    for (size_t i = 0; i < written.size(); ++i) {
        SCOPED_TRACE(kCases[i].name);
        const Product& listed = (*read)[i];
        const Product& whole = written[i];
        // Without this check a store that read everything whole would pass all the comparisons
        // below, since whole would be compared with whole.
        EXPECT_TRUE(listed.isListingForm());
        EXPECT_EQ(listed.id, whole.id);
        EXPECT_EQ(entriesOf(listed), entriesOf(whole));
        EXPECT_EQ(Product::listingGroupSize(listed), Product::listingGroupSize(whole));
        EXPECT_EQ(Product::listsEachVariant(listed), Product::listsEachVariant(whole));
        for (bool activeOnly : {true, false})
            EXPECT_EQ(Product::entersListingGroups(listed, activeOnly), Product::entersListingGroups(whole, activeOnly));
        EXPECT_EQ(Product::isPosSellableCatalogProduct(listed), Product::isPosSellableCatalogProduct(whole));
        for (const QDateTime& at : moments)
            EXPECT_EQ(product_rules::sellableInCatalogAt(listed, at, zone), product_rules::sellableInCatalogAt(whole, at, zone))
                << at.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(boost::json::value(listed.subCategory.toMap()), boost::json::value(whole.subCategory.toMap()));
        // std::tie compares the fields by reference in one check, without copying the strings and
        // lists.
        EXPECT_EQ(std::tie(listed.categoryId, listed.status, listed.productType, listed.isTimeDealProduct, listed.sellingPrice,
                           listed.stock, listed.imageUrls, listed.barCode, listed.displayName),
                  std::tie(whole.categoryId, whole.status, whole.productType, whole.isTimeDealProduct, whole.sellingPrice,
                           whole.stock, whole.imageUrls, whole.barCode, whole.displayName));
        // What a tile holds and a tap sells: the whole product or its variants, options and all.
        EXPECT_EQ(mapsOf(Product::listingGroupOf(listed)), mapsOf(Product::listingGroupOf(whole)));
        // completed() gives a new product and leaves listed as it was, so the map taken from
        // listed further down is still that of a listing form.
        const Product completed = listed.completed();
        EXPECT_FALSE(completed.isListingForm());
        EXPECT_EQ(mapOf(completed), mapOf(whole));
        // Written anywhere (the box, a copy), a listing form writes the whole product.
        EXPECT_EQ(mapOf(listed), mapOf(whole));
        // The store holds listing forms at this point, yet a lookup by id has to hand out the
        // completed product.
        const std::optional<Product> looked = m_reader->byId(whole.id);
        ASSERT_TRUE(looked.has_value());
        EXPECT_FALSE(looked->isListingForm());
        EXPECT_EQ(mapOf(*looked), mapOf(whole));
    }
    EXPECT_EQ(mapsOf(m_reader->all(kBusiness)), mapsOf(written));
}

// A merge after the opening puts whole products over listing forms; a product whose variants
// change is listed by its new variants.
TEST_F(ListingFormTest, AMergeOverListingFormsGivesTheMergedProductsWhole)
{
    write();
    (void)readBack();
    Product changed = written[1];
    // Drops v1, the large latte, so only v2 and v3 remain; entries still taken from the old
    // listing would show it.
    changed.variations.combinedVariants.erase(changed.variations.combinedVariants.begin());
    changed.productName = QStringLiteral("Flat white");
    // The tea is removed and the latte replaced, while the others stay because the flag is false:
    // 7 products become 6, the latte moves to index 0 and the lemon to index 1.
    ASSERT_TRUE(m_reader->mergeDelta(kBusiness, {written[0].id}, {changed}, false, {}, QStringLiteral("w2")));
    const PosCatalogSnapshot merged = m_reader->snapshot(kBusiness);
    ASSERT_EQ(merged->size(), written.size() - 1);
    EXPECT_EQ((*merged)[0].id, changed.id);
    EXPECT_FALSE((*merged)[0].isListingForm());
    EXPECT_EQ(entriesOf((*merged)[0]), entriesOf(changed));
    // The lemon was not part of the merge, so it stays in the listing form it was read in.
    EXPECT_TRUE((*merged)[1].isListingForm());

    // And a till started afresh reads the merge from the table.
    const PosCatalogSnapshot again = readBack();
    ASSERT_EQ(again->size(), written.size() - 1);
    EXPECT_EQ(mapOf((*again)[0].completed()), mapOf(changed));
    EXPECT_EQ(entriesOf((*again)[0]), entriesOf(changed));
}

// Rows a till wrote before its table kept listing forms, and listings that do not read, are read
// whole from their payloads; a damaged payload under a good listing still gives the listing.
TEST_F(ListingFormTest, RowsWithoutAListingThatReadsAreReadWhole)
{
    // Each statement has no WHERE and so changes every row. substr counts from 1, so '[2' ||
    // substr(listing_json, 3) swaps only the first two characters: a listing that starts with [1
    // then starts with [2 and is otherwise unchanged, which tests the form number alone.
    const struct {
        const char* name;
        const char* change;
    } rows[] = {
        {"written before the table kept listing forms", "UPDATE pos_product SET listing_json = NULL"},
        {"a listing of another form", "UPDATE pos_product SET listing_json = '[2' || substr(listing_json, 3)"},
        {"a listing cut short", "UPDATE pos_product SET listing_json = substr(listing_json, 1, 40)"},
        {"a listing that is no JSON", "UPDATE pos_product SET listing_json = 'not json'"},
        {"a listing of the wrong shape", "UPDATE pos_product SET listing_json = '[1, \"p\"]'"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Clears the rows damaged in the round before, so that each change is applied to freshly
        // written listings.
        ASSERT_TRUE(db->exec("DELETE FROM pos_product"));
        write();
        ASSERT_TRUE(db->exec(row.change));
        const PosCatalogSnapshot read = readBack();
        ASSERT_EQ(read->size(), written.size());
        for (size_t i = 0; i < written.size(); ++i) {
            SCOPED_TRACE(kCases[i].name);
            // Equal maps alone would not show that the fallback was taken; the form does.
            EXPECT_FALSE((*read)[i].isListingForm());
            EXPECT_EQ(mapOf((*read)[i]), mapOf(written[i]));
        }
    }

    ASSERT_TRUE(db->exec("DELETE FROM pos_product"));
    write();
    // The reverse case: the listings are good but no payload can be read, so there is nothing to
    // complete a product from.
    ASSERT_TRUE(db->exec("UPDATE pos_product SET payload_json = 'not json'"));
    const PosCatalogSnapshot read = readBack();
    ASSERT_EQ(read->size(), written.size());
    for (size_t i = 0; i < written.size(); ++i) {
        SCOPED_TRACE(kCases[i].name);
        // The product no longer counts as a listing form although its payload did not read. Only
        // the entries and the price, which the listing carries, are compared, not the whole map.
        const Product completed = (*read)[i].completed();
        EXPECT_FALSE(completed.isListingForm());
        EXPECT_EQ(entriesOf(completed), entriesOf(written[i]));
        EXPECT_EQ(completed.sellingPrice, written[i].sellingPrice);
    }
}

// A catalogue long enough to be decoded in slices while it is read, over more than one block of
// payloads: every product reads back in its place, its listing form where it reads and whole
// where its listing does not, and each completes to what was written.
TEST_F(ListingFormTest, ALongCatalogueDecodedWhileItIsReadGivesEveryProductInItsPlace)
{
    constexpr int kProducts = 12000;
    // A copy is needed because written is cleared and refilled from these cases.
    const std::vector<Product> cases = written;
    written.clear();
    for (int i = 0; i < kProducts; ++i) {
        // The cases repeat every 7 products: i = 8 takes cases[1], the latte, and gets the id
        // p2-8. The suffix keeps ids distinct, as the rows are addressed by product id.
        Product p = cases[size_t(i) % cases.size()];
        p.id = QStringLiteral("%1-%2").arg(p.id).arg(i);
        p.productName = QStringLiteral("%1 %2").arg(p.productName).arg(i);
        // The 400 filler characters add up to 4.8 million over 12000 products, which makes the
        // payloads large enough to fill more than one block.
        p.imageUrls = {QStringLiteral("https://img.example/%1/%2.png").arg(i).arg(QString(400, QLatin1Char('x')))};
        written.push_back(std::move(p));
    }
    write();
    // Rows without a listing that reads, in the first slice, across a slice's end and in the last.
    const int damaged[] = {3, 4095, 4096, 4097, 8191, 11999};
    // Odd positions lose their listing and even ones get the broken text '[1'. Of these positions
    // only 4096 is even, so it alone tests a listing that does not parse, between two neighbours
    // that have none. Position 3, for example, is the row p4-3.
    for (int at : damaged)
        ASSERT_TRUE(db->exec(QStringLiteral("UPDATE pos_product SET listing_json = %1 WHERE product_id = '%2'")
                                 .arg(at % 2 ? QStringLiteral("NULL") : QStringLiteral("'[1'"), written[size_t(at)].id)
                                 .toUtf8()
                                 .constData()));
    const PosCatalogSnapshot read = readBack();
    ASSERT_EQ(read->size(), written.size());
    for (size_t i = 0; i < written.size(); ++i) {
        SCOPED_TRACE(i);
        const Product& listed = (*read)[i];
        // Holds in both directions: a damaged row must come back whole, and a good row must not be
        // read whole because a neighbour is damaged.
        EXPECT_EQ(listed.isListingForm(), std::find(std::begin(damaged), std::end(damaged), int(i)) == std::end(damaged));
        EXPECT_EQ(listed.id, written[i].id);
        EXPECT_EQ(entriesOf(listed), entriesOf(written[i]));
        EXPECT_EQ(mapOf(listed.completed()), mapOf(written[i]));
    }
}

// A database of the schema before listing forms opens, its products read whole, and the merges
// after the upgrade keep listing forms beside the old rows.
TEST_F(ListingFormTest, ADatabaseOfTheEarlierSchemaOpensWithItsProductsAndTakesListingFormsFromThen)
{
    write();
    // Takes the table back to the earlier schema: without the column, and with the version number
    // that makes the next open upgrade it.
    ASSERT_TRUE(db->exec("ALTER TABLE pos_product DROP COLUMN listing_json; PRAGMA user_version=4;"));
    // Closes the database before it is opened again; the assignment alone would open the new one
    // while the old was still open. No reader refers to the old one yet, as readBack() has not
    // run.
    db.reset();
    db = OfflineDb::open(dir.path());
    ASSERT_TRUE(db);

    PosCatalogSnapshot read = readBack();
    ASSERT_EQ(read->size(), written.size());
    for (size_t i = 0; i < written.size(); ++i) {
        SCOPED_TRACE(kCases[i].name);
        EXPECT_FALSE((*read)[i].isListingForm());
        EXPECT_EQ(mapOf((*read)[i]), mapOf(written[i]));
    }
    // The upgrade must keep the watermark along with the products.
    EXPECT_EQ(m_reader->watermarkFor(kBusiness), QStringLiteral("w1"));

    Product changed = written[1];
    changed.sellingPrice = 475;
    ASSERT_TRUE(m_reader->mergeDelta(kBusiness, {}, {changed}, false, {}, QStringLiteral("w2")));
    // Reads through a new store, so the forms checked below come from the rows and not from the
    // store that merged.
    read = readBack();
    ASSERT_EQ(read->size(), written.size());
    for (size_t i = 0; i < written.size(); ++i) {
        SCOPED_TRACE(kCases[i].name);
        // Only the row the merge wrote has a listing; the read and the merge leave the other rows
        // without one. The latte also keeps index 1, since replacing a product does not move it.
        EXPECT_EQ((*read)[i].isListingForm(), i == 1);
        // completed() is called on both kinds here, so on a product already read whole it must
        // change nothing.
        EXPECT_EQ(mapOf((*read)[i].completed()), mapOf(i == 1 ? changed : written[i]));
    }
}

} // namespace
