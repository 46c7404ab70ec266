// The pieces both large-screen sidebar columns are made of: the menu row, the flyout of child
// entries, and the column core that builds them from the observed sidebar state and keeps them in
// step with it (selection and display mode are applied to the existing rows in place; only a new
// menu set, or the loading state, rebuilds the list).
#pragma once

#include "app/models/dashboard_menu.h"
#include "app/custom_widgets/controls/pointer_states.h"
#include "app/custom_widgets/menus/popup_menu_parts.h"
#include "framework/rx.h"
#include "framework/subscription.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QScrollArea;
class QVBoxLayout;
class SidebarMenuIcon;
class SidebarMenuShimmer;
class SidebarUserBand;

namespace sidebar_columns {

// A live count shown beside a flyout entry, with what keeps the observable alive.
struct LiveCount {
    const fw::Rx<int>* count = nullptr;
    std::shared_ptr<const void> owner;
};

// Starts the notification sound's unlock without waiting, as every sidebar press does first.
void unlockSoundThenRun(const std::function<void()>& action);

// One row of the side-menu list. Painted: the selection pill (or the hover tint), the icon box,
// and in the labelled layout the title and an optional trailing chevron.
class SideMenuRow : public kit::Tappable<kit::Hoverable<QWidget>> {
public:
    SideMenuRow(QString id, QString title, const QString& iconPath, bool withChevron, QWidget* parent = nullptr);

    const QString& id() const { return m_id; }
    const QString& title() const { return m_title; }
    bool selected() const { return m_selected; }
    void setSelected(bool selected);
    bool compactMode() const { return m_compact; }
    void setCompactMode(bool compact);
    // Icon-only when compact, or when the width the row's content is given is below 72 (scaled).
    bool iconOnly() const;
    bool showsChevron() const { return m_withChevron && !iconOnly() && !m_compact; }
    SidebarMenuIcon* icon() const { return m_icon; }
    // The pill's box: the row inside the list's outer insets.
    QRectF pillRect() const;
    // Re-reads the colours of the theme in force (icon tint).
    void applyTheme();

    std::function<void()> onTap;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Leaving also lets go of a press under way.
    void hoverChanged(bool on) override;

private:
    void placeIcon();

    QString m_id;
    QString m_title;
    bool m_withChevron;
    bool m_selected = false;
    bool m_compact = false;
    SidebarMenuIcon* m_icon = nullptr;
};

// One entry of a flyout: the child's title (up to two lines) and, when given a live count, a
// badge while the count is above 0.
class SideMenuFlyoutEntry : public kit::Hoverable<QWidget> {
public:
    SideMenuFlyoutEntry(DashboardMenuItem child, LiveCount count, QWidget* parent = nullptr);

    const DashboardMenuItem& child() const { return m_child; }
    // The badge's text now; empty when no badge shows.
    QString badgeText() const;
    std::function<void()> onChoose;

    QSize sizeHint() const override;
    int naturalWidth() const;
    int heightFor(int width) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int labelHeight(int width) const;
    qreal badgeWidth() const;
    qreal trailingWidth() const; // the badge, with its gap

    DashboardMenuItem m_child;
    const fw::Rx<int>* m_count;
    std::shared_ptr<const void> m_countOwner;
    fw::Subscription m_countSub;
};

// The flyout panel of a row's children, on the row's window to the right of the row.
class SideMenuFlyout : public popup_menus::FloatingEntry {
public:
    // `countFor` gives the live count shown beside a child (null: none).
    SideMenuFlyout(QWidget* row, const DashboardMenuItemParent& menu,
                   const std::function<LiveCount(const QString& childId)>& countFor,
                   std::function<void(const DashboardMenuItem&)> onChoose);

    const QString& menuId() const { return m_menuId; }
    std::vector<SideMenuFlyoutEntry*> entries() const { return m_entries; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_menuId;
    std::vector<SideMenuFlyoutEntry*> m_entries;
    fw::Subscription m_theme;
};

// What a column observes and calls.
struct ColumnSource {
    const fw::Rx<std::vector<DashboardMenuItemParent>>* topMenus = nullptr;
    const fw::Rx<std::vector<DashboardMenuItemParent>>* bottomMenus = nullptr;
    const fw::Rx<QString>* selectedMenuId = nullptr;
    const fw::Rx<bool>* sidebarOpen = nullptr;
    const fw::Rx<bool>* menusLoaded = nullptr;
    const fw::Rx<bool>* menusResolving = nullptr; // null: never resolving
    std::function<void(const DashboardMenuItemParent&)> onParentMenuTap;
    std::function<void(const DashboardMenuItem&)> onChildMenuTap;
    // The user band for the display mode.
    std::function<SidebarUserBand*(bool compact, QWidget* parent)> userSection;
    // The live count beside a flyout entry (no count: none).
    std::function<LiveCount(const QString& childId)> countFor;
};

// Position in the list of the entry with `selectedId` (upper menus first, position N being the
// divider after N upper menus); 0 when the id is empty or matches nothing.
int selectedIndexFor(const std::vector<DashboardMenuItemParent>& top, const std::vector<DashboardMenuItemParent>& bottom,
                     const QString& selectedId);

class SideMenuColumnCore {
public:
    SideMenuColumnCore(QWidget* column, ColumnSource source);
    ~SideMenuColumnCore();

    // The list's selection index (mirrors the selection, moved after a frame).
    int selectionIndex() const { return m_selectionIndex; }
    bool isEmptyBox() const { return m_emptyBox; }
    SidebarMenuShimmer* placeholder() const { return m_placeholder; }
    SidebarUserBand* userSection() const { return m_user; }
    std::vector<SideMenuRow*> rows() const { return m_rows; }
    SideMenuRow* rowFor(const QString& id) const;
    QWidget* divider() const { return m_divider; }
    SideMenuFlyout* openFlyout() const { return m_flyout; }
    void closeFlyout();

private:
    bool compact() const;
    void rebuild();
    void applySelection();
    void applyDisplayMode();
    void applyTheme();
    void applyScrollBar();
    void toggleFlyout(SideMenuRow* row, const DashboardMenuItemParent& menu);
    void clearList();

    QWidget* m_column;
    ColumnSource m_source;
    bool m_emptyBox = false;
    int m_selectionIndex = 0;
    QWidget* m_surface = nullptr;
    QVBoxLayout* m_surfaceLayout = nullptr;
    SidebarMenuShimmer* m_placeholder = nullptr;
    SidebarUserBand* m_user = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_list = nullptr;
    QVBoxLayout* m_listLayout = nullptr;
    // The line between the upper and the lower menus, in the same list.
    QWidget* m_divider = nullptr;
    std::vector<SideMenuRow*> m_rows;
    std::vector<DashboardMenuItemParent> m_top; // the menus the rows were built from
    std::vector<DashboardMenuItemParent> m_bottom;
    QPointer<SideMenuFlyout> m_flyout;
    std::unique_ptr<popup_menus::OutsideTapCatcher> m_catcher;
    fw::SubscriptionBag m_subs;
};

} // namespace sidebar_columns
