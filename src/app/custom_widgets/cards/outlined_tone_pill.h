// A small status pill outlined instead of filled: the tone's ink for the text and a 1-unit border
// on no fill, for a label that is told rather than marked (a reason beside a filled source chip).
// It is drawn again in the look in force whenever the theme changes.
#pragma once

#include "app/theme/app_colors.h"

#include <QtCore/QString>

class QLabel;
class QWidget;

namespace kit::listing_card {

QLabel* outlinedTonePill(const QString& text, BadgeTone tone, QWidget* parent);

} // namespace kit::listing_card
