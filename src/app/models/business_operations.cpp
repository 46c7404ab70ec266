/*
 * Works out changes to a business's category links, and the delivery label that needs no lookup,
 * without sending or storing anything itself. The link methods fit together as steps:
 * linkOfSavedProduct takes the ids from a product, holdsLink tells whether the business has them,
 * ensuredCategoryAndSubCategory builds the merged lists, and patchBody and
 * refreshedDefaultBusiness put such lists into a request body or a copy of the stored business.
 * Edits are made on copies, so the business passed in stays as it was. For the link methods an
 * empty optional means there is nothing to apply.
 */
#include "app/models/business_operations.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "app/models/product.h"

#include <algorithm>

using namespace jsonio;

namespace {

// Rebuilds each entry from its own map, so the lists the callers edit hold what the map form
// carries.
std::vector<SubCategory> copied(const std::vector<SubCategory>& list)
{
    std::vector<SubCategory> out;
    out.reserve(list.size());
    for (const SubCategory& s : list) {
        ReadStatus status;
        out.push_back(SubCategory::fromMap(s.toMap(), status));
    }
    return out;
}

} // namespace

// Has three outcomes: a label, an empty text when there is no location to label, and no value when
// the caller has to look the area up.
std::optional<QString> BusinessOperations::deliveryLabelWithoutLookup(const Business& business, double latitude, double longitude)
{
    // With standard charges the first area serves every address, so the coordinates are not looked
    // at.
    if (business.useStandardDeliveryCharges && !business.areaInfoList.empty()) {
        const Object& area = business.areaInfoList.front().get();
        const QString eta = readAnyAsText(find(area, "estimatedDeliveryTime"));
        if (!eta.isEmpty())
            return eta;
        const QString name = readAnyAsText(find(area, "name"));
        if (!name.isEmpty())
            return name;
        return QStringLiteral("Standard delivery");
    }
    // Only both coordinates at 0 count as no location; latitude 0 with longitude 32.5 still asks
    // for a lookup.
    if (latitude == 0 && longitude == 0)
        return QString();
    return std::nullopt;
}

// Swaps the whole entry, its order index and category included, and leaves its position in the
// list alone. An unknown id gives no value; nothing is added.
std::optional<std::vector<SubCategory>> BusinessOperations::replacedSubCategory(const Business& fetched,
                                                                                const SubCategory& subCategory)
{
    if (fetched.id.isEmpty() || subCategory.id.isEmpty())
        return std::nullopt;
    std::vector<SubCategory> list = copied(fetched.businessSubCategories);
    const auto it = std::find_if(list.begin(), list.end(), [&](const SubCategory& s) { return s.id == subCategory.id; });
    if (it == list.end())
        return std::nullopt;
    *it = subCategory;
    return list;
}

std::optional<BusinessOperations::CategoryUpdate>
BusinessOperations::ensuredCategoryAndSubCategory(const Business& fetched, const QString& categoryId,
                                                  const SubCategory& subCategory)
{
    if (fetched.id.isEmpty() || categoryId.isEmpty() || subCategory.id.isEmpty())
        return std::nullopt;
    CategoryUpdate out;
    out.businessSubCategories = copied(fetched.businessSubCategories);
    auto& list = out.businessSubCategories;
    const auto it = std::find_if(list.begin(), list.end(), [&](const SubCategory& s) { return s.id == subCategory.id; });
    if (it == list.end()) {
        // One past the largest index the list holds, negative ones included; 1 for an empty list.
        std::optional<int64_t> maxIndex;
        // Starting from no value instead of 0 is what makes negative indexes work: -5 and -2 give
        // -1 for the new entry, where a start at 0 would give 1.
        for (const SubCategory& s : list)
            maxIndex = maxIndex ? std::max(*maxIndex, s.orderIndex) : s.orderIndex;
        // The caller's order index and category id are overridden, so a new entry sorts last and
        // belongs to the category being ensured.
        SubCategory added = subCategory;
        added.categoryId = categoryId;
        added.orderIndex = maxIndex ? *maxIndex + 1 : 1;
        list.push_back(added);
    } else {
        // An entry already present takes only the category and emoji; its other fields, such as
        // its order index, stay as fetched.
        it->categoryId = categoryId;
        it->emoji = subCategory.emoji;
    }
    // Stable, so entries sharing an index keep their relative order. It runs for an updated entry
    // too, so the returned list is always in index order.
    std::stable_sort(list.begin(), list.end(),
                     [](const SubCategory& a, const SubCategory& b) { return a.orderIndex < b.orderIndex; });
    out.categoryIds = fetched.categoryIds;
    if (!out.categoryIds.contains(categoryId))
        out.categoryIds.append(categoryId);
    return out;
}

// The product's own category id wins over the one in its subcategory, and the subcategory's key
// stands in for a blank id. With only subCategory.categoryId "c1" and key "k1" filled, the result
// is "c1" and a subcategory whose id is "k1".
std::optional<std::pair<QString, SubCategory>> BusinessOperations::linkOfSavedProduct(const Product& product)
{
    QString categoryId = product.categoryId.trimmed();
    if (categoryId.isEmpty())
        categoryId = product.subCategory.categoryId.trimmed();
    QString subId = product.subCategory.id.trimmed();
    if (subId.isEmpty())
        subId = product.subCategory.key.trimmed();
    if (categoryId.isEmpty() || subId.isEmpty())
        return std::nullopt;
    SubCategory sub = product.subCategory;
    if (sub.id.trimmed().isEmpty())
        sub.id = sub.key;
    return std::make_pair(categoryId, sub);
}

// The subcategory must sit under this very category; the same id under another one counts as not
// linked.
bool BusinessOperations::holdsLink(const Business& business, const QString& categoryId, const SubCategory& subCategory)
{
    if (!business.categoryIds.contains(categoryId))
        return false;
    return std::any_of(business.businessSubCategories.begin(), business.businessSubCategories.end(),
                       [&](const SubCategory& s) { return s.id == subCategory.id && s.categoryId == categoryId; });
}

Object BusinessOperations::patchBody(const std::vector<SubCategory>& subCategories, const std::optional<QStringList>& categoryIds)
{
    Array subs;
    for (const SubCategory& s : subCategories)
        subs.emplace_back(s.toMap());
    Object body;
    body["businessSubCategories"] = std::move(subs);
    if (categoryIds)
        body["categoryIds"] = textList(*categoryIds);
    return body;
}

std::optional<Business> BusinessOperations::refreshedDefaultBusiness(const Business& stored, const QString& businessId,
                                                                     const std::vector<SubCategory>& subCategories,
                                                                     const QStringList& categoryIds,
                                                                     const BusinessConfigDefaults& defaults)
{
    // The empty check is needed because a blank stored business would otherwise match an empty
    // businessId.
    if (businessId.isEmpty() || stored.id != businessId)
        return std::nullopt;
    Business copy = stored.clone(defaults);
    copy.businessSubCategories = subCategories;
    copy.categoryIds = categoryIds;
    return copy;
}
