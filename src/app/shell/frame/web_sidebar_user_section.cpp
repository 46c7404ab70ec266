/*
 * Paints the signed-in user's band and keeps its avatar child in step with the band's width and
 * the person shown. A subclass supplies the identity through readIdentity(); refresh() stores it
 * and hands over to relayout(), which picks the layout, rebuilds the avatar when needed and fixes
 * the band's height. Resizing and setCompact() go through relayout() alone and so reuse the stored
 * identity, while showing the band reads the session again. The name and second line are not child
 * widgets: paintEvent() draws them beside the avatar, from the stored identity and the avatar's
 * geometry.
 */
#include "app/shell/frame/web_sidebar_user_section.h"

#include "app/theme/custom_font_style.h"
#include "app/core/session/session_view.h"
#include "app/custom_widgets/images/cached_network_image_customer.h"
#include "app/custom_widgets/sidebar/web_side_menu_palette.h"
#include "app/theme/material_icon.h"
#include "app/models/business.h"
#include "app/models/user.h"
#include "app/theme/app_colors.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTextBoundaryFinder>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cmath>

namespace web_sidebar_user_section_detail {

// The result stays fractional: callers add up or compare lengths first and round only where a
// widget needs whole pixels.
qreal userBandLen(qreal design)
{
    return customSizeScaler(design);
}

// The first `count` user-perceived characters of a text.
QString firstGraphemes(const QString& text, int count)
{
    // Cutting on grapheme boundaries keeps a surrogate pair or a letter with combining marks
    // whole, where left(count) could split it.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int end = 0;
    for (int i = 0; i < count; ++i) {
        const qsizetype next = finder.toNextBoundary();
        // A text shorter than count is returned whole: for "A" and 2 the first boundary is 1, the
        // second call gives -1, and end stays 1.
        if (next < 0)
            break;
        end = int(next);
    }
    return text.left(end);
}

// Both values are 0xAARRGGBB, because fromRgba reads the alpha byte. The mode is looked up on each
// call, so a repaint picks up the current theme.
QColor soft(QRgb light, QRgb dark)
{
    return QColor::fromRgba(appThemeIsDarkMode().value() ? dark : light);
}

// The person glyph on a light brand tint: the avatar of a picture that cannot be shown.
class SidebarAvatarFallback final : public QWidget {
public:
    explicit SidebarAvatarFallback(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("sidebarAvatarFallback")); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor tint = AppColors::primary();
        tint.setAlphaF(0.15f);
        p.setPen(Qt::NoPen);
        p.setBrush(tint);
        p.drawEllipse(QRectF(rect()));
        // At least 1, so that a tiny widget never asks for an empty pixmap. A 40 pixel avatar gets
        // a 22 pixel glyph, inset by 9 on each side.
        const int glyph = std::max(1, int(std::lround(width() * 0.55)));
        const QPixmap person = materialicons::pixmap(MaterialIcon::person, glyph, AppColors::primary(), devicePixelRatioF());
        p.drawPixmap(QPointF((width() - glyph) / 2.0, (height() - glyph) / 2.0), person);
    }
};

} // namespace web_sidebar_user_section_detail

namespace user_band_ns = web_sidebar_user_section_detail;

