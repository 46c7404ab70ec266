/*
 * Builds the frame around a phone dashboard and runs its side drawer. The controller publishes the
 * business name and address, which the top bar's region watches, and asks the shared menu
 * controller to rebuild the menus at start, on a business switch and after an access change. The
 * menu button calls openDrawer, whose panel redraws itself from the menu controller's state, so a
 * drawer opened before the menus are ready fills in by itself. roleDashboardMobShell stacks the
 * top bar, the business-day bars and the given body, then attaches the controller to that frame.
 */
#include "app/modules/dashboard/mobile/role_dashboard_mob_shell.h"

#include "app/core/constants/assets_constants.h"
#include "app/core/navigation/sidebar_menu_controller.h"
#include "app/core/session/business_context.h"
#include "app/core/session/session_view.h"
#include "app/custom_widgets/app_bars/app_bar_icon_button.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/charts/qd_chart_theme.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/layout/web_shell_spacing.h"
#include "app/custom_widgets/visuals/kit_spinner.h"
#include "app/theme/material_icon.h"
#include "app/models/business.h"
#include "app/modules/dashboard/shared/widgets/double_back_page.h"
#include "app/modules/dashboard/web/views/dashboard_view_parts.h"
#include "app/shell/frame/business_day_top_alert_bar.h"
#include "app/shell/frame/primary_secondary_menu_widget.h"
#include "app/shell/frame/profile_popup_menu.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"
#include "app/custom_widgets/layout/flat_layout.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/region.h"
#include "framework/registry.h"
#include "framework/route_context.h"

#include <QtCore/QPointer>
#include <QtGui/QPixmap>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

// The header is filled before the subscription is made, so the first frame has a name without
// waiting for a switch. The menus are spawned as a task, and the drawer's loading state covers the
// time until they exist.
void RoleDashboardMobShellController::onInit()
{
    syncBusinessHeader();
    // A switch of business shows the new one's name and address at once, and its menus.
    m_businessSwitch = BusinessContext::instance().defaultBusinessStored().subscribe([this](const Business&) {
        syncBusinessHeader();
        fw::spawn(loadSideMenus(), QStringLiteral("roleShell.menus"));
    });
    fw::spawn(loadSideMenus(), QStringLiteral("roleShell.menus"));
}

// Drops the business subscription first, because its callback uses this controller. The pending
// back press is cancelled, and a drawer still open is closed with the page it belongs to.
void RoleDashboardMobShellController::onClose()
{
    m_businessSwitch = {};
    m_backPress.cancel();
    m_drawer.close();
}

// With no default business both texts become empty, which clears the previous business's details.
// The address is trimmed, so one made only of spaces counts as empty and the top bar leaves its
// line out.
void RoleDashboardMobShellController::syncBusinessHeader()
{
    const Business* b = session_view::defaultBusiness();
    businessName.set(b ? b->name : QString());
    businessAddress.set(b ? b->addressInfo.address.trimmed() : QString());
}

// Touches only the shared menu controller, not this object's members, and never suspends by
// itself. It is a task so that reloadMenusAndHeader can await it and other callers can spawn it.
QCoro::Task<void> RoleDashboardMobShellController::loadSideMenus()
{
    // Built afresh for whoever is signed in now and their business.
    const auto menus = primarySecondaryMenusWebController();
    // The scroll controller is made ready before the menus are prepared; keep this order.
    menus->ensureScrollControllerReady();
    menus->prepareMenusDirect();
    co_return;
}

QCoro::Task<void> RoleDashboardMobShellController::reloadMenusAndHeader()
{
    syncBusinessHeader();
    // The wait is bound to this controller's life token, since the page may close while the menus
    // are being rebuilt.
    co_await fw::guarded(lifeToken(), loadSideMenus());
}

