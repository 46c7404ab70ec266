/*
 * Builds the desktop order board as a split view, with the listing pane on one side and the opened
 * order on the other. User input goes to OrderWorkflowWebController, and the view redraws only
 * when the controller's observable values change, so no widget here keeps board state of its own.
 * Those changes lead to three redraws: the status column with the channel switch, the listing, and
 * the detail pane. Each redraw reads the controller afresh. The panes have to exist before the
 * subscriptions are made, because the callbacks use their widgets without checking them.
 */
#include "app/modules/online_order/web/views/order_workflow_web_view.h"

#include "app/core/constants/app_enums.h"
#include "app/core/notifications/order_workflow_realtime_listeners.h"
#include "app/core/utils/app_utils.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/controls/scrollable_tab_bar.h"
#include "app/custom_widgets/empty_states/no_record_body.h"
#include "app/custom_widgets/layout/scrolled_column.h"
#include "app/custom_widgets/layout/web_split_panel_layout.h"
#include "app/custom_widgets/pickers/custom_search_field.h"
#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/visuals/notification_badge.h"
#include "app/modules/online_order/shared/views/board_text.h"
#include "app/modules/online_order/shared/widgets/order_workflow_pagination_bar.h"
#include "app/modules/online_order/web/controllers/order_workflow_web_controller.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "app/modules/online_order/web/widgets/order_workflow_options_dialog.h"
#include "app/modules/online_order/web/widgets/order_workflow_orders_table.h"
#include "app/modules/order_detail/order_detail_feature.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/theme_state.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/route_context.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

// The board's two searches look alike: "Search..." over a field of the controller's.
kit::CustomSearchField* boardSearch(const QString& name, fw::FormField* text, std::function<void(const QString&)> onChanged,
                                    QWidget* parent)
{
    // The field edits the controller's own FormField through the pointer, so typed text and a
    // search changed by the controller are one and the same value. The controller therefore has to
    // outlive the widget, which the view ensures by holding it.
    kit::SearchFieldOptions options;
    options.name = name;
    options.hintText = QStringLiteral("Search...");
    options.onChanged = std::move(onChanged);
    return new kit::CustomSearchField(text, std::move(options), parent);
}

// Gives the colour as "#rrggbb", dropping any alpha. The text is fixed into a style sheet when a
// widget is made, so a later theme change reaches only widgets that are built again.
QString boardPrimaryCss()
{
    return AppColors::primary().name(QColor::HexRgb);
}

// A status tile or an option row: the label, and the unread badge at its end.
QPushButton* boardTabButton(const QString& objectName, const QString& text, int unread, bool selected, QWidget* parent)
{
    // The button has no text of its own, because a QPushButton does not wrap its caption; a child
    // label carries the text instead.
    auto* button = new QPushButton(parent);
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    button->setCheckable(false);
    button->setMinimumHeight(order_board::scaled(40));
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(order_board::scaled(12), order_board::scaled(6), order_board::scaled(6), order_board::scaled(6));
    auto* label = order_board::label(text, 14, selected ? 600 : 500, button);
    label->setObjectName(objectName + QStringLiteral("Label"));
    // Wrapping is what makes the second line possible, and the minimum height below is worked out
    // for it. With a line spacing of 18 at scale 1 it is max(40, 2 * 18 + 12 + 2) = 50, where 12
    // is the top and bottom margin of 6 each and 2 is the border of 1 px on both edges.
    label->setWordWrap(true);
    // The label covers most of the button, so without this it would take the presses meant for the
    // button. The badge below is treated the same way.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A status's name and count take two lines in the narrow status column ("Assigned to
    // Preparation (0)"): every tile has room for both, so none is cut and the tiles line up.
    button->setMinimumHeight(
        std::max(order_board::scaled(40), 2 * label->fontMetrics().lineSpacing() + order_board::scaled(12) + 2));
    if (selected)
        label->setStyleSheet(QStringLiteral("color: white;"));
    row->addWidget(label, 1);
    // Zero and negative counts both leave the badge out, and the label then has the whole row.
    if (unread >= 1) {
        auto* badge = customNotificationIcon(unread, button);
        badge->setObjectName(objectName + QStringLiteral("Badge"));
        badge->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(badge, 0, Qt::AlignVCenter);
    }
    const QString primary = boardPrimaryCss();
    // An alpha of 140 out of 255 makes the selected border about 55 % opaque. The chained arg()
    // calls fill %1 to %4 in order, which works because neither the hex colour nor the numbers
    // contain a percent sign.
    button->setStyleSheet(selected ? QStringLiteral("QPushButton { background: %1; border: 1px solid rgba(%2,%3,%4,140);"
                                                    " border-radius: 10px; text-align: left; }")
                                         .arg(primary)
                                         .arg(AppColors::primary().red())
                                         .arg(AppColors::primary().green())
                                         .arg(AppColors::primary().blue())
                                   : QStringLiteral("QPushButton { background: palette(base); border: 1px solid palette(mid);"
                                                    " border-radius: 10px; text-align: left; }"
                                                    " QPushButton:hover { border-color: %1; }")
                                         .arg(primary));
    return button;
}

} // namespace

