// The bulk product upload's sheet: the aliases of the type, unit and yes-or-no columns, the
// variation columns, the category match, the rows refused before anything is sent and the
// product each row becomes, read from workbooks written here.
#include "app/core/export/xlsx_workbook.h"
#include "app/modules/vendor_modules/shared/bulk_product_rows.h"

#include <gtest/gtest.h>

namespace bulk_product_rows_test {

using namespace bulk_products;

// Writes the rows to an in-memory workbook and returns its bytes. A sheet called "Notes" is added
// ahead of the wanted one, so a reader that simply took the first sheet would read "ignored" and
// fail the tests. The sheet name is a parameter so that a test can leave the expected sheet out.
QByteArray workbook(const std::vector<std::vector<QString>>& rows, const QString& sheetName = kSheetName)
{
    xlsx::Workbook book;
    const auto other = book.addSheet(QStringLiteral("Notes"));
    book.append(other, {QStringLiteral("ignored")});
    const auto sheet = book.addSheet(sheetName);
    for (const auto& r : rows) {
        xlsx::Row row;
        // An empty string becomes a default cell rather than a text cell holding empty text, so
        // the rows can have gaps as a hand-filled sheet does.
        for (const QString& cell : r)
            row.push_back(cell.isEmpty() ? xlsx::Cell{} : xlsx::Cell{cell});
        book.append(sheet, row);
    }
    const auto bytes = book.finish();
    // A failed write is reported here, but the helper still returns, so the test that called it
    // goes on with whatever bytes there are.
    EXPECT_TRUE(bytes.ok()) << bytes.failure.toStdString();
    return bytes.bytes;
}

// Gives one full row of twelve cells. The reader goes by position, not by header text, so the
// order in the returned list must stay in step with the reader's columns: "Piece" is read as the
// unit, "Yes" as sell online and the closing "no" as tax applied. The parameters cover the cells
// that the tests vary.
std::vector<QString> row(QString name, QString type = QStringLiteral("General"), QString price = QStringLiteral("500"),
                         QString variations = {}, QString variants = {})
{
    return {name,
            QStringLiteral("Tasty"),
            type,
            QStringLiteral("Piece"),
            QStringLiteral("bc-1"),
            price,
            variations,
            variants,
            QStringLiteral("Fast Food"),
            QStringLiteral("Burgers"),
            QStringLiteral("Yes"),
            QStringLiteral("no")};
}

// These are not the real column titles, and there are two of them over twelve columns. The first
// row is skipped whatever it says, and the tests would fail if the header were ever checked.
const std::vector<QString> kHeader{QStringLiteral("A"), QStringLiteral("B")};

struct AliasCase {
    const char* text;
    // The tables are handed out by reference from functions, so each case keeps a pointer to one
    // instead of a copy.
    const AliasTable* table;
    // What the match must return when no alias fits: kInvalidType for types and yes-or-no cells,
    // an empty string for units.
    QString fallback;
    QString expected;
};

TEST(BulkProductAliases, MatchTheFixedKeysOnlyAfterSpacesAreRemoved)
{
    // Pairs of near spellings pin the exact alias set. "Raw Material" gives RM while the plural
    // falls back; "Litter" gives L while "Liters" does not; "G" counts as a yes while "Y" and "1"
    // do not. " general " and "M L" show that blanks are dropped at the ends and inside the text
    // before the lookup.
    const AliasCase cases[] = {
        {"Composite Product", &productTypeTable(), kInvalidType, QStringLiteral("CP")},
        {" general ", &productTypeTable(), kInvalidType, QStringLiteral("G")},
        {"Raw Material", &productTypeTable(), kInvalidType, QStringLiteral("RM")},
        {"Raw Materials", &productTypeTable(), kInvalidType, kInvalidType},
        {"Litter", &unitTable(), {}, QStringLiteral("L")},
        {"Liters", &unitTable(), {}, QString()},
        {"M L", &unitTable(), {}, QStringLiteral("ML")},
        {"Yes", &yesNoTable(), kInvalidType, QStringLiteral("true")},
        {"G", &yesNoTable(), kInvalidType, QStringLiteral("true")},
        {"Y", &yesNoTable(), kInvalidType, kInvalidType},
        {"1", &yesNoTable(), kInvalidType, kInvalidType},
        {"N", &yesNoTable(), kInvalidType, QStringLiteral("false")},
    };
    for (const AliasCase& c : cases)
        EXPECT_EQ(matchFromMap(QString::fromUtf8(c.text), *c.table, c.fallback), c.expected) << c.text;
}

TEST(BulkProductAliases, VariationKindsAndCategoryNamesCompareLoosely)
{
    // Blanks at the ends and letter case do not count, so " SIZE " finds the size code 01. A kind
    // without a code gives nullopt, which the column reader below relies on to drop the entry.
    EXPECT_EQ(variationKindCode(QStringLiteral(" SIZE ")), QStringLiteral("01"));
    EXPECT_EQ(variationKindCode(QStringLiteral("Clr")), QStringLiteral("02"));
    EXPECT_EQ(variationKindCode(QStringLiteral("Shape")), std::nullopt);
    // Blanks next to a bracket or a slash vanish, while one between two words stays as a single
    // space, and a tab counts as a blank. So "  Tea /  Coffee\tHot " ends as "tea/coffee hot".
    EXPECT_EQ(normalizeString(QStringLiteral("Fast Food ( Burgers )")), QStringLiteral("fast food(burgers)"));
    EXPECT_EQ(normalizeString(QStringLiteral("  Tea /  Coffee\tHot ")), QStringLiteral("tea/coffee hot"));
}

TEST(BulkProductVariations, ColumnsReadAsPairsOrFail)
{
    // Entries are split at ";" and each is a value, "@" and a kind. The blank before Small is
    // trimmed and the closing ";" adds no entry, so with Shape dropped two of the three entries
    // are left.
    const auto kinds = getDisplayVariation(QStringLiteral("Large@Size; Small@S;Red@Shape;"));
    ASSERT_TRUE(kinds);
    ASSERT_EQ(kinds->size(), 2u) << "an unknown kind is dropped";
    EXPECT_EQ(kinds->at(1).value(QStringLiteral("value")), QStringLiteral("Small"));
    // An entry without "@" fails the whole column, unlike an unknown kind, which loses only its
    // own entry.
    EXPECT_FALSE(getDisplayVariation(QStringLiteral("Large")));

    const auto variants =
        getVariantProducts(QStringLiteral("Pizza"), QStringLiteral("name=Large,price=900;name=Small,price=600,barCode=1002,x=y"));
    // Here ";" parts the variants, "," the fields and "=" a key from its value. The unknown key x
    // is passed over without failing the column, and each variant's name is wrapped in the
    // product's: Large becomes Pizza(Large).
    ASSERT_TRUE(variants);
    ASSERT_EQ(variants->size(), 2u);
    EXPECT_EQ(variants->at(0).value(QStringLiteral("name")), QStringLiteral("Pizza(Large)"));
    EXPECT_EQ(variants->at(1).value(QStringLiteral("price")), QStringLiteral("600"));
    EXPECT_EQ(variants->at(1).value(QStringLiteral("barCode")), QStringLiteral("1002"));
    // A price that is not whole, or a field without "=", fails the column as a whole; no partial
    // list comes back.
    EXPECT_FALSE(getVariantProducts(QStringLiteral("Pizza"), QStringLiteral("name=Large,price=9.5")));
    EXPECT_FALSE(getVariantProducts(QStringLiteral("Pizza"), QStringLiteral("name=Large,price")));
}

TEST(BulkProductSheet, ReadsTheNamedSheetSkipsTheHeaderAndUnnamedRows)
{
    const SheetRows read = readWorkbook(workbook({kHeader,
                                                  row(QStringLiteral("Zinger"), QStringLiteral("Raw Materials")),
                                                  {QString(), QStringLiteral("no name"), QStringLiteral("G")},
                                                  row(QStringLiteral(" "), QStringLiteral("cp")),
                                                  {QStringLiteral("Short"), QStringLiteral("only two cells")}}));
    ASSERT_EQ(read.failure, SheetRows::Failure::None);
    // Four rows follow the header, and the one with an empty name is left out.
    ASSERT_EQ(read.rows.size(), 3u);
    EXPECT_EQ(read.rows[0].line, 2);
    EXPECT_EQ(read.rows[0].type, kInvalidType);
    EXPECT_EQ(read.rows[0].unit, QStringLiteral("P"));
    EXPECT_EQ(read.rows[0].sellOnline, QStringLiteral("true"));
    EXPECT_EQ(read.rows[0].taxApplied, QStringLiteral("false"));
    EXPECT_EQ(read.rows[1].name, QStringLiteral(" ")) << "a name of one blank is kept, as written";
    // The line is the row's place in the sheet, counted from 1 with the header included. The
    // skipped row 3 still counts, so messages point at the row that the user sees.
    EXPECT_EQ(read.rows[1].line, 4);
    EXPECT_EQ(read.rows[2].cells().size(), 12) << "missing cells read as empty";
    // A missing yes-or-no cell reads as kInvalidType here; it is only turned into a plain false
    // when the row becomes a product.
    EXPECT_EQ(read.rows[2].sellOnline, kInvalidType);

    // Three outcomes are kept apart: a workbook without the expected sheet, bytes that are no
    // workbook even though they start with "PK", and a sheet holding just its header, which gives
    // no rows.
    EXPECT_EQ(readWorkbook(workbook({kHeader}, QStringLiteral("Sheet1"))).failure, SheetRows::Failure::SheetMissing);
    EXPECT_EQ(readWorkbook(QByteArray("PK not a zip")).failure, SheetRows::Failure::NotAWorkbook);
    EXPECT_TRUE(readWorkbook(workbook({kHeader})).rows.empty());
    // No count of rows is refused: every named row of a long sheet is read.
    std::vector<std::vector<QString>> many{kHeader};
    for (int i = 0; i < 1200; ++i)
        many.push_back(row(QStringLiteral("P%1").arg(i)));
    const SheetRows manyRead = readWorkbook(workbook(many));
    EXPECT_EQ(manyRead.failure, SheetRows::Failure::None);
    EXPECT_EQ(manyRead.rows.size(), 1200u);
}

// Only the variation columns (read first) and a price that is not a whole number stop a row; a
// type, a negative price or a long name outside the tables are sent as the sheet has them.
TEST(BulkProductSheet, OnlyVariationColumnsAndAPriceThatIsNotWholeStopARow)
{
    const SheetRows read = readWorkbook(workbook({
        kHeader,
        row(QStringLiteral("Fine")),
        row(QStringLiteral("Half"), QStringLiteral("G"), QStringLiteral("9.5")),
        row(QStringLiteral("Minus"), QStringLiteral("G"), QStringLiteral("-3")),
        row(QStringLiteral("Odd"), QStringLiteral("Raw Materials")),
        row(QStringLiteral("Pizza"), QStringLiteral("G"), QStringLiteral("9.5"), QStringLiteral("Large"),
            QStringLiteral("name=Large,price=9")),
        row(QStringLiteral("Wrap"), QStringLiteral("G"), QString(), QStringLiteral("L@Size"), QStringLiteral("name=L,price=9.5")),
        row(QString(201, QLatin1Char('n'))),
        row(QStringLiteral(" ")),
    }));
    // All eight rows are read, even those that will be refused: reading does not judge a row,
    // rowProblems does.
    ASSERT_EQ(read.rows.size(), 8u);
    // The messages come in sheet order. Half stands on row 3, after the header and Fine. Pizza has
    // both a variation without "@" and a price of 9.5, yet gets one message, since the variation
    // columns are looked at first. Wrap's empty price is accepted; it stops on the 9.5 inside its
    // variants.
    const QStringList expected{
        QStringLiteral("Row 3 (Half): Price must be a whole number"),
        QStringLiteral("Pizza is having problem with variation Column, Please check and try again"),
        QStringLiteral("Wrap is having problem with variation Products Column, Please check and try again"),
    };
    EXPECT_EQ(rowProblems(read.rows), expected);
}

TEST(BulkProductSheet, RowsBecomeProductsOfTheBusiness)
{
    Business business;
    business.id = QStringLiteral("biz-1");
    business.categoryIds = {QStringLiteral("cat-ff"), QStringLiteral("cat-dup-1"), QStringLiteral("cat-dup-2")};
    Category fastFood;
    fastFood.id = QStringLiteral("cat-ff");
    fastFood.name = QStringLiteral("fast food");
    SubCategory burgers;
    burgers.id = QStringLiteral("sub-b");
    burgers.name = QStringLiteral("BURGERS");
    fastFood.subCategories = {burgers};
    // A copy that differs from the business's category in nothing but its id, and it stands first
    // in the list below. Matching by name without looking at the business's categoryIds would
    // therefore go wrong.
    Category unused = fastFood;
    unused.id = QStringLiteral("cat-not-the-business");
    Category dup1;
    dup1.id = QStringLiteral("cat-dup-1");
    dup1.name = QStringLiteral("Drinks");
    // Both categories called Drinks belong to the business, so a row naming Drinks cannot be
    // settled on one of them.
    Category dup2 = dup1;
    dup2.id = QStringLiteral("cat-dup-2");
    const std::vector<Category> categories{unused, fastFood, dup1, dup2};

    const SheetRows read = readWorkbook(workbook({
        kHeader,
        row(QStringLiteral("Zinger")),
        row(QStringLiteral("Pizza"), QStringLiteral("G"), QStringLiteral("100"), QStringLiteral("Large@Size; Small@S"),
            QStringLiteral("name=Large,price=900;name=Small,price=600")),
        row(QStringLiteral("Combo"), QStringLiteral("CP"), QString()),
        {QStringLiteral("Cola"), QString(), QStringLiteral("G"), QStringLiteral("ML"), QString(), QStringLiteral("80"), QString(),
         QString(), QStringLiteral("Drinks"), QString(), QString(), QStringLiteral("T")},
    }));
    ASSERT_EQ(read.rows.size(), 4u);
    const Product zinger = productFromRow(read.rows[0], business, categories);
    EXPECT_EQ(zinger.businessId, QStringLiteral("biz-1"));
    EXPECT_EQ(zinger.productType, QStringLiteral("G"));
    EXPECT_EQ(zinger.unitCode, QStringLiteral("P"));
    EXPECT_EQ(zinger.sellingPrice, 500);
    EXPECT_EQ(zinger.barCode, QStringLiteral("bc-1"));
    EXPECT_EQ(zinger.categoryId, QStringLiteral("cat-ff")) << "only the business's own category matches";
    // The sheet's "Burgers" finds "BURGERS", as letter case does not count for sub-categories
    // either.
    EXPECT_EQ(zinger.subCategory.id, QStringLiteral("sub-b"));
    EXPECT_TRUE(zinger.sellOnline);
    EXPECT_FALSE(zinger.taxApplied);
    EXPECT_TRUE(zinger.id.isEmpty());

    const Product pizza = productFromRow(read.rows[1], business, categories);
    ASSERT_EQ(pizza.variations.combinedVariants.size(), 2u);
    EXPECT_EQ(pizza.variations.combinedVariants[0].combinedTitle, QStringLiteral("Pizza(Large)"));
    EXPECT_EQ(pizza.variations.combinedVariants[0].price, 900);
    EXPECT_EQ(pizza.variations.combinedVariants[1].price, 600);
    // With variants the prices sit on the variants: the sheet's own 100 is not used and -1 stands
    // in its place. The bar code bc-1 is left out in the same way.
    EXPECT_EQ(pizza.sellingPrice, -1);
    EXPECT_TRUE(pizza.barCode.isEmpty());

    const Product combo = productFromRow(read.rows[2], business, categories);
    EXPECT_EQ(combo.productType, QStringLiteral("CP"));
    EXPECT_TRUE(combo.unitCode.isEmpty()) << "a composite product has no unit";
    // An empty price cell becomes 0, not the -1 of a product with variants.
    EXPECT_EQ(combo.sellingPrice, 0);

    const Product cola = productFromRow(read.rows[3], business, categories);
    // An ambiguous name gives kInvalidType rather than the first match, and the row is still
    // turned into a product.
    EXPECT_EQ(cola.categoryId, kInvalidType) << "two categories of that name";
    EXPECT_TRUE(cola.subCategory.id.isEmpty());
    // 36 is the length of a UUID written without braces: 32 hex digits and 4 hyphens. The id is
    // random, so its length is what can be checked.
    EXPECT_EQ(cola.barCode.size(), 36) << "a new random id for an empty bar code";
    EXPECT_FALSE(cola.sellOnline);
    EXPECT_TRUE(cola.taxApplied);
    // Neither the ambiguous category nor the empty price counts as a problem, so none of the four
    // rows is refused.
    EXPECT_TRUE(rowProblems(read.rows).isEmpty());
}

} // namespace bulk_product_rows_test
