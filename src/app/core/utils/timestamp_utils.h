// TimestampUtils: a date-time written as UTC ISO text.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <optional>

class TimestampUtils {
public:
    // UTC ISO text of the value, or of now when none is given.
    static QString convertToDateTimeToMap(const std::optional<QDateTime>& value = std::nullopt);
};
