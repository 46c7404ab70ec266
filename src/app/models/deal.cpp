/*
 * Reads a deal from a JSON map, writes it back and formats it for debug output. The described
 * member list drives both readFields and writeFields, and each Except list takes out the members
 * whose rules are handled by hand next to it. The selected quantity is unwrapped from its
 * observable wrapper on the way out and wrapped again on the way in.
 */
#include "app/models/deal.h"

#include "app/base/json/json_fields.h"
#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"

#include <boost/describe/class.hpp>

using namespace jsonio;

// In the order the map is written.
BOOST_DESCRIBE_STRUCT(Deal, (),
                      (id, createdDate, name, businessId, businessName, currentState, inventoryState, description, approvalStatus,
                       status, categoryId, subCategory, imageUrls, originalPrice, sellingPrice, buyingPrice, stock,
                       selectedQuantity, code, barCode, sellOnline, taxApplied, orderIndex, categoryOrderIndex, initialOrderQty,
                       orderModificationTag, fixedProducts, optionalProductsInfo, rating, reviews))

// The quantity is "selectedQuantity", else "quantity", coerced to a whole number; the first
// ordered quantity an integer or its text; the modification tag trimmed.
Deal Deal::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    Deal d;
    readFields<TimestampRules>(r, d, Except<&Deal::selectedQuantity, &Deal::initialOrderQty, &Deal::orderModificationTag>{});
    // isSet decides, not the value: a null "selectedQuantity" beside "quantity" 3 gives 3, while a
    // "selectedQuantity" of 0 stays 0 and "quantity" is not looked at.
    d.selectedQuantity =
        ObservableField<int64_t>(r.isSet("selectedQuantity") ? r.coerceInt("selectedQuantity") : r.coerceInt("quantity"));
    d.initialOrderQty = r.intOrParsedText("initialOrderQty");
    d.orderModificationTag = r.trimmedText("orderModificationTag");
    return d;
}

Object Deal::toMap() const
{
    // The wrapped quantity is left out here and its plain number added below, so it comes after
    // the described keys. The fallback key "quantity" is read but not written.
    Object m = writeFields(*this, Except<&Deal::selectedQuantity>{});
    m["selectedQuantity"] = selectedQuantity.value();
    return m;
}

QString Deal::toString() const
{
    // Members are named by hand, so a new one must be added here too. The order indexes, the first
    // ordered quantity and the modification tag are not printed, and reviews appear only as their
    // count.
    return DebugText("Deal")
        .add("id", id)
        .add("createdDate", createdDate)
        .add("name", name)
        .add("businessId", businessId)
        .add("businessName", businessName)
        .add("currentState", currentState)
        .add("inventoryState", inventoryState)
        .add("description", description)
        .add("status", status)
        .add("approvalStatus", approvalStatus)
        .add("categoryId", categoryId)
        .add("subCategory", subCategory.toString())
        .add("imageUrls", imageUrls)
        .add("originalPrice", originalPrice)
        .add("sellingPrice", sellingPrice)
        .add("buyingPrice", buyingPrice)
        .add("stock", stock)
        .add("selectedQuantity", selectedQuantity.value())
        .add("code", code)
        .add("barCode", barCode)
        .add("sellOnline", sellOnline)
        .add("taxApplied", taxApplied)
        .add("fixedProducts", debugList(fixedProducts))
        .add("optionalProductsInfo", debugList(optionalProductsInfo))
        .add("rating", rating.toString())
        .add("reviews", QString::number(reviews.size()))
        .done();
}
