#include "app/models/pos_cart.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"

namespace {

QString posCartText(const jsonio::Object& map, std::string_view key)
{
    return jsonio::readAnyAsText(jsonio::find(map, key));
}

Decimal posCartNumber(const jsonio::Object& map, std::string_view key)
{
    return jsonio::readNumberOrParsedDecimal(jsonio::find(map, key));
}

std::optional<Decimal> posCartOptionalNumber(const jsonio::Object& map, std::string_view key)
{
    const auto* v = jsonio::find(map, key);
    if (!jsonio::isSet(v))
        return std::nullopt;
    return jsonio::readNumberOrParsedDecimal(v);
}

template <typename T>
std::vector<T> posCartObjects(const jsonio::Object& map, std::string_view key)
{
    std::vector<T> out;
    if (const auto* v = jsonio::find(map, key); v && v->is_array())
        for (const auto& item : v->get_array())
            if (const auto* m = item.if_object())
                out.push_back(T::fromMap(*m));
    return out;
}

bool posCartExactlyTrue(const jsonio::Object& map, std::string_view key)
{
    return jsonio::readExactlyTrue(jsonio::find(map, key));
}

} // namespace

jsonio::Object PosCartLine::toMap() const
{
    jsonio::Object m;
    m["productId"] = jsonio::str(productId.trimmed());
    m["qty"] = qty;
    if (const QString v = variantKey.trimmed(); !v.isEmpty())
        m["variantKey"] = jsonio::str(v);
    m["expectedPrice"] = expectedPrice;
    if (!meta.empty())
        m["meta"] = meta.get();
    return m;
}

PosStockShortage PosStockShortage::fromMap(const jsonio::Object& map)
{
    PosStockShortage s;
    s.productId = posCartText(map, "productId");
    s.productName = posCartText(map, "productName");
    s.role = posCartText(map, "role");
    s.parentProductId = posCartText(map, "parentProductId");
    s.parentProductName = posCartText(map, "parentProductName");
    s.groupTitle = posCartText(map, "groupTitle");
    s.viaProductName = posCartText(map, "viaProductName");
    s.available = posCartNumber(map, "available");
    s.requested = posCartNumber(map, "requested");
    return s;
}

PosUnavailableLine PosUnavailableLine::fromMap(const jsonio::Object& map)
{
    PosUnavailableLine l;
    l.productId = posCartText(map, "productId");
    l.reason = posCartText(map, "reason");
    l.productName = posCartText(map, "productName");
    l.variantKey = posCartText(map, "variantKey");
    l.requested = posCartOptionalNumber(map, "requested");
    l.available = posCartOptionalNumber(map, "available");
    l.hasNestedStock = posCartExactlyTrue(map, "hasNestedStock");
    l.stockShortages = posCartObjects<PosStockShortage>(map, "stockShortages");
    return l;
}

PosPriceChangedLine PosPriceChangedLine::fromMap(const jsonio::Object& map)
{
    PosPriceChangedLine l;
    l.productId = posCartText(map, "productId");
    l.expectedPrice = posCartNumber(map, "expectedPrice");
    l.currentPrice = posCartNumber(map, "currentPrice");
    l.productName = posCartText(map, "productName");
    l.variantKey = posCartText(map, "variantKey");
    return l;
}

PosCartValidation PosCartValidation::fromMap(const jsonio::Object& map)
{
    PosCartValidation v;
    v.ok = posCartExactlyTrue(map, "ok");
    v.unavailable = posCartObjects<PosUnavailableLine>(map, "unavailable");
    v.priceChanged = posCartObjects<PosPriceChangedLine>(map, "priceChanged");
    return v;
}
