// Pieces the business sidebar's menu views share: a pressable rounded row that paints its own
// background and pointer ink, the red count badge of the order menus, and the colours the rows
// use. Every colour is read when painting, so a theme switch recolours without a rebuild.
#pragma once

#include "app/custom_widgets/controls/pointer_states.h"
#include "app/theme/app_colors.h"
#include "framework/rx.h"
#include "framework/subscription.h"

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class OrdersUnreadCount;

namespace sidebar_rows {

// A design size through customSizeScaler.
qreal scaled(qreal design);
int scaledInt(qreal design);

// The sidebar's main text (#0F172A light, #F8FAFC dark) and child text (#1E293B, #F1F5F9).
QColor mainText();
QColor childText();
QColor border();
QColor menuSurface();
// `colour` at `opacity`.

// The unread counts of the realtime listeners, or null while nothing provides them.
std::shared_ptr<OrdersUnreadCount> unreadCounts();

// A menu's icon (SidebarMenuIcon; an outlined circle for an empty path) of `size` in `colour`,
// and its recolouring.
QWidget* menuIcon(const QString& icon, int size, const QColor& colour, QWidget* parent);
void setMenuIconColour(QWidget* icon, const QColor& colour);

// Starts the audio unlock every sidebar press begins with; not awaited.
void unlockAudio();

// A pressable row with rounded corners. Its owner decides the background and the ink (both
// transparent by default) and what enter, leave and a press do; children go in its layout.
class SidebarPressableRow : public kit::Hoverable<QWidget> {
public:
    explicit SidebarPressableRow(QWidget* parent = nullptr);

    std::function<void()> onPress;
    std::function<void()> onEnter;
    std::function<void()> onLeave;

    void setBackground(const QColor& colour);
    void setInk(const QColor& colour);
    const QColor& background() const { return m_background; }
    const QColor& ink() const { return m_ink; }
    // Whether the pointer is over the row now (a stored hover index may say otherwise after a
    // restart, until the pointer moves).
    bool pointerInside() const { return hovered(); }
    void setRadius(qreal radius) { m_radius = radius; }
    // The splash drawn while the button is held (transparent: none).
    void setPressSplash(const QColor& colour) { m_splash = colour; }

protected:
    void paintEvent(QPaintEvent* event) override;
    // The owner's enter and leave, in place of a repaint.
    void hoverChanged(bool on) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QColor m_background{Qt::transparent};
    QColor m_ink{Qt::transparent};
    QColor m_splash{Qt::transparent};
    qreal m_radius = 10;
    bool m_pressed = false;
};

// The red count badge (#DC2626, at least 20 wide, the count in white at 10, weight 600). It
// follows one count and hides below 1. Capped, it writes "99+" from 100 on.
class SidebarCountBadge : public QWidget {
public:
    SidebarCountBadge(const fw::Rx<int>& count, bool capped, QWidget* parent = nullptr);

    static QString textFor(int count, bool capped);
    const QString& text() const { return m_text; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showCount(int count);

    bool m_capped;
    QString m_text;
    fw::Subscription m_count;
};

// A chevron drawn as two strokes, pointing right, up or down, in a colour its owner sets.
class SidebarChevron : public QWidget {
public:
    enum class Direction { right, up, down };
    SidebarChevron(Direction direction, int size, QWidget* parent = nullptr);
    void setDirection(Direction direction);
    void setColour(const QColor& colour);
    Direction direction() const { return m_direction; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Direction m_direction;
    QColor m_colour;
};

// A one-unit line in the border colour across its width, repainted when the theme changes.
class SidebarBorderLine : public QWidget {
public:
    SidebarBorderLine(const QString& objectName, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    fw::Subscription m_theme;
};

} // namespace sidebar_rows
