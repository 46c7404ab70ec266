/*
 * Tracks how an order's lines differ from those it was placed with. Lines become keyed quantities;
 * tags and removed lines are measured against a stored baseline, while each history entry compares
 * the order with its state just before the edit. Placing an order takes the baseline, and an edit
 * carries baseline and history over before it compares, records and tags. All three row lists
 * travel as JSON, and the tags are worked out again from the baseline when the lists are read
 * back.
 */
#include "app/core/utils/order_line_modification_util.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "app/base/stable_hash.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/utils/pos_line_readers.h"
#include "app/models/order.h"
#include "app/models/user.h"
#include "framework/clock.h"

#include <QtCore/QHash>
#include <QtCore/QStringList>

#include <utility>

namespace {

using Rows = OrderLineModificationUtil::Rows;

// Key to value in the order keys were first met; a later equal key replaces the value in place.
template <typename V>
class OrderedKeyMap {
public:
    // Putting a=1, b=2 and then a=5 leaves a=5, b=2: the value is replaced, not added, and the
    // place is kept.
    void put(const QString& key, V value)
    {
        if (auto it = m_index.constFind(key); it != m_index.cend()) {
            m_entries[*it].second = std::move(value);
            return;
        }
        // The size is taken before the entry is appended, so it is the position the entry is about
        // to get; swapping the two lines would point one past it.
        m_index.insert(key, m_entries.size());
        m_entries.emplace_back(key, std::move(value));
    }
    // The pointer looks into the vector, so a later put of a new key may invalidate it.
    const V* find(const QString& key) const
    {
        auto it = m_index.constFind(key);
        return it == m_index.cend() ? nullptr : &m_entries[*it].second;
    }
    V valueOr(const QString& key, V fallback) const
    {
        const V* v = find(key);
        return v ? *v : fallback;
    }
    const std::vector<std::pair<QString, V>>& entries() const { return m_entries; }

private:
    // Holds the order, while the index maps a key to its position here. Entries are never removed,
    // which keeps the stored positions right.
    std::vector<std::pair<QString, V>> m_entries;
    QHash<QString, size_t> m_index;
};

int64_t modIntFrom(const jsonio::Value* v)
{
    return jsonio::coerceToInt(v, 0);
}

QString modText(const jsonio::Object& row, std::string_view key)
{
    return jsonio::readAnyAsText(jsonio::find(row, key));
}

// A line is known by the catalogue product and size it sells, as they are sent to the back end, and
// by the options it is sold with: the key of a line on the till and of the same line read back
// from the placed order are one key, so a modification tags only what it changed.
QString modProductKey(const Product& p, const CombinedVariant* variant)
{
    const pos_lines::SaleIdentity identity = pos_lines::saleIdentity(p, variant);
    QString key = OrderLineModificationUtil::lineKey(identity.productId, false, identity.variantKey);
    // Size "m" of product "p1" has the key "p1|m", and chosen options add "|opt:" and a number.
    // Baselines store these keys, so a change to the signature or the hash would stop old rows
    // from matching.
    const QString options = pos_lines::chosenOptionsSignature(p);
    if (!options.isEmpty())
        key += QStringLiteral("|opt:") + QString::number(stable_hash::fnv1a63(options));
    return key;
}

// The lines of a product as they are sold: a product whose quantity sits on several chosen
// variants is one line per variant, each under its own key, so a change of one variant is not
// read as a change of another.
struct TrackedLine {
    QString key;
    QString name;
    QString variantKey;
    int64_t qty = 0;
};

// Gives at least one line for any product. A sold line without a variant goes under the product's
// own key; one with a variant gets a key, name and title from that variant.
std::vector<TrackedLine> modTrackedLines(const Product& p)
{
    std::vector<TrackedLine> lines;
    for (const pos_lines::SoldLine& sold : pos_lines::soldLines(p)) {
        if (!sold.variant) {
            lines.push_back({OrderLineModificationUtil::lineKeyForProduct(p), OrderLineModificationUtil::displayNameForProduct(p),
                             pos_lines::variantKeyFor(p), sold.qty});
            continue;
        }
        const QString title = sold.variant->combinedTitle.trimmed();
        lines.push_back({modProductKey(p, sold.variant), pos_lines::soldLineName(p, sold.variant), title, sold.qty});
    }
    // The key matters as well as the name: through it applyTagsToCart can still find the baseline
    // quantity of a product now at 0.
    if (lines.empty()) // nothing sold: still known by name
        lines.push_back({OrderLineModificationUtil::lineKeyForProduct(p), OrderLineModificationUtil::displayNameForProduct(p),
                         pos_lines::variantKeyFor(p), 0});
    return lines;
}

// Lines at 0 or below are left out, so a missing key and a quantity of 0 read the same through
// valueOr.
OrderedKeyMap<int64_t> modQtyMapFromOrder(const Order& order)
{
    OrderedKeyMap<int64_t> map;
    for (const Product& p : order.cart.productsList)
        for (const TrackedLine& line : modTrackedLines(p))
            if (line.qty > 0)
                map.put(line.key, line.qty);
    for (const Deal& d : order.cart.dealsList)
        if (const int64_t qty = OrderLineModificationUtil::effectiveQtyDeal(d); qty > 0)
            map.put(OrderLineModificationUtil::lineKeyForDeal(d), qty);
    return map;
}

// Unlike the quantity map, this one keeps unsold lines, so a name is there for every key that has
// a quantity.
OrderedKeyMap<QString> modNameMapFromOrder(const Order& order)
{
    OrderedKeyMap<QString> map;
    for (const Product& p : order.cart.productsList)
        for (const TrackedLine& line : modTrackedLines(p))
            map.put(line.key, line.name);
    for (const Deal& d : order.cart.dealsList)
        map.put(OrderLineModificationUtil::lineKeyForDeal(d), d.name);
    return map;
}

// A stored row without a key could never be matched to a line and is passed over.
OrderedKeyMap<int64_t> modBaselineQtyMap(const Rows& baseline)
{
    OrderedKeyMap<int64_t> map;
    for (const jsonio::JsonMap& row : baseline) {
        const QString key = modText(row.get(), "lineKey");
        if (!key.isEmpty())
            map.put(key, modIntFrom(jsonio::find(row.get(), "qty")));
    }
    return map;
}

Rows modListFromRaw(const jsonio::Object& raw, std::string_view key)
{
    Rows out;
    for (jsonio::Object& row : jsonio::readMapListSkippingOthers(jsonio::find(raw, key)))
        out.emplace_back(std::move(row));
    return out;
}

// Needs two different quantities, since equal ones would fall through to "qty_minus";
// computeSessionChanges skips those first. 0 to 2 is "added", 3 to 0 "removed", 1 to 3 "qty_plus".
QString modChangeType(int64_t before, int64_t after)
{
    if (before == 0 && after >= 1)
        return QStringLiteral("added");
    if (after == 0 && before >= 1)
        return QStringLiteral("removed");
    return before < after ? QStringLiteral("qty_plus") : QStringLiteral("qty_minus");
}

// Compares with the baseline and knows no "removed": a line still in the cart at 0 with a baseline
// of 3 is "qty_minus". "added" must be tested first, because 0 to 2 would also pass as "qty_plus".
// Equal quantities give no tag.
QString modTagFor(int64_t baseline, int64_t current)
{
    if (baseline == 0 && current >= 1)
        return QStringLiteral("added");
    if (baseline < current)
        return QStringLiteral("qty_plus");
    if (current < baseline)
        return QStringLiteral("qty_minus");
    return {};
}

// The number is the size of the change, positive both ways: 2 to 5 and 5 to 2 each put 3 after
// their prefix.
QString modTagLabel(const QString& tag, int64_t effective, int64_t initial)
{
    if (tag == QLatin1String("added"))
        return TranslationKeys::textOrderItemAdded();
    if (tag == QLatin1String("qty_plus"))
        return TranslationKeys::textOrderItemQtyPlusPrefix() + QString::number(effective - initial);
    if (tag == QLatin1String("qty_minus"))
        return TranslationKeys::textOrderItemQtyMinusPrefix() + QString::number(initial - effective);
    return {};
}

// Builds every row anew from its object, so later changes to one order's rows do not show in the
// other's.
Rows modCopyRows(const Rows& rows)
{
    Rows out;
    out.reserve(rows.size());
    for (const jsonio::JsonMap& row : rows)
        out.emplace_back(jsonio::Object(row.get()));
    return out;
}

jsonio::Array modRowsValue(const Rows& rows)
{
    jsonio::Array out;
    out.reserve(rows.size());
    for (const jsonio::JsonMap& row : rows)
        out.emplace_back(row.get());
    return out;
}

} // namespace

