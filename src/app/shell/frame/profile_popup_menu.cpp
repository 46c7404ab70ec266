/*
 * Draws the round profile trigger and runs the menu that opens from it. The session supplies the
 * rows and the photo, and followSession takes them again when the user, role, kind, business type
 * or photo address has changed. A tap opens a floating card placed from the trigger's position in
 * its window; a tapped row either opens a side panel beside the still open menu or closes the menu
 * and runs its action as a task. Such tasks can outlast the trigger, so they test the shared
 * m_alive flag, which the destructor turns false, before they touch the object again.
 */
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
#include "app/custom_widgets/images/cached_network_image_customer.h"
#include "app/custom_widgets/menus/popup_menu_parts.h"
#include "app/custom_widgets/visuals/kit_spinner.h"
#include "app/theme/material_icon.h"
#include "app/theme/app_colors.h"
#include "framework/animation.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "framework/log.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "app/theme/theme_state.h"
#include "framework/translations.h"

#include <QtGui/QHideEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtCore/QVariantAnimation>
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

// Splits the visible entries into the rows above and below the divider, keeping their order within
// each group. An entry whose showIn is neither "top" nor "bottom" gets no row.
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

// Decided by the platform, not by the present window size, so narrowing a desktop window does not
// change which actions the rows take.
bool largeScreen()
{
    return AppPlateform::isWebOrDesktopPlateform;
}

// Many entries exist under two ids, one for the business menu and one for the customer menu, and
// act the same.
bool isAny(const QString& id, const char* business, const char* customer)
{
    return id == QLatin1String(business) || id == QLatin1String(customer);
}

// What the trigger shows in place of a photo: on the large trigger a diagonal gradient from the
// light primary to the primary colour holding a white person of 17.68; on the compact one a
// primary circle holding a person of 32.
void paintPersonFallback(QPainter& p, const QRectF& circle, bool compact, qreal dpr)
{
    const qreal unit = designUnit();
    p.setPen(Qt::NoPen);
    if (compact) {
        p.setBrush(AppColors::primary());
    } else {
        QLinearGradient gradient(circle.topLeft(), circle.bottomRight());
        gradient.setColorAt(0, AppColors::primaryLite());
        gradient.setColorAt(1, AppColors::primary());
        p.setBrush(gradient);
    }
    p.drawEllipse(circle);
    // At a unit of 1 the large trigger's 17.68 asks for a pixmap of 18, while the centring uses
    // the exact 17.68, half of which is 8.84.
    const qreal iconSize = (compact ? 32 : 17.68) * unit;
    const QPixmap icon =
        materialicons::pixmap(MaterialIcon::person, static_cast<int>(std::lround(iconSize)), AppColors::whiteStatic(), dpr);
    p.drawPixmap(QPointF(circle.center().x() - iconSize / 2, circle.center().y() - iconSize / 2), icon);
}

// The photo's failure look.
class PersonFallback final : public QWidget {
public:
    PersonFallback(bool compact, QWidget* parent) : QWidget(parent), m_compact(compact)
    {
        setObjectName(QStringLiteral("profileTriggerFallback"));
        // Lets a click through to the trigger beneath, which handles the tap; the loading look
        // below does the same.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paintPersonFallback(p, QRectF(rect()), m_compact, devicePixelRatioF());
    }

private:
    bool m_compact;
};

// The photo while it loads: a spinner in the primary colour, on a grey disc on the large trigger
// (14 across) and centred in the compact trigger's grey circle.
class PhotoLoading final : public QWidget {
public:
    PhotoLoading(bool compact, QWidget* parent) : QWidget(parent), m_compact(compact)
    {
        setObjectName(QStringLiteral("profileTriggerLoading"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        m_spinner = new KitSpinner(customSizeScaler(compact ? 18 : 14), 1.5, AppColors::primary(), this);
    }

protected:
    // Keeps the spinner at its own preferred size in the middle, whatever size the photo's box
    // gets.
    void resizeEvent(QResizeEvent*) override
    {
        const QSize side = m_spinner->sizeHint();
        m_spinner->setGeometry(QRect(QPoint((width() - side.width()) / 2, (height() - side.height()) / 2), side));
    }
    void paintEvent(QPaintEvent*) override
    {
        if (m_compact)
            return; // the trigger's own grey circle is behind it
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppColors::instance().shade200);
        p.drawEllipse(QRectF(rect()));
    }

private:
    bool m_compact;
    KitSpinner* m_spinner = nullptr;
};

} // namespace profile_menu_detail

