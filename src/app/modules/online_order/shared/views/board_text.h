// The order board's screens size everything in whole pixels of the program's scale, and write
// their texts as plain one-line labels in the theme's font at such a size.
#pragma once

#include "app/theme/custom_font_style.h"

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtWidgets/QLabel>

#include <cmath>

namespace order_board {

// A design length scaled like every size of the program, rounded to whole pixels.
inline int scaled(qreal size)
{
    return int(std::lround(customSizeScaler(size)));
}

// The theme's font at a design size (rounded like every other length) and a weight.
inline QFont font(qreal px, int weight)
{
    return TextStyle{QColor(), weight, qreal(scaled(px))}.font();
}

// Plain text (outside text shows as it came) in font(px, weight).
inline QLabel* label(const QString& text, int px, int weight, QWidget* parent)
{
    auto* out = new QLabel(text, parent);
    out->setTextFormat(Qt::PlainText);
    out->setFont(font(px, weight));
    return out;
}

} // namespace order_board
