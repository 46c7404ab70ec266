// Catalogue rules of products: sellable now, splitting products into one product per variant
// and folding them back, point-of-sale pills and labels, discounts.
#include "app/models/inventory.h"
#include "app/models/product.h"
#include "app/models/product_sellable.h"

#include "app/base/json/json_read.h"
#include "framework/clock.h"

#include <QtCore/QHash>

#include <algorithm>

namespace {

// These type codes choose the branch in most rules below: G and CP may be split by variant, RM is
// one entry and may be barred from sale. A product of another type yields an empty group when
// split.
const QString kG = QStringLiteral("G");
const QString kRM = QStringLiteral("RM");
const QString kCP = QStringLiteral("CP");

// The order of the tests sets the boundary: a stock equal to the alert counts as low. With alert
// 5, stock 6 gives "Stock: 6", 5 gives "Low: 5" and 0 gives "Out of stock". A negative alert means
// none is set, so 5 then reads "Stock: 5".
QString stockLabel(int64_t stock, int64_t lowAlert)
{
    if (stock < 1)
        return QStringLiteral("Out of stock");
    if (lowAlert < 0 || lowAlert < stock)
        return QStringLiteral("Stock: ") + QString::number(stock);
    return QStringLiteral("Low: ") + QString::number(stock);
}

// Must keep the same boundary as the "Low" branch of stockLabel, or the pill's state and its text
// would disagree. An alert of 0 never marks anything low, because a positive stock is already
// above it.
bool isLowStock(int64_t stock, int64_t lowAlert)
{
    return stock > 0 && lowAlert >= 0 && !(lowAlert < stock);
}

// The variant product of `v` with its parent-info copy as its only variant and its own stock.
Product variantProduct(const CombinedVariant& v, const Product& parent)
{
    Product vp = v.convertVariantToProduct(parent);
    // The variant list copied from the parent is dropped, so the product describes one variant.
    // The single entry put back carries the parent's name, price and codes, which
    // revertAllVarientsWithItsParentProduct reads to rebuild the parent.
    vp.variations.combinedVariants.clear();
    vp.variations.combinedVariants.push_back(addProductInfoWithVariant(v, parent));
    vp.stock = v.stock;
    return vp;
}

// The index stores positions rather than iterators, because adding a group can move the existing
// ones. For the same reason the returned iterator must be used before the next call that may add a
// group.
Product::ProductGroups::iterator groupFor(Product::ProductGroups& groups, QHash<QString, size_t>& index, const QString& id)
{
    if (auto it = index.find(id); it != index.end())
        return groups.begin() + static_cast<ptrdiff_t>(*it);
    index.insert(id, groups.size());
    groups.push_back({id, {}});
    return std::prev(groups.end());
}

} // namespace

// Gives the variant the parent's identity: id, titles, price, quantity and codes are overwritten,
// while fields not assigned here, such as stock and isAvailable, stay the variant's own. It is the
// counterpart of convertVariantToProduct, which puts the variant's values into the product.
CombinedVariant addProductInfoWithVariant(const CombinedVariant& variant, const Product& parent)
{
    CombinedVariant copy = variant; // a plain copy holds its own quantity and flag
    copy.id = parent.id;
    copy.createdDate = parent.createdDate;
    copy.combinedTitle = parent.productName;
    copy.displayName = parent.displayName;
    copy.description = parent.description;
    copy.price = parent.sellingPrice;
    copy.selectedQuantity = ObservableField<int64_t>(parent.selectedQuantity.value());
    copy.productCode = parent.code;
    copy.barCode = parent.barCode;
    return copy;
}

