/*
 * Builds the sidebar's menu list in a scroll area: one section widget per top menu, a divider,
 * then one item widget per bottom menu. Each section or item holds an index, not a menu, and looks
 * the menu up in the shared controller. Presses and hovers call the controller, and its notifiers
 * call back into the widgets: rebuildIfChanged replaces the rows when the menu at that index
 * differs from the one they were built from, and refreshState restyles the rows that stand. The
 * scroll offset is read at construction, applied once after the first show, and written back from
 * then on.
 */
#include "app/custom_widgets/layout/transparent_scroll_area.h"
#include "app/custom_widgets/layout/flat_layout.h"
#include "app/shell/frame/primary_secondary_menu_widget.h"

#include "app/core/navigation/sidebar_menu_controller.h"
#include "app/core/services/orders_unread_count.h"
#include "app/custom_widgets/sidebar/sidebar_menu_icon.h"
#include "app/shell/frame/sidebar_menu_rows.h"
#include "app/custom_widgets/sidebar/web_side_menu_palette.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/theme/material_icon.h"
#include "app/theme/app_colors.h"
#include "framework/async.h"
#include "app/theme/theme_state.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

namespace menu_list_detail {

using namespace sidebar_rows;

using Controller = PrimaryAndSecondaryMenuWidgetForWebController;

// The callers pass 0.12 for a top section's press splash, 0.08 for a hovered section or bottom row
// and 0.06 for a hovered child, so a child lights up more faintly than its section.
QColor hoverInk(qreal opacity)
{
    return colourAtOpacity(AppColors::primary(), opacity);
}

// The badge of a child that has one: orders and reservations, written out in full.
QWidget* childBadge(const QString& childId, QWidget* parent)
{
    const auto counts = unreadCounts();
    // Without a counts object the child simply gets no badge, and buildChild leaves that place in
    // the row empty.
    if (!counts)
        return nullptr;
    if (childId == QLatin1String("ID_BD_ORDERS"))
        return new SidebarCountBadge(counts->totalCount(), false, parent);
    if (childId == QLatin1String("ID_BD_RESERVATIONS"))
        return new SidebarCountBadge(counts->reservationCount(), false, parent);
    return nullptr;
}

// Top section i: its row and, while expanded, its children.
class MenuListSection final : public QWidget {
public:
    // A change of the menu list may need new widgets, so it goes to rebuildIfChanged; the other
    // notifiers touch looks alone and go to refreshState. The closing call builds the first
    // content.
    MenuListSection(std::shared_ptr<Controller> controller, int index, QWidget* parent)
        : QWidget(parent),
          m_controller(std::move(controller)),
          m_index(index)
    {
        setObjectName(QStringLiteral("menuListSection_%1").arg(index));
        kit::flatLayout<QVBoxLayout>(this, 0);
        Controller& c = *m_controller;
        auto refresh = [this](const auto&) { refreshState(); };
        m_subscriptions += c.topMenus.subscribe([this](const auto&) { rebuildIfChanged(); });
        m_subscriptions += c.expandedStates.subscribe(refresh);
        m_subscriptions += c.selectedSectionIndex.subscribe(refresh);
        m_subscriptions += c.hoveredParentIndex.subscribe(refresh);
        m_subscriptions += c.hoveredChildMap.subscribe(refresh);
        m_subscriptions += c.selectedChildItem.subscribe(refresh);
        m_subscriptions += ThemeState::instance().isDark().subscribe(refresh);
        rebuildIfChanged();
    }

private:
    // Returns null when the index is outside either list. The expansion list is checked too
    // because refreshState reads expandedStates at the same index: with 5 menus but 3 expansion
    // states, index 3 gives null although a menu stands there. The pointer leads into the
    // controller's list, so it is used within one call and not kept; m_built holds the lasting
    // copy.
    const DashboardMenuItemParent* menu() const
    {
        const auto& menus = m_controller->topMenus();
        const auto& expanded = m_controller->expandedStates();
        if (m_index < 0 || m_index >= int(menus.size()) || m_index >= int(expanded.size()))
            return nullptr;
        return &menus[size_t(m_index)];
    }

