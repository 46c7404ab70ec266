/*
 * Builds and paints the top header of the shell for logged-in users and for guests, plus the bare
 * band used on phones. A subclass constructor collects its widgets in Parts and passes them to
 * build, which runs once because it installs the widget's layout. The location and profile menus
 * come from builders kept in the shared HeaderMenus object; they are read while a header is
 * constructed, so they must be set before that. A standalone header paints the picture and the
 * bottom rule itself, while an embedded one paints nothing and leaves its size to its
 * surroundings.
 */
#include "app/shell/frame/custom_header.h"
#include "app/core/constants/assets_constants.h"
#include "app/core/constants/routes.h"

#include "app/custom_widgets/layout/flat_layout.h"
#include "app/theme/custom_font_style.h"
#include "app/core/navigation/app_landing.h"
#include "app/core/utils/app_utils.h"
#include "app/core/navigation/notification_controller.h"
#include "app/custom_widgets/app_bars/app_bar_icon_button.h"
#include "app/shell/frame/top_bar_quick_options.h"
#include "app/shell/location/location_popup_menu.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/custom_widgets/visuals/custom_icon.h"
#include "app/theme/app_colors.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "app/theme/theme_state.h"

#include <QtGui/QImageReader>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace custom_header_detail {

const char* const kHeaderBackground = "assets/common/images/img_header_bg.png";

int hpx(qreal size)
{
    return qRound(customSizeScaler(size));
}

// Starts the task and does not wait for it. The logo, the menu button and the favourites button
// call it first in their tap handlers, before the tap's own action.
void unlockAudio()
{
    fw::spawn(NotificationController::unlockWebAudio(), QStringLiteral("header.unlockAudio"));
}

// The homes the logo does not reopen.
bool onAHome()
{
    fw::Navigator* navigator = fw::Navigator::root();
    const QString current = navigator ? navigator->currentRoute() : QString();
    return current == Routes::BUSINESS_DASHBOARD_WEB || current == Routes::CUSTOMER_DASHBOARD_DESKTOP;
}

// The location menu, at most 700 (scaled) wide and centred: the one registered, else the kit's
// location chip.
QWidget* locationCentre(const QString& selected, std::function<void(const AddressResult&)> onSelected, QWidget* parent)
{
    // An empty handler is replaced with one that does nothing, so whichever menu is built gets
    // something it can call.
    if (!onSelected)
        onSelected = [](const AddressResult&) {};
    auto* holder = new QWidget(parent);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    const auto& build = HeaderMenus::instance().location;
    // A builder's widget comes without a parent given here; adding it to the row makes the holder
    // its parent. An empty selection reaches the fallback chip as no value, not as an empty
    // string.
    QWidget* menu = build ? build(selected, std::move(onSelected))
                          : new LocationPopupMenu(selected.isEmpty() ? std::nullopt : std::optional<QString>(selected),
                                                  std::move(onSelected), holder);
    if (!build)
        menu->setObjectName(QStringLiteral("headerLocation"));
    menu->setMaximumWidth(hpx(700));
    // The stretch gives the menu's cell the whole width, while the alignment keeps the menu at its
    // own size in the middle instead of filling the cell.
    row->addWidget(menu, 1, Qt::AlignCenter);
    return holder;
}

} // namespace custom_header_detail

using custom_header_detail::hpx;
using custom_header_detail::kHeaderBackground;

HeaderMenus& HeaderMenus::instance()
{
    static HeaderMenus menus;
    return menus;
}

// Embedded, the header expands both ways. Standalone, its height is fixed at 70 scaled plus one
// unscaled pixel for the rule, so 71 at scale 1. The subclasses still have to call build, as
// nothing is laid out here.
BaseCustomHeader::BaseCustomHeader(bool showBottomBorder, bool embedInWebShellTopBand, QWidget* parent)
    : QWidget(parent),
      m_showBottomBorder(showBottomBorder),
      m_embedded(embedInWebShellTopBand)
{
    setObjectName(QStringLiteral("customHeader"));
    if (m_embedded) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    } else {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(hpx(70) + (m_showBottomBorder ? 1 : 0));
    }
    // A repaint is enough for the rule, whose colour is read while painting.
    m_themeSub = ThemeState::instance().isDark().subscribe([this](bool) { update(); });
}

