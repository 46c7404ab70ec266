// A menu turned into JSON by an outside language model, as the operator pastes or loads it on the
// menu import screen: the proposed products with their variants and option groups. The records
// are read once, edited on the import screen and turned into catalogue products by the import.
//
// Amounts in this format are whole currency units that may carry a fraction (449.5), so they are
// held as Decimal and rounded only when a catalogue price is made from them.
#pragma once

#include "app/base/json/json_fwd.h"
#include "app/base/decimal.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <optional>
#include <vector>

// One axis of variation, such as a size with its values.
struct AIVariationType {
    QString type;
    QStringList values;

    static AIVariationType fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    jsonio::Object toMap() const;
    QString toString() const;
};

struct AIVariant {
    QString combination; // the variant's values, such as "Small" or "Single-Vanilla"
    std::optional<QString> displayName;
    Decimal price;
    std::optional<QString> description;

    static AIVariant fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    jsonio::Object toMap() const;
    QString toString() const;

    // The catalogue variant's combined title: "Tea(Small)", or the product name alone when the
    // combination is empty.
    QString combinedTitle(const QString& productName) const;
    // The display name when given, else the combination.
    QString displayTitle() const;
    // The catalogue price: nearest whole unit, halves away from zero.
    int64_t wholePrice() const { return price.roundedHalfAwayFromZero(); }
};

struct AIVariationsData {
    std::vector<AIVariationType> variationTypes;
    std::vector<AIVariant> variants;

    static AIVariationsData fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    jsonio::Object toMap() const;
    QString toString() const;
};

struct AIOptionItemData {
    QString name;
    Decimal price;
    std::optional<QString> description;
    bool isDefault = false;

    static AIOptionItemData fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    jsonio::Object toMap() const;
    QString toString() const;
};

struct AIOptionGroupData {
    QString title;
    std::optional<QString> description;
    bool isRequired = false;
    QString selectionType = QStringLiteral("single");
    int64_t minSelection = 0;
    int64_t maxSelection = 0;
    std::vector<AIOptionItemData> options;

    static AIOptionGroupData fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    jsonio::Object toMap() const;
    QString toString() const;
};

struct AIProductData {
    QString productName;
    std::optional<QString> displayName;
    std::optional<QString> description;
    Decimal basePrice;
    QString productType = QStringLiteral("generalProduct");
    std::optional<QString> category;
    std::optional<QString> subCategory;
    bool hasVariations = false;
    std::optional<AIVariationsData> variations;
    bool hasOptionGroups = false;
    std::vector<AIOptionGroupData> optionGroups;
    QStringList images;
    bool sellOnline = true;
    bool taxApplied = false;
    bool isCurrentlyAvailable = true;
    bool isSynced = false;
    std::optional<QString> syncedProductId;

    // The blank product that the import screen adds for the operator to fill in.
    static AIProductData newProduct();

    static AIProductData fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    jsonio::Object toMap() const;
    QString toString() const;

    // This record marked as saved to the catalogue as the product `productId`.
    AIProductData copyWith(const QString& productId) const;

    // The display name when given, else the product name.
    QString displayTitle() const;
    // "G", "CP" or "RM" for the product type, compared without case; "G" for anything unknown.
    static QString catalogueProductType(const QString& productType);
    QString catalogueProductType() const { return catalogueProductType(productType); }
    // The catalogue selling price: -1 (priced per variant) with variations, else the base price
    // to the nearest whole unit, halves away from zero.
    int64_t sellingPrice() const;
    // The catalogue sub-category name: the sub-category when not empty, else the category, else
    // empty.
    QString subCategoryName() const;
};

struct MenuAnalysisResult {
    std::optional<QString> restaurantName;
    std::optional<QDateTime> analysisDate;
    std::optional<int64_t> totalProducts;
    std::vector<AIProductData> products;
    std::optional<QString> error; // never read from or written to JSON

    // A result that stands for a failure: no products and the given text.
    static MenuAnalysisResult failed(const QString& error);

    // Reads the decoded top-level object ({"menuAnalysis": {...}}). A missing or null
    // "menuAnalysis" is no failure: it gives the result with error "Invalid response format".
    static MenuAnalysisResult fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    // The top-level object again, "menuAnalysis" included.
    jsonio::Object toMap() const;
    QString toString() const;

    // Usable for import: no error, at least one product, every product named, and every product
    // with variations carrying at least one variant.
    bool isValidForImport() const;
};
