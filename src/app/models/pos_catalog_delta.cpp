/*
 * Builds one batch of catalogue changes from the server's answer. Products and sub-categories go
 * through their own readers on the caller's status, and the first refusal discards the batch. The
 * deleted ids and the cursor fields are read without a status, so they cannot fail it.
 */
#include "app/models/pos_catalog_delta.h"

#include "app/base/json/json_read.h"

namespace {

QString posCatalogText(const jsonio::Object& map, std::string_view key)
{
    return jsonio::readAnyAsText(jsonio::find(map, key));
}

} // namespace

PosCatalogDelta PosCatalogDelta::fromMap(const jsonio::Object& map, jsonio::ReadStatus& status)
{
    PosCatalogDelta d;
    if (const auto* items = jsonio::find(map, "items"); items && items->is_array()) {
        const auto& list = items->get_array();
        d.products.reserve(list.size());
        for (const auto& item : list) {
            if (const auto* product = item.if_object()) {
                d.products.push_back(Product::fromMap(*product, status));
                // The empty batch returned here looks like an answer with no changes, so the
                // caller must check the status before it uses the result.
                if (!status.ok())
                    return {};
            }
        }
    }
    if (const auto* subs = jsonio::find(map, "subCategories"); subs && subs->is_array()) {
        for (const auto& item : subs->get_array()) {
            if (const auto* sub = item.if_object()) {
                d.subCategories.push_back(SubCategory::fromMap(*sub, status));
                if (!status.ok())
                    return {};
            }
        }
    }
    // Null ids are skipped; the others are kept as text, whatever their kind.
    if (const auto* deleted = jsonio::find(map, "deletedIds"); deleted && deleted->is_array())
        for (const auto& id : deleted->get_array())
            if (!id.is_null())
                d.deletedIds.append(jsonio::textForm(id));
    d.nextCursor = posCatalogText(map, "nextCursor");
    const auto* more = jsonio::find(map, "hasMore");
    d.hasMore = more && more->is_bool() && more->get_bool();
    d.syncedAt = posCatalogText(map, "syncedAt");
    d.since = posCatalogText(map, "since");
    // Needs the products read first, since their number is the fallback: five items of which two
    // are not maps give 3. Sub-categories are not counted.
    d.count = jsonio::coerceToInt(jsonio::find(map, "count"), int64_t(d.products.size()));
    return d;
}