ProfilePopupMenu::ProfilePopupMenu(bool compactTrigger, QWidget* parent)
    : ProfilePopupMenu(compactTrigger, ProfileMenuPorts{}, parent)
{}

// Starts with no rows and lets followSession fill them. The flag must be set first, since
// followSession returns at once without it.
ProfilePopupMenu::ProfilePopupMenu(bool compactTrigger, ProfileMenuPorts ports, QWidget* parent)
    : ProfilePopupMenu(compactTrigger, ProfileMenuItems{}, ports, parent)
{
    m_fromSession = true;
    followSession();
}

void ProfilePopupMenu::followSession()
{
    if (!m_fromSession)
        return;
    // The key joins what the rows and the photo depend on. While it stays the same nothing is
    // rebuilt, so showing the trigger again does not load the photo anew; a changed role alone is
    // enough to refresh both.
    const User user = Session::getLoggedInUser();
    const QString key = user.id + u'|' + user.role + u'|' + SharedPrefQuery::getDefaultState() + u'|'
                        + BusinessContext::getDefaultBusiness().businessType + u'|' + user.imageUrl.trimmed();
    if (key == m_sessionKey)
        return;
    m_sessionKey = key;
    m_items = profile_menu_detail::sessionItems();
    delete m_photo;
    // buildPhoto creates nothing for an empty address, and paintEvent takes a null m_photo as the
    // sign to draw the person instead.
    m_photo = nullptr;
    buildPhoto(user.imageUrl.trimmed());
    update();
}

// The trigger may have been hidden while another user signed in, so the session is compared again
// on each show.
void ProfilePopupMenu::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    followSession();
}

ProfilePopupMenu::ProfilePopupMenu(bool compactTrigger, ProfileMenuItems items, QWidget* parent)
    : ProfilePopupMenu(compactTrigger, std::move(items), ProfileMenuPorts{}, parent)
{}

// The other constructors end up here, so init runs once for each trigger. Rows passed in by the
// caller stand as given; the constructor that reads the session replaces its empty ones
// afterwards.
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
        // The menu's state is read at the tap, not remembered from the press.
        if (isMenuOpen())
            closeMenu(true);
        else
            showMenu();
    });
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    const int side = static_cast<int>(std::lround((m_compact ? 40 : 38) * designUnit()));
    setFixedSize(side, side);
    // Lets the coordinator close this menu from outside, for instance before a navigation. The
    // destructor takes the closer back, since it captures this.
    WebOverlayPopupCoordinator::registerProfileMenuCloser(this, [this] { closeMenu(true); });
    if (!m_compact) {
        // The ring's glow (lit) or faint shadow (idle), drawn around the trigger's own box.
        m_glow = new QGraphicsDropShadowEffect(this);
        setGraphicsEffect(m_glow);
        // Makes an animation that writes its value into the given field and repaints. The field is
        // a member and the animation is a child of this widget, so the pointer stays good while
        // the animation runs.
        const auto fade = [this](qreal* level) {
            auto* animation = new QVariantAnimation(this);
            animation->setEasingCurve(QEasingCurve::OutCubic);
            QObject::connect(animation, &QVariantAnimation::valueChanged, this, [this, level](const QVariant& value) {
                *level = value.toReal();
                applyGlow();
                update();
            });
            return animation;
        };
        // Two separate levels: m_lit follows hovering or an open menu and drives the glow and ring
        // colour, while m_open follows the open menu and drives the ring's width.
        m_litFade = fade(&m_lit);
        m_openFade = fade(&m_open);
        applyGlow();
    }
    // The glow's colour is stored in the effect and must be set again after a theme change; the
    // ring reads its colours while painting and needs just the repaint.
    m_theme = ThemeState::instance().isDark().subscribe([this](const bool&) {
        applyGlow();
        update();
    });
}

