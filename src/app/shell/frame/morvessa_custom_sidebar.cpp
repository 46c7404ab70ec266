/*
 * Builds the sidebar's content and swaps it as menu state changes: a shimmer while the menus load,
 * a rail of icons in compact mode, otherwise a panel of titled rows. Subscriptions to the shared
 * controller lead to rebuild(), which drops the old content, creates the new one and hands its
 * scroll list to attachList(). Rows report hover to the sidebar and read it back when they
 * restyle, while presses go to the controller or open a child menu floating in the window. The
 * scroll offset lives both here and in the controller, so it outlasts a rebuild as well as the
 * sidebar itself.
 */
#include "app/custom_widgets/layout/transparent_scroll_area.h"
#include "app/custom_widgets/layout/flat_layout.h"
#include "app/shell/frame/morvessa_custom_sidebar.h"

#include "app/core/navigation/sidebar_menu_controller.h"
#include "app/core/services/orders_unread_count.h"
#include "app/custom_widgets/menus/popup_menu_parts.h"
#include "app/shell/frame/sidebar_menu_rows.h"
#include "app/custom_widgets/sidebar/sidebar_menu_shimmer.h"
#include "app/custom_widgets/sidebar/web_side_menu_palette.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/theme/app_colors.h"
#include "framework/async.h"
#include "app/theme/theme_state.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QGraphicsDropShadowEffect>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace morvessa_sidebar_detail {

using namespace sidebar_rows;

using Controller = PrimaryAndSecondaryMenuWidgetForWebController;

// The one parent row that gets a count badge; cappedBadge compares row ids with it.
const QString kOrdersParentId = QStringLiteral("ID_BD_PARENT_ORDERS_AND_FULFILMENT");

// _MorvessaSidebarStyle: the colours of a full-panel row by state. Hovered looks like selected.
QColor getParentText(bool selected, bool hovered)
{
    return selected || hovered ? AppColors::primary() : mainText();
}
QColor getParentBackground(bool selected, bool hovered)
{
    // The tint is 10% of the primary colour. A row that is neither selected nor hovered gets a
    // transparent colour, so the surface behind shows through.
    return selected || hovered ? colourAtOpacity(AppColors::primary(), 0.10) : QColor(Qt::transparent);
}
qreal menuItemSideInset()
{
    return 14;
}

// The count badge of a row label, or null while no counts are provided.
QWidget* cappedBadge(const QString& id, bool parentRow, QWidget* parent)
{
    // Callers must expect null for two reasons: no counts are provided, or the id is not one that
    // carries a badge.
    const auto counts = unreadCounts();
    if (!counts)
        return nullptr;
    // A parent row is decided here and does not reach the child ids below. The orders parent shows
    // the same total as its orders child.
    if (parentRow)
        return id == kOrdersParentId ? new SidebarCountBadge(counts->totalCount(), true, parent) : nullptr;
    if (id == QLatin1String("ID_BD_ORDERS"))
        return new SidebarCountBadge(counts->totalCount(), true, parent);
    if (id == QLatin1String("ID_BD_RESERVATIONS"))
        return new SidebarCountBadge(counts->reservationCount(), true, parent);
    return nullptr;
}

QScrollArea* makeList(const QString& key, QWidget* parent)
{
    // Shared by the panel, the rail and the floating menus. With the horizontal bar switched off,
    // rows have to fit the width they are given; titles that may be long wrap or are elided
    // instead.
    QScrollArea* list = transparentScrollArea(key, parent);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return list;
}

// The full panel's rows and the rail sit on the sidebar surface.
class MorvessaSurface final : public QWidget {
public:
    explicit MorvessaSurface(QWidget* parent) : QWidget(parent)
    {
        // The surface colour is looked up at paint time, so a theme change needs no more than a
        // repaint. The subscription is a member and ends with the widget.
        m_theme = ThemeState::instance().isDark().subscribe([this](const bool&) { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), WebSideMenuPalette::surface()); }

private:
    fw::Subscription m_theme;
};

