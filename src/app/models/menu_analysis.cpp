#include "app/models/menu_analysis.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"

using namespace jsonio;

namespace {

// An optional text: absent or null gives nothing; a value of another kind fails the read.
std::optional<QString> optionalText(const ObjectReader& r, std::string_view key)
{
    if (!r.isSet(key))
        return std::nullopt;
    return r.text(key);
}

template <typename T>
std::vector<T> readList(const ObjectReader& r, std::string_view key)
{
    if (const Array* list = r.optionalList(key))
        return readObjectList<T>(*list, key, r.status(), &T::fromMap);
    return {};
}

template <typename T>
Array writeList(const std::vector<T>& items)
{
    Array out;
    out.reserve(items.size());
    for (const auto& item : items)
        out.emplace_back(item.toMap());
    return out;
}

QString optionalDebug(const std::optional<QString>& text)
{
    return text ? *text : QStringLiteral("null");
}

} // namespace

// ---- variations ------------------------------------------------------------------------------

AIVariationType AIVariationType::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    AIVariationType out;
    out.type = r.text("type");
    out.values = r.strictTextList("values");
    return out;
}

Object AIVariationType::toMap() const
{
    Object m;
    m["type"] = str(type);
    m["values"] = textList(values);
    return m;
}

QString AIVariationType::toString() const
{
    return DebugText("AIVariationType").add("type", type).add("values", values).done();
}

AIVariant AIVariant::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    AIVariant out;
    out.combination = r.text("combination");
    out.displayName = optionalText(r, "displayName");
    out.price = r.strictNumber("price");
    out.description = optionalText(r, "description");
    return out;
}

Object AIVariant::toMap() const
{
    Object m;
    m["combination"] = str(combination);
    m["displayName"] = optionalTextValue(displayName);
    m["price"] = decimalValue(price);
    m["description"] = optionalTextValue(description);
    return m;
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
    if (combination.isEmpty())
        return productName;
    return productName + QLatin1Char('(') + combination + QLatin1Char(')');
}

QString AIVariant::displayTitle() const
{
    return displayName ? *displayName : combination;
}

AIVariationsData AIVariationsData::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    AIVariationsData out;
    out.variationTypes = readList<AIVariationType>(r, "variationTypes");
    out.variants = readList<AIVariant>(r, "variants");
    return out;
}

Object AIVariationsData::toMap() const
{
    Object m;
    m["variationTypes"] = writeList(variationTypes);
    m["variants"] = writeList(variants);
    return m;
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
    ObjectReader r(map, status);
    AIOptionItemData out;
    out.name = r.text("name");
    out.price = r.strictNumber("price");
    out.description = optionalText(r, "description");
    out.isDefault = r.strictBool("isDefault");
    return out;
}

Object AIOptionItemData::toMap() const
{
    Object m;
    m["name"] = str(name);
    m["price"] = decimalValue(price);
    m["description"] = optionalTextValue(description);
    m["isDefault"] = isDefault;
    return m;
}

QString AIOptionItemData::toString() const
{
    return DebugText("AIOptionItemData").add("name", name).add("price", price.toString()).add("isDefault", isDefault).done();
}

AIOptionGroupData AIOptionGroupData::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    AIOptionGroupData out;
    out.title = r.text("title");
    out.description = optionalText(r, "description");
    out.isRequired = r.strictBool("isRequired");
    out.selectionType = r.text("selectionType", QStringLiteral("single"));
    out.minSelection = r.strictInt("minSelection");
    out.maxSelection = r.strictInt("maxSelection");
    out.options = readList<AIOptionItemData>(r, "options");
    return out;
}

Object AIOptionGroupData::toMap() const
{
    Object m;
    m["title"] = str(title);
    m["description"] = optionalTextValue(description);
    m["isRequired"] = isRequired;
    m["selectionType"] = str(selectionType);
    m["minSelection"] = minSelection;
    m["maxSelection"] = maxSelection;
    m["options"] = writeList(options);
    return m;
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
    AIProductData p;
    p.productName = QStringLiteral("New Product");
    return p;
}

