// PosCatalogStore: the point-of-sale catalogue of each business in memory for the whole run,
// warmed from disk once and kept in step with the back end by merged deltas, with each
// business's watermark and payload version on disk.
//
// Everything runs on the UI thread and is synchronous: a merge changes memory in one step, so a
// reader sees the old or the new catalogue of a business, never half of a merge. The one
// exception is the first read of a large stored catalogue (bindOffThread): its read and decode
// run on a worker, and the whole catalogue lands in memory in one step when it is back.
#pragma once

#include "app/models/category.h"
#include "app/models/product.h"
#include "data/local/pos/pos_catalog_disk.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

// A business's products as they stood at one moment, shared rather than copied: a screen of
// tens of thousands of products holds one while the store moves on.
using PosCatalogSnapshot = std::shared_ptr<const std::vector<Product>>;

class PosCatalogStore {
public:
    static constexpr size_t kMaxProducts = 200000;
    static constexpr int64_t kPayloadVersion = 5;

    explicit PosCatalogStore(PosCatalogDiskChooser disk);

    // The one store of the run (the registry's; made on first use with the program's disks).
    static std::shared_ptr<PosCatalogStore> instance();

    // Makes the trimmed business the bound one and warms its catalogue from disk while it holds
    // nothing in memory. A blank id does nothing.
    void bind(const QString& businessId);
    const QString& boundBusinessId() const { return m_bound; }
    // The same as bind(), with the disk's read and decode on a worker thread when the disk can be
    // read there: the caller's thread keeps painting meanwhile. Nothing changes until the read is
    // back; a catalogue a merge filled in the meantime is newer and is kept.
    static QCoro::Task<> bindOffThread(std::shared_ptr<PosCatalogStore> store, QString businessId);

    // The business's products in the order they were first added (a copy, each whole).
    std::vector<Product> all(const QString& businessId) const;
    // The same products without a copy: later changes of the store do not reach it. A product
    // warmed from the database is in its listing form (Product::isListingForm) until it is
    // completed; a product merged since is whole.
    PosCatalogSnapshot snapshot(const QString& businessId) const;
    size_t count(const QString& businessId) const;
    bool isEmpty() const;
    bool isNotEmpty() const { return !isEmpty(); }
    // The product of the business (the bound one when no business is given), whole.
    std::optional<Product> byId(const QString& productId, const QString& businessId = {}) const;
    std::vector<SubCategory> subCategoriesFor(const QString& businessId) const;

    QString watermarkFor(const QString& businessId) const;
    bool setWatermarkFor(const QString& businessId, const QString& watermark);
    void ensurePayloadVersion(const QString& businessId);

    // Merges one delta into memory, then writes it to disk with its watermark as one change.
    // When the write fails the memory keeps the merge and the watermark stays where it was, so
    // the next sync asks for the same changes again; false then.
    bool mergeDelta(const QString& businessId, const QStringList& deletedIds, const std::vector<Product>& products,
                    bool replaceAll, const std::vector<SubCategory>& subCategories, const QString& watermark);

private:
    struct Catalogue {
        // Shared with the snapshots handed out; a change made while one is held goes to a copy.
        std::shared_ptr<std::vector<Product>> products = std::make_shared<std::vector<Product>>();
        QHash<QString, size_t> index; // product id -> position in products
        std::vector<SubCategory> subCategories;

        const std::vector<Product>& read() const { return *products; }
        std::vector<Product>& write();
        void clearProducts();
    };
    static void put(Catalogue& catalogue, Product product);
    static void fill(Catalogue& catalogue, std::vector<Product> stored);
    static void remove(Catalogue& catalogue, const QSet<QString>& ids);
    const Catalogue* find(const QString& trimmedId) const;

    PosCatalogDiskChooser m_disk;
    std::map<QString, Catalogue> m_catalogues;
    QString m_bound;
};
