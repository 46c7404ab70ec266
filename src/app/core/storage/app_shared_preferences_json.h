// Record accessors of AppSharedPreferences: a record is stored as the JSON text of its map form,
// a list of records as a list of JSON texts, and the delivery areas as one JSON object keyed by
// business id. The caller passes the record type's own converters:
//   fromMap: (const boost::json::object&) -> T     (may throw; a throw reads as nothing)
//   toMap:   (const T&) -> boost::json::object
// This header pulls in Boost.JSON; include it only where records are read or written.
#pragma once

#include "app/base/json/json_read.h"
#include "app/core/storage/app_shared_preferences.h"

#include <boost/json.hpp>

#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

namespace prefs_json {

// The JSON object a text holds, or nothing ("" and anything that is not an object give nothing,
// and so does one nested deeper than the program reads any JSON: jsonio::kMaxDepth).
std::optional<boost::json::object> parseObject(const QString& text);
QString serialize(const boost::json::object& object);
// The text of `object`, or nothing when parseObject could not read that text back.
std::optional<QString> serializeReadable(const boost::json::object& object);
// Stores `object` under `key` when it can be read back; otherwise stores nothing (the previous
// value stays), logs the refusal and answers false. Every record goes through this, so none is
// written that would read back as nothing.
bool putObject(const QString& key, const boost::json::object& object);

template <typename FromMap>
auto convert(const QString& text, FromMap&& fromMap) -> std::optional<decltype(fromMap(boost::json::object{}))>
{
    auto object = parseObject(text);
    if (!object)
        return std::nullopt;
    try {
        return fromMap(*object);
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace prefs_json

namespace app_prefs {

// A stored record read back through T::fromMap(map, status, extra...): a map it does not read
// from throws, so the accessors below read it as nothing rather than as a half-read record.
template <typename T, typename... Extra>
T storedRecord(const boost::json::object& map, const Extra&... extra)
{
    jsonio::ReadStatus status;
    T record = T::fromMap(map, status, extra...);
    if (!status.ok())
        throw std::runtime_error("unreadable record");
    return record;
}

template <typename FromMap>
auto getObject(const QString& key, FromMap&& fromMap)
{
    return prefs_json::convert(AppSharedPreferences::getString(key), fromMap);
}

template <typename T, typename ToMap>
bool putObject(const QString& key, const T& record, ToMap&& toMap)
{
    return prefs_json::putObject(key, toMap(record));
}

template <typename FromMap>
auto getListObject(const QString& key, FromMap&& fromMap)
{
    using T = decltype(fromMap(boost::json::object{}));
    std::vector<T> out;
    for (const QString& text : AppSharedPreferences::getListString(key))
        if (auto record = prefs_json::convert(text, fromMap))
            out.push_back(std::move(*record));
    return out;
}

// All or nothing: a list with one record that could not be read back is not stored.
template <typename T, typename ToMap>
bool putListObject(const QString& key, const std::vector<T>& records, ToMap&& toMap)
{
    QStringList texts;
    texts.reserve(qsizetype(records.size()));
    for (const T& record : records) {
        std::optional<QString> text = prefs_json::serializeReadable(toMap(record));
        if (!text)
            return prefs_json::putObject(key, toMap(record)); // logs and refuses
        texts.append(std::move(*text));
    }
    AppSharedPreferences::putListString(key, texts);
    return true;
}

inline const QString kAllDeliveryAreasKey = QStringLiteral("allDeliveryAreasByBusiness");

// Business id -> delivery area; an empty map for nothing stored, broken JSON or a failing converter.
template <typename FromMap>
auto getAllDeliveryAreas(FromMap&& areaFromMap)
{
    using T = decltype(areaFromMap(boost::json::object{}));
    std::map<QString, T> out;
    auto object = prefs_json::parseObject(AppSharedPreferences::getString(kAllDeliveryAreasKey));
    if (!object)
        return out;
    try {
        for (const auto& member : *object) {
            if (!member.value().is_object())
                return std::map<QString, T>{};
            out.emplace(QString::fromUtf8(member.key().data(), qsizetype(member.key().size())),
                        areaFromMap(member.value().get_object()));
        }
    } catch (...) {
        return std::map<QString, T>{};
    }
    return out;
}

template <typename T, typename ToMap>
bool saveAllDeliveryAreas(const std::map<QString, T>& areas, ToMap&& areaToMap)
{
    boost::json::object object;
    for (const auto& [businessId, area] : areas)
        object[businessId.toStdString()] = areaToMap(area);
    return prefs_json::putObject(kAllDeliveryAreasKey, object);
}

} // namespace app_prefs
