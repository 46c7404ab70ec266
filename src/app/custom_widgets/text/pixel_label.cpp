/*
 * Makes a plain-text QLabel with its own font resized and reweighted; the coloured overload builds
 * on the first.
 */
#include "app/custom_widgets/text/pixel_label.h"

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QPalette>
#include <QtWidgets/QLabel>

namespace kit {

QLabel* pixelLabel(const QString& text, int pixelSize, int weight, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    label->setFont(font);
    return label;
}

QLabel* pixelLabel(const QString& text, int pixelSize, int weight, const QColor& colour, QWidget* parent)
{
    QLabel* label = pixelLabel(text, pixelSize, weight, parent);
    // Edits a copy of the label's palette, so its roles other than WindowText stay as they were.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

} // namespace kit
