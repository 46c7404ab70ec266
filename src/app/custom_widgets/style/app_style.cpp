/*
 * Measures and draws check boxes, radio buttons, menus and scroll bars from the current AppTheme,
 * and passes what it does not handle to QProxyStyle. Measuring and drawing are paired:
 * sizeFromContents() widens menu entries with the inset helpers that drawControl() paints with,
 * and drawComplexControl() paints the handle where subControlRect() puts it. A change to one side
 * of a pair needs the same change on the other. Some metrics can be overridden for a single widget
 * through dynamic properties, read at each query.
 */
#include "app/custom_widgets/style/app_style.h"

#include "app/custom_widgets/windows/popup_windows.h"
#include "app/theme/app_theme.h"

#include <QtCore/QEvent>
#include <QtCore/QVariant>
#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyleOption>

#include <algorithm>
#include <utility>

namespace app_style_detail {

// Scales the alpha the colour already has, so a translucent colour stays lighter than an opaque
// one: 0.5 becomes 0.19 when disabled.
QColor dimmedUnless(bool enabled, QColor colour)
{
    if (!enabled)
        colour.setAlphaF(colour.alphaF() * 0.38f);
    return colour;
}

// A square of `side` centred in `rect`.
QRectF centredSquare(const QRect& rect, qreal side)
{
    // QRect::center() is a whole pixel, and the half moves to that pixel's middle. In a rect 19
    // wide starting at 0 the centre is 9, so a square of 18 starts at 9.5 - 9 = 0.5.
    return {rect.center().x() + 0.5 - side / 2, rect.center().y() + 0.5 - side / 2, side, side};
}

// The side of an entry's icon and the room it takes before the text, in every entry of a menu
// where one entry has an icon, so the texts stay in line.
constexpr int kMenuIcon = 18;
constexpr int kMenuIconRoom = kMenuIcon + 10;

// Where an entry's icon starts: after the check mark's room.
int menuIconInset(const QStyleOptionMenuItem& item)
{
    return 14 + (item.menuHasCheckableItems ? 18 : 0);
}

// Where an entry's text starts and the room kept after it, as drawControl draws the entry.
int menuTextInset(const QStyleOptionMenuItem& item)
{
    // Both conditions describe the menu as a whole, so an entry without its own icon or check mark
    // is indented like its neighbours. With both present the text starts at 14 + 18 + 28 = 60,
    // with neither at 14.
    return menuIconInset(item) + (item.maxIconWidth > 0 ? kMenuIconRoom : 0);
}
constexpr int kMenuTextEnd = 14;
// Counted only when measuring. Text and shortcut are drawn into one rectangle from opposite ends,
// and this reserve is what keeps them apart.
constexpr int kShortcutGap = 24;
constexpr int kSubMenuArrowRoom = 20;

// The entry's text and its shortcut, as drawn (the mnemonic's "&" is not drawn, "&&" draws one).
std::pair<QString, QString> menuTexts(const QStyleOptionMenuItem& item)
{
    QString text = item.text;
    QString shortcut;
    // A menu entry carries its shortcut after a tab: "Open\tCtrl+O" gives "Open" and "Ctrl+O".
    // Without a tab the shortcut stays empty.
    if (const qsizetype tab = text.indexOf(QLatin1Char('\t')); tab >= 0) {
        shortcut = text.mid(tab + 1);
        text.truncate(tab);
    }
    return {text, shortcut};
}

int menuItemWidth(const QStyleOptionMenuItem& item)
{
    const auto [text, shortcut] = menuTexts(item);
    QString drawn = text;
    // The order matters: "&&" is parked as a control character first, so that removing the single
    // "&" marks does not take it too. "Save && E&xit" is measured as "Save & Exit".
    drawn.replace(QStringLiteral("&&"), QStringLiteral("\u0001")).remove(QLatin1Char('&')).replace(QChar(1), QLatin1Char('&'));
    const QFontMetrics metrics(item.font);
    int width = menuTextInset(item) + metrics.horizontalAdvance(drawn) + kMenuTextEnd;
    if (!shortcut.isEmpty())
        width += kShortcutGap + metrics.horizontalAdvance(shortcut);
    if (item.menuItemType == QStyleOptionMenuItem::SubMenu)
        width += kSubMenuArrowRoom;
    return width;
}

} // namespace app_style_detail

// Keeps the function and not a theme, and calls it at each use, so a theme change is seen at the
// next paint. It must not be null.
AppStyle::AppStyle(const AppTheme& (*theme)()) : m_theme(theme) {}