    void rebuildIfChanged()
    {
        const DashboardMenuItemParent* current = menu();
        // Compared by value with the copy the rows were built from. An equal menu keeps its
        // widgets, so publishing the same menus again does not take the row from under the
        // pointer.
        if (current && m_built && *current == *m_built) {
            refreshState();
            return;
        }
        // The content changed under this index (or went away): build it again.
        if (m_body) {
            // Hidden at once so that it leaves the layout, but deleted later: the change may have
            // come from a press on one of these very rows, whose handler is still running.
            m_body->hide();
            m_body->deleteLater();
        }
        // Cleared before refreshState runs below, which would otherwise style rows that are
        // waiting to be deleted.
        m_body = nullptr;
        m_row = nullptr;
        m_children = nullptr;
        m_childRows.clear();
        m_built.reset();
        if (current) {
            m_built = *current;
            build(*current);
        }
        refreshState();
    }

    // Puts the row and the container of its children under one body, so a rebuild can drop them
    // all by dropping m_body. Colours and visibility that depend on state are left to
    // refreshState, which rebuildIfChanged calls next.
    void build(const DashboardMenuItemParent& parent)
    {
        m_body = new QWidget(this);
        auto* column = kit::flatLayout<QVBoxLayout>(m_body, 0);
        layout()->addWidget(m_body);

        m_row = new SidebarPressableRow(m_body);
        m_row->setObjectName(QStringLiteral("menuListParent_") + parent.id);
        m_row->setPressSplash(hoverInk(0.12));
        auto* row = new QHBoxLayout(m_row);
        row->setContentsMargins(scaledInt(14), scaledInt(10), scaledInt(14), scaledInt(10));
        row->setSpacing(scaledInt(12));
        m_icon = WebSideMenuPalette::sidebarMenuIcon(parent.icon, mainText(), scaledInt(32), m_row);
        row->addWidget(m_icon, 0, Qt::AlignVCenter);
        CustomTextOptions text;
        // The style is given as a function rather than a value, so the text can ask for the colour
        // again after a theme change without being rebuilt.
        text.liveStyle = [] { return TextStyle{mainText(), 600, scaled(15)}; };
        text.maxLines = 2;
        text.overflow = TextOverflow::Ellipsis;
        auto* title = new CustomText(parent.title, std::move(text), m_row);
        title->setObjectName(QStringLiteral("menuListParentTitle"));
        row->addWidget(title, 1, Qt::AlignVCenter);
        m_chevron = nullptr;
        if (!parent.items.empty()) {
            m_chevron = new SidebarChevron(SidebarChevron::Direction::down, scaledInt(22), m_row);
            m_chevron->setObjectName(QStringLiteral("menuListChevron"));
            row->addWidget(m_chevron, 0, Qt::AlignVCenter);
        }
        const int index = m_index;
        // The handlers take a bare pointer; the section's own m_controller keeps the controller
        // alive while its rows receive events.
        Controller* c = m_controller.get();
        m_row->onEnter = [this, c, index] {
            c->setHoveredParentIndex(index);
            refreshState();
        };
        m_row->onLeave = [this, c] {
            c->setHoveredParentIndex(-1);
            refreshState();
        };
        // The menu is captured by value, since the reference given to build leads into the
        // controller's list, which may be replaced while the row stands. A section with children
        // expands or collapses even if it is marked actionable; one without children navigates if
        // actionable, and otherwise its press does no more than unlock the audio.
        m_row->onPress = [c, index, parent] {
            if (!parent.items.empty())
                c->toggleExpansion(index);
            else if (parent.isActionable)
                c->handleParentMenuClick(parent);
            unlockAudio();
        };
        column->addWidget(m_row);

        // Created even for a menu without children; refreshState keeps it hidden while m_childRows
        // is empty.
        m_children = new QWidget(m_body);
        auto* children = new QVBoxLayout(m_children);
        children->setContentsMargins(scaledInt(20), 0, 0, 0);
        children->setSpacing(0);
        for (size_t j = 0; j < parent.items.size(); ++j)
            children->addWidget(buildChild(parent.items[j], int(j)));
        column->addWidget(m_children);
    }

