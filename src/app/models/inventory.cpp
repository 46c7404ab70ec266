/*
 * Works out what a stock purchase does to a product's quantity and average cost, and reads and
 * writes the stock records as JSON. A purchase line is filled first, then applyPurchaseCosts sets
 * its before, after and cost fields from the product's current summary, and only then should toMap
 * write it. History entries and summaries are read in two steps: the described members by the
 * common rules, then those with fallback keys or looser parsing. InventoryInfo holds the summaries
 * by product id in the order they were added.
 */
#include "app/models/inventory.h"

#include <algorithm>

#include "app/base/json/json_fields.h"
#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "framework/clock.h"

#include <QtCore/QUuid>

#include <boost/describe/class.hpp>

using namespace jsonio;

// The members read by the strict rules with the timestamp date; the others have rules of their
// own (fallback keys, texts of any kind, parsed numbers), read after them.
BOOST_DESCRIBE_STRUCT(InventoryHistory, (),
                      (id, amount, vendorInfo, categoryId, productId, productName, productUnitCode, productType, businessId,
                       quantity, perUnitPrice, purchaseUnitCostMinor, newAverageUnitCostMinor, eventType, createdDate))
BOOST_DESCRIBE_STRUCT(InventoryInfoData, (),
                      (productId, productName, productUnitCode, productType, businessId, totalQuantity, lowInventoryAlert,
                       averageUnitCostMinor, imageUrl, createdDate))

int64_t perUnitMajorToMinor(Decimal amount)
{
    // Major units to hundredths: 12.345 becomes 1234.5 and rounds to 1235, and -12.345 gives
    // -1235.
    return (amount * int64_t(100)).roundedHalfAwayFromZero();
}

Inventory Inventory::empty()
{
    Inventory line;
    // Id128 is the form of 32 hex digits without braces or dashes.
    line.id = QUuid::createUuid().toString(QUuid::Id128);
    line.createdDate = fw::Clock::instance().now().toUTC();
    return line;
}

bool Inventory::isPurchaseEvent(const QString& eventType)
{
    // A blank event type counts as a purchase. Case and outer spaces do not matter, so " Stock_In
    // " matches too.
    const QString e = eventType.trimmed().toLower();
    return e.isEmpty() || e == QLatin1String("stock_purchase") || e == QLatin1String("stock_in");
}

// Set quantity and perUnitPrice before the call. A null summary means no earlier stock: quantity
// and average 0. With 10 in stock at an average of 200, buying 5 at 3.50 gives a unit cost of 350,
// a line total of 1750 and a new average of (10 * 200 + 1750) / 15 = 250.
void Inventory::applyPurchaseCosts(const InventoryInfoData* summary, std::optional<int64_t> lineTotalMinor)
{
    const int64_t before = summary ? summary->totalQuantity : 0;
    const int64_t average = summary ? summary->averageUnitCostMinor : 0;
    const int64_t q = quantity;
    purchaseUnitCostMinor = perUnitMajorToMinor(perUnitPrice);
    quantityBefore = before;
    // Uses the true stock, even below zero: -5 and a purchase of 10 leave 5, although the average
    // below weighs the old stock as 0.
    quantityAfter = before + q;
    previousAverageUnitCostMinor = average;
    if (q > 0) {
        // A given total is preferred because the unit cost is rounded: 3 units for 10.00 at a unit
        // cost of 333 would multiply to 999, not 1000.
        lineTotalCostMinor = lineTotalMinor ? *lineTotalMinor : q * purchaseUnitCostMinor;
        // Stock below zero holds no units worth weighing: counting it would push the average
        // above every price paid (-5 at 1.00 and 10 at 2.00 would average 3.00).
        const int64_t weighed = std::max<int64_t>(before, 0);
        // The divisor is at least 1, as q is positive and weighed is not negative. Whole-number
        // division drops the fraction: 1000 over 3 units gives 333.
        newAverageUnitCostMinor = (weighed * average + lineTotalCostMinor) / (weighed + q);
    } else {
        // Nothing was bought, so the average carries over; dividing here could mean dividing by
        // zero when there is no stock.
        lineTotalCostMinor = 0;
        newAverageUnitCostMinor = average;
    }
}

