#pragma once

#include "app/base/json/json_read.h"
#include "app/base/decimal.h"

#include <gtest/gtest.h>

namespace modeltest {

inline jsonio::Object obj(const char* json)
{
    return boost::json::parse(json).as_object();
}

// Reads a record that must read; fails the test with the read error otherwise.
template <typename T>
T readOk(const jsonio::Object& map)
{
    QString error;
    auto r = jsonio::readRecord<T>(map, &error);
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
    auto r = jsonio::readRecord<T>(obj(json), &error);
    return r ? QString() : error;
}

// A decimal from text the test knows to be valid.
inline Decimal dec(const char* text)
{
    return *Decimal::parse(text);
}

} // namespace modeltest
