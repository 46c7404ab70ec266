/*
 * Builds the drawer's rows once from a prepared entry list, keeps its width tied to the widget it
 * lies over, and runs the action of a tapped row. A row hands nothing but its entry id to the
 * static coroutine onItemTap(), which touches no member of the drawer. Colours come from small
 * functions that ask the theme at each call: widgets that call them while painting need only a
 * repaint, while pixels and colours already stored in child widgets are renewed by restyle().
 * build() has to put those children in place before restyle() can find them, and the width is
 * first set when the drawer is shown.
 */
#include "app/custom_widgets/layout/transparent_scroll_area.h"
#include "app/shell/frame/drawer_data.h"
#include "framework/log.h"

#include "app/base/json/json_read.h"
#include "app/theme/custom_font_style.h"
#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/navigation/navigation_items_content.h"
#include "app/core/constants/routes.h"
#include "app/core/utils/app_settings.h"
#include "app/core/utils/phone_number_utils.h"
#include "app/core/utils/url_utils.h"
#include "app/core/session/session.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/custom_widgets/images/cached_network_image_customer.h"
#include "app/custom_widgets/sidebar/sidebar_menu_icon.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/custom_widgets/visuals/spill_effect.h"
#include "app/theme/material_icon.h"
#include "app/theme/app_colors.h"
#include "app/models/user.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/navigator.h"
#include "framework/ports.h"
#include "framework/registry.h"
#include "app/theme/theme_state.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <cmath>
#include <stdexcept>

