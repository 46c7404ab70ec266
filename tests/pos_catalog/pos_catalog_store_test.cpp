// The store's memory rules over a disk that only records: the cap, lookups, deletions and
// sub-categories, and what it asks the disk to write.
#include "data/local/pos/pos_catalog_store.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// The default price of 10 shows up in later expectations such as "b=10" in the snapshot test, so
// changing it here means changing those strings too.
Product productOf(const QString& id, int64_t price = 10)
{
    Product p;
    p.id = id;
    p.sellingPrice = price;
    return p;
}

SubCategory subCategoryOf(const QString& id)
{
    SubCategory s;
    s.id = id;
    return s;
}

// Holds what was persisted; `stored` is what load() gives back.
struct RecordingDisk : PosCatalogDisk {
    // A load takes these away, so a second load finds nothing unless the test fills the list
    // again.
    std::vector<Product> stored;
    std::vector<PosCatalogChange> changes;
    // Counted while persist runs, because a recorded change holds only a pointer to its products:
    // copying the change does not copy the list behind it.
    std::vector<size_t> writtenProducts; // how many products each change wrote
    // Stays 0 until load is called, which lets a test prove that the disk was never asked.
    size_t askedLimit = 0;
    // Makes both persist and setWatermark refuse.
    bool failWrites = false;
    QString mark;
    QStringList marksSet; // every watermark the store asked to set

    std::vector<Product> load(const QString&, size_t limit) override
    {
        askedLimit = limit;
        return std::exchange(stored, {});
    }
    QString watermark(const QString&) override { return mark; }
    bool setWatermark(const QString&, const QString& w, QString*) override
    {
        // Recorded before the failure check, so a refused attempt counts as well and an empty list
        // means that the store never tried.
        marksSet << w;
        if (failWrites)
            return false;
        mark = w;
        return true;
    }
    // The stored version is reported as current for every business, so no test here depends on old
    // data being dropped.
    VersionCheck ensurePayloadVersion(const QString&) override { return VersionCheck::Current; }
    bool persist(const QString&, const PosCatalogChange& change, QString* error) override
    {
        if (failWrites) {
            *error = QStringLiteral("disk full");
            return false;
        }
        changes.push_back(change);
        // The pointer is read unchecked: a change that reaches this disk must point at a list,
        // even if the list is empty.
        writtenProducts.push_back(change.products->size());
        return true;
    }
};

class PosCatalogStoreTest : public ::testing::Test {
protected:
    std::shared_ptr<RecordingDisk> disk = std::make_shared<RecordingDisk>();
    // Built after the disk, which its factory captures by value. The test and the store therefore
    // share one recorder, and what a test sets on the disk takes effect in the store's next call.
    PosCatalogStore store{[d = disk] { return std::shared_ptr<PosCatalogDisk>(d); }};
};

std::vector<Product> pastTheCap()
{
    std::vector<Product> many;
    many.reserve(PosCatalogStore::kMaxProducts + 1);
    // The bound is inclusive, so a cap of N gives the N + 1 ids p0 to pN, and pN is the single
    // product that must not fit.
    for (size_t i = 0; i <= PosCatalogStore::kMaxProducts; ++i)
        many.push_back(productOf(QStringLiteral("p%1").arg(i)));
    return many;
}

TEST_F(PosCatalogStoreTest, AMergeHoldsAtMostTwoHundredThousandProductsButWritesEveryOneAndHeldOnesStillChange)
{
    std::vector<Product> many = pastTheCap();
    // A change to a held product after the cap was reached.
    many.push_back(productOf(QStringLiteral("p5"), 77));
    ASSERT_TRUE(store.mergeDelta(QStringLiteral("b1"), {}, many, true, {}, QStringLiteral("W")));
    // The input is two longer than the cap: one product too many, plus p5 a second time. Only the
    // first of these is lost from memory.
    ASSERT_EQ(store.count(QStringLiteral("b1")), PosCatalogStore::kMaxProducts);
    // Ids count from zero, so the last product that fits is cap - 1 and the first one refused is
    // the cap itself.
    EXPECT_TRUE(store.byId(QStringLiteral("p%1").arg(PosCatalogStore::kMaxProducts - 1), QStringLiteral("b1")));
    EXPECT_FALSE(store.byId(QStringLiteral("p%1").arg(PosCatalogStore::kMaxProducts), QStringLiteral("b1")));
    // The price goes from 10 to 77 although the store is already full, because an update of a held
    // product needs no free place.
    EXPECT_EQ(store.byId(QStringLiteral("p5"), QStringLiteral("b1"))->sellingPrice, 77);
    ASSERT_EQ(disk->writtenProducts.size(), 1u);
    // The full cap + 2 entries reach the disk, the refused product and the repeated p5 included.
    // The cap limits memory, not what is stored.
    EXPECT_EQ(disk->writtenProducts[0], many.size());
}

