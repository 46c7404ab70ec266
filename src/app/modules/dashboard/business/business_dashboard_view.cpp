/*
 * Builds the phone's dashboard page from the controller's observable fields. dashboardScreenView
 * makes two watched regions, the header band and the scrolled body, with the business day banner
 * between them when there is one. A change of a watched value runs that region's builder again, so
 * the helpers read the fields once while building and hold no code to update a card in place. The
 * unread badge is the exception: it follows its own count through a subscription that ends with
 * its widget. Taps go to the controller, and the fields it sets bring the page up to date.
 */
#include "app/modules/dashboard/business/business_dashboard_view.h"

#include "app/custom_widgets/app_bars/app_bar_icon_button.h"
#include "app/core/services/orders_unread_count.h"
#include "app/core/utils/app_utils.h"
#include "app/custom_widgets/controls/switch_tile.h"
#include "app/custom_widgets/controls/themed_looks.h"
#include "app/custom_widgets/layout/layout_clearing.h"
#include "app/custom_widgets/visuals/notification_badge.h"
#include "app/theme/role_dashboard_colors.h"
#include "app/theme/theme_tokens.h"
#include "framework/registry.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/staggered_grid.h"
#include "app/theme/material_icon.h"
#include "app/modules/business_day/business_day_feature.h"
#include "app/modules/dashboard/business/business_dashboard_controller.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/theme_state.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/region.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>

