#include "app/models/deal.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"

using namespace jsonio;

Deal Deal::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    Deal d;
    d.id = r.text("id");
    d.createdDate = r.timestamp("createdDate");
    d.name = r.text("name");
    d.businessId = r.text("businessId");
    d.businessName = r.text("businessName");
    d.currentState = r.text("currentState");
    d.inventoryState = r.text("inventoryState");
    d.description = r.text("description");
    d.status = r.text("status");
    d.approvalStatus = r.text("approvalStatus");
    d.categoryId = r.text("categoryId");
    if (const Object* m = r.optionalMap("subCategory")) {
        ReadStatus::Scope scope(status, "subCategory");
        d.subCategory = SubCategory::fromMap(*m, status);
    }
    d.imageUrls = r.strictTextList("imageUrls");
    d.originalPrice = r.strictInt("originalPrice");
    d.sellingPrice = r.strictInt("sellingPrice");
    d.buyingPrice = r.strictInt("buyingPrice");
    d.stock = r.strictInt("stock");
    d.selectedQuantity =
        ObservableField<int64_t>(r.isSet("selectedQuantity") ? r.coerceInt("selectedQuantity") : r.coerceInt("quantity"));
    d.initialOrderQty = r.intOrParsedText("initialOrderQty");
    d.orderModificationTag = r.trimmedText("orderModificationTag");
    d.code = r.text("code");
    d.barCode = r.text("barCode");
    d.sellOnline = r.strictBool("sellOnline");
    d.taxApplied = r.strictBool("taxApplied");
    d.orderIndex = r.strictInt("orderIndex");
    d.categoryOrderIndex = r.strictInt("categoryOrderIndex");
    if (const Array* list = r.optionalList("fixedProducts"))
        d.fixedProducts = readObjectList<Product>(*list, "fixedProducts", status, &Product::fromMap);
    if (const Array* list = r.optionalList("optionalProductsInfo"))
        d.optionalProductsInfo =
            readObjectList<OptionalProductInfo>(*list, "optionalProductsInfo", status, &OptionalProductInfo::fromMap);
    if (const Object* m = r.optionalMap("rating")) {
        ReadStatus::Scope scope(status, "rating");
        d.rating = Rating::fromMap(*m, status);
    }
    if (const Array* list = r.optionalList("reviews"))
        d.reviews = readObjectList<Reviews>(*list, "reviews", status, &Reviews::fromMap);
    return d;
}

Object Deal::toMap() const
{
    Object m;
    m["id"] = str(id);
    m["createdDate"] = timestampValue(createdDate);
    m["name"] = str(name);
    m["businessId"] = str(businessId);
    m["businessName"] = str(businessName);
    m["currentState"] = str(currentState);
    m["inventoryState"] = str(inventoryState);
    m["description"] = str(description);
    m["approvalStatus"] = str(approvalStatus);
    m["status"] = str(status);
    m["categoryId"] = str(categoryId);
    m["subCategory"] = subCategory.toMap();
    m["imageUrls"] = textList(imageUrls);
    m["originalPrice"] = originalPrice;
    m["sellingPrice"] = sellingPrice;
    m["buyingPrice"] = buyingPrice;
    m["stock"] = stock;
    m["selectedQuantity"] = selectedQuantity.value();
    m["code"] = str(code);
    m["barCode"] = str(barCode);
    m["sellOnline"] = sellOnline;
    m["taxApplied"] = taxApplied;
    m["orderIndex"] = orderIndex;
    m["categoryOrderIndex"] = categoryOrderIndex;
    m["initialOrderQty"] = initialOrderQty;
    m["orderModificationTag"] = str(orderModificationTag);
    m["fixedProducts"] = recordMaps(fixedProducts);
    m["optionalProductsInfo"] = recordMaps(optionalProductsInfo);
    m["rating"] = rating.toMap();
    m["reviews"] = recordMaps(reviews);
    return m;
}

QString Deal::toString() const
{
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