// Builds both panes, subscribes to everything they show, then draws the first state. An empty
// panel factory is allowed and leads to the plain summary.
OrderWorkflowWebView::OrderWorkflowWebView(std::shared_ptr<OrderWorkflowWebController> controller, PanelFactory panels,
                                           QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("orderWorkflowWebView"), parent),
      m_panels(std::move(panels))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    WebSplitPanelOptions options;
    options.primaryFlex = 9;
    options.secondaryFlex = 4;
    options.backLabel = QStringLiteral("Order Details");
    options.stepMode = WebSplitPanelStepMode::selectionDriven;
    // The controller may already have an order open when the view is made, so the split starts
    // from its present title rather than from no selection.
    options.hasSelection = !m_controller->selectedOrderTitle.value().isEmpty();
    options.onBack = [c = m_controller.get()] { c->dismissRightPanelForNarrowLayout(); };
    // The two builders are arguments of one call and run in an unspecified order, so neither may
    // use a widget that the other creates.
    m_split = new WebSplitPanelLayout(buildListPane(), buildDetailPane(), options, this);
    layout->addWidget(m_split);

    auto* c = m_controller.get();
    // Whatever affects the tiles goes through this one request instead of calling
    // rebuildStatusList() directly. The rebuild removes every tile, and a change can be set off by
    // a tile's own click.
    const auto queueStatus = [this] { m_statusRebuild.request(); };
    // Loading decides between placeholders and tiles, between table and empty view, and whether
    // the pager shows. It does not change the rows, hence false.
    m_bindings += c->isLoading.subscribe([this, queueStatus](const bool&) {
        queueStatus();
        refreshListing(false);
    });
    // The channel picks which statuses are listed as well as the selected tab of the channel
    // switch, and rebuildStatusList() redraws both.
    m_bindings += c->selectedOrderType.subscribe([queueStatus](const QString&) { queueStatus(); });
    // The tiles take the theme's colours when they are made: a new theme makes them again.
    m_bindings += ThemeState::instance().mode().subscribe([queueStatus](const ThemeMode&) { queueStatus(); });
    m_bindings += c->visibleOfflineStatusTabs.subscribe([queueStatus](const auto&) { queueStatus(); });
    m_bindings += c->visibleOnlineStatusTabs.subscribe([queueStatus](const auto&) { queueStatus(); });
    // Unread changes alter badges and row highlights but not which orders are listed, so the
    // source only asks again about highlights and keeps its rows.
    m_bindings += c->unreadRevision.subscribe([this, queueStatus](const int&) {
        queueStatus();
        m_source->refreshHighlights();
    });
    m_bindings += OrderWorkflowRealtimeListeners::instance()->revision().subscribe([this, queueStatus](const quint64&) {
        queueStatus();
        m_source->refreshHighlights();
    });
    // The table's rows follow the page shown, which is sliced again after every new listing.
    m_bindings += c->workflowFilteredViewItems.subscribe([this, queueStatus](const auto&) {
        queueStatus();
        refreshListing(false);
    });
    // This is the only subscription that replaces the table's rows; the others pass false, so a
    // change of loading state or filter alone does not set them again.
    m_bindings += c->workflowListingPagedViewItems.subscribe([this](const auto&) { refreshListing(true); });
    // The title doubles as the sign that an order is open: an empty one clears the split's
    // selection and brings the placeholder back.
    m_bindings += c->selectedOrderTitle.subscribe([this](const QString& title) {
        m_split->setHasSelection(!title.isEmpty());
        refreshDetail();
    });
    // Reloading the order already open can leave its title as it was, so the revision is watched
    // as well as the title.
    m_bindings += c->openedOrderRevision.subscribe([this](const int&) { refreshDetail(); });
    // refreshDetail() does not hand the order to the panel while it is loading, so the end of the
    // load has to lead back there.
    m_bindings += c->isPanelLoading.subscribe([this](const bool&) { refreshDetail(); });
    // The options button shows while at least one channel has its top tabs on. Each of these two
    // handlers takes its own flag from the argument and the other from the controller; with the
    // till's tabs off and the online ones on, for example, the button stays.
    m_bindings += c->showOfflineTopTabs.subscribe(
        [this](const bool& shown) { m_optionsButton->setVisible(shown || m_controller->showOnlineTopTabs.value()); });
    m_bindings += c->showOnlineTopTabs.subscribe(
        [this](const bool& shown) { m_optionsButton->setVisible(shown || m_controller->showOfflineTopTabs.value()); });
    m_controller->attachView(this);
    // The first state is drawn directly, since the controller may already hold a listing and an
    // open order and no change need follow to trigger a redraw.
    rebuildStatusList();
    refreshListing(true);
    refreshDetail();
}

