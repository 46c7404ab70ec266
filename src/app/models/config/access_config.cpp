/*
 * Lays a saved access map over a template and gives a new shared config, or the template's own
 * pointer when there is nothing to lay over it. Both mergeFromDocument functions pick out the
 * saved sections, check that each is a map and hand them to overlayPermissionsFromTemplate, which
 * walks the template, copies each parent and item, and applies the saved roles to the copies.
 * Failures are recorded in the ReadStatus while the helpers return empty values, so a result means
 * something only after the status has been checked. extractFeaturesAsTaskList stands apart from
 * the merge and flattens a template into a list of features with their tasks.
 */
#include "app/models/config/access_config.h"

#include "app/models/config/built_in_config.h"
#include "app/base/json/json_read.h"

using namespace jsonio;

namespace {

// An id or a role taken as text: null (or absent) is the empty text, anything else its text form.
QString idText(const Value* v)
{
    return isSet(v) ? textForm(*v) : QString();
}

// Anything but a list gives an empty list. A null role inside a list is kept as an empty text, so
// the number of roles stays the same.
Array copyAllocationList(const Value* v)
{
    Array out;
    if (const Array* list = v ? v->if_array() : nullptr)
        for (const Value& role : *list)
            out.emplace_back(toJsonString(idText(&role)));
    return out;
}

// Copies of a list of task entries; an entry that is not a map fails.
Array copyEntries(const Array& entries, std::string_view key, ReadStatus& status)
{
    Array out;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i].is_object()) {
            ReadStatus::Scope scope(status, key, i);
            status.fail(QStringLiteral("expected a map"));
            return {};
        }
        out.push_back(entries[i]);
    }
    return out;
}

// The target must be the caller's own copy of a template section, since it is changed in place. A
// failure can leave it half updated, so callers check the status before they use it.
void applySaved(Object& target, const Object& saved, ReadStatus& status)
{
    // A saved "allocation" replaces the template's, whatever its value (null empties it).
    if (const Value* allocation = find(saved, "allocation"))
        target["allocation"] = copyAllocationList(allocation);
    const Array* templ = listOrEmpty(target, "permissions", status);
    const Array* own = listOrEmpty(saved, "permissions", status);
    if (!templ || !own)
        return;
    if (!templ->empty()) {
        // The merge reads the target's present list, so its result is built apart and moved in
        // only when finished.
        Array merged = BusinessDashboardAccessConfig::mergePermissionEntries(*templ, *own, status);
        target["permissions"] = std::move(merged);
    } else if (!own->empty()) {
        // With no template tasks to match against, the saved list is taken whole: its entries need
        // only be maps, and their other members come along too.
        target["permissions"] = copyEntries(*own, "permissions", status);
    }
}

// Each value of a saved map must be a map.
bool checkSections(const Object& sections, ReadStatus& status)
{
    // Sections the template does not know are checked as well, and a null section fails here,
    // although the overlay itself would treat null as absent.
    for (const auto& entry : sections) {
        if (!entry.value().is_object()) {
            status.fail(std::string_view(entry.key()), QStringLiteral("expected a map"));
            return false;
        }
    }
    return true;
}

// The form two access maps are compared in: every parent and item with its "items" member.
Object normalized(const Object& menus)
{
    Object out;
    for (const auto& entry : menus) {
        Value parent = entry.value();
        if (Object* p = parent.if_object()) {
            // The subscript adds a null member when "items" is absent, so absent and null both end
            // up as an empty list. This works on a copy, and the config being compared stays
            // unchanged.
            Value& items = (*p)["items"];
            if (items.is_null())
                items = Array();
            if (Array* list = items.if_array())
                for (Value& item : *list)
                    if (Object* it = item.if_object(); it && (!find(*it, "items") || (*it)["items"].is_null()))
                        (*it)["items"] = Array();
        }
        out[entry.key()] = std::move(parent);
    }
    return out;
}

