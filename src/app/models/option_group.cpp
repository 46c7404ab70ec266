/*
 * Reads and writes option groups and their items as JSON, driven by the member lists described
 * below, and works out an item's title, its inventory type and a group's selected price. Problems
 * met while reading go to the caller's ReadStatus, and a record is returned either way.
 */
#include "app/models/option_group.h"

#include "app/base/json/json_fields.h"
#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"

#include <boost/describe/class.hpp>

using namespace jsonio;

// readFields and writeFields work from these lists, so a new member must be added here to be read
// and written.
BOOST_DESCRIBE_STRUCT(OptionItem, (),
                      (id, name, displayName, description, price, originalPrice, isAvailable, isSelected, imageUrl, orderIndex,
                       stock, productId, isDefault, isFree, quantity, inventoryType))
BOOST_DESCRIBE_STRUCT(OptionGroup, (),
                      (id, title, description, isRequired, selectionType, minSelection, maxSelection, orderIndex, options,
                       isVisible))

// The inventory type is any value's text.
OptionItem OptionItem::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    OptionItem out;
    readFields<StrictRules>(r, out, Except<&OptionItem::inventoryType>{});
    out.inventoryType = r.anyText("inventoryType");
    return out;
}

Object OptionItem::toMap() const
{
    return writeFields(*this);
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
    // "CP" is tested first and wins over a picked variant: (true, "CP") gives an empty type,
    // (true, "G") gives "variation" and (false, "G") gives "G".
    if (productType == QLatin1String("CP"))
        return {};
    if (variantPicked)
        return QStringLiteral("variation");
    return productType;
}

OptionGroup OptionGroup::fromMap(const Object& map, ReadStatus& status)
{
    return readRecordFields<StrictRules, OptionGroup>(map, status);
}

Object OptionGroup::toMap() const
{
    return writeFields(*this);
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
    // An item's quantity is not multiplied in: selected items priced 150 and 50 give 200, even if
    // one has quantity 3.
    for (const auto& o : options)
        if (o.isSelected)
            sum += o.price;
    return sum;
}
