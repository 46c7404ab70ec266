#include "app/modules/storefront/web/views/storefront_discovery_views.h"
#include "app/custom_widgets/layout/flat_layout.h"
#include "app/core/utils/business_date_time.h"

#include "app/custom_widgets/app_bars/app_bar_icon_button.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/controls/drag_scroll.h"
#include "app/custom_widgets/controls/press_point.h"
#include "app/custom_widgets/controls/sideways_scroll.h"
#include "app/custom_widgets/controls/themed_looks.h"
#include "app/custom_widgets/cards/flow_layout.h"
#include "app/custom_widgets/pickers/kit_card_grid.h"

#include "app/core/constants/routes.h"
#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/session/session.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/app_utils.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/utils/storefront_cart_rules.h"
#include "app/models/business_timing.h"
#include "app/modules/customer_account/customer_account_feature.h"
#include "app/modules/base/offer_labels.h"
#include "app/modules/storefront/shared/controllers/morvessa_sfr_customer_dashboard_web_controller.h"
#include "app/modules/storefront/shared/controllers/morvessa_sfr_favourites_mob_controller.h"
#include "app/modules/storefront/shared/controllers/storefront_ordering.h"
#include "app/base/server_time.h"
#include "app/modules/storefront/shared/controllers/morvessa_sfr_restaurants_listing_mob_controller.h"
#include "app/modules/storefront/shared/controllers/storefront_sign_in.h"
#include "app/modules/storefront/shared/controllers/restaurant_more_info_view_controller.h"
#include "app/modules/storefront/shared/controllers/restaurant_reviews_popup_controller.h"
#include "app/modules/storefront/shared/controllers/table_qr_guest_controller.h"
#include "app/custom_widgets/controls/bottom_sheet.h"
#include "app/custom_widgets/dialogs/pop_dialog_frame.h"
#include "app/custom_widgets/empty_states/no_record_body.h"
#include "app/custom_widgets/layout/pinned_block_scroll.h"
#include "app/custom_widgets/layout/pull_to_refresh.h"
#include "app/custom_widgets/layout/transparent_scroll_area.h"
#include "app/custom_widgets/controls/shimmer_tab_loader.h"
#include "app/custom_widgets/pickers/custom_search_field.h"
#include "app/theme/custom_font_style.h"
#include "framework/form_field.h"
#include "app/custom_widgets/layout/web_split_panel_layout.h"
#include "app/custom_widgets/visuals/kit_spinner.h"
#include "app/custom_widgets/visuals/shimmer.h"
#include "app/core/services/address_selection_service.h"
#include "app/custom_widgets/toasts/snack_bar_helper.h"
#include "app/modules/base/base_controller.h"
#include "app/shell/location/location_popup_menu.h"
#include "app/modules/storefront/shared/controllers/filters_sidebar_controller.h"
#include "app/modules/storefront/shared/widgets/storefront_ui.h"
#include "app/modules/storefront/web/views/filters_sidebar_view.h"
#include "app/modules/storefront/web/views/restaurant_card_delegate.h"
#include "app/modules/storefront/web/views/delivery_address_chooser_view.h"
#include "app/shell/frame/custom_header.h"
#include "app/shell/location/platform_map_preview.h"
#include "app/custom_widgets/visuals/plain_looks.h"
#include "app/custom_widgets/controls/hover_card.h"
#include "app/custom_widgets/text/cut_lines.h"
#include "app/theme/app_colors.h"
#include "app/theme/material_icon.h"
#include "framework/async.h"
#include "framework/ui_text.h"
#include "framework/list_model.h"
#include "framework/navigator.h"
#include "framework/region.h"
#include "framework/registry.h"
#include "framework/route_context.h"
#include "framework/row_delegate.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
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

// A design length through the size scaler, in whole pixels.
int scaledLength(qreal length)
{
    return int(std::lround(customSizeScaler(length)));
}

// The phone list's pinned block: the search section (20 above the 52-high field, 10 below it)
// over the tabs (a 50-high strip, 20 below it), each addend scaled by itself.
struct SearchAndTabsHeights {
    int searchSection;
    int tabsSection;
    int total;
};
SearchAndTabsHeights searchAndTabsHeights()
{
    const int search = scaledLength(20) + scaledLength(52) + scaledLength(10);
    const int tabs = scaledLength(50) + scaledLength(20);
    return {search, tabs, search + tabs};
}

// The restaurant categories' tab row in a sideways scroller 50 high; `row` receives the row the
// tabs go in (before its closing stretch). A tab bar draws no scroll bar: the tabs past its edge
// are reached by a sideways drag (begun on a tab too) or the wheel, and the chosen one is brought
// into view.
SidewaysScrollArea* categoryTabScroller(QWidget* parent, QHBoxLayout** row)
{
    auto* tabStrip = new QWidget(parent);
    *row = new QHBoxLayout(tabStrip);
    (*row)->setContentsMargins(0, 0, 0, 0);
    (*row)->addStretch();
    auto* tabScroll = new SidewaysScrollArea(parent);
    tabScroll->setObjectName(QStringLiteral("listingTabs"));
    tabScroll->setRow(tabStrip);
    tabScroll->setWidgetResizable(true);
    tabScroll->setFixedHeight(50);
    kit::dragToScroll(tabScroll, Qt::Horizontal);
    return tabScroll;
}

// The category tabs' scroller around `tab`, if it is in one.
SidewaysScrollArea* tabScrollerOf(QWidget* tab)
{
    for (QWidget* up = tab ? tab->parentWidget() : nullptr; up; up = up->parentWidget())
        if (auto* area = dynamic_cast<SidewaysScrollArea*>(up))
            return area;
    return nullptr;
}

// A restaurant's card on the desktop home, from the values its controller worked out for it
// (asked of the controller for a restaurant it has none for). The badge says whether the
// restaurant takes orders now.
RestaurantCardData dashboardCard(MorvessaSfrCustomerDashboardWebController& d, const Business& b, const QDateTime& now)
{
    RestaurantCardData card;
    card.business = b;
    const auto& precomputed = d.precomputedData.value();
    if (const auto it = precomputed.constFind(b.id); it != precomputed.constEnd()) {
        card.area = it->areaInfo;
        card.ratingText = it->ratingText;
        card.statusId = it->timingStatus.id;
        card.deliveryTimeText = it->deliveryTimeText;
        card.deliveryChargeText = it->deliveryChargesText;
    } else {
        card.area = d.getAreaInfoForBusiness(b.id);
        card.ratingText = QString::number(d.getCachedRating(b), 'f', 1);
        card.statusId = d.getCachedBusinessTiming(b).id;
        card.deliveryTimeText = d.getCachedDeliveryTimeLabel(b.id);
        card.deliveryChargeText = d.getCachedDeliveryChargesLabel(b.id);
    }
    card.deliverable = true;
    card.deliveryText = card.deliveryTimeText + QStringLiteral(" \u00b7 ") + card.deliveryChargeText;
    const bool approved = b.approvalStatus == QLatin1String("01");
    card.logoUrl = approved ? b.imageUrl : QString();
    card.coverUrl = approved ? b.coverImageUrl : QString();
    card.offerText = getOfferDescriptionForBusiness(b.id).value_or(QString());
    const storefront_ordering::Badge badge = storefront_ordering::badgeOf(b, now);
    card.statusLabel = badge.text;
    card.isOpen = badge.open;
    card.isClosed = badge.closed;
    return card;
}

} // namespace


