#include "app/modules/dashboard/business/business_dashboard_view.h"

#include "app/custom_widgets/app_bars/app_bar_icon_button.h"
#include "app/custom_widgets/controls/switch_tile.h"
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

QWidget* bdHeader(const std::shared_ptr<Controller>& c, QWidget* parent)
{
    QFrame* band = bdcard::plain(parent);
    band->setObjectName(QStringLiteral("businessDashboardHeader"));
    auto* h = new QHBoxLayout(band);
    // The account drawer: the profile's entries, Settings and Logout.
    auto* account = new AppBarIconButton(
        MaterialIcon::person, customSizeScaler(22), customSizeScaler(8), [] { return AppColors::primary(); }, band);
    account->setObjectName(QStringLiteral("businessDashboardDrawerButton"));
    account->setAccessibleName(QStringLiteral("Account"));
    account->setToolTip(QStringLiteral("Account"));
    std::weak_ptr<Controller> weak = c;
    QObject::connect(account, &QAbstractButton::clicked, band, [weak] {
        if (auto controller = weak.lock())
            controller->openDrawer(fw::Navigator::root());
    });
    h->addWidget(account, 0, Qt::AlignTop);
    auto* v = new QVBoxLayout;
    v->setSpacing(theme::space::xxs);
    QLabel* name = bdcard::text(c->businessName(), TextRole::PageTitle, band);
    name->setObjectName(QStringLiteral("businessDashboardName"));
    name->setWordWrap(true);
    v->addWidget(name);
    if (!c->businessAddress().isEmpty()) {
        QLabel* address = bdcard::muted(c->businessAddress(), TextRole::Label, band);
        address->setObjectName(QStringLiteral("businessDashboardAddress"));
        address->setWordWrap(true);
        address->setMaximumHeight(address->fontMetrics().lineSpacing() * 2 + 2);
        v->addWidget(address);
    }
    h->addLayout(v, 1);
    auto* logout = new AppBarIconButton(
        static_cast<MaterialIcon>(0xe9ba), customSizeScaler(22), customSizeScaler(8), [] { return AppColors::primary(); }, band);
    logout->setObjectName(QStringLiteral("businessDashboardLogout"));
    logout->setAccessibleName(QStringLiteral("Logout"));
    logout->setToolTip(QStringLiteral("Logout"));
    QObject::connect(logout, &QAbstractButton::clicked, band, [c] { c->handleLogout(); });
    h->addWidget(logout, 0, Qt::AlignTop);
    return band;
}

QWidget* bdStatusCard(const std::shared_ptr<Controller>& c, QWidget* parent)
{
    const bool closed = c->isTemporarilyClosed();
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
    card->setDisabled(!c->canToggleClosure());
    return card;
}

QWidget* bdCheckInCard(const std::shared_ptr<Controller>& c, QWidget* parent)
{
    QPushButton* card = bdcard::tappable(QStringLiteral("businessDashboardCheckIn"), parent);
    card->setAccessibleName(QStringLiteral("Check In / Check Out"));
    auto* h = new QHBoxLayout(card);
    const bool in = c->isCheckedIn();
    h->addWidget(bdcard::well(in ? QStringLiteral("✔") : QStringLiteral("○"), card));
    auto* v = new QVBoxLayout;
    v->addWidget(bdcard::text(in ? QStringLiteral("Checked In") : QStringLiteral("Check In"), TextRole::BodyStrong, card));
    const QString time = c->checkInTime();
    QLabel* line = bdcard::muted(in && !time.isEmpty() ? QStringLiteral("Since ") + time : QStringLiteral("Not checked in today"),
                                 TextRole::Label, card);
    line->setObjectName(QStringLiteral("businessDashboardCheckInLine"));
    v->addWidget(line);
    h->addLayout(v, 1);
    h->addWidget(bdcard::text(QStringLiteral("›"), TextRole::BodyStrong, card));
    bdcard::passClicks(card);
    bdcard::pressWithEnter(card);
    std::weak_ptr<Controller> held = c;
    QObject::connect(card, &QPushButton::clicked, card, [held] {
        if (auto self = held.lock())
            fw::spawnHeld(self, &Controller::navigateToCheckInCheckOut, QStringLiteral("businessDashboard.checkIn"));
    });
    return card;
}

QWidget* bdTile(const std::shared_ptr<Controller>& c, const DashboardMenuItem& item, QWidget* parent)
{
    QPushButton* tile = bdcard::tappable(QStringLiteral("businessDashboardTile_") + item.id, parent);
    auto* v = new QVBoxLayout(tile);
    v->setSpacing(theme::space::s);
    const QString title = item.title.trimmed();
    v->addWidget(bdcard::well(title.left(1).toUpper(), tile), 0, Qt::AlignHCenter);
    QLabel* label = bdcard::text(title, TextRole::BodyStrong, tile);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    // Room for two lines on every tile, so a long title never runs over its icon.
    label->setMinimumHeight(label->fontMetrics().lineSpacing() * 2 + 4);
    v->addWidget(label);
    bdcard::passClicks(tile);
    bdcard::pressWithEnter(tile);
    QObject::connect(tile, &QPushButton::clicked, tile, [c, item] { c->handleMenuClick(item); });
    return tile;
}

void bdMenus(const std::shared_ptr<Controller>& c, QVBoxLayout* into, QWidget* parent)
{
    bool first = true;
    for (const DashboardMenuItemParent& group : c->dashboardMenus()) {
        const bool head = first;
        first = false;
        if (group.items.empty())
            continue;
        auto* section = new QWidget(parent);
        section->setObjectName(QStringLiteral("businessDashboardSection_") + group.id);
        auto* v = new QVBoxLayout(section);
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
    auto* top = new fw::Region([c](QVBoxLayout* into) {
        into->setContentsMargins(15, 15, 15, 0);
        into->addWidget(bdHeader(c, nullptr));
    });
    top->watch(c->businessName).watch(c->businessAddress).watch(ThemeState::instance().isDark());
    root->addWidget(top);
    if (QWidget* banner = dashboardBusinessDayStatusBanner(true, page))
        root->addWidget(banner);
    auto* scroll = new QScrollArea(page);
    scroll->setObjectName(QStringLiteral("businessDashboardScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new fw::Region([c](QVBoxLayout* into) {
        into->setContentsMargins(15, 15, 15, 15);
        into->setSpacing(16);
        into->addWidget(bdStatusCard(c, nullptr));
        if (c->showCheckInCheckOutCard())
            into->addWidget(bdCheckInCard(c, nullptr));
        bdMenus(c, into, nullptr);
        into->addStretch(1);
    });
    body->watch(c->dashboardMenus)
        .watch(c->isTemporarilyClosed)
        .watch(c->isCheckedIn)
        .watch(c->checkInTime)
        .watch(ThemeState::instance().isDark());
    scroll->setWidget(body);
    root->addWidget(scroll, 1);
    return page;
}

} // namespace business_dashboard
