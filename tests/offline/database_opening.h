// The local database opened as the program's start opens it, then its pages checked as the
// program checks them beside its run: damage is found at the opening (the header, the schema, the
// tables of waiting work) or by that later check, and in both cases the file is kept aside and
// what reads of it goes into a new one.
#pragma once

#include "data/local/offline_db.h"

#include <chrono>
#include <memory>
#include <optional>

namespace offlinetest {

struct Opening {
    std::unique_ptr<OfflineDb> db;
    std::optional<OfflineDb::Damage> atOpen; // found before anything was read from it
    std::optional<OfflineDb::Damage> later;  // found by the whole check, while running
    QString movedAside;                      // where the opening kept a file aside
    const std::optional<OfflineDb::Damage>& damage() const { return atOpen ? atOpen : later; }
};

inline Opening openAndCheck(const QString& folder)
{
    Opening o;
    o.db = OfflineDb::open(folder, nullptr, &o.movedAside, &o.atOpen);
    if (o.db && !o.db->checkedAtOpen()) {
        o.db->checkPagesInBackground(std::chrono::milliseconds(0));
        o.db->waitForPageCheck();
        o.later = o.db->recoverFoundDamage();
        o.db->finishRecovery();
    }
    return o;
}

} // namespace offlinetest
