// The business-day state that stock alerts and the side menu follow; registered by the
// business-day gate service.
#pragma once

#include "framework/rx.h"

#include <optional>

class LowStockDayGate {
public:
    virtual ~LowStockDayGate() = default;
    // The day is known not open and no end-of-day completion is pending.
    virtual bool isKnownClosed() const = 0;
    // Open, not open, or not yet determined (none).
    virtual const fw::Rx<std::optional<bool>>& dayOpen() const = 0;
};
