// Entries of the navigation menus: a top-level sidebar entry with its children, one child
// entry, and one entry of the mobile drawer. Saved to local storage as their maps and read back.
#pragma once

#include "app/base/json/json_fwd.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <utility>
#include <vector>

// Availability per platform ("web", "mobile"), in the order read.
using PlatformAvailability = std::vector<std::pair<QString, bool>>;

struct DashboardMenuItem {
    QString title;
    QString icon;
    QString id;
    QStringList allocation;
    QStringList businessTypes;
    int64_t showOrder = 0;
    PlatformAvailability isAvailable;
    bool isDynamic = false;

    static DashboardMenuItem fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    jsonio::Object toMap() const;
    QString toString() const;
    friend bool operator==(const DashboardMenuItem&, const DashboardMenuItem&) = default;
};

struct DashboardMenuItemParent {
    std::vector<DashboardMenuItem> items;
    QString title;
    QString id;
    QString icon;
    QStringList allocation;
    QStringList businessTypes;
    QString showIn; // "top" or "bottom"
    int64_t showOrder = 0;
    PlatformAvailability isAvailable;
    bool isDynamic = false;
    bool isActionable = false;

    static DashboardMenuItemParent fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    jsonio::Object toMap() const;
    QString toString() const;
    friend bool operator==(const DashboardMenuItemParent&, const DashboardMenuItemParent&) = default;
};

struct DrawerItem {
    QString id;
    QString icon;
    QString title;
    QString showIn;
    bool isDynamic = false;

    static DrawerItem fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    jsonio::Object toMap() const;
    QString toString() const;
    friend bool operator==(const DrawerItem&, const DrawerItem&) = default;
};
