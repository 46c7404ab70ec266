/*
 * Holds the rules of promo codes: reading and writing them, judging their dates, computing
 * product-level discounts and counting their uses. Records pass through generic field readers, and
 * the rule set named in each call decides how strict the reading is. A code's dates give a status
 * code, which selects the label and colours of its pill. Discounts are worked out per cart line in
 * whole units and then summed. Use is counted in two separate records, one per customer that
 * remembers order ids and one per code that does not, and neither updates the other.
 */
#include "app/base/number_format.h"
#include "app/models/promo_code.h"

#include "app/base/json/json_fields.h"
#include "app/base/json/json_read.h"
#include "app/base/server_time.h"
#include "app/base/json/json_write.h"
#include "app/models/product.h"
#include "framework/clock.h"

#include <boost/describe/class.hpp>

using namespace jsonio;

// The member names listed here serve as the map keys for the generic readers and writers, so
// renaming a member also changes the stored format.
BOOST_DESCRIBE_STRUCT(PromoProduct, (), (id, name, discount, discountTypeCode))
BOOST_DESCRIBE_STRUCT(PromoCode, (),
                      (id, title, description, code, totalOrderUsingPromo, minOrderAmount, maxOrderCountForSameUser, businessId,
                       createdDate, startedDate, endDate, discountTypeCode, discount, izPromoAppliedOnProducts, isPublic,
                       promoProducts))
BOOST_DESCRIBE_STRUCT(PromoUsageTracking, (), (userId, promoCode, businessId, usageCount, lastUsedAt, orderIds))
BOOST_DESCRIBE_STRUCT(PromoTotals, (), (promoCode, businessId, totalUsageCount, lastUpdatedAt))
BOOST_DESCRIBE_STRUCT(PromoUsageStats, (),
                      (totalCustomers, totalOrders, totalSavingsGiven, avgDiscount, totalRevenue, avgOrderValue, usageLimit,
                       remainingUses, firstUsedAt, lastUsedAt))

namespace {

QDateTime promoNowUtc()
{
    return fw::Clock::instance().now().toUTC();
}

// Strict date of the usage counters: ISO text or a seconds map; now when absent; other kinds fail.
QDateTime readConvertedDate(const ObjectReader& r, std::string_view key)
{
    const Value* v = r.find(key);
    if (!isSet(v))
        return promoNowUtc();
    // A text or map that cannot be read as a time falls through to the same failure as a value of
    // another kind.
    if (v->is_object() || v->is_string()) {
        if (auto d = readTimestamp(v))
            return *d;
    }
    r.fail(key, QStringLiteral("expected a date-time"));
    // Fills the member after the failure has been recorded; the status, not this date, tells that
    // the value was bad.
    return promoNowUtc();
}

// The usage counters' rules: strict, with their dates as ISO text or a seconds map.
struct UsageRules : StrictRules {
    using StrictRules::read;
    // A `read` declared here hides the inherited overloads, which is why the using-declaration
    // above brings them back. Dates take this overload and other member types keep the strict
    // ones.
    static void read(const ObjectReader& r, const char* key, QDateTime& member) { member = readConvertedDate(r, key); }
};

// a * b / 100 rounded half away from zero, in integers.
int64_t percentOf(int64_t amount, int64_t percent)
{
    // The product of two 64-bit numbers may need up to 127 bits, so it is formed in 128.
    const __int128 num = static_cast<__int128>(amount) * percent;
    __int128 q = num / 100, r = num % 100;
    // Division cuts towards zero and the remainder has the sign of `num`, so the step away from
    // zero follows that sign. 5 % of 250 is 1250 / 100: quotient 12, remainder 50, result 13; for
    // -250 it is -13.
    if (r != 0 && (r < 0 ? -r : r) * 2 >= 100)
        q += num < 0 ? -1 : 1;
    return static_cast<int64_t>(q);
}

} // namespace

// ---- PromoProduct ----------------------------------------------------------------------------

// The discount is any value's text as a whole number (0 when it is not one); the type code is any
// value's text.
PromoProduct PromoProduct::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    PromoProduct p;
    // The two excluded members are read tolerantly below, so an odd discount does not make the
    // product fail.
    readFields<StrictRules>(r, p, Except<&PromoProduct::discount, &PromoProduct::discountTypeCode>{});
    p.discount = r.isSet("discount") ? parseWholeNumber(textForm(*r.find("discount"))).value_or(0) : 0;
    p.discountTypeCode = r.anyText("discountTypeCode");
    return p;
}

Object PromoProduct::toMap() const
{
    return writeFields(*this);
}

QString PromoProduct::toString() const
{
    return DebugText("PromoProduct")
        .add("id", id)
        .add("name", name)
        .add("discount", discount)
        .add("discountTypeCode", discountTypeCode)
        .done();
}

// ---- PromoStatusConfig -----------------------------------------------------------------------

