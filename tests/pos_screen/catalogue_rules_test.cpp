// The catalogue's layout and display rules as tables: the column rule at its thresholds, the tile
// ratio's limits, the page clamp and slices the grid and the table page with, the price a row
// advertises, and the symbol a category shows.
#include "pos_core/pos_catalogue_test_support.h"

#include "app/models/category.h"
#include "app/modules/pos/item_listings/widgets/pos_catalogue_rules.h"
#include "app/modules/pos/item_listings/widgets/pos_category_side_panel.h"
#include "app/modules/pos/item_listings/widgets/pos_product_table.h"

#include <gtest/gtest.h>

namespace catalogue_rules_test {

TEST(CatalogueGridRules, ColumnsFollowTheAvailableWidth)
{
    const std::vector<std::pair<qreal, int>> rows{{0, 1},   {219, 1}, {219.9, 1}, {220, 2}, {299, 2},
                                                  {300, 3}, {399, 3}, {400, 4},   {1600, 4}};
    for (const auto& [width, columns] : rows)
        EXPECT_EQ(pos_catalogue::gridColumns(width), columns) << width;
}

TEST(CatalogueGridRules, TheTileRatioStaysWithinItsLimits)
{
    struct Row {
        qreal width;
        int columns;
        qreal ratio;
    };
    // Nominal height 164 and spacing 8, as designed (unscaled).
    const std::vector<Row> rows{
        {400, 4, (400.0 - 24) / 4 / 164}, // 94 / 164 = 0.573 → the floor
        {500, 4, (500.0 - 24) / 4 / 164}, // 119 / 164
        {620, 4, (620.0 - 24) / 4 / 164}, // 149 / 164
        {2000, 4, 0.95},                  // a wide area is held at the ceiling
        {100, 1, 0.61},                   // 100 / 164
        {50, 1, 0.58},
        {900, 0, 0.95},  // the column count is taken as at least 1
        {900, 40, 0.58}, // and at most 12
    };
    for (const Row& row : rows)
        EXPECT_NEAR(pos_catalogue::gridChildAspectRatio(row.width, row.columns, 8, 164), std::clamp(row.ratio, 0.58, 0.95), 0.005)
            << row.width << " / " << row.columns;
}

TEST(CataloguePaging, ClampsCountsAndSlicesPages)
{
    struct Row {
        int page, size, rows;
        int clamped, pages, first, end;
    };
    const std::vector<Row> rows{
        {0, 10, 0, 0, 0, 0, 0},    // nothing listed
        {5, 10, 25, 2, 3, 25, 25}, // past the end: the table clamps to the last page; the raw slice is empty
        {2, 10, 25, 2, 3, 20, 25}, // the third page of 25 holds 5
        {1, 10, 20, 1, 2, 10, 20}, {2, 10, 20, 1, 2, 20, 20},
        {-1, 10, 25, 0, 3, 0, 0},  {3, 0, 25, 0, 0, 0, 0}, // no page size: nothing to page
        {0, 25, 25, 0, 1, 0, 25},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(pos_catalogue::tableClampPage(row.page, row.size, row.rows), row.clamped) << row.page << "/" << row.rows;
        EXPECT_EQ(pos_catalogue::pageCount(row.rows, row.size), row.pages) << row.rows << "/" << row.size;
        EXPECT_EQ(pos_catalogue::pageSlice(row.page, row.size, row.rows), std::make_pair(row.first, row.end)) << row.page;
    }
}

CombinedVariant variant(const QString& id, int64_t price, bool available)
{
    CombinedVariant v;
    v.id = id;
    v.price = price;
    v.isAvailable = available;
    return v;
}

TEST(CataloguePrice, TheRowAdvertisesItsLowestSellablePrice)
{
    using poscatalogue_test::product;
    Product parent = product(QStringLiteral("p"), QStringLiteral("Shake"), 0);
    parent.variations.combinedVariants = {variant(QStringLiteral("a"), 300, true), variant(QStringLiteral("b"), 250, true),
                                          variant(QStringLiteral("c"), 0, true)};
    Product mixed = product(QStringLiteral("m"), QStringLiteral("Tea"), 999);
    mixed.variations.combinedVariants = {variant(QStringLiteral("a"), 450, true), variant(QStringLiteral("b"), 0, true),
                                         variant(QStringLiteral("c"), 380, true)};
    Product closed = product(QStringLiteral("c"), QStringLiteral("Juice"), 120);
    closed.variations.combinedVariants = {variant(QStringLiteral("a"), 80, false)};
    Product cheaperLine = parent;
    cheaperLine.id = QStringLiteral("p_x");
    cheaperLine.sellingPrice = 180;
    struct Row {
        const char* what;
        std::vector<Product> products;
        int64_t price;
    };
    const std::vector<Row> rows{
        {"a plain product", {product(QStringLiteral("s"), QStringLiteral("Naan"), 60)}, 60},
        {"variants 300, 250 and 0 over a parent at 0", {parent}, 250},
        {"available variants 450, 0 and 380", {mixed}, 380},
        {"no variant available", {closed}, 120},
        {"a group whose line is cheaper than every variant", {parent, cheaperLine}, 180},
    };
    for (const Row& row : rows) {
        const PosCatalogueRow catalogueRow(row.products, row.products.size() > 1);
        EXPECT_EQ(pos_catalogue::advertisedPrice(catalogueRow), row.price) << row.what;
    }
}

TEST(ProductTableColumns, PriceAndQuantityNeverGetLessThanTheyNeedAndTheWidthIsFilled)
{
    struct Row {
        int width, priceNeed, quantityNeed;
        bool priceByShare, quantityByShare;
    };
    const Row rows[] = {
        {1200, 80, 90, true, true},  // wide: every column its share
        {400, 80, 90, false, false}, // narrow beside the side menu: both pinned to what they need
        {400, 50, 100, true, false}, // the price fits its share, the quantity control does not
        {150, 80, 90, false, false}, // narrower than both needs: they keep them, the rest gets 0
    };
    const auto& shares = pos_table::columns();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.width);
        const std::vector<int> w = pos_table::fitWidths(row.width, row.priceNeed, row.quantityNeed);
        ASSERT_EQ(w.size(), shares.size());
        EXPECT_GE(w[pos_table::amount], row.priceNeed);
        EXPECT_GE(w[pos_table::quantity], row.quantityNeed);
        if (!row.priceByShare) {
            EXPECT_EQ(w[pos_table::amount], row.priceNeed);
        }
        if (!row.quantityByShare) {
            EXPECT_EQ(w[pos_table::quantity], row.quantityNeed);
        }
        int sum = 0;
        for (int x : w) {
            EXPECT_GE(x, 0);
            sum += x;
        }
        if (row.width >= row.priceNeed + row.quantityNeed) {
            EXPECT_EQ(sum, row.width);
        }
        // The name keeps the most of the shared columns.
        EXPECT_GE(w[pos_table::name], w[pos_table::code]);
    }
}

