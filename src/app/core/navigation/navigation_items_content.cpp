/*
 * Turns the JSON menu configuration into the dashboard and drawer entries that one role, business
 * type and platform may see. A MenuSources snapshot gathers the session's inputs, and the static
 * overloads work from that snapshot, so they give the same reading for any sources passed in.
 * Dashboard menus are overlaid with template permissions, filtered, sorted by showOrder and then
 * converted to records; drawer entries come from a merge of configured and business-owned side
 * menus. Errors travel through the ReadStatus argument: helpers stop early and return an empty
 * result, so callers must check the status to tell a failure from having nothing to show.
 */
#include "app/core/navigation/navigation_items_content.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "app/core/constants/app_enums.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/session/session_view.h"
#include "app/models/business.h"
#include "app/models/config/app_config.h"
#include "app/models/config/default_config_data.h"
#include "app/models/user.h"
#include "framework/log.h"

#include <algorithm>
#include <limits>
#include <optional>

using namespace jsonio;

namespace nav_items_detail {

const QString kAllRoles = QStringLiteral("ALL_ROLES");
const QString kSystemAdmin = QStringLiteral("SYSTEM_ADMIN");
const QString kDashboardId = QStringLiteral("ID_BD_PARENT_DASHBOARD");
const QString kCreditBookId = QStringLiteral("ID_BD_CREDIT_BOOK");
constexpr std::string_view kDashboardKey = "dashboardData";

// The object is static because callers bind references to the result and keep them beyond the
// call; a temporary would leave them dangling.
const Object& emptyObject()
{
    static const Object empty;
    return empty;
}

QString idOf(const Object& entry)
{
    // An entry without an id yields an empty string, which findItem refuses to match, so two
    // entries that both lack an id are not paired there.
    const Value* v = find(entry, "id");
    return isSet(v) ? textForm(*v) : QString();
}

// The list under `key` as texts (each element's text form): absent or null gives an empty list;
// another kind fails.
std::optional<QStringList> textsOf(const Object& map, std::string_view key, ReadStatus& status)
{
    // A null pointer means the status has already recorded a failure, whereas an absent key gives
    // a valid empty list. Keep the two apart, because an empty list has a meaning of its own in
    // the business type and role checks.
    const Array* list = listOrEmpty(map, key, status);
    if (!list)
        return std::nullopt;
    QStringList out;
    out.reserve(qsizetype(list->size()));
    for (const Value& v : *list)
        out.append(textForm(v));
    return out;
}

// Who may see a business menu: every role for "ALL_ROLES", the system administrator always,
// else the roles listed. Codes compare exactly.
bool roleHasMenuAllocation(const QString& role, const QStringList& allocation)
{
    return allocation.contains(kAllRoles) || role == kSystemAdmin || allocation.contains(role);
}

// An empty list fits every business type; otherwise the type must be listed (trimmed, any case).
bool businessTypeMatches(const QStringList& types, const QString& businessType)
{
    if (types.isEmpty())
        return true;
    // Both sides are normalised, so a listed " Restaurant " matches the type "RESTAURANT". The
    // role check above does no such folding.
    const QString wanted = businessType.trimmed().toUpper();
    return std::any_of(types.begin(), types.end(), [&](const QString& t) { return t.trimmed().toUpper() == wanted; });
}

// Whether the entry's "isAvailable" map holds true for `platform`. Without the map the entry is
// on both platforms when `bothWhenMissing`, else on none. A map that does not hold only
// booleans fails.
bool availableOn(const Object& entry, const QString& platform, bool bothWhenMissing, ReadStatus& status)
{
    const Value* v = find(entry, "isAvailable");
    if (!isSet(v))
        return bothWhenMissing;
    const Object* map = v->if_object();
    if (!map) {
        status.fail("isAvailable", QStringLiteral("expected a map of booleans"));
        return false;
    }
    // A map without the platform's key leaves this false. With {"web": true}, the mobile platform
    // gets false, even when the caller passes bothWhenMissing, since that flag applies only when
    // there is no map.
    bool on = false;
    // The loop does not stop at the matching key, so a value of the wrong kind under another
    // platform's key is still reported.
    for (const auto& item : *map) {
        if (!item.value().is_bool()) {
            status.fail("isAvailable", QStringLiteral("expected a map of booleans"));
            return false;
        }
        if (toQString(item.key()) == platform)
            on = item.value().get_bool();
    }
    return on;
}

// Gives nothing only on failure. Zero is a real order, so callers test the optional itself and not
// its value.
std::optional<int64_t> showOrderOf(const Object& entry, ReadStatus& status)
{
    const Value* v = find(entry, "showOrder");
    if (!isSet(v))
        return 0;
    if (v->is_int64())
        return v->get_int64();
    // Unsigned values are accepted up to 9223372036854775807; a larger one fails instead of
    // wrapping to a negative order and jumping to the front.
    if (v->is_uint64() && v->get_uint64() <= uint64_t(std::numeric_limits<int64_t>::max()))
        return int64_t(v->get_uint64());
    // Fractions, texts and booleans end here too, so 1.5 or "3" is an error and not a rounded or
    // parsed order.
    status.fail("showOrder", QStringLiteral("expected an integer"));
    return std::nullopt;
}

// Sorts entries ascending by "showOrder" (missing counts as 0), keeping the order of equals.
// `entryOf` gives the map of an element.
template <typename T, typename EntryOf>
bool sortByShowOrder(std::vector<T>& entries, EntryOf entryOf, ReadStatus& status)
{
    // Each order is read once into a key beside its element, so a bad value is found before
    // sorting starts and the comparison cannot fail. For orders 2, missing, 2, -1 the result is
    // the fourth element, the second, the first and then the third.
    std::vector<std::pair<int64_t, T>> keyed;
    keyed.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        ReadStatus::Scope scope(status, "entries", i);
        const std::optional<int64_t> order = showOrderOf(entryOf(entries[i]), status);
        if (!order)
            return false;
        // The element is moved out here, so when a later element fails, the vector is left with
        // moved-from entries. Callers must drop it after a false result.
        keyed.emplace_back(*order, std::move(entries[i]));
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i)
        entries[i] = std::move(keyed[i].second);
    return true;
}

