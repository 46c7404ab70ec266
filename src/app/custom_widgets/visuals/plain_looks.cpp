/*
 * Turns colours and radii into short style sheets and sets them on the widget handed in. Each call
 * replaces the widget's whole own sheet, so looks do not add up: the last one set stands. Sheets
 * that select by object name write the name in at the time of the call, so a later rename loses
 * the look.
 */
#include "app/custom_widgets/visuals/plain_looks.h"

#include <QtGui/QColor>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>

namespace kit {

void drawAsCard(QWidget* widget, int radius)
{
    // A plain QWidget subclass paints a style sheet's background only with this attribute on.
    widget->setAttribute(Qt::WA_StyledBackground);
    widget->setStyleSheet(
        QStringLiteral("#%1{background:palette(base);border-radius:%2px;}").arg(widget->objectName()).arg(radius));
}

namespace {

// A colour as a style sheet reads it, its transparency kept (name() alone drops it).
QString sheetColour(const QColor& colour)
{
    if (colour.alpha() == 255)
        return colour.name();
    // Alpha is written from 0 to 255, so pure red at alpha 128 becomes rgba(255, 0, 0, 128).
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(colour.red()).arg(colour.green()).arg(colour.blue()).arg(colour.alpha());
}

} // namespace

void inkLabel(QLabel* label, const QColor& colour, bool bold)
{
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; border: none;%2 }")
                             .arg(sheetColour(colour), bold ? QStringLiteral(" font-weight: bold;") : QString()));
}

void roundLabel(QLabel* label, const QColor& fill, const QColor& ink, int radius, const QColor& ring)
{
    // An invalid colour, the default for ring, means no border.
    const QString border = ring.isValid() ? QStringLiteral("1px solid %1").arg(sheetColour(ring)) : QStringLiteral("none");
    label->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border: %3; border-radius: %4px; }")
                             .arg(sheetColour(fill), sheetColour(ink), border)
                             .arg(radius));
}

void blendBand(QFrame* band, const QColor& from, const QColor& to, int topRadius)
{
    // The gradient's points are fractions of the frame's box, so the blend runs corner to corner
    // at any size. One arg(topRadius) fills both places marked %2.
    band->setStyleSheet(QStringLiteral("QFrame#%1 { border: none; border-top-left-radius: %2px; border-top-right-radius: %2px;"
                                       " background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 %3, stop:1 %4); }")
                            .arg(band->objectName())
                            .arg(topRadius)
                            .arg(sheetColour(from), sheetColour(to)));
}

void blendTile(QLabel* tile, const QColor& from, const QColor& to, int radius)
{
    tile->setStyleSheet(QStringLiteral("QLabel#%1 { border: none; border-radius: %2px;"
                                       " background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 %3, stop:1 %4); }")
                            .arg(tile->objectName())
                            .arg(radius)
                            .arg(sheetColour(from), sheetColour(to)));
}

void flattenButtons(QWidget* bar)
{
    // The rule sits on the bar but selects by class, so it reaches push buttons at any depth
    // inside.
    bar->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; padding: 0; }"));
}

void paintRule(QFrame* line, const QColor& colour)
{
    // Only the fill is set here; the line's thickness follows from the frame's own size.
    line->setStyleSheet(QStringLiteral("QFrame { background: %1; border: none; }").arg(colour.name()));
}

void outlineBox(QFrame* box, const QColor& colour, int radius)
{
    box->setStyleSheet(
        QStringLiteral("#%1{border:1px solid %2;border-radius:%3px;}").arg(box->objectName(), colour.name()).arg(radius));
}

void dropLook(QWidget* widget)
{
    // Only the sheet goes; the attribute that drawAsCard turned on stays.
    widget->setStyleSheet(QString());
}

} // namespace kit
