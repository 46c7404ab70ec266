// Colours of the large-window storefront's restaurant header that the app's palette does not
// hold: the orange of the rating's star and the white ink of the offer chip on the brand colour.
#pragma once

#include <QtGui/QColor>

namespace storefront_header_colors {

inline QColor ratingStar()
{
    return QColor::fromRgba(0xFFFF9800);
}

inline QColor offerInk()
{
    return QColor::fromRgba(0xFFFFFFFF);
}

} // namespace storefront_header_colors
