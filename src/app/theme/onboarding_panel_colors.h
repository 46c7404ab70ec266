// The fixed tones of the business form's settings panels: the greys of a setting that is off,
// the panel behind the system-managed banner, the inventory's violet and the lighter red of an
// error on the dark look. Each is given for the light and the dark look where they differ.
#pragma once

#include <QtGui/QColor>

namespace onboarding_colors {

inline QColor offMark() { return QColor::fromRgb(0x9C, 0xA3, 0xAF); } // a chip's border and mark while off
inline QColor offInk() { return QColor::fromRgb(0x6B, 0x72, 0x80); }  // a rule chip's cross and label while off
inline QColor offFillLight() { return QColor::fromRgb(0xF3, 0xF4, 0xF6); }
inline QColor offFillDark() { return QColor::fromRgb(0x1F, 0x29, 0x37); }
inline QColor offTrackLight() { return QColor::fromRgb(0xE5, 0xE7, 0xEB); } // an ON/OFF badge while off
inline QColor offTrackDark() { return QColor::fromRgb(0x37, 0x41, 0x51); }
inline QColor bannerLight() { return QColor::fromRgb(0xF8, 0xFA, 0xFC); }
inline QColor bannerDark() { return QColor::fromRgb(0x11, 0x18, 0x27); }
inline QColor inventoryAccent() { return QColor::fromRgb(0x7C, 0x3A, 0xED); }
inline QColor errorInkDark() { return QColor::fromRgb(0xF8, 0x71, 0x71); }

} // namespace onboarding_colors
