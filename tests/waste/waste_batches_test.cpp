// Order-waste saves grouped from their lines: one group per save, newest first, and a save's
// lines folded back into the items as the order had them.
#include "app/modules/waste/shared/waste_batches.h"

#include <gtest/gtest.h>

namespace {

// Builds one saved line. The bundle quantity defaults to 0, which stands for a plain line, and the
// minute sets the creation time that the ordering test depends on. The source name is the
// upper-cased id, so an expected "DEAL" shows that the name was read from the name field and not
// from the id.
Waste batchLine(const char* id, const char* batch, const char* source, const char* product, int64_t qty, int64_t amount,
                int64_t bundle = 0, const char* kind = "general", int minute = 0)
{
    Waste w;
    w.id = QString::fromUtf8(id);
    w.wasteBatchId = QString::fromUtf8(batch);
    w.sourceProductId = QString::fromUtf8(source);
    w.sourceProductName = QString::fromUtf8(source).toUpper();
    w.productId = QString::fromUtf8(product);
    w.productName = QString::fromUtf8(product);
    w.wasteQuantity = qty;
    w.wasteAmount = amount;
    w.sourceBundleQuantity = bundle;
    w.sourceKind = QString::fromUtf8(kind);
    w.createdDate = QDateTime(QDate(2026, 6, 1), QTime(10, minute), Qt::UTC);
    return w;
}

TEST(WasteBatches, ADealSavedAsItsComponentsIsOneItemWithTheBundlesQuantity)
{
    // A deal of bundle quantity 2 saved as three lines worth 32 in all, and a plain burger line.
    const std::vector<Waste> lines = {
        batchLine("1", "b", "deal", "bun", 2, 5, 2, "deal"),
        batchLine("2", "b", "deal", "patty", 2, 8, 2, "deal"),
        batchLine("3", "b", "deal", "sauce", 2, 3, 2, "deal"),
        batchLine("4", "b", "burger", "burger", 3, 650, 0, "general"),
    };
    // Each line is worth its quantity times its amount: 2 x 5 + 2 x 8 + 2 x 3 = 32. Divided by the
    // bundle quantity of 2, that gives the unit value of 16.
    const auto items = waste::groupOrderWasteBySourceProduct(lines);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].name, QStringLiteral("DEAL"));
    EXPECT_EQ(items[0].bundleQuantity, 2);
    EXPECT_EQ(items[0].totalValue, 32);
    EXPECT_EQ(items[0].unitValue(), 16);
    EXPECT_EQ(items[0].lines.size(), 3u);
    EXPECT_TRUE(items[0].hasNestedDetail);
    // A plain line: its own quantity, nothing nested.
    EXPECT_EQ(items[1].bundleQuantity, 3);
    // 3 x 650 = 1950. The line stored a bundle quantity of 0, so the 3 expected above comes from
    // its waste quantity.
    EXPECT_EQ(items[1].totalValue, 1950);
    EXPECT_FALSE(items[1].hasNestedDetail);
    EXPECT_TRUE(waste::groupOrderWasteBySourceProduct({}).empty());
}

TEST(WasteBatches, UnitValuesRoundHalfAwayFromZeroOverAtLeastOne)
{
    // 25 over 2 is 12.5 and goes up to 13, 5 over 4 is 1.25 and goes down to 1, 6 over 4 is 1.5
    // and goes up to 2. A bundle of 0 divides as 1, so 7 stays 7.
    const struct {
        int64_t total;
        int64_t bundle;
        int64_t unit;
    } rows[] = {{25, 2, 13}, {32, 2, 16}, {10, 3, 3}, {11, 2, 6}, {7, 0, 7}, {5, 4, 1}, {6, 4, 2}};
    for (const auto& r : rows) {
        waste::OrderSourceItem item;
        item.totalValue = r.total;
        item.bundleQuantity = r.bundle;
        EXPECT_EQ(item.unitValue(), r.unit) << r.total << " over " << r.bundle;
    }
}

TEST(WasteBatches, SavesAreGroupedByBatchNewestFirstWithTheirLabels)
{
    // The last argument is the minute: "new" is at 10:05, the blank batch at 10:03, and "old" has
    // lines at 10:01 and 10:02. The input is deliberately not in the expected order.
    std::vector<Waste> lines = {
        batchLine("1", "old", "a", "a", 1, 10, 0, "general", 1),
        batchLine("2", "new", "b", "b", 2, 20, 0, "general", 5),
        batchLine("3", "old", "c", "c", 3, 30, 0, "general", 2),
        batchLine("4", " ", "d", "d", 4, 40, 0, "general", 3),
    };
    // The order id sits on the older line of save "old", so its label has to be found even though
    // that line is not the newest of its group.
    lines[1].orderNo = 42;
    lines[0].orderId = QStringLiteral("abcdefghijkl");
    const auto groups = waste::groupWasteByOrderBatch(lines);
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].batchId, QStringLiteral("new"));
    // The number is padded to six digits. Without a number the label uses the first eight
    // characters of the order id, and without either it is a dash.
    EXPECT_EQ(groups[0].orderLabel(), QStringLiteral("#000042"));
    EXPECT_EQ(groups[1].batchId, QStringLiteral("4")) << "a line without a batch is a save of its own";
    EXPECT_EQ(groups[1].orderLabel(), QStringLiteral("—"));
    EXPECT_EQ(groups[2].orderLabel(), QStringLiteral("#abcdefgh"));
    ASSERT_EQ(groups[2].lines.size(), 2u);
    EXPECT_EQ(groups[2].lines[0].id, QStringLiteral("3")) << "newest line first";
    // A save takes the date of its newest line, here 10:02.
    EXPECT_EQ(groups[2].date, lines[2].createdDate);
    // Quantities 3 + 1 make 4, and values 3 x 30 + 1 x 10 make 100.
    EXPECT_EQ(groups[2].totalQty(), 4);
    EXPECT_EQ(groups[2].totalValue(), 100);
}

TEST(WasteBatches, KindLabelsNameTheStoredKindExactly)
{
    // Matching is case-sensitive, so "Deal" falls through to "General" like any unknown kind,
    // while a blank kind gives an empty label.
    const std::pair<const char*, const char*> rows[] = {
        {"time_deal", "Time Deal"},
        {"deal", "Deal/Bundle"},
        {"composite", "Composite"},
        {"raw", "Raw material"},
        {"Deal", "General"},
        {"other", "General"},
        {" ", ""},
    };
    for (const auto& [kind, label] : rows)
        EXPECT_EQ(waste::batchKindLabel(QString::fromUtf8(kind)), QString::fromUtf8(label)) << kind;
}

} // namespace
