// Finding a product's card on the large-window storefront's menu, where each row holds two cards
// and reads as their names, one a line.
#pragma once

#include "framework/navigator.h"

#include <QtWidgets/QListView>

namespace journey {

struct WebMenuCard {
    QListView* list = nullptr;
    QModelIndex index;
    int column = 0;
    bool found() const { return list && index.isValid(); }
    QRect rect() const { return list->visualRect(index); }
};

// The card named `name` in `list` (scrolled into view), or none.
inline WebMenuCard webMenuCard(QListView* list, const QString& name)
{
    WebMenuCard at;
    at.list = list;
    for (int r = 0; list && r < list->model()->rowCount(); ++r) {
        const QStringList names = list->model()->index(r, 0).data().toString().split(QLatin1Char('\n'));
        if (const int column = int(names.indexOf(name)); column >= 0) {
            at.index = list->model()->index(r, 0);
            at.column = column;
            list->scrollTo(at.index);
            return at;
        }
    }
    return at;
}

// The name of the topmost route of any kind: a pop-up over a page included.
inline QString topRouteName(fw::Navigator& navigator)
{
    const auto top = navigator.top();
    return top ? top->name : QString();
}

} // namespace journey