OrderWorkflowWebView::~OrderWorkflowWebView() = default;

// The view is returned without a parent, so the caller has to place it in a widget tree or delete
// it.
QWidget* OrderWorkflowWebView::page(const fw::RouteContext& ctx, PanelFactory panels)
{
    return new OrderWorkflowWebView(ctx.find<OrderWorkflowWebController>(), std::move(panels));
}

// Creates the options button, channel row, status column, table, listing stack and pager that the
// redraw methods use later. The channel row and status column are left empty here and filled by
// rebuildStatusList().
QWidget* OrderWorkflowWebView::buildListPane()
{
    auto* pane = new QWidget(this);
    pane->setObjectName(QStringLiteral("orderWorkflowListPane"));
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(order_board::scaled(16), order_board::scaled(12), order_board::scaled(12), order_board::scaled(8));
    column->setSpacing(order_board::scaled(10));

    auto* bar = new QHBoxLayout;
    bar->addWidget(order_board::label(QStringLiteral("Orders"), 20, 700, pane), 1);
    auto* refresh = new QPushButton(QStringLiteral("\u21bb  Refresh"), pane);
    refresh->setObjectName(QStringLiteral("orderWorkflowRefresh"));
    refresh->setCursor(Qt::PointingHandCursor);
    // The lambda holds the controller by shared_ptr, while most callbacks here use a plain pointer
    // and rely on the view to keep it alive.
    QObject::connect(refresh, &QPushButton::clicked, this,
                     [c = m_controller] { fw::spawn(c->fetchCompanies(false), QStringLiteral("orderWorkflowWeb.refresh")); });
    bar->addWidget(refresh);
    auto* options = new QPushButton(QStringLiteral("\u22ee  Options"), pane);
    options->setObjectName(QStringLiteral("orderWorkflowOptions"));
    options->setCursor(Qt::PointingHandCursor);
    options->setStyleSheet(QStringLiteral("QPushButton { color: %1; font-weight: 600; }").arg(boardPrimaryCss()));
    QObject::connect(options, &QPushButton::clicked, this, [this] { openOptions(); });
    // This applies the same either-channel rule as the two subscriptions in the constructor, which
    // handle later changes.
    options->setVisible(m_controller->showOfflineTopTabs.value() || m_controller->showOnlineTopTabs.value());
    m_optionsButton = options;
    bar->addWidget(options);
    column->addLayout(bar);
    // The channel switch, "POS Orders" and "Online Orders", each with its unread badge.
    m_channelRow = new QVBoxLayout;
    m_channelRow->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_channelRow);

    auto* body = new QHBoxLayout;
    body->setSpacing(order_board::scaled(12));
    auto* side = new QWidget(pane);
    side->setObjectName(QStringLiteral("orderWorkflowStatusPanel"));
    // The width is fixed so that extra room goes to the table; long status names wrap inside their
    // tiles instead of widening the column.
    side->setFixedWidth(order_board::scaled(200));
    auto* sideColumn = new QVBoxLayout(side);
    sideColumn->setContentsMargins(0, 0, 0, 0);
    sideColumn->setSpacing(order_board::scaled(11));
    auto* statusField = boardSearch(QStringLiteral("statusSearch"), &m_controller->statusSearchTextController,
                                    [c = m_controller.get()](const QString& text) { c->filterStatusTabList(text); }, side);
    sideColumn->addWidget(statusField);
    // The call sets m_statusList to the column inside the scroll area. That column's parent widget
    // later becomes the parent of each tile.
    QScrollArea* scroll = kit::scrolledColumn(side, {}, order_board::scaled(6), m_statusList);
    scroll->setObjectName(QStringLiteral("orderWorkflowStatusScroll"));
    sideColumn->addWidget(scroll, 1);
    body->addWidget(side);

    auto* main = new QVBoxLayout;
    main->setSpacing(order_board::scaled(6));
    auto* orderField = boardSearch(QStringLiteral("orderSearch"), &m_controller->searchTextController,
                                   [c = m_controller.get()](const QString& text) { c->filterList(text); }, pane);
    m_bindings += m_controller->isLoading.subscribe([statusField, orderField](const bool& loading) {
        statusField->setLoading(loading);
        orderField->setLoading(loading);
    });
    // The present value is applied as well, so a board made in the middle of a load starts with
    // both fields in their loading state.
    statusField->setLoading(m_controller->isLoading.value());
    orderField->setLoading(m_controller->isLoading.value());
    main->addWidget(orderField);

    // The source holds no unread state of its own; it asks the controller about a row through this
    // callback. That is why refreshHighlights() is enough after an unread change.
    m_source = new OrderWorkflowOrdersDataGridSource(
        [c = m_controller.get()](const WorkflowViewOrder& row) { return c->shouldHighlightListingOrder(row); }, this);
    grid::DataTableAreaOptions table;
    table.columns = OrderWorkflowOrdersDataGridSource::columns();
    // These are starting widths, worked out for a table 800 wide; widthsFor below computes them
    // again for the width that is really available.
    table.widths = OrderWorkflowOrdersDataGridSource::columnWidths(800, customSizeScaler(1));
    // The widths follow the room the table has, each column its share or its design width.
    table.widthsFor = [](qreal available) {
        return OrderWorkflowOrdersDataGridSource::columnWidths(available, customSizeScaler(1));
    };
    table.skeletonRows = 12;
    table.outerPadding = grid::listingTableOuterPadding();
    table.showVerticalScrollbar = true;
    // A tap that matches no order gives a null row and is ignored. onClick() takes the order by
    // value, so its load keeps its own copy even if the table's rows are replaced meanwhile.
    const auto tapped = [this](const grid::DataGridCellTapDetails& details) {
        if (const WorkflowViewOrder* row = m_source->rowForTap(details.rowColumnIndex.rowIndex))
            fw::spawn(m_controller->onClick(*row), QStringLiteral("orderWorkflowWeb.open"));
    };
    table.onCellTap = tapped;
    // A long press opens the order just as a tap does.
    table.onCellLongPress = tapped;
    m_table = new grid::DataTableArea(m_source, m_controller->isLoading, table, pane);
    m_table->setObjectName(QStringLiteral("orderWorkflowTable"));
    auto* empty = new CustomNoRecord(CustomNoRecord::defaultTitle(), CustomNoRecord::defaultSubtitle(), pane);
    empty->setObjectName(QStringLiteral("orderWorkflowEmpty"));
    // The order of the pages matters: refreshListing() selects 0 for the table and 1 for the empty
    // view.
    m_listingStack = new QStackedWidget(pane);
    m_listingStack->addWidget(m_table);
    m_listingStack->addWidget(empty);
    main->addWidget(m_listingStack, 1);
    m_pager = new OrderWorkflowPaginationBar(*m_controller, false, pane);
    main->addWidget(m_pager);
    body->addLayout(main, 1);
    column->addLayout(body, 1);
    return pane;
}

