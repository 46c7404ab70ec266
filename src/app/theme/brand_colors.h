// The brand's colours: the configuration's colour scheme once it is read, the built-in orange and
// blue before. Kept with the theme, which paints with them; the settings write them in.
#pragma once

#include <QtGui/QRgb>

struct BrandColors {
    QRgb primary;
    QRgb primaryDark;
    QRgb primaryLite;
    QRgb secondary;
};

inline BrandColors& brandColors()
{
    static BrandColors colors{0xFFFF5722, 0xFFE64A19, 0xFFFFAB91, 0xFF2563EB};
    return colors;
}