void offerFeature(const Object& entry, Array& out, ReadStatus& status)
{
    const QString id = idText(find(entry, "id"));
    const Array* permissions = listOrEmpty(entry, "permissions", status);
    // A menu without an id or without tasks is simply not offered, which is no failure; a null
    // pointer here means the list could not be read.
    if (!permissions || id.isEmpty() || permissions->empty())
        return;
    auto textOf = [&](std::string_view key) -> std::optional<QString> {
        const Value* v = find(entry, key);
        return isSet(v) ? std::optional<QString>(textForm(*v)) : std::nullopt;
    };
    Object feature;
    feature["featureId"] = toJsonString(id);
    // The title steps in only when featureName is absent or null; a featureName that is present
    // but empty is kept.
    feature["featureName"] = toJsonString(textOf("featureName").value_or(textOf("title").value_or(QString())));
    feature["featureDescription"] = toJsonString(textOf("featureDescription").value_or(QString()));
    feature["tasks"] = copyEntries(*permissions, "permissions", status);
    // copyEntries returns an empty list when it fails, so without this test a feature that seems
    // to have no tasks would be added.
    if (status.ok())
        out.emplace_back(std::move(feature));
}

} // namespace

// ---- BusinessDashboardAccessConfig -----------------------------------------------------------

BusinessDashboardAccessConfig::BusinessDashboardAccessConfig() = default;
BusinessDashboardAccessConfig::BusinessDashboardAccessConfig(JsonMap menus) : m_menus(std::move(menus)) {}

BusinessDashboardAccessConfig::Ptr BusinessDashboardAccessConfig::mergeFromDocument(const Object& document, const Ptr& templ,
                                                                                    ReadStatus& status)
{
    const Value* access = find(document, "businessDashboardAccess");
    const Object* payload = access ? access->if_object() : nullptr;
    if (!payload || payload->empty())
        return templ;
    ReadStatus::Scope scope(status, "businessDashboardAccess");
    return normalizeUnifiedPayload(*payload, templ, status);
}

BusinessDashboardAccessConfig::Ptr BusinessDashboardAccessConfig::normalizeUnifiedPayload(const Object& payload, const Ptr& templ,
                                                                                          ReadStatus& status)
{
    Object saved;
    // A "menus" map is used even when empty: {"menus": {}} passes through the overlay and gives a
    // new config with the template's content, while {"menus": null} leaves nothing after the erase
    // below and gives the template pointer.
    const Value* menus = find(payload, "menus");
    if (menus && menus->is_object()) {
        ReadStatus::Scope scope(status, "menus");
        saved = menus->get_object();
    } else {
        saved = payload;
        // A "menus" member that is not a map would otherwise be taken for a section and fail the
        // check below.
        saved.erase("menus");
        if (saved.empty())
            return templ;
    }
    if (!checkSections(saved, status))
        return nullptr;
    // From here on the template is dereferenced, so it must not be null.
    Object overlaid = overlayPermissionsFromTemplate(saved, templ->menus(), status);
    if (!status.ok())
        return nullptr;
    return std::make_shared<const BusinessDashboardAccessConfig>(JsonMap(std::move(overlaid)));
}

Object BusinessDashboardAccessConfig::overlayPermissionsFromTemplate(const Object& saved, const Object& templ, ReadStatus& status)
{
    Object result;
    for (const auto& entry : templ) {
        const std::string_view key(entry.key());
        ReadStatus::Scope scope(status, key);
        const Object* templateParent = entry.value().if_object();
        if (!templateParent) {
            status.fail(QStringLiteral("expected a map"));
            return {};
        }
        // The copy is sure to have an "items" list made up of maps. The item loop below relies on
        // that, as get_array and get_object do not check the kind.
        Object parent = deepCopyParent(*templateParent, status);
        if (!status.ok())
            return {};
        const Value* savedValue = find(saved, key);
        const Object* savedParent = nullptr;
        if (isSet(savedValue)) {
            // The merge functions have already run checkSections, but this function is public and
            // can be called with an unchecked map.
            savedParent = savedValue->if_object();
            if (!savedParent) {
                status.fail(QStringLiteral("expected a map"));
                return {};
            }
            applySaved(parent, *savedParent, status);
        }
        // Saved items by id; a later item with the same id wins; items that are not maps are skipped.
        std::vector<std::pair<QString, const Object*>> index;
        // The index points into the saved map and copies nothing. For saved items b, b, c over
        // template items a, b: a stays as the template has it, b takes the second saved b, and c
        // is never looked up.
        if (savedParent) {
            if (const Value* items = find(*savedParent, "items"); items && items->is_array()) {
                for (const Value& item : items->get_array()) {
                    const Object* it = item.if_object();
                    const QString id = it ? idText(find(*it, "id")) : QString();
                    if (id.isEmpty())
                        continue;
                    auto same = std::find_if(index.begin(), index.end(), [&](const auto& e) { return e.first == id; });
                    if (same != index.end())
                        same->second = it;
                    else
                        index.emplace_back(id, it);
                }
            }
        }
        Array items;
        for (const Value& item : parent["items"].get_array()) {
            // Items go through the same copy as parents, so each leaves with an "items" list even
            // if the template gave it none; normalized keeps that from counting as a difference.
            // Only the item's own allocation and tasks are overlaid, and entries nested below it
            // stay the template's.
            Object copy = deepCopyParent(item.get_object(), status);
            const QString id = idText(find(copy, "id"));
            if (!id.isEmpty()) {
                auto hit = std::find_if(index.begin(), index.end(), [&](const auto& e) { return e.first == id; });
                if (hit != index.end())
                    applySaved(copy, *hit->second, status);
            }
            items.emplace_back(std::move(copy));
        }
        // applySaved and deepCopyParent report through the status alone, so one check after the
        // loop covers all items of this parent.
        if (!status.ok())
            return {};
        parent["items"] = std::move(items);
        result[entry.key()] = std::move(parent);
    }
    return result;
}

