// A card's label in a text role of the theme that wraps onto more lines, for the texts of a
// detail card (a lead's message, a setting's value) that may run longer than one line.
#pragma once

#include "app/theme/theme_tokens.h"

#include <QtCore/QString>

class QLabel;
class QWidget;

namespace kit::listing_card {

// Plain text, wrapped; named `name` when one is given, so a test can find it.
QLabel* wrappedText(const QString& text, theme::TextRole role, QWidget* parent, const QString& name = {});

} // namespace kit::listing_card
