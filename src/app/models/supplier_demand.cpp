/*
 * Reads supplier demands and their lines from JSON maps, writes single lines back, and interprets
 * the status text. SupplierDemand::fromMap takes the header fields, picks one of two sources for
 * the supplier and hands each line map to SupplierDemandLine::fromMap. Only the embedded supplier
 * map reports through the ReadStatus; the lines are read without it.
 */
#include "app/models/supplier_demand.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "framework/clock.h"

using namespace jsonio;

SupplierDemandLine SupplierDemandLine::fromMap(const Object& map)
{
    const auto text = [&](const char* key) { return readAnyAsText(find(map, key)); };
    const auto count = [&](const char* key, int64_t fallback = 0) { return coerceToInt(find(map, key), fallback); };
    SupplierDemandLine l;
    l.id = text("id");
    l.productId = text("productId");
    l.productName = text("productName");
    l.productType = text("productType");
    l.categoryId = text("categoryId");
    l.unitCode = text("unitCode");
    l.requestedQty = count("requestedQty");
    l.suggestedQty = count("suggestedQty");
    l.currentStockQty = count("currentStockQty");
    // The fallback is -1 rather than 0, which keeps a missing alert level apart from a level of 0.
    l.lowInventoryAlert = count("lowInventoryAlert", -1);
    l.stockStatus = text("stockStatus");
    l.estimatedUnitCostMinor = count("estimatedUnitCostMinor");
    l.lineTotalCostMinor = count("lineTotalCostMinor");
    l.priorityScore = count("priorityScore");
    l.priorityLabel = text("priorityLabel");
    // Reasons are trimmed and blank ones dropped here; toMap writes the list as it stands.
    for (const QString& reason : readItemTexts(find(map, "reasons"))) {
        const QString t = reason.trimmed();
        if (!t.isEmpty())
            l.reasons.append(t);
    }
    l.notes = text("notes");
    l.fulfilledQty = count("fulfilledQty");
    return l;
}

// `fulfilledQty` is left out, so a line that is written and read again has it at 0. With 10
// requested and 4 fulfilled, remainingQty() is 6 before and 10 after.
Object SupplierDemandLine::toMap() const
{
    Object m;
    // A blank id is omitted altogether, while the other texts are written even when empty.
    if (!id.trimmed().isEmpty())
        m["id"] = str(id.trimmed());
    m["productId"] = str(productId.trimmed());
    m["productName"] = str(productName.trimmed());
    m["productType"] = str(productType.trimmed());
    m["categoryId"] = str(categoryId.trimmed());
    m["unitCode"] = str(unitCode.trimmed());
    m["requestedQty"] = requestedQty;
    m["suggestedQty"] = suggestedQty;
    m["currentStockQty"] = currentStockQty;
    m["lowInventoryAlert"] = lowInventoryAlert;
    m["stockStatus"] = str(stockStatus.trimmed());
    m["estimatedUnitCostMinor"] = estimatedUnitCostMinor;
    m["lineTotalCostMinor"] = lineTotalCostMinor;
    m["priorityScore"] = priorityScore;
    m["priorityLabel"] = str(priorityLabel.trimmed());
    m["reasons"] = textList(reasons);
    m["notes"] = str(notes.trimmed());
    return m;
}

std::optional<QDateTime> SupplierDemand::parseDate(const Value* value)
{
    return readIsoDateOrNone(value);
}

SupplierDemand SupplierDemand::fromMap(const Object& map, ReadStatus& status)
{
    SupplierDemand d;
    d.id = readAnyAsText(find(map, "id"));
    d.demandNumber = readAnyAsText(find(map, "demandNumber"));
    d.status = readAnyAsText(find(map, "status"), QStringLiteral("draft"));
    // An embedded "vendorInfo" map takes precedence and "vendorName" is then not looked at.
    // Without the map, a non-blank name yields a supplier with only the name filled in over
    // VendorInfo::empty(); without either, `vendorInfo` stays unset.
    if (const Value* v = find(map, "vendorInfo"); v && v->is_object()) {
        // The scope must stay alive during the VendorInfo::fromMap call that it covers.
        ReadStatus::Scope scope(status, "vendorInfo");
        d.vendorInfo = VendorInfo::fromMap(v->get_object(), status);
    } else if (const QString name = readTrimmedText(find(map, "vendorName")); !name.isEmpty()) {
        VendorInfo named = VendorInfo::empty();
        named.name = name;
        d.vendorInfo = named;
    }
    d.notes = readAnyAsText(find(map, "notes"));
    for (const Object& line : readMapListSkippingOthers(find(map, "lines")))
        d.lines.push_back(SupplierDemandLine::fromMap(line));
    // Both totals are taken from the map and not computed from `lines`, so they can differ from
    // the lines, for instance when items that are no map were skipped.
    d.totalLines = coerceToInt(find(map, "totalLines"));
    d.totalRequestedQty = coerceToInt(find(map, "totalRequestedQty"));
    d.createdDate = parseDate(find(map, "createdDate"));
    return d;
}

QString SupplierDemand::statusLabel() const
{
    if (status == QLatin1String("submitted"))
        return QStringLiteral("Submitted");
    if (status == QLatin1String("partially_fulfilled"))
        return QStringLiteral("Partially Fulfilled");
    if (status == QLatin1String("fulfilled"))
        return QStringLiteral("Fulfilled");
    if (status == QLatin1String("cancelled"))
        return QStringLiteral("Cancelled");
    // An unknown status also ends here, so the label alone does not prove that the status is
    // "draft".
    return QStringLiteral("Draft");
}

bool SupplierDemand::isOpenForStockIn() const
{
    return status == QLatin1String("submitted") || status == QLatin1String("partially_fulfilled");
}
