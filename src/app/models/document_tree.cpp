/*
 * Builds the document folder tree from a JSON value, top down: the payload reads its module
 * groups, they read their folders, and the folders read their years. The list reader is shared by
 * the levels and calls the element type's own fromJson. No status is passed, since unusable parts
 * become defaults or are left out.
 */
#include "app/models/document_tree.h"

#include "app/base/json/json_read.h"

using namespace jsonio;

namespace {

// The integer fields: an integer, or the text of one; a fraction, other text or null give 0.
int64_t wholeOrZero(const Value* v)
{
    return isSet(v) ? parseWholeNumber(textForm(*v)).value_or(0) : 0;
}

// Elements that are not objects are skipped, so the result can be shorter than the array; the
// order of the rest is kept. T needs a static fromJson taking an Object.
template <typename T>
std::vector<T> objectsOf(const Value* list)
{
    std::vector<T> out;
    if (!list || !list->is_array())
        return out;
    for (const Value& item : list->get_array())
        if (item.is_object())
            out.push_back(T::fromJson(item.get_object()));
    return out;
}

} // namespace

DocumentYearBucket DocumentYearBucket::fromJson(const Object& map)
{
    return {static_cast<int>(wholeOrZero(find(map, "year"))), wholeOrZero(find(map, "count"))};
}

DocumentFolderDefinition DocumentFolderDefinition::fromJson(const Object& map)
{
    DocumentFolderDefinition f;
    f.key = readAnyAsText(find(map, "key"));
    f.label = readAnyAsText(find(map, "label"));
    const Value* moduleLabel = find(map, "moduleLabel");
    // A null "moduleLabel" falls back to "module" like a missing one, but an empty text counts as
    // set and is kept.
    f.moduleLabel = readAnyAsText(isSet(moduleLabel) ? moduleLabel : find(map, "module"));
    f.viewMode = readAnyAsText(find(map, "viewMode"), QStringLiteral("grid"));
    const Value* years = find(map, "years");
    if (years && years->is_array()) {
        // A year comes as an object with its count or as a bare number: 2024 and 2024.0 both give
        // year 2024 with count 0. Entries of other kinds, such as the text "2024", are skipped.
        for (const Value& entry : years->get_array()) {
            if (entry.is_object())
                f.years.push_back(DocumentYearBucket::fromJson(entry.get_object()));
            else if (entry.is_int64() || entry.is_uint64())
                f.years.push_back({static_cast<int>(entry.to_number<int64_t>()), 0});
            else if (entry.is_double())
                f.years.push_back({static_cast<int>(entry.get_double()), 0});
        }
    }
    return f;
}

DocumentModuleGroup DocumentModuleGroup::fromJson(const Object& map)
{
    DocumentModuleGroup g;
    g.key = readAnyAsText(find(map, "key"));
    g.label = readAnyAsText(find(map, "label"));
    g.folders = objectsOf<DocumentFolderDefinition>(find(map, "folders"));
    return g;
}

DocumentTreePayload DocumentTreePayload::fromJson(const Value& data)
{
    DocumentTreePayload tree;
    if (!data.is_object())
        return tree;
    const Object& map = data.get_object();
    tree.totalDocuments = wholeOrZero(find(map, "totalDocuments"));
    tree.modules = objectsOf<DocumentModuleGroup>(find(map, "modules"));
    tree.catalog = objectsOf<DocumentFolderDefinition>(find(map, "catalog"));
    return tree;
}

// Returns copies, so changing them leaves the tree as it was. The catalog's folders are not
// included.
std::vector<DocumentFolderDefinition> DocumentTreePayload::allFolders() const
{
    std::vector<DocumentFolderDefinition> out;
    for (const DocumentModuleGroup& m : modules)
        out.insert(out.end(), m.folders.begin(), m.folders.end());
    return out;
}
