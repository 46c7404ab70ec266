// Option groups offered with a product or a variant, and their option items. An item may stand
// for a catalogue product or one variant of it ("<productId>_<variantId>").
#pragma once

#include "app/base/json/json_fwd.h"

#include <QtCore/QString>

#include <cstdint>
#include <optional>
#include <vector>

struct Product;
struct PosCatalogView;

struct OptionItem {
    QString id;
    QString name;
    QString displayName;
    QString description;
    int64_t price = 0;
    int64_t originalPrice = 0;
    bool isAvailable = true;
    bool isSelected = false;
    QString imageUrl;
    int64_t orderIndex = 0;
    int64_t stock = 0;
    QString productId;
    bool isDefault = false;
    bool isFree = false;
    int64_t quantity = 0;
    QString inventoryType; // "G", "RM", "variation" or empty

    static OptionItem empty() { return {}; }
    // Numbers must be JSON integers; "inventoryType" takes any value's text form.
    static OptionItem fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    jsonio::Object toMap() const;
    QString toString() const;

    // displayName when it is not blank (returned untrimmed), else name.
    QString displayTitle() const;
    // Inventory type of an option made from a picked product or variant.
    static QString inventoryTypeFor(bool variantPicked, const QString& productType);

    // Stock pill of the point-of-sale product pop-up (the catalogue and the stock-enforcement
    // switch come from `pos`).
    const Product* resolveLinkedCatalogProduct(const PosCatalogView& pos) const;
    int64_t displayStock(const PosCatalogView& pos) const;
    bool posShowsOptionStockPill(const PosCatalogView& pos) const;
    bool posOptionStockPillIsOut(const PosCatalogView& pos) const;
    bool posOptionStockPillIsLow(const PosCatalogView& pos) const;
    std::optional<QString> posOptionStockPillLabel(const PosCatalogView& pos) const;
};

struct OptionGroup {
    QString id;
    QString title;
    QString description;
    bool isRequired = false;
    QString selectionType = QStringLiteral("single");
    int64_t minSelection = 0;
    int64_t maxSelection = 0; // 0: no upper limit
    int64_t orderIndex = 0;
    std::vector<OptionItem> options;
    bool isVisible = true;

    static OptionGroup empty() { return {}; }
    static OptionGroup fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    jsonio::Object toMap() const;
    QString toString() const;

    // Sum of the prices of the selected options (availability and isFree not consulted).
    int64_t getSelectedOptionsPrice() const;
};