// The rail's decorative sidebar glyph: an outlined panel with its left column marked.
class MorvessaSidebarGlyph final : public QWidget {
public:
    explicit MorvessaSidebarGlyph(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("morvessaRailGlyph"));
        setFixedSize(scaledInt(24), scaledInt(24));
        m_theme = ThemeState::instance().isDark().subscribe([this](const bool&) { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The stroke grows with the glyph but stays at least 1.5 thick. At a width of 24 it is 2,
        // which insets the box by 3 at the sides and 4 at top and bottom: 18 by 16, with the
        // column line at x = 3 + 6 = 9.
        const qreal pen = std::max<qreal>(1.5, width() / 12.0);
        p.setPen(QPen(mainText(), pen));
        const QRectF box = QRectF(rect()).adjusted(pen * 1.5, pen * 2, -pen * 1.5, -pen * 2);
        p.drawRoundedRect(box, pen * 1.5, pen * 1.5);
        const qreal x = box.left() + box.width() / 3;
        p.drawLine(QPointF(x, box.top()), QPointF(x, box.bottom()));
    }

private:
    fw::Subscription m_theme;
};

// One entry of a flyout or pop-up menu: tinted while hovered or focused; Enter chooses it too.
class MorvessaMenuEntry final : public SidebarPressableRow {
public:
    explicit MorvessaMenuEntry(QWidget* parent) : SidebarPressableRow(parent)
    {
        setFocusPolicy(Qt::StrongFocus);
        setRadius(0); // the tint fills the entry's whole row
    }
    // Hover and keyboard focus share one tint, so an entry that still has focus stays tinted after
    // the pointer leaves it.
    void refreshInk() { setInk(hovered() || hasFocus() ? colourAtOpacity(AppColors::primary(), 0.12) : QColor(Qt::transparent)); }

protected:
    void hoverChanged(bool on) override
    {
        refreshInk();
        SidebarPressableRow::hoverChanged(on);
    }
    void focusInEvent(QFocusEvent* event) override
    {
        SidebarPressableRow::focusInEvent(event);
        // Qt has already moved the focus when it sends this event, so hasFocus() gives the new
        // state here and in focusOutEvent.
        refreshInk();
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        SidebarPressableRow::focusOutEvent(event);
        refreshInk();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        // The handler set by toggleChildrenMenu closes the menu this entry belongs to. That
        // deletes the entry later, not at once, so returning from here is still valid. Without a
        // handler the key goes on to the base class.
        if (kit::isActivationKey(event->key()) && onPress) {
            onPress();
            return;
        }
        SidebarPressableRow::keyPressEvent(event);
    }
};

// The card of a flyout or pop-up menu: the menu surface with a soft shadow; the flyout's with a
// thin border.
class MorvessaMenuCard final : public QWidget {
public:
    MorvessaMenuCard(bool bordered, QWidget* parent) : QWidget(parent), m_bordered(bordered)
    {
        // The widget takes ownership of the effect. The shadow is painted outside the card's own
        // rectangle, which is why toggleChildrenMenu places the card inside a larger entry.
        auto* shadow = new QGraphicsDropShadowEffect(this);
        shadow->setColor(QColor(0, 0, 0, 40));
        shadow->setBlurRadius(20);
        shadow->setOffset(0, 6);
        setGraphicsEffect(shadow);
        m_theme = ThemeState::instance().isDark().subscribe([this](const bool&) { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), menuSurface());
        if (m_bordered) {
            p.setPen(QPen(border(), 1));
            p.setBrush(Qt::NoBrush);
            // Half a pixel inwards centres the 1-wide pen on the outermost pixels, so the border
            // is crisp and is not cut off at the right and bottom edges.
            p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        }
    }

private:
    bool m_bordered;
    fw::Subscription m_theme;
};

// Full-panel top section i: the row (and, with children, the anchor of its flyout).
class MorvessaTopSection final : public QWidget {
public:
    MorvessaTopSection(MorvessaCustomSidebar* sidebar, std::shared_ptr<Controller> controller, int index, QWidget* parent)
        : QWidget(parent),
          m_sidebar(sidebar),
          m_controller(std::move(controller)),
          m_index(index)
    {
        setObjectName(QStringLiteral("morvessa_top_section_reactive_%1").arg(index));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, scaledInt(2), 0, scaledInt(2));
        const auto& menus = m_controller->topMenus();
        // In this case m_row stays null, and refresh() relies on that to do nothing.
        if (index < 0 || index >= int(menus.size())) {
            hide(); // an index the lists no longer hold: an empty entry
            return;
        }
        // A copy, because the press handler below keeps it and must not refer into a list the
        // controller may replace.
        const DashboardMenuItemParent parentMenu = menus[size_t(index)];
        m_row = new SidebarPressableRow(this);
        m_row->setObjectName(QStringLiteral("morvessaTopRow_") + parentMenu.id);
        m_row->setPressSplash(colourAtOpacity(AppColors::primary(), 0.12));
        auto* row = new QHBoxLayout(m_row);
        row->setContentsMargins(scaledInt(12), scaledInt(10), scaledInt(12), scaledInt(10));
        row->setSpacing(scaledInt(12));
        m_icon = menuIcon(parentMenu.icon, scaledInt(22), mainText(), m_row);
        m_icon->setObjectName(QStringLiteral("morvessa_sidebar_icon_") + parentMenu.id);
        row->addWidget(m_icon, 0, Qt::AlignVCenter);
        CustomTextOptions text;
        // The colour is supplied by a callback instead of being fixed here, so refresh() can
        // restyle the title with a plain update().
        text.liveStyle = [this] { return TextStyle{colour(), 600, scaled(15)}; };
        text.maxLines = 2;
        text.overflow = TextOverflow::Ellipsis;
        m_title = new CustomText(parentMenu.title, std::move(text), m_row);
        m_title->setObjectName(QStringLiteral("morvessaTopTitle"));
        row->addWidget(m_title, 1, Qt::AlignVCenter);
        if (QWidget* badge = cappedBadge(parentMenu.id, true, m_row))
            row->addWidget(badge, 0, Qt::AlignVCenter);
        if (!parentMenu.items.empty()) {
            m_chevron = new SidebarChevron(SidebarChevron::Direction::right, scaledInt(16), m_row);
            row->addWidget(m_chevron, 0, Qt::AlignVCenter);
        }
        // Plain pointers are enough for the handlers: the row is a descendant of the sidebar, and
        // m_controller keeps the controller alive as long as this section exists.
        MorvessaCustomSidebar* owner = m_sidebar;
        Controller* c = m_controller.get();
        QWidget* anchor = m_row;
        m_row->onEnter = [owner, index] { owner->setHoveredTop(index); };
        m_row->onLeave = [owner] { owner->setHoveredTop(-1); };
        // Children win over isActionable: a parent with children opens its flyout and is not
        // itself sent to the controller. A parent with neither children nor an action does nothing
        // beyond unlockAudio().
        m_row->onPress = [owner, c, index, parentMenu, anchor] {
            unlockAudio();
            if (!parentMenu.items.empty())
                owner->toggleChildrenMenu(index, anchor, false);
            else if (parentMenu.isActionable)
                c->handleParentMenuClick(parentMenu);
        };
        column->addWidget(m_row);
        // Only the revision and the selected section restyle this row.
        m_subscriptions += m_controller->menuRevision.subscribe([this](const int&) { refresh(); });
        // Hover is not subscribed to; the sidebar calls refresh() itself from setHoveredTop() on
        // the rows concerned.
        m_subscriptions += m_controller->selectedSectionIndex.subscribe([this](const int&) { refresh(); });
        m_subscriptions += ThemeState::instance().isDark().subscribe([this](const bool&) { refresh(); });
        refresh();
    }

