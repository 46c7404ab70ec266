// Variants of a product (sizes, flavours): each sellable variant is one CombinedVariant; a
// product holds them in one ProductVariations record under "variations".
#pragma once

#include "app/base/json/json_fwd.h"
#include "app/models/composite_product_info.h"
#include "app/models/observable_field.h"
#include "app/models/option_group.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <cstdint>
#include <vector>

struct Product;

struct CombinedVariant {
    QString id;
    QDateTime createdDate;
    QDateTime expiryDate;
    QString title;         // the parent product's name
    QString combinedTitle; // "Tea(Small)"
    QString displayName;
    QString description;
    QString setCurrentState;
    ObservableField<bool> discountAppliedUsingPromo{false};
    int64_t price = 0;         // whole currency units
    int64_t originalPrice = 0; // whole currency units
    bool isRequired = false;
    ObservableField<int64_t> selectedQuantity{0};
    QString productCode;
    QString barCode;
    QString batchNumber;
    QString shelfNumber;
    bool isAvailable = true;
    int64_t lowInventoryAlert = -1; // -1: no alert
    int64_t stock = 0;
    std::vector<CompositeProductInfo> compositeProducts;
    std::vector<OptionGroup> optionGroups;

    // Both dates now (UTC), every text empty.
    static CombinedVariant empty();
    // A copy whose lists are deep copies but which holds the same quantity and promo-flag
    // observables as `other`, so a change through either is seen by both.
    static CombinedVariant copy(const CombinedVariant& other);
    static CombinedVariant fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    jsonio::Object toMap() const;
    QString toString() const;

    // Price plus the selected options of every option group.
    int64_t getTotalPriceWithOptions() const;
    // This variant of `parent` as a product of its own (id "<parent id>_<variant id>").
    Product convertVariantToProduct(const Product& parent) const;
};

struct ProductVariations {
    std::vector<CombinedVariant> combinedVariants;

    static ProductVariations empty() { return {}; }
    // Reads "combinedVariants"; when that gives none, expands the older "productVariations"
    // form for the given product id and name.
    static ProductVariations fromMap(const jsonio::Object& map, const QString& productId, const QString& productName,
                                     jsonio::ReadStatus& status);
    jsonio::Object toMap() const;
    QString toString() const;

    // Id of an expanded older-format variant: "lv_" and a hash that is the same on every run.
    static QString legacyVariantId(const QString& productId, const QString& combinedTitle);
};
