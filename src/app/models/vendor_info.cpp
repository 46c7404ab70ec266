#include "app/models/vendor_info.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "framework/clock.h"

using namespace jsonio;

namespace {

// Map items of a list; a value that is not a list gives none, items that are not maps are
// skipped.
template <typename T>
std::vector<T> mapItems(const Value* v)
{
    std::vector<T> out;
    for (const Object& item : readMapListSkippingOthers(v))
        out.push_back(T::fromMap(item));
    return out;
}

} // namespace

VendorInfo VendorInfo::empty()
{
    VendorInfo v;
    v.createdDate = fw::Clock::instance().now().toUTC();
    return v;
}

VendorInfo VendorInfo::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    VendorInfo v;
    v.id = r.text("id");
    v.name = r.text("name");
    v.contactPersonName = r.text("contactPersonName");
    v.phoneNo = r.text("phoneNo");
    v.status = r.text("status");
    v.imageUrl = r.text("imageUrl");
    v.email = r.text("email");
    v.address = r.text("address");
    v.notes = r.text("notes");
    v.createdDate = r.timestamp("createdDate");
    v.businessId = r.text("businessId");
    return v;
}

Object VendorInfo::toMap() const
{
    Object m;
    m["id"] = str(id);
    m["name"] = str(name);
    m["contactPersonName"] = str(contactPersonName);
    m["phoneNo"] = str(phoneNo);
    m["status"] = str(status);
    m["imageUrl"] = str(imageUrl);
    m["email"] = str(email);
    m["address"] = str(address);
    m["notes"] = str(notes);
    m["createdDate"] = timestampValue(createdDate);
    m["businessId"] = str(businessId);
    return m;
}

QString VendorInfo::toString() const
{
    return QStringLiteral("SupplierInfo(id: %1, name: %2, contactPersonName: %3, phoneNo: %4, status: %5, "
                          "imageUrl: %6, email: %7, address: %8, notes: %9")
               .arg(id, name, contactPersonName, phoneNo, status, imageUrl, email, address, notes)
        + QStringLiteral(", createdDate: %1, businessId: %2)").arg(createdDate.toUTC().toString(Qt::ISODateWithMs), businessId);
}

int64_t VendorDetailSummary::readInt(const Value* value)
{
    return readIntOrParsedText(value, 0);
}

VendorDetailSummary VendorDetailSummary::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    VendorDetailSummary s;
    s.totalPurchaseValueMinor = readInt(r.find("totalPurchaseValueMinor"));
    s.totalQuantityPurchased = readInt(r.find("totalQuantityPurchased"));
    s.purchaseEventCount = readInt(r.find("purchaseEventCount"));
    s.lastPurchaseDate = r.timestamp("lastPurchaseDate");
    s.totalPaidMinor = readInt(r.find("totalPaidMinor"));
    s.pendingAmountMinor = readInt(r.find("pendingAmountMinor"));
    return s;
}

VendorPurchaseTrendPoint VendorPurchaseTrendPoint::fromMap(const Object& map)
{
    VendorPurchaseTrendPoint p;
    const Value* label = find(map, "label");
    p.label = readAnyAsText(isSet(label) ? label : find(map, "month"));
    p.amountMinor = VendorDetailSummary::readInt(find(map, "amountMinor"));
    return p;
}

VendorTopProductStat VendorTopProductStat::fromMap(const Object& map)
{
    VendorTopProductStat s;
    s.productId = readAnyAsText(find(map, "productId"));
    s.productName = readAnyAsText(find(map, "productName"));
    s.quantity = VendorDetailSummary::readInt(find(map, "quantity"));
    s.amountMinor = VendorDetailSummary::readInt(find(map, "amountMinor"));
    return s;
}

VendorDetailCharts VendorDetailCharts::fromMap(const Object& map)
{
    VendorDetailCharts c;
    const Value* trend = find(map, "purchaseTrend");
    c.purchaseTrend = mapItems<VendorPurchaseTrendPoint>(isSet(trend) ? trend : find(map, "monthlyPurchaseTrend"));
    c.topProducts = mapItems<VendorTopProductStat>(find(map, "topProducts"));
    return c;
}

VendorDetailResponse VendorDetailResponse::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    VendorDetailResponse d;
    {
        ReadStatus::Scope scope(status, "vendor");
        const Object* vendor = r.optionalMap("vendor");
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
    ObjectReader r(map, status);
    VendorPurchaseEvent e;
    e.dateKey = r.anyText("dateKey");
    e.purchaseDate = r.timestamp("purchaseDate");
    e.itemCount = VendorDetailSummary::readInt(r.find("itemCount"));
    e.totalQuantity = VendorDetailSummary::readInt(r.find("totalQuantity"));
    e.totalAmountMinor = VendorDetailSummary::readInt(r.find("totalAmountMinor"));
    e.productPreview = readItemTexts(r.find("productPreview"));
    return e;
}

VendorPurchaseLine VendorPurchaseLine::fromMap(const Object& map)
{
    VendorPurchaseLine l;
    l.id = readAnyAsText(find(map, "id"));
    l.productId = readAnyAsText(find(map, "productId"));
    l.productName = readAnyAsText(find(map, "productName"));
    l.productType = readAnyAsText(find(map, "productType"));
    l.unitCode = readAnyAsText(find(map, "unitCode"));
    l.quantity = VendorDetailSummary::readInt(find(map, "quantity"));
    l.perUnitPrice = VendorDetailSummary::readInt(find(map, "perUnitPrice"));
    l.lineTotalCostMinor = VendorDetailSummary::readInt(find(map, "lineTotalCostMinor"));
    return l;
}

VendorPurchaseEventDetail VendorPurchaseEventDetail::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    VendorPurchaseEventDetail d;
    d.dateKey = r.anyText("dateKey");
    d.purchaseDate = r.timestamp("purchaseDate");
    d.lines = mapItems<VendorPurchaseLine>(r.find("lines"));
    const Object totals = readMapCopy(r.find("totals"));
    d.itemCount = VendorDetailSummary::readInt(find(totals, "itemCount"));
    d.totalQuantity = VendorDetailSummary::readInt(find(totals, "totalQuantity"));
    d.totalAmountMinor = VendorDetailSummary::readInt(find(totals, "totalAmountMinor"));
    return d;
}

VendorPaymentRecord VendorPaymentRecord::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    VendorPaymentRecord p;
    p.id = r.anyText("id");
    p.amountMinor = VendorDetailSummary::readInt(r.find("amountMinor"));
    p.paymentMethod = r.anyText("paymentMethod");
    p.referenceNumber = r.anyText("referenceNumber");
    p.notes = r.anyText("notes");
    p.paidDate = r.timestamp("paidDate");
    return p;
}
