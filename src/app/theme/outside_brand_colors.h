// The colours of other companies' marks the program shows (a WhatsApp channel's logo): theirs, the
// same in the light and the dark look; and the light greys of WhatsApp's own pages, which the
// WhatsApp marketing screen wears in the light look.
#pragma once

#include <QtGui/QColor>

namespace outside_brand_colors {

inline QColor whatsappGreen() { return QColor::fromRgb(0x25, 0xD3, 0x66); }
inline QColor whatsappPage() { return QColor::fromRgb(0xF7, 0xF8, 0xFA); }   // behind the whole screen
inline QColor whatsappThread() { return QColor::fromRgb(0xF0, 0xF2, 0xF5); } // behind an open conversation

} // namespace outside_brand_colors