Object Inventory::toMap() const
{
    Object m;
    m["id"] = str(id);
    m["createdDate"] = timestampValue(createdDate);
    m["businessId"] = str(businessId);
    m["productId"] = str(productId);
    m["productType"] = str(productType);
    m["productName"] = str(productName);
    m["categoryId"] = str(categoryId);
    m["quantity"] = quantity;
    m["sellingPrice"] = sellingPrice;
    m["perUnitPrice"] = decimalValue(perUnitPrice);
    m["totalPrice"] = totalPrice;
    m["unitCode"] = str(unitCode);
    // A constant, whatever the eventType member holds; isPurchaseEvent accepts it.
    m["eventType"] = "stock_purchase";
    m["quantityBefore"] = quantityBefore;
    m["quantityAfter"] = quantityAfter;
    m["previousAverageUnitCostMinor"] = previousAverageUnitCostMinor;
    m["newAverageUnitCostMinor"] = newAverageUnitCostMinor;
    m["purchaseUnitCostMinor"] = purchaseUnitCostMinor;
    m["lineTotalCostMinor"] = lineTotalCostMinor;
    // From here to the expiry date, details that are empty get no key at all, while the keys above
    // are written even when empty or 0.
    if (!invoiceNumber.isEmpty())
        m["invoiceNumber"] = str(invoiceNumber);
    if (!notes.isEmpty())
        m["notes"] = str(notes);
    if (!receiptImageUrls.isEmpty())
        m["receiptImageUrls"] = textList(receiptImageUrls);
    if (!batchNumber.isEmpty())
        m["batchNumber"] = str(batchNumber);
    if (expiryDate)
        m["expiryDate"] = timestampValue(*expiryDate);
    m["vendorInfo"] = vendorInfo.toMap();
    return m;
}

QString Inventory::toString() const
{
    // The invoice number, notes, receipt images, batch number and expiry date are not printed.
    return DebugText("Inventory")
        .add("id", id)
        .add("createdDate", createdDate)
        .add("businessId", businessId)
        .add("productId", productId)
        .add("productType", productType)
        .add("productName", productName)
        .add("categoryId", categoryId)
        .add("quantity", quantity)
        .add("sellingPrice", sellingPrice)
        .add("totalPrice", totalPrice)
        .add("perUnitPrice", perUnitPrice.toString())
        .add("unitCode", unitCode)
        .add("eventType", eventType)
        .add("quantityBefore", quantityBefore)
        .add("quantityAfter", quantityAfter)
        .add("previousAverageUnitCostMinor", previousAverageUnitCostMinor)
        .add("newAverageUnitCostMinor", newAverageUnitCostMinor)
        .add("purchaseUnitCostMinor", purchaseUnitCostMinor)
        .add("lineTotalCostMinor", lineTotalCostMinor)
        .add("vendorInfo", vendorInfo.toString())
        .done();
}

namespace {

// The first of the keys that is present and not null.
const Value* firstSet(const ObjectReader& r, std::initializer_list<const char*> keys)
{
    // The order of the keys is their priority, and a null is passed over: "amount" null with
    // "totalPrice" 500 yields the 500.
    for (const char* k : keys)
        if (r.isSet(k))
            return r.find(k);
    return nullptr;
}

} // namespace

InventoryHistory InventoryHistory::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    InventoryHistory h;
    readFields<TimestampRules>(
        r, h,
        Except<&InventoryHistory::id, &InventoryHistory::amount, &InventoryHistory::vendorInfo,
               &InventoryHistory::productUnitCode, &InventoryHistory::perUnitPrice, &InventoryHistory::purchaseUnitCostMinor,
               &InventoryHistory::newAverageUnitCostMinor, &InventoryHistory::eventType>{});
    h.id = readAnyAsText(firstSet(r, {"id", "_docId"}));
    h.amount = readIntOrParsedText(firstSet(r, {"amount", "totalPrice", "lineTotalCostMinor"}));
    {
        const Object* v = r.optionalMap("vendorInfo");
        // The block ends this scope right after the vendor is read; otherwise problems with later
        // fields would be reported under "vendorInfo".
        ReadStatus::Scope scope(status, "vendorInfo");
        h.vendorInfo = VendorInfo::fromMap(v ? *v : Object(), status);
    }
    h.productUnitCode = readAnyAsText(firstSet(r, {"productUnitCode", "unitCode"}));
    // Parsed from the text form, so the number 2.5 and the text "2.5" read alike; a text that is
    // no decimal gives zero instead of a failure.
    h.perUnitPrice =
        r.isSet("perUnitPrice") ? parseDecimalText(textForm(*r.find("perUnitPrice"))).value_or(Decimal()) : Decimal();
    h.purchaseUnitCostMinor = r.intOrParsedText("purchaseUnitCostMinor");
    h.newAverageUnitCostMinor = r.intOrParsedText("newAverageUnitCostMinor");
    // An entry without a type reads as a purchase, in line with isPurchaseEvent.
    h.eventType = r.anyText("eventType", QStringLiteral("stock_purchase"));
    return h;
}

