// The error dialog's content when the back end refuses to validate a cart before placement: one
// line per affected cart line with its reason and the options that ran short, one per changed
// price, and the stock shortages of the components in the expandable details.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>

class StockMap;
struct PosCartValidation;
struct PosUnavailableLine;
struct Product;

struct PosCartValidationMessage {
    QString title;
    QString message;
    QStringList details;

    static inline const QString kTitle = QStringLiteral("Confirmation");
    static inline const QString kHeading = QStringLiteral("Cart needs attention before placing the order:");
    static inline const QString kNoLines = QStringLiteral("Cart could not be validated. Please review and retry.");
    static inline const QString kNestedStock =
        QStringLiteral("• This product uses other items (fixed items / ingredients / options). One or more of those "
                       "components is out of stock.");

    // `stock` is the inventory kept while the placement gate runs (may be null).
    static PosCartValidationMessage build(const PosCartValidation& result, const std::vector<Product>& cartProducts,
                                          const StockMap* stock);
    // The reason line of one refused line and, for a stock refusal, its out-of-stock options.
    static void appendLineReasons(const PosUnavailableLine& line, const std::vector<Product>& cartProducts, const StockMap* stock,
                                  QStringList& lines);
};
