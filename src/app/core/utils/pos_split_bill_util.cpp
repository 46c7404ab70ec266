#include "app/core/utils/pos_split_bill_util.h"

#include "app/base/json/json_fields.h"
#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "app/core/utils/app_utils.h"
#include "app/models/pos_order.h"

#include <boost/describe/class.hpp>

#include <algorithm>

using namespace jsonio;

// Read leniently, never failing: texts of any kind (missing or null keeps the default), numbers
// or their decimal texts (else 0), the maps of the line list.
BOOST_DESCRIBE_STRUCT(PosSplitBillPart, (),
                      (id, label, seatIndex, status, allocatedSubtotal, allocatedTax, allocatedServiceCharge, allocatedDiscount,
                       allocatedTotal, paidAmount, lineAllocations))

namespace {

Decimal num(const Object& map, std::string_view key)
{
    return PosSplitLineAllocation::num(find(map, key));
}

// A typed amount or quantity: trimmed, parsed; anything unreadable counts as 0.
Decimal typedNumber(const QString& text)
{
    return parseDecimalText(text.trimmed()).value_or(Decimal());
}

} // namespace

Decimal PosSplitBillPart::remaining() const
{
    const Decimal left = allocatedTotal - paidAmount;
    return left < Decimal() ? Decimal() : left;
}

PosSplitBillPart PosSplitBillPart::fromMap(const Object& map)
{
    // The seat is the whole part of its number.
    PosSplitBillPart p = readRecordFields<LenientRules, PosSplitBillPart>(map, Except<&PosSplitBillPart::seatIndex>{});
    p.seatIndex = num(map, "seatIndex").truncated();
    return p;
}

namespace PosSplitBillUtil {

bool isActiveRaw(const Object& raw)
{
    const Value* v = find(raw, "splitMode");
    const QString mode = (v ? readAnyAsText(v) : QString()).trimmed();
    return !mode.isEmpty() && mode != QStringLiteral("none");
}

bool isActive(const PosOrder& order)
{
    return isActiveRaw(order.raw.get());
}

std::vector<PosSplitBillPart> splitsFromRaw(const Object& raw)
{
    std::vector<PosSplitBillPart> parts;
    const Value* list = find(raw, "splits");
    if (!list || !list->is_array())
        return parts;
    for (const Value& item : list->get_array())
        if (item.is_object())
            parts.push_back(PosSplitBillPart::fromMap(item.get_object()));
    return parts;
}

std::vector<PosSplitBillPart> splitsFromOrder(const PosOrder& order)
{
    return splitsFromRaw(order.raw.get());
}

Decimal orderTotalFromRaw(const Object& raw)
{
    const Value* totals = find(raw, "totals");
    if (!totals || !totals->is_object())
        return Decimal();
    return num(totals->get_object(), "total");
}

bool allPaid(const std::vector<PosSplitBillPart>& parts)
{
    return !parts.empty() && std::all_of(parts.begin(), parts.end(), [](const auto& p) { return p.isPaid(); });
}

QString progressLabel(const std::vector<PosSplitBillPart>& parts)
{
    if (parts.empty())
        return {};
    const auto paid = std::count_if(parts.begin(), parts.end(), [](const auto& p) { return p.isPaid(); });
    return QStringLiteral("%1/%2 paid").arg(paid).arg(parts.size());
}

QString payMethod(const QString& paymentMethod)
{
    const QString method = paymentMethod.trimmed();
    return method.isEmpty() ? kCash : method;
}

int startingGuests(int64_t tableGuestCount)
{
    return int(std::clamp<int64_t>(tableGuestCount, kMinGuests, kMaxGuests));
}

std::vector<Decimal> prefillAmounts(Decimal total, int guests)
{
    const int n = std::clamp(guests, 1, kMaxGuests);
    if (total < Decimal())
        total = Decimal();
    std::vector<Decimal> amounts;
    amounts.reserve(size_t(n));
    // Every guest but the last takes the total over n rounded once, halves away from zero; the
    // last takes what is left, so the fields add up to the total (3980 over 3: 1327, 1327, 1326).
    const Decimal share = Decimal::fromInt(total.timesWholeRounded(1, n));
    const Decimal left = total - share * int64_t(n - 1);
    if (left >= Decimal()) {
        amounts.assign(size_t(n - 1), share);
        amounts.push_back(left);
        return amounts;
    }
    // Rounding up can leave the last guest below 0 when the total is small against the guests
    // (150 over 20 would end at -2): then the whole units are spread instead, one more each to
    // the last guests, and a fraction of a unit stays with the last guest.
    const int64_t whole = total.truncated();
    const int64_t base = whole / n;
    const int64_t extra = whole % n;
    for (int i = 0; i < n; ++i)
        amounts.push_back(Decimal::fromInt(base + (i >= n - extra ? 1 : 0)));
    amounts.back() += total - Decimal::fromInt(whole);
    return amounts;
}

PosSplitOutcome<PosSplitBillConfigResult> byAmount(const QStringList& fields, Decimal total)
{
    PosSplitBillConfigResult result{.mode = kByAmount, .seatCount = int(fields.size())};
    Decimal sum;
    for (const QString& field : fields) {
        // A guest's share that is not a number is a typing slip, never a share of 0.
        if (!field.trimmed().isEmpty() && !parseDecimalText(field.trimmed()))
            return QStringLiteral("Enter a valid amount for each guest");
        const Decimal amount = typedNumber(field);
        if (amount < Decimal())
            return QStringLiteral("Guest amounts cannot be below 0");
        result.amounts.push_back(amount);
        sum += amount;
    }
    // Each guest pays exactly what is typed, so anything but the exact total would leave money
    // uncollected or collect too much.
    if (sum != total)
        return QStringLiteral("Amounts (%1) must equal total (%2)").arg(formatAmount(sum), formatAmount(total));
    return result;
}

std::vector<PosSplitLine> readLines(const std::vector<JsonMap>& lines)
{
    std::vector<PosSplitLine> out;
    out.reserve(lines.size());
    for (const JsonMap& line : lines) {
        const Object& map = line.get();
        PosSplitLine l;
        const Value* name = find(map, "name");
        l.name = isSet(name) ? readAnyAsText(name) : QStringLiteral("Item");
        const Value* qty = find(map, "qty");
        std::optional<Decimal> q = qty ? numberAsDecimal(*qty) : std::nullopt;
        if (!q && isSet(qty))
            q = parseDecimalText(readAnyAsText(qty).trimmed());
        l.qty = q.value_or(Decimal::fromInt(1));
        out.push_back(l);
    }
    return out;
}

std::vector<PosLineShares> startingShares(const std::vector<PosSplitLine>& lines, int guests)
{
    const int n = std::max(guests, 1);
    std::vector<PosLineShares> shares;
    shares.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i)
        shares.push_back({{int(i % size_t(n)), lines[i].qty}});
    return shares;
}

