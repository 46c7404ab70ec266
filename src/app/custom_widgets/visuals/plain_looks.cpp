#include "app/custom_widgets/visuals/plain_looks.h"

#include <QtGui/QColor>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>

namespace kit {

void drawAsCard(QWidget* widget, int radius)
{
    widget->setAttribute(Qt::WA_StyledBackground);
    widget->setStyleSheet(
        QStringLiteral("#%1{background:palette(base);border-radius:%2px;}").arg(widget->objectName()).arg(radius));
}

void inkLabel(QLabel* label, const QColor& colour, bool bold)
{
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; border: none;%2 }")
                             .arg(colour.name(), bold ? QStringLiteral(" font-weight: bold;") : QString()));
}

void flattenButtons(QWidget* bar)
{
    bar->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; padding: 0; }"));
}

void paintRule(QFrame* line, const QColor& colour)
{
    line->setStyleSheet(QStringLiteral("QFrame { background: %1; border: none; }").arg(colour.name()));
}

void outlineBox(QFrame* box, const QColor& colour, int radius)
{
    box->setStyleSheet(
        QStringLiteral("#%1{border:1px solid %2;border-radius:%3px;}").arg(box->objectName(), colour.name()).arg(radius));
}

} // namespace kit
