/*
 * Merges chosen products into lines and indexes the catalogue they are picked from. Each line is
 * stored in selectedItems under a key built from its product, variant and options, while
 * selectedKeys holds the order of the result, so the two must change together; addToLine and
 * applyConfiguration see to that. The catalogue keeps positions into a single product list, which
 * build refills as a whole and filter reads.
 */
#include "app/modules/product_editor/shared/controllers/fixed_items_selection.h"

#include "app/base/json/json_map.h"
#include "app/base/json/json_read.h"

#include <boost/json.hpp>

#include <algorithm>

namespace {

Product copyOf(const Product& p)
{
    jsonio::ReadStatus status;
    return Product::fromMap(p.toMap(), status);
}

QString base36(uint64_t value)
{
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    QString out;
    do {
        out.prepend(QChar::fromLatin1(digits[value % 36]));
        value /= 36;
    } while (value);
    return out;
}

uint64_t fnv1a64(const std::string& text)
{
    uint64_t h = 14695981039346656037ULL;
    // Reading the bytes as unsigned keeps UTF-8 values above 127 from being sign-extended into the
    // hash.
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    return h;
}

} // namespace

// A line with a variant keeps its quantity on the first variant and not on the product, so
// setItemQuantity has to choose the place by the same test.
int64_t FixedItemsSelection::getItemQuantity(const Product& line)
{
    const auto& variants = line.variations.combinedVariants;
    return variants.empty() ? line.selectedQuantity.value() : variants.front().selectedQuantity.value();
}

void FixedItemsSelection::setItemQuantity(Product& line, int64_t quantity)
{
    auto& variants = line.variations.combinedVariants;
    if (variants.empty())
        line.selectedQuantity.set(quantity);
    else
        variants.front().selectedQuantity.set(quantity);
}

QString FixedItemsSelection::variantKeySuffix(const Product& line, const CombinedVariant& variant) const
{
    if (!variant.id.trimmed().isEmpty())
        return variant.id.trimmed();
    // A configured line holds only its chosen variant, so the position is looked up in the
    // catalogue's product when that is known.
    const auto it = productsById.constFind(line.id);
    const Product& source = it == productsById.cend() ? line : *it;
    const QString title = variant.combinedTitle.trimmed();
    const auto& variants = source.variations.combinedVariants;
    for (size_t i = 0; i < variants.size(); ++i)
        if (variants[i].combinedTitle.trimmed() == title && variants[i].price == variant.price)
            return QStringLiteral("i") + QString::number(i);
    // Reached when no variant of the source has this title and price. At a price of 250 an
    // untitled variant gives p250, and a titled one gives its title's hash followed by _p250.
    if (title.isEmpty())
        return QStringLiteral("p") + QString::number(variant.price);
    return QStringLiteral("t_") + QString::number(fnv1a64(title.toStdString())) + QStringLiteral("_p")
        + QString::number(variant.price);
}

QString FixedItemsSelection::buildOptionsHash(const std::vector<OptionGroup>& groups)
{
    struct Entry {
        std::string group, option;
        int64_t quantity;
    };
    std::vector<Entry> entries;
    for (const OptionGroup& g : groups)
        for (const OptionItem& o : g.options)
            if (o.isSelected)
                entries.push_back({g.id.toStdString(), o.id.toStdString(), o.quantity});
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return std::tie(a.group, a.option) < std::tie(b.group, b.option); });
    // JSON keeps the ids apart, so group a with option bc and group ab with option c give
    // different text to hash.
    boost::json::array list;
    for (const Entry& e : entries)
        list.push_back(boost::json::object{{"groupId", e.group}, {"optionId", e.option}, {"quantity", e.quantity}});
    QString hash = base36(fnv1a64(boost::json::serialize(list)));
    if (hash.size() > 8)
        return hash.left(8);
    // Padding goes at the end: 1z becomes 1z000000.
    return hash.leftJustified(8, QLatin1Char('0'));
}

// Product p1 with variant id v2 and chosen options gives p1_v2_opt_ and eight characters. A plain
// product's key is its bare id, which incrementSimpleItem relies on for its lookup.
QString FixedItemsSelection::buildCartItemKey(const Product& line) const
{
    QString key = line.id;
    if (!line.variations.combinedVariants.empty())
        key += QStringLiteral("_") + variantKeySuffix(line, line.variations.combinedVariants.front());
    if (!line.selectedOptionGroups.empty())
        key += QStringLiteral("_opt_") + buildOptionsHash(line.selectedOptionGroups);
    return key;
}

