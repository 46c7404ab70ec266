// A scrolling area that draws nothing of its own, for content laid over a painted page, card or
// sidebar: no frame, no background on the area, its viewport or the content holder, and content
// that follows the area's size. Callers set their own scroll bar policies.
#pragma once

#include <QtCore/QString>

class QScrollArea;
class QWidget;

QScrollArea* transparentScrollArea(const QString& objectName, QWidget* parent = nullptr);
