// The texts that explain a cart the back end refused to validate: the labels of the cart lines
// an entry names, the reason of each, the chosen options that ran short and one statement per
// stock shortage. Pure functions of the cart, the validation entries and the stock map.
#pragma once

#include "app/base/decimal.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>
#include <vector>

class StockMap;
struct Product;
struct PosStockShortage;

struct PosCartValidationTexts {
    PosCartValidationTexts() = delete;

    // The first "( ... )" of a text, its content trimmed; empty when there is none.
    static QString extractInsideBrackets(const QString& text);

    // "Burger (Large)": the product's base name with its first variant's label, or "Unknown item".
    static QString cartLineDisplayLabel(const Product& cartProduct);
    // The distinct labels of the cart lines of one product (and variant, when the key is not
    // blank), in cart order.
    static QStringList cartLineDisplayLabelsForProductId(const std::vector<Product>& cartProducts, const QString& productId,
                                                         const QString& variantKey);
    static bool cartLineMatchesValidation(const Product& cartProduct, const QString& productId, const QString& variantKey);
    // The sentence for a refusal code; the stock figures only when both are known.
    static QString formatValidationReason(const QString& reasonCode, const std::optional<Decimal>& available,
                                          const std::optional<Decimal>& requested);
    // "Group: option" of each chosen option that is unavailable, or whose product's known stock
    // is below what the line needs of it, in the order the line's groups are read; may repeat.
    static QStringList outOfStockSelectedOptionLabels(const Product& cartProduct, const StockMap* stock);
    static QString formatShortageOptionLabel(const PosStockShortage& shortage);
    static QString formatShortageStatement(const PosStockShortage& shortage);
    static QString formatShortageRole(const QString& role, const QString& groupTitle, const QString& viaProductName);
};