BaseCustomHeader::~BaseCustomHeader() = default;

QWidget* BaseCustomHeader::logoWidget()
{
    // 50 high and as wide as the picture's own proportions give at that height.
    const qreal height = customSizeScaler(50);
    // The reader gets the size without decoding the whole picture. An unreadable file gives an
    // invalid size, and the width then stays unset. A 200 by 100 picture at scale 1 gives 50 * 200
    // / 100 = 100; height is a qreal, so the division does not truncate.
    const QSize own = QImageReader(AssetsConstants::resourcePath(AssetsConstants::ic_dashboard_logo)).size();
    std::optional<qreal> width;
    if (own.isValid() && own.height() > 0)
        width = height * own.width() / own.height();
    auto* logo = new CustomIcon({.source = AssetsConstants::ic_dashboard_logo,
                                 .kind = ImageType::asset,
                                 .width = width,
                                 .height = height,
                                 .hoverScale = 1.02,
                                 .scaleDuration = fw::Millis(200),
                                 .hoverEnabled = true,
                                 .onTap =
                                     [this] {
                                         // On either of the two home routes the tap ends after
                                         // this call, so the dashboard is not opened over itself.
                                         custom_header_detail::unlockAudio();
                                         if (!custom_header_detail::onAHome())
                                             fw::spawn(AppLanding::moveToDashboard(this), QStringLiteral("header.logo"));
                                     },
                                 .clickCursor = true,
                                 .fit = ImageFit::contain},
                                this);
    logo->setObjectName(QStringLiteral("headerLogo"));
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(hpx(15), 0, hpx(15), 0);
    row->addWidget(logo, 0, Qt::AlignVCenter);
    return box;
}

// The widget that takes the logo's place at the start of the row. An empty onToggle is allowed:
// the click then only unlocks the audio.
QWidget* BaseCustomHeader::sidebarMenuButton(std::function<void()> onToggle)
{
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(hpx(12), 0, 0, 0);
    const qreal icon = customSizeScaler(28);
    // At scale 1 the third value is (40 - 28) / 2 = 6 on each side, which brings the icon up to
    // 40. The lower bound of zero matters once the scaled icon is larger than 40. The colour is
    // passed as a function rather than as a fixed value.
    auto* button = new AppBarIconButton(
        appbaricons::menu, icon, std::max<qreal>(0, (40 - icon) / 2), [] { return webappbarcolors::menuIcon(); }, box);
    button->setObjectName(QStringLiteral("headerSidebarMenu"));
    button->setPressWash(false); // the menu button has no press, hover or splash colour
    button->setToolTip(QStringLiteral("Menu"));
    QObject::connect(button, &QAbstractButton::clicked, button, [onToggle = std::move(onToggle)] {
        custom_header_detail::unlockAudio();
        if (onToggle)
            onToggle();
    });
    row->addWidget(button, 0, Qt::AlignVCenter);
    return box;
}