    // Applies the current selection, hover and theme to the row. Selected and hovered rows share
    // the 10% background, and hover adds an 8% ink on top, so a selected row still reacts to the
    // pointer.
    void refresh()
    {
        if (!m_row)
            return;
        const bool hovered = m_sidebar->hoveredTopIndex() == m_index;
        m_row->setBackground(getParentBackground(selected(), hovered));
        m_row->setInk(hovered ? colourAtOpacity(AppColors::primary(), 0.08) : QColor(Qt::transparent));
        setMenuIconColour(m_icon, colour());
        if (m_chevron)
            m_chevron->setColour(colour());
        m_title->update();
    }

    QColor colour() const { return getParentText(selected(), m_sidebar->hoveredTopIndex() == m_index); }

private:
    // Top sections are matched by their position in topMenus, so m_index has to stay the index in
    // that list. Bottom items are matched by id instead.
    bool selected() const { return m_controller->selectedSectionIndex() == m_index; }

    MorvessaCustomSidebar* m_sidebar;
    std::shared_ptr<Controller> m_controller;
    // Position in topMenus, and also in the sidebar's m_topRows.
    int m_index;
    SidebarPressableRow* m_row = nullptr;
    QWidget* m_icon = nullptr;
    CustomText* m_title = nullptr;
    SidebarChevron* m_chevron = nullptr;
    fw::SubscriptionBag m_subscriptions;
};