void AppStyle::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    // Lets the menu's rounded corners show what lies behind them, translucent where that can be
    // drawn and cut out of an opaque window where it cannot.
    if (qobject_cast<QMenu*>(widget))
        kit::preparePopupWindow(widget, m_theme().popupMenuRadius);
    // The list container of a combo box is a class private to Qt, so it can only be recognised by
    // name. The same name is tested in eventFilter() and unpolish().
    if (widget->inherits("QComboBoxPrivateContainer"))
        widget->installEventFilter(this);
}

bool AppStyle::eventFilter(QObject* watched, QEvent* event)
{
    // The widening is done on Show, each time the list opens. The event is then passed on, so the
    // list still appears.
    if (event->type() == QEvent::Show && watched->inherits("QComboBoxPrivateContainer"))
        kit::widenComboListToEntries(static_cast<QWidget*>(watched));
    return QProxyStyle::eventFilter(watched, event);
}

// Takes back what polish() set up, under the same two tests, before the base style does its own
// part.
void AppStyle::unpolish(QWidget* widget)
{
    if (qobject_cast<QMenu*>(widget))
        kit::releasePopupWindow(widget);
    if (widget->inherits("QComboBoxPrivateContainer"))
        widget->removeEventFilter(this);
    QProxyStyle::unpolish(widget);
}

QSize AppStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size, const QWidget* widget) const
{
    QSize out = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (type != CT_MenuItem)
        return out;
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (!item || item->menuItemType == QStyleOptionMenuItem::Separator)
        return out;
    // As wide as the entry is drawn below: the platform's measure leaves out the room before the
    // text, so the end of a long entry (a menu's "Delete", a list's "Demo Order Taker") was cut.
    out.setWidth(std::max(out.width(), app_style_detail::menuItemWidth(*item)));
    // A minimum only: an entry that is already taller keeps its height.
    if (widget && widget->property(kTouchMenuProperty).toBool())
        out.setHeight(std::max(out.height(), kTouchMenuRow));
    // Comes last and sets the height outright, so it wins over the touch minimum and may also make
    // the row lower. A missing property reads as 0 and changes nothing.
    if (const int row = widget ? widget->property(kMenuRowProperty).toInt() : 0; row > 0)
        out.setHeight(row);
    return out;
}

int AppStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* returnData) const
{
    if (hint == SH_LineEdit_PasswordCharacter && widget) {
        // The property holds a character code, for example 8226 for a round bullet. If it is
        // missing, zero, negative or not a number, the base style's character is used.
        const QVariant mask = widget->property(kMaskCharacterProperty);
        if (mask.isValid() && mask.toInt() > 0)
            return mask.toInt();
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

int AppStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_ScrollBarExtent: return kScrollBarExtent;
    // Also the lower limit for the handle length in subControlRect(), so short handles stay easy
    // to grab.
    case PM_ScrollBarSliderMin: return 32;
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight: return kIndicatorSize;
    case PM_MenuVMargin: return 6;
    case PM_SmallIconSize:
        if (widget) {
            // An unset property gives an invalid QVariant, so only widgets that carry it depart
            // from the base size.
            const QVariant size = widget->property(kLineEditIconProperty);
            if (size.isValid())
                return size.toInt();
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    default: return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

void AppStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    using namespace app_style_detail;
    const AppTheme& t = m_theme();
    const bool enabled = option->state & State_Enabled;
    switch (element) {
    case PE_IndicatorCheckBox: {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QRectF box = centredSquare(option->rect, kIndicatorSize);
        const bool on = option->state & State_On;
        const bool partial = option->state & State_NoChange;
        // The partial state shares the checked fill. When both flags are set the tick is drawn,
        // because `on` is tested first below.
        if (on || partial) {
            // A checked box is all fill; the border belongs to the empty box only.
            painter->setPen(Qt::NoPen);
            painter->setBrush(dimmedUnless(enabled, t.checkBox.checkedFill));
            painter->drawRoundedRect(box, 2, 2);
            QPen mark(t.scheme.onPrimary, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
            painter->setPen(mark);
            painter->setBrush(Qt::NoBrush);
            // The mark is described on a grid of 18 units, and s converts it to the real box, so
            // tick and dash follow a change of kIndicatorSize.
            const qreal s = box.width() / 18.0;
            if (on) {
                QPainterPath tick;
                tick.moveTo(box.left() + 4.2 * s, box.top() + 9.4 * s);
                tick.lineTo(box.left() + 7.4 * s, box.top() + 12.6 * s);
                tick.lineTo(box.left() + 13.8 * s, box.top() + 6 * s);
                painter->drawPath(tick);
            } else {
                painter->drawLine(QPointF(box.left() + 5 * s, box.center().y()), QPointF(box.right() - 5 * s, box.center().y()));
            }
        } else {
            const qreal w = t.checkBox.borderWidth;
            painter->setPen(QPen(dimmedUnless(enabled, t.checkBox.border), w));
            painter->setBrush(t.checkBox.uncheckedFill);
            // A pen straddles its outline, so moving in by half its width keeps the whole border
            // inside the box: a width of 2 moves it in by 1.
            painter->drawRoundedRect(box.adjusted(w / 2, w / 2, -w / 2, -w / 2), 2, 2);
        }
        painter->restore();
        return;
    }
    case PE_IndicatorRadioButton: {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QRectF box = centredSquare(option->rect, kIndicatorSize);
        const bool on = option->state & State_On;
        const QColor colour = dimmedUnless(enabled, on ? t.radio.selected : t.radio.unselected);
        painter->setPen(QPen(colour, 2));
        painter->setBrush(Qt::NoBrush);
        // Radius 8 plus half of the 2 px pen reaches 9 from the centre, a ring 18 across. These
        // lengths are fixed and, unlike the tick, do not follow kIndicatorSize.
        painter->drawEllipse(box.center(), 8, 8);
        if (on) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(colour);
            painter->drawEllipse(box.center(), 4.5, 4.5);
        }
        painter->restore();
        return;
    }
    case PE_PanelMenu: {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(t.popupMenuBorder, 1));
        painter->setBrush(t.popupMenuBackground);
        // The same radius that polish() hands to preparePopupWindow(). The two have to agree for
        // the painted corners to meet the shape prepared for the window.
        const qreal r = t.popupMenuRadius;
        painter->drawRoundedRect(QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5), r, r);
        painter->restore();
        return;
    }
    case PE_FrameMenu: return; // the panel draws the border with its rounded corners
    default: QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void AppStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    using namespace app_style_detail;
    const AppTheme& t = m_theme();
    if (element == CE_MenuEmptyArea)
        return; // the panel is already filled
    if (element == CE_MenuItem) {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (!item)
            return QProxyStyle::drawControl(element, option, painter, widget);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QRect r = item->rect;
        if (item->menuItemType == QStyleOptionMenuItem::Separator) {
            painter->fillRect(QRect(r.left() + 10, r.center().y(), r.width() - 20, 1), t.popupMenuHover);
            painter->restore();
            return;
        }
        const bool enabled = item->state & State_Enabled;
        // A disabled entry gets no hover fill even while it is the selected one.
        if (enabled && (item->state & State_Selected)) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(t.popupMenuHover);
            painter->drawRoundedRect(QRectF(r).adjusted(4, 0, -4, 0), 6, 6);
        }
        const QColor ink = enabled ? t.popupMenuText : t.popupMenuBorder;
        painter->setPen(ink);
        painter->setFont(item->font);
        const int inset = menuTextInset(*item);
        // The mark sits in the room that menuIconInset() adds for checkable menus. The plain ink
        // pen is put back afterwards because the text below is drawn with it.
        if (item->checkType != QStyleOptionMenuItem::NotCheckable && item->checked) {
            QPen mark(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
            painter->setPen(mark);
            const QPointF o(r.left() + 12, r.center().y());
            painter->drawPolyline(QList<QPointF>{o + QPointF(0, 0), o + QPointF(3.5, 3.5), o + QPointF(10, -4)});
            painter->setPen(ink);
        }
        if (!item->icon.isNull()) {
            // The 1 makes up for QRect::center() rounding down in rows of even height. In a row 32
            // high from 0 the centre is 15, so the icon starts at 15 + 1 - 9 = 7 and leaves 7 px
            // above and below.
            const QRect iconRect(r.left() + menuIconInset(*item), r.center().y() + 1 - kMenuIcon / 2, kMenuIcon, kMenuIcon);
            item->icon.paint(painter, iconRect, Qt::AlignCenter, enabled ? QIcon::Normal : QIcon::Disabled);
        }
        const auto [text, shortcut] = menuTexts(*item);
        const QRect textRect = r.adjusted(inset, 0, -kMenuTextEnd, 0);
        painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextShowMnemonic | Qt::TextSingleLine, text);
        // Drawn without the mnemonic flag, so an "&" in a shortcut appears as itself.
        if (!shortcut.isEmpty())
            painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignRight | Qt::TextSingleLine, shortcut);
        if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
            // Works on a copy, since the option belongs to the caller. Both text roles get the
            // entry's ink, so the arrow matches the text whichever of the two the base style
            // reads.
            QStyleOption arrow = *option;
            arrow.rect = QRect(r.right() - 18, r.center().y() - 5, 10, 10);
            arrow.palette.setColor(QPalette::ButtonText, ink);
            arrow.palette.setColor(QPalette::WindowText, ink);
            QProxyStyle::drawPrimitive(PE_IndicatorArrowRight, &arrow, painter, widget);
        }
        painter->restore();
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void AppStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                  const QWidget* widget) const
{
    const auto* bar = control == CC_ScrollBar ? qstyleoption_cast<const QStyleOptionSlider*>(option) : nullptr;
    if (!bar)
        return QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (bar->maximum <= bar->minimum)
        return; // nothing to scroll: a clear track
    const AppTheme& t = m_theme();
    const bool onHandle = bar->activeSubControls & SC_ScrollBarSlider;
    // The hover state alone covers the whole bar, so the active part is checked too. The handle
    // lights up only when it is itself under the pointer or pressed.
    const bool hot = onHandle && (bar->state & (State_MouseOver | State_Sunken));
    // The painted handle is 2 px smaller on each side than the area that reacts to the mouse,
    // which stays the full rectangle from subControlRect().
    const QRectF handle = QRectF(subControlRect(CC_ScrollBar, bar, SC_ScrollBarSlider, widget)).adjusted(2, 2, -2, -2);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(hot ? t.scrollHandleHover : t.scrollHandle);
    painter->drawRoundedRect(handle, 3, 3);
    painter->restore();
}

