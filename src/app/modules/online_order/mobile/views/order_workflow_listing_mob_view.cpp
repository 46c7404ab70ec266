/*
 * Shows the order board on a phone: tab bars, search, a period filter and a paged list of order
 * cards. The constructor builds the fixed frame with empty slots for the tabs, and rebuildTabBars
 * fills those slots from the controller. The controller's paged items feed m_model, the delegate
 * paints each row with the geometry from order_workflow_card::layout, and refreshListing chooses
 * between loading, empty and list. Taps go back to the controller, whose values then notify the
 * subscriptions that refresh the page. The slots, list stack and pager must exist before those
 * subscriptions run.
 */
#include "app/modules/online_order/mobile/views/order_workflow_listing_mob_view.h"

#include "app/core/constants/app_enums.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/notifications/order_workflow_realtime_listeners.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/business_date_time.h"
#include "app/custom_widgets/controls/filter_dropdown.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/controls/scrollable_tab_bar.h"
#include "app/custom_widgets/controls/shimmer_tab_loader.h"
#include "app/custom_widgets/empty_states/no_record_body.h"
#include "app/custom_widgets/pickers/custom_search_field.h"
#include "app/custom_widgets/visuals/loading_skeletons.h"
#include "app/theme/material_icon.h"
#include "app/custom_widgets/visuals/notification_badge.h"
#include "app/modules/online_order/mobile/controllers/order_workflow_listing_mob_controller.h"
#include "app/modules/online_order/shared/views/board_text.h"
#include "app/modules/online_order/shared/widgets/order_workflow_pagination_bar.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/theme_state.h"
#include "framework/async.h"
#include "framework/route_context.h"
#include "framework/row_delegate.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

// The unread badge as the tab's icon, so the kit's tab bar draws it after the label.
QIcon mobViewBadgeIcon(int unread)
{
    return notificationBadgeIcon(unread);
}

} // namespace

namespace order_workflow_card {

// Works out where a card's texts and status pill go, without painting. For a row 104 high at a
// scale of 1, the card is 94 high, and taking off 16 leaves three lines of 26, starting 8, 34 and
// 60 below the card's top. The pill is measured first because the last text line ends where the
// pill begins.
Layout layout(const WorkflowViewOrder& row, const QRect& rowRect, bool unread)
{
    Layout out;
    // paintRow insets the row by the same 12 and 5 to draw the card's frame. The two have to
    // change together, or the texts drift out of the card.
    const QRectF card = QRectF(rowRect).adjusted(order_board::scaled(12), order_board::scaled(5), -order_board::scaled(12),
                                                 -order_board::scaled(5));
    const int well = order_board::scaled(44);
    // Room for the icon: 12 of margin, the 44 wide well and 12 of gap put the texts 68 from the
    // card's left edge at a scale of 1. paintRow draws the well with the same figures.
    const qreal textLeft = card.left() + order_board::scaled(12) + well + order_board::scaled(12);
    const qreal textRight = card.right() - order_board::scaled(12);
    const qreal lineHeight = (card.height() - order_board::scaled(16)) / 3;
    const auto line = [&](int index, qreal right) {
        return QRectF(textLeft, card.top() + order_board::scaled(8) + lineHeight * index, right - textLeft, lineHeight).toRect();
    };
    // The status pill stands at the right of the last line, so the order number and the time
    // above it have the card's whole width: a long status ("Assigned to Preparing") never cuts
    // the number to "#000…".
    out.pillText = AppEnums::getStatusConfigByCurrentState(row.status).currentState;
    out.pillFont = order_board::font(12, 500);
    const QFontMetrics pillMetrics(out.pillFont);
    // Two side margins of 14, the dot of 8, a gap of 6 and the text: a status 60 wide gives 28 + 8
    // + 6 + 60 = 102 at a scale of 1. The painting code starts the text 28 from the left, which
    // leaves 14 on the right.
    const qreal pillWidth = order_board::scaled(14) * 2 + order_board::scaled(8) + order_board::scaled(6)
        + pillMetrics.horizontalAdvance(out.pillText);
    const qreal pillHeight = pillMetrics.height() + order_board::scaled(12);
    const QRectF last = line(2, textRight);
    // Anchored to the right text edge and centred on the last line, so a longer status grows to
    // the left.
    out.pill = QRectF(textRight - pillWidth, last.center().y() - pillHeight / 2, pillWidth, pillHeight);
    // Only "IN_STORE" orders are labelled with a table number; every other delivery type gets
    // "Reference:".
    const QString label =
        row.deliveryType == QLatin1String("IN_STORE") ? TranslationKeys::textTableNo() : QStringLiteral("Reference:");
    // Three lines in a fixed order, which paintRow matches to its pens by position. An invalid
    // time gives an empty text rather than dropping the line, so the table or reference stays
    // third. The last line stops 8 before the pill.
    out.lines = {
        {line(0, textRight), unread ? order_board::font(15, 500) : order_board::font(16, 600),
         TranslationKeys::textOrderNo() + QStringLiteral("  ") + AppUtils::formatOrderNumberWithHash(row.orderNo)},
        {line(1, textRight), order_board::font(13, 400),
         row.time.isValid() ? BusinessDateTime::formatDateTime(row.time, QStringLiteral("dd MMM yyyy, hh:mm aa")) : QString()},
        {line(2, out.pill.left() - order_board::scaled(8)), order_board::font(13, 400),
         label + QLatin1Char(' ') + row.listingTableOrReference()},
    };
    return out;
}

} // namespace order_workflow_card