// Full-panel bottom item k (a non-actionable menu is not built at all).
class MorvessaBottomItem final : public SidebarPressableRow {
public:
    // The index is the position in bottomMenus, counting the menus that are skipped. The item has
    // no subscriptions of its own: the panel that builds it calls refresh() on selection and theme
    // changes.
    MorvessaBottomItem(MorvessaCustomSidebar* sidebar, std::shared_ptr<Controller> controller, int index,
                       const DashboardMenuItemParent& menu, QWidget* parent)
        : SidebarPressableRow(parent),
          m_sidebar(sidebar),
          m_controller(std::move(controller)),
          m_index(index),
          m_id(menu.id)
    {
        setObjectName(QStringLiteral("morvessa_bottom_") + menu.id);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(scaledInt(12), scaledInt(10), scaledInt(12), scaledInt(10));
        row->setSpacing(scaledInt(12));
        m_icon = menuIcon(menu.icon, scaledInt(22), mainText(), this);
        m_icon->setObjectName(QStringLiteral("morvessa_sidebar_icon_") + menu.id);
        row->addWidget(m_icon, 0, Qt::AlignVCenter);
        CustomTextOptions text;
        text.liveStyle = [this] { return TextStyle{colour(), 600, scaled(15)}; };
        m_title = new CustomText(menu.title, std::move(text), this);
        m_title->setObjectName(QStringLiteral("morvessaBottomTitle"));
        row->addWidget(m_title, 1, Qt::AlignVCenter);
        MorvessaCustomSidebar* owner = sidebar;
        Controller* c = m_controller.get();
        onEnter = [owner, index] { owner->setHoveredBottom(index); };
        onLeave = [owner] { owner->setHoveredBottom(-1); };
        // The menu is captured by value, so a press does not depend on bottomMenus still holding
        // the same entries.
        onPress = [c, menu] {
            unlockAudio();
            c->handleParentMenuClick(menu);
        };
        refresh();
    }

    void refresh()
    {
        const bool hovered = m_sidebar->hoveredBottomIndex() == m_index;
        setBackground(getParentBackground(selected(), hovered));
        setInk(hovered ? colourAtOpacity(AppColors::primary(), 0.08) : QColor(Qt::transparent));
        setMenuIconColour(m_icon, colour());
        m_title->update();
    }

    QColor colour() const { return getParentText(selected(), m_sidebar->hoveredBottomIndex() == m_index); }

private:
    // Bottom items share selectedChildItem with the children of the top sections, so selecting a
    // child with another id clears the highlight here.
    bool selected() const { return m_controller->selectedChildItem() == m_id; }

    MorvessaCustomSidebar* m_sidebar;
    std::shared_ptr<Controller> m_controller;
    int m_index;
    QString m_id;
    QWidget* m_icon = nullptr;
    CustomText* m_title = nullptr;
};

// An icon of the rail in a pressable area, with the title as its tooltip.
SidebarPressableRow* railIcon(const DashboardMenuItemParent& menu, QWidget* parent)
{
    // The caller sets onPress. The area takes no selection or hover state from the sidebar, unlike
    // the rows of the full panel.
    auto* area = new SidebarPressableRow(parent);
    area->setObjectName(QStringLiteral("morvessaRail_") + menu.id);
    // Menu titles come from configuration: escaped inside a paragraph, so a tooltip shows them as
    // they are written and never as markup.
    area->setToolTip(QStringLiteral("<p>%1</p>").arg(menu.title.toHtmlEscaped()));
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(0, scaledInt(10), 0, scaledInt(10));
    QWidget* icon = menuIcon(menu.icon, scaledInt(20), mainText(), area);
    icon->setObjectName(QStringLiteral("morvessa_sidebar_icon_") + menu.id);
    row->addWidget(icon, 0, Qt::AlignCenter);
    return area;
}

} // namespace morvessa_sidebar_detail

MorvessaCustomSidebar::MorvessaCustomSidebar(const fw::Rx<bool>& compact, QWidget* parent)
    : QWidget(parent),
      m_controller(primarySecondaryMenusWebController())
{
    using namespace morvessa_sidebar_detail;
    setObjectName(QStringLiteral("morvessaCustomSidebar"));
    // The layout has to exist before the first rebuild(), which adds the content through layout().
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Kept apart from m_offset, which follows the user's scrolling; showEvent() needs the value as
    // it was before this sidebar wrote anything. A negative saved position starts the list at 0.
    m_savedAtCreation = m_controller->scrollPosition;
    m_offset = m_savedAtCreation > 0 ? m_savedAtCreation : 0;
    // The outer scope: only the resolving flag, the loaded flag and the top menus choose the content.
    m_scope += m_controller->menusResolving.subscribe([this](const bool&) { rebuild(); });
    m_scope += m_controller->menusLoaded.subscribe([this](const bool&) { rebuild(); });
    m_scope += m_controller->topMenus.subscribe([this](const auto&) { rebuild(); });
    // Comes last because it runs the first rebuild(), which needs the layout and the starting
    // offset from above.
    setCompact(compact);
}