// Starts from the completed parent and overwrites what the variant defines, so fields left alone,
// such as productType and status, remain the parent's. The parent's name moves to
// baseCatalogProductName because productName now holds the variant's title.
Product CombinedVariant::convertVariantToProduct(const Product& parent) const
{
    Product p = parent.completed(); // a variant's product is sold: every field of its parent
    // Parent "12" and variant "7" give "12_7". Folding back cuts at the first underscore, so the
    // parent id is recovered whole only when it holds no underscore itself.
    p.id = parent.id + QLatin1Char('_') + id;
    p.createdDate = createdDate;
    p.expiryDate = expiryDate;
    p.baseCatalogProductName = parent.productName;
    p.productName = combinedTitle;
    p.displayName = displayName;
    p.description = description;
    p.sellingPrice = price;
    p.originalPrice = originalPrice;
    p.selectedQuantity = ObservableField<int64_t>(selectedQuantity.value());
    p.code = productCode;
    p.barCode = barCode;
    p.batchNumber = batchNumber;
    p.shelfNumber = shelfNumber;
    p.stock = stock;
    return p;
}

// ---- sellable now ----------------------------------------------------------------------------

bool Product::isTimeDealVisibleNow(const QTimeZone& zone) const
{
    if (!isTimeDealProduct)
        return true;
    // A time deal without a schedule is hidden rather than shown permanently.
    if (!timeDealSchedule)
        return false;
    return TimeDealScheduleValidator::isScheduleActive(*timeDealSchedule, fw::Clock::instance().now(), zone);
}

// Both conditions must hold: an active schedule doesn't override a product switched off by
// isCurrentlyAvailable.
bool Product::isSellableInCatalogNow(const QTimeZone& zone) const
{
    return isCurrentlyAvailable && isTimeDealVisibleNow(zone);
}

// Applies the rule of isSellableInCatalogNow to a moment chosen by the caller instead of the
// clock's. A change to the rule has to be made in both places.
bool product_rules::sellableInCatalogAt(const Product& product, const QDateTime& moment, const QTimeZone& zone)
{
    if (!product.isCurrentlyAvailable)
        return false;
    if (!product.isTimeDealProduct)
        return true;
    return product.timeDealSchedule && TimeDealScheduleValidator::isScheduleActive(*product.timeDealSchedule, moment, zone);
}

// Raw items need sellRawProductAsIndividual; other types pass. entersListingGroups applies the
// same condition, so the two must change together.
bool Product::isPosSellableCatalogProduct(const Product& p)
{
    return p.productType == kRM ? p.sellRawProductAsIndividual : true;
}

// Surrounding spaces are ignored, and the word matches in any letter case: " Active " and "01" are
// active, while "1" and an empty status are not.
bool Product::isStoredStatusActive(const QString& status)
{
    const QString t = status.trimmed();
    return t == QLatin1String("01") || t.toLower() == QLatin1String("active");
}

namespace {

// The positions of a product's available variants, cheapest first, equal prices by title.
std::vector<size_t> availableVariantOrder(const Product& product)
{
    const std::vector<CombinedVariant>& variants = product.variations.combinedVariants;
    // Positions are sorted instead of variants, so callers that need just a few fields don't pay
    // for copying whole variants.
    std::vector<size_t> order;
    order.reserve(variants.size());
    for (size_t i = 0; i < variants.size(); ++i)
        if (variants[i].isAvailable)
            order.push_back(i);
    // Variants equal in both price and title keep their stored order because the sort is stable.
    // Titles compare by character code, not by locale, so "Z" comes before "a".
    std::stable_sort(order.begin(), order.end(), [&variants](size_t a, size_t b) {
        if (variants[a].price != variants[b].price)
            return variants[a].price < variants[b].price;
        return variants[a].combinedTitle < variants[b].combinedTitle;
    });
    return order;
}

// Types that are listed as one entry when they aren't split by variant. listingGroupOf,
// listingEntriesOf and listingGroupSize share this test so that their results agree.
bool listsItself(const Product& product)
{
    return product.productType == kCP || product.productType == kG || product.productType == kRM;
}

} // namespace

