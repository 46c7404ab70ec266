/*
 * Turns a catalogue product, plain or configured in the pop-up, into a waste bundle: a count plus
 * the stock lines that one bundle uses up. A plain product goes through simpleBundle. A configured
 * one goes through configuredLines, whose result can be compared with the bundles already selected
 * so that an equal choice joins one of them. The totals and requestBundles then read the finished
 * bundles, while the subtitle, bullet and panel functions only prepare text and lines for display.
 * Amounts are whole numbers multiplied with overflow checks, and the functions keep no state
 * between calls: catalogue products and names come in through lookups, which may be empty.
 */
#include "app/modules/waste/shared/waste_selection.h"

#include "app/base/json/json_write.h"

#include <QtCore/QRegularExpression>

#include <algorithm>
#include <limits>

namespace waste {

// The builtin returns true when the exact product does not fit in 64 bits, and the wrapped value
// left in `out` is then discarded. Callers must treat an empty result as "too large", not as zero.
std::optional<int64_t> checkedMultiply(int64_t a, int64_t b)
{
    int64_t out = 0;
    if (__builtin_mul_overflow(a, b, &out))
        return std::nullopt;
    return out;
}

std::optional<int64_t> checkedAdd(int64_t a, int64_t b)
{
    int64_t out = 0;
    if (__builtin_add_overflow(a, b, &out))
        return std::nullopt;
    return out;
}

// Values one bundle by its lines: 2 of an item at 150 and 1 at 500 give 2 * 150 + 1 * 500 = 800.
// The bundle's own count is left out here and applied in totalValuation.
std::optional<int64_t> Bundle::valuationPerBundle() const
{
    return checkedSum(lines, [](const BundleLine& l) { return checkedMultiply(l.quantityPerBundle, l.wasteAmount); });
}

// Builds on the value of one bundle, so 800 with a count of 3 gives 2400. If one bundle's value is
// already none, the multiplication is skipped and none is passed on.
std::optional<int64_t> Bundle::totalValuation() const
{
    const auto one = valuationPerBundle();
    return one ? checkedMultiply(*one, bundleQuantity) : std::nullopt;
}

namespace {

// The text inside the first brackets ("Size(Medium)" gives "Medium").
QString insideBrackets(const QString& text)
{
    // The pattern needs at least one character between the brackets, so "Size()" gives an empty
    // string, just like text without brackets. Being static, the expression is built once and
    // reused.
    static const QRegularExpression re(QStringLiteral("\\(([^)]+)\\)"));
    const auto m = re.match(text);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

// A size carries its parent's name as base name. A product without one falls back to its own name,
// so the result is empty only when both are blank.
QString baseNameOf(const Product& p)
{
    const QString base = p.baseCatalogProductName.trimmed();
    return base.isEmpty() ? p.productName.trimmed() : base;
}

// A size standing as its own product: the parent's name kept as its base name.
bool isSize(const Product& p)
{
    return !p.baseCatalogProductName.trimmed().isEmpty();
}

// Tries the display name, then the bracketed part of the product name, then the whole product
// name, and takes the first that says more than the base. With base "Pizza", a display name "Pizza
// - Large" gives "Large"; a display name "pizza" is passed over, and a product name "Pizza
// (Large)" then gives "Large". Empty when none of the three adds something.
QString sizeNameOf(const Product& p, const QString& base)
{
    for (const QString& candidate : {p.displayName.trimmed(), insideBrackets(p.productName), p.productName.trimmed()}) {
        QString name = candidate;
        // The prefix is cut off because listingDisplayName puts it back; without this the title
        // would read "Pizza - Pizza - Large".
        if (name.startsWith(base + QStringLiteral(" - ")))
            name = name.mid(base.size() + 3).trimmed();
        if (!name.isEmpty() && name.compare(base, Qt::CaseInsensitive) != 0)
            return name;
    }
    return {};
}

} // namespace

// A product that is not a size shows its product name, or its display name when that is blank. A
// size shows the parent and the size, such as "Pizza - Large", and just the parent when no
// distinct size name is found.
QString listingDisplayName(const Product& product)
{
    const QString base = baseNameOf(product);
    if (!isSize(product))
        return base.isEmpty() ? product.displayName.trimmed() : base;
    const QString size = sizeNameOf(product, base);
    return size.isEmpty() ? base : base + QStringLiteral(" - ") + size;
}

int64_t listingUnitPrice(const Product& product)
{
    // A size's own price is its selling price once it stands as a product; the variation copy it
    // carries holds the parent's price, which would value a large pizza as a small one.
    if (product.sellingPrice >= 0)
        return product.sellingPrice;
    // Reached only with a negative selling price. A selling price of 0 counts as a real price and
    // has already been returned, so a free product does not pick up its original price here.
    if (product.originalPrice >= 1)
        return product.originalPrice;
    return 0;
}

// Reduces a size's id to the id its stock is kept under by cutting from the first "_opt_":
// "123_opt_4" gives "123".
QString inventorySkuId(const Product& product)
{
    QString id = product.id.trimmed();
    const int cut = id.indexOf(QStringLiteral("_opt_"));
    // The cut must lie past the start, so an id that begins with the marker stays whole instead of
    // becoming empty.
    if (cut > 0)
        id = id.left(cut);
    return id;
}

// The order of the tests decides: a time deal that also has fixed items is "time_deal", and a
// composite with fixed items is "deal". The codes returned here are the ones kindLabel looks up
// and requestBundles sends.
QString classify(const Product& product)
{
    if (product.isTimeDealProduct)
        return QStringLiteral("time_deal");
    if (!product.fixedItems.empty())
        return QStringLiteral("deal");
    const QString type = product.productType.trimmed();
    if (type == QLatin1String("CP"))
        return QStringLiteral("composite");
    if (type == QLatin1String("RM"))
        return QStringLiteral("raw");
    return QStringLiteral("general");
}

namespace {

// Both strings are read as Latin-1 in labelOf, so a label with characters outside that set cannot
// go in these tables.
struct CodeLabel {
    const char* code;
    const char* label;
};

constexpr CodeLabel kKindLabels[] = {
    {"time_deal", "Time Deal"}, {"deal", "Deal/Bundle"}, {"composite", "Composite"}, {"raw", "Raw material"}};

constexpr CodeLabel kSourceLabels[] = {
    {"order_full", "Full"}, {"order_partial", "Partial"}, {"manual", "Manual"}, {"refund_waste", "Refund"}};

// The label `table` gives `code`; none for a code it does not name.
template <std::size_t N>
std::optional<QString> labelOf(const CodeLabel (&table)[N], const QString& code)
{
    for (const CodeLabel& row : table)
        if (code == QLatin1String(row.code))
            return QString::fromLatin1(row.label);
    return std::nullopt;
}

} // namespace

// The table has no row for "general"; that code and unknown ones share the fallback label.
QString kindLabel(const QString& kind)
{
    return labelOf(kKindLabels, kind).value_or(QStringLiteral("General"));
}

// A blank source shows a dash. An unknown code is shown as it came, so a new source stays visible
// instead of being mislabelled.
QString sourceLabel(const QString& wasteSource)
{
    const QString code = wasteSource.trimmed();
    if (code.isEmpty())
        return QStringLiteral("—");
    return labelOf(kSourceLabels, code).value_or(wasteSource);
}

// The bundle id derives from the product's full id, so the same product gives the same bundle id
// again, while its line uses the shortened stock id. For "123_opt_4" and a count of 3 the bundle
// is "simple_123_opt_4" with quantity 3, and its single line takes 1 of "123". The count is stored
// unchecked; requestBundles later leaves out bundles at 0 or below.
Bundle simpleBundle(const Product& product, int64_t count)
{
    Bundle b;
    b.bundleId = QStringLiteral("simple_") + product.id;
    b.sourceProductId = product.id;
    b.sourceProductName = listingDisplayName(product);
    b.sourceKind = classify(product);
    b.bundleQuantity = count;
    BundleLine line;
    line.productId = inventorySkuId(product);
    line.productName = b.sourceProductName.isEmpty() ? product.productName : b.sourceProductName;
    line.categoryId = product.categoryId;
    line.unitCode = product.unitCode;
    line.wasteAmount = listingUnitPrice(product);
    line.quantityPerBundle = 1;
    b.lines.push_back(std::move(line));
    return b;
}

namespace {

// A count too large to hold stays the largest count, so the value check refuses the save rather
// than a wrapped count lowering the wrong stock.
int64_t timesOrMax(int64_t a, int64_t b)
{
    return checkedMultiply(a, b).value_or(std::numeric_limits<int64_t>::max());
}

QString orFallback(const QString& preferred, const QString& fallback)
{
    return preferred.isEmpty() ? fallback : preferred;
}

// The pointer refers into `p`, so it must not outlive that product. Null means the product has no
// variants.
const CombinedVariant* firstVariant(const Product& p)
{
    return p.variations.combinedVariants.empty() ? nullptr : &p.variations.combinedVariants.front();
}

// With a variant its title is returned even when blank, so callers test the trimmed text as well
// as the optional. Without one, the product name serves when it differs from the base name.
std::optional<QString> variantSubtitle(const Product& p)
{
    if (const CombinedVariant* v = firstVariant(p))
        return v->combinedTitle;
    const QString base = p.baseCatalogProductName.trimmed();
    const QString name = p.productName.trimmed();
    if (!base.isEmpty() && !name.isEmpty() && base != name)
        return name;
    return std::nullopt;
}

bool isComposite(const Product& p)
{
    return p.productType == QLatin1String("CP");
}

} // namespace

// The first variant's recipe takes precedence over the product's own, and an empty variant recipe
// falls through to it. The result is a copy, and may be empty even for a composite.
std::vector<CompositeProductInfo> compositeParts(const Product& product)
{
    if (const CombinedVariant* v = firstVariant(product); v && !v->compositeProducts.empty())
        return v->compositeProducts;
    return product.compositeProducts;
}

// Chooses which copy of a fixed item to read the recipe from: the catalogue's when it is composite
// or has parts, else the item's own when that does, else the catalogue's again. The result is a
// reference to `item` or to what the lookup returned, so neither may go away while it is in use.
const Product& recipeCarrier(const Product& item, const ProductLookup& products)
{
    const QString id = item.id.trimmed();
    if (id.isEmpty())
        return item;
    const Product* known = products ? products(id) : nullptr;
    if (!known)
        return item;
    if (isComposite(*known) || !compositeParts(*known).empty())
        return *known;
    if (isComposite(item) || !compositeParts(item).empty())
        return item;
    return *known;
}

// Replaces a composite by the parts it is made of, so stock is lowered on the ingredients. A part
// of 200 with a multiplier of 2 becomes a line of 400 per bundle. The result is empty when no part
// has both an id and a positive quantity, a case configuredLines handles at its end.
std::vector<BundleLine> ingredientLines(const Product& composite, const QString& categoryId, const QString& unitCode,
                                        int64_t multiplier, const NameLookup& names)
{
    // A multiplier of 0 or less counts as 1, so the recipe is not lost or turned negative.
    const int64_t times = multiplier <= 0 ? 1 : multiplier;
    std::vector<BundleLine> out;
    for (const CompositeProductInfo& part : compositeParts(composite)) {
        const QString id = part.productId.trimmed();
        if (id.isEmpty() || part.quantity <= 0)
            continue;
        BundleLine line;
        line.productId = id;
        line.productName = names ? names(id, part.productName) : part.productName;
        line.categoryId = categoryId;
        line.unitCode = part.unitCode.trimmed().isEmpty() ? unitCode : part.unitCode;
        // A price of -1 is taken as 0, otherwise it would subtract from the bundle's value.
        line.wasteAmount = part.sellingPrice == -1 ? 0 : part.sellingPrice;
        line.quantityPerBundle = timesOrMax(part.quantity, times);
        out.push_back(std::move(line));
    }
    return out;
}

// Finds the most specific name for the product's own line: the variant title first, then a display
// name that differs from the base or product name, then the product name. The last fallback "Item"
// keeps the line from having a blank name.
QString ownLineLabel(const Product& product)
{
    if (const auto sub = variantSubtitle(product); sub && !sub->trimmed().isEmpty())
        return sub->trimmed();
    const QString display = product.displayName.trimmed();
    const QString base = product.baseCatalogProductName.trimmed();
    const QString name = product.productName.trimmed();
    if (!display.isEmpty() && !base.isEmpty() && display != base)
        return display;
    if (!display.isEmpty() && !name.isEmpty() && display != name)
        return display;
    if (const CombinedVariant* v = firstVariant(product); v && !v->combinedTitle.trimmed().isEmpty())
        return v->combinedTitle.trimmed();
    if (!name.isEmpty())
        return name;
    return orFallback(display, QStringLiteral("Item"));
}

// Lists the stock one bundle uses: the product itself or its recipe, then the chosen options, then
// the fixed items. Quantities here are per bundle; the bundle's count is applied elsewhere, so
// multiplying it in here would count it twice. The two maps are keyed by option group id and by
// fixed item id.
std::vector<BundleLine> configuredLines(const Product& product, const QHash<QString, QStringList>& selectedOptionIds,
                                        const QHash<QString, int64_t>& fixedQuantities, const ProductLookup& products,
                                        const NameLookup& names)
{
    std::vector<BundleLine> optionLines;
    for (const OptionGroup& group : product.optionGroups) {
        // A group without a choice yields an empty list and adds no lines. A chosen id that the
        // group does not contain is skipped below.
        for (const QString& chosen : selectedOptionIds.value(group.id)) {
            const auto option = std::find_if(group.options.begin(), group.options.end(),
                                             [&chosen](const OptionItem& o) { return o.id == chosen; });
            if (option == group.options.end())
                continue;
            // Stock is kept under the linked product when the option names one, else under the
            // option's own id. The same id drives the composite test, so both concern the same
            // item.
            const QString stockId = orFallback(option->productId.trimmed(), option->id);
            const int64_t qty = std::max<int64_t>(option->quantity, 1);
            const Product* linked = products ? products(stockId) : nullptr;
            // A composite option is booked as its ingredients, each times the option's quantity: 2
            // of an option whose recipe has 100 of a part give 200. The `continue` keeps the
            // option itself from being booked on top.
            if (linked && isComposite(*linked)) {
                auto parts = ingredientLines(*linked, product.categoryId, product.unitCode, qty, names);
                optionLines.insert(optionLines.end(), parts.begin(), parts.end());
                continue;
            }
            const QString fallback = option->displayName.trimmed().isEmpty() ? option->name : option->displayName;
            BundleLine line;
            line.productId = stockId;
            line.productName = names ? names(stockId, fallback) : fallback;
            line.categoryId = product.categoryId;
            line.unitCode = product.unitCode;
            line.wasteAmount = option->price == -1 ? 0 : option->price;
            line.quantityPerBundle = qty;
            optionLines.push_back(std::move(line));
        }
    }

    std::vector<BundleLine> fixedLines;
    for (const Product& item : product.fixedItems) {
        const QString id = item.id;
        if (id.isEmpty())
            continue;
        const int64_t own = item.selectedQuantity.value();
        // A quantity passed in the map wins, even 0, which drops the item on the next test.
        // Without an entry the item's own quantity counts, with 1 as its minimum: own 3 gives 3,
        // own 0 gives 1.
        const int64_t qty = fixedQuantities.contains(id) ? fixedQuantities.value(id) : (own >= 1 ? own : 1);
        if (qty <= 0)
            continue;
        const QString category = orFallback(item.categoryId, product.categoryId);
        const QString unit = orFallback(item.unitCode, product.unitCode);
        // The recipe may come from the catalogue, but category and unit stay those of the item in
        // this deal, with the product's as fallback.
        const Product& carrier = recipeCarrier(item, products);
        if (isComposite(carrier)) {
            auto parts = ingredientLines(carrier, category, unit, qty, names);
            fixedLines.insert(fixedLines.end(), parts.begin(), parts.end());
            continue;
        }
        BundleLine line;
        line.productId = id;
        line.productName = item.productName;
        line.categoryId = category;
        line.unitCode = unit;
        line.wasteAmount = item.sellingPrice == -1 ? 0 : item.sellingPrice;
        line.quantityPerBundle = qty;
        fixedLines.push_back(std::move(line));
    }

    // Prepared in advance because two places below may need it: as the first line of a product
    // that is not composite, or as the sole line when nothing else was produced.
    BundleLine ownLine;
    ownLine.productId = inventorySkuId(product);
    ownLine.productName = orFallback(ownLineLabel(product).trimmed(), QStringLiteral("Item"));
    ownLine.categoryId = product.categoryId;
    ownLine.unitCode = product.unitCode;
    ownLine.wasteAmount = listingUnitPrice(product);
    ownLine.quantityPerBundle = 1;

    std::vector<BundleLine> out;
    if (isComposite(product)) {
        out = ingredientLines(product, product.categoryId, product.unitCode, 1, names);
    } else {
        const QString base = product.baseCatalogProductName.trimmed();
        const QString name = product.productName.trimmed();
        const bool renamed = !base.isEmpty() && !name.isEmpty() && base != name;
        // The product's own line is left out only when it is a mere container: it has fixed items,
        // no option lines, no variations, no differing base name and a price below 1. A deal
        // priced 0 with two plain fixed items thus gives two lines; the same deal priced 500 gives
        // three.
        if (fixedLines.empty() || !optionLines.empty() || product.hasCatalogVariations() || renamed || ownLine.wasteAmount >= 1)
            out.push_back(ownLine);
    }
    out.insert(out.end(), optionLines.begin(), optionLines.end());
    out.insert(out.end(), fixedLines.begin(), fixedLines.end());
    // Happens for a composite without usable parts, options or fixed items. Without this line the
    // bundle would be empty and requestBundles would skip it.
    if (out.empty())
        out.push_back(std::move(ownLine));
    return out;
}

// Gives equal text for equal stock use, whatever the order of the lines: "b" twice at 0 and "a"
// once at 500 give "a:1:500|b:2:0". Names, categories and units are not part of it, so lines that
// differ only in those compare as equal.
QString linesSignature(const std::vector<BundleLine>& lines)
{
    std::vector<BundleLine> sorted = lines;
    // Sorting by the same three fields that are written out means that lines still tied produce
    // identical text, so their relative order does not matter.
    std::sort(sorted.begin(), sorted.end(), [](const BundleLine& a, const BundleLine& b) {
        if (a.productId != b.productId)
            return a.productId < b.productId;
        if (a.quantityPerBundle != b.quantityPerBundle)
            return a.quantityPerBundle < b.quantityPerBundle;
        return a.wasteAmount < b.wasteAmount;
    });
    QStringList parts;
    for (const BundleLine& l : sorted)
        parts << l.productId + QLatin1Char(':') + QString::number(l.quantityPerBundle) + QLatin1Char(':')
                + QString::number(l.wasteAmount);
    return parts.join(QLatin1Char('|'));
}

// Requires the same source product as well as the same lines, since two products can use up
// identical stock. Bundles made by simpleBundle are passed over because of their id prefix. The
// pointer refers into `bundles` and is no longer valid once that vector reallocates or the element
// is removed.
const Bundle* findMergeableConfigured(const std::vector<Bundle>& bundles, const QString& productId,
                                      const std::vector<BundleLine>& lines)
{
    const QString wanted = linesSignature(lines);
    for (const Bundle& b : bundles)
        if (b.bundleId.startsWith(QStringLiteral("cfg_")) && b.sourceProductId == productId && linesSignature(b.lines) == wanted)
            return &b;
    return nullptr;
}

// Writes the selection in its given order for the save request. Line quantities stay per bundle
// and the count goes beside them in "bundleQuantity", so the receiver gets both factors rather
// than their product.
jsonio::JsonList requestBundles(const std::vector<Bundle>& bundles)
{
    boost::json::array out;
    for (const Bundle& b : bundles) {
        // A bundle with no count or no lines books nothing, so it is left out. The result can
        // therefore be shorter than the selection, or empty.
        if (b.bundleQuantity <= 0 || b.lines.empty())
            continue;
        boost::json::array lines;
        for (const BundleLine& l : b.lines)
            lines.push_back(boost::json::object{{"productId", jsonio::str(l.productId)},
                                                {"productIdForInventory", jsonio::str(l.productId)},
                                                {"productName", jsonio::str(l.productName)},
                                                {"categoryId", jsonio::str(l.categoryId)},
                                                {"unitCode", jsonio::str(l.unitCode)},
                                                {"wasteAmount", l.wasteAmount},
                                                {"quantityPerBundle", l.quantityPerBundle}});
        const QString kind = b.sourceKind.trimmed().isEmpty() ? QStringLiteral("general") : b.sourceKind;
        out.push_back(boost::json::object{{"bundleId", jsonio::str(b.bundleId)},
                                          {"sourceProductId", jsonio::str(b.sourceProductId)},
                                          {"sourceProductName", jsonio::str(b.sourceProductName)},
                                          {"headerTitle", jsonio::str(b.sourceProductName)},
                                          {"sourceKind", jsonio::str(kind)},
                                          {"bundleQuantity", b.bundleQuantity},
                                          {"valuationPerBundle", b.valuationPerBundle().value_or(0)},
                                          {"lines", std::move(lines)}});
    }
    return jsonio::JsonList(std::move(out));
}

int64_t totalQuantityOf(const std::vector<Bundle>& bundles)
{
    int64_t sum = 0;
    for (const Bundle& b : bundles)
        sum += b.bundleQuantity; // each at most the largest count, so the sum fits
    return sum;
}

// Works on totalValuation, which already includes each bundle's count. None means the value does
// not fit, which callers must tell apart from a selection worth 0.
std::optional<int64_t> totalValueOf(const std::vector<Bundle>& bundles)
{
    return checkedSum(bundles, [](const Bundle& b) { return b.totalValuation(); });
}

// Gives the short text under a configured bundle's title, or nothing when it would repeat the
// title. With the title "Pizza", a variant title "Size(Medium)" gives "Medium". With the title and
// the variant title both "Pizza - Large", the result is empty.
QString configuredSubtitle(const Product& line, const Product& catalogueProduct)
{
    const QString title = listingDisplayName(catalogueProduct).trimmed();
    // True when the text adds nothing: it is empty, equals the title, or is the size the title
    // already ends with.
    const auto says = [&title](const QString& text) {
        return text.isEmpty() || text == title || title.endsWith(QStringLiteral(" - ") + text);
    };
    if (const auto sub = variantSubtitle(line); sub && !sub->trimmed().isEmpty()) {
        const QString base = baseNameOf(catalogueProduct);
        // Text in brackets is preferred; only without it is the base name stripped from the front,
        // or the whole text dropped when it is just the base name.
        QString stripped = insideBrackets(*sub);
        if (stripped.isEmpty()) {
            stripped = sub->trimmed();
            if (!base.isEmpty() && stripped.startsWith(base + QStringLiteral(" - ")))
                stripped = stripped.mid(base.size() + 3).trimmed();
            else if (stripped == base)
                stripped.clear();
        }
        if (!says(stripped))
            return stripped;
    }
    const QString own = ownLineLabel(line).trimmed();
    return says(own) ? QString() : own;
}

// Describes a bundle as one bullet per row, with counts for the whole selection rather than for
// one bundle: an option taken twice in 3 bundles reads "6x". The text comes from the product's own
// selection fields, not from the bundle's lines, so a change to what configuredLines books does
// not show up here by itself.
QString posStyleBulletText(const Product& product, int64_t bundleQuantity, const ProductLookup& products,
                           const NameLookup& names)
{
    // A count of 0 or less is shown as one bundle, so no row reads "0x".
    const int64_t times = bundleQuantity <= 0 ? 1 : bundleQuantity;
    const QString bullet = QStringLiteral("• ");
    const QString indented = QStringLiteral("    • ");
    const auto count = [](int64_t n) { return QString::number(n) + QStringLiteral("x "); };
    const auto lookedUp = [&names](const QString& id, const QString& fallback) {
        return (names ? names(id, fallback) : fallback).trimmed();
    };
    // The recipe of a composite under its own bullet, each part at `multiplier` of its quantity.
    const auto recipe = [&](const Product& composite, int64_t multiplier, QStringList& into) {
        for (const CompositeProductInfo& part : compositeParts(composite)) {
            const QString id = part.productId.trimmed();
            if (id.isEmpty() || part.quantity <= 0)
                continue;
            const QString name = lookedUp(id, part.productName);
            if (!name.isEmpty())
                into << indented + count(timesOrMax(multiplier, part.quantity)) + name;
        }
    };
    QStringList bullets;

    // The product's own bullet.
    if (const CombinedVariant* v = firstVariant(product)) {
        // The first non-empty name wins, from the display name down to the full product name. This
        // branch comes before the composite one, so a composite with variants shows its name and
        // not its recipe.
        QString name = product.displayName.trimmed();
        for (const QString& next : {v->displayName.trimmed(), insideBrackets(product.productName), insideBrackets(v->combinedTitle),
                                    product.productName.trimmed()})
            if (name.isEmpty())
                name = next;
        if (!name.isEmpty())
            bullets << bullet + name;
    } else if (isComposite(product)) {
        for (const CompositeProductInfo& part : compositeParts(product)) {
            const QString id = part.productId.trimmed();
            if (id.isEmpty() || part.quantity <= 0)
                continue;
            const QString name = lookedUp(id, part.productName);
            if (!name.isEmpty())
                bullets << bullet + count(timesOrMax(times, part.quantity)) + name;
        }
    } else {
        const QString own = ownLineLabel(product).trimmed();
        // A label equal to the base name is left out, so a product without a distinct name of its
        // own gets no bullet here.
        if (!own.isEmpty() && own != baseNameOf(product))
            bullets << bullet + own;
    }

    // The options chosen and available.
    for (const OptionGroup& group : product.selectedOptionGroups)
        for (const OptionItem& option : group.options) {
            if (!option.isSelected || !option.isAvailable)
                continue;
            const QString name = (option.displayName.trimmed().isEmpty() ? option.name : option.displayName).trimmed();
            const int64_t qty = std::max<int64_t>(option.quantity, 1);
            const QString stockId = orFallback(option.productId.trimmed(), option.id);
            const Product* linked = products ? products(stockId) : nullptr;
            if (linked && isComposite(*linked)) {
                if (!name.isEmpty())
                    bullets << bullet + count(timesOrMax(qty, times)) + name + QStringLiteral(" (Composite)");
                // The recipe is multiplied by the option's quantity and the bundle count together:
                // 2 per bundle, 3 bundles and 100 of a part read "600x". It is listed even when
                // the option's name is blank and its heading is missing.
                recipe(*linked, timesOrMax(qty, times), bullets);
                continue;
            }
            if (name.isEmpty())
                continue;
            QString line = bullet + count(timesOrMax(qty, times)) + name;
            // The price is the option's per bundle, not multiplied by the bundle's count.
            if (const int64_t price = timesOrMax(qty, option.price); !option.isFree && price > 0)
                line += QStringLiteral(" (Rs. ") + QString::number(price) + QLatin1Char(')');
            bullets << line;
        }

    if (const QString special = product.specialInstructions.trimmed(); !special.isEmpty())
        bullets << QStringLiteral("• Special: ") + special;
    if (!product.ifNotAvailableOption.isEmpty())
        if (const QString label = product.getIfNotAvailableDisplayLabel(); !label.isEmpty())
            bullets << QStringLiteral("• If not available: ") + label;

    // The fixed items, a composite one with its recipe.
    for (const Product& item : product.fixedItems) {
        if (item.id.trimmed().isEmpty())
            continue;
        // The item's own quantity, at least 1, times the bundle count; `qty` then also scales the
        // recipe, so the item and its parts agree.
        const int64_t qty = timesOrMax(std::max<int64_t>(item.selectedQuantity.value(), 1), times);
        const Product& carrier = recipeCarrier(item, products);
        QString name;
        for (const QString& next : {carrier.displayName, carrier.productName, item.displayName, item.productName})
            if (name.isEmpty())
                name = next.trimmed();
        // Besides being composite, the carrier must have parts. Without them the item falls
        // through to a plain bullet, without the composite mark.
        if (isComposite(carrier) && !compositeParts(carrier).empty()) {
            if (!name.isEmpty())
                bullets << bullet + count(qty) + name + QStringLiteral(" (Composite)");
            recipe(carrier, qty, bullets);
            continue;
        }
        if (!name.isEmpty())
            bullets << bullet + count(qty) + name;
    }
    return bullets.join(QLatin1Char('\n'));
}

// Hides a line that only repeats the bundle's title and has no value, such as a deal's own line at
// price 0. A line with the same name and an amount of 1 or more stays, because it contributes to
// the value shown. The result is a copy, so the bundle keeps its hidden lines and requestBundles
// still sends them.
std::vector<BundleLine> panelLines(const Bundle& bundle)
{
    const QString title = bundle.sourceProductName.trimmed().toLower();
    std::vector<BundleLine> out;
    for (const BundleLine& l : bundle.lines)
        if (!(l.productName.trimmed().toLower() == title && l.wasteAmount < 1))
            out.push_back(l);
    return out;
}

} // namespace waste