void ProfilePopupMenu::buildPhoto(const QString& address)
{
    if (address.isEmpty())
        return; // the fallback is drawn by the trigger itself
    const qreal unit = designUnit();
    // On the large trigger the photo is 34 in a box of 38, which leaves 2 on each side: the width
    // of the ring when the menu is open.
    const int inner = static_cast<int>(std::lround((m_compact ? 40 : 34) * unit));
    const bool compact = m_compact;
    CachedNetworkImageCustomer::Options options;
    options.source = address;
    options.width = inner;
    options.height = inner;
    options.fit = ImageFit::cover;
    // Half the side as the corner radius turns the square photo into a circle.
    options.radius = CornerRadii::all(inner / 2.0);
    // Kept in memory at twice the shown side, for example 68 for a photo of 34.
    options.memCacheWidth = inner * 2;
    options.memCacheHeight = inner * 2;
    // The builders may run after this method has returned, so they capture a copy of the flag
    // rather than refer to the trigger.
    options.placeholderBuilder = [compact](const QString&, QWidget* parent) -> QWidget* {
        return new profile_menu_detail::PhotoLoading(compact, parent);
    };
    options.errorBuilder = [compact](const QString&, const QString&, QWidget* parent) -> QWidget* {
        return new profile_menu_detail::PersonFallback(compact, parent);
    };
    m_photo = new CachedNetworkImageCustomer(std::move(options), this);
    m_photo->setObjectName(QStringLiteral("profileTriggerPhoto"));
    m_photo->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_photo->setGeometry((width() - inner) / 2, (height() - inner) / 2, inner, inner);
}

// A spontaneous hide comes from the window system, as when the window is minimised, and leaves the
// menu open.
void ProfilePopupMenu::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // The frame holding the trigger stays alive while a page without it shows (the sign-in page
    // after a sign-out, say): the menu and its panels go with the trigger, as they would were it
    // disposed, and do not float over the next page with the last session's entries.
    if (!event->spontaneous() && isMenuOpen())
        closeMenu(true);
}

void ProfilePopupMenu::hoverChanged(bool)
{
    followState();
    update();
}

// Starts or redirects the two fades towards the present state, so it is called after each change
// of hover or of the open menu. The compact trigger has no fades, and their pointers are not set
// there, hence the early return.
void ProfilePopupMenu::followState()
{
    if (m_compact)
        return;
    const auto moveTo = [](QVariantAnimation* animation, qreal* level, qreal target) {
        // Already on its way to this target: starting again would stretch the fade each time the
        // state is reported.
        if (animation->state() == QAbstractAnimation::Running && animation->endValue().toReal() == target)
            return;
        animation->stop();
        const fw::Millis length = fw::animationDuration(fw::Millis(200));
        // With no time to animate, or nothing to change, the level is set directly. No animation
        // steps follow then, so the applyGlow call at the end brings the effect up to date.
        if (length <= fw::Millis(0) || *level == target) {
            animation->setStartValue(target);
            animation->setEndValue(target);
            *level = target;
            return;
        }
        animation->setDuration(static_cast<int>(length.count()));
        // Starts from the present level, not from 0 or 1: a pointer leaving when m_lit is 0.4
        // fades from 0.4 to 0 without a jump.
        animation->setStartValue(*level);
        animation->setEndValue(target);
        animation->start();
    };
    moveTo(m_litFade, &m_lit, hovered() || isMenuOpen() ? 1.0 : 0.0);
    moveTo(m_openFade, &m_open, isMenuOpen() ? 1.0 : 0.0);
    applyGlow();
}

namespace profile_menu_detail {
QColor mixed(const QColor& from, const QColor& to, qreal t)
{
    const auto lerp = [t](float a, float b) { return a + (b - a) * float(t); };
    return QColor::fromRgbF(lerp(from.redF(), to.redF()), lerp(from.greenF(), to.greenF()), lerp(from.blueF(), to.blueF()),
                            lerp(from.alphaF(), to.alphaF()));
}
} // namespace profile_menu_detail