std::vector<CombinedVariant> Product::availableCombinedVariantsSortedByPrice() const
{
    std::vector<CombinedVariant> out;
    for (size_t i : availableVariantOrder(*this))
        out.push_back(CombinedVariant::copy(variations.combinedVariants[i]));
    return out;
}

// ---- splitting -------------------------------------------------------------------------------

namespace {

const Product& productAt(const Product& p)
{
    return p;
}

// Together with the overload above, this lets one template walk lists of products and lists of
// pointers. The pointers must not be null.
const Product& productAt(const Product* p)
{
    return *p;
}

// Groups follow the order in which ids first appear. A repeated id keeps its first position but
// takes the content of its last accepted entry; an entry that is filtered out leaves an earlier
// group untouched. A product that passes the filter but has no available variant still gets a
// group, which is empty.
template <typename Products>
Product::ProductGroups splitIntoGroups(const Products& products, bool activeOnly)
{
    Product::ProductGroups groups;
    QHash<QString, size_t> index;
    // A menu or a catalogue has one group per product or nearly: no growing step by step.
    groups.reserve(products.size());
    index.reserve(qsizetype(products.size()));
    for (const auto& entry : products) {
        const Product& input = productAt(entry);
        if (!Product::entersListingGroups(input, activeOnly))
            continue;
        // An earlier entry of the same id is replaced.
        groupFor(groups, index, input.id)->second = Product::listingGroupOf(input);
    }
    return groups;
}

} // namespace

Product::ProductGroups Product::splitAllVariantsIntoListPutIntoMap(const std::vector<Product>& products, bool activeOnly)
{
    return splitIntoGroups(products, activeOnly);
}

Product::ProductGroups Product::splitAllVariantsIntoListPutIntoMap(const std::vector<const Product*>& products, bool activeOnly)
{
    return splitIntoGroups(products, activeOnly);
}

bool Product::entersListingGroups(const Product& stored, bool activeOnly)
{
    // The status matters only when activeOnly is set; the raw item condition below applies either
    // way.
    if (activeOnly && !isStoredStatusActive(stored.status))
        return false;
    return !(stored.productType == kRM && !stored.sellRawProductAsIndividual);
}

// Builds full products, in the order of availableVariantOrder. listingEntriesOf and
// listingGroupSize answer for the same list without building it, so a change in which products are
// listed, or in what order, must reach all three.
std::vector<Product> Product::listingGroupOf(const Product& stored)
{
    // The group's products are the ones a cashier opens and sells: made from the whole product.
    if (stored.isListingForm())
        return listingGroupOf(stored.completed());
    std::vector<Product> group;
    // A product whose variants are all unavailable gives an empty group: it doesn't fall back to
    // listing itself.
    if (Product::listsEachVariant(stored)) {
        const std::vector<size_t> order = availableVariantOrder(stored);
        group.reserve(order.size());
        for (size_t i : order)
            group.push_back(variantProduct(stored.variations.combinedVariants[i], stored));
    } else if (listsItself(stored)) {
        group.push_back(stored);
    }
    return group;
}

// The fields convertVariantToProduct gives a variant's product, read from the variant directly.
std::vector<Product::ListingEntry> Product::listingEntriesOf(const Product& stored)
{
    std::vector<ListingEntry> entries;
    if (Product::listsEachVariant(stored)) {
        const std::vector<size_t> order = availableVariantOrder(stored);
        entries.reserve(order.size());
        for (size_t i : order) {
            const CombinedVariant& v = stored.variations.combinedVariants[i];
            // The second field is the parent's name and the third the variant's title, matching
            // baseCatalogProductName and productName of a split product. The branch below
            // therefore reads those two fields directly. The id must be joined exactly as in
            // convertVariantToProduct.
            entries.push_back({stored.id + QLatin1Char('_') + v.id, stored.productName, v.combinedTitle, v.productCode});
        }
    } else if (listsItself(stored)) {
        entries.push_back({stored.id, stored.baseCatalogProductName, stored.productName, stored.code});
    }
    return entries;
}