namespace {

namespace cards = kitcards;

// The drawer's content: the business's dashboard menus as the large screen's sidebar lists them,
// under the logo and a close button; a spinner while they are built; and whom to ask when the
// role was given none.
QWidget* roleShellDrawer(fw::DialogHandle handle, int width)
{
    // The panel and its width are fixed once per opening, while everything inside is drawn by the
    // region below and can be replaced as the menus change.
    auto* panel = new cards::ThemedCard({.borderWidth = 0, .radius = 0, .fill = kit::formSurface()});
    panel->setObjectName(QStringLiteral("roleShellDrawer"));
    panel->setFixedWidth(width);
    auto* column = kit::flatLayout<QVBoxLayout>(panel, 0);
    const auto menus = primarySecondaryMenusWebController();
    // One builder with three outcomes, tested in order: loading, no menus, menus. The raw panel
    // pointer is usable because the region is a child of that panel and cannot outlive it.
    auto* content = new fw::Region([menus, handle, panel](QVBoxLayout* into) {
        const bool any = !menus->topMenus.value().empty() || !menus->bottomMenus.value().empty();
        // The spinner needs both conditions: not loaded and nothing to show. During a rebuild that
        // still has old entries in either list, those entries stay on screen instead of flashing
        // to a spinner.
        if (!menus->menusLoaded.value() && !any) {
            auto* spinner = new KitSpinner(28, 3, AppColors::primary());
            spinner->setObjectName(QStringLiteral("roleShellDrawerLoading"));
            into->addStretch(1);
            into->addWidget(spinner, 0, Qt::AlignHCenter);
            into->addStretch(1);
            return;
        }
        // Reached only once loading has finished, so an empty pair of lists here means the role
        // has no menus, not that they are still coming.
        if (!any) {
            auto* none = new QWidget;
            none->setObjectName(QStringLiteral("roleShellDrawerNoMenus"));
            auto* v = new QVBoxLayout(none);
            v->setContentsMargins(20, 0, 20, 0);
            v->setSpacing(8);
            auto* icon = new QLabel;
            // The icon is rendered at the panel's pixel ratio so that it stays sharp on dense
            // screens.
            icon->setPixmap(materialicons::pixmap(MaterialIcon::menu, 40, QdChartTheme::textMuted(), panel->devicePixelRatioF()));
            v->addWidget(icon, 0, Qt::AlignHCenter);
            auto* title = dashboard_ui::plainLabel(QStringLiteral("No menu options assigned"), 15, QFont::DemiBold,
                                                   QdChartTheme::textStrong());
            title->setAlignment(Qt::AlignHCenter);
            title->setWordWrap(true);
            v->addWidget(title);
            auto* hint = dashboard_ui::plainLabel(
                QStringLiteral("Ask your manager to assign mobile menu access for your role in Activity Allocation."), 13,
                QFont::Normal, QdChartTheme::textMuted());
            hint->setAlignment(Qt::AlignHCenter);
            hint->setWordWrap(true);
            v->addWidget(hint);
            into->addStretch(1);
            into->addWidget(none);
            into->addStretch(1);
            return;
        }
        auto* head = new QWidget;
        auto* row = new QHBoxLayout(head);
        row->setContentsMargins(16, 12, 8, 12);
        auto* logo = new QLabel;
        logo->setObjectName(QStringLiteral("roleShellDrawerLogo"));
        // Chosen when the region is built, which is one reason the dark-mode flag is among the
        // values watched below.
        const QString art = ThemeState::instance().isDark().value() ? AssetsConstants::ic_dashboard_logo : AssetsConstants::ic_splash_logo;
        const QPixmap picture(AssetsConstants::resourcePath(art));
        // If the picture cannot be loaded the label stays empty, and the stretch still keeps the
        // close button at the right edge.
        if (!picture.isNull())
            logo->setPixmap(picture.scaledToHeight(36, Qt::SmoothTransformation));
        row->addWidget(logo, 0, Qt::AlignVCenter);
        row->addStretch(1);
        auto* close = new AppBarIconButton(MaterialIcon::close, 22, 8, [] { return QdChartTheme::textStrong(); }, head);
        close->setObjectName(QStringLiteral("roleShellDrawerClose"));
        close->setAccessibleName(QStringLiteral("Close"));
        close->setToolTip(QStringLiteral("Close"));
        // The handle is captured by value, so the button closes this very drawer without going
        // through the shell controller.
        QObject::connect(close, &QAbstractButton::clicked, close, [handle] { handle.close(); });
        row->addWidget(close, 0, Qt::AlignVCenter);
        into->addWidget(head);
        into->addWidget(WebShellSpacing::shellHorizontalDivider());
        // While the day is closed the drawer says so first and offers what lifts the lock, for a
        // user who may start the day; the entries that wait for it carry their lock below.
        if (const std::optional<DashboardMenuItem> start = menus->dayLocked() ? menus->startOfDayEntry() : std::nullopt) {
            auto* band = new QWidget;
            band->setObjectName(QStringLiteral("roleShellDrawerDayClosed"));
            auto* v = new QVBoxLayout(band);
            v->setContentsMargins(16, 12, 16, 12);
            v->setSpacing(8);
            auto* why = dashboard_ui::plainLabel(PrimaryAndSecondaryMenuWidgetForWebController::kDayClosedMessage, 13,
                                                 QFont::Normal, QdChartTheme::textMuted());
            why->setObjectName(QStringLiteral("roleShellDrawerDayClosedText"));
            why->setWordWrap(true);
            v->addWidget(why);
            // The button's callback holds the menu controller weakly, so it does not keep it alive
            // by itself; a click after it has gone does nothing.
            std::weak_ptr<PrimaryAndSecondaryMenuWidgetForWebController> weak = menus;
            // An entry without a title of its own is labelled "Start of Day", so the button is
            // never blank.
            auto* open = new CustomButtonNew(
                start->title.isEmpty() ? QStringLiteral("Start of Day") : start->title,
                [weak, entry = *start] {
                    if (auto c = weak.lock())
                        c->handleMenuClick(entry);
                },
                actionButtonLook(true), band);
            open->setObjectName(QStringLiteral("roleShellDrawerStartOfDay"));
            v->addWidget(open);
            into->addWidget(band);
            into->addWidget(WebShellSpacing::shellHorizontalDivider());
        }
        // Takes all the height left under the header and the optional day-closed band.
        into->addWidget(new PrimaryAndSecondaryMenuWidgetForWeb, 1);
    });
    // Everything the builder reads to choose its outcome is watched here. Without dayLocked, for
    // example, the day-closed band would stay in an open drawer after the day had been started.
    content->watch(menus->menusLoaded)
        .watch(menus->topMenus)
        .watch(menus->bottomMenus)
        .watch(menus->dayLocked)
        .watch(ThemeState::instance().isDark());
    column->addWidget(content, 1);
    return panel;
}

} // namespace