PromoStatusConfig PromoStatusConfig::getConfig(const QString& statusCode)
{
    // The codes are those PromoCode::getStatus returns. The values are given by position, light
    // before dark for dot, background and text, so reordering the struct's members would swap
    // colours without an error.
    if (statusCode == QLatin1String("01")) {
        const QColor green(0x15803D);
        return {QStringLiteral("textActive"),
                QStringLiteral("Active"),
                QColor(0x22C55E),
                QColor(0x22C55E),
                green,
                green,
                green,
                green};
    }
    if (statusCode == QLatin1String("03")) {
        const QColor rose(0xFFF5F5), red(0xF44336);
        return {QStringLiteral("textNotActive"), QStringLiteral("Not Active"), rose, rose, rose, rose, red, red};
    }
    PromoStatusConfig expired{QStringLiteral("textExpired"),
                              QStringLiteral("Expired"),
                              QColor(0x475569),
                              QColor(0xCBD5E1),
                              QColor(0x94A3B8),
                              QColor(0x64748B),
                              QColor(0x1E293B),
                              QColor(0xF1F5F9)};
    // An unrecognised code borrows the expired colours. Its key is cleared because "Unknown" is a
    // fixed text, and a key left in place would show it as expired.
    if (statusCode != QLatin1String("04")) {
        expired.labelKey.clear();
        expired.label = QStringLiteral("Unknown");
    }
    return expired;
}

// ---- PromoCode -------------------------------------------------------------------------------

namespace {

// Today's bounds on `zone`'s clock in UTC, kept per thread while the clock stays inside that day
// and the zone is the same: every cart read without a promo code builds a blank one, and reading
// long order lists on several threads should not work the calendar out again for each.
struct TodayBounds {
    QTimeZone zone;
    QDateTime start;
    QDateTime end;
};

// Finds the calendar day on the zone's clock first and converts its limits to UTC afterwards. In a
// zone five hours ahead, 20:00 UTC on the 1st is already 01:00 on the 2nd, so the day runs from
// 19:00 UTC on the 1st to 18:59:59.999 UTC on the 2nd.
TodayBounds todayBounds(const QDateTime& nowUtc, const QTimeZone& zone)
{
    // One copy per thread needs no lock. Its start is invalid at first, so a thread's first call
    // works the day out.
    thread_local TodayBounds cached;
    // The zone must match too, as the same moment can belong to different days in two zones.
    if (cached.start.isValid() && cached.zone == zone && nowUtc >= cached.start && nowUtc <= cached.end)
        return cached;
    const QDate today = nowUtc.toTimeZone(zone).date();
    cached = {zone, QDateTime(today, QTime(0, 0), zone).toUTC(), QDateTime(today, QTime(23, 59, 59, 999), zone).toUTC()};
    return cached;
}

} // namespace

PromoCode PromoCode::empty(const QTimeZone& zone)
{
    PromoCode p;
    // The clock is read once and that moment also selects the day. With a second reading, a call
    // around midnight could get a creation time outside its own validity.
    p.createdDate = promoNowUtc();
    const TodayBounds today = todayBounds(p.createdDate, zone);
    p.startedDate = today.start;
    p.endDate = today.end;
    return p;
}

PromoCode PromoCode::fromMap(const Object& map, ReadStatus& status)
{
    return readRecordFields<TimestampRules, PromoCode>(map, status);
}

Object PromoCode::toMap() const
{
    return writeFields(*this);
}

QString PromoCode::toString() const
{
    return DebugText("PromoCode")
        .add("id", id)
        .add("title", title)
        .add("description", description)
        .add("code", code)
        .add("totalOrderUsingPromo", totalOrderUsingPromo)
        .add("minOrderAmount", minOrderAmount)
        .add("maxOrderCountForSameUser", maxOrderCountForSameUser)
        .add("businessId", businessId)
        .add("createdDate", createdDate)
        .add("startedDate", startedDate)
        .add("endDate", endDate)
        .add("discountTypeCode", discountTypeCode)
        .add("discount", discount)
        .add("izPromoAppliedOnProducts", izPromoAppliedOnProducts)
        .add("promoProducts", debugList(promoProducts))
        .done();
}

QString PromoCode::getStatus(const QDateTime& start, const QDateTime& end)
{
    // The server's time, as the voucher's "Expires on" text reads it: a device whose clock is off
    // must neither apply an expired voucher nor refuse a valid one.
    const QDateTime now = server_time::now();
    if (now > start && now < end)
        return QStringLiteral("01");
    // Tested before the end, so a code whose start is still ahead reads as not active yet whatever
    // its end date is.
    if (now < start)
        return QStringLiteral("03");
    if (now > end)
        return QStringLiteral("04");
    // Reached when now equals the start or the end, so both limits count as active.
    return QStringLiteral("01");
}

QString PromoCode::getDiscountText(const PromoCode& promo, bool showCurrency)
{
    const QString n = QString::number(promo.discount);
    // The percent sign does not depend on `showCurrency`, which affects fixed amounts alone. A
    // type code other than these two gives the bare number.
    if (promo.discountTypeCode == QLatin1String("02"))
        return n + QLatin1Char('%');
    if (promo.discountTypeCode == QLatin1String("01") && showCurrency)
        return number_format::withCurrency(n);
    return n;
}