// An RM product isn't split even if it has variations; it is listed once as itself.
bool Product::listsEachVariant(const Product& stored)
{
    return (stored.productType == kCP || stored.productType == kG) && stored.hasCatalogVariations();
}

// Counts without copying or sorting. Three variants of which one is unavailable give 2, and all
// unavailable give 0, the same as the size of listingGroupOf's result.
size_t Product::listingGroupSize(const Product& stored)
{
    if (Product::listsEachVariant(stored))
        return size_t(std::count_if(stored.variations.combinedVariants.begin(), stored.variations.combinedVariants.end(),
                                    [](const CombinedVariant& v) { return v.isAvailable; }));
    return listsItself(stored) ? 1 : 0;
}

// Produces a flat list with the available variants in stored order, not by price. Unlike the
// listing groups, it takes raw items regardless of sellRawProductAsIndividual and does not look at
// the status.
std::vector<Product> Product::splitAllVarientsAsIndividualProduct(const std::vector<Product>& products, bool excludeComposite,
                                                                  const InventoryInfo& inventory)
{
    // An inventory entry wins even when its quantity is 0; the product's or variant's own stock is
    // used only when the id has no entry.
    auto stockOf = [&](const QString& id, int64_t own) {
        const InventoryInfoData* d = inventory.find(id);
        return d ? d->totalQuantity : own;
    };
    std::vector<Product> out;
    for (const Product& input : products) {
        Product p = input.clone();
        // With excludeComposite set, a CP product matches neither branch, so it is left out
        // together with its variants.
        const bool general = p.productType == kG || (p.productType == kCP && !excludeComposite);
        if (general) {
            if (p.hasCatalogVariations()) {
                for (const CombinedVariant& v : p.variations.combinedVariants) {
                    if (!v.isAvailable)
                        continue;
                    Product vp = variantProduct(v, p);
                    // The lookup needs the joined id, such as "12_7", so it can happen only after
                    // the variant has become a product. It replaces the stock that variantProduct
                    // copied from the variant.
                    vp.stock = stockOf(vp.id, v.stock);
                    out.push_back(std::move(vp));
                }
            } else {
                p.stock = stockOf(p.id, p.stock);
                out.push_back(std::move(p));
            }
        } else if (p.productType == kRM) {
            p.stock = stockOf(p.id, p.stock);
            out.push_back(std::move(p));
        }
    }
    return out;
}

// Here the split products keep the parent's id, name and price, and differ only in the one variant
// they hold. Unavailable variants are included, and a repeated product id adds to its group
// instead of replacing it.
Product::ProductGroups Product::splitAllVarientsToSingleProductAndReturnMap(const std::vector<Product>& products)
{
    ProductGroups groups;
    QHash<QString, size_t> index;
    for (const Product& input : products) {
        Product p = input.clone();
        // The group is created before the type is examined, so a product of another type appears
        // with an empty group. The iterator stays usable through the loop below because no group
        // is added until the next product.
        auto group = groupFor(groups, index, p.id);
        if ((p.productType == kG || p.productType == kCP) && p.hasCatalogVariations()) {
            for (const CombinedVariant& v : p.variations.combinedVariants) {
                Product copy = p.clone();
                jsonio::ReadStatus status;
                copy.variations.combinedVariants.clear();
                copy.variations.combinedVariants.push_back(CombinedVariant::fromMap(v.toMap(), status));
                group->second.push_back(std::move(copy));
            }
        } else if (p.productType == kG || p.productType == kCP || p.productType == kRM) {
            group->second.push_back(p.clone());
        }
    }
    return groups;
}