// Builds a stack with exactly two pages: the placeholder at 0, and at 1 either the hosted panel or
// the summary. refreshDetail() relies on these positions whichever of the two is in use.
QWidget* OrderWorkflowWebView::buildDetailPane()
{
    m_detailStack = new QStackedWidget(this);
    m_detailStack->setObjectName(QStringLiteral("orderWorkflowDetailPane"));
    auto* placeholder = new CustomNoRecord(QStringLiteral("Order Details"),
                                           QStringLiteral("Please click on any order item to view its detail"), m_detailStack);
    placeholder->setObjectName(QStringLiteral("orderWorkflowDetailPlaceholder"));
    m_detailStack->addWidget(placeholder);
    // Calling an empty std::function would throw, so the factory is tested first. It may also
    // return null, which is why the panel is tested separately below.
    if (m_panels)
        m_panel = m_panels(m_detailStack);
    if (m_panel) {
        // A change may be reported for an order that is no longer the open one. The controller's
        // copy is replaced only when the ids match, so a late change to order 7 cannot overwrite
        // order 9; the listing is refreshed in both cases.
        m_panel->setOnOrderChanged([c = m_controller.get()](const Order& changed) {
            if (c->order.id == changed.id)
                c->order = changed;
            c->refreshOrderListing();
        });
        m_detailStack->addWidget(m_panel->widget());
    } else {
        // Without the detail panel the board shows what it knows of the order.
        m_summary = new QWidget(m_detailStack);
        m_summary->setObjectName(QStringLiteral("orderWorkflowSummary"));
        auto* column = new QVBoxLayout(m_summary);
        column->setContentsMargins(order_board::scaled(16), order_board::scaled(16), order_board::scaled(16),
                                   order_board::scaled(16));
        m_summaryTitle = order_board::label(QString(), 18, 700, m_summary);
        m_summaryTitle->setObjectName(QStringLiteral("orderWorkflowSummaryTitle"));
        m_summaryBody = order_board::label(QString(), 14, 400, m_summary);
        m_summaryBody->setObjectName(QStringLiteral("orderWorkflowSummaryBody"));
        m_summaryBody->setWordWrap(true);
        column->addWidget(m_summaryTitle);
        column->addWidget(m_summaryBody);
        column->addStretch(1);
        m_detailStack->addWidget(m_summary);
    }
    return m_detailStack;
}

