// The bar of tabs at the foot of a phone home: items sharing the width, each an icon over a
// one-line label, drawn in the brand colour when it is the page's own tab and in the palette's
// secondary text colour otherwise, on the card surface under a hairline.
#pragma once

#include "app/theme/material_icon.h"

#include <QtCore/QString>

#include <functional>
#include <vector>

class QWidget;

namespace kit {

struct BottomTab {
    QString name; // object name of the item; its icon and label are "<name>Icon", "<name>Label"
    QString label;
    MaterialIcon icon = MaterialIcon::menu;
    bool selected = false;       // the page's own tab: a press changes nothing
    std::function<void()> onTap; // the others open their screen
};

// The bar, named `name`; each item has a "selected" property saying whether it is the chosen one.
// The others are flat QPushButtons; the chosen one is a plain widget, since a press there would
// change nothing.
QWidget* bottomTabBar(const QString& name, const std::vector<BottomTab>& tabs, QWidget* parent);

} // namespace kit