MorvessaCustomSidebar::~MorvessaCustomSidebar()
{
    using namespace morvessa_sidebar_detail;
    *m_alive = false;
    // The list still exists here, since child widgets are destroyed after this body. Its last
    // position is stored for the next sidebar that uses the controller.
    writeScrollPosition();
    // Ends the subscriptions first, so a late change cannot start a rebuild during destruction.
    m_scope.clear();
    m_compactSub.cancel();
    // The menu floats in the window and not under the sidebar, so it would stay on screen if it
    // were not closed here.
    closeMenu();
}

void MorvessaCustomSidebar::setCompact(const fw::Rx<bool>& compact)
{
    using namespace morvessa_sidebar_detail;
    // Compares the address and not the value: passing the same observable again costs nothing,
    // while a different one rebuilds even when both hold the same value. The observable is kept by
    // pointer, so it must outlive its use here.
    if (m_compact == &compact)
        return;
    m_compact = &compact;
    m_compactSub = compact.subscribe([this](const bool&) { rebuild(); });
    rebuild();
}

void MorvessaCustomSidebar::rebuild()
{
    using namespace morvessa_sidebar_detail;
    // Has to come before m_list is cleared, because it reads the old list's scroll bar. The stored
    // offset is what the next list starts from.
    writeScrollPosition();
    // An open menu is anchored to a row that is about to go away.
    closeMenu();
    m_panelScope.clear();
    // These vectors hold plain pointers to rows of the old content. They are emptied before
    // building, so hover changes and fillBottom() cannot reach rows awaiting deletion.
    m_topRows.clear();
    m_bottomRows.clear();
    // Stops the old scroll bar from reporting changes while its list is hidden and torn down.
    if (m_list)
        m_list->verticalScrollBar()->disconnect(this);
    m_list = nullptr;
    // Makes writeScrollPosition() do nothing until attachList() has positioned the new list;
    // otherwise its initial 0 would overwrite the saved offset.
    m_listAttached = false;
    // Hidden at once so the layout gives it no space beside the new content. Deletion waits for
    // the event loop, because a rebuild may start inside the press handler of one of its rows.
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
    }
    const bool compact = m_compact && m_compact->value();
    const Controller& c = *m_controller;
    // Menus being resolved again show the placeholder even if they were loaded before. It has no
    // list, so m_offset stays untouched: a panel left at 300 comes back at 300.
    if (c.menusResolving() || !c.menusLoaded()) {
        m_mode = Mode::placeholder;
        m_content = new SidebarMenuShimmer(compact, 8, 2, this);
    } else {
        const int sections = int(c.topMenus().size());
        m_mode = compact ? Mode::rail : Mode::panel;
        m_content = compact ? buildRail(sections) : buildFullPanel(sections);
    }
    layout()->addWidget(m_content);
    if (m_list)
        attachList(m_list);
}