// Undoes variantProduct by swapping values back: the split product's own fields become the
// variant, and its single variant entry supplies the parent's fields. For example, "12_7" and
// "12_8" become one product "12" with variants "7" and "8". Products are returned in order of
// first appearance.
std::vector<Product> Product::revertAllVarientsWithItsParentProduct(const std::vector<Product>& products)
{
    std::vector<Product> parents;
    QHash<QString, size_t> index;
    for (const Product& input : products) {
        Product l = input.clone();
        // Both signs are needed: an id with an underscore but no variations has no stored parent
        // data to restore, so it is treated as an ordinary product.
        if (l.id.contains(QLatin1Char('_')) && l.hasCatalogVariations()) {
            // A reference into l, so l must stay unmoved and unchanged until both the parent and
            // the variant have been built from it.
            const CombinedVariant& c = l.variations.combinedVariants.front();
            const qsizetype first = l.id.indexOf(QLatin1Char('_'));
            const QString parentId = l.id.left(first);
            // The variant id is everything after the first "_": a variant id holding "_" itself
            // would otherwise come back cut, and the stock would be booked to a variant that does
            // not exist.
            const QString variantId = l.id.mid(first + 1);

            // The parent is a separate clone because the variant is filled afterwards from l's
            // fields, which must still hold the variant's values at that point.
            Product parent = l.clone();
            parent.id = parentId;
            parent.createdDate = c.createdDate;
            parent.expiryDate = c.expiryDate;
            parent.productName = c.combinedTitle;
            parent.sellingPrice = c.price;
            parent.originalPrice = c.originalPrice;
            parent.description = c.description;
            // Selected quantities aren't carried back: the parent and the variant both restart at
            // 0, and the variant's promo flag restarts at false.
            parent.selectedQuantity = ObservableField<int64_t>(0);
            parent.code = c.productCode;
            parent.barCode = c.barCode;
            parent.shelfNumber = c.shelfNumber;
            parent.batchNumber = c.batchNumber;

            jsonio::ReadStatus status;
            CombinedVariant variant = CombinedVariant::fromMap(c.toMap(), status);
            variant.id = variantId;
            variant.createdDate = l.createdDate;
            variant.expiryDate = l.expiryDate;
            variant.combinedTitle = l.productName;
            variant.price = l.sellingPrice;
            variant.description = l.description;
            variant.selectedQuantity = ObservableField<int64_t>(0);
            variant.productCode = l.code;
            variant.barCode = l.barCode;
            variant.shelfNumber = l.shelfNumber;
            variant.batchNumber = l.batchNumber;
            variant.discountAppliedUsingPromo = ObservableField<bool>(false);

            // The first split product seen for a parent defines its fields; later ones contribute
            // just their variant.
            if (auto it = index.find(parentId); it != index.end()) {
                parents[*it].variations.combinedVariants.push_back(std::move(variant));
            } else {
                // Removes the entry that held the parent's own data, which would otherwise remain
                // as a false variant next to the real ones.
                parent.variations.combinedVariants.clear();
                parent.variations.combinedVariants.push_back(std::move(variant));
                // The size before the push is the position the new parent will take, so the index
                // must be written first.
                index.insert(parentId, parents.size());
                parents.push_back(std::move(parent));
            }
            continue;
        }
        // For a repeated id the last product wins but stays at the position of the first.
        if (auto it = index.find(l.id); it != index.end()) {
            parents[*it] = std::move(l);
        } else {
            index.insert(l.id, parents.size());
            parents.push_back(std::move(l));
        }
    }
    return parents;
}

// ---- stock pills -----------------------------------------------------------------------------

bool Product::posShowsStockPill(const PosCatalogView& pos) const
{
    if (!pos.stockEnforced)
        return false;
    return productType != kCP && fixedItems.empty() && (productType == kG || productType == kRM);
}

// No value means that no pill is drawn, which differs from a pill reading "Out of stock".
std::optional<QString> Product::posStockPillLabel(const PosCatalogView& pos) const
{
    if (!posShowsStockPill(pos))
        return std::nullopt;
    return stockLabel(stock, lowInventoryAlert);
}

bool Product::posStockPillIsOutForListingItem(const Product& item, const PosCatalogView& pos)
{
    return item.posShowsStockPill(pos) && item.stock < 1;
}

