// A message box in a state's tone (a parse that failed, an import that went through): the tone's
// light fill and hairline, its mark at the left and the text in its ink, wrapping; and a small
// chip of a fact in one colour (the text in it on a light tint of it, with a thin border of it).
// Both follow the light or dark look while they are on screen.
#pragma once

#include "app/theme/app_colors.h"

#include <QtCore/QString>

#include <functional>

class QFrame;
class QLabel;
class QWidget;

namespace kit {

// The box is `objectName`; its text <objectName>Text. Success shows a check mark, failure an
// error mark, information an "i".
QFrame* toneBox(const QString& text, ToneBox tone, const QString& objectName, QWidget* parent);

// A chip of `text` in `colour()` (read again at each change of mode).
QLabel* colourChip(const QString& text, std::function<QColor()> colour, const QString& objectName, QWidget* parent);

} // namespace kit
