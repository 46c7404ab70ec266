#include "app/shell/frame/profile_popup_menu.h"
#include "app/core/constants/routes.h"

#include "app/core/config/config_readers.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/utils/screen_size_utils.h"
#include "app/core/navigation/notification_controller.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/utils/url_utils.h"
#include "app/core/session/session.h"
#include "app/core/session/business_context.h"
#include "app/core/session/app_config_store.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/custom_widgets/dialogs/pop_dialog.h"
#include "app/custom_widgets/dialogs/web_overlay_popup_coordinator.h"
#include "app/custom_widgets/menus/popup_menu_parts.h"
#include "app/custom_widgets/visuals/app_icon_well.h"
#include "app/theme/material_icon.h"
#include "app/theme/app_colors.h"
#include "app/shell/frame/till_sale_at_sign_out.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "framework/log.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "app/theme/theme_state.h"
#include "framework/translations.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGraphicsDropShadowEffect>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <cmath>
#include <exception>
#include <stdexcept>
#include <utility>

using popup_menus::designUnit;

ProfileMenuItems profileMenuItemsFor(const AppConfig& config, const QString& kind, const QString& role,
                                     const QString& businessType, bool web)
{
    ProfileMenuItems items;
    for (const SideMenuEntry& entry : config::visibleSideMenuEntries(config, kind, role, businessType, web)) {
        DrawerItem item{entry.id, entry.icon, entry.title, entry.showIn, entry.isDynamic};
        if (entry.showIn == QLatin1String("top"))
            items.top.push_back(std::move(item));
        else if (entry.showIn == QLatin1String("bottom"))
            items.bottom.push_back(std::move(item));
    }
    return items;
}

namespace profile_menu_detail {

ProfileMenuItems sessionItems()
{
    const QString kind = SharedPrefQuery::getDefaultState();
    const QString role = Session::getLoggedInUser().role;
    const QString businessType = BusinessContext::getDefaultBusiness().businessType;
    return profileMenuItemsFor(AppConfigStore::current(), kind, role, businessType, AppPlateform::isWebOrDesktopPlateform);
}

bool largeScreen()
{
    return AppPlateform::isWebOrDesktopPlateform;
}

bool isAny(const QString& id, const char* business, const char* customer)
{
    return id == QLatin1String(business) || id == QLatin1String(customer);
}

} // namespace profile_menu_detail

ProfilePopupMenu::ProfilePopupMenu(bool compactTrigger, QWidget* parent)
    : ProfilePopupMenu(compactTrigger, ProfileMenuPorts{}, parent)
{}

ProfileMenuItems withoutPendingEntries(ProfileMenuItems items, bool largeScreen, bool destinationsProvided,
                                       bool customerSignInProvided)
{
    using profile_menu_detail::isAny;
    const auto works = [&](const DrawerItem& item) {
        const QString& id = item.id;
        if (isAny(id, "ID_BDSM_CHANGE_PROFILE", "ID_CDSM_CHANGE_PROFILE")
            || isAny(id, "ID_BDSM_MANAGE_BUSINESS", "ID_CDSM_MANAGE_BUSINESS"))
            return largeScreen || destinationsProvided;
        if (id == QLatin1String("ID_CDSM_MY_ORDERS") || id == QLatin1String("ID_BDSM_ORDERS_HISTORY")
            || id == QLatin1String("ID_CDSM_CREDIT_BOOK") || id == QLatin1String("ID_CDSM_QR_CODE")
            || isAny(id, "ID_BDSM_SETTINGS", "ID_CDSM_SETTINGS"))
            return destinationsProvided;
        if (id == QLatin1String("ID_CDSM_LOGIN"))
            return customerSignInProvided;
        return true;
    };
    for (std::vector<DrawerItem>* group : {&items.top, &items.bottom})
        std::erase_if(*group, [&](const DrawerItem& item) { return !works(item); });
    return items;
}