// Does nothing on the compact trigger, which has no effect object, so callers need not ask which
// look they have.
void ProfilePopupMenu::applyGlow()
{
    if (!m_glow)
        return;
    const qreal unit = designUnit();
    const bool dark = ThemeState::instance().isDark().value();
    // Lit: a glow of the primary colour all round; idle: a faint shadow a little below.
    const QColor shadow(0, 0, 0, 20);
    const QColor glow = dialog_parts::withOpacity(AppColors::primary(), dark ? 0.45 : 0.35);
    m_glow->setColor(profile_menu_detail::mixed(shadow, glow, m_lit));
    // At a unit of 1 the blur grows from 6 to 14 while the downward offset shrinks from 2 to 0;
    // half lit, they are 10 and 1.
    m_glow->setBlurRadius((6 + 8 * m_lit) * unit);
    m_glow->setOffset(0, (1 - m_lit) * 2 * unit);
}

// The flag is lowered first, so tasks and callbacks still waiting find the trigger gone. The menu
// is then closed without restarting fades or repainting a widget that is being destroyed.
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
    // Each row's title on one line in the rows' style; the rows' sum (inner space, well, gap, text,
    // inner space) of the widest, plus 16.
    const QFontMetricsF metrics(dialog_parts::dialogFont(16, 600));
    // Widths are rounded up, so a title measured at 120.3 counts as 121 and is not cut short by a
    // fraction. The font must match the one the rows draw with.
    std::vector<qreal> widths;
    for (const auto* group : {&m_items.top, &m_items.bottom})
        for (const DrawerItem& item : *group)
            widths.push_back(std::ceil(metrics.horizontalAdvance(item.title)));
    return popup_menus::profileMenuContentWidth(widths, designUnit());
}

// Tells the outside-tap catcher which widgets belong to the menu. The side panels count as inside,
// so working in one does not close the menu it opened from.
bool ProfilePopupMenu::insidePopups(QWidget* widget) const
{
    // The entry's own transparent margin is outside: only its card and arrow count.
    if (widget != m_menuEntry && popup_menus::isWithin(widget, m_menuEntry))
        return true;
    return m_ports.sidePanels && m_ports.sidePanels->contains(widget);
}

void ProfilePopupMenu::showMenu()
{
    // The menu is a child of the trigger's window, so its geometry is worked out in that window's
    // coordinates.
    QWidget* host = window();
    if (!host || !isVisible())
        return;
    // Must come before contentWidth, which measures the titles in m_items.
    followSession();
    const qreal unit = designUnit();
    const QRectF trigger(mapTo(host, QPoint(0, 0)), QSizeF(size()));
    // Kept in a member because the side panels opened from a row are given the same geometry to
    // place themselves.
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
    // Each row's tap handler holds its own copy of the item, since followSession may replace
    // m_items while the card is still on screen.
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
    // The width is fixed before the height is asked for, so the natural height is that of the list
    // at the width it will have.
    list->setFixedWidth(width);
    const int natural = list->sizeHint().height();
    // With a limit of 400, a list of 300 gives a card of 300 without a scroll bar, and a list of
    // 520 gives a card of 400 that scrolls.
    const int height = std::min(natural, static_cast<int>(std::lround(m_geometry.maxHeight)));
    scroll->setGeometry(0, 0, width, height);
    scroll->setVerticalScrollBarPolicy(natural > height ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);

    // Entry placement: its box spans the arrow and the card; the card and arrow sit inside it.
    const QRectF cardRect(m_geometry.left, m_geometry.top, width, height);
    const QRectF arrowRect(arrowAt, QSizeF(16 * unit, 8 * unit));
    // Room around the card for its shadow, which would otherwise be cut square at the corners.
    const int halo = static_cast<int>(std::ceil(20 * unit));
    // At a unit of 1 the box reaches 20 beyond the card and arrow on three sides and 30 below.
    const QRect box = cardRect.united(arrowRect).toAlignedRect().adjusted(-halo, -halo, halo, halo + std::lround(10 * unit));
    entry->setGeometry(box);
    // Card and arrow are children of the entry, so their window positions are shifted by the box's
    // corner: with the box starting at 780, a card at 800 sits at 20 inside it.
    card->setGeometry(cardRect.toAlignedRect().translated(-box.topLeft()));
    auto* arrow = new popup_menus::PopupArrow(entry);
    arrow->move(arrowRect.topLeft().toPoint() - box.topLeft());
    arrow->raise();

    // Passes insidePopups as the test for a tap within the menu and closeMenu as the action for
    // one outside. Escape is left alone here.
    new popup_menus::OutsideTapCatcher(
        host, [this](QWidget* w) { return insidePopups(w); }, [this] { closeMenu(true); }, entry,
        popup_menus::OutsideTapCatcher::Escape::Ignored);

    // Stored before followState runs, which asks isMenuOpen to choose the lit and open looks.
    m_menuEntry = entry;
    entry->insert();
    WebOverlayPopupCoordinator::activeProfileMenuEntry = entry;
    followState();
}

