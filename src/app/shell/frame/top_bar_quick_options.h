// The quick options of the desktop business header: a strip of pill buttons that open the most
// used screens of the side menu with one click (dashboard, point of sale, orders, tables, sales
// history, products, inventory, expenses, waste). The strip is derived from the side menu the
// sidebar controller has prepared for the signed-in user, so a user sees only the options whose
// menus that side menu holds, always in the same order, and an option does what a click on the
// same side-menu entry does. The pill of the current screen is highlighted; the orders pill
// carries the live count of unread order notifications.
//
// WebAppBarColors is the colour set of the web app bar: the pills' looks and the header's menu
// icon, by theme mode.
#pragma once

#include "app/core/services/orders_unread_count.h"
#include "app/custom_widgets/controls/pointer_states.h"
#include "app/models/dashboard_menu.h"
#include "app/shell/frame/side_menu_column_parts.h"
#include "framework/rx.h"
#include "framework/subscription.h"

#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtWidgets/QAbstractButton>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QHBoxLayout;
class QPainter;
class QScrollArea;

// What the header needs of the desktop sidebar controller; the shell registers its controller
// under this interface, and the layout that builds the header hands it in.
class TopBarMenuController {
public:
    virtual ~TopBarMenuController() = default;
    virtual const fw::Rx<bool>& menusPrepared() const = 0;
    virtual const fw::Rx<bool>& resolvingMenus() const = 0;
    // The groups of the upper side menu, in display order.
    virtual const fw::Rx<std::vector<DashboardMenuItemParent>>& topMenus() const = 0;
    virtual const fw::Rx<QString>& selectedMenuId() const = 0;
    virtual void handleParentMenuClick(const DashboardMenuItemParent& group) = 0;
    virtual void handleMenuClick(const DashboardMenuItem& entry) = 0;
    // Opens or closes the sidebar and stores the choice.
    virtual void toggleSidebar() = 0;
};

struct TopBarQuickOption {
    QString menuId;
    QString label;
    std::function<void()> onTap;
    bool showsOrdersCount = false;
};

// The options of `controller`'s current top menus, in the fixed candidate order; candidates the
// side menu lacks (and a dashboard group that is not actionable) are left out.
std::vector<TopBarQuickOption> deriveTopBarQuickOptions(TopBarMenuController& controller);

// The orders badge's text: nothing below 1, the count below 100, "99+" from 100 on.
std::optional<QString> ordersCountBadgeText(int count);

struct QuickOptionShadow {
    QColor color;
    qreal blur = 0;
    qreal dy = 0;
};

// Colours of the web app bar at the current theme mode. `active` is selected or hovered.
namespace webappbarcolors {
QColor pillBorder(bool active, bool selected);
QColor pillFill(bool active, bool selected);
QColor label(bool selected);
std::vector<QuickOptionShadow> shadows(bool active, bool selected);
QColor inkSplash();
QColor inkHighlight();
QColor menuIcon();
} // namespace webappbarcolors

// One pill. Selected pills carry an accent bar; the orders pill follows the unread count.
class QuickOptionButton : public kit::Hoverable<QAbstractButton> {
    Q_OBJECT
    Q_PROPERTY(qreal blend READ blend WRITE setBlend)
public:
    QuickOptionButton(TopBarQuickOption option, bool selected, QWidget* parent = nullptr);
    ~QuickOptionButton() override;

    bool isSelected() const { return m_selected; }
    const TopBarQuickOption& option() const { return m_option; }
    bool isHovered() const { return hovered(); }
    // The badge text shown now (nothing without a badge).
    std::optional<QString> badgeText() const;
    // The colours being drawn once the running change has finished.
    QColor borderColor() const { return m_to.border; }
    QColor fillColor() const { return m_to.fill; }
    QColor labelColor() const { return webappbarcolors::label(m_selected); }
    std::vector<QuickOptionShadow> shadowsNow() const { return webappbarcolors::shadows(m_selected || hovered(), m_selected); }

    qreal blend() const { return m_blend; }
    void setBlend(qreal blend);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void hoverChanged(bool) override { restyle(true); }
    // Under the pill and past its edges, through the button's spill effect.
    void paintShadows(QPainter& painter) const;

private:
    struct Look {
        QColor border, fill;
    };
    Look lookNow() const;
    void restyle(bool animate);
    QFont labelFont() const;

    TopBarQuickOption m_option;
    bool m_selected;
    int m_count = 0;
    Look m_from, m_to;
    qreal m_blend = 1;
    fw::Subscription m_themeSub;
    fw::Subscription m_countSub;
};

// The strip: empty without a controller or a default business; follows the
// controller's prepared, resolving, menu and selection values. Its pills stay in one row, which
// scrolls sideways when it is wider than the strip.
class TopBarQuickOptionsStrip : public QWidget {
public:
    explicit TopBarQuickOptionsStrip(QWidget* parent = nullptr);
    explicit TopBarQuickOptionsStrip(std::shared_ptr<TopBarMenuController> controller, QWidget* parent = nullptr);
    ~TopBarQuickOptionsStrip() override;

    // Every pill of the current options, in their order.
    std::vector<QuickOptionButton*> buttons() const { return m_buttons; }
    // The row's sideways scroller.
    QScrollArea* scroller() const { return m_scroller; }

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();

    std::shared_ptr<TopBarMenuController> m_controller;
    QWidget* m_row = nullptr;
    QHBoxLayout* m_rowLayout = nullptr;
    std::vector<QuickOptionButton*> m_buttons;
    QScrollArea* m_scroller = nullptr;
    std::vector<fw::Subscription> m_subs;
};