Array BusinessDashboardAccessConfig::mergePermissionEntries(const Array& templ, const Array& saved, ReadStatus& status)
{
    std::vector<std::pair<QString, const Object*>> index;
    for (size_t i = 0; i < saved.size(); ++i) {
        const Object* entry = saved[i].if_object();
        // Stricter than the saved items above: a task entry that is not a map fails the whole
        // merge, while one without an optionId is passed over.
        if (!entry) {
            ReadStatus::Scope scope(status, "permissions", i);
            status.fail(QStringLiteral("expected a map"));
            return {};
        }
        const QString id = idText(find(*entry, "optionId"));
        if (id.isEmpty())
            continue;
        auto same = std::find_if(index.begin(), index.end(), [&](const auto& e) { return e.first == id; });
        if (same != index.end())
            same->second = entry;
        else
            index.emplace_back(id, entry);
    }
    Array out;
    // Template tasks x and y with saved entries x [c], x [d] and z give x with roles [d] and y
    // with its template roles; z is dropped.
    for (size_t i = 0; i < templ.size(); ++i) {
        const Object* entry = templ[i].if_object();
        if (!entry) {
            ReadStatus::Scope scope(status, "permissions", i);
            status.fail(QStringLiteral("expected a map"));
            return {};
        }
        Object copy = *entry;
        const QString id = idText(find(copy, "optionId"));
        auto hit = std::find_if(index.begin(), index.end(), [&](const auto& e) { return e.first == id; });
        if (!id.isEmpty() && hit != index.end()) {
            // Roles that are not a list leave the template's roles standing, unlike an allocation,
            // where such a value empties the list.
            const Value* roles = find(*hit->second, "permissionsByRoles");
            if (roles && roles->is_array())
                copy["permissionsByRoles"] = copyAllocationList(roles);
        }
        out.emplace_back(std::move(copy));
    }
    return out;
}

// The plain assignment already copies the whole tree; the steps after it check the shape and make
// sure "items" is a list. Null or absent items become [], any other kind but a list fails, while
// absent or null permissions stay as they are.
Object BusinessDashboardAccessConfig::deepCopyParent(const Object& parent, ReadStatus& status)
{
    Object out = parent;
    Array items;
    if (const Value* v = find(parent, "items"); isSet(v)) {
        const Array* list = v->if_array();
        if (!list) {
            status.fail("items", QStringLiteral("expected a list"));
            return {};
        }
        for (size_t i = 0; i < list->size(); ++i) {
            ReadStatus::Scope scope(status, "items", i);
            const Object* item = (*list)[i].if_object();
            if (!item) {
                status.fail(QStringLiteral("expected a map"));
                return {};
            }
            Object copy = *item;
            if (isSet(find(*item, "permissions")))
                if (const Array* permissions = listOrEmpty(*item, "permissions", status))
                    copy["permissions"] = copyEntries(*permissions, "permissions", status);
            items.emplace_back(std::move(copy));
        }
    }
    out["items"] = std::move(items);
    if (isSet(find(parent, "permissions"))) {
        if (const Array* permissions = listOrEmpty(parent, "permissions", status))
            out["permissions"] = copyEntries(*permissions, "permissions", status);
    }
    // An empty map can mean failure, and it is also returned when the status had failed before the
    // call, so callers have to test the status and not the map.
    return status.ok() ? out : Object();
}

