#include "app/modules/storefront/web/views/storefront_discovery_views.h"
#include "app/core/utils/business_date_time.h"

#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/cards/flow_layout.h"

#include "app/core/constants/routes.h"
#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/session/session.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/utils/storefront_cart_rules.h"
#include "app/models/business_timing.h"
#include "app/modules/customer_account/customer_account_feature.h"
#include "app/modules/storefront/shared/controllers/morvessa_sfr_restaurants_listing_mob_controller.h"
#include "app/modules/storefront/shared/controllers/restaurant_more_info_view_controller.h"
#include "app/modules/storefront/shared/controllers/restaurant_reviews_popup_controller.h"
#include "app/modules/storefront/shared/controllers/table_qr_guest_controller.h"
#include "app/custom_widgets/controls/bottom_sheet.h"
#include "app/custom_widgets/layout/web_split_panel_layout.h"
#include "app/modules/storefront/shared/controllers/filters_sidebar_controller.h"
#include "app/modules/storefront/shared/widgets/storefront_ui.h"
#include "app/modules/storefront/web/views/filters_sidebar_view.h"
#include "app/modules/storefront/web/views/restaurant_card_delegate.h"
#include "app/modules/storefront/web/views/delivery_address_chooser_view.h"
#include "app/shell/frame/custom_header.h"
#include "app/shell/location/platform_map_preview.h"
#include "app/shell/theme/app_colors.h"
#include "framework/async.h"
#include "framework/ui_text.h"
#include "framework/list_model.h"
#include "framework/navigator.h"
#include "framework/route_context.h"
#include "framework/row_delegate.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

#include <algorithm>
#include <tuple>
#include <cmath>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

#include <tuple>

namespace {

// Remembers where the last press on a list landed, so a click can tell the heart from the card.
class PressPoint final : public QObject {
public:
    explicit PressPoint(QWidget* watched) : QObject(watched) { watched->installEventFilter(this); }
    QPoint at;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            at = static_cast<QMouseEvent*>(event)->position().toPoint();
        return false;
    }
};

} // namespace

struct MorvessaSfrRestaurantsListingMobView::Parts {
    std::shared_ptr<MorvessaSfrRestaurantsListingMobController> controller;
    // The column's choices are handed over at once; the sheet's are seeded from the applied ones
    // each time it opens.
    std::shared_ptr<FiltersSidebarController> columnFilters = std::make_shared<FiltersSidebarController>();
    std::shared_ptr<FiltersSidebarController> sheetFilters = std::make_shared<FiltersSidebarController>();
    fw::ListModel<RestaurantCardRow> model{[](const RestaurantCardRow& r) { return QVariant(r.card.business.name); }};
    // Each list's delegate paints its pictures and repaints that list when one arrives.
    std::unique_ptr<RestaurantCardDelegate> delegate;
    QListView* list = nullptr;
    QLabel* empty = nullptr;
    QLabel* places = nullptr;
    PressPoint* press = nullptr;
    // The phone list's highlight strips: a title over a row of cards each.
    struct Strip {
        QWidget* box = nullptr;
        QListView* list = nullptr;
        fw::ListModel<RestaurantCardRow> model{[](const RestaurantCardRow& r) { return QVariant(r.card.business.name); }};
        std::unique_ptr<StripCardDelegate> delegate;
    };
    Strip popular;
    Strip topBrands;
    QHBoxLayout* tabs = nullptr;
    std::vector<QPushButton*> tabButtons;
    QPushButton* filterButton = nullptr;
    QLabel* badge = nullptr;
    FiltersSidebarView* column = nullptr;
    Layout layout = Layout::phone;
    fw::SubscriptionBag bindings;
    void refresh()
    {
        std::vector<RestaurantCardRow> rows;
        const bool signedIn = Session::userLoginInState().value();
        for (const auto& card : controller->visibleCards())
            rows.push_back({card, controller->favouriteBusinessIds.value().contains(card.business.id), signedIn});
        model.assign(std::move(rows));
        const auto fillStrip = [&](Strip& strip, std::vector<RestaurantCardData> cards) {
            if (!strip.box)
                return;
            std::vector<RestaurantCardRow> stripRows;
            for (const auto& card : cards)
                stripRows.push_back({card, controller->favouriteBusinessIds.value().contains(card.business.id), false});
            strip.model.assign(std::move(stripRows));
            strip.box->setVisible(strip.model.rowCount() > 0 && !controller->isLoading.value());
        };
        fillStrip(popular, controller->popularCards());
        fillStrip(topBrands, controller->topBrandCards());
        if (places)
            places->setText(QString::number(model.rowCount()) + QStringLiteral(" places"));
        // Say so when nothing is left to show, but never over a load or its failure.
        empty->setVisible(model.rowCount() == 0 && !controller->isLoading.value() && controller->loadError.value().isEmpty()
                          && (controller->favouritesOnly || !controller->city.value().isEmpty()));
    }
    void refreshTabs(QWidget* owner)
    {
        for (QPushButton* b : tabButtons)
            b->deleteLater();
        tabButtons.clear();
        const std::vector<Category>& tabList = controller->categories.value();
        for (size_t i = 0; i < tabList.size(); ++i) {
            // A category's name is shown as it stands: an "&" in it is no shortcut mark.
            auto* b = sfui::quietButton(QString(tabList[i].name).replace(QLatin1Char('&'), QStringLiteral("&&")), owner, nullptr);
            b->setObjectName(QStringLiteral("categoryTab_") + QString::number(i));
            b->setCheckable(true);
            auto c = controller;
            const int index = int(i);
            QObject::connect(b, &QPushButton::clicked, owner, [c, index] { c->handleClick(index); });
            tabs->insertWidget(tabs->count() - 1, b);
            tabButtons.push_back(b);
        }
        markTab();
    }
    void markTab()
    {
        for (size_t i = 0; i < tabButtons.size(); ++i)
            tabButtons[i]->setChecked(int(i) == controller->selectedCategoryIndex.value());
    }
    // Wide windows keep the column beside the list; narrow ones the button and its sheet.
    void placeFilters(int width)
    {
        // The dashboard's split layout places its panels itself.
        if (layout == Layout::dashboard) {
            filterButton->setVisible(false);
            badge->setVisible(false);
            return;
        }
        const bool wide = width >= 720;
        column->setVisible(wide);
        filterButton->setVisible(!wide);
        badge->setVisible(!wide && controller->activeFilterCount.value() > 0);
    }
    void openSheet()
    {
        auto* navigator = fw::Navigator::root();
        if (!navigator)
            return;
        auto c = controller;
        auto filters = sheetFilters;
        filters->initializeWithCurrentState(c->appliedOptionIds, c->appliedCategoryIds);
        RoundedSheetOptions options;
        options.maxHeightFactor = 0.75;
        options.floating = false;
        const fw::DialogHandle handle = BottomSheetUtils::openRoundedBottomSheetRoute(
            navigator,
            [c, filters](const fw::RouteContext& ctx) -> QWidget* {
                fw::DialogHandle self = ctx.dialog();
                auto* sheet =
                    new FiltersSidebarView(filters, FiltersSidebarView::Form::sheet,
                                           {[c, self](const QStringList& options, const QStringList& categories) mutable {
                                                c->applyBusinessFilters(options, categories);
                                                self.close();
                                            },
                                            [c] { c->applyBusinessFilters({}, {}); }});
                sfui::stylePage(sheet);
                return sheet;
            },
            options);
        // Leaving the sheet any other way hands nothing over; the next opening shows the applied
        // choices again.
        fw::spawn(
            [](fw::TypedRouteResult<bool> closed, std::shared_ptr<FiltersSidebarController> f) -> QCoro::Task<void> {
                co_await closed;
                f->revertToBackup();
            }(handle.outcome<bool>(), filters),
            QStringLiteral("storefront.listing.filters_sheet"));
    }
};