QString InventoryHistory::toString() const
{
    return DebugText("InventoryHistory")
        .add("id", id)
        .add("amount", amount)
        .add("vendorInfo", vendorInfo.toString())
        .add("categoryId", categoryId)
        .add("productId", productId)
        .add("productName", productName)
        .add("productUnitCode", productUnitCode)
        .add("productType", productType)
        .add("businessId", businessId)
        .add("quantity", quantity)
        .add("createdDate", createdDate)
        .done();
}

// Takes the first usable figure, most direct first; 0 or less counts as not recorded. With neither
// minor cost set, a perUnitPrice of 2.50 gives 250.
int64_t InventoryHistory::effectiveUnitCostMinor() const
{
    if (purchaseUnitCostMinor > 0)
        return purchaseUnitCostMinor;
    if (newAverageUnitCostMinor > 0)
        return newAverageUnitCostMinor;
    if (perUnitPrice > Decimal())
        return perUnitMajorToMinor(perUnitPrice);
    // Keeps the division below from a zero divisor and from negative results. An amount of 1000
    // over 3 units gives 333, the remainder dropped.
    if (quantity <= 0 || amount <= 0)
        return 0;
    return amount / quantity;
}

InventoryInfoData InventoryInfoData::empty()
{
    InventoryInfoData d;
    d.createdDate = fw::Clock::instance().now().toUTC();
    return d;
}

InventoryInfoData InventoryInfoData::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    InventoryInfoData d;
    readFields<TimestampRules>(
        r, d,
        Except<&InventoryInfoData::lowInventoryAlert, &InventoryInfoData::averageUnitCostMinor, &InventoryInfoData::imageUrl>{});
    // -1 keeps a missing alert level apart from a level of 0.
    d.lowInventoryAlert = r.isSet("lowInventoryAlert") ? r.intOrParsedText("lowInventoryAlert") : -1;
    d.averageUnitCostMinor = readIntOrParsedText(firstSet(r, {"averageUnitCostMinor", "averageUnitCost"}));
    d.imageUrl = r.anyText("imageUrl");
    return d;
}

QString InventoryInfoData::toString() const
{
    // The alert level and the image are not printed.
    return DebugText("InventoryInfoData")
        .add("productId", productId)
        .add("productName", productName)
        .add("productUnitCode", productUnitCode)
        .add("productType", productType)
        .add("businessId", businessId)
        .add("totalQuantity", totalQuantity)
        .add("averageUnitCostMinor", averageUnitCostMinor)
        .add("createdDate", createdDate)
        .done();
}

InventoryInfo InventoryInfo::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    InventoryInfo info;
    // Without the map the result is simply empty.
    if (const Object* m = r.optionalMap("inventoryInfoDataMap")) {
        ReadStatus::Scope scope(status, "inventoryInfoDataMap");
        for (const auto& kv : *m) {
            const std::string_view key(kv.key().data(), kv.key().size());
            const Object* entry = kv.value().if_object();
            // One entry that is not a map rejects the whole: the summaries read so far are dropped
            // and an empty result is returned.
            if (!entry) {
                status.fail(key, QStringLiteral("expected a map"));
                return {};
            }
            // Nested in the outer scope, so a problem inside an entry is reported with its product
            // id. Such a problem does not end the loop.
            ReadStatus::Scope entryScope(status, key);
            info.insert(toQString(kv.key()), InventoryInfoData::fromMap(*entry, status));
        }
    }
    return info;
}

// m_index holds each product's position in the vector, so the two must change together; adding to
// or reordering the vector directly would break find. A known id has its data replaced and keeps
// its place.
void InventoryInfo::insert(const QString& productId, InventoryInfoData data)
{
    if (auto it = m_index.find(productId); it != m_index.end()) {
        inventoryInfoDataMap[*it].second = std::move(data);
        return;
    }
    // The size before push_back is the new element's position: the third product gets 2. Swapping
    // these two lines would put the index off by one.
    m_index.insert(productId, inventoryInfoDataMap.size());
    inventoryInfoDataMap.push_back({productId, std::move(data)});
}

// Gives nullptr for an unknown product, which applyPurchaseCosts takes as no earlier stock. The
// pointer leads into the vector, so inserting a new product can leave it dangling; use it before
// the next insert.
const InventoryInfoData* InventoryInfo::find(const QString& productId) const
{
    const auto it = m_index.find(productId);
    return it == m_index.end() ? nullptr : &inventoryInfoDataMap[*it].second;
}

QString InventoryInfo::toString() const
{
    QStringList parts;
    for (const auto& [id, data] : inventoryInfoDataMap)
        parts.append(id + QStringLiteral(": ") + data.toString());
    return QStringLiteral("InventoryInfo{inventoryInfoDataMap: {") + parts.join(QStringLiteral(", ")) + QStringLiteral("}}");
}
