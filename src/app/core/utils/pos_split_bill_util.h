// A dine-in bill split among the guests at a table: the parts the back end made of a placed order
// (read leniently, never failing), and the rules the set-up sheet applies before anything is
// sent: guest limits, the prefilled amounts, the checks of a split by amount and by item, and the
// amount and method of paying one part.
//
// Amounts and quantities are exact decimals (ten-thousandths), so a split never loses or invents
// money through rounding: prefilled amounts always add up to the total, and a split is accepted
// only when its amounts add up to the total and each line's shares to the line's quantity.
#pragma once

#include "app/base/decimal.h"
#include "app/base/json/json_fwd.h"
#include "app/base/json/json_map.h"
#include "app/models/order_parties.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <map>
#include <variant>
#include <vector>

struct PosOrder;

// One guest's part of a placed split order.
struct PosSplitBillPart {
    QString id;
    QString label;
    int64_t seatIndex = 0;
    QString status = QStringLiteral("open");
    Decimal allocatedSubtotal;
    Decimal allocatedTax;
    Decimal allocatedServiceCharge;
    Decimal allocatedDiscount;
    Decimal allocatedTotal;
    Decimal paidAmount;
    std::vector<PosSplitLineAllocation> lineAllocations;

    // Exactly "paid"; any other status (also "Paid") is still open.
    bool isPaid() const { return status == QStringLiteral("paid"); }
    // What is still owed, never below 0.
    Decimal remaining() const;

    static PosSplitBillPart fromMap(const jsonio::Object& map);
    friend bool operator==(const PosSplitBillPart&, const PosSplitBillPart&) = default;
};

// A split as the set-up sheet hands it on: "equal", "by_amount" or "by_item".
struct PosSplitBillConfigResult {
    QString mode;
    int seatCount = 0;
    std::vector<Decimal> amounts;             // "by_amount" only
    std::vector<jsonio::JsonMap> assignments; // "by_item" only

    friend bool operator==(const PosSplitBillConfigResult&, const PosSplitBillConfigResult&) = default;
};

// A cart line as the split reads it.
struct PosSplitLine {
    QString name;
    Decimal qty;
};

// Shares of one line: guest index (from 0) to quantity.
using PosLineShares = std::map<int, Decimal>;

// A refusal with the text the cashier sees, or the accepted value.
template <typename T>
using PosSplitOutcome = std::variant<T, QString>;

namespace PosSplitBillUtil {

inline constexpr int kMinGuests = 2;
inline constexpr int kMaxGuests = 20;
inline const QString kEqual = QStringLiteral("equal");
inline const QString kByAmount = QStringLiteral("by_amount");
inline const QString kByItem = QStringLiteral("by_item");
inline const QString kCash = QStringLiteral("CASH");

// ---- the parts of a placed order ----

bool isActive(const PosOrder& order);
bool isActiveRaw(const jsonio::Object& raw);
std::vector<PosSplitBillPart> splitsFromOrder(const PosOrder& order);
std::vector<PosSplitBillPart> splitsFromRaw(const jsonio::Object& raw);
// "totals"."total", 0 when absent or unreadable.
Decimal orderTotalFromRaw(const jsonio::Object& raw);
bool allPaid(const std::vector<PosSplitBillPart>& parts);
// "1/3 paid"; empty for no parts.
QString progressLabel(const std::vector<PosSplitBillPart>& parts);

// ---- paying a part ----

// The method sent with a payment: the order's own when not blank, else "CASH".
QString payMethod(const QString& paymentMethod);

// ---- setting a split up ----

// The guest count the sheet opens with: the table's count kept between 2 and 20.
int startingGuests(int64_t tableGuestCount);
// The prefilled amounts for `guests` guests, adding up to the total exactly: the first guests
// each take the total over `guests` rounded to whole units, halves away from zero, the last guest
// the rest (1000 over 3 gives 333, 333, 334; 3980 over 3 gives 1327, 1327, 1326). No share is
// ever below 0: where the rest would be, the whole units go one each to the last guests instead
// (150 over 20 gives ten 7s and ten 8s). A negative total prefills 0s.
std::vector<Decimal> prefillAmounts(Decimal total, int guests);
// The amount fields read as the cashier typed them (trimmed; unreadable counts as 0) and checked:
// no amount below 0, and together exactly the total.
PosSplitOutcome<PosSplitBillConfigResult> byAmount(const QStringList& fields, Decimal total);

// The lines of an order as the split reads them: "name" ("Item" when absent) and "qty" (a number,
// or text parsed; 1 when absent or unreadable).
std::vector<PosSplitLine> readLines(const std::vector<jsonio::JsonMap>& lines);
// Line i wholly on guest i mod `guests`.
std::vector<PosLineShares> startingShares(const std::vector<PosSplitLine>& lines, int guests);
// A line's shares from the typed quantities, one per guest (trimmed; unreadable or blank counts as
// 0; shares of 0 or less are dropped); refused unless they add up to the line's quantity exactly.
PosSplitOutcome<PosLineShares> splitQuantity(const QStringList& typed, Decimal lineQty);
// The guest holding the largest share of the line (the lowest on a tie), 0 when nobody does.
int mainGuest(const PosLineShares& shares);
// "Qty: 2" for a line on one guest, "Qty 3.0 · split across guests" for a shared one.
QString lineSubtitle(const PosLineShares& shares, Decimal lineQty);
// The assignments of a split by item, checked: every line fully assigned, at least 2 guests.
PosSplitOutcome<PosSplitBillConfigResult> byItem(const std::vector<PosSplitLine>& lines,
                                                 const std::vector<PosLineShares>& shares);

// An amount in the currency format: "Rs. 1,000.00", "Rs. 999.96".
QString formatAmount(Decimal amount);
// A quantity in its shortest decimal form with at least one decimal: 3 -> "3.0", 2.5 -> "2.5".
QString oneDecimalAtLeast(Decimal value);

} // namespace PosSplitBillUtil
