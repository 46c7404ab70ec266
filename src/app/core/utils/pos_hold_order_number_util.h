// Gives a point-of-sale order its number from the business's order sequence before it is held, so
// a held order already shows the number it will be placed under.
#pragma once

#include <cstdint>
#include <optional>

#include <qcoro/qcorotask.h>

struct Order;

class PosHoldOrderNumberUtil {
public:
    // The order's own number when it has one; else the next number of the "order" sequence of the
    // order's business (its sender, else the session's default business), with the loader shown.
    // Nothing after an error toast when there is no business or no number. The order is taken as
    // a copy, as it may be gone when the reply comes: the caller stores the number it gets back.
    static QCoro::Task<std::optional<int64_t>> ensureAllocated(Order order);
};
