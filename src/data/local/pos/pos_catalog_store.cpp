#include "data/local/pos/pos_catalog_store.h"

#include "framework/log.h"
#include "framework/registry.h"
#include "framework/work_pool.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QFuture>
#include <QtCore/QSet>

#include <qcoro/qcorofuture.h>

#include <algorithm>
#include <utility>

PosCatalogStore::PosCatalogStore(PosCatalogDiskChooser disk) : m_disk(std::move(disk)) {}

std::shared_ptr<PosCatalogStore> PosCatalogStore::instance()
{
    return fw::Registry::instance().require<PosCatalogStore>();
}

std::vector<Product>& PosCatalogStore::Catalogue::write()
{
    if (products.use_count() > 1)
        products = std::make_shared<std::vector<Product>>(*products);
    return *products;
}

namespace {

// Lets go of a whole catalogue's products and index on a worker. Both are made on a worker's heap
// when the catalogue is read from disk; freed on the UI thread, each of their blocks waited for
// that heap's lock while the workers of the moment allocated from it (one free held the UI thread
// 30 ms).
void releaseOnWorker(std::shared_ptr<std::vector<Product>> products, QHash<QString, size_t> index)
{
    if (!products && index.isEmpty())
        return;
    (void)QtConcurrent::run(&fw::workPool(), fw::asWorker([products = std::move(products), index = std::move(index)]() mutable {
        products.reset();
        index = {};
    }));
}

} // namespace

void PosCatalogStore::Catalogue::clearProducts()
{
    releaseOnWorker(std::exchange(products, std::make_shared<std::vector<Product>>()), std::exchange(index, {}));
}

// A product already held is replaced where it stands; a new one is added only below the cap, so
// a change to a held product is never lost to it.
void PosCatalogStore::put(Catalogue& catalogue, Product product)
{
    if (const auto at = catalogue.index.constFind(product.id); at != catalogue.index.cend()) {
        catalogue.write()[*at] = std::move(product);
        return;
    }
    if (catalogue.read().size() >= kMaxProducts)
        return;
    catalogue.index.insert(product.id, catalogue.read().size());
    catalogue.write().push_back(std::move(product));
}

void PosCatalogStore::remove(Catalogue& catalogue, const QSet<QString>& ids)
{
    if (ids.isEmpty())
        return;
    const auto held = [&ids](const Product& p) { return ids.contains(p.id); };
    if (std::none_of(catalogue.read().begin(), catalogue.read().end(), held))
        return;
    std::vector<Product>& products = catalogue.write();
    products.erase(std::remove_if(products.begin(), products.end(), held), products.end());
    catalogue.index.clear();
    for (size_t i = 0; i < products.size(); ++i)
        catalogue.index.insert(products[i].id, i);
}

const PosCatalogStore::Catalogue* PosCatalogStore::find(const QString& trimmedId) const
{
    const auto at = m_catalogues.find(trimmedId);
    return at == m_catalogues.end() ? nullptr : &at->second;
}

void PosCatalogStore::bind(const QString& businessId)
{
    const QString id = businessId.trimmed();
    if (id.isEmpty())
        return;
    m_bound = id;
    Catalogue& catalogue = m_catalogues[id];
    if (!catalogue.read().empty())
        return;
    fill(catalogue, m_disk()->load(id, kMaxProducts));
}

void PosCatalogStore::fill(Catalogue& catalogue, std::vector<Product> stored)
{
    if (catalogue.read().empty() && stored.size() <= kMaxProducts) {
        // The disk's products are taken whole (one product per id, as they are stored): moving
        // tens of thousands of them into a second array would hold both arrays at once.
        catalogue.index.reserve(qsizetype(stored.size()));
        bool whole = true;
        for (size_t i = 0; i < stored.size() && whole; ++i) {
            const QString& id = stored[i].id;
            whole = !id.isEmpty() && !catalogue.index.contains(id);
            if (whole)
                catalogue.index.insert(id, i);
        }
        if (whole) {
            catalogue.products = std::make_shared<std::vector<Product>>(std::move(stored));
            return;
        }
        catalogue.index.clear();
    }
    catalogue.write().reserve(std::min(stored.size(), kMaxProducts));
    for (Product& product : stored)
        if (!product.id.isEmpty())
            put(catalogue, std::move(product));
}

QCoro::Task<> PosCatalogStore::bindOffThread(std::shared_ptr<PosCatalogStore> store, QString businessId)
{
    const QString id = businessId.trimmed();
    if (id.isEmpty())
        co_return;
    if (const Catalogue* held = store->find(id); held && !held->read().empty()) {
        store->m_bound = id;
        co_return;
    }
    PosCatalogDisk::OffThreadLoad job = store->m_disk()->loadOffThread(id, kMaxProducts);
    if (!job) {
        store->bind(id);
        co_return;
    }
    // The worker builds a whole catalogue of its own (products and index); only moving it in
    // happens here.
    QFuture<std::optional<Catalogue>> reading =
        QtConcurrent::run(&fw::workPool(), fw::asWorker([job = std::move(job)]() -> std::optional<Catalogue> {
            try {
                std::optional<std::vector<Product>> stored = job();
                if (!stored)
                    return std::nullopt;
                Catalogue read;
                fill(read, std::move(*stored));
                return read;
            } catch (...) {
                return std::nullopt;
            }
        }));
    // Awaited as a plain future and then taken out: awaiting the typed future would keep a second
    // reference to the catalogue in the future, let go here whichever way the read goes.
    QFuture<void> finished(reading);
    co_await finished;
    std::optional<Catalogue> read = reading.takeResult();
    if (!read) {
        // The worker could not read the file: the UI thread reads it as it always did.
        store->bind(id);
        co_return;
    }
    store->m_bound = id;
    Catalogue& catalogue = store->m_catalogues[id];
    if (!catalogue.read().empty()) {
        releaseOnWorker(std::move(read->products), std::move(read->index));
        co_return;
    }
    catalogue.products = std::move(read->products);
    catalogue.index = std::move(read->index);
}