void FixedItemsSelection::addToLine(const QString& key, Product line, int position)
{
    const auto it = selectedItems.find(key);
    if (it != selectedItems.end()) {
        // Only the quantity is taken from the new line: 2 and 3 make 5, while the stored record
        // and its place in the order stay as they are.
        setItemQuantity(*it, getItemQuantity(*it) + getItemQuantity(line));
        return;
    }
    selectedItems.insert(key, std::move(line));
    selectedKeys.insert(std::clamp<int>(position < 0 ? int(selectedKeys.size()) : position, 0, int(selectedKeys.size())), key);
}

void FixedItemsSelection::restorePreviousSelection(const std::vector<Product>& previous)
{
    selectedItems.clear();
    selectedKeys.clear();
    for (const Product& entry : previous) {
        Product line = copyOf(entry);
        if (line.id.isEmpty())
            continue;
        if (getItemQuantity(line) < 1)
            setItemQuantity(line, 1);
        // The key has to be built before the line is moved away.
        const QString key = buildCartItemKey(line);
        addToLine(key, std::move(line), -1);
    }
}

void FixedItemsSelection::incrementSimpleItem(const Product& product)
{
    const auto it = selectedItems.find(product.id);
    if (it != selectedItems.end()) {
        setItemQuantity(*it, getItemQuantity(*it) + 1);
        return;
    }
    Product line = copyOf(product);
    line.selectedOptionGroups.clear();
    line.variations.combinedVariants.clear();
    // Set after the variants are cleared; earlier, the 1 would land on the first variant and be
    // lost with it.
    setItemQuantity(line, 1);
    addToLine(product.id, std::move(line), -1);
}

void FixedItemsSelection::applyConfiguration(Product configured, const QString& editingKey)
{
    const QString key = buildCartItemKey(configured);
    int position = -1;
    if (!editingKey.isEmpty() && selectedItems.contains(editingKey)) {
        position = int(selectedKeys.indexOf(editingKey));
        // The old line goes before the new one is added, so an edit from 2 to 3 under an unchanged
        // key gives 3 and not 5. The remembered position puts the line back in its place, unless
        // it merges into another one.
        selectedItems.remove(editingKey);
        selectedKeys.removeAll(editingKey);
    }
    addToLine(key, std::move(configured), position);
}

std::vector<Product> FixedItemsSelection::selectionResult() const
{
    std::vector<Product> out;
    for (const QString& key : selectedKeys) {
        const auto it = selectedItems.constFind(key);
        if (it != selectedItems.cend() && getItemQuantity(*it) > 0)
            out.push_back(copyOf(*it));
    }
    return out;
}

void FixedItemsCatalogue::build(std::vector<Product> products)
{
    m_products = std::move(products);
    m_lowerNames.clear();
    m_lowerNames.reserve(m_products.size());
    m_byTab.clear();
    m_byId.clear();
    m_categories.clear();
    QHash<QString, size_t> categoryAt;
    for (size_t i = 0; i < m_products.size(); ++i) {
        const Product& p = m_products[i];
        m_lowerNames.push_back(p.productName.toLower());
        m_byTab[p.subCategory.id].push_back(int(i));
        m_byTab[kAll].push_back(int(i));
        // For a repeated product id the later record wins here, while both stay listed in their
        // tabs.
        m_byId.insert(p.id, p);
        // A product without a sub-category adds no category, but is already listed under kAll.
        if (p.subCategory.id.isEmpty())
            continue;
        // A later product of the same sub-category brings its newer record.
        const auto at = categoryAt.constFind(p.subCategory.id);
        if (at == categoryAt.cend()) {
            categoryAt.insert(p.subCategory.id, m_categories.size());
            m_categories.push_back(p.subCategory);
        } else {
            m_categories[*at] = p.subCategory;
        }
    }
}

// The pointers lead into m_products, so they hold only until the next build. Results keep the
// catalogue's order.
std::vector<const Product*> FixedItemsCatalogue::filter(const QString& tabId, const QString& query) const
{
    std::vector<const Product*> out;
    const auto tab = m_byTab.constFind(tabId);
    if (tab == m_byTab.cend())
        return out;
    const QString wanted = query.toLower();
    const bool all = query.trimmed().isEmpty();
    out.reserve(all ? tab->size() : 64);
    for (int i : *tab)
        if (all || m_lowerNames[size_t(i)].contains(wanted))
            out.push_back(&m_products[size_t(i)]);
    return out;
}