MorvessaSfrRestaurantsListingMobView::MorvessaSfrRestaurantsListingMobView(
    std::shared_ptr<MorvessaSfrRestaurantsListingMobController> controller, QWidget* parent, Layout layout)
    : QWidget(parent),
      m_parts(std::make_unique<Parts>())
{
    setObjectName(QStringLiteral("MorvessaSfrRestaurantsListingMobView"));
    sfui::stylePage(this);
    Parts& p = *m_parts;
    p.layout = layout;
    p.controller = std::move(controller);
    auto c = p.controller;
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(16, 12, 16, 12);
    const bool panel = layout == Layout::favouritesPanel;
    const QString heading = !c->favouritesOnly ? QStringLiteral("Restaurants near you")
        : panel                                ? QStringLiteral("Your favourites")
                                               : QStringLiteral("Favourites");
    auto* headingRow = new QHBoxLayout();
    headingRow->addWidget(sfui::label(heading, this, 18, true, "listingHeading"));
    // The desktop's favourites count what the search leaves.
    if (panel && c->favouritesOnly) {
        p.places = sfui::label({}, this, 10, true, "listingPlaces");
        headingRow->addWidget(p.places);
    }
    headingRow->addStretch();
    // A signed-in customer's account menu (My Order, Settings, Logout), the header's own.
    if (!panel && Session::userLoginInState().value() && SharedPrefQuery::getDefaultState() == SharedPrefQuery::kUser)
        if (const auto& profile = HeaderMenus::instance().profile)
            headingRow->addWidget(profile(), 0, Qt::AlignVCenter);
    root->addLayout(headingRow);
    if (c->favouritesOnly) {
        auto* subtitle = sfui::label(panel ? QStringLiteral("Quick access to restaurants you love ordering from.")
                                           : QStringLiteral("Restaurants you've saved"),
                                     this, 10, false, "listingSubtitle");
        subtitle->setWordWrap(true);
        root->addWidget(subtitle);
    }
    auto* where = sfui::label({}, this, 10, false, "listingCity");
    where->setWordWrap(false);
    // The address the list delivers to, then the list's own buttons, which wrap onto a second
    // line rather than be cut where the window is phone-wide.
    root->addWidget(sfui::label(QStringLiteral("CURRENT LOCATION"), this, 8, true, "listingLocationCaption"));
    root->addWidget(where);
    auto* whereRow = new kitcards::FlowLayout(8, 6);
    // The favourites page has its way back first.
    if (c->favouritesOnly)
        whereRow->addWidget(sfui::backButton(this, "favouritesBack"));
    auto* changeAddress = sfui::quietButton(QStringLiteral("Change address"), this, "listingChangeAddress");
    whereRow->addWidget(changeAddress);
    // Before any address is chosen the list can start from the customer's position instead.
    auto* useLocation = sfui::quietButton(QStringLiteral("📍 Use my location"), this, "listingUseMyLocation");
    whereRow->addWidget(useLocation);
    connect(useLocation, &QPushButton::clicked, this, [] {
        if (auto* navigator = fw::Navigator::root())
            (void)navigator->toNamed(Routes::PATH_APP_LOCATION_INTRO);
    });
    // A signed-in customer's own orders, from the storefront itself.
    if (Session::userLoginInState().value() && SharedPrefQuery::getDefaultState() == SharedPrefQuery::kUser) {
        auto* myOrders = sfui::quietButton(fw::text("textToolbarMyOrders"), this, "listingMyOrders");
        connect(myOrders, &QPushButton::clicked, this,
                [this] { fw::spawn(NavHandlingUtils::goToMyOrders(false, this), QStringLiteral("storefront.myOrders")); });
        whereRow->addWidget(myOrders);
        auto* account = sfui::quietButton(QStringLiteral("Account"), this, "listingAccount");
        connect(account, &QPushButton::clicked, this, [] {
            if (auto* navigator = fw::Navigator::root())
                (void)navigator->toNamed(Routes::CUSTOMER_ACCOUNT_MOB, fw::ArgMap{});
        });
        whereRow->addWidget(account);
    }
    // The customer's favourites, from the list (the favourites page itself has the way back).
    // The desktop dashboard narrows its own list to them instead (the pill shows a check while it
    // does) and leaves it with the same pill.
    if (!c->favouritesOnly && Session::userLoginInState().value() && layout == Layout::dashboard) {
        auto* favourites = new FavouritesButton(
            c->showFavouritesOnly.value(), [c] { c->navigateToFavourites(); }, this);
        favourites->setObjectName(QStringLiteral("dashboardFavourites"));
        p.bindings += c->showFavouritesOnly.subscribe([favourites](bool on) { favourites->setFilterApplied(on); });
        whereRow->addWidget(favourites);
    } else if (!c->favouritesOnly && Session::userLoginInState().value()) {
        auto* favourites = sfui::quietButton(QStringLiteral("♥ Favourites"), this, "listingFavourites");
        connect(favourites, &QPushButton::clicked, this, [c] {
            fw::spawn(c->openAndRefreshHearts(Routes::MORVESSA_SFR_FAVOURITES_MOB),
                      QStringLiteral("storefront.listing.favourites_page"));
        });
        whereRow->addWidget(favourites);
    }
    root->addLayout(whereRow);
    connect(changeAddress, &QPushButton::clicked, this, [c] { DeliveryAddressChooserView::open(c); });
    auto* status = sfui::label({}, this, 10, false, "listingStatus");
    root->addWidget(status);
    auto* search = new QLineEdit(this);
    search->setObjectName(QStringLiteral("listingSearch"));
    search->setPlaceholderText(panel && c->favouritesOnly ? QStringLiteral("Search favourites")
                                                          : QStringLiteral("Search restaurants"));
    search->setClearButtonEnabled(true);
    root->addWidget(search);
    connect(search, &QLineEdit::textChanged, this, [c](const QString& text) { c->filterList(text); });
    // The category tabs, and the filters: a sheet behind the "Filters" button in a narrow window,
    // a column beside the list in a wide one.
    auto* tabsRow = new QHBoxLayout();
    auto* tabStrip = new QWidget(this);
    p.tabs = new QHBoxLayout(tabStrip);
    p.tabs->setContentsMargins(0, 0, 0, 0);
    p.tabs->addStretch();
    auto* tabScroll = new QScrollArea(this);
    tabScroll->setObjectName(QStringLiteral("listingTabs"));
    tabScroll->setWidget(tabStrip);
    tabScroll->setWidgetResizable(true);
    tabScroll->setFrameShape(QFrame::NoFrame);
    tabScroll->setFixedHeight(50);
    tabScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tabsRow->addWidget(tabScroll, 1);
    p.filterButton = sfui::quietButton(QStringLiteral("⚙ Filters"), this, "listingFilterButton");
    tabsRow->addWidget(p.filterButton);
    p.badge = sfui::label({}, this, 9, true, "listingFilterBadge");
    p.badge->setAlignment(Qt::AlignCenter);
    p.badge->setFixedSize(22, 22);
    p.badge->setStyleSheet(QStringLiteral("QLabel { background: #DC2626; color: white; border-radius: 11px; }"));
    tabsRow->addWidget(p.badge);
    p.column = new FiltersSidebarView(
        p.columnFilters, FiltersSidebarView::Form::column,
        {[c](const QStringList& options, const QStringList& categories) { c->applyBusinessFilters(options, categories); },
         [c] { c->applyBusinessFilters({}, {}); }},
        this);
    p.list = new QListView(this);
    p.list->setObjectName(QStringLiteral("restaurantList"));
    sfui::plainList(p.list);
    p.delegate = std::make_unique<RestaurantCardDelegate>(p.list);
    fw::setUpRowView(p.list, &p.model, p.delegate.get());
    p.press = new PressPoint(p.list->viewport());
    // The next page is asked for when the list is scrolled near its end.
    connect(p.list->verticalScrollBar(), &QScrollBar::valueChanged, this, [list = p.list, c](int value) {
        QScrollBar* bar = list->verticalScrollBar();
        if (bar->maximum() > 0 && value >= bar->maximum() - 250)
            fw::spawn(c->loadMore(), QStringLiteral("storefront.listing.more"));
    });
    const QString nothingFound = layout == Layout::dashboard
        ? QStringLiteral("No businesses found\nTry adjusting your filters or search terms")
        : QStringLiteral("No restaurants found\nTry adjusting your search or filters");
    p.empty = sfui::label(c->favouritesOnly ? QStringLiteral("No favourite restaurants\nAdd restaurants from the dashboard")
                                            : nothingFound,
                          this, 12, true, "listingEmpty");
    p.empty->setAlignment(Qt::AlignCenter);
    p.empty->hide();
    if (layout == Layout::dashboard) {
        // The filters panel first, then the tabs over the list; a narrow split shows one at a
        // time and moves between them only by its "Next" and "Back".
        auto* content = new QWidget(this);
        auto* contentColumn = new QVBoxLayout(content);
        contentColumn->setContentsMargins(12, 0, 0, 0);
        contentColumn->addLayout(tabsRow);
        contentColumn->addWidget(p.empty);
        contentColumn->addWidget(p.list, 1);
        WebSplitPanelOptions options;
        options.primaryFlex = 2;
        options.secondaryFlex = 8;
        options.stepMode = WebSplitPanelStepMode::manual;
        auto* split = new WebSplitPanelLayout(p.column, content, options, this);
        split->setObjectName(QStringLiteral("listingSplit"));
        root->addWidget(split, 1);
    } else {
        // The phone list's highlights come first: restaurants marked popular, then top brands.
        if (layout == Layout::phone && !c->favouritesOnly) {
            for (auto [strip, title, name] : {std::tuple{&p.popular, QStringLiteral("Popular restaurants"), "popularStrip"},
                                              std::tuple{&p.topBrands, QStringLiteral("Top brands"), "topBrandsStrip"}}) {
                strip->box = new QWidget(this);
                strip->box->setObjectName(QString::fromLatin1(name));
                auto* column = new QVBoxLayout(strip->box);
                column->setContentsMargins(0, 0, 0, 0);
                column->addWidget(sfui::label(title, strip->box, 13, true, nullptr));
                strip->list = new QListView(strip->box);
                strip->list->setObjectName(QString::fromLatin1(name) + QStringLiteral("List"));
                sfui::plainList(strip->list);
                strip->delegate = std::make_unique<StripCardDelegate>(strip->list);
                fw::setUpRowView(strip->list, &strip->model, strip->delegate.get());
                strip->list->setFlow(QListView::LeftToRight);
                strip->list->setWrapping(false);
                strip->list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
                strip->list->setFixedHeight(110);
                strip->list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                column->addWidget(strip->list);
                strip->box->hide();
                root->addWidget(strip->box);
                // A card of a strip opens its restaurant, as the list's own cards do.
                connect(strip->list, &QListView::clicked, this,
                        [model = &strip->model, c, list = strip->list](const QModelIndex& index) {
                            const RestaurantCardRow* row = model->rowAt(index.row());
                            if (!row)
                                return;
                            c->chooseRestaurant(row->card);
                            const bool wide = list->window() && list->window()->width() >= 720;
                            fw::spawn(c->openAndRefreshHearts(wide ? Routes::SFR_RESTAURANTS_ITEMS_LISTING_WEB
                                                                   : Routes::VK_SFR_RESTAURANTS_ITEMS_LISTING_MOB),
                                      QStringLiteral("storefront.listing.open_highlight"));
                        });
            }
        }
        root->addLayout(tabsRow);
        auto* body = new QHBoxLayout();
        body->setSpacing(12);
        p.column->setFixedWidth(300);
        body->addWidget(p.column);
        // The list, and over it the word that it is empty.
        auto* listColumn = new QVBoxLayout();
        listColumn->addWidget(p.empty);
        listColumn->addWidget(p.list, 1);
        body->addLayout(listColumn, 1);
        root->addLayout(body, 1);
    }
    Parts* parts = &p;
    p.bindings += c->restaurants.subscribe([parts](const auto&) { parts->refresh(); });
    p.bindings += c->listRevision.subscribe([parts](const auto&) { parts->refresh(); });
    p.bindings += c->categories.subscribe([this, parts](const auto&) { parts->refreshTabs(this); });
    p.bindings += c->selectedCategoryIndex.subscribe([parts](int) { parts->markTab(); });
    p.bindings += c->activeFilterCount.subscribe([this, parts](int n) {
        parts->badge->setText(QString::number(n));
        parts->placeFilters(width());
    });
    connect(p.filterButton, &QPushButton::clicked, this, [parts] { parts->openSheet(); });
    p.bindings += c->favouriteBusinessIds.subscribe([parts](const auto&) { parts->refresh(); });
    p.bindings += c->city.subscribe([where, useLocation, c](const QString& city) {
        const bool none = c->address.address.isEmpty() && city.isEmpty();
        where->setText(MorvessaSfrRestaurantsListingMobController::addressDisplayText(c->address));
        useLocation->setVisible(none);
    });
    const auto said = [status, c] {
        status->setText(c->isLoading.value()           ? QStringLiteral("Looking for restaurants…")
                            : c->isLoadingMore.value() ? QStringLiteral("Loading more restaurants…")
                                                       : c->loadError.value());
    };
    p.bindings += c->isLoadingMore.subscribe([said](bool) { said(); });
    p.bindings += c->isLoading.subscribe([said, parts](bool) {
        said();
        parts->refresh();
    });
    p.bindings += c->loadError.subscribe([said, parts](const QString&) {
        said();
        parts->refresh();
    });
    connect(p.list, &QListView::clicked, this, [parts, c](const QModelIndex& index) {
        const RestaurantCardRow* row = parts->model.rowAt(index.row());
        if (!row)
            return;
        // The heart sets or clears the favourite; it does not open the restaurant.
        if (row->showHeart
            && MorvessaSfrRestaurantsListingMobView::heartRect(parts->list->visualRect(index)).contains(parts->press->at)) {
            fw::spawn(c->toggleFavourite(row->card.business.id), QStringLiteral("storefront.listing.heart"));
            return;
        }
        c->chooseRestaurant(row->card);
        // A large window shows the restaurant's menu and its cart side by side.
        const bool wide = parts->list->window() && parts->list->window()->width() >= 720;
        fw::spawn(c->openAndRefreshHearts(wide ? Routes::SFR_RESTAURANTS_ITEMS_LISTING_WEB
                                               : Routes::VK_SFR_RESTAURANTS_ITEMS_LISTING_MOB),
                  QStringLiteral("storefront.listing.open"));
    });
    p.refresh();
    p.refreshTabs(this);
    said();
    c->city.refresh();
    c->activeFilterCount.refresh();
    p.placeFilters(width());
}