// A group is out only if at least one of its products shows a pill and none of those has stock.
// Products without a pill are ignored, so an empty group, or one with no pills, is not out.
bool Product::posStockPillIsOutForListingItem(const std::vector<Product>& item, const PosCatalogView& pos)
{
    bool any = false;
    for (const Product& p : item) {
        if (!p.posShowsStockPill(pos))
            continue;
        any = true;
        if (p.stock >= 1)
            return false;
    }
    return any;
}

bool Product::posStockPillIsLowForListingItem(const Product& item, const PosCatalogView&)
{
    return isLowStock(item.stock, item.lowInventoryAlert);
}

// One low product is enough, each measured against its own alert. Stocks 0 and 3 with alert 5 make
// the group low but not out.
bool Product::posStockPillIsLowForListingItem(const std::vector<Product>& item, const PosCatalogView& pos)
{
    return std::any_of(item.begin(), item.end(),
                       [&](const Product& p) { return p.posShowsStockPill(pos) && isLowStock(p.stock, p.lowInventoryAlert); });
}

std::optional<QString> Product::posStockPillLabelForListingItem(const Product& item, const PosCatalogView& pos)
{
    return item.posStockPillLabel(pos);
}

// Summarises the products that show a pill. Stocks 0 and 8 read as a range from 0 to 8, without a
// low warning; 0 and 0 read "Out of stock".
std::optional<QString> Product::posStockPillLabelForListingItem(const std::vector<Product>& item, const PosCatalogView& pos)
{
    std::vector<const Product*> shown;
    for (const Product& p : item)
        if (p.posShowsStockPill(pos))
            shown.push_back(&p);
    if (shown.empty())
        return std::nullopt;
    int64_t lo = shown.front()->stock, hi = lo;
    for (const Product* p : shown) {
        lo = std::min(lo, p->stock);
        hi = std::max(hi, p->stock);
    }
    if (lo < 1 && hi < 1)
        return QStringLiteral("Out of stock");
    if (lo != hi)
        return QStringLiteral("Stock: %1\u2013%2").arg(lo).arg(hi);
    // All shown stocks are equal here, so one number is enough, and the first shown product's
    // alert decides between "Stock" and "Low".
    return stockLabel(lo, shown.front()->lowInventoryAlert);
}

// ---- type pills and labels -------------------------------------------------------------------

std::optional<QString> Product::posCatalogTypePillLabel(const QTimeZone& zone) const
{
    // Tested first, so a time deal is labelled as such whatever its type or variations. If there
    // is no schedule, or no end time to show, the plain label is used.
    if (isTimeDealProduct) {
        if (timeDealSchedule) {
            const auto ends = timeDealSchedule->activeWindowEndTimeLabel(zone);
            if (ends && !ends->isEmpty())
                return QStringLiteral("Time Deal \u00B7 ends ") + *ends;
        }
        return QStringLiteral("Time Deal");
    }
    const bool hasVariations = hasCatalogVariations();
    const bool hasFixed = !fixedItems.empty();
    // Options count whether they belong to the product or to one of its variants.
    bool hasOptions = !optionGroups.empty();
    for (const auto& v : variations.combinedVariants)
        hasOptions = hasOptions || !v.optionGroups.empty();
    if (productType == kCP) {
        if (hasFixed)
            return QStringLiteral("Composite/Deal");
        return hasVariations ? QStringLiteral("Composite/Variation") : QStringLiteral("Composite");
    }
    if (hasFixed)
        return hasVariations ? QStringLiteral("Deal/Variation") : QStringLiteral("Deal");
    if (hasVariations)
        return QStringLiteral("Variation");
    // Reached only without fixed items or variations. A product with options gets no pill, so a
    // raw item with option groups isn't labelled "Raw Item".
    if (hasOptions)
        return std::nullopt;
    return productType == kRM ? QStringLiteral("Raw Item") : QStringLiteral("Simple");
}