// Beside the open side menu at 1280 × 800 the table is under 400 wide: the dish's name keeps two
// readable lines, the code column and then the picture giving way, while price, quantity and the
// status pill keep what they need and the widths still fill the table.
TEST(ProductTableColumns, TheNameStaysReadableWhenTheTableIsNarrow)
{
    struct Row {
        const char* what;
        int width, priceNeed, quantityNeed, statusNeed, least, nameNeed;
        std::vector<int> widths; // image, name, code, status, amount, quantity
    };
    const Row rows[] = {
        {"beside the open side menu: code and picture hidden", 385, 72, 110, 76, 38, 120, {0, 127, 0, 76, 72, 110}},
        {"a little wider: price and control pinned, the code gives way and the name has room", 470, 72, 110, 76, 38, 120,
         {45, 153, 0, 90, 72, 110}},
        {"the code gives only what the name lacks", 1000, 80, 90, 0, 0, 300, {100, 300, 40, 200, 130, 230}},
        {"wide: no column gives way", 1200, 72, 110, 76, 38, 120, {120, 264, 144, 240, 156, 276}},
    };
    for (const Row& row : rows) {
        const std::vector<int> w =
            pos_table::fitWidths(row.width, row.priceNeed, row.quantityNeed, row.statusNeed, row.least, row.nameNeed);
        EXPECT_EQ(w, row.widths) << row.what;
        int sum = 0;
        for (int x : w)
            sum += x;
        EXPECT_EQ(sum, row.width) << row.what;
        EXPECT_GE(w[pos_table::amount], row.priceNeed) << row.what;
        EXPECT_GE(w[pos_table::quantity], row.quantityNeed) << row.what;
        EXPECT_GE(w[pos_table::status], row.statusNeed) << row.what;
    }
}