using KeyedParent = std::pair<std::string, Object>;

// Lets sortByShowOrder read the order from the map inside a key and map pair; itemOf does the same
// job for plain maps.
const Object& parentOf(const KeyedParent& p)
{
    return p.second;
}

const Object& itemOf(const Object& o)
{
    return o;
}

// The access map of `business` (none when it has no access record).
const Object& businessAccessOf(const Business& business)
{
    return business.businessDashboardAccess ? business.businessDashboardAccess->menus() : emptyObject();
}

// The reference points into the shared config, so it is good only while something holds that
// config. A missing config reads as one with no menus.
const Object& menusOf(const BusinessDashboardAccessConfig::Ptr& config)
{
    return config ? config->menus() : emptyObject();
}

const Object& menusOf(const SystemAdminDashboardAccessConfig::Ptr& config)
{
    return config ? config->menus() : emptyObject();
}

// The first item of `items` with the id `id`; nullptr when none has it (or the id is empty).
template <typename Items>
auto findItem(Items& items, const QString& id) -> decltype(items[0].if_object())
{
    // Without this test, an empty id would match the first item that has no id, and unrelated
    // entries would be merged.
    if (id.isEmpty())
        return nullptr;
    // Elements that are not maps are skipped silently here. The result follows the constness of
    // the list, so a mutable list gives a pointer through which the caller can edit the item in
    // place.
    for (auto& v : items)
        if (auto* item = v.if_object(); item && idOf(*item) == id)
            return item;
    return nullptr;
}

// The task permissions of `target` merged with `own`'s: the target's entries (the own entries
// when the target has none) with the roles `own` gives them.
bool mergePermissionsInto(Object& target, const Object& own, ReadStatus& status)
{
    const Array* templ = listOrEmpty(target, "permissions", status);
    const Array* saved = listOrEmpty(own, "permissions", status);
    if (!templ || !saved)
        return false;
    // With no permissions on either side the target is left untouched, so no empty "permissions"
    // key is added to it.
    if (templ->empty() && saved->empty())
        return true;
    // When the target has no entries, the saved list serves as both the template and the source of
    // roles, so the business's own permissions survive.
    Array merged = BusinessDashboardAccessConfig::mergePermissionEntries(templ->empty() ? *saved : *templ, *saved, status);
    if (!status.ok())
        return false;
    // The assignment must follow the merge, because the template list read above is part of the
    // value replaced here.
    target["permissions"] = std::move(merged);
    return true;
}

// Replaces `target`'s allocation by `own`'s when `own` has one (null gives an empty list).
bool takeAllocation(Object& target, const Object& own, ReadStatus& status)
{
    // Tests for the key and not for a usable value. A business that stores null therefore does
    // replace the target's allocation, and the menu is then open to the system administrator
    // alone.
    if (!find(own, "allocation"))
        return true;
    const std::optional<QStringList> allocation = textsOf(own, "allocation", status);
    if (!allocation)
        return false;
    target["allocation"] = textList(*allocation);
    return true;
}