// Lays the parts out from left to right: leading widget, centre, right, row end. Empty parts are
// skipped. Just one of the menu button and the logo is created. The parts become children of this
// widget through the layout.
void BaseCustomHeader::build(Parts parts)
{
    m_leading = parts.sidebarMenuButton ? sidebarMenuButton(std::move(parts.onSidebarMenuToggle)) : logoWidget();

    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    const int side = m_embedded ? hpx(12) : hpx(50);
    // The menu button's box brings its own left margin of 12, so the row adds none for it. The
    // logo's box adds 15 to the side margin: at scale 1 a standalone logo starts 50 + 15 = 65 from
    // the edge.
    row->setContentsMargins(parts.sidebarMenuButton ? 0 : side, 0, side, 0);
    row->addWidget(m_leading, 0, Qt::AlignVCenter);
    if (parts.centre || parts.right) {
        // Centre and row end both have stretch 1 and share the spare width, while the right part
        // keeps to its own. Without a row end the centre gets all of it.
        if (parts.centre)
            row->addWidget(parts.centre, 1);
        if (parts.right)
            row->addWidget(parts.right, 0);
        // The row end fills its slot, so what it holds at its end (the favourites button and the
        // account menu) reaches the header's end.
        if (parts.rowEnd)
            row->addWidget(parts.rowEnd, 1, Qt::AlignVCenter);
    } else if (parts.rowEnd) {
        row->addWidget(parts.rowEnd, 1, Qt::AlignVCenter);
    } else {
        // With nothing but the leading widget, the stretch holds it at the start of the row.
        row->addStretch(1);
    }
    if (!m_embedded)
        row->addSpacing(hpx(50));

    auto* column = new QVBoxLayout(this);
    // Keeps the children off the lowest pixel row, where paintEvent draws the rule; children are
    // painted over their parent and would cover it. Where no rule is drawn the margin is zero.
    column->setContentsMargins(0, 0, 0, m_embedded || !m_showBottomBorder ? 0 : 1);
    column->setSpacing(0);
    column->addLayout(row, 1);
}

namespace {

// The standalone header's picture, drawn over the band above the bottom rule (scaled to cover
// it, cut at the sides or top and bottom as the proportions ask), then the rule.
void paintHeaderBand(QPainter& painter, const QRect& band, bool bottomBorder)
{
    // Loaded at the first paint and then shared by all headers and phone bands. A QPixmap needs
    // the running GUI application, so it can't be a global built at start-up.
    static const QPixmap picture(AssetsConstants::resourcePath(QString::fromLatin1(kHeaderBackground)));
    const QRect rect = bottomBorder ? band.adjusted(0, 0, 0, -1) : band;
    if (!picture.isNull() && !rect.isEmpty()) {
        // The larger of the two scale factors wins. A 400 by 100 picture over a 1000 by 70 band
        // has factors 2.5 and 0.7, so it becomes 1000 by 250; its top then lies at (70 - 250) / 2
        // = -90 and 90 is cut at the top and at the bottom.
        const QSizeF covering = QSizeF(picture.size()).scaled(QSizeF(rect.size()), Qt::KeepAspectRatioByExpanding);
        const QRectF target(rect.left() + (rect.width() - covering.width()) / 2,
                            rect.top() + (rect.height() - covering.height()) / 2, covering.width(), covering.height());
        // The clip must be undone before the rule is drawn, because the rule lies just outside it.
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setClipRect(rect);
        painter.drawPixmap(target, picture, QRectF(picture.rect()));
        painter.restore();
    }
    // QRect::bottom is the last row inside the rectangle: in a band 71 high it is 70, and the
    // picture ends at row 69.
    if (bottomBorder)
        painter.fillRect(QRect(band.left(), band.bottom(), band.width(), 1), AppColors::instance().shade300);
}

} // namespace

void BaseCustomHeader::paintEvent(QPaintEvent*)
{
    if (m_embedded)
        return;
    QPainter painter(this);
    paintHeaderBand(painter, rect(), m_showBottomBorder);
}

// Matches the size and look of a standalone header with its bottom rule, but has no content and no
// option to leave the rule out.
PhoneHeaderBand::PhoneHeaderBand(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("phoneShellHeader"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(hpx(70) + 1);
    m_theme = ThemeState::instance().isDark().subscribe([this](bool) { update(); });
}

void PhoneHeaderBand::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintHeaderBand(painter, rect(), true);
}

