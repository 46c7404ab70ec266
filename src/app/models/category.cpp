#include "app/models/category.h"

#include "app/base/json/json_fields.h"
#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"

#include <QtCore/QHash>
#include <QtCore/QSet>

#include <boost/describe/class.hpp>

using namespace jsonio;

BOOST_DESCRIBE_STRUCT(SubCategory, (), (id, key, name, emoji, showOrder, isAvailable, categoryId, orderIndex, source))
BOOST_DESCRIBE_STRUCT(Category, (), (id, key, name, imageUrl, showOrder, isAvailable, subCategories))

namespace {

QString subText(const ObjectReader& r, std::string_view key)
{
    return r.trimmedText(key);
}

// The sub-categories' rules: strict, but texts are any value's text, trimmed.
struct SubCategoryRules : StrictRules {
    using StrictRules::read;
    static void read(const ObjectReader& r, const char* key, QString& member) { member = subText(r, key); }
};

void sortByEffectiveOrder(std::vector<SubCategory>& subs)
{
    std::stable_sort(subs.begin(), subs.end(),
                     [](const SubCategory& a, const SubCategory& b) { return a.effectiveOrder() < b.effectiveOrder(); });
}

void sortByEffectiveOrderThenName(std::vector<SubCategory>& subs)
{
    std::stable_sort(subs.begin(), subs.end(), [](const SubCategory& a, const SubCategory& b) {
        if (a.effectiveOrder() != b.effectiveOrder())
            return a.effectiveOrder() < b.effectiveOrder();
        return a.name < b.name; // by character code, case-sensitive
    });
}

void sortCategories(std::vector<Category>& cats)
{
    std::stable_sort(cats.begin(), cats.end(), [](const Category& a, const Category& b) { return a.showOrder < b.showOrder; });
}

SubCategory withSource(SubCategory s, const QString& source)
{
    s.source = source;
    return s;
}

} // namespace

// The id is the first of "id", "subCategoryId", "_id" and "key" that is not blank.
SubCategory SubCategory::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    SubCategory out;
    readFields<SubCategoryRules>(r, out, Except<&SubCategory::id>{});
    for (const char* key : {"id", "subCategoryId", "_id", "key"}) {
        out.id = subText(r, key);
        if (!out.id.isEmpty())
            break;
    }
    return out;
}

Object SubCategory::toMap() const
{
    return writeFields(*this);
}

QString SubCategory::toString() const
{
    return DebugText("SubCategory")
        .add("id", id)
        .add("key", key)
        .add("name", name)
        .add("emoji", emoji)
        .add("showOrder", showOrder)
        .add("isAvailable", isAvailable)
        .add("categoryId", categoryId)
        .add("orderIndex", orderIndex)
        .add("source", source)
        .done();
}

SubCategory SubCategory::normalizeForPos(const SubCategory& sub)
{
    QString id = sub.id.trimmed();
    if (id.isEmpty())
        id = sub.key.trimmed();
    if (id == sub.id)
        return sub;
    SubCategory copy = sub;
    copy.id = id;
    return copy;
}

Category Category::fromMap(const Object& map, ReadStatus& status)
{
    return readRecordFields<StrictRules, Category>(map, status);
}

Object Category::toMap() const
{
    return writeFields(*this);
}

QString Category::toString() const
{
    return DebugText("Category")
        .add("id", id)
        .add("key", key)
        .add("name", name)
        .add("imageUrl", imageUrl)
        .add("showOrder", showOrder)
        .add("isAvailable", isAvailable)
        .add("subCategories", static_cast<int64_t>(subCategories.size()))
        .done();
}

std::vector<Category> Category::fromSystemConfig(const std::vector<Category>& typeCategories)
{
    std::vector<Category> out;
    for (const Category& c : typeCategories) {
        if (!c.isAvailable)
            continue;
        Category copy = c;
        copy.subCategories.clear();
        for (const SubCategory& s : c.subCategories)
            if (s.isAvailable)
                copy.subCategories.push_back(withSource(s, QStringLiteral("system")));
        std::stable_sort(copy.subCategories.begin(), copy.subCategories.end(),
                         [](const SubCategory& a, const SubCategory& b) { return a.showOrder < b.showOrder; });
        out.push_back(std::move(copy));
    }
    sortCategories(out);
    return out;
}

std::vector<SubCategory> Category::sortedBusinessSubCategoriesFrom(const std::vector<SubCategory>& businessSubCategories)
{
    std::vector<SubCategory> out;
    for (const SubCategory& s : businessSubCategories)
        if (s.isAvailable && !s.id.isEmpty())
            out.push_back(withSource(s, QStringLiteral("custom")));
    sortByEffectiveOrderThenName(out);
    return out;
}

std::vector<Category> Category::restrictToCategoryIds(const std::vector<Category>& configCategories,
                                                      const QStringList& categoryIds)
{
    if (categoryIds.isEmpty())
        return configCategories;
    std::vector<Category> out;
    for (const Category& c : configCategories)
        if (categoryIds.contains(c.id))
            out.push_back(c);
    return out;
}