Array BusinessDashboardAccessConfig::extractFeaturesAsTaskList(const Object& templateMap, ReadStatus& status)
{
    Array out;
    for (const auto& entry : templateMap) {
        ReadStatus::Scope scope(status, std::string_view(entry.key()));
        const Object* section = entry.value().if_object();
        if (!section) {
            status.fail(QStringLiteral("expected a map"));
            return {};
        }
        // The section is offered first and its items follow whether or not it qualified: a section
        // without tasks but with two items that have an id and tasks adds two features.
        offerFeature(*section, out, status);
        const Array* items = listOrEmpty(*section, "items", status);
        if (!items)
            return {};
        for (size_t i = 0; i < items->size(); ++i) {
            ReadStatus::Scope itemScope(status, "items", i);
            const Object* item = (*items)[i].if_object();
            if (!item) {
                status.fail(QStringLiteral("expected a map"));
                return {};
            }
            offerFeature(*item, out, status);
        }
        // One failure anywhere in a section discards the features collected so far, so a partial
        // list never reaches the caller.
        if (!status.ok())
            return {};
    }
    return out;
}

Object BusinessDashboardAccessConfig::toMap() const
{
    return m_menus.get();
}

bool operator==(const BusinessDashboardAccessConfig& a, const BusinessDashboardAccessConfig& b)
{
    // Boost.JSON compares objects member by member without regard to order, so two configs with
    // the same menus in a different order are equal. The order of items within a list does count.
    return normalized(a.menus()) == normalized(b.menus());
}

// ---- SystemAdminDashboardAccessConfig --------------------------------------------------------

SystemAdminDashboardAccessConfig::SystemAdminDashboardAccessConfig() = default;
SystemAdminDashboardAccessConfig::SystemAdminDashboardAccessConfig(JsonMap menus) : m_menus(std::move(menus)) {}

SystemAdminDashboardAccessConfig::Ptr SystemAdminDashboardAccessConfig::mergeFromDocument(const Object& document,
                                                                                          const Ptr& templ, ReadStatus& status)
{
    const Value* access = find(document, "systemAdminDashboardAccess");
    const Object* payload = access ? access->if_object() : nullptr;
    if (!payload || payload->empty())
        return templ;
    ReadStatus::Scope scope(status, "systemAdminDashboardAccess");
    Object sections;
    const Value* menus = find(*payload, "menus");
    if (menus && menus->is_object()) {
        sections = menus->get_object();
    } else {
        // Unlike the business version, sections left empty by the erase do not return the template
        // pointer: the overlay still runs and gives a new config with the template's content.
        sections = *payload;
        sections.erase("menus");
    }
    if (!checkSections(sections, status))
        return nullptr;
    // The business overlay serves here because it knows only parents, items, allocations and
    // permissions, and no particular menu key. The template must not be null.
    Object overlaid = BusinessDashboardAccessConfig::overlayPermissionsFromTemplate(sections, templ->menus(), status);
    if (!status.ok())
        return nullptr;
    return std::make_shared<const SystemAdminDashboardAccessConfig>(JsonMap(std::move(overlaid)));
}

Object SystemAdminDashboardAccessConfig::toMap() const
{
    return m_menus.get();
}

bool operator==(const SystemAdminDashboardAccessConfig& a, const SystemAdminDashboardAccessConfig& b)
{
    return normalized(a.menus()) == normalized(b.menus());
}

const SystemAdminDashboardAccessConfig::Ptr& SystemAdminDashboardAccessDefault::defaultConfig()
{
    // A function-local static is initialised once even when several threads make the first call,
    // and the returned reference stays valid until the program ends.
    static const SystemAdminDashboardAccessConfig::Ptr config = [] {
        const Value* templ = find(config::builtInConfigDocument(), "systemAdminDashboardAccess");
        // A missing section, or one that is not a map, gives a config without menus; anything
        // overlaid on that has no parents either, since the overlay walks the template.
        return std::make_shared<const SystemAdminDashboardAccessConfig>(
            JsonMap(templ && templ->is_object() ? templ->get_object() : Object()));
    }();
    return config;
}
