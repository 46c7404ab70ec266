/*
 * An event filter on the watched widget notes each mouse press, of whichever button, in that
 * widget's own coordinates.
 */
#include "app/custom_widgets/controls/press_point.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QWidget>

namespace kit {

PressPoint::PressPoint(QWidget* watched) : QObject(watched)
{
    watched->installEventFilter(this);
}

bool PressPoint::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress)
        at = static_cast<QMouseEvent*>(event)->position().toPoint();
    return false;
}

} // namespace kit