PosSplitOutcome<PosLineShares> splitQuantity(const QStringList& typed, Decimal lineQty)
{
    PosLineShares shares;
    Decimal sum;
    for (int guest = 0; guest < typed.size(); ++guest) {
        const Decimal share = typedNumber(typed[guest]);
        if (share <= Decimal())
            continue;
        shares[guest] = share;
        sum += share;
    }
    if (sum != lineQty)
        return QStringLiteral("Assigned qty (%1) must equal line qty (%2)")
            .arg(oneDecimalAtLeast(sum), oneDecimalAtLeast(lineQty));
    return shares;
}

int mainGuest(const PosLineShares& shares)
{
    int best = 0;
    Decimal most;
    bool any = false;
    for (const auto& [guest, qty] : shares) // ascending guests: a tie keeps the lower one
        if (!any || qty > most) {
            best = guest;
            most = qty;
            any = true;
        }
    return best;
}

QString lineSubtitle(const PosLineShares& shares, Decimal lineQty)
{
    const auto holders = std::count_if(shares.begin(), shares.end(), [](const auto& s) { return s.second > Decimal(); });
    if (holders >= 2)
        return QStringLiteral("Qty %1 · split across guests").arg(oneDecimalAtLeast(lineQty));
    const bool whole = lineQty.raw() % Decimal::kScale == 0;
    return QStringLiteral("Qty: %1").arg(whole ? lineQty.toString() : lineQty.toFixed(1));
}

PosSplitOutcome<PosSplitBillConfigResult> byItem(const std::vector<PosSplitLine>& lines, const std::vector<PosLineShares>& shares)
{
    std::vector<int> order;     // guests in the order they first hold a share
    std::map<int, Array> items; // guest -> line share maps
    for (size_t i = 0; i < lines.size(); ++i) {
        Decimal sum;
        if (i < shares.size())
            for (const auto& [guest, qty] : shares[i]) {
                if (qty <= Decimal())
                    continue;
                sum += qty;
                if (!items.contains(guest))
                    order.push_back(guest);
                items[guest].push_back(Object{{"lineIndex", int64_t(i)}, {"qty", decimalValue(qty)}});
            }
        // A line handed out only in part would leave the rest unpaid.
        if (sum != lines[i].qty)
            return QStringLiteral("\"%1\" qty must be fully assigned (%2/ %3)")
                .arg(lines[i].name, sum.toString(), lines[i].qty.toString());
    }
    if (order.size() < 2)
        return QStringLiteral("Assign items to at least 2 guests");
    PosSplitBillConfigResult result{.mode = kByItem, .seatCount = int(order.size())};
    for (int guest : order) {
        const int seat = guest + 1;
        result.assignments.emplace_back(Object{{"label", str(QStringLiteral("Guest %1").arg(seat))},
                                               {"seatIndex", int64_t(seat)},
                                               {"items", std::move(items[guest])}});
    }
    return result;
}

QString formatAmount(Decimal amount)
{
    if (amount.raw() % Decimal::kScale == 0)
        return AppUtils::formatCurrency(qint64(amount.truncated()));
    return AppUtils::formatCurrency(amount.toDouble());
}

QString oneDecimalAtLeast(Decimal value)
{
    const QString text = value.toString();
    return text.contains(u'.') ? text : text + QStringLiteral(".0");
}

} // namespace PosSplitBillUtil