// Closes the side panels along with the menu, because they were opened from its rows. With
// updateState false the trigger's own look is left as it is, which the destructor needs.
void ProfilePopupMenu::closeMenu(bool updateState)
{
    if (m_ports.sidePanels)
        m_ports.sidePanels->closeAll();
    // The member is cleared before the entry is removed, so anything the removal sets off, such as
    // another call of closeMenu, no longer finds this entry.
    QPointer<QWidget> entry = m_menuEntry;
    m_menuEntry.clear();
    // The shared pointer is cleared if it names this entry; when another trigger has since put its
    // own menu there, that record stays.
    if (WebOverlayPopupCoordinator::activeProfileMenuEntry == entry)
        WebOverlayPopupCoordinator::activeProfileMenuEntry.clear();
    WebOverlayPopupCoordinator::safeRemove(entry);
    if (updateState && *m_alive) {
        followState();
        update();
    }
}

void ProfilePopupMenu::rowTapped(const DrawerItem& item)
{
    fw::spawn(NotificationController::unlockWebAudio(), QStringLiteral("unlockWebAudio"));
    const bool large = profile_menu_detail::largeScreen();
    // On a large screen the menu stays open beside the panel, which is why this returns before
    // closeMenu.
    if (large && profile_menu_detail::isAny(item.id, "ID_BDSM_CHANGE_PROFILE", "ID_CDSM_CHANGE_PROFILE")) {
        // The panel can call back after the trigger has gone, so the callback holds a weak
        // reference to the flag and closes the menu if the flag still exists and is true.
        if (m_ports.sidePanels)
            m_ports.sidePanels->openSwitchProfile(m_menuEntry, m_geometry, [this, alive = std::weak_ptr<bool>(m_alive)] {
                if (const auto living = alive.lock(); living && *living)
                    closeMenu(true);
            });
        return;
    }
    if (large && profile_menu_detail::isAny(item.id, "ID_BDSM_MANAGE_BUSINESS", "ID_CDSM_MANAGE_BUSINESS")) {
        fw::spawn(openManageBusinessAfterFrame(), QStringLiteral("openManageBusinessSidePanel"));
        return;
    }
    // Closed first, so the menu is off the screen before the action opens a page or a dialog.
    closeMenu(true);
    fw::spawn(drawerItemClickAction(item), QStringLiteral("drawerItemClickAction"));
}

QCoro::Task<void> ProfilePopupMenu::openManageBusinessAfterFrame()
{
    // Taken before the wait, while this object surely exists.
    const fw::LifeToken alive{std::weak_ptr<const bool>(m_alive)};
    co_await fw::nextFrame();
    // The order matters: m_menuEntry is a member and may be read after the token has shown that
    // the trigger still lives. A menu closed during the frame opens no panel.
    if (!alive || !m_menuEntry)
        co_return;
    if (m_ports.sidePanels)
        m_ports.sidePanels->openManageBusiness(m_menuEntry, m_geometry);
}