namespace {

// One order card: the order icon in its well, the number, the time, the table or reference, and
// the status pill at the right of the last line. An order with an unread notification has its number in the dark
// primary colour.
class OrderWorkflowMobCardDelegate final : public fw::RowDelegate<WorkflowViewOrder> {
public:
    // The predicate is asked during painting, not stored per row, so a repaint is enough to show a
    // changed unread state. It may be empty, and each row then counts as read.
    explicit OrderWorkflowMobCardDelegate(std::function<bool(const WorkflowViewOrder&)> unread)
        : fw::RowDelegate<WorkflowViewOrder>(order_board::scaled(104)),
          m_unread(std::move(unread))
    {}

protected:
    void paintRow(QPainter* p, const QStyleOptionViewItem& option, const WorkflowViewOrder& row) const override
    {
        // The view paints its rows with one painter, so the pens, brushes, fonts and antialiasing
        // changed here are put back by restore() at the end.
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        // Colours are looked up on each paint, so a new theme needs only a repaint of the list and
        // no new delegate.
        const QPalette& palette = QApplication::palette();
        const QRectF card =
            QRectF(option.rect)
                .adjusted(order_board::scaled(12), order_board::scaled(5), -order_board::scaled(12), -order_board::scaled(5));
        p->setPen(QPen(palette.color(QPalette::Mid), 1));
        p->setBrush(palette.color(QPalette::Base));
        p->drawRoundedRect(card, order_board::scaled(12), order_board::scaled(12));

        const int well = order_board::scaled(44);
        // Centred in the card's height and placed 12 from its left edge, inside the space the
        // layout keeps free of text.
        const QRectF wellRect(card.left() + order_board::scaled(12), card.center().y() - well / 2.0, well, well);
        QColor tint = AppColors::primary();
        tint.setAlphaF(0.12);
        p->setPen(Qt::NoPen);
        p->setBrush(tint);
        p->drawRoundedRect(wellRect, order_board::scaled(6), order_board::scaled(6));
        // Insets of 11 on each side of the 44 wide well leave 22, the size asked of the icon, so
        // it is not stretched. The device's pixel ratio is passed along to keep it sharp on dense
        // screens.
        p->drawPixmap(
            wellRect
                .adjusted(order_board::scaled(11), order_board::scaled(11), -order_board::scaled(11), -order_board::scaled(11))
                .toRect(),
            materialicons::pixmap(MaterialIcon::receiptLong, order_board::scaled(22), AppColors::primary(),
                                  p->device() ? p->device()->devicePixelRatioF() : 1.0));

        // The unread state goes into the layout because it changes the font of the order number;
        // its colour is chosen separately below.
        const order_workflow_card::Layout layout = order_workflow_card::layout(row, option.rect, m_unread && m_unread(row));
        const StatusConfig config = AppEnums::getStatusConfigByCurrentState(row.status);
        const auto colours = resolveStatusPillColors(config.stateBackgroundColor, config.stateTextColor, config.stateDotColor);
        const int dot = order_board::scaled(8);
        const QRectF pill = layout.pill;
        const qreal pillHeight = pill.height();
        // The outline is the text colour at an alpha of 56 out of 255, about 22 percent, so it
        // stays fainter than the text.
        p->setPen(QPen(QColor(colours.foreground.red(), colours.foreground.green(), colours.foreground.blue(), 56), 1));
        p->setBrush(colours.background);
        // A corner radius of half the height gives fully round ends.
        p->drawRoundedRect(pill, pillHeight / 2, pillHeight / 2);
        p->setPen(Qt::NoPen);
        p->setBrush(colours.dot);
        p->drawEllipse(QRectF(pill.left() + order_board::scaled(14), pill.center().y() - dot / 2.0, dot, dot));
        p->setFont(layout.pillFont);
        // The pen has to be set again: it was switched off for the dot, and text drawn without a
        // pen does not appear.
        p->setPen(colours.foreground);
        p->drawText(pill.adjusted(order_board::scaled(14) + dot + order_board::scaled(6), 0, 0, 0),
                    Qt::AlignLeft | Qt::AlignVCenter, layout.pillText);

        const bool unread = m_unread && m_unread(row);
        // One pen for each line of the layout, in the same order: number, time, table or
        // reference. A line added to the layout needs its colour here, since the loop below runs
        // over the lines and indexes this array.
        const QColor pens[] = {unread ? AppColors::primaryDark() : palette.color(QPalette::Text),
                               palette.color(QPalette::PlaceholderText), palette.color(QPalette::Text)};
        for (size_t i = 0; i < layout.lines.size(); ++i) {
            p->setFont(layout.lines[i].font);
            p->setPen(pens[i]);
            drawElided(p, layout.lines[i].box, layout.lines[i].text);
        }
        p->restore();
    }

private:
    std::function<bool(const WorkflowViewOrder&)> m_unread;
};

} // namespace

