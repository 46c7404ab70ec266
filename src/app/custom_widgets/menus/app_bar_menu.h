// The three-dot menu at the end of a page's app bar: a few entries of what the page also does
// (import, add, download an example), each with its icon, in a menu a finger can hit. A press on
// the button opens the menu under it without waiting for it, so the page keeps running; an entry
// taken runs its action after the menu has closed.
//
//     kit::AppBarMenuOptions m;
//     m.objectName = QStringLiteral("customersMenu");
//     m.entries = {{QStringLiteral("⇪"), QStringLiteral("Import Customers"), QStringLiteral("import_customers"), …},
//                  {QStringLiteral("+"), QStringLiteral("Add Customer"), QStringLiteral("add_customer"), …, true}};
//
// Each entry's QAction is named after its value, and the menu after the button with "Popup".
#pragma once

#include "app/theme/material_icon.h"

#include <QtCore/QString>

#include <functional>
#include <vector>

class QMenu;
class QToolButton;
class QWidget;

namespace kit {

struct AppBarMenuEntry {
    QString icon; // a glyph before the text
    QString text;
    QString value; // the entry's name
    std::function<void()> onPick;
    bool dividerBefore = false;
};

struct AppBarMenuOptions {
    QString objectName;
    std::vector<AppBarMenuEntry> entries;
    int minWidth = 180; // the menu's width stays between these
    int maxWidth = 220;
};

QToolButton* appBarMenu(AppBarMenuOptions options, QWidget* parent);

// An entry of a menu that an icon button of a bar opens (an export menu): its icon, its text and
// its value (the action's name).
struct IconMenuEntry {
    MaterialIcon icon;
    QString text;
    QString value;
    std::function<void()> onPick;
};

// Opens the menu `objectName` of `entries` under `anchor`, their right edges lined up, without
// waiting for it; an entry taken runs its action after the menu has closed. The menu goes with
// the anchor.
QMenu* openIconMenu(QWidget* anchor, const QString& objectName, std::vector<IconMenuEntry> entries);

} // namespace kit
