// Small helpers of the configuration tests.
#pragma once

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"

#include <QtCore/QStringList>

#include <gtest/gtest.h>

// Text that is not a JSON object fails the test and yields an empty object, so the caller can
// carry on.
inline boost::json::object parseObject(const char* text)
{
    auto v = jsonio::parseText(QByteArray(text));
    EXPECT_TRUE(v && v->is_object()) << text;
    return v && v->is_object() ? v->as_object() : boost::json::object();
}

// Keys come out in the object's insertion order, on which the order checks depend.
inline QStringList keysOf(const boost::json::object& map)
{
    QStringList out;
    for (const auto& entry : map)
        out.append(jsonio::toQString(entry.key()));
    return out;
}

inline QStringList textsOf(const boost::json::value& list)
{
    return jsonio::readItemTexts(&list);
}
