// The default business's shifts: stored in the box under its id and "@listShifts", read from the
// back end when there are none or when asked, and kept in memory by the holder of the cache.
#pragma once

#include "app/models/attendance.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

class ShiftCache : public std::enable_shared_from_this<ShiftCache> {
public:
    static inline const QString kShiftsSuffix = QStringLiteral("@listShifts");

    // The list the last read gave.
    std::vector<Shift> shifts;

    // The shifts stored for the default business.
    static std::vector<Shift> storedShifts();
    static void setAllShifts(const std::vector<Shift>& list);
    // The stored shifts; read from the back end when there are none or when forced, then kept
    // newest first. A failed read leaves the stored shifts, silently. Call on a cache held by a
    // shared_ptr: the read keeps it alive until it ends.
    QCoro::Task<std::vector<Shift>> getAllShifts(bool force = false);
};
