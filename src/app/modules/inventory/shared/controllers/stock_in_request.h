// The stock-in request: the rows of the stock-in grid turned into the body the back end stores
// (one history line per product received, the changed selling prices, the delivery's document
// data), and the rules of the grid's fields (quantities clamped once, typed money read as exact
// decimal text, calendar-date expiry).
//
// A stock-in is applied once: a StockInSession hands each product the same line id for every
// preview and save of one delivery until the back end confirmed it, so a save retried after a
// time-out that the server did commit sends the same ids, and the server skips them instead of
// stocking the goods twice.
#pragma once

#include "app/base/decimal.h"
#include "app/models/inventory.h"
#include "app/models/product.h"
#include "app/models/vendor_info.h"

#include <QtCore/QDate>
#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <boost/json/fwd.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace stock_in {

inline constexpr int64_t kMaxQuantity = 999999;

// A typed quantity: a whole number, held to 0..999999 (anything else is 0).
int64_t quantityFromText(const QString& text);
// Typed money as exact decimal text to minor units, halves away from zero ("1.005" is 101).
// Only plain non-negative decimals: "nan", "inf", "1e3", "-1" and blanks give nothing.
std::optional<int64_t> moneyMinorFromText(const QString& text);
// Minor units as the grid shows them: "12.50".
QString minorText(int64_t minor);
// The two cost cells of a row after one of them was typed: the typed one as typed, the other one
// worked out from it and the quantity (emptied when it cannot be).
struct CostTexts {
    QString unitCost;
    QString total;
};
// A typed line total (a whole number) spread over the quantity: 100 over 3 gives the unit cost
// "33.333333333333336", 25 over 2 gives "12.50". Without a quantity both cells are emptied.
CostTexts fromTypedTotal(int64_t quantity, const QString& typedTotal);
// A typed unit cost times the quantity, to the nearest whole number (halves away from zero):
// 12.5 for 3 gives the total "38".
CostTexts fromTypedUnitCost(int64_t quantity, const QString& typedUnitCost);
// An expiry typed or picked as a date: "2026-05-01" (or a date-time, whose local date counts).
// Kept as the calendar date, whatever the time zone.
std::optional<QDate> expiryFromText(const QString& text);

// The days the expiry picker offers for a field holding `stored`: from `today` to 31 December
// fifteen years on, opening on the stored day unless it is unreadable or already past.
struct ExpiryPickerDays {
    QDate first;
    QDate last;
    QDate initial;
};
ExpiryPickerDays expiryPickerDays(const QString& stored, QDate today);
// A picked day as the field stores it: "2027-03-05".
QString expiryForStorage(QDate day);
// What the expiry cell shows for the field: "Mar 5, 2027", or nothing for text that is no date.
QString expiryCellText(const QString& stored);

} // namespace stock_in

// One product row of the stock-in grid, as the user filled it.
struct StockInRow {
    Product product;          // a stock-in product; a variation row's id is "<product>_<variant>"
    int64_t quantity = 0;     // clamped at the field
    QString unitCostText;     // typed unit cost, currency units
    QString totalCostText;    // typed line total, currency units
    QString sellingPriceText; // the selling price field; differs from the product's when changed
    QString batchNumber;
    QString expiryText;

    // The line total in minor units: the typed total when there is one, else unit × quantity.
    std::optional<int64_t> lineTotalMinor() const;
    // The unit cost in minor units: the typed unit cost, else the total spread over the quantity.
    std::optional<int64_t> unitCostMinor() const;
    // The purchase price of one unit in currency units: the typed unit cost as typed, else the
    // typed total over the quantity.
    std::optional<Decimal> unitPrice() const;
    // The new selling price when the field holds a whole number other than the current price.
    std::optional<int64_t> changedSellingPrice() const;
    static QString baseId(const QString& productId);
};

struct StockInDocument {
    VendorInfo supplier = VendorInfo::empty();
    QString invoiceNumber;
    QString notes;
    QStringList receiptImageUrls;
    QString supplierDemandId;
    QString supplierDemandNumber;
};

// The line ids of one delivery, stable until the back end confirmed it.
class StockInSession {
public:
    QString lineIdFor(const QString& productId);
    // After a confirmed save: the next delivery gets new ids.
    void confirmed();
    bool isEmpty() const { return m_ids.isEmpty(); }

private:
    QHash<QString, QString> m_ids;
};

struct StockInBody {
    std::optional<QString> refusal; // set when nothing may be sent
    std::vector<Inventory> lines;
};

class StockInRequest {
public:
    static inline const QString kNoQuantity = QStringLiteral("Please add quantity for at least one valid inventory item.");
    static inline const QString kNotEligible = QStringLiteral(
        "Only simple products, variations, and raw materials can be added here. Fixed-only bundles and composite products "
        "are not included \u2014 stock those via their component products.");
    static inline const QString kMissingLineId = QStringLiteral("Inventory history id is missing. Please try again.");
    static inline const QString kDuplicateLineId = QStringLiteral("Duplicate inventory history id. Please try again.");

    // The history lines of the rows with a quantity, costed against their stock summaries.
    static StockInBody buildLines(const std::vector<StockInRow>& rows, const InventoryInfo& summaries,
                                  const StockInDocument& document, const QString& businessId, StockInSession& session,
                                  const QDateTime& now);
    // {"businessId", "historyLines", "products", "documentMeta"}. "products" holds the whole record
    // (from `wholeProducts`, by id) of every product that receives stock or whose selling price
    // changed, a size counting as its product, with the changed prices in it when `mayChangePrices`.
    static boost::json::object body(const std::vector<Inventory>& lines, const std::vector<StockInRow>& rows,
                                    const QHash<QString, Product>& wholeProducts, const StockInDocument& document,
                                    const QString& businessId, bool mayChangePrices);
    static QString shortfallMessage(int64_t saved, int64_t sent);
};
