#include "app/models/composite_product_info.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"

using namespace jsonio;

CompositeProductInfo CompositeProductInfo::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    CompositeProductInfo out;
    out.productId = r.text("productId");
    out.productName = r.text("productName");
    out.quantity = r.strictInt("quantity");
    out.sellingPrice = r.strictInt("sellingPrice");
    out.unitCode = r.text("unitCode");
    return out;
}

Object CompositeProductInfo::toMap() const
{
    Object m;
    m["productId"] = str(productId);
    m["productName"] = str(productName);
    m["quantity"] = quantity;
    m["sellingPrice"] = sellingPrice;
    m["unitCode"] = str(unitCode);
    return m;
}

QString CompositeProductInfo::toString() const
{
    return DebugText("CompositeProductInfo")
        .add("productId", productId)
        .add("productName", productName)
        .add("quantity", quantity)
        .add("sellingPrice", sellingPrice)
        .add("unitCode", unitCode)
        .done();
}
