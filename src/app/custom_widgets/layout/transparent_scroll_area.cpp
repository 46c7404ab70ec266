#include "app/custom_widgets/layout/transparent_scroll_area.h"

#include <QtWidgets/QScrollArea>

QScrollArea* transparentScrollArea(const QString& objectName, QWidget* parent)
{
    auto* area = new QScrollArea(parent);
    area->setObjectName(objectName);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    // Only the area, its viewport and the content holder: a rule that also matched the scroll
    // bars (they sit in containers one level below the area too) would take their drawing away
    // from the application style and leave a bare outlined bar.
    area->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget#qt_scrollarea_viewport,"
                                       " QScrollArea > QWidget#qt_scrollarea_viewport > QWidget { background: transparent; }"));
    area->viewport()->setAutoFillBackground(false);
    return area;
}
