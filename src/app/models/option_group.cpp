#include "app/models/option_group.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"

using namespace jsonio;

OptionItem OptionItem::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    OptionItem out;
    out.id = r.text("id");
    out.name = r.text("name");
    out.displayName = r.text("displayName");
    out.description = r.text("description");
    out.price = r.strictInt("price");
    out.originalPrice = r.strictInt("originalPrice");
    out.isAvailable = r.strictBool("isAvailable", true);
    out.isSelected = r.strictBool("isSelected");
    out.imageUrl = r.text("imageUrl");
    out.orderIndex = r.strictInt("orderIndex");
    out.stock = r.strictInt("stock");
    out.productId = r.text("productId");
    out.isDefault = r.strictBool("isDefault");
    out.isFree = r.strictBool("isFree");
    out.quantity = r.strictInt("quantity");
    out.inventoryType = r.anyText("inventoryType");
    return out;
}

Object OptionItem::toMap() const
{
    Object m;
    m["id"] = str(id);
    m["name"] = str(name);
    m["displayName"] = str(displayName);
    m["description"] = str(description);
    m["price"] = price;
    m["originalPrice"] = originalPrice;
    m["isAvailable"] = isAvailable;
    m["isSelected"] = isSelected;
    m["imageUrl"] = str(imageUrl);
    m["orderIndex"] = orderIndex;
    m["stock"] = stock;
    m["productId"] = str(productId);
    m["isDefault"] = isDefault;
    m["isFree"] = isFree;
    m["quantity"] = quantity;
    m["inventoryType"] = str(inventoryType);
    return m;
}

QString OptionItem::toString() const
{
    return DebugText("OptionItem").add("id", id).add("name", name).add("price", price).add("isSelected", isSelected).done();
}

QString OptionItem::displayTitle() const
{
    return displayName.trimmed().isEmpty() ? name : displayName;
}

QString OptionItem::inventoryTypeFor(bool variantPicked, const QString& productType)
{
    if (productType == QLatin1String("CP"))
        return {};
    if (variantPicked)
        return QStringLiteral("variation");
    return productType;
}

OptionGroup OptionGroup::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    OptionGroup out;
    out.id = r.text("id");
    out.title = r.text("title");
    out.description = r.text("description");
    out.isRequired = r.strictBool("isRequired");
    out.selectionType = r.text("selectionType", QStringLiteral("single"));
    out.minSelection = r.strictInt("minSelection");
    out.maxSelection = r.strictInt("maxSelection");
    out.orderIndex = r.strictInt("orderIndex");
    if (const Array* list = r.optionalList("options"))
        out.options = readObjectList<OptionItem>(*list, "options", status, &OptionItem::fromMap);
    out.isVisible = r.strictBool("isVisible", true);
    return out;
}

Object OptionGroup::toMap() const
{
    Object m;
    m["id"] = str(id);
    m["title"] = str(title);
    m["description"] = str(description);
    m["isRequired"] = isRequired;
    m["selectionType"] = str(selectionType);
    m["minSelection"] = minSelection;
    m["maxSelection"] = maxSelection;
    m["orderIndex"] = orderIndex;
    Array opts;
    for (const auto& o : options)
        opts.emplace_back(o.toMap());
    m["options"] = std::move(opts);
    m["isVisible"] = isVisible;
    return m;
}

QString OptionGroup::toString() const
{
    return DebugText("OptionGroup")
        .add("id", id)
        .add("title", title)
        .add("isRequired", isRequired)
        .add("selectionType", selectionType)
        .add("optionsCount", static_cast<int64_t>(options.size()))
        .done();
}

int64_t OptionGroup::getSelectedOptionsPrice() const
{
    int64_t sum = 0;
    for (const auto& o : options)
        if (o.isSelected)
            sum += o.price;
    return sum;
}