namespace business_dashboard {

namespace {

namespace bdcard = kit::listing_card;
using theme::TextRole;
using Controller = BusinessDashboardController;

// The region passes a null parent; the band gets its parent when the region's layout takes it in.
QWidget* bdHeader(const std::shared_ptr<Controller>& c, QWidget* parent)
{
    // A dark band across the top, rounded below, under white words; the drawer's button keeps the
    // brand colour.
    QFrame* band = bdcard::topBand(role_colors::headerBandDark(), parent);
    band->setObjectName(QStringLiteral("businessDashboardHeader"));
    const QColor white = AppColors::whiteStatic();
    auto* h = new QHBoxLayout(band);
    h->setContentsMargins(theme::space::l, theme::space::xl, theme::space::l, theme::space::xl);
    // The drawer's menu button: the profile's entries, Settings and Logout.
    auto* account = new AppBarIconButton(
        MaterialIcon::menu, customSizeScaler(22), customSizeScaler(8), [] { return AppColors::primary(); }, band);
    account->setObjectName(QStringLiteral("businessDashboardDrawerButton"));
    account->setAccessibleName(QStringLiteral("Menu"));
    account->setToolTip(QStringLiteral("Menu"));
    // Held weakly, so the connection does not keep the controller alive; once it is gone a tap
    // does nothing.
    std::weak_ptr<Controller> weak = c;
    QObject::connect(account, &QAbstractButton::clicked, band, [weak] {
        if (auto controller = weak.lock())
            controller->openDrawer(fw::Navigator::root());
    });
    h->addWidget(account, 0, Qt::AlignTop);
    auto* v = new QVBoxLayout;
    v->setSpacing(theme::space::xxs);
    QLabel* name = bdcard::inked(c->businessName(), TextRole::PageTitle, white, band);
    name->setObjectName(QStringLiteral("businessDashboardName"));
    name->setWordWrap(true);
    v->addWidget(name);
    // An empty address gets no label at all, so no blank line is left under the name.
    if (!c->businessAddress().isEmpty()) {
        QLabel* address = bdcard::inked(c->businessAddress(), TextRole::Label, colourAtOpacity(white, 0.75), band);
        address->setObjectName(QStringLiteral("businessDashboardAddress"));
        address->setWordWrap(true);
        // Cuts a long address off after two lines: with a line spacing of 18 pixels the limit is
        // 38, two of them slack.
        address->setMaximumHeight(address->fontMetrics().lineSpacing() * 2 + 2);
        v->addWidget(address);
    }
    // The stretch gives the words all spare width, which pushes the buttons added after them to
    // the right edge.
    h->addLayout(v, 1);
    // The platform's system administrator uploads the suppliers' catalogues from here.
    if (AppUtils::isSystemAdminRole()) {
        auto* upload = new AppBarIconButton(
            MaterialIcon::upload, customSizeScaler(22), customSizeScaler(8), [] { return AppColors::whiteStatic(); }, band);
        upload->setObjectName(QStringLiteral("businessDashboardUpload"));
        upload->setAccessibleName(QStringLiteral("Upload"));
        QObject::connect(upload, &QAbstractButton::clicked, band, [weak] {
            if (auto controller = weak.lock())
                controller->navigateToVendorOption();
        });
        h->addWidget(upload, 0, Qt::AlignTop);
    }
    auto* logout = new AppBarIconButton(
        static_cast<MaterialIcon>(0xe9ba), customSizeScaler(22), customSizeScaler(8), [] { return AppColors::whiteStatic(); }, band);
    logout->setObjectName(QStringLiteral("businessDashboardLogout"));
    logout->setAccessibleName(QStringLiteral("Logout"));
    logout->setToolTip(QStringLiteral("Logout"));
    QObject::connect(logout, &QAbstractButton::clicked, band, [c] { c->handleLogout(); });
    h->addWidget(logout, 0, Qt::AlignTop);
    return band;
}

QWidget* bdStatusCard(const std::shared_ptr<Controller>& c, QWidget* parent)
{
    // Fixed for the life of this card; the body region watches the flag and builds a new card when
    // it changes.
    const bool closed = c->isTemporarilyClosed();
    // The switch is on while the business is open, the reverse of the flag. The position it
    // reports is ignored, because the controller works out the direction from the stored business.
    auto* card = new SwitchTile(
        closed ? QStringLiteral("Business Temporarily Closed") : QStringLiteral("Business Open"),
        closed ? QStringLiteral("Your business is currently closed. No online orders will be accepted "
                                "until you reopen.")
               : QStringLiteral("Your business is open. You can temporarily close it anytime using this "
                                "switch (e.g., for emergencies)."),
        !closed,
        [c](bool) { fw::spawnHeld(c, &Controller::toggleBusinessTemporaryClosure, QStringLiteral("businessDashboard.closure")); },
        parent);
    card->setObjectName(QStringLiteral("businessDashboardStatus"));
    card->setBoxed(true);
    // Asked while building, so a changed permission shows when the body is next built.
    card->setDisabled(!c->canToggleClosure());
    return card;
}

QWidget* bdCheckInCard(const std::shared_ptr<Controller>& c, QWidget* parent)
{
    // The whole card is one button, so a tap on the mark, the words or the arrow does the same.
    QPushButton* card = bdcard::tappable(QStringLiteral("businessDashboardCheckIn"), parent);
    card->setAccessibleName(QStringLiteral("Check In / Check Out"));
    const bool in = c->isCheckedIn();
    // Checked in: green; not yet: the brand colour, fading to 80 %. White words and marks on it.
    kitlooks::gradientCard(card, [in] {
        // Only the checked-in state is fixed in the lambda; the colours are looked up each time it
        // runs.
        return in ? std::pair{role_colors::checkedInGreen(), role_colors::checkedInGreenDeep()}
                  : std::pair{AppColors::primary(), colourAtOpacity(AppColors::primary(), 0.8)};
    });
    auto* h = new QHBoxLayout(card);
    const QColor white = AppColors::whiteStatic();
    QLabel* mark = bdcard::icon(in ? MaterialIcon::checkCircle : static_cast<MaterialIcon>(0xe836 /*an empty circle*/), white,
                                qRound(customSizeScaler(26)), card);
    mark->setObjectName(QStringLiteral("businessDashboardCheckInMark"));
    h->addWidget(mark);
    auto* v = new QVBoxLayout;
    QLabel* heading = bdcard::inked(in ? QStringLiteral("Checked In") : QStringLiteral("Check In"), TextRole::BodyStrong, white, card);
    heading->setObjectName(QStringLiteral("businessDashboardCheckInHeading"));
    v->addWidget(heading);
    const QString time = c->checkInTime();
    // Needs both the flag and a time: "09:15" gives "Since 09:15". The controller sets the flag
    // before the time, so a card built between the two finds the text empty and shows the
    // invitation, not a bare "Since".
    QLabel* line = bdcard::inked(in && !time.isEmpty() ? QStringLiteral("Since ") + time
                                                       : QStringLiteral("Tap to check in and start receiving orders"),
                                 TextRole::Label, white, card);
    line->setObjectName(QStringLiteral("businessDashboardCheckInLine"));
    v->addWidget(line);
    h->addLayout(v, 1);
    h->addWidget(bdcard::inked(QStringLiteral("›"), TextRole::BodyStrong, white, card));
    // Called once the labels are in place: they lie over the button and would otherwise stand
    // between a tap and it.
    bdcard::passClicks(card);
    bdcard::pressWithEnter(card);
    std::weak_ptr<Controller> held = c;
    QObject::connect(card, &QPushButton::clicked, card, [held] {
        // The task gets the locked pointer, not the weak one, because it waits for the whole visit
        // to the check-in screen.
        if (auto self = held.lock())
            fw::spawnHeld(self, &Controller::navigateToCheckInCheckOut, QStringLiteral("businessDashboard.checkIn"));
    });
    return card;
}

// The red count of the tile's unseen orders (or reservations), following the count live; nothing
// while it is 0.
void bdCountBadge(QWidget* tile, const QString& id)
{
    // True picks the total order count, false the reservation count; the test below lets no third
    // id through.
    const bool orders = id == QLatin1String("ID_BD_ORDERS");
    if (!orders && id != QLatin1String("ID_BD_RESERVATIONS"))
        return;
    // None registered (the realtime listeners not in this build): no badge.
    const std::shared_ptr<OrdersUnreadCount> counts = fw::Registry::instance().find<OrdersUnreadCount>();
    if (!counts)
        return;
    // A child of the tile but in none of its layouts, so it can lie over the tile's corner without
    // moving the icon or the title.
    auto* holder = new QWidget(tile);
    holder->setObjectName(QStringLiteral("businessDashboardTileBadge_") + id);
    // A tap on the badge goes through to the tile beneath and opens it.
    holder->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* box = new QHBoxLayout(holder);
    box->setContentsMargins(0, 0, 0, 0);
    const fw::Rx<int>& count = orders ? counts->totalCount() : counts->reservationCount();
    const auto show = [holder, box](int n) {
        // The old badge is removed first, so there is one badge at a time, whatever the number of
        // changes.
        kit_layout::clearLayout(box);
        auto* badge = new NotificationBadge(n, holder);
        badge->setObjectName(holder->objectName() + QStringLiteral("Count"));
        box->addWidget(badge);
        // A count of 3 shows the holder, a return to 0 hides it again; the subscription goes on,
        // so the next order brings it back.
        holder->setVisible(n > 0);
        // No layout sizes the holder, so it is fitted by hand to each new badge; a count going
        // from 9 to 10 may need more width.
        holder->adjustSize();
        holder->move(4, 4);
    };
    // Starts the badge from the present count; the subscription below brings the later ones.
    show(count());
    // The callback's copy of counts keeps the counter alive for as long as the callback is held.
    auto watch = std::make_shared<fw::Subscription>(count.subscribe([show, keep = counts](int n) { show(n); }));
    // The callback holds plain pointers to the holder and its layout, and tiles are replaced
    // whenever the body is built again. Cancelling here keeps a later count from reaching a
    // deleted widget.
    QObject::connect(holder, &QObject::destroyed, [watch] { watch->cancel(); });
}

QWidget* bdTile(const std::shared_ptr<Controller>& c, const DashboardMenuItem& item, QWidget* parent)
{
    QPushButton* tile = bdcard::tappable(QStringLiteral("businessDashboardTile_") + item.id, parent);
    auto* v = new QVBoxLayout(tile);
    v->setSpacing(theme::space::s);
    const QString title = item.title.trimmed();
    // The tile's mark is the first letter of its title: " orders" is trimmed and gives "O". An
    // empty title gives an empty mark.
    v->addWidget(bdcard::well(title.left(1).toUpper(), tile), 0, Qt::AlignHCenter);
    QLabel* label = bdcard::text(title, TextRole::BodyStrong, tile);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    // Room for two lines on every tile, so a long title never runs over its icon.
    label->setMinimumHeight(label->fontMetrics().lineSpacing() * 2 + 4);
    v->addWidget(label);
    bdcard::passClicks(tile);
    bdcard::pressWithEnter(tile);
    // The item is captured by value, since the controller replaces the whole list of groups when
    // the menus change.
    QObject::connect(tile, &QPushButton::clicked, tile, [c, item] { c->handleMenuClick(item); });
    // Made last, so the badge is stacked above the tile's other children.
    bdCountBadge(tile, item.id);
    return tile;
}

void bdMenus(const std::shared_ptr<Controller>& c, QVBoxLayout* into, QWidget* parent)
{
    bool first = true;
    for (const DashboardMenuItemParent& group : c->dashboardMenus()) {
        // Taken before the test for an empty group, so it marks the first group of the list,
        // whether shown or not.
        const bool head = first;
        first = false;
        // Skipped before the section is made, so an empty group leaves neither a heading nor a
        // gap.
        if (group.items.empty())
            continue;
        auto* section = new QWidget(parent);
        section->setObjectName(QStringLiteral("businessDashboardSection_") + group.id);
        auto* v = new QVBoxLayout(section);
        // Space goes above a section, not below it; the first needs none, as the body's own
        // spacing already sets it off from the card before it.
        v->setContentsMargins(0, head ? 0 : theme::space::l, 0, 0);
        v->addWidget(bdcard::text(group.title, TextRole::SheetTitle, section));
        std::vector<QWidget*> tiles;
        for (const DashboardMenuItem& item : group.items)
            tiles.push_back(bdTile(c, item, section));
        v->addWidget(new StaggeredGrid(2, tiles, 12, 12));
        into->addWidget(section);
    }
}

} // namespace

QWidget* dashboardScreenView(std::shared_ptr<BusinessDashboardController> controller)
{
    auto c = controller;
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("DashboardScreenView"));
    auto* root = new QVBoxLayout(page);
    root->setContentsMargins(0, 0, 0, 0);
    // Each builder captures its own shared pointer, so the page keeps the controller alive as long
    // as its regions exist.
    auto* top = new fw::Region([c](QVBoxLayout* into) {
        // The band runs from edge to edge under the top of the screen.
        into->setContentsMargins(0, 0, 0, 0);
        into->addWidget(bdHeader(c, nullptr));
    });
    // Name and address are watched here alone, so a change to them builds the band again and
    // leaves the cards and tiles as they are. The theme is watched because the colours are read
    // while building.
    top->watch(c->businessName).watch(c->businessAddress).watch(ThemeState::instance().isDark());
    root->addWidget(top);
    // May be null; the band then borders directly on the scrolled part.
    if (QWidget* banner = dashboardBusinessDayStatusBanner(true, page))
        root->addWidget(banner);
    auto* scroll = new QScrollArea(page);
    scroll->setObjectName(QStringLiteral("businessDashboardScroll"));
    // The body follows the width of the view, which makes long words wrap; with the sideways bar
    // switched off below, scrolling is up and down only.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new fw::Region([c](QVBoxLayout* into) {
        into->setContentsMargins(15, 15, 15, 15);
        into->setSpacing(16);
        into->addWidget(bdStatusCard(c, nullptr));
        // The role is asked each time the body is built but is not watched itself, so the card
        // follows a new role at the next build.
        if (c->showCheckInCheckOutCard())
            into->addWidget(bdCheckInCard(c, nullptr));
        bdMenus(c, into, nullptr);
        // Takes up the spare height, so a few tiles on a tall screen stay at the top and are not
        // spread apart.
        into->addStretch(1);
    });
    // A change of any of these five builds the whole body again, tiles and badges included. A
    // value newly read by a card must be added here, or the card keeps showing the old one.
    body->watch(c->dashboardMenus)
        .watch(c->isTemporarilyClosed)
        .watch(c->isCheckedIn)
        .watch(c->checkInTime)
        .watch(ThemeState::instance().isDark());
    scroll->setWidget(body);
    // The scrolled part gets all the height that the band and the banner leave over.
    root->addWidget(scroll, 1);
    return page;
}

} // namespace business_dashboard
