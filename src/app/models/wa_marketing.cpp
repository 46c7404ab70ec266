#include "app/models/wa_marketing.h"

#include "app/base/json/json_read.h"

#include <boost/json.hpp>

namespace wa_marketing_read {

// The key's text form; `def` when it is missing or null.
QString text(const jsonio::Object& map, const char* key, const QString& def = {})
{
    const jsonio::Value* v = jsonio::find(map, key);
    return jsonio::isSet(v) ? jsonio::textForm(*v) : def;
}

// The entries of a list reply: the data when it is a list, else the "records" of an object.
const jsonio::Array* listOf(const jsonio::Value& data)
{
    if (data.is_array())
        return &data.get_array();
    if (data.is_object()) {
        const jsonio::Value* records = jsonio::find(data.get_object(), "records");
        if (records && records->is_array())
            return &records->get_array();
    }
    return nullptr;
}

} // namespace wa_marketing_read

namespace wmr = wa_marketing_read;

WaTemplate WaTemplate::fromMap(const jsonio::Object& map)
{
    WaTemplate t;
    t.id = wmr::text(map, "id");
    t.name = wmr::text(map, "name");
    t.language = wmr::text(map, "language", t.language);
    t.category = wmr::text(map, "category", t.category);
    t.status = wmr::text(map, "status", t.status);
    t.bodyText = wmr::text(map, "bodyText");
    return t;
}

std::vector<WaTemplate> WaTemplate::listFrom(const jsonio::Value& data)
{
    std::vector<WaTemplate> out;
    if (const jsonio::Array* list = wmr::listOf(data))
        for (const jsonio::Value& item : *list)
            if (item.is_object())
                out.push_back(fromMap(item.get_object()));
    return out;
}