    // Needs m_children, the parent of the new row. Each call appends to m_childRows, and build
    // calls it in item order, so m_childRows[j] is the row of item j; refreshState relies on that
    // when it compares j with the hovered child.
    QWidget* buildChild(const DashboardMenuItem& child, int j)
    {
        auto* rowWidget = new SidebarPressableRow(m_children);
        rowWidget->setObjectName(QStringLiteral("menuListChild_") + child.id);
        auto* row = new QHBoxLayout(rowWidget);
        row->setContentsMargins(scaledInt(14), scaledInt(8), scaledInt(14), scaledInt(8));
        row->setSpacing(scaledInt(8));
        CustomTextOptions dashText;
        dashText.liveStyle = [] { return TextStyle{childText(), 500, scaled(14)}; };
        row->addWidget(new CustomText(QStringLiteral("-"), std::move(dashText), rowWidget), 0, Qt::AlignVCenter);
        Controller* c = m_controller.get();
        CustomTextOptions text;
        const QString id = child.id;
        // Looks the selection up each time the style is asked for, so the selected child turns
        // from weight 500 to 600 without a new widget. The id is copied because the lambda
        // outlives the reference to the child.
        text.liveStyle = [c, id] { return TextStyle{childText(), c->selectedChildItem() == id ? 600 : 500, scaled(14)}; };
        text.maxLines = 2;
        text.overflow = TextOverflow::Ellipsis;
        auto* title = new CustomText(child.title, std::move(text), rowWidget);
        title->setObjectName(QStringLiteral("menuListChildTitle"));
        row->addWidget(title, 1, Qt::AlignVCenter);
        if (QWidget* badge = childBadge(child.id, rowWidget))
            row->addWidget(badge, 0, Qt::AlignVCenter);
        const int index = m_index;
        rowWidget->onEnter = [this, c, index, j] {
            c->setSidebarChildRowHover(index, j);
            refreshState();
        };
        rowWidget->onLeave = [this, c, index] {
            // -1 matches no child index, so no child of this section is inked after the pointer
            // leaves.
            c->setSidebarChildRowHover(index, -1);
            refreshState();
        };
        rowWidget->onPress = [c, child] {
            c->handleMenuClick(child);
            unlockAudio();
        };
        m_childRows.push_back({rowWidget, title});
        return rowWidget;
    }

    // Brings the standing widgets in line with the controller and creates nothing, so any notifier
    // may call it, in any order and repeatedly.
    void refreshState()
    {
        const DashboardMenuItemParent* current = menu();
        // A section whose index has gone from the lists hides itself whole, and takes no space in
        // the column.
        setVisible(current != nullptr && m_body != nullptr);
        if (!current || !m_body)
            return;
        const Controller& c = *m_controller;
        // Within range, since menu() returned non-null and so checked this index against the
        // expansion list as well.
        const bool expanded = c.expandedStates()[size_t(m_index)];
        const bool hovered = c.hoveredParentIndex() == m_index;
        // Selected or not, the row keeps the main text colour; only the pointer ink shows.
        // The ink needs the pointer really on the row: the stored hover index alone restores to 0.
        m_row->setInk(hovered && m_row->pointerInside() ? hoverInk(0.08) : QColor(Qt::transparent));
        setMenuIconColour(m_icon, mainText());
        if (m_chevron) {
            m_chevron->setColour(mainText());
            m_chevron->setDirection(expanded ? SidebarChevron::Direction::up : SidebarChevron::Direction::down);
        }
        m_children->setVisible(expanded && !m_childRows.empty());
        // The map goes from section index to child index: an entry 2 to 1 inks the second child of
        // the third section, provided the pointer is really on that row. A section without an
        // entry inks none.
        const auto& hoverMap = c.hoveredChildMap();
        const auto hoveredChild = hoverMap.find(m_index);
        for (size_t j = 0; j < m_childRows.size(); ++j) {
            const bool childHovered = hoveredChild != hoverMap.end() && hoveredChild->second == int(j);
            m_childRows[j].row->setInk(childHovered && m_childRows[j].row->pointerInside() ? hoverInk(0.06)
                                                                                           : QColor(Qt::transparent));
            // The selected child's heavier weight can change the width of its text, so the title
            // is measured again as well as repainted.
            m_childRows[j].title->update();
            m_childRows[j].title->updateGeometry();
        }
        m_row->update();
    }