MorvessaSfrRestaurantsListingMobView::~MorvessaSfrRestaurantsListingMobView() = default;

QRect MorvessaSfrRestaurantsListingMobView::heartRect(const QRect& rowRect)
{
    return restaurantCardHeartRect(rowRect);
}

void MorvessaSfrRestaurantsListingMobView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_parts->placeFilters(width());
}

QWidget* MorvessaSfrRestaurantsListingMobView::page(const fw::RouteContext& ctx)
{
    auto* view = new MorvessaSfrRestaurantsListingMobView(ctx.find<MorvessaSfrRestaurantsListingMobController>());
    // The customer's tabs at the foot of the phone's restaurants and favourites.
    if (ctx.pattern == Routes::MORVESSA_SFR_RESTAURANTS_LISTING_MOB || ctx.pattern == Routes::MORVESSA_SFR_FAVOURITES_MOB)
        view->layout()->addWidget(customerBottomNavBar(ctx.pattern == Routes::MORVESSA_SFR_FAVOURITES_MOB ? 2 : 0, view));
    return view;
}

QWidget* MorvessaSfrRestaurantsListingMobView::dashboardPage(const fw::RouteContext& ctx)
{
    return new MorvessaSfrRestaurantsListingMobView(ctx.find<MorvessaSfrRestaurantsListingMobController>(), nullptr,
                                                    Layout::dashboard);
}