// Variations take precedence over the type, so a raw item with variations reads "Variation". A
// composite gets no label even when it has variations.
std::optional<QString> Product::orderInventoryTypePillLabel() const
{
    if (productType == kCP)
        return std::nullopt;
    if (hasCatalogVariations())
        return QStringLiteral("Variation");
    if (productType == kRM)
        return QStringLiteral("Raw");
    if (productType == kG)
        return QStringLiteral("General");
    return std::nullopt;
}

// An unknown or unset choice gives an empty string, so callers must cope with having no label.
QString Product::getIfNotAvailableDisplayLabel() const
{
    if (ifNotAvailableOption == QLatin1String("remove"))
        return QStringLiteral("Remove it from my order");
    if (ifNotAvailableOption == QLatin1String("cancel_entire_order"))
        return QStringLiteral("Cancel the entire order");
    if (ifNotAvailableOption == QLatin1String("call_me"))
        return QStringLiteral("Call me");
    return {};
}

// Falls through to the next name when one is blank, and a name of spaces counts as blank. The
// result can still be empty if all three are.
QString Product::variationDisplayLabel(const CombinedVariant& v)
{
    if (!v.displayName.trimmed().isEmpty())
        return v.displayName.trimmed();
    if (!v.combinedTitle.trimmed().isEmpty())
        return v.combinedTitle.trimmed();
    return v.title.trimmed();
}

namespace {
// A draft replaces the stored alert whenever the variant's id is present, even with a negative
// value, so a draft can also clear an alert.
int64_t alertOf(const CombinedVariant& v, const QHash<QString, int64_t>& drafts)
{
    const auto it = drafts.find(v.id);
    return it != drafts.end() ? *it : v.lowInventoryAlert;
}
} // namespace

// A variant without an alert leaves an empty place so that the positions still match the variants:
// alerts 5, none and 3 give "5, , 3".
QString Product::formatVariationLowAlertSummary(const std::vector<CombinedVariant>& variants,
                                                const QHash<QString, int64_t>& draftAlerts)
{
    QStringList parts;
    for (const auto& v : variants) {
        const int64_t a = alertOf(v, draftAlerts);
        parts.append(a < 0 ? QString() : QString::number(a));
    }
    return parts.join(QStringLiteral(", "));
}

// Uses the same draft-over-stored values as the summary, but names each variant on its own line
// and shows a dash where no alert is set.
QString Product::formatVariationLowAlertTooltip(const std::vector<CombinedVariant>& variants,
                                                const QHash<QString, int64_t>& draftAlerts)
{
    QStringList lines;
    for (const auto& v : variants) {
        const int64_t a = alertOf(v, draftAlerts);
        lines.append(variationDisplayLabel(v) + QStringLiteral(": ") + (a < 0 ? QStringLiteral("\u2014") : QString::number(a)));
    }
    return lines.join(QLatin1Char('\n'));
}

// Counterpart of parseLowInventoryAlertFromInput: a negative alert shows as empty text, and empty
// text parses back to -1.
QString Product::lowInventoryAlertDisplayText() const
{
    return lowInventoryAlert < 0 ? QString() : QString::number(lowInventoryAlert);
}

// Empty text, non-numbers such as "abc" or "5.5", negative numbers and numbers too large for 64
// bits all become -1, meaning no alert. "0" is kept as 0.
int64_t Product::parseLowInventoryAlertFromInput(const QString& text)
{
    const QString t = text.trimmed();
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok);
    if (t.isEmpty() || !ok || v < 0)
        return -1;
    return v;
}

// Counts as a discount only when both prices are positive and the selling price is the lower one.
// A selling price of 0 is therefore treated as no discount, not as 100 percent off.
int64_t Product::productDiscountAmount() const
{
    if (sellingPrice > 0 && originalPrice > 0 && sellingPrice < originalPrice)
        return originalPrice - sellingPrice;
    return 0;
}

