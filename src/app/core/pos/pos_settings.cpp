/*
 * Reads the four switches from a JSON object and writes them back as booleans. fromMap and toMap
 * use the same key constants, so settings survive the trip through both unchanged, and loosely
 * typed input such as "off" or 0 comes out as a plain false.
 */
#include "app/core/pos/pos_settings.h"

#include <boost/json.hpp>

#include <QtCore/QString>

namespace {

constexpr const char* kDineIn = "dineInEnabled";
constexpr const char* kTakeAway = "takeAwayEnabled";
constexpr const char* kDelivery = "deliveryEnabled";
constexpr const char* kTableMandatory = "tableSelectionMandatory";

QString posSettingText(const jsonio::Value& value)
{
    if (const auto* s = value.if_string())
        return QString::fromUtf8(s->data(), qsizetype(s->size()));
    return QString::fromStdString(boost::json::serialize(value));
}

bool posSettingAt(const jsonio::Object& map, const char* key)
{
    const auto it = map.find(key);
    return it == map.end() || PosSettings::parseBool(it->value());
}

} // namespace

bool PosSettings::parseBool(const jsonio::Value& value)
{
    if (value.is_null())
        return true;
    if (const auto* b = value.if_bool())
        return *b;
    // Boost.JSON keeps signed, unsigned and floating-point numbers as separate kinds, so each is
    // tested before its own getter is called.
    if (value.is_int64())
        return value.get_int64() != 0;
    if (value.is_uint64())
        return value.get_uint64() != 0;
    if (value.is_double())
        return value.get_double() != 0.0;
    // Strings, arrays and objects get this far. " OFF " becomes "off" and reads as false; an array
    // or object is compared as its JSON text, so [] reads as true.
    const QString text = posSettingText(value).trimmed().toLower();
    return !(text == QLatin1String("false") || text == QLatin1String("0") || text == QLatin1String("no")
             || text == QLatin1String("off"));
}

PosSettings PosSettings::fromMap(const jsonio::Object& map)
{
    PosSettings s;
    s.dineInEnabled = posSettingAt(map, kDineIn);
    s.takeAwayEnabled = posSettingAt(map, kTakeAway);
    s.deliveryEnabled = posSettingAt(map, kDelivery);
    s.tableSelectionMandatory = posSettingAt(map, kTableMandatory);
    return s;
}

PosSettings PosSettings::fromValue(const jsonio::Value& value)
{
    if (const auto* map = value.if_object())
        return fromMap(*map);
    return {};
}

jsonio::Object PosSettings::toMap() const
{
    jsonio::Object m;
    m[kDineIn] = dineInEnabled;
    m[kTakeAway] = takeAwayEnabled;
    m[kDelivery] = deliveryEnabled;
    m[kTableMandatory] = tableSelectionMandatory;
    return m;
}
