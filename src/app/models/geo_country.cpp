/*
 * Converts a country between its JSON map and the struct, with defaults for absent fields on the
 * way in.
 */
#include "app/models/geo_country.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"

#include <boost/json.hpp>

GeoCountry GeoCountry::fromMap(const jsonio::Object& map)
{
    const auto text = [&](const char* key, const QString& def = {}) {
        return jsonio::readAnyAsText(jsonio::find(map, key), def);
    };
    GeoCountry c;
    c.iso2 = text("iso2");
    // Needs iso2 to be read first, as it is the default: a map with "iso2" "FR" and no "id" gets
    // the id "FR".
    c.id = text("id", c.iso2);
    c.name = text("name");
    c.defaultTimezone = text("defaultTimezone");
    c.subdivisionLabel = text("subdivisionLabel", QStringLiteral("State"));
    const jsonio::Value* has = jsonio::find(map, "hasSubdivisions");
    // Only a JSON true counts; the text "true" or the number 1 gives false.
    c.hasSubdivisions = has && has->is_bool() && has->get_bool();
    return c;
}

jsonio::Object GeoCountry::toMap() const
{
    jsonio::Object m;
    m["id"] = jsonio::str(id);
    m["iso2"] = jsonio::str(iso2);
    m["name"] = jsonio::str(name);
    m["defaultTimezone"] = jsonio::str(defaultTimezone);
    m["subdivisionLabel"] = jsonio::str(subdivisionLabel);
    m["hasSubdivisions"] = hasSubdivisions;
    return m;
}
