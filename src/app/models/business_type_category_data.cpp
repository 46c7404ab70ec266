#include "app/models/business_type_category_data.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "framework/clock.h"

using namespace jsonio;

BusinessTypeCategoryData::BusinessTypeCategoryData(QString type, std::vector<Category> list, std::optional<QDateTime> updated)
    : businessType(std::move(type)),
      categories(std::move(list)),
      lastUpdated(updated.value_or(fw::localNow()))
{}

BusinessTypeCategoryData BusinessTypeCategoryData::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    BusinessTypeCategoryData d;
    d.businessType = r.text("businessType");
    if (const Array* list = r.optionalList("categories"))
        d.categories = readObjectList<Category>(*list, "categories", status, &Category::fromMap);
    const Value* updated = r.find("lastUpdated");
    if (!isSet(updated)) {
        d.lastUpdated = fw::localNow();
    } else if (updated->is_string()) {
        if (auto t = parseIsoDateTime(toQString(updated->get_string())))
            d.lastUpdated = *t;
        else
            r.fail("lastUpdated", QStringLiteral("expected an ISO-8601 date"));
    } else if (updated->is_int64()) {
        d.lastUpdated = QDateTime::fromMSecsSinceEpoch(updated->get_int64()).toLocalTime();
    } else {
        r.fail("lastUpdated", QStringLiteral("expected a date text or epoch milliseconds"));
    }
    return d;
}

Object BusinessTypeCategoryData::toMap() const
{
    Object m;
    m["businessType"] = str(businessType);
    Array list;
    for (const auto& c : categories)
        list.emplace_back(c.toMap());
    m["categories"] = std::move(list);
    m["lastUpdated"] = lastUpdated.toMSecsSinceEpoch();
    return m;
}

QString BusinessTypeCategoryData::toString() const
{
    return QStringLiteral("BusinessTypeCategoryData{businessType: %1, categories: %2, lastUpdated: %3}")
        .arg(businessType, QString::number(categories.size()), lastUpdated.toString(Qt::ISODateWithMs));
}
