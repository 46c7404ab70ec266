// The point-of-sale catalogue in the local database: product rows and one sync state row per
// business. A merge is one transaction (clear when it replaces everything, write, delete, and
// the store's move of the watermark, in atomically()), so after a crash the business has its old catalogue under its old watermark
// or its new one under the new watermark, never an empty catalogue under a valid watermark.
#pragma once

#include "data/local/pos/pos_catalog_disk.h"

#include <functional>

class OfflineDb;

class PosCatalogDbDisk : public PosCatalogDisk {
public:
    // Steps of a merge inside its transaction, for tests that cut it short.
    enum class Step { Cleared, Written, Deleted };

    explicit PosCatalogDbDisk(OfflineDb& db) : m_db(db) {}

    std::vector<Product> load(const QString& businessId, size_t limit) override;
    QString watermark(const QString& businessId) override;
    bool setWatermark(const QString& businessId, const QString& watermark, QString* error) override;
    VersionCheck ensurePayloadVersion(const QString& businessId) override;
    bool persist(const QString& businessId, const PosCatalogChange& change, QString* error) override;
    // One transaction: every write of `work` (each its own nested step) commits with it.
    bool atomically(const std::function<bool()>& work) override;
    // Opens the database file read-only on the worker (SQLite connections are never shared
    // between threads); WAL lets it read while the UI thread's connection writes.
    OffThreadLoad loadOffThread(const QString& businessId, size_t limit) override;

    // Called after each step of a merge; returning false abandons the merge (tests only).
    void setStepHookForTesting(std::function<bool(Step)> hook) { m_stepHook = std::move(hook); }

private:
    bool stepDone(Step step) const { return !m_stepHook || m_stepHook(step); }

    OfflineDb& m_db;
    std::function<bool(Step)> m_stepHook;
};
