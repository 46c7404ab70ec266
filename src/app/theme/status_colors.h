// The fixed inks of a good and a bad state (available or not, open or closed, a delivered
// order's pill before its status is known), the same in the light and the dark look: they are
// signals, not surfaces, so a screen names them here instead of writing their numbers again.
#pragma once

#include <QtGui/QColor>

namespace status_colors {

inline QColor goodDot() { return QColor::fromRgb(0x22, 0xC5, 0x5E); }    // a dot, a switch that is on
inline QColor goodText() { return QColor::fromRgb(0x15, 0x80, 0x3D); }   // text of a good state
inline QColor goodStrong() { return QColor::fromRgb(0x16, 0xA3, 0x4A); } // a good state's mark on a card
inline QColor goodFill() { return QColor::fromRgb(0xEC, 0xFD, 0xF3); }   // behind a good state's text
inline QColor warnText() { return QColor::fromRgb(0xEA, 0x58, 0x0C); }  // text of a state that needs a step (a closed window)
inline QColor badDot() { return QColor::fromRgb(0xEF, 0x44, 0x44); }
inline QColor badStrong() { return QColor::fromRgb(0xDC, 0x26, 0x26); }
inline QColor badText() { return QColor::fromRgb(0xB9, 0x1C, 0x1C); }  // text of a bad state
inline QColor badFill() { return QColor::fromRgb(0xFF, 0xF5, 0xF5); }  // behind a bad state's text
inline QColor goodDeep() { return QColor::fromRgb(0x05, 0x96, 0x69); }  // a running day's banner and its mark

} // namespace status_colors
