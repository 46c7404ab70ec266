// The bulk product upload's spreadsheet: the sheet "Data To Upload", one product per row after
// the header, twelve columns read by position. The rows are read from outside bytes, so a file,
// its row count and every text are bounded, and each row is checked before anything is sent:
// a row that cannot become a product is named by its line in the file and why.
#pragma once

#include "app/models/business.h"
#include "app/models/category.h"
#include "app/models/product.h"

#include <QtCore/QByteArray>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>
#include <vector>

namespace bulk_products {

inline constexpr qint64 kMaxFileBytes = 20 * 1024 * 1024;

inline const QString kSheetName = QStringLiteral("Data To Upload");
inline const QString kInvalidType = QStringLiteral("Invalid Type");

// The twelve column titles, in sheet order.
const QStringList& columnTitles();

// One product row as read, every member a text; `line` is its row number in the file.
struct SampleProductData {
    QString name;
    QString description;
    QString type;
    QString unit;
    QString barCode;
    QString price;
    QString variations;
    QString variantProducts;
    QString category;
    QString subCategory;
    QString sellOnline;
    QString taxApplied;
    QString sellRawMaterialAsIndividual;
    int line = 0;

    QStringList cells() const; // the twelve shown values, in column order
};

using AliasTable = QMap<QString, QString>;
const AliasTable& productTypeTable();
const AliasTable& unitTable();
const AliasTable& yesNoTable();

// The text without any space, trimmed and lower-cased, looked up in `table`; else `defaultValue`.
QString matchFromMap(const QString& text, const AliasTable& table, const QString& defaultValue = {});
// The comparison form of a category name: lower case, no blanks around brackets and slashes,
// runs of blanks as one, trimmed.
QString normalizeString(const QString& text);
// "01" for a size, "02" for a colour, nothing for an unknown kind.
std::optional<QString> variationKindCode(const QString& kind);

// Column G read as value@kind pairs ("code", "value"); nothing when a piece has no "@".
std::optional<std::vector<QMap<QString, QString>>> getDisplayVariation(const QString& text);
// Column H read as one map per variant; nothing when a pair has no "=" or a price is not a
// whole number. A variant's "name" becomes the product name with the value in brackets.
std::optional<std::vector<QMap<QString, QString>>> getVariantProducts(const QString& name, const QString& text);

struct SheetRows {
    enum class Failure { None, NotAWorkbook, SheetMissing, NoRows, TooLarge };
    Failure failure = Failure::None;
    std::vector<SampleProductData> rows;
};
SheetRows readWorkbook(const QByteArray& bytes);

// What stops rows from becoming products, in row order: the variation columns' messages by the
// row's name, a price that is not a whole number by its line; empty: all can be sent.
QStringList rowProblems(const std::vector<SampleProductData>& rows);

// The categories of `categories` the business uses, matched by name; sets the product's
// `categoryId` ("Invalid Type" when none or several match) and its sub-category.
void matchCategory(const QString& category, const QString& subCategory, const std::vector<Category>& categories,
                   const Business& business, Product& product);

// The product of one checked row for `business`.
Product productFromRow(const SampleProductData& row, const Business& business, const std::vector<Category>& categories);

} // namespace bulk_products