// For example "first middle last" gives "FL" and "first" gives "FI".
QString sidebarUserInitials(const QString& name)
{
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    // Splitting an empty name would otherwise yield one empty part, and the "?" case below would
    // not be reached.
    const QStringList parts = name.trimmed().split(spaces, Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return QStringLiteral("?");
    if (parts.size() == 1)
        return user_band_ns::firstGraphemes(parts.first(), 2).toUpper();
    return (user_band_ns::firstGraphemes(parts.first(), 1) + user_band_ns::firstGraphemes(parts.last(), 1)).toUpper();
}

// ---- SidebarUserAvatar ----

SidebarUserAvatar::SidebarUserAvatar(const SidebarUserIdentity& who, qreal nominal, QWidget* parent)
    : QWidget(parent),
      m_nominal(nominal),
      m_initials(sidebarUserInitials(who.ownName))
{
    setObjectName(QStringLiteral("sidebarUserAvatar"));
    // The side is fixed for the avatar's lifetime. Another nominal size takes a new avatar, which
    // is what SidebarUserBand::relayout() makes.
    const int side = int(std::lround(user_band_ns::userBandLen(nominal)));
    setFixedSize(side, side);
    if (!who.imageUrl.isEmpty()) {
        CachedNetworkImageCustomer::Options options;
        options.source = who.imageUrl;
        options.width = side;
        options.height = side;
        options.fit = ImageFit::cover;
        // Half the side as corner radius turns the square into a circle.
        options.radius = CornerRadii::all(side / 2.0);
        options.errorBuilder = [](const QString&, const QString&, QWidget* parent) -> QWidget* {
            return new user_band_ns::SidebarAvatarFallback(parent);
        };
        auto* picture = new CachedNetworkImageCustomer(std::move(options), this);
        // Placing the picture once is enough, since the avatar's size is fixed.
        picture->setGeometry(rect());
        m_picture = picture;
    }
}

void SidebarUserAvatar::paintEvent(QPaintEvent*)
{
    // The picture child covers the whole avatar, so the initials and their gradient are drawn only
    // when there was no address.
    if (m_picture)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the one-pixel outline, which is centred on the path, inside the
    // widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient gradient(box.topLeft(), box.bottomRight());
    gradient.setColorAt(0, AppColors::primaryLite());
    gradient.setColorAt(1, AppColors::primary());
    QColor frame = user_band_ns::soft(0xFFCBD5E1, 0xFF475569);
    frame.setAlphaF(0.5f);
    p.setPen(QPen(frame, 1));
    p.setBrush(gradient);
    p.drawEllipse(box);
    p.setPen(Qt::white);
    p.setFont(TextStyle{Qt::white, 700, user_band_ns::userBandLen(0.34 * m_nominal)}.font());
    p.drawText(rect(), Qt::AlignCenter, m_initials);
}

// ---- SidebarUserBand ----

SidebarUserBand::SidebarUserBand(bool compact, QWidget* parent) : QWidget(parent), m_compact(compact)
{
    setObjectName(QStringLiteral("sidebarUserSection"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SidebarUserBand::setCompact(bool compact)
{
    if (compact == m_compact)
        return;
    m_compact = compact;
    // Not forced: the avatar survives unless the new mode changes its nominal size.
    relayout();
}

void SidebarUserBand::refresh()
{
    SidebarUserIdentity who = readIdentity();
    // Compared before m_who is overwritten. The display name is left out because both subclasses
    // derive it from ownName.
    const bool changed = who.ownName != m_who.ownName || who.subtitle != m_who.subtitle || who.imageUrl != m_who.imageUrl;
    m_who = std::move(who);
    // The avatar takes its initials and picture only at construction, so a changed identity forces
    // a new one.
    relayout(changed);
    update();
}

qreal SidebarUserBand::avatarNominalFor(int width) const
{
    // Both conditions are needed for 40: a compact band stays at 32 however wide it gets.
    if (!m_compact && width >= user_band_ns::userBandLen(140))
        return 40;
    return width >= user_band_ns::userBandLen(72) ? 32 : 28;
}

// With a scale of 1, compact gives 94 by 10 + 32 + 10 = 52, and open gives 300 by 14 + 40 + 12 =
// 66.
QSize SidebarUserBand::sizeHint() const
{
    const qreal width = m_compact ? user_band_ns::userBandLen(94) : user_band_ns::userBandLen(300);
    const qreal avatar = user_band_ns::userBandLen(avatarNominalFor(int(width)));
    const qreal height = m_compact ? user_band_ns::userBandLen(10) + avatar + user_band_ns::userBandLen(10)
                                   : user_band_ns::userBandLen(14) + avatar + user_band_ns::userBandLen(12);
    return {int(std::lround(width)), int(std::lround(height))};
}

void SidebarUserBand::relayout(bool force)
{
    const int w = width();
    // This is the same test as the first one in avatarNominalFor(), so the labelled layout and the
    // 40 avatar go together. Change both or neither.
    const Layout layout = (!m_compact && w >= user_band_ns::userBandLen(140)) ? Layout::labelled : Layout::compact;
    const qreal nominal = avatarNominalFor(w);
    // Resizing within one size step keeps the avatar, so its picture widget is not built again for
    // each resize event.
    if (force || !m_avatar || m_avatar->nominal() != nominal) {
        m_tip = nullptr; // it lives on the old avatar
        delete m_avatar;
        m_avatar = new SidebarUserAvatar(m_who, nominal, this);
        // A child created after its parent is already visible stays hidden until it is shown
        // explicitly.
        m_avatar->show();
    }
    m_layout = layout;
    const int side = m_avatar->width();
    int height = 0;
    if (layout == Layout::labelled) {
        m_avatar->move(int(std::lround(user_band_ns::userBandLen(14))), int(std::lround(user_band_ns::userBandLen(14))));
        height = int(std::lround(user_band_ns::userBandLen(14) + side + user_band_ns::userBandLen(12)));
    } else {
        height = int(std::lround(user_band_ns::userBandLen(10) + side + user_band_ns::userBandLen(10)));
        m_avatar->move((w - side) / 2, int(std::lround(user_band_ns::userBandLen(10))));
    }
    // This also runs from resizeEvent(), and a new fixed height brings another resize. The height
    // depends on width and mode alone, so the second pass finds it unchanged and stops here.
    if (maximumHeight() != height || minimumHeight() != height)
        setFixedHeight(height);
    // The name as a tooltip of the avatar, only where the name is not written out.
    if (!m_tip)
        m_tip = new SidebarHoverTip(m_avatar, m_who.name);
    m_tip->setText(m_who.name);
    m_tip->setEnabled(layout == Layout::compact);
    update();
}

void SidebarUserBand::resizeEvent(QResizeEvent*)
{
    relayout();
}

void SidebarUserBand::showEvent(QShowEvent*)
{
    refresh();
}

void SidebarUserBand::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), WebSideMenuPalette::userSectionBackground());
    if (m_layout != Layout::labelled || !m_avatar)
        return;
    // QRect::right() is one less than the true edge, hence the + 1. With a scale of 1 the text
    // starts at 53 + 1 + 8 = 62.
    const qreal left = m_avatar->geometry().right() + 1 + user_band_ns::userBandLen(8);
    const qreal right = width() - user_band_ns::userBandLen(14);
    const qreal free = std::max<qreal>(0, right - left);
    const TextStyle nameStyle{user_band_ns::soft(0xFF020617, 0xFFFFFFFF), 700, user_band_ns::userBandLen(14)};
    const TextStyle subStyle{user_band_ns::soft(0xFF1E293B, 0xFFF1F5F9), 500, user_band_ns::userBandLen(12)};
    const QFontMetricsF nameMetrics(nameStyle.font());
    const QFontMetricsF subMetrics(subStyle.font());
    const bool twoLines = !m_who.subtitle.isEmpty();
    // The one or two lines are centred as a block on the avatar's middle, so a name without a
    // second line sits level with it.
    const qreal block = nameMetrics.height() + (twoLines ? user_band_ns::userBandLen(3) + subMetrics.height() : 0);
    qreal y = m_avatar->geometry().center().y() - block / 2;
    p.setFont(nameStyle.font());
    p.setPen(nameStyle.color);
    p.drawText(QRectF(left, y, free, nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
               nameMetrics.elidedText(m_who.name, Qt::ElideRight, free));
    if (twoLines) {
        y += nameMetrics.height() + user_band_ns::userBandLen(3);
        p.setFont(subStyle.font());
        p.setPen(subStyle.color);
        p.drawText(QRectF(left, y, free, subMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   subMetrics.elidedText(m_who.subtitle, Qt::ElideRight, free));
    }
}

// ---- the two bands ----

namespace web_sidebar_user_section_detail {
QString userNameOr(const QString& ownName)
{
    return ownName.isEmpty() ? QStringLiteral("User") : ownName;
}
} // namespace web_sidebar_user_section_detail

WebSidebarUserSection::WebSidebarUserSection(bool compact, QWidget* parent) : SidebarUserBand(compact, parent)
{
    // Called here and not in the base constructor, where the pure virtual readIdentity() could not
    // yet reach this class.
    refresh();
}

SidebarUserIdentity WebSidebarUserSection::businessIdentity()
{
    const User* user = session_view::signedInUser();
    SidebarUserIdentity who;
    // Kept apart from the display name so that a nameless user's initials are "?" and not "US"
    // from "User".
    who.ownName = user ? user->name.trimmed() : QString();
    who.name = user_band_ns::userNameOr(who.ownName);
    who.imageUrl = user ? user->imageUrl.trimmed() : QString();
    // Everything needed from the user has been copied by now; the pointer must not be used after
    // this second session read.
    const Business* business = session_view::defaultBusiness();
    who.subtitle = business ? business->name.trimmed() : QString();
    // Read the user again: a session view's record lasts only until its next read.
    if (who.subtitle.isEmpty())
        if (const User* again = session_view::signedInUser())
            who.subtitle = again->linkedBusinessName.trimmed();
    return who;
}

WebShellSidebarUserSection::WebShellSidebarUserSection(bool compact, QString subtitle, QWidget* parent)
    : SidebarUserBand(compact, parent),
      m_subtitle(subtitle.trimmed())
{
    // By now m_subtitle is set, and readIdentity() copies it into the identity.
    refresh();
}

SidebarUserIdentity WebShellSidebarUserSection::readIdentity() const
{
    const User* user = session_view::signedInUser();
    SidebarUserIdentity who;
    who.ownName = user ? user->name.trimmed() : QString();
    who.name = user_band_ns::userNameOr(who.ownName);
    who.imageUrl = user ? user->imageUrl.trimmed() : QString();
    // An empty subtitle stays empty here; there is no fallback to a business name as in the other
    // band.
    who.subtitle = m_subtitle;
    return who;
}