// The "|" is there even without a variant: "p1" gives "p1|", and as a deal "deal:p1|". The prefix
// keeps a deal and a product with equal ids apart.
QString OrderLineModificationUtil::lineKey(const QString& id, bool isDeal, const QString& variantKey)
{
    return (isDeal ? QStringLiteral("deal:") : QString()) + id.trimmed() + u'|' + variantKey.trimmed();
}

QString OrderLineModificationUtil::lineKeyForProduct(const Product& product)
{
    return modProductKey(product, nullptr);
}

QString OrderLineModificationUtil::lineKeyForDeal(const Deal& deal)
{
    // A deal without an id is known by its name; the hash must be the same wherever the stored
    // baseline is read again.
    const QString reference =
        !deal.id.isEmpty() ? deal.id : QStringLiteral("deal:") + QString::number(stable_hash::fnv1a63(deal.name));
    // The prefix is added here once more, so a deal without an id has a key that starts
    // "deal:deal:". Stored baselines hold that form.
    return lineKey(reference, true);
}

int64_t OrderLineModificationUtil::effectiveQtyDeal(const Deal& deal)
{
    const int64_t qty = deal.selectedQuantity.value();
    return qty < 1 ? 0 : qty;
}

QString OrderLineModificationUtil::displayNameForProduct(const Product& product)
{
    // A size is named with its product ("Margherita (Medium)"), as its receipts name it: its key
    // alone ("Size(Medium)") does not say which product was removed or changed.
    return pos_lines::soldLineName(product);
}