QWidget* MorvessaCustomSidebar::buildFullPanel(int sections)
{
    using namespace morvessa_sidebar_detail;
    auto* surface = new MorvessaSurface(this);
    surface->setObjectName(QStringLiteral("morvessaFullPanel"));
    auto* outer = new QVBoxLayout(surface);
    outer->setContentsMargins(0, 0, 0, 0);
    QScrollArea* list = makeList(QStringLiteral("morvessa_full_menu_scroll"), surface);
    outer->addWidget(list);
    // Has no parent yet; setWidget() below hands it to the scroll area.
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    const int inset = scaledInt(menuItemSideInset());
    column->setContentsMargins(inset, scaledInt(8), inset, scaledInt(8));
    column->setSpacing(0);
    for (int i = 0; i < sections; ++i) {
        auto* section = new MorvessaTopSection(this, m_controller, i, content);
        // Sections are added in index order with none left out, so m_topRows[i] is section i.
        // setHoveredTop() depends on this.
        m_topRows.push_back(section);
        column->addWidget(section);
    }
    column->addSpacing(scaledInt(8));
    column->addWidget(new SidebarBorderLine(QStringLiteral("morvessaDivider"), content));
    column->addSpacing(scaledInt(8));

    // The bottom block: rebuilt when the bottom menus change, restyled when the selection does.
    auto* bottom = new QWidget(content);
    bottom->setObjectName(QStringLiteral("morvessaBottomBlock"));
    auto* bottomColumn = kit::flatLayout<QVBoxLayout>(bottom, scaledInt(4));
    auto fillBottom = [this, bottom, bottomColumn] {
        // On the first call the vector is already empty, as rebuild() cleared it. On later calls
        // the old rows are hidden before their deferred deletion, so old and new ones do not show
        // together.
        for (MorvessaBottomItem* item : m_bottomRows) {
            item->hide();
            item->deleteLater();
        }
        m_bottomRows.clear();
        // The old index could point at a different menu in the new list and highlight a row the
        // pointer is not on.
        m_hoveredBottom = -1;
        const auto& menus = m_controller->bottomMenus();
        // k counts skipped menus too. If the first of three menus is not actionable, the two rows
        // built get the indices 1 and 2 while sitting at 0 and 1 in m_bottomRows.
        for (size_t k = 0; k < menus.size(); ++k) {
            if (!menus[k].isActionable)
                continue;
            auto* item = new MorvessaBottomItem(this, m_controller, int(k), menus[k], bottom);
            m_bottomRows.push_back(item);
            bottomColumn->addWidget(item);
        }
    };
    fillBottom();
    // Ends with this panel (rebuild clears it), so a panel on its way out never touches the
    // bottom rows of the one that replaced it.
    m_panelScope += m_controller->bottomMenus.subscribe([fillBottom](const auto&) { fillBottom(); });
    // Bottom items do not watch the controller themselves, so the panel restyles them all here;
    // top sections hold their own subscriptions.
    m_panelScope += m_controller->selectedChildItem.subscribe([this](const QString&) {
        for (MorvessaBottomItem* item : m_bottomRows)
            item->refresh();
    });
    m_panelScope += ThemeState::instance().isDark().subscribe([this](const bool&) {
        for (MorvessaBottomItem* item : m_bottomRows)
            item->refresh();
    });
    column->addWidget(bottom);
    column->addStretch(1);
    list->setWidget(content);
    m_list = list;
    return surface;
}

QWidget* MorvessaCustomSidebar::buildRail(int sections)
{
    using namespace morvessa_sidebar_detail;
    auto* surface = new MorvessaSurface(this);
    surface->setObjectName(QStringLiteral("morvessaRail"));
    auto* outer = new QVBoxLayout(surface);
    outer->setContentsMargins(0, scaledInt(12), 0, 0);
    outer->setSpacing(scaledInt(8));
    outer->addWidget(new MorvessaSidebarGlyph(surface), 0, Qt::AlignHCenter);
    QScrollArea* list = makeList(QStringLiteral("morvessa_rail_menu_scroll"), surface);
    outer->addWidget(list, 1);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(scaledInt(6), 0, scaledInt(6), scaledInt(8));
    column->setSpacing(0);
    const auto& tops = m_controller->topMenus();
    Controller* c = m_controller.get();
    for (int i = 0; i < sections && i < int(tops.size()); ++i) {
        // A copy for the press handler, which may run after topMenus has been replaced.
        const DashboardMenuItemParent menu = tops[size_t(i)];
        SidebarPressableRow* area = railIcon(menu, content);
        // Same choice as in the full panel, but the last argument asks for the rail's form of the
        // menu: no border, no badges and rows of a fixed height.
        area->onPress = [this, c, i, menu, area] {
            unlockAudio();
            if (!menu.items.empty())
                toggleChildrenMenu(i, area, true);
            else if (menu.isActionable)
                c->handleParentMenuClick(menu);
        };
        column->addWidget(area);
    }
    const auto& bottoms = m_controller->bottomMenus();
    if (!bottoms.empty()) {
        column->addSpacing(scaledInt(6));
        column->addWidget(new SidebarBorderLine(QStringLiteral("morvessaDivider"), content));
        column->addSpacing(scaledInt(6));
    }
    for (const DashboardMenuItemParent& menu : bottoms) {
        if (!menu.isActionable)
            continue;
        SidebarPressableRow* area = railIcon(menu, content);
        area->onPress = [c, menu] {
            unlockAudio();
            c->handleParentMenuClick(menu);
        };
        column->addWidget(area);
    }
    column->addStretch(1);
    list->setWidget(content);
    m_list = list;
    return surface;
}

