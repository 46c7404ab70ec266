#include "app/custom_widgets/tables/table_scrollbar_style.h"

#include "app/theme/app_colors.h"
#include "app/theme/app_theme.h"
#include "app/theme/custom_font_style.h"

#include <QtGui/QPainter>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyleOptionSlider>

namespace grid {

namespace {

// The thumb stands this far from the bar's outer edge (the table's right or bottom edge).
int crossMargin()
{
    return qRound(customSizeScaler(6));
}

// The thumb's ends stay this far from the ends of the bar.
int mainMargin()
{
    return qRound(customSizeScaler(4));
}

} // namespace

TableScrollbarStyle::TableScrollbarStyle() : AppStyle(&installedAppTheme) {}

int TableScrollbarStyle::thickness()
{
    return qRound(customSizeScaler(8));
}

int TableScrollbarStyle::minimumThumbLength()
{
    return qRound(customSizeScaler(48));
}

int TableScrollbarStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    // The thumb and its margin to the outer edge; the track is not drawn, so nothing is kept on
    // the thumb's inner side.
    case PM_ScrollBarExtent: return thickness() + crossMargin();
    case PM_ScrollBarSliderMin: return minimumThumbLength();
    case PM_ScrollView_ScrollBarOverlap:
        // Both bars lie over the rows instead of taking a strip beside or under them, so a table
        // looks the same whether or not it scrolls. The table keeps the last column's content
        // clear of the upright bar (DataTableView::applyBarRoom), so its buttons stay pressable.
        return qobject_cast<const QScrollBar*>(widget) ? pixelMetric(PM_ScrollBarExtent, option, widget) : 0;
    default: return AppStyle::pixelMetric(metric, option, widget);
    }
}

void TableScrollbarStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                             const QWidget* widget) const
{
    const auto* bar = control == CC_ScrollBar ? qstyleoption_cast<const QStyleOptionSlider*>(option) : nullptr;
    if (!bar)
        return AppStyle::drawComplexControl(control, option, painter, widget);
    if (bar->maximum <= bar->minimum)
        return;
    const bool onThumb = bar->activeSubControls & SC_ScrollBarSlider;
    const bool dragged = onThumb && (bar->state & State_Sunken);
    const bool hovered = onThumb && (bar->state & State_MouseOver);
    const QColor colour = dragged ? resolveColor(QColor(0xCBD5E1), QColor(0x475569))
        : hovered                 ? resolveColor(QColor(0x94A3B8), QColor(0x64748B))
                                  : resolveColor(QColor(0x64748B), QColor(0x94A3B8));
    const int m = crossMargin();
    const QRect slider = subControlRect(CC_ScrollBar, bar, SC_ScrollBarSlider, widget);
    const bool rightToLeft = bar->direction == Qt::RightToLeft;
    const QRectF thumb = bar->orientation == Qt::Horizontal ? QRectF(slider).adjusted(0, 0, 0, -m)
        : rightToLeft                                       ? QRectF(slider).adjusted(m, 0, 0, 0)
                                                            : QRectF(slider).adjusted(0, 0, -m, 0);
    const qreal radius = std::min(customSizeScaler(10), std::min(thumb.width(), thumb.height()) / 2);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(colour);
    painter->drawRoundedRect(thumb, radius, radius);
    painter->restore();
}

QRect TableScrollbarStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                                          const QWidget* widget) const
{
    const auto* bar = control == CC_ScrollBar ? qstyleoption_cast<const QStyleOptionSlider*>(option) : nullptr;
    if (!bar)
        return AppStyle::subControlRect(control, option, sub, widget);
    // The thumb runs along the bar short of both its ends; the groove it runs in (and the pages
    // beside it, which a click moves by) are measured the same way, so dragging stays exact.
    QStyleOptionSlider inset = *bar;
    const int along = mainMargin();
    inset.rect = bar->orientation == Qt::Horizontal ? bar->rect.adjusted(along, 0, -along, 0) : bar->rect.adjusted(0, along, 0, -along);
    if (inset.rect.isEmpty())
        return AppStyle::subControlRect(control, option, sub, widget);
    return AppStyle::subControlRect(control, &inset, sub, widget);
}

} // namespace grid