// A product sold as 2 small and 1 large gives two rows with one productId and different line keys.
// The name is stored too, because computeRemovedLines needs it once the product has left the cart.
Rows OrderLineModificationUtil::snapshotFromOrder(const Order& order)
{
    Rows rows;
    for (const Product& p : order.cart.productsList)
        for (const TrackedLine& line : modTrackedLines(p)) {
            if (line.qty <= 0)
                continue;
            rows.emplace_back(jsonio::Object{{"lineKey", jsonio::str(line.key)},
                                             {"productId", jsonio::str(p.id)},
                                             {"variantKey", jsonio::str(line.variantKey)},
                                             {"name", jsonio::str(line.name)},
                                             {"qty", line.qty},
                                             {"isDeal", false}});
        }
    for (const Deal& d : order.cart.dealsList) {
        const int64_t qty = effectiveQtyDeal(d);
        if (qty <= 0)
            continue;
        rows.emplace_back(jsonio::Object{{"lineKey", jsonio::str(lineKeyForDeal(d))},
                                         {"productId", jsonio::str(d.id)},
                                         {"variantKey", ""},
                                         {"name", jsonio::str(d.name)},
                                         {"qty", qty},
                                         {"isDeal", true}});
    }
    return rows;
}

// Overwrites the initial quantity and tag of each product and deal from the order's baseline, so
// it has to run after that baseline is set.
void OrderLineModificationUtil::applyTagsToCart(Order& order)
{
    const auto baseline = modBaselineQtyMap(order.baselineLines);
    for (Product& p : order.cart.productsList) {
        // Sums the baseline over the variants sold now: small 2 and large 1 give 3 while both are
        // sold, but 2 once large is gone. The lost variant is reported by computeRemovedLines
        // instead.
        int64_t b = 0;
        for (const TrackedLine& line : modTrackedLines(p))
            b += baseline.valueOr(line.key, 0);
        p.initialOrderQty = b;
        p.orderModificationTag = modTagFor(b, pos_lines::effectiveQty(p));
    }
    for (Deal& d : order.cart.dealsList) {
        // A deal that the baseline does not know reads as 0 and is tagged "added" as soon as its
        // quantity is 1 or more.
        const int64_t b = baseline.valueOr(lineKeyForDeal(d), 0);
        d.initialOrderQty = b;
        d.orderModificationTag = modTagFor(b, effectiveQtyDeal(d));
    }
}