std::vector<Product> PosCatalogStore::all(const QString& businessId) const
{
    const Catalogue* catalogue = find(businessId.trimmed());
    if (!catalogue)
        return {};
    std::vector<Product> out;
    out.reserve(catalogue->read().size());
    for (const Product& p : catalogue->read())
        out.push_back(p.completed());
    return out;
}

PosCatalogSnapshot PosCatalogStore::snapshot(const QString& businessId) const
{
    const Catalogue* catalogue = find(businessId.trimmed());
    return catalogue ? PosCatalogSnapshot(catalogue->products) : std::make_shared<const std::vector<Product>>();
}

size_t PosCatalogStore::count(const QString& businessId) const
{
    const Catalogue* catalogue = find(businessId.trimmed());
    return catalogue ? catalogue->read().size() : 0;
}

bool PosCatalogStore::isEmpty() const
{
    return m_bound.isEmpty() || count(m_bound) == 0;
}

std::optional<Product> PosCatalogStore::byId(const QString& productId, const QString& businessId) const
{
    const QString business = businessId.isNull() ? m_bound : businessId.trimmed();
    if (business.isEmpty() || productId.trimmed().isEmpty())
        return std::nullopt;
    const Catalogue* catalogue = find(business);
    if (!catalogue)
        return std::nullopt;
    const auto at = catalogue->index.constFind(productId);
    if (at == catalogue->index.cend())
        return std::nullopt;
    return catalogue->read()[*at].completed();
}

std::vector<SubCategory> PosCatalogStore::subCategoriesFor(const QString& businessId) const
{
    const Catalogue* catalogue = find(businessId.trimmed());
    return catalogue ? catalogue->subCategories : std::vector<SubCategory>{};
}

QString PosCatalogStore::watermarkFor(const QString& businessId) const
{
    const QString id = businessId.trimmed();
    return id.isEmpty() ? QString() : m_disk()->watermark(id);
}

bool PosCatalogStore::setWatermarkFor(const QString& businessId, const QString& watermark)
{
    const QString id = businessId.trimmed();
    if (id.isEmpty())
        return true;
    QString error;
    if (m_disk()->setWatermark(id, watermark.trimmed(), &error))
        return true;
    qCDebug(lcStorage).noquote() << "PosCatalogStore: storing the watermark failed:" << error;
    return false;
}

void PosCatalogStore::ensurePayloadVersion(const QString& businessId)
{
    const QString id = businessId.trimmed();
    if (id.isEmpty())
        return;
    const auto check = m_disk()->ensurePayloadVersion(id);
    if (check == PosCatalogDisk::VersionCheck::Current)
        return;
    const auto at = m_catalogues.find(id);
    if (at == m_catalogues.end())
        return;
    at->second.clearProducts();
    if (check == PosCatalogDisk::VersionCheck::ProductsAndSubCategoriesDropped)
        at->second.subCategories.clear();
}

bool PosCatalogStore::mergeDelta(const QString& businessId, const QStringList& deletedIds, const std::vector<Product>& products,
                                 bool replaceAll, const std::vector<SubCategory>& subCategories, const QString& watermark)
{
    const QString id = businessId.trimmed();
    if (id.isEmpty())
        return true;
    Catalogue& catalogue = m_catalogues[id];
    if (replaceAll) {
        catalogue.clearProducts();
        catalogue.write().reserve(std::min(products.size(), kMaxProducts));
    }
    if (!subCategories.empty())
        catalogue.subCategories = subCategories;
    for (const Product& product : products)
        if (!product.id.isEmpty())
            put(catalogue, product);
    // Deletions come after the upserts: a product changed and deleted in one delta ends deleted.
    QSet<QString> deleted;
    QStringList deletedKeys;
    for (const QString& raw : deletedIds) {
        const QString trimmed = raw.trimmed();
        if (trimmed.isEmpty())
            continue;
        deleted.insert(trimmed);
        deletedKeys << trimmed;
    }
    remove(catalogue, deleted);

    PosCatalogChange change;
    change.replaceAll = replaceAll;
    change.products = &products;
    change.deletedIds = deletedKeys;
    change.merged = &catalogue.read();
    const QString mark = watermark.trimmed();
    QString error;
    // The watermark moves only with the change it covers: if either is not stored, neither is,
    // and the next sync asks for the same changes again.
    const std::shared_ptr<PosCatalogDisk> disk = m_disk();
    const bool stored = disk->atomically([&] {
        if (!disk->persist(id, change, &error))
            return false;
        if (mark.isEmpty() || setWatermarkFor(id, mark))
            return true;
        error = QStringLiteral("the watermark of %1 was not stored").arg(id);
        return false;
    });
    if (stored)
        return true;
    qCDebug(lcStorage).noquote() << "PosCatalogStore: persist delta failed:" << error;
    return false;
}
