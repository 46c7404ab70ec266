/*
 * Converts a picker choice to and from its JSON map, and to debug text.
 */
#include "app/models/drop_down.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"

using namespace jsonio;

DropDown DropDown::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    DropDown d;
    d.id = r.text("id");
    d.label = r.text("label");
    d.description = r.text("description");
    // A null "data" is read like a missing one, leaving the pointer empty.
    if (const Value* v = r.find("data"); isSet(v))
        d.data = std::make_shared<const Value>(*v);
    return d;
}

Object DropDown::toMap() const
{
    Object m;
    m["id"] = str(id);
    m["label"] = str(label);
    m["description"] = str(description);
    // Written as null when there is no data, so the map has the same four keys either way.
    m["data"] = data ? *data : Value(nullptr);
    return m;
}

QString DropDown::toString() const
{
    return QStringLiteral("DropDown{id: %1, label: %2, description: %3, data: %4}")
        .arg(id, label, description, data ? textForm(*data) : QStringLiteral("null"));
}
