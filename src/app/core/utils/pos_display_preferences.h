// The point-of-sale catalogue's per-user choices on this device: grid or list (a list until the
// cashier chooses, unlike the other listings, which start as a grid) and whether products can be
// dragged onto the order panel. Both follow the signed-in user's id, so a second cashier on the
// same device keeps separate choices; without a signed-in user the defaults are read and nothing
// is written.
#pragma once

#include <QtCore/QString>

#include <qcoro/qcorotask.h>

class PosDisplayModePreference {
public:
    static QString loadForCurrentUser();
    // Stores "GRID" or "LIST" (any case, spaces trimmed); any other word stores nothing.
    static QCoro::Task<void> saveForCurrentUser(QString mode);
};

class PosDragDropPreference {
public:
    // False without a signed-in user or a stored flag.
    static bool loadForCurrentUser();
    static QCoro::Task<void> saveForCurrentUser(bool enabled);
};