QWidget* MorvessaSfrRestaurantsListingMobView::favouritesPanelPage(const fw::RouteContext& ctx)
{
    return new MorvessaSfrRestaurantsListingMobView(ctx.find<MorvessaSfrRestaurantsListingMobController>(), nullptr,
                                                    Layout::favouritesPanel);
}

// ---- restaurant information ----

struct RestaurantMoreInfoView::Parts {
    std::shared_ptr<RestaurantMoreInfoViewController> controller;
    fw::SubscriptionBag bindings;
};

RestaurantMoreInfoView::RestaurantMoreInfoView(std::shared_ptr<RestaurantMoreInfoViewController> controller, QWidget* parent)
    : QWidget(parent),
      m_parts(std::make_unique<Parts>())
{
    setObjectName(QStringLiteral("RestaurantMoreInfoView"));
    sfui::stylePage(this);
    Parts& p = *m_parts;
    p.controller = std::move(controller);
    auto c = p.controller;
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(20, 16, 20, 16);
    // Its own close control, as the reviews have: the panel opens over the restaurant's page and
    // leaves by it (or Escape).
    auto* bar = new CustomAppBarForPopup(
        [] {
            if (auto* navigator = fw::Navigator::root())
                navigator->back();
        },
        QStringLiteral("Restaurant Info"), {.flatStyle = true}, this);
    bar->setObjectName(QStringLiteral("infoBar"));
    root->addWidget(bar);
    root->addWidget(sfui::label(c->businessName.value(), this, 11, false, "infoName"));

    root->addWidget(sfui::label(QStringLiteral("Contact"), this, 12, true));
    auto* call = sfui::quietButton(c->phoneNo.value().isEmpty() ? QStringLiteral("No phone number") : c->phoneNo.value(), this,
                                   "infoCall");
    call->setEnabled(RestaurantMoreInfoViewController::isDialable(c->phoneNo.value()));
    connect(call, &QPushButton::clicked, this, [c] { c->callRestaurant(); });
    root->addWidget(call);

    root->addWidget(sfui::label(QStringLiteral("Opening hours"), this, 12, true));
    auto* hours = sfui::card(this);
    auto* h = new QVBoxLayout(hours);
    h->addWidget(sfui::label(QStringLiteral("Today · ") + c->todayText.value(), hours, 10, true, "infoToday"));
    auto* toggle = sfui::quietButton({}, hours, "infoScheduleToggle");
    h->addWidget(toggle);
    auto* week = new QWidget(hours);
    auto* grid = new QGridLayout(week);
    grid->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    for (const TimeSchedule& day : c->businessTimings) {
        grid->addWidget(sfui::label(day.dayName, week, 10), row, 0);
        auto* when = sfui::label(c->scheduleText(day), week, 10);
        when->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(when, row++, 1);
    }
    h->addWidget(week);
    root->addWidget(hours);

    root->addWidget(sfui::label(QStringLiteral("Location"), this, 12, true));
    if (!c->cityName.value().isEmpty())
        root->addWidget(sfui::label(c->cityName.value(), this, 10, true, "infoCity"));
    root->addWidget(sfui::label(c->address.value(), this, 10, false, "infoAddress"));
    PlatformMapPreview::Config mapConfig;
    mapConfig.latitude = c->latitude;
    mapConfig.longitude = c->longitude;
    mapConfig.height = 168;
    auto* map = new PlatformMapPreview(mapConfig, this);
    map->setObjectName(QStringLiteral("infoMap"));
    root->addWidget(map);
    root->addStretch();

    p.bindings += c->showFullSchedule.subscribe([toggle, week](bool full) {
        toggle->setText(full ? QStringLiteral("View less ▲") : QStringLiteral("View full schedule ▼"));
        week->setVisible(full);
    });
    c->showFullSchedule.refresh();
    connect(toggle, &QPushButton::clicked, this, [c] { c->showFullSchedule.set(!c->showFullSchedule.value()); });
}

