// The colours of an expense's status pill, the same in both themes: a paid expense's tint, dot
// and text, and a pending one's.
#pragma once

#include <QtGui/QColor>

namespace expense_status_colors {

inline QColor paidTint() { return QColor::fromRgba(0x1A15803D); } // 10 %
inline QColor paidInk() { return QColor::fromRgba(0xFF22C55E); }
inline QColor pendingTint() { return QColor::fromRgba(0x1AD97706); } // 10 %
inline QColor pendingDot() { return QColor::fromRgba(0xFFF59E0B); }
inline QColor pendingInk() { return QColor::fromRgba(0xFFD97706); }

} // namespace expense_status_colors
