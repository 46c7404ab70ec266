// Two small looks the listing page's files share (listing_page*.cpp, listing_card.cpp): a widget's
// font from a text role, and a colour as a style sheet names it.
#pragma once

#include "app/theme/theme_tokens.h"

#include <QtCore/QString>

class QColor;
class QWidget;

namespace kit::listing_looks {

void setRole(QWidget* w, theme::TextRole role);
QString colourName(const QColor& c);

} // namespace kit::listing_looks