int64_t Product::productDiscountPercentage() const
{
    const int64_t amount = productDiscountAmount();
    // Also guards the division below: a non-zero amount implies that originalPrice is positive.
    if (amount == 0)
        return 0;
    // amount / originalPrice × 100, rounded half away from zero, in integers.
    const int64_t pct = (amount * 200 + originalPrice) / (2 * originalPrice);
    // Rounding can reach the ends of the range: 1000 reduced to 1 shows 100, and 1000 reduced to
    // 996 shows 0, although productDiscountAmount is 4. So 0 percent doesn't prove that there is
    // no discount.
    return std::clamp<int64_t>(pct, 0, 100);
}

// ---- option stock pill -----------------------------------------------------------------------

const Product* OptionItem::resolveLinkedCatalogProduct(const PosCatalogView& pos) const
{
    const QString pid = productId.trimmed();
    if (pid.isEmpty() || !pos.byId)
        return nullptr;
    if (const Product* p = pos.byId(pid))
        return p;
    const qsizetype us = pid.indexOf(QLatin1Char('_'));
    if (us < 0)
        return nullptr;
    const QString parent = pid.left(us).trimmed();
    return parent.isEmpty() ? nullptr : pos.byId(parent);
}

// The option's own stock is used only when no catalogue product is found; otherwise the
// catalogue's figure wins.
int64_t OptionItem::displayStock(const PosCatalogView& pos) const
{
    const Product* linked = resolveLinkedCatalogProduct(pos);
    if (!linked)
        return stock;
    const QString pid = productId.trimmed();
    const qsizetype us = pid.indexOf(QLatin1Char('_'));
    if (us < 0)
        return linked->stock;
    const QString variantId = pid.mid(us + 1);
    if (variantId.isEmpty())
        return linked->stock;
    // Finds the variant when the link resolved to the parent: "12_7" on product "12" gives the
    // stock of variant "7". If no variant matches, as with a split product, whose single entry
    // carries the parent's id, the linked product's own stock is returned.
    for (const auto& v : linked->variations.combinedVariants)
        if (v.id == variantId)
            return v.stock;
    return linked->stock;
}

bool OptionItem::posShowsOptionStockPill(const PosCatalogView& pos) const
{
    if (!pos.stockEnforced)
        return false;
    // A resolved product's type settles the question alone; the option's inventoryType is
    // consulted only for an unresolved link.
    if (const Product* linked = resolveLinkedCatalogProduct(pos))
        return linked->productType == kG || linked->productType == kRM;
    if (inventoryType == kCP)
        return false;
    // An option of another type still shows a pill if it has a product id, even though that id
    // wasn't found; displayStock then gives the option's own stock.
    return inventoryType == kG || inventoryType == kRM || !productId.isEmpty();
}

bool OptionItem::posOptionStockPillIsOut(const PosCatalogView& pos) const
{
    return posShowsOptionStockPill(pos) && displayStock(pos) < 1;
}

bool OptionItem::posOptionStockPillIsLow(const PosCatalogView& pos) const
{
    if (!posShowsOptionStockPill(pos))
        return false;
    const Product* linked = resolveLinkedCatalogProduct(pos);
    // The threshold comes from the linked product, even when the stock shown is a variant's.
    // Without a link it is -1, so the option is never low.
    const int64_t threshold = linked ? linked->lowInventoryAlert : -1;
    const int64_t s = displayStock(pos);
    // Same boundary as isLowStock and stockLabel, with a stock equal to the threshold being low,
    // so this state agrees with posOptionStockPillLabel.
    return s > 0 && threshold >= 0 && s <= threshold;
}

std::optional<QString> OptionItem::posOptionStockPillLabel(const PosCatalogView& pos) const
{
    if (!posShowsOptionStockPill(pos))
        return std::nullopt;
    const Product* linked = resolveLinkedCatalogProduct(pos);
    return stockLabel(displayStock(pos), linked ? linked->lowInventoryAlert : -1);
}