RestaurantMoreInfoView::~RestaurantMoreInfoView() = default;

QSize RestaurantMoreInfoView::sizeHint() const
{
    // Only a wish: the dialog is bounded by the window, down to what its content needs.
    return QWidget::sizeHint().expandedTo(QSize(460, 0));
}

// ---- reviews ----

namespace {

// The stars' amber, shared by a review's stars and the bars of the star counts.
QColor reviewStarColour()
{
    return QColor(0xF5, 0x9E, 0x0B);
}

class ReviewDelegate final : public fw::RowDelegate<Reviews> {
public:
    ReviewDelegate() : fw::RowDelegate<Reviews>(72) {}

protected:
    void paintRow(QPainter* p, const QStyleOptionViewItem& option, const Reviews& review) const override
    {
        const AppColors& c = AppColors::instance();
        const QRect r = option.rect.adjusted(4, 3, -4, -3);
        p->save();
        p->setPen(c.borderSoft);
        p->setBrush(c.cardSurface);
        p->drawRoundedRect(r, 8, 8);
        // The reviewer's first name only.
        const QString first = review.receiverName.trimmed().section(QLatin1Char(' '), 0, 0);
        QFont f = option.font;
        f.setBold(true);
        p->setFont(f);
        p->setPen(c.black);
        drawElided(p, QRect(r.left() + 12, r.top() + 6, r.width() / 2, 20), first + QStringLiteral(" *****"));
        f.setBold(false);
        p->setFont(f);
        p->setPen(reviewStarColour());
        const int stars = std::clamp(int(std::lround(review.rating)), 0, 5);
        p->drawText(QRect(r.left() + 12, r.top() + 26, 120, 18), Qt::AlignLeft | Qt::AlignVCenter,
                    QString(stars, QChar(0x2605)) + QString(5 - stars, QChar(0x2606)));
        p->setPen(c.shade600);
        p->drawText(QRect(r.right() - 180, r.top() + 6, 168, 20), Qt::AlignRight | Qt::AlignVCenter,
                    BusinessDateTime::formatQt(review.createdDate, QStringLiteral("dd/MM/yyyy hh:mm AP")));
        drawElided(p, QRect(r.left() + 12, r.top() + 46, r.width() - 24, 20), review.description);
        p->restore();
    }
};

} // namespace