QRect AppStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                               const QWidget* widget) const
{
    const auto* bar = control == CC_ScrollBar ? qstyleoption_cast<const QStyleOptionSlider*>(option) : nullptr;
    if (!bar)
        return QProxyStyle::subControlRect(control, option, sub, widget);
    // No arrow buttons: the groove is the whole bar and the handle moves along all of it.
    const QRect r = bar->rect;
    const bool horizontal = bar->orientation == Qt::Horizontal;
    const int length = horizontal ? r.width() : r.height();
    // Taken in 64 bits because the distance between two int limits can exceed an int, for example
    // from -2000000000 to 2000000000. The product below is widened for the same reason.
    const qint64 range = qint64(bar->maximum) - bar->minimum;
    int handleLength = length;
    if (range > 0) {
        // The handle takes the share of the bar that one page takes of the whole content. With
        // length 300, range 700 and page 300 it is 300 * 300 / 1000 = 90. With range 9700 it would
        // be 9 and is raised to the minimum of 32. Without a range the handle fills the bar.
        const qint64 proportional = qint64(length) * std::max(0, bar->pageStep) / (range + std::max(0, bar->pageStep));
        handleLength = int(std::clamp<qint64>(proportional, pixelMetric(PM_ScrollBarSliderMin, bar, widget), length));
    }
    handleLength = std::min(handleLength, length);
    // The handle's start moves over what it leaves free. In the example above that is 300 - 90 =
    // 210, so position 350 of 0 to 700 starts at 105. upsideDown counts from the other end.
    const int start =
        sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition, length - handleLength, bar->upsideDown);
    // Turns a stretch along the bar into a rectangle of its full thickness, so the cases below
    // need not know the orientation.
    auto span = [&](int from, int to) {
        return horizontal ? QRect(r.left() + from, r.top(), to - from, r.height())
                          : QRect(r.left(), r.top() + from, r.width(), to - from);
    };
    QRect result;
    switch (sub) {
    case SC_ScrollBarGroove: result = r; break;
    // Handle, sub page and add page tile the bar without gap or overlap: in the example 105 to
    // 195, 0 to 105 and 195 to 300.
    case SC_ScrollBarSlider: result = span(start, start + handleLength); break;
    case SC_ScrollBarSubPage: result = span(0, start); break;
    case SC_ScrollBarAddPage: result = span(start + handleLength, length); break;
    default: // the arrow buttons and the first and last positions take no room
        return {};
    }
    // The parts are computed left to right and mirrored here for right-to-left layouts. On a
    // vertical bar this changes nothing, as each part spans the full width.
    return visualRect(bar->direction, r, result);
}
