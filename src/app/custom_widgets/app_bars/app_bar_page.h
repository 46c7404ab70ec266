// A phone page under the standard top bar: the bar (back arrow and title) at the top, edge to edge,
// and below it whatever the screen adds to the page's column.
#pragma once

#include <QtCore/QString>

#include <functional>

class QVBoxLayout;
class QWidget;

namespace kit {

struct AppBarPage {
    QWidget* page = nullptr;
    QVBoxLayout* column = nullptr; // holds the bar; the screen adds its body after it
};

// `name` is the page's object name; `onBack` runs on the bar's back arrow.
AppBarPage appBarPage(const QString& name, const QString& title, std::function<void()> onBack, QWidget* parent = nullptr);

} // namespace kit
