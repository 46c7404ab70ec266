// The sections of the app-configuration editor: the fixed table of what each section edits and
// how, and the list the editor's sidebar offers.
#pragma once

#include <QtCore/QString>

#include <vector>

enum class AppConfigSectionType {
    general,
    boolMap,
    onboarding,
    dynamicList,
    businessDashboardAccess,
    dropdownOptions,
    appUnitsEditor,
    productCategoriesEditor,
    json
};

struct AppConfigSectionDef {
    QString key; // the configuration's JSON key, except for "general" and "dropdownOptions"
    QString title;
    QString subtitle;
    int icon = 0; // a Material icon code point; 0 leaves the entry without one
    AppConfigSectionType type = AppConfigSectionType::general;
    bool showInSidebar = false;

    // Edited as JSON text parsed back into the configuration.
    bool isJson() const
    {
        return type == AppConfigSectionType::json || type == AppConfigSectionType::businessDashboardAccess;
    }
};

struct AppConfigSections {
    // The 24 sections, in their fixed order.
    static const std::vector<AppConfigSectionDef>& all();
    // A new list, each time, of the sections the sidebar offers, in table order.
    static std::vector<AppConfigSectionDef> sidebar();
};
