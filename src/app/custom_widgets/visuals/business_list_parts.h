// The parts the business lists (switch profile, manage business) are built of besides their rows
// and the kit's listing page: the list view's set-up, and the tap on a card, which counts only
// when the press and the release land on the same card.
#pragma once

#include <QtCore/QPersistentModelIndex>
#include <QtCore/QString>

#include <functional>

struct Business;
class QListView;
class QMouseEvent;
class QModelIndex;
class QObject;
class QPoint;
class QWidget;

namespace business_list {

// Rows as tall as what they show, no selection or frame of the view's own (the rows draw the
// selection), no sideways scrolling, hover on; `viewportFilter` watches the viewport's mouse.
void setUpListView(QListView* list, QObject* viewportFilter);

// The business whose card (not the gap below it) lies under `point` of the list's viewport.
const Business* businessOnCard(const QListView* list, const QPoint& point, QModelIndex* index = nullptr);

class CardTap {
public:
    void press(const QListView* list, const QMouseEvent* event);
    // The business tapped: released with the left button on the card it was pressed on.
    const Business* release(const QListView* list, const QMouseEvent* event);

private:
    QPersistentModelIndex m_pressed;
};

} // namespace business_list