void MorvessaCustomSidebar::attachList(QScrollArea* list)
{
    using namespace morvessa_sidebar_detail;
    // The list starts at the shared position once it has its height; from then on each scroll
    // is written back to the controller.
    QPointer<QScrollArea> guard(list);
    // Before layout the scroll bar has no proper range and would cut the offset down, so
    // positioning waits a frame. If another rebuild happens meanwhile, the guard no longer matches
    // m_list and the outdated list is left alone.
    fw::afterFrame(list, [this, guard] {
        if (!guard || guard != m_list)
            return;
        guard->widget()->adjustSize();
        // The scroll bar limits the value to its range. An offset of 500 in a list that scrolls to
        // 320 becomes 320, and the write below stores that.
        guard->verticalScrollBar()->setValue(static_cast<int>(std::lround(m_offset)));
        m_listAttached = true;
        writeScrollPosition();
        // Connected after the positioning, so setting the start value does not trigger it. With
        // the sidebar as receiver, rebuild() can cut the connection by disconnecting from this.
        connect(guard->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int) { writeScrollPosition(); });
    });
}

void MorvessaCustomSidebar::showEvent(QShowEvent* event)
{
    using namespace morvessa_sidebar_detail;
    QWidget::showEvent(event);
    // Restoring happens once per sidebar; hiding and showing it later keeps the position the user
    // has reached.
    if (m_firstFrameDone)
        return;
    m_firstFrameDone = true;
    // After the first frame: the offset saved before this sidebar existed, clamped to the list.
    const std::weak_ptr<bool> alive = m_alive;
    const double saved = m_savedAtCreation;
    // Two frames, because attachList() itself waits one before it positions the list and this
    // should come after it.
    fw::afterFrame(this, [this, alive, saved] {
        fw::afterFrame(this, [this, alive, saved] {
            // The weak pointer expires with the sidebar. Without a list, as when the menus are
            // still loading, nothing is done here and attachList() applies m_offset later.
            if (alive.expired() || saved <= 0 || !m_list)
                return;
            QScrollBar* bar = m_list->verticalScrollBar();
            bar->setValue(std::clamp(static_cast<int>(std::lround(saved)), 0, bar->maximum()));
            writeScrollPosition();
        });
    });
}

void MorvessaCustomSidebar::writeScrollPosition()
{
    // A list that has not taken its starting offset yet says nothing about where the user was.
    if (!m_list || !m_listAttached)
        return;
    const int value = m_list->verticalScrollBar()->value();
    // The member serves the next rebuild of this sidebar, the controller's copy the next sidebar
    // created.
    m_offset = value;
    m_controller->scrollPosition = value;
}

void MorvessaCustomSidebar::setHoveredTop(int index)
{
    using namespace morvessa_sidebar_detail;
    if (index == m_hoveredTop)
        return;
    // The new index is stored before the refreshes because the rows read it back through
    // hoveredTopIndex(). Moving from row 2 to row 4 refreshes those two; leaving row 2 passes -1,
    // which the range check skips, so row 2 alone is refreshed.
    const int previous = std::exchange(m_hoveredTop, index);
    for (int i : {previous, index})
        if (i >= 0 && i < int(m_topRows.size()))
            m_topRows[size_t(i)]->refresh();
}

void MorvessaCustomSidebar::setHoveredBottom(int index)
{
    using namespace morvessa_sidebar_detail;
    if (index == m_hoveredBottom)
        return;
    m_hoveredBottom = index;
    // Refreshes all bottom rows instead of two, because a hover index is a position in bottomMenus
    // and may differ from the position in m_bottomRows.
    for (MorvessaBottomItem* item : m_bottomRows)
        item->refresh();
}

void MorvessaCustomSidebar::closeMenu()
{
    using namespace morvessa_sidebar_detail;
    // The members are reset before the widget is touched, so a nested or repeated call finds no
    // menu and does nothing. Deletion is deferred since an entry of this very menu may be the
    // caller.
    QPointer<QWidget> menu = m_menu;
    m_menu.clear();
    m_menuSection = -1;
    if (menu) {
        menu->hide();
        menu->deleteLater();
    }
}

