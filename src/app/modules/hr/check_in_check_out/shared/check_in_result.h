// What a finished check-in or check-out hands to the screen that opened it.
#pragma once

#include <QtCore/QDateTime>

#include <optional>

struct CheckInResult {
    bool isCheckedIn = false;
    std::optional<QDateTime> checkInTime;  // after a check-in
    std::optional<QDateTime> checkOutTime; // after a check-out
};