// Builds the business's access map from the platform's menus and lays the business's saved choices
// over them. The platform decides which parents and items exist: with platform menus A and B and
// saved menus B and C, the result holds A unchanged and B with the saved allocation and
// permissions, while C is dropped. Any failure gives an empty map, which must not be stored as a
// result.
Object rebuildBusinessAccess(const MenuSources& sources, const Business& business, ReadStatus& status)
{
    const Object& templ = menusOf(sources.businessTemplate);
    Object base = BusinessDashboardAccessConfig::overlayPermissionsFromTemplate(menusOf(sources.platformAccess), templ, status);
    if (!status.ok())
        return {};
    const Object& ownAccess = businessAccessOf(business);
    Object result;
    for (auto& entry : base) {
        const std::string_view key(entry.key());
        ReadStatus::Scope scope(status, key);
        Object parent = std::move(entry.value().as_object());
        const Object* own = mapOrNone(ownAccess, key, status);
        // A null result can mean that the business has no such menu or that its value has the
        // wrong kind; only the status tells which.
        if (!status.ok())
            return {};
        // A menu the business has never saved passes through with the platform's values.
        if (own) {
            if (!takeAllocation(parent, *own, status))
                return {};
            const Array* ownItems = listOrEmpty(*own, "items", status);
            if (!ownItems)
                return {};
            Array& items = parent["items"].as_array();
            for (size_t i = 0; i < ownItems->size(); ++i) {
                ReadStatus::Scope itemScope(status, "items", i);
                const Object* ownItem = (*ownItems)[i].if_object();
                if (!ownItem) {
                    status.fail(QStringLiteral("expected a map"));
                    return {};
                }
                // The pointer leads into the parent being built, so the two merges below change
                // the result directly. If the business lists the same id twice, both entries are
                // applied in turn and the later allocation stays.
                Object* found = findItem(items, idOf(*ownItem));
                // An own item that the platform no longer lists is skipped without an error, so it
                // cannot bring a removed item back.
                if (!found)
                    continue;
                if (!takeAllocation(*found, *ownItem, status) || !mergePermissionsInto(*found, *ownItem, status))
                    return {};
            }
            if (!mergePermissionsInto(parent, *own, status))
                return {};
        }
        result[entry.key()] = std::move(parent);
    }
    return result;
}

// Either mark is enough, so a dashboard stored under another key is still recognised by its id,
// and one with another id by its key.
bool isDashboardMenu(const QString& key, const QString& id)
{
    return key == QLatin1String(kDashboardKey.data(), qsizetype(kDashboardKey.size())) || id == kDashboardId;
}

// The visible items of one candidate parent, sorted; nothing on failure.
std::optional<std::vector<Object>> visibleBusinessItems(const Object& candidate, const Object& override_,
                                                        const MenuSources& sources, const Business& business,
                                                        const QString& businessType, ReadStatus& status)
{
    const Array* items = listOrEmpty(candidate, "items", status);
    // The override list is read before the loop so that a wrong kind fails even when the candidate
    // has no items.
    const Array* overrideItems = listOrEmpty(override_, "items", status);
    if (!items || !overrideItems)
        return std::nullopt;
    const QString platform = sources.platformKey();
    std::vector<Object> visible;
    for (size_t i = 0; i < items->size(); ++i) {
        ReadStatus::Scope scope(status, "items", i);
        const Object* item = (*items)[i].if_object();
        if (!item) {
            status.fail(QStringLiteral("expected a map"));
            return std::nullopt;
        }
        const Object* own = findItem(*overrideItems, idOf(*item));
        // Falling back to an empty map lets the allocation lookup below treat an item the business
        // has not saved like one saved without an allocation.
        const Object& w = own ? *own : emptyObject();
        // The rules are checked in this order, each only while the ones before it hold; the
        // item's allocation is the business's when it has one for the item.
        auto shownAllocation = [&]() -> std::optional<QStringList> {
            // An item without an "isAvailable" map counts as available on both platforms. A false
            // from a malformed map also ends here, and the status check after the lambda separates
            // the two.
            if (!availableOn(*item, platform, true, status))
                return std::nullopt;
            // This rule looks at the business's setting alone, so no role, not even the system
            // administrator, sees the item while the credit book is off.
            if (idOf(*item) == kCreditBookId && !business.creditBookEnabled)
                return std::nullopt;
            const std::optional<QStringList> types = textsOf(*item, "businessTypes", status);
            if (!types || !businessTypeMatches(*types, businessType))
                return std::nullopt;
            // The business's allocation replaces the item's whole list and is not joined to it. If
            // the item lists A and B and the business lists B, role A no longer sees the item.
            std::optional<QStringList> allocation = textsOf(find(w, "allocation") ? w : *item, "allocation", status);
            if (!allocation || !roleHasMenuAllocation(sources.role, *allocation))
                return std::nullopt;
            return allocation;
        };
        const std::optional<QStringList> allocation = shownAllocation();
        // An empty allocation result stands for both a hidden item and a failed read, so the
        // status must be tested before the item is treated as merely hidden.
        if (!status.ok())
            return std::nullopt;
        if (allocation) {
            Object copy = *item;
            // The copy carries the allocation that was applied, so the record built from it agrees
            // with the decision that showed the item.
            copy["allocation"] = textList(*allocation);
            visible.push_back(std::move(copy));
        }
    }
    if (!sortByShowOrder(visible, &itemOf, status))
        return std::nullopt;
    return visible;
}

