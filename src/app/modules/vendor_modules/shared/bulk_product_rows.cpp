/*
 * Turns an uploaded product workbook into products in three steps: readWorkbook makes one text row
 * per sheet line, rowProblems lists what stops rows from being used, and productFromRow builds a
 * product from a row, its variants and the matched category. Alias tables bring the type, unit and
 * yes-or-no texts to fixed codes while reading. productFromRow reports no errors and falls back to
 * defaults, so problems have to be looked for with rowProblems beforehand.
 */
#include "app/modules/vendor_modules/shared/bulk_product_rows.h"

#include "app/core/export/xlsx_reader.h"
#include "app/core/utils/app_utils.h"
#include "framework/clock.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QUuid>

namespace bulk_products {

namespace {

// A whole number as the sheet writes it ("900", "-5"); nothing for "9.5", "abc" or an overflow.
std::optional<int64_t> wholeNumber(const QString& text)
{
    static const QRegularExpression digits(QStringLiteral("^-?[0-9]+$"));
    const QString t = text.trimmed();
    if (!digits.match(t).hasMatch())
        return std::nullopt;
    // The pattern still lets through digits too long for 64 bits, such as "99999999999999999999";
    // the conversion itself turns those away.
    bool ok = false;
    const qlonglong value = t.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return int64_t(value);
}

// Both columns must be filled. A row with only one of them is handled as a plain product, and that
// one column is neither checked nor used.
bool hasVariationColumns(const SampleProductData& row)
{
    return !row.variations.isEmpty() && !row.variantProducts.isEmpty();
}

} // namespace

const QStringList& columnTitles()
{
    // The order is shared with cells() and with the column numbers 0 to 11 in readWorkbook; moving
    // a title means moving it in all three.
    static const QStringList titles{
        QStringLiteral("Name"),         QStringLiteral("Description"),      QStringLiteral("Type"),
        QStringLiteral("Unit"),         QStringLiteral("Bar Code"),         QStringLiteral("Price"),
        QStringLiteral("Variations"),   QStringLiteral("Variant Products"), QStringLiteral("Category"),
        QStringLiteral("Sub Category"), QStringLiteral("Sell Online"),      QStringLiteral("Tax Applied")};
    return titles;
}

QStringList SampleProductData::cells() const
{
    return {name,       description,     type,     unit,        barCode,    price,
            variations, variantProducts, category, subCategory, sellOnline, taxApplied};
}

namespace {

// Flattens groups of spellings into one lookup. Keys must be lower case and without spaces,
// because matchFromMap brings the text to that form before it looks.
AliasTable aliases(std::initializer_list<std::pair<QStringList, QString>> groups)
{
    AliasTable table;
    for (const auto& [keys, value] : groups)
        for (const QString& key : keys)
            table.insert(key, value);
    return table;
}

} // namespace

const AliasTable& productTypeTable()
{
    static const AliasTable table = aliases({
        {{QStringLiteral("general"), QStringLiteral("g"), QStringLiteral("generals")}, QStringLiteral("G")},
        {{QStringLiteral("compositeproduct"), QStringLiteral("cp"), QStringLiteral("compositeproducts")}, QStringLiteral("CP")},
        {{QStringLiteral("rawmaterial"), QStringLiteral("rm")}, QStringLiteral("RM")},
    });
    return table;
}

const AliasTable& unitTable()
{
    static const AliasTable table = aliases({
        {{QStringLiteral("gram"), QStringLiteral("g"), QStringLiteral("grams")}, QStringLiteral("G")},
        {{QStringLiteral("piece"), QStringLiteral("p"), QStringLiteral("pieces")}, QStringLiteral("P")},
        {{QStringLiteral("milliliter"), QStringLiteral("milliliters"), QStringLiteral("millilitter"),
          QStringLiteral("millilitters"), QStringLiteral("ml")},
         QStringLiteral("ML")},
        {{QStringLiteral("litters"), QStringLiteral("litter"), QStringLiteral("liter"), QStringLiteral("l")},
         QStringLiteral("L")},
    });
    return table;
}

const AliasTable& yesNoTable()
{
    static const AliasTable table = aliases({
        {{QStringLiteral("yes"), QStringLiteral("t"), QStringLiteral("true"), QStringLiteral("g")}, QStringLiteral("true")},
        {{QStringLiteral("no"), QStringLiteral("f"), QStringLiteral("false"), QStringLiteral("n")}, QStringLiteral("false")},
    });
    return table;
}

// Spaces inside the text are dropped as well, so "Composite Product" becomes "compositeproduct"
// and gives "CP" from the type table. A text that matches no key gives the default.
QString matchFromMap(const QString& text, const AliasTable& table, const QString& defaultValue)
{
    QString key = text;
    key.remove(QLatin1Char(' '));
    key = key.trimmed().toLower();
    return table.value(key, defaultValue);
}

// Brings two spellings of a name to one form for comparing. "Soft  Drinks ( Cold ) / Juice"
// becomes "soft drinks(cold)/juice": spaces around brackets and slashes go first, then each
// remaining run shrinks to a single space.
QString normalizeString(const QString& text)
{
    static const std::pair<QRegularExpression, QString> rules[] = {
        {QRegularExpression(QStringLiteral("\\s+\\(")), QStringLiteral("(")},
        {QRegularExpression(QStringLiteral("\\(\\s+")), QStringLiteral("(")},
        {QRegularExpression(QStringLiteral("\\s+\\)")), QStringLiteral(")")},
        {QRegularExpression(QStringLiteral("/\\s+")), QStringLiteral("/")},
        {QRegularExpression(QStringLiteral("\\s+/")), QStringLiteral("/")},
        {QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")},
    };
    QString t = text.toLower();
    for (const auto& [pattern, replacement] : rules)
        t.replace(pattern, replacement);
    return t.trimmed();
}

std::optional<QString> variationKindCode(const QString& kind)
{
    const QString k = kind.trimmed().toLower();
    if (k == QLatin1String("size") || k == QLatin1String("s"))
        return QStringLiteral("01");
    if (k == QLatin1String("color") || k == QLatin1String("c") || k == QLatin1String("clr"))
        return QStringLiteral("02");
    return std::nullopt;
}

// Reads "Large@size;Red@color" as code 01 with value Large and code 02 with value Red. A piece
// without "@" fails the whole text, even one that is only a space after a last ";", while an
// unknown kind is merely left out. An empty text gives an empty list, not a failure.
std::optional<std::vector<QMap<QString, QString>>> getDisplayVariation(const QString& text)
{
    std::vector<QMap<QString, QString>> pairs;
    for (const QString& piece : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList parts = piece.split(QLatin1Char('@'));
        if (parts.size() < 2)
            return std::nullopt;
        const std::optional<QString> code = variationKindCode(parts.at(1).trimmed());
        if (!code)
            continue;
        pairs.push_back({{QStringLiteral("code"), *code}, {QStringLiteral("value"), parts.at(0).trimmed()}});
    }
    return pairs;
}

// Reads variants split by ";" and their fields by ",". For the product Burger,
// "name=Large,price=900" gives the name "Burger(Large)" and the price "900". Keys are matched
// exactly, case included. A field without "=" fails everything, so a trailing "," does too,
// whereas an empty piece between two ";" is skipped.
std::optional<std::vector<QMap<QString, QString>>> getVariantProducts(const QString& name, const QString& text)
{
    std::vector<QMap<QString, QString>> variants;
    for (const QString& piece : text.trimmed().split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        QMap<QString, QString> variant;
        for (const QString& pair : piece.split(QLatin1Char(','))) {
            const QStringList parts = pair.split(QLatin1Char('='));
            if (parts.size() < 2)
                return std::nullopt;
            const QString key = parts.at(0).trimmed();
            QString value = parts.at(1).trimmed();
            if (key == QLatin1String("price")) {
                if (value.isEmpty()) {
                    value = QStringLiteral("0");
                } else {
                    const std::optional<int64_t> price = wholeNumber(value);
                    if (!price)
                        return std::nullopt;
                    // Written back from the number, so "007" is stored as "7".
                    value = QString::number(*price);
                }
            } else if (key == QLatin1String("name")) {
                value = name + QLatin1Char('(') + value + QLatin1Char(')');
            }
            // A key repeated within one variant keeps its last value.
            variant.insert(key, value);
        }
        variants.push_back(std::move(variant));
    }
    return variants;
}

SheetRows readWorkbook(const QByteArray& bytes)
{
    SheetRows out;
    // The size is checked before the reader runs, so an oversized file is never unpacked.
    if (bytes.size() > kMaxFileBytes) {
        out.failure = SheetRows::Failure::TooLarge;
        return out;
    }
    xlsx_reader::Limits limits;
    limits.maxColumns = 16;
    const xlsx_reader::Sheet sheet = xlsx_reader::readSheet(bytes, kSheetName, limits);
    switch (sheet.failure) {
    case xlsx_reader::Failure::None: break;
    case xlsx_reader::Failure::SheetMissing: out.failure = SheetRows::Failure::SheetMissing; return out;
    case xlsx_reader::Failure::TooLarge: out.failure = SheetRows::Failure::TooLarge; return out;
    case xlsx_reader::Failure::NotAWorkbook: out.failure = SheetRows::Failure::NotAWorkbook; return out;
    }
    // Only a sheet with no rows at all counts as a failure here; one holding just its titles gives
    // no failure and an empty list.
    if (sheet.rows.empty()) {
        out.failure = SheetRows::Failure::NoRows;
        return out;
    }
    for (const xlsx_reader::Row& r : sheet.rows) {
        // The first row of the sheet holds the titles, whatever they say.
        if (r.number <= 1)
            continue;
        QStringList c = r.cells;
        // A row without a name is passed over silently and does not reach rowProblems.
        if (c.isEmpty() || c.at(0).isEmpty())
            continue;
        // A row may have fewer cells than columns; padding to 12 keeps the reads up to index 11
        // within the list.
        while (c.size() < 12)
            c.append(QString());
        SampleProductData row;
        // The sheet's own row number is kept, since skipped rows make the position in the result
        // differ from it and the price message quotes it.
        row.line = r.number;
        row.name = c.at(0);
        row.description = c.at(1);
        // An unknown type is marked with kInvalidType instead of being refused; productFromRow
        // later turns the mark into an empty type.
        row.type = matchFromMap(c.at(2), productTypeTable(), kInvalidType);
        row.unit = matchFromMap(c.at(3), unitTable());
        row.barCode = c.at(4);
        row.price = c.at(5);
        row.variations = c.at(6);
        row.variantProducts = c.at(7);
        row.category = c.at(8);
        row.subCategory = c.at(9);
        row.sellOnline = matchFromMap(c.at(10), yesNoTable(), kInvalidType);
        row.taxApplied = matchFromMap(c.at(11), yesNoTable(), kInvalidType);
        out.rows.push_back(std::move(row));
    }
    return out;
}

QStringList rowProblems(const std::vector<SampleProductData>& rows)
{
    // Only what stops a row from becoming a product: its variation columns, read first, then a
    // price that is not a whole number. Type, unit, yes-or-no and category texts never stop it.
    QStringList problems;
    // Each row adds at most one message, as a variation problem moves straight on to the next row.
    for (const SampleProductData& row : rows) {
        if (hasVariationColumns(row)) {
            if (!getDisplayVariation(row.variations)) {
                problems.append(row.name + QStringLiteral(" is having problem with variation Column, Please check and try again"));
                continue;
            }
            if (!getVariantProducts(row.name, row.variantProducts)) {
                problems.append(row.name
                                + QStringLiteral(" is having problem with variation Products Column, Please check and try again"));
                continue;
            }
        }
        // A blank price passes and later counts as 0, while "9.5" is reported. Rows with variants
        // are checked too, although their own price is replaced later.
        if (!row.price.trimmed().isEmpty() && !wholeNumber(row.price))
            problems.append(QStringLiteral("Row %1 (%2): Price must be a whole number").arg(row.line).arg(row.name.trimmed().left(60)));
    }
    return problems;
}

void matchCategory(const QString& category, const QString& subCategory, const std::vector<Category>& categories,
                   const Business& business, Product& product)
{
    // Reset first, so that both the early return and an unmatched sub-category leave it empty.
    product.subCategory = SubCategory{};
    const QString wanted = normalizeString(category);
    const Category* match = nullptr;
    int found = 0;
    // Only categories the business has can match, compared by normalised name.
    for (const Category& c : categories)
        if (business.categoryIds.contains(c.id) && normalizeString(c.name) == wanted) {
            match = &c;
            ++found;
        }
    // None or several matches both count as no match: with two categories that normalise to the
    // same name, the row gets kInvalidType rather than an arbitrary one of them.
    if (found != 1) {
        product.categoryId = kInvalidType;
        return;
    }
    product.categoryId = match->id;
    const QString wantedSub = normalizeString(subCategory);
    const SubCategory* sub = nullptr;
    int subs = 0;
    for (const SubCategory& s : match->subCategories)
        if (normalizeString(s.name) == wantedSub) {
            sub = &s;
            ++subs;
        }
    // A missing or ambiguous sub-category keeps the category already found and leaves only the
    // sub-category empty.
    if (subs == 1)
        product.subCategory = *sub;
}

Product productFromRow(const SampleProductData& row, const Business& business, const std::vector<Category>& categories)
{
    // Read once, so the product and its variants carry the same UTC creation time.
    const QDateTime now = fw::Clock::instance().now().toUTC();
    Product p = Product::empty();
    if (hasVariationColumns(row))
        if (const auto variants = getVariantProducts(row.name, row.variantProducts))
            for (const auto& v : *variants) {
                CombinedVariant cv = CombinedVariant::empty();
                cv.id = AppUtils::newLocalTempKey();
                cv.createdDate = now;
                cv.title = row.name;
                cv.combinedTitle = v.value(QStringLiteral("name"));
                cv.description = v.value(QStringLiteral("description"));
                // A variant without a price field costs 0; one that has it was already checked as
                // a whole number by getVariantProducts.
                cv.price = wholeNumber(v.value(QStringLiteral("price"), QStringLiteral("0"))).value_or(0);
                cv.barCode = v.value(QStringLiteral("barCode"));
                p.variations.combinedVariants.push_back(std::move(cv));
            }
    p.id.clear();
    p.productName = row.name;
    p.businessId = business.id;
    p.productType = row.type == kInvalidType ? QString() : row.type;
    p.description = row.description;
    p.businessType = QStringLiteral("RESTAURANT");
    matchCategory(row.category, row.subCategory, categories, business, p);
    p.sellRawProductAsIndividual = false;
    static const QSet<QString> units{QStringLiteral("G"), QStringLiteral("P"), QStringLiteral("ML"), QStringLiteral("L")};
    // Composite products carry no unit whatever the sheet says, and an unknown unit becomes empty.
    p.unitCode = p.productType == QLatin1String("CP") || !units.contains(row.unit) ? QString() : row.unit;
    p.sellingPrice = row.price.trimmed().isEmpty() ? 0 : wholeNumber(row.price).value_or(0);
    // A product without a bar code in the sheet gets a fresh unique one.
    p.barCode = row.barCode.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : row.barCode;
    // Has to follow the price and bar code lines above, because it overrides both: with variants,
    // those values are held by each variant, and the product itself gets -1 and an empty bar code.
    if (!p.variations.combinedVariants.empty()) {
        p.sellingPrice = -1;
        p.barCode.clear();
    }
    // Anything but "true" counts as no, including the kInvalidType mark of an unknown answer.
    p.sellOnline = row.sellOnline == QLatin1String("true");
    p.taxApplied = row.taxApplied == QLatin1String("true");
    p.createdDate = now;
    return p;
}

} // namespace bulk_products
