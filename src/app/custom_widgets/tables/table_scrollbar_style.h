// The table's scroll-bar look: a thumb 8 wide on no visible track, at least 48 long, 6 from the
// table's edge and 4 short of the bar's ends, its colour telling rest, hover and drag apart, drawn
// over the program's own slim scroll-bar geometry.
// Both bars overlay the table's rows rather than taking room beside or under them.
#pragma once

#include "app/custom_widgets/style/app_style.h"

namespace grid {

class TableScrollbarStyle : public AppStyle {
public:
    TableScrollbarStyle();

    static int thickness();
    static int minimumThumbLength();

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr, const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
};

} // namespace grid
