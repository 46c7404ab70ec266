// What the picker's list form and card form share: their plain-text labels and the look of
// their Select button.
#pragma once

#include <QtCore/QString>

class QLabel;
class QPushButton;
class QWidget;

namespace kit::pickparts {

QLabel* label(const QString& text, QWidget* parent, int px, bool strong = false);
// The primary button that ends a pick.
QPushButton* selectButton(const QString& text, QWidget* parent);

} // namespace kit::pickparts