// Turns sorted parent maps into records, in order; nothing on failure.
std::optional<DashboardMenus> toRecords(const std::vector<KeyedParent>& parents, ReadStatus& status)
{
    DashboardMenus out;
    for (const auto& [key, parent] : parents) {
        ReadStatus::Scope scope(status, key);
        DashboardMenuItemParent record = DashboardMenuItemParent::fromMap(parent, status);
        if (!status.ok())
            return std::nullopt;
        out.emplace_back(QString::fromStdString(key), std::move(record));
    }
    return out;
}

// Adds the template's dashboard parent when no shown parent is the dashboard: it is reachable
// whatever the business type or the role.
bool ensureDashboardMenu(DashboardMenus& menus, const MenuSources& sources, const Business& business, ReadStatus& status)
{
    // The test goes by id alone. A shown parent that merely uses the dashboard's key does not
    // count and is replaced further down.
    if (std::any_of(menus.begin(), menus.end(), [](const auto& m) { return m.second.id == kDashboardId; }))
        return true;
    const Object* templ = mapOrNone(menusOf(sources.businessTemplate), kDashboardKey, status);
    // No dashboard in the template is not an error: nothing is added and the call succeeds. A
    // template value of the wrong kind makes the status, and so the result, false.
    if (!templ)
        return status.ok();
    Object copy = *templ;
    // Only the icon and title come from the business's saved dashboard. A saved value that is not
    // a map is ignored here, so the template's dashboard can still be shown.
    if (const Value* ownValue = find(businessAccessOf(business), kDashboardKey); ownValue && ownValue->is_object()) {
        for (std::string_view key : {std::string_view("icon"), std::string_view("title")}) {
            const Value* v = find(ownValue->get_object(), key);
            // An empty or non-text value does not replace the template's, so the dashboard keeps a
            // usable icon and title.
            if (v && v->is_string() && !v->get_string().empty())
                copy[key] = *v;
        }
    }
    ReadStatus::Scope scope(status, kDashboardKey);
    // The platform rule still applies: a dashboard switched off for this platform is not added,
    // and that counts as success.
    if (!availableOn(copy, sources.platformKey(), true, status))
        return status.ok();
    DashboardMenuItemParent record = DashboardMenuItemParent::fromMap(copy, status);
    if (!status.ok())
        return false;
    const QString key = QString::fromLatin1(kDashboardKey.data(), qsizetype(kDashboardKey.size()));
    // Replacing the entry under the same key keeps that key from appearing twice in the menus.
    auto same = std::find_if(menus.begin(), menus.end(), [&](const auto& m) { return m.first == key; });
    if (same != menus.end())
        same->second = std::move(record);
    else
        menus.emplace_back(key, std::move(record));
    return true;
}

// Dashboard menus first, then ascending by showOrder; equals keep their order.
void orderBusinessDashboardMenus(DashboardMenus& menus)
{
    std::stable_sort(menus.begin(), menus.end(), [](const auto& a, const auto& b) {
        const bool da = isDashboardMenu(a.first, a.second.id);
        const bool db = isDashboardMenu(b.first, b.second.id);
        // When exactly one of the two is a dashboard it goes first whatever its order, so a
        // dashboard with showOrder 5 precedes menus with 1 and 3. Two dashboards fall through to
        // the showOrder comparison.
        if (da != db)
            return da;
        return a.second.showOrder < b.second.showOrder;
    });
}