// Does nothing without a navigator or while the drawer is open, so a quick second tap on the menu
// button cannot stack two drawers. The menus are requested before the dialog opens, and only if
// they are neither loaded nor already being resolved, which avoids building them twice.
void RoleDashboardMobShellController::openDrawer(fw::Navigator* navigator, int windowWidth)
{
    if (!navigator || m_drawer.isOpen())
        return;
    const auto menus = primarySecondaryMenusWebController();
    // A sign-out drops the menus: they are built again for whoever is signed in now.
    if (!menus->menusLoaded.value() && !menus->menusResolving.value())
        fw::spawn(loadSideMenus(), QStringLiteral("roleShell.menus"));
    fw::PopupOptions options;
    options.placement = fw::Placement::Left;
    options.name = QStringLiteral("/role-dashboard/drawer");
    // Seven tenths of the window in whole pixels, rounded down: 390 gives 273. The lower bound
    // matters only for a window of 0 or 1 pixel, where the division gives 0.
    const int width = std::max(1, windowWidth * 7 / 10);
    // The panel takes its handle from the route context, because m_drawer has no value for this
    // opening until openDialog returns.
    m_drawer = navigator->openDialog([width](const fw::RouteContext& ctx) -> QWidget* { return roleShellDrawer(ctx.dialog(), width); },
                                     options);
    // An entry that opens a screen closes the drawer first, so the way back leads to the
    // dashboard, not to the drawer.
    const fw::RouteId drawerId = m_drawer.id();
    const fw::DialogHandle drawer = m_drawer;
    // Reacts to a push or a replace of any other route and ignores other changes. It captures the
    // id and the handle by value, not the controller. Assigning the member replaces the
    // subscription left from the previous opening, so only the latest drawer is watched.
    m_drawerWatch = navigator->observe([drawerId, drawer](const fw::RouteEvent& event) {
        if ((event.change == fw::RouteChange::Push || event.change == fw::RouteChange::Replace) && event.route.id != drawerId)
            drawer.close();
    });
}

