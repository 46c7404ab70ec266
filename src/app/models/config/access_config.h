// Dashboard access maps: which menus of a dashboard exist, for which business types and layouts,
// which roles see each menu, and which roles may perform each task of a feature.
//
// A template (built in, or the synced configuration laid over the built-in one) fixes the whole
// structure; a saved map laid over it changes only two things: the role allocation of a menu and
// the roles of a task. Everything else a saved map holds is dropped, so nothing outside the
// template can appear.
//
// Maps keep their insertion order (menus are read in map order and the first match decides).
// The operations never change their inputs: they return new maps and lists. A config is a value
// shared read-only through a pointer; "returns the template itself" means the same pointer.
#pragma once

#include "app/base/json/json_fwd.h"
#include "app/base/json/json_map.h"

#include <memory>

class BusinessDashboardAccessConfig {
public:
    using Ptr = std::shared_ptr<const BusinessDashboardAccessConfig>;

    BusinessDashboardAccessConfig();
    explicit BusinessDashboardAccessConfig(jsonio::JsonMap menus);

    // Parent key → parent menu, in order.
    const jsonio::Object& menus() const { return m_menus.get(); }

    // Reads `document`'s "businessDashboardAccess" over `templ`: the template itself when the
    // member is absent, not a map or empty; otherwise normalizeUnifiedPayload. A malformed
    // section fails (status) and gives nullptr.
    static Ptr mergeFromDocument(const jsonio::Object& document, const Ptr& templ, jsonio::ReadStatus& status);
    // Accepts the plain shape (parent key → parent) or the unified shape ({"menus": plain}) and
    // overlays it onto the template's menus; the template itself when nothing is left.
    static Ptr normalizeUnifiedPayload(const jsonio::Object& payload, const Ptr& templ, jsonio::ReadStatus& status);
    // Exactly the template's parents and items, in its order, with the saved allocations and
    // task roles laid over them.
    static jsonio::Object overlayPermissionsFromTemplate(const jsonio::Object& saved, const jsonio::Object& templ,
                                                         jsonio::ReadStatus& status);
    // The template's entries in order; an entry whose optionId the saved list also holds takes
    // the saved roles when they are a list.
    static jsonio::Array mergePermissionEntries(const jsonio::Array& templ, const jsonio::Array& saved,
                                                jsonio::ReadStatus& status);
    // A copy whose items (always present, [] when absent) and task lists are new.
    static jsonio::Object deepCopyParent(const jsonio::Object& parent, jsonio::ReadStatus& status);
    // One feature entry {featureId, featureName, featureDescription, tasks} per section or item
    // that has an id and tasks, sections before their items.
    static jsonio::Array extractFeaturesAsTaskList(const jsonio::Object& templateMap, jsonio::ReadStatus& status);

    // A new config holding `menus`; this config's own map is not used.
    BusinessDashboardAccessConfig copyWith(jsonio::JsonMap menus) const
    {
        return BusinessDashboardAccessConfig(std::move(menus));
    }

    // The plain shape: each parent key with a copy of its parent.
    jsonio::Object toMap() const;

    // Equal content; an item without "items" counts as one with "items": [].
    friend bool operator==(const BusinessDashboardAccessConfig& a, const BusinessDashboardAccessConfig& b);

private:
    jsonio::JsonMap m_menus;
};

// The platform team's console access map: sections shaped like the business parents.
class SystemAdminDashboardAccessConfig {
public:
    using Ptr = std::shared_ptr<const SystemAdminDashboardAccessConfig>;

    SystemAdminDashboardAccessConfig();
    explicit SystemAdminDashboardAccessConfig(jsonio::JsonMap menus);

    const jsonio::Object& menus() const { return m_menus.get(); }

    // Reads `document`'s "systemAdminDashboardAccess" over `templ`: the template itself when the
    // member is not a non-empty map; otherwise its sections ("menus" when that is a map, else
    // the map without "menus") overlaid onto the template. A malformed section fails (status)
    // and gives nullptr.
    static Ptr mergeFromDocument(const jsonio::Object& document, const Ptr& templ, jsonio::ReadStatus& status);

    jsonio::Object toMap() const;

    friend bool operator==(const SystemAdminDashboardAccessConfig& a, const SystemAdminDashboardAccessConfig& b);

private:
    jsonio::JsonMap m_menus;
};

// The built-in system-administrator template, made once at first use and shared.
struct SystemAdminDashboardAccessDefault {
    static const SystemAdminDashboardAccessConfig::Ptr& defaultConfig();
};