// Needs both the flag and at least one product with a type code of its own; products listed while
// the flag is off have no effect.
bool PromoCode::hasProductWiseDiscount() const
{
    return izPromoAppliedOnProducts && std::any_of(promoProducts.begin(), promoProducts.end(), [](const PromoProduct& p) {
               return p.hasProductLevelDiscount();
           });
}

// Looks up each line's key among the promo's products and adds that line's discount; a line
// without a matching product, or whose product has no own type code, adds nothing. Percentages are
// rounded per line before summing: two lines of 105 at 10 % give 11 + 11 = 22, while 10 % of 210
// would be 21.
int64_t PromoCode::computeProductWiseDiscountTotal(const std::vector<std::pair<QString, CartLine>>& lines) const
{
    if (!hasProductWiseDiscount())
        return 0;
    QHash<QString, const PromoProduct*> byId;
    // The map points into `promoProducts`, which this const method leaves unchanged while the map
    // lives.
    for (const auto& p : promoProducts)
        byId.insert(p.id, &p); // a later one of the same id counts
    int64_t sum = 0;
    for (const auto& [key, line] : lines) {
        const PromoProduct* pp = byId.value(key, nullptr);
        if (!pp || pp->discountTypeCode.isEmpty())
            continue;
        // Stays 0 when the line holds a null pointer, and the check below then skips the line.
        int64_t total = 0;
        if (const auto* product = std::get_if<const Product*>(&line); product && *product)
            total = (*product)->unitPriceWithOptions() * (*product)->selectedQuantity.value();
        else if (const auto* variant = std::get_if<const CombinedVariant*>(&line); variant && *variant)
            total = (*variant)->price * (*variant)->selectedQuantity.value();
        if (total < 1)
            continue;
        // For 3 units at 150 the total is 450: 10 as a percentage takes 45, and a fixed 50 takes
        // 50 once for the line, not per unit. A fixed 500 is capped at 450, so it cannot exceed
        // the line.
        if (pp->discountTypeCode == QLatin1String("02"))
            sum += percentOf(total, pp->discount);
        else if (pp->discountTypeCode == QLatin1String("01"))
            sum += std::min(pp->discount, total);
    }
    return sum;
}

// ---- usage counters --------------------------------------------------------------------------

PromoUsageTracking PromoUsageTracking::empty()
{
    PromoUsageTracking t;
    t.lastUsedAt = promoNowUtc();
    return t;
}

PromoUsageTracking PromoUsageTracking::fromMap(const Object& map, ReadStatus& status)
{
    return readRecordFields<UsageRules, PromoUsageTracking>(map, status);
}

Object PromoUsageTracking::toMap() const
{
    return writeFields(*this);
}

QString PromoUsageTracking::toString() const
{
    return DebugText("PromoUsageTracking")
        .add("userId", userId)
        .add("promoCode", promoCode)
        .add("businessId", businessId)
        .add("usageCount", usageCount)
        .add("lastUsedAt", lastUsedAt)
        .add("orderIds", orderIds)
        .done();
}

void PromoUsageTracking::addOrderUsage(const QString& orderId)
{
    // An order already listed changes neither the count nor the time, so recording it again is
    // harmless to both.
    if (orderIds.contains(orderId))
        return;
    orderIds.append(orderId);
    // Taken from the list and not incremented, so a stored count that disagrees with the ids is
    // replaced at the next new order.
    usageCount = orderIds.size();
    lastUsedAt = promoNowUtc();
}

// Business "b1", code "EID" and user "u7" give "b1_EID_u7". The order and the separator are part
// of the address: changing either would point at a different document.
QString PromoUsageTracking::documentId(const QString& businessId, const QString& code, const QString& userId)
{
    return businessId + QLatin1Char('_') + code + QLatin1Char('_') + userId;
}

PromoTotals PromoTotals::empty()
{
    PromoTotals t;
    t.lastUpdatedAt = promoNowUtc();
    return t;
}

PromoTotals PromoTotals::fromMap(const Object& map, ReadStatus& status)
{
    return readRecordFields<UsageRules, PromoTotals>(map, status);
}

Object PromoTotals::toMap() const
{
    return writeFields(*this);
}

QString PromoTotals::toString() const
{
    return DebugText("PromoTotals")
        .add("promoCode", promoCode)
        .add("businessId", businessId)
        .add("totalUsageCount", totalUsageCount)
        .add("lastUpdatedAt", lastUpdatedAt)
        .done();
}

// Unlike addOrderUsage, this cannot notice a repeat, so the caller must call it once per use.
void PromoTotals::incrementTotal()
{
    ++totalUsageCount;
    lastUpdatedAt = promoNowUtc();
}

// The same beginning as the per-customer id, without the user: "b1_EID".
QString PromoTotals::documentId(const QString& businessId, const QString& code)
{
    return businessId + QLatin1Char('_') + code;
}

PromoUsageStats PromoUsageStats::fromMap(const Object& map)
{
    // Takes no status from the caller, so odd values are coerced and nothing is reported back.
    return readRecordFields<CoercingRules, PromoUsageStats>(map);
}