// Decides which dashboard menus the current role sees for a business. A parent must pass the
// platform and business type rules, then the role rule, and must have a visible item or be
// actionable. The business is only read; its saved access supplies allocations, while the
// candidates come from the platform's access. A failure in any parent that is examined empties the
// whole result, so a partly filtered menu is not returned.
DashboardMenus businessMenus(const MenuSources& sources, const Business& business, ReadStatus& status)
{
    const QString businessType = business.businessType.isEmpty() ? QStringLiteral("RESTAURANT") : business.businessType;
    const QString platform = sources.platformKey();
    const Object& templ = menusOf(sources.businessTemplate);
    const Object candidates =
        BusinessDashboardAccessConfig::overlayPermissionsFromTemplate(menusOf(sources.platformAccess), templ, status);
    // The business's saved access gets the same template overlay as the candidates, so both sides
    // are read in the same shape.
    const Object overrides =
        BusinessDashboardAccessConfig::overlayPermissionsFromTemplate(businessAccessOf(business), templ, status);
    if (!status.ok())
        return {};

    std::vector<KeyedParent> kept;
    for (const auto& entry : candidates) {
        const std::string_view key(entry.key());
        // Keys with a leading underscore are not treated as menus, and their values are not looked
        // at in this loop.
        if (key.starts_with('_'))
            continue;
        ReadStatus::Scope scope(status, key);
        const Object& a = entry.value().as_object();
        const Object* b = mapOrNone(overrides, key, status);
        if (!status.ok())
            return {};
        const Object& own = b ? *b : emptyObject();
        // This waives the role rule only. The platform, the business type and the need for an item
        // or an action can still drop a dashboard here; ensureDashboardMenu then has its turn.
        const bool alwaysVisible = isDashboardMenu(QString::fromUtf8(key.data(), qsizetype(key.size())), idOf(a));

        if (!availableOn(a, platform, true, status)) {
            if (!status.ok())
                return {};
            continue;
        }
        const std::optional<QStringList> types = textsOf(a, "businessTypes", status);
        if (!types)
            return {};
        // Leaving at this point means the allocation and items of a menu for another business type
        // are not read, so errors in them do not fail the call.
        if (!businessTypeMatches(*types, businessType))
            continue;
        const std::optional<QStringList> allocation = textsOf(find(own, "allocation") ? own : a, "allocation", status);
        if (!allocation)
            return {};
        // The items are filtered before the role decision on the parent, so a malformed item list
        // is reported even when the role would not see the parent.
        std::optional<std::vector<Object>> items = visibleBusinessItems(a, own, sources, business, businessType, status);
        if (!items)
            return {};
        const bool allocated = alwaysVisible
            || roleHasMenuAllocation(sources.role, *allocation);
        const bool actionable = readExactlyTrue(find(a, "isActionable"));
        // Without items a parent is a dead end unless it does something itself, so it stays only
        // when "isActionable" is exactly true. An absent flag counts as not actionable.
        if (!allocated || (!actionable && items->empty()))
            continue;
        Object parent = a;
        parent["allocation"] = textList(*allocation);
        Array list;
        for (Object& item : *items)
            list.emplace_back(std::move(item));
        // The record must be built from the filtered, sorted items; leaving the copied list in
        // place would expose items the role may not see.
        parent["items"] = std::move(list);
        kept.emplace_back(std::string(key), std::move(parent));
    }
    if (!sortByShowOrder(kept, &parentOf, status))
        return {};
    std::optional<DashboardMenus> menus = toRecords(kept, status);
    // Runs after the role filter because it restores a dashboard which that filter or the business
    // type rule removed.
    if (!menus || !ensureDashboardMenu(*menus, sources, business, status))
        return {};
    // The menus were sorted once already, but the dashboard may have been appended at the end
    // since, and the first sort gave dashboards no precedence.
    orderBusinessDashboardMenus(*menus);
    return std::move(*menus);
}

// The side-menu entries of one group by id, in first-seen order; a repeated id takes the later
// entry. Nothing on failure.
std::optional<std::vector<std::pair<QString, Object>>> entriesById(const Array& list, ReadStatus& status)
{
    // A list of pairs is used because the first-seen order has to survive. Ids a, b, a give two
    // entries, a then b, with the content of the third under a. Entries without an id share the
    // empty id, so the last of them is kept.
    std::vector<std::pair<QString, Object>> out;
    for (size_t i = 0; i < list.size(); ++i) {
        const Object* entry = list[i].if_object();
        if (!entry) {
            ReadStatus::Scope scope(status, "entries", i);
            status.fail(QStringLiteral("expected a map"));
            return std::nullopt;
        }
        const QString id = idOf(*entry);
        auto same = std::find_if(out.begin(), out.end(), [&](const auto& e) { return e.first == id; });
        if (same != out.end())
            same->second = *entry;
        else
            out.emplace_back(id, *entry);
    }
    return out;
}

const Value& valueOr(const Object& map, std::string_view key)
{
    // Static so that the reference stays valid after the call. Callers copy the value, and a key
    // the map lacks is therefore written as null.
    static const Value null;
    const Value* v = find(map, key);
    return v ? *v : null;
}

// The configured side menus with the business's own entries laid over them: the configuration
// decides which entries exist, their order, titles, business types, platforms, sections and
// flags; the business keeps its allocation and icon (when it has them) and any extra keys.
std::optional<Object> mergeDrawerMenus(const MenuSources& sources, ReadStatus& status)
{
    Object merged;
    for (const auto& group : sources.customerSideMenus.get()) {
        const std::string_view key(group.key());
        ReadStatus::Scope scope(status, key);
        const Array* configuredList = group.value().if_array();
        if (!configuredList) {
            status.fail(QStringLiteral("expected a list"));
            return std::nullopt;
        }
        // A configured group that the business lacks reads as an empty list, so its entries are
        // all taken from the configuration.
        const Array* ownList = listOrEmpty(sources.defaultBusinessSideMenus.get(), key, status);
        if (!ownList)
            return std::nullopt;
        auto configured = entriesById(*configuredList, status);
        auto own = entriesById(*ownList, status);
        if (!configured || !own)
            return std::nullopt;
        Array out;
        for (const auto& configuredEntry : *configured) {
            const QString& id = configuredEntry.first;
            const Object& conf = configuredEntry.second;
            auto hit = std::find_if(own->begin(), own->end(), [&](const auto& e) { return e.first == id; });
            // An entry the business has not saved is used as configured, with its own icon and
            // allocation.
            if (hit == own->end()) {
                out.emplace_back(conf);
                continue;
            }
            // Starting from the business's entry is what preserves its extra keys; starting from
            // the configured one would lose them.
            Object entry = hit->second;
            if (!isSet(find(entry, "icon")))
                entry["icon"] = valueOr(conf, "icon");
            entry["title"] = valueOr(conf, "title");
            // Unlike the dashboard's takeAllocation, this goes by whether a value is set and not
            // by the key alone, so an unset allocation is filled from the configuration.
            if (!isSet(find(entry, "allocation")))
                entry["allocation"] = valueOr(conf, "allocation");
            // These keys are overwritten without a test. If the configuration has no "showIn", the
            // entry gets null there, even when the business had saved a section.
            for (std::string_view k : {"businessTypes", "isAvailable", "showIn", "isDynamic"})
                entry[k] = valueOr(conf, k);
            out.emplace_back(std::move(entry));
        }
        merged[group.key()] = std::move(out);
    }
    return merged;
}

