#include "app/models/offline_order_util.h"

#include "framework/registry.h"
#include "framework/work_pool.h"

#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <mutex>

namespace pos_line_id {

QString canonicalId(const QString& lineId)
{
    const qsizetype cut = lineId.indexOf(QLatin1String("_opt_"));
    return cut < 0 ? lineId : lineId.left(cut);
}

QString baseProductId(const QString& lineId)
{
    if (lineId.contains(QLatin1String("_opt_")))
        return canonicalId(lineId);
    const qsizetype cut = lineId.indexOf(QLatin1Char('_'));
    return cut < 0 ? lineId : lineId.left(cut);
}

QStringView baseProductIdView(QStringView lineId)
{
    const qsizetype options = lineId.indexOf(QLatin1String("_opt_"));
    if (options >= 0)
        return lineId.left(options);
    const qsizetype cut = lineId.indexOf(QLatin1Char('_'));
    return cut < 0 ? lineId : lineId.left(cut);
}

} // namespace pos_line_id

struct PosCatalogueRow::Lazy {
    Catalogue catalogue; // holds `stored`
    const Product* stored = nullptr;
    size_t size = 0;
    bool eachVariant = false;
    // The ids of the variants' products ("<product id>_<variant id>"), when it lists each variant:
    // put together with the row, on the worker that groups the catalogue, so a tap compares them.
    std::vector<QString> variantIds;
    std::once_flag made;
    std::vector<Product> products;
};

PosCatalogueRow::PosCatalogueRow(std::vector<Product> products, bool isList, QString baseId)
    : isList(isList),
      baseId(std::move(baseId)),
      m_products(std::move(products))
{}

PosCatalogueRow::PosCatalogueRow(Catalogue catalogue, const Product& stored, QString baseId)
    : baseId(std::move(baseId)),
      m_lazy(std::make_shared<Lazy>())
{
    m_lazy->catalogue = std::move(catalogue);
    m_lazy->stored = &stored;
    m_lazy->size = Product::listingGroupSize(stored);
    m_lazy->eachVariant = Product::listsEachVariant(stored);
    if (m_lazy->eachVariant) {
        m_lazy->variantIds.reserve(m_lazy->size);
        for (const CombinedVariant& v : stored.variations.combinedVariants)
            if (v.isAvailable)
                m_lazy->variantIds.push_back(stored.id + QLatin1Char('_') + v.id);
    }
    isList = m_lazy->size > 1;
}

const std::vector<Product>& PosCatalogueRow::products() const
{
    if (!m_lazy)
        return m_products;
    Lazy& lazy = *m_lazy;
    std::call_once(lazy.made, [&lazy] {
        lazy.products = Product::listingGroupOf(*lazy.stored);
        for (Product& p : lazy.products)
            p.selectedQuantity.set(0);
    });
    return lazy.products;
}

bool PosCatalogueRow::anyProductId(const std::function<bool(QStringView)>& test) const
{
    if (!m_lazy) {
        return std::any_of(m_products.begin(), m_products.end(), [&test](const Product& p) { return test(p.id); });
    }
    if (!m_lazy->eachVariant)
        return test(m_lazy->stored->id);
    return std::any_of(m_lazy->variantIds.begin(), m_lazy->variantIds.end(), [&test](const QString& id) { return test(id); });
}

size_t PosCatalogueRow::size() const
{
    return m_lazy ? m_lazy->size : m_products.size();
}

QString PosCatalogueRow::frontId() const
{
    if (!m_lazy)
        return m_products.empty() ? QString() : m_products.front().id;
    const std::vector<Product::ListingEntry> all = entries();
    return all.empty() ? QString() : all.front().id;
}

std::vector<Product::ListingEntry> PosCatalogueRow::entries() const
{
    if (m_lazy)
        return Product::listingEntriesOf(*m_lazy->stored);
    std::vector<Product::ListingEntry> out;
    out.reserve(m_products.size());
    for (const Product& p : m_products)
        out.push_back({p.id, p.baseCatalogProductName, p.productName, p.code});
    return out;
}

namespace {

// Observers hear of every reset, also of a map that was empty already: a screen that rebuilds on
// the announcement must rebuild for the new sale either way.
template <typename Map>
void announceEmpty(Map& map)
{
    if (map.empty())
        map.refresh();
    else
        map.clear();
}

} // namespace

std::shared_ptr<OfflineOrderUtilTest> OfflineOrderUtilTest::getInstance()
{
    auto& registry = fw::Registry::instance();
    return registry.provide<OfflineOrderUtilTest>([] { return std::make_shared<OfflineOrderUtilTest>(); }, {.permanent = true});
}

OfflineOrderUtilTest::OfflineOrderUtilTest() : orderBeforeModification(Order::empty()), currentOrder(Order::empty()) {}

void OfflineOrderUtilTest::clear()
{
    resetState();
}

void OfflineOrderUtilTest::resetState()
{
    orderBeforeModification = Order::empty();
    currentOrder.set(Order::empty());
    // The previous sale's rows may hold the last references to a catalogue of tens of thousands
    // of products: freeing them here held the window up as the next sale opened, so they are let
    // go on a worker. Observers hear of the reset here all the same.
    if (catalogueBuckets.empty()) {
        catalogueBuckets.refresh();
    } else {
        (void)QtConcurrent::run(&fw::workPool(), fw::asWorker([gone = catalogueBuckets.exchange({})]() mutable {
            auto rows = std::move(gone);
            (void)rows;
        }));
    }
    for (const auto& [id, field] : quantityControllers)
        if (field)
            field->dispose();
    announceEmpty(quantityControllers);
    announceEmpty(selectedProducts);
    allowOnlyAdditionsInModification = false;
}

int64_t OfflineOrderUtilTest::quantityBeforeModification(const QString& lineId) const
{
    const QString canonical = pos_line_id::canonicalId(lineId);
    const Product* byCanonical = nullptr;
    for (const Product& p : orderBeforeModification.cart.productsList) {
        if (p.id == lineId)
            return p.selectedQuantity.value();
        if (!byCanonical && p.id == canonical)
            byCanonical = &p;
    }
    return byCanonical ? byCanonical->selectedQuantity.value() : 0;
}

bool OfflineOrderUtilTest::refusesQuantity(const QString& lineId, int64_t quantity) const
{
    return isModifyingOrder() && allowOnlyAdditionsInModification && quantity < quantityBeforeModification(lineId);
}