std::vector<Category> Category::mergeWithBusinessSubCategories(const std::vector<Category>& configCategories,
                                                               const std::vector<SubCategory>& businessSubCategories)
{
    std::vector<SubCategory> custom;
    for (const SubCategory& s : businessSubCategories)
        if (s.isAvailable && !s.id.isEmpty())
            custom.push_back(withSource(s, QStringLiteral("custom")));
    if (custom.empty())
        return configCategories;

    QSet<QString> placed;
    QSet<QString> availableCategoryIds;
    std::vector<Category> emitted;
    for (const Category& c : configCategories) {
        if (!c.isAvailable)
            continue;
        availableCategoryIds.insert(c.id);
        std::vector<SubCategory> list;
        QSet<QString> own;
        for (const SubCategory& s : c.subCategories) {
            if (!s.isAvailable)
                continue;
            list.push_back(s);
            own.insert(s.id);
            placed.insert(s.id);
        }
        for (const SubCategory& s : custom) {
            if (s.categoryId.isEmpty() || s.categoryId != c.id)
                continue;
            if (own.contains(s.id) || placed.contains(s.id))
                continue;
            list.push_back(s);
            own.insert(s.id);
            placed.insert(s.id);
        }
        sortByEffectiveOrder(list);
        Category copy = c;
        copy.subCategories = std::move(list);
        emitted.push_back(std::move(copy));
    }

    // Own sub-categories whose category is not an available platform category.
    std::vector<std::pair<QString, std::vector<SubCategory>>> orphans;
    for (const SubCategory& s : custom) {
        if (s.categoryId.isEmpty() || availableCategoryIds.contains(s.categoryId) || placed.contains(s.id))
            continue;
        auto it = std::find_if(orphans.begin(), orphans.end(), [&](const auto& g) { return g.first == s.categoryId; });
        if (it == orphans.end()) {
            orphans.push_back({s.categoryId, {}});
            it = std::prev(orphans.end());
        }
        it->second.push_back(s);
        placed.insert(s.id);
    }
    for (auto& [categoryId, members] : orphans) {
        if (members.empty())
            continue;
        sortByEffectiveOrder(members);
        Category synthetic;
        synthetic.id = categoryId;
        synthetic.name = QStringLiteral("Category ") + categoryId;
        synthetic.showOrder = 9999;
        synthetic.isAvailable = true;
        synthetic.subCategories = std::move(members);
        emitted.push_back(std::move(synthetic));
    }

    std::vector<Category> out;
    for (Category& c : emitted) {
        const bool anyAvailable =
            std::any_of(c.subCategories.begin(), c.subCategories.end(), [](const SubCategory& s) { return s.isAvailable; });
        if (c.isAvailable && anyAvailable)
            out.push_back(std::move(c));
    }
    sortCategories(out);
    return out;
}

std::vector<SubCategory> Category::businessSubCategories(const std::vector<Category>& mergedCategories,
                                                         const QStringList& categoryIds,
                                                         const std::vector<SubCategory>& ownSubCategories)
{
    std::vector<SubCategory> entries;
    QHash<QString, size_t> index;
    auto registerSub = [&](const SubCategory& incoming, const std::optional<QString>& sourceOverride) {
        const SubCategory s = SubCategory::normalizeForPos(incoming);
        const QString id = s.id.trimmed();
        if (!s.isAvailable || id.isEmpty())
            return;
        if (auto it = index.find(id); it != index.end()) {
            SubCategory& existing = entries[*it];
            SubCategory merged = existing;
            if (merged.name.isEmpty())
                merged.name = s.name;
            if (merged.emoji.isEmpty())
                merged.emoji = s.emoji;
            if (merged.key.isEmpty())
                merged.key = s.key;
            if (merged.categoryId.isEmpty())
                merged.categoryId = s.categoryId;
            if (merged.orderIndex < 1)
                merged.orderIndex = s.orderIndex;
            if (merged.showOrder < 1)
                merged.showOrder = s.showOrder;
            if (merged.source.isEmpty())
                merged.source = sourceOverride ? *sourceOverride : s.source;
            existing = merged;
            return;
        }
        SubCategory stored = s;
        if (sourceOverride && stored.source.isEmpty())
            stored.source = *sourceOverride;
        index.insert(id, entries.size());
        entries.push_back(std::move(stored));
    };

    for (const Category& c : mergedCategories) {
        if (!c.isAvailable || (!categoryIds.isEmpty() && !categoryIds.contains(c.id)))
            continue;
        for (const SubCategory& s : c.subCategories) {
            SubCategory copy = s;
            if (copy.categoryId.isEmpty())
                copy.categoryId = c.id;
            registerSub(copy, s.source.isEmpty() ? QStringLiteral("system") : s.source);
        }
    }
    for (const SubCategory& s : sortedBusinessSubCategoriesFrom(ownSubCategories))
        registerSub(s, QStringLiteral("custom"));
    sortByEffectiveOrderThenName(entries);
    return entries;
}