// Fills `out` with the shown entries of the current profile kind; false on failure.
bool collectDrawerItems(const MenuSources& sources, std::vector<DrawerItem>& out, ReadStatus& status)
{
    // All groups are merged before the profile kind is looked at, so a malformed "user" group also
    // fails the drawer of a business profile.
    const std::optional<Object> merged = mergeDrawerMenus(sources, status);
    if (!merged)
        return false;
    const bool business = sources.profileKind == QLatin1String("business");
    if (!business && sources.profileKind != QLatin1String("user"))
        return true;
    const Value* group = find(*merged, business ? "business" : "user");
    if (!group)
        return true;
    // The direct conversions here and in the loop rely on mergeDrawerMenus, which puts only lists
    // of maps into its result.
    const Array& entries = group->as_array();
    const QString platform = sources.platformKey();
    for (size_t i = 0; i < entries.size(); ++i) {
        ReadStatus::Scope scope(status, business ? "business" : "user", i);
        const Object& entry = entries[i].as_object();
        // The false argument makes drawer entries opt in: one without an "isAvailable" map is
        // hidden, whereas a dashboard menu without it is shown.
        if (!availableOn(entry, platform, false, status)) {
            if (!status.ok())
                return false;
            continue;
        }
        if (business) {
            const std::optional<QStringList> types = textsOf(entry, "businessTypes", status);
            if (!types)
                return false;
            // Stricter than businessTypeMatches: the type must be listed exactly as stored, and an
            // empty list fits no business.
            if (!types->contains(sources.defaultBusinessType))
                continue;
        }
        const std::optional<QStringList> allocation = textsOf(entry, "allocation", status);
        if (!allocation)
            return false;
        // The system administrator has no special pass in the drawer and needs the role or
        // "ALL_ROLES" in the list like anyone else.
        if (!allocation->contains(kAllRoles) && !allocation->contains(sources.role))
            continue;
        DrawerItem item = DrawerItem::fromMap(entry, status);
        if (!status.ok())
            return false;
        out.push_back(std::move(item));
    }
    return true;
}

// The platform team's rule: the system administrator sees everything; anyone else only what
// lists their role ("ALL_ROLES" means nothing special here).
bool consoleAdmits(const QString& role, const QStringList& allocation)
{
    return role == kSystemAdmin || allocation.contains(role);
}

// An entry without an allocation is for the system administrator alone. Returning that as a list,
// and not as a flag, lets the caller store it in the shown parent as its allocation.
std::optional<QStringList> consoleAllocation(const Object& entry, ReadStatus& status)
{
    if (!isSet(find(entry, "allocation")))
        return QStringList{kSystemAdmin};
    return textsOf(entry, "allocation", status);
}