    // Both pointers belong to the widgets under m_body; the list is cleared whenever that body is
    // dropped.
    struct ChildRow {
        SidebarPressableRow* row;
        CustomText* title;
    };

    std::shared_ptr<Controller> m_controller;
    int m_index;
    // A copy of the menu the present widgets show, empty when there are none. It must change
    // together with m_body, or rebuildIfChanged would compare against the wrong content.
    std::optional<DashboardMenuItemParent> m_built;
    QWidget* m_body = nullptr;
    SidebarPressableRow* m_row = nullptr;
    QWidget* m_icon = nullptr;
    SidebarChevron* m_chevron = nullptr;
    QWidget* m_children = nullptr;
    std::vector<ChildRow> m_childRows;
    // Declared last and so destroyed first, before the fields that its callbacks read.
    fw::SubscriptionBag m_subscriptions;
};

// Bottom item k: pressable whatever its isActionable; hover written to the controller at once.
class MenuListBottomItem final : public QWidget {
public:
    // Works as a section does, without children or expansion: the bottom menus may rebuild the
    // row, while hover and theme restyle it.
    MenuListBottomItem(std::shared_ptr<Controller> controller, int index, QWidget* parent)
        : QWidget(parent),
          m_controller(std::move(controller)),
          m_index(index)
    {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        m_subscriptions += m_controller->bottomMenus.subscribe([this](const auto&) { rebuildIfChanged(); });
        m_subscriptions += m_controller->hoveredBottomIndex.subscribe([this](const int&) { refreshState(); });
        m_subscriptions += ThemeState::instance().isDark().subscribe([this](const bool&) { refreshState(); });
        rebuildIfChanged();
    }

private:
    // There is no check for a negative index: the list numbers its items from 0. Null means the
    // bottom list has become shorter since this item was made.
    const DashboardMenuItemParent* menu() const
    {
        const auto& menus = m_controller->bottomMenus();
        return m_index < int(menus.size()) ? &menus[size_t(m_index)] : nullptr;
    }

    void rebuildIfChanged()
    {
        const DashboardMenuItemParent* current = menu();
        if (current && m_built && *current == *m_built)
            return refreshState();
        // As in a section, the old row is hidden now and deleted later, because its own press
        // handler may have led here.
        if (m_row) {
            m_row->hide();
            m_row->deleteLater();
        }
        m_row = nullptr;
        m_built.reset();
        if (current) {
            m_built = *current;
            build(*current);
        }
        refreshState();
    }

    void build(const DashboardMenuItemParent& menu)
    {
        m_row = new SidebarPressableRow(this);
        m_row->setObjectName(QStringLiteral("menuListBottom_") + menu.id);
        auto* row = new QHBoxLayout(m_row);
        row->setContentsMargins(scaledInt(14), scaledInt(10), scaledInt(14), scaledInt(10));
        row->setSpacing(scaledInt(12));
        m_icon = WebSideMenuPalette::sidebarMenuIcon(menu.icon, mainText(), scaledInt(32), m_row);
        row->addWidget(m_icon, 0, Qt::AlignVCenter);
        CustomTextOptions text;
        text.liveStyle = [] { return TextStyle{mainText(), 600, scaled(15)}; };
        auto* title = new CustomText(menu.title, std::move(text), m_row);
        title->setObjectName(QStringLiteral("menuListBottomTitle"));
        row->addWidget(title, 1, Qt::AlignVCenter);
        Controller* c = m_controller.get();
        const int index = m_index;
        m_row->onEnter = [this, c, index] {
            c->hoveredBottomIndex.set(index);
            refreshState();
        };
        m_row->onLeave = [this, c] {
            c->hoveredBottomIndex.set(-1);
            refreshState();
        };
        // Holds its own copy of the menu, so the press still has it after the controller's list is
        // replaced.
        m_row->onPress = [c, menu] {
            c->handleParentMenuClick(menu);
            unlockAudio();
        };
        layout()->addWidget(m_row);
    }

    void refreshState()
    {
        // Hides the item when its index has gone from the list, before the early return for a
        // missing row.
        setVisible(m_row != nullptr && menu() != nullptr);
        if (!m_row)
            return;
        // The stored index alone is not enough; the pointer must also be on the row, as for the
        // sections.
        const bool hovered = m_controller->hoveredBottomIndex() == m_index && m_row->pointerInside();
        m_row->setInk(hovered ? hoverInk(0.08) : QColor(Qt::transparent));
        setMenuIconColour(m_icon, mainText());
    }