// Builds the frame first, then subscribes, attaches to the controller, and finally fills the tab
// bars and the list area for the first time. That last step gives the page its state even if no
// value changes after the subscriptions are made.
OrderWorkflowListingMobView::OrderWorkflowListingMobView(std::shared_ptr<OrderWorkflowListingMobController> controller,
                                                         QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("orderWorkflowMobView"), parent)
{
    auto* c = m_controller.get();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(order_board::scaled(8));

    CustomAppBarOptions barOptions;
    // The gear alone, named on hover: with the words the bar's title "Orders" could not read whole
    // beside the period at phone width.
    auto* settings = new QPushButton(QStringLiteral("\u2699"));
    settings->setObjectName(QStringLiteral("tabsSettingAction"));
    settings->setToolTip(QStringLiteral("Tabs Setting"));
    settings->setAccessibleName(QStringLiteral("Tabs Setting"));
    settings->setCursor(Qt::PointingHandCursor);
    settings->setFlat(true);
    settings->setStyleSheet(QStringLiteral("QPushButton { color: %1; font-weight: 600; font-size: %2px; }")
                                .arg(AppColors::primary().name())
                                .arg(order_board::scaled(20)));
    QObject::connect(settings, &QPushButton::clicked, this, [held = m_controller] {
        fw::spawnHeld(held, &OrderWorkflowListingMobController::navigateToTabSettings, QStringLiteral("orderWorkflowMob.tabs"));
    });
    m_tabsSetting = settings;
    barOptions.actions.push_back(settings);
    kit::FilterDropdownOptions periods;
    for (const auto& [key, label] : OrderWorkflowListingMobController::workflowDateFilterOptions())
        periods.options.push_back({key, label, std::nullopt});
    // The dropdown starts on the controller's period, and the selectedDateFilter subscription
    // below keeps it there when the period is changed elsewhere.
    periods.selectedKey = c->selectedDateFilter.value();
    periods.onChanged = [c](const QString& key) { c->onDateFilterSelected(key); };
    periods.width = 150;
    auto* period = new kit::ProfessionalFilterDropdown(std::move(periods));
    period->setObjectName(QStringLiteral("periodDropdown"));
    barOptions.actions.push_back(period);
    auto* appBar = new CustomAppBarCustom([c] { fw::spawn(c->handleBackClicked(), QStringLiteral("orderWorkflowMob.back")); },
                                          QStringLiteral("Orders"), std::move(barOptions), this);
    appBar->setObjectName(QStringLiteral("orderWorkflowMobAppBar"));
    // Waits until the app bar has been built with the button. Calling setVisible(true) on a widget
    // that still has no parent would open it as a window of its own.
    settings->setVisible(c->isAdminLevelUser.value());
    column->addWidget(appBar);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(0, 0, 0, order_board::scaled(8));
    body->setSpacing(order_board::scaled(8));
    // The three bar layouts are lasting slots. Bars can come and go inside them without moving the
    // search field, which stays between the first two and the third.
    m_channelBar = new QVBoxLayout;
    body->addLayout(m_channelBar);
    m_topBar = new QVBoxLayout;
    body->addLayout(m_topBar);
    kit::SearchFieldOptions search;
    search.name = QStringLiteral("orderSearch");
    search.hintText = TranslationKeys::textSearch();
    // The text argument is not needed: the field works on the controller's searchTextController,
    // which it is given by pointer.
    search.onChanged = [c](const QString&) { c->filterList(); };
    search.isLoading = c->isLoading.value();
    auto* searchField = new kit::CustomSearchField(&c->searchTextController, search, this);
    auto* searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(order_board::scaled(12), 0, order_board::scaled(12), 0);
    searchRow->addWidget(searchField);
    body->addLayout(searchRow);
    m_secondBar = new QVBoxLayout;
    body->addLayout(m_secondBar);

    m_listStack = new QStackedWidget(this);
    m_listStack->setObjectName(QStringLiteral("orderWorkflowMobList"));
    // refreshListing picks the pages of this stack by number, so the order of adding counts: 0 is
    // the loading skeleton, 1 the empty notice and 2 the list.
    m_listStack->addWidget(new ShimmerCustomOrderWidget1(ShimmerCustomOrderWidget1::Variant::workflowBoardMobile, m_listStack));
    auto* empty = new CustomNoRecord(CustomNoRecord::defaultTitle(), CustomNoRecord::defaultSubtitle(), m_listStack);
    empty->setObjectName(QStringLiteral("orderWorkflowMobEmpty"));
    m_listStack->addWidget(empty);
    m_list = new QListView(m_listStack);
    m_list->setObjectName(QStringLiteral("orderWorkflowMobCards"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    m_model = std::make_unique<fw::ListModel<WorkflowViewOrder>>(
        [](const WorkflowViewOrder& row) { return AppUtils::formatOrderNumberWithHash(row.orderNo); });
    // Rows are told apart by id, while the text given above is the formatted order number.
    m_model->follow(c->workflowListingPagedViewItems, [](const WorkflowViewOrder& row) { return row.id; });
    auto delegate = std::make_unique<OrderWorkflowMobCardDelegate>(
        [c](const WorkflowViewOrder& row) { return c->hasUnreadNotification(row); });
    fw::setUpRowView(m_list, m_model.get(), delegate.get());
    // Set once more after setUpRowView, so that a tap opens an order without leaving a selected
    // row, whatever mode that call leaves behind.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    // A Qt item view does not own its model or its delegate, so both are kept in members here.
    m_delegate = std::move(delegate);
    QObject::connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) {
        // The row is looked up at the click and may be null if the list has changed by then; in
        // that case nothing opens.
        if (const WorkflowViewOrder* row = m_model->rowAt(index.row()))
            fw::spawn(m_controller->onClick(*row), QStringLiteral("orderWorkflowMob.open"));
    });
    m_listStack->addWidget(m_list);
    body->addWidget(m_listStack, 1);
    m_pager = new OrderWorkflowPaginationBar(*c, false, this);
    m_pager->setObjectName(QStringLiteral("orderWorkflowMobPager"));
    body->addWidget(m_pager);
    column->addLayout(body, 1);

    // Loading touches three places: the search field's indicator, the tab bars, which give way to
    // placeholders, and the list area with its pager.
    m_bindings += c->isLoading.subscribe([this, searchField](const bool& loading) {
        searchField->setLoading(loading);
        m_rebuild.request();
        refreshListing();
    });
    m_bindings += c->viewRevision.subscribe([this](const int&) { m_rebuild.request(); });
    m_bindings += c->isAdminLevelUser.subscribe([settings](const bool& admin) { settings->setVisible(admin); });
    m_bindings += c->selectedDateFilter.subscribe([period](const QString& key) { period->setSelectedKey(key); });
    // The model follows the items by itself; this subscription only decides whether the list or
    // the empty notice is in front.
    m_bindings += c->workflowListingPagedViewItems.subscribe([this](const auto&) { refreshListing(); });
    // update() merely schedules a repaint of the viewport, so the cards read the palette when they
    // are painted, not at the moment the mode changes.
    m_bindings += ThemeState::instance().mode().subscribe([this](const ThemeMode&) {
        m_rebuild.request();
        m_list->viewport()->update();
    });
    // Card highlights and tab badges follow the unread notifications.
    m_bindings += OrderWorkflowRealtimeListeners::instance()->revision().subscribe([this](const quint64&) {
        m_rebuild.request();
        m_list->viewport()->update();
    });
    m_controller->attachView(this);
    rebuildTabBars();
    refreshListing();
}

