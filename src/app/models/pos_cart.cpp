/*
 * Writes a cart line as the JSON object sent for validation and turns the server's report back
 * into records. The line is written key by key, while each report record is read through its
 * description below, so a report member missing from its description is not seen by the reader.
 */
#include "app/models/pos_cart.h"

#include "app/base/json/json_fields.h"
#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"

#include <boost/describe/class.hpp>

using namespace jsonio;

// The server's report is read leniently: texts of any kind, numbers or their texts, only the
// JSON boolean true, and the maps of its lists.
BOOST_DESCRIBE_STRUCT(PosStockShortage, (),
                      (productId, productName, role, parentProductId, parentProductName, groupTitle, viaProductName, available,
                       requested))
BOOST_DESCRIBE_STRUCT(PosUnavailableLine, (),
                      (productId, reason, productName, variantKey, requested, available, hasNestedStock, stockShortages))
BOOST_DESCRIBE_STRUCT(PosPriceChangedLine, (), (productId, expectedPrice, currentPrice, productName, variantKey))
BOOST_DESCRIBE_STRUCT(PosCartValidation, (), (ok, unavailable, priceChanged))

jsonio::Object PosCartLine::toMap() const
{
    jsonio::Object m;
    m["productId"] = jsonio::str(productId.trimmed());
    m["qty"] = qty;
    // The trimmed copy is both tested and written: a key of only spaces is left out, and " red "
    // goes out as "red". The product id above is written even when it is empty.
    if (const QString v = variantKey.trimmed(); !v.isEmpty())
        m["variantKey"] = jsonio::str(v);
    m["expectedPrice"] = expectedPrice;
    if (!meta.empty())
        m["meta"] = meta.get();
    return m;
}

PosStockShortage PosStockShortage::fromMap(const jsonio::Object& map)
{
    return readRecordFields<LenientRules, PosStockShortage>(map);
}

PosUnavailableLine PosUnavailableLine::fromMap(const jsonio::Object& map)
{
    return readRecordFields<LenientRules, PosUnavailableLine>(map);
}

PosPriceChangedLine PosPriceChangedLine::fromMap(const jsonio::Object& map)
{
    return readRecordFields<LenientRules, PosPriceChangedLine>(map);
}

// No ReadStatus is taken, so there is no failure for the caller to check. A report without "ok"
// leaves it false, which keeps a missing answer from passing as an accepted cart.
PosCartValidation PosCartValidation::fromMap(const jsonio::Object& map)
{
    return readRecordFields<LenientRules, PosCartValidation>(map);
}