namespace {

// The share of each star count as a bar drawn to scale on a soft track, the count's label at the
// left: drawn, so a font without block glyphs never shows black boxes.
class RatingBars final : public QWidget {
public:
    explicit RatingBars(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("reviewsBars"));
        setMinimumWidth(160);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    void setBars(std::vector<RatingBarData> bars)
    {
        m_bars = std::move(bars);
        setFixedHeight(int(m_bars.size()) * kRow);
        update();
    }
    // Where the bar of row `index` is filled, in this widget.
    QRectF fillOf(size_t index) const
    {
        const QRectF track = trackOf(index);
        return QRectF(track.topLeft(), QSizeF(track.width() * std::clamp(m_bars[index].ratio, 0.0, 1.0), track.height()));
    }
    QRectF trackOf(size_t index) const
    {
        const qreal left = labelWidth() + 8;
        return QRectF(left, qreal(index) * kRow + (kRow - 8) / 2.0, std::max<qreal>(0, width() - left), 8);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const AppColors& c = AppColors::instance();
        for (size_t i = 0; i < m_bars.size(); ++i) {
            p.setPen(c.shade600);
            p.drawText(QRectF(0, qreal(i) * kRow, labelWidth(), kRow), Qt::AlignLeft | Qt::AlignVCenter, labelOf(i));
            p.setPen(Qt::NoPen);
            p.setBrush(c.borderSoft);
            p.drawRoundedRect(trackOf(i), 4, 4);
            if (fillOf(i).width() > 0) {
                p.setBrush(reviewStarColour());
                p.drawRoundedRect(fillOf(i), 4, 4);
            }
        }
    }

private:
    static constexpr int kRow = 18;
    QString labelOf(size_t index) const { return m_bars[index].label + QStringLiteral(" \u2605"); }
    qreal labelWidth() const
    {
        qreal widest = 0;
        for (size_t i = 0; i < m_bars.size(); ++i)
            widest = std::max(widest, QFontMetricsF(font()).horizontalAdvance(labelOf(i)));
        return std::ceil(widest);
    }
    std::vector<RatingBarData> m_bars;
};

} // namespace

