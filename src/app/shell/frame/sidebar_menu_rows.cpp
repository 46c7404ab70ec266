/*
 * Paints the small widgets the sidebar's menu views are built from and supplies their sizes and
 * colours. The row, badge and chevron follow one pattern: a setter or subscription stores new
 * state and calls update(), and paintEvent draws from that state alone. Rows hold no menu logic;
 * they turn pointer events into the callbacks their owner sets. The badge and the border line
 * refresh themselves through subscriptions they hold as members.
 */
#include "app/shell/frame/sidebar_menu_rows.h"

#include "app/theme/custom_font_style.h"
#include "app/core/services/orders_unread_count.h"
#include "app/core/navigation/notification_controller.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/custom_widgets/sidebar/sidebar_menu_icon.h"
#include "app/custom_widgets/sidebar/web_side_menu_palette.h"
#include "framework/async.h"
#include "framework/ports.h"
#include "framework/registry.h"
#include "app/theme/theme_state.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>
#include <cmath>

namespace sidebar_rows {

qreal scaled(qreal design)
{
    return customSizeScaler(design);
}

int scaledInt(qreal design)
{
    // Rounds to the nearest whole unit instead of cutting off, so a scaled 19.6 becomes 20, not
    // 19.
    return static_cast<int>(std::lround(customSizeScaler(design)));
}

QColor mainText()
{
    return dialog_parts::themed(0xFF0F172A, 0xFFF8FAFC);
}
QColor childText()
{
    return dialog_parts::themed(0xFF1E293B, 0xFFF1F5F9);
}
QColor border()
{
    return WebSideMenuPalette::border();
}
QColor menuSurface()
{
    return dialog_parts::themed(0xFFFFFFFF, 0xFF1E293B);
}

std::shared_ptr<OrdersUnreadCount> unreadCounts()
{
    return fw::pending<OrdersUnreadCount>();
}

QWidget* menuIcon(const QString& icon, int size, const QColor& colour, QWidget* parent)
{
    return menuAssetIcon(colour, icon, size, parent);
}

void setMenuIconColour(QWidget* icon, const QColor& colour)
{
    // An icon of another type, or null, fails the cast and is left as it is.
    if (auto* menu = dynamic_cast<SidebarMenuIcon*>(icon))
        menu->setColor(colour);
}

void unlockAudio()
{
    fw::spawn(NotificationController::unlockWebAudio(), QStringLiteral("sidebar.unlockAudio"));
}

// ---- SidebarPressableRow ----

SidebarPressableRow::SidebarPressableRow(QWidget* parent) : kit::Hoverable<QWidget>(parent)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

void SidebarPressableRow::setBackground(const QColor& colour)
{
    // Setting the same colour again costs no repaint, so owners may call this freely from their
    // hover and theme handlers.
    if (colour == m_background)
        return;
    m_background = colour;
    update();
}

void SidebarPressableRow::setInk(const QColor& colour)
{
    if (colour == m_ink)
        return;
    m_ink = colour;
    update();
}

void SidebarPressableRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    // The order matters: the ink lies over the background and the splash over both, so translucent
    // inks tint what is below them. Fully transparent layers are skipped, and the splash takes
    // part only while the button is held.
    for (const QColor& layer : {m_background, m_ink, m_pressed ? m_splash : QColor(Qt::transparent)})
        if (layer.alpha() > 0)
            p.fillPath(shape, layer);
}

void SidebarPressableRow::hoverChanged(bool on)
{
    const std::function<void()>& heard = on ? onEnter : onLeave;
    if (heard)
        heard();
}

void SidebarPressableRow::mousePressEvent(QMouseEvent* event)
{
    // Other buttons go to the base class, which ignores them, so a parent widget can still handle
    // them.
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_pressed = true;
    update();
    event->accept();
}

void SidebarPressableRow::mouseReleaseEvent(QMouseEvent* event)
{
    // A tap needs the press to have begun on this row and the release to fall inside it; dragging
    // off the row before letting go cancels it.
    const bool tapped = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // The pressed state is cleared before the callback runs, because the row may no longer exist
    // when it returns.
    m_pressed = false;
    update();
    if (tapped && onPress)
        onPress(); // may rebuild the list this row belongs to: nothing of the row is touched after
}

// ---- SidebarCountBadge ----

