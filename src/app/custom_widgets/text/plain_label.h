// A label the kit draws one way: plain text (never rich text, so outside text shows as it came),
// wrapped, in the theme's font at a design size (scaled like every size of the program) and a
// weight. Its colour is the palette's text, so it follows the light or dark look. Like the text
// component it drops the text's leading white space and keeps the trailing.
#pragma once

#include <QtCore/QString>

class QLabel;
class QWidget;

namespace kit {

QLabel* plainLabel(const QString& name, const QString& text, qreal designSize, int weight, QWidget* parent);

} // namespace kit
