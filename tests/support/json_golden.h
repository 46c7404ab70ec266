// Expected JSON bodies are written for people; both sides go through one writer so that key order
// and number forms are compared, not white space.
#pragma once

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"

#include <QtCore/QByteArray>
#include <gtest/gtest.h>

namespace testsupport {

inline QByteArray goldenJson(const char* text)
{
    auto parsed = jsonio::parseText(QByteArray(text));
    EXPECT_TRUE(parsed) << text;
    return parsed ? jsonio::toJsonText(*parsed) : QByteArray();
}

} // namespace testsupport