struct RestaurantReviewsPopupView::Parts {
    std::shared_ptr<RestaurantReviewsPopupController> controller;
    fw::ListModel<Reviews> model{[](const Reviews& r) { return QVariant(r.description); }};
    ReviewDelegate delegate;
    fw::SubscriptionBag bindings;
};

RestaurantReviewsPopupView::RestaurantReviewsPopupView(std::shared_ptr<RestaurantReviewsPopupController> controller,
                                                       QWidget* parent)
    : QWidget(parent),
      m_parts(std::make_unique<Parts>())
{
    setObjectName(QStringLiteral("RestaurantReviewsPopupView"));
    sfui::stylePage(this);
    Parts& p = *m_parts;
    p.controller = std::move(controller);
    auto c = p.controller;
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(20, 16, 20, 16);
    // Its own close control: the dialog opens over the restaurant's page and leaves by it (or Escape).
    auto* bar = new CustomAppBarForPopup(
        [] {
            if (auto* navigator = fw::Navigator::root())
                navigator->back();
        },
        QStringLiteral("Reviews"), {.flatStyle = true}, this);
    bar->setObjectName(QStringLiteral("reviewsBar"));
    root->addWidget(bar);
    root->addWidget(sfui::label(c->restaurantName.value(), this, 11, false, "reviewsRestaurant"));
    auto* summary = sfui::card(this);
    auto* row = new QHBoxLayout(summary);
    auto* average = sfui::label({}, summary, 12, true, "reviewsAverage");
    row->addWidget(average, 1);
    auto* bars = new RatingBars(summary);
    row->addWidget(bars, 1);
    root->addWidget(summary);
    auto* state = sfui::label({}, this, 10, true, "reviewsState");
    root->addWidget(state);
    auto* tabs = new QHBoxLayout();
    const std::pair<const char*, const char*> kSorts[] = {
        {"newest", "Newest"}, {"highest", "Highest Rating"}, {"lowest", "Lowest Rating"}};
    std::vector<QPushButton*> sortButtons;
    for (const auto& [id, text] : kSorts) {
        auto* b = sfui::quietButton(QString::fromLatin1(text), this, "reviewsSort");
        b->setObjectName(QStringLiteral("reviewsSort_") + QString::fromLatin1(id));
        b->setCheckable(true);
        const QString sort = QString::fromLatin1(id);
        connect(b, &QPushButton::clicked, this, [c, sort] { c->updateSortById(sort); });
        tabs->addWidget(b);
        sortButtons.push_back(b);
    }
    tabs->addStretch();
    root->addLayout(tabs);
    auto* list = new QListView(this);
    list->setObjectName(QStringLiteral("reviewsList"));
    sfui::plainList(list);
    fw::setUpRowView(list, &p.model, &p.delegate);
    root->addWidget(list, 1);
    Parts* parts = &p;
    const auto refresh = [parts, c, average, bars, state, sortButtons] {
        average->setText(QStringLiteral("All Ratings\n") + QString::number(c->averageRating.value(), 'f', 1)
                         + QStringLiteral("  ·  ")
                         + storefront::countText(c->totalReviews.value(), QStringLiteral("review"), QStringLiteral("reviews")));
        bars->setBars(c->ratingBars.value());
        state->setText(c->isLoading.value() ? QStringLiteral("Loading reviews…") : c->loadError.value());
        for (QPushButton* b : sortButtons)
            b->setChecked(b->objectName() == QStringLiteral("reviewsSort_") + c->selectedSortId.value());
        parts->model.assign(c->sortedAndFilteredReviews());
    };
    p.bindings += c->isLoading.subscribe([refresh](bool) { refresh(); });
    p.bindings += c->selectedSortId.subscribe([refresh](const QString&) { refresh(); });
    p.bindings += c->ratingBars.subscribe([refresh](const auto&) { refresh(); });
    p.bindings += c->loadError.subscribe([refresh](const QString&) { refresh(); });
    refresh();
}

RestaurantReviewsPopupView::~RestaurantReviewsPopupView() = default;

QSize RestaurantReviewsPopupView::sizeHint() const
{
    // Only a wish: the dialog is bounded by the window, down to what its content needs.
    return QWidget::sizeHint().expandedTo(QSize(560, 560));
}

// ---- guest ordering at a table ----

struct TableQrGuestView::Parts {
    std::shared_ptr<TableQrGuestController> controller;
    fw::SubscriptionBag bindings;
};

