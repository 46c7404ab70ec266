// Small drawing helpers the pickers share: the Material icon glyphs they draw, the pick of a
// palette colour for the mode in force, and one glyph drawn centred in a box. Colours are read
// when painting, so a picker built in light mode paints right after a switch to dark.
#pragma once

#include "app/theme/material_icon.h"
#include "app/theme/app_colors.h"

#include <QtGui/QPainter>

namespace kit::pickers {

// Code points of the Material icon font.
enum class Glyph : char16_t {
    search = 0xe8b6,
    cancel = 0xe5c9,
    close = 0xe5cd,
    chevronRight = 0xe5cc,
    chevronLeft = 0xe5cb,
    check = 0xe5ca,
    person = 0xe7fd,
    arrowDropDown = 0xe5c5,
    calendarMonth = 0xebcc,
    dateRange = 0xe916,
    edit = 0xe3c9,
    calendarToday = 0xe935,
};

inline QString glyphText(Glyph glyph)
{
    return QString(QChar(char16_t(glyph)));
}

// The light or the dark value, by the theme in force now.
inline QColor pick(QRgb light, QRgb dark)
{
    return QColor::fromRgb(appThemeIsDarkMode().value() ? dark : light);
}

inline void drawGlyph(QPainter& painter, const QRectF& box, Glyph glyph, int size, const QColor& color)
{
    painter.save();
    painter.setFont(materialicons::font(size));
    painter.setPen(color);
    painter.drawText(box, Qt::AlignCenter, glyphText(glyph));
    painter.restore();
}

// "#AARRGGBB" for style sheets.
inline QString cssColor(const QColor& color)
{
    return color.name(QColor::HexArgb);
}

} // namespace kit::pickers
