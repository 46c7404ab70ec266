/*
 * Reads a proposed menu from JSON into nested records, writes it back, and derives from it the
 * titles, type codes and whole prices that a catalogue product needs. MenuAnalysisResult::fromMap
 * unwraps the top-level object and reads the products, whose variants and option groups follow
 * through the described field lists. Badly formed content is reported through ReadStatus, an
 * absent wrapper through the result's own error, so a caller has to look at both. isValidForImport
 * judges the records as they stand when it is called, later edits included.
 */
#include "app/models/menu_analysis.h"

#include "app/base/json/json_fields.h"
#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"

#include <boost/describe/class.hpp>

using namespace jsonio;

// These lists decide what is read and written: a new struct member is ignored by both directions
// until it is added here.
BOOST_DESCRIBE_STRUCT(AIVariationType, (), (type, values))
BOOST_DESCRIBE_STRUCT(AIVariant, (), (combination, displayName, price, description))
BOOST_DESCRIBE_STRUCT(AIVariationsData, (), (variationTypes, variants))
BOOST_DESCRIBE_STRUCT(AIOptionItemData, (), (name, price, description, isDefault))
BOOST_DESCRIBE_STRUCT(AIOptionGroupData, (), (title, description, isRequired, selectionType, minSelection, maxSelection, options))
BOOST_DESCRIBE_STRUCT(AIProductData, (),
                      (productName, displayName, description, basePrice, productType, category, subCategory, hasVariations,
                       variations, hasOptionGroups, optionGroups, images, sellOnline, taxApplied, isCurrentlyAvailable, isSynced,
                       syncedProductId))
// The error is the reader's own verdict: never read from the map nor written to it.
BOOST_DESCRIBE_STRUCT(MenuAnalysisResult, (), (restaurantName, analysisDate, totalProducts, products))

namespace {

// Only an unset value prints as "null"; a text that is set but empty prints as empty, which keeps
// the two apart in debug output.
QString optionalDebug(const std::optional<QString>& text)
{
    return text ? *text : QStringLiteral("null");
}

} // namespace

// ---- variations ------------------------------------------------------------------------------

AIVariationType AIVariationType::fromMap(const Object& map, ReadStatus& status)
{
    return readRecordFields<StrictRules, AIVariationType>(map, status);
}

Object AIVariationType::toMap() const
{
    return writeFields(*this);
}

QString AIVariationType::toString() const
{
    return DebugText("AIVariationType").add("type", type).add("values", values).done();
}

AIVariant AIVariant::fromMap(const Object& map, ReadStatus& status)
{
    return readRecordFields<StrictRules, AIVariant>(map, status);
}

Object AIVariant::toMap() const
{
    return writeFields(*this);
}

QString AIVariant::toString() const
{
    return DebugText("AIVariant")
        .add("combination", combination)
        .add("displayName", optionalDebug(displayName))
        .add("price", price.toString())
        .done();
}

QString AIVariant::combinedTitle(const QString& productName) const
{
    // Without this case a variant with no combination would be titled "Tea()".
    if (combination.isEmpty())
        return productName;
    return productName + QLatin1Char('(') + combination + QLatin1Char(')');
}

QString AIVariant::displayTitle() const
{
    // Only an unset display name falls back; one that is set but empty is returned as it is.
    return displayName ? *displayName : combination;
}

AIVariationsData AIVariationsData::fromMap(const Object& map, ReadStatus& status)
{
    return readRecordFields<StrictRules, AIVariationsData>(map, status);
}

Object AIVariationsData::toMap() const
{
    return writeFields(*this);
}

QString AIVariationsData::toString() const
{
    return DebugText("AIVariationsData")
        .add("variationTypes", debugList(variationTypes))
        .add("variants", debugList(variants))
        .done();
}

// ---- option groups ---------------------------------------------------------------------------

AIOptionItemData AIOptionItemData::fromMap(const Object& map, ReadStatus& status)
{
    return readRecordFields<StrictRules, AIOptionItemData>(map, status);
}

Object AIOptionItemData::toMap() const
{
    return writeFields(*this);
}

QString AIOptionItemData::toString() const
{
    return DebugText("AIOptionItemData").add("name", name).add("price", price.toString()).add("isDefault", isDefault).done();
}

AIOptionGroupData AIOptionGroupData::fromMap(const Object& map, ReadStatus& status)
{
    return readRecordFields<StrictRules, AIOptionGroupData>(map, status);
}

Object AIOptionGroupData::toMap() const
{
    return writeFields(*this);
}

QString AIOptionGroupData::toString() const
{
    return DebugText("AIOptionGroupData")
        .add("title", title)
        .add("isRequired", isRequired)
        .add("selectionType", selectionType)
        .add("minSelection", minSelection)
        .add("maxSelection", maxSelection)
        .add("options", debugList(options))
        .done();
}

// ---- products --------------------------------------------------------------------------------

AIProductData AIProductData::newProduct()
{
    // The placeholder name is not empty, so the new product passes the name check of
    // isValidForImport before it is edited. The other fields keep their member defaults, among
    // them the type "generalProduct", which maps to "G".
    AIProductData p;
    p.productName = QStringLiteral("New Product");
    return p;
}

