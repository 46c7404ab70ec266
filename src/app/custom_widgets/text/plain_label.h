// A label the kit draws one way: plain text (never rich text, so outside text shows as it came),
// wrapped, in the theme's font at a design size (scaled like every size of the program) and a
// weight. Its colour is the palette's text, so it follows the light or dark look.
#pragma once

#include <QtCore/QString>

class QLabel;
class QWidget;

namespace fw {
template <typename T>
class Rx;
}

namespace kit {

QLabel* plainLabel(const QString& name, const QString& text, qreal designSize, int weight, QWidget* parent);

// A form's own line of feedback under its fields (a refused sign-in): `text` in the theme's error
// colour, plain and wrapped, shown while `text` holds something and hidden while it is empty. It
// follows `text` for as long as the label lives; `text` must outlive it.
QLabel* errorNotice(const QString& name, const fw::Rx<QString>& text, QWidget* parent);

} // namespace kit
