#pragma once

#include "app/base/json/json_read.h"
#include "app/base/decimal.h"
#include "app/models/business.h"

#include <optional>
#include <type_traits>

#include <gtest/gtest.h>

namespace modeltest {

inline jsonio::Object obj(const char* json)
{
    return boost::json::parse(json).as_object();
}

// A record read from its map; a business takes the built-in configuration's defaults.
template <typename T>
std::optional<T> readAny(const jsonio::Object& map, QString* error)
{
    if constexpr (std::is_same_v<T, Business>) {
        jsonio::ReadStatus status;
        Business b = Business::fromMap(map, status, BusinessConfigDefaults::builtIn());
        if (!status.ok()) {
            if (error)
                *error = status.message();
            return std::nullopt;
        }
        return b;
    } else {
        return jsonio::readRecord<T>(map, error);
    }
}

// Reads a record that must read; fails the test with the read error otherwise.
template <typename T>
T readOk(const jsonio::Object& map)
{
    QString error;
    auto r = readAny<T>(map, &error);
    EXPECT_TRUE(r.has_value()) << error.toStdString();
    return r ? std::move(*r) : T{};
}

template <typename T>
T readOk(const char* json)
{
    return readOk<T>(obj(json));
}

// The read error of a record that must not read ("" when it read).
template <typename T>
QString readError(const char* json)
{
    QString error;
    auto r = readAny<T>(obj(json), &error);
    return r ? QString() : error;
}

// A decimal from text the test knows to be valid.
inline Decimal dec(const char* text)
{
    return *Decimal::parse(text);
}

} // namespace modeltest