namespace drawer_data_detail {

// Scales a design length and rounds it to a whole pixel, for layouts and fixed sizes that take
// integers; a scaled 22.5 becomes 23. Painting code calls customSizeScaler() directly and keeps
// the fraction.
int scaled(qreal design)
{
    return static_cast<int>(std::lround(customSizeScaler(design)));
}

// The drawer's colours, read at the moment of asking so a theme switch recolours at once.
QColor pageSurface()
{
    return dialog_parts::themed(0xFFFFFFFF, 0xFF1E293B);
}
// Fills the frame line in paintEvent() and starts the shadow's fade, so the two change together on
// a theme switch.
QColor topBandFill()
{
    return dialog_parts::themed(0xFFF1F5F9, 0xFF1E293B);
}
// How far the drawer's shadow reaches past its edge.
qreal shadowReach()
{
    return customSizeScaler(16);
}
QColor bodyText()
{
    return dialog_parts::themed(0xFF1E293B, 0xFFF1F5F9);
}
QColor contrastInk()
{
    return dialog_parts::themed(0xFF000000, 0xFFFFFFFF);
}
QColor iconInk()
{
    return dialog_parts::themed(0xFF0F172A, 0xFFF8FAFC);
}

// A picture drawn in one colour: the colour replaces every pixel's colour and keeps its coverage.
class DrawerTintedPicture final : public QWidget {
public:
    DrawerTintedPicture(QImage image, qreal radius, QWidget* parent)
        : QWidget(parent),
          m_image(std::move(image)),
          m_radius(radius)
    {
        // A repaint is enough on a theme switch: the tint is not stored, paintEvent() asks
        // contrastInk() again.
        m_theme = ThemeState::instance().isDark().subscribe([this](const bool&) { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The tint is made in an image of its own because SourceIn works on the alpha already in
        // the target. Painted straight onto the widget, it would meet the background's opaque
        // pixels and colour the whole box. The image is sized in device pixels, 40 x 40 for a 20 x
        // 20 widget at ratio 2, while the drawing below stays in widget units.
        QImage tinted(size() * devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
        tinted.setDevicePixelRatio(devicePixelRatioF());
        tinted.fill(Qt::transparent);
        {
            // The inner scope ends this painter before the image is drawn onto the widget.
            QPainter p(&tinted);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            // Cover: scale to fill the box, cut what overflows around the centre.
            const QSizeF box = size();
            // An 80 x 40 picture in a 20 x 20 box is drawn at 40 x 20 with its left edge at -10,
            // so 10 units are cut on each side and the height fits exactly.
            QSizeF drawn = QSizeF(m_image.size()).scaled(box, Qt::KeepAspectRatioByExpanding);
            const QRectF target((box.width() - drawn.width()) / 2, (box.height() - drawn.height()) / 2, drawn.width(),
                                drawn.height());
            QPainterPath clip;
            clip.addRoundedRect(QRectF(QPointF(0, 0), box), m_radius, m_radius);
            p.setClipPath(clip);
            p.drawImage(target, m_image);
            // From here the fill supplies the colour and the picture supplies the alpha:
            // transparent pixels stay transparent and soft edges stay soft. The order matters,
            // since the picture has to be in the image before the fill.
            p.setCompositionMode(QPainter::CompositionMode_SourceIn);
            p.fillRect(QRectF(QPointF(0, 0), box), contrastInk());
        }
        QPainter p(this);
        p.drawImage(QPointF(0, 0), tinted);
    }

private:
    QImage m_image;
    qreal m_radius;
    fw::Subscription m_theme;
};

// The glyph shown when an entry's picture cannot be shown (also for the empty references of
// the added Settings and Logout entries).
class DrawerErrorGlyph final : public QWidget {
public:
    DrawerErrorGlyph(int size, QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("drawerEntryErrorIcon"));
        setFixedSize(size, size);
        m_theme = ThemeState::instance().isDark().subscribe([this](const bool&) { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The glyph is requested at the widget's width and device ratio, so it is not stretched on
        // a dense screen.
        p.drawPixmap(rect(), materialicons::pixmap(MaterialIcon::error, width(), contrastInk(), devicePixelRatioF()));
    }

private:
    fw::Subscription m_theme;
};

// Chooses between a bundled picture, coloured through menuAssetIcon(), and any other reference,
// which goes through the cached image widget with its own builders for the loaded, waiting and
// failed states. The colour given to menuAssetIcon() is read once here; restyle() supplies the new
// one after a theme switch.
QWidget* entryIcon(const DrawerItem& item, QWidget* parent)
{
    const int size = scaled(20);
    if (isBundledAssetPath(item.icon))
        return menuAssetIcon(iconInk(), item.icon, size, parent);
    CachedNetworkImageCustomer::Options options;
    options.source = item.icon;
    options.width = size;
    options.height = size;
    options.radius = CornerRadii::all(customSizeScaler(10));
    // Half of the 20 side, so the picture is cut to a circle. The builders below take the radius
    // and size by value because they can run after this function has returned.
    const qreal radius = customSizeScaler(10);
    options.imageBuilder = [radius](const QImage& image, QWidget* p) -> QWidget* {
        return new DrawerTintedPicture(image, radius, p);
    };
    // A bare widget keeps the place empty while the picture loads, with no glyph that would flash
    // before it.
    options.placeholderBuilder = [](const QString&, QWidget* p) -> QWidget* { return new QWidget(p); };
    options.errorBuilder = [size](const QString&, const QString&, QWidget* p) -> QWidget* {
        return new DrawerErrorGlyph(size, p);
    };
    auto* image = new CachedNetworkImageCustomer(std::move(options), parent);
    image->setFixedSize(size, size);
    return image;
}

// One entry: a tap area holding the icon, a gap and the title.
class DrawerEntryRow final : public QWidget {
public:
    // Keeps only the id of the entry, so the row does not depend on the list it was made from.
    DrawerEntryRow(const DrawerItem& item, QWidget* parent) : QWidget(parent), m_id(item.id)
    {
        setObjectName(QStringLiteral("drawerEntry_") + item.id);
        setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(this);
        const int inset = scaled(8);
        row->setContentsMargins(inset, inset, inset, inset);
        row->setSpacing(scaled(15));
        row->addWidget(entryIcon(item, this), 0, Qt::AlignVCenter);
        CustomTextOptions text;
        // Given as a function, so that the ink and size are worked out when it is called and are
        // not frozen at construction.
        text.liveStyle = [] { return TextStyle{contrastInk(), 400, customSizeScaler(15)}; };
        auto* title = new CustomText(item.title, std::move(text), this);
        title->setObjectName(QStringLiteral("drawerEntryTitle"));
        row->addWidget(title, 1, Qt::AlignVCenter);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        // Accepting the press makes this row the receiver of the matching release, which the tap
        // test needs. A press with another button clears the flag.
        m_pressed = event->button() == Qt::LeftButton;
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // A tap needs a left press and a left release inside the row; dragging off the row before
        // letting go cancels it.
        const bool tapped = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
        // Cleared before the action starts, because the action closes the drawer; nothing of the
        // row is used after the spawn.
        m_pressed = false;
        if (tapped)
            fw::spawn(DrawerData::onItemTap(m_id), QStringLiteral("drawer.onItemTap"));
    }

private:
    QString m_id;
    bool m_pressed = false;
};

} // namespace drawer_data_detail

namespace drawer_data_detail {
// A free function, since its result is an argument of the delegating constructor and is needed
// before any member of the drawer exists.
std::vector<DrawerItem> drawerConfiguredEntries()
{
    jsonio::ReadStatus status;
    return NavigationItemsContent::getInstance().prepareNavigationItems(status);
}
} // namespace drawer_data_detail

// The configured list takes the same path as a given one, so it is completed with Settings and
// Logout too.
DrawerData::DrawerData(QWidget* parent) : DrawerData(drawer_data_detail::drawerConfiguredEntries(), parent) {}

// The entry list is completed in the initialiser, before build() makes one row for each entry. The
// width is left to showEvent(), because the parent can still change until then.
DrawerData::DrawerData(std::vector<DrawerItem> prepared, QWidget* parent)
    : QWidget(parent),
      m_entries(withSettingsAndLogout(std::move(prepared)))
{
    using namespace drawer_data_detail;
    setObjectName(QStringLiteral("drawerData"));
    setAttribute(Qt::WA_StyledBackground, false);
    build();
    m_theme = ThemeState::instance().isDark().subscribe([this](const bool&) { restyle(); });
    // The drawer's shadow falls on the screen beside it, in the top-band fill, fading away from
    // its edge; it takes no room of the drawer's own.
    kit::SpillEffect::install(
        this, [] { return QMarginsF(0, 0, shadowReach(), 0); },
        [this](QPainter& painter) {
            // Starts at the drawer's right edge and lies wholly outside it, within the right
            // margin announced above. Both use shadowReach() and have to agree, or the fade would
            // be cut short or leave part of its room unpainted.
            const QRectF strip(width(), 0, shadowReach(), height());
            QLinearGradient fade(strip.topLeft(), strip.topRight());
            QColor edge = topBandFill();
            QColor gone = edge;
            // The far end keeps the same colour with no alpha, so the strip fades out without
            // turning into another colour.
            gone.setAlpha(0);
            fade.setColorAt(0, edge);
            fade.setColorAt(1, gone);
            painter.fillRect(strip, fade);
        });
}

// Takes the list by value and returns it extended, leaving the caller's own list alone. An empty
// list gives Settings, Logout; a list of A and Logout gives A, Logout, Settings, because additions
// go to the end and nothing is reordered. Repeated ids in the input are kept.
std::vector<DrawerItem> DrawerData::withSettingsAndLogout(std::vector<DrawerItem> prepared)
{
    using namespace drawer_data_detail;
    // Captures the list by reference, so each call sees its state at that moment; that is why both
    // results are stored before the first push_back.
    auto has = [&prepared](const QString& id) {
        return std::any_of(prepared.begin(), prepared.end(), [&id](const DrawerItem& e) { return e.id == id; });
    };
    // Both tests look at the list as configured, before either entry is added.
    const bool hasSettings = has(kSettingsId);
    const bool hasLogout = has(kLogoutId);
    if (!hasSettings)
        prepared.push_back(DrawerItem{kSettingsId, QString(), QStringLiteral("Settings"), QStringLiteral("bottom"), false});
    if (!hasLogout)
        prepared.push_back(DrawerItem{kLogoutId, QString(), QStringLiteral("Logout"), QStringLiteral("bottom"), false});
    return prepared;
}

// Rounds to the nearest pixel: a 390 wide screen gives 273, a 412 wide one 288 (from 288.4).
int DrawerData::drawerWidthFor(int screenWidth)
{
    using namespace drawer_data_detail;
    return static_cast<int>(std::lround(screenWidth * 0.7));
}

// The id is taken by value on purpose: the coroutine keeps its own copy across the wait, while a
// reference to the row's member could dangle once the drawer is deleted. An id that matches no
// branch is logged and otherwise does nothing.
QCoro::Task<void> DrawerData::onItemTap(QString id)
{
    using namespace drawer_data_detail;
    // Found afresh at each step: the dashboard may close while the drawer slides away.
    if (auto owner = fw::Registry::instance().find<BusinessDashboardDrawerOwner>())
        owner->closeDrawer();
    // The drawer and the tapped row may be gone after this wait, so the code below uses only the
    // id and objects it looks up anew.
    co_await fw::sleepFor(fw::Millis(300));
    qCDebug(lcUi).noquote() << "DrawerData tapped" << id;

    // Without a root navigator the tap opens nothing and raises no error.
    auto open = [](const QString& route) {
        if (auto* navigator = fw::Navigator::root())
            navigator->toNamed(route);
    };
    if (id == QLatin1String("ID_BDSM_CHANGE_PROFILE")) {
        open(Routes::CHANGE_USER_PROFILE);
    } else if (id == QLatin1String("ID_BDSM_MANAGE_BUSINESS")) {
        open(Routes::MANAGE_BUSINESS);
    } else if (id == QLatin1String("ID_BDSM_MY_ORDERS")) {
        co_await NavHandlingUtils::goToMyOrders();
    } else if (id == QLatin1String("ID_BDSM_ORDERS_HISTORY")) {
        co_await NavHandlingUtils::goToOrdersHistory();
    } else if (id == QLatin1String("ID_BDSM_CREDIT_BOOK")) {
        co_await NavHandlingUtils::goToCreditBookListing();
    } else if (id == QLatin1String("ID_BDSM_QR_CODE")) {
        co_await NavHandlingUtils::goToManageTables();
    } else if (id == QLatin1String("ID_BDSM_CHANGE_LANGUAGE")) {
        AppSettings::changeTheme();
    } else if (id == QLatin1String("ID_BDSM_TERM_CONDITIONS")) {
        // A failure goes to the program's log of escaped errors; the user sees nothing.
        const QString address = UrlUtils::privacyPolicyAddress();
        // Tested before the browser is asked, so a missing address gets its own message.
        if (address.isEmpty())
            throw std::runtime_error("Could not launch the privacy policy: no site address is configured");
        // A returned value is the text of the failure; an empty optional means that there was none
        // to report.
        if (const auto failure = UrlUtils::launchURLInBrowser(address))
            throw std::runtime_error(failure->toStdString());
    } else if (id == QLatin1String("ID_BDSM_DELETE_ACCOUNT")) {
        open(Routes::DELETE_USER_ACCOUNT);
    } else if (id == kSettingsId) {
        co_await NavHandlingUtils::goToSettingsScreen();
    } else if (id == kLogoutId) {
        // Looked up a second time rather than kept from the start, because the dashboard may have
        // left the registry during the wait.
        if (auto owner = fw::Registry::instance().find<BusinessDashboardDrawerOwner>())
            owner->handleLogout();
        else
            qCWarning(lcUi).noquote() << "DrawerData: no dashboard to sign out from";
    }
}

// Called once, from the constructor. The panel starts without a parent and joins the drawer's
// widget tree only through setWidget() at the end.
void DrawerData::build()
{
    using namespace drawer_data_detail;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = transparentScrollArea(QStringLiteral("drawerScroll"), this);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll);

    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("drawerPanel"));
    auto* column = new QVBoxLayout(panel);
    const int inset = scaled(20);
    column->setContentsMargins(inset, inset, inset, inset);
    column->setSpacing(0);

    // Header: the person circle, then the user's name over the contact line.
    const User user = Session::getLoggedInUser();
    auto* header = new QHBoxLayout;
    header->setSpacing(scaled(15));
    auto* avatar = new QLabel(panel);
    avatar->setObjectName(QStringLiteral("drawerAvatar"));
    avatar->setFixedSize(scaled(45), scaled(45));
    avatar->setAlignment(Qt::AlignCenter);
    header->addWidget(avatar, 0, Qt::AlignVCenter);
    auto* names = new QVBoxLayout;
    names->setSpacing(scaled(2));
    CustomTextOptions nameText;
    nameText.liveStyle = [] { return TextStyle{contrastInk(), 600, customSizeScaler(16)}; };
    // The user is read once per drawer: restyle() renews colours only, so a changed name or
    // contact shows in the next drawer that is built.
    auto* name = new CustomText(user.name, std::move(nameText), panel);
    name->setObjectName(QStringLiteral("drawerUserName"));
    names->addWidget(name);
    CustomTextOptions contactText;
    contactText.liveStyle = [] { return TextStyle{contrastInk(), 500, customSizeScaler(16)}; };
    auto* contact = new CustomText(user.emailAndPhone(PhoneNumberUtils::getDialCode()), std::move(contactText), panel);
    contact->setObjectName(QStringLiteral("drawerUserContact"));
    names->addWidget(contact);
    header->addLayout(names, 1);
    column->addLayout(header);

    column->addSpacing(scaled(20));
    // Rows follow the order of m_entries from top to bottom; the stretch below takes the spare
    // height, so a short list stays at the top.
    for (const DrawerItem& item : m_entries)
        column->addWidget(new DrawerEntryRow(item, panel));
    column->addSpacing(scaled(10));
    column->addSpacing(scaled(20));
    column->addStretch(1);
    // Has to come before restyle(): the avatar is looked up among the drawer's descendants, and
    // the panel is not one of them until the scroll area takes it.
    scroll->setWidget(panel);
    restyle();
}

// Renews what does not read the theme by itself: the avatar, which is a finished pixmap in a
// label, and the colour stored in the bundled icons. Texts use their live style, and the tinted
// pictures and error glyphs listen to the theme themselves.
void DrawerData::restyle()
{
    using namespace drawer_data_detail;
    if (auto* avatar = findChild<QLabel*>(QStringLiteral("drawerAvatar"))) {
        const int side = avatar->width();
        const qreal dpr = devicePixelRatioF();
        QPixmap circle(QSize(side, side) * dpr);
        circle.setDevicePixelRatio(dpr);
        circle.fill(Qt::transparent);
        QPainter p(&circle);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppColors::primary());
        p.drawEllipse(QRectF(0, 0, side, side));
        const int inset = scaled(5);
        // Leaves at least the inset free on each side. Unscaled, the side of 45 allows 35, so the
        // glyph stays 30 and is placed at 7, the whole part of 15 / 2.
        const int glyph = std::min(scaled(30), side - 2 * inset);
        p.drawPixmap(QRect((side - glyph) / 2, (side - glyph) / 2, glyph, glyph),
                     materialicons::pixmap(MaterialIcon::person, glyph, bodyText(), dpr));
        // The painter has to let go of the pixmap before the label takes it.
        p.end();
        avatar->setPixmap(circle);
    }
    // Goes through all descendants, because the icons sit inside the rows, and picks them by
    // class; other widgets are left alone.
    for (QWidget* child : findChildren<QWidget*>())
        if (auto* icon = dynamic_cast<SidebarMenuIcon*>(child))
            icon->setColor(iconInk());
    update();
}

// Each showing checks the parent again, so a drawer that was moved to another widget while hidden
// takes its width from the new one.
void DrawerData::showEvent(QShowEvent* event)
{
    using namespace drawer_data_detail;
    QWidget::showEvent(event);
    followWindowWidth();
}

// The drawer takes its width from the screen it slides over (the widget it is placed in, or the
// window when it stands alone) and follows it when it changes.
void DrawerData::followWindowWidth()
{
    using namespace drawer_data_detail;
    // A parentless drawer is its own window. It stops below, since following itself would shrink
    // it with each resize: 400, 280, 196 and so on.
    QWidget* screen = parentWidget() ? parentWidget() : window();
    if (screen == this)
        return;
    // The filter moves only when the screen changes, and the old screen loses it so that its
    // resizes no longer set this width. The QPointer turns null if the old screen was deleted,
    // which the inner test covers.
    if (m_watchedWindow != screen) {
        if (m_watchedWindow)
            m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = screen;
        screen->installEventFilter(this);
    }
    setFixedWidth(drawerWidthFor(screen->width()));
}

bool DrawerData::eventFilter(QObject* watched, QEvent* event)
{
    using namespace drawer_data_detail;
    // The screen's width() is already the new one when its resize event is delivered. The event is
    // passed on, not consumed, so the screen still handles its own resize.
    if (watched == m_watchedWindow && event->type() == QEvent::Resize)
        setFixedWidth(drawerWidthFor(m_watchedWindow->width()));
    return QWidget::eventFilter(watched, event);
}

void DrawerData::paintEvent(QPaintEvent*)
{
    using namespace drawer_data_detail;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The drawer's own surface, with the panel inside: a frame in the top-band fill and round
    // corners on the right only.
    p.fillRect(rect(), pageSurface());
    const qreal frame = customSizeScaler(1.5);
    const qreal r = customSizeScaler(20);
    // A pen line is centred on its path; pulling the box in by half the frame keeps the full 1.5
    // line inside the widget.
    const QRectF box = QRectF(rect()).adjusted(frame / 2, frame / 2, -frame / 2, -frame / 2);
    QPainterPath path;
    path.moveTo(box.topLeft());
    path.lineTo(box.right() - r, box.top());
    // Angles start at three o'clock and grow anticlockwise, so 90 with a sweep of -90 runs from
    // the top edge to the right edge. The second arc goes on from 0 down to the bottom edge, and
    // closing the path draws the straight left side.
    path.arcTo(QRectF(box.right() - 2 * r, box.top(), 2 * r, 2 * r), 90, -90);
    path.lineTo(box.right(), box.bottom() - r);
    path.arcTo(QRectF(box.right() - 2 * r, box.bottom() - 2 * r, 2 * r, 2 * r), 0, -90);
    path.lineTo(box.bottomLeft());
    path.closeSubpath();
    p.setPen(QPen(topBandFill(), frame));
    p.setBrush(pageSurface());
    p.drawPath(path);
}
