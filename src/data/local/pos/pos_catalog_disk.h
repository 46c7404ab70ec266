// Where the point-of-sale catalogue of each business is kept between runs: the local database
// when it is open, otherwise the key-value box (provided by the core layer, which owns the box
// and the session). The store asks for the one to use before every access, because the database
// may be unavailable for the whole run.
#pragma once

#include "app/models/product.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// One merge as it is written: the stored catalogue either takes all of it or none of it. The
// store moves the watermark in the same atomically() step, so a crash never leaves a cleared
// catalogue under a valid watermark.
struct PosCatalogChange {
    bool replaceAll = false;
    const std::vector<Product>* products = nullptr; // the delta's products, every one written
    QStringList deletedIds;                         // trimmed, not blank
    const std::vector<Product>* merged = nullptr;   // the business's whole catalogue after the merge
};

class PosCatalogDisk {
public:
    enum class VersionCheck { Current, ProductsDropped, ProductsAndSubCategoriesDropped };

    virtual ~PosCatalogDisk() = default;

    // The stored products of the business in storage order (up to `limit`).
    virtual std::vector<Product> load(const QString& businessId, size_t limit) = 0;
    virtual QString watermark(const QString& businessId) = 0;
    virtual bool setWatermark(const QString& businessId, const QString& watermark, QString* error) = 0;
    // Drops a stored catalogue written under an older payload version (or with no sync state),
    // and records the current version; says what the store must drop from memory too.
    virtual VersionCheck ensurePayloadVersion(const QString& businessId) = 0;
    virtual bool persist(const QString& businessId, const PosCatalogChange& change, QString* error) = 0;
    // Runs `work` (writes of this disk) so that all of them land or none does; true when they
    // landed. A disk whose writes of one turn land together anyway just runs it.
    virtual bool atomically(const std::function<bool()>& work) { return work(); }

    // The same read as load(), as a job a worker thread may run with a connection of its own
    // (nothing of this disk is touched by it). Empty when this disk is read on the UI thread
    // only; the job gives nothing when it could not read, and load() is then asked instead.
    using OffThreadLoad = std::function<std::optional<std::vector<Product>>()>;
    virtual OffThreadLoad loadOffThread(const QString& businessId, size_t limit)
    {
        (void)businessId;
        (void)limit;
        return {};
    }
};

// The disk to use now; never null.
using PosCatalogDiskChooser = std::function<std::shared_ptr<PosCatalogDisk>()>;
