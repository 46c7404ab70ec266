/*
 * Reads, writes and prints a component record, with reading and writing both driven by one
 * described member list.
 */
#include "app/models/composite_product_info.h"

#include "app/base/json/json_fields.h"
#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"

#include <boost/describe/class.hpp>

using namespace jsonio;

// fromMap and toMap work from this list, so a new field has to be added here as well as in the
// struct; toString names its fields by hand and needs its own line.
BOOST_DESCRIBE_STRUCT(CompositeProductInfo, (), (productId, productName, quantity, sellingPrice, unitCode))

CompositeProductInfo CompositeProductInfo::fromMap(const Object& map, ReadStatus& status)
{
    return readRecordFields<StrictRules, CompositeProductInfo>(map, status);
}

Object CompositeProductInfo::toMap() const
{
    return writeFields(*this);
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