// Builds the platform team's menus in the same stages as businessMenus, but by the stricter
// consoleAdmits rule and with no business type, saved business choices or dashboard guarantee.
// Parents and items are sorted before they are filtered, so an unreadable showOrder fails the call
// even on an entry that would have been hidden.
DashboardMenus systemAdminMenus(const MenuSources& sources, ReadStatus& status)
{
    // Other roles get an empty result with the status untouched, so this is not reported as an
    // error.
    if (!AppRoles::isPlatformTeamRole(sources.role))
        return {};
    const Object menus = BusinessDashboardAccessConfig::overlayPermissionsFromTemplate(
        menusOf(sources.systemAdminAccess), menusOf(sources.systemAdminTemplate), status);
    if (!status.ok())
        return {};
    std::vector<KeyedParent> parents;
    for (const auto& entry : menus)
        parents.emplace_back(std::string(entry.key()), entry.value().as_object());
    if (!sortByShowOrder(parents, &parentOf, status))
        return {};
    const QString platform = sources.platformKey();
    std::vector<KeyedParent> kept;
    for (auto& [key, parent] : parents) {
        if (key.starts_with('_'))
            continue;
        ReadStatus::Scope scope(status, key);
        if (!availableOn(parent, platform, true, status)) {
            if (!status.ok())
                return {};
            continue;
        }
        const std::optional<QStringList> allocation = consoleAllocation(parent, status);
        if (!allocation)
            return {};
        if (!consoleAdmits(sources.role, *allocation))
            continue;
        const Array* list = listOrEmpty(parent, "items", status);
        if (!list)
            return {};
        std::vector<Object> items;
        for (size_t i = 0; i < list->size(); ++i) {
            if (!(*list)[i].is_object()) {
                ReadStatus::Scope itemScope(status, "items", i);
                status.fail(QStringLiteral("expected a map"));
                return {};
            }
            items.push_back((*list)[i].get_object());
        }
        // The items are ordered first and then filtered in one pass, which leaves the shown ones
        // in the right order.
        if (!sortByShowOrder(items, &itemOf, status))
            return {};
        Array shown;
        for (Object& item : items) {
            if (!availableOn(item, platform, true, status)) {
                if (!status.ok())
                    return {};
                continue;
            }
            // Each item is checked on its own: a role admitted to the parent does not see an item
            // that lacks an allocation, since that item falls back to the system administrator.
            const std::optional<QStringList> itemAllocation = consoleAllocation(item, status);
            if (!itemAllocation)
                return {};
            if (consoleAdmits(sources.role, *itemAllocation))
                shown.emplace_back(std::move(item));
        }
        // The emptiness test must use the filtered list. A parent whose items are all hidden from
        // this role is dropped unless it is itself actionable.
        if (shown.empty() && !readExactlyTrue(find(parent, "isActionable")))
            continue;
        parent["allocation"] = textList(*allocation);
        parent["items"] = std::move(shown);
        // A parent that names no section is placed in "top"; a value already set is kept.
        if (!isSet(find(parent, "showIn")))
            parent["showIn"] = "top";
        kept.emplace_back(key, std::move(parent));
    }
    std::optional<DashboardMenus> out = toRecords(kept, status);
    return out ? std::move(*out) : DashboardMenus();
}

// The same reading of the default profile kind as the session's own: a business profile only
// when one is chosen and a default business is stored, else the user profile.
QString profileKindOf(const QString& stored, bool hasBusiness)
{
    // Any stored kind other than empty or "user" counts as a business profile. With "business"
    // stored but no default business the result is "user", so the drawer does not filter by a
    // business type that is not there.
    if (!stored.isEmpty() && stored != QLatin1String("user") && hasBusiness)
        return QStringLiteral("business");
    return QStringLiteral("user");
}

const AppConfig& builtInAppConfig()
{
    // Built once on first use and kept, because fromSession holds a reference to it while copying
    // the fields.
    static const AppConfig config;
    return config;
}

// For the allocation editor: the configured entries, each replaced whole by the business's own
// entry of the same id; the business's other entries and groups are dropped.
void mergeSideMenusForEditor(const MenuSources& sources, Business& business, ReadStatus& status)
{
    // This refers into the business that is updated at the end, so the assignment there has to
    // stay the last step.
    const Object& own = business.dashboardSideMenus.get();
    Object merged;
    for (const auto& group : sources.customerSideMenus.get()) {
        const std::string_view key(group.key());
        ReadStatus::Scope scope(status, key);
        const Array* configured = group.value().if_array();
        if (!configured) {
            status.fail(QStringLiteral("expected a list"));
            return;
        }
        const Array* ownList = listOrEmpty(own, key, status);
        if (!ownList)
            return;
        Array out;
        for (size_t i = 0; i < configured->size(); ++i) {
            const Object* conf = (*configured)[i].if_object();
            if (!conf) {
                ReadStatus::Scope itemScope(status, "entries", i);
                status.fail(QStringLiteral("expected a map"));
                return;
            }
            // The first own entry with the id wins here, while the drawer merge takes the last. A
            // configured entry without an id finds no match and is kept as configured.
            const Object* mine = findItem(*ownList, idOf(*conf));
            out.emplace_back(mine ? *mine : *conf);
        }
        merged[group.key()] = std::move(out);
    }
    // Stored only after every group has been read, so a failure on the way leaves the business's
    // side menus as they were.
    business.dashboardSideMenus = JsonMap(std::move(merged));
}

} // namespace nav_items_detail

// ---- MenuSources -----------------------------------------------------------------------------