AIProductData AIProductData::fromMap(const Object& map, ReadStatus& status)
{
    return readRecordFields<StrictRules, AIProductData>(map, status);
}

Object AIProductData::toMap() const
{
    return writeFields(*this);
}

QString AIProductData::toString() const
{
    // Option groups appear only as a count and variations only as their flag, so the variants'
    // contents have to be printed separately.
    return DebugText("AIProductData")
        .add("productName", productName)
        .add("basePrice", basePrice.toString())
        .add("productType", productType)
        .add("hasVariations", hasVariations)
        .add("optionGroups", static_cast<int64_t>(optionGroups.size()))
        .add("isSynced", isSynced)
        .add("syncedProductId", optionalDebug(syncedProductId))
        .done();
}

// Works on a copy and leaves this record unchanged, so the caller has to store the result for the
// mark to last. The flag and the id are set together; a second call replaces the id.
AIProductData AIProductData::copyWith(const QString& productId) const
{
    AIProductData out = *this;
    out.isSynced = true;
    out.syncedProductId = productId;
    return out;
}

QString AIProductData::displayTitle() const
{
    return displayName ? *displayName : productName;
}

QString AIProductData::catalogueProductType(const QString& productType)
{
    // Only case is evened out, not spacing: "RawMaterial" gives "RM", but "raw material" matches
    // nothing and ends up as "G".
    const QString t = productType.toLower();
    if (t == QLatin1String("compositeproduct") || t == QLatin1String("composite"))
        return QStringLiteral("CP");
    if (t == QLatin1String("rawmaterial") || t == QLatin1String("raw"))
        return QStringLiteral("RM");
    return QStringLiteral("G");
}

int64_t AIProductData::sellingPrice() const
{
    // The flag alone decides, whether or not variants are present, and a base price given beside
    // it is ignored. Without variations 449.5 becomes 450. Variant prices come from
    // AIVariant::wholePrice, which rounds the same way.
    return hasVariations ? -1 : basePrice.roundedHalfAwayFromZero();
}

QString AIProductData::subCategoryName() const
{
    // Unlike displayTitle, this treats an empty text as absent: sub-category "" with category
    // "Drinks" gives "Drinks".
    if (subCategory && !subCategory->isEmpty())
        return *subCategory;
    return category.value_or(QString());
}

// ---- result ----------------------------------------------------------------------------------

MenuAnalysisResult MenuAnalysisResult::failed(const QString& error)
{
    // The product list stays empty as well, so isValidForImport refuses this result on either
    // ground.
    MenuAnalysisResult out;
    out.error = error;
    return out;
}

MenuAnalysisResult MenuAnalysisResult::fromMap(const Object& top, ReadStatus& status)
{
    // Points into `top` and copies nothing, so it is good only as long as `top` is.
    const Object* map = ObjectReader(top, status).optionalMap("menuAnalysis");
    if (!map) {
        // No map can mean a failed read or simply no "menuAnalysis", and the status tells them
        // apart. On a failed status the result is blank and carries no error text, so the status
        // is what explains it.
        if (!status.ok())
            return {};
        return failed(QStringLiteral("Invalid response format"));
    }
    // Needs a name: an unnamed scope would end with this statement instead of covering the reads
    // below.
    ReadStatus::Scope scope(status, "menuAnalysis");
    ObjectReader r(*map, status);
    MenuAnalysisResult out;
    // analysisDate is excepted because the strict rules must not decide on it; it is handled by
    // hand below.
    readFields<StrictRules>(r, out, Except<&MenuAnalysisResult::analysisDate>{});
    // Checked first because the result of find is dereferenced without a test of its own. Text
    // that is no date is tolerated, but a value of another type, such as a number, fails the read.
    if (r.isSet("analysisDate")) {
        // A date the model wrote in its own words ("yesterday") is left out, not a failure.
        if (const auto* text = r.find("analysisDate")->if_string())
            out.analysisDate = parseIsoDateTime(toQString(*text));
        else
            r.fail("analysisDate", QStringLiteral("expected text"));
    }
    return out;
}

// The error is not carried along, so a failed result that is written and read back no longer says
// why it failed.
Object MenuAnalysisResult::toMap() const
{
    Object top;
    top["menuAnalysis"] = writeFields(*this);
    return top;
}

QString MenuAnalysisResult::toString() const
{
    return DebugText("MenuAnalysisResult")
        .add("restaurantName", optionalDebug(restaurantName))
        .add("analysisDate", analysisDate ? analysisDate->toString(Qt::ISODateWithMs) : QStringLiteral("null"))
        .add("totalProducts", totalProducts ? QString::number(*totalProducts) : QStringLiteral("null"))
        .add("products", debugList(products))
        .add("error", optionalDebug(error))
        .done();
}

// Stops at the first product that breaks a rule and does not say which. Prices, option groups and
// totalProducts are not looked at: a stated total of 12 with 10 products listed still passes.
bool MenuAnalysisResult::isValidForImport() const
{
    if (error || products.empty())
        return false;
    for (const auto& p : products) {
        if (p.productName.isEmpty())
            return false;
        // The test for unset variations has to come before the access to their variants. Variants
        // left on a product whose flag is off are not examined.
        if (p.hasVariations && (!p.variations || p.variations->variants.empty()))
            return false;
    }
    return true;
}