TEST_F(PosCatalogStoreTest, WarmingStopsAtTwoHundredThousandProducts)
{
    disk->stored = pastTheCap();
    store.bind(QStringLiteral("b1"));
    // The recording disk notes the limit but ignores it and returns one product too many, so the
    // next check proves that the store applies the cap itself.
    EXPECT_EQ(disk->askedLimit, PosCatalogStore::kMaxProducts);
    EXPECT_EQ(store.count(QStringLiteral("b1")), PosCatalogStore::kMaxProducts);
    EXPECT_FALSE(store.byId(QStringLiteral("p%1").arg(PosCatalogStore::kMaxProducts)));
}

TEST_F(PosCatalogStoreTest, WarmingKeepsOneProductPerIdInStoredOrderAndSkipsBlankIds)
{
    // The disk's products are taken whole when every id is there once; otherwise each is put as a
    // merge puts it. Both give the same catalogue.
    struct Case {
        const char* name;
        std::vector<Product> stored;
        QStringList ids;            // what the store holds, in order
        std::vector<int64_t> prices; // of those products
    } cases[] = {
        {"every_id_once", {productOf("a", 1), productOf("b", 2), productOf("c", 3)}, {"a", "b", "c"}, {1, 2, 3}},
        {"a_repeated_id_keeps_its_first_place_and_last_values",
         {productOf("a", 1), productOf("b", 2), productOf("a", 9)},
         {"a", "b"},
         {9, 2}},
        {"a_blank_id_is_skipped", {productOf("a", 1), productOf("", 5), productOf("c", 3)}, {"a", "c"}, {1, 3}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto caseDisk = std::make_shared<RecordingDisk>();
        caseDisk->stored = c.stored;
        // Each case needs a fresh store, since a business that already has products in memory is
        // not loaded from disk again.
        PosCatalogStore warmed{[caseDisk] { return std::shared_ptr<PosCatalogDisk>(caseDisk); }};
        warmed.bind(QStringLiteral("b1"));
        QStringList ids;
        std::vector<int64_t> prices;
        for (const Product& p : warmed.all(QStringLiteral("b1"))) {
            ids << p.id;
            prices.push_back(p.sellingPrice);
        }
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(prices, c.prices);
        // Looks up by id what was just read in order, so the two ways of reading must agree. For
        // the repeated id, "a" has to give 9 by both.
        for (qsizetype i = 0; i < c.ids.size(); ++i)
            EXPECT_EQ(warmed.byId(c.ids[i])->sellingPrice, c.prices[size_t(i)]);
        // A merge after the warming changes the held product where it stands.
        ASSERT_TRUE(warmed.mergeDelta(QStringLiteral("b1"), {}, {productOf(c.ids.front(), 42)}, false, {}, {}));
        EXPECT_EQ(warmed.byId(c.ids.front())->sellingPrice, 42);
        // An unchanged count shows that the merge recognised the warmed product. Had it been added
        // as new, two products would have become three.
        EXPECT_EQ(warmed.count(QStringLiteral("b1")), size_t(c.ids.size()));
    }
}

TEST_F(PosCatalogStoreTest, ADeltaUpsertsThenDeletesTrimmedIdsAndKeepsSubCategoriesWhenItCarriesNone)
{
    // The product with the empty id must not be held. If it were, the size check after the second
    // merge would find three products instead of two.
    ASSERT_TRUE(store.mergeDelta(QStringLiteral("b1"), {}, {productOf("a"), productOf("b"), productOf("c"), productOf("")}, true,
                                 {subCategoryOf("s1")}, {}));
    // "d" is changed and deleted in one delta: deletions come last, so it ends deleted.
    ASSERT_TRUE(store.mergeDelta(QStringLiteral(" b1 "), {QStringLiteral(" b "), QStringLiteral("  "), QStringLiteral("d")},
                                 {productOf("d"), productOf("a", 50)}, false, {}, {}));
    // The padded " b1 " reached the same business. From a, b, c the delta set a to 50 in its old
    // place, added and then removed d, and removed b, which leaves a, c.
    const auto held = store.all(QStringLiteral("b1"));
    ASSERT_EQ(held.size(), 2u);
    EXPECT_EQ(held[0].id, "a");
    EXPECT_EQ(held[0].sellingPrice, 50);
    EXPECT_EQ(held[1].id, "c");
    // The second merge passed an empty sub-category list, which means no news rather than none
    // left, so s1 stays.
    ASSERT_EQ(store.subCategoriesFor(QStringLiteral("b1")).size(), 1u);
    EXPECT_EQ(store.subCategoriesFor(QStringLiteral("b1"))[0].id, "s1");
    ASSERT_EQ(disk->changes.size(), 2u);
    EXPECT_TRUE(disk->changes[0].replaceAll);
    EXPECT_FALSE(disk->changes[1].replaceAll);
    // The disk gets the ids trimmed and without the blank one. "d" is passed on although the store
    // did not hold it before this delta.
    EXPECT_EQ(disk->changes[1].deletedIds, (QStringList{"b", "d"}));
    // Neither delta carried a sync time: the watermark was never touched.
    EXPECT_TRUE(disk->marksSet.isEmpty());

    ASSERT_TRUE(store.mergeDelta(QStringLiteral("b1"), {}, {}, false, {subCategoryOf("s2")}, {}));
    // A list that is not empty takes over: s2 stands first, not behind s1.
    EXPECT_EQ(store.subCategoriesFor(QStringLiteral("b1"))[0].id, "s2");
}

// A screen holds a snapshot while syncs go on: each kind of change reaches the store and the
// next snapshot, never the one held; a delta that changes nothing hands out the same products.
TEST_F(PosCatalogStoreTest, AHeldSnapshotKeepsItsProductsWhileTheStoreChanges)
{
    ASSERT_TRUE(store.mergeDelta(QStringLiteral("b1"), {}, {productOf("a"), productOf("b")}, true, {}, {}));
    // Joins id and price into one string per product, so a single comparison covers order, ids and
    // prices.
    auto idsAndPrices = [](const std::vector<Product>& products) {
        QStringList out;
        for (const Product& p : products)
            out << QStringLiteral("%1=%2").arg(p.id).arg(p.sellingPrice);
        return out;
    };
    struct Change {
        const char* name;
        QStringList deleted;
        std::vector<Product> upserts;
        bool replaceAll;
        QStringList after;
    };
    const std::vector<Change> changes{
        {"a price changes", {}, {productOf("a", 70)}, false, {"a=70", "b=10"}},
        {"a product is added", {}, {productOf("c")}, false, {"a=10", "b=10", "c=10"}},
        {"a product is deleted", {QStringLiteral("a")}, {}, false, {"b=10"}},
        {"everything is replaced", {}, {productOf("z")}, true, {"z=10"}},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        // Puts the store back to a=10, b=10 by a full replace, so no case depends on what the one
        // before it left.
        ASSERT_TRUE(store.mergeDelta(QStringLiteral("b1"), {}, {productOf("a"), productOf("b")}, true, {}, {}));
        const PosCatalogSnapshot held = store.snapshot(QStringLiteral("b1"));
        ASSERT_TRUE(store.mergeDelta(QStringLiteral("b1"), c.deleted, c.upserts, c.replaceAll, {}, {}));
        EXPECT_EQ(idsAndPrices(*held), (QStringList{"a=10", "b=10"}));
        EXPECT_EQ(idsAndPrices(*store.snapshot(QStringLiteral("b1"))), c.after);
        EXPECT_EQ(idsAndPrices(store.all(QStringLiteral("b1"))), c.after);
        // Lookup by id has to follow the change too: b is found in the first three cases and is
        // gone once z replaces everything.
        EXPECT_EQ(store.byId(QStringLiteral("b"), QStringLiteral("b1")).has_value(), c.after.contains("b=10"));
    }
    const PosCatalogSnapshot before = store.snapshot(QStringLiteral("b1"));
    ASSERT_TRUE(store.mergeDelta(QStringLiteral("b1"), {}, {}, false, {}, QStringLiteral("W9")));
    // Compares the snapshots themselves and not their contents, unlike the checks above. A delta
    // that only carries a new watermark must not cause a new snapshot.
    EXPECT_EQ(store.snapshot(QStringLiteral("b1")), before);
    // An unknown business still gets a snapshot that can be dereferenced, so a reader needs no
    // null check.
    EXPECT_TRUE(store.snapshot(QStringLiteral("nobody"))->empty());
}

TEST_F(PosCatalogStoreTest, LookupsFollowTheBoundBusinessAndBlankIdsFindNothing)
{
    ASSERT_TRUE(store.mergeDelta(QStringLiteral("b1"), {}, {productOf("a")}, true, {}, {}));
    ASSERT_TRUE(store.mergeDelta(QStringLiteral("b2"), {}, {productOf("z")}, true, {}, {}));
    EXPECT_TRUE(store.isEmpty()) << "nothing bound yet";
    // A blank id binds nothing, and the bound id stays empty.
    store.bind(QStringLiteral("  "));
    EXPECT_TRUE(store.boundBusinessId().isEmpty());
    store.bind(QStringLiteral(" b1 "));
    EXPECT_TRUE(store.isNotEmpty());
    // QString() is null, while QStringLiteral("") is empty but not null, and the lookup tells them
    // apart: null falls back to the bound b1, whereas an empty id finds nothing, even for "a",
    // which b1 holds.
    struct Case {
        const char* name;
        QString productId;
        QString businessId; // null: the bound business
        bool found;
    } cases[] = {
        {"bound_business", QStringLiteral("a"), QString(), true},
        {"other_product_of_the_bound_business", QStringLiteral("z"), QString(), false},
        {"named_business", QStringLiteral("z"), QStringLiteral(" b2 "), true},
        {"blank_product", QStringLiteral(" "), QString(), false},
        {"blank_business", QStringLiteral("a"), QStringLiteral(""), false},
        {"unknown_business", QStringLiteral("a"), QStringLiteral("b3"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(store.byId(c.productId, c.businessId).has_value(), c.found);
    }
    EXPECT_TRUE(store.all(QStringLiteral("b3")).empty());
    EXPECT_TRUE(store.all(QStringLiteral("")).empty());
}

TEST_F(PosCatalogStoreTest, AFailedWriteKeepsTheMergeInMemoryAndTheWatermarkWhereItWas)
{
    disk->mark = QStringLiteral("W1");
    disk->failWrites = true;
    // False reports the failed write only. The product is in memory all the same, as the next
    // check shows.
    EXPECT_FALSE(store.mergeDelta(QStringLiteral("b1"), {}, {productOf("a")}, false, {}, QStringLiteral("W2")));
    EXPECT_EQ(store.all(QStringLiteral("b1")).size(), 1u);
    // Keeping W1 matters because a later sync asks for changes since the watermark. With W2 in
    // place, the change that was never stored would not be sent again.
    EXPECT_EQ(store.watermarkFor(QStringLiteral("b1")), QStringLiteral("W1"));
}

TEST_F(PosCatalogStoreTest, ABusinessWithProductsInMemoryIsNeverWarmedAgain)
{
    ASSERT_TRUE(store.mergeDelta(QStringLiteral("b1"), {}, {productOf("a")}, true, {}, {}));
    disk->stored = {productOf("disk-only")};
    store.bind(QStringLiteral("b1"));
    EXPECT_EQ(store.count(QStringLiteral("b1")), 1u);
    // Zero means that load was not called at all for b1, so its products are still waiting on the
    // disk.
    EXPECT_EQ(disk->askedLimit, 0u);
    store.bind(QStringLiteral("b2"));
    // b2 has nothing in memory, so binding it does load. The recording disk ignores the business
    // id and hands over whatever it has.
    EXPECT_EQ(store.all(QStringLiteral("b2"))[0].id, "disk-only");
}

} // namespace