    std::shared_ptr<Controller> m_controller;
    int m_index;
    std::optional<DashboardMenuItemParent> m_built;
    SidebarPressableRow* m_row = nullptr;
    QWidget* m_icon = nullptr;
    fw::SubscriptionBag m_subscriptions;
};

} // namespace menu_list_detail

PrimaryAndSecondaryMenuWidgetForWeb::PrimaryAndSecondaryMenuWidgetForWeb(QWidget* parent)
    : QWidget(parent),
      m_controller(primarySecondaryMenusWebController())
{
    using namespace menu_list_detail;
    setObjectName(QStringLiteral("primaryAndSecondaryMenuWidgetForWeb"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = transparentScrollArea(QStringLiteral("primary_sidebar_menu_scroll_v2"), this);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(m_scroll);

    // Made without a parent: setWidget below hands it to the scroll area, which then owns it and
    // all rows in it.
    auto* content = new QWidget;
    auto* column = kit::flatLayout<QVBoxLayout>(content, 0);
    column->addSpacing(scaledInt(20));
    // Counted once. A menu added to the controller later gets no row until the list is built anew,
    // while one removed leaves its section hidden.
    const int sections = int(m_controller->topMenus().size());
    for (int i = 0; i < sections; ++i)
        column->addWidget(new MenuListSection(m_controller, i, content));
    column->addWidget(new SidebarBorderLine(QStringLiteral("menuListDivider"), content));
    const int bottoms = int(m_controller->bottomMenus().size());
    // The space of 15 above and below the bottom items is left out when there are none; the
    // divider stands in both cases.
    if (bottoms > 0)
        column->addSpacing(scaledInt(15));
    for (int k = 0; k < bottoms; ++k)
        column->addWidget(new MenuListBottomItem(m_controller, k, content));
    if (bottoms > 0)
        column->addSpacing(scaledInt(15));
    // Takes up the spare height when the rows are shorter than the view, so they stay together at
    // the top.
    column->addStretch(1);
    m_scroll->setWidget(content);

    // The list starts at the saved offset (from above 0 only); until then nothing is written back.
    m_initialOffset = m_controller->scrollPosition > 0 ? m_controller->scrollPosition : 0;
    // The bar also reports changes while the content is still being laid out;
    // persistListScrollOffset ignores those until the saved offset has been applied.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int) { persistListScrollOffset(); });
}

// Saves the last position while m_scroll still exists, since child widgets are deleted after this
// body has run. A list destroyed before its offset was applied leaves the saved value as it was.
PrimaryAndSecondaryMenuWidgetForWeb::~PrimaryAndSecondaryMenuWidgetForWeb()
{
    using namespace menu_list_detail;
    persistListScrollOffset();
}

void PrimaryAndSecondaryMenuWidgetForWeb::showEvent(QShowEvent* event)
{
    using namespace menu_list_detail;
    QWidget::showEvent(event);
    if (m_offsetApplied)
        return;
    // After this frame the content has its height, so the offset lands inside the range.
    fw::afterFrame(this, [this] {
        // Several shows may happen before the first frame and each queues this step; the first to
        // run applies the offset and the rest stop here.
        if (m_offsetApplied)
            return;
        m_scroll->widget()->adjustSize();
        // The bar clamps the value to its range: a saved 480 in a list that now scrolls to 300 at
        // most lands on 300.
        m_scroll->verticalScrollBar()->setValue(static_cast<int>(std::lround(m_initialOffset)));
        // Set after setValue, so the change it reports is not yet written back. The explicit call
        // below then stores the value the bar accepted, also when setValue changed nothing and so
        // reported nothing.
        m_offsetApplied = true;
        persistListScrollOffset();
    });
}

void PrimaryAndSecondaryMenuWidgetForWeb::persistListScrollOffset()
{
    using namespace menu_list_detail;
    if (!m_offsetApplied)
        return;
    m_controller->scrollPosition = m_scroll->verticalScrollBar()->value();
}