// Draws the channel tabs with their present unread badges. If the selected channel matches none of
// the list, the first tab is shown as selected.
void OrderWorkflowWebView::rebuildChannelSwitch()
{
    const auto& channels = OrderWorkflowListingMixin::workflowChannels();
    std::vector<ScrollableTabItem> items;
    int selected = 0;
    for (size_t i = 0; i < channels.size(); ++i) {
        items.push_back(
            {channels[i].second, notificationBadgeIcon(OrderWorkflowListingMixin::workflowChannelUnread(channels[i].first))});
        if (channels[i].first == m_controller->selectedOrderType.value())
            selected = int(i);
    }
    // The same bar takes the new badges and selection, so it keeps its place.
    ScrollableTabBar::showIn(
        m_channelRow, QStringLiteral("orderWorkflowChannels"), std::move(items),
        [c = m_controller.get()](int index) {
            // The bar reports a position, which is turned back into a channel value here. The
            // range check drops an index outside the list, including a negative one.
            const auto& all = OrderWorkflowListingMixin::workflowChannels();
            if (index >= 0 && size_t(index) < all.size())
                c->selectChannel(all[size_t(index)].first);
        },
        selected, Qt::AlignLeft, m_channelRow->parentWidget());
}

// Redraws the channel switch, then empties the status column and fills it with one of four
// results: placeholders while loading, nothing when the channel's status row is off, a message
// when there is no tile to show, or the tiles.
void OrderWorkflowWebView::rebuildStatusList()
{
    // This comes before the early returns below, so the channel badges stay current even while the
    // column shows no tiles.
    rebuildChannelSwitch();
    // Taking position 0 until it gives null empties the layout, stretch included. Widgets go
    // through deleteLater() because one of them may still be handling the click that led here; the
    // layout items can be deleted at once.
    while (QLayoutItem* item = m_statusList->takeAt(0)) {
        if (QWidget* widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    auto* host = m_statusList->parentWidget();
    const auto& c = *m_controller;
    if (c.isLoading.value()) {
        for (int i = 0; i < 15; ++i) {
            auto* shimmer = new QFrame(host);
            shimmer->setObjectName(QStringLiteral("statusShimmer"));
            shimmer->setFixedHeight(order_board::scaled(40));
            shimmer->setStyleSheet(QStringLiteral("background: palette(midlight); border-radius: 10px;"));
            m_statusList->addWidget(shimmer);
        }
        m_statusList->addStretch(1);
        return;
    }
    // Any value other than "ONLINE" is treated as the till's channel.
    const bool online = c.selectedOrderType.value() == QLatin1String("ONLINE");
    if (!(online ? c.showOnlineSecondLevelTabs.value() : c.showOfflineSecondLevelTabs.value()))
        return;
    // This keeps two empty cases apart. A channel without statuses reads "No statuses", while one
    // whose statuses are all hidden by the side search reads "No statuses found".
    const bool anyTabs = online ? !c.onlineSecondLevelTabs.empty() : !c.offlineSecondLevelTabs.empty();
    const std::vector<TabStatus> visible = c.visibleStatusTabs();
    if (!anyTabs || visible.empty()) {
        auto* text =
            order_board::label(anyTabs ? QStringLiteral("No statuses found") : QStringLiteral("No statuses"), 14, 500, host);
        text->setObjectName(QStringLiteral("statusListEmpty"));
        text->setAlignment(Qt::AlignCenter);
        m_statusList->addWidget(text);
        m_statusList->addStretch(1);
        return;
    }
    const std::optional<TabStatus> selected = c.selectedStatusTab();
    std::vector<QString> values;
    values.reserve(visible.size());
    for (const TabStatus& tab : visible)
        values.push_back(tab.value);
    // Every tile's counts from one pass over the loaded orders.
    const auto counts = c.workflowStatusTabCounts(values);
    // The counts are matched to the tabs by position, so the values above have to be collected in
    // the same order as the visible tabs.
    for (size_t i = 0; i < visible.size(); ++i) {
        const TabStatus& tab = visible[i];
        const int unread = counts[i].unread;
        // With 3 orders listed, a status named "Ready" reads "Ready (3)"; with 0 it reads "Ready".
        // The unread count is separate and appears only as the badge.
        const int listed = counts[i].listed;
        // A count only where the status holds orders; an empty status reads as its bare name.
        const QString text = listed >= 1 ? tab.resId + QStringLiteral(" (") + QString::number(listed) + u')' : tab.resId;
        // Selection is matched by value, since the side search changes the positions of the tiles.
        // If the selected status is filtered out, no tile is marked.
        const bool isSelected = selected && selected->value == tab.value;
        auto* tile = boardTabButton(QStringLiteral("statusTile_") + tab.value, text, unread, isSelected, host);
        if (isSelected) {
            // The status shown is no command: its tile takes no press, rather than one that does nothing.
            tile->setEnabled(false);
            tile->setCursor(Qt::ArrowCursor);
        } else {
            // The value is copied into the handler because the list of visible tabs is local and
            // gone by the time of the click.
            QObject::connect(tile, &QPushButton::clicked, this,
                             [c = m_controller.get(), value = tab.value] { c->clickStatusValue(value); });
        }
        m_statusList->addWidget(tile);
    }
    m_statusList->addStretch(1);
}

// Chooses between the table and the empty view and shows or hides the pager. Only with `rows` set
// is the source given the orders of the page again.
void OrderWorkflowWebView::refreshListing(bool rows)
{
    const auto& c = *m_controller;
    if (rows) {
        m_source->updateFromViewOrders(c.workflowListingPagedViewItems.value());
    }
    // The empty view waits for the load to end, so the table stays in front meanwhile with its
    // skeleton rows. The test looks at the whole filtered listing, not at the page shown.
    const bool empty = !c.isLoading.value() && c.workflowFilteredViewItems.empty();
    m_listingStack->setCurrentIndex(empty ? 1 : 0);
    m_pager->setVisible(!c.isLoading.value());
}

// Brings the detail pane in line with the controller. Several subscriptions lead here for a single
// opening, so it reads the whole state each time and does not depend on which one fired first.
void OrderWorkflowWebView::refreshDetail()
{
    const auto& c = *m_controller;
    if (c.selectedOrderTitle.value().isEmpty()) {
        m_detailStack->setCurrentIndex(0);
        return;
    }
    m_detailStack->setCurrentIndex(1);
    if (m_panel) {
        // During a load the panel keeps what it shows, as the controller's order may still be the
        // previous one. The subscription to isPanelLoading calls this again when the load is over.
        if (!c.isPanelLoading.value())
            fw::spawn(
                m_panel->showOrder(
                    c.order, {.enableStatusChange = true, .enablePersonAssignment = true, .showCustomerVerification = true}),
                QStringLiteral("orderWorkflowWeb.panel"));
        return;
    }
    const Order& o = c.order;
    m_summaryTitle->setText(c.selectedOrderTitle.value());
    QStringList lines;
    lines << AppEnums::getStatusConfigByCurrentState(o.currentState).currentState;
    // A missing name still takes its line, so the amount and item count below stay in the same
    // place.
    lines << (o.receiverInfo.name.isEmpty() ? QStringLiteral("----") : o.receiverInfo.name);
    lines << AppUtils::getAmountWithCurrency(QString::number(o.cart.cartGrandTotalAmount));
    // This adds the entries of both lists, not their quantities: 3 products and 1 deal give "4
    // item(s)".
    lines << QString::number(o.cart.productsList.size() + o.cart.dealsList.size()) + QStringLiteral(" item(s)");
    m_summaryBody->setText(lines.join(u'\n'));
}

void OrderWorkflowWebView::openOptions()
{
    // The button is both the anchor and the only way in, and the popup receives the shared
    // controller so that it can hold on to it by itself.
    OrderWorkflowOptionsDialog::showNearAnchor(m_optionsButton, m_controller);
}