struct MorvessaSfrRestaurantsListingMobView::Parts {
    std::shared_ptr<MorvessaSfrRestaurantsListingMobController> controller;
    std::shared_ptr<MorvessaSfrCustomerDashboardWebController> dashboard; // the desktop home's
    std::shared_ptr<MorvessaSfrFavouritesMobController> favourites;       // the favourites pages'
    // The favourites' words for a delivery estimate's unit code.
    QHash<QString, QString> deliveryTimeUnitLabels;
    // The column's choices are handed over at once; the sheet's are seeded from the applied ones
    // each time it opens.
    std::shared_ptr<FiltersSidebarController> columnFilters = std::make_shared<FiltersSidebarController>();
    std::shared_ptr<FiltersSidebarController> sheetFilters = std::make_shared<FiltersSidebarController>();
    fw::ListModel<RestaurantCardRow> model{[](const RestaurantCardRow& r) { return QVariant(r.card.business.name); }};
    // Each list's delegate paints its pictures and repaints that list when one arrives.
    std::unique_ptr<RestaurantCardDelegate> delegate;
    QListView* list = nullptr;
    QLabel* empty = nullptr;
    QWidget* emptyBox = nullptr; // the kit's empty state around `empty`, where the page has one
    bool emptyTakesListsPlace = false; // the desktop favourites: the empty state, or the grid
    QWidget* emptyHolder = nullptr;    // what holds the phone favourites' empty state
    QLabel* places = nullptr;
    QWidget* panel = nullptr;          // the desktop favourites' panel
    QScrollArea* pageScroll = nullptr; // the phone's page under its header
    MorvessaSfrRestaurantsListingMobView* self = nullptr;
    // The phone list's pinned block: its search field over the list's own search text, the
    // placeholders standing for the filter button and the tabs while the restaurants load, and
    // the ring under the cards while the next page comes.
    std::unique_ptr<fw::FormField> searchText;
    kit::CustomSearchField* search = nullptr;
    QWidget* filterShimmer = nullptr;
    QScrollArea* tabScroll = nullptr;
    QWidget* tabsShimmer = nullptr;
    QWidget* loadingMore = nullptr;
    kit::PressPoint* press = nullptr;
    // The phone list's highlight strips: a title over a row of cards each.
    struct Strip {
        QWidget* box = nullptr;
        QListView* list = nullptr;
        fw::ListModel<RestaurantCardRow> model{[](const RestaurantCardRow& r) { return QVariant(r.card.business.name); }};
        std::unique_ptr<RestaurantCardDelegate> delegate;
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
    // The list's bindings to its controller; the labels and the button are those the form has.
    void bind(MorvessaSfrRestaurantsListingMobView* view, QLabel* where, QPushButton* useLocation, QLabel* status);
    // The desktop home's bindings to its own controller.
    void bindDashboard(MorvessaSfrRestaurantsListingMobView* view);
    void refreshDashboard();
    // The favourites pages' bindings to theirs.
    void bindFavourites(MorvessaSfrRestaurantsListingMobView* view);
    void refreshFavourites();
    // The desktop favourites: a panel centred over the page, its header, search and card grid.
    void buildFavouritesPanel(MorvessaSfrRestaurantsListingMobView* view);
    // The phone favourites: the way back and the title over the saved restaurants' cards.
    void buildPhoneFavourites(MorvessaSfrRestaurantsListingMobView* view);
    // The desktop customer home: the header band over the filters panel and, beside it, the
    // search and the tabs over the grid of cards.
    void buildDashboard(MorvessaSfrRestaurantsListingMobView* view);
    // The header band for who is signed in now: a customer's location, favourites and account
    // menu, or a guest's location and "Log in"; put first in `root` in place of the one before.
    void buildDashboardHeader(MorvessaSfrRestaurantsListingMobView* view, QVBoxLayout* root);
    QWidget* header = nullptr;
    fw::SubscriptionBag headerBindings;
    QStackedWidget* filtersPanel = nullptr; // the placeholder, then the filters
    QStackedWidget* searchBar = nullptr;    // the placeholder, then the search and the tabs
    void showWarmUp(bool loading)
    {
        if (filtersPanel)
            filtersPanel->setCurrentIndex(loading ? 0 : 1);
        if (searchBar)
            searchBar->setCurrentIndex(loading ? 0 : 1);
        // The phone's search field turns its spinner; its tabs and filter button are placeholders.
        if (search && layout == Layout::phone)
            search->setLoading(loading);
        if (tabScroll)
            tabScroll->setVisible(!loading);
        if (tabsShimmer)
            tabsShimmer->setVisible(loading);
        placeFilters();
    }
    // The list of cards: rows on the phone, the grid of cover cards on the desktop's pages.
    void makeList(QWidget* owner)
    {
        if (layout == Layout::phone) {
            list = new QListView(owner);
            delegate = std::make_unique<RestaurantCardDelegate>(list, RestaurantCardDelegate::Form::list);
            fw::setUpRowView(list, &model, delegate.get());
        } else {
            const bool dashboard = layout == Layout::dashboard;
            auto* grid = new kit::CardGridView(1.4, owner);
            if (dashboard) {
                // Three columns from 800 of the content panel's width, two from 650.
                grid->setCardHeight(300);
                grid->setGap(15);
                grid->setColumnRule([grid](int) {
                    const int width = grid->parentWidget() ? grid->parentWidget()->width() : grid->width();
                    return width >= 800 ? 3 : (width >= 650 ? 2 : 1);
                });
            } else {
                // The columns follow the whole window, not the panel.
                grid->setGap(18);
                grid->setColumnRule([grid](int) {
                    const int width = grid->window()->width();
                    return width >= 1100 ? 4 : (width >= 900 ? 3 : (width >= 700 ? 2 : 1));
                });
            }
            delegate = std::make_unique<RestaurantCardDelegate>(
                grid, dashboard ? RestaurantCardDelegate::Form::grid : RestaurantCardDelegate::Form::favourite, grid);
            grid->setItemDelegate(delegate.get());
            grid->setModel(&model);
            list = grid;
        }
        list->setObjectName(QStringLiteral("restaurantList"));
        sfui::plainList(list);
        press = new kit::PressPoint(list->viewport());
    }
    void refresh()
    {
        if (dashboard) {
            refreshDashboard();
            return;
        }
        if (favourites) {
            refreshFavourites();
            return;
        }
        std::vector<RestaurantCardRow> rows;
        const bool signedIn = Session::userLoginInState().value();
        for (const auto& card : controller->visibleCards())
            rows.push_back({card, controller->favouriteBusinessIds.value().contains(card.business.id), signedIn});
        // While the restaurants load the phone's list holds ten card shapes.
        if (layout == Layout::phone && controller->isLoading.value())
            rows.assign(10, RestaurantCardRow{.placeholder = true});
        // The filters wait for the restaurants they narrow.
        if (filterButton)
            filterButton->setEnabled(!controller->isLoading.value());
        model.assign(std::move(rows));
        // The phone's list is as high as its cards: its page scrolls them.
        if (pageScroll)
            list->setFixedHeight(model.rowCount() * delegate->rowHeight() + 2 * list->frameWidth());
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
        // Say so when nothing is left to show, but never over a load or its failure.
        const bool nothing = model.rowCount() == 0 && !controller->isLoading.value() && controller->loadError.value().isEmpty()
                             && !controller->city.value().isEmpty();
        (emptyBox ? emptyBox : empty)->setVisible(nothing);
    }
    void refreshTabs(QWidget* owner)
    {
        if (!tabs)
            return;
        for (QPushButton* b : tabButtons)
            b->deleteLater();
        tabButtons.clear();
        const std::vector<Category>& tabList = dashboard ? dashboard->categories.value() : controller->categories.value();
        for (size_t i = 0; i < tabList.size(); ++i) {
            // A category's name is shown as it stands: an "&" in it is no shortcut mark.
            auto* b = sfui::quietButton(QString(tabList[i].name).replace(QLatin1Char('&'), QStringLiteral("&&")), owner, nullptr);
            b->setObjectName(QStringLiteral("categoryTab_") + QString::number(i));
            b->setCheckable(true);
            const int index = int(i);
            if (auto d = dashboard) {
                // The tab's place first, then its category.
                const Category category = tabList[i];
                QObject::connect(b, &QPushButton::clicked, owner, [d, index, category] {
                    d->selectedCategoryIndex.set(index);
                    d->handleClick(category);
                });
            } else {
                auto c = controller;
                QObject::connect(b, &QPushButton::clicked, owner, [c, index] { c->handleClick(index); });
            }
            tabs->insertWidget(tabs->count() - 1, b);
            tabButtons.push_back(b);
            kit::dragToScrollFrom(tabScrollerOf(b), b);
        }
        markTab();
    }
    void markTab()
    {
        for (size_t i = 0; i < tabButtons.size(); ++i) {
            const bool chosen = int(i) == (dashboard ? dashboard->selectedCategoryIndex : controller->selectedCategoryIndex).value();
            tabButtons[i]->setChecked(chosen);
            // The chosen tab stands in view, also once the row has its place.
            if (chosen)
                if (SidewaysScrollArea* area = tabScrollerOf(tabButtons[i]))
                    area->keepInView(tabButtons[i], 8);
        }
    }
    // The phone list's filter button, or its placeholder while the restaurants load; the badge
    // over it counts the filters in force.
    void placeFilters()
    {
        if (layout != Layout::phone || !filterButton)
            return;
        const bool loading = controller->isLoading.value();
        filterButton->setVisible(!loading);
        if (filterShimmer)
            filterShimmer->setVisible(loading);
        badge->setVisible(!loading && controller->activeFilterCount.value() > 0);
    }
    void openSheet()
    {
        auto* navigator = fw::Navigator::root();
        if (!navigator)
            return;
        if (!filterButton)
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
    std::shared_ptr<MorvessaSfrCustomerDashboardWebController> dashboard, QWidget* parent)
    : QWidget(parent),
      m_parts(std::make_unique<Parts>())
{
    setObjectName(QStringLiteral("MorvessaSfrRestaurantsListingMobView"));
    sfui::stylePage(this);
    m_parts->layout = Layout::dashboard;
    m_parts->dashboard = std::move(dashboard);
    m_parts->buildDashboard(this);
}

MorvessaSfrRestaurantsListingMobView::MorvessaSfrRestaurantsListingMobView(
    std::shared_ptr<MorvessaSfrFavouritesMobController> favourites, Layout layout, QWidget* parent)
    : QWidget(parent),
      m_parts(std::make_unique<Parts>())
{
    setObjectName(QStringLiteral("MorvessaSfrRestaurantsListingMobView"));
    sfui::stylePage(this);
    Parts& p = *m_parts;
    p.layout = layout == Layout::favouritesPanel ? Layout::favouritesPanel : Layout::phone;
    p.favourites = std::move(favourites);
    p.deliveryTimeUnitLabels = {{QStringLiteral("01"), fw::text("textDays")},
                                {QStringLiteral("02"), fw::text("textHours")},
                                {QStringLiteral("03"), fw::text("textMinutes")}};
    if (p.layout == Layout::favouritesPanel)
        p.buildFavouritesPanel(this);
    else
        p.buildPhoneFavourites(this);
    p.bindFavourites(this);
    // The controller outlives the page: its ready hook (the first load) runs once, when the
    // first of its pages shows.
    p.favourites->attachView(this);
}

MorvessaSfrRestaurantsListingMobView::MorvessaSfrRestaurantsListingMobView(
    std::shared_ptr<MorvessaSfrRestaurantsListingMobController> controller, QWidget* parent, Layout layout)
    : QWidget(parent),
      m_parts(std::make_unique<Parts>())
{
    setObjectName(QStringLiteral("MorvessaSfrRestaurantsListingMobView"));
    sfui::stylePage(this);
    Parts& p = *m_parts;
    p.layout = layout;
    p.self = this;
    p.controller = std::move(controller);
    auto c = p.controller;
    auto* page = sfui::pageColumn(this);
    page->setContentsMargins(0, 0, 0, 12);
    // The fixed header: a band in the primary colour with the way to the address chooser (the
    // location mark and the address itself), then the signed-in customer's favourites and
    // account menu, or a guest's way to sign in.
    auto* band = sfui::primaryBand(this, "listingHeader");
    auto* bandRow = new QHBoxLayout(band);
    bandRow->setContentsMargins(16, 14, 16, 16);
    bandRow->setSpacing(12);
    QAbstractButton* locate = sfui::bandIconButton(MaterialIcon::myLocation, band, "listingLocationButton");
    bandRow->addWidget(locate, 0, Qt::AlignVCenter);
    QAbstractButton* changeAddress = sfui::bandBlock(band, "listingChangeAddress");
    changeAddress->setMinimumHeight(44);
    changeAddress->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* block = new QVBoxLayout(changeAddress);
    block->setContentsMargins(0, 0, 0, 0);
    block->setSpacing(2);
    auto* caption = sfui::label(QStringLiteral("CURRENT LOCATION"), changeAddress, 8, true, "listingLocationCaption");
    auto* where = sfui::elidedLabel(changeAddress, 10, true, "listingCity");
    for (QLabel* text : {caption, where}) {
        kitlooks::tintedText(text, [] { return QColor(Qt::white); }, text == where);
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        block->addWidget(text);
    }
    bandRow->addWidget(changeAddress, 1);
    QAbstractButton* favourites = sfui::bandIconButton(static_cast<MaterialIcon>(0xe87e), band, "listingFavourites");
    bandRow->addWidget(favourites, 0, Qt::AlignVCenter);
    QAbstractButton* signIn = sfui::bandIconButton(MaterialIcon::person, band, "listingSignIn");
    bandRow->addWidget(signIn, 0, Qt::AlignVCenter);
    page->addWidget(band);
    connect(locate, &QAbstractButton::clicked, this, [c] { DeliveryAddressChooserView::open(c); });
    connect(changeAddress, &QAbstractButton::clicked, this, [c] { DeliveryAddressChooserView::open(c); });
    connect(favourites, &QAbstractButton::clicked, this, [c] {
        fw::spawn(c->openAndRefreshHearts(Routes::MORVESSA_SFR_FAVOURITES_MOB), QStringLiteral("storefront.listing.favourites_page"));
    });
    connect(signIn, &QAbstractButton::clicked, this, [c] {
        auto flow = fw::Registry::instance().find<StorefrontSignIn>();
        if (!flow)
            return;
        std::weak_ptr<MorvessaSfrRestaurantsListingMobController> weak = c;
        flow->open([weak] {
            if (auto alive = weak.lock())
                fw::spawn(alive->reloadForSignedIn(), QStringLiteral("storefront.listing.signedIn"));
        });
    });
    // The account menu is the signed-in customer's: made when one signs in (also after the page
    // was built for a guest), and gone when they sign out. It is placed between the heart and
    // the sign-in button, after the current event: the menu's own "Logout" may be what signed out.
    const auto profile = std::make_shared<QPointer<QWidget>>();
    const auto placeProfile = [band, bandRow, signIn, profile] {
        const bool customer = Session::userLoginInState().value() && SharedPrefQuery::getDefaultState() == SharedPrefQuery::kUser;
        if (!customer && *profile) {
            (*profile)->hide();
            (*profile)->deleteLater();
            *profile = nullptr;
        }
        if (customer && !*profile)
            if (const auto& menu = HeaderMenus::instance().profile)
                if ((*profile = menu(true))) {
                    (*profile)->setParent(band);
                    bandRow->insertWidget(bandRow->indexOf(signIn), *profile, 0, Qt::AlignVCenter);
                    (*profile)->show();
                }
    };
    const auto signedInParts = [this, favourites, signIn, placeProfile](bool signedIn) {
        favourites->setVisible(signedIn);
        signIn->setVisible(!signedIn);
        QTimer::singleShot(0, this, placeProfile);
    };
    favourites->setVisible(Session::userLoginInState().value());
    signIn->setVisible(!Session::userLoginInState().value());
    placeProfile();
    p.bindings += Session::userLoginInState().subscribe(signedInParts);
    auto* root = new QVBoxLayout();
    root->setContentsMargins(16, 12, 16, 0);
    page->addLayout(root, 1);
    // The list area: the highlight strips scroll away first; the search and the category tabs
    // then stay pinned under the fixed header, whole, while the cards scroll beneath them.
    auto* scroll = new kit::PinnedBlockScroll(this);
    scroll->setObjectName(QStringLiteral("restaurantListScroll"));
    p.pageScroll = scroll;
    const SearchAndTabsHeights heights = searchAndTabsHeights();
    auto* pinned = new QWidget(scroll);
    pinned->setObjectName(QStringLiteral("listingSearchAndTabs"));
    auto* pinnedColumn = kit::flatLayout<QVBoxLayout>(pinned, 0);
    // The search section: the search field, with its busy spinner while the restaurants load, and
    // the filters behind a "tune" mark (a placeholder block while they load).
    auto* searchSection = new QWidget(pinned);
    searchSection->setObjectName(QStringLiteral("listingSearchSection"));
    searchSection->setFixedHeight(heights.searchSection);
    auto* searchRow = new QHBoxLayout(searchSection);
    searchRow->setContentsMargins(0, scaledLength(20), 0, scaledLength(10));
    searchRow->setSpacing(scaledLength(10));
    p.searchText = std::make_unique<fw::FormField>(c->searchText.value());
    kit::SearchFieldOptions searchOptions;
    searchOptions.name = QStringLiteral("listingSearchBox");
    searchOptions.hintText = QStringLiteral("Search for restaurants or food");
    searchOptions.height = 52;
    searchOptions.isLoading = c->isLoading.value();
    p.search = new kit::CustomSearchField(p.searchText.get(), std::move(searchOptions), searchSection);
    p.search->input()->setObjectName(QStringLiteral("listingSearch"));
    searchRow->addWidget(p.search, 1);
    // Every change of the text, the field's own clear included, goes to the list's search.
    connect(p.search->input(), &QLineEdit::textChanged, this, [c](const QString& text) { c->filterList(text); });
    const int filterSide = scaledLength(52);
    p.filterButton = sfui::quietButton(QString(), searchSection, "listingFilterButton");
    p.filterButton->setIcon(QIcon(materialicons::pixmap(MaterialIcon::tune, 22, AppColors::primary())));
    p.filterButton->setToolTip(QStringLiteral("Filters"));
    p.filterButton->setFixedSize(filterSide, filterSide);
    searchRow->addWidget(p.filterButton);
    p.filterShimmer = new ShimmerBox(filterSide, filterSide, 12, searchSection);
    p.filterShimmer->setObjectName(QStringLiteral("listingFilterShimmer"));
    searchRow->addWidget(p.filterShimmer);
    // The count of filters in force, in a red badge over the button's corner.
    p.badge = sfui::label({}, p.filterButton, 9, true, "listingFilterBadge");
    p.badge->setAlignment(Qt::AlignCenter);
    p.badge->setFixedSize(20, 20);
    p.badge->move(filterSide - 20, 0);
    p.badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    p.badge->setStyleSheet(QStringLiteral("QLabel { background: #DC2626; color: white; border-radius: 10px; }"));
    pinnedColumn->addWidget(searchSection);
    // The category tabs, 50 high, or their placeholder pills while the restaurants load.
    auto* tabsSection = new QWidget(pinned);
    tabsSection->setObjectName(QStringLiteral("listingTabsSection"));
    tabsSection->setFixedHeight(heights.tabsSection);
    auto* tabsColumn = new QVBoxLayout(tabsSection);
    tabsColumn->setContentsMargins(0, 0, 0, scaledLength(20));
    tabsColumn->setSpacing(0);
    p.tabScroll = categoryTabScroller(tabsSection, &p.tabs);
    p.tabScroll->setFixedHeight(scaledLength(50));
    tabsColumn->addWidget(p.tabScroll);
    p.tabsShimmer = buildShimmerTabLoader(10, tabsSection);
    p.tabsShimmer->setFixedHeight(scaledLength(50));
    tabsColumn->addWidget(p.tabsShimmer);
    pinnedColumn->addWidget(tabsSection);
    scroll->setPinned(pinned, heights.total, [] { return AppColors::instance().pageBackground; });
    p.makeList(this);
    p.list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Nothing to show: the kit's empty state with a restaurant mark, centred in the room left.
    auto* mark = new QLabel(this);
    mark->setPixmap(materialicons::pixmap(MaterialIcon::restaurant, 64, AppColors::instance().shade500));
    mark->setAlignment(Qt::AlignCenter);
    p.emptyBox = new QWidget(this);
    p.emptyBox->setObjectName(QStringLiteral("listingEmptyState"));
    auto* emptyColumn = new QVBoxLayout(p.emptyBox);
    emptyColumn->addStretch();
    auto* nothingFound = new NoRecordBody(QStringLiteral("No restaurants found"),
                                          QStringLiteral("Try adjusting your search or filters"), mark, 64, p.emptyBox);
    nothingFound->titleLabel()->setObjectName(QStringLiteral("listingEmpty"));
    if (QLabel* hint = nothingFound->subtitleLabel())
        hint->setObjectName(QStringLiteral("listingEmptyHint"));
    p.empty = nothingFound->titleLabel();
    emptyColumn->addWidget(nothingFound, 0, Qt::AlignCenter);
    emptyColumn->addStretch();
    p.emptyBox->hide();
    // The highlights come first: restaurants marked popular, then top brands.
    for (auto [strip, title, name] : {std::tuple{&p.popular, QStringLiteral("Popular restaurants"), "popularStrip"},
                                      std::tuple{&p.topBrands, QStringLiteral("Top brands"), "topBrandsStrip"}}) {
        strip->box = new QWidget(this);
        strip->box->setObjectName(QString::fromLatin1(name));
        auto* column = new QVBoxLayout(strip->box);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(sfui::label(title, strip->box, 13, true, nullptr));
        strip->list = sfui::listOnPage(QString::fromLatin1(name) + QStringLiteral("List"), strip->box);
        strip->delegate = std::make_unique<RestaurantCardDelegate>(strip->list, RestaurantCardDelegate::Form::strip);
        fw::setUpRowView(strip->list, &strip->model, strip->delegate.get());
        strip->list->setFlow(QListView::LeftToRight);
        strip->list->setWrapping(false);
        strip->list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        // The row is exactly the cards' height: no scroll bar under it; it moves sideways by a
        // drag or a sideways turn of the wheel, and a vertical turn goes on to the page.
        strip->list->setFixedHeight(strip->delegate->rowHeight());
        strip->list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        strip->list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        kit::dragToScroll(strip->list, Qt::Horizontal);
        column->addWidget(strip->list);
        strip->box->hide();
        scroll->above()->addWidget(strip->box);
        // A card of a strip opens its restaurant, as the list's own cards do.
        connect(strip->list, &QListView::clicked, this, [model = &strip->model, c, list = strip->list](const QModelIndex& index) {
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
    // The cards, or the empty state in their place; a ring under the last card while the next
    // page comes.
    auto* listColumn = new QVBoxLayout();
    listColumn->addWidget(p.emptyBox, 1);
    listColumn->addWidget(p.list);
    p.loadingMore = new KitSpinner(28, 3, AppColors::primary(), this);
    p.loadingMore->setObjectName(QStringLiteral("listingLoadingMore"));
    p.loadingMore->hide();
    listColumn->addWidget(p.loadingMore, 0, Qt::AlignHCenter);
    listColumn->addStretch();
    scroll->below()->addLayout(listColumn, 1);
    root->addWidget(scroll, 1);
    // Pulled down from its top, the list asks for its first page again, then the hearts.
    kit::addPullToRefresh(
        scroll, [c] { fw::spawn(c->refreshList(), QStringLiteral("storefront.listing.refresh")); }, &c->isLoading);
    // The next page is asked for when the cards are scrolled near their end.
    QScrollBar* pager = p.pageScroll->verticalScrollBar();
    connect(pager, &QScrollBar::valueChanged, this, [pager, c](int value) {
        if (pager->maximum() > 0 && value >= pager->maximum() - 250)
            fw::spawn(c->loadMore(), QStringLiteral("storefront.listing.more"));
    });
    p.bind(this, where, nullptr, nullptr);
}

void MorvessaSfrRestaurantsListingMobView::Parts::bind(MorvessaSfrRestaurantsListingMobView* view, QLabel* where,
                                                       QPushButton* useLocation, QLabel* status)
{
    Parts* parts = this;
    auto c = controller;
    bindings += c->restaurants.subscribe([parts](const auto&) { parts->refresh(); });
    bindings += c->listRevision.subscribe([parts](const auto&) { parts->refresh(); });
    bindings += c->categories.subscribe([view, parts](const auto&) { parts->refreshTabs(view); });
    bindings += c->selectedCategoryIndex.subscribe([parts](int) { parts->markTab(); });
    if (badge) {
        bindings += c->activeFilterCount.subscribe([parts](int n) {
            parts->badge->setText(QString::number(n));
            parts->placeFilters();
        });
        QObject::connect(filterButton, &QPushButton::clicked, view, [parts] { parts->openSheet(); });
    }
    bindings += c->favouriteBusinessIds.subscribe([parts](const auto&) { parts->refresh(); });
    if (where)
        bindings += c->city.subscribe([where, useLocation, c](const QString& city) {
            const bool none = c->address.address.isEmpty() && city.isEmpty();
            sfui::setElidedText(where, MorvessaSfrRestaurantsListingMobController::addressDisplayText(c->address));
            if (useLocation)
                useLocation->setVisible(none);
        });
    const auto said = [status, c] {
        if (status)
            status->setText(c->isLoading.value() || c->isLoadingMore.value() ? QString() : c->loadError.value());
    };
    bindings += c->isLoadingMore.subscribe([said](bool) { said(); });
    if (loadingMore)
        bindings += c->isLoadingMore.subscribe([ring = loadingMore](bool more) { ring->setVisible(more); });
    bindings += c->isLoading.subscribe([said, parts](bool loading) {
        said();
        parts->showWarmUp(loading);
        parts->refresh();
    });
    bindings += c->loadError.subscribe([said, parts](const QString&) {
        said();
        parts->refresh();
    });
    QObject::connect(list, &QListView::clicked, view, [parts, c](const QModelIndex& index) {
        const RestaurantCardRow* row = parts->model.rowAt(index.row());
        if (!row || row->placeholder) {
            // A card shape is no choice: it is not left marked as chosen either.
            parts->list->clearSelection();
            return;
        }
        // The heart sets or clears the favourite; it does not open the restaurant.
        if (row->showHeart && restaurantCardHeartRect(parts->list, index).contains(parts->press->at)) {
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
    refresh();
    refreshTabs(view);
    said();
    showWarmUp(c->isLoading.value());
    c->city.refresh();
    c->activeFilterCount.refresh();
    placeFilters();
}

MorvessaSfrRestaurantsListingMobView::~MorvessaSfrRestaurantsListingMobView() = default;

QRect MorvessaSfrRestaurantsListingMobView::heartRect(const QListView* list, const QModelIndex& index)
{
    return restaurantCardHeartRect(list, index);
}

namespace {

// The filters panel's shape while the restaurants load: a header band with two bars, then five
// groups of a title and three options narrowing down.
QWidget* dashboardFiltersPlaceholder(QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("dashboardFiltersPlaceholder"));
    // As wide as the filters (300 at most): the split's panel may give it less.
    box->setMaximumWidth(300);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    auto* band = new QHBoxLayout();
    band->addWidget(new ShimmerBox(100, 22, 6, box));
    band->addStretch();
    band->addWidget(new ShimmerBox(60, 16, 6, box));
    column->addLayout(band);
    for (int group = 0; group < 5; ++group) {
        column->addSpacing(10);
        column->addWidget(new ShimmerBox(120, 16, 4, box), 0, Qt::AlignLeft);
        for (const qreal width : {180.0, 140.0, 100.0})
            column->addWidget(new ShimmerBox(width, 12, 4, box), 0, Qt::AlignLeft);
    }
    column->addStretch();
    return box;
}

// The search field's and the tabs' shapes while the restaurants load: a bar, then six tabs.
QWidget* dashboardSearchPlaceholder(QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("dashboardSearchPlaceholder"));
    auto* row = kit::flatLayout<QHBoxLayout>(box, 15);
    row->addWidget(new ShimmerBox(0, 40, 8, box), 1);
    auto* tabs = new QHBoxLayout();
    tabs->setSpacing(8);
    for (int i = 0; i < 6; ++i)
        tabs->addWidget(new ShimmerBox(80, 32, 16, box));
    tabs->addStretch();
    row->addLayout(tabs, 3);
    return box;
}

} // namespace

void MorvessaSfrRestaurantsListingMobView::Parts::buildDashboardHeader(MorvessaSfrRestaurantsListingMobView* view,
                                                                       QVBoxLayout* root)
{
    auto d = dashboard;
    headerBindings.clear();
    if (header) {
        root->removeWidget(header);
        header->hide();
        header->deleteLater();
        header = nullptr;
    }
    // The header band: the delivery location in the middle; a signed-in customer's favourites
    // switch and account menu, or a guest's "Log in".
    const QString location = d->selectedAddress.value().address.trimmed();
    const auto chosen = [d](const AddressResult& place) { d->handleLocationSelectedFromPopup(place); };
    const bool signedIn = Session::userLoginInState().value();
    // Only the large-screen layout places a header band; the phone's pages have their own bars.
    if (AppPlateform::isWebOrDesktopPlateform && signedIn) {
        LoggedInHeaderOptions options;
        options.showLocation = true;
        options.selectedLocation = location;
        options.onLocationSelected = chosen;
        options.onFavouritesClick = [d] { d->navigateToFavourites(); };
        options.favouritesFilterApplied = d->showFavouritesOnly.value();
        header = new CustomHeaderForLoggedInUser(options, view);
        if (auto* pill = dynamic_cast<FavouritesButton*>(header->findChild<QWidget*>(QStringLiteral("headerFavourites"))))
            headerBindings += d->showFavouritesOnly.subscribe([pill](bool on) { pill->setFilterApplied(on); });
    } else if (AppPlateform::isWebOrDesktopPlateform) {
        GuestHeaderOptions options;
        // The sign-in comes back to this page, which then reads the customer's hearts; the
        // header and the cards follow the sign-in state.
        options.onLogIn = [d] { d->handleLoginClick(); };
        options.selectedLocation = location;
        options.showLocation = true;
        options.onLocationSelected = chosen;
        header = new SelectedLocationWithAuthOptionsHeader(options, view);
    }
    if (header)
        root->insertWidget(0, header);
    // The chip follows the address the list is for.
    if (auto* chip = header ? dynamic_cast<LocationPopupMenu*>(header->findChild<QWidget*>(QStringLiteral("headerLocation")))
                            : nullptr)
        headerBindings += d->selectedAddress.subscribe(
            [chip](const ShippingAddress& address) { chip->setLocationText(address.address.trimmed()); });
}

void MorvessaSfrRestaurantsListingMobView::Parts::buildDashboard(MorvessaSfrRestaurantsListingMobView* view)
{
    auto d = dashboard;
    auto* root = kit::flatLayout<QVBoxLayout>(view, 0);
    buildDashboardHeader(view, root);
    // A sign-in or sign-out while the page is open: the header and the cards' hearts follow it in
    // place, after the current event (the header's own button may be the one pressed).
    Parts* parts = this;
    bindings += Session::userLoginInState().subscribe([parts, view, root](bool) {
        QTimer::singleShot(0, view, [parts, view, root] {
            parts->buildDashboardHeader(view, root);
            parts->refresh();
        });
    });

    auto* body = new QWidget(view);
    auto* page = new QVBoxLayout(body);
    page->setContentsMargins(16, 8, 16, 12);
    page->setSpacing(6);
    // The filters panel: its shape while the restaurants load, then the filters.
    filtersPanel = new QStackedWidget(body);
    filtersPanel->setObjectName(QStringLiteral("dashboardFiltersPanel"));
    filtersPanel->addWidget(dashboardFiltersPlaceholder(filtersPanel));
    // Each change of a choice hands the chosen option ids over; the controller waits for the
    // choices to stop changing.
    column = new FiltersSidebarView(
        columnFilters, FiltersSidebarView::Form::column,
        {[d](const QStringList& options, const QStringList&) { d->applyBusinessFilters(options); },
         [d] { d->applyBusinessFilters({}); }},
        filtersPanel);
    filtersPanel->addWidget(column);

    // The content panel: a band with the search and the tabs under a thin line, then the grid.
    auto* content = new QWidget(body);
    auto* contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(12, 0, 0, 0);
    contentColumn->setSpacing(0);
    auto* line = new QFrame(content);
    line->setObjectName(QStringLiteral("dashboardSearchDivider"));
    line->setFixedHeight(1);
    kitlooks::followTheme(line, [line] { kit::paintRule(line, AppColors::instance().borderSoft); });
    contentColumn->addWidget(line);
    searchBar = new QStackedWidget(content);
    searchBar->setObjectName(QStringLiteral("dashboardSearchBar"));
    searchBar->setFixedHeight(70);
    searchBar->addWidget(dashboardSearchPlaceholder(searchBar));
    auto* bar = new QWidget(searchBar);
    auto* barRow = kit::flatLayout<QHBoxLayout>(bar, 15);
    auto* search = new QLineEdit(bar);
    search->setObjectName(QStringLiteral("listingSearch"));
    search->setPlaceholderText(fw::text("textSearch"));
    search->setClearButtonEnabled(true);
    QObject::connect(search, &QLineEdit::textChanged, view, [d](const QString& text) { d->filterList(text); });
    barRow->addWidget(search, 1);
    QScrollArea* tabScroll = categoryTabScroller(bar, &tabs);
    barRow->addWidget(tabScroll, 3);
    searchBar->addWidget(bar);
    contentColumn->addWidget(searchBar);
    makeList(content);
    // Nothing left after the filters or the search: the kit's empty state, 300 high, under the grid.
    emptyBox = new QWidget(content);
    emptyBox->setObjectName(QStringLiteral("dashboardEmpty"));
    emptyBox->setFixedHeight(300);
    auto* emptyColumn = new QVBoxLayout(emptyBox);
    auto* searchOff = new QLabel(emptyBox);
    searchOff->setPixmap(materialicons::pixmap(MaterialIcon::searchOff, 64, AppColors::instance().shade500));
    searchOff->setAlignment(Qt::AlignCenter);
    auto* nothingFound = new NoRecordBody(QStringLiteral("No businesses found"),
                                          QStringLiteral("Try adjusting your filters or search terms"), searchOff, 64, emptyBox);
    nothingFound->titleLabel()->setObjectName(QStringLiteral("listingEmpty"));
    if (QLabel* hint = nothingFound->subtitleLabel())
        hint->setObjectName(QStringLiteral("listingEmptyHint"));
    empty = nothingFound->titleLabel();
    emptyColumn->addWidget(nothingFound, 0, Qt::AlignCenter);
    emptyBox->hide();
    contentColumn->addWidget(list, 1);
    contentColumn->addWidget(emptyBox);

    // The filters panel beside the content; a narrow split shows one at a time and moves between
    // them only by its "Next" and "Back".
    WebSplitPanelOptions options;
    options.primaryFlex = 2;
    options.secondaryFlex = 8;
    options.stepMode = WebSplitPanelStepMode::manual;
    auto* split = new WebSplitPanelLayout(filtersPanel, content, options, body);
    split->setObjectName(QStringLiteral("listingSplit"));
    page->addWidget(split, 1);
    root->addWidget(body, 1);
    bindDashboard(view);
}

void MorvessaSfrRestaurantsListingMobView::Parts::refreshDashboard()
{
    auto d = dashboard;
    std::vector<RestaurantCardRow> rows;
    // Eight card shapes while the restaurants load, and while a short list's pictures have not
    // yet been asked for, which the controller is asked for after this frame.
    const bool shortList = d->allBusinesses.size() <= MorvessaSfrCustomerDashboardWebController::kSmallList;
    if (d->isLoading.value() || (shortList && !d->smallListAssetsPreloaded.value())) {
        rows.assign(8, RestaurantCardRow{.placeholder = true});
        if (!d->isLoading.value())
            fw::afterFrame(list, [d] { d->preloadSmallListAssets(d->allBusinesses); });
    } else {
        const bool signedIn = Session::userLoginInState().value();
        const QDateTime now = server_time::now();
        for (const Business& b : d->displayedBusinesses.value())
            rows.push_back({dashboardCard(*d, b, now), d->isFavourite(b.id), signedIn});
    }
    model.assign(std::move(rows));
    // Say so when nothing is left to show, but never over a load or its failure.
    const bool nothing = model.rowCount() == 0 && !d->isLoading.value() && d->loadError.value().isEmpty();
    emptyBox->setVisible(nothing);
}

void MorvessaSfrRestaurantsListingMobView::Parts::bindDashboard(MorvessaSfrRestaurantsListingMobView* view)
{
    Parts* parts = this;
    auto d = dashboard;
    bindings += d->displayedBusinesses.subscribe([parts](const auto&) { parts->refresh(); });
    bindings += d->precomputedData.subscribe([parts](const auto&) { parts->refresh(); });
    bindings += d->favouriteBusinessIds.subscribe([parts](const auto&) { parts->refresh(); });
    bindings += d->smallListAssetsPreloaded.subscribe([parts](bool) { parts->refresh(); });
    bindings += d->categories.subscribe([view, parts](const auto&) { parts->refreshTabs(view); });
    bindings += d->selectedCategoryIndex.subscribe([parts](int) { parts->markTab(); });
    // The filters wait for the list to be processed, the search and the tabs for the first load.
    const auto warmUp = [parts, d] {
        parts->filtersPanel->setCurrentIndex(d->isLoading.value() || d->isProcessing.value() ? 0 : 1);
        parts->searchBar->setCurrentIndex(d->isLoading.value() ? 0 : 1);
    };
    // A failed read says nothing: the page keeps what it shows (its placeholders on a first
    // load), and its empty state never stands for the failure.
    bindings += d->isProcessing.subscribe([warmUp](bool) { warmUp(); });
    bindings += d->isLoading.subscribe([warmUp, parts](bool) {
        warmUp();
        parts->refresh();
    });
    bindings += d->loadError.subscribe([parts](const QString&) { parts->refresh(); });
    QObject::connect(list, &QListView::clicked, view, [parts, d](const QModelIndex& index) {
        const RestaurantCardRow* row = parts->model.rowAt(index.row());
        if (!row || row->placeholder) {
            // A card shape is no choice: it is not left marked as chosen either.
            parts->list->clearSelection();
            return;
        }
        // The heart sets or clears the favourite; it does not open the restaurant.
        if (row->showHeart && restaurantCardHeartRect(parts->list, index).contains(parts->press->at)) {
            fw::spawn(d->toggleFavourite(row->card.business), QStringLiteral("storefront.dashboard.heart"));
            return;
        }
        BusinessTimingStatus timing = d->getCachedBusinessTiming(row->card.business);
        if (const auto it = d->precomputedData.value().constFind(row->card.business.id); it != d->precomputedData.value().constEnd())
            timing = it->timingStatus;
        fw::spawn(d->handleNextClicked(row->card.business, row->card.area, timing), QStringLiteral("storefront.dashboard.open"));
    });
    refresh();
    refreshTabs(view);
    warmUp();
}

void MorvessaSfrRestaurantsListingMobView::Parts::buildPhoneFavourites(MorvessaSfrRestaurantsListingMobView* view)
{
    auto f = favourites;
    auto* root = sfui::pageColumn(view);
    // Opened as a tab of the bottom bar the page closes to the restaurants (a cross); else it
    // goes back (an arrow).
    CustomAppBarOptions barOptions;
    barOptions.description = QStringLiteral("Restaurants you've saved");
    barOptions.backGlyph = f->fromBottomNav ? CustomAppBarOptions::BackGlyph::Close : CustomAppBarOptions::BackGlyph::Arrow;
    auto* appBar = new CustomAppBarCustom([f] { f->goBack(); }, QStringLiteral("Favourites"), barOptions, view);
    appBar->setObjectName(QStringLiteral("favouritesAppBar"));
    if (appBar->backButton())
        appBar->backButton()->setObjectName(QStringLiteral("favouritesBack"));
    root->addWidget(appBar);
    makeList(view);
    // A saved restaurant's card carries no opening state.
    delegate->setShowsStatus(false);
    kit::addPullToRefresh(
        list, [f] { fw::spawn(f->loadFavourites(), QStringLiteral("storefront.favourites.pull")); }, &f->isLoading);
    root->addWidget(list, 1);
    // Nothing saved: the kit's empty state with the outline heart, in the middle of the page.
    auto* heart = new QLabel(view);
    heart->setPixmap(materialicons::pixmap(static_cast<MaterialIcon>(0xe87e), 64, AppColors::instance().shade500));
    heart->setAlignment(Qt::AlignCenter);
    emptyBox = new QWidget(view);
    emptyBox->setObjectName(QStringLiteral("favouritesEmpty"));
    auto* centred = new QVBoxLayout(emptyBox);
    centred->addStretch();
    auto* body = new NoRecordBody(QStringLiteral("No favourite restaurants"), QStringLiteral("Add restaurants from the dashboard"),
                                  heart, 64, emptyBox);
    body->titleLabel()->setObjectName(QStringLiteral("listingEmpty"));
    empty = body->titleLabel();
    centred->addWidget(body);
    centred->addStretch();
    // The empty state is pulled to refresh as the list is.
    QScrollArea* emptyScroll = transparentScrollArea(QStringLiteral("favouritesEmptyScroll"), view);
    emptyScroll->setWidget(emptyBox);
    kit::addPullToRefresh(
        emptyScroll, [f] { fw::spawn(f->loadFavourites(), QStringLiteral("storefront.favourites.pull")); }, &f->isLoading);
    emptyScroll->hide();
    emptyHolder = emptyScroll;
    root->addWidget(emptyScroll, 1);
}

void MorvessaSfrRestaurantsListingMobView::Parts::buildFavouritesPanel(MorvessaSfrRestaurantsListingMobView* view)
{
    auto f = favourites;
    auto* page = new QVBoxLayout(view);
    page->setContentsMargins(0, 0, 0, 0);
    // The panel: a card rounded 18 with a drop shadow, centred over the page.
    auto* inside = new QWidget();
    inside->setObjectName(QStringLiteral("favouritesPanelBody"));
    auto* column = kit::flatLayout<QVBoxLayout>(inside, 0);
    HoverCardOptions look;
    look.enableHover = false;
    look.showCardShadow = true;
    panel = new CustomHoverCard([] { return AppColors::instance().cardSurface; }, CardCorners::all(18), inside, look, view);
    panel->setObjectName(QStringLiteral("favouritesPanel"));
    page->addWidget(panel, 0, Qt::AlignCenter);
    // The head on a blend of the brand colour: the title with the count of places beside it, the
    // line under them, and the cross that closes the screen.
    auto* head = new QFrame(inside);
    head->setObjectName(QStringLiteral("favouritesHeader"));
    kitlooks::followTheme(head, [head] { kit::blendBand(head, AppColors::primary(), AppColors::primaryDark(), 18); });
    auto* headRow = new QHBoxLayout(head);
    headRow->setContentsMargins(20, 16, 16, 16);
    headRow->setSpacing(12);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(4);
    auto* titleRow = new QHBoxLayout();
    titleRow->setSpacing(10);
    auto* heading = sfui::label(QStringLiteral("Your favourites"), head, 18, true, "listingHeading");
    kit::inkLabel(heading, AppColors::whiteStatic(), true);
    titleRow->addWidget(heading);
    // The count follows the list as the search leaves it, on a pill of its own.
    places = sfui::label({}, head, 10, true, "listingPlaces");
    places->setContentsMargins(10, 2, 10, 2);
    kit::roundLabel(places, colourAtOpacity(AppColors::whiteStatic(), 0.2), AppColors::whiteStatic(), 9);
    titleRow->addWidget(places, 0, Qt::AlignVCenter);
    titleRow->addStretch();
    texts->addLayout(titleRow);
    auto* subtitle = sfui::label({}, head, 10, false, "listingSubtitle");
    kit::inkLabel(subtitle, colourAtOpacity(AppColors::whiteStatic(), 0.9), false);
    subtitle->setWordWrap(true);
    kit::showCutToLines(subtitle, QStringLiteral("Quick access to restaurants you love ordering from."), 2);
    texts->addWidget(subtitle);
    headRow->addLayout(texts, 1);
    QAbstractButton* close = sfui::bandRoundButton(MaterialIcon::close, 36, head, "favouritesClose");
    close->setToolTip(QStringLiteral("Close"));
    QObject::connect(close, &QAbstractButton::clicked, view, [] {
        if (auto* navigator = fw::Navigator::root())
            navigator->back();
    });
    headRow->addWidget(close, 0, Qt::AlignTop);
    column->addWidget(head);
    // The search between two rules.
    const auto rule = [inside](const char* name) {
        auto* line = new QFrame(inside);
        line->setObjectName(QString::fromLatin1(name));
        line->setFixedHeight(1);
        kitlooks::followTheme(line, [line] { kit::paintRule(line, AppColors::instance().borderSoft); });
        return line;
    };
    column->addWidget(rule("favouritesRuleAbove"));
    searchText = std::make_unique<fw::FormField>();
    kit::SearchFieldOptions searchOptions;
    searchOptions.name = QStringLiteral("favouritesSearchBox");
    searchOptions.hintText = QStringLiteral("Search favourites");
    searchOptions.height = 40;
    search = new kit::CustomSearchField(searchText.get(), std::move(searchOptions), inside);
    search->input()->setObjectName(QStringLiteral("listingSearch"));
    QObject::connect(search->input(), &QLineEdit::textChanged, view, [f](const QString& text) { f->searchFavourites(text); });
    auto* searchRow = new QHBoxLayout();
    searchRow->setContentsMargins(18, 10, 18, 10);
    searchRow->addWidget(search);
    column->addLayout(searchRow);
    column->addWidget(rule("favouritesRuleBelow"));
    // Nothing saved: a large outlined heart over the kit's empty state, in the grid's place.
    auto* heart = new QLabel(inside);
    heart->setPixmap(materialicons::pixmap(static_cast<MaterialIcon>(0xe87e), 72, AppColors::instance().shade500));
    heart->setAlignment(Qt::AlignCenter);
    emptyTakesListsPlace = true;
    emptyBox = new QWidget(inside);
    emptyBox->setObjectName(QStringLiteral("favouritesEmpty"));
    auto* centred = new QVBoxLayout(emptyBox);
    centred->addStretch();
    auto* body = new NoRecordBody(QStringLiteral("No favourite restaurants"), QStringLiteral("Add restaurants from the dashboard"),
                                  heart, 72, emptyBox);
    body->titleLabel()->setObjectName(QStringLiteral("listingEmpty"));
    empty = body->titleLabel();
    centred->addWidget(body);
    centred->addStretch();
    emptyBox->hide();
    column->addWidget(emptyBox, 1);
    makeList(inside);
    auto* grid = new QVBoxLayout();
    grid->setContentsMargins(18, 12, 8, 12);
    grid->addWidget(list);
    column->addLayout(grid, 1);
}

void MorvessaSfrRestaurantsListingMobView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The favourites panel, centred: 60 % of the page's height, and wide enough for four tiles
    // that still show their picture, logo and rating.
    if (m_parts->panel)
        m_parts->panel->setFixedSize(width() * 4 / 5, height() * 3 / 5);
}

void MorvessaSfrRestaurantsListingMobView::Parts::refreshFavourites()
{
    auto f = favourites;
    std::vector<RestaurantCardRow> rows;
    if (f->isLoading.value()) {
        // Eight card shapes until the list is read.
        rows.assign(8, RestaurantCardRow{.placeholder = true});
    } else {
        const std::map<QString, AreaInfo> areas = MorvessaSfrFavouritesMobController::storedDeliveryAreas();
        for (const Business& b : f->favourites.value())
            rows.push_back({MorvessaSfrFavouritesMobController::cardOf(b, areas, deliveryTimeUnitLabels), true, true});
    }
    model.assign(std::move(rows));
    if (places)
        places->setText(QString::number(f->favourites.value().size()) + QStringLiteral(" places"));
    const bool nothing = model.rowCount() == 0;
    (emptyHolder ? emptyHolder : emptyBox ? emptyBox : empty)->setVisible(nothing);
    // Both pages' empty states take the list's place.
    if (emptyHolder || emptyTakesListsPlace)
        list->setVisible(!nothing);
}

void MorvessaSfrRestaurantsListingMobView::Parts::bindFavourites(MorvessaSfrRestaurantsListingMobView* view)
{
    Parts* parts = this;
    auto f = favourites;
    bindings += f->favourites.subscribe([parts](const auto&) { parts->refresh(); });
    bindings += f->isLoading.subscribe([parts](bool) { parts->refresh(); });
    QObject::connect(list, &QListView::clicked, view, [parts, f](const QModelIndex& index) {
        const RestaurantCardRow* row = parts->model.rowAt(index.row());
        if (!row || row->placeholder) {
            parts->list->clearSelection();
            return;
        }
        // The heart takes the restaurant out of the favourites; it does not open it.
        if (restaurantCardHeartRect(parts->list, index).contains(parts->press->at)) {
            fw::spawn(f->removeFavourite(row->card.business), QStringLiteral("storefront.favourites.remove"));
            return;
        }
        f->onRestaurantTap(row->card.business);
    });
    refresh();
}

QWidget* MorvessaSfrRestaurantsListingMobView::page(const fw::RouteContext& ctx)
{
    if (ctx.pattern == Routes::MORVESSA_SFR_FAVOURITES_MOB) {
        auto favourites = ctx.find<MorvessaSfrFavouritesMobController>();
        auto* view = new MorvessaSfrRestaurantsListingMobView(favourites, Layout::phone);
        // The back key: opened as a tab, the first press warns and a second within two seconds
        // leaves; opened from the list, it goes back at once (and the list reads its hearts).
        if (fw::Navigator* navigator = ctx.navigator()) {
            std::weak_ptr<MorvessaSfrFavouritesMobController> weak = favourites;
            navigator->setBackGuard(ctx.id, [weak]() -> QCoro::Task<bool> {
                auto held = weak.lock();
                if (!held)
                    co_return true;
                if (!held->fromBottomNav) {
                    held->goBack();
                    co_return false;
                }
                co_return held->handleDoubleBackPress();
            });
        }
        view->layout()->addWidget(customerBottomNavBar(2, view));
        return view;
    }
    auto controller = ctx.find<MorvessaSfrRestaurantsListingMobController>();
    auto* view = new MorvessaSfrRestaurantsListingMobView(controller);
    // The customer's home on the phone asks for a second back press before it closes.
    if (fw::Navigator* navigator = ctx.navigator(); navigator && ctx.pattern == Routes::MORVESSA_SFR_RESTAURANTS_LISTING_MOB) {
        std::weak_ptr<MorvessaSfrRestaurantsListingMobController> weak = controller;
        navigator->setBackGuard(ctx.id, [weak]() -> QCoro::Task<bool> {
            auto held = weak.lock();
            co_return !held || held->handleDoubleBackPress();
        });
    }
    // The customer's tabs at the foot of the phone's restaurants.
    if (ctx.pattern == Routes::MORVESSA_SFR_RESTAURANTS_LISTING_MOB)
        view->layout()->addWidget(customerBottomNavBar(0, view));
    return view;
}

QWidget* MorvessaSfrRestaurantsListingMobView::dashboardPage(const fw::RouteContext& ctx)
{
    return new MorvessaSfrRestaurantsListingMobView(ctx.find<MorvessaSfrCustomerDashboardWebController>(), nullptr);
}

QWidget* MorvessaSfrRestaurantsListingMobView::favouritesPanelPage(const fw::RouteContext& ctx)
{
    return new MorvessaSfrRestaurantsListingMobView(ctx.find<MorvessaSfrFavouritesMobController>(), Layout::favouritesPanel);
}

// ---- guest ordering at a table ----

namespace {

class GuestTileDelegate final : public fw::RowDelegate<Product> {
public:
    explicit GuestTileDelegate(const kit::CardGridView* grid) : fw::RowDelegate<Product>(56), m_grid(grid) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return m_grid->cardSize(); }

protected:
    // A menu card: the menu's mark in the free space, the name in at most two lines, the price.
    void paintRow(QPainter* p, const QStyleOptionViewItem& option, const Product& product) const override
    {
        const AppColors& c = AppColors::instance();
        const QRect r = m_grid->cardIn(option.rect);
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(c.borderSoft);
        p->setBrush(c.cardSurface);
        p->drawRoundedRect(r, 10, 10);
        QFont f = option.font;
        f.setPointSize(10);
        f.setBold(true);
        const QFontMetrics nameMetrics(f);
        const int nameHeight = 2 * nameMetrics.lineSpacing();
        QFont priceFont = option.font;
        priceFont.setPointSize(10);
        const int priceHeight = QFontMetrics(priceFont).lineSpacing();
        const QRect texts = r.adjusted(10, 0, -10, -10);
        const QRect priceRect(texts.left(), texts.bottom() - priceHeight, texts.width(), priceHeight);
        const QRect nameRect(texts.left(), priceRect.top() - 4 - nameHeight, texts.width(), nameHeight);
        const QRect free(r.left(), r.top() + 8, r.width(), std::max(0, nameRect.top() - r.top() - 8));
        const QPixmap mark = materialicons::pixmap(MaterialIcon::restaurant, 36, AppColors::primary());
        p->drawPixmap(QPoint(free.center().x() - mark.width() / 2, free.center().y() - mark.height() / 2), mark);
        p->setFont(f);
        p->setPen(c.black);
        p->drawText(nameRect, Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap,
                    elidedToLines(nameMetrics, product.productName, nameRect.width(), 2));
        p->setFont(priceFont);
        p->setPen(AppColors::primary());
        drawElided(p, priceRect, AppUtils::formatCurrency(qint64(product.sellingPrice)));
        p->restore();
    }

private:
    // `text` wrapped into at most `lines` lines of `width`, the last one cut with an ellipsis.
    static QString elidedToLines(const QFontMetrics& fm, const QString& text, int width, int lines)
    {
        QStringList out;
        QString rest = text.simplified();
        while (!rest.isEmpty() && out.size() < lines) {
            if (out.size() == lines - 1 || fm.horizontalAdvance(rest) <= width) {
                out << fm.elidedText(rest, Qt::ElideRight, width);
                break;
            }
            int cut = rest.size();
            while (cut > 1 && fm.horizontalAdvance(rest.left(cut)) > width)
                --cut;
            const qsizetype space = rest.left(cut + 1).lastIndexOf(QLatin1Char(' '));
            if (space > 0)
                cut = int(space);
            out << rest.left(cut).trimmed();
            rest = rest.mid(cut).trimmed();
        }
        return out.join(QLatin1Char('\n'));
    }

    const kit::CardGridView* m_grid;
};

} // namespace

void buildScreen(TableQrGuestView& view)
{
    view.setObjectName(QStringLiteral("TableQrGuestView"));
    sfui::stylePage(&view);
    auto c = view.sharedController();
    auto* root = sfui::pageColumn(&view);
    auto* title = sfui::label({}, &view, 16, true, "guestTitle");
    root->addWidget(title);
    auto* stack = new QStackedWidget(&view);
    auto* menuPage = new QWidget(stack);
    auto* menuBox = new QVBoxLayout(menuPage);
    auto* empty = sfui::label(QStringLiteral("Menu is not available right now."), menuPage, 11, false, "guestEmpty");
    menuBox->addWidget(empty);
    // Three columns on a window wider than 700, two otherwise; each card 0.82 as wide as high.
    auto* list = new kit::CardGridView(0.82, menuPage);
    list->setObjectName(QStringLiteral("guestMenu"));
    list->setGap(12);
    list->setColumnRule([list](int) { return list->window()->width() > 700 ? 3 : 2; });
    sfui::plainList(list);
    auto* model = new fw::ListModel<Product>([](const Product& p) { return QVariant(p.productName); }, list);
    auto* delegate = new GuestTileDelegate(list);
    delegate->setParent(list);
    list->setItemDelegate(delegate);
    list->setModel(model);
    model->follow(c->products);
    menuBox->addWidget(list, 1);
    auto* bar = sfui::card(menuPage);
    auto* barRow = new QHBoxLayout(bar);
    auto* barTexts = new QVBoxLayout();
    auto* count = sfui::label({}, bar, 11, false, "guestCartSummary");
    auto* amount = sfui::label({}, bar, 12, true, "guestCartTotal");
    barTexts->addWidget(count);
    barTexts->addWidget(amount);
    auto* send = sfui::primaryButton(QStringLiteral("Send to kitchen"), bar, "guestSend");
    // While the cart goes, the button holds a small spinner in place of its words.
    auto* sending = new KitSpinner(16, 2, AppColors::instance().white, send);
    sending->setObjectName(QStringLiteral("guestSending"));
    auto* sendingBox = new QHBoxLayout(send);
    sendingBox->setContentsMargins(0, 0, 0, 0);
    sendingBox->addWidget(sending, 0, Qt::AlignCenter);
    sending->hide();
    barRow->addLayout(barTexts, 1);
    barRow->addWidget(send);
    menuBox->addWidget(bar);
    auto* loadingPage = new QWidget(stack);
    auto* loadingBox = new QVBoxLayout(loadingPage);
    auto* loading = new KitSpinner(32, 3, AppColors::primary(), loadingPage);
    loading->setObjectName(QStringLiteral("guestLoading"));
    loadingBox->addWidget(loading, 0, Qt::AlignCenter);
    auto* successPage = new QWidget(stack);
    auto* successBox = new QVBoxLayout(successPage);
    successBox->addStretch();
    auto* done = new QLabel(successPage);
    done->setObjectName(QStringLiteral("guestSuccessMark"));
    done->setPixmap(materialicons::pixmap(MaterialIcon::checkCircle, 64, AppColors::primary()));
    done->setAlignment(Qt::AlignCenter);
    successBox->addWidget(done);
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
    stack->addWidget(loadingPage);
    root->addWidget(stack, 1);

    const auto refreshCart = [count, amount, send, sending, c] {
        count->setText(c->cartCountText());
        amount->setText(AppUtils::formatCurrency(qint64(c->cartTotal())));
        const bool busy = c->isSubmitting.value();
        send->setEnabled(!busy && c->cartCount() > 0);
        send->setText(busy ? QString() : QStringLiteral("Send to kitchen"));
        sending->setVisible(busy);
    };
    const auto showPage = [stack, c] { stack->setCurrentIndex(c->isLoading.value() ? 2 : (c->orderSent.value() ? 1 : 0)); };
    view.bindings() += c->title.subscribe([title](const QString& t) { title->setText(t); });
    view.bindings() += c->lines.subscribe([refreshCart](const auto&) { refreshCart(); });
    view.bindings() += c->isSubmitting.subscribe([refreshCart](bool) { refreshCart(); });
    view.bindings() += c->products.subscribe([empty, c](const auto&) { empty->setVisible(c->products.value().empty()); });
    view.bindings() += c->orderSent.subscribe([showPage](bool) { showPage(); });
    view.bindings() += c->isLoading.subscribe([showPage](bool) { showPage(); });
    view.bindings() += c->successMessage.subscribe(
        [message](const QString& m) { message->setText(m.isEmpty() ? QStringLiteral("Order sent to the kitchen!") : m); });
    QObject::connect(list, &QListView::clicked, &view, [model, c](const QModelIndex& index) {
        if (const Product* product = model->rowAt(index.row()))
            c->addProduct(*product);
    });
    QObject::connect(send, &QPushButton::clicked, &view, [c] { fw::spawn(c->submitOrder(), QStringLiteral("storefront.guest.send")); });
    QObject::connect(more, &QPushButton::clicked, &view, [c] { c->orderMore(); });
    title->setText(c->title.value());
    empty->setVisible(c->products.value().empty());
    refreshCart();
    showPage();
}


QCoro::Task<std::optional<ShippingAddress>> pinAddressOnMap(double latitude, double longitude, ShippingAddress current)
{
    auto picked = std::make_shared<std::optional<ShippingAddress>>();
    BaseController base;
    auto showing = base.showPlacePickerDialog(
        nullptr, GeoCoordinates{latitude, longitude},
        [picked, current](PickResult pick) { *picked = AddressSelectionService::shippingAddressFromPickResult(current, pick, true); },
        [picked](ShippingAddress address) { *picked = std::move(address); });
    co_await std::move(showing);
    co_return *picked;
}