MenuSources MenuSources::fromSession()
{
    // Until a configuration has been synced there is none in the session, and the built-in one is
    // used so that menus can still be prepared.
    const AppConfig* synced = session_view::appConfig();
    const AppConfig& config = synced ? *synced : nav_items_detail::builtInAppConfig();
    MenuSources s;
    s.businessTemplate = DefaultConfigData::businessDashboardAccessDefault();
    s.platformAccess = config.businessDashboardAccess;
    s.systemAdminTemplate = SystemAdminDashboardAccessDefault::defaultConfig();
    s.systemAdminAccess = config.systemAdminDashboardAccess;
    s.customerSideMenus = config.customerDashboardSideMenus;
    if (const User* user = session_view::signedInUser())
        s.role = user->role;
    const QString storedKind = session_view::defaultProfileState();
    const Business* business = session_view::defaultBusiness();
    // Without a default business its type and side menus stay unset, and profileKindOf below then
    // picks the user profile.
    if (business) {
        s.defaultBusinessType = business->businessType;
        s.defaultBusinessSideMenus = business->dashboardSideMenus;
    }
    s.profileKind = nav_items_detail::profileKindOf(storedKind, business != nullptr);
    s.largeScreen = AppPlateform::isWebOrDesktopPlateform;
    return s;
}

// The result is looked up as a key of the "isAvailable" maps, so it must match the spelling used
// there exactly.
QString MenuSources::platformKey() const
{
    return largeScreen ? QStringLiteral("web") : QStringLiteral("mobile");
}

// ---- NavigationItemsContent ------------------------------------------------------------------

NavigationItemsContent& NavigationItemsContent::getInstance()
{
    static NavigationItemsContent instance;
    return instance;
}

// The overloads without sources read the session anew on each call, so a change of role or
// business takes effect at the next call.
DashboardMenus NavigationItemsContent::prepareBusinessDashboardMenus(Business& business, ReadStatus& status) const
{
    return prepareBusinessDashboardMenus(MenuSources::fromSession(), business, status);
}

DashboardMenus NavigationItemsContent::syncAndPrepareBusinessDashboardMenus(const Business& business, ReadStatus& status) const
{
    return syncAndPrepareBusinessDashboardMenus(MenuSources::fromSession(), business, status);
}

Object NavigationItemsContent::replaceBusinessDashboardIconIfNotExist(const Business& business, ReadStatus& status) const
{
    return replaceBusinessDashboardIconIfNotExist(MenuSources::fromSession(), business, status);
}

std::vector<DrawerItem> NavigationItemsContent::prepareNavigationItems(ReadStatus& status) const
{
    return prepareNavigationItems(MenuSources::fromSession(), status);
}

void NavigationItemsContent::mergeCustomerDashboardSideMenus(Business& business, ReadStatus& status) const
{
    mergeCustomerDashboardSideMenus(MenuSources::fromSession(), business, status);
}

DashboardMenus NavigationItemsContent::prepareSystemAdminDashboardMenus(ReadStatus& status) const
{
    return prepareSystemAdminDashboardMenus(MenuSources::fromSession(), status);
}

// Rebuilds the business's access, stores it in the business and then filters from it. The order
// matters because the filter reads allocations from the stored access; filtering first would use
// the old record.
DashboardMenus NavigationItemsContent::prepareBusinessDashboardMenus(const MenuSources& sources, Business& business,
                                                                     ReadStatus& status)
{
    Object rebuilt = replaceBusinessDashboardIconIfNotExist(sources, business, status);
    // Returning before the assignment keeps the saved access intact when the rebuild fails;
    // storing the empty map would erase the business's allocations.
    if (!status.ok())
        return {};
    // A new object is stored and the old one is not edited, so other holders of the previous
    // pointer keep seeing unchanged data. The new access stays in the business even if the
    // filtering that follows fails.
    business.businessDashboardAccess = std::make_shared<const BusinessDashboardAccessConfig>(JsonMap(std::move(rebuilt)));
    return syncAndPrepareBusinessDashboardMenus(sources, business, status);
}

DashboardMenus NavigationItemsContent::syncAndPrepareBusinessDashboardMenus(const MenuSources& sources, const Business& business,
                                                                            ReadStatus& status)
{
    return nav_items_detail::businessMenus(sources, business, status);
}

Object NavigationItemsContent::replaceBusinessDashboardIconIfNotExist(const MenuSources& sources, const Business& business,
                                                                      ReadStatus& status)
{
    return nav_items_detail::rebuildBusinessAccess(sources, business, status);
}

std::vector<DrawerItem> NavigationItemsContent::prepareNavigationItems(const MenuSources& sources, ReadStatus& status)
{
    std::vector<DrawerItem> items;
    // Entries collected before a failure are still returned, so the list may be partial. The
    // failure is logged here, and the status remains set for the caller to check.
    if (!nav_items_detail::collectDrawerItems(sources, items, status))
        qCWarning(lcNavigation).noquote() << "**************>>>exception" << status.message();
    return items;
}

void NavigationItemsContent::mergeCustomerDashboardSideMenus(const MenuSources& sources, Business& business, ReadStatus& status)
{
    nav_items_detail::mergeSideMenusForEditor(sources, business, status);
}

DashboardMenus NavigationItemsContent::prepareSystemAdminDashboardMenus(const MenuSources& sources, ReadStatus& status)
{
    return nav_items_detail::systemAdminMenus(sources, status);
}
