// The colours of other companies' marks the program shows (a WhatsApp channel's logo): theirs, the
// same in the light and the dark look.
#pragma once

#include <QtGui/QColor>

namespace outside_brand_colors {

inline QColor whatsappGreen() { return QColor::fromRgb(0x25, 0xD3, 0x66); }

} // namespace outside_brand_colors