// An existing baseline is never replaced, so calling this again only refreshes the tags. An order
// with nothing sold stores no rows, and the next call takes the snapshot anew.
void OrderLineModificationUtil::ensureBaselineOnPlace(Order& order)
{
    if (order.baselineLines.empty())
        order.baselineLines = snapshotFromOrder(order);
    applyTagsToCart(order);
}

// From A 2, B 1 to A 3, C 1 it reports A "qty_plus" with delta 1, B "removed" with -1 and C
// "added" with 1. Unchanged lines give no row.
Rows OrderLineModificationUtil::computeSessionChanges(const Order& previous, const Order& current)
{
    const auto before = modQtyMapFromOrder(previous);
    const auto after = modQtyMapFromOrder(current);
    auto names = modNameMapFromOrder(current);
    const auto previousNames = modNameMapFromOrder(previous);
    // The previous names go in last and so win: a line present in both orders is reported under
    // the name it had before the edit.
    for (const auto& [key, name] : previousNames.entries())
        names.put(key, name);

    // Keys of the previous order come first, then those that are new, so the rows have a steady
    // order and no key appears twice.
    QStringList keys;
    for (const auto& entry : before.entries())
        keys << entry.first;
    for (const auto& entry : after.entries())
        if (!before.find(entry.first))
            keys << entry.first;

    Rows changes;
    for (const QString& key : keys) {
        const int64_t a = before.valueOr(key, 0);
        const int64_t b = after.valueOr(key, 0);
        if (a == b)
            continue;
        const QString* name = names.find(key);
        // The delta is negative for a reduction; buildModificationSummary relies on that sign.
        changes.emplace_back(jsonio::Object{{"lineKey", jsonio::str(key)},
                                            {"name", jsonio::str(name ? *name : key)},
                                            {"type", jsonio::str(modChangeType(a, b))},
                                            {"previousQty", a},
                                            {"newQty", b},
                                            {"qtyDelta", b - a}});
    }
    return changes;
}

// Lists baseline lines that are gone completely. With a baseline of 3, a quantity of 0 now gives a
// row with removedQty 3, while 1 gives none. A line added after placing and then dropped does not
// appear either.
Rows OrderLineModificationUtil::computeRemovedLines(const Rows& baseline, const Order& order)
{
    const auto now = modQtyMapFromOrder(order);
    Rows removed;
    for (const jsonio::JsonMap& row : baseline) {
        const QString key = modText(row.get(), "lineKey");
        if (key.isEmpty())
            continue;
        const int64_t qty = modIntFrom(jsonio::find(row.get(), "qty"));
        if (qty <= 0 || now.valueOr(key, 0) != 0)
            continue;
        removed.emplace_back(jsonio::Object{{"lineKey", jsonio::str(key)},
                                            {"name", jsonio::str(modText(row.get(), "name"))},
                                            {"initialQty", qty},
                                            {"removedQty", qty},
                                            {"isDeal", jsonio::readExactlyTrue(jsonio::find(row.get(), "isDeal"))}});
    }
    return removed;
}

// Changes the edited order in place; the previous one must be its state before the edit. The steps
// depend on their order, since removed lines and tags both read the baseline filled in first.
void OrderLineModificationUtil::applyModificationTracking(Order& current, const Order& previous, const User& user)
{
    // When neither order has a baseline, the previous order as it stood becomes one, so tracking
    // can begin at the first edit.
    if (current.baselineLines.empty())
        current.baselineLines =
            !previous.baselineLines.empty() ? modCopyRows(previous.baselineLines) : snapshotFromOrder(previous);
    // Must come before the new entry is appended: afterwards the history is no longer empty, and
    // the earlier entries would not be carried over.
    if (current.modificationHistory.empty() && !previous.modificationHistory.empty())
        current.modificationHistory = modCopyRows(previous.modificationHistory);

    Rows changes = computeSessionChanges(previous, current);
    // An edit that changes no quantity writes no history entry, yet removed lines and tags are
    // still brought up to date.
    if (!changes.empty()) {
        // Stored in UTC, so entries made in different time zones can be compared.
        const QString at = fw::Clock::instance().now().toUTC().toString(Qt::ISODateWithMs);
        current.modificationHistory.emplace_back(jsonio::Object{{"modifiedAt", jsonio::str(at)},
                                                                {"modifiedBy", jsonio::str(user.id)},
                                                                {"modifiedByName", jsonio::str(user.name)},
                                                                {"orderStatus", jsonio::str(current.currentState)},
                                                                {"changes", modRowsValue(changes)}});
    }
    // Rebuilt from scratch on every edit, so a line that was brought back drops out of the list.
    current.removedLines = computeRemovedLines(current.baselineLines, current);
    applyTagsToCart(current);
}

