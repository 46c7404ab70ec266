// The product rows of the local database: clearing one business by id and key prefix, writing by
// key, reading a business's products back, and a row whose payload is broken.
#include "data/local/offline_db.h"
#include "data/local/pos_product_dao.h"
#include "data/local/sqlite_file.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// The mapper fills both the columns and the payload from one product, so the two agree until a
// test alters one of them. The cache key joins the two ids with "@": rowOf("b1", "a") is written
// under b1@a.
PosProductRecord rowOf(const QString& businessId, const QString& productId, int64_t price = 1)
{
    Product p;
    p.id = productId;
    p.productName = QStringLiteral("Name ") + productId;
    p.sellingPrice = price;
    return PosProductRecordMapper::fromProduct(p, businessId);
}

class PosProductDaoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db = OfflineDb::open(dir.path());
        ASSERT_TRUE(db);
    }
    QStringList keys() const
    {
        QStringList out;
        // This query goes around the DAO and has no business filter, so rows filed under a
        // different business id show up as well.
        sqlite_file::Statement st(db->handle(), "SELECT cache_key FROM pos_product ORDER BY cache_key");
        while (st.step() == SQLITE_ROW)
            out << st.text(0);
        return out;
    }
    // The directory is declared before the database, so on destruction the database is closed
    // first and its folder removed after.
    QTemporaryDir dir;
    std::unique_ptr<OfflineDb> db;
};

TEST_F(PosProductDaoTest, ClearingABusinessRemovesOnlyItsOwnRowsWhateverCharactersItsIdHolds)
{
    // The ids are picked to confuse a prefix match. "b1" begins "b10", and "_" and "%" are
    // wildcards in SQL LIKE: unescaped, "b_1" would also match bX1, and "b%" would match all five
    // businesses.
    const QStringList businesses{"b1", "b10", "b_1", "bX1", "b%"};
    for (const QString& cleared : businesses) {
        SCOPED_TRACE(cleared.toStdString());
        // All rounds share one database, so what the previous round left has to go before this one
        // is filled.
        ASSERT_TRUE(db->exec("DELETE FROM pos_product"));
        std::vector<PosProductRecord> rows;
        for (const QString& b : businesses) {
            rows.push_back(rowOf(b, QStringLiteral("p1")));
            rows.push_back(rowOf(b, QStringLiteral("p2")));
        }
        // A row filed under another business id whose key still begins with the business: the
        // key prefix removes it too.
        PosProductRecord stray = rowOf(cleared, QStringLiteral("stray"));
        // Only the column changes: the key was already built from the cleared id, as in b1@stray,
        // so a delete by business id alone would leave this row behind.
        stray.businessId = QStringLiteral("elsewhere");
        rows.push_back(stray);
        PosProductDao dao(*db);
        ASSERT_TRUE(dao.upsertAll(rows));
        // The padding checks that the id is trimmed before it is used; taken literally, " b1 "
        // would match neither the column nor the key prefix.
        ASSERT_TRUE(dao.clearBusiness(QStringLiteral(" ") + cleared + QStringLiteral(" ")));
        QStringList expected;
        for (const QString& b : businesses)
            if (b != cleared)
                expected << b + QStringLiteral("@p1") << b + QStringLiteral("@p2");
        // Sorting is needed because key order differs from list order: "0" comes before "@", so
        // b10@p1 precedes b1@p1.
        expected.sort();
        EXPECT_EQ(keys(), expected);
        EXPECT_TRUE(dao.productsForBusinessSync(cleared).empty());
    }
}

