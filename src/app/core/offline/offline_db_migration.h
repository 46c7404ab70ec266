// OfflineDbMigration: copies the offline data that older versions kept in the key-value box
// (each business's catalogue and its sync state, the pending and failed write queues, cached list
// answers) into the local database, once, right after the database opens.
//
// Each step sets its own marker in the box when it has finished, so a start after a crash runs
// only the steps left. A step never overwrites what the database already holds (a write queued
// or a catalogue synced since is newer than the box's copy), and only what was read whole is
// removed from the box: a queue element that does not read stays in the box, under its key.
#pragma once

#include <QtCore/QString>

class OfflineDb;
namespace storage {
class BoxCipher;
}

class OfflineDbMigration {
public:
    static inline const QString kMarker = QStringLiteral("__pos_isar_migrated_v1__");

    // Runs the steps not yet done; never throws (a failed step is logged and tried again at the
    // next start). Sealing uses `cipher`, the box's.
    static void migrateIfNeeded(OfflineDb& db, const storage::BoxCipher& cipher);
};
