/*
 * Converts a product's variants between JSON maps and records, and rebuilds variants from an older
 * list of option values. Reading a variations record tries the stored variants first and expands
 * the older form when none came out of that. The described member lists drive the generic field
 * readers and writers, and members that need a rule of their own are excluded there and handled by
 * hand. Quantity and promo flag are observables that a copy shares with its source, so changing
 * one variant can change another. Ids of expanded variants are hashes of product id and combined
 * title, so the way that text is built must stay stable.
 */
#include "app/models/product_variations.h"

#include "app/base/json/json_fields.h"
#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "app/base/stable_hash.h"
#include "framework/clock.h"

#include <QtCore/QRegularExpression>

#include <boost/describe/class.hpp>

using namespace jsonio;

// In the order the maps are written.
BOOST_DESCRIBE_STRUCT(CombinedVariant, (),
                      (id, createdDate, expiryDate, title, combinedTitle, displayName, description, setCurrentState, price,
                       originalPrice, isRequired, selectedQuantity, discountAppliedUsingPromo, productCode, barCode, batchNumber,
                       shelfNumber, isAvailable, lowInventoryAlert, stock, compositeProducts, optionGroups))
BOOST_DESCRIBE_STRUCT(ProductVariations, (), (combinedVariants))

namespace {

// Expanded variant ids were first made with this offset basis (the standard one cut short by a
// digit); they are kept in stored carts and orders, so it stays.
constexpr uint64_t kLegacyVariantBasis = 1469598103934665603ULL;

QDateTime nowUtc()
{
    return fw::Clock::instance().now().toUTC();
}

// Combines the values of the entries, the last entry varying fastest. For "Tea" with "Small,
// Large" and "Hot,Iced" the combinations are Small/Hot, Small/Iced, Large/Hot and Large/Iced, the
// first titled "Tea(Small/Hot)". Price and stock keep their default of 0, as the older form is
// read for its option values alone.
std::vector<CombinedVariant> expandLegacy(const Array& entries, const QString& productId, const QString& productName)
{
    std::vector<QStringList> valueLists;
    for (const Value& e : entries) {
        // Stays empty for an entry that is no object or has no set "optionValue"; such an entry
        // yields no values and so empties the whole expansion below.
        QString optionValue;
        if (const Object* o = e.if_object()) {
            const Value* v = find(*o, "optionValue");
            if (isSet(v)) {
                if (!v->is_string())
                    return {}; // a non-text value aborts the expansion
                optionValue = toQString(v->get_string());
            }
        }
        QStringList values;
        static const QRegularExpression spaces(QStringLiteral("\\s+"));
        for (const QString& piece : optionValue.split(QLatin1Char(','))) {
            QString t = piece.trimmed();
            // Runs of white space become one space, so "Extra   Large" and "Extra Large" end in
            // the same title and therefore the same id.
            t.replace(spaces, QStringLiteral(" "));
            if (!t.isEmpty())
                values.append(t);
        }
        valueLists.push_back(values);
    }
    if (valueLists.empty())
        return {};
    // One empty prefix gives the first round something to extend; starting from an empty list
    // would produce no combinations.
    QStringList combos{QString()};
    bool first = true;
    for (const QStringList& values : valueLists) {
        if (values.isEmpty())
            return {};
        QStringList next;
        // The first round takes the bare value, as joining it to the empty prefix would give
        // "/Small".
        for (const QString& prefix : combos)
            for (const QString& v : values)
                next.append(first ? v : prefix + QLatin1Char('/') + v);
        combos = next;
        first = false;
    }
    // The fallback name goes into the combined title and so into the hash: another word here would
    // change the ids of unnamed products' variants.
    const QString base = productName.isEmpty() ? QStringLiteral("Product") : productName;
    std::vector<CombinedVariant> out;
    for (const QString& combo : combos) {
        if (combo.isEmpty())
            continue;
        CombinedVariant v = CombinedVariant::empty();
        v.combinedTitle = base + QLatin1Char('(') + combo + QLatin1Char(')');
        v.title = base;
        v.id = ProductVariations::legacyVariantId(productId, v.combinedTitle);
        out.push_back(std::move(v));
    }
    return out;
}

} // namespace

CombinedVariant CombinedVariant::empty()
{
    CombinedVariant v;
    v.createdDate = nowUtc();
    // No expiry until a day is picked: a creation-moment expiry would take the variant off sale.
    return v;
}

CombinedVariant CombinedVariant::copy(const CombinedVariant& other)
{
    CombinedVariant v = other; // deep copy of the plain fields and lists
    v.selectedQuantity.shareFrom(other.selectedQuantity);
    v.discountAppliedUsingPromo.shareFrom(other.discountAppliedUsingPromo);
    return v;
}