TEST_F(PosProductDaoTest, WritingByKeyKeepsOneRowPerKeyHoldingTheLastValues)
{
    PosProductDao dao(*db);
    PosProductRecord blank = rowOf(QStringLiteral("b1"), QStringLiteral("x"));
    // A key of spaces only is skipped, and the call still reports success.
    blank.cacheKey = QStringLiteral("   ");
    ASSERT_TRUE(dao.upsertAll({blank}));
    EXPECT_TRUE(keys().isEmpty());

    // The key b1@a occurs twice in one batch, so the later price, 3, must replace 1. The second
    // batch then rewrites b and adds c, giving prices 3, 4 and 5.
    ASSERT_TRUE(dao.upsertAll({rowOf("b1", "a", 1), rowOf("b1", "b", 2), rowOf("b1", "a", 3)}));
    ASSERT_TRUE(dao.upsertAll({rowOf("b1", "b", 4), rowOf("b1", "c", 5)}));
    const auto rows = dao.productsForBusinessSync(QStringLiteral("b1"));
    // This stops the test on a wrong size, since the lines below index three elements.
    ASSERT_EQ(rows.size(), 3u);
    // Storage order: a row keeps its place when it is rewritten.
    EXPECT_EQ(rows[0].id, "a");
    EXPECT_EQ(rows[0].sellingPrice, 3);
    EXPECT_EQ(rows[1].id, "b");
    EXPECT_EQ(rows[1].sellingPrice, 4);
    EXPECT_EQ(rows[2].id, "c");
    EXPECT_EQ(dao.productsForBusinessSync(QStringLiteral("b1"), 2).size(), 2u);

    // An empty key list counts as success, and so does a key that matches no row: b1@nothing
    // doesn't keep b1@a from being deleted.
    ASSERT_TRUE(dao.deleteByCacheKeys({}));
    ASSERT_TRUE(dao.deleteByCacheKeys({QStringLiteral("b1@a"), QStringLiteral("b1@nothing")}));
    EXPECT_EQ(keys(), (QStringList{"b1@b", "b1@c"}));
}

TEST_F(PosProductDaoTest, TheBusinessesProductsAreReadInStorageOrderUpToTheLimitEachFromItsRow)
{
    PosProductDao dao(*db);
    PosProductRecord broken = rowOf("b1", "c", 30);
    broken.payloadJson = QStringLiteral("{broken");
    // The column says 31 while the product was made with 30, so a result of 31 can only have been
    // read from the column.
    broken.sellingPrice = 31;
    // The b2 row sits between two b1 rows, so a limit of 2 for b1 has to count b1's rows alone and
    // return a and b.
    ASSERT_TRUE(dao.upsertAll({rowOf("b1", "a", 10), rowOf("b2", "x", 99), rowOf("b1", "b", 20), broken}));
    struct Case {
        const char* name;
        QString business;
        size_t limit;
        QStringList ids;
        std::vector<int64_t> prices; // a broken payload's product comes from its columns
    } cases[] = {{"all", "b1", 100, {"a", "b", "c"}, {10, 20, 31}},
                 {"trimmed_id", " b1 ", 100, {"a", "b", "c"}, {10, 20, 31}},
                 {"limit", "b1", 2, {"a", "b"}, {10, 20}},
                 {"no_limit_left", "b1", 0, {}, {}},
                 {"other_business", "b2", 100, {"x"}, {99}},
                 {"unknown", "b3", 100, {}, {}},
                 {"blank", " ", 100, {}, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList ids;
        std::vector<int64_t> prices;
        for (const Product& p : dao.productsForBusinessSync(c.business, c.limit)) {
            ids << p.id;
            prices.push_back(p.sellingPrice);
        }
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(prices, c.prices);
    }
}

TEST_F(PosProductDaoTest, ARowWhosePayloadDoesNotReadComesBackFromItsColumns)
{
    // The payload can fail in three ways: text that isn't JSON, JSON that isn't an object, and no
    // text at all. Each must fall back to the columns.
    struct Case {
        const char* name;
        QString payload;
    } cases[] = {{"not_json", QStringLiteral("{broken")}, {"a_list", QStringLiteral("[1,2]")}, {"empty", QString()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PosProductRecord r = rowOf(QStringLiteral("b1"), QStringLiteral("p9"), 450);
        r.stock = 7;
        r.barCode = QStringLiteral("123");
        r.payloadJson = c.payload;
        const Product p = PosProductRecordMapper::toProduct(r);
        EXPECT_EQ(p.id, "p9");
        EXPECT_EQ(p.businessId, "b1");
        EXPECT_EQ(p.productName, "Name p9");
        EXPECT_EQ(p.sellingPrice, 450);
        EXPECT_EQ(p.stock, 7);
        EXPECT_EQ(p.barCode, "123");
        EXPECT_TRUE(p.description.isEmpty());
    }
    // A readable payload wins over the columns.
    PosProductRecord r = rowOf(QStringLiteral("b1"), QStringLiteral("p9"), 450);
    // Only the column becomes 1; the payload still carries the 450 that rowOf put there, so the
    // price tells which side was read.
    r.sellingPrice = 1;
    EXPECT_EQ(PosProductRecordMapper::toProduct(r).sellingPrice, 450);
}

} // namespace