ProfilePopupMenu::ProfilePopupMenu(bool compactTrigger, ProfileMenuPorts ports, QWidget* parent)
    : ProfilePopupMenu(compactTrigger,
                       withoutPendingEntries(profile_menu_detail::sessionItems(), profile_menu_detail::largeScreen(),
                                             fw::Registry::instance().find<ProfileMenuDestinations>() != nullptr,
                                             ports.customerSignIn != nullptr),
                       ports, parent)
{}

ProfilePopupMenu::ProfilePopupMenu(bool compactTrigger, ProfileMenuItems items, QWidget* parent)
    : ProfilePopupMenu(compactTrigger, std::move(items), ProfileMenuPorts{}, parent)
{}

ProfilePopupMenu::ProfilePopupMenu(bool compactTrigger, ProfileMenuItems items, ProfileMenuPorts ports, QWidget* parent)
    : kit::Tappable<kit::Hoverable<QWidget>>(parent),
      m_compact(compactTrigger),
      m_items(std::move(items)),
      m_ports(std::move(ports))
{
    init();
}

void ProfilePopupMenu::init()
{
    setObjectName(QStringLiteral("profileMenuTrigger"));
    // A press that closed the open menu never reaches here, so its release does not reopen it.
    setTapHandler([this] {
        fw::spawn(NotificationController::unlockWebAudio(), QStringLiteral("unlockWebAudio"));
        if (isMenuOpen())
            closeMenu(true);
        else
            showMenu();
    });
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    const int side = static_cast<int>(std::lround((m_compact ? 40 : 38) * designUnit()));
    setFixedSize(side, side);
    WebOverlayPopupCoordinator::registerProfileMenuCloser(this, [this] { closeMenu(true); });
    m_theme = ThemeState::instance().isDark().subscribe([this](const bool&) { update(); });
}

ProfilePopupMenu::~ProfilePopupMenu()
{
    *m_alive = false;
    WebOverlayPopupCoordinator::unregisterProfileMenuCloser(this);
    closeMenu(false);
}

QSize ProfilePopupMenu::sizeHint() const
{
    return size();
}

qreal ProfilePopupMenu::contentWidth() const
{
    const QFontMetricsF metrics(dialog_parts::dialogFont(16, 600));
    const qreal unit = designUnit();
    // The width of the rows' sum (well, gap, text, inner space) plus 16 falls a few pixels short of
    // a row as laid out, whose outer margins of 10 each side it leaves out: the widest title
    // would be cut by those pixels. The card is made as wide as the widest row drawn whole when
    // that is wider, never narrower than the sum.
    const std::unique_ptr<AppIconWell> well(AppIconWell::forProfileMenuItem(QString(), QString()));
    const qreal drawnChrome =
        2 * std::lround(10 * unit) + 2 * std::lround(18 * unit) + std::lround(15 * unit) + well->sizeHint().width();
    std::vector<qreal> widths;
    qreal widestDrawn = 0;
    for (const auto* group : {&m_items.top, &m_items.bottom})
        for (const DrawerItem& item : *group) {
            const qreal text = std::ceil(metrics.horizontalAdvance(item.title));
            widths.push_back(text);
            widestDrawn = std::max(widestDrawn, drawnChrome + text + 2);
        }
    return std::max(popup_menus::profileMenuContentWidth(widths, unit), widestDrawn);
}

bool ProfilePopupMenu::insidePopups(QWidget* widget) const
{
    // The entry's own transparent margin is outside: only its card and arrow count.
    if (widget != m_menuEntry && popup_menus::isWithin(widget, m_menuEntry))
        return true;
    return m_ports.sidePanels && m_ports.sidePanels->contains(widget);
}

