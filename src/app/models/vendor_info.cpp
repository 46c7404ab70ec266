/*
 * Turns supplier maps and the replies of the supplier detail screens into records; of these only
 * the supplier itself is written back. The supplier is read by the timestamp rules; summary,
 * purchase days and payments by the detail rules; charts and purchase lines by lenient rules that
 * take no status and so report no failure. The full response combines supplier, summary and
 * charts.
 */
#include "app/models/vendor_info.h"

#include "app/base/json/json_fields.h"
#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "framework/clock.h"

#include <boost/describe/class.hpp>

using namespace jsonio;

// These lists drive reading by field name, so a member missing here must be filled by hand.
// VendorDetailResponse has no list because its fromMap puts the parts together itself.
BOOST_DESCRIBE_STRUCT(VendorInfo, (),
                      (id, name, contactPersonName, phoneNo, status, imageUrl, email, address, notes, createdDate, businessId))
BOOST_DESCRIBE_STRUCT(VendorDetailSummary, (),
                      (totalPurchaseValueMinor, totalQuantityPurchased, purchaseEventCount, lastPurchaseDate, totalPaidMinor,
                       pendingAmountMinor))
BOOST_DESCRIBE_STRUCT(VendorPurchaseTrendPoint, (), (label, amountMinor))
BOOST_DESCRIBE_STRUCT(VendorTopProductStat, (), (productId, productName, quantity, amountMinor))
BOOST_DESCRIBE_STRUCT(VendorDetailCharts, (), (purchaseTrend, topProducts))
BOOST_DESCRIBE_STRUCT(VendorPurchaseEvent, (),
                      (dateKey, purchaseDate, itemCount, totalQuantity, totalAmountMinor, productPreview))
BOOST_DESCRIBE_STRUCT(VendorPurchaseLine, (),
                      (id, productId, productName, productType, unitCode, quantity, perUnitPrice, lineTotalCostMinor))
BOOST_DESCRIBE_STRUCT(VendorPurchaseEventDetail, (), (dateKey, purchaseDate, lines, itemCount, totalQuantity, totalAmountMinor))
BOOST_DESCRIBE_STRUCT(VendorPaymentRecord, (), (id, amountMinor, paymentMethod, referenceNumber, notes, paidDate))

namespace {

// The rules of a supplier's figures: texts are any value's text, whole numbers an integer or its
// text (else 0), dates by the timestamp rule (failing on text that is no date), text lists each
// item's text, and lists of records their map items.
struct VendorDetailRules : AnyTextRules {
    using AnyTextRules::read;
    // The member's present value is the fallback, which is 0 for the records here because each
    // starts from its defaults.
    static void read(const ObjectReader& r, const char* key, int64_t& member)
    {
        member = readIntOrParsedText(r.find(key), member);
    }
    static void read(const ObjectReader& r, const char* key, QDateTime& member) { member = r.timestamp(key); }
    static void read(const ObjectReader& r, const char* key, std::optional<QDateTime>& member) { member = r.timestamp(key); }
    static void read(const ObjectReader& r, const char* key, QStringList& member) { member = readItemTexts(r.find(key)); }
    // Passes on only the map, so a bad item in the list cannot mark the reader's status as failed.
    template <LenientRecord R>
    static void read(const ObjectReader& r, const char* key, std::vector<R>& member)
    {
        LenientRules::read(r.map(), key, member);
    }
};

} // namespace

VendorInfo VendorInfo::empty()
{
    VendorInfo v;
    v.createdDate = fw::Clock::instance().now().toUTC();
    return v;
}

VendorInfo VendorInfo::fromMap(const Object& map, ReadStatus& status)
{
    return readRecordFields<TimestampRules, VendorInfo>(map, status);
}

Object VendorInfo::toMap() const
{
    return writeFields(*this);
}

QString VendorInfo::toString() const
{
    // Each half is filled before the two are joined, so a "%1" inside a name or note is not taken
    // for a marker of the second half.
    return QStringLiteral("SupplierInfo(id: %1, name: %2, contactPersonName: %3, phoneNo: %4, status: %5, "
                          "imageUrl: %6, email: %7, address: %8, notes: %9")
               .arg(id, name, contactPersonName, phoneNo, status, imageUrl, email, address, notes)
        + QStringLiteral(", createdDate: %1, businessId: %2)").arg(createdDate.toUTC().toString(Qt::ISODateWithMs), businessId);
}