// The code and picture columns are shown with what their header's longest word (and the widest
// code, the picture) need, or not at all: a column of 38 pixels cut "Product Code" to "Produ".
TEST(ProductTableColumns, TheCodeAndPictureColumnsKeepWhatTheyNeedOrHide)
{
    struct Row {
        const char* what;
        int width, priceNeed, quantityNeed, statusNeed, least, nameNeed, codeNeed;
        std::vector<int> widths; // image, name, code, status, amount, quantity
        int imageNeed = 0;
    };
    const Row rows[] = {
        {"narrow: the code needs more than is left, so it hides and the name takes it",
         470,
         72,
         110,
         76,
         38,
         120,
         70,
         {41, 162, 0, 85, 72, 110}},
        {"the name lacks more than the code can spare: the code gives all, the picture the rest",
         1000,
         80,
         90,
         0,
         0,
         400,
         60,
         {40, 400, 0, 200, 130, 230}},
        {"the name lacks less than the code can spare: the code keeps its need",
         1000,
         80,
         90,
         0,
         0,
         280,
         50,
         {100, 280, 60, 200, 130, 230}},
        {"wide: the code's share is more than its need", 1200, 72, 110, 76, 38, 120, 70, {120, 264, 144, 240, 156, 276}},
        {"the picture is pinned to its header's need, the code hides",
         470,
         72,
         110,
         76,
         38,
         120,
         70,
         {56, 154, 0, 78, 72, 110},
         56},
        {"beside the open side menu with a booking: both give all and the name takes only what is left",
         421,
         106,
         112,
         65,
         39,
         163,
         68,
         {0, 138, 0, 65, 106, 112},
         56},
    };
    for (const Row& row : rows) {
        const std::vector<int> w = pos_table::fitWidths(row.width, row.priceNeed, row.quantityNeed, row.statusNeed, row.least,
                                                        row.nameNeed, row.codeNeed, row.imageNeed);
        EXPECT_EQ(w, row.widths) << row.what;
        EXPECT_TRUE(w[pos_table::code] == 0 || w[pos_table::code] >= row.codeNeed) << row.what;
        EXPECT_TRUE(w[pos_table::image] == 0 || w[pos_table::image] >= row.imageNeed) << row.what;
        int sum = 0;
        for (int x : w)
            sum += x;
        EXPECT_EQ(sum, row.width) << row.what;
    }
}

TEST(CategorySymbol, EmojiThenTheAllMarkThenTheFirstLetter)
{
    struct Row {
        QString id, name, emoji;
        QString symbol;
        bool letter;
    };
    const std::vector<Row> rows{
        {QStringLiteral("s1"), QStringLiteral("Drinks"), QStringLiteral(" 🥤 "), QStringLiteral("🥤"), false},
        {QStringLiteral("s2"), QStringLiteral("drinks"), QString(), QStringLiteral("D"), true},
        {QStringLiteral("AllSubCategories"), QStringLiteral("All"), QString(), QStringLiteral("📋"), false},
        {QStringLiteral("s3"), QString(), QString(), QStringLiteral("•"), true},
        {QStringLiteral("s4"), QStringLiteral("  ändern"), QString(), QStringLiteral("Ä"), true},
    };
    for (const Row& row : rows) {
        SubCategory category;
        category.id = row.id;
        category.name = row.name;
        category.emoji = row.emoji;
        const pos_category::Symbol symbol = pos_category::symbolFor(category);
        EXPECT_EQ(symbol.text, row.symbol) << row.id.toStdString();
        EXPECT_EQ(symbol.isLetter, row.letter) << row.id.toStdString();
    }
}

} // namespace catalogue_rules_test