// Takes the item by value, as the coroutine goes on after the row that held it may be gone. After
// the pause it uses its own locals, and touches this widget where the token says it lives. An id
// that matches no branch ends quietly.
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
        // Does nothing on a large screen, where rowTapped has already opened the side panel for
        // this entry; the business branch below follows the same rule.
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
        // The navigation is given no widget at all when the trigger went away during the pause.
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
        fw::toastInfo(QStringLiteral("Coming soon..."), QStringLiteral("Info"));
    } else if (id == QLatin1String("ID_CDSM_QR_CODE")) {
        if (!destinations)
            missing();
        else
            co_await destinations->goToManageTables();
    } else if (id == QLatin1String("ID_CDSM_TERM_CONDITIONS")) {
        const QString address = UrlUtils::privacyPolicyAddress();
        if (address.isEmpty())
            throw std::runtime_error("no site address is configured");
        // A returned value means the browser did not open, and its text becomes the exception's
        // message.
        if (const auto failure = UrlUtils::launchURLInBrowser(address))
            throw std::runtime_error(failure->toStdString());
    } else if (id == QLatin1String("ID_CDSM_DELETE_ACCOUNT")) {
        if (auto* navigator = fw::Navigator::root())
            navigator->toNamed(Routes::DELETE_USER_ACCOUNT);
    } else if (isAny(id, "ID_BDSM_SETTINGS", "ID_CDSM_SETTINGS")) {
        // The dialog path is a method of this widget and so needs it alive. If the trigger has
        // gone, a large screen goes straight to the destination as a small one does.
        if (large && alive) {
            co_await showDialogForSettings();
        } else if (!destinations) {
            missing();
        } else {
            co_await destinations->goToSettingsScreen();
        }
    } else if (isAny(id, "ID_BDSM_LOGOUT", "ID_CDSM_LOGOUT")) {
        // The dialog is tied to the trigger's window, so nothing is asked once the trigger has
        // gone.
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
    // The question may stay open longer than the window lives; the guarded pointer then gives null
    // at confirmation instead of a dangling address. The session is cleared on confirmation, not
    // when the question is shown.
    QPointer<QWidget> context = window();
    PopDialog::logoutDialog(
        fw::tr(QStringLiteral("textConfirmLogout")),
        [context] { fw::spawn(Session::clearAllSessionAndLogout(context.data()), QStringLiteral("clearAllSessionAndLogout")); },
        fw::tr(QStringLiteral("textYesLogout")), QStringLiteral("Logging out?"));
}

QCoro::Task<void> ProfilePopupMenu::showDialogForSettings()
{
    // Waits until the open popups are closed, so none of them is left above the settings page.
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
    if (m_compact) {
        // The photo sits in a grey circle; without one, the primary circle with the person.
        p.setPen(Qt::NoPen);
        p.setBrush(AppColors::instance().shade200);
        p.drawEllipse(box);
        if (!m_photo)
            profile_menu_detail::paintPersonFallback(p, box, true, devicePixelRatioF());
        return;
    }
    // White disc with a ring: primary while hovered or open, else light grey; 2 wide while open.
    const qreal ring = (1.5 + 0.5 * m_open) * unit;
    const QColor idle(0xE2, 0xE8, 0xF0);
    const QColor lit = dialog_parts::withOpacity(AppColors::primary(), dark ? 0.65 : 0.5);
    p.setPen(QPen(profile_menu_detail::mixed(idle, lit, m_lit), ring));
    p.setBrush(AppColors::whiteStatic());
    // A pen is centred on its outline, so the circle is drawn in by half the ring: at a width of 2
    // it moves in by 1 and the outer edge just touches the box.
    p.drawEllipse(box.adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2));
    // The photo is a child widget and paints itself above the disc.
    if (m_photo)
        return;
    const qreal inner = 34 * unit;
    const QRectF photo(box.center().x() - inner / 2, box.center().y() - inner / 2, inner, inner);
    profile_menu_detail::paintPersonFallback(p, photo, false, devicePixelRatioF());
}