// Puts the quick options, the favourites button and the profile menu into one row end. That row
// end shares the spare width with the location menu when there is one and takes all of it
// otherwise.
CustomHeaderForLoggedInUser::CustomHeaderForLoggedInUser(LoggedInHeaderOptions options, QWidget* parent)
    : BaseCustomHeader(options.showBottomBorder, options.embedInWebShellTopBand, parent)
{
    Parts parts;
    if (options.showLocation)
        parts.centre = custom_header_detail::locationCentre(options.selectedLocation, options.onLocationSelected, this);

    auto* end = new QWidget(this);
    auto* row = kit::flatLayout<QHBoxLayout>(end, 0);
    row->addSpacing(hpx(10));
    // The stretch here pushes what follows to the far end of the row.
    row->addWidget(new TopBarQuickOptionsStrip(options.topBarMenu, end), 1, Qt::AlignLeft | Qt::AlignVCenter);
    // The handler decides whether the button exists at all; the gap of 12 belongs to it and goes
    // with it.
    if (options.onFavouritesClick) {
        row->addWidget(new FavouritesButton(options.favouritesFilterApplied, options.onFavouritesClick, end), 0,
                       Qt::AlignVCenter);
        row->addSpacing(hpx(12));
    }
    // Without a registered builder the row simply ends here. The returned widget gets its parent
    // from the row.
    if (const auto& profile = HeaderMenus::instance().profile)
        row->addWidget(profile(false), 0, Qt::AlignVCenter);
    parts.rowEnd = end;
    parts.sidebarMenuButton = options.showWebSidebarMenuButton;
    parts.onSidebarMenuToggle = options.onWebSidebarMenuToggle;
    // A handler given by the caller wins over the menu's own toggle. The lambda captures the menu
    // by value, since options ends with this constructor.
    if (!parts.onSidebarMenuToggle && options.topBarMenu)
        parts.onSidebarMenuToggle = [menu = options.topBarMenu] { menu->toggleSidebar(); };
    build(std::move(parts));
}

// The guest header passes its log-in button as the right part and sets no row end. With a location
// menu in the centre, that menu takes the spare width and the button stays at the end at its own
// size.
SelectedLocationWithAuthOptionsHeader::SelectedLocationWithAuthOptionsHeader(GuestHeaderOptions options, QWidget* parent)
    : BaseCustomHeader(options.showBottomBorder, options.embedInWebShellTopBand, parent)
{
    Parts parts;
    if (options.showLocation)
        parts.centre = custom_header_detail::locationCentre(options.selectedLocation, options.onLocationSelected, this);
    auto* right = new QWidget(this);
    auto* row = kit::flatLayout<QHBoxLayout>(right, 0);
    row->addSpacing(hpx(10));
    auto* login =
        new CustomButtonNew(QStringLiteral("Log in"), options.onLogIn,
                            // The palette's strongest text colour fills it (white in dark mode, where the
                            // label turns dark to stay readable).
                            {.buttonColor = AppColors::instance().shade950,
                             .borderColor = AppColors::whiteStatic(),
                             .buttonPadding = QMargins(hpx(20), hpx(8), hpx(20), hpx(8)),
                             .textStyle = TextStyle{ThemeState::instance().isDark().value() ? QColor(0x020617)
                                                                                             : AppColors::whiteStatic(),
                                                    400, customSizeScaler(15)},
                             .borderRadius = customSizeScaler(10),
                             .enableHoverEffect = true,
                             .showHoverColor = false,
                             .expandWidth = false},
                            right);
    login->setObjectName(QStringLiteral("headerLogIn"));
    row->addWidget(login, 0, Qt::AlignRight | Qt::AlignVCenter);
    parts.right = right;
    build(std::move(parts));
}

// A tap reports to the handler and does not change the applied state. The owner decides and calls
// setFilterApplied.
FavouritesButton::FavouritesButton(bool filterApplied, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent),
      m_applied(filterApplied),
      m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("headerFavourites"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void FavouritesButton::setFilterApplied(bool applied)
{
    if (m_applied == applied)
        return;
    m_applied = applied;
    update();
}

namespace custom_header_detail {
// Used for both measuring and painting, so the width from sizeHint fits the text as drawn.
QFont favouritesFont()
{
    return TextStyle{{}, 500, customSizeScaler(16)}.font();
}
// Fixed colours, the same in both themes; only the pill's border comes from the palette.
const QColor kPillFill(0x1E293B);
const QColor kPillInk(0xCBD5E1);
} // namespace custom_header_detail

// From left to right: 20 padding, 22 heart, 15 gap, the text, 20 padding, so 79 plus the text at
// scale 1. The height is 14 plus the taller of heart and text line, 36 when the line is at most
// 22. Rounding up keeps fractions from clipping. paintEvent uses the same numbers, so change them
// together.
QSize FavouritesButton::sizeHint() const
{
    const QFontMetricsF metrics(custom_header_detail::favouritesFont());
    const qreal width = 2 * customSizeScaler(20) + customSizeScaler(22) + customSizeScaler(15)
        + metrics.horizontalAdvance(QStringLiteral("Favourites"));
    const qreal height = 2 * customSizeScaler(7) + std::max(customSizeScaler(22), metrics.height());
    return {qCeil(width), qCeil(height)};
}

// The base class ignores the press of another button, which lets it travel on to the parent. A
// left press is kept, so its release arrives here too.
void FavouritesButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_pressed = true;
    update();
}