void MorvessaCustomSidebar::toggleChildrenMenu(int index, QWidget* anchor, bool rail)
{
    using namespace morvessa_sidebar_detail;
    // A second press on the same section closes its menu; a press on another section falls through
    // and replaces it. One menu at most is open at a time.
    if (m_menu && m_menuSection == index) {
        closeMenu();
        return;
    }
    closeMenu();
    const auto& menus = m_controller->topMenus();
    if (index < 0 || index >= int(menus.size()) || !anchor)
        return;
    const DashboardMenuItemParent parentMenu = menus[size_t(index)];
    // The menu is placed in the top-level window, since inside the sidebar it would be clipped at
    // the sidebar's edge.
    QWidget* host = window();
    auto* entry = new popup_menus::FloatingEntry(host);
    entry->setObjectName(rail ? QStringLiteral("morvessaRailMenu") : QStringLiteral("morvessaFlyout"));
    // Margin around the card inside the entry, giving the shadow room, as a child is clipped to
    // its parent.
    const int halo = 24;
    auto* card = new MorvessaMenuCard(!rail, entry);
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(0, 6, 0, 6);
    QScrollArea* scroll = makeList(QStringLiteral("morvessaMenuScroll"), card);
    cardColumn->addWidget(scroll);
    auto* rows = new QWidget;
    auto* column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    Controller* c = m_controller.get();
    for (const DashboardMenuItem& child : parentMenu.items) {
        auto* item = new MorvessaMenuEntry(rows);
        item->setObjectName(QStringLiteral("morvessaMenuEntry_") + child.id);
        auto* row = new QHBoxLayout(item);
        row->setContentsMargins(12, 0, 12, 0);
        row->setSpacing(8);
        CustomTextOptions text;
        text.liveStyle = [] { return TextStyle{mainText(), 500, scaled(14)}; };
        text.maxLines = 2;
        text.overflow = TextOverflow::Ellipsis;
        row->addWidget(new CustomText(child.title, std::move(text), item), 1, Qt::AlignVCenter);
        // The flyout's labels carry the order badges; the rail's pop-up shows no badges.
        if (!rail)
            if (QWidget* badge = cappedBadge(child.id, false, item))
                row->addWidget(badge, 0, Qt::AlignVCenter);
        // Flyout rows have a minimum height only, so a title that wraps to two lines can make its
        // row taller.
        if (rail)
            item->setFixedHeight(48);
        else
            item->setMinimumHeight(44);
        // The menu closes before the controller acts. The entry is deleted later, so the captured
        // controller and child remain valid for the call that follows.
        item->onPress = [this, c, child] {
            closeMenu();
            unlockAudio();
            c->handleMenuClick(child);
        };
        column->addWidget(item);
    }
    scroll->setWidget(rows);

    // Beside the anchor: its top-left at the anchor's top-right, 10 further right; 240 to 360
    // wide, at most 560 high (longer content scrolls).
    rows->adjustSize();
    // A phone's narrow window keeps the whole card in sight: it is no wider than the window and
    // moves left over the drawer rather than past the window's edge.
    const int width = std::min(std::clamp(rows->sizeHint().width() + 2, 240, 360), std::max(120, host->width() - 16));
    // The 12 is the card's top and bottom margin of 6 each. Eleven rail rows of 48 give 528 + 12 =
    // 540 and fit; twelve give 588, so the card stays at 560 and scrolls.
    const int height = std::min(rows->sizeHint().height() + 12, 560);
    const QPoint corner = anchor->mapTo(host, QPoint(anchor->width(), 0)) + QPoint(10, 0);
    QRect cardRect(corner, QSize(width, height));
    // Moves the card up to end 8 above the window's lower edge. A card 452 high at y = 300 in a
    // window 600 high moves to end at 592. If the window is lower than the card, the larger value
    // keeps the card's top in view and lets its bottom run over.
    if (cardRect.bottom() > host->height() - 8)
        cardRect.moveBottom(std::max(height, host->height() - 8));
    // The same for the right edge: a card 240 wide in a 300 wide window ends at 292. The width + 8
    // keeps the left edge inside the window.
    if (cardRect.right() > host->width() - 8)
        cardRect.moveRight(std::max(width + 8, host->width() - 8));
    // The entry is enlarged by the halo and the card is set back by the same amount, so the card
    // lands exactly on cardRect. For a card at (250, 100) the entry starts at (226, 76).
    entry->setGeometry(cardRect.adjusted(-halo, -halo, halo, halo));
    card->setGeometry(halo, halo, width, height);
    QPointer<QWidget> anchorGuard(anchor);
    // The anchor counts as inside. If a press on it closed the menu here, the anchor's own handler
    // would then find no menu and open it again instead of toggling it shut.
    new popup_menus::OutsideTapCatcher(
        host, [card, anchorGuard](QWidget* w) { return popup_menus::isWithin(w, card) || popup_menus::isWithin(w, anchorGuard); },
        [this] { closeMenu(); }, entry);
    m_menu = entry;
    // Recorded together with m_menu, so the next toggleChildrenMenu() can tell a press on the same
    // section from one on another.
    m_menuSection = index;
    static_cast<popup_menus::FloatingEntry*>(entry)->insert();
}