namespace mob_dashboard {

namespace {

// Builds the bar from left to right: menu button, business lines, profile menu. Only the business
// lines are a region, so a change of name or address leaves the two buttons alone.
QWidget* roleShellTopBar(const std::shared_ptr<RoleDashboardMobShellController>& controller, const fw::RouteContext& ctx,
                         QWidget* parent)
{
    auto* bar = new cards::ThemedCard({.borderWidth = 0, .radius = 0, .fill = kit::formSurface()}, parent);
    bar->setObjectName(QStringLiteral("roleShellTopBar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 4, 10, 4);
    row->setSpacing(4);
    auto* menu = new AppBarIconButton(MaterialIcon::menu, 24, 8, [] { return AppColors::primary(); }, bar);
    menu->setObjectName(QStringLiteral("roleShellMenuButton"));
    menu->setAccessibleName(QStringLiteral("Menu"));
    menu->setToolTip(QStringLiteral("Menu"));
    // The click holds the controller weakly, and the bar is the connection's context, so the
    // connection ends when the bar is destroyed.
    std::weak_ptr<RoleDashboardMobShellController> weak = controller;
    fw::Navigator* navigator = ctx.navigator();
    // The window's width is read at the tap, so the drawer fits the window as it is then, even
    // after a resize or a rotation.
    QObject::connect(menu, &QAbstractButton::clicked, bar, [weak, navigator, bar] {
        if (auto c = weak.lock())
            c->openDrawer(navigator, bar->window()->width());
    });
    row->addWidget(menu, 0, Qt::AlignVCenter);
    // The business line, built again when the name or the address changes.
    auto* line = new fw::Region(
        [controller](QVBoxLayout* into) {
            into->setContentsMargins(4, 4, 4, 4);
            into->setSpacing(2);
            auto* name = dashboard_ui::plainLabel(controller->businessName(), 15, QFont::Bold, QdChartTheme::textStrong());
            name->setObjectName(QStringLiteral("roleShellBusinessName"));
            // One line: a long name is cut at the phone's width, never widening the page.
            name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            into->addWidget(name);
            // An empty address adds no label, so the name stands alone without a gap under it.
            if (!controller->businessAddress().isEmpty()) {
                auto* address =
                    dashboard_ui::plainLabel(controller->businessAddress(), 12, QFont::Normal, QdChartTheme::textMuted());
                address->setObjectName(QStringLiteral("roleShellBusinessAddress"));
                address->setWordWrap(true);
                address->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
                // Caps the wrapped address at two lines plus two pixels: with a line spacing of 15
                // the limit is 32, and a third line is cut off instead of making the bar taller.
                address->setMaximumHeight(address->fontMetrics().lineSpacing() * 2 + 2);
                into->addWidget(address);
            }
        },
        bar);
    // Drawn again in the other mode too: its texts take the mode's colours when built.
    line->watch(controller->businessName).watch(controller->businessAddress).watch(ThemeState::instance().isDark());
    row->addWidget(line, 1);
    ProfileMenuPorts ports;
    // Looked up once, when the bar is built, and then moved into the profile menu.
    ports.sidePanels = fw::Registry::instance().find<ProfileMenuSidePanels>();
    row->addWidget(new ProfilePopupMenu(true, std::move(ports), bar), 0, Qt::AlignVCenter);
    return bar;
}

} // namespace

// Returns a frame without a parent, so the caller must place it or own it. The body becomes the
// frame's child through the layout and is destroyed with it.
QWidget* roleDashboardMobShell(std::shared_ptr<RoleDashboardMobShellController> controller, QWidget* body,
                               const fw::RouteContext& ctx, std::function<bool()> backRule)
{
    // An empty backRule falls back to the rule made from the shell controller, so the frame always
    // has one to ask. The route's id goes along with the navigator, which ties the frame to its
    // own route.
    auto* frame = new dashboard::DoubleBackPage(QStringLiteral("RoleDashboardMobShell"),
                                               backRule ? std::move(backRule) : dashboard::DoubleBackPage::ruleOf(controller),
                                               ctx.navigator(), ctx.id);
    auto* column = kit::flatLayout<QVBoxLayout>(frame, 0);
    column->addWidget(roleShellTopBar(controller, ctx, frame));
    column->addWidget(new BusinessDayTopAlertBar(frame));
    // Only the body has a stretch factor, so it takes the height the two bars leave and gives it
    // back when a business-day bar appears.
    column->addWidget(body, 1);
    // Attached last, when the frame already holds its bars and its body.
    controller->attachView(frame);
    return frame;
}

} // namespace mob_dashboard