void FavouritesButton::mouseReleaseEvent(QMouseEvent* event)
{
    // A press that is dragged off the button and let go outside does not count as a tap.
    const bool tap = m_pressed && rect().contains(event->position().toPoint());
    m_pressed = false;
    update();
    // The pressed state is cleared and the repaint requested before the handler runs, so no member
    // is touched after it returns.
    if (tap) {
        custom_header_detail::unlockAudio();
        if (m_onTap)
            m_onTap();
    }
}

void FavouritesButton::paintEvent(QPaintEvent*)
{
    using namespace custom_header_detail;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = customSizeScaler(10);
    const qreal border = customSizeScaler(1);
    // A pen is drawn centred on its path, half of it outside. Moving the edges in by half the
    // border keeps the outline within the widget.
    const QRectF pill = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
    painter.setBrush(kPillFill);
    painter.setPen(QPen(AppColors::instance().shade600, border));
    painter.drawRoundedRect(pill, radius, radius);
    // While pressed the ink lies on the pill: its highlight, then its splash over it.
    if (m_pressed) {
        painter.setPen(Qt::NoPen);
        // The two layers add up: 1 - 0.90 * 0.78 gives about 0.30 of the ink colour over the pill.
        for (const qreal alpha : {0.10, 0.22}) {
            QColor ink = kPillInk;
            ink.setAlphaF(alpha);
            painter.setBrush(ink);
            painter.drawRoundedRect(pill, radius, radius);
        }
    }

    const qreal icon = customSizeScaler(22);
    const QRectF heart(customSizeScaler(20), (height() - icon) / 2, icon, icon);
    // The device pixel ratio is passed so that the icon stays sharp on high-density screens.
    painter.drawPixmap(heart.topLeft(),
                       materialicons::pixmap(m_applied ? appbaricons::favorite : appbaricons::favoriteBorder, qRound(icon),
                                             kPillInk, devicePixelRatioF()));
    if (m_applied) {
        const qreal badge = customSizeScaler(12);
        // At scale 1 in a widget 36 high the heart spans 20 to 42 across and starts at 7. The
        // badge then runs from 42 - 12 + 2 = 32 to 44 and starts at 5, so it sticks out by 2 at
        // the top right corner. Its fill is the pill's colour and hides the heart beneath.
        const QRectF circle(heart.right() - badge + customSizeScaler(2), heart.top() - customSizeScaler(2), badge, badge);
        painter.setBrush(kPillFill);
        painter.setPen(QPen(kPillInk, 1.2));
        painter.drawEllipse(circle);
        const qreal check = customSizeScaler(8);
        // Half the tick's size is taken off the centre: an 8 wide tick in the 12 wide circle
        // leaves 2 on each side.
        painter.drawPixmap(circle.center() - QPointF(check / 2, check / 2),
                           materialicons::pixmap(appbaricons::check, qRound(check), kPillInk, devicePixelRatioF()));
    }
    painter.setFont(favouritesFont());
    painter.setPen(kPillInk);
    // The text starts at 42 + 15 = 57 at scale 1, which leaves the 20 of right padding that
    // sizeHint counted.
    painter.drawText(QRectF(heart.right() + customSizeScaler(15), 0, width(), height()), Qt::AlignVCenter | Qt::AlignLeft,
                     QStringLiteral("Favourites"));
}