SidebarCountBadge::SidebarCountBadge(const fw::Rx<int>& count, bool capped, QWidget* parent) : QWidget(parent), m_capped(capped)
{
    setObjectName(QStringLiteral("sidebarCountBadge"));
    // The current count is shown straight away, so the badge has its text and visibility before a
    // later change arrives.
    showCount(count.value());
    m_count = count.subscribe([this](const int& value) { showCount(value); });
}

QString SidebarCountBadge::textFor(int count, bool capped)
{
    // Zero and negative counts give an empty text, which is what hides the badge. Capped, 99 gives
    // "99" and 100 gives "99+"; uncapped, 100 stays "100".
    if (count < 1)
        return {};
    if (capped && count >= 100)
        return QStringLiteral("99+");
    return QString::number(count);
}

void SidebarCountBadge::showCount(int count)
{
    // The text comes first because both the visibility and the size hint derive from it.
    // updateGeometry() makes the layout ask for the hint again, as going from 9 to 10 can widen
    // the badge.
    m_text = textFor(count, m_capped);
    setVisible(!m_text.isEmpty());
    updateGeometry();
    update();
}

QSize SidebarCountBadge::sizeHint() const
{
    QFont font = TextStyle{Qt::white, 600, scaled(10)}.font();
    const qreal textWidth = QFontMetricsF(font).horizontalAdvance(m_text);
    const qreal height = scaled(20);
    // The width never drops below the height. At a scale of 1, a text 6 wide needs 16 and gets 20,
    // a circle; a text 18 wide gets 28, a pill. Rounding up keeps the text from being clipped.
    return QSize(static_cast<int>(std::ceil(std::max(height, textWidth + scaled(10)))), static_cast<int>(std::ceil(height)));
}

void SidebarCountBadge::paintEvent(QPaintEvent*)
{
    if (m_text.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    const qreal r = box.height() / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xDC, 0x26, 0x26));
    p.drawRoundedRect(box, r, r);
    p.setPen(Qt::white);
    p.setFont(TextStyle{Qt::white, 600, scaled(10)}.font());
    p.drawText(box, Qt::AlignCenter, m_text);
}

// ---- SidebarChevron ----

SidebarChevron::SidebarChevron(Direction direction, int size, QWidget* parent)
    : QWidget(parent),
      m_direction(direction),
      m_colour(mainText())
{
    setFixedSize(size, size);
    // Clicks pass through to the widget underneath, so pressing the chevron presses its row.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SidebarChevron::setDirection(Direction direction)
{
    if (direction == m_direction)
        return;
    m_direction = direction;
    update();
}

void SidebarChevron::setColour(const QColor& colour)
{
    if (colour == m_colour)
        return;
    m_colour = colour;
    update();
}

void SidebarChevron::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = std::min(width(), height());
    // Each stroke runs at 45 degrees, covering one arm both across and down. At size 20 the arm is
    // 4.4, so the right chevron spans 4.4 by 8.8 around the centre.
    const qreal arm = s * 0.22;
    const QPointF c = QRectF(rect()).center();
    QPainterPath path;
    switch (m_direction) {
    case Direction::right:
        path.moveTo(c.x() - arm / 2, c.y() - arm);
        path.lineTo(c.x() + arm / 2, c.y());
        path.lineTo(c.x() - arm / 2, c.y() + arm);
        break;
    case Direction::up:
        path.moveTo(c.x() - arm, c.y() + arm / 2);
        path.lineTo(c.x(), c.y() - arm / 2);
        path.lineTo(c.x() + arm, c.y() + arm / 2);
        break;
    case Direction::down:
        path.moveTo(c.x() - arm, c.y() - arm / 2);
        path.lineTo(c.x(), c.y() + arm / 2);
        path.lineTo(c.x() + arm, c.y() - arm / 2);
        break;
    }
    // The stroke grows with the size but stays at least 1.5 wide: size 20 gives 1.8, while size 12
    // would give 1.08 and gets 1.5.
    p.setPen(QPen(m_colour, std::max<qreal>(1.5, s * 0.09), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
}

SidebarBorderLine::SidebarBorderLine(const QString& objectName, QWidget* parent) : QWidget(parent)
{
    setObjectName(objectName);
    setFixedHeight(1);
    // The line stores no colour: border() is read in paintEvent, so a repaint is enough to follow
    // the theme.
    m_theme = ThemeState::instance().isDark().subscribe([this](const bool&) { update(); });
}

void SidebarBorderLine::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), border());
}

} // namespace sidebar_rows