CombinedVariant CombinedVariant::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    CombinedVariant out;
    // Option groups of a variant never fail the variant: a bad list gives no groups.
    if (r.has("optionGroups")) {
        // A separate status keeps a failure inside the groups away from the caller's `status`,
        // which would otherwise reject the variant. One failure drops the groups that did read as
        // well.
        ReadStatus groupsStatus;
        const Value* v = r.find("optionGroups");
        if (const Array* list = v->if_array())
            out.optionGroups = readObjectList<OptionGroup>(*list, "optionGroups", groupsStatus, &OptionGroup::fromMap);
        if (!groupsStatus.ok())
            out.optionGroups.clear();
    }
    // The promo flag is read before the parts, as it always was: the parts list stops at an
    // earlier failure.
    out.discountAppliedUsingPromo = ObservableField<bool>(r.strictBool("discountAppliedUsingPromo"));
    // Texts strict, dates by the timestamp rule, prices and stock coerced.
    readFields<CoercedTimestampRules>(r, out,
                                      Except<&CombinedVariant::optionGroups, &CombinedVariant::selectedQuantity,
                                             &CombinedVariant::discountAppliedUsingPromo, &CombinedVariant::lowInventoryAlert>{});
    int64_t qty = 0;
    // The first key present decides and the rest are not looked at: with "quantity" 3 and "value"
    // 5 the result is 3. With none of them it stays 0.
    for (const char* key : {"selectedQuantity", "quantity", "value"}) {
        if (r.has(key)) {
            qty = r.coerceInt(key);
            break;
        }
    }
    out.selectedQuantity = ObservableField<int64_t>(qty);
    // An unset threshold must become -1, which means no alert, so it is told apart before the
    // coercion.
    out.lowInventoryAlert = r.isSet("lowInventoryAlert") ? r.coerceInt("lowInventoryAlert") : -1;
    return out;
}

Object CombinedVariant::toMap() const
{
    Object m = writeFields(*this, Except<&CombinedVariant::selectedQuantity, &CombinedVariant::discountAppliedUsingPromo>{});
    // The observables are stored as plain values. The quantity goes under the first key that
    // fromMap tries.
    m["selectedQuantity"] = selectedQuantity.value();
    m["discountAppliedUsingPromo"] = discountAppliedUsingPromo.value();
    return m;
}

QString CombinedVariant::toString() const
{
    return DebugText("CombinedVariant").add("description", description).done();
}

// The price of one unit; the selected quantity is not multiplied in. A price of 200 with groups
// adding 30 and 20 gives 250.
int64_t CombinedVariant::getTotalPriceWithOptions() const
{
    int64_t total = price;
    for (const auto& g : optionGroups)
        total += g.getSelectedOptionsPrice();
    return total;
}

ProductVariations ProductVariations::fromMap(const Object& map, const QString& productId, const QString& productName,
                                             ReadStatus& status)
{
    ObjectReader r(map, status);
    ProductVariations out;
    if (r.has("combinedVariants")) {
        const Value* v = r.find("combinedVariants");
        // A null counts as an absent list, while another kind of value, such as a text, is
        // reported as a failure.
        if (const Array* list = v->if_array())
            out.combinedVariants = readObjectList<CombinedVariant>(*list, "combinedVariants", status, &CombinedVariant::fromMap);
        else if (!v->is_null())
            r.fail("combinedVariants", QStringLiteral("expected a list"));
    }
    // Tests the result and not the key, so an empty "combinedVariants" list also leads to the
    // older form. An older value that is not a list is passed over without a failure.
    if (out.combinedVariants.empty() && r.isSet("productVariations")) {
        if (const Array* legacy = r.find("productVariations")->if_array())
            out.combinedVariants = expandLegacy(*legacy, productId.trimmed(), productName);
    }
    return out;
}

Object ProductVariations::toMap() const
{
    return writeFields(*this);
}

QString ProductVariations::toString() const
{
    return DebugText("ProductVariations").add("combinedVariants", debugList(combinedVariants)).done();
}

// Hashes "p1::Tea(Small)" for product "p1". Both parts are trimmed, so stray spaces around them do
// not change the id.
QString ProductVariations::legacyVariantId(const QString& productId, const QString& combinedTitle)
{
    return QStringLiteral("lv_")
        + QString::number(
               stable_hash::fnv1a63(productId.trimmed() + QStringLiteral("::") + combinedTitle.trimmed(), kLegacyVariantBasis));
}
