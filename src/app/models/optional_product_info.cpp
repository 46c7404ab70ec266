#include "app/models/optional_product_info.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"

using namespace jsonio;

OptionalProductInfo OptionalProductInfo::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    OptionalProductInfo info;
    if (const Array* list = r.optionalList("productsInfo"))
        info.productsInfo = readObjectList<Product>(*list, "productsInfo", status, &Product::fromMap);
    return info;
}

Object OptionalProductInfo::toMap() const
{
    Array list;
    for (const auto& p : productsInfo)
        list.emplace_back(p.toMap());
    Object m;
    m["productsInfo"] = std::move(list);
    return m;
}

QString OptionalProductInfo::toString() const
{
    return DebugText("OptionalProductInfo").add("productsInfo", debugList(productsInfo)).done();
}

QString ViewProduct::listingDescription(const QString& description, const QString& name)
{
    const QString d = description.trimmed();
    if (d.isEmpty() || d.toLower() == name.trimmed().toLower())
        return QStringLiteral("---");
    return d;
}