OrderWorkflowListingMobView::~OrderWorkflowListingMobView() = default;

// Takes the controller from the route context and returns a page without a parent, so the caller
// has to give it an owner.
QWidget* OrderWorkflowListingMobView::page(const fw::RouteContext& ctx)
{
    return new OrderWorkflowListingMobView(ctx.find<OrderWorkflowListingMobController>());
}

// Fills the three tab slots from the controller's current state. The channel bar is always shown,
// while the two below it depend on the selected channel, their visibility flags and whether a load
// is running.
void OrderWorkflowListingMobView::rebuildTabBars()
{
    auto* c = m_controller.get();
    // A bar that stays is given its new tabs, so it keeps where its strip is scrolled to.
    // The channel switch, "POS Orders" and "Online Orders", each with its unread badge.
    {
        const auto& channels = OrderWorkflowListingMixin::workflowChannels();
        std::vector<ScrollableTabItem> items;
        for (const auto& [channel, label] : channels)
            items.push_back({label, mobViewBadgeIcon(OrderWorkflowListingMixin::workflowChannelUnread(channel))});
        ScrollableTabBar::showIn(
            m_channelBar, QStringLiteral("orderChannelTabs"), std::move(items),
            [c](int index) {
                const auto& all = OrderWorkflowListingMixin::workflowChannels();
                // An index outside the list is ignored. The test for a negative value comes first
                // because -1 cast to size_t would become a huge number.
                if (index >= 0 && size_t(index) < all.size())
                    c->selectChannel(all[size_t(index)].first);
            },
            c->channelIndex(), Qt::AlignLeft, this);
    }
    // Each channel has its own pair of visibility flags, and only the selected channel's pair
    // counts. With online selected, a true showOfflineTopTabs has no effect.
    const bool online = c->selectedOrderType.value() == OrderChannel::online;
    const bool showTop = online ? c->showOnlineTopTabs.value() : c->showOfflineTopTabs.value();
    const bool showSecond = online ? c->showOnlineSecondLevelTabs.value() : c->showOfflineSecondLevelTabs.value();
    // Gives a slot one of three contents: nothing when its bar is hidden, a placeholder while
    // loading, or the tabs. Hidden is tested first, so a bar that will not appear shows no
    // placeholder either.
    const auto place = [&](QVBoxLayout* into, bool shown, const QString& name, const std::vector<TabStatus>& tabs, int selected,
                           bool top) {
        if (!shown) {
            ScrollableTabBar::clearSlot(into);
            return;
        }
        if (c->isLoading.value()) {
            // Cleared first because this can run several times during one load; otherwise each run
            // would add another placeholder below the last.
            ScrollableTabBar::clearSlot(into);
            QWidget* loader = buildShimmerTabLoader(6, this);
            loader->setObjectName(name + QStringLiteral("Loading"));
            into->addWidget(loader);
            return;
        }
        std::vector<ScrollableTabItem> items;
        for (const TabStatus& tab : tabs)
            items.push_back({top ? c->topTabText(tab) : c->secondLevelTabText(tab),
                             mobViewBadgeIcon(top ? c->topTabUnread(tab) : c->secondLevelTabUnread(tab))});
        ScrollableTabBar::showIn(
            into, name, std::move(items),
            [c, top](int index) {
                if (top)
                    c->tapTopAt(index);
                else
                    c->tapSecondLevelAt(index);
            },
            selected, Qt::AlignLeft, this);
    };
    // The last argument has to match the bar: true reads texts, badges and taps from the top
    // level, false from the second level.
    place(m_topBar, showTop, QStringLiteral("orderKindTabs"), c->topTabs(), c->topTabIndex(), true);
    place(m_secondBar, showSecond, QStringLiteral("orderStatusTabs"), c->secondLevelTabs(), c->secondLevelTabIndex(), false);
    // The cards' unread colours are worked out while painting, so the list is repainted along with
    // the tab badges.
    m_list->viewport()->update();
}

// Chooses the page of the list stack and shows or hides the pager; it can be called at any time
// after the constructor has made both.
void OrderWorkflowListingMobView::refreshListing()
{
    const bool loading = m_controller->isLoading.value();
    // Loading is tested before emptiness, so a list that is empty only because its orders are
    // still on the way shows the skeleton, not the empty notice.
    m_listStack->setCurrentIndex(loading ? 0 : (m_controller->workflowListingPagedViewItems.empty() ? 1 : 2));
    // The pager depends on loading alone, so it stays visible under an empty result.
    m_pager->setVisible(!loading);
}