// Replaces all three lists with what the raw map holds. The cart has to be filled beforehand,
// because the tags are set on its lines.
void OrderLineModificationUtil::applyModificationFieldsFromRaw(Order& order, const jsonio::Object& raw)
{
    order.baselineLines = modListFromRaw(raw, "baselineLines");
    order.removedLines = modListFromRaw(raw, "removedLines");
    order.modificationHistory = modListFromRaw(raw, "modificationHistory");
    // Against an empty baseline every line with a quantity would be tagged "added", so such an
    // order keeps its tags as they are.
    if (!order.baselineLines.empty())
        applyTagsToCart(order);
}

// An empty list writes nothing, and a key the mirror already holds under that name stays as it
// was.
void OrderLineModificationUtil::appendModificationFieldsToWorkflowMirror(jsonio::Object& mirror, const Order& order)
{
    if (!order.baselineLines.empty())
        mirror["baselineLines"] = modRowsValue(order.baselineLines);
    if (!order.removedLines.empty())
        mirror["removedLines"] = modRowsValue(order.removedLines);
    if (!order.modificationHistory.empty())
        mirror["modificationHistory"] = modRowsValue(order.modificationHistory);
}

// Describes the latest history entry only, one part per change, joined with "; ". Entries that are
// not maps and changes of an unknown type add no part.
QString OrderLineModificationUtil::buildModificationSummary(const Order& order)
{
    if (order.modificationHistory.empty())
        return {};
    const jsonio::Value* changes = jsonio::find(order.modificationHistory.back().get(), "changes");
    if (!changes || !changes->is_array())
        return {};
    QStringList parts;
    for (const jsonio::Value& change : changes->get_array()) {
        const jsonio::Object* row = change.if_object();
        if (!row)
            continue;
        const QString name = modText(*row, "name");
        const QString type = modText(*row, "type");
        // A reduction is stored as -2 and negated below, so 2 follows the minus prefix.
        const int64_t delta = modIntFrom(jsonio::find(*row, "qtyDelta"));
        if (type == QLatin1String("added"))
            parts << name + QStringLiteral(": ") + TranslationKeys::textOrderItemAdded();
        else if (type == QLatin1String("removed"))
            parts << name + QStringLiteral(": ") + TranslationKeys::textOrderItemRemoved();
        else if (type == QLatin1String("qty_plus"))
            parts << name + QStringLiteral(": ") + TranslationKeys::textOrderItemQtyPlusPrefix() + QString::number(delta);
        else if (type == QLatin1String("qty_minus"))
            parts << name + QStringLiteral(": ") + TranslationKeys::textOrderItemQtyMinusPrefix() + QString::number(-delta);
    }
    return parts.join(QStringLiteral("; "));
}

// Relies on the tag and initial quantity that applyTagsToCart left on the line; an untagged line
// gives an empty text.
QString OrderLineModificationUtil::displayTagDetail(const Product& line)
{
    return modTagLabel(line.orderModificationTag, pos_lines::effectiveQty(line), line.initialOrderQty);
}

QString OrderLineModificationUtil::displayTagDetail(const Deal& line)
{
    return modTagLabel(line.orderModificationTag, effectiveQtyDeal(line), line.initialOrderQty);
}

QString OrderLineModificationUtil::displayRemovedLineLabel(const jsonio::Object& row)
{
    // The initial quantity steps in only when "removedQty" is absent, not when it is 0. For "Tea"
    // and 2 the label is "Tea (", the translated word for removed, then " x2)".
    const jsonio::Value* removed = jsonio::find(row, "removedQty");
    const int64_t qty = modIntFrom(removed ? removed : jsonio::find(row, "initialQty"));
    return modText(row, "name") + QStringLiteral(" (") + TranslationKeys::textOrderItemRemoved() + QStringLiteral(" x")
        + QString::number(qty) + u')';
}