void ProfilePopupMenu::showMenu()
{
    QWidget* host = window();
    if (!host || !isVisible())
        return;
    const qreal unit = designUnit();
    const QRectF trigger(mapTo(host, QPoint(0, 0)), QSizeF(size()));
    m_geometry = popup_menus::profileMenuGeometry(trigger, QSizeF(host->size()), contentWidth(), unit);
    update();

    auto* entry = new popup_menus::FloatingEntry(host);
    entry->setObjectName(QStringLiteral("profileMenuEntry"));
    const QPointF arrowAt = popup_menus::arrowTopLeft(trigger, m_geometry.top, unit);

    // The card: rows above, a divider, rows below, scrolling inside when taller than allowed.
    auto* card = new popup_menus::PopupCard(20 * unit, entry);
    card->setObjectName(QStringLiteral("profileMenuCard"));
    auto* scroll = new QScrollArea(card);
    scroll->setObjectName(QStringLiteral("profileMenuScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    const int gap = static_cast<int>(std::lround(10 * unit));
    column->setContentsMargins(0, gap, 0, gap);
    column->setSpacing(0);
    auto addRows = [&](const std::vector<DrawerItem>& group) {
        for (const DrawerItem& item : group) {
            auto* row = new popup_menus::ProfileMenuRow(
                item.id, item.icon, item.title, [this, item] { rowTapped(item); }, list);
            auto* wrap = new QVBoxLayout;
            wrap->setContentsMargins(gap, std::lround(2 * unit), gap, std::lround(2 * unit));
            wrap->addWidget(row);
            column->addLayout(wrap);
        }
    };
    addRows(m_items.top);
    // The divider stands between the groups even when one of them is empty.
    auto* divider = new QFrame(list);
    divider->setObjectName(QStringLiteral("profileMenuDivider"));
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background:%1;").arg(dialog_parts::themed(0xFFE2E8F0, 0xFF334155).name()));
    column->addSpacing(gap);
    column->addWidget(divider);
    column->addSpacing(gap);
    addRows(m_items.bottom);
    scroll->setWidget(list);
    list->setAutoFillBackground(false); // setWidget turns it on: the card paints the surface

    const int width = static_cast<int>(std::lround(m_geometry.width));
    list->setFixedWidth(width);
    const int natural = list->sizeHint().height();
    const int height = std::min(natural, static_cast<int>(std::lround(m_geometry.maxHeight)));
    scroll->setGeometry(0, 0, width, height);
    scroll->setVerticalScrollBarPolicy(natural > height ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);

    // Entry placement: its box spans the arrow and the card; the card and arrow sit inside it.
    const QRectF cardRect(m_geometry.left, m_geometry.top, width, height);
    const QRectF arrowRect(arrowAt, QSizeF(16 * unit, 8 * unit));
    // Room around the card for its shadow, which would otherwise be cut square at the corners.
    const int halo = static_cast<int>(std::ceil(20 * unit));
    const QRect box = cardRect.united(arrowRect).toAlignedRect().adjusted(-halo, -halo, halo, halo + std::lround(10 * unit));
    entry->setGeometry(box);
    card->setGeometry(cardRect.toAlignedRect().translated(-box.topLeft()));
    auto* arrow = new popup_menus::PopupArrow(entry);
    arrow->move(arrowRect.topLeft().toPoint() - box.topLeft());
    arrow->raise();

    new popup_menus::OutsideTapCatcher(
        host, [this](QWidget* w) { return insidePopups(w); }, [this] { closeMenu(true); }, entry,
        popup_menus::OutsideTapCatcher::Escape::Ignored);

    m_menuEntry = entry;
    entry->insert();
    WebOverlayPopupCoordinator::activeProfileMenuEntry = entry;
}

void ProfilePopupMenu::closeMenu(bool updateState)
{
    if (m_ports.sidePanels)
        m_ports.sidePanels->closeAll();
    QPointer<QWidget> entry = m_menuEntry;
    m_menuEntry.clear();
    if (WebOverlayPopupCoordinator::activeProfileMenuEntry == entry)
        WebOverlayPopupCoordinator::activeProfileMenuEntry.clear();
    WebOverlayPopupCoordinator::safeRemove(entry);
    if (updateState && *m_alive)
        update();
}

void ProfilePopupMenu::rowTapped(const DrawerItem& item)
{
    fw::spawn(NotificationController::unlockWebAudio(), QStringLiteral("unlockWebAudio"));
    const bool large = profile_menu_detail::largeScreen();
    if (large && profile_menu_detail::isAny(item.id, "ID_BDSM_CHANGE_PROFILE", "ID_CDSM_CHANGE_PROFILE")) {
        if (m_ports.sidePanels)
            m_ports.sidePanels->openSwitchProfile(m_menuEntry, m_geometry);
        return;
    }
    if (large && profile_menu_detail::isAny(item.id, "ID_BDSM_MANAGE_BUSINESS", "ID_CDSM_MANAGE_BUSINESS")) {
        fw::spawn(openManageBusinessAfterFrame(), QStringLiteral("openManageBusinessSidePanel"));
        return;
    }
    closeMenu(true);
    fw::spawn(drawerItemClickAction(item), QStringLiteral("drawerItemClickAction"));
}

QCoro::Task<void> ProfilePopupMenu::openManageBusinessAfterFrame()
{
    const fw::LifeToken alive{std::weak_ptr<const bool>(m_alive)};
    co_await fw::nextFrame();
    if (!alive || !m_menuEntry)
        co_return;
    if (m_ports.sidePanels)
        m_ports.sidePanels->openManageBusiness(m_menuEntry, m_geometry);
}

QCoro::Task<void> ProfilePopupMenu::drawerItemClickAction(DrawerItem item)
{
    qCDebug(lcUi).noquote() << "drawerItemClickAction" << item.toString();
    const fw::LifeToken alive{std::weak_ptr<const bool>(m_alive)};
    // Taken before the pause: the menu may be gone when it ends.
    const std::shared_ptr<CustomerSignInPopup> signIn = m_ports.customerSignIn;
    co_await fw::sleepFor(fw::Millis(100));
    const QString id = item.id;
    const bool large = profile_menu_detail::largeScreen();
    auto destinations = fw::Registry::instance().find<ProfileMenuDestinations>();
    auto missing = [&id] { qCWarning(lcNavigation).noquote() << "drawerItemClickAction: no screen for" << id; };
    // A failure of an action (the browser not opening, a navigation) ends the task and reaches
    // the log of failures that escape; the menu is already closed.
    using profile_menu_detail::isAny;
    if (isAny(id, "ID_BDSM_CHANGE_PROFILE", "ID_CDSM_CHANGE_PROFILE")) {
        if (!large) {
            if (!destinations)
                missing();
            else
                co_await destinations->goToChangeProfile();
        }
    } else if (isAny(id, "ID_BDSM_MANAGE_BUSINESS", "ID_CDSM_MANAGE_BUSINESS")) {
        if (!large) {
            if (!destinations)
                missing();
            else
                co_await destinations->goToManageBusiness();
        }
    } else if (id == QLatin1String("ID_CDSM_MY_ORDERS")) {
        QWidget* context = alive ? this : nullptr;
        if (!destinations)
            missing();
        else
            co_await destinations->goToMyOrders(context);
    } else if (id == QLatin1String("ID_BDSM_ORDERS_HISTORY")) {
        if (!destinations)
            missing();
        else
            co_await destinations->goToOrdersHistory();
    } else if (id == QLatin1String("ID_CDSM_CREDIT_BOOK")) {
        if (!destinations)
            missing();
        else
            co_await destinations->goToCreditBookListing();
    } else if (id == QLatin1String("ID_CDSM_CHANGE_LANGUAGE")) {
        fw::toastInfo(fw::tr(QStringLiteral("menusComingSoon")), fw::tr(QStringLiteral("menusInfoTitle")));
    } else if (id == QLatin1String("ID_CDSM_QR_CODE")) {
        if (!destinations)
            missing();
        else
            co_await destinations->goToManageTables();
    } else if (id == QLatin1String("ID_CDSM_TERM_CONDITIONS")) {
        const QString address = UrlUtils::privacyPolicyAddress();
        if (address.isEmpty())
            throw std::runtime_error("no site address is configured");
        if (const auto failure = UrlUtils::launchURLInBrowser(address))
            throw std::runtime_error(failure->toStdString());
    } else if (id == QLatin1String("ID_CDSM_DELETE_ACCOUNT")) {
        if (auto* navigator = fw::Navigator::root())
            navigator->toNamed(Routes::DELETE_USER_ACCOUNT);
    } else if (isAny(id, "ID_BDSM_SETTINGS", "ID_CDSM_SETTINGS")) {
        if (large && alive) {
            co_await showDialogForSettings();
        } else if (!destinations) {
            missing();
        } else {
            co_await destinations->goToSettingsScreen();
        }
    } else if (isAny(id, "ID_BDSM_LOGOUT", "ID_CDSM_LOGOUT")) {
        if (alive)
            handleLogout();
    } else if (id == QLatin1String("ID_CDSM_LOGIN")) {
        if (signIn)
            co_await signIn->open();
        else
            missing();
    }
}

void ProfilePopupMenu::handleLogout()
{
    QPointer<QWidget> context = window();
    till_sale_at_sign_out::thenSignOut([context] {
        PopDialog::logoutDialog(
            fw::tr(QStringLiteral("textConfirmLogout")),
            [context] {
                fw::spawn(Session::clearAllSessionAndLogout(context.data()), QStringLiteral("clearAllSessionAndLogout"));
            },
            fw::tr(QStringLiteral("textYesLogout")), fw::tr(QStringLiteral("menusLoggingOutTitle")));
    });
}

QCoro::Task<void> ProfilePopupMenu::showDialogForSettings()
{
    co_await WebOverlayPopupCoordinator::closeAllBeforeNavigation();
    if (!ScreenSizeUtils::isWebDesktop()) {
        // A large layout in a browser window, without the desktop's settings screen: a customer on
        // a storefront page goes to their account, anyone else to the settings options.
        if (fw::Navigator* navigator = fw::Navigator::root())
            navigator->toNamed(NavHandlingUtils::isCurrentRouteCustomerEnd() ? Routes::CUSTOMER_ACCOUNT_MOB
                                                                           : Routes::SETTING_SCREEN_OPTIONS);
        co_return;
    }
    auto destinations = fw::Registry::instance().find<ProfileMenuDestinations>();
    if (!destinations) {
        qCWarning(lcUi).noquote() << "showDialogForSettings: no settings screen";
        co_return;
    }
    co_await destinations->goToSettingsScreen();
}

// ---- the trigger ----

void ProfilePopupMenu::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal unit = designUnit();
    const QRectF box(rect());
    const bool dark = ThemeState::instance().isDark().value();
    const bool lit = hovered() || isMenuOpen();
    if (!m_compact) {
        // White disc with a ring: primary while hovered or open, else light grey.
        const qreal ring = (isMenuOpen() ? 2.0 : 1.5) * unit;
        QColor ringColor = lit ? dialog_parts::withOpacity(AppColors::primary(), dark ? 0.65 : 0.5) : QColor(0xE2, 0xE8, 0xF0);
        p.setPen(QPen(ringColor, ring));
        p.setBrush(AppColors::whiteStatic());
        p.drawEllipse(box.adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2));
    }
    // The person fallback: a diagonal gradient from the light primary to the primary colour.
    const qreal inner = m_compact ? box.width() : 34 * unit;
    const QRectF photo(box.center().x() - inner / 2, box.center().y() - inner / 2, inner, inner);
    QLinearGradient gradient(photo.topLeft(), photo.bottomRight());
    gradient.setColorAt(0, AppColors::primaryLite());
    gradient.setColorAt(1, AppColors::primary());
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    p.drawEllipse(photo);
    const qreal iconSize = (m_compact ? 32 : 17.68) * unit;
    const QPixmap icon = materialicons::pixmap(MaterialIcon::person, static_cast<int>(std::lround(iconSize)),
                                               AppColors::whiteStatic(), devicePixelRatioF());
    p.drawPixmap(QPointF(photo.center().x() - iconSize / 2, photo.center().y() - iconSize / 2), icon);
}

