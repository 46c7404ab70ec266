// The product tabs' history rows: one group per save and product placed, newest save first.
#include "app/modules/waste/shared/waste_batches.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

Waste entry(const char* id, const char* batch, const char* source, const char* product, int minute, int64_t qty = 1,
            int64_t amount = 10)
{
    Waste w;
    w.id = QString::fromUtf8(id);
    w.wasteBatchId = QString::fromUtf8(batch);
    w.sourceProductId = QString::fromUtf8(source);
    w.sourceProductName = QString::fromUtf8(source).trimmed().toUpper();
    w.productId = QString::fromUtf8(product);
    w.productName = QString::fromUtf8(product).trimmed();
    w.reasonCode = QStringLiteral("r-") + QString::fromUtf8(id);
    w.sourceKind = QStringLiteral("k-") + QString::fromUtf8(id);
    w.wasteQuantity = qty;
    w.wasteAmount = amount;
    w.createdDate = QDateTime(QDate(2026, 6, 1), QTime(10, minute), Qt::UTC);
    return w;
}

QStringList idsOf(const waste::BatchGroup& g)
{
    QStringList out;
    for (const Waste& w : g.entries)
        out << w.id;
    return out;
}

TEST(WasteBatchSourceGroups, EntriesGroupBySaveAndProductPlacedNewestFirst)
{
    const std::vector<Waste> entries = {
        // One save: a deal as two items, and a burger on its own.
        entry("1", "s1", "deal", "bun", 5),
        entry("2", " s1 ", "deal ", "patty", 7),
        entry("3", "s1", "burger", "burger", 6),
        // The same deal in a later save is a group of its own.
        entry("4", "s2", "deal", "bun", 30),
        // Without a batch the entry is its own save; without a product placed, the item itself.
        entry("5", "", "", "kheer", 20),
        entry("6", "", "", "kheer", 21),
    };
    const auto groups = waste::groupWasteByBatchAndSource(entries);
    struct Want {
        QString batch, source, name;
        QStringList ids;
        QDateTime date;
        bool nested;
    };
    const auto at = [](int minute) { return QDateTime(QDate(2026, 6, 1), QTime(10, minute), Qt::UTC); };
    const std::vector<Want> want = {
        {QStringLiteral("s2"), QStringLiteral("deal"), QStringLiteral("DEAL"), {QStringLiteral("4")}, at(30), true},
        {QStringLiteral("6"), QStringLiteral("kheer"), QStringLiteral("kheer"), {QStringLiteral("6")}, at(21), false},
        {QStringLiteral("5"), QStringLiteral("kheer"), QStringLiteral("kheer"), {QStringLiteral("5")}, at(20), false},
        // The burger's group of save s1 is dated 10:06, the deal's 10:05: the later one first.
        {QStringLiteral("s1"), QStringLiteral("burger"), QStringLiteral("BURGER"), {QStringLiteral("3")}, at(6), false},
        // Dated by its earliest entry, its newest entry first, named and reasoned after that one.
        {QStringLiteral("s1"),
         QStringLiteral("deal"),
         QStringLiteral("DEAL"),
         {QStringLiteral("2"), QStringLiteral("1")},
         at(5),
         true},
    };
    const std::vector<Want>& ordered = want;
    ASSERT_EQ(groups.size(), ordered.size());
    for (size_t i = 0; i < groups.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(groups[i].batchKey, ordered[i].batch);
        EXPECT_EQ(groups[i].sourceKey, ordered[i].source);
        EXPECT_EQ(groups[i].name, ordered[i].name);
        EXPECT_EQ(idsOf(groups[i]), ordered[i].ids);
        EXPECT_EQ(groups[i].date, ordered[i].date);
        EXPECT_EQ(groups[i].hasNestedLines(), ordered[i].nested);
        EXPECT_EQ(groups[i].reasonCode, QStringLiteral("r-") + ordered[i].ids.front());
    }
    EXPECT_EQ(groups[4].expandKey(), QStringLiteral("s1::deal"));
    EXPECT_TRUE(waste::groupWasteByBatchAndSource({}).empty());
}

TEST(WasteBatchSourceGroups, AGroupsValueIsEveryEntrysCountTimesItsValueOrNoneWhenItDoesNotFit)
{
    const int64_t big = std::numeric_limits<int64_t>::max() / 2;
    struct Case {
        std::vector<Waste> entries;
        std::optional<int64_t> value;
    };
    const Case cases[] = {
        {{entry("1", "s", "d", "a", 1, 3, 40), entry("2", "s", "d", "b", 2, 2, 15)}, 150},
        {{entry("1", "s", "d", "a", 1, 0, 40)}, 0},
        {{entry("1", "s", "d", "a", 1, 3, big)}, std::nullopt},
        {{entry("1", "s", "d", "a", 1, 1, big), entry("2", "s", "d", "b", 2, 1, big), entry("3", "s", "d", "c", 3, 1, 2)},
         std::nullopt},
    };
    for (const Case& c : cases) {
        const auto groups = waste::groupWasteByBatchAndSource(c.entries);
        ASSERT_EQ(groups.size(), 1u);
        EXPECT_EQ(groups[0].totalValue(), c.value);
    }
}

} // namespace
