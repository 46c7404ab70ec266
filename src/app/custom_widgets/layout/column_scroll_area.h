// A frameless area that scrolls one column down and never sideways, its content following the
// area's width; the viewport is left unfilled so the page or card under it shows through (no style
// sheet, unlike transparentScrollArea, so the widgets inside keep the application style).
#pragma once

#include <QtCore/QString>
#include <QtWidgets/QFrame>
#include <QtWidgets/QScrollArea>

namespace kit {

inline QScrollArea* columnScrollArea(const QString& objectName, QWidget* parent = nullptr)
{
    auto* area = new QScrollArea(parent);
    area->setObjectName(objectName);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->viewport()->setAutoFillBackground(false);
    return area;
}

} // namespace kit