namespace {

class GuestTileDelegate final : public fw::RowDelegate<Product> {
public:
    GuestTileDelegate() : fw::RowDelegate<Product>(56) {}

protected:
    void paintRow(QPainter* p, const QStyleOptionViewItem& option, const Product& product) const override
    {
        const AppColors& c = AppColors::instance();
        const QRect r = option.rect.adjusted(4, 3, -4, -3);
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(c.borderSoft);
        p->setBrush(c.cardSurface);
        p->drawRoundedRect(r, 8, 8);
        p->setPen(c.black);
        drawElided(p, r.adjusted(14, 0, -150, 0), product.productName);
        p->setPen(AppColors::primary());
        p->drawText(r.adjusted(0, 0, -14, 0), Qt::AlignRight | Qt::AlignVCenter,
                    storefront::amountText(product.sellingPrice) + QStringLiteral("   +"));
        p->restore();
    }
};

} // namespace

TableQrGuestView::TableQrGuestView(std::shared_ptr<TableQrGuestController> controller, QWidget* parent)
    : QWidget(parent),
      m_parts(std::make_unique<Parts>())
{
    setObjectName(QStringLiteral("TableQrGuestView"));
    sfui::stylePage(this);
    Parts& p = *m_parts;
    p.controller = std::move(controller);
    auto c = p.controller;
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(16, 12, 16, 12);
    auto* title = sfui::label({}, this, 16, true, "guestTitle");
    root->addWidget(title);
    auto* stack = new QStackedWidget(this);
    auto* menuPage = new QWidget(stack);
    auto* menuBox = new QVBoxLayout(menuPage);
    auto* empty = sfui::label(QStringLiteral("Menu is not available right now."), menuPage, 11, false, "guestEmpty");
    menuBox->addWidget(empty);
    auto* list = new QListView(menuPage);
    list->setObjectName(QStringLiteral("guestMenu"));
    sfui::plainList(list);
    auto* model = new fw::ListModel<Product>([](const Product& p) { return QVariant(p.productName); }, list);
    auto* delegate = new GuestTileDelegate();
    delegate->setParent(list);
    fw::setUpRowView(list, model, delegate);
    model->follow(c->products);
    menuBox->addWidget(list, 1);
    auto* bar = sfui::card(menuPage);
    auto* barRow = new QHBoxLayout(bar);
    auto* count = sfui::label({}, bar, 11, true, "guestCartSummary");
    auto* send = sfui::primaryButton(QStringLiteral("Send to kitchen"), bar, "guestSend");
    barRow->addWidget(count, 1);
    barRow->addWidget(send);
    menuBox->addWidget(bar);
    auto* successPage = new QWidget(stack);
    auto* successBox = new QVBoxLayout(successPage);
    successBox->addStretch();
    auto* message = sfui::label({}, successPage, 16, true, "guestSuccess");
    message->setAlignment(Qt::AlignCenter);
    successBox->addWidget(message);
    auto* pay = sfui::label(QStringLiteral("Please pay at the counter when you are ready to leave."), successPage, 11);
    pay->setAlignment(Qt::AlignCenter);
    successBox->addWidget(pay);
    auto* more = sfui::quietButton(QStringLiteral("Add more items"), successPage, "guestOrderMore");
    successBox->addWidget(more, 0, Qt::AlignCenter);
    successBox->addStretch();
    stack->addWidget(menuPage);
    stack->addWidget(successPage);
    root->addWidget(stack, 1);

    const auto refreshCart = [count, send, c] {
        count->setText(c->cartCountText() + QStringLiteral(" · ") + storefront::amountText(c->cartTotal()));
        send->setEnabled(!c->isSubmitting.value() && c->cartCount() > 0);
        send->setText(c->isSubmitting.value() ? QStringLiteral("Sending…") : QStringLiteral("Send to kitchen"));
    };
    p.bindings += c->title.subscribe([title](const QString& t) { title->setText(t); });
    p.bindings += c->lines.subscribe([refreshCart](const auto&) { refreshCart(); });
    p.bindings += c->isSubmitting.subscribe([refreshCart](bool) { refreshCart(); });
    p.bindings += c->products.subscribe([empty, c](const auto&) { empty->setVisible(c->products.value().empty()); });
    p.bindings += c->orderSent.subscribe([stack](bool sent) { stack->setCurrentIndex(sent ? 1 : 0); });
    p.bindings += c->successMessage.subscribe(
        [message](const QString& m) { message->setText(m.isEmpty() ? QStringLiteral("Order sent to the kitchen!") : m); });
    connect(list, &QListView::clicked, this, [model, c](const QModelIndex& index) {
        if (const Product* product = model->rowAt(index.row()))
            c->addProduct(*product);
    });
    connect(send, &QPushButton::clicked, this, [c] { fw::spawn(c->submitOrder(), QStringLiteral("storefront.guest.send")); });
    connect(more, &QPushButton::clicked, this, [c] { c->orderMore(); });
    title->setText(c->title.value());
    empty->setVisible(c->products.value().empty());
    refreshCart();
}

TableQrGuestView::~TableQrGuestView() = default;

QWidget* TableQrGuestView::page(const fw::RouteContext& ctx)
{
    return new TableQrGuestView(ctx.find<TableQrGuestController>());
}
