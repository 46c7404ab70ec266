// The two light neutral backgrounds of image placeholders, each with its dark-theme value,
// picked by the theme in force. Until the palette exists they are kept here, in one place.
#pragma once

#include <QtGui/QColor>

namespace placeholder_shades {

// Behind product placeholder pictures (the lighter of the two).
QColor productBackground();
// Behind business-type pictures (a slightly darker shade).
QColor businessTypeBackground();

} // namespace placeholder_shades
