// A label at a fixed pixel size and weight, left unscaled on purpose: the screens that use it lay
// out their rows in pixels. Its text is plain text (never rich text, so outside text shows as it
// came); wrapping, names and colours other than the palette's stay with the caller.
#pragma once

#include <QtCore/QString>

class QColor;
class QLabel;
class QWidget;

namespace kit {

QLabel* pixelLabel(const QString& text, int pixelSize, int weight, QWidget* parent);

// The same, its text drawn in `colour` through the label's palette.
QLabel* pixelLabel(const QString& text, int pixelSize, int weight, const QColor& colour, QWidget* parent);

} // namespace kit