// Same reading as the detail rules but with a fixed fallback of 0, for figures in a nested map
// that the field lists do not reach: 12 and "12" both give 12.
int64_t VendorDetailSummary::readInt(const Value* value)
{
    return readIntOrParsedText(value, 0);
}

VendorDetailSummary VendorDetailSummary::fromMap(const Object& map, ReadStatus& status)
{
    return readRecordFields<VendorDetailRules, VendorDetailSummary>(map, status);
}

// The label, else the month.
VendorPurchaseTrendPoint VendorPurchaseTrendPoint::fromMap(const Object& map)
{
    // label is left out of the general read so that month can stand in: a month of "Jan" without a
    // label gives the label "Jan".
    VendorPurchaseTrendPoint p =
        readRecordFields<LenientRules, VendorPurchaseTrendPoint>(map, Except<&VendorPurchaseTrendPoint::label>{});
    const Value* label = find(map, "label");
    p.label = readAnyAsText(isSet(label) ? label : find(map, "month"));
    return p;
}

VendorTopProductStat VendorTopProductStat::fromMap(const Object& map)
{
    return readRecordFields<LenientRules, VendorTopProductStat>(map);
}

// The trend under "purchaseTrend", else under "monthlyPurchaseTrend".
VendorDetailCharts VendorDetailCharts::fromMap(const Object& map)
{
    VendorDetailCharts c = readRecordFields<LenientRules, VendorDetailCharts>(map, Except<&VendorDetailCharts::purchaseTrend>{});
    const Value* trend = find(map, "purchaseTrend");
    // The key is chosen first and one list is read, so points from the two keys are never mixed.
    LenientRules::read(map, isSet(trend) ? "purchaseTrend" : "monthlyPurchaseTrend", c.purchaseTrend);
    return c;
}

VendorDetailResponse VendorDetailResponse::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    VendorDetailResponse d;
    {
        // The braces end this scope before the next begins; otherwise a summary failure would be
        // reported beneath vendor.
        ReadStatus::Scope scope(status, "vendor");
        const Object* vendor = r.optionalMap("vendor");
        // Without a vendor map an empty one is read, so the supplier still goes through its own
        // reading rules.
        d.vendor = VendorInfo::fromMap(vendor ? *vendor : Object(), status);
    }
    const Object summary = readMapCopy(r.find("summary"));
    {
        ReadStatus::Scope scope(status, "summary");
        d.summary = VendorDetailSummary::fromMap(summary, status);
    }
    d.charts = VendorDetailCharts::fromMap(readMapCopy(r.find("charts")));
    return d;
}

VendorPurchaseEvent VendorPurchaseEvent::fromMap(const Object& map, ReadStatus& status)
{
    return readRecordFields<VendorDetailRules, VendorPurchaseEvent>(map, status);
}

VendorPurchaseLine VendorPurchaseLine::fromMap(const Object& map)
{
    return readRecordFields<LenientRules, VendorPurchaseLine>(map);
}

// The counts and the total come in the reply's "totals".
VendorPurchaseEventDetail VendorPurchaseEventDetail::fromMap(const Object& map, ReadStatus& status)
{
    // The three figures are skipped here so that top-level keys of the same name are ignored. They
    // come from totals below, where an itemCount of "3" alone gives 3 and leaves the other two at
    // 0.
    VendorPurchaseEventDetail d = readRecordFields<VendorDetailRules, VendorPurchaseEventDetail>(
        map, status,
        Except<&VendorPurchaseEventDetail::itemCount, &VendorPurchaseEventDetail::totalQuantity,
               &VendorPurchaseEventDetail::totalAmountMinor>{});
    const Object totals = readMapCopy(find(map, "totals"));
    d.itemCount = VendorDetailSummary::readInt(find(totals, "itemCount"));
    d.totalQuantity = VendorDetailSummary::readInt(find(totals, "totalQuantity"));
    d.totalAmountMinor = VendorDetailSummary::readInt(find(totals, "totalAmountMinor"));
    return d;
}

// A paidDate text that is no date records a failure, while an amount that is no whole number
// becomes 0.
VendorPaymentRecord VendorPaymentRecord::fromMap(const Object& map, ReadStatus& status)
{
    return readRecordFields<VendorDetailRules, VendorPaymentRecord>(map, status);
}
