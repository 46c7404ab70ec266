// The fixed hues of the staff dashboards: each role's accent, the status chips' pairs (a light
// 50 shade behind a dark 700 label) and the cashier's chart series. They carry meaning (green is
// done, red is refused), so they are the same in both theme modes.
#pragma once

#include <QtCore/QString>
#include <QtGui/QColor>

namespace role_colors {

inline QColor green()
{
    return QColor::fromRgba(0xFF4CAF50);
}
inline QColor greenDark()
{
    return QColor::fromRgba(0xFF388E3C);
}
// The owner's check-in card while checked in: a diagonal from this green to its deeper shade.
inline QColor checkedInGreen()
{
    return QColor::fromRgba(0xFF22C55E);
}
inline QColor checkedInGreenDeep()
{
    return QColor::fromRgba(0xFF15803D);
}
// The cashier's shift card while on shift.
inline QColor onShiftGreen()
{
    return QColor::fromRgba(0xFF059669);
}
// The cashier's second quick action.
inline QColor seaBlue()
{
    return QColor::fromRgba(0xFF0369A1);
}
inline QColor violet()
{
    return QColor::fromRgba(0xFF7C3AED);
}
inline QColor teal()
{
    return QColor::fromRgba(0xFF0D9488);
}
inline QColor indigo()
{
    return QColor::fromRgba(0xFF3F51B5);
}
inline QColor orange()
{
    return QColor::fromRgba(0xFFEA580C);
}
inline QColor blue()
{
    return QColor::fromRgba(0xFF1976D2);
}
inline QColor red()
{
    return QColor::fromRgba(0xFFD32F2F);
}
inline QColor deepOrange()
{
    return QColor::fromRgba(0xFFE64A19);
}

// Status chips: background, label.
inline QColor green50()
{
    return QColor::fromRgba(0xFFE8F5E9);
}
inline QColor orange50()
{
    return QColor::fromRgba(0xFFFFF3E0);
}
inline QColor orange700()
{
    return QColor::fromRgba(0xFFF57C00);
}
inline QColor red50()
{
    return QColor::fromRgba(0xFFFFEBEE);
}
inline QColor blue50()
{
    return QColor::fromRgba(0xFFE3F2FD);
}

// The cashier's charts, as the chart card reads its colours.
inline const QString salesSeries = QStringLiteral("#047857");
inline const QString ordersSeries = QStringLiteral("#0891B2");
inline const QString cashSlice = QStringLiteral("#059669");
inline const QString cardSlice = QStringLiteral("#2563EB");
inline const QString bankSlice = QStringLiteral("#7C3AED");
inline const QString otherSlice = QStringLiteral("#F59E0B");
inline const QString pendingSlice = QStringLiteral("#F59E0B");
inline const QString activeSlice = QStringLiteral("#3B82F6");
// The business dashboard's header band on a phone: a dark slate in both modes, under white words.
inline QColor headerBandDark()
{
    return QColor::fromRgba(0xFF1E293B);
}

inline const QString doneSlice = QStringLiteral("#059669");
inline const QString rejectedSlice = QStringLiteral("#EF4444");
inline const QString growthText = QStringLiteral("#212121");

} // namespace role_colors