AIProductData AIProductData::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    AIProductData out;
    out.productName = r.text("productName");
    out.displayName = optionalText(r, "displayName");
    out.description = optionalText(r, "description");
    out.basePrice = r.strictNumber("basePrice");
    out.productType = r.text("productType", QStringLiteral("generalProduct"));
    out.category = optionalText(r, "category");
    out.subCategory = optionalText(r, "subCategory");
    out.hasVariations = r.strictBool("hasVariations");
    if (const Object* variations = r.optionalMap("variations")) {
        ReadStatus::Scope scope(status, "variations");
        out.variations = AIVariationsData::fromMap(*variations, status);
    }
    out.hasOptionGroups = r.strictBool("hasOptionGroups");
    out.optionGroups = readList<AIOptionGroupData>(r, "optionGroups");
    out.images = r.strictTextList("images");
    out.sellOnline = r.strictBool("sellOnline", true);
    out.taxApplied = r.strictBool("taxApplied");
    out.isCurrentlyAvailable = r.strictBool("isCurrentlyAvailable", true);
    out.isSynced = r.strictBool("isSynced");
    out.syncedProductId = optionalText(r, "syncedProductId");
    return out;
}

Object AIProductData::toMap() const
{
    Object m;
    m["productName"] = str(productName);
    m["displayName"] = optionalTextValue(displayName);
    m["description"] = optionalTextValue(description);
    m["basePrice"] = decimalValue(basePrice);
    m["productType"] = str(productType);
    m["category"] = optionalTextValue(category);
    m["subCategory"] = optionalTextValue(subCategory);
    m["hasVariations"] = hasVariations;
    m["variations"] = variations ? Value(variations->toMap()) : Value(nullptr);
    m["hasOptionGroups"] = hasOptionGroups;
    m["optionGroups"] = writeList(optionGroups);
    m["images"] = textList(images);
    m["sellOnline"] = sellOnline;
    m["taxApplied"] = taxApplied;
    m["isCurrentlyAvailable"] = isCurrentlyAvailable;
    m["isSynced"] = isSynced;
    m["syncedProductId"] = optionalTextValue(syncedProductId);
    return m;
}

QString AIProductData::toString() const
{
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
    const QString t = productType.toLower();
    if (t == QLatin1String("compositeproduct") || t == QLatin1String("composite"))
        return QStringLiteral("CP");
    if (t == QLatin1String("rawmaterial") || t == QLatin1String("raw"))
        return QStringLiteral("RM");
    return QStringLiteral("G");
}

int64_t AIProductData::sellingPrice() const
{
    return hasVariations ? -1 : basePrice.roundedHalfAwayFromZero();
}

QString AIProductData::subCategoryName() const
{
    if (subCategory && !subCategory->isEmpty())
        return *subCategory;
    return category.value_or(QString());
}

// ---- result ----------------------------------------------------------------------------------

MenuAnalysisResult MenuAnalysisResult::failed(const QString& error)
{
    MenuAnalysisResult out;
    out.error = error;
    return out;
}

MenuAnalysisResult MenuAnalysisResult::fromMap(const Object& top, ReadStatus& status)
{
    const Object* map = ObjectReader(top, status).optionalMap("menuAnalysis");
    if (!map) {
        if (!status.ok())
            return {};
        return failed(QStringLiteral("Invalid response format"));
    }
    ReadStatus::Scope scope(status, "menuAnalysis");
    ObjectReader r(*map, status);
    MenuAnalysisResult out;
    out.restaurantName = optionalText(r, "restaurantName");
    if (r.isSet("analysisDate")) {
        // A date the model wrote in its own words ("yesterday") is left out, not a failure.
        if (const auto* text = r.find("analysisDate")->if_string())
            out.analysisDate = parseIsoDateTime(toQString(*text));
        else
            r.fail("analysisDate", QStringLiteral("expected text"));
    }
    if (r.isSet("totalProducts"))
        out.totalProducts = r.strictInt("totalProducts");
    out.products = readList<AIProductData>(r, "products");
    return out;
}

Object MenuAnalysisResult::toMap() const
{
    Object m;
    m["restaurantName"] = optionalTextValue(restaurantName);
    m["analysisDate"] = optionalTimestampValue(analysisDate);
    m["totalProducts"] = totalProducts ? Value(*totalProducts) : Value(nullptr);
    m["products"] = writeList(products);
    Object top;
    top["menuAnalysis"] = std::move(m);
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

bool MenuAnalysisResult::isValidForImport() const
{
    if (error || products.empty())
        return false;
    for (const auto& p : products) {
        if (p.productName.isEmpty())
            return false;
        if (p.hasVariations && (!p.variations || p.variations->variants.empty()))
            return false;
    }
    return true;
}
